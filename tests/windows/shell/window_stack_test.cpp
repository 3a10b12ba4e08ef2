// The window stack: opening, closing and raising keep the order, the focus, the shown flags
// and the count; the stack stays whole when several threads change it at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "core/tables/ui.h"
#include "windows/shell/window_stack.h"

namespace {

std::vector<int> front(int n) { return std::vector<int>(window_opened, window_opened + n); }

class Stack : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fill(std::begin(window_opened), std::end(window_opened), 0);
    window_focus_id = 0;
    nbre_fenetre_actives = 0;
    previous_window_focus_id = 0;
  }
};

TEST_F(Stack, OpenCloseAndRaiseKeepOrderFocusAndCount) {
  struct Step { char op; int id; std::vector<int> stack; int focus; int count; };
  // o open, c close, r raise
  const Step steps[] = {
      {'o', 908, {908, 0}, 908, 1},
      {'o', 907, {907, 908, 0}, 907, 2},
      {'o', 913, {913, 907, 908, 0}, 913, 3},
      {'o', 908, {908, 913, 907, 0}, 908, 4}, // already open: to the front, not twice; still counted
      {'r', 907, {907, 908, 913, 0}, 907, 4},
      {'c', 907, {908, 913, 0}, 908, 3},      // the next window takes the focus
      {'c', 999, {908, 913, 0}, 908, 2},      // not open: still counted down
      {'c', 913, {908, 0}, 908, 1},
      {'c', 908, {0}, 0, 0},                   // last one: focus to the background
      {'c', 908, {0}, 0, 0},                   // never below 0
  };
  for (const Step& s : steps) {
    if (s.op == 'o') add_a_window(s.id);
    else if (s.op == 'c') substract_a_window(s.id);
    else EXPECT_EQ(window_bring_to_front(s.id), s.id);
    EXPECT_EQ(front(static_cast<int>(s.stack.size())), s.stack) << s.op << s.id;
    EXPECT_EQ(window_focus_id, s.focus) << s.op << s.id;
    EXPECT_EQ(nbre_fenetre_actives, s.count) << s.op << s.id;
  }
}

TEST_F(Stack, ShownFlagsFollowOpenAndCloseButNotRaise) {
  struct Flag { int id; bool* flag; };
  const Flag flags[] = {{902, &index_trichro_window}, {906, &index_show_faders}, {916, &index_show_main_menu},
                        {923, &index_window_chasers}, {926, &index_grider_window}, {927, &index_my_window},
                        {913, &index_show_echo_window}, {909, &index_window_sequentiel}};
  for (const Flag& f : flags) {
    *f.flag = false;
    window_bring_to_front(f.id);
    EXPECT_FALSE(*f.flag) << f.id;
    add_a_window(f.id);
    EXPECT_TRUE(*f.flag) << f.id;
    substract_a_window(f.id);
    EXPECT_FALSE(*f.flag) << f.id;
  }
  // Arming flags are dropped when their window opens or closes.
  index_affect_chaser_to_dock = true;
  add_a_window(923);
  EXPECT_FALSE(index_affect_chaser_to_dock);
  index_affect_chaser_to_dock = true;
  substract_a_window(923);
  EXPECT_FALSE(index_affect_chaser_to_dock);
}

TEST_F(Stack, ClosingTheConfirmationGivesTheFocusBack) {
  add_a_window(909);
  add_a_window(927);
  previous_window_focus_id = 909;
  index_ask_confirm = true;
  add_a_window(911);
  EXPECT_TRUE(ob_askConfirmWindowIsOpen());
  EXPECT_EQ(window_focus_id, 911);
  substract_a_window(911);
  EXPECT_FALSE(ob_askConfirmWindowIsOpen());
  EXPECT_EQ(window_focus_id, 909); // not the new front window 927
  EXPECT_FALSE(index_ask_confirm);
  EXPECT_EQ(window_who_is_on_top(), 927);
}

TEST_F(Stack, ClosingAWindowDisarmsTheModesAndClosingTheConfirmationItsRequest) {
  add_a_window(926);
  index_do_dock = index_main_clear = true;
  index_affect_echo_to_dock = multiple_direct_chan = true;
  index_false_shift = true;
  substract_a_window(926);
  EXPECT_FALSE(index_do_dock || index_main_clear || index_affect_echo_to_dock || multiple_direct_chan);
  EXPECT_TRUE(index_false_shift); // an ordinary close leaves the latches alone

  gridplayer_to_affect_is = 2;
  std::snprintf(string_confirmation, sizeof string_confirmation, "%s", "Delete Mem 1.0 ?");
  add_a_window(911);
  substract_a_window(911);
  EXPECT_FALSE(index_false_shift);
  EXPECT_EQ(gridplayer_to_affect_is, -1);
  EXPECT_STREQ(string_confirmation, "");
}

TEST_F(Stack, StrayEntriesAreDroppedAndCountedOut) {
  const int32_t loaded[6] = {927, 5, 929, 900, -3, 928};
  std::copy(loaded, loaded + 6, window_opened);
  EXPECT_EQ(check_nbre_opened_windows(), 2);
  window_bring_to_front(916); // drops entries below 900, keeps the rest in order
  EXPECT_EQ(front(5), (std::vector<int>{916, 927, 929, 900, 928}));
  add_a_window(903);          // the cleaner drops 929 (above 928) and keeps 928
  EXPECT_EQ(front(6), (std::vector<int>{903, 916, 927, 0, 900, 928}));
  EXPECT_EQ(check_nbre_opened_windows(), 4);
  reset_window_opened_indexes();
  EXPECT_EQ(check_nbre_opened_windows(), 0);
  EXPECT_EQ(window_who_is_on_top(), 0);
}

TEST_F(Stack, ConcurrentChangesNeverDuplicateOrLoseAWindow) {
  // The mouse callback raises, the ticks open and close, the main thread copies to paint.
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 2000; ++i) {
        const int id = 900 + (t * 7 + i) % 28;
        if (i % 3 == 0) add_a_window(id);
        else if (i % 3 == 1) window_bring_to_front(id);
        else substract_a_window(id);
      }
    });
  bool whole = true;
  threads.emplace_back([&] {
    while (!stop) {
      int32_t copy[NB_WINDOW_SLOTS];
      window_stack_copy(copy);
      bool seen[1000] = {};
      for (int32_t e : copy) {
        if (e == 0) continue;
        if (e < 900 || e > 927 || seen[e]) whole = false;
        else seen[e] = true;
      }
    }
  });
  for (int t = 0; t < 3; ++t) threads[t].join();
  stop = true;
  threads.back().join();
  EXPECT_TRUE(whole);
}

} // namespace
