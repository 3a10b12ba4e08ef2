#pragma once
// Painters and click logic of the faders (906), minifaders (922) and colour mixer (902)
// windows and of the grand master strip. Painters run in the main thread, logic in the fast
// input tick.

struct Panel;
// The grand master strip, one pass at its origin, the screen's focus (ui/panel.h).
constexpr int GRAND_MASTER_X = 1050, GRAND_MASTER_Y = 55;
void grand_master_pass(Panel& p);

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

int mini_faders_panel_visu(int x, int y, int w);
int mini_faders_panel_core(int x, int y, int w);
// Inside the minifaders window: the all-at-zero panel at (px, py), the MIDI-out button of
// every fader at (bx, by) (its click only while `window` has the focus), the fader-group box
// of fader f's dock d at (gx, gy), and the icons of its command grid from (ix, iy).
int all_at_zero_panel_visu(int px, int py);
int all_at_zero_panel_core(int px, int py);
int midi_send_faders_button_visuel(int bx, int by);
int midi_send_faders_button_logical(int bx, int by, int window);
int show_fgroup_in_minifaders_window(int gx, int gy, int f, int d);
void draw_sign_up(int ix, int iy);
void draw_sign_down(int ix, int iy);
void draw_sign_saw(int ix, int iy);
void draw_sign_prev(int ix, int iy);
void draw_sign_next(int ix, int iy);
void draw_sign_up_down(int ix, int iy);

int Interface_Trichromie(int x, int y, int r, int w);
int do_logical_Interface_Trichromie(int x, int y, int r, int w);
// One picker pass (main thread, every paint pass while trichromy is on): the ring, the MIDI
// wheel, the triangle, and the colour under the picker.
int trichro_back_buffer(int cx, int cy, int r, int w);
// The orientation of three points: 1, -1 or 0.
int CounterClockWise(double x0, double y0, double x1, double y1, double x2, double y2);
