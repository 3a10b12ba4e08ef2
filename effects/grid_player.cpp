// The four grid players: next-step choice, crossfade constants, output and advance.
// do_grid runs in the engine tick; the step and seek commands in the fast input tick and the
// MIDI callback. Each field is one word: no lock.
#include "effects/grid.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "core/tables/channels.h"
#include "core/time_format.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/vector_clones.h"
#include "control/midi_feedback.h"

static bool player_in_range(int p) { return p >= 0 && p < NB_GRID_PLAYERS; }
static bool grid_in_range(int g) { return g >= 0 && g < NB_GRIDS; }
static bool step_in_range(int s) { return s >= 0 && s < NB_GRID_STEPS; }
static int next_of(int s) { return s + 1 < NB_GRID_STEPS ? s + 1 : NB_GRID_STEPS - 1; }

// Time factor of a speed: 64 plays the stored times, 127 makes every time 0.
// Speed 0 holds the crossfade where it is: the caller gives it no movement.
float grid_speed_factor(int v) {
    if (v <= 63) return 64.0f / v;
    if (v == 64) return 1.0f;
    return ((127 - v) / (float)(v / 3)) / (v - 62);
}

static int ticks_of(float seconds) {
    double t = (double)seconds * BPS_RATE;
    if (!(t > 0.0)) return 0; // also a NaN read from a show file
    return t >= INT_MAX ? INT_MAX : (int)t;
}

// A display text cut to its field: the window shows what fits.
static void copy_cut(char* out, int size, const char* text) {
    int n = (int)std::strlen(text);
    if (n > size - 1) n = size - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// The four times of one text as last formatted: a stopped player prepares its crossfade every
// tick, and formatting eight durations a tick for texts that do not change was a fifth of a
// typical show's tick. The texts are the same; only unchanged times skip the formatting.
struct TimesText {
    float shown[4];
    bool formatted;
    char text[128];
};
static TimesText times_text_now[NB_GRID_PLAYERS], times_text_next[NB_GRID_PLAYERS];

static void write_times(char* out, int size, const float* times, float k, TimesText& last) {
    const float shown[4] = {times[0] * k, times[1] * k, times[2] * k, times[3] * k};
    if (!last.formatted || std::memcmp(shown, last.shown, sizeof shown) != 0) {
        char din[24], tin[24], dout[24], tout[24];
        format_duration(din, sizeof din, shown[0]);
        format_duration(tin, sizeof tin, shown[1]);
        format_duration(dout, sizeof dout, shown[2]);
        format_duration(tout, sizeof tout, shown[3]);
        bool delay_in = shown[0] > 0.0f, delay_out = shown[2] > 0.0f;
        char* text = last.text;
        const int n = sizeof last.text;
        if (delay_in && delay_out)
            std::snprintf(text, n, "%s- IN:%s / %s -OUT:%s ", din, tin, dout, tout);
        else if (delay_in)
            std::snprintf(text, n, "%s- IN:%s / OUT:%s ", din, tin, tout);
        else if (delay_out)
            std::snprintf(text, n, "IN:%s / %s -OUT:%s ", tin, dout, tout);
        else
            std::snprintf(text, n, "IN:%s / OUT:%s ", tin, tout);
        std::memcpy(last.shown, shown, sizeof shown);
        last.formatted = true;
    }
    copy_cut(out, size, last.text);
}

// The next step's text as last formatted, for the same reason: formatted only when the step
// changes, written every time.
struct NextStepText {
    int grid = -1, step = -1;
    char text[48];
};
static NextStepText next_step_text[NB_GRID_PLAYERS];

// The cue list's link of player 1: the step a GO toward the memory in preset reaches, or -1.
static int cue_list_link(int p) {
    if (p != 0 || !show_gridplayer_in_seq || position_preset < 0 || position_preset >= NB_MEMORIES) return -1;
    int link = set_from_seq_gridplayer1_next_step[position_preset];
    return step_in_range(link) ? link : -1;
}

int gridder_prepare_cross(int player, int grid, int step) {
    if (!player_in_range(player) || !grid_in_range(grid) || !step_in_range(step)) return 0;
    const int p = player;
    int next_grid = grid, next_step = next_of(step);
    const int link = cue_list_link(p);
    const int cg = index_grider_selected[p], cs = index_grider_step_is[p];
    const bool current_has_goto =
        grid_in_range(cg) && step_in_range(cs) && grid_goto[cg][cs][0] >= 0 && grid_goto[cg][cs][1] >= 0;
    if (!grider_goto_mode[p]) {
        if (link >= 0) next_step = link;
    } else if (current_has_goto) {
        bool counted_out = grider_count_mode[p] && grid_count[grid][step] > 0 &&
                           grid_counted_times[grid][step] >= grid_count[grid][step];
        int tg = grid_goto[grid][step][0], ts = grid_goto[grid][step][1];
        if (!counted_out && grid_in_range(tg) && step_in_range(ts)) {
            next_grid = tg;
            next_step = ts;
        }
    } else if (link >= 0 && !index_go && !index_go_back && !index_pause) {
        next_step = link;
    }
    grid_in_preset[p][0] = next_grid;
    grid_in_preset[p][1] = next_step;

    int v = grid_crossfade_speed[p] < 0 ? 0 : grid_crossfade_speed[p] > 127 ? 127 : grid_crossfade_speed[p];
    const auto t = grid_times[next_grid][next_step].get();
    if (v == 0) { // holds: no fader moves
        grid_fraction_X2_in[p] = grid_fraction_X1_out[p] = 0.0f;
        grid_delay_in[p] = grid_delay_out[p] = 0;
    } else {
        float k = grid_speed_factor(v);
        // A time of 0 completes the fade on its first moving tick.
        float in = t[1] * k * BPS_RATE, out = t[3] * k * BPS_RATE;
        grid_fraction_X2_in[p] = in > 0.0f ? 255.0f / in : 255.0f;
        grid_fraction_X1_out[p] = out > 0.0f ? 255.0f / out : 255.0f;
        grid_delay_in[p] = ticks_of(t[0] * k);
        grid_delay_out[p] = ticks_of(t[2] * k);
    }
    float k = v == 0 ? 1.0f : grid_speed_factor(v);
    write_times(string_time_in_grider[p], sizeof string_time_in_grider[p], grid_times[grid][step].get().t, k,
                times_text_now[p]);
    write_times(string_time_in_grider_next_step[p], sizeof string_time_in_grider_next_step[p], t.t, k,
                times_text_next[p]);
    NextStepText& next = next_step_text[p];
    if (next.grid != next_grid || next.step != next_step) {
        std::snprintf(next.text, sizeof next.text, "%d - %d ", next_grid + 1, next_step + 1);
        next.grid = next_grid;
        next.step = next_step;
    }
    copy_cut(string_next_step_to[p], sizeof string_next_step_to[p], next.text);
    return 0;
}

static void masters_at_rest(int p) {
    grid_niveauX1[p] = 255;
    grid_niveauX2[p] = 0;
    grid_floatX1[p] = 255.0f;
    grid_floatX2[p] = 0.0f;
}

// Every player's row, every tick: both crossfade levels are worked out for every element and
// the one that applies is kept, so that the loop runs in vector code (AVX-512 or AVX2 where the
// machine has them); the divisions are the same, element by element.
OLUX_VECTORISE_BEGIN
OLUX_VECTOR_CLONES
static void output(int p) {
    const unsigned char* __restrict c = grid_levels[index_grider_selected[p]][index_grider_step_is[p]];
    const unsigned char* __restrict n = grid_levels[grid_in_preset[p][0]][grid_in_preset[p][1]];
    unsigned char* __restrict out = buffer_gridder[p];
    // Between two equal steps (a player at rest on a grid's empty steps, most of all) every
    // level is the step's own.
    if (c == n || std::memcmp(c, n, NB_GRID_ELEMENTS - 1) == 0) {
        std::memcpy(out, n, NB_GRID_ELEMENTS - 1);
        return;
    }
    const int x1 = grid_niveauX1[p], x2 = grid_niveauX2[p];
    for (int i = 0; i < NB_GRID_ELEMENTS - 1; i++) {
        const int current = c[i], next = n[i];
        const int going_down = next + (int)((current - next) / 255.0f * x1);  // when current > next
        const int going_up = current + (int)((next - current) / 255.0f * x2); // when current < next
        const int level = current > next ? going_down : current < next ? going_up : next;
        out[i] = (unsigned char)level;
    }
}
OLUX_VECTORISE_END

static void arrive(int p) {
    int g = grid_in_preset[p][0], s = grid_in_preset[p][1];
    index_grider_selected[p] = g;
    index_grider_step_is[p] = s;
    grid_delay_in[p] = grid_delay_out[p] = 0;
    gridder_prepare_cross(p, g, s);
    masters_at_rest(p);
    if ((grider_stoplay_mode[p] && grid_stoplay[g][s]) || grider_autostopmode[p])
        grider_is_playing[p] = false;
    else
        grid_crossfade_start_time[p] = actual_time;
    if (grider_seekto_mode[p] && grid_seekpos[g][s] > 0) index_grider_seek_pos[p] = grid_seekpos[g][s];
    if (grider_count_mode[p] && grid_count[g][s] > 0) {
        int counted = ++grid_counted_times[g][s];
        char text[64];
        std::snprintf(text, sizeof text, "%d/%d from S.%d", counted, grid_count[g][s], s + 1);
        copy_cut(string_grid_count[p], sizeof string_grid_count[p], text);
        if (counted > grid_count[g][s]) {
            string_grid_count[p][0] = '\0';
            grid_counted_times[g][s] = 0;
        }
    }
}

int do_grid() {
    const int players =
        core_user_define_nb_gridplayers < NB_GRID_PLAYERS ? core_user_define_nb_gridplayers : NB_GRID_PLAYERS;
    const int now = actual_time;
    for (int p = 0; p < players; p++) {
        // A grid or step out of the tables (from a show file) is taken back to the first step.
        if (!grid_in_range(index_grider_selected[p]) || !step_in_range(index_grider_step_is[p]))
            index_grider_selected[p] = index_grider_step_is[p] = 0;
        if (!grid_in_range(grid_in_preset[p][0]) || !step_in_range(grid_in_preset[p][1]))
            gridder_prepare_cross(p, index_grider_selected[p], index_grider_step_is[p]);
        output(p);
        if (!grider_is_playing[p]) {
            gridder_prepare_cross(p, index_grider_selected[p], index_grider_step_is[p]);
            continue;
        }
        if (now > grid_crossfade_start_time[p] + grid_delay_out[p]) {
            grid_floatX1[p] -= grid_fraction_X1_out[p];
            if (grid_floatX1[p] < 0.0f) grid_floatX1[p] = 0.0f;
            grid_niveauX1[p] = (int)grid_floatX1[p];
        }
        if (now > grid_crossfade_start_time[p] + grid_delay_in[p]) {
            grid_floatX2[p] += grid_fraction_X2_in[p];
            if (grid_floatX2[p] > 255.0f) grid_floatX2[p] = 255.0f;
            grid_niveauX2[p] = (int)grid_floatX2[p];
        }
        if (grid_niveauX1[p] == 0 && grid_niveauX2[p] == 255) arrive(p);
    }
    return 0;
}

static void step_to(int p, int s) {
    int g = index_grider_selected[p];
    if (!grid_in_range(g)) return;
    index_grider_step_is[p] = s < 0 ? 0 : s > NB_GRID_STEPS - 1 ? NB_GRID_STEPS - 1 : s;
    s = index_grider_step_is[p];
    masters_at_rest(p);
    gridder_prepare_cross(p, g, s);
    if (grider_seekto_mode[p] && grid_seekpos[g][s] > 0) index_grider_seek_pos[p] = grid_seekpos[g][s];
    grid_counted_times[g][s] = 0;
}

int gridplayer_step_minus(int player) {
    if (player_in_range(player)) step_to(player, index_grider_step_is[player] - 1);
    return 0;
}

int gridplayer_step_plus(int player) {
    if (player_in_range(player)) step_to(player, index_grider_step_is[player] + 1);
    return 0;
}

int gridplayer_seek(int player) {
    if (!player_in_range(player)) return 0;
    const int p = player, g = index_grider_selected[p];
    if (!grid_in_range(g)) return 0;
    if (index_grider_seek_pos[p] < 0) index_grider_seek_pos[p] = 0;
    if (index_grider_seek_pos[p] > NB_GRID_STEPS - 1) index_grider_seek_pos[p] = NB_GRID_STEPS - 1;
    const int s = index_grider_seek_pos[p];
    index_grider_step_is[p] = s;
    gridder_prepare_cross(p, g, s);
    masters_at_rest(p);
    grid_counted_times[g][s] = 0;
    return 0;
}

int asservissement_gridplayer(int f, int d) {
    if (f < 0 || f >= NB_FADERS || d < 0 || d >= NB_DOCKS) return 0;
    const int q = faders_dock_grid_affectation[f][d];
    if (!player_in_range(q) || !grid_player_slave[q]) return 0;
    grid_crossfade_speed[q] = lfo_speed[f];
    gridder_prepare_cross(q, index_grider_selected[q], index_grider_step_is[q]);
    return 0;
}

bool gridplayer_call_grid(int p, int g) {
    if (!player_in_range(p) || !grid_in_range(g)) return false;
    const bool was_playing = grider_is_playing[p];
    grider_is_playing[p] = false;
    masters_at_rest(p);
    grid_fraction_X1_out[p] = grid_fraction_X2_in[p] = 0.0f;
    index_grider_selected[p] = g;
    index_grider_step_is[p] = 0;
    gridder_prepare_cross(p, g, 0);
    if (grider_seekto_mode[p] && grid_seekpos[g][0] > 0) index_grider_seek_pos[p] = grid_seekpos[g][0];
    grider_is_playing[p] = was_playing;
    return true;
}

void toggle_gridplayer1_speed_follows_cue_list() {
    index_link_speed_crossfade_to_gpl1 = !index_link_speed_crossfade_to_gpl1;
    if (!index_link_speed_crossfade_to_gpl1) return;
    grid_crossfade_speed[0] = crossfade_speed < 0 ? 0 : crossfade_speed > 127 ? 127 : crossfade_speed;
    set_midi_value_with_feedback(MIDI_GRIDPLAYER1_SPEED, grid_crossfade_speed[0], Feedback::none);
}

int prepare_all_gridplayers() {
    for (int p = 0; p < NB_GRID_PLAYERS; p++)
        gridder_prepare_cross(p, index_grider_selected[p], index_grider_step_is[p]);
    return 0;
}

int refresh_hauteur_fenetre_grider() {
    const int players =
        core_user_define_nb_gridplayers < NB_GRID_PLAYERS ? core_user_define_nb_gridplayers : NB_GRID_PLAYERS;
    index_nbre_griderplayers_visibles = 0;
    for (int p = 0; p < players; p++)
        if (index_show_grid_player[p]) index_nbre_griderplayers_visibles++;
    hauteurGlobalGridviewer = show_global_view_grider ? grider_nb_row * size_preview_case + 100 : 0;
    grider_facteur_hauteur = grider_nb_row > 9 ? grider_nb_row : 10;
    hauteurGrider = hauteurGlobalGridviewer +
                    index_nbre_griderplayers_visibles * (size_grille * grider_facteur_hauteur + 60) + 50;
    return 0;
}
