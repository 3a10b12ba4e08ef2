// The chaser controls as the MIDI dispatch performs them: value mappings, clamps, presses and
// releases, the Launchpad pad edit and the lights.
#include <gtest/gtest.h>

#include <cstring>

#include "control/launchpad.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "core/status.h"

namespace {
// Drives the selected chaser through chaser_midi_action(), the one entry point for incoming ids
// and values, then reads the result from the global tables. Those tables outlive a test, so the
// fixture resets them before and after. The two window settings are copied when the fixture object
// is built, before SetUp() runs, so TearDown() can put back what the test found.
struct ChaserMidi : ::testing::Test {
    // Index 5 of the tables; the order texts count from 1 and so say "Chaser 6".
    static constexpr int C = 5;
    // The window settings as the other tests find them.
    int rows_before = chaser_midi_rows, shown_before = nbre_track_visualisables;
    void SetUp() override {
        reset_chaser_tables();
        chaser_operator_is = 0;
        index_enable_edit_chaser = launchpad_chaser_mode = false;
        core_user_define_nb_chasers = NB_CHASERS;
        // The view and pad tests rely on the full 24 tracks, and the selection test wraps at 128
        // chasers unless a case sets its own count.
        core_user_define_nb_tracks_per_chasers = NB_CHASER_TRACKS;
        chaser_selected = C;
        clear_lights();
    }
    void TearDown() override {
        reset_chaser_tables();
        chaser_selected = chaser_operator_is = 0;
        index_enable_edit_chaser = launchpad_chaser_mode = false;
        chaser_midi_rows = rows_before;
        nbre_track_visualisables = shown_before;
        clear_lights();
        std::memset(midi_levels, 0, sizeof midi_levels);
        std::memset(index_send_midi_out, 0, sizeof index_send_midi_out);
    }
    // Clears the last lights sent as well as the current ones, so that no light left by another
    // test counts as already shown. Colours are cleared for the chaser pads alone; other ids keep
    // theirs.
    static void clear_lights() {
        std::memset(midi_launchpad_state, 0, sizeof midi_launchpad_state);
        std::memset(midi_launchpad_state_before, 0, sizeof midi_launchpad_state_before);
        for (int id = MIDI_CHASER_PADS; id < MIDI_CHASER_PADS + NB_LAUNCHPAD_CHASER_PADS; id++) launchpad_color_defined[id] = 0;
    }
    // Sends both halves of a button press, so a toggle that also acted on the release would flip
    // twice and end where it began. The checks after press() therefore cover the release too.
    static void press(int id) {
        chaser_midi_action(id, 127);
        chaser_midi_action(id, 0); // the release of the same button
    }
};
} // namespace

TEST_F(ChaserMidi, StepValuesBothWays) {
    // The sent values fit step * 127 / 36 rounded down: step 18 gives 63.5, sent as 63, and step
    // 35 gives 123.47, sent as 123.
    struct { int step, sent; } out[] = {{0, 0}, {1, 3}, {18, 63}, {35, 123}};
    for (auto c : out) EXPECT_EQ(chaser_step_to_midi(c.step), c.sent) << c.step;
    // The way back fits v * 36 / 127 rounded down and held to step 35: 4 gives 1.13, so step 1,
    // while 127 gives 36 and is held to 35. Both directions round down, so a round trip can lose a
    // step: 18 is sent as 63, and 63 comes back as 17.
    struct { int v, step; } in[] = {{0, 0}, {3, 0}, {4, 1}, {63, 17}, {123, 34}, {124, 35}, {127, 35}};
    for (auto c : in) {
        chaser_midi_action(MIDI_CHASER_TIMELINE, c.v);
        EXPECT_EQ(chaser_step_is[C], c.step) << c.v;
    }
    // A timeline move restarts the step's timing, playing or not.
    actual_time = 500;
    chaser_midi_action(MIDI_CHASER_TIMELINE, 40);
    EXPECT_EQ(chaser_time_position[C], 500);
    EXPECT_TRUE(chaser_step_timing_started[C]);
    // TearDown() leaves the clock alone, so the test puts it back to 0 itself.
    actual_time = 0;
}

TEST_F(ChaserMidi, BeginAndEndPointsStayApart) {
    // Values convert as on the timeline, then are held against the other point. Begin 35 gives
    // 9.9, so step 9. Begin 60 gives step 17, past an end of 10, so it becomes 9. End 20 gives
    // step 5, below a begin of 10, so it becomes 11. The point that is not moved keeps its step.
    struct { int id, v, begin_before, end_before, begin, end; } cases[] = {
        {MIDI_CHASER_BEGIN, 35, 0, 35, 9, 35},
        {MIDI_CHASER_BEGIN, 127, 0, 35, 34, 35},    // at the end point: one before it
        {MIDI_CHASER_BEGIN, 60, 0, 10, 9, 10},      // past the end point
        {MIDI_CHASER_END, 127, 0, 20, 0, 35},
        {MIDI_CHASER_END, 0, 0, 20, 0, 1},          // at the begin point: one after it
        {MIDI_CHASER_END, 20, 10, 20, 10, 11},      // below the begin point
        {MIDI_CHASER_END, 0, 34, 35, 34, 35},
    };
    for (auto c : cases) {
        // Both points are written straight into the tables, since moving one by MIDI would be
        // limited by whatever the case before left in the other.
        chaser_begin_step_is[C] = c.begin_before;
        chaser_end_step_is[C] = c.end_before;
        chaser_midi_action(c.id, c.v);
        EXPECT_EQ(chaser_begin_step_is[C], c.begin) << c.id << " " << c.v;
        EXPECT_EQ(chaser_end_step_is[C], c.end) << c.id << " " << c.v;
    }
}

TEST_F(ChaserMidi, ButtonsActOnThePressOnly) {
    press(MIDI_CHASER_PLAY);
    EXPECT_EQ(chaser_is_playing[C], 1);
    press(MIDI_CHASER_LOOP);
    EXPECT_EQ(chaser_is_in_loop[C], 1);
    EXPECT_STREQ(string_Last_Order, ">> LOOP ON Chaser 6");
    press(MIDI_CHASER_LOOP);
    EXPECT_STREQ(string_Last_Order, ">> LOOP OFF Chaser 6");
    press(MIDI_CHASER_BACKWARD);
    EXPECT_EQ(chaser_way[C], 1);
    press(MIDI_CHASER_FORWARD);
    EXPECT_EQ(chaser_way[C], 0);
    press(MIDI_CHASER_PINGPONG);
    EXPECT_EQ(chaser_aller_retour[C], 1);
    press(MIDI_CHASER_TIME_MODE);
    EXPECT_EQ(chaser_time_mode[C], 1);
    press(MIDI_CHASER_TRACK_ON + 23);
    EXPECT_EQ(track_is_on[C][23], 1);
    // All on followed by the inverse leaves track 1 off, which gives the preset below a known
    // start: track 3 alone is then switched on by hand.
    press(MIDI_CHASER_ALL_ON);
    EXPECT_EQ(track_is_on[C][0], 1);
    press(MIDI_CHASER_INVERSE);
    EXPECT_EQ(track_is_on[C][0], 0);
    track_is_on[C][2] = 1;
    // Stored before everything is switched off, so that track 3 coming back on can only be the
    // work of the preset key. Track 2 staying off shows that the recall does not simply switch
    // tracks on.
    chaser_store_in_preset(C, 3);
    press(MIDI_CHASER_ALL_OFF);
    EXPECT_EQ(track_is_on[C][2], 0);
    press(MIDI_CHASER_PRESET + 3);
    EXPECT_EQ(track_is_on[C][2], 1);
    EXPECT_EQ(track_is_on[C][1], 0);
    chaser_time_mode[C] = 0;

    // The operator keys take their operator, or give it back.
    struct { int id, before, after; } ops[] = {
        {MIDI_CHASER_OPERATOR, 0, 1}, {MIDI_CHASER_OPERATOR, 1, 0}, {MIDI_CHASER_OPERATOR + 1, 1, 2}, {MIDI_CHASER_OPERATOR + 2, 3, 0}};
    for (auto o : ops) {
        chaser_operator_is = o.before;
        press(o.id);
        EXPECT_EQ(chaser_operator_is, o.after) << o.id;
    }

    chaser_step_is[C] = 7;
    chaser_begin_step_is[C] = 2;
    // The chaser runs forward here, after the forward button above, so the seek goes to the begin
    // point.
    press(MIDI_CHASER_SEEK);
    EXPECT_EQ(chaser_step_is[C], 2);
    EXPECT_STREQ(string_Last_Order, ">> SEEK to Begin Position Chaser 6");
}

TEST_F(ChaserMidi, TrackLevelsTakeEveryValue) {
    chaser_midi_action(MIDI_CHASER_TRACK_LEVEL + 4, 90);
    EXPECT_EQ(track_level[C][4], 90);
    chaser_midi_action(MIDI_CHASER_TRACK_LEVEL + 4, 0);
    EXPECT_EQ(track_level[C][4], 0);
    // 300 does not fit in a 7-bit MIDI value, so the level must be limited before it is stored.
    chaser_midi_action(MIDI_CHASER_TRACK_LEVEL + 23, 300);
    EXPECT_EQ(track_level[C][23], 127) << "held to a MIDI value";
}

TEST_F(ChaserMidi, ChaserSelectionWrapsAndSendsTheWholeChaser) {
    // The wrap follows the number of chasers the user has set, not the size of the tables: with 16
    // chasers, going back from 0 lands on 15, and going on from 15 lands on 0.
    struct { int nb_chasers, selected, id, after; } cases[] = {
        {128, 0, MIDI_CHASER_PREVIOUS, 127}, {128, 127, MIDI_CHASER_NEXT, 0}, {128, 5, MIDI_CHASER_NEXT, 6},
        {16, 0, MIDI_CHASER_PREVIOUS, 15},   {16, 15, MIDI_CHASER_NEXT, 0},
    };
    for (auto c : cases) {
        core_user_define_nb_chasers = c.nb_chasers;
        chaser_selected = c.selected;
        press(c.id);
        EXPECT_EQ(chaser_selected, c.after) << c.nb_chasers << " " << c.selected;
    }
    core_user_define_nb_chasers = NB_CHASERS;
    // Chaser index 10 is given settings of its own before the move from 9, so the values read
    // afterwards must come from the newly selected chaser.
    chaser_selected = 9;
    chaser_end_step_is[10] = 35;
    chaser_is_in_loop[10] = 1;
    track_level[10][3] = 77;
    // Emptied just before the press, so a flag found set afterwards was raised by this selection.
    // Ping-pong is 0 and still flagged: the controller has to be told about the zeros too, or it
    // would keep showing the previous chaser.
    std::memset(index_send_midi_out, 0, sizeof index_send_midi_out);
    press(MIDI_CHASER_NEXT);
    EXPECT_EQ(midi_levels[MIDI_CHASER_END], 123);
    EXPECT_EQ(midi_levels[MIDI_CHASER_LOOP], 127);
    EXPECT_EQ(midi_levels[MIDI_CHASER_TRACK_LEVEL + 3], 77);
    EXPECT_EQ(midi_levels[MIDI_CHASER_FORWARD], 127);
    EXPECT_EQ(midi_levels[MIDI_CHASER_BACKWARD], 0);
    EXPECT_EQ(midi_levels[MIDI_CHASER_PINGPONG], 0);
    EXPECT_TRUE(index_send_midi_out[MIDI_CHASER_TRACK_ON + 23]);
    EXPECT_TRUE(index_send_midi_out[MIDI_CHASER_PINGPONG]);
}

TEST_F(ChaserMidi, TrackViewAndLaunchpadColumnStayInRange) {
    // With 8 of the 24 tracks shown, the first one shown can be at most 24 - 8 = 16.
    nbre_track_visualisables = 8;
    struct { int id, before, after; } views[] = {
        {MIDI_CHASER_VIEW_UP, 0, 0}, {MIDI_CHASER_VIEW_UP, 3, 2}, {MIDI_CHASER_VIEW_DOWN, 15, 16}, {MIDI_CHASER_VIEW_DOWN, 16, 16}};
    for (auto v : views) {
        position_affichage_track_num[C] = v.before;
        press(v.id);
        EXPECT_EQ(position_affichage_track_num[C], v.after) << v.id << " " << v.before;
    }
    // The pads are 8 columns wide over 36 steps, so the offset stops at 36 - 8 = 28, where the
    // last column is step index 35.
    struct { int id, before, after; } columns[] = {
        {MIDI_CHASER_PAD_MINUS, 0, 0}, {MIDI_CHASER_PAD_MINUS, 5, 4}, {MIDI_CHASER_PAD_PLUS, 27, 28}, {MIDI_CHASER_PAD_PLUS, 28, 28}};
    for (auto c : columns) {
        chaser_step_launchpad[C] = c.before;
        press(c.id);
        EXPECT_EQ(chaser_step_launchpad[C], c.after) << c.id << " " << c.before;
    }
}

TEST_F(ChaserMidi, PlayFromARunOutStepComesBackIntoTheTrack) {
    // A chaser that runs out rests one step outside its range, so 36 and -1 are real resting
    // places. Play has to bring them back to 35 and 0, since a step outside the track has no
    // operation to play. A step inside the track, such as 12, is kept.
    struct { int step, after; } cases[] = {{36, 35}, {-1, 0}, {12, 12}};
    for (auto c : cases) {
        chaser_is_playing[C] = 0;
        chaser_step_is[C] = c.step;
        actual_time = 321;
        // Any value above 0 has to count as a press, hence 100 here; the start time is then taken
        // from the clock.
        chaser_midi_action(MIDI_CHASER_PLAY, 100);
        EXPECT_EQ(chaser_is_playing[C], 1);
        EXPECT_EQ(chaser_step_is[C], c.after) << c.step;
        EXPECT_EQ(chaser_start_time[C], 321);
    }
    actual_time = 0;
}

TEST_F(ChaserMidi, PadEditTakesRowsAndColumnOffset) {
    index_enable_edit_chaser = true;
    launchpad_chaser_mode = true;
    chaser_midi_rows = 4;
    position_affichage_track_num[C] = 2;  // rows 0..3 show tracks 3..6
    chaser_step_launchpad[C] = 8;         // columns 0..7 show steps 9..16
    chaser_operator_is = STEP_FADE_IN;
    // Pads are numbered row by row, 8 to a row. The track is the view offset plus the row, 2 + 1 =
    // index 3, and the step is the column offset plus the column, 8 + 0 = index 8.
    const int pad = MIDI_CHASER_PADS + 8 * 1 + 0; // row 1, column 0: track 4, step 9
    chaser_midi_action(pad, 127);
    EXPECT_EQ(chaser_step_operation[C][3][8], STEP_FADE_IN);
    EXPECT_EQ(launchpad_color_defined[pad], lch_orange_fonce);
    EXPECT_EQ(launchpad_color_defined[pad], 30) << "the default colour";
    EXPECT_EQ(midi_launchpad_state[pad], 1);
    chaser_midi_action(pad, 0);
    EXPECT_EQ(chaser_step_operation[C][3][8], STEP_FADE_IN) << "the release edits nothing";
    chaser_midi_action(pad, 127);
    EXPECT_EQ(chaser_step_operation[C][3][8], STEP_OFF) << "the same operator again: off";
    EXPECT_EQ(launchpad_color_defined[pad], 0);

    chaser_operator_is = STEP_STAY;
    chaser_midi_action(MIDI_CHASER_PADS + 8 * 3 + 7, 127); // track 6, step 16
    EXPECT_EQ(chaser_step_operation[C][5][15], STEP_STAY);
    EXPECT_EQ(launchpad_color_defined[MIDI_CHASER_PADS + 8 * 3 + 7], lch_green);

    // The last column shows step 36 at most; a row past the last track edits nothing.
    chaser_step_launchpad[C] = 28;
    position_affichage_track_num[C] = 20;
    chaser_midi_rows = 8;
    // Both offsets are near their ends: track 20 + 3 = 23 and step 28 + 7 = 35 are the last valid
    // indices. One row lower gives track 24, which is outside the table and must be refused.
    chaser_midi_action(MIDI_CHASER_PADS + 8 * 3 + 7, 127); // track 24, step 36
    EXPECT_EQ(chaser_step_operation[C][23][35], STEP_STAY);
    chaser_midi_action(MIDI_CHASER_PADS + 8 * 4 + 0, 127); // track 25: none
    // Column 0 shows step index 28, so a write that slipped into another track would show up in
    // this column.
    for (int t = 0; t < NB_CHASER_TRACKS; t++) EXPECT_EQ(chaser_step_operation[C][t][28], STEP_OFF) << t;

    // Outside edit or Launchpad mode the pads edit nothing.
    chaser_step_launchpad[C] = 0;
    position_affichage_track_num[C] = 0;
    for (int mode = 0; mode < 2; mode++) {
        // Each pass leaves just one of the two modes on. The operator is still STEP_STAY, so a pad
        // that was wrongly accepted would leave something other than STEP_OFF.
        index_enable_edit_chaser = mode == 1;
        launchpad_chaser_mode = mode == 0;
        chaser_midi_action(MIDI_CHASER_PADS, 127);
        EXPECT_EQ(chaser_step_operation[C][0][0], STEP_OFF) << mode;
    }
}

TEST_F(ChaserMidi, LightsFollowTheSelectedChaser) {
    chaser_is_playing[C] = 1;
    chaser_way[C] = 1;
    chaser_time_mode[C] = 1;
    track_is_on[C][0] = 1;
    chaser_operator_is = STEP_FADE_OUT;
    // The lights are worked out from the chaser's tables, which are set directly here without any
    // button press. Forward and backward are opposite views of chaser_way, so one is lit while the
    // other is dark, and the operator light is at operator - 1.
    refresh_chaser_launchpad_lights();
    EXPECT_EQ(midi_launchpad_state[MIDI_CHASER_PLAY], 1);
    EXPECT_EQ(midi_launchpad_state[MIDI_CHASER_LOOP], 0);
    EXPECT_EQ(midi_launchpad_state[MIDI_CHASER_FORWARD], 0);
    EXPECT_EQ(midi_launchpad_state[MIDI_CHASER_BACKWARD], 1);
    EXPECT_EQ(midi_launchpad_state[MIDI_CHASER_OPERATOR], 0);
    EXPECT_EQ(midi_launchpad_state[MIDI_CHASER_OPERATOR + 2], 1);
    EXPECT_EQ(midi_launchpad_state[MIDI_CHASER_TIME_MODE], 1);
    EXPECT_EQ(midi_launchpad_state[MIDI_CHASER_TRACK_ON], 1);
    EXPECT_EQ(midi_launchpad_state[MIDI_CHASER_TRACK_ON + 1], 0);
}

TEST_F(ChaserMidi, OnlyTheChaserIdsAreTaken) {
    // The return value tells the dispatch whether the id belongs to the chasers. 974 and 1114 are
    // the outermost ids taken, and their neighbours 973 and 1115 are left to others.
    struct { int id; bool taken; } cases[] = {{973, false}, {974, true}, {1022, true}, {1047, true},
                                              {1112, true}, {1114, true}, {1115, false}, {-1, false}};
    for (auto c : cases) EXPECT_EQ(chaser_midi_action(c.id, 127), c.taken) << c.id;
    // The id is still claimed, but 999 would index past the per-chaser tables, so the selection
    // has to be checked before any of them is touched.
    chaser_selected = 999; // a selection out of the tables acts on nothing
    EXPECT_TRUE(chaser_midi_action(MIDI_CHASER_PLAY, 127));
    EXPECT_TRUE(chaser_midi_action(MIDI_CHASER_TIMELINE, 127));
}
