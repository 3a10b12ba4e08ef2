// Banger events on the step and level generators: chasers (7), grid players (14), the draw pad
// (17), the echo presets (18) and the wave (19). None of them has an undo.
// Context: see commands/banger_actions.h.
#include <algorithm>
#include <iterator>
#include <mutex>

#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "commands/banger_actions.h"
#include "commands/banger_rows.h"
#include "effects/banger_labels.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "core/tables/motion.h"
#include "motion/wave.h"
#include "control/midi_feedback.h"

namespace {

int in_use(int configured, int table) { return std::clamp(configured, 0, table); }
bool switch_value(int v) { return v == 0 || v == 1; }

// ---- Chasers ----

// A chaser flag from a 0/1 Val 2, with its two texts.
void chaser_flag(unsigned char* flags, int c, int v1, int v2, const char* off, const char* on) {
    if (!switch_value(v2)) return;
    flags[c] = static_cast<unsigned char>(v2);
    banger_event_text(v2 ? on : off, v1);
}

// ---- Chasers: Val 1 is the chaser, but for the selected chaser's track level ----
struct ChaserEvent {
    int c, v1, v2;
};
using CE = ChaserEvent;

void select_chaser(const CE& x) {
    chaser_selected = x.c;
    refresh_chaser_midi_out();
    banger_event_text("Chaser %d in Ch.Window", x.v1);
}
void play(const CE& x) {
    if (!switch_value(x.v2)) return;
    chaser_is_playing[x.c] = static_cast<unsigned char>(x.v2);
    if (x.v2)
        chaser_step_is[x.c] =
            std::clamp(chaser_step_is[x.c], 0, NB_CHASER_STEPS - 1); // a run-out chaser plays again
    banger_event_text(x.v2 ? "Chaser %d PLAY ON" : "Chaser %d PLAY OFF", x.v1);
}
void seek(const CE& x) {
    chaser_seek_at_beg(x.c);
    banger_event_text("Chaser %d SEEK at beg", x.v1);
}
void loop(const CE& x) {
    chaser_flag(chaser_is_in_loop, x.c, x.v1, x.v2, "Chaser %d LOOP OFF", "Chaser %d LOOP ON");
}
void way(const CE& x) {
    chaser_flag(chaser_way, x.c, x.v1, x.v2, "Chaser %d FORWARD way", "Chaser %d BACKWARD way");
}
void aller_retour(const CE& x) {
    chaser_flag(chaser_aller_retour, x.c, x.v1, x.v2, "Chaser %d OFF aller-retour",
                "Chaser %d ON aller-retour");
}
void time_mode(const CE& x) {
    chaser_flag(chaser_time_mode, x.c, x.v1, x.v2, "Chaser %d Time-STD", "Chaser %d TimeJoin ");
}
void slave(const CE& x) {
    chaser_flag(index_slave_chaser_to_accelerometre, x.c, x.v1, x.v2, "Chaser %d Slaviness OFF",
                "Chaser %d Slaviness ON");
}
void begin_point(const CE& x) { // the begin point stays below the end point
    if (x.v2 < 1 || x.v2 > NB_CHASER_STEPS || chaser_end_step_is[x.c] < x.v2) return;
    chaser_begin_step_is[x.c] = x.v2 - 1;
    banger_event_text("Chaser %d Set BegStep %d", x.v1, x.v2);
}
void end_point(const CE& x) {
    if (x.v2 < 1 || x.v2 > NB_CHASER_STEPS || x.v2 - 1 <= chaser_begin_step_is[x.c]) return;
    chaser_end_step_is[x.c] = x.v2 - 1;
    banger_event_text(" Chaser %d Set EndStep %d", x.v1, x.v2);
}
void position(const CE& x) {
    if (x.v2 < 1 || x.v2 > NB_CHASER_STEPS) return;
    chaser_step_is[x.c] = x.v2 - 1;
    banger_event_text("Chaser %d StepPosition Is %d ", x.v1, x.v2);
}
void toggle_track(const CE& x) {
    if (x.v2 < 1 || x.v2 > in_use(core_user_define_nb_tracks_per_chasers, NB_CHASER_TRACKS)) return;
    unsigned char& on = track_is_on[x.c][x.v2 - 1];
    on = static_cast<unsigned char>(toggle(on));
    banger_event_text(on ? "Chaser %d Track %d ON " : "Chaser %d Track %d OFF", x.v1, x.v2);
}
void all_tracks_on(const CE& x) {
    chaser_select_all_track(x.c);
    banger_event_text("Chaser %d ALL ON/OFF ", x.v1);
}
void tracks_inverted(const CE& x) {
    chaser_select_inv_track(x.c);
    banger_event_text("Chaser %d INV ON/OFF ", x.v1);
}
void all_tracks_off(const CE& x) {
    chaser_select_off_all_track(x.c);
    banger_event_text("Chaser %d ALL ON/OFF ", x.v1);
}
void tracks_preset(const CE& x) {
    if (x.v2 < 1 || x.v2 > NB_CHASER_PRESETS) return;
    chaser_load_from_preset(x.c, x.v2 - 1);
    banger_event_text("Chaser %d ON/OFF Preset %d", x.v1, x.v2);
}
void selected_track_level(const CE& x) { // Val 1 is a track of the selected chaser
    const int c = chaser_selected;
    if (c < 0 || c >= NB_CHASERS || x.v1 < 1 ||
        x.v1 > in_use(core_user_define_nb_tracks_per_chasers, NB_CHASER_TRACKS) || x.v2 < 0 || x.v2 > 127)
        return;
    track_level[c][x.v1 - 1] = x.v2;
    banger_event_text("Selected Chaser track %d at Level %d", x.v1, x.v2);
}

// In the order of the family's labels: the index is the action number. No chaser action has an
// undo.
constexpr BangerRow<ChaserEvent> chaser_rows[] = {
    {select_chaser, no_undo},        // Ch.Sel. Is
    {play, no_undo},                 // Play
    {seek, no_undo},                 // Seek
    {loop, no_undo},                 // Loop
    {way, no_undo},                  // Way
    {aller_retour, no_undo},         // Aller-Retour
    {time_mode, no_undo},            // Time Mode
    {slave, no_undo},                // Slave
    {begin_point, no_undo},          // Set Beg Point
    {end_point, no_undo},            // Set End Point
    {position, no_undo},             // Set Position
    {toggle_track, no_undo},         // Toggle Track
    {all_tracks_on, no_undo},        // ALL ON
    {tracks_inverted, no_undo},      // ON INV
    {all_tracks_off, no_undo},       // ALL OFF
    {tracks_preset, no_undo},        // ON Preset
    {selected_track_level, no_undo}, // Ch.Sel. Level Track
};
static_assert(std::size(chaser_rows) == BANGER_CHASER_ACTIONS, "one row per chaser action");
constexpr int SELECTED_TRACK_LEVEL = BANGER_CHASER_ACTIONS - 1;

} // namespace

void bang_chasers(const BangerEventValues& ev) {
    const bool on_a_chaser = ev.action != SELECTED_TRACK_LEVEL;
    if (on_a_chaser && (ev.v1 < 1 || ev.v1 > in_use(core_user_define_nb_chasers, NB_CHASERS))) return;
    run_banger_row(chaser_rows, ev.action, ChaserEvent{ev.v1 - 1, ev.v1, ev.v2});
}

// ---- GridPlayer ----

namespace {

constexpr int LAST_TYPED_GRID = NB_GRIDS - 1;      // grids 1..127
constexpr int LAST_TYPED_STEP = NB_GRID_STEPS - 1; // steps 1..1023

void masters_at_rest(int p) {
    grid_niveauX1[p] = 255;
    grid_niveauX2[p] = 0;
    grid_floatX1[p] = 255.0f;
    grid_floatX2[p] = 0.0f;
}

bool player_on_tables(int p) {
    const int g = index_grider_selected[p], s = index_grider_step_is[p];
    return g >= 0 && g < NB_GRIDS && s >= 0 && s < NB_GRID_STEPS;
}

// Load&Play and Stop&Load: the typed grid and step when both are valid, else the player's own.
void load_step(int p, int v1, int v2, bool play) {
    grider_is_playing[p] = false;
    if (v1 >= 1 && v1 <= LAST_TYPED_GRID && v2 >= 1 && v2 <= LAST_TYPED_STEP) {
        index_grider_selected[p] = v1 - 1;
        index_grider_step_is[p] = v2 - 1;
        if (grider_seekto_mode[p]) index_grider_seek_pos[p] = grid_seekpos[v1 - 1][v2 - 1];
    }
    if (!player_on_tables(p)) return;
    if (play) gridder_prepare_cross(p, index_grider_selected[p], index_grider_step_is[p]);
    masters_at_rest(p);
    if (play) {
        grid_crossfade_start_time[p] = actual_time;
        grider_is_playing[p] = true;
    }
    banger_event_text(play ? "Load&Play %d Grid %d Step %d" : "Stop&Load %d Grid %d Step %d", p + 1, v1, v2);
}

void player_flag(bool* flags, int p, int v1, int v2, const char* on, const char* off) {
    if (!switch_value(v2)) return;
    flags[p] = v2 != 0;
    banger_event_text(v2 ? on : off, v1);
}

// Val 1 is the player for the actions after the eight loads, whose player is the action's.
struct GridEvent {
    int action;
    int p, v1, v2;
    int g, s; // the player's grid and step, on the tables
};
using GE = GridEvent;

void load_and_play(const GE& x) { load_step(x.action % NB_GRID_PLAYERS, x.v1, x.v2, true); }
void stop_and_load(const GE& x) { load_step(x.action % NB_GRID_PLAYERS, x.v1, x.v2, false); }
void play_pause(const GE& x) {
    if (!switch_value(x.v2)) return;
    grider_is_playing[x.p] = x.v2 != 0;
    if (x.v2) grid_crossfade_start_time[x.p] = actual_time;
    banger_event_text(x.v2 ? "Play GridPl %d" : "Stop GridPl %d", x.v1);
}
void seek_step(const GE& x) { // to the step after the current step's SeekStep macro
    const int to = std::clamp(grid_seekpos[x.g][x.s] + 1, 0, NB_GRID_STEPS - 1);
    index_grider_step_is[x.p] = to;
    if (grider_seekto_mode[x.p]) index_grider_seek_pos[x.p] = grid_seekpos[x.g][to];
    gridder_prepare_cross(x.p, x.g, to);
    masters_at_rest(x.p);
    banger_event_text("Seek GridPl %d to Step %d", x.v1, to + 1);
}
void autostop(const GE& x) {
    player_flag(grider_autostopmode, x.p, x.v1, x.v2, "GridPl %d Autostop /On", "GridPl %d Autostop /Off");
}
void macro_goto(const GE& x) {
    player_flag(grider_goto_mode, x.p, x.v1, x.v2, "GridPl %d MacroGoto /On", "GridPl %d MacroGoto /Off");
}
void macro_seek(const GE& x) {
    player_flag(grider_seekto_mode, x.p, x.v1, x.v2, "GridPl %d MacroSeek /On", "GridPl %d MacroSeek /Off");
}
void macro_stop_play(const GE& x) {
    player_flag(grider_stoplay_mode, x.p, x.v1, x.v2, "GridPl %d MacroStopPlay /On",
                "GridPl %d MacroStopPlay /Off");
}
void set_seek(const GE& x) {
    if (x.v2 < 1 || x.v2 > LAST_TYPED_STEP) return;
    index_grider_seek_pos[x.p] = x.v2 - 1;
    banger_event_text("GridPl %d Set Seek in %d", x.v1, x.v2);
}
void set_acceleration(const GE& x) { // the speed is taken at the next preparation
    if (x.v2 < 0 || x.v2 > 127) return;
    grid_crossfade_speed[x.p] = x.v2;
    banger_event_text("GridPl %d Set Accel at %d", x.v1, x.v2);
}
void set_slave(const GE& x) {
    player_flag(grid_player_slave, x.p, x.v1, x.v2, "GridPl %d Slave /On", "GridPl %d Slave /Off");
}
void snap_fader(const GE& x) {
    if (x.v2 < 1 || x.v2 > in_use(core_user_define_nb_faders, NB_FADERS)) return;
    GplSnapFader[x.p] = x.v2 - 1;
    gridplayer_take_fader(x.p, x.v2 - 1);
    banger_event_text("GridPl %d SnapFader %d", x.v1, x.v2);
}
void next_step(const GE& x) { gridplayer_step_plus(x.p); }
void previous_step(const GE& x) { gridplayer_step_minus(x.p); }
void goto_seek_step(const GE& x) {
    grid_goto[x.g][x.s][0] = x.g;
    grid_goto[x.g][x.s][1] = index_grider_seek_pos[x.p];
}
void define_as_seek_step(const GE& x) {
    index_grider_seek_pos[x.p] = x.s;
    banger_event_text("Redefined SeekPts as %d in Grid %d", x.s + 1, x.g + 1);
}
void clear_seek_steps(const GE& x) { // the last step keeps its macro
    for (int step = 0; step < LAST_TYPED_STEP; step++) grid_seekpos[x.g][step] = 0;
    banger_event_text("GridPl %d Cleared SeekPts in %d", x.v1, x.g + 1);
}
void clear_grid(const GE& x) { // at once, without confirmation
    grid_to_clear = x.g;
    clear_a_grid(x.g);
    banger_event_text("GridPl %d Cleared Grid %d", x.v1, x.g + 1);
}

// In the order of the family's labels: the index is the action number. No grid player action
// has an undo.
constexpr BangerRow<GridEvent> grid_player_rows[] = {
    {load_and_play, no_undo},       // 1-Load&Play
    {load_and_play, no_undo},       // 2-Load&Play
    {load_and_play, no_undo},       // 3-Load&Play
    {load_and_play, no_undo},       // 4-Load&Play
    {stop_and_load, no_undo},       // 1-Stop&Load
    {stop_and_load, no_undo},       // 2-Stop&Load
    {stop_and_load, no_undo},       // 3-Stop&Load
    {stop_and_load, no_undo},       // 4-Stop&Load
    {play_pause, no_undo},          // Play/Pause
    {seek_step, no_undo},           // Seek
    {autostop, no_undo},            // Autostop
    {macro_goto, no_undo},          // Macro Goto
    {macro_seek, no_undo},          // Macro Seek
    {macro_stop_play, no_undo},     // Macro StopPlay
    {set_seek, no_undo},            // Set Seek
    {set_acceleration, no_undo},    // Set Accel.
    {set_slave, no_undo},           // Set Slave
    {snap_fader, no_undo},          // SnapFader
    {next_step, no_undo},           // Next Step
    {previous_step, no_undo},       // Previous Step
    {goto_seek_step, no_undo},      // Goto=SeekStep
    {define_as_seek_step, no_undo}, // Def.as SeekSt.
    {clear_seek_steps, no_undo},    // Clear SeekSteps!
    {clear_grid, no_undo},          // Clear Grid in GPL !!!
};
static_assert(std::size(grid_player_rows) == BANGER_GRID_PLAYER_ACTIONS, "one row per grid player action");
constexpr int LOADS = 2 * NB_GRID_PLAYERS;
static_assert(LOADS == 8, "four Load&Play rows and four Stop&Load rows, one a player");

} // namespace

void bang_gridplayer(const BangerEventValues& ev) {
    if (ev.action >= 0 && ev.action < LOADS) {
        run_banger_row(grid_player_rows, ev.action, GridEvent{ev.action, 0, ev.v1, ev.v2, 0, 0});
        return;
    }
    if (ev.v1 < 1 || ev.v1 > NB_GRID_PLAYERS) return;
    const int p = ev.v1 - 1;
    if (!player_on_tables(p)) return;
    run_banger_row(grid_player_rows, ev.action,
                   GridEvent{ev.action, p, ev.v1, ev.v2, index_grider_selected[p], index_grider_step_is[p]});
}

// ---- Draw ----

namespace {

// Val 1 is the draw preset.
struct DrawEvent {
    int d, v1, v2;
    float fraction() const { return constrain_data_to_midi_range(v2) / 127.0f; }
};
using DE = DrawEvent;

void select_matrix(const DE& x) {
    draw_preset_selected = x.d;
    recalculate_draw_sizes(x.d);
    banger_event_text("Draw Matrix %d selected", x.v1);
}
void brush(const DE& x) {
    draw_brush_type[x.d] = std::clamp(x.v2, 0, 1);
    banger_event_text("DrawBrush %d on Matrix %d", x.v2, x.v1);
}
void draw_mode_is(const DE& x) {
    draw_mode[x.d] = std::clamp(x.v2, 0, 3);
    banger_event_text("DrawMode %d on Matrix %d", x.v2, x.v1);
}
void pressure(const DE& x) {
    draw_level_to_do[x.d] = x.fraction();
    banger_event_text("Draw Pressure %d on Matrix %d", x.v2, x.v1);
}
void damper(const DE& x) {
    draw_damper_decay_factor[x.d] = x.fraction();
    banger_event_text("Draw Angle %d on Matrix %d", x.v2, x.v1);
}
void ghost(const DE& x) {
    draw_ghost_to_do[x.d] = x.fraction();
    banger_event_text("Draw Ghost %d on Matrix %d", x.v2, x.v1);
}
void grid_player_of_draw(const DE& x) {
    draw_get_gpl[x.d] = constrain_int_data_to_this_range(x.v2, 1, NB_GRID_PLAYERS);
    banger_event_text("Draw %d SetGPL %d", x.v1, x.v2);
}
void offset(const DE& x) {
    draw_offset_gpl[x.d] = constrain_int_data_to_this_range(x.v2, 1, LAST_CHANNEL);
    banger_event_text("Draw %d SetOffset %d", x.v1, x.v2);
}
void clear_drawing(const DE& x) {
    draw_erase_drawing(x.d);
    banger_event_text("Draw %d Clear !", x.v1);
}
void snap_from_fader(const DE& x) { // each cell takes its channel's level from the fader's output
    if (x.v2 < 1 || x.v2 > in_use(core_user_define_nb_faders, NB_FADERS)) return;
    for (int i = 0; i < DRAW_CELLS; i++) {
        const int r = draw_preset_channel_routing[x.d][i];
        if (is_channel(r)) draw_preset_levels[x.d][i] = FaderDoDmx[x.v2 - 1][r] / 255.0f;
    }
}
void snap_from_grid_player(const DE& x) { // and from a grid player's output, whose element 0 is channel B
    if (x.v2 < 1 || x.v2 > NB_GRID_PLAYERS) return;
    const int b = std::clamp(grider_begin_channel_is, 1, LAST_CHANNEL);
    for (int i = 0; i < DRAW_CELLS; i++) {
        const int r = draw_preset_channel_routing[x.d][i];
        if (r >= b && r <= LAST_CHANNEL)
            draw_preset_levels[x.d][i] = buffer_gridder[x.v2 - 1][r - b] / 255.0f;
    }
}

// In the order of the family's labels: the index is the action number. No draw action has an
// undo.
constexpr BangerRow<DrawEvent> draw_rows[] = {
    {select_matrix, no_undo},         // Select Matrix
    {brush, no_undo},                 // Set Brush
    {draw_mode_is, no_undo},          // Set DrawMode
    {pressure, no_undo},              // Set Pressure
    {damper, no_undo},                // Set Damper
    {ghost, no_undo},                 // Set Ghost
    {grid_player_of_draw, no_undo},   // Set GPL
    {offset, no_undo},                // Set Offset
    {clear_drawing, no_undo},         // Clear Drawing
    {snap_from_fader, no_undo},       // Snap Fader
    {snap_from_grid_player, no_undo}, // Snap GridPl.
};
static_assert(std::size(draw_rows) == BANGER_DRAW_ACTIONS, "one row per draw action");

} // namespace

void bang_draw(const BangerEventValues& ev) {
    if (ev.v1 < 1 || ev.v1 > NB_DRAW_PRESETS) return;
    run_banger_row(draw_rows, ev.action, DrawEvent{ev.v1 - 1, ev.v1, ev.v2});
}

// ---- Echo ----

namespace {

constexpr int LAST_STRIP_POSITION = 497; // the 15-channel strip ends on channel 512

// The fader index an echo follows, -1 when its number is off the faders.
int followed_fader(int echo) {
    const int n = echo_pointing_fader_num[echo];
    return n >= 1 && n <= NB_FADERS ? n - 1 : -1;
}

bool fader_number(int v) { return v >= 1 && v <= NB_FADERS; }

// The echo operations that follow a fader; false when the echo follows none.
bool on_followed_fader(int echo, int action) {
    const int f = followed_fader(echo);
    if (f < 0) return false;
    if (action == 0)
        snap_fader_state(echo, f);
    else if (action == 1)
        snap_kill_and_bounce(echo, f);
    else
        recall_fader_state_echo(f);
    return true;
}

// The echo an action acts on (the selected one for the "S." actions, Val 1's for the "E." ones)
// and the event's values.
struct EchoEvent {
    int action;
    int e, v1, v2;
};
using EE = EchoEvent;

// One operation written for both halves: the texts differ, and which value is the setting.
void set_fader(int e, int n, const char* text, int shown) {
    if (!fader_number(n)) return;
    echo_pointing_fader_num[e] = n;
    banger_event_text(text, n, shown);
}
void set_flag(bool* flags, int e, int v, const char* text, int shown) {
    if (!switch_value(v)) return;
    flags[e] = v != 0;
    banger_event_text(text, v, shown);
}
void set_global(int e, int param, int v, const char* text, int shown) {
    if (v < 0 || v > 127) return;
    echo_global_params[e][param] = v / 127.0f;
    banger_event_text(text, v, shown);
}
void set_channel_position(int e, int v, const char* text, int shown) {
    if (!is_channel(v)) return;
    echo_grid_channel_position[e] = std::min(v - 1, LAST_STRIP_POSITION);
    banger_event_text(text, v, shown);
}

// ---- on the selected echo, actions 0..13 ----
void select_echo(const EE& x) {
    if (x.v1 < 1 || x.v1 > NB_ECHO_PRESETS) return;
    echo_selected = x.v1 - 1;
    banger_event_text("Echo Selected %d", x.v1);
}
void s_set_fader(const EE& x) { set_fader(x.e, x.v1, "SetFader %d on Echo selected", 0); }
void s_channel_mode(const EE& x) {
    set_flag(echo_channel_manipulate_mode, x.e, x.v2, "SetChannelMode %d on Echo selected", 0);
}
void s_set_channel(const EE& x) { // channel V1 is row V1 - 1; /255 takes 0..254, /100 takes 0..100
    const bool per_255 = x.action == 3;
    if (!is_channel(x.v1) || x.v2 < 0 || x.v2 > (per_255 ? 254 : 100)) return;
    const int mode = echo_channel_manipulate_mode[x.e] ? 1 : 0;
    echo_levels[x.e][mode][x.v1 - 1] = x.v2 / (per_255 ? 255.0f : 100.0f);
    banger_event_text("SetChan %d at %d on Echo selected", x.v1, x.v2);
}
void s_echo_mode(const EE& x) {
    set_flag(echo_is_echo_mode, x.e, x.v2, "EchoMode is %d on Echo selected", 0);
}
void s_snap_fader(const EE& x) {
    if (on_followed_fader(x.e, 0))
        banger_event_text("SnapFader %d on Echo selected", echo_pointing_fader_num[x.e]);
}
void s_bounce(const EE& x) {
    bounce(x.e);
    banger_event_text("Bounce on Echo selected");
}
void s_snap_kill_bounce(const EE& x) {
    if (on_followed_fader(x.e, 1))
        banger_event_text("S-K-B fader %d on Echo selected", echo_pointing_fader_num[x.e]);
}
void s_back_fader(const EE& x) {
    if (on_followed_fader(x.e, 2))
        banger_event_text("Recall fader %d on Echo selected", echo_pointing_fader_num[x.e]);
}
void s_gravity(const EE& x) { set_global(x.e, 0, x.v2, "SetGravity %d on Echo selected", 0); }
void s_mass(const EE& x) { set_global(x.e, 1, x.v2, "SetMass %d on Echo selected", 0); }
void s_energy(const EE& x) { set_global(x.e, 2, x.v2, "SetEnergy %d on Echo selected", 0); }
void s_channel_position(const EE& x) { set_channel_position(x.e, x.v2, "SetChanPos %d on Echo selected", 0); }

// ---- on echo Val 1, actions 14..25 ----
void e_echo_mode(const EE& x) { set_flag(echo_is_echo_mode, x.e, x.v2, "SetEchoMode %d on Echo %d", x.v1); }
void e_set_fader(const EE& x) { set_fader(x.e, x.v2, "SetFader %d on Echo %d", x.v1); }
void e_snap_fader(const EE& x) {
    if (on_followed_fader(x.e, 0)) banger_event_text("SnapFader on Echo %d", x.v1);
}
void e_bounce(const EE& x) {
    bounce(x.e);
    banger_event_text("Bounce Echo %d", x.v1);
}
void e_snap_kill_bounce(const EE& x) {
    if (on_followed_fader(x.e, 1))
        banger_event_text("S-K-B fader %d on Echo %d", echo_pointing_fader_num[x.e], x.v1);
}
void e_back_fader(const EE& x) {
    if (on_followed_fader(x.e, 2))
        banger_event_text("Recall fader %d on Echo %d", echo_pointing_fader_num[x.e], x.v1);
}
void e_channel_mode(const EE& x) {
    set_flag(echo_channel_manipulate_mode, x.e, x.v2, "SetChanmode %d on Echo %d", x.v1);
}
void e_gravity(const EE& x) { set_global(x.e, 0, x.v2, "SetGravity at %d on Echo %d", x.v1); }
void e_mass(const EE& x) { set_global(x.e, 1, x.v2, "SetMass at %d on Echo %d", x.v1); }
void e_energy(const EE& x) { set_global(x.e, 2, x.v2, "SetEnergy at %d on Echo %d", x.v1); }
void e_channel_position(const EE& x) { set_channel_position(x.e, x.v2, "SetChanPos %d on Echo %d", x.v1); }
void e_clear(const EE& x) {
    clear_echo_preset(x.e);
    banger_event_text("Clear Echo %d", x.v1);
}

// In the order of the family's labels: the index is the action number. No echo action has an
// undo.
constexpr BangerRow<EchoEvent> on_selected_echo[] = {
    {select_echo, no_undo},        // Select Echo (while a selected echo exists)
    {s_set_fader, no_undo},        // S.Set Fader
    {s_channel_mode, no_undo},     // S.ChanMode
    {s_set_channel, no_undo},      // S.SetChan /255
    {s_set_channel, no_undo},      // S.SetChan /100
    {s_echo_mode, no_undo},        // S.Echo Mode
    {s_snap_fader, no_undo},       // S.SnapFader
    {s_bounce, no_undo},           // S.Bounce !
    {s_snap_kill_bounce, no_undo}, // S. S-K-B !
    {s_back_fader, no_undo},       // S.BackFader
    {s_gravity, no_undo},          // S.SetGravity
    {s_mass, no_undo},             // S.SetMass
    {s_energy, no_undo},           // S.SetEnergy
    {s_channel_position, no_undo}, // S.SetChanPos
};
constexpr int FIRST_ON_ECHO_NUMBER = static_cast<int>(std::size(on_selected_echo));
constexpr BangerRow<EchoEvent> on_echo_number[] = {
    {e_echo_mode, no_undo},        // E.EchoMode
    {e_set_fader, no_undo},        // E.SetFader
    {e_snap_fader, no_undo},       // E.SnapFader
    {e_bounce, no_undo},           // E.Bounce !
    {e_snap_kill_bounce, no_undo}, // E. S-K-B !
    {e_back_fader, no_undo},       // E.BackFader
    {e_channel_mode, no_undo},     // E.ChanMode
    {e_gravity, no_undo},          // E.SetGravity
    {e_mass, no_undo},             // E.SetMass
    {e_energy, no_undo},           // E.SetEnergy
    {e_channel_position, no_undo}, // E.SetChanPos
    {e_clear, no_undo},            // E.ClearEcho
};
static_assert(FIRST_ON_ECHO_NUMBER + std::size(on_echo_number) == BANGER_ECHO_ACTIONS,
              "one row per echo action");

} // namespace

void bang_echo(const BangerEventValues& ev) {
    if (ev.action < FIRST_ON_ECHO_NUMBER) {
        if (echo_selected < 0 || echo_selected >= NB_ECHO_PRESETS) return;
        run_banger_row(on_selected_echo, ev.action, EchoEvent{ev.action, echo_selected, ev.v1, ev.v2});
        return;
    }
    if (ev.v1 < 1 || ev.v1 > NB_ECHO_PRESETS) return;
    run_banger_row(on_echo_number, ev.action - FIRST_ON_ECHO_NUMBER,
                   EchoEvent{ev.action, ev.v1 - 1, ev.v1, ev.v2});
}

// ---- Wave: every value held within its range, so every action acts ----

namespace {
constexpr int LAST_SLOT = NB_WAVE_SLOTS - 1;

// Val 1 counted from 1, as an index held to 0..last: held before the subtraction, so the lowest
// int a damaged show holds does not wrap.
int from_one(int v, int last) { return constrain_int_data_to_this_range(v, 1, last + 1) - 1; }

// Val 1 is the setting; the wave's tables are under its lock, taken by the caller of the row.
struct WaveEvent {
    int action, v1;
};
using WE = WaveEvent;

void set_slider(const WE& x) {
    const int cursor = from_one(x.v1, LAST_SLOT);
    waver_control = cursor;
    set_midi_value_with_feedback(MIDI_WAVE_CURSOR, cursor * 5, Feedback::none);
    clear_wave_slots();
    previous_waver_control = cursor - 1; // differs: the brush is laid again at the cursor
    wave_calculations();
}
void brush_position(const WE& x) {
    const int b = std::clamp(brush_selected, 0, NB_WAVE_BRUSHES - 1);
    lead_brush_reading[b] = from_one(x.v1, LAST_SLOT);
    set_new_values_in_wave();
    previous_lead_brush_reading[b] = lead_brush_reading[b];
}
void channel_preset(const WE& x) {
    wave_channel_preset_selected = from_one(x.v1, NB_WAVE_CHANNEL_PRESETS - 1);
}
void brush_preset(const WE& x) {
    brush_selected = from_one(x.v1, NB_WAVE_BRUSHES - 1);
    set_new_values_in_wave();
}
void decay(const WE& x) { // Val 1 itself
    const int v = constrain_int_data_to_this_range(x.v1, 0, 127);
    for (SmoothData& d : Wave_Dampered) d.set_damper_decay(v / 127.0f);
    set_midi_value_with_feedback(MIDI_WAVE_DECAY, v, Feedback::always);
}
void time_step(const WE& x) { // Val 1 - 1, a tenth of the scale
    const int v = from_one(x.v1, 127);
    for (SmoothData& d : Wave_Dampered) d.set_damper_dt(v / 127.0f / 10.0f);
    set_midi_value_with_feedback(MIDI_WAVE_DT, v, Feedback::always);
}
void damper_mode(const WE& x) {
    const int mode = constrain_int_data_to_this_range(x.v1, 0, 2);
    for (SmoothData& d : Wave_Dampered) d.set_damper_mode(mode);
}
void clear_slots(const WE&) { clear_wave_slots(); }
void clear_brush(const WE&) { clear_wave_brush(std::clamp(brush_selected, 0, NB_WAVE_BRUSHES - 1)); }
void clear_buffer(const WE&) { clear_wave_buffer(); }
void set_play(const WE& x) { wave_play_state = constrain_int_data_to_this_range(x.v1, 0, 1) != 0; }
void seek_wave(const WE&) { seek_to_beg_wave(); }
void set_tempo(const WE& x) { set_wave_tempo(constrain_int_data_to_this_range(x.v1, 1, 6000)); }

// In the order of the family's labels: the index is the action number. No wave action has an
// undo.
constexpr BangerRow<WaveEvent> wave_rows[] = {
    {set_slider, no_undo},     // Set Slider
    {brush_position, no_undo}, // Set Pos Brush
    {channel_preset, no_undo}, // Set Chan.Pr
    {brush_preset, no_undo},   // Set Brush Pr
    {decay, no_undo},          // Set Decay
    {time_step, no_undo},      // Set Delta
    {damper_mode, no_undo},    // Set Damper Mod
    {clear_slots, no_undo},    // Clear Wave
    {clear_brush, no_undo},    // Clear Brush
    {clear_buffer, no_undo},   // Clear Buffer
    {set_play, no_undo},       // Set Play
    {seek_wave, no_undo},      // Seek
    {set_tempo, no_undo},      // Set BPM
};
static_assert(std::size(wave_rows) == BANGER_WAVE_ACTIONS, "one row per wave action");
constexpr int SET_BPM = BANGER_WAVE_ACTIONS - 1;
} // namespace

void bang_wave(const BangerEventValues& ev) {
    const WaveEvent x{ev.action, ev.v1};
    if (ev.action == SET_BPM) { // outside the wave lock: installing the beat waits for the timer table
        run_banger_row(wave_rows, ev.action, x);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(wave_lock());
    run_banger_row(wave_rows, ev.action, x);
}
