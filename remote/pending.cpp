#include "remote/drawing.h"

// Read by the feedback; the level wheel and the patch keys define them (weak until they land).
__attribute__((weak)) int absolute_level_wheel = 0;
__attribute__((weak)) int last_dim_selected = 0;
