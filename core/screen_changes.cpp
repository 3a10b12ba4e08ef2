#include "core/screen_changes.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {
// Kept out of the program's tables (on the heap): a test compares every byte of those across a
// tick, and these counts are what a tick tells.
struct Counts {
    std::atomic<uint64_t> inputs{0}, changes{0}, ticks{0};
    std::atomic<uint64_t> reads{0}; // the groups told since the paint loop took them
    std::atomic<bool> blink_shown{true};
    std::atomic<uint64_t> ticks_from{0};  // ticks matter from this count on
    std::atomic<int64_t> changes_from{0}; // changes wake the painter from this time on (steady ns)
    std::atomic<bool> change_owed{false}; // a change came before it: the next tick wakes
    std::atomic<int> waiting{0}; // what the painter waits for: 0 nothing (awake), 1 anything, 2 input
    std::atomic<void (*)(int64_t)> wait_until{nullptr};
    std::atomic<void (*)()> wake{nullptr};
    std::mutex wait_lock;
    std::condition_variable woken;
};
Counts& counts() {
    static Counts* c = new Counts;
    return *c;
}
auto& inputs = counts().inputs;
auto& changes = counts().changes;
auto& ticks = counts().ticks;
auto& changed_reads = counts().reads;
auto& blink_shown = counts().blink_shown;
auto& ticks_from = counts().ticks_from;
auto& changes_from = counts().changes_from;
auto& change_owed = counts().change_owed;
auto& waiting = counts().waiting;
auto& waiter = counts().wait_until;
auto& waker = counts().wake;
enum { AWAKE = 0, FOR_ANYTHING = 1, FOR_INPUT = 2 };
auto& wait_lock = counts().wait_lock;
auto& woken = counts().woken;

int64_t steady_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A task holding the tables' lock tells at its end (screen_tell_now): woken at once, the painter
// would only wait for the lock.
thread_local int telling_later = 0;
thread_local bool wake_owed = false;

void wake_now() {
    if (auto w = waker.load()) {
        w();
        return;
    }
    { std::lock_guard<std::mutex> g(wait_lock); } // the painter is waiting or has not looked yet
    woken.notify_all();
}

// Wakes the painter if what it waits for came (the count was raised before: either it sees the
// count before it sleeps, or this sees what it waits for).
void wake(bool input) {
    const int w = waiting.load();
    if (w == AWAKE || (w == FOR_INPUT && !input)) return;
    if (telling_later > 0) {
        wake_owed = true;
        return;
    }
    wake_now();
}
} // namespace

void screen_tell_later(bool later) {
    telling_later += later ? 1 : -1;
    if (telling_later == 0 && wake_owed) {
        wake_owed = false;
        wake_now();
    }
}

void screen_input_taken() {
    inputs.fetch_add(1);
    wake(true);
}
uint64_t screen_inputs() { return inputs.load(); }

void screen_changed(uint64_t reads) {
    // the groups before the count: a painter that sees the count takes them with it
    changed_reads.fetch_or(reads);
    changes.fetch_add(1);
    if (steady_ns() < changes_from.load(std::memory_order_relaxed)) {
        change_owed.store(true);
        return;
    }
    wake(false);
}
uint64_t screen_changes() { return changes.load(); }
uint64_t screen_changed_reads_take() { return changed_reads.exchange(0); }

void screen_ticked() {
    const uint64_t n = ticks.fetch_add(1) + 1;
    const bool owed = change_owed.load(std::memory_order_relaxed) &&
                      steady_ns() >= changes_from.load(std::memory_order_relaxed) &&
                      change_owed.exchange(false);
    if (owed ||
        (blink_shown.load(std::memory_order_relaxed) && n >= ticks_from.load(std::memory_order_relaxed)))
        wake(false);
}
uint64_t screen_ticks() { return ticks.load(); }
void screen_blink_shown(bool any_part) { blink_shown.store(any_part, std::memory_order_relaxed); }
void screen_ticks_matter_from(uint64_t tick) { ticks_from.store(tick, std::memory_order_relaxed); }

void screen_changes_matter_from(std::chrono::steady_clock::time_point t) {
    changes_from.store(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count(),
                       std::memory_order_relaxed);
}

ScreenCounts screen_counts() { return {screen_inputs(), screen_changes(), screen_ticks()}; }

bool screen_ticks_matter(const ScreenCounts& seen, const ScreenCounts& now) {
    return now.ticks != seen.ticks && now.ticks >= ticks_from.load(std::memory_order_relaxed) &&
           blink_shown.load(std::memory_order_relaxed);
}

void screen_use_waiter(void (*wait_until)(int64_t deadline_ns), void (*wake)()) {
    waiter = wait_until;
    waker = wake;
}

ScreenCounts screen_wait(const ScreenCounts& seen, std::chrono::steady_clock::time_point deadline,
                         bool inputs_only) {
    const auto differs = [&] {
        const ScreenCounts now = screen_counts();
        return now.inputs != seen.inputs ||
               (!inputs_only && (now.changes != seen.changes || screen_ticks_matter(seen, now)));
    };
    waiting.store(inputs_only ? FOR_INPUT : FOR_ANYTHING);
    if (auto wait = waiter.load()) {
        // steady_clock is the monotonic clock here, as the waiter's deadline
        const int64_t due =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
        while (!differs() && std::chrono::steady_clock::now() < deadline) wait(due);
    } else {
        std::unique_lock<std::mutex> g(wait_lock);
        woken.wait_until(g, deadline, differs);
    }
    waiting.store(AWAKE);
    return screen_counts();
}

WatchedTables::WatchedTables(std::initializer_list<Group> groups) {
    for (const Group& g : groups)
        for (Table t : g.tables) {
            t.reads = g.reads;
            tables_.push_back(t);
        }
    size_t total = 0;
    for (const Table& t : tables_) total += t.bytes;
    copy_.resize(total);
    changed();
}

WatchedTables::WatchedTables(std::initializer_list<Table> tables) : tables_(tables) {
    size_t total = 0;
    for (const Table& t : tables_) total += t.bytes;
    copy_.resize(total);
    changed();
}

WatchedTables::Change WatchedTables::changed() {
    Change c;
    unsigned char* kept = copy_.data();
    for (const Table& t : tables_) {
        if (std::memcmp(kept, t.at, t.bytes) != 0) {
            std::memcpy(kept, t.at, t.bytes);
            c.any = true;
            if (t.shown == nullptr || t.shown()) {
                c.shown = true;
                c.reads |= t.reads;
            }
        }
        kept += t.bytes;
    }
    return c;
}

namespace {
bool in(const WatchedTables::Table& t, const void* p) {
    const auto* b = static_cast<const unsigned char*>(p);
    const auto* at = static_cast<const unsigned char*>(t.at);
    return b >= at && b < at + t.bytes;
}
} // namespace

bool WatchedTables::covers(const void* p) const {
    return std::any_of(tables_.begin(), tables_.end(), [p](const Table& t) { return in(t, p); });
}

bool WatchedTables::shows(const void* p) const {
    return std::any_of(tables_.begin(), tables_.end(),
                       [p](const Table& t) { return in(t, p) && (t.shown == nullptr || t.shown()); });
}
