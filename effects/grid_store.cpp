// The grid step store: clear, copy and insert steps. Runs from the confirmation dialog
// (main thread or fast input tick) and from the show reset.
#include "effects/grid.h"

#include <algorithm>
#include <cstring>

#include "core/tables/channels.h"
#include "core/tables/effects.h"
#include "core/status.h"
#include "core/zero_pages.h"

static bool grid_in_range(int g) { return g >= 0 && g < NB_GRIDS; }
static bool step_in_range(int s) { return s >= 0 && s < NB_GRID_STEPS; }

// Steps first..last of grid g emptied. Their levels follow each other in the table: zeroed in
// one piece, so that the pages never written are passed over whole (a reset show's grids are
// all zeros: never touched).
static void write_empty_steps(int g, int first, int last) {
    if (first > last) return;
    const auto steps = static_cast<size_t>(last - first + 1);
    fill_zero(grid_levels[g][first], steps * NB_GRID_ELEMENTS);
    // as are the steps' zeros (1.2 MB over the 128 grids)
    fill_zero(&grid_stoplay[g][first], steps * sizeof grid_stoplay[g][first]);
    fill_zero(&grid_count[g][first], steps * sizeof grid_count[g][first]);
    fill_zero(&grid_counted_times[g][first], steps * sizeof grid_counted_times[g][first]);
    // no GoTo, no seek, and the times of a new step: zeros as they are stored
    fill_zero(&grid_goto[g][first], steps * sizeof grid_goto[g][first]);
    fill_zero(&grid_seekpos[g][first], steps * sizeof grid_seekpos[g][first]);
    if (default_time == STEP_TIME_DEFAULT) {
        fill_zero(&grid_times[g][first], steps * sizeof grid_times[g][first]);
        return;
    }
    for (int s = first; s <= last; s++) grid_times[g][s].set({0.0f, default_time, 0.0f, default_time});
}

static void write_empty_step(int g, int s) { write_empty_steps(g, s, s); }

// The step's content, without its pass counter (the counter belongs to the place, not the step).
struct GridStepContent {
    unsigned char levels[NB_GRID_ELEMENTS];
    step_times times;
    int go_to[2];
    int seekpos;
    bool stoplay;
    int count;
};

static void read_step(int g, int s, GridStepContent& c) {
    std::memcpy(c.levels, grid_levels[g][s], NB_GRID_ELEMENTS);
    c.times = grid_times[g][s];
    c.go_to[0] = grid_goto[g][s][0];
    c.go_to[1] = grid_goto[g][s][1];
    c.seekpos = grid_seekpos[g][s];
    c.stoplay = grid_stoplay[g][s];
    c.count = grid_count[g][s];
}

static void write_step(int g, int s, const GridStepContent& c) {
    std::memcpy(grid_levels[g][s], c.levels, NB_GRID_ELEMENTS);
    grid_times[g][s] = c.times;
    grid_goto[g][s][0] = c.go_to[0];
    grid_goto[g][s][1] = c.go_to[1];
    grid_seekpos[g][s] = c.seekpos;
    grid_stoplay[g][s] = c.stoplay;
    grid_count[g][s] = c.count;
}

int clear_a_grid_step(int grid, int step) {
    if (!grid_in_range(grid) || !step_in_range(step)) return 0;
    write_empty_step(grid, step);
    status_printf("Cleared Step %d in Grid %d", step + 1, grid + 1);
    return 0;
}

int clear_part_of_a_grid(int grid, int first_step, int last_step) {
    if (!grid_in_range(grid)) return 0;
    first_step = std::max(first_step, 0);
    last_step = std::min(last_step, NB_GRID_STEPS - 1);
    write_empty_steps(grid, first_step, last_step);
    return 0;
}

void empty_a_grid(int grid) {
    if (!grid_in_range(grid)) return;
    // Every step, the last one too: a cleared grid keeps nothing of what it held.
    write_empty_steps(grid, 0, NB_GRID_STEPS - 1);
    grider_name[grid][0] = '\0';
}

int clear_a_grid(int grid) {
    if (!grid_in_range(grid)) return 0;
    empty_a_grid(grid);
    status_printf("Cleared Grid %d", grid + 1);
    return 0;
}

int copy_step_to_step(int grid, int step, int dest_grid, int dest_step) {
    if (!grid_in_range(grid) || !step_in_range(step)) return 0;
    if (!grid_in_range(dest_grid) || !step_in_range(dest_step)) return 0;
    GridStepContent c;
    read_step(grid, step, c);
    write_step(dest_grid, dest_step, c);
    grid_counted_times[dest_grid][dest_step] = 0;
    return 0;
}

int copy_grid_partially(int grid, int first_step, int last_step, int dest_grid, int dest_step) {
    if (!grid_in_range(grid) || !grid_in_range(dest_grid)) return 0;
    if (!step_in_range(first_step) || !step_in_range(dest_step) || last_step < first_step) return 0;
    last_step = std::min(last_step, NB_GRID_STEPS - 1);
    int n = std::min(last_step - first_step + 1, NB_GRID_STEPS - dest_step);
    // An overlapping copy toward later steps runs from the end, so every step lands as it was.
    bool backward = grid == dest_grid && dest_step > first_step;
    GridStepContent c;
    for (int k = 0; k < n; k++) {
        int i = backward ? n - 1 - k : k;
        read_step(grid, first_step + i, c);
        write_step(dest_grid, dest_step + i, c);
        grid_counted_times[dest_grid][dest_step + i] = 0;
    }
    return 0;
}

int insert_steps(int grid, int step, int count) {
    if (!grid_in_range(grid) || !step_in_range(step) || count < 0) return 0;
    int shift = count + 1; // the window passes the copy-to field minus 1: n + 1 steps are opened
    // Moving from the top down needs no snapshot: each source is read before it is overwritten.
    // Pass counters stay at their indexes.
    GridStepContent c;
    for (int k = NB_GRID_STEPS - 2; k >= step; k--) {
        if (k + shift > NB_GRID_STEPS - 1) continue;
        read_step(grid, k, c);
        write_step(grid, k + shift, c);
    }
    int last = std::min(step + shift, NB_GRID_STEPS - 1);
    write_empty_steps(grid, step + 1, last);
    return 0;
}

void reset_grid_tables() {
    for (int g = 0; g < NB_GRIDS; g++) empty_a_grid(g); // all 128: a new show keeps no old step
    index_clear_a_grid_step = index_clear_a_grid = index_clear_a_grid_serie_step = false;
    index_for_copy_grid = index_for_insert_grid = index_grid_tostep_or_not = false;
    grid_to_clear = step_grid_to_clear = index_for_grid_stepto = from_gridstep_to = 0;
    destination_grid_for_copy = destination_step_for_copy = 0;
    gridplayer_to_affect_is = -1;
    for (int p = 0; p < NB_GRID_PLAYERS; p++) {
        index_grider_selected[p] = 1;
        index_grider_step_is[p] = 1;
        grider_is_playing[p] = false;
        grider_autostopmode[p] = false;
        grider_goto_mode[p] = true;
        grider_seekto_mode[p] = true;
        grider_stoplay_mode[p] = true;
        to_step_editing_mode[p] = false;
        index_StepTo[p] = 0;
        index_Grid_copyto[p][0] = index_Grid_copyto[p][1] = 0;
        grid_player_slave[p] = false;
        grid_crossfade_speed[p] = 64;
        grid_niveauX1[p] = 255;
        grid_niveauX2[p] = 0;
        grid_floatX1[p] = 255.0f;
        grid_floatX2[p] = 0.0f;
        GplSnapFader[p] = 0;
    }
}
