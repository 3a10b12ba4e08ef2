/*
 * Checks the fader and dock operations by writing the global tables directly, calling an operation
 * and reading tables and status texts back. A dock has a kind plus a reference or channel levels
 * that belong to that kind, and the tests follow how assigning, storing, modifying, reporting and
 * clearing keep these in step. The fixture resets the shared tables before each test, and loops
 * call SetUp() again where rows must not affect one another. There is no TearDown(), so tests put
 * back by hand the globals that the fixture leaves alone. Tables index faders and docks from zero,
 * while the status texts count them from one.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/smooth_data.h"
#include "core/tables/effects.h"
#include "faders/docks.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "core/status.h"
#include "core/typed_entry.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"

namespace {
// Base state for the tests: contents and LFO tables reset, dampers off, no MIDI output on the
// fader levels, all faders and docks in use.
struct FaderOps : ::testing::Test {
    void SetUp() override {
        reset_fader_contents_tables();
        reset_fader_lfo_tables();
        // Only the first NB_FADERS entries of the MIDI arrays are reset, which are the fader
        // levels. Controls further up, such as the LFO speeds from 196, keep their state, so a
        // test that uses them has to restore them.
        for (int f = 0; f < NB_FADERS; f++) {
            fader_damper_is_on[f] = 0;
            index_fader_is_manipulated[f] = 0;
            midi_send_out[f] = false;
            index_send_midi_out[f] = false;
            midi_levels[f] = 0;
        }
        // Tests narrow these two limits to check the edges, so a new SetUp() is also what opens
        // them up again.
        core_user_define_nb_faders = NB_FADERS;
        core_user_define_nb_docks = NB_DOCKS;
    }
};
}

// Damper off: the fader jumps; on: only the target moves; any other switch value: neither.
// The MIDI value always mirrors the fader as it stands, and feedback waits when MIDI out is on.
TEST_F(FaderOps, SetLevelFollowsTheDamperSwitch) {
    // The MIDI value is half the level, rounded down: 255 gives 127 and 40 gives 20. With the
    // damper on, the fader stays at 40, so MIDI reads 20 although 200 was asked for. The value 7
    // shows that the switch is compared with 0 and 1 and not taken as plain true or false.
    struct { unsigned char damper; bool midi_out; int level, fader, target, midi; } cases[] = {
        {0, false, 200, 200, 200, 100},
        {0, true, 255, 255, 255, 127},
        {0, false, 300, 255, 255, 127}, // held in 0..255
        {0, false, -5, 0, 0, 0},
        {1, true, 200, 40, 200, 20},
        {7, false, 200, 40, 40, 20},
    };
    for (auto c : cases) {
        SetUp();
        Fader[3] = 40;
        // Damper and target start at the same 40 as the fader, so a target still at 40 afterwards
        // means that the call did not touch it.
        Fader_dampered[3].fix_all_damper_state_value(40);
        Fader_dampered[3].set_target_val(40);
        fader_damper_is_on[3] = c.damper;
        midi_send_out[3] = c.midi_out;
        fader_set_level(3, c.level);
        EXPECT_EQ(Fader[3], c.fader) << c.level;
        EXPECT_EQ(Fader_dampered[3].gettarget(), c.target) << c.level;
        EXPECT_EQ(midi_levels[3], c.midi) << c.level;
        EXPECT_EQ(index_send_midi_out[3], c.midi_out);
        // The fader counts as handled in every row, even where neither the level nor the target
        // moved.
        EXPECT_EQ(index_fader_is_manipulated[3], 1);
    }
    fader_set_level(48, 10); // outside the table: nothing
    // No expectation follows these two calls; they only have to return without using the index.
    fader_set_level(-1, 10);
}

TEST_F(FaderOps, PlayedDockIsTheFirstSelectedInUse) {
    // Selected docks are listed with -1 for an unused slot. With four docks in use, dock 5 does
    // not count: alone it gives the fallback 0, and together with dock 1 it gives 1.
    struct { int selected[3]; int docks_in_use; int played; } cases[] = {
        {{0, -1, -1}, 6, 0}, {{4, -1, -1}, 6, 4}, {{2, 5, -1}, 6, 2},
        {{-1, -1, -1}, 6, 0}, {{5, -1, -1}, 4, 0}, {{5, 1, -1}, 4, 1}};
    for (auto c : cases) {
        SetUp();
        // Dock 0 would win over all others as the first selected, so it is switched off before the
        // row's own docks are set.
        DockIsSelected[7][0] = 0;
        for (int d : c.selected)
            if (d >= 0) DockIsSelected[7][d] = 1;
        core_user_define_nb_docks = c.docks_in_use;
        EXPECT_EQ(detect_dock_used(7), c.played);
    }
    SetUp();
    // Five docks in use make index 5 the first one out of range, while index 2 is the one to keep.
    for (int d = 0; d < NB_DOCKS; d++) DockIsSelected[7][d] = 1;
    core_user_define_nb_docks = 5;
    Unselect_other_docks(7, 2);
    EXPECT_EQ(DockIsSelected[7][0], 0);
    EXPECT_EQ(DockIsSelected[7][2], 1);
    EXPECT_EQ(DockIsSelected[7][5], 1) << "a dock beyond the docks in use is left alone";
    // A fader outside the table gets the fallback dock 0 instead of a read past the end.
    EXPECT_EQ(detect_dock_used(99), 0);
}

// Every table that ClearDock might touch gets a value other than its empty one first, so both the
// cleared and the kept entries can be told apart afterwards. The empty reference is not the same
// everywhere: 999 for chasers and audio, -1 for grids and colour links.
TEST_F(FaderOps, ClearDockEmptiesItButKeepsSelectionLevelAndKindReferences) {
    FaderDockContains[2][3][1] = 10;
    // Channels end at 512; the spare entry behind them has to be emptied along with the rest.
    FaderDockContains[2][3][513] = 10;
    FaderDoDmx[2][300] = 9;
    DockTypeIs[2][3] = DOCK_CHASER;
    ChaserAffectedToDck[2][3] = 5;
    faders_dock_grid_affectation[2][3] = 2;
    DockHasAudioPan[2][3] = 3;
    fgroup[2][3][9] = 1;
    is_dock_for_lfo_selected[2][3] = 1;
    std::strcpy(DockName[2][3], "wash");
    DockHasMem[2][3] = 125;
    FaderDirectChan[2][3] = 17;
    DockIsSelected[2][3] = 1;
    Fader[2] = 99;
    // Neither value is a default, so the return to 0 seconds in entry 0 and 3 seconds in entry 1
    // is visible.
    time_per_dock[2][3][1] = 8.0f;
    time_per_dock[2][3][0] = 2.0f;
    // Colour links are stored per preset as a fader and dock pair. Preset 4 points at the dock
    // being cleared and preset 5 at another dock of the same fader, so a comparison of the fader
    // alone would wrongly drop both.
    colorpreset_linked_to_dock[4][0] = 2;
    colorpreset_linked_to_dock[4][1] = 3;
    colorpreset_linked_to_dock[5][0] = 2;
    colorpreset_linked_to_dock[5][1] = 1;
    index_type_of_time_to_affect[1] = true;

    ClearDock(2, 3);
    EXPECT_EQ(FaderDockContains[2][3][1], 0);
    EXPECT_EQ(FaderDockContains[2][3][513], 0);
    EXPECT_EQ(FaderDoDmx[2][300], 0);
    EXPECT_EQ(DockTypeIs[2][3], DOCK_EMPTY);
    EXPECT_EQ(ChaserAffectedToDck[2][3], 999);
    EXPECT_EQ(faders_dock_grid_affectation[2][3], -1);
    EXPECT_EQ(DockHasAudioPan[2][3], 999);
    EXPECT_EQ(fgroup[2][3][9], 0);
    EXPECT_EQ(is_dock_for_lfo_selected[2][3], 0);
    EXPECT_EQ(DockName[2][3][0], 0);
    EXPECT_EQ(time_per_dock[2][3][0], 0.0f);
    EXPECT_EQ(time_per_dock[2][3][1], 3.0f);
    EXPECT_EQ(time_per_dock[2][3][3], 3.0f);
    EXPECT_EQ(colorpreset_linked_to_dock[4][0], -1);
    EXPECT_EQ(colorpreset_linked_to_dock[5][0], 2) << "another dock's link stays";
    // These flags belong to no dock: clearing a single dock drops the choice of times for the
    // whole desk.
    for (bool on : index_type_of_time_to_affect) EXPECT_FALSE(on);
    EXPECT_EQ(time_secondes, 3);
    // Kept:
    EXPECT_EQ(DockHasMem[2][3], 125);
    EXPECT_EQ(FaderDirectChan[2][3], 17);
    EXPECT_EQ(DockIsSelected[2][3], 1);
    EXPECT_EQ(Fader[2], 99);
    EXPECT_STREQ(string_last_over_dock, ">>Last Over Dock: Fader 3 Dock 4");
    // The link that had to survive is removed by hand, so that it does not reach later tests.
    colorpreset_linked_to_dock[5][0] = colorpreset_linked_to_dock[5][1] = -1;
}

// The fader gets values in both the fields that are reset and the ones that stay. StopPosOn is
// among those kept although LevelStopPos goes back to 0, so the switch and its level are handled
// separately.
TEST_F(FaderOps, ClearFaderResetsLevelLocksLfoAndCurveButKeepsModes) {
    Fader[6] = 200;
    FaderLocked[6] = 1;
    lfo_speed[6] = 10;
    lfo_mode_is[6] = 2;
    FaderCurves[6] = 5;
    fader_mode_with_buffers[6] = 3;
    autolaunch[6] = 1;
    StopPosOn[6] = 1;
    LevelStopPos[6] = 120;
    // Only dock 4 is selected, so finding dock 0 selected afterwards shows that the clear moved
    // the selection back.
    DockIsSelected[6][0] = 0;
    DockIsSelected[6][4] = 1;
    FaderDirectChan[6][4] = 12;
    // 196 + 6 is the MIDI entry of this fader's LFO speed. With output on and no request pending,
    // the reset of the speed to 64 must raise the request, or a connected controller would keep
    // showing 10.
    midi_send_out[196 + 6] = true;
    index_send_midi_out[196 + 6] = false;
    ClearFader(6);
    EXPECT_EQ(Fader[6], 0);
    EXPECT_EQ(Fader_dampered[6].gettarget(), 0);
    EXPECT_FLOAT_EQ(Fader_dampered[6].getdecay(), 1.0f);
    EXPECT_EQ(FaderLocked[6], 0);
    EXPECT_EQ(lfo_speed[6], 64);
    EXPECT_EQ(midi_levels[196 + 6], 64);
    EXPECT_TRUE(index_send_midi_out[196 + 6]);
    EXPECT_EQ(lfo_mode_is[6], 0);
    EXPECT_EQ(FaderCurves[6], 0);
    EXPECT_EQ(LevelStopPos[6], 0);
    EXPECT_EQ(DockIsSelected[6][0], 1);
    EXPECT_EQ(DockIsSelected[6][4], 0);
    // Here the direct channel does go, unlike with ClearDock, which keeps it.
    EXPECT_EQ(FaderDirectChan[6][4], 0);
    EXPECT_EQ(fader_mode_with_buffers[6], 3);
    EXPECT_EQ(autolaunch[6], 1);
    EXPECT_EQ(StopPosOn[6], 1);
    // The fixture resets only the level entries of midi_send_out, so this one is switched off by
    // hand, like the kept modes below.
    midi_send_out[196 + 6] = false;
    fader_mode_with_buffers[6] = autolaunch[6] = StopPosOn[6] = 0;
}

// Each assignment gives the dock its kind and reference; the cleared ones start from an empty dock.
TEST_F(FaderOps, AssignmentsGiveKindAndReference) {
    // Leaves a level and a name in the dock, which shows whether an assignment emptied the dock
    // before giving it a new kind.
    auto fill = [] { FaderDockContains[1][2][50] = 33; std::strcpy(DockName[1][2], "old"); };

    fill();
    dock_color_selected = 6;
    affect_color_to_dock(1, 2);
    EXPECT_EQ(DockTypeIs[1][2], DOCK_COLOR);
    // The link is kept on the preset's side, fader first and dock second. ClearDock has to undo it
    // there, as checked below, or the preset would go on pointing at an empty dock.
    EXPECT_EQ(colorpreset_linked_to_dock[6][0], 1);
    EXPECT_EQ(colorpreset_linked_to_dock[6][1], 2);
    EXPECT_EQ(FaderDockContains[1][2][50], 0);
    ClearDock(1, 2);
    EXPECT_EQ(colorpreset_linked_to_dock[6][0], -1);

    select_artnet_to_listen = 11;
    affect_network_to_dock(1, 2);
    EXPECT_EQ(DockTypeIs[1][2], DOCK_ARTNET);
    EXPECT_EQ(DockNetIs[1][2], 11);
    select_artnet_to_listen = 0;

    affect_dmxIN_to_dock(1, 2);
    EXPECT_EQ(DockTypeIs[1][2], DOCK_DMX_IN);
    affect_video_tracking_to_dock(1, 2);
    EXPECT_EQ(DockTypeIs[1][2], DOCK_VIDEO);

    // The stored player is one higher than the chosen one: player 2 is kept as 3, and 999 means
    // none. Each kind fills just its own table and leaves the other two at 999. With no type
    // chosen the dock ends up empty.
    struct { int type; unsigned char kind; int vol, pan, pitch; } audio[] = {
        {0, DOCK_AUDIO_VOLUME, 3, 999, 999}, {1, DOCK_AUDIO_PAN, 999, 3, 999},
        {2, DOCK_AUDIO_PITCH, 999, 999, 3}, {999, DOCK_EMPTY, 999, 999, 999}};
    for (auto a : audio) {
        // Both choices are set anew for each row because the call consumes them, setting them back
        // to 999 even when nothing was assigned.
        player_to_affect_to_dock = 2;
        audio_type_for_dock_affectation_is = a.type;
        affect_audio_control_to_dock(1, 2);
        EXPECT_EQ(DockTypeIs[1][2], a.kind) << a.type;
        EXPECT_EQ(DockHasAudioVolume[1][2], a.vol) << a.type;
        EXPECT_EQ(DockHasAudioPan[1][2], a.pan) << a.type;
        EXPECT_EQ(DockHasAudioPitch[1][2], a.pitch) << a.type;
        EXPECT_EQ(player_to_affect_to_dock, 999);
        EXPECT_EQ(audio_type_for_dock_affectation_is, 999);
    }

    affect_chaser_to_dock(17, 1, 2);
    EXPECT_EQ(DockTypeIs[1][2], DOCK_CHASER);
    EXPECT_EQ(ChaserAffectedToDck[1][2], 17);
    // The chaser also remembers where it was put, fader first and then dock. That table is set
    // back to 999 by hand below.
    EXPECT_EQ(view_chaser_affected_to_fader[17][0], 1);
    EXPECT_EQ(view_chaser_affected_to_fader[17][1], 2);
    view_chaser_affected_to_fader[17][0] = view_chaser_affected_to_fader[17][1] = 999;

    affect_draw_preset_to_dock(4, 1, 2);
    EXPECT_EQ(DockTypeIs[1][2], DOCK_DRAW);
    EXPECT_EQ(DrawAffectedToDck[1][2], 4);
    EXPECT_STREQ(string_Last_Order, "Affected DRAW Preset 5 To Fader 2 Dock 3");
    affect_echo_to_dock(20, 1, 2);
    EXPECT_EQ(DockTypeIs[1][2], DOCK_ECHO);
    EXPECT_EQ(echo_affected_to_dock[1][2], 20);

    // The target fader 1 is selected on purpose along with two others. Its flag survives the call,
    // so the test has to clear it at the end.
    minifaders_selected[1] = minifaders_selected[5] = minifaders_selected[40] = 1;
    affect_selected_faders_to_fgroup(1, 2);
    EXPECT_EQ(DockTypeIs[1][2], DOCK_FADER_GROUP);
    EXPECT_EQ(fgroup[1][2][5], 1);
    EXPECT_EQ(fgroup[1][2][40], 1);
    EXPECT_EQ(fgroup[1][2][1], 0) << "a fader is no member of its own group";
    EXPECT_EQ(minifaders_selected[5], 0) << "the selection is consumed";
    EXPECT_EQ(minifaders_selected[1], 1) << "but not the fader's own flag";
    minifaders_selected[1] = 0;

    // The earlier assignments emptied the dock, so it is filled again. The level is checked after
    // the mover and the name after the wave, which shows that these two change the kind without
    // clearing.
    fill();
    affect_mover_to_fader(1, 2);
    EXPECT_EQ(DockTypeIs[1][2], DOCK_MOVER);
    EXPECT_EQ(FaderDockContains[1][2][50], 33) << "a mover dock is not cleared";
    affect_wave_to_dock(1, 2);
    EXPECT_EQ(DockTypeIs[1][2], DOCK_WAVE);
    EXPECT_STREQ(DockName[1][2], "old");
    // The dock is emptied first, so that a wrongly accepted chaser below would show up as a change
    // of kind.
    ClearDock(1, 2);

    affect_chaser_to_dock(128, 1, 2); // no such chaser
    EXPECT_EQ(DockTypeIs[1][2], DOCK_EMPTY);
}

TEST_F(FaderOps, ScansAndHighestFader) {
    // The scan derives the kind from the levels in channels 1 to 512. A level on the last channel
    // is enough to make a channels dock.
    FaderDockContains[0][0][512] = 1;
    FaderDockContains[0][1][513] = 1; // the spare entry does not count
    // This dock has a kind but nothing in it, and the scan sets it back to empty.
    DockTypeIs[0][2] = DOCK_CHASER;
    scan_for_free_dock();
    EXPECT_EQ(DockTypeIs[0][0], DOCK_CHANNELS);
    EXPECT_EQ(DockTypeIs[0][1], DOCK_EMPTY);
    EXPECT_EQ(DockTypeIs[0][2], DOCK_EMPTY);
    FaderDockContains[0][1][513] = 0;

    // Other levels would compete for the maximum, so the whole table is cleared before the four
    // below are set.
    std::memset(FaderDoDmx, 0, sizeof FaderDoDmx);
    highest_level_comes_from_fader[20] = 7;
    FaderDoDmx[3][10] = 100;
    FaderDoDmx[8][10] = 100;
    FaderDoDmx[9][10] = 50;
    FaderDoDmx[2][11] = 1;
    indicate_wich_fader_is_the_highest();
    // The mark is the fader index plus one: faders 3 and 8 both give 100, and index 3 is stored as
    // 4. Fader 9 with 50 loses to both.
    EXPECT_EQ(highest_level_comes_from_fader[10], 4) << "the lowest fader wins a tie";
    EXPECT_EQ(highest_level_comes_from_fader[11], 3);
    EXPECT_EQ(highest_level_comes_from_fader[20], 7) << "an unlit channel keeps its mark";
    std::memset(FaderDoDmx, 0, sizeof FaderDoDmx);
}

TEST_F(FaderOps, LockMasters) {
    actual_master_lock = 5;
    detect_actual_master_lock_is();
    EXPECT_EQ(actual_master_lock, 5) << "unchanged without a master";
    // With two masters set, the lower index is the one reported.
    LockFader_is_FullLevel[12] = LockFader_is_FullLevel[30] = 1;
    detect_actual_master_lock_is();
    EXPECT_EQ(actual_master_lock, 12);

    master_lock_preset[2] = 0;
    LockFader_is_FullLevel_Preset[2][9] = 1;
    detect_master_lock(2);
    // The preset's master is stored as index plus one, so fader 9 gives 10, while
    // actual_master_lock above holds the plain index 12. Mixing the two up would point one fader
    // off.
    EXPECT_EQ(master_lock_preset[2], 10);
    detect_master_lock(8); // no such preset
    LockFader_is_FullLevel_Preset[2][9] = 0;
    master_lock_preset[2] = 0;
}

TEST_F(FaderOps, HoverTextOfADock) {
    // The rows of miditable hold the message type, the channel and the pitch. Column 4 belongs to
    // fader 4 itself, and column 100 supplies the text for its dock 1. Type 4 prints as Ctrl
    // Change and type 0 as Note.
    miditable[0][4] = 4;  miditable[1][4] = 2;  miditable[2][4] = 30;
    miditable[0][100] = 0; miditable[1][100] = 1; miditable[2][100] = 60;
    FaderDockContains[4][1][7] = 5;
    show_who_is_in_dock(4, 1);
    EXPECT_STREQ(string_last_midi_id, "DOCK is Ch: 1 Pitch: 60 Type: Note");
    // The entry is a flag and not the level: channel 7 holds 5 in the dock but reads 1 here.
    EXPECT_EQ(show_who_is_in_FADER_DOCK[7], 1);
    EXPECT_EQ(show_who_is_in_FADER_DOCK[8], 0);
    show_who_is_in_dock(4, 3);
    EXPECT_STREQ(string_last_midi_id, "FADER is Ch: 2 Pitch: 30 Typ: Ctrl Change");
    EXPECT_EQ(over_fader, 4);
    EXPECT_EQ(over_dock, 3);
    // The columns go back to 999 by hand, because the fixture does not reset miditable.
    for (int r = 0; r < 3; r++) miditable[r][4] = miditable[r][100] = 999;
}

TEST_F(FaderOps, DirectChannelFromTheTypedOrLastChannel) {
    auto type = [](const char* text) {
        reset_numeric_entry();
        for (const char* p = text; *p; p++) numeric[numeric_postext++] = *p;
    };
    // The dock takes its name from the channel's description. Channel 41 has one as well, so a
    // number that wrapped round to it would find a real channel.
    std::strcpy(descriptif_projecteurs[40], "face jardin");
    std::strcpy(descriptif_projecteurs[41], "face cour");
    multiple_direct_chan = false;

    type("40");
    do_direct_channel(3, 1);
    EXPECT_EQ(DockTypeIs[3][1], DOCK_DIRECT_CHANNEL);
    EXPECT_EQ(FaderDirectChan[3][1], 40);
    EXPECT_STREQ(DockName[3][1], "face jardin");
    EXPECT_EQ(numeric_postext, 0);
    EXPECT_STREQ(string_Last_Order, ">>Direct Channel x1 done");

    // 2^32 + 41 must not wrap to channel 41; 24 nines are no channel either.
    for (const char* bad : {"0", "513", "-4", "4294967337", "999999999999999999999999"}) {
        type(bad);
        // The chaser kind is there to be kept: a refused channel must leave the dock as it was,
        // not empty it.
        DockTypeIs[3][2] = DOCK_CHASER;
        do_direct_channel(3, 2);
        EXPECT_EQ(DockTypeIs[3][2], DOCK_CHASER) << bad;
        EXPECT_STREQ(string_Last_Order, ">>Direct Channel: Please select a channel !");
    }

    multiple_direct_chan = true;
    // Nothing valid is typed any more, so the run starts from the last selected channel. The
    // multiple mode gives successive channels to successive faders: 505 to fader 40, 506 to fader
    // 41, until the 45 faders in use run out.
    last_ch_selected = 505;
    core_user_define_nb_faders = 45;
    do_direct_channel(40, 0); // faders 41..45 in use, channels 505..509
    for (int i = 0; i < 5; i++) EXPECT_EQ(FaderDirectChan[40 + i][0], 505 + i) << i;
    EXPECT_EQ(DockTypeIs[45][0], DOCK_EMPTY);
    EXPECT_STREQ(string_Last_Order, ">>Direct Channel x12 done");

    // Empties the docks and puts all faders back in use, so that only the end of the channels can
    // cut the next run short.
    SetUp();
    last_ch_selected = 508;
    // Faders 0 to 4 get 508 to 512. Fader 5 would need 513, so its dock stays empty.
    do_direct_channel(0, 0); // channels stop at 512
    EXPECT_EQ(FaderDirectChan[4][0], 512);
    EXPECT_EQ(DockTypeIs[5][0], DOCK_EMPTY);
    multiple_direct_chan = false;
    descriptif_projecteurs[40][0] = descriptif_projecteurs[41][0] = 0;
    reset_numeric_entry();
}

TEST_F(FaderOps, StoreModifyAndReportIntoADock) {
    // Each source has a channel of its own, so the dock's content tells which buffer was read: 10
    // for the sequencer, 11 for blind and 12 for the faders. Channel 12 also differs between
    // bufferFaders (90) and bufferSaisie (40), to tell these two apart.
    auto stage = [] {
        std::memset(bufferSaisie, 0, sizeof bufferSaisie);
        std::memset(bufferBlind, 0, sizeof bufferBlind);
        std::memset(bufferSequenciel, 0, sizeof bufferSequenciel);
        std::memset(bufferFaders, 0, sizeof bufferFaders);
        for (bool& s : Selected_Channel) s = false;
        bufferSequenciel[10] = 80; bufferSaisie[10] = 80;
        bufferBlind[11] = 60;
        bufferFaders[12] = 90; bufferSaisie[12] = 40;
        Selected_Channel[10] = true;
    };
    reset_numeric_entry();

    stage();
    index_blind = false;
    index_do_dock = true;
    // Dock 0 is selected before the store goes to dock 2, so the check on the played dock proves
    // that storing moved the selection.
    DockIsSelected[4][0] = 1;
    DoDock(4, 2);
    EXPECT_EQ(DockTypeIs[4][2], DOCK_CHANNELS);
    EXPECT_EQ(FaderDockContains[4][2][10], 80);
    EXPECT_EQ(bufferSaisie[10], 0);
    EXPECT_FALSE(Selected_Channel[10]);
    EXPECT_EQ(Fader[4], 255);
    EXPECT_EQ(detect_dock_used(4), 2);
    EXPECT_FALSE(index_do_dock);
    EXPECT_STREQ(string_Last_Order, ">>n Stage Stored in F 5 Dock 3");

    stage();
    index_blind = true;
    // A store from the stage raises the fader to 255. The odd value 7 shows that a store from
    // blind leaves the level alone.
    Fader[4] = 7;
    DoDock(4, 3);
    EXPECT_EQ(FaderDockContains[4][3][11], 60);
    EXPECT_EQ(FaderDockContains[4][3][10], 0);
    EXPECT_TRUE(Selected_Channel[10]) << "blind keeps the selection";
    EXPECT_EQ(Fader[4], 7);
    EXPECT_STREQ(string_Last_Order, ">>n Preset Stored in F 5 Dock 4");
    index_blind = false;

    // A memory is indexed by its number times ten, so 12.5 becomes entry 125. The long number
    // prints with other digits than typed because 24 nines have no exact double; the nearest one
    // ends in 983222784.
    struct { const char* typed; bool exists; const char* status; } mems[] = {
        {"12.5", true, ">>n Stored Mem 12.5 in F 5 Dock 2"},
        {"13", false, ">>n Mem 13.0 doesn't exist"},
        {"5000", false, ">>n Mem 5000.0 doesn't exist"},
        // 24 digits: refused, not wrapped into some index by the cast
        {"999999999999999999999999", false, ">>n Mem 999999999999999983222784.0 doesn't exist"},
    };
    for (auto c : mems) {
        reset_numeric_entry();
        for (const char* p = c.typed; *p; p++) numeric[numeric_postext++] = *p;
        MemoiresExistantes[125] = true;
        DoDock(4, 1);
        EXPECT_STREQ(string_Last_Order, c.status);
        // Nothing resets the dock between rows. The first row leaves a memory dock, so the empty
        // kind expected after "13" shows that a refused memory still clears the dock.
        EXPECT_EQ(DockTypeIs[4][1], c.exists ? DOCK_MEMORY : DOCK_EMPTY) << c.typed;
        if (c.exists) { EXPECT_EQ(DockHasMem[4][1], 125); EXPECT_EQ(numeric_postext, 0); }
        MemoiresExistantes[125] = false;
    }
    reset_numeric_entry();

    stage();
    DockTypeIs[4][3] = DOCK_CHASER;
    // Only channel 10 is selected on the stage. The level on channel 20 is there to show that a
    // modify writes the selected channels over the old content instead of replacing it all.
    FaderDockContains[4][3][20] = 33;
    index_do_modify = true;
    DoModify(4, 3);
    EXPECT_EQ(DockTypeIs[4][3], DOCK_CHANNELS);
    EXPECT_EQ(FaderDockContains[4][3][10], 80);
    EXPECT_EQ(FaderDockContains[4][3][20], 33) << "the unselected channels keep the last content";
    EXPECT_FALSE(index_do_modify);

    stage();
    // A report gathers the whole output into one dock. The other faders must then drop to 0 and
    // the blind levels go, while the receiving fader rises to 255 to carry the result.
    Fader[9] = 100;
    index_do_report = true;
    DoReport(4, 5);
    EXPECT_EQ(FaderDockContains[4][5][12], 90);
    EXPECT_EQ(FaderDockContains[4][5][10], 80);
    EXPECT_EQ(bufferBlind[11], 0);
    EXPECT_EQ(Fader[9], 0);
    EXPECT_EQ(Fader[4], 255);
    EXPECT_EQ(detect_dock_used(4), 5);
    EXPECT_FALSE(index_do_report);
    // stage() wipes its buffers before writing a few levels, so zeroing just those levels
    // afterwards leaves all four buffers empty for later tests.
    stage();
    bufferSequenciel[10] = bufferSaisie[10] = bufferBlind[11] = bufferFaders[12] = bufferSaisie[12] = 0;
    Selected_Channel[10] = false;
}

// The fader's action key raises the request of the armed mode for the dock the fader plays.
TEST_F(FaderOps, CallOrderRaisesTheArmedRequest) {
    // The mode says what the action key does, and the optional arming flag narrows dock mode down
    // to one kind of assignment. A null arming means the plain mode: dock mode alone asks for a
    // store on the faders.
    struct Case { bool* mode; bool* arming; bool* request; } cases[] = {
        {&index_do_dock, nullptr, &index_do_record_on_faders},
        {&index_do_dock, &index_direct_chan, &index_do_record_direct_ch},
        {&index_do_dock, &index_do_fgroup, &index_do_affect_fgroup},
        {&index_do_dock, &index_affect_color_to_dock, &index_do_affect_color_on_faders},
        {&index_do_dock, &index_affect_video_tracking_to_dock, &index_do_video_to_dock},
        {&index_do_dock, &index_affect_to_dock_mover, &index_do_affect_mover},
        {&index_do_dock, &index_affect_draw_to_dock, &index_do_draw_affect_to_dock},
        {&index_do_dock, &index_affect_echo_to_dock, &index_do_affect_echo_to_dock},
        {&index_do_dock, &index_affect_dmxin, &index_do_dmx_to_dock},
        {&index_do_dock, &index_do_affect_net_to_dock, &index_do_artnet_to_dock},
        {&index_do_modify, nullptr, &index_do_modify_on_faders},
        {&index_do_report, nullptr, &index_do_report_on_faders},
        {&index_main_clear, nullptr, &index_do_clear_dock},
    };
    DockIsSelected[8][0] = 0;
    // Dock 3 is made the played one, so that a request that wrongly defaulted to dock 0 would be
    // noticed.
    DockIsSelected[8][3] = 1;
    for (auto c : cases) {
        // Requests stay raised until they are handled, so without this reset a flag from an
        // earlier row could satisfy a later check.
        reset_fader_requests();
        index_ask_confirm = false;
        *c.mode = true;
        if (c.arming) *c.arming = true;
        do_midi_call_order(8);
        EXPECT_TRUE(*c.request);
        EXPECT_TRUE(index_ask_confirm);
        EXPECT_EQ(fader_selected_for_record, 8);
        EXPECT_EQ(dock_selected_for_record, 3);
        *c.mode = false;
        // An arming flag left on would redirect the following dock mode rows to the wrong request.
        if (c.arming) *c.arming = false;
    }
    EXPECT_EQ(minifaders_selected[8], 1) << "13 presses toggle the selection an odd number of times";
    EXPECT_FLOAT_EQ(light_midi_do_order[8], 1.0f);

    // Store with the time armed lands the time at once, without a question.
    reset_fader_requests();
    index_ask_confirm = false;
    index_do_dock = index_affect_time = true;
    // 7 seconds and 50 hundredths make 7.5 seconds. Only flag 1 is set below, so the time lands in
    // entry 1 of the dock.
    time_minutes = 0; time_secondes = 7; time_centiemes = 50;
    for (bool& on : index_type_of_time_to_affect) on = false;
    index_type_of_time_to_affect[1] = true;
    do_midi_call_order(8);
    EXPECT_FLOAT_EQ(time_per_dock[8][3][1], 7.5f);
    EXPECT_FALSE(index_ask_confirm);
    EXPECT_FALSE(index_affect_time);
    EXPECT_STREQ(string_Last_Order, ">>Time affected to Master 9 Dock 4");
    // The time arming is dropped by the call itself, but the dock mode is cleared here so that it
    // cannot take part in the naming press below.
    index_do_dock = false;
    index_type_of_time_to_affect[1] = false;

    // Typing mode names the dock.
    index_type = true;
    reset_numeric_entry();
    // The copy writes four letters without an end mark; numeric_postext alone tells where the text
    // stops.
    std::memcpy(numeric, "WASH", 4);
    numeric_postext = 4;
    do_midi_call_order(8);
    EXPECT_STREQ(DockName[8][3], "WASH") << "the typed text, without the entry's blanks";
    EXPECT_FALSE(index_type);
    EXPECT_STREQ(string_Last_Order, ">>On Master 9 GIVED A NAME FOR DOCK 4 ");
    // Every press also toggled the fader's selection, so it is set to 0 outright instead of
    // relying on the number of presses.
    minifaders_selected[8] = 0;
    reset_fader_requests();
    index_ask_confirm = false;
}
