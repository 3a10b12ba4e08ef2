// The timer thread running every periodic task while the main thread paints the frame and a
// quick save is served: what ThreadSanitizer checks in its tree.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <mutex>
#include <thread>

#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "platform/gfx/gfx.h"
#include "platform/timer/timer.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include "windows/shell/frame.h"
#include "core/messages.h"
#include "core/status.h"

TEST(Threads, TicksRunWhileTheFramePaintsAndTheShowSaves) {
  char tmpl[] = "/tmp/olux_threads_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string root = tmpl;
  mkdir((root + "/saves").c_str(), 0755);
  mkdir((root + "/user").c_str(), 0755);
  std::snprintf(mondirectory, sizeof mondirectory, "%s/", root.c_str());
  std::snprintf(nomduspectacle, sizeof nomduspectacle, "last_save/");
  set_all_saves_indexes_at(true);
  GlobInit();
  gfx::use_recorder();

  ASSERT_TRUE(install_timer_module());
  init_done = true;
  install_periodic_tasks();
  const int ticks_before = actual_time;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  int frames = 0;
  while (std::chrono::steady_clock::now() < end) {
    {
      std::lock_guard<std::mutex> tables(tables_lock); // as the paint loop holds it
      paint_pass_may_yield(true);
      main_actions_on_screen();
      paint_pass_may_yield(false);
      if (++frames == 10) index_do_quick_save = true; // served by the tenth tick meanwhile
    }
    gfx::refresh();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  init_done = false;
  remove_periodic_tasks();
  wait_for_show_save();
  EXPECT_GT(actual_time - ticks_before, 0); // the engine ticked meanwhile (slowly under the sanitizer)
  EXPECT_FALSE(index_do_quick_save);        // and the save was served
  (void)!std::system(("rm -rf '" + root + "'").c_str());
}

TEST(Threads, APaintPassLetsAWaitingTickRunBetweenTwoWindows) {
  std::atomic<bool> ran{false};
  std::unique_lock<std::mutex> tables(tables_lock); // the paint pass
  paint_pass_may_yield(true);
  std::thread tick([&] {
    lock_tables_for_tick();
    ran = true;
    tables_lock.unlock();
  });
  // Windows painted one after another, the pass offering the lock after each.
  for (int window = 0; window < 20000 && !ran; ++window) {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    let_waiting_ticks_through();
  }
  EXPECT_TRUE(ran); // while the pass still holds the lock
  paint_pass_may_yield(false);
  tables.unlock();
  tick.join();
}

// The status line is written by every thread (the ticks, the quit, a load) and read by the
// painter and the remote: a read sees one whole text, never the start of the next over the end
// of the last.
TEST(Threads, TheStatusLineIsReadWholeWhileAnotherThreadWritesIt) {
  const std::string long_text(200, 'A'), short_text = ">>B";
  status_printf("%s", long_text.c_str());
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i) status_printf("%s", (i % 2 ? short_text : long_text).c_str());
    done = true;
  });
  int torn = 0, reads = 0;
  while (!done) {
    char line[STATUS_LINE_SIZE + 1];
    status_line_copy(line);
    const std::string seen = line;
    if (seen != long_text && seen != short_text) ++torn;
    ++reads;
  }
  writer.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}
