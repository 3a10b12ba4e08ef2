// Chaser, grid player and banger operations whose engines and windows come later: they do
// nothing yet, so that the engine, start-up, storage and the cue list can call them.
#include "effects/bangers.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "effects/windows.h"




int Grider_Box(int, int) { return 0; }
int do_logical_Grider_Box(int, int) { return 0; }
int TheStepBox(int, int, int) { return 0; }
int ThePlayCommands(int, int, int) { return 0; }
int TheGrid_commands(int, int, int) { return 0; }
int do_logical_TheStepBox(int, int, int) { return 0; }
int do_logical_ThePlayCommands(int, int, int) { return 0; }
int do_logical_TheGrid_commands(int, int, int) { return 0; }
