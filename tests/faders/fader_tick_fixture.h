#pragma once
// Faders moved by the real engine tick, one tick at a time, with no timer: the console at rest,
// every LFO table as a new show has it, 50 ticks a second, the tick counter at 0.
#include <gtest/gtest.h>

#include <cstring>

#include "core/tables/control.h"
#include "core/engine_fixture.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "faders/faders.h"
#include "core/tables/faders.h"

class FaderTicks : public EngineAtRest {
protected:
    void SetUp() override {
        EngineAtRest::SetUp();
        reset_fader_lfo_tables();
        reset_fader_dampers();
        std::memset(StateOfFaderBeforeLock, 0, sizeof StateOfFaderBeforeLock);
        std::memset(dock_used_by_fader_is, 0, sizeof dock_used_by_fader_is);
        std::memset(is_raccrochage_midi_remote, 0, sizeof is_raccrochage_midi_remote);
        for (int f = 0; f < NB_FADERS; f++)
            for (int d = 0; d < NB_DOCKS; d++) {
                time_per_dock[f][d][0] = time_per_dock[f][d][2] = 0.0f;
                time_per_dock[f][d][1] = time_per_dock[f][d][3] = 3.0f;
            }
        locklevel = 0;
        index_midi_mute_on_lfo = 0;
        BPS_RATE = 50;
        actual_time = 0;
        index_is_saving = index_writing_curve = index_quit = false;
        init_done = true;
    }
    void TearDown() override { init_done = false; }

    static void tick() { ticker(); }
    static void ticks(int n) {
        for (int i = 0; i < n; i++) ticker();
    }
    // Fader f plays dock d, which holds 255 on channel ch.
    static void dock(int f, int d, int ch) {
        for (int i = 0; i < NB_DOCKS; i++) DockIsSelected[f][i] = i == d;
        DockTypeIs[f][d] = DOCK_CHANNELS;
        FaderDockContains[f][d][ch] = 255;
        dock_used_by_fader_is[f] = d;
    }
    static void times(int f, int d, float delay_in, float in, float delay_out, float out) {
        float* t = time_per_dock[f][d];
        t[0] = delay_in, t[1] = in, t[2] = delay_out, t[3] = out;
    }
    static int played(int f) { return detect_dock_used(f); }
};
