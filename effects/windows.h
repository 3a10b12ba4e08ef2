#pragma once
// Painters and click logic of the windows of chasers (923), grid players (926), bangers (917)
// and alarms (918). Painters run in the main thread, the logic in the fast input tick.

int chaser_window(int x, int y);
int do_logical_fenetre_chasers(int x, int y);

int Grider_Box(int x, int y);
int do_logical_Grider_Box(int x, int y);
int TheStepBox(int x, int y, int player);
int ThePlayCommands(int x, int y, int player);
int TheGrid_commands(int x, int y, int player);
int do_logical_TheStepBox(int x, int y, int player);
int do_logical_ThePlayCommands(int x, int y, int player);
int do_logical_TheGrid_commands(int x, int y, int player);

int fenetre_banger(int x, int y);
int do_logical_fenetre_banger(int x, int y);
int alarm_window();
