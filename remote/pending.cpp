// Remote operations whose touch input and builder window are not built yet: they do nothing
// and return the neutral value.
#include "remote/drawing.h"
#include "remote/remote.h"

void DoJobStylopadTouch() {}
int check_tracker_zone() { return 0; }
int BoxGuiBuilder_Remoxa(int, int) { return 0; }
int check_button() { return 0; }
int check_slider() { return 0; }
int BoxRemoxa(int, int) { return 0; }

// Read by the feedback; the level wheel and the patch keys define them (weak until they land).
__attribute__((weak)) int absolute_level_wheel = 0;
__attribute__((weak)) int last_dim_selected = 0;
