#pragma once
// Fader levels, dock selection and the per-tick fader movements (LFOs, locks, autolaunch).
// Faders 0..47 and docks 0..5; callers give numbers in range, the operations check them anyway.

// The one entry point for a fader move from an input (mouse, MIDI, remote, Arduino, LFO,
// flash, bangers, macros, show load): honours the damper and raises the MIDI feedback.
int fader_set_level(int f, int level);

int Unselect_other_docks(int f, int d); // clears every other dock in use; does not set d
int detect_dock_used(int f);            // first selected dock in use, 0 when none
int show_who_is_in_dock(int f, int d);
int scan_for_free_dock(); // after the text imports: kind 0 or 9 from the levels
int indicate_wich_fader_is_the_highest();

// Locks (engine tick).
int DoLock(int master, int level);
int detect_actual_master_lock_is();
int detect_master_lock(int p);
int do_lock_preset(int p);

// LFOs, dock loops and flash (engine tick).
int do_lfos();
int prepare_lfos(int f, int d);

// Autolaunch and the fader call order.
int do_autolaunch();
int do_midi_call_order(int f);
