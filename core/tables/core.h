#pragma once
// Global state of the level engine: run flags, tick rate and the DMX buffer.
// Flags read by the timer thread are atomics: the main thread sets them while the ticks run.
#include <atomic>
#include <cstdint>

#include "core/names.h"
#include "core/smooth_data.h"

constexpr int NB_CHANNEL_ROWS = 514; // channel rows: entry 0 no channel, 1..512 channels, 513 spare

// Run flags (the start-up / shut-down sequence sets them, every periodic task tests them).
extern std::atomic<bool> init_done;     // start-up finished; engine, 10 Hz and Arduino ticks idle while 0
extern std::atomic<bool> entered_main;  // paint loop running; Launchpad lights refreshed only then
extern std::atomic<bool> starting_olux; // audio files being reloaded at start-up: bangers and audio skipped
extern std::atomic<bool> index_quit;    // quit confirmed: the loop ends after this pass
extern std::atomic<bool> index_please_do_not_save; // quit without saving
extern std::atomic<bool>
    index_is_saving; // a save, load, import or export runs: every timer task skips its work
extern std::atomic<bool> index_writing_curve; // a dimmer curve is being rebuilt: ticks and paint keep off
extern std::atomic<bool>
    index_art_polling; // an Art-Net poll runs: the loop receives replies instead of painting

// Confirmation requests of the engine's parts: freeze, patch, show reset, quit (run by the
// confirmation window, commands/confirmation.h).
extern bool index_do_freeze, index_do_clear_patch, index_do_default_patch, index_do_resetshow;
extern bool index_do_quit_with_save, index_do_quit_without_save;

// Engine tick rate and tick counter.
extern int BPS_RATE;                 // engine ticks per second, 10..250, default 50
extern std::atomic<int> actual_time; // engine ticks since start

// The program folder with its trailing '/'; every path is built from it.
extern char mondirectory[512];

// The DMX buffer after patch, curves and dimmer check: entry 0 the start code (always 0),
// 1..512 the slots, 513 the spare carried as the last data byte of the USB Pro message.
extern uint8_t DmxBlock[NB_CHANNEL_ROWS];

// ---------------------------------------------------------------------------------------------
// Periodic tasks. Timer speeds are in units of 1/1193181 s: n per second is 1193181 / n,
// n per minute 71590860 / n. A rate variable and its timer always agree (app/timers.h).
constexpr int TIMER_UNITS_PER_SECOND = 1193181;
constexpr int TIMER_UNITS_PER_MINUTE = 71590860;
constexpr int BPS_RATE_MIN = 10, BPS_RATE_MAX = 250;
constexpr int DMXIN_RATE_MIN = 10, DMXIN_RATE_MAX = 50;
extern int dmxINrate;                         // DMX input reads per second, 10..50, default 25
extern int ticker_rate;                       // 1193181 / BPS_RATE
extern int ticker_dmxIn_rate;                 // 1193181 / dmxINrate
extern int ticker_artnet_rate;                // once a second
extern int ticker_dixiemes_de_secondes_check; // ten a second
extern int ticker_full_loop_rate;             // as often as the timer thread wakes

// Counters and blink phase of the engine tick (written only by the ticks).
// A thread's reads of what changes at every engine tick (the blink phase, the tick count) are
// noted here: the paint loop records again at each tick only the parts of the screen that read
// it (windows/shell/frame.cpp). Painters read the tick count through painted_tick_count().
inline thread_local bool read_what_every_tick_changes = false;
// The phase steps every tick (the GO and PAUSE signal channels follow it); what the painters
// read follows it at every sixth step, as often as a frame for the blink alone comes: a screen
// recorded at every tick for another reason (a level fading) would otherwise change the blinking
// parts at every tick too.
struct BlinkPhase {
    static constexpr int SHOWN_EVERY = 6;
    float value = 0.0f; // the phase of this tick
    float shown = 0.0f; // the phase the painters show
    int steps = 0;
    operator float() const {
        read_what_every_tick_changes = true;
        return shown;
    }
    BlinkPhase& operator=(float v) {
        value = shown = v;
        return *this;
    }
    // One tick: 0.20, 0.25 .. 1.00, then 0.20 again.
    void step() {
        value += 0.05f;
        if (value > 1.0f) value = 0.2f;
        if (++steps % SHOWN_EVERY == 0) shown = value;
    }
};
extern BlinkPhase alpha_blinker; // 0.20, 0.25 .. 0.95 then 0.20: 16 ticks; blink alpha and signal level
inline int painted_tick_count() {
    read_what_every_tick_changes = true;
    return actual_time;
}
extern int ticks_for_artnet;                  // 0..2: Art-Net housekeeping counter
extern int ticks_dixieme_for_Remoxa_and_draw; // +1 every tenth of a second

// Calculation switches, entry 1 = on: 0 faders, 1 cue list, 2 bangers and audio, 3 trichromy,
// 4 video tracking, 5 chasers, 6 grid players, 7 channel macros, 8 echo.
constexpr int NB_CALCULATION_SWITCHES = 24;
extern int core_do_calculations[NB_CALCULATION_SWITCHES];

// ---------------------------------------------------------------------------------------------
// Level merge
extern int niveauGMaster;                     // grand master 0..255, default 255
extern uint8_t freeze_array[NB_CHANNEL_ROWS]; // show; 1 = channel frozen
extern uint8_t freeze_state[NB_CHANNEL_ROWS]; // show; level a frozen channel holds
static_assert(sizeof(freeze_array) == 514);
static_assert(sizeof(freeze_state) == 514);
extern int go_channel_is, pause_channel_is;        // 1..512, anything else = none
extern bool index_patch_overide;                   // "Check Dimmers" switch
extern uint8_t patch_overide[NB_CHANNEL_ROWS - 1]; // dimmers 0..512: 1 = under check
extern int dimmer_check_level;                     // level of a dimmer under check, default 192

extern uint8_t MergerArray[NB_CHANNEL_ROWS];   // merged level per channel, before the patch
extern uint8_t DmxBlockPatch[NB_CHANNEL_ROWS]; // per dimmer, the level of its channel

// ---------------------------------------------------------------------------------------------
// Patch: dimmer rows indexed by the dimmer number 1..512 (= DMX slot).
extern int32_t Patch[NB_CHANNEL_ROWS];            // show; channel feeding the dimmer, 0 unpatched
extern int32_t curves[NB_CHANNEL_ROWS];           // show; curve 0..15 of the dimmer
extern uint8_t dimmer_type[NB_CHANNEL_ROWS];      // show; kept, not used by the engine
extern uint8_t Dimmers_selected[NB_CHANNEL_ROWS]; // 1 = selected in the patch window
extern bool index_build_patch_from_plot;          // "Link LightPlot"
constexpr int MONITOR_PATCH_SIZE = 1024;
extern char string_monitor_patch[MONITOR_PATCH_SIZE]; // the patch window's feedback line
extern int last_dim_selected;                         // the dimmer last typed to the patch keys, 0 none
extern bool
    index_patch_affect_is_done; // the feedback line ended with " To Ch:": the next command starts a new one
// The patch window (907): its switches keep their state while it is closed.
extern int32_t scroller_patch; // 0..200; the grid moves up by scroller_patch * Patch_Scroll_Factor pixels
constexpr float Patch_Scroll_Factor = 25.0f;
extern bool index_affect_patch;         // "Affect": the next dimmer clicked takes last_ch_selected
extern bool index_menu_curve;           // "Curve": the curve editor is shown beside the grid
extern bool index_enable_curve_editing; // "edit": drags, the curviness slider and presets need it
extern int diam_curve_node;             // grab width of a curve node, pixels
static_assert(sizeof(Patch) == 2056);
static_assert(sizeof(curves) == 2056);
static_assert(sizeof(dimmer_type) == 514);

// Dimmer curves, 0..15 (shown 1..16). Entries store 255 minus the output level.
constexpr int NB_CURVES = 16;
constexpr int CURVE_TABLE_SIZE = 256;
constexpr int CURVE_CTRL_POINTS = 8;
extern int32_t curve_report[NB_CURVES][CURVE_TABLE_SIZE];      // show
extern int32_t curve_ctrl_pt[NB_CURVES][CURVE_CTRL_POINTS][2]; // show; x, y (y = 255 - output)
extern int32_t the_curve_spline_level[NB_CURVES];              // show; curviness 0..255
static_assert(sizeof(curve_report) == 16384);
static_assert(sizeof(curve_ctrl_pt) == 1024);
static_assert(sizeof(the_curve_spline_level) == 64);
extern int32_t index_curve_spline_level; // curviness of the curve being edited
extern float curve_spline_level;         // index_curve_spline_level / 127 - 1
extern int32_t curve_curviness;          // the same in 16.16 fixed point
extern int32_t curve_selected;           // 0..15

// The editor's spline nodes: slots 1..5 the curve's nodes, 0, 6, 7 extrapolated ends.
struct curve_node {
    int32_t x, y;
    int32_t tangent; // fixed-point angle, 256 units a turn
};
constexpr int NB_CURVE_NODES = 8;
extern curve_node curve_nodes[NB_CURVE_NODES];
extern int curve_node_count;
// Preset arm flags of the curve editor.
extern bool index_reset_curve, index_square_curve, index_fluo_curve, index_preheat_curve;

// ---------------------------------------------------------------------------------------------
// Level dampers
constexpr int NB_FADER_DAMPERS = 48;
constexpr int NB_WAVE_DAMPERS = 26;
extern SmoothData Fader_dampered[NB_FADER_DAMPERS];
extern SmoothData Wave_Dampered[NB_WAVE_DAMPERS];
extern SmoothData Curseur_Wave;

// Resets of the show parts the engine owns (called by the show reset, each for its part).
void reset_freeze_tables();             // part 7: not frozen, frozen level 0
void reset_patch_circuits_tables();     // part 8: straight patch
void reset_patch_dimmer_types_tables(); // part 9
void reset_patch_curves_tables();       // part 10: every dimmer on curve 0, and the 16 curves linear
void reset_wave_dampers();              // always: decay 1.0, time step 0.1
