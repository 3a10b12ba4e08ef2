#pragma once
// The windows of chasers (923), grid players (926), bangers (917) and alarms (918). A pass
// paints in the main thread and clicks in the fast input tick; the alarm window only paints.
#include "ui/widgets.h" // WindowSize

struct Panel;

// The chaser window, painting or clicking (ui/panel.h).
void chaser_pass(Panel& p);
WindowSize chaser_window_size(); // 620 wide, 40 a shown track below the first 160

// The grid players window, painting or clicking (ui/panel.h).
void grid_window_pass(Panel& p);
// Where a grid player's step box, play keys and commands box sit from a panel's origin.
struct GridPlayerPlaces {
    int step_dx, step_dy, play_dx, play_dy, commands_dx, commands_dy;
};
// Grid player 1 in the sequence window, from the window's origin.
constexpr GridPlayerPlaces grid_player_in_sequence{660, 90, 760, 90, 660, 130};
// A grid player's step box, play keys and commands box (player 0..3), painting or clicking: the
// grid players window places them in each player's block, the sequence window player 1's.
void grid_player_pass(const Panel& p, int player, const GridPlayerPlaces& at);

// The banger window with its launch grid (at window + 480, + 50), painting or clicking
// (ui/panel.h).
void banger_pass(Panel& p);
// The alarm window, drawn only: its clicking pass does nothing.
void alarm_pass(Panel& p);

// Mouse wheel: notches become arrow keys in the keyboard buffer.
int DoMouseLevel();
