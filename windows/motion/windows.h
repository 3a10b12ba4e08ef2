#pragma once
// The motion windows: draw 901, echo 913, mover 924, wave 910.
struct Panel;

// Draw window 901, one pass (ui/panel.h), its draw area at (20, 140) of the window.
void draw_pass(Panel& p);

// Echo window 913, one pass, its 15-channel strip at (155, 95) of the window.
void echo_pass(Panel& p);

// Mover window 924, one pass, and the bank's steps it marks on its pad.
void mover_pass(Panel& p);
void Print_Points(int bank);

// Wave window 910, one pass.
void wave_pass(Panel& p);
