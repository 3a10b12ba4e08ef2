#pragma once
// Draw pad: six presets of up to 500 cells that a brush paints, played by docks of kind 15.
// Preset arguments are 0..5; the operations do nothing outside that range.
#include "core/tables/motion.h"

int recalculate_draw_sizes(int p); // cell sizes from the preset's columns and rows
int Draw_point_and_perform_level_on_area_NEW(int p, int x, int y); // a touch in area pixels
int merge_draw_and_grid_player(int p);                             // engine tick: the brush step
int draw_erase_drawing(int p);                                     // all 500 levels 0, "Erased Drawing %d"
int clear_draw_preset(int p); // preset defaults, "Cleared DRAW Preset %d"
void reset_draw_tables();     // show part 32: every draw preset cleared
