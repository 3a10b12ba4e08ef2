// Hit test, mouse callback, handle logic, dragging, the right-click menu and the layout
// snapshot, driven through the mouse callback with the pointer placed by the test.
#include <gtest/gtest.h>

#include <vector>

#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "platform/window/window.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_stack.h"
#include "windows/shell/window_table.h"
#include "ui/ui_fixture.h"

namespace {

std::vector<int> front(int n) { return std::vector<int>(window_opened, window_opened + n); }

class Manager : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fill(std::begin(window_opened), std::end(window_opened), 0);
    window_focus_id = 0;
    nbre_fenetre_actives = 0;
    index_ask_confirm = false;
    mouse_button = 0;
    mouse_released = 1;
    im_moving_a_window = false;
    index_show_main_menu = false;
    index_my_window = false;
    reset_window_positions();
  }
  void TearDown() override { ui_mouse_override(false); }
  void press(int x, int y) {
    ui_mouse_override(true, x, y);
    my_callback(MOUSE_HOOK_LEFT_DOWN);
  }
  void release() { my_callback(MOUSE_HOOK_LEFT_UP); }
  uitest::KeptWindowOrigins origins;
};

TEST_F(Manager, APressGoesToTheFrontMostWindowUnderThePointerAndRaisesIt) {
  add_a_window(927); // my window 100,100 .. 500,350
  add_a_window(916); // main menu 300,200 .. 665,400, in front
  struct Case { int x, y; int focus; bool over; bool channelspace; std::vector<int> stack; };
  const Case cases[] = {
      {350, 250, 916, true, false, {916, 927}},  // both: the front one
      {150, 150, 927, true, false, {927, 916}},  // only the back one: it comes to the front
      {350, 250, 927, true, false, {927, 916}},  // both again: 927 is in front now
      {600, 380, 916, true, false, {916, 927}},
      {300, 380, 0, false, true, {916, 927}},    // the main menu's left edge is not its own
      {301, 380, 916, true, false, {916, 927}},
      {150, 30, 0, false, false, {916, 927}},    // the channel menu bar hits no window
      {559, 500, 0, false, true, {916, 927}},
      {560, 500, 0, false, false, {916, 927}},
  };
  for (const Case& c : cases) {
    press(c.x, c.y);
    EXPECT_EQ(window_focus_id, c.focus) << c.x << "," << c.y;
    EXPECT_EQ(index_over_A_window, c.over) << c.x << "," << c.y;
    EXPECT_EQ(index_over_channelspace, c.channelspace) << c.x << "," << c.y;
    EXPECT_EQ(front(2), c.stack) << c.x << "," << c.y;
    EXPECT_EQ(mouse_button, 1);
    EXPECT_EQ(mouse_released, 0);
    release();
    EXPECT_EQ(mouse_button, 0);
    EXPECT_EQ(mouse_released, 1);
  }
  // While a confirmation is asked every press goes to it.
  add_a_window(911);
  press(150, 150);
  EXPECT_EQ(window_focus_id, 911);
  release();
}

TEST_F(Manager, TheCloseCircleClosesOnlyIfThePointerStayedPut) {
  add_a_window(927);
  const int hx = my_window_x + 20, hy = my_window_y + 20;
  press(hx + 3, hy);
  ui_mouse_override(true, hx + 4, hy); // moved before the tick
  check_graphics_mouse_handling();
  EXPECT_TRUE(window_is_open(927));
  release();
  press(hx + 3, hy);
  check_graphics_mouse_handling();
  EXPECT_FALSE(window_is_open(927));
  EXPECT_FALSE(index_my_window);
  EXPECT_EQ(mouse_released, 1);
  release();
}

TEST_F(Manager, TheMoveCircleDragsTheWindowUntilRelease) {
  add_a_window(927);
  const int hx = my_window_x + 20, hy = my_window_y + 20; // move circle at hx + 40
  press(hx + 40, hy);
  check_graphics_mouse_handling();
  EXPECT_TRUE(im_moving_a_window);
  // The fast tick keeps calling move_window with the focus while the drag runs.
  ui_mouse_override(true, 400, 500);
  move_window(window_focus_id);
  EXPECT_EQ(my_window_x, 400 - 55);
  EXPECT_EQ(my_window_y, 500 - 25);
  release();
  EXPECT_FALSE(im_moving_a_window);
  ui_mouse_override(true, 600, 600);
  move_window(927); // no button: nothing moves
  EXPECT_EQ(my_window_x, 345);
}

// The click dispatch of the input tick alone, with no frame painted, takes a press on the wave
// and the mover (their painters took them) and the patch curve editor's held slider: however
// long the screen takes, a press acts within a tick.
TEST_F(Manager, ThePressActsInTheClickDispatchWithoutAFrame) {
  const struct Case {
    const char* what;
    int id, dx, dy;
    void (*before)();
    bool (*done)();
  } cases[] = {
      {"wave: Affect To Dock", 910, 300, 25, [] { index_affect_wave_to_dock = false; },
       [] { return index_affect_wave_to_dock; }},
      {"mover: bank 2", 924, 355, 12, [] { dock_move_selected = 1; }, [] { return dock_move_selected == 2; }},
      {"patch: the curviness slider", 907, 455 + 30 + 20, 340,
       [] {
         index_menu_curve = index_enable_curve_editing = true;
         index_curve_spline_level = 0;
       },
       [] { return index_curve_spline_level == 20; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    add_a_window(c.id);
    c.before();
    const WindowRow* r = window_row(c.id);
    press(*r->x + c.dx, *r->y + c.dy);
    ASSERT_EQ(window_focus_id, c.id);
    check_graphics_mouse_handling();
    EXPECT_TRUE(c.done());
    release();
    substract_a_window(c.id);
  }
  index_menu_curve = index_enable_curve_editing = false;
}

TEST_F(Manager, ReleaseEndsEveryDrag) {
  dragging_draw = true;
  draw_preset_selected = 2;
  draw_point_is_traced[2] = true;
  dragging_channel_in_echo = true;
  index_moving_fader_space = true;
  press(900, 900);
  release();
  EXPECT_FALSE(dragging_draw);
  EXPECT_FALSE(draw_point_is_traced[2]);
  EXPECT_FALSE(dragging_channel_in_echo);
  EXPECT_FALSE(index_moving_fader_space);
}

TEST_F(Manager, RightClickTogglesTheMainMenuAtThePointer) {
  ui_mouse_override(true, 420, 330);
  my_callback(MOUSE_HOOK_RIGHT_DOWN);
  EXPECT_TRUE(right_click_for_menu);
  do_mouse_right_click_menu();
  EXPECT_TRUE(window_is_open(916));
  EXPECT_EQ(x_mainmenu, 420);
  EXPECT_EQ(y_mainmenu, 330);
  EXPECT_FALSE(right_click_for_menu);
  my_callback(MOUSE_HOOK_RIGHT_UP);
  my_callback(MOUSE_HOOK_RIGHT_DOWN);
  do_mouse_right_click_menu();
  EXPECT_FALSE(window_is_open(916));
}

TEST_F(Manager, SnapshotAndRecallRestoreTheFlagsAndTheFocus) {
  index_type = true;
  index_show_faders = true;
  index_window_chasers = true;
  window_focus_id = 923;
  snapshot_windows();
  close_all_windows();
  EXPECT_FALSE(index_type || index_show_faders || index_window_chasers);
  EXPECT_EQ(window_focus_id, 0);
  recall_windows();
  EXPECT_TRUE(index_type && index_show_faders && index_window_chasers);
  EXPECT_EQ(window_focus_id, 923);
  index_type = false;
}

TEST_F(Manager, ALoadedStackComesBackReversedWithItsFlags) {
  const int32_t loaded[3] = {908, 907, 913};
  std::copy(loaded, loaded + 3, window_opened);
  index_time = index_patch_window = index_show_echo_window = false;
  write_window_indexes_from_list_of_windows();
  EXPECT_TRUE(index_time && index_patch_window && index_show_echo_window);
  initiate_windows();
  EXPECT_EQ(front(4), (std::vector<int>{913, 907, 908, 0}));
  EXPECT_EQ(window_focus_id, 913);
}

} // namespace
