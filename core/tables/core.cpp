/*
 * Defines the level engine's shared state with its start values: run flags, timer periods, merge
 * and DMX buffers, patch, curves and dampers. Levels go from MergerArray by channel, through Patch
 * to DmxBlockPatch by dimmer, and end in DmxBlock after the curves. The last initialiser makes
 * patch and curves usable before a show is loaded.
 */
#include "core/tables/core.h"

std::atomic<bool> init_done{false};
std::atomic<bool> entered_main{false};
std::atomic<bool> starting_olux{false};
std::atomic<bool> index_quit{false};
std::atomic<bool> index_please_do_not_save{false};
std::atomic<bool> index_is_saving{false};
std::atomic<bool> index_writing_curve{false};
std::atomic<bool> index_art_polling{false};
bool index_do_freeze = false, index_do_clear_patch = false, index_do_default_patch = false,
     index_do_resetshow = false;
bool index_do_quit_with_save = false, index_do_quit_without_save = false;

int BPS_RATE = 50;
std::atomic<int> actual_time{0};

char mondirectory[512] = "";

uint8_t DmxBlock[NB_CHANNEL_ROWS] = {};

int dmxINrate = 25;
// 1193181 / 50 = 23863 units, the fraction dropped. The 50 repeats BPS_RATE, as the 25 below
// repeats dmxINrate, so a new default has to be written in both places.
int ticker_rate = TIMER_UNITS_PER_SECOND / 50;
int ticker_dmxIn_rate = TIMER_UNITS_PER_SECOND / 25;
int ticker_artnet_rate = TIMER_UNITS_PER_SECOND;
int ticker_dixiemes_de_secondes_check = TIMER_UNITS_PER_SECOND / 10;
// 119 units are about 0.1 ms.
int ticker_full_loop_rate = 119;

// Starts at 0, so unless a value is assigned the first ramp climbs from 0.05; later ones restart
// at 0.2.
BlinkPhase alpha_blinker;
int ticks_for_artnet = 0;
int ticks_dixieme_for_Remoxa_and_draw = 0;

// The nine listed switches start on; the remaining fifteen are zero, hence off.
int core_do_calculations[NB_CALCULATION_SWITCHES] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

int niveauGMaster = 255;
uint8_t freeze_array[NB_CHANNEL_ROWS] = {};
uint8_t freeze_state[NB_CHANNEL_ROWS] = {};
int go_channel_is = 0, pause_channel_is = 0;
bool index_patch_overide = false;
// One entry shorter than the neighbouring tables: 512 is the last valid index, not 513.
uint8_t patch_overide[NB_CHANNEL_ROWS - 1] = {};
int dimmer_check_level = 192;

uint8_t MergerArray[NB_CHANNEL_ROWS] = {};
uint8_t DmxBlockPatch[NB_CHANNEL_ROWS] = {};

int32_t Patch[NB_CHANNEL_ROWS] = {}; // straight from program load on (core/patch.cpp)
int32_t curves[NB_CHANNEL_ROWS] = {};
uint8_t dimmer_type[NB_CHANNEL_ROWS] = {};
uint8_t Dimmers_selected[NB_CHANNEL_ROWS] = {};
bool index_build_patch_from_plot = false;
char string_monitor_patch[MONITOR_PATCH_SIZE] = "";
int last_dim_selected = 0;
bool index_patch_affect_is_done = false;
int32_t scroller_patch = 1;
bool index_affect_patch = false;
bool index_menu_curve = false;
bool index_enable_curve_editing = false;
int diam_curve_node = 10;

int32_t curve_report[NB_CURVES][CURVE_TABLE_SIZE] = {};
int32_t curve_ctrl_pt[NB_CURVES][CURVE_CTRL_POINTS][2] = {};
int32_t the_curve_spline_level[NB_CURVES] = {};
int32_t index_curve_spline_level = 0;
float curve_spline_level = 0.0f;
int32_t curve_curviness = 0;
int32_t curve_selected = 0;
curve_node curve_nodes[NB_CURVE_NODES] = {};
int curve_node_count = 0;
bool index_reset_curve = false, index_square_curve = false, index_fluo_curve = false,
     index_preheat_curve = false;

SmoothData Fader_dampered[NB_FADER_DAMPERS];
SmoothData Wave_Dampered[NB_WAVE_DAMPERS];
SmoothData Curseur_Wave;

// From program load on: straight patch and linear curves until a show provides its own.
static const bool engine_tables_ready_at_load = [] {
    // Without this call Patch would stay at zero, which means unpatched.
    reset_patch_circuits_tables();
    // Entries store 255 minus the output, so a curve table left at zero would give full output for
    // any input level.
    reset_patch_curves_tables();
    return true;
}();
