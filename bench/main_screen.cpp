// The main screen at its heaviest: 512 lit channel cells with every Inspect mark, the sequence
// window listing 25 following memories, and the time window. Recorded (CPU), then, when a display
// is there (xvfb-run -a build/bench_main_screen), rendered by the GL back end. The recording must
// stay well under one engine tick (20 ms) so the screen never lags the output by more.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "ui/panel.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "core/tables/storage.h"
#include "ui/display_strings.h"
#include "core/tables/ui.h"
#include "ui/panel.h"

namespace {

constexpr int SEQ_X = 600, SEQ_Y = 10, TIME_X = 100, TIME_Y = 500;

void fonts() {
    const char* face = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
    for (gfx::TextRenderer* t :
         {&neuro, &neuromoyen, &neuroTitle, &petitchiffre, &petitchiffrerouge, &petitpetitchiffre,
          &petitpetitchiffrerouge, &petitpetitchiffregris, &minichiffre, &circuitlevel, &circuitfaderlevel,
          &circuitblindlevel, &petitdoomInspekt, &minidoomblanc, &petitdoomrouge})
        gfx::text_load(*t, face, 12, gfx::Rgba::WHITE);
}

void heaviest_screen() {
    hauteur_ecran = 3200; // every row of the grid on screen
    index_show_faders = false;
    index_blind = true;
    index_inspekt = true;
    i_m_over_a_track = true;
    over_fader = 3, over_dock = 2;
    index_show_first_dim = true;
    for (int ch = 1; ch <= LAST_CHANNEL; ch++) {
        bufferSequenciel[ch] = (uint8_t)(ch % 255 + 1);
        bufferFaders[ch] = (uint8_t)(ch % 200 + 1);
        bufferBlind[ch] = (uint8_t)(ch % 150 + 1);
        show_who_is_in_FADER_DOCK[ch] = 1;
        highest_level_comes_from_fader[ch] = ch % 48 + 1;
        FaderDockContains[3][2][ch] = (uint8_t)ch;
        over_track_show_channel[ch] = ch % 255;
        Selected_Channel[ch] = true;
        channel_is_touched_by_fader_fx[ch] = true;
        show_first_dim_array[ch][0] = ch;
    }
    nbre_memoires_visualisables_en_preset = 25;
    hauteur_globale_sequenciel = 26 * 35 + 215;
    for (int m = 0; m < 400; m += 10) {
        MemoiresExistantes[m] = true;
        Times_Memoires[m][0] = Times_Memoires[m][2] = 1.5f;
        Times_Memoires[m][1] = Times_Memoires[m][3] = 3.0f;
        Banger_Memoire[m] = m % 127;
        Links_Memoires[m] = true;
        std::snprintf(descriptif_memoires[m], MEMORY_TEXT_SIZE, "Scene %d", m / 10);
        std::snprintf(annotation_memoires[m], MEMORY_TEXT_SIZE, "cue note %d", m);
    }
    position_onstage = 10;
    position_preset = 20;
    mem_before_one = 0;
    do_sprintf_job();
    window_focus_id = WINDOW_SEQUENCE;
}

void paint_screen() {
    Panel scroller = panel_pass(0, 580, 50);
    channel_scroller_pass(scroller);
    classical_grid_pass(panel_pass(0, -20, 0), 70, 0);
    Panel sequence = panel_pass(WINDOW_SEQUENCE, SEQ_X, SEQ_Y);
    sequence_window_pass(sequence, 670, hauteur_globale_sequenciel);
    Panel time = panel_pass(WINDOW_TIME, TIME_X, TIME_Y);
    time_window_pass(time);
    show_foreground_chrono(TIME_X + 115, TIME_Y - 80);
}

void BM_MainScreenRecorded(benchmark::State& state) {
    gfx::use_recorder();
    fonts();
    heaviest_screen();
    for (auto _ : state) {
        gfx::recorder_clear();
        paint_screen();
        benchmark::DoNotOptimize(gfx::recorded().cmds.data());
    }
    state.counters["primitives"] = static_cast<double>(gfx::recorded().cmds.size());
}
BENCHMARK(BM_MainScreenRecorded)->Unit(benchmark::kMillisecond);

// Recording, rendering and swapping on a real X server; the blink changes every frame, so
// every frame is rendered.
void BM_MainScreenRenderedByGL(benchmark::State& state) {
    if (!std::getenv("DISPLAY") || !gfx::screen_open(1280, 1024, false, "bench_main_screen")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    fonts();
    heaviest_screen();
    int frame = 0;
    for (auto _ : state) {
        alpha_blinker = 0.2f + 0.05f * (frame++ % 16);
        gfx::canvas_fill(CouleurFond);
        paint_screen();
        gfx::refresh();
    }
    gfx::screen_close();
}
BENCHMARK(BM_MainScreenRenderedByGL)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
