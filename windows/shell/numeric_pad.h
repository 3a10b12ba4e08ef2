#pragma once
// The numeric pad and level wheel (window 903): keys that put their keystroke into the keyboard
// buffer, a ring that steps or sets the selected levels, and the channel-function column.
// Threads: its clicking pass and the wheel job in the fast input tick (the wheel job also in the
// MIDI callback, control 664); its painting pass in the main thread.

constexpr int MIDI_LEVEL_WHEEL = 664;

// The ring's radius rayon_wheel_level and its value-0 angle angle_correction_wheel (radians,
// clockwise on screen) are in core/tables/ui.h: the MIDI clock wheel shares them.
extern float angle_snap_pad, pad_vx, pad_vy, position_curseur_pad_x, position_curseur_pad_y;

struct Panel;
// The pad's keys, ring and channel-function column, painting or clicking (ui/panel.h).
void numeric_pad_pass(Panel& p);
void level_wheel_core(int cx, int cy, int r, float a0);
// A wheel value 0..127: relative mode puts Up (0..63) or Down (65..127) into the key buffer,
// absolute mode sets the selected channels to v / 127 of full.
void do_wheel_level_job(int v);
void rafraichissement_padwheel(); // the cursor at the wheel value's angle

// The ring's painter.
void level_wheel(int cx, int cy, int r);
