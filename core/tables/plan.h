#pragma once
// State of the stage plan: 4 layers of 128 symbol slots (slots 1..126 used), the symbol library,
// 128 shape slots, the label-offset presets, the legend text, the background image and the
// plan window. Tables marked "show" go into the plan's show files.
#include <cstdint>

#include "platform/gfx/gfx.h"

constexpr int NB_PLOT_LAYERS = 4;
constexpr int PLOT_SLOTS = 128; // per layer; slots 0 and 127 never hold a symbol
constexpr int PLOT_MAX_SYMBOLS = 126;
constexpr int PLOT_EMPTY_SLOT = 999; // symbol_type of an empty slot
constexpr int PLOT_TEXT_SIZE = 25;   // 24 characters and a terminator
constexpr int PLOT_NOTE_LINES = 4;
constexpr int PLOT_LABELS = 5; // channel, name, gels, dimmer, notes
constexpr int PLOT_GELS = 3;
constexpr int PLOT_LIBRARY_SIZE = 127;
constexpr int max_symbol_type = 66;
constexpr int NB_SHAPE_KINDS = 12;
constexpr int PLOT_SHAPE_SLOTS = 128;
constexpr int PLOT_SHAPE_ATTRIBUTES = 5;
constexpr int PLOT_OPTIONS = 12;
// 8 presets starting 8 ints apart, five pairs each: preset 7's last pair is ints 64 and 65. The
// show keeps the first 64 ints in one file and the last pair in a file of its own.
constexpr int PLOT_RELATIVXY_PRESET_INTS = 66;
constexpr int PLOT_RELATIVXY_PRESET_STORED = 64;
constexpr int NB_RELATIVXY_PRESETS = 8;
constexpr int PLOT_LEGEND_LINES = 40;
constexpr int PLOT_LABEL_OFFSETS = NB_PLOT_LAYERS * PLOT_SLOTS * PLOT_LABELS * 2; // ints of relatif_plot_xy
constexpr int PLOT_LABEL_OFFSETS_STORED =
    4096; // in plot_opt_xy.omx; the other 1024 ints have a file of their own
constexpr int PLOT_PLANS_LIST = 127;
constexpr int PLOT_FILE_NAME_SIZE = 256;
constexpr int nbre_gelats_manufact = 3; // highest gel brand: 0 Lee, 1 Rosco, 2 GamColor, 3 Apollo

// ---- Symbols, per layer and slot ----
extern int symbol_type[NB_PLOT_LAYERS][PLOT_SLOTS];             // show
extern int pos_symbol[NB_PLOT_LAYERS][PLOT_SLOTS][2];           // show
extern float angle_symbol[NB_PLOT_LAYERS][PLOT_SLOTS];          // fraction of 6.5 radians; show
extern int symbol_channel_is[NB_PLOT_LAYERS][PLOT_SLOTS];       // show
extern int symbol_dimmer_is[NB_PLOT_LAYERS][PLOT_SLOTS];        // show
extern int gelat[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_GELS];        // show
extern int gelat_family[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_GELS]; // show
extern int symbol_is_linked_to[NB_PLOT_LAYERS][PLOT_SLOTS];     // show
extern char symbol_note[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_NOTE_LINES][PLOT_TEXT_SIZE]; // show
extern int relatif_plot_xy[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_LABELS][2];               // show, first 4096 ints
extern bool symbol_is_selected[NB_PLOT_LAYERS][PLOT_SLOTS];
extern int nbre_symbols_on_plot[NB_PLOT_LAYERS]; // show

static_assert(sizeof(angle_symbol) == 2048);
static_assert(sizeof(pos_symbol) == 4096);
static_assert(sizeof(nbre_symbols_on_plot) == 16);
static_assert(sizeof(symbol_type) == 2048);
static_assert(sizeof(symbol_channel_is) == 2048);
static_assert(sizeof(symbol_dimmer_is) == 2048);
static_assert(sizeof(gelat) == 6144);
static_assert(sizeof(gelat_family) == 6144);
static_assert(sizeof(symbol_note) == 51200);
static_assert(sizeof(symbol_is_linked_to) == 2048);
static_assert(sizeof(int) * PLOT_LABEL_OFFSETS_STORED == 16384 &&
              sizeof(relatif_plot_xy) == sizeof(int) * PLOT_LABEL_OFFSETS);

// One-layer snapshot used by copy, reorder, delete, send-to and z-order.
extern int snapshot_symbol_type[PLOT_SLOTS];
extern bool snapshot_symbol_is_selected[PLOT_SLOTS];
extern float snapshot_angle_symbol[PLOT_SLOTS];
extern int snapshot_pos_symbol[PLOT_SLOTS][2];
extern int snapshot_symbol_channel_is[PLOT_SLOTS];
extern int snapshot_symbol_dimmer_is[PLOT_SLOTS];
extern int snapshot_symbol_is_linked_to[PLOT_SLOTS];
extern char snapshot_symbol_note[PLOT_SLOTS][PLOT_NOTE_LINES][PLOT_TEXT_SIZE];
extern int snapshot_gelat[PLOT_SLOTS][PLOT_GELS];
extern int snapshot_gelat_family[PLOT_SLOTS][PLOT_GELS];
extern int snapshot_relatif_plot_xy[PLOT_SLOTS][PLOT_LABELS][2];

// Layer state.
extern bool show_calc_number[NB_PLOT_LAYERS]; // show
extern int16_t view_plot_calc_number_is;      // edited layer 0..3
extern bool plot_layer_mode;
extern bool index_plot_send_to_mode;
extern int plot_layer_selected;
static_assert(sizeof(show_calc_number) == 4);

// Symbol editing state.
extern int last_selected_symbol_is;
extern int stored_plot_position[PLOT_SLOTS][2];
extern int temp_relatif_plot_xy_array[PLOT_SLOTS][PLOT_LABELS][2];
extern bool adjust_xy_type[PLOT_LABELS]; // {1, 0, 0, 0, 0}
extern int mode_relatif_xy_solo;
extern bool index_click_inside_relativ_xy;
extern int rlativ_xm, rlativ_ym;
extern int symbol_selected_type; // 0..126
extern float angle_projo_selectionne;
extern bool index_edit_symbol_plot;
extern int symbol_id_to_select;

// Label-offset presets.
extern int plot_relativxy_preset[PLOT_RELATIVXY_PRESET_INTS]; // show
extern int xyrelativ_preset;                                  // 999 none
extern int last_xyrelativ_preset;
extern float plot_light_preset_on_click[NB_RELATIVXY_PRESETS];
extern bool index_ask_clear_preset_relativ; // confirmation request
extern bool index_do_clear_all_the_patch;   // confirmation request
static_assert(sizeof(plot_relativxy_preset) == 264 && PLOT_RELATIVXY_PRESET_STORED * sizeof(int) == 256);

// Display options.
extern bool plot_show_options[PLOT_OPTIONS]; // show
extern unsigned char plot_name_text_size;
extern float global_symbol_size; // 1.0
static_assert(sizeof(plot_show_options) == 12);

// Symbol library.
extern char symbol_nickname[PLOT_LIBRARY_SIZE][PLOT_TEXT_SIZE]; // show
extern float size_symbol[PLOT_LIBRARY_SIZE];                    // show
extern int plot_ecartement_legende[PLOT_LIBRARY_SIZE];
extern char shape_nickname[NB_SHAPE_KINDS][PLOT_TEXT_SIZE];
static_assert(sizeof(size_symbol) == 508);
static_assert(sizeof(symbol_nickname) == 3175);

// ---- Shapes ----
extern int shape_type[PLOT_SHAPE_SLOTS];                                // show
extern float shape_attributes[PLOT_SHAPE_SLOTS][PLOT_SHAPE_ATTRIBUTES]; // show
extern int shape_position[PLOT_SHAPE_SLOTS][4];                         // show
extern char shape_legend_name[PLOT_SHAPE_SLOTS][PLOT_TEXT_SIZE];        // show
extern int shape_relativ_position_legend_name[PLOT_SHAPE_SLOTS][2];     // show
extern int shape_color_type[PLOT_SHAPE_SLOTS];                          // show
extern int shape_groups[PLOT_SHAPE_SLOTS];                              // show
extern bool shape_selected[PLOT_SHAPE_SLOTS];
extern int nbre_shapes_on_plot;
extern int number_of_shapes_groups;
static_assert(sizeof(shape_type) == 512);
static_assert(sizeof(shape_attributes) == 2560);
static_assert(sizeof(shape_position) == 2048);
static_assert(sizeof(shape_legend_name) == 3200);
static_assert(sizeof(shape_relativ_position_legend_name) == 1024);
static_assert(sizeof(shape_color_type) == 512);
static_assert(sizeof(shape_groups) == 512);

extern bool snap_shape_selected[PLOT_SHAPE_SLOTS];
extern int snap_shape_type[PLOT_SHAPE_SLOTS];
extern float snap_shape_attributes[PLOT_SHAPE_SLOTS][PLOT_SHAPE_ATTRIBUTES];
extern int snap_shape_position[PLOT_SHAPE_SLOTS][4];
extern char snap_shape_legend_name[PLOT_SHAPE_SLOTS][PLOT_TEXT_SIZE];
extern int snap_shape_relativ_position_legend_name[PLOT_SHAPE_SLOTS][2];
extern int snap_shape_color_type[PLOT_SHAPE_SLOTS];
extern int snap_shape_groups[PLOT_SHAPE_SLOTS];

extern int index_last_shape_selected;
extern int stored_plot_shape_position[PLOT_SHAPE_SLOTS][4];
extern int temp_shape_relativ_position_legend_name[PLOT_SHAPE_SLOTS][2];
extern int handle_selected_for_line_editing, editing_shape_line_number;
extern int shape_selected_type;
extern float general_shape_size_to_apply; // 1.0
extern float angle_shape_selected;
extern int color_pattern_selected;
extern float shape_rect_size_x, shape_rect_size_y; // 2.0, 4.0
extern float opening_angle_selected;               // 0.8
extern int nbre_branches_polygon;                  // 6
extern int fonttype_selected;
extern char temp_shape_legend_name[PLOT_TEXT_SIZE];
extern float general_alpha_for_shape; // 1.0
extern int index_show_shape_id;
extern int shape_id_to_select;
extern bool index_adjusting_shape_x, index_adjusting_shape_y;

// ---- Background image ----
extern char Name_of_plane_is[PLOT_FILE_NAME_SIZE];
extern gfx::Bitmap LightPlanBitmapMain; // the decoded picture; none while unreadable (main thread only)
extern int position_relative_plan_theatre[2];
extern int taille_relative_plan_theatre[2];
extern float orientation_plan_theatre;
extern float alpha_plan; // 1.0
extern int lock_background_proportions;
extern float ratio_lock_plot_scale; // 1.0
extern char list_import_plans[PLOT_PLANS_LIST][PLOT_FILE_NAME_SIZE];
extern int importplan_selected, line_importplan;
extern bool index_editing_theatre_plan;
extern int editing_plan_data_type;
extern int old_position_relative_plan_theatre[2], old_taille_relative_plan_theatre[2];
extern int moving_plan_relativ_x, moving_plan_relativ_y;
extern bool editing_plot_sizex, editing_plot_sizey;
extern int old_plot_sizex, old_plot_sizey;
extern int moving_size_relativ_x, moving_size_relativ_y;
extern bool plot_editing_color_background, plot_editing_color_line;

// ---- Grid, window, view port ----
extern int plot_quadrillage_size; // 50
extern int plot_grid_type;
extern float alpha_grille;               // 0.5
extern int plot_nbre_col, plot_nbre_lin; // 10, 10
constexpr int plot_minimum_y_size = 570;
constexpr int PLOT_WINDOW_MOST = 16384;            // a typed or loaded window size is held below this
extern int plot_window_x_size, plot_window_y_size; // 1024 x 750
extern int position_plan_x, position_plan_y;       // 230, 50
extern int index_menus_lighting_plot;              // 0 background, 1 shapes, 2 symbols, 3 legend, 4 the plot
extern bool index_edit_light_plot;                 // 1
extern int plot_view_port_x, plot_view_port_y;
extern int previous_plot_view_port_x, previous_plot_view_port_y;
extern int plot_original_mouse_x, plot_original_mouse_y;
extern int plot_facteur_move_x, plot_facteur_move_y;
extern bool index_move_plot_view_port;
extern bool index_click_inside_plot;
extern int plot_correcteur_portx, plot_correcteur_porty;
extern bool index_ask_general_clear_on_plot;  // confirmation request
extern bool index_ask_delete_symbols_on_calc; // confirmation request
extern char plot_name_of_capture[26];
extern bool index_do_a_plot_screen_capture;
extern float index_show_button_export;

// ---- Legend ----
extern char plot_renseignements[PLOT_LEGEND_LINES][PLOT_TEXT_SIZE]; // show
static_assert(sizeof(plot_renseignements) == 1000);
extern int plot_list_appareils[128];
extern bool plot_show_typ_appareil[128];
extern int index_list_appareils_pour_la_legende[PLOT_LIBRARY_SIZE];
extern int nbre_symbols_differents_sur_plot;
constexpr int PLOT_GEL_LINES = 1000;
constexpr int PLOT_GEL_LINE_SIZE = 48;
// One line per brand, gel number and symbol type, sorted in that order: " Lee 201 x 3 PC 1kw".
extern char Geo[PLOT_GEL_LINES][PLOT_GEL_LINE_SIZE];
extern int nbre_ligne_pour_gelats; // 0..1000
extern bool legend_view;           // 1

// ---- Levels and colours ----
extern bool plot_index_show_levels, plot_index_show_levels_from_faders; // both 1
extern float Color_plotline;                                            // 0.0
extern float Color_plotfill;                                            // 0.5
// The colours built from those greys when the plan settings are read; black and grey 0.6 before.
extern gfx::Rgba CouleurPlotLine, CouleurPlotFill;
void plot_colours_from_greys();

// ---- Clears of slots, shapes and the legend: the reset and the plan's operations ----
void clear_symbol_slot(int layer, int slot);          // the slot back to empty; its followers unlinked
void clear_grouped_to_symbols(int layer, int master); // unlinks every follower of that slot
void empty_symbol_layer(int layer);                   // every slot back to empty, links with them
void clear_shape_slot(int slot);
void clear_all_shapes(); // every slot, the count and the group counter
void clear_plot_legend();

// ---- Reset of the show part held here ----
// Show part 31: symbol library, shape kind names, every layer and shape slot, label switches,
// image centre (from the plan window origin), legend text. The caller rebuilds the view of
// patched channels afterwards.
void reset_plan_tables(int plot_window_x, int plot_window_y); // the plan window origin
