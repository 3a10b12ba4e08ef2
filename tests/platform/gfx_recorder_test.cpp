// The drawing kit under the recording back end: what painters draw is what a test reads back.
#include "platform/gfx/gfx.h"
#include "core/tables/core.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Draws through the gfx calls while a recorder stands in for the screen, then reads the resulting
// command list back. The drawing tests call use_recorder() first, because they count commands and
// need the list to start empty; refresh() then moves that list into last_frame(). Fonts and
// bitmaps go through the real loaders, so the text tests need this font file on the machine, and
// the image tests write their own files under a temporary directory.
const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The process id keeps parallel runs apart. create_directories accepts a directory that already
// exists, so later calls in one run share the same place.
std::filesystem::path temp_dir() {
  auto d = std::filesystem::temp_directory_path() / ("gfx_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(d);
  return d;
}

TEST(GfxRecorder, KeepsPrimitivesInOrderWithTheirGeometryAndColour) {
  gfx::use_recorder();
  const gfx::Rgba orange(1, 0.4f, 0);
  gfx::canvas_fill(gfx::Rgba::BLACK);
  gfx::clip_set(10, 20, 300, 200);
  gfx::rect_fill(5, 6, 20, 20, orange, 4);
  // Alpha 0.5, roundness 4 and line width 2 all differ, so a swapped argument shows up in the
  // checks on command 3.
  gfx::rect_outline(5, 6, 20, 20, gfx::Rgba::WHITE.WithAlpha(0.5f), 4, 2);
  gfx::line(1, 2, 3, 4, gfx::Rgba::RED, 6);
  gfx::circle_outline(50, 60, 15, gfx::Rgba::GREEN);
  const gfx::Point tri[] = {{0, 0}, {10, 0}, {5, 8}};
  gfx::polygon_fill(tri, gfx::Rgba::BLUE);
  gfx::clip_clear();

  const gfx::DrawList& l = gfx::recorded();
  // Setting and clearing the clip count as commands too, giving eight in all. The assertion stops
  // the test here if the list is shorter, before it gets indexed.
  ASSERT_EQ(l.cmds.size(), 8u);
  const gfx::Kind kinds[] = {gfx::Kind::Fill, gfx::Kind::Clip, gfx::Kind::Rect, gfx::Kind::RectOutline,
                             gfx::Kind::Line, gfx::Kind::CircleOutline, gfx::Kind::Polygon, gfx::Kind::ClipOff};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(l.cmds[i].kind, kinds[i]) << i;
  EXPECT_EQ(l.cmds[2].color, orange);
  EXPECT_FLOAT_EQ(l.cmds[2].roundness, 4);
  EXPECT_FLOAT_EQ(l.cmds[3].color.a, 0.5f);
  EXPECT_FLOAT_EQ(l.cmds[3].width, 2);
  EXPECT_FLOAT_EQ(l.cmds[4].x2, 3);
  EXPECT_FLOAT_EQ(l.cmds[4].width, 6);
  // A circle has no width of its own, so its radius travels in w.
  EXPECT_FLOAT_EQ(l.cmds[5].w, 15);
  // A polygon's corners are reached through the list, not read off the command itself, so pts()
  // has to be asked on the same list that holds the command.
  ASSERT_EQ(l.pts(l.cmds[6]).size(), 3u);
  EXPECT_EQ(l.pts(l.cmds[6])[2], (gfx::Point{5, 8}));

  // A refresh hands the frame over and starts an empty one.
  gfx::refresh();
  EXPECT_TRUE(gfx::recorded().cmds.empty());
  EXPECT_EQ(gfx::last_frame().cmds.size(), 8u);
  EXPECT_EQ(gfx::frames_refreshed(), 1);
}

TEST(GfxRecorder, DegeneratePolygonsAndUnloadedResourcesDrawNothing) {
  gfx::use_recorder();
  const gfx::Point one[] = {{1, 1}};
  const gfx::Point two[] = {{1, 1}, {2, 2}};
  gfx::polygon_fill(two, gfx::Rgba::RED);     // needs three corners
  gfx::polygon_outline(one, gfx::Rgba::RED);  // needs two
  gfx::polyline(one, gfx::Rgba::RED);
  // A renderer that never went through text_load has no font, and printing with it must leave no
  // command behind.
  gfx::TextRenderer none;
  none.Print("lost", 0, 0);
  gfx::bitmap_draw(gfx::Bitmap{}, 0, 0);
  EXPECT_TRUE(gfx::recorded().cmds.empty());
  gfx::polygon_outline(two, gfx::Rgba::RED);  // two corners outline as a segment
  EXPECT_EQ(gfx::count_kind(gfx::recorded(), gfx::Kind::PolygonOutline), 1);
}

TEST(GfxRotation, PositiveAngleTurnsCounterClockwiseOnScreen) {
  // On a y-down screen, a point to the right of the pivot goes up (smaller y) when turned by +90 degrees.
  const gfx::Point p = gfx::rotate_about({10, 0}, {0, 0}, 3.14159265f / 2);
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, -10, 1e-4);
}

TEST(GfxText, PrintRecordsTextPlaceColourAndRendererAndTextIsNotAFormat) {
  gfx::TextRenderer t;
  ASSERT_TRUE(gfx::text_load(t, kSans, 12, gfx::Rgba::WHITE));
  gfx::use_recorder();
  // The font was loaded white, so finding red in the command proves that the colour current at the
  // time of printing is recorded.
  t.SetColor(gfx::Rgba::RED);
  // If this string were used as a printf format, %s and %n would fetch arguments nobody passed. It
  // has to come back character for character.
  t.Print(">> 100% done %s %n", 30, 40);
  const gfx::DrawCmd* c = gfx::find_text(gfx::recorded(), ">> 100% done %s %n");
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->x, 30);
  EXPECT_FLOAT_EQ(c->y, 40);
  EXPECT_EQ(c->color, gfx::Rgba::RED);
  EXPECT_EQ(c->size, 12);
  EXPECT_EQ(c->font, t.font);
  EXPECT_NE(gfx::find_text_containing(gfx::recorded(), "done"), nullptr);
  // find_text compares the whole string, while find_text_containing accepts a part of it.
  EXPECT_EQ(gfx::find_text(gfx::recorded(), "done"), nullptr);
}

TEST(GfxText, MetricsGrowWithTextAndSizeAndFailedLoadsAreReported) {
  gfx::TextRenderer small, big, same;
  ASSERT_TRUE(gfx::text_load(small, kSans, 10, gfx::Rgba::WHITE));
  ASSERT_TRUE(gfx::text_load(big, kSans, 20, gfx::Rgba::WHITE));
  ASSERT_TRUE(gfx::text_load(same, kSans, 10, gfx::Rgba::RED));
  // Colour plays no part in sharing: the red renderer gets the same face as the white one of equal
  // size, yet keeps its own colour.
  EXPECT_EQ(small.font, same.font);  // one face per file and size
  EXPECT_EQ(same.color, gfx::Rgba::RED);
  EXPECT_EQ(small.Width(""), 0);
  EXPECT_GT(small.Width("W"), 0);
  EXPECT_GT(small.Width("WW"), small.Width("W"));
  // Doubling the size only roughly doubles the width. If the big text measured 100, the small one
  // could be anywhere from 42.5 to 57.5.
  EXPECT_NEAR(big.Width("Ombrelux"), 2 * small.Width("Ombrelux"), 0.15 * big.Width("Ombrelux"));
  EXPECT_GT(small.Ascent(), 5);
  EXPECT_GT(small.Descent(), 0);
  EXPECT_FLOAT_EQ(small.Height(), small.Ascent() + small.Descent());
  EXPECT_FLOAT_EQ(small.Width("Ombre\nlux plus long"), small.Width("Ombre")); // the first line
  // Accented text in UTF-8 and in Latin-1 measures the same, broken sequences do not crash.
  EXPECT_FLOAT_EQ(small.Width("\xc3\xa9t\xc3\xa9"), small.Width("\xe9t\xe9"));
  // These are the first two bytes of a three-byte UTF-8 sequence; the cut-off character must still
  // take up some width.
  EXPECT_GT(small.Width("\xe2\x82"), 0);

  const std::string not_font = (temp_dir() / "not_a_font.ttf").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // loader opens it.
  std::ofstream(not_font) << "plain text";
  struct Case { const char* path; int size; };
  const Case bad[] = {{"/nonexistent/doom.ttf", 10}, {not_font.c_str(), 10}, {kSans, 0}, {kSans, -3}, {nullptr, 10}};
  for (const Case& b : bad) {
    gfx::TextRenderer t;
    EXPECT_FALSE(gfx::text_load(t, b.path, b.size, gfx::Rgba::WHITE)) << (b.path ? b.path : "null");
    EXPECT_FALSE(t.IsValid());
    EXPECT_EQ(t.Width("abc"), 0);
  }
}

// A level's text a character longer or shorter in a part recorded at every frame leaves the parts
// kept after it where they lay (the frame being drawn holds them already: they are not copied),
// with their texts as they were; a text that outgrows its room by far, then shrinks far below it,
// moves them each time.
TEST(GfxParts, ATextGrowingByACharacterLeavesTheKeptPartsAfterItInPlace) {
  gfx::TextRenderer t;
  ASSERT_TRUE(gfx::text_load(t, kSans, 12, gfx::Rgba::WHITE));
  gfx::use_recorder();
  const char* const levels[] = {"9", "10", "100", "10", "9", "99", "100"};
  for (int f = 0; f < 14; ++f) {
    const std::string level = f == 10 ? std::string(200, '8') : levels[f % 7];
    if (gfx::part_begin(1, false)) t.Print(level, 10, 20); // recorded at every frame
    if (gfx::part_begin(2, f > 0)) {                      // kept from the first
      t.Print("kept after it", 10, 40);
      gfx::rect_fill(0, 50, 20, 20, gfx::Rgba::RED);
    }
    if (gfx::part_begin(3, f > 0)) t.Print("and another", 10, 60);
    gfx::refresh();
    const gfx::DrawList& l = gfx::last_frame();
    ASSERT_EQ(l.parts.size(), 3u);
    EXPECT_EQ(l.text(l.cmds[0]), level);
    EXPECT_NE(gfx::find_text(l, "kept after it"), nullptr) << "frame " << f;
    EXPECT_NE(gfx::find_text(l, "and another"), nullptr) << "frame " << f;
    for (int k : {1, 2})
      if (f > 0 && f != 10 && f != 11) {
        EXPECT_TRUE(l.parts[k].in_place) << "frame " << f << ", part " << k + 1;
      }
  }
  gfx::use_recorder();
}

TEST(GfxBitmap, ImagesRoundTripThroughFilesAndBadFilesAreRefused) {
  const auto dir = temp_dir();
  std::vector<uint8_t> px(4 * 3 * 2);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 10);
  // Every fourth byte is alpha. Full opacity matters for the JPEG below, which cannot store
  // transparency.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  gfx::Bitmap src = gfx::bitmap_from_rgba(3, 2, px.data());
  ASSERT_TRUE(src.ok());

  // PNG keeps every pixel; the loader reads the size back.
  const std::string png = (dir / "pic.png").string();
  ASSERT_TRUE(gfx::bitmap_save(src, png.c_str()));
  gfx::Bitmap b = gfx::bitmap_load(png.c_str());
  ASSERT_TRUE(b.ok());
  EXPECT_EQ(b.w, 3);
  EXPECT_EQ(b.h, 2);
  uint8_t p[4];
  ASSERT_TRUE(gfx::bitmap_pixel(b, 2, 1, p));
  // Pixel (2, 1) in a picture 3 wide starts at byte (1 * 3 + 2) * 4 = 20.
  EXPECT_EQ(p[0], px[20]);
  EXPECT_FALSE(gfx::bitmap_pixel(b, 3, 0, p));
  EXPECT_FALSE(gfx::bitmap_pixel(b, 0, -1, p));

  // JPEG comes back at its size, its colours near what was saved.
  const std::string jpg = (dir / "pic.jpg").string();
  ASSERT_TRUE(gfx::bitmap_save(src, jpg.c_str()));
  gfx::Bitmap j = gfx::bitmap_load(jpg.c_str());
  ASSERT_TRUE(j.ok());
  EXPECT_EQ(j.w, 3);
  EXPECT_EQ(j.h, 2);
  ASSERT_TRUE(gfx::bitmap_pixel(j, 0, 0, p));
  EXPECT_EQ(p[3], 255);
  gfx::bitmap_free(j);

  gfx::use_recorder();
  gfx::bitmap_draw(b, 7, 8, 0.25f);
  ASSERT_EQ(gfx::recorded().cmds.size(), 1u);
  EXPECT_EQ(gfx::recorded().cmds[0].bitmap, b.id);
  EXPECT_FLOAT_EQ(gfx::recorded().cmds[0].opacity, 0.25f);
  gfx::bitmap_free(b);
  // Freeing also invalidates the caller's handle, which is why the update that follows is refused.
  EXPECT_FALSE(b.ok());
  EXPECT_FALSE(gfx::bitmap_update(b, px.data()));

  const std::string garbage = (dir / "garbage.png").string();
  std::ofstream(garbage) << "\x89PNG not really";
  const std::string truncated_jpg = (dir / "short.jpg").string();
  std::ofstream(truncated_jpg) << "\xff\xd8\xff";
  const std::string bmp = (dir / "huge.bmp").string();
  {
    // A header that claims a 100000 x 100000 picture.
    std::vector<uint8_t> h(54, 0);
    // Sizes are little-endian: a0 86 01 00 reads as 0x186a0, which is 100000. No pixel data
    // follows the 54 header bytes.
    h[0] = 'B', h[1] = 'M', h[10] = 54, h[18] = 0xa0, h[19] = 0x86, h[20] = 0x01, h[22] = 0xa0, h[23] = 0x86,
    h[24] = 0x01, h[28] = 24;
    std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char*>(h.data()), h.size());
  }
  // mondirectory is shared by the whole process, so its value is saved here and put back after the
  // loop. The loop uses EXPECT, not ASSERT, so a failure cannot skip the restore.
  char saved_dir[sizeof mondirectory];
  std::snprintf(saved_dir, sizeof saved_dir, "%s", mondirectory);
  std::snprintf(mondirectory, sizeof mondirectory, "%s/", dir.c_str()); // their refusals are logged there
  for (const std::string& f : {garbage, truncated_jpg, bmp, (dir / "missing.png").string(), png + ".gif"})
    EXPECT_FALSE(gfx::bitmap_load(f.c_str()).ok()) << f;
  std::snprintf(mondirectory, sizeof mondirectory, "%s", saved_dir);
  gfx::bitmap_free(src);
}

} // namespace
