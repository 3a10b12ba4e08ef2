#pragma once
// Stage plan operations: symbols on layers, shapes, label presets, legend lists, the background
// image and the plan window 912. Layer arguments are 0..3, symbol and shape slots 0..127,
// presets 0..7; the operations do nothing outside those ranges.
#include "plan/tables.h"

// Symbols.
void clear_symbol_slot(int layer, int slot);       // the slot back to empty (type 999)
void clear_calc(int layer);                        // every slot of the layer emptied
void reset_symbols_selected(int layer);
void add_a_symbol_to_plot(int layer);
void affect_angle_to_symbols(int layer, float angle);
void change_symbol_type(int layer, int type);
void delete_selected_symbols(int layer);
void duplicate_selected_symbols(int layer);
void send_symbols_from_calc_to_calc(int from_layer, int to_layer);
void add_channel_selection_to_layers_plot();
void substract_channel_selection_to_layers_plot();
int affect_preset_xy_to_symbols(int preset);
int record_preset_xy_from_symbol(int preset);
int clear_xyrelativ_preset(int preset);

// Shapes.
void clear_shape_slot(int slot);
void unselect_all_shapes();                        // flags 0..126
void add_shape_to_plot(int kind);
void affect_angle_to_shapes(float angle);
void change_shape_type(int kind);
void refresh_shape_factors(int kind);              // default size of the next shape of the kind
void delete_selected_shapes();
void duplicate_selected_shapes();

// Legend and lists.
void clear_plot_legend();
void plot_generate_appareils_list();

// Background image and folders.
void set_plot_background_to_default();
void scan_planfolder();
void load_plan_of_theatre(const char* name, bool take_size);
void do_plot_screen_capture(const char* name);

// Plan window 912.
int Plot_window(int x, int y);
int do_logical_Plot_window(int x, int y);
void right_click_on_plot();
