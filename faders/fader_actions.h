#pragma once
// The actions of a fader's controls, one operation each, called alike by the MIDI dispatch, the
// faders and minifaders windows, the bangers, the remote and the Arduino inputs.
// Faders are 0-based; an operation on a fader outside those in use does nothing. A value v is a
// control's 0..127 value. None of them sleeps: the MIDI pauses belong to the dispatch.
// Callers: MIDI callback, fast input tick (windows, bangers, remote), timer thread (Arduino),
// main thread (the painters' flash buttons).

// A level written straight into the fader (store, report, unlock, locks, presets, all at zero,
// effects that drive a fader) with its damper put at rest on it, so a damped fader does not
// spring back at the next tick. Writes no MIDI value: callers do where they must.
void fader_write_and_settle(int f, int level);

// ---- level and docks ----
// A level 0..255 from a control: taken unless the fader is a locked follower; a running rise,
// fall or saw stops in every case. The MIDI dispatch scales v first (127 -> 255, else 2v).
int fader_level_by_hand(int f, int level);
// The played dock steps back or on within the docks in use, wrapping at both ends.
int fader_dock_previous(int f);
int fader_dock_next(int f);
// A control change on the dock control picks the dock from bands of v: six bands of six values
// from 0, 36 and 72, then narrower ones from 108. A band past the docks in use gives the last one.
int fader_dock_from_band(int f, int v);
int dock_of_band(int v); // 0..5 for v 0..127

// ---- LFOs, dock loops, stop position, flash ----
int fader_set_lfo_speed(int f, int speed); // 0..127; a played grid-player dock follows it
// Rise (mode 1) or fall (mode 2): stops the same move, else starts it from the level. Refused
// for a locked follower. A start arms the level control's catch-up when the option is set.
int fader_lfo_toggle(int f, int mode);
int fader_saw_toggle(int f);
bool fader_lfo_start(int f, int mode); // starts rise or fall; false for a locked follower
bool fader_saw_start(int f);
int fader_toggle_step_backward(int f); // at each wrap to the previous dock; clears forward
int fader_toggle_step_forward(int f);  // at each wrap to the next dock; clears backward
int fader_toggle_ping_pong(int f);
int fader_toggle_played_dock_loop(int f);
// All docks in use equal: each is inverted; else each takes the first selected dock's flag.
int fader_toggle_all_docks_loop(int f);
// The stop-position control by action mode: arm or disarm; in store mode set from the typed
// level (percent or 0..255 as levels are shown) or the fader's level; in clear mode clear.
int fader_stop_position_command(int f);
int faders_stop_position_command(const unsigned char* which); // the same on every fader flagged in which[48]
int fader_flash_from_value(int f, int v);                     // v > 0 toggles the flash, 0 releases it

// ---- blend, group, MIDI out, autolaunch ----
int fader_next_blend_mode(int f); // 0..5, 5 wraps to 0
int fader_group_mode_toggle();    // arms or disarms the fader-group store
int faders_midi_out_toggle();     // MIDI out of every fader level and LFO speed
// ">>Autolaunch ON Fader %d" (MIDI, bangers) or, from the faders window, ">> AUTOLAUNCH ON Fader %d".
int fader_autolaunch_toggle(int f, bool from_window = false);

// ---- the source the played dock holds: chaser, grid player or audio player ----
// Shared by the faders window's player row, MIDI 1115+f, 1164+f, 1213+f and minifader command
// 14. Any other kind of dock, an audio player without a file, does nothing and writes nothing.
int fader_player_play(int f); // play or stop; a chaser starts within its 36 steps
int fader_player_seek(int f); // back to the start (an audio player to its cue-in while it loops on cues)
int fader_player_loop(int f); // chaser loop, grid player auto-stop, audio repeat

// ---- damper ----
int fader_damper_toggle(int f);           // switching on first puts the damper on the level
int fader_damper_decay(int f, int v);     // decay v / 127
int fader_damper_next_mode(int f);        // 0, 1, 2, 0 ...
int fader_damper_time_step(int f, int v); // time step v / 1270

// ---- locks and all at zero ----
int fader_lock_toggle(int f); // with ">> LOCKED Fader %d" / ">> UNLOCKED Fader %d"
// Lock or unlock without a status line. Locking makes a master at 255, else a follower whose
// rise, fall and saw stop; unlocking rescales the kept level by the last master level.
int fader_set_lock(int f, bool on);
// One fader at zero in every group (level, speed 64, unlocked, no move or stepping, out of
// every loop), with its level and speed controls' feedback; no snapshot (the Arduino inputs).
int fader_all_at_zero(int f);
// The all-at-zero commands 0..7 (levels, speeds, locks, LFOs, loops, all, MIDI out off,
// recall): a snapshot of every fader, then the group zeroed on the selected minifaders.
int faders_all_at_zero(int command);
// One group of commands 0..5 zeroed on fader f alone, without a snapshot (the bangers' ALL
// events take their own snapshot, then zero every fader in use).
int fader_zero_group(int f, int command);
