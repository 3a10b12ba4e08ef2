#pragma once
// Arduino link on a serial port: requests, output frames, input frames and their actions,
// and the Arduino configuration page. Only device 0 exists.
//
// Threads: the exchange (ticker_arduino) runs in the timer thread; arduino_init and
// arduino_close come from the main thread (start-up, shut-down, the page) and the timer
// thread (banger events). One lock covers each exchange's port work and each open or close;
// the exchange never waits for it (an exchange that meets an open or close under way is
// skipped). The input actions run after the port work, under the tables' lock the timer thread
// holds for every task, as the MIDI thread's events do, so neither lands inside the other.
#include "core/tables/control.h"

// The speeds the page and a show's arduino.txt may set, in baud.
inline constexpr int arduino_speeds[] = {300,   1200,   2400,   4800,   9600,   14400,  19200,  28800,  38400,
                                         57600, 115200, 230400, 250000, 460800, 500000, 921600, 1000000};
bool arduino_speed_is_listed(int baud);
constexpr int ARDUINO_FIRST_PORT = 1, ARDUINO_LAST_PORT = 50;
constexpr int ARDUINO_RATE_MIN = 1, ARDUINO_RATE_MAX = 150;

int arduino_init(int device);  // opens the port; the outcome in string_Arduino_status
int arduino_close(int device); // closes it and clears arduino_device_0_is_ignited
void ticker_arduino();         // timer callback, ARDUINO_RATE a second
// Main loop: the first frame the board's driver did not take since the port opened, and the
// first answer dropped for a newer one, are told once each, on the status line and in
// log_file.txt (the exchange itself never waits, nor writes).
void arduino_tell_losses();
inline constexpr const char* ARDUINO_FRAMES_DROPPED =
    ">>ARDUINO : the board takes no more data, frames dropped";
inline constexpr const char* ARDUINO_ANSWERS_DROPPED =
    ">>ARDUINO : the board answers faster than it is read, older answers dropped";
int arduino_answers_dropped();       // answers not decoded for a newer one, since the start
bool install_ticker_arduino();       // at ARDUINO_RATE a second; false (status line) when refused
int arduino_merge_and_do_data_out(); // the request, then the output frame
// The request again, then everything waiting read (never waiting, at most ARDUINO_READ_MOST
// bytes): the newest whole input frame is decoded and older ones dropped. A frame cut at the
// end of what came is decoded as far as it came, when no whole frame came, and kept so that
// the next exchange's bytes complete it; each byte is decoded once.
int arduino_read();
// The input frame in the first `count` bytes of received (at most one frame's length is
// looked at): pins and inputs whose bytes are not among them keep their values.
int new_arduino_decode_array_method(const char* received, int count);
// What the inputs do after each exchange acts on the whole console (commands/arduino_inputs.cpp):
// the exchange reaches it through this hook, which app/seams.cpp fills at start-up (left empty,
// the inputs are read and nothing acts).
struct ArduinoInputActions {
    int (*digital)() = nullptr; // arduino_do_digital_in_ombrelux
    int (*analog)() = nullptr;  // arduino_do_analog_in_ombrelux
};
extern ArduinoInputActions arduino_input_actions;
// The filters of inputs 0..62 take their stored settings (after a show load).
void apply_kalman_params();

// ---- Frames ----
constexpr int ARDUINO_REQUEST_SIZE = 4;                            // "SD/" and a zero byte
constexpr int ARDUINO_OUTPUT_FRAME_MAX = ARDUINO_DIGITAL_PINS + 6; // "DO/", 128 pins, "ED/"
constexpr int ARDUINO_INPUT_FRAME_MAX =
    3 + ARDUINO_DIGITAL_PINS + ARDUINO_ANALOG_INPUTS; // "OB/", pins, inputs
constexpr int ARDUINO_READ_MOST = 64 * 1024; // an exchange's read: a board that floods cannot hold it
// The output frame of the current pin settings and levels into frame (ARDUINO_OUTPUT_FRAME_MAX
// bytes); returns its length, arduino_max_digital + 7. Updates the states and levels shown.
int arduino_output_frame(unsigned char* frame);
