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

// Calls a task made over the wall-clock time it ran, against what its speed asks.
struct Counted {
  int calls;
  double expected;
};
Counted count_for(std::atomic<int>& calls, long speed, std::chrono::milliseconds span) {
  const int before = calls.load();
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(span);
  const int made = calls.load() - before;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return {made, seconds * 1193181.0 / static_cast<double>(speed)};
}
} // namespace

TEST(TimerThread, RatesHoldAndCallsNeverOverlap) {
  ASSERT_FALSE(timer_task_install(task_a, 4772)); // no thread yet
  ASSERT_TRUE(timer_system_install());
  ASSERT_TRUE(timer_task_install(task_a, 1193181 / 250));
  ASSERT_TRUE(timer_task_install(task_b, 1193181 / 50));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const Counted a = count_for(calls_a, 1193181 / 250, std::chrono::milliseconds(1500));
  const Counted b = count_for(calls_b, 1193181 / 50, std::chrono::milliseconds(1500));
  // a late call is made later, never lost: the count stays within a few calls of the clock
  EXPECT_NEAR(a.calls, a.expected, 4);
  EXPECT_NEAR(b.calls, b.expected, 2);
  EXPECT_EQ(overlaps.load(), 0);

  // a new speed replaces the old one in place
  ASSERT_TRUE(timer_task_install(task_b, 1193181 / 10));
  const Counted slower = count_for(calls_b, 1193181 / 10, std::chrono::milliseconds(1000));
  EXPECT_NEAR(slower.calls, slower.expected, 2);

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
