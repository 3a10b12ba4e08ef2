#pragma once
// The motion windows: draw 901, echo 913, mover 924, wave 910.
struct Panel;

// Draw window 901: painter (main thread) and click logic (fast input tick), and its draw area
// at (x + 20, y + 140) of the window.
int Draw_Window(int x, int y);
int do_logical_Draw_Window(int x, int y);
int Draw_TrackingAera(int x, int y);
int do_logical_Draw_TrackingAera(int x, int y);

// Echo window 913, one pass (ui/panel.h), its 15-channel strip at (155, 95) of the window.
void echo_pass(Panel& p);

// Mover window 924: painter that also handles the window's clicks (main thread).
int mover_box(int x, int y);
int param_editor(int x, int y);
void Print_Points(int bank);

// Wave window 910, one pass.
void wave_pass(Panel& p);
