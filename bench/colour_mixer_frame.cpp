// The colour mixer: one picker pass (it runs every frame while trichromy is on, window open or
// not; well under 1 ms wanted), one frame of the window recorded, and, when a display is there
// (xvfb-run -a build/bench_colour_mixer_frame), the window rendered and swapped: frames a
// second, 60 or more wanted (3,600 ring lines).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/names.h"
#include "core/tables/faders.h"
#include "windows/faders/windows.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

constexpr int W = 1280, H = 1024;

void fonts() {
    const char* face = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
    for (gfx::TextRenderer* t : {&petitchiffre, &petitchiffrerouge, &petitpetitchiffre})
        gfx::text_load(*t, face, 12, gfx::Rgba::WHITE);
}

// The pointer held in the triangle with the focus on the window: the pass reads the colour.
void BM_PickerPass(benchmark::State& state) {
    window_focus_id = WINDOW_COLOUR_MIXER;
    xtrichro_window = 600;
    ytrichro_window = 400;
    ui_mouse_override(true, 610, 420);
    mouse_button = 1;
    for (auto _ : state) trichro_back_buffer(157, 275, 125, 15);
    mouse_button = 0;
}
BENCHMARK(BM_PickerPass)->Unit(benchmark::kMicrosecond);

void paint(int) {
    gfx::canvas_fill(CouleurFond);
    Panel p = panel_pass(WINDOW_COLOUR_MIXER, 600, 400);
    colour_mixer_pass(p);
}

void BM_ColourMixerFrameRecorded(benchmark::State& state) {
    gfx::use_recorder();
    fonts();
    int n = 0;
    for (auto _ : state) {
        gfx::recorder_clear();
        paint(n++);
        benchmark::DoNotOptimize(gfx::recorded().cmds.data());
    }
    state.counters["primitives"] = static_cast<double>(gfx::recorded().cmds.size());
}
BENCHMARK(BM_ColourMixerFrameRecorded)->Unit(benchmark::kMicrosecond);

void BM_ColourMixerFrameOnScreen(benchmark::State& state) {
    if (!std::getenv("DISPLAY") || !gfx::screen_open(W, H, false, "colour mixer frame")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    fonts();
    int n = 0;
    for (auto _ : state) {
        r_pick = n % 256;
        paint(n++);
        gfx::refresh();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
    gfx::screen_close();
}
BENCHMARK(BM_ColourMixerFrameOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
