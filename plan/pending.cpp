// Stage plan operations whose engine, painters and windows are not built yet:
// they do nothing and return the neutral value.
#include "plan/plan.h"

void add_a_symbol_to_plot(int) {}
void affect_angle_to_symbols(int, float) {}
void change_symbol_type(int, int) {}
void delete_selected_symbols(int) {}
void duplicate_selected_symbols(int) {}
void send_symbols_from_calc_to_calc(int, int) {}
void add_channel_selection_to_layers_plot() {}
void substract_channel_selection_to_layers_plot() {}
int affect_preset_xy_to_symbols(int) { return 0; }
int record_preset_xy_from_symbol(int) { return 0; }

void add_shape_to_plot(int) {}
void affect_angle_to_shapes(float) {}
void change_shape_type(int) {}
void delete_selected_shapes() {}
void duplicate_selected_shapes() {}


void set_plot_background_to_default() {}
void scan_planfolder() {}
void load_plan_of_theatre(const char*, bool) {}
void do_plot_screen_capture(const char*) {}

int Plot_window(int, int) { return 0; }
int do_logical_Plot_window(int, int) { return 0; }
void right_click_on_plot() {}
