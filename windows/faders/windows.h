#pragma once
// The passes of the faders (906), minifaders (922) and colour mixer (902) windows, and the
// grand master strip's painter and click logic. Painting runs in the main thread, clicking in
// the fast input tick.

struct Panel;
// The grand master strip, one pass at its origin, the screen's focus (ui/panel.h).
constexpr int GRAND_MASTER_X = 1050, GRAND_MASTER_Y = 55;
void grand_master_pass(Panel& p);

struct Panel;
// The faders window, painting or clicking (ui/panel.h): its origin is the strip's, scrolled.
void faders_pass(Panel& p);
// MIDI 767 and 1627 (MIDI callback): the strip's scroll 7v - 15, the window's top
// (127 - v) x (screen height / 127).
int fader_space_scroll_from_midi(int v);
int fader_space_top_from_midi(int v);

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
