// The GL back end's frame plan, on the CPU alone (no display): translucent rectangles one over
// another compose into one layer, rectangles lying on the screen's fill alone are laid on it in
// the colour the rasteriser would blend, and the round masks hold the pixels their triangles
// cover, with every clear pixel in the corner triangles that give it back to the fill.
#include "platform/gfx/frame_plan.h"
#include "platform/gfx/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using gfx::Rgba;
using gfx::detail::Box;
using gfx::detail::FramePlan;
using gfx::detail::RoundMask;
using gfx::detail::RoundMasks;

constexpr int W = 320, H = 240;

// The atlas of these tests: every mask gets a place, and its pixels are kept to be read.
std::vector<std::vector<uint8_t>> g_placed;
bool place_and_keep(gfx::detail::Glyph& g) {
  g.atlas_page = 0;
  g.ax = static_cast<int>(g_placed.size());
  g_placed.push_back(g.alpha);
  return true;
}
bool refuse(gfx::detail::Glyph&) { return false; }

// The frame recorded by draw, and its shape as the damage finds it.
struct Frame {
  gfx::DrawList list;
  gfx::detail::FrameShape shape;
};
Frame record(void (*draw)()) {
  gfx::use_recorder();
  draw();
  Frame f{gfx::recorded(), {}};
  std::vector<Box> damage;
  gfx::detail::frame_damage({}, {}, f.list, f.shape, W, H, 16, damage);
  return f;
}

void expect_colour(const Rgba& got, const Rgba& want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

TEST(GfxFramePlan, RectanglesRightOverOneAnotherComposeIntoOneLayerOfTheirBlendedColour) {
  struct Case {
    const char* what;
    void (*draw)();
    size_t last; // of the layer from command 1 (0 is the fill)
    Rgba colour;
  };
  const Rgba red(1, 0, 0, 0.5f), blue(0, 0, 1, 0.5f);
  static const Rgba s_red = red, s_blue = blue;
  const Case cases[] = {
      {"two halves: red under blue", [] {
         gfx::canvas_fill(Rgba::BLACK);
         gfx::rect_fill(10, 10, 40, 20, s_red, 4);
         gfx::rect_fill(10, 10, 40, 20, s_blue, 4);
         gfx::rect_fill(10, 10, 40, 20, s_blue, 5); // another shape ends the layer
       }, 2, Rgba(1 / 3.0f, 0, 2 / 3.0f, 0.75f)},
      {"an invisible one between changes nothing", [] {
         gfx::canvas_fill(Rgba::BLACK);
         gfx::rect_fill(10, 10, 40, 20, s_red);
         gfx::rect_fill(10, 10, 40, 20, Rgba(0, 1, 0, 0));
         gfx::rect_fill(10, 10, 40, 20, s_blue);
       }, 3, Rgba(1 / 3.0f, 0, 2 / 3.0f, 0.75f)},
      {"an opaque one on top shows alone", [] {
         gfx::canvas_fill(Rgba::BLACK);
         gfx::rect_fill(10, 10, 40, 20, s_red);
         gfx::rect_fill(10, 10, 40, 20, Rgba::GREEN);
       }, 2, Rgba::GREEN},
      {"moved by a pixel: two layers", [] {
         gfx::canvas_fill(Rgba::BLACK);
         gfx::rect_fill(10, 10, 40, 20, s_red);
         gfx::rect_fill(11, 10, 40, 20, s_blue);
       }, 1, Rgba(1, 0, 0, 0.5f)},
      {"a clip between: two layers", [] {
         gfx::canvas_fill(Rgba::BLACK);
         gfx::rect_fill(10, 10, 40, 20, s_red);
         gfx::clip_clear();
         gfx::rect_fill(10, 10, 40, 20, s_blue);
       }, 1, Rgba(1, 0, 0, 0.5f)},
  };
  for (const Case& c : cases) {
    const Frame f = record(c.draw);
    gfx::DrawCmd layer;
    EXPECT_EQ(gfx::detail::composed_layer(f.list, f.shape, 1, f.list.cmds.size(), layer), c.last) << c.what;
    expect_colour(layer.color, c.colour, c.what);
    EXPECT_EQ(layer.x, 10) << c.what;
  }
}

// Fill, then: [1] a translucent red rectangle alone; [2] a line, [3] a rectangle over it; [4] a
// rectangle off whole pixels; [5] a rounded rectangle alone; [6, 7] two layers alone; [8] a
// rectangle over [1].
void laid_scene() {
  gfx::canvas_fill(Rgba(0.2f, 0.2f, 0.2f));
  gfx::rect_fill(10, 10, 40, 20, Rgba(1, 0, 0, 0.5f));
  gfx::line(80, 10, 180, 10, Rgba::WHITE);
  gfx::rect_fill(90, 0, 80, 30, Rgba::GREEN);
  gfx::rect_fill(200.5f, 10, 20, 20, Rgba::BLUE);
  gfx::rect_fill(200, 100, 40, 30, Rgba::BLUE, 6);
  gfx::rect_fill(10, 100, 30, 30, Rgba(1, 1, 1, 0.5f));
  gfx::rect_fill(10, 100, 30, 30, Rgba(0, 0, 0, 0.5f));
  gfx::rect_fill(20, 15, 10, 10, Rgba::GREEN);
}

TEST(GfxFramePlan, RectanglesAloneOnTheFillAreLaidInTheColourBlendedOverIt) {
  const Frame f = record(laid_scene);
  g_placed.clear();
  RoundMasks masks(place_and_keep);
  FramePlan plan;
  const std::vector<Box> screen{{0, 0, W, H}};
  gfx::detail::plan_frame(f.list, f.shape, screen, W, H, true, masks, plan);
  ASSERT_TRUE(plan.filled_first);
  ASSERT_TRUE(plan.lay);
  EXPECT_EQ(plan.first, 0u);
  // 51 the fill's channel; 255 at alpha 128 over it rounds to 128 + 25 as the rasteriser rounds
  const auto eight = [](int v) { return static_cast<float>(v) / 255; };
  expect_colour(plan.fill_colour, Rgba(eight(51), eight(51), eight(51)), "the fill as written");
  ASSERT_EQ(plan.laid.size(), 3u);
  EXPECT_EQ(plan.laid[0].box, (Box{10, 10, 50, 30}));
  EXPECT_EQ(plan.laid[0].mask, -1);
  expect_colour(plan.laid[0].colour, Rgba(eight(153), eight(25), eight(25)), "red at half over the fill");
  EXPECT_EQ(plan.laid[1].box, (Box{200, 100, 240, 130}));
  ASSERT_GE(plan.laid[1].mask, 0) << "a rounded one through its mask";
  expect_colour(plan.laid[1].colour, Rgba(0, 0, 1), "opaque blue");
  EXPECT_EQ(plan.laid[2].box, (Box{10, 100, 40, 130}));
  // white at half over 51 gives 153; black at half over that gives 76
  expect_colour(plan.laid[2].colour, Rgba(eight(76), eight(76), eight(76)), "two layers");
  const std::vector<bool> laid_commands{false, true, false, false, false, true, true, true, false};
  EXPECT_EQ(plan.is_laid, laid_commands);
  EXPECT_EQ(g_placed.size(), 1u) << "one mask made";

  // Only what meets the damage is laid; a small damage, no shader programs or no opaque fill
  // first lay nothing.
  gfx::detail::plan_frame(f.list, f.shape, {{190, 90, 260, 160}}, W, H, true, masks, plan);
  ASSERT_TRUE(plan.lay);
  ASSERT_EQ(plan.laid.size(), 1u);
  EXPECT_EQ(plan.laid[0].box, (Box{200, 100, 240, 130}));
  gfx::detail::plan_frame(f.list, f.shape, {{0, 0, 40, 40}}, W, H, true, masks, plan);
  EXPECT_FALSE(plan.lay) << "a small damage";
  EXPECT_TRUE(plan.laid.empty());
  gfx::detail::plan_frame(f.list, f.shape, screen, W, H, false, masks, plan);
  EXPECT_FALSE(plan.lay) << "no programs";
  const Frame translucent = record([] {
    gfx::clip_clear();
    gfx::canvas_fill(Rgba(0.2f, 0.2f, 0.2f, 0.5f));
    gfx::rect_fill(10, 10, 40, 20, Rgba::RED);
  });
  gfx::detail::plan_frame(translucent.list, translucent.shape, screen, W, H, true, masks, plan);
  EXPECT_EQ(plan.first, 1u) << "the clip draws nothing";
  EXPECT_FALSE(plan.filled_first);
  EXPECT_FALSE(plan.lay);
}

// Whether the pixel's centre lies strictly inside / outside every triangle of the mesh.
struct Side {
  bool inside = false, on_edge = false;
};
Side side_of(const gfx::detail::Mesh& m, float px, float py) {
  Side s;
  for (size_t k = 0; k + 2 < m.i.size(); k += 3) {
    const gfx::detail::Vertex* v[3] = {&m.v[m.i[k]], &m.v[m.i[k + 1]], &m.v[m.i[k + 2]]};
    float d[3];
    for (int e = 0; e < 3; ++e) {
      const auto* a = v[e];
      const auto* b = v[(e + 1) % 3];
      d[e] = (b->x - a->x) * (py - a->y) - (b->y - a->y) * (px - a->x);
    }
    const bool pos = d[0] > 0 && d[1] > 0 && d[2] > 0, neg = d[0] < 0 && d[1] < 0 && d[2] < 0;
    const bool none_out = (d[0] >= 0 && d[1] >= 0 && d[2] >= 0) || (d[0] <= 0 && d[1] <= 0 && d[2] <= 0);
    if (pos || neg) s.inside = true;
    else if (none_out) s.on_edge = true;
  }
  return s;
}

TEST(GfxFramePlan, RoundMasksHoldWhatTheirTrianglesCoverAndTheirCornersHoldEveryClearPixel) {
  struct Case {
    int w, h, r;
    bool cut; // some pixel clear
  };
  // the last three: their sides no longer than the two radii (a stadium)
  const Case cases[] = {{40, 65, 10, true}, {40, 40, 2, true}, {40, 40, 3, true},   {40, 40, 5, true},
                        {40, 40, 16, true}, {20, 10, 4, true}, {128, 128, 30, true}, {3, 40, 2, false},
                        {7, 5, 3, true},    {100, 20, 60, true}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.w) + " x " + std::to_string(c.h) + " r " + std::to_string(c.r);
    g_placed.clear();
    RoundMasks masks(place_and_keep);
    gfx::DrawCmd rect;
    rect.kind = gfx::Kind::Rect;
    rect.w = static_cast<float>(c.w), rect.h = static_cast<float>(c.h), rect.roundness = static_cast<float>(c.r);
    const int index = masks.of(rect);
    ASSERT_GE(index, 0) << what;
    ASSERT_EQ(g_placed.size(), 1u) << what;
    const RoundMask& m = masks[index];
    const std::vector<uint8_t>& alpha = g_placed[0];
    ASSERT_EQ(alpha.size(), static_cast<size_t>(c.w * c.h)) << what;
    EXPECT_TRUE(m.place.alpha.empty()) << what << ": the atlas holds its pixels";
    gfx::detail::Mesh triangles;
    gfx::detail::shape_triangles(triangles, gfx::DrawList{}, rect);
    int clear = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const bool set = alpha[static_cast<size_t>(y) * c.w + x] != 0;
        const Side s = side_of(triangles, px, py);
        if (s.inside) {
          EXPECT_TRUE(set) << what << ": pixel " << x << ", " << y << " inside the triangles";
        } else if (!s.on_edge) {
          EXPECT_FALSE(set) << what << ": pixel " << x << ", " << y << " outside them";
        }
        if (set) continue;
        ++clear;
        if (!m.in_corners) continue;
        // its corner's triangle holds its centre strictly
        const int k = y * 2 < c.h ? (x * 2 < c.w ? 0 : 1) : (x * 2 < c.w ? 3 : 2);
        int p[3][2];
        RoundMasks::corner_triangle(m, k, p);
        gfx::detail::Mesh corner;
        corner.v = {{float(p[0][0]), float(p[0][1]), 0, 0, {}}, {float(p[1][0]), float(p[1][1]), 0, 0, {}},
                    {float(p[2][0]), float(p[2][1]), 0, 0, {}}};
        corner.i = {0, 1, 2};
        EXPECT_TRUE(side_of(corner, px, py).inside) << what << ": clear pixel " << x << ", " << y << " in corner " << k;
      }
    EXPECT_EQ(clear > 0, c.cut) << what << ": its corners cut";
    EXPECT_TRUE(m.in_corners) << what;
  }
}

TEST(GfxFramePlan, RoundMasksAreMadeOnceASizeForSmallWholeRectanglesAndSoManySizesOnly) {
  g_placed.clear();
  RoundMasks masks(place_and_keep);
  const auto rect = [](float x, float w, float h, float r) {
    gfx::DrawCmd c;
    c.kind = gfx::Kind::Rect;
    c.x = x, c.y = 5, c.w = w, c.h = h, c.roundness = r;
    return c;
  };
  const int first = masks.of(rect(0, 40, 30, 6));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(masks.of(rect(77, 40, 30, 6)), first) << "the same size elsewhere";
  EXPECT_EQ(masks.of(rect(0, 40, 30, 7)), 1) << "another radius";
  EXPECT_EQ(masks.of(rect(0, 40, 30, 25)), masks.of(rect(0, 40, 30, 16))) << "a radius past half the side is the same";
  EXPECT_EQ(masks.of(rect(0.5f, 40, 30, 6)), -1) << "off whole pixels";
  EXPECT_EQ(masks.of(rect(0, 40, 30, 6.5f)), -1) << "a radius off whole pixels";
  EXPECT_EQ(masks.of(rect(0, 129, 30, 6)), -1) << "too wide";
  EXPECT_EQ(masks.of(rect(0, 40, 0, 6)), -1) << "no height";
  const size_t made = g_placed.size();
  EXPECT_EQ(made, 3u);
  for (int w = 1; static_cast<size_t>(w) <= gfx::detail::MASKS_MAX - made; ++w) EXPECT_GE(masks.of(rect(0, w, 9, 3)), 0);
  EXPECT_EQ(masks.of(rect(0, 100, 100, 3)), -1) << "past the last size";
  EXPECT_EQ(masks.of(rect(0, 40, 30, 6)), first) << "those made stay";

  RoundMasks refused(refuse);
  EXPECT_EQ(refused.of(rect(0, 40, 30, 6)), -1) << "the atlas had no room";
  EXPECT_EQ(refused.of(rect(0, 40, 30, 6)), -1) << "asked again";
}

} // namespace
