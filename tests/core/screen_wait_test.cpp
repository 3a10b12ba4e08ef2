// The painter sleeps until something it could draw: a change told before its last frame is paid
// for does not wake it, the first tick after that time does (a fade changes the tables at every
// tick, and each wake costs a pass over the window's events).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/screen_changes.h"

namespace {

using clock_type = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The painter's wait on another thread: until a count differs from what it saw, or 10 s.
struct Painter {
    ScreenCounts seen = screen_counts();
    std::atomic<bool> woken{false};
    std::thread thread;
    Painter() {
        thread = std::thread([this] {
            screen_wait(seen, clock_type::now() + 10s);
            woken = true;
        });
    }
    ~Painter() {
        if (!woken) screen_input_taken(); // never left waiting
        thread.join();
    }
    bool wakes_within(std::chrono::milliseconds bound) const {
        for (const auto end = clock_type::now() + bound; clock_type::now() < end;) {
            if (woken) return true;
            std::this_thread::sleep_for(1ms);
        }
        return woken;
    }
};

TEST(ScreenWait, AChangeBeforeTheFrameIsPaidWaitsForTheFirstTickAfterIt) {
    screen_blink_shown(false); // ticks alone do not wake
    screen_changes_matter_from(clock_type::now() + 300ms);
    Painter painter;
    std::this_thread::sleep_for(20ms); // asleep
    screen_changed();
    EXPECT_FALSE(painter.wakes_within(150ms)) << "woken by a change it could not draw yet";
    std::this_thread::sleep_for(200ms); // past the time
    screen_ticked();
    EXPECT_TRUE(painter.wakes_within(5s)) << "the owed change did not wake it";
}

TEST(ScreenWait, OnceTheFrameIsPaidAChangeWakesAtOnce) {
    screen_blink_shown(false);
    screen_changes_matter_from(clock_type::now());
    Painter painter;
    std::this_thread::sleep_for(20ms);
    screen_changed();
    EXPECT_TRUE(painter.wakes_within(5s));
}

TEST(ScreenWait, InputWakesBeforeTheFrameIsPaid) {
    screen_blink_shown(false);
    screen_changes_matter_from(clock_type::now() + 10s);
    Painter painter;
    std::this_thread::sleep_for(20ms);
    screen_input_taken();
    EXPECT_TRUE(painter.wakes_within(5s));
    screen_changes_matter_from(clock_type::now());
}

// A table only a window reads is a change whenever it changes (the engine is not at rest), but
// one the painter is told of only while that window is shown.
bool window_shown = false;
TEST(WatchedTables, ATableOnlyAWindowReadsIsShownOnlyWhileTheWindowIs) {
    static int always = 0, windowed = 0;
    WatchedTables t{{&always, sizeof always}, {&windowed, sizeof windowed, [] { return window_shown; }}};
    windowed = 1;
    WatchedTables::Change c = t.changed();
    EXPECT_TRUE(c.any);
    EXPECT_FALSE(c.shown) << "the window is closed";
    window_shown = true;
    windowed = 2;
    c = t.changed();
    EXPECT_TRUE(c.any && c.shown);
    EXPECT_TRUE(t.shows(&windowed));
    window_shown = false;
    EXPECT_FALSE(t.shows(&windowed));
    EXPECT_TRUE(t.covers(&windowed));
    always = 1;
    windowed = 3;
    c = t.changed();
    EXPECT_TRUE(c.any && c.shown) << "a painter always there reads the other";
    c = t.changed();
    EXPECT_FALSE(c.any || c.shown);
}

} // namespace
