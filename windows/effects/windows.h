#pragma once
// Painters and click logic of the windows of chasers (923), grid players (926), bangers (917)
// and alarms (918). Painters run in the main thread, the logic in the fast input tick.
#include "ui/widgets.h" // WindowSize

int chaser_window(int x, int y);
WindowSize chaser_window_size(); // 620 wide, 40 a shown track below the first 160
int do_logical_fenetre_chasers(int x, int y);
// One track row of the selected chaser, from the row origin (window + 5, + 165 + 40 i).
int Track_draw(int x, int y, int track);
int Track_draw_logical(int x, int y, int track);

int Grider_Box(int x, int y);
int do_logical_Grider_Box(int x, int y);
int TheStepBox(int x, int y, int player);
int ThePlayCommands(int x, int y, int player);
int TheGrid_commands(int x, int y, int player);
int do_logical_TheStepBox(int x, int y, int player);
int do_logical_ThePlayCommands(int x, int y, int player);
int do_logical_TheGrid_commands(int x, int y, int player);

struct Panel;
// The banger window with its launch grid (at window + 480, + 50), painting or clicking
// (ui/panel.h).
void banger_pass(Panel& p);
int alarm_window();

// Mouse wheel: notches become arrow keys in the keyboard buffer.
int DoMouseLevel();
