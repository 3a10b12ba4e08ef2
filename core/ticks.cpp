// The tables' lock and the task installing shared by every owner of a periodic task.
// Timer thread (the tasks), main thread (the paint pass), MIDI thread (its events).
#include "core/ticks.h"

#include <atomic>

#include "core/tables/core.h"

std::mutex tables_lock;
std::mutex& engine_tick_mutex = tables_lock;

namespace {
std::atomic<bool> tick_waiting{false};      // a task is blocked on the lock
std::atomic<unsigned> ticks_let_through{0}; // tasks that had to wait, counted once they hold it
bool paint_pass_yields = false;             // main thread only
} // namespace

void lock_tables_for_tick() {
    if (tables_lock.try_lock()) return;
    tick_waiting = true;
    tables_lock.lock();
    tick_waiting = false;
    ticks_let_through.fetch_add(1);
    ticks_let_through.notify_one();
}

bool tables_belong_to_the_ticks() { return init_done; }

void paint_pass_may_yield(bool yes) { paint_pass_yields = yes; }

void let_waiting_ticks_through() {
    if (!paint_pass_yields || !tick_waiting) return;
    // The pass holds the lock, so the waiting task has not got it yet: it takes it as soon as
    // the pass lets go, and the pass goes on once the task has run.
    const unsigned seen = ticks_let_through.load();
    tables_lock.unlock();
    ticks_let_through.wait(seen);
    tables_lock.lock();
}

// ---------------------------------------------------------------------------------------------
// Installing

TickRate every_timer_units(long speed) { return {TIMER_UNITS_PER_SECOND, speed}; }

bool install(timer_proc task, TickRate rate, const char* what, bool (*busy)()) {
    if (timer_task_install_rate(task, rate.calls, rate.seconds, busy)) return true;
    status_printf(">> Timer refused the %s task", what);
    return false;
}
