#pragma once
// A fresh show for every test of the cue list, and the engine tick's cue-list steps driven one
// tick at a time (no timer).
#include <gtest/gtest.h>

#include <cstring>

#include "bench/cue_list_show.h"
#include "channels/crossfade.h"
#include "channels/memories.h"
#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "core/tables/core.h"
#include "core/status.h"
#include "core/typed_entry.h"

inline void fresh_cue_list() {
    BPS_RATE = 50;
    actual_time = 0;
    default_time = 3.0f;
    index_blind = false;
    reset_memories_tables();
    MemoiresExistantes[0] = true; // the main loop keeps memory 0.0
    reset_memory_times_tables();
    reset_memory_links_tables();
    reset_memory_bangers_tables();
    reset_memory_ratio_tables();
    reset_gridplayer1_cuelist_tables();
    reset_channel_level_buffers();
    reset_crossfade_state();
    std::memset(bufferSequenciel, 0, sizeof bufferSequenciel);
    index_link_is_on = true;
    auto_reset_crossfade_speed_on_link = false;
    ratio_X1X2_together = 0;
    reset_numeric_entry();
    string_Last_Order[0] = '\0';
}

// The cue-list part of one engine tick, in the engine's order, then the cue-list merge.
inline void engine_tick() {
    actual_time++;
    do_crossfade();
    index_crossfading = index_go.load();
    do_goback();
    Merger_Sequenciel();
}

inline void ticks(int n) {
    for (int i = 0; i < n; i++)
        engine_tick();
}

inline void type_entry(const char* text) {
    reset_numeric_entry();
    for (const char* p = text; *p && numeric_postext < maxchar_numeric; p++)
        numeric[numeric_postext++] = *p;
}

// A memory with one level on every listed channel and the given times.
inline void make_memory(int m, int level, float din = 0, float tin = 3, float dout = 0, float tout = 3) {
    MemoiresExistantes[m] = true;
    for (int c = 1; c <= 512; c++)
        Memoires[m][c] = (uint8_t)level;
    Times_Memoires[m][0] = din;
    Times_Memoires[m][1] = tin;
    Times_Memoires[m][2] = dout;
    Times_Memoires[m][3] = tout;
}

// Stage on a, preset on the next memory, at rest, output settled.
inline void put_on_stage(int a) {
    stage_memory(a);
    engine_tick();
}

class CueList : public ::testing::Test {
  protected:
    void SetUp() override { fresh_cue_list(); }
};
