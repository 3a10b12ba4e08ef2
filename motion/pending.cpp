// Mover, draw, wave and echo operations whose engines and windows are not built yet:
// they do nothing and return the neutral value.
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/mover.h"
#include "motion/wave.h"

int echo_window(int, int) { return 0; }
int do_logical_echo_window(int, int) { return 0; }
