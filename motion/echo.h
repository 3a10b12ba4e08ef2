#pragma once
// Echo: 24 presets of bouncing and falling channel levels, played by docks of kind 16.
// Preset arguments are 0..23, fader arguments fader indexes 0..47, channel indexes 0..511;
// the operations do nothing outside those ranges.
#include "core/tables/motion.h"

void do_echo(); // engine tick
void do_bouncing_levels(int echo);
void prepare_bounce(int echo);
void check_echo_bounce_done(int echo);
void snap_fader_state(int echo, int fader);
void snap_kill_and_bounce(int echo, int fader);
void bounce(int echo);
void recall_channel_state_in_an_echo(int echo);
void recall_fader_state_echo(int fader);
void record_channel_ch_state_in_an_echo(int echo, int channel);
void clear_echo_levels(int echo);
void clear_ground_levels(int echo);
void clear_echo_preset(int echo);
void reset_echo_tables(); // show part 33: every echo preset cleared
