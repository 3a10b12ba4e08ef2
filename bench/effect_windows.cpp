// One frame of the effect windows at their heaviest: the chaser window with 24 tracks shown, every
// step lit, learn and the Launchpad on; the banger window with six events and a full launch grid
// running; the grid players window with four players of 24 x 24 cells, every cell lit, and the
// global view. Recorded, then turned into the triangles the GL back end batches, as
// bench/plan_frame.cpp does. Each must stay under 2 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "core/tables/control.h"
#include "core/names.h"
#include "effects/banger_scheduler.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "windows/effects/windows.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

constexpr int WX = 100, WY = 100;

void fonts() {
    const char* face = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
    for (gfx::TextRenderer* t : {&neuro, &neuromoyen, &petitchiffre, &petitpetitchiffre, &petitpetitchiffregris,
                                 &petitpetitchiffrerouge, &minichiffre, &minichiffregris, &minichiffrerouge})
        gfx::text_load(*t, face, 12, gfx::Rgba::WHITE);
}

void busiest_chaser() {
    reset_chaser_tables();
    chaser_selected = 0;
    nbre_track_visualisables = NB_CHASER_TRACKS;
    launchpad_chaser_mode = true;
    chaser_midi_rows = 8;
    for (int t = 0; t < NB_CHASER_TRACKS; t++) {
        track_is_on[0][t] = 1;
        TrackTypeIs[0][t] = t % 2;
        for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[0][t][s] = (s + t) % 4;
        std::snprintf(chaser_track_name[0][t], CHASER_NAME_SIZE, "track %d", t + 1);
    }
    window_focus_id = WINDOW_CHASERS;
    Midi_Faders_Affectation_Type = 1;
    ui_mouse_override(true, WX + 300, WY + 400);
}

void busiest_banger() {
    for (int b = 0; b < NB_BANGERS; b++) clear_banger(b);
    core_user_define_nb_bangers = NB_BANGERS;
    for (int e = 0; e < NB_BANGER_EVENTS; e++) {
        bangers_type[0][e] = e + 1;
        bangers_action[0][e] = 1;
    }
    for (int b = 0; b < NB_BANGERS_RUN; b++) bang_is_sended[b] = 0; // every cell blinking
    index_enable_edit_banger = true;
    window_focus_id = WINDOW_BANGERS;
    ui_mouse_override(true, WX + 80, WY + 140);
}

void busiest_grids() {
    core_user_define_nb_gridplayers = NB_GRID_PLAYERS;
    grider_nb_col = grider_nb_row = 24;
    show_global_view_grider = true;
    grid_selected_for_view = 1;
    grid_step_view = 0;
    for (int p = 0; p < NB_GRID_PLAYERS; p++) {
        index_show_grid_player[p] = true;
        index_grider_selected[p] = 1;
        index_grider_step_is[p] = p + 1;
        grid_in_preset[p][0] = 1;
        grid_in_preset[p][1] = p + 2;
    }
    for (int s = 0; s < 8; s++)
        for (int e = 0; e < NB_GRID_ELEMENTS; e++) grid_levels[1][s][e] = (unsigned char)((e * 7 + s) % 2 ? 255 : 60);
    refresh_hauteur_fenetre_grider();
    index_enable_edit_Grider = true;
    window_focus_id = WINDOW_GRIDS;
    ui_mouse_override(true, WX + 400, WY + 200); // over the first matrix
}

// A one-pass window's painting pass at (x, y).
template <int Id, void (*Pass)(Panel&)> int painting(int x, int y) {
    Panel p = panel_pass(Id, x, y);
    Pass(p);
    return 0;
}

template <int (*Paint)(int, int)> void record_and_triangulate(benchmark::State& state) {
    std::vector<gfx::detail::Vertex> v;
    for (auto _ : state) {
        gfx::recorder_clear();
        Paint(WX, WY);
        v.clear();
        const gfx::DrawList& l = gfx::recorded();
        for (const gfx::DrawCmd& c : l.cmds)
            if (c.kind != gfx::Kind::Text) gfx::detail::shape_triangles(v, l, c);
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["primitives"] = static_cast<double>(gfx::recorded().cmds.size());
    state.counters["vertices"] = static_cast<double>(v.size());
}

void BM_ChaserWindow24Tracks(benchmark::State& state) {
    gfx::use_recorder();
    fonts();
    busiest_chaser();
    record_and_triangulate<painting<WINDOW_CHASERS, chaser_pass>>(state);
}
BENCHMARK(BM_ChaserWindow24Tracks)->Unit(benchmark::kMillisecond);

void BM_BangerWindowFullGrid(benchmark::State& state) {
    gfx::use_recorder();
    fonts();
    busiest_banger();
    record_and_triangulate<painting<WINDOW_BANGERS, banger_pass>>(state);
}
BENCHMARK(BM_BangerWindowFullGrid)->Unit(benchmark::kMillisecond);

void BM_GridPlayersWindowFourPlayers(benchmark::State& state) {
    gfx::use_recorder();
    fonts();
    busiest_grids();
    record_and_triangulate<painting<WINDOW_GRIDS, grid_window_pass>>(state);
}
BENCHMARK(BM_GridPlayersWindowFourPlayers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
