#pragma once
// The cue list of the tick benchmarks: linked memories 1 to 10 on all 512 channels, one after the
// other, four channel macros on every channel firing on every tick, a GO started.
#include "channels/channel_macros.h"
#include "channels/crossfade.h"
#include "channels/memories.h"
#include "core/tables/channels.h"
#include "core/tables/core.h"

// Memory m on stage, the next one in preset.
inline void stage_memory(int m) {
    position_onstage = m;
    refresh_mem_onstage(m);
    detect_mem_preset();
    refresh_mem_onpreset(position_preset);
    detect_mem_before_one();
}

// Memory m on stage, the next one in preset, and a GO towards it. The fade's steps are taken
// from the preset's times, as the idle ticks before an operator's GO take them.
inline void go_from_memory_on_stage(int m) {
    stage_memory(m);
    prepare_crossfade();
    do_go_function();
}

// A GO from memory 1.0 to memory 2.0, which brings channel 1 up alone over `seconds`, no delays:
// what a show does most.
inline void setup_one_channel_fade(float seconds) {
    reset_memories_tables();
    reset_memory_times_tables();
    reset_memory_links_tables();
    reset_crossfade_state();
    MemoiresExistantes[10] = MemoiresExistantes[20] = true;
    Memoires[20][1] = 255;
    for (float& t : Times_Memoires[20]) t = seconds;
    Times_Memoires[20][0] = Times_Memoires[20][2] = 0.0f;
    go_from_memory_on_stage(10);
}

inline void setup_cue_list_show() {
    BPS_RATE = 50;
    default_time = 3.0f;
    reset_memories_tables();
    MemoiresExistantes[0] = true;
    reset_memory_times_tables();
    reset_memory_links_tables();
    reset_channel_views_tables();
    reset_crossfade_state();
    for (int m = 10; m <= 100; m += 10) {
        MemoiresExistantes[m] = true;
        Links_Memoires[m] = true; // every arrival starts the next GO
        for (int c = 1; c <= 512; c++)
            Memoires[m][c] = (uint8_t)((c * m) % 256);
        for (int i = 0; i < 4; i++)
            Times_Memoires[m][i] = i % 2 ? 0.5f : 0.1f;
    }
    for (int c = 1; c <= 512; c++)
        for (int i = 0; i < nbre_macros_per_channel; i++) {
            macro_channel_on[c][i] = true;
            channel_macro_reaction[c][i] = 7;             // Follow: fires on every change
            channel_macro_action[c][i] = i % 2 ? 17 : 16; // into the stage, into a fader dock
            channel_macro_val[c][i][0] = (c % 512) + 1;
            channel_macro_val[c][i][1] = 50;
        }
    reset_temp_state_for_channel_macros_launch();
    go_from_memory_on_stage(10);
}

// Before every tick: once the last linked memory has arrived, the list is started again from
// the first, so the list fades all along a run.
inline void keep_cue_list_going() {
    if (!index_go) go_from_memory_on_stage(10);
}
