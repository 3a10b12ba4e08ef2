#pragma once
// Launchpad pad lights: colours per control, wanted and last-sent light states.
#include "core/tables/control.h"

int define_colors();                // launchpad_color_defined from the six colours
int launchpad_refresh_buffer_led(); // engine tick: wanted lights built, changed ones sent
int reset_launchpad();
int refresh_launchpad_color_callibration(); // the six colours from launchpad_color, then define_colors
int launchpad_set_led(int id, int velocity);
int launchpad_set_bool_value(int id, int value); // wanted light 0 or 1; a negative value changes nothing
// Engine tick, from the Launchpad light refresh: the wanted lights of play, loop, the ways,
// the operators, the time mode and the track switches (978..1021) from the selected chaser.
int refresh_chaser_launchpad_lights();
int launchpad_set_zero_value(int id);
