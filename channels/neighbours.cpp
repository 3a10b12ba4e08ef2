#include "channels/neighbours.h"

#include "channels/crossfade.h"

void mark_midi_feedback(int) {}
void arm_midi_catch_up(int) {}
void set_gridplayer1_speed(int) {}
void fire_preset_banger() {}
void gridplayer1_towards_preset(Gpl1Start) {}
void gridplayer1_pause() {}
void gridplayer1_resume() {}
void gridplayer1_step_back() {}
void gridplayer1_go_back_from_rest() {}
void refresh_integrated_gridplayer1() {}
int patched_channel_of_dimmer(int) { return 0; }
void unselect_plan_symbols() {}
