// The timer thread: rates held against the monotonic clock, calls serialised, removal final.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/timer/timer.h"

namespace {
std::atomic<int> calls_a{0}, calls_b{0}, inside{0}, overlaps{0};
void task_a() {
  if (inside.fetch_add(1) != 0) overlaps++;
  calls_a++;
  inside--;
}
void task_b() {
  if (inside.fetch_add(1) != 0) overlaps++;
  calls_b++;
  inside--;
}

// A task's calls since its installation against its clock, over a span: never more than were
// due (a call never comes early, nor twice), and every call due by the span's end made once the
// thread has caught up (a late call is made later, never lost). Counted over a window alone, the
// calls due before it and made late inside it read as too many on a loaded machine.
struct Installed {
  std::atomic<int>& calls;
  int calls_then;
  std::chrono::steady_clock::time_point when;
};
Installed install_task(std::atomic<int>& calls, void (*task)(), long speed) {
  Installed i{calls, calls.load(), std::chrono::steady_clock::now()};
  EXPECT_TRUE(timer_task_install(task, speed));
  return i;
}
void expect_on_its_clock(const Installed& i, long speed, std::chrono::milliseconds span) {
  std::this_thread::sleep_for(span);
  const auto end = std::chrono::steady_clock::now();
  const int made = i.calls.load() - i.calls_then;
  const double due = std::chrono::duration<double>(end - i.when).count() * 1193181.0 / static_cast<double>(speed);
  EXPECT_LE(made, due + 1.5) << "calls made before they were due";
  const auto caught_up = [&] { return i.calls.load() - i.calls_then >= due - 1.5; };
  for (int k = 0; k < 500 && !caught_up(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(caught_up()) << (i.calls.load() - i.calls_then) << " calls for " << due << " due: some were lost";
}
} // namespace

TEST(TimerThread, RatesHoldAndCallsNeverOverlap) {
  ASSERT_FALSE(timer_task_install(task_a, 4772)); // no thread yet
  ASSERT_TRUE(timer_system_install());
  const Installed a = install_task(calls_a, task_a, 1193181 / 250);
  const Installed b = install_task(calls_b, task_b, 1193181 / 50);
  expect_on_its_clock(a, 1193181 / 250, std::chrono::milliseconds(1500));
  expect_on_its_clock(b, 1193181 / 50, std::chrono::milliseconds(100));
  EXPECT_EQ(overlaps.load(), 0);

  // a new speed replaces the old one in place
  const Installed slower = install_task(calls_b, task_b, 1193181 / 10);
  expect_on_its_clock(slower, 1193181 / 10, std::chrono::milliseconds(1000));

  timer_task_remove(task_a);
  const int after_remove = calls_a.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(calls_a.load(), after_remove);
  timer_system_remove();
  EXPECT_FALSE(timer_system_ready());
  EXPECT_FALSE(timer_task_install(task_a, 4772));
}

// Deadlines at a rate given as calls per seconds stay on the wall clock whatever the count; a
// speed in timer units is whole units, so 1193181 / 250 (4772.72, kept as 4772) comes early.
TEST(TimerThread, DeadlinesOfARateAreExact) {
  struct Row {
    const char* what;
    long calls, seconds;
    long long start, call, due;
  };
  const Row rows[] = {
      {"engine at 250 a second, a minute", 250, 1, 0, 15'000, 60'000'000'000},
      {"engine at 50 a second, a minute", 50, 1, 0, 3'000, 60'000'000'000},
      {"engine at 250 a second, a day", 250, 1, 0, 21'600'000, 86'400'000'000'000},
      {"MIDI clock at 120 BPM (24 a beat), a minute", 2'880, 60, 0, 2'880, 60'000'000'000},
      {"a third of a second, from a start", 3, 1, 5'000'000'000, 1, 5'333'333'333},
      {"the same minute in 4772 timer units a call: 9 ms early", 1'193'181, 4'772, 0, 15'000, 59'990'898'279},
  };
  for (const Row& r : rows)
    EXPECT_EQ(timer_call_due_ns(r.start, r.call, r.seconds, r.calls), r.due) << r.what;
}
