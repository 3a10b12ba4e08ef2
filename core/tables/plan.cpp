/*
 * Keeps the lighting plot in global tables: symbols by layer and slot, shapes by slot, the
 * background plan, the grid and the legend, with snapshot copies of the symbols and shapes. The
 * public clears take a plan_edit_guard before they touch a table, and since larger clears call
 * smaller ones, guards nest. reset_plan_tables refills the symbol library and shape names, empties
 * every layer and shape and places the background plan. It also runs during static initialisation,
 * which is how tables declared without values, such as symbol_type, get their empty state.
 */
#include "core/tables/plan.h"

#include <cstring>

#include "core/plan_lock.h"

// A local static is built on the first call, so the lock exists even when another file's static
// initialiser asks for it first. It is recursive because one thread may lock it again while
// holding it, as nested edits need.
std::recursive_mutex& plan_lock() {
    static std::recursive_mutex lock;
    return lock;
}

// Has no initialiser because an empty slot is marked with PLOT_EMPTY_SLOT, which
// plan_tables_started writes everywhere through reset_plan_tables.
int symbol_type[NB_PLOT_LAYERS][PLOT_SLOTS];
int pos_symbol[NB_PLOT_LAYERS][PLOT_SLOTS][2] = {};
float angle_symbol[NB_PLOT_LAYERS][PLOT_SLOTS] = {};
int symbol_channel_is[NB_PLOT_LAYERS][PLOT_SLOTS] = {};
int symbol_dimmer_is[NB_PLOT_LAYERS][PLOT_SLOTS] = {};
int gelat[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_GELS] = {};
int gelat_family[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_GELS] = {};
int symbol_is_linked_to[NB_PLOT_LAYERS][PLOT_SLOTS] = {};
char symbol_note[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_NOTE_LINES][PLOT_TEXT_SIZE] = {};
int relatif_plot_xy[NB_PLOT_LAYERS][PLOT_SLOTS][PLOT_LABELS][2] = {};
bool symbol_is_selected[NB_PLOT_LAYERS][PLOT_SLOTS] = {};
int nbre_symbols_on_plot[NB_PLOT_LAYERS] = {};

// Filled with PLOT_EMPTY_SLOT only at start-up. reset_plan_tables does not touch the snapshot
// tables, so a snapshot outlives a reset.
int snapshot_symbol_type[PLOT_SLOTS];
bool snapshot_symbol_is_selected[PLOT_SLOTS] = {};
float snapshot_angle_symbol[PLOT_SLOTS] = {};
int snapshot_pos_symbol[PLOT_SLOTS][2] = {};
int snapshot_symbol_channel_is[PLOT_SLOTS] = {};
int snapshot_symbol_dimmer_is[PLOT_SLOTS] = {};
int snapshot_symbol_is_linked_to[PLOT_SLOTS] = {};
char snapshot_symbol_note[PLOT_SLOTS][PLOT_NOTE_LINES][PLOT_TEXT_SIZE] = {};
int snapshot_gelat[PLOT_SLOTS][PLOT_GELS] = {};
int snapshot_gelat_family[PLOT_SLOTS][PLOT_GELS] = {};
int snapshot_relatif_plot_xy[PLOT_SLOTS][PLOT_LABELS][2] = {};

bool show_calc_number[NB_PLOT_LAYERS] = {};
int16_t view_plot_calc_number_is = 0;
bool plot_layer_mode = false;
bool index_plot_send_to_mode = false;
int plot_layer_selected = 0;

int last_selected_symbol_is = 0;
// Indexed by slot alone, so the layers share it: emptying slot 5 of one layer also clears the
// stored position of slot 5 for the others.
int stored_plot_position[PLOT_SLOTS][2] = {};
int temp_relatif_plot_xy_array[PLOT_SLOTS][PLOT_LABELS][2] = {};
// The first label is the one chosen; reset_plan_tables restores the same choice.
bool adjust_xy_type[PLOT_LABELS] = {true, false, false, false, false};
int mode_relatif_xy_solo = 0;
bool index_click_inside_relativ_xy = false;
int rlativ_xm = 0, rlativ_ym = 0;
int symbol_selected_type = 0;
float angle_projo_selectionne = 0;
bool index_edit_symbol_plot = false;
int symbol_id_to_select = 0;

int plot_relativxy_preset[PLOT_RELATIVXY_PRESET_INTS] = {};
int xyrelativ_preset = 999;
int last_xyrelativ_preset = 0;
float plot_light_preset_on_click[NB_RELATIVXY_PRESETS] = {};
bool index_ask_clear_preset_relativ = false;
bool index_do_clear_all_the_patch = false;

bool plot_show_options[PLOT_OPTIONS] = {};
unsigned char plot_name_text_size = 0;
float global_symbol_size = 1.0f;

char symbol_nickname[PLOT_LIBRARY_SIZE][PLOT_TEXT_SIZE] = {};
float size_symbol[PLOT_LIBRARY_SIZE] = {};
int plot_ecartement_legende[PLOT_LIBRARY_SIZE] = {};
char shape_nickname[NB_SHAPE_KINDS][PLOT_TEXT_SIZE] = {};

int shape_type[PLOT_SHAPE_SLOTS] = {};
// Gets its defaults from clear_shape_slot at start-up, as they are not all zero.
float shape_attributes[PLOT_SHAPE_SLOTS][PLOT_SHAPE_ATTRIBUTES];
int shape_position[PLOT_SHAPE_SLOTS][4] = {};
char shape_legend_name[PLOT_SHAPE_SLOTS][PLOT_TEXT_SIZE] = {};
int shape_relativ_position_legend_name[PLOT_SHAPE_SLOTS][2] = {};
int shape_color_type[PLOT_SHAPE_SLOTS] = {};
int shape_groups[PLOT_SHAPE_SLOTS] = {};
bool shape_selected[PLOT_SHAPE_SLOTS] = {};
// Kept apart from shape_type: clear_shape_slot does not lower it, while clear_all_shapes sets it
// to 0.
int nbre_shapes_on_plot = 0;
int number_of_shapes_groups = 0;

bool snap_shape_selected[PLOT_SHAPE_SLOTS] = {};
int snap_shape_type[PLOT_SHAPE_SLOTS] = {};
float snap_shape_attributes[PLOT_SHAPE_SLOTS][PLOT_SHAPE_ATTRIBUTES] = {};
int snap_shape_position[PLOT_SHAPE_SLOTS][4] = {};
char snap_shape_legend_name[PLOT_SHAPE_SLOTS][PLOT_TEXT_SIZE] = {};
int snap_shape_relativ_position_legend_name[PLOT_SHAPE_SLOTS][2] = {};
int snap_shape_color_type[PLOT_SHAPE_SLOTS] = {};
int snap_shape_groups[PLOT_SHAPE_SLOTS] = {};

int index_last_shape_selected = 0;
int stored_plot_shape_position[PLOT_SHAPE_SLOTS][4] = {};
int temp_shape_relativ_position_legend_name[PLOT_SHAPE_SLOTS][2] = {};
int handle_selected_for_line_editing = 0, editing_shape_line_number = 0;
int shape_selected_type = 0;
float general_shape_size_to_apply = 1.0f;
float angle_shape_selected = 0;
int color_pattern_selected = 0;
float shape_rect_size_x = 2.0f, shape_rect_size_y = 4.0f;
float opening_angle_selected = 0.8f;
int nbre_branches_polygon = 6;
int fonttype_selected = 0;
char temp_shape_legend_name[PLOT_TEXT_SIZE] = "";
float general_alpha_for_shape = 1.0f;
int index_show_shape_id = 0;
int shape_id_to_select = 0;
bool index_adjusting_shape_x = false, index_adjusting_shape_y = false;

char Name_of_plane_is[PLOT_FILE_NAME_SIZE] = "";
int position_relative_plan_theatre[2] = {};
int taille_relative_plan_theatre[2] = {};
float orientation_plan_theatre = 0;
float alpha_plan = 1.0f;
int lock_background_proportions = 0;
float ratio_lock_plot_scale = 1.0f;
char list_import_plans[PLOT_PLANS_LIST][PLOT_FILE_NAME_SIZE] = {};
int importplan_selected = 0, line_importplan = 0;
bool index_editing_theatre_plan = false;
int editing_plan_data_type = 0;
int old_position_relative_plan_theatre[2] = {}, old_taille_relative_plan_theatre[2] = {};
int moving_plan_relativ_x = 0, moving_plan_relativ_y = 0;
bool editing_plot_sizex = false, editing_plot_sizey = false;
int old_plot_sizex = 0, old_plot_sizey = 0;
int moving_size_relativ_x = 0, moving_size_relativ_y = 0;
bool plot_editing_color_background = false, plot_editing_color_line = false;

int plot_quadrillage_size = 50;
int plot_grid_type = 0;
float alpha_grille = 0.5f;
int plot_nbre_col = 10, plot_nbre_lin = 10;
int plot_window_x_size = 1024, plot_window_y_size = 750;
// Offset of the plan from the plot window's corner; reset_plan_tables adds it to the window
// position to place the background.
int position_plan_x = 230, position_plan_y = 50;
int index_menus_lighting_plot = 0;
bool index_edit_light_plot = true;
int plot_view_port_x = 0, plot_view_port_y = 0;
int previous_plot_view_port_x = 0, previous_plot_view_port_y = 0;
int plot_original_mouse_x = 0, plot_original_mouse_y = 0;
int plot_facteur_move_x = 0, plot_facteur_move_y = 0;
bool index_move_plot_view_port = false;
bool index_click_inside_plot = false;
int plot_correcteur_portx = 0, plot_correcteur_porty = 0;
bool index_ask_general_clear_on_plot = false;
bool index_ask_delete_symbols_on_calc = false;
char plot_name_of_capture[26] = "";
bool index_do_a_plot_screen_capture = false;
float index_show_button_export = 0;

char plot_renseignements[PLOT_LEGEND_LINES][PLOT_TEXT_SIZE] = {};
int plot_list_appareils[128] = {};
bool plot_show_typ_appareil[128] = {};
int index_list_appareils_pour_la_legende[PLOT_LIBRARY_SIZE] = {};
int nbre_symbols_differents_sur_plot = 0;
char Geo[PLOT_GEL_LINES][PLOT_GEL_LINE_SIZE] = {};
int nbre_ligne_pour_gelats = 0;
bool legend_view = true;

bool plot_index_show_levels = true, plot_index_show_levels_from_faders = true;
float Color_plotline = 0.0f;
float Color_plotfill = 0.5f;
gfx::Rgba CouleurPlotLine = gfx::Rgba::BLACK;
gfx::Rgba CouleurPlotFill{0.6f, 0.6f, 0.6f};

// The drawing colours are copies, so a change to either grey shows only after this call. One value
// goes to red, green and blue alike, which keeps the result neutral. With the starting values the
// fill goes from 0.6 to 0.5.
void plot_colours_from_greys() {
    CouleurPlotLine = gfx::Rgba(Color_plotline, Color_plotline, Color_plotline);
    CouleurPlotFill = gfx::Rgba(Color_plotfill, Color_plotfill, Color_plotfill);
}

namespace {
// Defaults for one symbol type. A row's position in library_defaults is its type number, so a row
// put in the middle would renumber the types after it.
struct LibraryEntry {
    // Copied with strcpy, so it must not be null and must fit PLOT_TEXT_SIZE with its terminator.
    // If the table had fewer rows than max_symbol_type + 1, the last names would be null.
    const char* name;
    float size;
    int legend_spacing;
};
// The degree sign is the Latin-1 byte 0xB0.
constexpr LibraryEntry library_defaults[max_symbol_type + 1] = {
    {"PC 650w", 0.3f, 40},
    {"PC 1kw", 0.5f, 40},
    {"PC 2kw", 0.7f, 40},
    {"Fresnel 1kw", 0.5f, 40},
    {"Fresnel 2kw", 0.7f, 40},
    {"Fresnel 5kw", 1.0f, 40},
    {"SourceFour 26\xB0", 0.4f, 80},
    {"Source Four 36\xB0", 0.4f, 80},
    {"Source Four 50\xB0", 0.4f, 80},
    {"Dec 611SX", 0.7f, 80},
    {"Dec 614SX", 0.7f, 80},
    {"Dec 613SX", 0.7f, 80},
    {"Dec 711S", 1.0f, 80},
    {"Dec 714SX", 1.0f, 80},
    {"Dec 713SX", 1.0f, 80},
    {"Par64 CP60", 0.8f, 40},
    {"Par64 CP61", 0.8f, 40},
    {"Par64 CP62", 0.8f, 40},
    {"Par64 CP95", 0.8f, 40},
    {"Par56 NSP", 0.5f, 40},
    {"Par56 MFL", 0.5f, 40},
    {"Par56 WFL", 0.5f, 40},
    {"Par36", 0.4f, 40},
    {"Par20", 0.3f, 40},
    {"Par16", 0.2f, 40},
    {"Cycliode", 1.0f, 40},
    {"Horiziode", 1.0f, 40},
    {"500W Floodlight", 0.5f, 40},
    {"BT 250w", 0.5f, 40},
    {"BT 500w", 0.8f, 40},
    {"T8", 0.5f, 20},
    {"Blinder", 0.5f, 40},
    {"Svoboda", 0.8f, 60},
    {"ACL", 0.7f, 40},
    {"Fluorescent 60cm", 0.7f, 15},
    {"Fluorescent 120cm", 0.7f, 15},
    {"Follow Spot 575w", 0.6f, 90},
    {"Follow Spot 1200w", 0.8f, 110},
    {"Video Projector 1", 0.7f, 40},
    {"Video Projector 2", 0.8f, 75},
    {"Slide Projector", 0.8f, 40},
    {"OverHead", 0.9f, 60},
    {"BarnDoors", 0.7f, 30},
    {"TopHat", 0.4f, 20},
    {"Color Extender", 0.7f, 30},
    {"Color Changer", 0.7f, 15},
    {"Louvers", 0.7f, 15},
    {"Iris", 0.3f, 20},
    {"Gobo Holder", 0.3f, 70},
    {"Shutter", 0.3f, 50},
    {"Motorized mirror", 0.3f, 50},
    {"Smoke machine", 0.5f, 30},
    {"Fog machine", 0.5f, 20},
    {"Dimmer Plug", 0.5f, 60},
    {"Direct Plug", 0.5f, 40},
    {"Running Light", 0.5f, 40},
    {"Mounting Plate", 0.7f, 60},
    {"Simple Little Stand", 0.5f, 200},
    {"Big Stand 3,5m", 0.5f, 200},
    {"Cross Bar", 0.5f, 20},
    {"Ladder", 0.7f, 240},
    {"Truss 1m diam 50cm", 0.5f, 92},
    {"Truss 3m diam 50cm", 0.5f, 292},
    {"Truss Junction diam 50cm", 0.5f, 42},
    {"Truss 1m diam 30cm", 0.5f, 92},
    {"Truss 3m diam 30cm", 0.5f, 292},
    {"Truss Junction diam 30cm", 0.5f, 22},
};
// In order of shape kind, copied into shape_nickname by the same index. Too few names would leave
// null pointers for strcpy to read.
constexpr const char* shape_kind_names[NB_SHAPE_KINDS] = {
    "Curtain",          "Plain Line",       "Stippled Lines 1", "Stippled Lines 2",
    "Stippled Lines 3", "Stippled Lines 4", "Stippled Lines 5", "Rectangle",
    "Circle",           "Circle Slice",     "Polygon",          "Text"};

} // namespace

// The clears the reset below is made of; the symbol, shape and legend operations use them too.
void clear_grouped_to_symbols(int layer, int master) {
    const plan_edit_guard guard;
    // A link of 0 means not linked, so there is nothing to undo for master 0, and slot 0 cannot
    // lead a group.
    if (layer < 0 || layer >= NB_PLOT_LAYERS || master == 0) return;
    // With links 0, 3, 5, 3 and master 3, the result is 0, 0, 5, 0: followers of other masters
    // keep their link.
    for (int& link : symbol_is_linked_to[layer])
        if (link == master) link = 0;
}

namespace {
// The slot's own fields back to empty, its link with them; followers keep theirs.
void empty_symbol_slot(int layer, int slot) {
    // No guard and no range test here: both callers hold a guard and pass a layer and slot they
    // have checked.
    symbol_type[layer][slot] = PLOT_EMPTY_SLOT;
    symbol_is_selected[layer][slot] = false;
    angle_symbol[layer][slot] = 0;
    pos_symbol[layer][slot][0] = pos_symbol[layer][slot][1] = 0;
    stored_plot_position[slot][0] = stored_plot_position[slot][1] = 0;
    symbol_channel_is[layer][slot] = 0;
    symbol_dimmer_is[layer][slot] = 0;
    for (int g = 0; g < PLOT_GELS; g++) gelat[layer][slot][g] = gelat_family[layer][slot][g] = 0;
    symbol_is_linked_to[layer][slot] = 0;
    // The sizeof covers all the note lines of this slot, since the operand is a two-dimensional
    // array and not a pointer.
    std::memset(symbol_note[layer][slot], 0, sizeof symbol_note[layer][slot]);
    std::memset(relatif_plot_xy[layer][slot], 0, sizeof relatif_plot_xy[layer][slot]);
}
} // namespace

// Removes a symbol completely: its own fields first, then the links that point at it, so no
// follower is left tied to an empty slot. A follower keeps its type, position and the rest.
// nbre_symbols_on_plot is not changed here, so a caller that removes a symbol has to keep the
// count itself.
void clear_symbol_slot(int layer, int slot) {
    const plan_edit_guard guard;
    if (layer < 0 || layer >= NB_PLOT_LAYERS || slot < 0 || slot >= PLOT_SLOTS) return;
    empty_symbol_slot(layer, slot);
    clear_grouped_to_symbols(layer, slot);
}

// Leaves nbre_symbols_on_plot alone; reset_plan_tables sets it to 0 just before the call.
void empty_symbol_layer(int layer) {
    const plan_edit_guard guard;
    if (layer < 0 || layer >= NB_PLOT_LAYERS) return;
    // every link goes with its slot: no follower is left to unlink (unlinking each slot's
    // followers made 16,000 comparisons a layer)
    for (int slot = 0; slot < PLOT_SLOTS; slot++) empty_symbol_slot(layer, slot);
}

// Members of the same group are not touched, and neither are the two shape counts. A slot out of
// range is ignored.
void clear_shape_slot(int slot) {
    const plan_edit_guard guard;
    if (slot < 0 || slot >= PLOT_SHAPE_SLOTS) return;
    shape_type[slot] = 0;
    // Each attribute is written by its index, so one added to the table needs its own line here or
    // it would keep the value of the shape that was cleared.
    shape_attributes[slot][0] = 10.0f;
    shape_attributes[slot][1] = 0.0f;
    shape_attributes[slot][2] = 1.0f;
    shape_attributes[slot][3] = 10.0f;
    shape_attributes[slot][4] = 0.1f;
    for (int& p : shape_position[slot]) p = 0;
    // Ending the string at its first byte is enough to make it empty as text; the bytes after it
    // keep their old content.
    shape_legend_name[slot][0] = '\0';
    shape_relativ_position_legend_name[slot][0] = shape_relativ_position_legend_name[slot][1] = 0;
    shape_color_type[slot] = 0;
    shape_groups[slot] = 0;
    shape_selected[slot] = false;
}

// Sets the counts itself, since the clears of single slots leave them as they were.
void clear_all_shapes() {
    const plan_edit_guard guard;
    for (int s = 0; s < PLOT_SHAPE_SLOTS; s++) clear_shape_slot(s);
    nbre_shapes_on_plot = 0;
    number_of_shapes_groups = 0;
}

void clear_plot_legend() {
    const plan_edit_guard guard;
    // Zeroes every line to its full length, so no old text stays behind a terminator.
    std::memset(plot_renseignements, 0, sizeof plot_renseignements);
}

// Puts the plot back to its defaults. The two arguments are the plot window's position, needed
// only to place the background plan. The outer guard is held to the end, across the nested guards
// of the clears. View settings such as grid, colours, alpha and window size are not reset, nor are
// the plan's file name, size and orientation.
void reset_plan_tables(int plot_window_x, int plot_window_y) {
    const plan_edit_guard guard;
    for (int t = 0; t < PLOT_LIBRARY_SIZE; t++) {
        // The library array has more entries than there are defined types. This test comes before
        // each read of library_defaults, which ends at max_symbol_type; the entries above it get
        // an empty name, size 0 and spacing 0.
        const bool defined = t <= max_symbol_type;
        std::strcpy(symbol_nickname[t], defined ? library_defaults[t].name : "");
        size_symbol[t] = defined ? library_defaults[t].size : 0.0f;
        plot_ecartement_legende[t] = defined ? library_defaults[t].legend_spacing : 0;
    }
    for (int k = 0; k < NB_SHAPE_KINDS; k++) std::strcpy(shape_nickname[k], shape_kind_names[k]);
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) {
        nbre_symbols_on_plot[layer] = 0;
        empty_symbol_layer(layer);
    }
    std::memset(stored_plot_position, 0, sizeof stored_plot_position);
    // True for the first label only.
    for (int k = 0; k < PLOT_LABELS; k++) adjust_xy_type[k] = k == 0;
    // With the window at 10, 20 and the starting offset of 230, 50, the plan lands at 240, 70.
    position_relative_plan_theatre[0] = plot_window_x + position_plan_x;
    position_relative_plan_theatre[1] = plot_window_y + position_plan_y;
    clear_all_shapes();
    clear_plot_legend();
}

namespace {
// Runs once, after the tables defined above it in this file are initialised, so none of their
// initialisers can overwrite what it sets. The constant's value is unused.
[[maybe_unused]] const bool plan_tables_started = [] {
    for (auto& row : snapshot_symbol_type) row = PLOT_EMPTY_SLOT;
    // No window position is taken into account yet, so the background plan starts at 230, 50, the
    // bare offset.
    reset_plan_tables(0, 0);
    return true;
}();
} // namespace
