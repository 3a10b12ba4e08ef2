#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/merge.h"
#include "core/tables/dmx.h"
#include "core/tables/effects.h"
#include "core/engine_fixture.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"

using Merge = EngineAtRest;

TEST_F(Merge, FaderLevelAndCurveScaleTheDockByFloor) {
    // {dock level, fader level, curve output at that fader level (-1 = linear), expected}
    struct { int dock, fader, curve_out, out; } cases[] = {
        {255, 128, -1, 128}, {1, 254, -1, 0}, {200, 100, -1, 78}, {255, 255, -1, 255}, {0, 255, -1, 0},
        {200, 0, -1, 0},     {77, 255, -1, 77},
        {255, 200, 128, 128}, {1, 200, 128, 0}, {90, 200, 255, 90},
    };
    for (auto c : cases) {
        SetUp();
        play(3, 40, c.dock, c.fader);
        if (c.curve_out >= 0) {
            FaderCurves[3] = 5;
            curve_report[5][c.fader] = 255 - c.curve_out;
        }
        Merger();
        EXPECT_EQ(FaderDoDmx[3][40], c.out) << c.dock << " at " << c.fader;
        EXPECT_EQ(DmxBlock[40], c.out);
    }
}

TEST_F(Merge, BlendModesOnBothRoutes) {
    // Fader 0 (highest takes precedence, faders row) lays `before` on channel 7, the cue list
    // holds `seq`; fader 1 blends `v` with mode and route.
    struct { int mode, route, before, seq, v, faders, cue, marked; } cases[] = {
        {0, 0, 100, 0, 50, 100, 0, 0},    {0, 0, 100, 0, 150, 150, 0, 0},
        {0, 1, 0, 100, 0, 0, 100, 0},     {0, 1, 0, 100, 150, 0, 150, 1},  {0, 1, 0, 100, 60, 0, 100, 1},
        {1, 0, 100, 0, 200, 100, 0, 0},   {1, 1, 0, 100, 200, 0, 100, 0},
        {2, 0, 100, 200, 30, 70, 200, 0}, {2, 0, 20, 0, 30, 0, 0, 0},     {2, 1, 0, 200, 30, 0, 170, 1},
        {2, 1, 0, 20, 30, 0, 0, 1},       {2, 1, 0, 200, 0, 0, 200, 0},
        {3, 0, 100, 0, 200, 255, 0, 1},   {3, 0, 100, 0, 0, 100, 0, 0},    {3, 1, 0, 100, 50, 0, 150, 1},
        {4, 0, 100, 0, 51, 75, 0, 1},     {4, 1, 0, 100, 51, 0, 75, 1},    {4, 0, 100, 0, 0, 100, 0, 0},
        {5, 0, 100, 0, 30, 70, 0, 1},     {5, 0, 30, 0, 100, 70, 0, 1},    {5, 1, 0, 30, 100, 0, 70, 1},
        {6, 0, 100, 0, 200, 100, 0, 0},   {-1, 0, 100, 0, 200, 100, 0, 0}, {0, 2, 100, 0, 200, 100, 0, 0},
    };
    for (auto c : cases) {
        SetUp();
        if (c.before) play(0, 7, c.before);
        bufferSequenciel[7] = static_cast<uint8_t>(c.seq);
        play(1, 7, c.v);
        fader_mode_with_buffers[1] = c.mode;
        fader_fx_route[1] = static_cast<unsigned char>(c.route);
        Merger();
        const auto where = ::testing::Message() << "mode " << c.mode << " route " << c.route << " v " << c.v;
        EXPECT_EQ(bufferFaders[7], c.faders) << where;
        EXPECT_EQ(bufferSequenciel[7], c.cue) << where;
        EXPECT_EQ(DmxBlock[7], c.faders > c.cue ? c.faders : c.cue) << where;
        EXPECT_EQ(channel_is_touched_by_fader_fx[7], c.marked) << where;
        if (c.marked) {
            EXPECT_EQ(channel_is_touched_by_fader_number[7], 1) << where;
            EXPECT_EQ(channel_is_touched_by_fader_type_fx[7], c.mode) << where;
        }
    }
}

TEST_F(Merge, LaterFadersBlendOverEarlierOnes) {
    play(0, 9, 100);
    play(1, 9, 40);
    fader_mode_with_buffers[1] = 3; // add: 140
    play(2, 9, 100);
    fader_mode_with_buffers[2] = 2; // subtract from the faders row only: 40
    bufferSequenciel[9] = 90;
    Merger();
    EXPECT_EQ(bufferFaders[9], 40);
    EXPECT_EQ(DmxBlock[9], 90); // never below the cue list
}

TEST_F(Merge, GrandMasterFreezeAndExclusion) {
    struct { int gm, level; bool excluded; int freeze, frozen, out; } cases[] = {
        {128, 255, false, 0, 0, 128}, {254, 1, false, 0, 0, 0},   {128, 255, true, 0, 0, 255},
        {0, 200, false, 0, 0, 0},     {0, 200, false, 1, 77, 77}, {255, 0, false, 1, 180, 180},
    };
    for (auto c : cases) {
        SetUp();
        niveauGMaster = c.gm;
        bufferSequenciel[12] = static_cast<uint8_t>(c.level);
        Channels_excluded_from_grand_master[12] = c.excluded;
        freeze_array[12] = static_cast<uint8_t>(c.freeze);
        freeze_state[12] = static_cast<uint8_t>(c.frozen);
        Merger();
        EXPECT_EQ(DmxBlock[12], c.out) << c.gm << " " << c.level;
    }
    // A freeze value other than 0 and 1 keeps the channel's previous merged level.
    SetUp();
    MergerArray[12] = 66;
    freeze_array[12] = 2;
    bufferSequenciel[12] = 200;
    Merger();
    EXPECT_EQ(DmxBlock[12], 66);
}

TEST_F(Merge, GoAndPauseSignalChannels) {
    go_channel_is = 20;
    pause_channel_is = 21;
    play(0, 20, 180);
    play(0, 21, 170);
    // The blink cycle from its first wrap: 16 levels, then again.
    const int cycle[16] = {51, 63, 76, 89, 102, 114, 127, 140, 153, 165, 178, 191, 204, 216, 229, 242};
    while (alpha_blinker != 0.2f) alpha_blinker = alpha_blinker + 0.05f > 1.0f ? 0.2f : alpha_blinker + 0.05f;
    index_go = true;
    for (int k = 0; k < 32; k++) {
        Merger();
        ASSERT_EQ(DmxBlock[20], cycle[k % 16]) << k;
        ASSERT_EQ(bufferSequenciel[20], cycle[k % 16]);
        EXPECT_EQ(DmxBlock[21], 170); // PAUSE not overridden while a GO runs
        alpha_blinker.step(); // the signal follows every tick, not only the painters' steps
    }
    alpha_blinker = 0.2f;
    bufferSequenciel[20] = 0; // as the cue list rebuilds it every tick
    index_pause = true; // GO paused
    Merger();
    EXPECT_EQ(DmxBlock[21], 51);
    EXPECT_EQ(DmxBlock[20], 180);
    index_go = false; // GO BACK paused: no change
    Merger();
    EXPECT_EQ(DmxBlock[20], 180);
    EXPECT_EQ(DmxBlock[21], 170);
    index_pause = false; // rest: both held at 0 whatever holds them
    bufferSequenciel[20] = 255;
    Merger();
    EXPECT_EQ(DmxBlock[20], 0);
    EXPECT_EQ(DmxBlock[21], 0);
    EXPECT_EQ(bufferSequenciel[20], 0);
    // Channel numbers outside 1..512 signal nothing.
    go_channel_is = 513;
    pause_channel_is = -4;
    bufferSequenciel[20] = 99;
    Merger();
    EXPECT_EQ(DmxBlock[20], 180);
}

TEST_F(Merge, PatchCurvesAndDimmerCheck) {
    bufferSequenciel[30] = 200;
    bufferSequenciel[400] = 100;
    Patch[1] = 400;   // a dimmer fed by a later channel gets this tick's level
    Patch[2] = 30;
    Patch[3] = 30;    // two dimmers on one channel, each through its own curve
    curves[3] = 2;
    for (int l = 0; l < 256; l++) curve_report[2][l] = 255 - l / 2;
    Patch[4] = 0;     // unpatched
    Patch[5] = 0;
    curves[5] = 4;
    build_preheat_curve(4);
    curve_selected = 4;
    write_curve();    // an unpatched dimmer on a preheat curve gives the curve's floor
    Patch[6] = 9999;  // a damaged patch entry reads as unpatched
    Patch[7] = 30;
    curves[7] = 16;   // a curve number out of the table keeps the previous output
    DmxBlock[7] = 33;
    Merger();
    EXPECT_EQ(DmxBlock[1], 100);
    EXPECT_EQ(DmxBlock[2], 200);
    EXPECT_EQ(DmxBlock[3], 100);
    EXPECT_EQ(DmxBlock[4], 0);
    EXPECT_EQ(DmxBlock[5], 28);
    EXPECT_EQ(DmxBlock[6], 0);
    EXPECT_EQ(DmxBlock[7], 33);
    EXPECT_EQ(DmxBlock[0], 0);
    EXPECT_EQ(DmxBlockPatch[3], 200);

    // Check Dimmers: a checked dimmer outputs the check level (its low 8 bits) whatever it is fed.
    patch_overide[2] = 1;
    Merger();
    EXPECT_EQ(DmxBlock[2], 200); // switch off: no check
    index_patch_overide = true;
    Merger();
    EXPECT_EQ(DmxBlock[2], 192);
    EXPECT_EQ(DmxBlock[3], 100);
    dimmer_check_level = 300;
    Merger();
    EXPECT_EQ(DmxBlock[2], 44);
}

TEST_F(Merge, DockSourcesFillTheRow) {
    struct Case {
        const char* what;
        int kind;
        void (*setup)();
        int channel, expect;
    };
    const Case cases[] = {
        {"memory", DOCK_MEMORY, [] { DockHasMem[0][0] = 120; Memoires[120][44] = 210; }, 44, 210},
        {"memory out of table", DOCK_MEMORY, [] { DockHasMem[0][0] = 10000; FaderDockContains[0][0][44] = 9; }, 44, 9},
        {"artnet", DOCK_ARTNET, [] { DockNetIs[0][0] = 16; ArtNet_16xUniverse_Receiving[44][16] = 123; }, 44, 123},
        {"artnet bad universe", DOCK_ARTNET, [] { DockNetIs[0][0] = 17; FaderDockContains[0][0][44] = 8; }, 44, 8},
        {"dmx in at c + 1", DOCK_DMX_IN, [] { dmxIN[45] = 77; dmxIN[44] = 1; }, 44, 77},
        {"video low byte", DOCK_VIDEO, [] { buffer_tracker[44] = 300; }, 44, 44},
        {"chaser", DOCK_CHASER, [] { ChaserAffectedToDck[0][0] = 127; MergerBufferChasers[127][44] = 250; }, 44, 250},
        {"chaser none", DOCK_CHASER, [] { ChaserAffectedToDck[0][0] = 999; FaderDockContains[0][0][44] = 7; }, 44, 7},
        {"grid first element on its first channel", DOCK_GRID_PLAYER,
         [] { grider_begin_channel_is = 5; faders_dock_grid_affectation[0][0] = 2; buffer_gridder[2][0] = 140; }, 5, 140},
        {"grid below its first channel", DOCK_GRID_PLAYER,
         [] { grider_begin_channel_is = 5; faders_dock_grid_affectation[0][0] = 2; FaderDockContains[0][0][4] = 90; }, 4, 0},
        {"grid from a first channel below 1", DOCK_GRID_PLAYER,
         [] { grider_begin_channel_is = -3; faders_dock_grid_affectation[0][0] = 0; buffer_gridder[0][4] = 61; }, 1, 61},
        {"fader group", DOCK_FADER_GROUP,
         [] { fgroup[0][0][10] = 1; fgroup[0][0][11] = 1; FaderDoDmx[10][44] = 90; FaderDoDmx[11][44] = 130; }, 44, 130},
        {"mover", DOCK_MOVER, [] { buffer_moving_head[44] = 66; }, 44, 66},
        {"draw, the last cell wins", DOCK_DRAW,
         [] { DrawAffectedToDck[0][0] = 5; draw_preset_channel_routing[5][3] = 44; draw_preset_levels[5][3] = 1.0f;
              draw_preset_channel_routing[5][9] = 44; draw_preset_levels[5][9] = 0.5f; }, 44, 127},
        {"draw level out of 0..1", DOCK_DRAW,
         [] { DrawAffectedToDck[0][0] = 1; draw_preset_channel_routing[1][0] = 44; draw_preset_levels[1][0] = 1e30f; }, 44, 255},
        {"echo", DOCK_ECHO, [] { echo_affected_to_dock[0][0] = 23; echo_levels[23][0][43] = 0.25f; }, 44, 63},
        {"wave low byte", DOCK_WAVE, [] { buffer_wave[44] = 256 + 12; }, 44, 12},
        {"channels keep their record", DOCK_CHANNELS, [] { FaderDockContains[0][0][44] = 55; }, 44, 55},
    };
    for (const Case& c : cases) {
        SetUp();
        play(0, 1, 0);
        DockTypeIs[0][0] = static_cast<unsigned char>(c.kind);
        c.setup();
        Merger();
        EXPECT_EQ(FaderDockContains[0][0][c.channel], c.expect) << c.what;
        EXPECT_EQ(DmxBlock[c.channel], c.expect) << c.what;
    }
}

TEST_F(Merge, DockSelectionAndSwitches) {
    // No selected dock: the fader keeps its previous row. Several: the last one wins.
    FaderDoDmx[4][50] = 88;
    Fader[4] = 255;
    FaderDockContains[4][1][50] = 10;
    FaderDockContains[4][3][50] = 30;
    Merger();
    EXPECT_EQ(DmxBlock[50], 88);
    DockIsSelected[4][1] = DockIsSelected[4][3] = 1;
    DockTypeIs[4][1] = DockTypeIs[4][3] = DOCK_CHANNELS;
    Merger();
    EXPECT_EQ(DmxBlock[50], 30);
    // Docks beyond the configured count are not played.
    core_user_define_nb_docks = 3;
    Merger();
    EXPECT_EQ(DmxBlock[50], 10);

    // Faders switch off: the last mix stays.
    core_do_calculations[0] = 0;
    Fader[4] = 0;
    Merger();
    EXPECT_EQ(DmxBlock[50], 10);
    core_do_calculations[0] = 1;
    Merger();
    EXPECT_EQ(DmxBlock[50], 0);
}

TEST_F(Merge, DirectChannelFollowsThenLeads) {
    DockTypeIs[6][0] = DOCK_DIRECT_CHANNEL;
    DockIsSelected[6][0] = 1;
    FaderDirectChan[6][0] = 100;
    bufferSequenciel[100] = 150;
    Merger();
    EXPECT_EQ(Fader[6], 150); // not moved by the user: follows the channel
    EXPECT_EQ(midi_levels[6], 75);
    EXPECT_TRUE(index_send_midi_out[6]);

    index_send_midi_out[6] = false;
    Merger();
    EXPECT_FALSE(index_send_midi_out[6]); // no change, no feedback

    Fader[6] = 200;
    index_fader_is_manipulated[6] = 1; // moved: the channel follows once
    Merger();
    EXPECT_EQ(bufferSaisie[100], 200);
    EXPECT_EQ(index_fader_is_manipulated[6], 0);

    FaderDirectChan[6][0] = 0; // no channel: nothing follows
    bufferSequenciel[100] = 10;
    Merger();
    EXPECT_EQ(Fader[6], 200);
}

TEST_F(Merge, FlashAndLockMaster) {
    play(8, 60, 255, 40);
    FaderIsFlash[8] = 1;
    Merger();
    EXPECT_EQ(Fader[8], 255);
    EXPECT_EQ(LevelFaderBeforeFlash[8], 40);
    EXPECT_EQ(DmxBlock[60], 255);
    FaderIsFlash[8] = 0;
    Merger();
    EXPECT_EQ(Fader[8], 40);
    EXPECT_EQ(FaderIsFlashBefore[8], 0);

    FaderLocked[8] = LockFader_is_FullLevel[8] = 1;
    Merger();
    EXPECT_EQ(locklevel, 40);
}

TEST_F(Merge, CueListThroughTheCrossfade) {
    core_do_calculations[1] = 1;
    reset_crossfade_state();
    bufferSaisie[70] = 140; // stage at rest, X1 full
    Merger();
    EXPECT_EQ(bufferSequenciel[70], 140);
    EXPECT_EQ(DmxBlock[70], 140);
}

namespace {
// Every row the output stage reads and writes, the test's own: straight patch, linear curves,
// grand master full, nothing frozen, excluded or checked.
struct OwnRows {
    uint8_t cue_list[NB_CHANNEL_ROWS] = {}, faders[NB_CHANNEL_ROWS] = {};
    bool excluded[NB_CHANNEL_ROWS] = {};
    uint8_t freeze[NB_CHANNEL_ROWS] = {}, frozen[NB_CHANNEL_ROWS] = {};
    int32_t patch[NB_CHANNEL_ROWS] = {}, curves[NB_CHANNEL_ROWS] = {};
    int32_t curve_report[NB_CURVES][CURVE_TABLE_SIZE] = {};
    uint8_t checked[NB_CHANNEL_ROWS - 1] = {};
    uint8_t merged[NB_CHANNEL_ROWS] = {}, patched[NB_CHANNEL_ROWS] = {}, slots[NB_CHANNEL_ROWS] = {};
    int grand_master = 255;
    SignalChannels signals;
    bool check = false;
    int check_level = 192;
    OwnRows() {
        for (int d = 1; d <= LAST_CHANNEL; d++) patch[d] = d;
        for (auto& curve : curve_report)
            for (int l = 0; l < CURVE_TABLE_SIZE; l++) curve[l] = 255 - l;
    }
    void merge_once() {
        const MergeSources in{cue_list, faders,      grand_master, excluded, freeze,   frozen,     signals,
                              patch,    curves,      curve_report, check,    checked, check_level};
        DmxUniverse out{merged, patched, slots};
        merge(in, out);
    }
};
} // namespace

// The output stage on rows of the test's own: the universe it is handed gets every rule of the
// chain, and no table is read or written.
TEST_F(Merge, OutputStageFillsTheUniverseItIsHandedAndNoTable) {
    std::memset(DmxBlock, 0x5A, sizeof DmxBlock);
    std::memset(MergerArray, 0x5A, sizeof MergerArray);
    std::memset(DmxBlockPatch, 0x5A, sizeof DmxBlockPatch);
    std::memset(bufferSequenciel, 0x5A, sizeof bufferSequenciel);
    niveauGMaster = 0; // the tables' grand master would black the universe out
    const auto tables = [] {
        std::vector<uint8_t> v(DmxBlock, DmxBlock + NB_CHANNEL_ROWS);
        v.insert(v.end(), MergerArray, MergerArray + NB_CHANNEL_ROWS);
        v.insert(v.end(), DmxBlockPatch, DmxBlockPatch + NB_CHANNEL_ROWS);
        v.insert(v.end(), bufferSequenciel, bufferSequenciel + NB_CHANNEL_ROWS);
        return v;
    };
    const std::vector<uint8_t> tables_before = tables();

    OwnRows r;
    r.grand_master = 128;
    r.cue_list[1] = 255;                   // 1: under the grand master, 128
    r.cue_list[2] = 200, r.faders[2] = 90; // 2: the higher of the two, 100
    r.faders[3] = 255, r.excluded[3] = true;
    r.freeze[4] = 1, r.frozen[4] = 77, r.cue_list[4] = 250;
    r.freeze[5] = 2, r.merged[5] = 66, r.cue_list[5] = 250; // neither 0 nor 1: kept
    r.signals = {6, 7, true, false, 51};                    // a GO runs: 6 blinks, 7 merged
    r.faders[6] = 255, r.cue_list[7] = 254;
    r.patch[8] = 1, r.patch[9] = 0, r.patch[10] = 9999; // 8 fed by channel 1; 9, 10 unpatched
    r.cue_list[9] = r.cue_list[10] = 255;
    r.cue_list[11] = 200, r.curves[11] = 3;
    for (int l = 0; l < CURVE_TABLE_SIZE; l++) r.curve_report[3][l] = 255 - l / 2;
    r.curves[12] = 16, r.slots[12] = 33, r.cue_list[12] = 255; // curve out of the table: kept
    r.check = true, r.check_level = 300, r.checked[13] = 1;    // checked: the low 8 bits, 44
    r.merge_once();

    struct {
        int slot, level;
    } want[] = {{0, 0},   {1, 128}, {2, 100}, {3, 255},  {4, 77},  {5, 66},  {6, 51},
                {7, 127}, {8, 128}, {9, 0},   {10, 0},   {11, 50}, {12, 33}, {13, 44}, {14, 0}};
    for (auto w : want) EXPECT_EQ(r.slots[w.slot], w.level) << "slot " << w.slot;
    EXPECT_EQ(r.merged[6], 51);
    EXPECT_EQ(r.patched[8], 128);
    EXPECT_EQ(r.patched[11], 100);

    EXPECT_EQ(tables(), tables_before);
}

// The fader mix on rows of the test's own: each fader blends onto its route's row in order and
// marks what it acts on; no table is read or written.
TEST_F(Merge, FaderMixBlendsRowsItIsHandedAndNoTable) {
    std::memset(bufferFaders, 0x5A, sizeof bufferFaders);
    std::memset(bufferSequenciel, 0x5A, sizeof bufferSequenciel);
    std::memset(channel_is_touched_by_fader_fx, 0, sizeof channel_is_touched_by_fader_fx);
    play(0, 3, 255); // the tables' faders would light channel 3
    Merger_Faders();
    const auto tables = [] {
        std::vector<uint8_t> v(bufferFaders, bufferFaders + NB_CHANNEL_ROWS);
        v.insert(v.end(), bufferSequenciel, bufferSequenciel + NB_CHANNEL_ROWS);
        v.insert(v.end(), channel_is_touched_by_fader_fx, channel_is_touched_by_fader_fx + NB_CHANNEL_ROWS);
        return v;
    };
    const std::vector<uint8_t> tables_before = tables();

    static unsigned char rows[NB_FADER_ROWS_LFO][NB_CHANNEL_ROWS];
    std::memset(rows, 0, sizeof rows);
    unsigned char routes[NB_FADERS] = {};
    int modes[NB_FADERS] = {};
    rows[0][5] = 100;              // 0: highest on the faders' row
    rows[1][5] = 40, modes[1] = 3; // 1: adds onto it, 140, and marks
    rows[2][5] = 30, modes[2] = 2; // 2: subtracts from it, 110, marks nothing
    rows[3][6] = 50, modes[3] = 3, routes[3] = 1; // 3: adds onto the cue list's 60
    rows[4][7] = 9, modes[4] = 3, routes[4] = 2;  // 4: no route
    rows[5][8] = 90;                              // 5: beyond the faders mixed
    uint8_t faders[NB_CHANNEL_ROWS], cue_list[NB_CHANNEL_ROWS] = {}, touched[NB_CHANNEL_ROWS] = {};
    std::memset(faders, 77, sizeof faders); // rebuilt from 0
    int touched_by[NB_CHANNEL_ROWS] = {}, touched_mode[NB_CHANNEL_ROWS] = {};
    cue_list[6] = 60;
    FaderMix out{faders, cue_list, touched, touched_by, touched_mode};
    mix_faders(FaderMixSources{rows, routes, modes, 5}, out);

    EXPECT_EQ(faders[5], 110);
    EXPECT_EQ(faders[3], 0);
    EXPECT_EQ(faders[7], 0);
    EXPECT_EQ(faders[8], 0);
    EXPECT_EQ(cue_list[6], 110);
    EXPECT_EQ(touched[5], 1);
    EXPECT_EQ(touched_by[5], 1);
    EXPECT_EQ(touched_mode[5], 3);
    EXPECT_EQ(touched[6], 1);
    EXPECT_EQ(touched_by[6], 3);
    EXPECT_EQ(touched[7], 0);

    EXPECT_EQ(tables(), tables_before);
}

namespace {
// The rows the fader mix reads and writes, taken from and put back into the tables.
struct MixRows {
    uint8_t faders[NB_CHANNEL_ROWS], cue[NB_CHANNEL_ROWS], touched[NB_CHANNEL_ROWS];
    int by[NB_CHANNEL_ROWS], mode[NB_CHANNEL_ROWS];
    unsigned char fader_rows[NB_FADERS][NB_CHANNEL_ROWS];
};
void take(MixRows& r) {
    std::memcpy(r.faders, bufferFaders, sizeof r.faders);
    std::memcpy(r.cue, bufferSequenciel, sizeof r.cue);
    std::memcpy(r.touched, channel_is_touched_by_fader_fx, sizeof r.touched);
    std::memcpy(r.by, channel_is_touched_by_fader_number, sizeof r.by);
    std::memcpy(r.mode, channel_is_touched_by_fader_type_fx, sizeof r.mode);
    std::memcpy(r.fader_rows, FaderDoDmx, sizeof r.fader_rows);
}
void put(const MixRows& r) {
    std::memcpy(bufferFaders, r.faders, sizeof r.faders);
    std::memcpy(bufferSequenciel, r.cue, sizeof r.cue);
    std::memcpy(channel_is_touched_by_fader_fx, r.touched, sizeof r.touched);
    std::memcpy(channel_is_touched_by_fader_number, r.by, sizeof r.by);
    std::memcpy(channel_is_touched_by_fader_type_fx, r.mode, sizeof r.mode);
    std::memcpy(FaderDoDmx, r.fader_rows, sizeof r.fader_rows);
}
// From the same tables, the scale with the mix that reads every row, then the engine's fader
// merge: both results, the tables left with the engine's.
void both_merges(MixRows& general, MixRows& engine) {
    static MixRows start;
    take(start);
    calculs_etats_faders_et_contenus();
    Merger_Faders();
    take(general);
    put(start);
    merge_faders();
    take(engine);
}
struct Lcg {
    uint32_t seed = 12345;
    uint32_t operator()(uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    }
};
// Faders on dock 0 of channels, half of them at 0, on every route and mode; the rows they are
// scaled into hold what they held, lit here and there (entry 0 among them). With `still_cue`,
// no fader but those at 0 is routed to the cue list's row.
void random_faders(Lcg& next, bool still_cue) {
    for (int f = 0; f < NB_FADERS; f++) {
        DockTypeIs[f][0] = DOCK_CHANNELS;
        DockIsSelected[f][0] = next(8) != 0;
        for (int c = 0; c < NB_CHANNEL_ROWS; c++)
            FaderDockContains[f][0][c] = next(3) ? static_cast<unsigned char>(next(256)) : 0;
        Fader[f] = next(2) ? 0 : static_cast<unsigned char>(next(256));
        fader_fx_route[f] = static_cast<unsigned char>(next(3));
        if (still_cue && fader_fx_route[f] == 1 && (Fader[f] != 0 || DockIsSelected[f][0] == 0)) fader_fx_route[f] = 0;
        fader_mode_with_buffers[f] = static_cast<int>(next(7));
        for (int c = 0; c < NB_CHANNEL_ROWS; c++)
            FaderDoDmx[f][c] = next(4) || (still_cue && fader_fx_route[f] == 1) ? 0 : static_cast<unsigned char>(next(256));
    }
    for (int c = 0; c < NB_CHANNEL_ROWS; c++) bufferSequenciel[c] = static_cast<uint8_t>(next(256));
}
} // namespace

// The mix passes over the rows the scale just left dark without reading them: the engine's merge
// gives, byte for byte, what the scale and the mix that reads every row give.
TEST_F(Merge, FadersAtZeroSkippedAsTheMixThatReadsEveryRow) {
    static MixRows general, engine;
    Lcg next;
    for (int round = 0; round < 24; round++) {
        SetUp();
        random_faders(next, false);
        both_merges(general, engine);
        ASSERT_EQ(std::memcmp(&general, &engine, sizeof general), 0) << "round " << round;
    }
}

// A tick whose faders' rows, routes and modes are those of the last, onto rows as the last mix
// left them, is not mixed again: after each change between two ticks, inside and outside the
// merge, the engine's merge gives what the mix that reads every row gives.
TEST_F(Merge, FadersStandingStillAsTheMixThatReadsEveryRow) {
    struct Change {
        const char* what;
        void (*apply)(Lcg&);
    };
    const Change changes[] = {
        {"nothing", [](Lcg&) {}},
        {"a dock level", [](Lcg& n) { for (int f = 0; f < NB_FADERS; f++) FaderDockContains[f][0][1 + n(512)] ^= 0x11; }},
        {"a fader up", [](Lcg& n) { Fader[n(NB_FADERS)] = 200; }},
        {"a fader down", [](Lcg&) { for (int f = 0; f < NB_FADERS; f++) if (Fader[f]) { Fader[f] = 0; break; } }},
        {"a route", [](Lcg& n) { fader_fx_route[n(NB_FADERS)] ^= 1; }},
        {"a mode", [](Lcg& n) { fader_mode_with_buffers[n(NB_FADERS)] = static_cast<int>(n(6)); }},
        {"fewer faders", [](Lcg& n) { core_user_define_nb_faders = static_cast<int>(n(NB_FADERS)); }},
        {"the faders' row written", [](Lcg& n) { bufferFaders[n(LAST_CHANNEL + 1)] ^= 0x40; }},
        {"a mark cleared", [](Lcg& n) { channel_is_touched_by_fader_fx[n(LAST_CHANNEL + 1)] ^= 1; }},
        {"a marking fader written", [](Lcg&) { for (int& b : channel_is_touched_by_fader_number) b += 3; }},
        {"a marking mode written", [](Lcg& n) { channel_is_touched_by_fader_type_fx[n(LAST_CHANNEL + 1)] += 7; }},
        {"a row no dock fills", [](Lcg& n) { for (int f = 0; f < NB_FADERS; f++) if (!DockIsSelected[f][0]) FaderDoDmx[f][n(513)] ^= 9; }},
        {"a row cleared", [](Lcg&) { for (int f = 0; f < NB_FADERS; f++) if (!DockIsSelected[f][0]) std::memset(FaderDoDmx[f], 0, NB_CHANNEL_ROWS); }},
        {"the cue list's row", [](Lcg& n) { for (int c = 0; c < NB_CHANNEL_ROWS; c++) bufferSequenciel[c] = static_cast<uint8_t>(n(256)); }},
        {"a lit fader onto the cue list", [](Lcg&) { for (int f = 0; f < NB_FADERS; f++) if (Fader[f] && DockIsSelected[f][0]) { fader_fx_route[f] = 1; break; } }},
    };
    static MixRows general, engine;
    Lcg next;
    for (const Change& change : changes)
        for (int round = 0; round < 6; round++) {
            SetUp();
            random_faders(next, true);
            both_merges(general, engine);
            change.apply(next);
            both_merges(general, engine);
            ASSERT_EQ(std::memcmp(&general, &engine, sizeof general), 0) << change.what << ", round " << round;
            both_merges(general, engine); // and a tick standing still after it
            ASSERT_EQ(std::memcmp(&general, &engine, sizeof general), 0) << change.what << ", the tick after";
        }
}

// A grid player's dock row, whole, for first channels inside and past both ends: element e on
// channel s + e up to element 511, the channels below s dark, the others and entry 0 as they were.
TEST_F(Merge, GridDockRowFromItsFirstChannel) {
    for (int s : {-700, -3, 0, 1, 2, 5, 256, 511, 512, 513, 4000}) {
        SetUp();
        grider_begin_channel_is = s;
        faders_dock_grid_affectation[0][0] = 1;
        DockTypeIs[0][0] = DOCK_GRID_PLAYER;
        unsigned char* row = FaderDockContains[0][0];
        for (int e = 0; e < NB_GRID_ELEMENTS; e++) buffer_gridder[1][e] = static_cast<unsigned char>(1 + e % 200);
        for (int c = 0; c < NB_CHANNEL_ROWS; c++) row[c] = 250;
        fill_dock_from_source(0, 0);
        for (int c = 0; c < NB_CHANNEL_ROWS; c++) {
            const int e = c - s;
            const int expect = c < 1 || c > LAST_CHANNEL ? 250 : c < s ? 0 : e <= LAST_CHANNEL - 1 ? 1 + e % 200 : 250;
            ASSERT_EQ(row[c], expect) << "first channel " << s << ", channel " << c;
        }
    }
}
