#pragma once
// Painters and click logic of the faders (906), minifaders (922) and colour mixer (902)
// windows and of the grand master strip. Painters run in the main thread, logic in the fast
// input tick.

int grand_master(int x, int y);
int do_logical_grand_master(int x, int y, int w);

int FaderSpace(int x, int y, int pitch, int count);
int do_logical_FaderSpace(int x, int y, int width, int pitch, int count);
// The scroll bar with its line at yb, 70 pixels above the faders window.
int MoveFaderSpace(int yb);
int do_logical_MoveFaderSpace(int yb);
// MIDI 767 and 1627 (MIDI callback): the strip's scroll 7v - 15, the window's top
// (127 - v) x (screen height / 127).
int fader_space_scroll_from_midi(int v);
int fader_space_top_from_midi(int v);
// A fader's LFO and loop panel: x is 8 pixels left of the fader space's origin, the panel of
// fader f stands at x + f p. Its painter also takes the flash button's press.
int lfo_fader_functions(int f, int x, int y, int p);
int do_logical_lfo_fader_functions(int f, int x, int y, int w, int p);
// A fader's damper panel at (x, y).
int fader_damper_commands(int x, int y, int f);
int do_logical_fader_damper_commands(int x, int y, int f);

struct Panel;
// The minifaders window, painting or clicking (ui/panel.h); the icons of its command grid
// from (ix, iy).
void minifaders_pass(Panel& p);
void draw_sign_up(int ix, int iy);
void draw_sign_down(int ix, int iy);
void draw_sign_saw(int ix, int iy);
void draw_sign_prev(int ix, int iy);
void draw_sign_next(int ix, int iy);
void draw_sign_up_down(int ix, int iy);

// The colour mixer from its wheel centre, painting or clicking (ui/panel.h).
void colour_mixer_pass(Panel& p);
// One picker pass (main thread, every paint pass while trichromy is on): the ring, the MIDI
// wheel, the triangle, and the colour under the picker.
int trichro_back_buffer(int cx, int cy, int r, int w);
// The orientation of three points: 1, -1 or 0.
int CounterClockWise(double x0, double y0, double x1, double y1, double x2, double y2);
