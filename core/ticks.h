#pragma once
// The tables' lock and the installing of periodic tasks, for every owner of a task: each
// installs its own (install(guarded<task>, rate, what)) and keeps its body. The tasks all run on
// the one timer thread (core/threads.md); every task body is a plain function a test can call
// without a timer.
#include <mutex>

#include "core/screen_changes.h"
#include "core/status.h"
#include "platform/timer/timer.h"

// The tables' lock: the timer thread holds it while a periodic task runs (the engine tick's work
// among them), the main thread while it records a frame (the painters read what the ticks
// write), the MIDI thread for each event's actions (so an action never lands inside a tick).
// Any other thread that writes what a painter reads takes it too. Never wait for the timer or
// the MIDI thread while holding it.
extern std::mutex tables_lock;
extern std::mutex& engine_tick_mutex; // the same lock, under the MIDI thread's name for it

// The periodic tasks take the tables' lock through lock_tables_for_tick (unlock as usual). The
// paint pass holds it while it records (main thread, paint_pass_may_yield(true) meanwhile) and,
// between two windows, lets a task that waits for it run first: a tick waits for one window's
// painter, not for the whole screen.
void lock_tables_for_tick();
// init_done: start-up has written the tables and shut-down has not begun.
bool tables_belong_to_the_ticks();
void paint_pass_may_yield(bool yes);
void let_waiting_ticks_through(); // main thread; does nothing unless the pass said it may yield

// What the timer thread calls: the task holds the tables' lock (the painters read what it
// writes), and nothing thrown by a task may leave it into the timer thread (that would end the
// program in the middle of a show).
// What the task tells the paint loop (core/screen_changes.h) wakes it once the lock is let go.
// Until start-up has written the tables (init_done), and again from the moment shut-down takes
// them back, the tables are start-up's and shut-down's alone: no task runs. The resets and loads
// write whole tables without the lock, and a task that read them meanwhile (to see what changed,
// or to run a key) read them half written.
template <void (*Task)()> void run_caught() {
    try {
        Task();
    } catch (...) { status_printf(">> A periodic task failed and was skipped"); }
}
template <void (*Task)()> void guarded() {
    if (!tables_belong_to_the_ticks()) return;
    screen_tell_later(true);
    {
        lock_tables_for_tick();
        std::lock_guard<std::mutex> tables(tables_lock, std::adopt_lock);
        // shut-down may have taken them while this task waited for the lock
        if (tables_belong_to_the_ticks()) run_caught<Task>();
    }
    screen_tell_later(false);
}

// `calls` every `seconds` seconds, exactly (a speed in timer units is rounded down).
struct TickRate {
    long calls;
    long seconds;
};
constexpr TickRate per_second(long calls) { return {calls, 1}; }
constexpr TickRate per_minute(long calls) { return {calls, 60}; }
TickRate every_timer_units(long speed); // one call every `speed` units of TIMER_CLOCK_HZ

// Installs the task, or changes its rate in place. False (with a status line naming `what`)
// when the timer refused it; the program goes on without it. With busy, the task keeps its rate
// only while busy() says it has work (platform/timer/timer.h); busy reads atomics only.
bool install(timer_proc task, TickRate rate, const char* what, bool (*busy)() = nullptr);
