// Every window's move and close handle stays where a press reaches it: below the channel menu
// bar and on the screen, whoever placed the window (the defaults, an opening, a drag).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/tables/channels.h"
#include "effects/grid.h"
#include "core/tables/faders.h"
#include "core/tables/storage.h"
#include "core/tables/ui.h"
#include "platform/window/window.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_stack.h"
#include "windows/shell/window_table.h"
#include "ui_fixture.h"

namespace {

class Placement : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fill(std::begin(window_opened), std::end(window_opened), 0);
    window_focus_id = 0;
    mouse_button = 0;
    mouse_released = 1;
    im_moving_a_window = false;
    ASSERT_EQ(hauteur_ChannelMenu, 30);
    refresh_hauteur_fenetre_grider(); // the grid window's height, as the show load computes it
  }
  void TearDown() override {
    if (mouse_button) my_callback(MOUSE_HOOK_LEFT_UP);
    ui_mouse_override(false);
    std::fill(std::begin(window_opened), std::end(window_opened), 0);
    largeur_ecran = kept_w;
    hauteur_ecran = kept_h;
  }
  // A press on the move circle's centre starts the drag of the window.
  static bool drag_starts_on_handle(const WindowRow& r) {
    int hx, hy;
    if (!window_handle_point(r.id, hx, hy)) return false;
    ui_mouse_override(true, hx + HANDLE_MOVE_DX, hy);
    my_callback(MOUSE_HOOK_LEFT_DOWN);
    if (window_focus_id == r.id) check_graphics_mouse_handling();
    const bool dragging = im_moving_a_window && window_focus_id == r.id;
    my_callback(MOUSE_HOOK_LEFT_UP);
    return dragging;
  }
  // The handle's cross and "M" below the bar and on the screen.
  static bool reachable(int hx, int hy) {
    return hy - HANDLE_MARKS_ABOVE > hauteur_ChannelMenu && hy + HANDLE_MARKS_BELOW < hauteur_ecran &&
           hx - HANDLE_MARKS_LEFT >= 0 && hx + HANDLE_MARKS_RIGHT < largeur_ecran;
  }
  static constexpr int LOWEST_REACHABLE = 30 + 1 + 6;
  const int kept_w = largeur_ecran, kept_h = hauteur_ecran;
  uitest::KeptWindowOrigins origins;
};

// Defaults, and an origin that puts the handle under the bar, for every window of the table.
TEST_F(Placement, EveryWindowsHandleIsWithinReach) {
  int started[LAST_WINDOW_ID - FIRST_WINDOW_ID + 1][2];
  for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; ++id) {
    started[id - FIRST_WINDOW_ID][0] = *window_row(id)->x; // the value at start stands for no reset
    started[id - FIRST_WINDOW_ID][1] = *window_row(id)->y;
  }
  reset_window_positions();
  for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; ++id) {
    SCOPED_TRACE(id);
    const WindowRow& r = *window_row(id);
    if (!r.handle) continue; // the fader panel moves by its own logic
    const int dx = r.reset_x != ORIGIN_NOT_RESET ? r.reset_x : started[id - FIRST_WINDOW_ID][0];
    const int dy = r.reset_y != ORIGIN_NOT_RESET ? r.reset_y : started[id - FIRST_WINDOW_ID][1];
    int hx, hy;
    ASSERT_TRUE(window_handle_point(id, hx, hy));
    EXPECT_TRUE(reachable(hx, hy)) << hx << "," << hy;
    if (reachable(dx + r.handle_dx, dy + r.handle_dy)) {
      EXPECT_EQ(*r.x, dx); // a default within reach is kept
      EXPECT_EQ(*r.y, dy);
    } else {
      EXPECT_EQ(hy, LOWEST_REACHABLE) << "shifted just enough";
    }

    // Under the bar: an opening brings it down just enough, and the handle then drags it.
    *r.x = dx;
    *r.y = 20 - r.handle_dy;
    add_a_window(id);
    ASSERT_TRUE(window_handle_point(id, hx, hy));
    EXPECT_EQ(hy, LOWEST_REACHABLE);
    EXPECT_EQ(*r.x, dx);
    if (window_row_painted(r) && r.movable) {
      EXPECT_TRUE(drag_starts_on_handle(r));
    }
    substract_a_window(id);
  }
  // The colour mixer's default handle sat at y 19, under the bar.
  reset_window_positions();
  EXPECT_EQ(xtrichro_window, 600);
  EXPECT_EQ(ytrichro_window, 200 + (37 - 19));
  // the page builder's default handle at y 40 is within reach: kept
  EXPECT_EQ(*window_row(WINDOW_REMOTE_BUILDER)->y, 20);
}

// Both sides of each edge: the last reachable place is kept, one pixel past is brought back.
TEST_F(Placement, OnlyPlacesOutOfReachMove) {
  largeur_ecran = 1368;
  hauteur_ecran = 800;
  const WindowRow& r = *window_row(WINDOW_TEMPLATE); // handle at x+20, y+20
  struct { int hx, hy, want_hx, want_hy; } cases[] = {
      {300, 37, 300, 37},     {300, 36, 300, 37},     {300, -200, 300, 37},
      {5, 300, 5, 300},       {4, 300, 5, 300},       {-500, 300, 5, 300},
      {1322, 300, 1322, 300}, {1323, 300, 1322, 300}, {4000, 300, 1322, 300},
      {300, 794, 300, 794},   {300, 795, 300, 794},   {9000, 9000, 1322, 794},
  };
  for (auto c : cases) {
    *r.x = c.hx - r.handle_dx;
    *r.y = c.hy - r.handle_dy;
    EXPECT_EQ(keep_handle_within_reach(r), c.hx != c.want_hx || c.hy != c.want_hy) << c.hx << "," << c.hy;
    EXPECT_EQ(*r.x + r.handle_dx, c.want_hx) << c.hx << "," << c.hy;
    EXPECT_EQ(*r.y + r.handle_dy, c.want_hy) << c.hx << "," << c.hy;
  }
}

// A drag towards the bar stops with the handle just below it; the hue cursor follows the mixer.
TEST_F(Placement, ADragKeepsTheHandleBelowTheBar) {
  reset_window_positions();
  const WindowRow& mixer = *window_row(WINDOW_COLOUR_MIXER);
  add_a_window(mixer.id);
  int hx, hy;
  ASSERT_TRUE(window_handle_point(mixer.id, hx, hy));
  ui_mouse_override(true, hx + HANDLE_MOVE_DX, hy);
  my_callback(MOUSE_HOOK_LEFT_DOWN);
  check_graphics_mouse_handling();
  ASSERT_TRUE(im_moving_a_window);
  ui_mouse_override(true, 700, 31);
  move_window(window_focus_id);
  ASSERT_TRUE(window_handle_point(mixer.id, hx, hy));
  EXPECT_EQ(hy, LOWEST_REACHABLE);
  EXPECT_EQ(xtrichro_window, 700 + mixer.drag_dx);
  EXPECT_NEAR(position_curseur_hue_y, ytrichro_window + std::sin(angle_snap) * 125, 1.0);
  ui_mouse_override(true, 700, 400); // within reach: the drag's own offset
  move_window(window_focus_id);
  EXPECT_EQ(ytrichro_window, 400 + mixer.drag_dy);
  my_callback(MOUSE_HOOK_LEFT_UP);
}

} // namespace
