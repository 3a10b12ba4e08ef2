// Drawing only what changed: a frame drawn over the one on the screen shows, pixel for pixel,
// what drawing it whole shows, over a long run of frames where shapes move, appear, go, change
// colour, text and clip, pictures change, highlights blink, cells side by side and translucent
// shapes over each other change (damaged boxes that touch and overlap, joined into regions), and
// now and then most of the screen changes at once; and the damage stays near what changed.
#include "platform/gfx/damage.h"
#include "platform/gfx/kept_pixels.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/xvfb_server.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using gfx::detail::Box;

constexpr int W = 320, H = 240;
const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The damage of frame `next` drawn after `shown` (both recorded by the painters given).
std::vector<Box> damage_between(void (*shown)(), void (*next)()) {
  gfx::use_recorder();
  shown();
  gfx::DrawList a = gfx::recorded();
  gfx::recorder_clear();
  next();
  gfx::DrawList b = gfx::recorded();
  gfx::detail::FrameShape sa, sb;
  std::vector<Box> d;
  gfx::detail::frame_damage({}, {}, a, sa, W, H, 16, d);
  gfx::detail::frame_damage(a, sa, b, sb, W, H, 16, d);
  return d;
}

long long area(const std::vector<Box>& d) {
  long long a = 0;
  for (const Box& b : d) a += b.area();
  return a;
}

bool covers(const std::vector<Box>& d, int x, int y) {
  for (const Box& b : d)
    if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
  return false;
}

// The copy of small frames' pixels on a screen whose sides are no whole number of tiles: what it
// was given it knows, in whole tiles within the screen, until told the frame changed there.
TEST(GfxKeptPixels, KnowsWhatItWasGivenInWholeTilesUntilForgotten) {
  using gfx::detail::Box;
  gfx::detail::KeptPixels k;
  k.reset(50, 37);
  const Box corner{45, 30, 50, 37};
  const Box t = k.tiles_around(corner);
  EXPECT_EQ(t, (Box{32, 16, 50, 37})) << "grown to its tiles, cut at the screen's edge";
  EXPECT_FALSE(k.knows(corner));
  std::vector<uint8_t> px(static_cast<size_t>(t.x1 - t.x0) * (t.y1 - t.y0) * 4, 7);
  k.keep(corner, px);
  EXPECT_TRUE(k.knows(corner));
  EXPECT_TRUE(k.knows(Box{33, 17, 40, 20})) << "another box in the same tiles";
  EXPECT_FALSE(k.knows(Box{10, 17, 40, 20}));
  EXPECT_TRUE(k.same(corner, px));
  px[px.size() - 1] = 8;
  EXPECT_FALSE(k.same(corner, px)) << "its last pixel";
  k.forget(Box{49, 36, 50, 37});
  EXPECT_FALSE(k.knows(corner));
  EXPECT_FALSE(k.same(corner, px)) << "nothing known is never the same";
}

TEST(GfxDamage, StaysNearWhatChanged) {
  struct Case {
    const char* what;
    void (*shown)();
    void (*next)();
    long long most;             // damaged pixels at most
    int x, y;                   // a pixel that must be drawn again (-1: none)
  };
  const Case cases[] = {
      {"the same frame", [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(10, 10, 20, 20, gfx::Rgba::RED); },
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(10, 10, 20, 20, gfx::Rgba::RED); }, 0, -1, -1},
      {"a rectangle moved: where it was and where it is",
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(10, 10, 20, 20, gfx::Rgba::RED); gfx::rect_fill(200, 200, 5, 5, gfx::Rgba::BLUE); },
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(40, 10, 20, 20, gfx::Rgba::RED); gfx::rect_fill(200, 200, 5, 5, gfx::Rgba::BLUE); },
       3000, 12, 12},
      {"one shape added among many",
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); for (int i = 0; i < 50; ++i) gfx::rect_fill(6 * i, 100, 4, 4, gfx::Rgba::RED); },
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); for (int i = 0; i < 50; ++i) { gfx::rect_fill(6 * i, 100, 4, 4, gfx::Rgba::RED); if (i == 25) gfx::circle_fill(150, 50, 5, gfx::Rgba::GREEN); } },
       400, 150, 50},
      {"a clip narrowed: the shapes under it",
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::clip_set(0, 0, 100, 100); gfx::rect_fill(0, 0, 80, 80, gfx::Rgba::RED); gfx::clip_clear(); gfx::rect_fill(200, 200, 9, 9, gfx::Rgba::BLUE); },
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::clip_set(0, 0, 50, 100); gfx::rect_fill(0, 0, 80, 80, gfx::Rgba::RED); gfx::clip_clear(); gfx::rect_fill(200, 200, 9, 9, gfx::Rgba::BLUE); },
       8000, 70, 40},
      {"a shape moved under an opaque window drawn after it: nothing",
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(20, 20, 10, 10, gfx::Rgba::RED); gfx::rect_fill(0, 0, 200, 150, gfx::Rgba::BLUE, 15); },
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(30, 40, 10, 10, gfx::Rgba::GREEN); gfx::rect_fill(0, 0, 200, 150, gfx::Rgba::BLUE, 15); },
       0, -1, -1},
      {"a shape half under an opaque window: the half that shows",
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(190, 60, 20, 10, gfx::Rgba::RED); gfx::rect_fill(0, 0, 200, 150, gfx::Rgba::BLUE); },
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(190, 60, 20, 10, gfx::Rgba::GREEN); gfx::rect_fill(0, 0, 200, 150, gfx::Rgba::BLUE); },
       12 * 12, 205, 65},
      {"a shape under a translucent window: all of it",
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(20, 20, 10, 10, gfx::Rgba::RED); gfx::rect_fill(0, 0, 200, 150, gfx::Rgba::BLUE.WithAlpha(0.9f)); },
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(20, 20, 10, 10, gfx::Rgba::GREEN); gfx::rect_fill(0, 0, 200, 150, gfx::Rgba::BLUE.WithAlpha(0.9f)); },
       3000, 25, 25},
      {"a shape over an opaque window: all of it",
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(0, 0, 200, 150, gfx::Rgba::BLUE); gfx::rect_fill(20, 20, 10, 10, gfx::Rgba::RED); },
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); gfx::rect_fill(0, 0, 200, 150, gfx::Rgba::BLUE); gfx::rect_fill(20, 20, 10, 10, gfx::Rgba::GREEN); },
       3000, 25, 25},
      {"the background's colour: all of it",
       [] { gfx::canvas_fill(gfx::Rgba::BLACK); }, [] { gfx::canvas_fill(gfx::Rgba::BLUE); }, W * H, 300, 230},
  };
  for (const Case& c : cases) {
    const std::vector<Box> d = damage_between(c.shown, c.next);
    EXPECT_LE(area(d), c.most) << c.what;
    if (c.x >= 0) {
      EXPECT_TRUE(covers(d, c.x, c.y)) << c.what;
    }
    for (size_t i = 0; i < d.size(); ++i)
      for (size_t j = i + 1; j < d.size(); ++j) EXPECT_FALSE(d[i].meets(d[j])) << c.what << ": boxes overlap";
  }
}

TEST(GfxDamage, JoinedBoxesCoverEveryBoxGivenAndStayFew) {
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    std::vector<Box> in;
    const int n = 1 + static_cast<int>(rng() % 300);
    for (int i = 0; i < n; ++i) {
      const int x = static_cast<int>(rng() % 1300), y = static_cast<int>(rng() % 780);
      in.push_back({x, y, x + 1 + static_cast<int>(rng() % 60), y + 1 + static_cast<int>(rng() % 40)});
    }
    std::vector<Box> out = in;
    gfx::detail::join_boxes(out, 16);
    ASSERT_LE(out.size(), 16u);
    for (const Box& b : in)
      for (int x : {b.x0, b.x1 - 1})
        for (int y : {b.y0, b.y1 - 1}) ASSERT_TRUE(covers(out, x, y)) << "round " << round;
  }
}

// ---- on the GL back end ----

// A scene of shapes the frames change a little at a time.
struct Item {
  int kind = 0;
  float x = 0, y = 0, w = 20, h = 10;
  gfx::Rgba c;
  bool on = true;
  int text = 0;
};

struct Scene {
  std::vector<Item> items;
  // A table of cells side by side (their boxes touch) and a pile of translucent squares, each
  // over the next (their boxes overlap): some of each change colour every frame.
  std::vector<gfx::Rgba> cells, pile;
  // A row of rounded cells side by side, each with two or three translucent layers one right
  // over another (drawn as one) and a number; the layers' alphas change, one goes at times, the
  // first of a cell is sometimes under a clip of its own (not joined), the last sometimes opaque.
  std::vector<std::array<float, 3>> layers;
  gfx::Rgba back = gfx::Rgba(0.1f, 0.1f, 0.2f);
  float clip_x = 40, clip_w = 150;
  int frame = 0;
  // Windows between the items, each over those drawn before it: opaque (now and then not
  // quite), square or rounded, moving at times; the items drawn after them lie over them.
  struct Window {
    float x, y, w, h, r;
    gfx::Rgba c;
  };
  std::vector<Window> windows;
};

constexpr int KINDS = 12;
constexpr int CELLS_ACROSS = 12, CELLS_DOWN = 4;
constexpr float CELL_W = 20, CELL_H = 14;
constexpr int LAYERED_CELLS = 8;

Scene make_scene(std::mt19937& rng) {
  Scene s;
  std::uniform_real_distribution<float> u(0, 1);
  for (int i = 0; i < 60; ++i) {
    Item it;
    it.kind = i % KINDS;
    it.x = u(rng) * (W - 40), it.y = u(rng) * (H - 30);
    it.w = 4 + u(rng) * 50, it.h = 4 + u(rng) * 30;
    it.c = gfx::Rgba(u(rng), u(rng), u(rng), i % 3 == 0 ? 1.0f : 0.3f + 0.6f * u(rng));
    s.items.push_back(it);
  }
  for (int i = 0; i < CELLS_ACROSS * CELLS_DOWN; ++i) s.cells.push_back(gfx::Rgba(u(rng), u(rng), u(rng), 0.4f + 0.6f * u(rng)));
  for (int i = 0; i < 9; ++i) s.pile.push_back(gfx::Rgba(u(rng), u(rng), u(rng), 0.3f + 0.5f * u(rng)));
  for (int i = 0; i < LAYERED_CELLS; ++i) s.layers.push_back({u(rng) * 0.5f, u(rng) * 0.5f, 0});
  s.windows = {{30, 40, 150, 110, 15, gfx::Rgba(0.2f, 0.3f, 0.4f)}, {110.5f, 90, 170, 100, 0, gfx::Rgba(0.4f, 0.2f, 0.1f)}};
  return s;
}

void change(Scene& s, std::mt19937& rng) {
  std::uniform_real_distribution<float> u(0, 1);
  const int n = 1 + static_cast<int>(rng() % 4);
  for (int k = 0; k < n; ++k) {
    Item& it = s.items[rng() % s.items.size()];
    switch (rng() % 6) {
    case 0: it.x += u(rng) * 30 - 15, it.y += u(rng) * 20 - 10; break;     // moved
    case 1: it.c = gfx::Rgba(u(rng), u(rng), u(rng), it.c.a); break;      // recoloured
    case 2: it.on = !it.on; break;                                          // appears or goes
    case 3: it.text++; break;                                               // another text
    case 4: it.w += u(rng) * 10 - 5; break;                                 // resized
    case 5: s.clip_x += u(rng) * 20 - 10, s.clip_w += u(rng) * 20 - 10; break; // the clip
    }
  }
  if (rng() % 23 == 0) s.back = gfx::Rgba(u(rng) * 0.3f, u(rng) * 0.3f, u(rng) * 0.3f);
  const auto recolour = [&](gfx::Rgba& c) { c = gfx::Rgba(u(rng), u(rng), u(rng), c.a); };
  for (int k = static_cast<int>(rng() % 6); k-- > 0;) recolour(s.cells[rng() % s.cells.size()]);
  for (int k = static_cast<int>(rng() % 3); k-- > 0;) recolour(s.pile[rng() % s.pile.size()]);
  for (int k = static_cast<int>(rng() % 5); k-- > 0;) {
    auto& cell = s.layers[rng() % s.layers.size()];
    const int which = static_cast<int>(rng() % 3);
    cell[which] = rng() % 4 == 0 ? 0.0f : which == 2 && rng() % 3 == 0 ? 1.0f : u(rng) * 0.5f;
  }
  for (Scene::Window& win : s.windows) {
    if (rng() % 4 == 0) win.x += u(rng) * 24 - 12, win.y += u(rng) * 16 - 8; // dragged
    if (rng() % 7 == 0) win.c = gfx::Rgba(u(rng) * 0.5f, u(rng) * 0.5f, u(rng) * 0.5f, rng() % 3 ? 1.0f : 0.9f);
  }
  if (rng() % 9 == 0) // most of the screen at once: every item moves
    for (Item& it : s.items) it.x += u(rng) * 6 - 3, it.y += u(rng) * 4 - 2;
  s.frame++;
}

void paint(const Scene& s, const gfx::TextRenderer& t, gfx::Bitmap pic) {
  gfx::canvas_fill(s.back);
  for (size_t i = 0; i < s.items.size(); ++i) {
    if (i % 20 == 19) { // a window over the items so far
      const Scene::Window& win = s.windows[i / 20 % s.windows.size()];
      gfx::rect_fill(win.x, win.y, win.w, win.h, win.c, win.r);
    }
    const Item& it = s.items[i];
    if (!it.on) continue;
    const bool clipped = i % 5 == 0;
    if (clipped) gfx::clip_set(s.clip_x, 20, s.clip_w, 150);
    const gfx::Point p[4] = {{it.x, it.y}, {it.x + it.w, it.y + 3}, {it.x + it.w * 0.7f, it.y + it.h}, {it.x, it.y + it.h * 0.6f}};
    switch (it.kind) {
    case 0: gfx::rect_fill(it.x, it.y, it.w, it.h, it.c); break;
    case 1: gfx::rect_fill(it.x, it.y, it.w, it.h, it.c, 6); break;
    case 2: gfx::rect_outline(it.x, it.y, it.w, it.h, it.c, 4, 2); break;
    case 3: gfx::line(it.x, it.y, it.x + it.w, it.y + it.h, it.c, 3); break;
    case 4: gfx::circle_fill(it.x, it.y, it.h * 0.5f, it.c); break;
    case 5: gfx::ellipse_outline(it.x, it.y, it.w * 0.5f, it.h * 0.5f, it.c, 2, 0.4f); break;
    case 6: gfx::ellipse_slice2(it.x, it.y, it.w * 0.5f, it.h * 0.5f, 2.0f, 1.5f, it.c, gfx::Rgba::WHITE); break;
    case 7: gfx::polygon_fill(p, it.c); break;
    case 8: gfx::triangle_shaded(p[0], it.c, p[1], gfx::Rgba::WHITE, p[2], gfx::Rgba::RED); break;
    case 9: {
      gfx::TextRenderer r = t;
      r.SetColor(it.c);
      r.Print(("level " + std::to_string(it.text * 7 % 101)).c_str(), it.x, it.y + 10);
      break;
    }
    case 10: gfx::bitmap_draw_transformed(pic, it.x, it.y, it.w, it.h, 0.3f, it.c.a); break;
    case 11: gfx::line_stipple(it.x, it.y, it.x + it.w, it.y, it.c, 2, 2, 0x0F0F); break;
    }
    if (clipped) gfx::clip_clear();
  }
  for (int i = 0; i < CELLS_ACROSS * CELLS_DOWN; ++i)
    gfx::rect_fill(4 + CELL_W * static_cast<float>(i % CELLS_ACROSS), 180 + CELL_H * static_cast<float>(i / CELLS_ACROSS),
                   CELL_W, CELL_H, s.cells[i]);
  for (size_t i = 0; i < s.pile.size(); ++i)
    gfx::rect_fill(250 + 6 * static_cast<float>(i), 120 + 5 * static_cast<float>(i), 30, 30, s.pile[i], i % 2 ? 5.0f : 0.0f);
  for (int i = 0; i < LAYERED_CELLS; ++i) {
    const float x = 120 + 22 * static_cast<float>(i), y = 140;
    const auto& cell = s.layers[i];
    const bool own_clip = i % 4 == 1;
    if (own_clip) gfx::clip_set(x, y, 22, 20);
    if (cell[0] > 0) gfx::rect_fill(x, y, 22, 34, gfx::Rgba(1, 0.8f, 0.1f, cell[0]), 6);
    if (own_clip) gfx::clip_clear();
    if (cell[1] > 0) gfx::rect_fill(x, y, 22, 34, gfx::Rgba(0.1f, 0.5f, 1, cell[1]), 6);
    if (cell[2] > 0) gfx::rect_fill(x, y, 22, 34, gfx::Rgba(0, 1, 0.3f, cell[2]), 6);
    gfx::TextRenderer r = t;
    r.Print(std::to_string(i + 1).c_str(), x + 4, y + 12);
  }
  // A blinking highlight: its alpha steps every frame.
  gfx::circle_fill(300, 20, 8, gfx::Rgba::GREEN.WithAlpha(0.2f + 0.05f * static_cast<float>(s.frame % 16)));
}

// The frames of the run; whole: every frame drawn whole.
testx::Frames run_frames(int frames, bool whole, const gfx::TextRenderer& t, gfx::Bitmap pic) {
  gfx::detail::covers_off(whole); // the whole frames as the plain painter's order draws them
  std::mt19937 rng(2024);
  Scene s = make_scene(rng);
  std::vector<uint8_t> px(16 * 16 * 4, 200);
  gfx::bitmap_update(pic, px.data()); // as at the start of the other run
  testx::Frames shots = testx::frames_read_back(frames, whole, W, H, [&](int f) {
    change(s, rng);
    if (f % 7 == 3) { // the picture's pixels change
      for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 13 + f * 29);
      gfx::bitmap_update(pic, px.data());
    }
    paint(s, t, pic);
  });
  gfx::detail::covers_off(false);
  return shots;
}

void same_as_whole_frames(gfx::detail::Present mode) {
  gfx::detail::gl_force_present(mode);
  ASSERT_TRUE(gfx::screen_open(W, H, false, "damage test")) << gfx::screen_error();
  ASSERT_EQ(gfx::detail::gl_present_mode(), mode) << "the X server offers this way of showing frames";
  gfx::TextRenderer t;
  ASSERT_TRUE(gfx::text_load(t, kSans, 14, gfx::Rgba::WHITE));
  std::vector<uint8_t> px(16 * 16 * 4, 200);
  gfx::Bitmap pic = gfx::bitmap_from_rgba(16, 16, px.data());
  constexpr int FRAMES = 120;
  const auto damaged = run_frames(FRAMES, false, t, pic);
  const int shown = gfx::frames_swapped();
  const auto whole = run_frames(FRAMES, true, t, pic);
  testx::expect_same_frames(damaged, whole, W);
  EXPECT_LE(shown, FRAMES); // at most one showing a frame
  gfx::bitmap_free(pic);
  gfx::screen_close();
}

// A frame whose commands differ from the screen's but whose pixels do not is not shown; one
// whose pixels differ is, and the screen then holds each frame's pixels.
void same_pixels_not_shown(gfx::detail::Present mode) {
  gfx::detail::gl_force_present(mode);
  ASSERT_TRUE(gfx::screen_open(W, H, false, "same pixels test")) << gfx::screen_error();
  struct Case {
    const char* what;
    float x;       // the square's left
    float red, a;  // the red and alpha of a faint mark beside it
    gfx::Rgba hidden; // a shape drawn under an opaque one
    float shade;   // the alpha of a black mark on the black, which shows nothing
    bool shown;
  };
  const Case cases[] = {
      {"the first frame", 10, 0, 0, gfx::Rgba::GREEN, 0.5f, true},
      {"the square moved less than a pixel's centre", 10.3f, 0, 0, gfx::Rgba::GREEN, 0.5f, false},
      {"a mark no alpha shows changed colour", 10.3f, 1, 0, gfx::Rgba::GREEN, 0.5f, false},
      {"a shape under an opaque one changed", 10.3f, 1, 0, gfx::Rgba::BLUE, 0.5f, false},
      {"the square moved a pixel", 11.3f, 1, 0, gfx::Rgba::BLUE, 0.5f, true},
      {"the mark shows", 11.3f, 1, 0.5f, gfx::Rgba::BLUE, 0.5f, true},
      {"nothing changed", 11.3f, 1, 0.5f, gfx::Rgba::BLUE, 0.5f, false},
      {"the black mark's alpha changed", 11.3f, 1, 0.5f, gfx::Rgba::BLUE, 0.8f, false},
  };
  for (const Case& c : cases) {
    const int before = gfx::frames_swapped();
    gfx::canvas_fill(gfx::Rgba::BLACK);
    gfx::rect_fill(c.x, 20, 30, 30, gfx::Rgba::RED);
    gfx::rect_fill(100, 20, 8, 10, gfx::Rgba(c.red, 1, 1, c.a));
    gfx::circle_fill(160, 35, 5, c.hidden);
    gfx::rect_fill(150, 25, 20, 20, gfx::Rgba::WHITE);
    gfx::rect_fill(196, 16, 16, 18, gfx::Rgba::BLACK); // so that the mark is blended, not laid
    gfx::rect_fill(200, 20, 8, 10, gfx::Rgba::BLACK.WithAlpha(c.shade));
    gfx::refresh();
    EXPECT_EQ(gfx::frames_swapped() - before, c.shown ? 1 : 0) << c.what;
    std::vector<uint8_t> px;
    ASSERT_TRUE(gfx::screen_read(0, 0, W, H, px));
    const auto red_at = [&](int x) { return px[(25 * W + x) * 4] > 200; };
    const int left = static_cast<int>(std::floor(c.x + 0.5f));
    EXPECT_TRUE(red_at(left) && !red_at(left - 1)) << c.what << ": the square's left edge at " << left;
    for (const int x : {103, 203}) EXPECT_EQ(px[(25 * W + x) * 4 + 3], 255) << c.what << ": the screen shows no alpha";
  }
  gfx::screen_close();
}

// The small frames are compared with a copy kept of their pixels: a large frame drawn without
// it must not leave the copy saying a later small frame there changed nothing. Here the square
// turns blue in a large frame, then red again, the pixels the copy held before.
void copy_forgets_what_a_large_frame_drew(gfx::detail::Present mode) {
  gfx::detail::gl_force_present(mode);
  ASSERT_TRUE(gfx::screen_open(W, H, false, "kept pixels test")) << gfx::screen_error();
  struct Case {
    const char* what;
    gfx::Rgba square;
    bool large, shown;
  };
  const Case cases[] = {
      {"the first frame", gfx::Rgba::BLACK, false, true},
      {"the square, a small frame", gfx::Rgba::RED, false, true},
      {"the square blue in a large frame", gfx::Rgba::BLUE, true, true},
      {"the square red again, a small frame", gfx::Rgba::RED, true, true},
      {"the same again", gfx::Rgba::RED, true, false},
  };
  for (const Case& c : cases) {
    const int before = gfx::frames_swapped();
    gfx::canvas_fill(gfx::Rgba::BLACK);
    gfx::rect_fill(10, 20, 30, 30, c.square);
    if (c.large) gfx::rect_fill(100, 0, 210, 200, gfx::Rgba::WHITE); // more than is compared
    gfx::refresh();
    EXPECT_EQ(gfx::frames_swapped() - before, c.shown ? 1 : 0) << c.what;
  }
  std::vector<uint8_t> px;
  ASSERT_TRUE(gfx::screen_read(0, 0, W, H, px));
  EXPECT_GT(px[(25 * W + 20) * 4], 200);
  EXPECT_LT(px[(25 * W + 20) * 4 + 2], 50) << "the square is red on the screen";
  gfx::screen_close();
}

// A screen that keeps changing is compared only now and then; once it stops, its frames whose
// pixels do not change are again not shown, and the screen holds every frame meanwhile.
void comparing_comes_back_after_a_moving_run(gfx::detail::Present mode) {
  gfx::detail::gl_force_present(mode);
  ASSERT_TRUE(gfx::screen_open(W, H, false, "moving run test")) << gfx::screen_error();
  const auto frame = [](float x) {
    const int before = gfx::frames_swapped();
    gfx::canvas_fill(gfx::Rgba::BLACK);
    gfx::rect_fill(x, 20, 30, 30, gfx::Rgba::RED);
    gfx::refresh();
    std::vector<uint8_t> px;
    EXPECT_TRUE(gfx::screen_read(0, 0, W, H, px));
    const int left = static_cast<int>(std::floor(x + 0.5f));
    const auto red_at = [&](int at) { return px[(25 * W + at) * 4] > 200; };
    EXPECT_TRUE(red_at(left) && !red_at(left - 1)) << "the square's left edge at " << left;
    return gfx::frames_swapped() - before;
  };
  frame(10);
  for (int f = 1; f <= 40; ++f) EXPECT_EQ(frame(10.0f + f), 1) << "moved by a pixel, frame " << f;
  // less than a pixel's centre each frame: the commands change, the pixels do not
  int shown_while_resting = 0;
  for (int f = 1; f <= 16; ++f) shown_while_resting += frame(50.0f + 0.01f * f);
  EXPECT_LE(shown_while_resting, 8);
  for (int f = 1; f <= 24; ++f) EXPECT_EQ(frame(50.2f + 0.01f * f), 0) << "at rest again, frame " << f;
  gfx::screen_close();
}

TEST(GfxDamageGL, AFrameWithTheSamePixelsIsNotShown) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  for (auto mode : {gfx::detail::Present::CopySub, gfx::detail::Present::Offscreen}) {
    testx::in_child([mode] { same_pixels_not_shown(mode); });
    testx::in_child([mode] { copy_forgets_what_a_large_frame_drew(mode); });
    testx::in_child([mode] { comparing_comes_back_after_a_moving_run(mode); });
  }
}

TEST(GfxDamageGL, FramesDrawnOverTheScreenAreTheWholeFramesCopiedBoxByBox) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child([] { same_as_whole_frames(gfx::detail::Present::CopySub); });
}

TEST(GfxDamageGL, FramesDrawnOverTheScreenAreTheWholeFramesThroughAnOffscreenFrame) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child([] { same_as_whole_frames(gfx::detail::Present::Offscreen); });
}

// Parts kept from the frame before (their commands copied, not drawn again by a painter) between
// recorded ones that change: a window that moves over a kept one and away from it (what it hid
// shows again), a window under a kept one that moves, a clip left set by a recorded part that
// changes what a kept part's first commands are drawn under, a kept part over all of them, and a
// part recorded at every frame the same at its start and end but for what lies between (its
// middle changes every other frame, has a command more or fewer, and now and then sets a clip its
// end is drawn under). The whole frames have no parts: nothing is taken from the frame before.
void paint_parts(int f, bool keep, const gfx::TextRenderer& t) {
  const auto part_begin = [keep](int key, bool kept) { return !keep || gfx::part_begin(key, kept); };
  const auto win = [](float x, float y, float w, float h, gfx::Rgba c) { gfx::rect_fill(x, y, w, h, c); };
  if (part_begin(1, f % 6 != 0)) { // the back, recorded again now and then, its colours changed
    gfx::canvas_fill(gfx::Rgba(0.1f, 0.1f, 0.2f));
    for (int i = 0; i < 40; ++i)
      gfx::rect_fill(8 + 30 * static_cast<float>(i % 10), 10 + 22 * static_cast<float>(i / 10), 12, 12,
                     gfx::Rgba(0.2f + 0.02f * static_cast<float>(i), 0.6f, 0.3f + 0.2f * static_cast<float>(f / 6 % 3)));
    gfx::TextRenderer r = t;
    r.Print("under the windows", 20, 120);
  }
  if (part_begin(2, false)) { // a window under the kept one, moving, that leaves a clip set
    win(10 + 12 * static_cast<float>(f % 5), 60, 90, 70, gfx::Rgba(0.5f, 0.2f, 0.1f));
    const gfx::Point steps[] = {{20, 70}, {40, 80}, {60, 70}, {80, 80}}; // as many points as frame f has
    gfx::polyline(std::span<const gfx::Point>(steps, 2 + f % 3), gfx::Rgba::WHITE, 1);
    gfx::clip_set(0, 0, 100 + 20 * static_cast<float>(f / 3 % 4), 240);
  }
  if (part_begin(3, keep)) { // kept: small shapes under the clip left set, then a window
    for (int i = 0; i < 24; ++i) // a row clear of the windows, a row under them
      gfx::rect_fill(30 + 18 * static_cast<float>(i % 12), i < 12 ? 30 : 70 + 6 * static_cast<float>(i % 3), 14, 10,
                     gfx::Rgba(0.9f, 0.8f - 0.02f * static_cast<float>(i), 0.2f));
    gfx::clip_clear();
    win(140, 100, 70, 50, gfx::Rgba(0.2f, 0.4f, 0.6f));
    gfx::TextRenderer r = t;
    r.Print("kept", 150, 130);
    gfx::rect_fill(160, 110, 8, 8, gfx::Rgba::RED);
    const gfx::Point zigzag[] = {{150, 140}, {160, 146}, {170, 140}, {180, 146}};
    gfx::polyline(zigzag, gfx::Rgba::WHITE, 2);
    r.Print("and its line", 150, 160);
  }
  if (part_begin(6, false)) { // its start and end the same at every frame
    for (int i = 0; i < 6; ++i)
      gfx::rect_fill(220 + 14 * static_cast<float>(i), 20, 10, 10, gfx::Rgba(0.4f, 0.9f, 0.5f));
    gfx::rect_fill(220, 40, 20 + 10 * static_cast<float>(f / 2 % 4), 12,
                   gfx::Rgba(0.9f, 0.3f, 0.3f + 0.1f * static_cast<float>(f / 2 % 5)));
    if (f / 2 % 3 == 1) gfx::rect_fill(300, 40, 8, 8, gfx::Rgba::WHITE);
    if (f / 2 % 2 == 1) gfx::clip_set(220, 0, 50, 240);
    for (int i = 0; i < 6; ++i)
      gfx::rect_fill(220 + 14 * static_cast<float>(i), 60 + 4 * static_cast<float>(i % 2), 10, 10,
                     gfx::Rgba(0.5f, 0.5f, 0.9f));
    gfx::TextRenderer r = t;
    r.Print("its end", 230, 90);
    gfx::clip_clear();
  }
  if (part_begin(4, false)) { // a window moving over the kept ones and away
    const float at[] = {20, 130, 200, 60};
    win(at[f % 4], 60 + 8 * static_cast<float>(f % 3), 100, 80, gfx::Rgba(0.3f, 0.3f, 0.3f));
  }
  if (part_begin(5, keep)) { // kept, over every window
    gfx::rect_fill(100, 95, 60, 10, gfx::Rgba(1, 1, 1, 0.5f));
    gfx::TextRenderer r = t;
    r.Print("over", 120, 200);
  }
  if (keep) gfx::part_end();
}

void kept_parts_same_as_whole_frames() {
  ASSERT_TRUE(gfx::screen_open(W, H, false, "kept parts test")) << gfx::screen_error();
  gfx::TextRenderer t;
  ASSERT_TRUE(gfx::text_load(t, kSans, 14, gfx::Rgba::WHITE));
  constexpr int FRAMES = 48;
  const auto kept = testx::frames_read_back(FRAMES, false, W, H, [&](int f) { paint_parts(f, true, t); });
  gfx::detail::covers_off(true); // the whole frames as the plain painter's order draws them
  const auto whole = testx::frames_read_back(FRAMES, true, W, H, [&](int f) { paint_parts(f, false, t); });
  gfx::detail::covers_off(false);
  testx::expect_same_frames(kept, whole, W);
  gfx::screen_close();
}

// The shape of each of those frames as the paint loop finds it (from the frame shown and its
// shape, the two shapes taking turns, now and then a new one in place of the older) is the shape
// found from the frame alone: every command's key, clip, bounds and hidden mark.
TEST(GfxDamage, TheShapeFoundFromTheFrameShownIsTheShapeFoundFromTheFrameAlone) {
  gfx::TextRenderer t;
  ASSERT_TRUE(gfx::text_load(t, kSans, 14, gfx::Rgba::WHITE));
  gfx::use_recorder();
  gfx::detail::FrameShape shapes[2], alone;
  gfx::DrawList shown;
  std::vector<Box> d;
  for (int f = 0; f < 48; ++f) {
    paint_parts(f, true, t);
    gfx::refresh();
    const gfx::DrawList& l = gfx::last_frame();
    gfx::detail::FrameShape& s = shapes[f % 2];
    if (f % 7 == 4) s = gfx::detail::FrameShape{};
    gfx::detail::frame_damage(shown, shapes[(f + 1) % 2], l, s, W, H, 16, d);
    gfx::detail::frame_damage({}, {}, l, alone, W, H, 16, d);
    EXPECT_EQ(s.keys, alone.keys) << "frame " << f;
    EXPECT_EQ(s.clips, alone.clips) << "frame " << f;
    EXPECT_EQ(s.bounds, alone.bounds) << "frame " << f;
    EXPECT_EQ(s.hidden, alone.hidden) << "frame " << f;
    shown = l;
  }
  gfx::use_recorder();
}

TEST(GfxDamageGL, PartsKeptUnderAndOverWindowsThatMoveShowTheWholeFrames) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(kept_parts_same_as_whole_frames);
}

// Where GL has GLSL, frames are drawn through shader programs of ours; without, by the fixed
// pipeline. The two give a frame the same pixels: shapes, layers, text and pictures.
void programs_draw_as_the_fixed_pipeline() {
  setenv("LP_NUM_THREADS", "0", 1); // the rasteriser on the drawing thread, as the console runs it
  testx::Frames by[2];
  for (const bool fixed : {false, true}) {
    gfx::detail::gl_force_fixed_pipeline(fixed);
    ASSERT_TRUE(gfx::screen_open(W, H, false, "pipeline test")) << gfx::screen_error();
    ASSERT_EQ(gfx::detail::gl_has_programs(), !fixed) << "the X server's GL has GLSL 1.30";
    gfx::TextRenderer t;
    ASSERT_TRUE(gfx::text_load(t, kSans, 14, gfx::Rgba::WHITE));
    std::vector<uint8_t> px(16 * 16 * 4, 200);
    gfx::Bitmap pic = gfx::bitmap_from_rgba(16, 16, px.data());
    by[fixed] = run_frames(40, false, t, pic);
    gfx::bitmap_free(pic);
    gfx::screen_close();
  }
  gfx::detail::gl_force_fixed_pipeline(false);
  testx::expect_same_frames(by[0], by[1], W);
}

TEST(GfxDamageGL, ShaderProgramsDrawWhatTheFixedPipelineDraws) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(programs_draw_as_the_fixed_pipeline);
}

} // namespace
