#pragma once
// The cue-list crossfade: GO, GO BACK, double GO and jumps, stepped once per engine tick.
// GO and friends run in the fast input tick, the MIDI callback or the remote and serial handlers;
// do_crossfade, do_goback and Merger_Sequenciel run in the engine tick.

void do_go_function();
void do_go_back_function();
void do_double_go_function();
void do_load_mem_preset_while_crossfade(int m);
void prepare_crossfade();
void do_crossfade();
void do_goback();
void next_mem_crossfade_finished(int m);
void Merger_Sequenciel();
void reset_modified_levels_in_crossfade();
void refresh_modified_levels_in_crossfade();
void refresh_integrated_gridplayer1();

// Sets the cue-list speed (0..127) and computes the fractions and delays again, also during a
// fade: what the speed fader, MIDI, the remote and the serial board call.
void set_crossfade_speed(int speed);

// A stored time t scaled by a speed 0..127 (64 plays t). Speed 0 stretches without end: the
// result is +infinity for t > 0 and 0 for t = 0.
float crossfade_scaled_time(float t, int speed);
