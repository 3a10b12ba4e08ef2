#pragma once
// Painters and click logic of the faders (906), minifaders (922) and colour mixer (902)
// windows and of the grand master strip. Painters run in the main thread, logic in the fast
// input tick.

int grand_master(int x, int y);
int do_logical_grand_master(int x, int y, int w);

int FaderSpace(int x, int y, int pitch, int count);
int do_logical_FaderSpace(int x, int y, int width, int pitch, int count);

int mini_faders_panel_visu(int x, int y, int w);
int mini_faders_panel_core(int x, int y, int w);

int Interface_Trichromie(int x, int y, int r, int w);
int do_logical_Interface_Trichromie(int x, int y, int r, int w);
int trichro_back_buffer(int cx, int cy, int r, int w);
