// Chaser, grid player and banger operations whose engines and windows come later: they do
// nothing yet, so that the engine, start-up, storage and the cue list can call them.
#include "effects/bangers.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "effects/windows.h"
