#pragma once
// Stage plan operations: symbols on layers, shapes, label presets, legend lists, the background
// image and the plan window 912. Layer arguments are 0..3, symbol and shape slots 0..127,
// presets 0..7; the operations do nothing outside those ranges.
//
// Threads: the edits run in the fast input tick (clicks, keys, confirmations), in the MIDI
// callback (the plan's controls) and in the show load; each holds plan_lock() (core/plan_lock.h)
// from start to end. Painters run in the main thread and read without the lock.
//
// Invariants every edit keeps: a layer's symbols fill slots 1..count without holes, count is at
// most 126, every other slot is empty (type 999); a link names a lower slot of the same layer
// holding the group's master; shapes fill slots 1..count the same way.
#include "core/tables/plan.h"

// ---- Symbols ----
void clear_calc(int layer);             // every slot emptied, then the legend lists
void clear_all_layers();                // clear_calc of the four layers, as one edit
int recount_symbols_on_calc(int layer); // count = used slots; returns it
void reset_symbols_selected(int layer);
// The one-layer snapshot the reorder, delete, send and z-order moves work from.
void snapshot_calc(int layer);
// Snapshot slot src into live slot dest, all but the link (the move that calls it relinks).
void copy_symbol_to_emply_slot(int layer, int dest, int src);
void reorder_plan(int layer); // closes the holes from the snapshot, recounts

// Appends a symbol of symbol_selected_type at angle_projo_selectionne at the centre of the visible
// area; it becomes the only selection and last_selected_symbol_is.
void add_a_symbol_to_plot(int layer);
// A copy of each selected symbol at +10, +10, unpatched; the copies become the selection.
void duplicate_selected_symbols(int layer);
// Removes the selected symbols (unpatching them while "Link LightPlot" is on), then rebuilds the
// legend lists and the view of patched channels.
void delete_selected_symbols(int layer);
// Moves the selected symbols of from_layer to the end of to_layer (as many as fit; the others
// are removed all the same); the patch is kept.
void send_symbols_from_calc_to_calc(int from_layer, int to_layer);
void add_selected_symbols_to_calc(int layer);           // appends the snapshot's selected symbols
void exchange_symbol_position(int layer, int a, int b); // needs a current snapshot
void position_down_selected_symbols(int layer);         // each selected symbol one slot down
void position_on_top(int layer);                        // each selected symbol in turn with the top slot
// Groups the selected symbols sharing a channel under the first of them, or ungroups them.
void group_symbols_selected(int layer);
void change_symbol_type(int layer, int type);         // type 0..126
void affect_angle_to_symbols(int layer, float angle); // fraction 0..1 of 6.5 radians
void plot_align_x(int layer);
void plot_align_y(int layer);
// Lowest and highest selected symbols stay; the others, in slot order, are spread evenly between.
void plot_ventilate_x(int layer);
void plot_ventilate_y(int layer);
int return_lowest(int a, int b);
int return_highest(int a, int b);

// Mirrors of the console's channel selection over the four layers (channel 0 is no channel).
void add_channel_selection_to_layers_plot();
void substract_channel_selection_to_layers_plot();
// Click selection at the pointer; (ox, oy) is the screen position of plan point (0, 0). True
// when a symbol was hit: the window then consumes the click.
bool check_select_deselect_symbol(int ox, int oy, int mx, int my); // the click at mx, my
void store_plot_position_of_activ_calc(int layer);
void store_relativ_xy_position_of_activ_calc(int layer);
void search_affect_first_dimmer_to_symbole(int layer, int slot);
// Patches every symbol's dimmer to its channel, then rebuilds the view of patched channels.
void repatch_from_plot(int layer);
void edit_symbol_name(); // the typed name for symbol_selected_type

// After a show load: links outside 1..slot - 1 unlinked, symbols outside slots 1..count emptied,
// holes closed. Counts what it set right, for the load report.
struct plan_layer_repairs {
    int links = 0, strays = 0;
};
plan_layer_repairs repair_loaded_layers();

// Label-offset presets 0..7 (five offsets each, in label order), on the edited layer.
int affect_preset_xy_to_symbols(int preset);  // into every selected slot
int record_preset_xy_from_symbol(int preset); // from slot last_selected_symbol_is
int clear_xyrelativ_preset(int preset);

// ---- Shapes (kinds 0..6 are lines and use their second point) ----
void clear_shape_slot(int slot);
void clear_all_shapes();              // every slot, the count and the group counter
void unselect_all_shapes();           // flags 0..126
void refresh_shape_factors(int kind); // default size of the next shape of the kind
void add_shape_to_plot(int kind);
void change_shape_type(int kind);
void affect_size_to_shape(float size);
void affect_angle_to_shapes(float fraction); // stored as radians, fraction x 6.5
void refresh_opening_angle(float opening);   // Circle Slices only
void affect_polygon_nbr_of_corners(int corners);
void affect_font_to_texts(int font);
void affect_size_to_rect(float x, float y);
void affect_color_pattern_to_shape(int pattern);
void group_ungroup_selected_shapes();
void snapshot_shapes();
void copy_shape_to_emply_slot(int dest, int src); // snapshot slot src into live slot dest
void delete_selected_shapes();
void duplicate_selected_shapes();
void exchange_shape_position(int a, int b); // needs a current snapshot
void position_down_selected_shapes();
void position_on_top_selected_shapes();
void plot_shapes_align_x();
void plot_shapes_align_y();
void plot_shapes_ventilate_x();
void plot_shapes_ventilate_y();
void refresh_view_shape_params(int slot); // a shape's settings into the next shape's
// Click selection at the pointer. A line's second point grabs that end and leaves the click to
// the window's drag. True when a first point was hit: the window then consumes the click.
bool check_select_deselect_shape(int ox, int oy, int mx, int my); // the click at mx, my
void store_plot_position_of_shapes();
void store_relativ_xy_position_of_shape();
void edit_shape_name(); // the typed name for every selected shape

// ---- Legend and lists ----
void clear_plot_legend();
void plot_reset_list_appareils(); // both lists emptied
void plot_reset_list_gelat();
void plot_generate_appareils_list(); // fixtures of the visible layers, then gels
void plot_generate_gels_list();

// ---- Background image and folders ----
// Pictures are decoded in the main thread only (the drawing kit's image store is the main
// thread's): called from another thread, these two leave a request that the plan window's
// painter serves at its next frame.
// The default picture, plans/defaultplot.jpg, its top-left corner on the plan origin.
void set_plot_background_to_default();
// The picture of that name in mondirectory + "plans/"; with take_size its pixel size becomes the
// drawn size. An unreadable picture says so on the status line, draws nothing and leaves the
// size and ratio as they were.
void load_plan_of_theatre(const char* name, bool take_size);
void serve_picture_requests(); // main thread
// The picture names of the plans folder (.jpg .bmp .png .tga, all lower or all upper case
// after the dot), sorted, at most 127; the entries past them emptied.
void scan_planfolder();
