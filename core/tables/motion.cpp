/*
 * Gives the movers, the draw pad, the wave and the echo presets their starting values; the code
 * that moves, draws and computes works on these globals from elsewhere. Most tables start at zero,
 * which often has a meaning of its own, such as an empty bank, no jump or no channel. The rest
 * have their defaults written out, and several of those must agree with each other. The echo
 * parameters repeat over all presets, so a loop sets them during static initialisation.
 */
#include "core/tables/motion.h"

int dock_move_xy[NB_MOVER_BANKS][NB_MOVER_STEPS][2] = {};
int dock_move_xy_16b[NB_MOVER_BANKS][NB_MOVER_STEPS][2] = {};
int dock_asservis[NB_MOVER_BANKS][NB_MOVER_STEPS][MOVER_CONTROL_SLOTS] = {};
int dock_time[NB_MOVER_BANKS][NB_MOVER_STEPS] = {};
bool move_auto_stop[NB_MOVER_BANKS][NB_MOVER_STEPS] = {};
// Zero means no jump, so the zero fill leaves every step without one, and bank 0 can never be a
// jump target.
int GotoMoves[NB_MOVER_BANKS][NB_MOVER_STEPS] = {};
int dock_moves_contains_steps[NB_MOVER_BANKS] = {};
int dock_move_actual_step[NB_MOVER_BANKS] = {};
int Moves_Inpoint[NB_MOVER_BANKS] = {};
float spline_ratio[NB_MOVER_BANKS] = {};
int valeurs_diverses[MOVER_SETTINGS_SLOTS] = {};
// The five values repeat xadress, yadress, irisadress, focusadress and zoomadress below in that
// order: change a default in both places. The slots after them start at 0.
int mover_params_adresses[MOVER_SETTINGS_SLOTS] = {1, 3, 30, 32, 30};

// Bank 0 is a row of the tables but not a usable bank, so the selection must not start at zero.
int dock_move_selected = MOVER_DEFAULT_BANK;
int mover_params[MOVER_PARAM_ROWS][2] = {};
int xadress = 1, yadress = 3, irisadress = 30, focusadress = 32, zoomadress = 30;
bool tracker_mode = true;
bool lockX_on = false, lockY_on = false;
bool invX_on = false, invY_on = false;
bool index_cycle = false;
bool index_spline = false;
int position_defaut[2] = {};
int Tracker_speedlevel = 127;
// Follows from Tracker_speedlevel 127: 127 / 8.0f = 15.875 seconds. The float divisor matters, as
// 127 / 8 in integers would give 15.
float Tracker_speed_is = 127 / 8.0f;
bool index_goto_record = false, index_time_shift = false, index_copy_params = false;
bool param_selected[MOVER_PARAM_ROWS] = {};

// One entry more than a bank has step entries: 49 against 48.
NODE nodes[NB_SPLINE_NODES] = {};
int node_count = 0;
int32_t curviness = 0;
int actual_step_node = 0, next_step_node = 0;
int numero_de_dock_goto_spline = 0;
int my_spline_path_X[SPLINE_PATH_POINTS] = {}, my_spline_path_Y[SPLINE_PATH_POINTS] = {};
float actual_spline_tick = 0;
float spline_tick_fraction = 0;

float x_val_at_beg[NB_MOVER_BANKS] = {}, y_val_at_beg[NB_MOVER_BANKS] = {};
float x_val_at_end[NB_MOVER_BANKS] = {}, y_val_at_end[NB_MOVER_BANKS] = {};
float x_fract[NB_MOVER_BANKS] = {}, y_fract[NB_MOVER_BANKS] = {};
float iris_at_beg[NB_MOVER_BANKS] = {}, iris_at_end[NB_MOVER_BANKS] = {}, iris_fract[NB_MOVER_BANKS] = {};
float focus_at_beg[NB_MOVER_BANKS] = {}, focus_at_end[NB_MOVER_BANKS] = {}, focus_fract[NB_MOVER_BANKS] = {};
float zoom_at_beg[NB_MOVER_BANKS] = {}, zoom_at_end[NB_MOVER_BANKS] = {}, zoom_fract[NB_MOVER_BANKS] = {};
int next_step[NB_MOVER_BANKS] = {};
bool index_move_crossfade_is_on = false, index_move_forward = false, index_move_back = false;
int ticks_move = 0, move_current_time = 0, move_start_value = 0, move_end_value = 0, move_elapsed_time = 0;

unsigned char buffer_moving_head[NB_CHANNEL_ROWS] = {};

bool tracker_16b_edit = false;
int Tracker_splinelevel = 0;
bool index_show_points = true;
std::atomic<bool> index_mouse_is_tracking{false};
char string_dock_selection[MOVER_TEXT_SIZE] = "";
char string_dock_selection2[MOVER_TEXT_SIZE] = "";
char string_titre_stepsL1[MOVER_TEXT_SIZE] = "";
char string_titre_stepsL2[MOVER_TEXT_SIZE] = "";
char string_tracker_mode[MOVER_TEXT_SIZE] = "";
// Written to agree with position_defaut, which starts at 0, 0.
char string_zero_point_is[32] = "Offset X 0 Y 0";
bool index_ask_clear_a_move = false;
int move_to_clear = 0;

// Six columns and four rows per preset, one pair for each of the six presets. The cell sizes below
// derive from it and from the 555 x 430 drawing area: 555 / 6 = 92 wide and 430 / 4 = 107 high in
// integer division. Changing the grid or the area means recomputing both.
int draw_preset_parameters[NB_DRAW_PRESETS][2] = {{6, 4}, {6, 4}, {6, 4}, {6, 4}, {6, 4}, {6, 4}};
int draw_largeur_case[NB_DRAW_PRESETS] = {92, 92, 92, 92, 92, 92};
int draw_hauteur_case[NB_DRAW_PRESETS] = {107, 107, 107, 107, 107, 107};
// Room for the largest grid, 25 x 20 = 500 cells; the default grid uses 24 of them.
float draw_preset_levels[NB_DRAW_PRESETS][DRAW_CELLS] = {};
int draw_preset_channel_routing[NB_DRAW_PRESETS][DRAW_CELLS] = {};
int draw_mode[NB_DRAW_PRESETS] = {};
int previous_draw_mode[NB_DRAW_PRESETS] = {};
int draw_brush_type[NB_DRAW_PRESETS] = {};
float draw_level_to_do[NB_DRAW_PRESETS] = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
float draw_damper_decay_factor[NB_DRAW_PRESETS] = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
float previous_draw_damper_decay_factor[NB_DRAW_PRESETS] = {};
float draw_ghost_to_do[NB_DRAW_PRESETS] = {0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f};
float previous_draw_ghost_to_do[NB_DRAW_PRESETS] = {};
int draw_get_gpl[NB_DRAW_PRESETS] = {4, 4, 4, 4, 4, 4};
int draw_offset_gpl[NB_DRAW_PRESETS] = {1, 1, 1, 1, 1, 1};
int index_case[NB_DRAW_PRESETS] = {};
int draw_centre_x[NB_DRAW_PRESETS] = {}, draw_centre_y[NB_DRAW_PRESETS] = {};
bool draw_point_is_traced[NB_DRAW_PRESETS] = {};

int draw_preset_selected = 0;
int draw_preset_selected_for_order = 0;
int draw_tracking_aera_size_x = DRAW_AREA_X, draw_tracking_aera_size_y = DRAW_AREA_Y;
bool dragging_draw = false;
bool index_enable_edit_Draw = false;
int draw_channel_recording_mode = 0;
bool ask_clear_draw_preset = false;
int draw_prst_to_clear = 0;
int draw_window_x_size = 600, draw_window_y_size = 610;

float brush_slots[NB_WAVE_BRUSHES][NB_WAVE_SLOTS] = {};
int lead_brush_reading[NB_WAVE_BRUSHES] = {};
int previous_lead_brush_reading[NB_WAVE_BRUSHES] = {};
int brush_selected = 0;
int channel_slots[NB_WAVE_CHANNEL_PRESETS][NB_WAVE_SLOTS] = {};
int wave_channel_preset_selected = 0;
int waver_control = 16;
// Starts one below waver_control, so the two differ until one of them is changed.
int previous_waver_control = 15;
int BPM_WAVE_RATE = 100;
// The divisor must equal the starting BPM_WAVE_RATE. At 100 beats a minute, 71590860 / 100 gives
// 715908 timer units a beat, the fraction dropped.
int ticker_wave_rate = TIMER_UNITS_PER_MINUTE / 100;
bool wave_play_state = false;
int buffer_wave[WAVE_BUFFER_SIZE] = {};
bool there_is_a_previous_wave_higher_level[WAVE_BUFFER_SIZE] = {};
int size_x_wave_menus = 350, size_y_wave_menus = 300;

float echo_levels[NB_ECHO_PRESETS][2][ECHO_ROW] = {};
// Zero until motion_tables_started writes the defaults, as is echo_pointing_fader_num, whose valid
// numbers begin at 1.
float echo_global_params[NB_ECHO_PRESETS][3];
int echo_pointing_fader_num[NB_ECHO_PRESETS];
bool echo_is_echo_mode[NB_ECHO_PRESETS] = {};
bool echo_channel_manipulate_mode[NB_ECHO_PRESETS] = {};
int echo_grid_channel_position[NB_ECHO_PRESETS] = {};
bool do_bounce[NB_ECHO_PRESETS] = {};
float snap_echo_to_recall[NB_ECHO_PRESETS][ECHO_ROW] = {};
float tmp_echo[NB_ECHO_PRESETS][ECHO_ROW] = {};
unsigned char echo_way[NB_ECHO_PRESETS][ECHO_ROW] = {};
float tmp_falling_from_level[NB_ECHO_PRESETS][ECHO_ROW] = {};
int fader_before_bounce[ECHO_NB_FADERS] = {};
int echo_selected = 0;
// At 23, one of the 24 presets is left out of the engine's computation.
int core_user_define_nb_echo = 23;

int echo_window_x_size = 675, echo_window_y_size = 285;
bool index_enable_edit_echo = false;
int echo_over_channel = 0;
bool dragging_channel_in_echo = false;
int index_selected_echo_for_manipulation = 0;
bool index_ask_clear_echo_preset = false;

namespace {
// The constant itself is never read; initialising it runs the loop once. A change to
// NB_ECHO_PRESETS is followed here without editing a list of values, unlike the draw tables, where
// added presets would start at 0.
[[maybe_unused]] const bool motion_tables_started = [] {
    for (int e = 0; e < NB_ECHO_PRESETS; e++) {
        echo_global_params[e][0] = 0.5f;
        echo_global_params[e][1] = 1.0f;
        echo_global_params[e][2] = 0.2f;
        echo_pointing_fader_num[e] = 1;
    }
    return true;
}();
} // namespace
