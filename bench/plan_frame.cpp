// One frame of the plan window 912 at its busiest: four full visible layers (126 symbols each)
// with every label and both level boxes, and 126 shapes of every kind, long curtains among them;
// recorded, then turned into the triangles the GL back end batches, as bench/gfx_frame.cpp does.
// The frame must stay under 10 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/tables/channels.h"
#include "plan/plan.h"
#include "core/tables/plan.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "windows/plan/plan_window.h"

namespace {

constexpr int WX = 100, WY = 200;

void fonts() {
    const char* face = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
    for (gfx::TextRenderer* t : {&petitchiffrenoir, &petitchiffre, &minichiffre, &neuro, &neuromoyen, &minichiffrenoir})
        gfx::text_load(*t, face, 12, gfx::Rgba::WHITE);
}

void busiest_plan() {
    reset_plan_tables(WX, WY);
    index_menus_lighting_plot = 2; // SYMBOLS, editing: crosses, ids and notes too
    index_edit_light_plot = true;
    for (bool& o : plot_show_options) o = true;
    plot_index_show_levels = plot_index_show_levels_from_faders = true;
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) {
        show_calc_number[layer] = true;
        nbre_symbols_on_plot[layer] = PLOT_MAX_SYMBOLS;
        for (int s = 1; s <= PLOT_MAX_SYMBOLS; s++) {
            const int c = layer * PLOT_MAX_SYMBOLS + s;
            symbol_type[layer][s] = (s + layer) % (max_symbol_type + 1);
            pos_symbol[layer][s][0] = 20 + (s % 14) * 55;
            pos_symbol[layer][s][1] = 20 + (s / 14) * 70 + layer * 10;
            angle_symbol[layer][s] = 0.01f * s;
            symbol_channel_is[layer][s] = c;
            symbol_dimmer_is[layer][s] = c;
            symbol_is_linked_to[layer][s] = s % 5 == 0 ? s - 1 : 0;
            for (int g = 0; g < PLOT_GELS; g++) gelat[layer][s][g] = 100 + g;
            for (int k = 0; k < PLOT_NOTE_LINES; k++) std::snprintf(symbol_note[layer][s][k], PLOT_TEXT_SIZE, "note %d", k);
            std::snprintf(descriptif_projecteurs[c], sizeof descriptif_projecteurs[c], "Face %d", c);
            bufferSequenciel[c] = static_cast<uint8_t>(c % 255 + 1);
            bufferFaders[c] = static_cast<uint8_t>(c % 200 + 1);
        }
    }
    nbre_shapes_on_plot = PLOT_MAX_SYMBOLS;
    index_show_shape_id = 1;
    for (int s = 1; s <= PLOT_MAX_SYMBOLS; s++) {
        const int kind = s % NB_SHAPE_KINDS;
        shape_type[s] = kind;
        shape_position[s][0] = 10 + (s % 10) * 70;
        shape_position[s][1] = 10 + (s / 10) * 50;
        shape_position[s][2] = shape_position[s][0] + (kind == 0 ? 700 : 60); // curtains across the stage
        shape_position[s][3] = shape_position[s][1] + 20;
        shape_attributes[s][0] = kind == 0 ? 5 : 10; // curtain folds of radius 1: 350 a curtain
        shape_attributes[s][2] = kind == 10 ? 8 : kind == 11 ? 3 : 2;
        shape_groups[s] = s % 3;
        std::snprintf(shape_legend_name[s], PLOT_TEXT_SIZE, "shape %d", s);
    }
}

void BM_PlanFrameRecorded(benchmark::State& state) {
    gfx::use_recorder();
    fonts();
    busiest_plan();
    for (auto _ : state) {
        gfx::recorder_clear();
        plan_window_pass_at(WX, WY, PassMode::painting);
        benchmark::DoNotOptimize(gfx::recorded().cmds.data());
    }
    state.counters["primitives"] = static_cast<double>(gfx::recorded().cmds.size());
}
BENCHMARK(BM_PlanFrameRecorded)->Unit(benchmark::kMillisecond);

// The whole CPU side of a frame: recording and triangles.
void record_and_triangulate(benchmark::State& state) {
    std::vector<gfx::detail::Vertex> v;
    for (auto _ : state) {
        gfx::recorder_clear();
        plan_window_pass_at(WX, WY, PassMode::painting);
        v.clear();
        const gfx::DrawList& l = gfx::recorded();
        for (const gfx::DrawCmd& c : l.cmds)
            if (c.kind != gfx::Kind::Text) gfx::detail::shape_triangles(v, l, c);
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["vertices"] = static_cast<double>(v.size());
}

void BM_PlanFrameRecordedAndTriangulated(benchmark::State& state) {
    gfx::use_recorder();
    fonts();
    busiest_plan();
    record_and_triangulate(state);
}
BENCHMARK(BM_PlanFrameRecordedAndTriangulated)->Unit(benchmark::kMillisecond);

// The worst a show can ask of the curtains: 126 curtains of tiny folds, each capped at 4096.
void BM_PlanFrameOfCappedCurtains(benchmark::State& state) {
    gfx::use_recorder();
    fonts();
    busiest_plan();
    for (int s = 1; s <= PLOT_MAX_SYMBOLS; s++) {
        shape_type[s] = 0;
        shape_attributes[s][0] = 0.5f;
    }
    record_and_triangulate(state);
}
BENCHMARK(BM_PlanFrameOfCappedCurtains)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
