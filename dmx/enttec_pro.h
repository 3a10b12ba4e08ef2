#pragma once
// Enttec DMX USB Pro: a virtual serial port speaking framed messages
// (0x7E, label, length low, length high, data, 0xE7). Label 6 sends a universe, label 5 is
// received DMX. Ports are found among the serial devices of enttec_pro_device_dir.
#include <cstddef>
#include <cstdint>

constexpr uint8_t ENTTEC_PRO_START = 0x7E;
constexpr uint8_t ENTTEC_PRO_END = 0xE7;
constexpr uint8_t ENTTEC_PRO_LABEL_SEND_DMX = 6;
constexpr uint8_t ENTTEC_PRO_LABEL_RECEIVED_DMX = 5;
constexpr int ENTTEC_PRO_MAX_DATA = 514; // receive status, start code, 512 slots
constexpr int ENTTEC_PRO_BAUD = 57600;
constexpr int ENTTEC_PRO_TIMEOUT_MS = 500;
constexpr int ENTTEC_PRO_MS_PER_BYTE = 10;

// Finds the output port among the serial devices of folder (enttec_pro_device_dir without one):
// its index in the sorted list of ports, -1 when none is found.
int Detect_EnttecProOut(const char* folder);
int Detect_EnttecProOut();
int enttec_pro_out_port(); // the index the last search found, -1 none
// Opens the port found; true once it is open and flushed, else the status line says why.
bool Open_EnttecProOut();
void Close_EnttecProOut();
bool enttec_pro_out_is_open();
// 0 sent, -1 a write was short or failed.
int Enttec_Pro_SendData(int label, const uint8_t* data, int length);

// Finds the input port: the first after the output's.
void Detect_EnttecProIn();
// Opens the input port and starts its reading thread.
void Open_ProIn();
void Close_ProIn();
bool enttec_pro_in_is_open(); // the input port is open and read
// One message of the wanted label from the input port, read synchronously with the port's
// time-outs: the bytes stored in destination (at most length), 0 when no complete message
// came. Runs on the input thread only, never on the timer thread.
int Enttec_Pro_ReceiveData(int label, uint8_t* destination, int length);
// The framing of one message from any byte source: read(ctx, data, n) gives exactly n bytes or
// false. The input port goes through it; so do the tests, with bytes from memory.
using enttec_pro_reader = bool (*)(void* ctx, uint8_t* data, size_t n);
int enttec_pro_read_message(int label, uint8_t* destination, int length, enttec_pro_reader read, void* ctx);
// DMX-input tick: when the input thread has a new frame, copies the whole of it into dmxIN.
// Returns true when dmxIN changed.
bool enttec_pro_take_input();
