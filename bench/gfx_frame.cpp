// Cost of one busy frame on the CPU side of the drawing kit: recording the primitives of a
// full channel grid (512 boxes with their numbers and levels) and turning the shapes into
// the triangles the GL back end batches.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/gfx.h"

namespace {

gfx::TextRenderer g_small;

void record_grid() {
  const gfx::Rgba fond(0, 0, 0), ligne(1, 1, 1), fader(1, 0.4f, 0);
  gfx::canvas_fill(fond);
  char t[8];
  for (int c = 1; c <= 512; ++c) {
    const float x = static_cast<float>((c - 1) % 12 * 45), y = static_cast<float>((c - 1) / 12 * 70 + 40);
    gfx::rect_fill(x, y, 40, 60, fader.WithAlpha(0.5f), 4);
    gfx::rect_outline(x, y, 40, 60, ligne, 4, 1);
    std::snprintf(t, sizeof t, "%d", c);
    g_small.Print(t, x + 3, y + 12);
    g_small.Print("100", x + 5, y + 45);
  }
}

void BM_RecordChannelGrid(benchmark::State& state) {
  gfx::use_recorder();
  gfx::text_load(g_small, "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", 10, gfx::Rgba::WHITE);
  for (auto _ : state) {
    gfx::recorder_clear();
    record_grid();
    benchmark::DoNotOptimize(gfx::recorded().cmds.data());
  }
  state.counters["primitives"] = static_cast<double>(gfx::recorded().cmds.size());
}
BENCHMARK(BM_RecordChannelGrid);

void BM_TriangulateChannelGrid(benchmark::State& state) {
  gfx::use_recorder();
  gfx::text_load(g_small, "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", 10, gfx::Rgba::WHITE);
  record_grid();
  const gfx::DrawList& l = gfx::recorded();
  std::vector<gfx::detail::Vertex> v;
  for (auto _ : state) {
    v.clear();
    for (const gfx::DrawCmd& c : l.cmds)
      if (c.kind != gfx::Kind::Text) gfx::detail::shape_triangles(v, l, c);
    benchmark::DoNotOptimize(v.data());
  }
  state.counters["vertices"] = static_cast<double>(v.size());
}
BENCHMARK(BM_TriangulateChannelGrid);

} // namespace

BENCHMARK_MAIN();
