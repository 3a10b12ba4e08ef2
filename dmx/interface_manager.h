#pragma once
// The DMX interface manager: which outputs are wanted (user/config_dmx.txt) and open, opening
// and closing them, the per-tick send of the universe the merge filled, and DMX input into dmxIN.
// Threads: SendData_to_interface runs in the engine tick and Receive_DMX_IN in the DMX-input
// tick (timer thread); the configuration page opens and closes from the main thread. An output
// is opened completely before its mark is set and torn down only after the tick let go of it.
// Each output kind is a row {open, close, send, receive}; the manager reads the settings from
// the tables and hands them to the row's open, and the row's send builds what it puts on the wire
// from the frame it is handed, in a buffer of its driver's own. A driver answers whether it
// opened; the open marks are the manager's alone.
#include <cstdint>

#include "dmx/artnet.h"
#include "dmx/dmx_frame.h"
#include "dmx/open_dmx.h"
#include "core/tables/dmx.h"

// What the outputs are opened with.
struct DmxOutputSettings {
    ArtnetOutputSettings artnet;
    DatagramNetwork* network = nullptr;   // where Art-Net makes its socket; none: not opened
    FtdiPortFactory ftdi_ports = nullptr; // where the Open DMX driver gets its port
    const char* enttec_pro_ports = "";    // the folder the USB Pro's serial port is found in
    const char* sunlite_library = "";     // the vendor library's name
};
// From the tables, on this computer's network.
DmxOutputSettings dmx_output_settings();

// One output kind. open is called with the kind's mark cleared, is handed the universe to send
// first and says whether the output opened (the manager marks it so); close is called once the
// mark is cleared; send runs in the engine tick, only while wanted and open; receive in the
// DMX-input tick, DMX input into dmxIN. A null entry does nothing.
struct DmxInterface {
    bool (*open)(const DmxOutputSettings& settings, const DmxFrame& first);
    void (*close)();
    void (*send)(const DmxFrame& frame);
    void (*receive)();
};
// The rows the manager uses, by kind; a test swaps one for a fake.
extern const DmxInterface* dmx_interfaces[NB_DMX_KINDS];

// 0 read, 1 not read (every output off).
int load_dmx_conf();
// Writes user/config_dmx.txt and user/config_artnet.txt under mondirectory; ">>Saved DMX
// configuration" only when both were written.
void Save_my_dmx_conf();

void Init_dmx_interface();                    // start-up: every wanted output
void Close_dmx_interface();                   // shut-down: every wanted output, and the USB Pro input
void Init_A_specific_dmx_interface(int kind); // with the tables' settings and universe
// Opens one output with what it is handed: its mark is cleared first, then set when the row
// says the output opened; returns that answer.
bool dmx_open_output(int kind, const DmxOutputSettings& settings, const DmxFrame& first);
void Close_A_specific_dmx_interface(int kind);
void SelectDmxDevice(int kind); // the output buttons of the DMX page

// Engine tick, right after the merge: the frame to every output wanted and open.
void SendData_to_interface(const DmxFrame& frame);
void SendData_to_interface(); // DmxBlock in universe Univers
void Receive_DMX_IN();        // DMX-input tick
