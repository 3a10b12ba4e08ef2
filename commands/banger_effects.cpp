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

void toggle_track(int c, int v2, int shown) {
    if (v2 < 1 || v2 > in_use(core_user_define_nb_tracks_per_chasers, NB_CHASER_TRACKS)) return;
    unsigned char& on = track_is_on[c][v2 - 1];
    on = static_cast<unsigned char>(toggle(on));
    banger_event_text(on ? "Chaser %d Track %d ON " : "Chaser %d Track %d OFF", shown, v2);
}

// A chaser flag from a 0/1 Val 2, with its two texts.
void chaser_flag(unsigned char* flags, int c, int v1, int v2, const char* off, const char* on) {
    if (!switch_value(v2)) return;
    flags[c] = static_cast<unsigned char>(v2);
    banger_event_text(v2 ? on : off, v1);
}

} // namespace

void bang_chasers(const BangerEventValues& ev) {
    const int v1 = ev.v1, v2 = ev.v2;
    if (ev.action == 16) { // Val 1 is a track of the selected chaser
        const int c = chaser_selected;
        if (c < 0 || c >= NB_CHASERS || v1 < 1 || v1 > in_use(core_user_define_nb_tracks_per_chasers, NB_CHASER_TRACKS) ||
            v2 < 0 || v2 > 127)
            return;
        track_level[c][v1 - 1] = v2;
        banger_event_text("Selected Chaser track %d at Level %d", v1, v2);
        return;
    }
    if (v1 < 1 || v1 > in_use(core_user_define_nb_chasers, NB_CHASERS)) return;
    const int c = v1 - 1;
    switch (ev.action) {
    case 0:
        chaser_selected = c;
        refresh_chaser_midi_out();
        banger_event_text("Chaser %d in Ch.Window", v1);
        break;
    case 1:
        if (!switch_value(v2)) break;
        chaser_is_playing[c] = static_cast<unsigned char>(v2);
        if (v2) chaser_step_is[c] = std::clamp(chaser_step_is[c], 0, NB_CHASER_STEPS - 1); // a run-out chaser plays again
        banger_event_text(v2 ? "Chaser %d PLAY ON" : "Chaser %d PLAY OFF", v1);
        break;
    case 2:
        chaser_seek_at_beg(c);
        banger_event_text("Chaser %d SEEK at beg", v1);
        break;
    case 3: chaser_flag(chaser_is_in_loop, c, v1, v2, "Chaser %d LOOP OFF", "Chaser %d LOOP ON"); break;
    case 4: chaser_flag(chaser_way, c, v1, v2, "Chaser %d FORWARD way", "Chaser %d BACKWARD way"); break;
    case 5: chaser_flag(chaser_aller_retour, c, v1, v2, "Chaser %d OFF aller-retour", "Chaser %d ON aller-retour"); break;
    case 6: chaser_flag(chaser_time_mode, c, v1, v2, "Chaser %d Time-STD", "Chaser %d TimeJoin "); break;
    case 7:
        chaser_flag(index_slave_chaser_to_accelerometre, c, v1, v2, "Chaser %d Slaviness OFF", "Chaser %d Slaviness ON");
        break;
    case 8: // the begin point stays below the end point
        if (v2 < 1 || v2 > NB_CHASER_STEPS || chaser_end_step_is[c] < v2) break;
        chaser_begin_step_is[c] = v2 - 1;
        banger_event_text("Chaser %d Set BegStep %d", v1, v2);
        break;
    case 9:
        if (v2 < 1 || v2 > NB_CHASER_STEPS || v2 - 1 <= chaser_begin_step_is[c]) break;
        chaser_end_step_is[c] = v2 - 1;
        banger_event_text(" Chaser %d Set EndStep %d", v1, v2);
        break;
    case 10:
        if (v2 < 1 || v2 > NB_CHASER_STEPS) break;
        chaser_step_is[c] = v2 - 1;
        banger_event_text("Chaser %d StepPosition Is %d ", v1, v2);
        break;
    case 11: toggle_track(c, v2, v1); break;
    case 12:
        chaser_select_all_track(c);
        banger_event_text("Chaser %d ALL ON/OFF ", v1);
        break;
    case 13:
        chaser_select_inv_track(c);
        banger_event_text("Chaser %d INV ON/OFF ", v1);
        break;
    case 14:
        chaser_select_off_all_track(c);
        banger_event_text("Chaser %d ALL ON/OFF ", v1);
        break;
    case 15:
        if (v2 < 1 || v2 > NB_CHASER_PRESETS) break;
        chaser_load_from_preset(c, v2 - 1);
        banger_event_text("Chaser %d ON/OFF Preset %d", v1, v2);
        break;
    default: break;
    }
}

// ---- GridPlayer ----

namespace {

constexpr int LAST_TYPED_GRID = NB_GRIDS - 1;        // grids 1..127
constexpr int LAST_TYPED_STEP = NB_GRID_STEPS - 1;   // steps 1..1023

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

} // namespace

void bang_gridplayer(const BangerEventValues& ev) {
    const int v1 = ev.v1, v2 = ev.v2;
    if (ev.action >= 0 && ev.action <= 7) {
        load_step(ev.action % NB_GRID_PLAYERS, v1, v2, ev.action < NB_GRID_PLAYERS);
        return;
    }
    if (v1 < 1 || v1 > NB_GRID_PLAYERS) return;
    const int p = v1 - 1;
    if (!player_on_tables(p)) return;
    const int g = index_grider_selected[p], s = index_grider_step_is[p];
    switch (ev.action) {
    case 8:
        if (!switch_value(v2)) break;
        grider_is_playing[p] = v2 != 0;
        if (v2) grid_crossfade_start_time[p] = actual_time;
        banger_event_text(v2 ? "Play GridPl %d" : "Stop GridPl %d", v1);
        break;
    case 9: { // to the step after the current step's SeekStep macro
        const int to = std::clamp(grid_seekpos[g][s] + 1, 0, NB_GRID_STEPS - 1);
        index_grider_step_is[p] = to;
        if (grider_seekto_mode[p]) index_grider_seek_pos[p] = grid_seekpos[g][to];
        gridder_prepare_cross(p, g, to);
        masters_at_rest(p);
        banger_event_text("Seek GridPl %d to Step %d", v1, to + 1);
        break;
    }
    case 10: player_flag(grider_autostopmode, p, v1, v2, "GridPl %d Autostop /On", "GridPl %d Autostop /Off"); break;
    case 11: player_flag(grider_goto_mode, p, v1, v2, "GridPl %d MacroGoto /On", "GridPl %d MacroGoto /Off"); break;
    case 12: player_flag(grider_seekto_mode, p, v1, v2, "GridPl %d MacroSeek /On", "GridPl %d MacroSeek /Off"); break;
    case 13: player_flag(grider_stoplay_mode, p, v1, v2, "GridPl %d MacroStopPlay /On", "GridPl %d MacroStopPlay /Off"); break;
    case 14:
        if (v2 < 1 || v2 > LAST_TYPED_STEP) break;
        index_grider_seek_pos[p] = v2 - 1;
        banger_event_text("GridPl %d Set Seek in %d", v1, v2);
        break;
    case 15: // the speed is taken at the next preparation
        if (v2 < 0 || v2 > 127) break;
        grid_crossfade_speed[p] = v2;
        banger_event_text("GridPl %d Set Accel at %d", v1, v2);
        break;
    case 16: player_flag(grid_player_slave, p, v1, v2, "GridPl %d Slave /On", "GridPl %d Slave /Off"); break;
    case 17:
        if (v2 < 1 || v2 > in_use(core_user_define_nb_faders, NB_FADERS)) break;
        GplSnapFader[p] = v2 - 1;
        gridplayer_take_fader(p, v2 - 1);
        banger_event_text("GridPl %d SnapFader %d", v1, v2);
        break;
    case 18: gridplayer_step_plus(p); break;
    case 19: gridplayer_step_minus(p); break;
    case 20:
        grid_goto[g][s][0] = g;
        grid_goto[g][s][1] = index_grider_seek_pos[p];
        break;
    case 21:
        index_grider_seek_pos[p] = s;
        banger_event_text("Redefined SeekPts as %d in Grid %d", s + 1, g + 1);
        break;
    case 22: // the last step keeps its macro
        for (int step = 0; step < LAST_TYPED_STEP; step++) grid_seekpos[g][step] = 0;
        banger_event_text("GridPl %d Cleared SeekPts in %d", v1, g + 1);
        break;
    case 23: // at once, without confirmation
        grid_to_clear = g;
        clear_a_grid(g);
        banger_event_text("GridPl %d Cleared Grid %d", v1, g + 1);
        break;
    default: break;
    }
}

// ---- Draw ----

void bang_draw(const BangerEventValues& ev) {
    if (ev.v1 < 1 || ev.v1 > NB_DRAW_PRESETS) return;
    const int d = ev.v1 - 1, v1 = ev.v1, v2 = ev.v2;
    const float fraction = constrain_data_to_midi_range(v2) / 127.0f;
    switch (ev.action) {
    case 0:
        draw_preset_selected = d;
        recalculate_draw_sizes(d);
        banger_event_text("Draw Matrix %d selected", v1);
        break;
    case 1:
        draw_brush_type[d] = std::clamp(v2, 0, 1);
        banger_event_text("DrawBrush %d on Matrix %d", v2, v1);
        break;
    case 2:
        draw_mode[d] = std::clamp(v2, 0, 3);
        banger_event_text("DrawMode %d on Matrix %d", v2, v1);
        break;
    case 3:
        draw_level_to_do[d] = fraction;
        banger_event_text("Draw Pressure %d on Matrix %d", v2, v1);
        break;
    case 4:
        draw_damper_decay_factor[d] = fraction;
        banger_event_text("Draw Angle %d on Matrix %d", v2, v1);
        break;
    case 5:
        draw_ghost_to_do[d] = fraction;
        banger_event_text("Draw Ghost %d on Matrix %d", v2, v1);
        break;
    case 6:
        draw_get_gpl[d] = constrain_int_data_to_this_range(v2, 1, NB_GRID_PLAYERS);
        banger_event_text("Draw %d SetGPL %d", v1, v2);
        break;
    case 7:
        draw_offset_gpl[d] = constrain_int_data_to_this_range(v2, 1, LAST_CHANNEL);
        banger_event_text("Draw %d SetOffset %d", v1, v2);
        break;
    case 8:
        draw_erase_drawing(d);
        banger_event_text("Draw %d Clear !", v1);
        break;
    case 9: // each cell takes its channel's level from the fader's output
        if (v2 < 1 || v2 > in_use(core_user_define_nb_faders, NB_FADERS)) break;
        for (int i = 0; i < DRAW_CELLS; i++) {
            const int r = draw_preset_channel_routing[d][i];
            if (is_channel(r)) draw_preset_levels[d][i] = FaderDoDmx[v2 - 1][r] / 255.0f;
        }
        break;
    case 10: { // and from a grid player's output, whose element 0 is channel B
        if (v2 < 1 || v2 > NB_GRID_PLAYERS) break;
        const int b = std::clamp(grider_begin_channel_is, 1, LAST_CHANNEL);
        for (int i = 0; i < DRAW_CELLS; i++) {
            const int r = draw_preset_channel_routing[d][i];
            if (r >= b && r <= LAST_CHANNEL) draw_preset_levels[d][i] = buffer_gridder[v2 - 1][r - b] / 255.0f;
        }
        break;
    }
    default: break;
    }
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
    if (action == 0) snap_fader_state(echo, f);
    else if (action == 1) snap_kill_and_bounce(echo, f);
    else recall_fader_state_echo(f);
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
void s_channel_mode(const EE& x) { set_flag(echo_channel_manipulate_mode, x.e, x.v2, "SetChannelMode %d on Echo selected", 0); }
void s_set_channel(const EE& x) { // channel V1 is row V1 - 1; /255 takes 0..254, /100 takes 0..100
    const bool per_255 = x.action == 3;
    if (!is_channel(x.v1) || x.v2 < 0 || x.v2 > (per_255 ? 254 : 100)) return;
    const int mode = echo_channel_manipulate_mode[x.e] ? 1 : 0;
    echo_levels[x.e][mode][x.v1 - 1] = x.v2 / (per_255 ? 255.0f : 100.0f);
    banger_event_text("SetChan %d at %d on Echo selected", x.v1, x.v2);
}
void s_echo_mode(const EE& x) { set_flag(echo_is_echo_mode, x.e, x.v2, "EchoMode is %d on Echo selected", 0); }
void s_snap_fader(const EE& x) {
    if (on_followed_fader(x.e, 0)) banger_event_text("SnapFader %d on Echo selected", echo_pointing_fader_num[x.e]);
}
void s_bounce(const EE& x) {
    bounce(x.e);
    banger_event_text("Bounce on Echo selected");
}
void s_snap_kill_bounce(const EE& x) {
    if (on_followed_fader(x.e, 1)) banger_event_text("S-K-B fader %d on Echo selected", echo_pointing_fader_num[x.e]);
}
void s_back_fader(const EE& x) {
    if (on_followed_fader(x.e, 2)) banger_event_text("Recall fader %d on Echo selected", echo_pointing_fader_num[x.e]);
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
    if (on_followed_fader(x.e, 1)) banger_event_text("S-K-B fader %d on Echo %d", echo_pointing_fader_num[x.e], x.v1);
}
void e_back_fader(const EE& x) {
    if (on_followed_fader(x.e, 2)) banger_event_text("Recall fader %d on Echo %d", echo_pointing_fader_num[x.e], x.v1);
}
void e_channel_mode(const EE& x) { set_flag(echo_channel_manipulate_mode, x.e, x.v2, "SetChanmode %d on Echo %d", x.v1); }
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
static_assert(FIRST_ON_ECHO_NUMBER + std::size(on_echo_number) == BANGER_ECHO_ACTIONS, "one row per echo action");

} // namespace

void bang_echo(const BangerEventValues& ev) {
    if (ev.action < FIRST_ON_ECHO_NUMBER) {
        if (echo_selected < 0 || echo_selected >= NB_ECHO_PRESETS) return;
        run_banger_row(on_selected_echo, ev.action, EchoEvent{ev.action, echo_selected, ev.v1, ev.v2});
        return;
    }
    if (ev.v1 < 1 || ev.v1 > NB_ECHO_PRESETS) return;
    run_banger_row(on_echo_number, ev.action - FIRST_ON_ECHO_NUMBER, EchoEvent{ev.action, ev.v1 - 1, ev.v1, ev.v2});
}

// ---- Wave: every value held within its range, so every action acts ----

namespace {
constexpr int LAST_SLOT = NB_WAVE_SLOTS - 1;

// Val 1 counted from 1, as an index held to 0..last: held before the subtraction, so the lowest
// int a damaged show holds does not wrap.
int from_one(int v, int last) { return constrain_int_data_to_this_range(v, 1, last + 1) - 1; }
} // namespace

void bang_wave(const BangerEventValues& ev) {
    const int v1 = ev.v1;
    if (ev.action == 12) { // outside the wave lock: installing the beat waits for the timer table
        set_wave_tempo(constrain_int_data_to_this_range(v1, 1, 6000));
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(wave_lock());
    switch (ev.action) {
    case 0: {
        const int cursor = from_one(v1, LAST_SLOT);
        waver_control = cursor;
        set_midi_value_with_feedback(MIDI_WAVE_CURSOR, cursor * 5, Feedback::none);
        clear_wave_slots();
        previous_waver_control = cursor - 1; // differs: the brush is laid again at the cursor
        wave_calculations();
        break;
    }
    case 1: {
        const int b = std::clamp(brush_selected, 0, NB_WAVE_BRUSHES - 1);
        lead_brush_reading[b] = from_one(v1, LAST_SLOT);
        set_new_values_in_wave();
        previous_lead_brush_reading[b] = lead_brush_reading[b];
        break;
    }
    case 2: wave_channel_preset_selected = from_one(v1, NB_WAVE_CHANNEL_PRESETS - 1); break;
    case 3:
        brush_selected = from_one(v1, NB_WAVE_BRUSHES - 1);
        set_new_values_in_wave();
        break;
    case 4:
    case 5: {
        // decay takes Val 1 itself, the time step Val 1 - 1, a tenth of the scale
        const int v = ev.action == 4 ? constrain_int_data_to_this_range(v1, 0, 127) : from_one(v1, 127);
        for (SmoothData& d : Wave_Dampered) {
            if (ev.action == 4) d.set_damper_decay(v / 127.0f);
            else d.set_damper_dt(v / 127.0f / 10.0f);
        }
        const int id = ev.action == 4 ? MIDI_WAVE_DECAY : MIDI_WAVE_DT;
        set_midi_value_with_feedback(id, v, Feedback::always);
        break;
    }
    case 6: {
        const int mode = constrain_int_data_to_this_range(v1, 0, 2);
        for (SmoothData& d : Wave_Dampered) d.set_damper_mode(mode);
        break;
    }
    case 7: clear_wave_slots(); break;
    case 8: clear_wave_brush(std::clamp(brush_selected, 0, NB_WAVE_BRUSHES - 1)); break;
    case 9: clear_wave_buffer(); break;
    case 10: wave_play_state = constrain_int_data_to_this_range(v1, 0, 1) != 0; break;
    case 11: seek_to_beg_wave(); break;
    default: break;
    }
}
