// An engine at rest is passed over, and whatever is told or started wakes it at the next tick:
// the level reaches the DMX output and the screen is told, as from a running engine.
#include <gtest/gtest.h>

#include <functional>

#include "app/timers.h"
#include "bench/full_load_show.h"
#include "core/screen_changes.h"
#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "core/tables/dmx.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"

namespace {

constexpr int CH = 12; // straight patch: channel 12 is dimmer 12

void come_to_rest() {
    full_load_show::fresh_console();
    index_go = index_go_back = index_pause = false; // not part of a reset
    for (int i = 0; i < 5; i++) engine_tick_for_screen();
}

struct Wake {
    const char* what;
    std::function<void()> act; // writes a table as its owner does, and tells as its owner does
    int level;                 // expected on dimmer CH after one tick
};

TEST(EngineRest, AShowAtRestIsPassedOverAndKeepsCounting) {
    come_to_rest();
    ASSERT_TRUE(engine_at_rest());
    const int time = actual_time, moves = ticks_move;
    const uint64_t changes = screen_changes();
    engine_tick_for_screen();
    EXPECT_TRUE(engine_at_rest());
    EXPECT_EQ(actual_time, time + 1);
    EXPECT_EQ(ticks_move, moves + 1);
    EXPECT_EQ(move_current_time, ticks_move);
    EXPECT_EQ(screen_changes(), changes) << "nothing changed, nothing told";
    // The merge is passed over: a write that nobody tells waits for the next thing told.
    bufferSaisie[CH] = 90;
    engine_tick_for_screen();
    EXPECT_EQ(DmxBlock[CH], 0);
    screen_changed();
    engine_tick_for_screen();
    EXPECT_EQ(DmxBlock[CH], 90);
    init_done = false;
}

TEST(EngineRest, WhatIsToldOrStartedReachesTheOutputAtTheNextTick) {
    const Wake cases[] = {
        {"a key typed", [] { bufferSaisie[CH] = 200; screen_input_taken(); }, 200},
        {"a MIDI event on the grand master", [] { bufferSaisie[CH] = 255; niveauGMaster = 128; screen_changed(); }, 128},
        {"a fader raised by a click",
         [] {
             DockTypeIs[3][0] = DOCK_CHANNELS;
             DockIsSelected[3][0] = 1;
             FaderDockContains[3][0][CH] = 255;
             Fader[3] = 100;
             screen_input_taken();
         },
         100},
    };
    for (const Wake& w : cases) {
        come_to_rest();
        ASSERT_TRUE(engine_at_rest()) << w.what;
        w.act();
        const uint64_t told = screen_changes();
        engine_tick_for_screen();
        EXPECT_FALSE(engine_at_rest()) << w.what;
        EXPECT_EQ(DmxBlock[CH], w.level) << w.what;
        EXPECT_GT(screen_changes(), told) << w.what << ": the screen is told of the new level";
        init_done = false;
    }
}

TEST(EngineRest, AnEngineStartedWakesTheTickWithoutATell) {
    const std::function<void()> starts[] = {
        [] { chaser_is_playing[0] = 1; },
        [] { grider_is_playing[0] = true; },
        [] { lfo_mode_is[0] = 1; },
        [] { index_go = true; },
        [] { do_bounce[0] = true; },
        [] { draw_point_is_traced[0] = true; },
    };
    for (size_t i = 0; i < std::size(starts); i++) {
        come_to_rest();
        ASSERT_TRUE(engine_at_rest());
        ASSERT_FALSE(engines_running());
        starts[i]();
        EXPECT_TRUE(engines_running()) << "case " << i;
        bufferSaisie[CH] = 60; // rides along with the running engine's tick (a GO starts fading it)
        engine_tick_for_screen();
        EXPECT_FALSE(engine_at_rest()) << "case " << i;
        EXPECT_GT(DmxBlock[CH], 50) << "case " << i;
        init_done = false;
    }
    come_to_rest();
    init_done = false;
}

} // namespace
