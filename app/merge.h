#pragma once
// The per-tick level merge into DmxBlock: cue list, fader docks scaled by level and curve,
// blend modes, highest takes precedence, grand master, freeze, GO/PAUSE signal channels,
// patch, dimmer curves and dimmer check. Runs only inside the engine tick (timer thread).
#include <cstdint>

#include "core/tables/core.h"
#include "core/tables/faders.h"

// The GO and PAUSE signal channels: while a GO runs the GO channel blinks, while it is paused
// the PAUSE channel does; at rest both are held at 0; a GO BACK paused changes neither.
struct SignalChannels {
    int go = 0, pause = 0; // 1..512, anything else none (go_channel_is, pause_channel_is)
    bool go_runs = false;  // index_go
    bool paused = false;   // index_pause
    uint8_t blink = 0;     // this tick's blink level
};
// The signal channels laid on a per-channel row.
void hold_signal_channels(const SignalChannels& s, uint8_t (&row)[NB_CHANNEL_ROWS]);

// What the output stage reads. Rows are indexed by channel (cue list to frozen levels) or by
// dimmer (patch to checked), entries 1..512.
struct MergeSources {
    const uint8_t (&cue_list)[NB_CHANNEL_ROWS]; // the cue list's output
    const uint8_t (&faders)[NB_CHANNEL_ROWS];   // the faders' mix
    int grand_master;                           // 0..255
    const bool (&excluded_from_grand_master)[NB_CHANNEL_ROWS];
    const uint8_t (&freeze)[NB_CHANNEL_ROWS]; // 0 merged, 1 frozen, anything else kept as it was
    const uint8_t (&frozen_levels)[NB_CHANNEL_ROWS];
    SignalChannels signals;
    const int32_t (&patch)[NB_CHANNEL_ROWS];  // the channel feeding each dimmer; 0 or out of 1..512: none
    const int32_t (&curves)[NB_CHANNEL_ROWS]; // each dimmer's curve 0..15; out of it: output kept
    const int32_t (&curve_report)[NB_CURVES][CURVE_TABLE_SIZE]; // 255 minus each curve's output
    bool check;                                                 // the dimmer check is on
    const uint8_t (&checked)[NB_CHANNEL_ROWS - 1];              // 1: the dimmer is under check
    int check_level;                                            // its low 8 bits are output
};
// What the output stage writes, each row of NB_CHANNEL_ROWS entries; entry 0 is never written.
struct DmxUniverse {
    uint8_t (&merged)[NB_CHANNEL_ROWS];  // per channel, before the patch
    uint8_t (&patched)[NB_CHANNEL_ROWS]; // per dimmer, the level of the channel feeding it
    uint8_t (&slots)[NB_CHANNEL_ROWS];   // the universe: [0] the start code, 1..512 the DMX slots
};
// The output stage: grand master, freeze, signal channels, patch, curves and dimmer check.
// Reads only in and writes only out.
void merge(const MergeSources& in, DmxUniverse& out);

// The engine tick's: views onto the tables (bufferSequenciel, bufferFaders ... patch_overide;
// MergerArray, DmxBlockPatch, DmxBlock).
MergeSources merge_sources();
DmxUniverse engine_universe();
// The output stage from and into the tables, as the tick runs it: the signal channels are laid
// on the cue list's row as well.
void merge_engine_output();

// The whole merge on the tables, in this order: the cue list's row, the faders' rows and their
// blend, then the output stage.
void Merger();
void merge_faders();
// No fader would write anything but what its last run wrote, given the same fader levels: no
// lock master, no flash pressed or released, no fader blending into the cue list's row, and
// every selected dock of a kind that keeps what is recorded (channels, colour, empty) or copies
// a memory.
bool faders_quiet();
void calculs_etats_faders_et_contenus(); // flash, lock masters, dock fill and fader scaling

// What the fader mix reads: each fader's row as scaled this tick, its route (0 the faders' row,
// 1 the cue list's, anything else none) and its blend mode (0..5, anything else none).
struct FaderMixSources {
    const unsigned char (&rows)[NB_FADER_ROWS_LFO][NB_CHANNEL_ROWS];
    const unsigned char (&routes)[NB_FADERS];
    const int (&modes)[NB_FADERS];
    int faders;                 // how many are mixed, from fader 0 (held to 0..48)
    const bool* dark = nullptr; // NB_FADERS flags, true: that row is known to be all 0 and is not read
};
// What it writes, rows distinct from the sources' and from each other: the faders' row, rebuilt
// from 0; the cue list's row, which route 1 blends onto; per channel whether a blend marked it,
// the last fader (0-based) that did and that fader's mode.
struct FaderMix {
    uint8_t (&faders)[NB_CHANNEL_ROWS];
    uint8_t (&cue_list)[NB_CHANNEL_ROWS];
    unsigned char (&touched)[NB_CHANNEL_ROWS];
    int (&touched_by)[NB_CHANNEL_ROWS];
    int (&touched_mode)[NB_CHANNEL_ROWS];
};
// The faders in order, each blending its row onto its route's.
void mix_faders(const FaderMixSources& in, FaderMix& out);
// The engine tick's: views onto the tables (FaderDoDmx, fader_fx_route, fader_mode_with_buffers,
// core_user_define_nb_faders; bufferFaders, bufferSequenciel, channel_is_touched_by_fader_*).
FaderMixSources fader_mix_sources();
FaderMix engine_fader_mix();
void Merger_Faders(); // mix_faders on those

// One dock's channel row refilled from its source (kind DockTypeIs[f][d]); the audio, direct
// channel and stored kinds are left as they are.
void fill_dock_from_source(int f, int d);
