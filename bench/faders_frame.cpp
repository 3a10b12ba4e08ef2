// One frame of the faders window 906 at 1280 x 1024 with every visible column busy (levels,
// docks of every kind, locks, stop marks, player rows, LFO and damper panels), the grand master
// beside it: recorded, recorded and turned into triangles, and, when a display is there
// (xvfb-run -a build/bench_faders_frame), rendered and swapped on screen: frames a second.
// The main screen's goal is 60 frames a second or more.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "ui/panel.h"
#include "windows/faders/windows.h"
#include "ui/panel.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/gfx.h"
#include "core/tables/storage.h"
#include "core/tables/ui.h"

namespace {

constexpr int W = 1280, H = 1024;

void fonts() {
    const char* face = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
    for (gfx::TextRenderer* t : {&neuro, &doom, &doomrouge, &neuromoyen, &petitchiffre, &petitchiffrerouge,
                                 &petitpetitchiffre, &petitpetitchiffregris, &minichiffregris})
        gfx::text_load(*t, face, 12, gfx::Rgba::WHITE);
}

void busy_faders() {
    largeur_ecran = W;
    hauteur_ecran = H;
    LargeurEspaceFaderSize = W;
    YFader = 300;
    scroll_faderspace = 0;
    for (int f = 0; f < NB_FADERS; f++) {
        Fader[f] = static_cast<unsigned char>(f * 5);
        for (int d = 0; d < NB_DOCKS; d++) DockTypeIs[f][d] = static_cast<unsigned char>((f + d) % NB_DOCK_KINDS);
        DockIsSelected[f][f % NB_DOCKS] = 1;
        dock_used_by_fader_is[f] = f % NB_DOCKS;
        FaderLocked[f] = f % 3 == 0;
        StopPosOn[f] = 1;
        LevelStopPos[f] = 128;
        is_dock_for_lfo_selected[f][1] = 1;
    }
}

void paint() {
    gfx::canvas_fill(CouleurFond);
    Panel gm = panel_pass(0, GRAND_MASTER_X, GRAND_MASTER_Y);
    grand_master_pass(gm);
    Panel p = panel_pass(WINDOW_FADERS, XFader - static_cast<int>(scroll_faderspace * facteur_scroll_fader_space),
                         YFader);
    faders_pass(p);
}

void BM_FadersFrameRecorded(benchmark::State& state) {
    gfx::use_recorder();
    fonts();
    busy_faders();
    for (auto _ : state) {
        gfx::recorder_clear();
        paint();
        benchmark::DoNotOptimize(gfx::recorded().cmds.data());
    }
    state.counters["primitives"] = static_cast<double>(gfx::recorded().cmds.size());
}
BENCHMARK(BM_FadersFrameRecorded)->Unit(benchmark::kMicrosecond);

void BM_FadersFrameRecordedAndTriangulated(benchmark::State& state) {
    gfx::use_recorder();
    fonts();
    busy_faders();
    std::vector<gfx::detail::Vertex> v;
    for (auto _ : state) {
        gfx::recorder_clear();
        paint();
        v.clear();
        const gfx::DrawList& l = gfx::recorded();
        for (const gfx::DrawCmd& c : l.cmds)
            if (c.kind != gfx::Kind::Text) gfx::detail::shape_triangles(v, l, c);
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["vertices"] = static_cast<double>(v.size());
}
BENCHMARK(BM_FadersFrameRecordedAndTriangulated)->Unit(benchmark::kMicrosecond);

// Rendered and swapped by the GL back end; a level moves every frame so no frame is skipped.
// Argument 0: the background alone, what the screen costs on this machine; 1: the window.
void BM_FadersFrameOnScreen(benchmark::State& state) {
    if (!std::getenv("DISPLAY") || !gfx::screen_open(W, H, false, "faders frame")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    fonts();
    busy_faders();
    int n = 0;
    for (auto _ : state) {
        Fader[1] = static_cast<unsigned char>(n++ % 256);
        if (state.range(0)) paint();
        else gfx::canvas_fill(n % 2 ? CouleurFond : CouleurLigne);
        gfx::refresh();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
    gfx::screen_close();
}
BENCHMARK(BM_FadersFrameOnScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
