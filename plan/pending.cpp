// Stage plan operations and panels not built yet: they do nothing and return the neutral value.
#include "plan/plan.h"
#include "plan/panels.h"

int plot_menu_bar_midi(int) { return 0; }
