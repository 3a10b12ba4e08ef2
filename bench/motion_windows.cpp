// One painted frame of each of the draw, patch (with its curve editor), wave, echo and mover
// windows, focused, the pointer inside, on the recording back end: what the main thread pays
// for each window's painting.
#include <benchmark/benchmark.h>

#include "core/tables/core.h"
#include "core/tables/motion.h"
#include "core/tables/ui.h"
#include "platform/gfx/gfx.h"
#include "ui/widgets.h"
#include "windows/shell/window_table.h"

namespace {

void fonts() {
    const char* face = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
    for (gfx::TextRenderer* t : {&neuro, &doom, &petitchiffre, &petitchiffrerouge, &petitpetitchiffre, &minichiffre})
        gfx::text_load(*t, face, 12, gfx::Rgba::WHITE);
}

void BM_WindowPaint(benchmark::State& state) {
    static const bool loaded = (fonts(), true);
    (void)loaded;
    const int id = static_cast<int>(state.range(0));
    gfx::use_recorder();
    index_menu_curve = true;
    index_spline = true;
    const WindowRow& r = *window_row(id);
    window_focus_id = id;
    mouse_button = 0;
    mouse_released = 1;
    ui_mouse_override(true, *r.x + 150, *r.y + 150);
    for (auto _ : state) {
        gfx::recorder_clear();
        window_row_paint(r);
        benchmark::DoNotOptimize(gfx::recorded().cmds.size());
    }
    state.counters["commands"] = static_cast<double>(gfx::recorded().cmds.size());
}
BENCHMARK(BM_WindowPaint)->Arg(WINDOW_DRAW)->Arg(WINDOW_PATCH)->Arg(WINDOW_WAVE)->Arg(WINDOW_ECHO)->Arg(WINDOW_MOVER);

} // namespace

BENCHMARK_MAIN();
