#pragma once
// State of the movers, the draw pad, the wave and the echo presets. Each feeds fader docks
// through its output buffer (buffer_moving_head, draw_preset_levels, buffer_wave, echo_levels),
// which the engine tick reads; the windows and the MIDI callback edit the same tables.
#include <atomic>
#include <cstdint>

#include "core/tables/core.h" // NB_CHANNEL_ROWS

// ---- Mover: 32 bank rows (banks 1..30 used) of 48 step entries (steps 1..47 used) ----
constexpr int NB_MOVER_BANKS = 32;
constexpr int NB_MOVER_STEPS = 48;
constexpr int MOVER_CONTROL_SLOTS = 16; // 0 iris, 1 focus, 2 zoom, 3..15 stored only
constexpr int MOVER_PARAM_ROWS = 48;    // live values, row 0 X, 1 Y, 2 iris, 3 focus, 4 zoom
constexpr int MOVER_SETTINGS_SLOTS = 32;
constexpr int MOVER_DEFAULT_BANK = 1;

extern int dock_move_xy[NB_MOVER_BANKS][NB_MOVER_STEPS][2];     // coarse X, Y 0..255
extern int dock_move_xy_16b[NB_MOVER_BANKS][NB_MOVER_STEPS][2]; // fine X, Y
extern int dock_asservis[NB_MOVER_BANKS][NB_MOVER_STEPS][MOVER_CONTROL_SLOTS];
extern int dock_time[NB_MOVER_BANKS][NB_MOVER_STEPS]; // engine ticks to the next step
extern bool move_auto_stop[NB_MOVER_BANKS][NB_MOVER_STEPS];
extern int GotoMoves[NB_MOVER_BANKS][NB_MOVER_STEPS]; // bank jumped to, 0 none
extern int dock_moves_contains_steps[NB_MOVER_BANKS]; // 0: empty bank
extern int dock_move_actual_step[NB_MOVER_BANKS];
extern int Moves_Inpoint[NB_MOVER_BANKS];
extern float spline_ratio[NB_MOVER_BANKS];              // curviness 0..1
extern int valeurs_diverses[MOVER_SETTINGS_SLOTS];      // settings record of the show file
extern int mover_params_adresses[MOVER_SETTINGS_SLOTS]; // slots 0..4: X, Y, iris, focus, zoom

static_assert(sizeof(dock_move_xy) == 12288);
static_assert(sizeof(dock_move_xy_16b) == 12288);
static_assert(sizeof(dock_moves_contains_steps) == 128);
static_assert(sizeof(dock_move_actual_step) == 128);
static_assert(sizeof(valeurs_diverses) == 128);
static_assert(sizeof(spline_ratio) == 128);
static_assert(sizeof(dock_asservis) == 98304);
static_assert(sizeof(dock_time) == 6144);
static_assert(sizeof(move_auto_stop) == 1536);
static_assert(sizeof(GotoMoves) == 6144);
static_assert(sizeof(Moves_Inpoint) == 128);
static_assert(sizeof(mover_params_adresses) == 128);

// Slots of valeurs_diverses.
constexpr int MOVER_SLOT_INVX = 0, MOVER_SLOT_INVY = 1, MOVER_SLOT_SPEED = 2, MOVER_SLOT_BANK = 3,
              MOVER_SLOT_OFFSET_X = 13, MOVER_SLOT_OFFSET_Y = 14, MOVER_SLOT_SPLINE = 15;

extern int dock_move_selected;                                    // 1
extern int mover_params[MOVER_PARAM_ROWS][2];                     // live (coarse, fine) per parameter row
extern int xadress, yadress, irisadress, focusadress, zoomadress; // 1, 3, 30, 32, 30
extern bool tracker_mode;                                         // 16-bit mode, default on; not in the show
extern bool lockX_on, lockY_on;
extern bool invX_on, invY_on;
extern bool index_cycle;
extern bool index_spline;
extern int position_defaut[2]; // offset point
extern int Tracker_speedlevel; // 127
extern float Tracker_speed_is; // Tracker_speedlevel / 8 seconds
extern bool index_goto_record, index_time_shift, index_copy_params;
extern bool param_selected[MOVER_PARAM_ROWS];

// Spline path of the move being previewed or played.
struct NODE {
    int x, y;        // screen pixels
    int32_t tangent; // fixed-point 16.16 angle, 256 units a turn
};
constexpr int NB_SPLINE_NODES = NB_MOVER_STEPS + 1;
constexpr int SPLINE_PATH_POINTS = 256;
extern NODE nodes[NB_SPLINE_NODES];
extern int node_count;
extern int32_t curviness; // fixed-point 16.16
extern int actual_step_node, next_step_node;
extern int numero_de_dock_goto_spline;
extern int my_spline_path_X[SPLINE_PATH_POINTS], my_spline_path_Y[SPLINE_PATH_POINTS];
extern float actual_spline_tick;
extern float spline_tick_fraction;

// Move in progress, per bank.
extern float x_val_at_beg[NB_MOVER_BANKS], y_val_at_beg[NB_MOVER_BANKS];
extern float x_val_at_end[NB_MOVER_BANKS], y_val_at_end[NB_MOVER_BANKS];
extern float x_fract[NB_MOVER_BANKS], y_fract[NB_MOVER_BANKS];
extern float iris_at_beg[NB_MOVER_BANKS], iris_at_end[NB_MOVER_BANKS], iris_fract[NB_MOVER_BANKS];
extern float focus_at_beg[NB_MOVER_BANKS], focus_at_end[NB_MOVER_BANKS], focus_fract[NB_MOVER_BANKS];
extern float zoom_at_beg[NB_MOVER_BANKS], zoom_at_end[NB_MOVER_BANKS], zoom_fract[NB_MOVER_BANKS];
extern int next_step[NB_MOVER_BANKS];
extern bool index_move_crossfade_is_on, index_move_forward, index_move_back;
extern int ticks_move, move_current_time, move_start_value, move_end_value, move_elapsed_time;

// Mover output, a channel row by DMX address (entry 513 takes the fine byte of an axis at 512).
extern unsigned char buffer_moving_head[NB_CHANNEL_ROWS];

// Mover window.
constexpr int MOVER_TEXT_SIZE = 64;
extern bool tracker_16b_edit;
extern int Tracker_splinelevel;
extern bool index_show_points; // default on
// The mover's pad held: set by its clicks, cleared by the mouse hook, read by its painting.
extern std::atomic<bool> index_mouse_is_tracking;
extern char string_dock_selection[MOVER_TEXT_SIZE];
extern char string_dock_selection2[MOVER_TEXT_SIZE];
extern char string_titre_stepsL1[MOVER_TEXT_SIZE];
extern char string_titre_stepsL2[MOVER_TEXT_SIZE];
extern char string_tracker_mode[MOVER_TEXT_SIZE];
extern char string_zero_point_is[32];
extern bool index_ask_clear_a_move; // confirmation request "Clear Move %d? "
extern int move_to_clear;

// ---- Draw pad: 6 presets of up to 500 cells ----
constexpr int NB_DRAW_PRESETS = 6;
constexpr int DRAW_CELLS = 500;
constexpr int DRAW_MAX_COLUMNS = 25, DRAW_MAX_ROWS = 20;
constexpr int DRAW_DEFAULT_COLUMNS = 6, DRAW_DEFAULT_ROWS = 4;
constexpr int DRAW_AREA_X = 555, DRAW_AREA_Y = 430;

extern int draw_preset_parameters[NB_DRAW_PRESETS][2];               // columns, rows
extern int draw_largeur_case[NB_DRAW_PRESETS];                       // cell width
extern int draw_hauteur_case[NB_DRAW_PRESETS];                       // cell height
extern float draw_preset_levels[NB_DRAW_PRESETS][DRAW_CELLS];        // 0..1
extern int draw_preset_channel_routing[NB_DRAW_PRESETS][DRAW_CELLS]; // channel 1..512, 0 none
extern int draw_mode[NB_DRAW_PRESETS];                               // 0 draw, 1 erase, 2 solo, 3 ghost
extern int previous_draw_mode[NB_DRAW_PRESETS];
extern int draw_brush_type[NB_DRAW_PRESETS];            // 0 dot, 1 grid player, 2 cleared grid player
extern float draw_level_to_do[NB_DRAW_PRESETS];         // pressure, 0.1
extern float draw_damper_decay_factor[NB_DRAW_PRESETS]; // 0.1
extern float previous_draw_damper_decay_factor[NB_DRAW_PRESETS];
extern float draw_ghost_to_do[NB_DRAW_PRESETS]; // 0.01
extern float previous_draw_ghost_to_do[NB_DRAW_PRESETS];
extern int draw_get_gpl[NB_DRAW_PRESETS];    // grid player 1..4, 4
extern int draw_offset_gpl[NB_DRAW_PRESETS]; // 1..512, 1
extern int index_case[NB_DRAW_PRESETS];
extern int draw_centre_x[NB_DRAW_PRESETS], draw_centre_y[NB_DRAW_PRESETS];
extern bool draw_point_is_traced[NB_DRAW_PRESETS];

static_assert(sizeof(draw_preset_parameters) == 48);
static_assert(sizeof(draw_preset_levels) == 12000);
static_assert(sizeof(draw_preset_channel_routing) == 12000);

extern int draw_preset_selected;
extern int draw_preset_selected_for_order;
extern int draw_tracking_aera_size_x, draw_tracking_aera_size_y; // 555, 430
extern bool dragging_draw;
extern bool index_enable_edit_Draw;
extern int draw_channel_recording_mode; // 0 solo, 1 to end of row, 2 to end of column, 3 to end of grid
extern bool ask_clear_draw_preset;      // confirmation request "Clear Draw Preset %d? "
extern int draw_prst_to_clear;
extern int draw_window_x_size, draw_window_y_size; // 600, 610

// ---- Wave: 26 slots, 4 brushes, 4 channel presets (dampers Wave_Dampered in core) ----
constexpr int NB_WAVE_SLOTS = 26;
constexpr int NB_WAVE_BRUSHES = 4;
constexpr int NB_WAVE_CHANNEL_PRESETS = 4;
constexpr int WAVE_BUFFER_SIZE = 513; // index = channel; 512 cannot be routed

extern float brush_slots[NB_WAVE_BRUSHES][NB_WAVE_SLOTS];
extern int lead_brush_reading[NB_WAVE_BRUSHES];
extern int previous_lead_brush_reading[NB_WAVE_BRUSHES];
extern int brush_selected;
extern int channel_slots[NB_WAVE_CHANNEL_PRESETS][NB_WAVE_SLOTS]; // channel 1..511, 0 none
extern int wave_channel_preset_selected;
extern int waver_control;          // 16
extern int previous_waver_control; // 15
extern int BPM_WAVE_RATE;          // 100
extern int ticker_wave_rate;       // beat period installed: 71590860 / BPM_WAVE_RATE timer units
extern bool wave_play_state;
extern int buffer_wave[WAVE_BUFFER_SIZE];
extern bool there_is_a_previous_wave_higher_level[WAVE_BUFFER_SIZE];
extern int size_x_wave_menus, size_y_wave_menus; // 350, 300

static_assert(sizeof(channel_slots) == 416);
static_assert(sizeof(brush_slots) == 416);
static_assert(sizeof(lead_brush_reading) == 16);

// ---- Echo: 24 presets; channel c at index c - 1 of 513-entry rows ----
constexpr int NB_ECHO_PRESETS = 24;
constexpr int ECHO_ROW = 513;
constexpr int ECHO_CHANNELS = 512;
constexpr int ECHO_NB_FADERS = 48; // the faders whose level a snap saves

extern float echo_levels[NB_ECHO_PRESETS][2][ECHO_ROW]; // [0] level, [1] ground, 0..1
extern float echo_global_params[NB_ECHO_PRESETS][3];    // gravity 0.5, mass 1.0, energy 0.2
extern int echo_pointing_fader_num[NB_ECHO_PRESETS];    // fader number 1..48, 1
extern bool echo_is_echo_mode[NB_ECHO_PRESETS];
extern bool echo_channel_manipulate_mode[NB_ECHO_PRESETS]; // 0 levels, 1 grounds
extern int echo_grid_channel_position[NB_ECHO_PRESETS];    // 0..497
extern bool do_bounce[NB_ECHO_PRESETS];
extern float snap_echo_to_recall[NB_ECHO_PRESETS][ECHO_ROW];
extern float tmp_echo[NB_ECHO_PRESETS][ECHO_ROW];
extern unsigned char echo_way[NB_ECHO_PRESETS][ECHO_ROW]; // 0 falling, 1 rising
extern float tmp_falling_from_level[NB_ECHO_PRESETS][ECHO_ROW];
extern int fader_before_bounce[ECHO_NB_FADERS];
extern int echo_selected;
extern int core_user_define_nb_echo; // presets computed by the engine, 1..24; 23

static_assert(sizeof(echo_pointing_fader_num) == 96);
static_assert(sizeof(echo_is_echo_mode) == 24);
static_assert(sizeof(echo_global_params) == 288);
static_assert(sizeof(echo_channel_manipulate_mode) == 24);
static_assert(sizeof(echo_grid_channel_position) == 96);
static_assert(sizeof(echo_levels) == 98496);
static_assert(sizeof(do_bounce) == 24);
static_assert(sizeof(snap_echo_to_recall) == 49248);

// Echo window.
extern int echo_window_x_size, echo_window_y_size; // 675, 285
extern bool index_enable_edit_echo;
extern int echo_over_channel;
extern bool dragging_channel_in_echo;
extern int index_selected_echo_for_manipulation;
extern bool index_ask_clear_echo_preset; // confirmation request "Clear Echo Preset %d ? "

// The dock assignment flags index_affect_{to_dock_mover,draw_to_dock,wave_to_dock,echo_to_dock}
// are in core/tables/faders.h with the dock click that serves them.

// Show parts 32 (draw) and 33 (echo) are reset by their engines (motion/presets.cpp); part 28
// (movers) and 34 (wave) reset nothing here; the wave dampers are core's.
