// The group commands over the minifader selection, the detail lines of the current minifader
// and the minifaders panel's MIDI controls.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "control/midi_input.h"
#include "core/tables/channels.h"
#include "core/names.h"
#include "core/tables/effects.h"
#include "fader_tick_fixture.h"
#include "faders/fader_actions.h"
#include "faders/minifaders.h"
#include "core/action_modes.h"
#include "ui/display_strings.h"
#include "core/status.h"
#include "core/typed_entry.h"

namespace {

// Runs the minifader group commands against the global fader tables and checks the state, status
// text, detail lines and button lights they leave behind. A test marks faders with select(), sets
// up levels, docks or modes, sends a command number to do_action_on_selected_minifaders and then
// reads the same globals back. Other tests enter through a simulated MIDI message, through
// minifaders_midi_action or through the refresh of the detail lines. Since all this state is
// global, SetUp() has to run before each scenario, and table-driven tests call it again by hand
// for every row.
class Minifaders : public FaderTicks {
protected:
    // Puts every fader on its first dock with nothing selected and no mode pending. The base class
    // goes first, so what is set here has the last word. A test that needs another dock must clear
    // DockIsSelected for dock 0 itself or call dock() again.
    void SetUp() override {
        FaderTicks::SetUp();
        std::memset(minifaders_selected, 0, sizeof minifaders_selected);
        std::memset(do_light_minifaders_commands, 0, sizeof do_light_minifaders_commands);
        std::memset(is_dock_for_lfo_selected, 0, sizeof is_dock_for_lfo_selected);
        std::memset(StopPosOn, 0, sizeof StopPosOn);
        std::memset(ActionnateStopOn, 0, sizeof ActionnateStopOn);
        std::memset(autolaunch, 0, sizeof autolaunch);
        position_minifader_selected = 0;
        max_faders = NB_FADERS;
        index_do_dock = index_do_modify = index_do_report = index_main_clear = false;
        dmx_view = 0;
        reset_numeric_entry();
        string_Last_Order[0] = '\0';
        for (int f = 0; f < NB_FADERS; f++) dock(f, 0, 1);
    }
    // Some tests lower the number of faders or docks in use, so both go back to the full table
    // size here. The selection, the typed entry and the pending modes are global too and would
    // otherwise act on the next test's commands.
    void TearDown() override {
        core_user_define_nb_faders = NB_FADERS;
        core_user_define_nb_docks = NB_DOCKS;
        std::memset(minifaders_selected, 0, sizeof minifaders_selected);
        reset_numeric_entry();
        index_do_dock = index_main_clear = false;
        FaderTicks::TearDown();
    }
    static void select(std::initializer_list<int> faders) {
        for (int f : faders) minifaders_selected[f] = 1;
    }
    // Fills the entry buffer as typed digits would, moving numeric_postext on by one for each
    // character, so "50" advances it by two. The length is not checked, so keep the text short.
    static void type(const char* text) {
        reset_numeric_entry();
        for (const char* p = text; *p; p++) numeric[numeric_postext++] = *p;
    }
};

// A snapshot of what a command may change, to show that it changed nothing.
std::string fader_state() {
    // The tables are appended as raw bytes with their lengths, so zero bytes count and one string
    // comparison covers them all. The sizeof calls need real arrays: with a pointer only its own
    // few bytes would be compared. A table that a new command changes has to be added here, or the
    // change goes unnoticed.
    std::string s;
    auto add = [&s](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
    add(Fader, sizeof Fader);
    add(FaderLocked, sizeof FaderLocked);
    add(lfo_mode_is, sizeof lfo_mode_is);
    add(lfo_cycle_is_on, sizeof lfo_cycle_is_on);
    add(is_dock_for_lfo_selected, sizeof is_dock_for_lfo_selected);
    add(lfo_do_next_step, sizeof lfo_do_next_step);
    add(lfo_cycle_steps, sizeof lfo_cycle_steps);
    add(DockIsSelected, sizeof DockIsSelected);
    add(StopPosOn, sizeof StopPosOn);
    add(ActionnateStopOn, sizeof ActionnateStopOn);
    add(chaser_is_playing, sizeof chaser_is_playing);
    add(SnapFader, sizeof SnapFader);
    return s;
}

} // namespace

// Each value is chosen so that a command acting without a selection would show. A stray
// all-at-zero, for instance, would drop fader 3 from 100 to 0 and replace the 9 in its snapshot.
TEST_F(Minifaders, WithNothingSelectedNoCommandActs) {
    Fader[2] = 100;
    lfo_mode_is[4] = 1;
    DockTypeIs[5][0] = DOCK_CHASER;
    ChaserAffectedToDck[5][0] = 3;
    SnapFader[2] = 9;
    index_do_dock = true; // the stop position would take it
    const std::string before = fader_state();
    // The state is compared after each command and not set up again between them, so the first
    // failure names the culprit and later ones may only repeat it.
    for (int cmd = 0; cmd <= 15; cmd++) {
        do_action_on_selected_minifaders(cmd);
        EXPECT_EQ(fader_state(), before) << "command " << cmd;
    }
    EXPECT_STREQ(string_Last_Order, "") << "no status line either";
    // The stop position command uses up this mode when it acts, so finding it still set shows that
    // an empty selection leaves the mode for later.
    EXPECT_TRUE(index_do_dock);
}

TEST_F(Minifaders, EachCommandOnTheSelectedFadersOnly) {
    // One row per command: state prepares the faders after the selection is made, and check runs
    // for selected and unselected faders alike, with the flag telling which result to expect.
    struct Case {
        int cmd;
        std::function<void()> state;
        std::function<void(int f, bool selected)> check;
    };
    const Case cases[] = {
        {1, [] { Fader[3] = Fader[8] = 255; },
         [](int f, bool on) { EXPECT_EQ(FaderLocked[f], on ? 1 : 0); EXPECT_EQ(LockFader_is_FullLevel[f], on ? 1 : 0); }},
        {2, [] { DockIsSelected[3][0] = DockIsSelected[8][0] = 0; DockIsSelected[3][2] = DockIsSelected[8][2] = 1; },
         [](int f, bool on) { EXPECT_EQ(is_dock_for_lfo_selected[f][2], on ? 1 : 0); EXPECT_EQ(is_dock_for_lfo_selected[f][0], 0); }},
        {3, [] { Fader[3] = Fader[8] = 40; },
         [](int f, bool on) { EXPECT_EQ(lfo_mode_is[f], on ? 1 : 0); if (on) { EXPECT_FLOAT_EQ(faders_in_float[f], 40.0f); } }},
        {4, [] {}, [](int f, bool on) { EXPECT_EQ(lfo_mode_is[f], on ? 2 : 0); }},
        {5, [] {}, [](int f, bool on) { EXPECT_EQ(lfo_cycle_is_on[f], on ? 1 : 0); EXPECT_EQ(lfo_running_is_upward[f], on ? 1 : 0); }},
        {9, [] {}, [](int f, bool on) { EXPECT_EQ(lfo_do_next_step[f][0], on ? 1 : 0); }},
        {10, [] {}, [](int f, bool on) { EXPECT_EQ(lfo_do_next_step[f][1], on ? 1 : 0); }},
        {11, [] {}, [](int f, bool on) { EXPECT_EQ(lfo_cycle_steps[f], on ? 1 : 0); }},
        {13, [] {}, [](int f, bool on) { EXPECT_EQ(detect_dock_used(f), on ? 1 : 0); }},
    };
    for (const Case& c : cases) {
        // A fresh start per row keeps commands from disturbing each other. The locks left by
        // command 1, for example, would make command 3 pass over both faders, because a locked
        // follower does not start a move.
        SetUp();
        select({3, 8});
        c.state();
        do_action_on_selected_minifaders(c.cmd);
        // Faders 2 and 9 are direct neighbours of the selected 3 and 8, so an index that is off by
        // one shows up as a change on an unselected fader.
        for (int f : {2, 3, 8, 9}) {
            SCOPED_TRACE("command " + std::to_string(c.cmd) + ", fader " + std::to_string(f + 1));
            c.check(f, f == 3 || f == 8);
        }
    }
}

// Commands 3 and 1 are both toggles, applied to each fader by its own state and not by a common
// one for the group.
TEST_F(Minifaders, RiseThenRiseAgainStopsAndALockedFollowerKeepsStill) {
    select({3, 4});
    FaderLocked[4] = 1; // a follower: its level belongs to the master
    do_action_on_selected_minifaders(3);
    EXPECT_EQ(lfo_mode_is[3], 1);
    EXPECT_EQ(lfo_mode_is[4], 0);
    do_action_on_selected_minifaders(3);
    EXPECT_EQ(lfo_mode_is[3], 0);
    do_action_on_selected_minifaders(1); // lock toggles each: 3 locks, 4 unlocks
    EXPECT_EQ(FaderLocked[3], 1);
    EXPECT_EQ(FaderLocked[4], 0);
    // Each fader writes its own status text and the last one handled stays. Index 3 locks first,
    // then index 4 unlocks, which leaves the text for fader 5.
    EXPECT_STREQ(string_Last_Order, ">> UNLOCKED Fader 5");
}

TEST_F(Minifaders, AllAtZeroTakesOneSnapshotOfBothFadersBeforeZeroingThem) {
    Fader[2] = 120;
    Fader[6] = 200;
    // The speed, the move and the lock are set away from their zeroed values, so that the recall
    // further down has something to prove beyond the levels.
    lfo_speed[6] = 90;
    lfo_mode_is[2] = 2;
    FaderLocked[6] = 1;
    is_dock_for_lfo_selected[2][1] = 1;
    select({2, 6}); // faders 3 and 7
    // The snapshot has to cover the whole selection before any fader is changed. Taken fader by
    // fader, it could record a level that had already been lowered.
    do_action_on_selected_minifaders(7);
    for (int f : {2, 6}) {
        EXPECT_EQ(Fader[f], 0);
        EXPECT_EQ(midi_levels[f], 0);
        EXPECT_TRUE(index_send_midi_out[f]);
        EXPECT_EQ(lfo_speed[f], 64);
        EXPECT_EQ(midi_levels[MIDI_FADER_LFO_SPEED_FIRST + f], 64);
        EXPECT_EQ(FaderLocked[f], 0);
        EXPECT_EQ(lfo_mode_is[f], 0);
    }
    EXPECT_EQ(is_dock_for_lfo_selected[2][1], 0);
    EXPECT_EQ(SnapFader[2], 120) << "taken before the first fader changed";
    EXPECT_EQ(SnapFader[6], 200) << "and holding the second one's level too";
    // Recall on the same selection brings both back.
    faders_all_at_zero(7);
    EXPECT_EQ(Fader[2], 120);
    EXPECT_EQ(Fader[6], 200);
    // The recall restores more than levels: the speed returns from 64 to 90, and the move and the
    // lock come back with it.
    EXPECT_EQ(lfo_speed[6], 90);
    EXPECT_EQ(lfo_mode_is[2], 2);
    EXPECT_EQ(FaderLocked[6], 1);
}

// "All at zero" by MIDI, the minifaders' control and the all-at-zero panel's: the message goes
// through the matcher, whose snapshot forgets it; only the selected faders go to 0 and no
// unassigned flash button takes the forgotten message.
TEST_F(Minifaders, AllAtZeroByMidiLowersTheSelectedFadersAndFlashesNone) {
    // The first NB_FADERS output switches are kept here because the loop turns sending on, and
    // they are put back at the end for the tests that follow.
    bool sent_out[NB_FADERS];
    std::memcpy(sent_out, midi_send_out, sizeof sent_out);
    midi_init_sepecial_case_key_on();
    // Three assignments lead to the same action: the minifaders' own control, and the first and
    // sixth ids of the all-at-zero panel. Each must give the same result.
    for (int id : {MIDI_MINIFADERS_FLASH + 7, MIDI_ALL_AT_ZERO_FIRST, MIDI_ALL_AT_ZERO_FIRST + 5}) {
        SCOPED_TRACE(id);
        SetUp();
        reset_midi_assignment_tables();
        std::memset(FaderIsFlash, 0, sizeof FaderIsFlash);
        std::memset(index_send_midi_out, 0, sizeof index_send_midi_out);
        // With sending enabled on every fader, a send flag that stays off means the fader was left
        // alone, and not merely that its output was disabled.
        for (int f = 0; f < NB_FADERS; f++) midi_send_out[MIDI_FADER_LEVEL_FIRST + f] = true;
        // The assignment holds the same 4, 0, 10 that the simulated message carries, so the
        // matcher finds this id. The tables were reset just before, so no assignment from the
        // previous round answers as well.
        miditable[0][id] = 4, miditable[1][id] = 0, miditable[2][id] = 10;
        Fader[2] = Fader[6] = 255;
        select({2, 6}); // faders 3 and 7; faders 2 and 6 at 0
        simulate_midi(4, 0, 10, 127);
        // The engine tick comes after the message so that a flash button wrongly matching the
        // forgotten message would have had its chance to act.
        tick();
        for (int f = 0; f < NB_FADERS; f++) {
            EXPECT_EQ(Fader[f], 0) << "fader " << f + 1;
            EXPECT_EQ(FaderIsFlash[f], 0) << "fader " << f + 1;
            EXPECT_EQ(midi_levels[MIDI_FLASH_FIRST_ID + f], 0) << "fader " << f + 1;
            // These faders were at 0 from the start, so their level alone proves nothing. The send
            // flag is what would betray a needless write.
            if (f != 2 && f != 6) {
                EXPECT_FALSE(index_send_midi_out[MIDI_FADER_LEVEL_FIRST + f]) << "fader " << f + 1;
            }
        }
        EXPECT_EQ(SnapFader[2], 255);
    }
    // Neither these flags nor the assignments belong to the fixture's own clean-up, so they are
    // cleared here to keep them out of later tests.
    for (bool& b : midi_needs_no_key_on_key_off) b = false;
    std::memcpy(midi_send_out, sent_out, sizeof sent_out);
    reset_midi_assignment_tables();
}

// A fader whose flags differ takes the flag of the dock it plays for all its docks, while a fader
// whose flags agree has them all inverted. The choice is made per fader, so one command can do
// both.
TEST_F(Minifaders, LoopAllDocksEqualisesMixedFlagsAndInvertsEqualOnes) {
    core_user_define_nb_docks = 4;
    unsigned char* mixed = is_dock_for_lfo_selected[0];
    // The pattern 0, 1, 0, 1 separates the two rules: inverting it would give 1, 0, 1, 0, while
    // copying the played dock's flag gives 1 throughout.
    mixed[0] = 0, mixed[1] = 1, mixed[2] = 0, mixed[3] = 1;
    // The played dock moves from index 0, whose flag is off, to index 3, whose flag is on. A
    // command that always copied the first dock's flag would give 0 and fail.
    DockIsSelected[0][0] = 0;
    DockIsSelected[0][3] = 1; // plays dock 4, whose flag is on
    select({0, 1});           // fader 2 has every flag off
    do_action_on_selected_minifaders(6);
    for (int d = 0; d < 4; d++) {
        EXPECT_EQ(is_dock_for_lfo_selected[0][d], 1) << "mixed: the played dock's flag, dock " << d;
        EXPECT_EQ(is_dock_for_lfo_selected[1][d], 1) << "all off: each inverted, dock " << d;
    }
    EXPECT_EQ(is_dock_for_lfo_selected[1][4], 0) << "docks beyond those in use stay";
}

// With four docks in use the indexes run from 0 to 3: going back from 0 gives 3, and going on from
// 3 gives 0. The wrap follows the number in use, not the size of the table.
TEST_F(Minifaders, PreviousAndNextDockWrapWithinTheDocksInUse) {
    core_user_define_nb_docks = 4;
    select({0});
    do_action_on_selected_minifaders(12);
    EXPECT_EQ(detect_dock_used(0), 3) << "dock 1 goes back to the last dock in use";
    EXPECT_EQ(DockIsSelected[0][5], 0) << "never to a dock the fader cannot play";
    do_action_on_selected_minifaders(13);
    EXPECT_EQ(detect_dock_used(0), 0);
}

// The calls build on each other. Each one uses up the mode or the typed entry it acted on, which
// is why the later call without a mode falls through to arming.
TEST_F(Minifaders, StopPositionSetsEveryFaderFromOneReadingOfTheMode) {
    select({1, 4});
    Fader[1] = 30;
    Fader[4] = 220;
    index_do_dock = true;
    do_action_on_selected_minifaders(8);
    EXPECT_EQ(LevelStopPos[1], 30);
    EXPECT_EQ(LevelStopPos[4], 220) << "the second fader is set too, not armed";
    EXPECT_EQ(StopPosOn[4], 1);
    EXPECT_EQ(ActionnateStopOn[4], 0);
    EXPECT_FALSE(index_do_dock);

    index_do_dock = true;
    // In the percent view the entry is a percentage: 50 % of 255 is 127.5, stored as 128. A typed
    // value takes precedence over the faders' own levels of 30 and 220.
    type("50");
    do_action_on_selected_minifaders(8);
    EXPECT_EQ(LevelStopPos[1], 128);
    EXPECT_EQ(LevelStopPos[4], 128);
    EXPECT_EQ(numeric_postext, 0);

    do_action_on_selected_minifaders(8); // no mode: arm both
    EXPECT_EQ(ActionnateStopOn[1], 1);
    EXPECT_EQ(ActionnateStopOn[4], 1);
    index_main_clear = true;
    do_action_on_selected_minifaders(8);
    EXPECT_EQ(StopPosOn[1], 0);
    // 999 lies above the highest level of 255, so a cleared stop position matches no level a fader
    // can have.
    EXPECT_EQ(LevelStopPos[4], 999);
    EXPECT_FALSE(index_main_clear);
}

// The same command runs twice on one fader, first on an empty dock and then on a chaser. The
// second half shows that the silence of the first came from the dock and not from a command that
// never works.
TEST_F(Minifaders, PlayOnAnEmptyDockDoesNothingAndWritesNoStatus) {
    select({0});
    DockTypeIs[0][0] = DOCK_EMPTY;
    do_action_on_selected_minifaders(14);
    EXPECT_STREQ(string_Last_Order, "");
    DockTypeIs[0][0] = DOCK_CHASER;
    ChaserAffectedToDck[0][0] = 5;
    chaser_is_playing[5] = 0;
    do_action_on_selected_minifaders(14);
    EXPECT_EQ(chaser_is_playing[5], 1);
    // Indexes count from 0 and the text from 1, so fader 0 and chaser 5 read as Fader 1 and Chaser
    // 6.
    EXPECT_STREQ(string_Last_Order, ">> PLAY ON from Fader 1 Chaser 6");
    // The command started the chaser for real, so it is stopped by hand to keep it from running on
    // in another test.
    chaser_is_playing[5] = 0;
}

TEST_F(Minifaders, DetailLinesByKind) {
    struct Case {
        unsigned char kind;
        std::function<void()> state;
        const char* line1;
        const char* line2;
    };
    // Chasers, grid players, draws and echoes are stored from 0 and shown one higher, so 9 reads
    // Chaser.10. Art-Net, audio and direct channel numbers are shown as stored. Memory 125 is
    // shown as 12.5. The percent signs in the memory's text would make printf read arguments that
    // do not exist if the text were used as a format.
    const Case cases[] = {
        {DOCK_CHANNELS, [] { std::strcpy(DockName[6][2], "Wash"); }, "Dock 3 Channels", "Wash"},
        {DOCK_COLOR, [] {}, "Dock 3 Color", ""},
        {DOCK_ARTNET, [] { DockNetIs[6][2] = 7; }, "Dock 3 Art-7", ""},
        {DOCK_DMX_IN, [] {}, "Dock 3 Dmx-In", ""},
        {DOCK_VIDEO, [] {}, "Dock 3 Video", ""},
        {DOCK_MEMORY, [] { DockHasMem[6][2] = 125; std::strcpy(descriptif_memoires[125], "Sunset %s %n"); },
         "Dock 3 Mem.12.5", "Sunset %s %n"},
        {DOCK_AUDIO_VOLUME, [] { DockHasAudioVolume[6][2] = 2; }, "Dock 3 Vol.2", ""},
        {DOCK_AUDIO_PAN, [] { DockHasAudioPan[6][2] = 3; }, "Dock 3 Pan.3", ""},
        {DOCK_AUDIO_PITCH, [] { DockHasAudioPitch[6][2] = 4; }, "Dock 3 Pitch.4", ""},
        {DOCK_EMPTY, [] {}, "Dock 3 -no name-", ""},
        {DOCK_DIRECT_CHANNEL, [] { FaderDirectChan[6][2] = 42; }, "Dock 3 DC.42", ""},
        {DOCK_CHASER, [] { ChaserAffectedToDck[6][2] = 9; }, "Dock 3 Chaser.10", ""},
        {DOCK_GRID_PLAYER, [] { faders_dock_grid_affectation[6][2] = 1; }, "Dock 3 GridPl.2", ""},
        {DOCK_FADER_GROUP, [] {}, "Dock 3 Fgroup", ""},
        {DOCK_MOVER, [] {}, "Dock 3 Mover", ""},
        {DOCK_DRAW, [] { DrawAffectedToDck[6][2] = 4; }, "Dock 3 Draw 5", ""},
        {DOCK_ECHO, [] { echo_affected_to_dock[6][2] = 23; }, "Dock 3 Echo 24", ""},
        {DOCK_WAVE, [] {}, "Dock 3 WAVE", ""},
    };
    for (const Case& c : cases) {
        SetUp();
        // The dock name is emptied before each row, so a second line can only come from what that
        // row sets, not from the "Wash" of the first one.
        DockName[6][2][0] = '\0';
        dock(6, 2, 1);
        DockTypeIs[6][2] = c.kind;
        c.state();
        refresh_minifader_state_view_core(6);
        SCOPED_TRACE(c.line1);
        EXPECT_STREQ(str_minifader_feedback[0], "Fader 7:");
        EXPECT_STREQ(str_minifader_feedback[1], c.line1);
        EXPECT_STREQ(str_minifader_feedback[2], c.line2) << "texts are printed as text";
    }
}

TEST_F(Minifaders, DetailLinesOfMovesStepsAndStop) {
    dock(0, 1, 1);
    lfo_speed[0] = 70;
    refresh_minifader_state_view_core(0);
    EXPECT_STREQ(str_minifader_feedback[3], "Speed: 70");
    EXPECT_STREQ(str_minifader_feedback[4], "Status: No Move");
    for (int line = 5; line <= 7; line++) EXPECT_STREQ(str_minifader_feedback[line], "");
    EXPECT_STREQ(str_minifader_feedback[9], "");

    // The second row has both a move and the saw on and must read Down: a running move hides the
    // saw, which is named only when the mode is 0. The loop mark is added independently of either,
    // even to No Move.
    const struct {
        int mode, saw, loop;
        const char* text;
    } moves[] = {{1, 0, 0, "Status: Up"}, {2, 1, 0, "Status: Down"}, {0, 1, 1, "Status: Saw [Loop]"}, {0, 0, 1, "Status: No Move [Loop]"}};
    for (const auto& m : moves) {
        lfo_mode_is[0] = m.mode, lfo_cycle_is_on[0] = m.saw, is_dock_for_lfo_selected[0][1] = m.loop;
        refresh_minifader_state_view_core(0);
        EXPECT_STREQ(str_minifader_feedback[4], m.text);
    }
    lfo_do_next_step[0][0] = lfo_do_next_step[0][1] = lfo_cycle_steps[0] = 1;
    // The text is cut twice, first to the size of the dock's time buffer and then to the detail
    // line, which is filled up to its terminator.
    std::snprintf(string_time_is_in_the_dock[0], DOCK_TIME_TEXT_SIZE, "%s", std::string(100, 't').c_str());
    StopPosOn[0] = 1;
    // In the percent view 128 of 255 is 50.2 % and is shown as 50. The DMX view further down shows
    // the same stop position as 128.
    LevelStopPos[0] = 128;
    refresh_minifader_state_view_core(0);
    EXPECT_STREQ(str_minifader_feedback[5], "ToPrev. Dock");
    EXPECT_STREQ(str_minifader_feedback[6], "ToNext Dock");
    EXPECT_STREQ(str_minifader_feedback[7], "UpAndDown Docks");
    EXPECT_EQ(std::strlen(str_minifader_feedback[8]), sizeof str_minifader_feedback[8] - 1) << "cut to its line";
    EXPECT_STREQ(str_minifader_feedback[9], "Stop Pos ON: 50");
    EXPECT_STREQ(string_fader_stop_pos[0], "50");
    dmx_view = 1;
    refresh_minifader_state_view_core(0);
    EXPECT_STREQ(str_minifader_feedback[9], "Stop Pos ON: 128");
    LevelStopPos[0] = -2000000000; // a damaged show: the short text stays within its four bytes
    refresh_minifader_state_view_core(0);
    EXPECT_EQ(std::strlen(string_fader_stop_pos[0]), 3u);
    // The long time text is not cleared by this fixture, so it is emptied here for the tests that
    // follow.
    string_time_is_in_the_dock[0][0] = '\0';
    dmx_view = 0;
}

TEST_F(Minifaders, MidiControlsActAndLightTheirButton) {
    // Each row sends one control id with its value, prepares state after the fresh SetUp() and
    // names the one light expected to come on.
    struct Case {
        int id, v;
        std::function<void()> state, check;
        int light; // -1: none
    };
    // Among these rows the light of an id from 774 to 792 is the id less 774, so 779 lights 5. 774
    // steps back and wraps to the last fader in use: 47 with all faders, 11 with twelve. 776
    // follows its value, selecting on 127 and deselecting on 0, while 777 clears the selection
    // even on 0.
    const Case cases[] = {
        {MIDI_MINIFADERS_SELECT_ALL, 127, [] { core_user_define_nb_faders = 40; },
         [] { EXPECT_EQ(minifaders_selected[39], 1); EXPECT_EQ(minifaders_selected[40], 0); }, 23},
        {774, 127, [] { position_minifader_selected = 0; },
         [] { EXPECT_EQ(position_minifader_selected, 47); EXPECT_STREQ(str_minifader_feedback[0], "Fader 48:"); }, 0},
        {774, 127, [] { position_minifader_selected = 0; core_user_define_nb_faders = 12; },
         [] { EXPECT_EQ(position_minifader_selected, 11); }, 0},
        {775, 127, [] { position_minifader_selected = 47; }, [] { EXPECT_EQ(position_minifader_selected, 0); }, 1},
        {776, 127, [] { position_minifader_selected = 9; }, [] { EXPECT_EQ(minifaders_selected[9], 1); }, 2},
        {776, 0, [] { position_minifader_selected = 9; }, [] { EXPECT_EQ(minifaders_selected[9], 0); }, -1},
        {777, 0, [] { minifaders_selected[5] = minifaders_selected[47] = 1; },
         [] { EXPECT_EQ(minifaders_selected[5], 0); EXPECT_EQ(minifaders_selected[47], 0); }, 3},
        {778, 100, [] { minifaders_selected[2] = 1; FaderIsFlash[3] = 1; },
         [] { EXPECT_EQ(FaderIsFlash[2], 1); EXPECT_EQ(FaderIsFlash[3], 1) << "not selected, left alone"; }, -1},
        {778, 0, [] { minifaders_selected[2] = 1; FaderIsFlash[2] = 1; }, [] { EXPECT_EQ(FaderIsFlash[2], 0); }, -1},
        {779, 127, [] { minifaders_selected[1] = 1; }, [] { EXPECT_EQ(FaderLocked[1], 1); }, 5},
        {792, 127, [] { minifaders_selected[1] = 1; DockTypeIs[1][0] = DOCK_GRID_PLAYER; faders_dock_grid_affectation[1][0] = 2; },
         [] { EXPECT_TRUE(grider_is_playing[2]); grider_is_playing[2] = false; }, 18},
        {796, 127, [] { minifaders_preset_selection[2][4] = 1; minifaders_selected[6] = 1; },
         [] { EXPECT_EQ(minifaders_selected[4], 1); EXPECT_EQ(minifaders_selected[6], 0);
              // The preset is counted from 0, so index 2 reads Preset 3. Its flag is removed
              // inside the check because SetUp() does not clear the presets.
              EXPECT_STREQ(string_Last_Order, "Called Fader Selection from Preset 3"); minifaders_preset_selection[2][4] = 0; }, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        // Flash states are not among the tables this SetUp() clears, and the rows for 778 leave
        // some behind.
        std::memset(FaderIsFlash, 0, sizeof FaderIsFlash);
        c.state();
        SCOPED_TRACE("id " + std::to_string(c.id) + " v " + std::to_string(c.v));
        EXPECT_TRUE(minifaders_midi_action(c.id, c.v));
        c.check();
        // Every light is checked, not just the expected one, so a control that lights a second
        // button fails too.
        for (int l = 0; l < NB_MINIFADER_COMMAND_LIGHTS; l++)
            EXPECT_EQ(do_light_minifaders_commands[l], l == c.light ? 1 : 0) << "light " << l;
    }
    std::memset(FaderIsFlash, 0, sizeof FaderIsFlash);
    // The return value tells whether an id belongs to the panel, not whether something happened.
    // 773 is just below the first id used above and is refused, while 793 is accepted although it
    // does nothing.
    for (int id : {144, 146, 773, 802}) EXPECT_FALSE(minifaders_midi_action(id, 127)) << id;
    EXPECT_TRUE(minifaders_midi_action(793, 127)) << "inside the panel's ids, no action";
}
