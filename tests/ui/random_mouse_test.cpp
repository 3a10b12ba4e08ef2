// Every window under random mouse input: presses, holds, drags and releases of both buttons
// through the mouse callback as the real input gives them, keys typed to the focused window, the fast input tick's click pass and a
// frame painted on the recorder after each step. Nothing may crash, read outside a table or
// leave the show's selections out of their ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "windows/shell/frame.h"
#include "core/tables/ui.h"
#include "commands/keyboard.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_stack.h"
#include "windows/shell/window_table.h"
#include "ui_fixture.h"

namespace {

constexpr int STEPS = 2000;

class RandomMouse : public uitest::Frame {
 protected:
  void SetUp() override {
    uitest::Frame::SetUp();
    // A click may save or load the show: in a folder of the test's own.
    namespace fs = std::filesystem;
    home = fs::current_path();
    folder = fs::temp_directory_path() / ("random_mouse_" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::current_path(folder);
    std::fill(std::begin(window_opened), std::end(window_opened), 0);
    window_focus_id = 0;
    nbre_fenetre_actives = 0;
    index_ask_confirm = false;
    mouse_button = 0;
    mouse_released = 1;
    im_moving_a_window = false;
    reset_window_positions();
  }
  void TearDown() override {
    my_callback(MOUSE_HOOK_LEFT_UP);
    std::fill(std::begin(window_opened), std::end(window_opened), 0);
    window_focus_id = 0;
    nbre_fenetre_actives = 0;
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
    uitest::Frame::TearDown();
  }
  std::filesystem::path home, folder;
  uitest::KeptWindowOrigins origins;
};

// The hit box of the row at its origin now, widened by a margin all round.
void box_of(const WindowRow& r, int& x0, int& y0, int& x1, int& y1) {
  WindowSize s{r.w, r.h};
  if (r.size) s = r.size();
  x0 = *r.x + r.left - 40;
  y0 = *r.y + r.top - 40;
  x1 = *r.x + r.left + s.w + 40;
  y1 = *r.y + r.top + s.h + 40;
  if (r.hit) {
    x0 = 0;
    y0 = 0;
    x1 = 1400;
    y1 = 900;
  }
}

std::string invariants() {
  std::string bad;
  auto check = [&](bool ok, const char* what) {
    if (!ok) bad += std::string(what) + " ";
  };
  check(window_focus_id == 0 || window_row(window_focus_id), "focus");
  for (int s = 0; s < NB_WINDOW_SLOTS; s++) check(window_opened[s] == 0 || window_row(window_opened[s]), "stack");
  check(last_ch_selected >= 0 && last_ch_selected <= LAST_CHANNEL, "last channel");
  check(position_onstage >= 0 && position_onstage < NB_MEMORIES, "stage memory");
  check(position_preset >= 0 && position_preset < NB_MEMORIES, "preset memory");
  check(chaser_selected >= 0 && chaser_selected < NB_CHASERS, "chaser");
  check(index_banger_selected >= 0 && index_banger_selected < NB_BANGERS, "banger");
  check(draw_preset_selected >= 0 && draw_preset_selected < NB_DRAW_PRESETS, "draw preset");
  check(echo_selected >= 0 && echo_selected < NB_ECHO_PRESETS, "echo");
  return bad;
}

// One window: opened, then driven by the seed's pointer and buttons.
void drive(int id, uint32_t seed) {
  const WindowRow* r = window_row(id);
  ASSERT_NE(r, nullptr);
  add_a_window(id);
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int focused = 0;
  for (int step = 0; step < STEPS; step++) {
    int x0, y0, x1, y1;
    box_of(*r, x0, y0, x1, y1);
    ui_mouse_override(true, pick(x0, x1), pick(y0, y1));
    switch (pick(0, 9)) {
      case 0: case 1: case 2:
        if (mouse_button == 0) my_callback(MOUSE_HOOK_LEFT_DOWN);
        break;
      case 3: case 4:
        if (mouse_button == 1) my_callback(MOUSE_HOOK_LEFT_UP);
        break;
      case 5:
        my_callback(mouse_R_button ? MOUSE_HOOK_RIGHT_UP : MOUSE_HOOK_RIGHT_DOWN);
        break;
      case 6:
        if (!window_is_open(id)) add_a_window(id);
        else window_bring_to_front(id);
        break;
      case 7: { // a key typed to the focused window, as the keyboard driver buffers it
        const int character = pick(0, 3) ? pick(32, 126) : 0;
        const int shifts = (pick(0, 5) == 0 ? KB_SHIFT_FLAG : 0) | (pick(0, 9) == 0 ? KB_CTRL_FLAG : 0);
        window_feed_key(pick(1, 127) << 8 | character, shifts);
        commandes_clavier();
        break;
      }
      default: break; // held or hovering
    }
    {
      std::lock_guard lock(engine_tick_mutex);
      if (mouse_button == 1 && window_focus_id == id) focused++;
      if (mouse_button == 1 && mouse_released == 0) {
        if (im_moving_a_window == 0) check_graphics_mouse_handling();
        else move_window(window_focus_id);
      }
    }
    if (step % 8 == 0) { // a frame every few steps: the painters read what the clicks changed
      gfx::recorder_clear();
      main_actions_on_screen();
    }
    const std::string bad = invariants();
    ASSERT_TRUE(bad.empty()) << "window " << id << " seed " << seed << " step " << step << ": " << bad;
  }
  EXPECT_GT(focused, 0) << "window " << id << " never took a press";
  my_callback(MOUSE_HOOK_LEFT_UP);
  if (window_is_open(id)) substract_a_window(id);
}

TEST_F(RandomMouse, EveryWindowTakesRandomClicksAndDragsWithoutLeavingItsTables) {
  for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++) {
    if (!window_row(id)) continue;
    SCOPED_TRACE(id);
    drive(id, 20261226u + static_cast<uint32_t>(id));
    if (HasFatalFailure()) return;
  }
}

} // namespace
