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

int mini_faders_panel_visu(int x, int y, int w);
int mini_faders_panel_core(int x, int y, int w);

int Interface_Trichromie(int x, int y, int r, int w);
int do_logical_Interface_Trichromie(int x, int y, int r, int w);
int trichro_back_buffer(int cx, int cy, int r, int w);
