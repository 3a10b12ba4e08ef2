#pragma once
// What banger events do, one function a family, and the undo of the first five families.
// The frames Bang_event and Bang_event_back (commands/banger_event.cpp) read the event, call
// these and write the status line. They run in the caller's context: the fast input tick
// (scheduler, windows, remote), the MIDI thread (solo keys, jumps), the engine tick (channel
// macros) or the Arduino exchange, without locks: each write is one value written whole.
// Val 1 and Val 2 are typed freely: every number is checked here before it indexes a table.

struct BangerEventValues {
    int banger, event; // row 0..127, event 0..5
    int action, v1, v2;
};

// The event text (string_event), always terminated; the status line repeats it.
void banger_event_text(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Forward, by family.
void bang_faders(const BangerEventValues& ev);      // 1
void bang_send_midi(const BangerEventValues& ev);   // 2
void bang_windows(const BangerEventValues& ev);     // 3
void bang_alarm(const BangerEventValues& ev);       // 4
void bang_audio(const BangerEventValues& ev);       // 5
void bang_sequences(const BangerEventValues& ev);   // 6
void bang_chasers(const BangerEventValues& ev);     // 7
void bang_minifaders(const BangerEventValues& ev);  // 8
void bang_remote(const BangerEventValues& ev);      // 9
void bang_chrono(const BangerEventValues& ev);      // 10
void bang_set_channel(const BangerEventValues& ev); // 11
void bang_set_banger(const BangerEventValues& ev);  // 12
void bang_midi_mute(const BangerEventValues& ev);   // 13
void bang_gridplayer(const BangerEventValues& ev);  // 14
void bang_hardware(const BangerEventValues& ev);    // 15
void bang_keyboard(const BangerEventValues& ev);    // 16
void bang_draw(const BangerEventValues& ev);        // 17
void bang_echo(const BangerEventValues& ev);        // 18
void bang_wave(const BangerEventValues& ev);        // 19

// Back, families 1..5.
void bang_back_faders(const BangerEventValues& ev);
void bang_back_send_midi(const BangerEventValues& ev);
void bang_back_windows(const BangerEventValues& ev);
void bang_back_alarm(const BangerEventValues& ev);
void bang_back_audio(const BangerEventValues& ev);

// What the faders' undo reads back: a fader's lock, level, dock and LFO, kept when a GO launches
// a banger that moves it (the scheduler calls the first before such a launch).
int back_up_fader_if_a_fader_inside(int b);
int store_state_of_fader_before_bang(int f);

// Emulate Kbd: the scancode an action queues (AZERTY letters on the US scancodes), 0 for the
// two latch actions (38 Shift, 39 Ctrl) and for an action without a key.
int banger_emulated_scancode(int action);
