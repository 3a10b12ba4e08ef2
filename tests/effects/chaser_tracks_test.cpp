/*
 * Drives the chaser operations directly, without playing a chaser, and checks what each leaves in
 * the global tables and in the status line string_Last_Order. A test loads the stage, preset or
 * fader buffers, sets the channel selection or types a number, then calls one operation on a
 * chaser and track. Tables count from 0 while the status lines count from 1, so track [2][3] reads
 * "Chaser 3 Track 4". The tables are shared by the whole program, so what the fixture doesn't
 * reset, a test puts back itself.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/typed_entry.h"

namespace {
// Setup and teardown are the same reset, so a test starts from known tables and leaves none of
// these changed for other suites. Fader levels, dampers and memories are not in this list: tests
// that touch them restore them at their end.
struct ChaserTracks : ::testing::Test {
    void SetUp() override {
        reset_chaser_tables();
        reset_numeric_entry();
        index_blind = false;
        std::memset(bufferSequenciel, 0, sizeof bufferSequenciel);
        std::memset(bufferSaisie, 0, sizeof bufferSaisie);
        std::memset(bufferBlind, 0, sizeof bufferBlind);
        std::memset(bufferFaders, 0, sizeof bufferFaders);
        for (bool& s : Selected_Channel) s = false;
        core_user_define_nb_tracks_per_chasers = NB_CHASER_TRACKS;
    }
    void TearDown() override { SetUp(); }
    // Fills the numeric entry as the keypad would: the characters go in from position 0 and
    // numeric_postext ends as their count. The reset comes first so that a second call replaces
    // the earlier text rather than adding to it.
    static void type(const char* text) {
        reset_numeric_entry();
        for (const char* p = text; *p; p++) numeric[numeric_postext++] = *p;
    }
};
}

TEST_F(ChaserTracks, DockFromStagePresetOrMemory) {
    bufferSequenciel[5] = 120;
    bufferBlind[6] = 30;
    Selected_Channel[5] = true;
    index_do_dock = true;
    DoDockChaserTrack(2, 3);
    EXPECT_EQ(TrackContains[2][3][5], 120);
    EXPECT_FALSE(Selected_Channel[5]);
    EXPECT_FALSE(index_do_dock);
    EXPECT_STREQ(string_Last_Order, ">>n Stage Stored in Chaser 3 Track 4");

    // Blind mode changes the source from bufferSequenciel to bufferBlind. Unlike the stage store
    // above, this one keeps the channel selection.
    index_blind = true;
    Selected_Channel[5] = true;
    DoDockChaserTrack(2, 4);
    EXPECT_EQ(TrackContains[2][4][6], 30);
    EXPECT_TRUE(Selected_Channel[5]);
    EXPECT_STREQ(string_Last_Order, ">>n Preset Stored in Chaser 3 Track 5");
    index_blind = false;

    // Memory numbers are held in tenths, so typed "4.3" means index 43. The text is cut at 24
    // characters plus its terminator, the length then expected in the track name. Level 40 and the
    // stay step are old settings that the store must replace with 127 and STEP_OFF.
    MemoiresExistantes[43] = true;
    std::memcpy(descriptif_memoires[43], "a memory text longer than the name", 25);
    descriptif_memoires[43][24] = '\0';
    track_level[2][5] = 40;
    chaser_step_operation[2][5][7] = STEP_STAY;
    index_do_dock = true;
    type("4.3");
    DoDockChaserTrack(2, 5);
    EXPECT_EQ(TrackTypeIs[2][5], 1);
    EXPECT_EQ(TrackHasMem[2][5], 43);
    EXPECT_EQ(track_level[2][5], 127);
    EXPECT_EQ(track_is_on[2][5], 1);
    EXPECT_EQ(chaser_step_operation[2][5][7], STEP_OFF);
    EXPECT_EQ(std::strlen(chaser_track_name[2][5]), 24u);
    EXPECT_TRUE(index_do_dock) << "storing a memory leaves the Dock mode on";
    EXPECT_STREQ(string_Last_Order, ">>n Stored Mem 4.3 in Chaser 3 Track 6");
    MemoiresExistantes[43] = false;
    descriptif_memoires[43][0] = 0;

    // Missing or out of the table: the track and the typed entry stay, and no number wraps.
    struct { const char* typed; const char* status; } missing[] = {
        {"999.9", ">>n Mem 999.9 doesn't exist"},
        {"1000", ">>n Mem 1000.0 doesn't exist"},
        {"-2", ">>n Mem -2.0 doesn't exist"},
        {"999999999999999999999999", ">>n Mem 999999999999999983222784.0 doesn't exist"},
    };
    // Typed numbers are scaled by ten before the lookup, so 1000 would be index 10000. The 24
    // nines show the number as the nearest double, hence the odd digits in its status. The level 9
    // is a marker: it survives only if the refused store writes nothing to the track.
    for (auto m : missing) {
        TrackContains[2][6][1] = 9;
        type(m.typed);
        DoDockChaserTrack(2, 6);
        EXPECT_STREQ(string_Last_Order, m.status);
        EXPECT_EQ(numeric_postext, (int)std::strlen(m.typed)) << "the typed entry stays";
        EXPECT_EQ(TrackTypeIs[2][6], 0);
        EXPECT_EQ(TrackContains[2][6][1], 9);
    }
    TrackContains[2][6][1] = 0;
    index_do_dock = false;
}

TEST_F(ChaserTracks, ReportFixesRunningDampersAtZeroAndKeepsTheLook) {
    bufferFaders[3] = 70;
    TrackTypeIs[1][2] = 1; // a memory track: the reported look replaces it
    TrackHasMem[1][2] = 60;
    // Both faders get the same level, target and damper state, so the only difference between them
    // is the link to the chaser set just below.
    for (int f : {4, 9}) {
        Fader[f] = 200;
        fader_damper_is_on[f] = 1;
        Fader_dampered[f].fix_all_damper_state_value(200);
    }
    view_chaser_affected_to_fader[1][0] = 9;
    DoReportChaserTrack(1, 2);
    EXPECT_EQ(TrackTypeIs[1][2], 0);
    EXPECT_EQ(TrackContains[1][2][3], 70);
    // Ten damper steps give a damper still aiming at 200 the time to climb back. Setting the level
    // to 0 is therefore not enough: the target and the damped value must be 0 as well.
    for (int f : {4, 9})
        for (int k = 0; k < 10; k++) Fader_dampered[f].damper();
    EXPECT_EQ(Fader[4], 0);
    EXPECT_EQ(Fader_dampered[4].gettarget(), 0);
    EXPECT_EQ(Fader_dampered[4].getdmxvalue_dampered(), 0) << "the damper stays at 0";
    EXPECT_EQ(Fader_dampered[9].getdmxvalue_dampered(), 200) << "the chaser's own fader keeps its damper";
    for (int f : {4, 9}) {
        Fader[f] = 0;
        fader_damper_is_on[f] = 0;
        Fader_dampered[f].fix_all_damper_state_value(0);
    }
}

// Follows one chaser through three operations that build on each other. Modify writes the selected
// channel 8 and keeps channel 9 at 50, while turning the memory track back into one with its own
// levels.
TEST_F(ChaserTracks, ModifyReportAndClear) {
    TrackTypeIs[1][0] = 1;
    TrackContains[1][0][9] = 50;
    bufferSequenciel[8] = 200;
    Selected_Channel[8] = true;
    DoModifyChaserTrack(1, 0);
    EXPECT_EQ(TrackTypeIs[1][0], 0);
    EXPECT_EQ(TrackContains[1][0][8], 200);
    EXPECT_EQ(TrackContains[1][0][9], 50);
    EXPECT_STREQ(string_Last_Order, ">>n Modified Chaser 2 Track 1");

    // The three sources differ so that the stored 70 can only be the fader value, which is also
    // the highest. Report then empties the preset and lowers fader 6, which isn't tied to chaser
    // 1.
    bufferSaisie[3] = 10; bufferFaders[3] = 70; bufferBlind[3] = 5;
    Fader[6] = Fader[7] = 100;
    view_chaser_affected_to_fader[1][0] = 7;
    DoReportChaserTrack(1, 1);
    EXPECT_EQ(TrackContains[1][1][3], 70);
    EXPECT_EQ(bufferBlind[3], 0);
    EXPECT_EQ(Fader[6], 0);
    EXPECT_EQ(Fader[7], 100) << "the chaser's own fader keeps its level";
    Fader[7] = 0;

    DoClearChaserTrack(1, 1);
    EXPECT_EQ(TrackContains[1][1][3], 0);
    EXPECT_EQ(track_is_on[1][1], 1) << "a cleared track is ON, a reset one OFF";
    EXPECT_STREQ(string_Last_Order, ">> Cleared Track 2 Chaser 2");

    // Clearing a whole chaser wipes its name and presets and turns its tracks ON, but the
    // accelerometer link is a setting that stays. It is reset by hand afterwards.
    std::strcpy(chaser_name[1], "pulse");
    chaser_preset[1][2][4] = 1;
    index_slave_chaser_to_accelerometre[1] = 1;
    DoClearAChaser(1);
    EXPECT_EQ(chaser_name[1][0], 0);
    EXPECT_EQ(chaser_preset[1][2][4], 0);
    EXPECT_EQ(index_slave_chaser_to_accelerometre[1], 1);
    EXPECT_EQ(track_is_on[1][23], 1);
    EXPECT_STREQ(string_Last_Order, ">> Cleared Chaser 2");
    index_slave_chaser_to_accelerometre[1] = 0;
}

TEST_F(ChaserTracks, OnStatesPresetsAndSwitches) {
    core_user_define_nb_tracks_per_chasers = 10;
    // The rows run in order and each starts from the state the last one left: all ON, inverted to
    // OFF, inverted back to ON, then all OFF. With 10 tracks in use, index 9 is the last one
    // changed and index 10 must stay 0.
    struct { int (*op)(int); const char* status; int t0, t9, t10; } cases[] = {
        {chaser_select_all_track, ">> ALL tracks ON in Chaser 6", 1, 1, 0},
        {chaser_select_inv_track, ">> INVERSE ON-OFF tracks in Chaser 6", 0, 0, 0},
        {chaser_select_inv_track, ">> INVERSE ON-OFF tracks in Chaser 6", 1, 1, 0},
        {chaser_select_off_all_track, ">> ALL tracks OFF in Chaser 6", 0, 0, 0},
    };
    for (auto c : cases) {
        c.op(5);
        EXPECT_STREQ(string_Last_Order, c.status);
        EXPECT_EQ(track_is_on[5][0], c.t0);
        EXPECT_EQ(track_is_on[5][9], c.t9);
        EXPECT_EQ(track_is_on[5][10], c.t10) << "tracks beyond the tracks in use are left";
    }
    // Only track 2 is ON when the preset is stored, and the tracks are switched OFF before
    // loading, so the 1 read back must come from the preset.
    track_is_on[5][2] = 1;
    chaser_store_in_preset(5, 3);
    EXPECT_STREQ(string_Last_Order, ">> Stored ON Tracks from Chaser 6 in Preset 4");
    chaser_select_off_all_track(5);
    chaser_load_from_preset(5, 3);
    EXPECT_EQ(track_is_on[5][2], 1);
    EXPECT_STREQ(string_Last_Order, ">> Loaded ON Tracks from Preset 4 in Chaser 6 ");
    chaser_clear_preset(5, 3);
    EXPECT_EQ(chaser_preset[5][3][2], 0);
    chaser_load_from_preset(5, 4); // no such preset
    chaser_select_all_track(128);
}
