#pragma once
// The cue-list crossfade: GO, GO BACK, double GO and jumps, stepped once per engine tick.
// GO and friends run in the fast input tick, the MIDI callback or the remote and serial handlers;
// do_crossfade, do_goback and Merger_Sequenciel run in the engine tick.

void do_go_function();
void do_go_back_function();
// The memory a GO BACK pressed now leaves: at rest the stage memory (the GO BACK fades from it to
// the memory before), during a GO or a GO BACK the preset memory the fade goes to or came back from.
int memory_left_by_go_back();
void do_double_go_function();
void do_load_mem_preset_while_crossfade(int m);
void prepare_crossfade();
void do_crossfade();
void do_goback();
void next_mem_crossfade_finished(int m);
void Merger_Sequenciel();
void reset_modified_levels_in_crossfade();
void refresh_modified_levels_in_crossfade();

// Sets the cue-list speed (0..127) and computes the fractions and delays again, also during a
// fade: what the speed fader, MIDI, the remote and the serial board call.
void set_crossfade_speed(int speed);

// A stored time t scaled by a speed 0..127 (64 plays t). Speed 0 stretches without end: the
// result is +infinity for t > 0 and 0 for t = 0.
float crossfade_scaled_time(float t, int speed);

// The masters by hand. Taking one stops an automatic fade; while they are coupled the other
// follows, straight (curve value 0) or through the manual curve's tables.
void crossfade_x1_by_hand(int level);
void crossfade_x2_by_hand(int level);
// X1 at 0 and X2 at 255: the preset goes on stage, the masters are coupled again. True when done.
bool crossfade_complete_by_hand();
// The manual curve value (-254..14, 0 straight) and its coupling tables; kept with the preset memory.
void crossfade_curve_set(int ratio);
