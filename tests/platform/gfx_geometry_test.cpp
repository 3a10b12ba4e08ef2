// Shapes turned into triangles: filled areas are what the shape covers, outlines stay on the
// shape, dotted lines follow their pattern.
#include "platform/gfx/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
using gfx::Point;
using gfx::detail::Vertex;

float triangles_area(const std::vector<Vertex>& v) {
  float a = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3)
    a += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 1].y - v[i].y) * (v[i + 2].x - v[i].x)) / 2;
  return a;
}

std::vector<Vertex> triangles_of(void (*draw)()) {
  gfx::use_recorder();
  draw();
  std::vector<Vertex> v;
  for (const gfx::DrawCmd& c : gfx::recorded().cmds) gfx::detail::shape_triangles(v, gfx::recorded(), c);
  return v;
}

TEST(GfxGeometry, FilledShapesCoverTheirArea) {
  struct Case { const char* name; void (*draw)(); float area; float tolerance; };
  const Case cases[] = {
      {"rectangle", [] { gfx::rect_fill(10, 10, 40, 20, gfx::Rgba::RED); }, 800, 0.01f},
      // A rounded rectangle loses (4 - pi) r^2 at its corners.
      {"rounded", [] { gfx::rect_fill(0, 0, 40, 20, gfx::Rgba::RED, 5); }, 800 - (4 - 3.14159f) * 25, 5},
      {"over-rounded is a stadium", [] { gfx::rect_fill(0, 0, 40, 20, gfx::Rgba::RED, 50); },
       20 * 20 + 3.14159f * 100, 8},
      {"circle", [] { gfx::circle_fill(0, 0, 30, gfx::Rgba::RED); }, 3.14159f * 900, 30},
      {"half slice", [] { gfx::ellipse_slice(0, 0, 30, 30, 3.14159f, 3.14159f, gfx::Rgba::RED); },
       3.14159f * 450, 20},
      {"concave L", [] {
         const Point l[] = {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}};
         gfx::polygon_fill(l, gfx::Rgba::RED);
       }, 500, 0.01f},
      {"clockwise square", [] {
         const Point s[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
         gfx::polygon_fill(s, gfx::Rgba::RED);
       }, 100, 0.01f},
  };
  for (const Case& c : cases) EXPECT_NEAR(triangles_area(triangles_of(c.draw)), c.area, c.tolerance) << c.name;
}

TEST(GfxGeometry, OutlinesStayOnTheShapeAndRotationKeepsSize) {
  const auto v = triangles_of([] { gfx::rect_outline(100, 100, 50, 30, gfx::Rgba::WHITE, 6, 2); });
  ASSERT_FALSE(v.empty());
  for (const Vertex& p : v) {
    EXPECT_GE(p.x, 98.0f);
    EXPECT_LE(p.x, 152.0f);
    EXPECT_GE(p.y, 98.0f);
    EXPECT_LE(p.y, 132.0f);
  }
  // A turned ellipse keeps its area.
  const float a0 = triangles_area(triangles_of([] { gfx::ellipse_fill(0, 0, 30, 10, gfx::Rgba::RED, 0); }));
  const float a1 = triangles_area(triangles_of([] { gfx::ellipse_fill(0, 0, 30, 10, gfx::Rgba::RED, 1.1f); }));
  EXPECT_NEAR(a0, a1, 1);
}

TEST(GfxGeometry, DottedLinesDrawOnlyTheirOnBits) {
  struct Case { uint16_t pattern; int factor; float on_length; };
  // 64 pixels = four repeats of a 16-bit pattern at factor 1, two at factor 2.
  const Case cases[] = {{0xFFFF, 1, 64}, {0x00FF, 1, 32}, {0x0F0F, 2, 32}, {0x0001, 1, 4}, {0, 1, 0}};
  for (const Case& c : cases) {
    gfx::use_recorder();
    gfx::line_stipple(0, 0, 64, 0, gfx::Rgba::WHITE, 2, c.factor, c.pattern);
    std::vector<Vertex> v;
    gfx::detail::shape_triangles(v, gfx::recorded(), gfx::recorded().cmds[0]);
    EXPECT_NEAR(triangles_area(v), c.on_length * 2, 0.01f) << std::hex << c.pattern;
  }
}

// A quad goes to GL as 4 corners and 6 indices, a fan or a rounded rectangle's bands on their
// outline's corners once each: the back end hands the arrays over as they are.
TEST(GfxGeometry, EachCornerIsWrittenOnceAndTrianglesIndexThem) {
  struct Case { const char* name; void (*draw)(); size_t corners, indices; };
  const Case cases[] = {
      {"rectangle", [] { gfx::rect_fill(10, 10, 40, 20, gfx::Rgba::RED); }, 4, 6},
      {"line", [] { gfx::line(0, 0, 30, 40, gfx::Rgba::RED, 3); }, 4, 6},
      // 3 segments a corner: 16 outline points, 3 bands at the top, 3 at the bottom, 1 between
      {"rounded", [] { gfx::rect_fill(0, 0, 40, 20, gfx::Rgba::RED, 5); }, 16, 7 * 6},
      // 62 segments: the centre and 63 points round
      {"circle", [] { gfx::circle_fill(0, 0, 30, gfx::Rgba::RED); }, 64, 62 * 3},
      {"concave L", [] {
         const Point l[] = {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}};
         gfx::polygon_fill(l, gfx::Rgba::RED);
       }, 6, 4 * 3},
  };
  for (const Case& c : cases) {
    gfx::use_recorder();
    c.draw();
    gfx::detail::Mesh m;
    gfx::detail::shape_triangles(m, gfx::recorded(), gfx::recorded().cmds[0]);
    EXPECT_EQ(m.v.size(), c.corners) << c.name;
    EXPECT_EQ(m.i.size(), c.indices) << c.name;
    for (const uint32_t k : m.i) EXPECT_LT(k, m.v.size()) << c.name;
    // the same triangles as one by one
    std::vector<Vertex> one_by_one;
    gfx::detail::shape_triangles(one_by_one, gfx::recorded(), gfx::recorded().cmds[0]);
    ASSERT_EQ(one_by_one.size(), m.i.size()) << c.name;
    for (size_t k = 0; k < m.i.size(); ++k) EXPECT_EQ(one_by_one[k].x, m.v[m.i[k]].x) << c.name;
  }
  gfx::detail::Mesh quad;
  gfx::detail::push_textured_quad(quad, 5, 6, 7, 8, 0, 0, 1, 1, gfx::Rgba::WHITE);
  EXPECT_EQ(quad.v.size(), 4u) << "a glyph";
  EXPECT_EQ(quad.i, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
}

} // namespace
