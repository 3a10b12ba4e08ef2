// Banger events on the console's inputs and links: the phone remote's pages (9), MIDI catch-up
// (13), the Arduino link and the MIDI client (15) and emulated keys (16). None of them has an
// undo. Context: see commands/banger_actions.h.
#include <algorithm>
#include <iterator>

#include "commands/banger_actions.h"
#include "commands/banger_rows.h"
#include "control/arduino.h"
#include "control/midi_client.h"
#include "core/names.h"
#include "core/tables/control.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/remote.h"
#include "core/tables/ui.h"
#include "effects/banger_labels.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "remote/remote.h"

// ---- Remoxa (the phone remote) ----

namespace {
bool remote_live() { return enable_Remoxa == 1 && Remoxa_serveur_is_initialized; }

int page_shown() { return RemoxaPageis >= 0 && RemoxaPageis < NB_REMOTE_PAGES ? RemoxaPageis : 0; }

void call_remote_page(int page) {
    RemoxaPageis = page;
    if (!remote_live()) return;
    load_Remoxa_page(page);
    do_send_Remoxa_init_page = true;
}

void page_number(const ActionEvent& x) {
    if (x.v1 < 1 || x.v1 > NB_REMOTE_PAGES) return;
    call_remote_page(x.v1 - 1);
    banger_event_text("Called Remoxa page %d", x.v1);
}
void page_minus(const ActionEvent&) {
    const int page = page_shown();
    call_remote_page(page > 0 ? page - 1 : NB_REMOTE_PAGES - 1);
    banger_event_text("Called Remoxa Page -");
}
void page_plus(const ActionEvent&) {
    const int page = page_shown();
    call_remote_page(page < NB_REMOTE_PAGES - 1 ? page + 1 : 0);
    banger_event_text("Called Remoxa Page +");
}
void refresh_page(const ActionEvent&) {
    if (remote_live()) do_refresh_Remoxa(page_shown());
    banger_event_text("Refreshed Remoxa Page");
}
void toggle_orientation(const ActionEvent&) {
    const int page = page_shown();
    int& orientation = Remoxa_preset_orientation[page];
    orientation = orientation >= 0 && orientation < 2 ? orientation + 1 : 0;
    if (orientation == 0)
        set_remote_surface(160, 240);
    else
        set_remote_surface(240, 160);
    if (remote_live()) do_refresh_Remoxa(page);
    banger_event_text("Toggled orientation Remoxa Page");
}

constexpr BangerRow<ActionEvent> remote_rows[] = {
    {page_number, no_undo},        // Select Page Num
    {page_minus, no_undo},         // Select Page -
    {page_plus, no_undo},          // Select Page +
    {refresh_page, no_undo},       // Refresh Page
    {toggle_orientation, no_undo}, // Toggle Orientation
};
static_assert(std::size(remote_rows) == BANGER_REMOTE_ACTIONS, "one row per remote action");
} // namespace

void bang_remote(const BangerEventValues& ev) { run_banger_row(remote_rows, ev.action, action_event(ev)); }

// ---- MidiMute ----

namespace {
// The catch-up armed or not on one control; Val 1 picks the control within a family, -1 none.
int grand_master(int) { return MIDI_GRAND_MASTER; }
int fader_level(int v1) { return v1 >= 1 && v1 <= faders_in_use() ? MIDI_FADER_LEVEL_FIRST + v1 - 1 : -1; }
int fader_lfo(int v1) { return v1 >= 1 && v1 <= faders_in_use() ? MIDI_FADER_LFO_SPEED_FIRST + v1 - 1 : -1; }
int stage(int v1) { return v1 >= 1 && v1 <= 3 ? MIDI_STAGE_MASTER + v1 - 1 : -1; } // X1, X2, speed
int colour_wheel(int) { return MIDI_COLOUR_WHEEL; }
int tracking_wheel(int) { return MIDI_TRACKING_DECAY_WHEEL; }
// each catch-up on its own player control: level, pan, pitch
int player_control(int first, int v1) { return v1 >= 1 && v1 <= NB_AUDIO_PLAYERS ? first + v1 - 1 : -1; }
int audio_level(int v1) { return player_control(MIDI_AUDIO_VOLUME_FIRST, v1); }
int audio_pan(int v1) { return player_control(MIDI_AUDIO_PAN_FIRST, v1); }
int audio_pitch(int v1) { return player_control(MIDI_AUDIO_PITCH_FIRST, v1); }

template <int (*control)(int)> void mute_one(const ActionEvent& x) {
    const int id = control(x.v1);
    if (id >= 0) is_raccrochage_midi_remote[id] = x.v2 == 1;
}
void mute_all(const ActionEvent& x) {
    const bool on = x.v2 == 1;
    for (bool& armed : is_raccrochage_midi_remote) armed = on;
    index_midi_mute = on;
}

constexpr BangerRow<ActionEvent> midi_mute_rows[] = {
    {mute_all, no_undo},                 // [GLOBAL]
    {mute_one<grand_master>, no_undo},   // GrandMaster
    {mute_one<fader_level>, no_undo},    // Fader
    {mute_one<fader_lfo>, no_undo},      // LFO
    {mute_one<stage>, no_undo},          // Sequences
    {mute_one<colour_wheel>, no_undo},   // Trichromy
    {mute_one<tracking_wheel>, no_undo}, // VideoTracking
    {mute_one<audio_level>, no_undo},    // Audio Level
    {mute_one<audio_pan>, no_undo},      // Audio Pan
    {mute_one<audio_pitch>, no_undo},    // Audio Pitch
};
static_assert(std::size(midi_mute_rows) == BANGER_MIDI_MUTE_ACTIONS, "one row per MIDI catch-up action");
} // namespace

void bang_midi_mute(const BangerEventValues& ev) {
    if (ev.v2 != 0 && ev.v2 != 1) return;
    run_banger_row(midi_mute_rows, ev.action, action_event(ev));
}

// ---- Hardware ----

namespace {
void arduino_on_off(const ActionEvent& x) {
    if (x.v2 == 0) {
        arduino_close(0);
        arduino_device_0_is_ignited = false;
        banger_event_text("Arduino COM %d /Off", x.v1);
    } else if (x.v2 == 1 && x.v1 >= 0) {
        arduino_com0 = x.v1;
        arduino_init(0);
        banger_event_text("Arduino COM %d /On", x.v1);
    }
}
void arduino_rate(const ActionEvent& x) {
    static const int rates[] = {300, 1200, 2400, 4800, 9600, 14400, 19200, 28800, 38400, 57600, 115200};
    if (std::find(std::begin(rates), std::end(rates), x.v2) == std::end(rates)) return;
    if (arduino_device_0_is_ignited) arduino_close(0);
    arduino_baud_rate0 = x.v2;
    arduino_init(0);
    banger_event_text("Arduino BaudRate %d", x.v2);
}
void analog_input(const ActionEvent& x) {
    if (x.v1 < 1 || x.v1 > ARDUINO_ANALOG_INPUTS - 2) return; // inputs 1..62
    ventilate_analog_data[x.v1 - 1] = x.v2 != 0;
    banger_event_text(x.v2 ? "Arduino Analog %d ON" : "Arduino Analog %d OFF", x.v1);
}
void rescan_midi(const ActionEvent&) {
    // the client is closed and opened by the main loop, never inside a MIDI event
    request_midi_restart();
    banger_event_text("Midi Rescan done !");
}

constexpr BangerRow<ActionEvent> hardware_rows[] = {
    {arduino_on_off, no_undo}, // Arduino ON/Off
    {arduino_rate, no_undo},   // Arduino Baudrate
    {analog_input, no_undo},   // Analog input ON
    {rescan_midi, no_undo},    // Rescan Midi
};
static_assert(std::size(hardware_rows) == BANGER_HARDWARE_ACTIONS, "one row per hardware action");
} // namespace

void bang_hardware(const BangerEventValues& ev) {
    run_banger_row(hardware_rows, ev.action, action_event(ev));
}

// ---- Emulate Kbd ----

namespace {
// Action = index: the key of each letter where it lies on a French keyboard.
constexpr int emulated_keys[] = {
    KEY_Q,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L, // A..L
    KEY_SEMICOLON,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_A,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V, // M..V
    KEY_Z,
    KEY_X,
    KEY_Y,
    KEY_W, // W..Z
    KEY_SPACE,
    KEY_COMMA, // space, dot
    KEY_0,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9, // 0..9
    0,
    0, // the Shift and Ctrl latches
    KEY_ESC,
    KEY_F1,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12,
    KEY_ENTER,
    KEY_BACKSPACE,
    KEY_TAB,
    KEY_PLUS_PAD,
    KEY_MINUS_PAD,
    KEY_LEFT,
    KEY_RIGHT,
    KEY_UP,
    KEY_DOWN,
    KEY_DEL,
};
constexpr int NB_EMULATED_KEYS = sizeof emulated_keys / sizeof emulated_keys[0];
static_assert(NB_EMULATED_KEYS == 63, "actions 0..62");
constexpr int SHIFT_LATCH = 38, CTRL_LATCH = 39;
} // namespace

int banger_emulated_scancode(int action) {
    return action >= 0 && action < NB_EMULATED_KEYS ? emulated_keys[action] : 0;
}

void bang_keyboard(const BangerEventValues& ev) {
    if (ev.action == SHIFT_LATCH) {
        index_false_shift = !index_false_shift;
        index_false_control = false;
    } else if (ev.action == CTRL_LATCH) {
        index_false_control = !index_false_control;
        index_false_shift = false;
    } else if (const int scancode = banger_emulated_scancode(ev.action)) {
        window_simulate_keypress(scancode << 8); // no character: the key alone
    }
}
