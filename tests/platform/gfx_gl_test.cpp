// The GL back end on a real X server (Xvfb started by the test on a free display):
// what is drawn through the kit ends up as pixels where and in the colour asked.
#include "platform/gfx/damage.h"
#include "platform/gfx/gfx.h"
#include "platform/gfx/gfx_internal.h"
#include "platform/xvfb_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Pixel {
  int r, g, b;
};

Pixel at(const gfx::Bitmap& shot, int x, int y) {
  uint8_t p[4] = {0, 0, 0, 0};
  gfx::bitmap_pixel(shot, x, y, p);
  return {p[0], p[1], p[2]};
}

// Runs in a child process: SDL and the GL driver keep their X connection and some memory
// until the process ends, so the child leaves with _exit and the parent reads its verdict.
void draw_and_check();

TEST(GfxGL, ShapesTextClipAndBitmapsReachTheScreen) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(draw_and_check);
}

void draw_and_check() {
  ASSERT_TRUE(gfx::screen_open(320, 240, false, "gfx test")) << gfx::screen_error();
  ASSERT_EQ(gfx::backend(), gfx::Backend::GL);

  gfx::TextRenderer t;
  ASSERT_TRUE(gfx::text_load(t, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 30, gfx::Rgba::WHITE));
  uint8_t blue_px[4 * 16 * 16];
  for (int i = 0; i < 16 * 16; ++i) blue_px[4 * i] = 0, blue_px[4 * i + 1] = 0, blue_px[4 * i + 2] = 255, blue_px[4 * i + 3] = 255;
  gfx::Bitmap blue = gfx::bitmap_from_rgba(16, 16, blue_px);

  gfx::canvas_fill(gfx::Rgba::BLACK);
  gfx::rect_fill(10, 10, 40, 20, gfx::Rgba::RED);
  gfx::rect_fill(60, 10, 40, 40, gfx::Rgba::GREEN, 10);
  gfx::rect_fill(110, 10, 40, 20, gfx::Rgba::WHITE.WithAlpha(0.5f));
  gfx::clip_set(160, 10, 10, 10);
  gfx::rect_fill(160, 10, 40, 40, gfx::Rgba::YELLOW); // only its top-left 10 x 10 shows
  gfx::clip_clear();
  gfx::circle_fill(250, 40, 20, gfx::Rgba::RED);
  const gfx::Point tri[] = {{10, 100}, {60, 100}, {10, 150}};
  gfx::polygon_fill(tri, gfx::Rgba::GREEN);
  gfx::line(100, 120, 200, 120, gfx::Rgba::WHITE, 4);
  gfx::bitmap_draw(blue, 280, 200, 1);
  t.Print("MWH", 20, 220); // three glyphs placed in the atlas during one frame
  gfx::refresh();

  const std::string path = (std::filesystem::temp_directory_path() / ("gfx_gl_" + std::to_string(getpid()) + ".png")).string();
  ASSERT_TRUE(gfx::screen_capture(path.c_str(), 0, 0, 320, 240));
  gfx::Bitmap shot = gfx::bitmap_load(path.c_str());
  ASSERT_TRUE(shot.ok());
  std::filesystem::remove(path);

  // An area reaching past the screen's right edge keeps its size, black beyond the edge.
  ASSERT_TRUE(gfx::screen_capture(path.c_str(), 250, 30, 100, 20));
  gfx::Bitmap past = gfx::bitmap_load(path.c_str());
  std::filesystem::remove(path);
  ASSERT_TRUE(past.ok());
  EXPECT_EQ(past.w, 100);
  EXPECT_EQ(past.h, 20);
  uint8_t px[4];
  ASSERT_TRUE(gfx::bitmap_pixel(past, 0, 10, px)); // the circle at (250, 40)
  EXPECT_EQ(px[0], 255);
  ASSERT_TRUE(gfx::bitmap_pixel(past, 90, 10, px)); // x 340, past the edge
  EXPECT_EQ(px[0] + px[1] + px[2], 0);

  struct Case { const char* what; int x, y, r, g, b; };
  const Case cases[] = {
      {"background", 5, 5, 0, 0, 0},        {"rectangle", 30, 20, 255, 0, 0},
      {"rounded centre", 80, 30, 0, 255, 0}, {"rounded corner cut", 61, 11, 0, 0, 0},
      {"half white", 130, 20, 128, 128, 128}, {"inside clip", 165, 15, 255, 255, 0},
      {"outside clip", 185, 30, 0, 0, 0},    {"circle", 250, 40, 255, 0, 0},
      {"polygon", 20, 110, 0, 255, 0},       {"polygon's empty half", 55, 145, 0, 0, 0},
      {"wide line", 150, 121, 255, 255, 255}, {"bitmap", 288, 208, 0, 0, 255},
  };
  for (const Case& c : cases) {
    const Pixel p = at(shot, c.x, c.y);
    EXPECT_NEAR(p.r, c.r, 3) << c.what;
    EXPECT_NEAR(p.g, c.g, 3) << c.what;
    EXPECT_NEAR(p.b, c.b, 3) << c.what;
  }
  // Each letter left bright pixels in its own column, above the baseline and only there.
  float left = 20;
  for (const char* letter : {"M", "W", "H"}) {
    const float right = left + t.Width(letter);
    int lit = 0, lit_below = 0;
    for (int yy = 190; yy < 240; ++yy)
      for (int xx = static_cast<int>(left) + 1; xx < static_cast<int>(right) - 1; ++xx) {
        const bool on = at(shot, xx, yy).r > 200;
        lit += on && yy <= 220;
        lit_below += on && yy > 221;
      }
    EXPECT_GT(lit, 40) << letter;
    EXPECT_EQ(lit_below, 0) << letter;
    left = right;
  }

  // A frame the same as the one on the screen is not swapped again; a change of a shape or of
  // a picture's pixels is.
  auto frame = [&](float x) {
    gfx::canvas_fill(gfx::Rgba::BLACK);
    gfx::rect_fill(x, 10, 40, 20, gfx::Rgba::RED);
    gfx::bitmap_draw(blue, 280, 200, 1);
    t.Print("MWH", 20, 220);
    gfx::refresh();
  };
  frame(10);
  const int swaps = gfx::frames_swapped();
  frame(10);
  frame(10);
  EXPECT_EQ(gfx::frames_swapped(), swaps) << "unchanged frames";
  frame(11);
  EXPECT_EQ(gfx::frames_swapped(), swaps + 1) << "a shape moved";
  for (int i = 0; i < 16 * 16; ++i) blue_px[4 * i] = 255;
  gfx::bitmap_update(blue, blue_px);
  frame(11);
  EXPECT_EQ(gfx::frames_swapped(), swaps + 2) << "a picture changed";

  gfx::bitmap_free(shot);
  gfx::bitmap_free(blue);
  gfx::screen_close();
  EXPECT_EQ(gfx::backend(), gfx::Backend::Recorder);
}

// A small rounded rectangle at a whole pixel goes to the screen as one quad through a mask, a
// large one as triangles: the corners of both, of the same radius, cover the same pixels, once
// (translucent, a pixel covered twice would be brighter).
void rounded_corners_alike() {
  ASSERT_TRUE(gfx::screen_open(320, 240, false, "gfx corners test")) << gfx::screen_error();
  for (const int r : {2, 3, 5, 10, 16}) {
    const gfx::Rgba c = gfx::Rgba(1, 0.5f, 0.25f, 0.6f);
    gfx::canvas_fill(gfx::Rgba::BLACK);
    gfx::rect_fill(10, 10, 40, 40, c, static_cast<float>(r));   // small: through its mask
    gfx::rect_fill(60, 10, 250, 220, c, static_cast<float>(r)); // large: triangles
    gfx::refresh();
    std::vector<uint8_t> px;
    ASSERT_TRUE(gfx::screen_read(0, 0, 320, 240, px));
    const auto same_block = [&](int ax, int ay, int bx, int by, const char* corner) {
      for (int y = 0; y < r + 2; ++y)
        for (int x = 0; x < r + 2; ++x)
          for (int k = 0; k < 3; ++k)
            ASSERT_EQ(px[((ay + y) * 320 + ax + x) * 4 + k], px[((by + y) * 320 + bx + x) * 4 + k])
                << "radius " << r << ", " << corner << " corner, pixel " << x << ", " << y;
    };
    same_block(9, 9, 59, 9, "top left");
    same_block(49 - r, 9, 309 - r, 9, "top right");
    same_block(9, 49 - r, 59, 229 - r, "bottom left");
    same_block(49 - r, 49 - r, 309 - r, 229 - r, "bottom right");
    EXPECT_EQ(px[(30 * 320 + 30) * 4], px[(100 * 320 + 150) * 4]) << "radius " << r << ": the insides alike";
  }
  gfx::screen_close();
}

// Where the display does not answer, no screen opens: SDL would go on off-screen, drawing
// frames nobody sees on a frame buffer of another kind.
TEST(GfxGL, NoScreenOpensWhereTheDisplayDoesNotAnswer) {
  testx::in_child([] {
    const int d = testx::Xvfb::free_display();
    ASSERT_GT(d, 0);
    setenv("DISPLAY", (":" + std::to_string(d)).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(gfx::screen_open(320, 240, false, "no display test"));
    gfx::screen_close();
  });
}

TEST(GfxGL, SmallRoundedRectanglesCoverThePixelsTheirTrianglesCover) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(rounded_corners_alike);
}

// Translucent rectangles laid one right over another are drawn as one layer of their composed
// colour; the same layers with a command between are blended one by one. Both cover the same
// pixels with colours at most a unit apart, and a later opaque layer shows alone, exactly.
void composed_layers_alike() {
  constexpr int SW = 320, SH = 240;
  ASSERT_TRUE(gfx::screen_open(SW, SH, false, "gfx layers test")) << gfx::screen_error();
  struct Case {
    const char* what;
    float w, h, r;               // r: roundness (a mask up to 128 pixels, triangles beyond)
    std::vector<gfx::Rgba> layers;
    bool opaque_top;
  };
  const gfx::Rgba level(1, 0.75f, 0.2f), fader(0.2f, 0.6f, 1), blink(0, 1, 0.4f);
  const Case cases[] = {
      {"two layers of a cell", 40, 65, 10, {level.WithAlpha(0.37f), fader.WithAlpha(0.21f)}, false},
      {"three layers, the last blinking", 40, 65, 10, {level.WithAlpha(0.5f), fader.WithAlpha(0.5f), blink.WithAlpha(0.2f)}, false},
      {"faint layers", 40, 65, 10, {level.WithAlpha(1 / 510.0f), fader.WithAlpha(3 / 510.0f)}, false},
      {"square corners", 50, 30, 0, {level.WithAlpha(0.6f), fader.WithAlpha(0.3f)}, false},
      {"large, through triangles", 140, 100, 12, {level.WithAlpha(0.45f), blink.WithAlpha(0.35f)}, false},
      {"an opaque layer over a translucent one", 40, 65, 10, {fader.WithAlpha(0.4f), level}, true},
      {"a translucent layer over an opaque one", 40, 65, 10, {level, fader.WithAlpha(0.4f)}, false},
      {"an invisible layer between", 40, 65, 10, {level.WithAlpha(0.4f), blink.WithAlpha(0), fader.WithAlpha(0.3f)}, false},
  };
  for (const Case& c : cases) {
    const float y = 10, composed_x = 10, apart_x = 170;
    gfx::canvas_fill(gfx::Rgba(0.1f, 0.2f, 0.3f));
    for (const gfx::Rgba& layer : c.layers) gfx::rect_fill(composed_x, y, c.w, c.h, layer, c.r);
    for (const gfx::Rgba& layer : c.layers) {
      gfx::rect_fill(apart_x, y, c.w, c.h, layer, c.r);
      gfx::clip_clear(); // a command between: each layer blended by itself
    }
    gfx::refresh();
    std::vector<uint8_t> px;
    ASSERT_TRUE(gfx::screen_read(0, 0, SW, SH, px));
    int worst = 0;
    for (int yy = 0; yy < static_cast<int>(c.h) + 4; ++yy)
      for (int xx = 0; xx < static_cast<int>(c.w) + 4; ++xx)
        for (int k = 0; k < 3; ++k) {
          const int a = px[((8 + yy) * SW + 8 + xx) * 4 + k], b = px[((8 + yy) * SW + 168 + xx) * 4 + k];
          worst = std::max(worst, std::abs(a - b));
          if (c.opaque_top) {
            ASSERT_EQ(a, b) << c.what << ", pixel " << xx << ", " << yy;
          }
        }
    EXPECT_LE(worst, 1) << c.what;
    if (c.r > 4) { // the corners cut: the background's
      for (int k = 0; k < 3; ++k) EXPECT_EQ(px[(10 * SW + 10) * 4 + k], px[(5 * SW + 5) * 4 + k]) << c.what;
    }
  }
  gfx::screen_close();
}

TEST(GfxGL, TranslucentLayersOverOneAnotherShowAsWhenBlendedOneByOne) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(composed_layers_alike);
}

// Shapes of one colour and a shaded triangle in one batch: the triangle keeps its shading.
void shading_kept_beside_flat_shapes() {
  ASSERT_TRUE(gfx::screen_open(320, 240, false, "gfx shading test")) << gfx::screen_error();
  gfx::canvas_fill(gfx::Rgba::BLACK);
  gfx::rect_fill(10, 10, 40, 40, gfx::Rgba::WHITE.WithAlpha(0.5f), 10);
  gfx::triangle_shaded({100, 20}, gfx::Rgba::RED, {300, 20}, gfx::Rgba::GREEN, {100, 220}, gfx::Rgba::BLUE);
  gfx::rect_fill(10, 100, 40, 40, gfx::Rgba::RED);
  gfx::refresh();
  std::vector<uint8_t> px;
  ASSERT_TRUE(gfx::screen_read(0, 0, 320, 240, px));
  const auto rgb = [&](int x, int y) { return std::array<int, 3>{px[(y * 320 + x) * 4], px[(y * 320 + x) * 4 + 1], px[(y * 320 + x) * 4 + 2]}; };
  const auto red = rgb(103, 23), green = rgb(290, 23), blue = rgb(103, 210);
  EXPECT_GT(red[0], 230);
  EXPECT_LT(red[1] + red[2], 25);
  EXPECT_GT(green[1], 220);
  EXPECT_LT(green[0] + green[2], 35);
  EXPECT_GT(blue[2], 220);
  EXPECT_LT(blue[0] + blue[1], 35);
  EXPECT_EQ(rgb(30, 30)[0], 128); // the shapes of one colour as before
  EXPECT_EQ(rgb(30, 120)[0], 255);
  gfx::screen_close();
}

TEST(GfxGL, AShadedTriangleKeepsItsShadingBesideShapesOfOneColour) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(shading_kept_beside_flat_shapes);
}

// Rectangles that lie on the background alone are drawn first, opaque, in their colour composed
// over it: the order the painter asked for holds all the same, whatever lies under or over what.
void painters_order_kept() {
  constexpr int SW = 320, SH = 240;
  ASSERT_TRUE(gfx::screen_open(SW, SH, false, "gfx order test")) << gfx::screen_error();
  gfx::TextRenderer t;
  ASSERT_TRUE(gfx::text_load(t, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 30, gfx::Rgba::WHITE));
  uint8_t white_px[4 * 16 * 16];
  std::fill(std::begin(white_px), std::end(white_px), 255);
  gfx::Bitmap white = gfx::bitmap_from_rgba(16, 16, white_px);
  const gfx::Rgba red = gfx::Rgba::RED, half_black = gfx::Rgba::BLACK.WithAlpha(0.5f);
  const auto text = [&] { t.Print("MWH", 20, 60); }; // white, about 20..75 x 38..60
  const auto cell = [&](gfx::Rgba c, float r) { gfx::rect_fill(15, 30, 70, 40, c, r); };
  struct Case {
    const char* what;
    std::function<void()> draw;
    int lit_max, lit_min; // white pixels in the text's box
    bool red_inside;      // a pixel inside the shape and the text's box is pure red
  };
  const Case cases[] = {
      {"text, then a rectangle over it", [&] { text(); cell(red, 0); }, 0, 0, true},
      {"text, then a rounded rectangle over it", [&] { text(); cell(red, 10); }, 0, 0, true},
      {"a rectangle, then text over it", [&] { cell(red, 0); text(); }, 100000, 40, false},
      {"a rounded rectangle, then text over it", [&] { cell(red, 10); text(); }, 100000, 40, false},
      {"text, then a translucent rectangle over it", [&] { text(); cell(half_black, 0); }, 0, 0, false},
      {"a picture, then a rectangle over it", [&] { gfx::bitmap_draw(white, 32, 42, 1); cell(red, 0); }, 0, 0, true},
      {"a clip elsewhere, text, then a rectangle over it",
       [&] { gfx::clip_set(200, 200, 10, 10); gfx::clip_clear(); text(); cell(red, 10); }, 0, 0, true},
      {"two rectangles over one another", [&] { cell(gfx::Rgba::WHITE, 0); gfx::rect_fill(25, 35, 40, 20, red, 4); }, 100000, 400, true},
  };
  for (const Case& c : cases) {
    gfx::canvas_fill(gfx::Rgba::BLACK);
    c.draw();
    gfx::refresh();
    std::vector<uint8_t> px;
    ASSERT_TRUE(gfx::screen_read(0, 0, SW, SH, px));
    int lit = 0;
    for (int y = 30; y < 70; ++y)
      for (int x = 15; x < 85; ++x) {
        const uint8_t* p = &px[(y * SW + x) * 4];
        lit += p[0] > 200 && p[1] > 200 && p[2] > 200;
      }
    EXPECT_LE(lit, c.lit_max) << c.what;
    EXPECT_GE(lit, c.lit_min) << c.what;
    if (c.red_inside) {
      EXPECT_EQ(px[(50 * SW + 40) * 4], 255) << c.what;
      EXPECT_EQ(px[(50 * SW + 40) * 4 + 1], 0) << c.what;
    }
  }
  gfx::bitmap_free(white);
  gfx::screen_close();
}

TEST(GfxGL, ThePaintersOrderHoldsForShapesLaidOnTheBackground) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(painters_order_kept);
}

// What the kit wrote to its log since the last clear.
std::vector<std::string> g_log;
void keep_line(const char* line) { g_log.push_back(line); }
int lines_with(std::string_view part) {
  return static_cast<int>(std::count_if(g_log.begin(), g_log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// The screen's pixel (x, y) after a frame of a red rectangle on black.
std::array<int, 3> red_rectangle_drawn(int x, int y) {
  gfx::canvas_fill(gfx::Rgba::BLACK);
  gfx::rect_fill(10, 10, 40, 20, gfx::Rgba::RED);
  gfx::refresh();
  std::vector<uint8_t> px;
  EXPECT_TRUE(gfx::screen_read(x, y, 1, 1, px));
  return px.size() < 3 ? std::array<int, 3>{-1, -1, -1} : std::array<int, 3>{px[0], px[1], px[2]};
}

// Opening the screen logs one line naming the pipeline and the way frames reach the window.
void start_up_line_names_pipeline_and_present_mode() {
  gfx::set_log(keep_line);
  struct Case {
    gfx::detail::Present mode;
    bool fixed;
    const char* pipeline;
    const char* shown;
  };
  using gfx::detail::Present;
  const Case cases[] = {
      {Present::CopySub, false, "shader programs", "GLX_MESA_copy_sub_buffer"},
      {Present::Offscreen, false, "shader programs", "an offscreen frame"},
      {Present::Swap, true, "the fixed pipeline (asked for)", "drawn whole and swapped"},
  };
  for (const Case& c : cases) {
    g_log.clear();
    gfx::detail::gl_force_present(c.mode);
    gfx::detail::gl_force_fixed_pipeline(c.fixed);
    ASSERT_TRUE(gfx::screen_open(320, 240, false, "gfx log test")) << gfx::screen_error();
    ASSERT_EQ(gfx::detail::gl_present_mode(), c.mode) << "the X server offers this way of showing frames";
    ASSERT_EQ(lines_with("GL back end: "), 1) << c.shown;
    ASSERT_EQ(g_log.size(), 1u) << g_log.front();
    EXPECT_NE(g_log[0].find(std::string("GL back end: ") + c.pipeline + ";"), std::string::npos) << g_log[0];
    EXPECT_NE(g_log[0].find(c.shown), std::string::npos) << g_log[0];
    EXPECT_NE(g_log[0].find("renderer llvmpipe"), std::string::npos) << g_log[0];
    EXPECT_EQ(red_rectangle_drawn(30, 20), (std::array<int, 3>{255, 0, 0})) << c.shown;
    gfx::screen_close();
  }
  gfx::set_log(nullptr);
}

TEST(GfxGL, OpeningTheScreenLogsThePipelineAndHowFramesAreShown) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(start_up_line_names_pipeline_and_present_mode);
}

// A shader program that does not build is logged with the driver's words, and the fixed pipeline
// draws the same pixels in its place.
void broken_program_logged_and_left() {
  gfx::set_log(keep_line);
  struct Case {
    const char* what;
    const char* source;
    const char* logged;
  };
  const Case cases[] = {
      {"compile", "#version 130\nvoid main() { gl_FragColor = no_such_colour; }\n", "shader program did not compile: "},
      // compiles alone; a program needs a main
      {"link", "#version 130\nvoid colour() { gl_FragColor = gl_Color; }\n", "shader program did not link: "},
  };
  for (const Case& c : cases) {
    g_log.clear();
    gfx::detail::gl_test_fragment_source(c.source);
    ASSERT_TRUE(gfx::screen_open(320, 240, false, "gfx shader test")) << gfx::screen_error();
    EXPECT_FALSE(gfx::detail::gl_has_programs()) << c.what;
    ASSERT_EQ(lines_with(c.logged), 1) << c.what;
    const std::string& failure = *std::find_if(g_log.begin(), g_log.end(), [&](const std::string& l) { return l.find(c.logged) != std::string::npos; });
    EXPECT_NE(failure.find("GL: the untextured shader program"), std::string::npos) << failure;
    const std::string words = failure.substr(failure.find(c.logged) + std::strlen(c.logged));
    EXPECT_NE(words.find("error"), std::string::npos) << c.what << ": the driver's words: " << words;
    EXPECT_EQ(words.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(lines_with("GL back end: the fixed pipeline (the untextured program did not build);"), 1) << c.what;
    EXPECT_EQ(red_rectangle_drawn(30, 20), (std::array<int, 3>{255, 0, 0})) << c.what;
    EXPECT_EQ(red_rectangle_drawn(5, 5), (std::array<int, 3>{0, 0, 0})) << c.what;
    gfx::screen_close();
  }
  gfx::detail::gl_test_fragment_source(nullptr);
  g_log.clear();
  ASSERT_TRUE(gfx::screen_open(320, 240, false, "gfx shader test"));
  EXPECT_TRUE(gfx::detail::gl_has_programs()) << "its own source again";
  EXPECT_EQ(lines_with("did not"), 0);
  gfx::screen_close();
  gfx::set_log(nullptr);
}

TEST(GfxGL, AShaderProgramThatDoesNotBuildIsLoggedAndTheFixedPipelineDraws) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(broken_program_logged_and_left);
}

// A small rounded rectangle whose sides are no longer than its two radii (a stadium, a pill)
// goes through its mask like any other: it shows.
void stadiums_drawn() {
  ASSERT_TRUE(gfx::screen_open(320, 240, false, "gfx stadium test")) << gfx::screen_error();
  struct Case {
    float w, h, r;
  };
  for (const Case& c : {Case{7, 5, 3}, Case{100, 20, 60}, Case{40, 20, 10}, Case{30, 30, 15}}) {
    gfx::canvas_fill(gfx::Rgba::BLACK);
    gfx::rect_fill(10, 10, c.w, c.h, gfx::Rgba::WHITE, c.r);
    gfx::refresh();
    std::vector<uint8_t> px;
    ASSERT_TRUE(gfx::screen_read(0, 0, 320, 240, px));
    const auto lit = [&](int x, int y) { return px[(y * 320 + x) * 4] == 255; };
    const int cx = 10 + static_cast<int>(c.w) / 2, cy = 10 + static_cast<int>(c.h) / 2;
    EXPECT_TRUE(lit(cx, cy)) << c.w << " x " << c.h << ": its centre";
    EXPECT_TRUE(lit(10, cy)) << c.w << " x " << c.h << ": the middle of its left side";
    EXPECT_FALSE(lit(10, 10)) << c.w << " x " << c.h << ": its corner cut";
  }
  gfx::screen_close();
}

TEST(GfxGL, SmallStadiumsThroughTheirMaskShow) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(stadiums_drawn);
}

// A text goes to GL as one quad through a strip of its glyphs as they lie, where it can, and the
// small rounded rectangles among texts through copies of their masks beside the strips: the
// pixels are those of the glyphs drawn one by one and the masks in the glyph atlas, byte for byte.
// Here texts of every kind over a shaded background, translucent, kerned, justified, on two lines,
// with glyphs whose ink meets, off whole pixels, rounded rectangles between and over them, and so
// many large texts that the strips' pages fill, stay full a few frames and are emptied.
void text_through_strips_as_glyph_by_glyph() {
  constexpr int SW = 320, SH = 240;
  testx::Frames by[2];
  int inks_met = 0;
  for (const bool strips : {true, false}) {
    gfx::detail::gl_text_strips(strips, 3); // full strips emptied soon
    ASSERT_TRUE(gfx::screen_open(SW, SH, false, "gfx strips test")) << gfx::screen_error();
    gfx::TextRenderer small, large, slanted;
    ASSERT_TRUE(gfx::text_load(small, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11, gfx::Rgba::WHITE));
    ASSERT_TRUE(gfx::text_load(large, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 40, gfx::Rgba::WHITE));
    ASSERT_TRUE(gfx::text_load(slanted, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf", 26, gfx::Rgba::WHITE));
    by[strips] = testx::frames_read_back(40, true, SW, SH, [&](int f) {
      gfx::canvas_fill(gfx::Rgba(0.1f, 0.15f, 0.2f));
      gfx::rect_gradient(0, 0, SW, SH / 2, gfx::Rgba(0.8f, 0.2f, 0.1f), gfx::Rgba(0.1f, 0.3f, 0.9f), true);
      small.SetColor(gfx::Rgba(1, 1, 0.6f, 0.7f));
      small.Print(std::to_string(f * 7 % 256), 10.4f + f % 3, 20);
      gfx::rect_fill(30, 8 + f % 4, 30, 16, gfx::Rgba(0.9f, 0.5f, 0.1f, 0.6f), 5);
      small.Print("AVAWAY To Ty", 40, 20.6f);
      gfx::rect_fill(60, 12, 22, 12, gfx::Rgba(0.2f, 0.9f, 0.9f, 0.5f), 4);
      gfx::print_justified(small, "un texte justifi\xc3\xa9 sur deux lignes ou plus encore", 10, 40, 120);
      small.Print("deux\nlignes", 150, 40);
      slanted.SetColor(gfx::Rgba(0.2f, 1, 0.4f, 0.9f));
      slanted.Print("ffj fjord /// Wyf", 5, 90);
      large.SetColor(gfx::Rgba(1, 1, 1, f % 2 ? 0.5f : 1.0f));
      gfx::rect_fill(100, 140, 40, 30, gfx::Rgba(1, 1, 1, 0.4f), 8);
      for (int k = 0; k < 10; ++k) large.Print(std::to_string(10000000 + f * 10 + k), -40.0f + 40 * k, 150.0f + 9 * (k % 9));
      if (strips && f == 0) { // glyphs whose ink meets are drawn one by one
        for (const gfx::DrawCmd& c : gfx::recorded().cmds) {
          if (c.kind != gfx::Kind::Text) continue;
          std::vector<int> ink(SW * SH * 4, 0);
          bool met = false;
          gfx::detail::text_glyphs(gfx::recorded(), c, [&](const gfx::detail::Glyph& g, float x, float y) {
            for (int j = 0; j < g.bh; ++j)
              for (int i = 0; i < g.bw; ++i) {
                const int px = static_cast<int>(x) + i + SW, py = static_cast<int>(y) + j + SH;
                if (g.alpha[j * g.bw + i] && px >= 0 && py >= 0 && px < 2 * SW && py < 2 * SH) met |= ink[py * 2 * SW + px]++ > 0;
              }
          });
          inks_met += met;
        }
      }
    });
    gfx::screen_close();
  }
  gfx::detail::gl_text_strips(true);
  EXPECT_GT(inks_met, 0) << "some text has glyphs whose ink meets";
  testx::expect_same_frames(by[true], by[false], SW);
}

TEST(GfxGL, TextThroughStripsShowsWhatItsGlyphsOneByOneShow) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(text_through_strips_as_glyph_by_glyph);
}

// The atlas pages hold white texels whose alpha is the coverage, and grow as they fill: the
// pixels are those of whole pages holding the coverage alone, byte for byte, through the shader
// programs and the fixed pipeline. Here rounded cells laid on the background (their corners
// given back through their masks, a stadium's mask cut), texts over them through strips, kerned
// glyphs one by one, small rounded rectangles among the texts through the masks' copies, shapes
// drawn through the pages; and at every frame texts not seen before, so that the pages grow
// while batches that read them wait, the strips fill, go glyph by glyph and are emptied, and
// large glyphs fill the glyph pages.
void pages_of_coverage_alone_draw_the_same() {
  constexpr int SW = 320, SH = 240;
  setenv("LP_NUM_THREADS", "0", 1); // as the console draws
  gfx::detail::gl_text_strips(true, 7);
  for (const bool fixed : {false, true}) {
    testx::Frames by[2];
    for (const bool alpha_only : {true, false}) {
      gfx::detail::gl_force_fixed_pipeline(fixed);
      gfx::detail::gl_alpha_only_pages(alpha_only);
      ASSERT_TRUE(gfx::screen_open(SW, SH, false, "gfx pages test")) << gfx::screen_error();
      ASSERT_EQ(gfx::detail::gl_has_programs(), !fixed);
      gfx::TextRenderer small, slanted, large;
      ASSERT_TRUE(gfx::text_load(small, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11, gfx::Rgba::WHITE));
      ASSERT_TRUE(gfx::text_load(slanted, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf", 20, gfx::Rgba::WHITE));
      ASSERT_TRUE(gfx::text_load(large, "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 90, gfx::Rgba::WHITE));
      by[alpha_only] = testx::frames_read_back(30, false, SW, SH, [&](int f) {
        gfx::canvas_fill(gfx::Rgba(0.1f, 0.15f, 0.2f));
        for (int i = 0; i < 24; ++i) {
          const float x = 4 + 45.0f * static_cast<float>(i % 7), y = 4 + 70.0f * static_cast<float>(i / 7);
          const int level = (f * 9 + i * 23) % 256;
          if (level > 0) gfx::rect_fill(x, y, 40, 65, gfx::Rgba(0.9f, 0.6f, 0.1f, level / 255.0f / 2), 10);
          if (i % 3 == 0) gfx::rect_fill(x, y, 40, 65, gfx::Rgba(0.2f, 0.4f, 1, 0.3f), 10);
          small.SetColor(gfx::Rgba(1, 1, 1, 1));
          small.Print(std::to_string(i + 1), x + 5, y + 10);
          small.SetColor(gfx::Rgba(1, 0.9f, 0.2f, 0.8f));
          small.Print(std::to_string(level * 100 / 255), x + 5, y + 40);
          if (i % 5 == 2) gfx::rect_fill(x + 22, y + 24, 12, 12, gfx::Rgba(0.3f, 1, 0.4f, 0.7f), 6);
        }
        for (int i = 0; i < 60; ++i) { // new texts
          small.SetColor(gfx::Rgba(0.6f + 0.01f * static_cast<float>(i % 40), 1, 1, 0.9f));
          small.Print("#" + std::to_string(100000 + f * 977 + i * 13) + (i % 2 ? " lux" : " gel"),
                      static_cast<float>(i % 6 * 52), static_cast<float>(150 + i / 6 * 8));
        }
        large.SetColor(gfx::Rgba(1, 0.5f, 1, 0.6f));
        large.Print(std::string(1, static_cast<char>('A' + f % 26)) + static_cast<char>('a' + f * 7 % 26), 170,
                    120);
        gfx::rect_fill(300, 8 + f % 3, 14, 14, gfx::Rgba(1, 0.3f, 0.3f, 0.8f), 7); // a stadium laid alone
        slanted.SetColor(gfx::Rgba(0.2f, 1, 0.4f, 0.9f));
        slanted.Print("AVAWAY ffj", 10, 225);
        gfx::circle_fill(250, 220, 9, gfx::Rgba(1, 1, 1, 0.2f + 0.05f * static_cast<float>(f % 16)));
      });
      gfx::screen_close();
    }
    gfx::detail::gl_alpha_only_pages(false);
    gfx::detail::gl_force_fixed_pipeline(false);
    SCOPED_TRACE(fixed ? "the fixed pipeline" : "the shader programs");
    testx::expect_same_frames(by[false], by[true], SW);
  }
  gfx::detail::gl_text_strips(true);
}

TEST(GfxGL, AtlasPagesOfWhiteTexelsGrownAsTheyFillDrawWhatWholePagesOfCoverageAloneDraw) {
  testx::Xvfb x;
  if (!x.up()) GTEST_SKIP() << "no Xvfb";
  testx::in_child(pages_of_coverage_alone_draw_the_same);
}

} // namespace
