// Stage plan operations and panels not built yet: they do nothing and return the neutral value.
#include "plan/plan.h"
#include "plan/panels.h"

int affect_preset_xy_to_symbols(int) { return 0; }
int record_preset_xy_from_symbol(int) { return 0; }

// The side panels of the SHAPES and SYMBOLS modes.
int plot_shape_list(int, int) { return 0; }
int logical_plot_shape_list(int, int) { return 0; }
int shape_edition(int, int) { return 0; }
int logical_shape_edition(int, int) { return 0; }
int plot_symbol_list(int, int) { return 0; }
int logical_plot_symbol_list(int, int) { return 0; }
int plot_symbol_edition(int, int) { return 0; }
int logical_plot_symbol_edition(int, int) { return 0; }
int symbol_edition_options(int, int) { return 0; }
int logical_symbol_edition_options(int, int) { return 0; }
