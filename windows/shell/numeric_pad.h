#pragma once
// The numeric pad and level wheel (window 903): keys that put their keystroke into the keyboard
// buffer, a ring that steps or sets the selected levels, and the channel-function column.
// Threads: the click logic and the wheel job in the fast input tick (the wheel job also in the
// MIDI callback, control 664); the painters in the main thread.

constexpr int MIDI_LEVEL_WHEEL = 664;

// The ring's radius rayon_wheel_level and its value-0 angle angle_correction_wheel (radians,
// clockwise on screen) are in core/tables/ui.h: the MIDI clock wheel shares them.
extern float angle_snap_pad, pad_vx, pad_vy, position_curseur_pad_x, position_curseur_pad_y;

void do_logical_visual_numeric_pad(int x, int y);
void do_logical_FunctionBoxChannel(int x, int y, int w, int h, int gap);
void level_wheel_core(int cx, int cy, int r, float a0);
// A wheel value 0..127: relative mode puts Up (0..63) or Down (65..127) into the key buffer,
// absolute mode sets the selected channels to v / 127 of full.
void do_wheel_level_job(int v);
void rafraichissement_padwheel(); // the cursor at the wheel value's angle

// Painters: in windows/shell/frame.h, visual_numeric_pad(x, y) and FunctionBoxChannel(x, y, w, h, gap).
void level_wheel(int cx, int cy, int r);
