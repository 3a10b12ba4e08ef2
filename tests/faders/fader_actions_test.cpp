// The fader control actions, as the MIDI dispatch and the windows call them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/tables/channels.h"
#include "core/tables/effects.h"
#include "fader_tick_fixture.h"
#include "faders/fader_actions.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/typed_entry.h"

namespace {

// Fixture for the action tests, built on FaderTicks. The table-driven tests call SetUp() by hand
// before every row, so SetUp() is what keeps one row from leaking into the next, while TearDown()
// runs once at the end of a whole test. A row that changes a global which SetUp() does not reset
// has to put it back in its own check.
class Actions : public FaderTicks {
protected:
    // The base runs first, then the action modes, the DMX view and the typed entry go to a neutral
    // state. The actions branch on these globals, so a mode left on by an earlier row would send
    // the next row down another path. It must stay safe to call many times in one test.
    void SetUp() override {
        FaderTicks::SetUp();
        index_do_dock = index_do_modify = index_do_report = index_main_clear = false;
        index_do_fgroup = false;
        dmx_view = 0;
        reset_numeric_entry();
    }
    // These globals outlive the fixture object and are read by other tests in the same binary.
    // Everything here is undone before the base TearDown(), the reverse order of SetUp().
    // midi_send_out is cleared whole because the MIDI out toggle fills it well beyond the fader
    // levels.
    void TearDown() override {
        reset_numeric_entry();
        index_do_dock = index_main_clear = index_do_fgroup = false;
        dmx_view = 0;
        std::memset(midi_send_out, 0, sizeof midi_send_out);
        FaderTicks::TearDown();
    }
    // Puts text into the entry as if keyed in, with numeric_postext as both write position and
    // length. The reset comes first so that the length ends up equal to that of the text; an empty
    // string therefore means nothing typed. The length is not checked, so the text has to fit in
    // numeric.
    static void type(const char* text) {
        reset_numeric_entry();
        for (const char* p = text; *p; p++) numeric[numeric_postext++] = *p;
    }
};

// One row: state prepares the globals, action makes the one call under test, check reads the
// result. The lambdas capture nothing and work on the global tables, so a row depends only on what
// SetUp() and its own state step left.
struct Case {
    const char* name;
    std::function<void()> state, action, check;
};

} // namespace

TEST_F(Actions, EachControlOneEffect) {
    const Case cases[] = {
        {"level: unlocked fader takes it and its move stops",
         [] { lfo_mode_is[3] = 1; }, [] { fader_level_by_hand(3, 252); },
         [] { EXPECT_EQ(Fader[3], 252); EXPECT_EQ(lfo_mode_is[3], 0); }},
        {"level: a master takes it",
         [] { FaderLocked[3] = LockFader_is_FullLevel[3] = 1; }, [] { fader_level_by_hand(3, 255); },
         [] { EXPECT_EQ(Fader[3], 255); }},
        {"level: a follower ignores it but its saw stops",
         [] { FaderLocked[3] = 1; Fader[3] = 9; lfo_cycle_is_on[3] = 1; }, [] { fader_level_by_hand(3, 200); },
         [] { EXPECT_EQ(Fader[3], 9); EXPECT_EQ(lfo_cycle_is_on[3], 0); }},
        {"level: a fader beyond those in use does nothing",
         [] { core_user_define_nb_faders = 3; }, [] { fader_level_by_hand(3, 200); },
         [] { EXPECT_EQ(Fader[3], 0); }},
        {"lfo speed: a played grid player follows",
         [] { DockTypeIs[3][2] = DOCK_GRID_PLAYER; faders_dock_grid_affectation[3][2] = 1;
              // Three links lead from fader 3 to grid player 1: dock 2 has the grid player kind,
              // its affectation entry holds 1, and dock 2 is the one the fader plays. The player's
              // speed starts at 64, so reading 100 afterwards proves that it followed the fader.
              dock_used_by_fader_is[3] = 2; grid_player_slave[1] = 1; grid_crossfade_speed[1] = 64; },
         [] { fader_set_lfo_speed(3, 100); },
         [] { EXPECT_EQ(lfo_speed[3], 100); EXPECT_EQ(grid_crossfade_speed[1], 100);
              // The row puts the player's fields back itself, since Actions::SetUp() does not
              // touch them.
              grid_player_slave[1] = 0; grid_crossfade_speed[1] = 64; }},
        {"rise: starts from the level and arms the catch-up with the option",
         [] { Fader[3] = 77; index_midi_mute_on_lfo = 1; actual_time = 40; }, [] { fader_lfo_toggle(3, 1); },
         [] { EXPECT_EQ(lfo_mode_is[3], 1); EXPECT_FLOAT_EQ(faders_in_float[3], 77.0f);
              // The rise keeps its own float copy of the level, taken from the fader (77), and its
              // start time from actual_time (40). Without the copy the rise would begin from
              // whatever an earlier move left there.
              EXPECT_EQ(start_time_for_delays[3], 40); EXPECT_TRUE(is_raccrochage_midi_remote[3]); }},
        {"rise: again stops it", [] { lfo_mode_is[3] = 1; }, [] { fader_lfo_toggle(3, 1); },
         [] { EXPECT_EQ(lfo_mode_is[3], 0); }},
        {"fall: on a rising fader turns it into a fall, no catch-up without the option",
         [] { lfo_mode_is[3] = 1; lfo_cycle_is_on[3] = 1; }, [] { fader_lfo_toggle(3, 2); },
         [] { EXPECT_EQ(lfo_mode_is[3], 2); EXPECT_EQ(lfo_cycle_is_on[3], 0); EXPECT_FALSE(is_raccrochage_midi_remote[3]); }},
        {"saw: on, upward, no rise or fall", [] { lfo_mode_is[3] = 2; }, [] { fader_saw_toggle(3); },
         [] { EXPECT_EQ(lfo_cycle_is_on[3], 1); EXPECT_EQ(lfo_running_is_upward[3], 1); EXPECT_EQ(lfo_mode_is[3], 0); }},
        {"saw: off", [] { lfo_cycle_is_on[3] = 1; }, [] { fader_saw_toggle(3); },
         [] { EXPECT_EQ(lfo_cycle_is_on[3], 0); }},
        {"step backward clears forward", [] { lfo_do_next_step[3][1] = 1; }, [] { fader_toggle_step_backward(3); },
         [] { EXPECT_EQ(lfo_do_next_step[3][0], 1); EXPECT_EQ(lfo_do_next_step[3][1], 0); }},
        {"step backward off leaves forward", [] { lfo_do_next_step[3][0] = 1; }, [] { fader_toggle_step_backward(3); },
         [] { EXPECT_EQ(lfo_do_next_step[3][0], 0); EXPECT_EQ(lfo_do_next_step[3][1], 0); }},
        {"step forward clears backward", [] { lfo_do_next_step[3][0] = 1; }, [] { fader_toggle_step_forward(3); },
         [] { EXPECT_EQ(lfo_do_next_step[3][1], 1); EXPECT_EQ(lfo_do_next_step[3][0], 0); }},
        {"ping-pong", [] {}, [] { fader_toggle_ping_pong(3); }, [] { EXPECT_EQ(lfo_cycle_steps[3], 1); }},
        {"loop of the played dock", [] { dock_used_by_fader_is[3] = 4; }, [] { fader_toggle_played_dock_loop(3); },
         [] { EXPECT_EQ(is_dock_for_lfo_selected[3][4], 1); EXPECT_EQ(is_dock_for_lfo_selected[3][0], 0); }},
        {"loop of all docks: unequal take the selected dock's flag",
         [] { is_dock_for_lfo_selected[3][1] = is_dock_for_lfo_selected[3][2] = 1; dock(3, 4, 1); },
         [] { fader_toggle_all_docks_loop(3); },
         [] { for (int d = 0; d < NB_DOCKS; d++) EXPECT_EQ(is_dock_for_lfo_selected[3][d], 0) << d; }},
        {"loop of all docks: equal ones are inverted, within the docks in use",
         [] { core_user_define_nb_docks = 4; }, [] { fader_toggle_all_docks_loop(3); },
         [] { EXPECT_EQ(is_dock_for_lfo_selected[3][3], 1); EXPECT_EQ(is_dock_for_lfo_selected[3][4], 0); }},
        {"flash: a press toggles on", [] {}, [] { fader_flash_from_value(3, 127); },
         [] { EXPECT_EQ(FaderIsFlash[3], 1); }},
        {"flash: a second press toggles off", [] { FaderIsFlash[3] = 1; }, [] { fader_flash_from_value(3, 1); },
         [] { EXPECT_EQ(FaderIsFlash[3], 0); }},
        {"flash: a release clears", [] { FaderIsFlash[3] = 1; }, [] { fader_flash_from_value(3, 0); },
         [] { EXPECT_EQ(FaderIsFlash[3], 0); }},
        {"blend mode steps", [] { fader_mode_with_buffers[3] = 2; }, [] { fader_next_blend_mode(3); },
         [] { EXPECT_EQ(fader_mode_with_buffers[3], 3); }},
        {"blend mode wraps after 5", [] { fader_mode_with_buffers[3] = 5; }, [] { fader_next_blend_mode(3); },
         [] { EXPECT_EQ(fader_mode_with_buffers[3], 0); }},
        {"fader group on: dock mode with it, other modes off",
         [] { index_do_modify = true; }, [] { fader_group_mode_toggle(); },
         [] { EXPECT_TRUE(index_do_fgroup); EXPECT_TRUE(index_do_dock); EXPECT_FALSE(index_do_modify); }},
        {"fader group off", [] { index_do_fgroup = index_do_dock = true; }, [] { fader_group_mode_toggle(); },
         [] { EXPECT_FALSE(index_do_fgroup); EXPECT_FALSE(index_do_dock); }},
        {"MIDI out of all fader controls",
         [] { index_global_midi_send_on_faders = false; }, [] { faders_midi_out_toggle(); },
         [] { EXPECT_TRUE(index_global_midi_send_on_faders); EXPECT_TRUE(midi_send_out[47]); EXPECT_TRUE(midi_send_out[243]);
              // The toggle has to reach controls beyond the 48 fader levels. 47 is the last level,
              // and 243 is 196 + 47, the LFO speed entry of that same fader. Entry 200 (196 + 4)
              // shows that a send is requested as well as enabled.
              EXPECT_TRUE(index_send_midi_out[200]); EXPECT_EQ(do_light_midi_send_on_faders, 1);
              // The second toggle is part of the check: it must switch the outputs off again. The
              // light value is then zeroed by hand.
              faders_midi_out_toggle(); EXPECT_FALSE(midi_send_out[0]); do_light_midi_send_on_faders = 0; }},
        {"autolaunch", [] { autolaunch[3] = 0; }, [] { fader_autolaunch_toggle(3); },
         [] { EXPECT_EQ(autolaunch[3], 1); EXPECT_STREQ(string_Last_Order, ">>Autolaunch ON Fader 4");
              // Messages count faders from one, so index 3 reads as Fader 4. The second call
              // checks the way back.
              fader_autolaunch_toggle(3); EXPECT_STREQ(string_Last_Order, ">>Autolaunch OFF Fader 4"); }},
        {"damper on: at rest on the level, no fade",
         [] { Fader[3] = 200; }, [] { fader_damper_toggle(3); },
         [] { EXPECT_EQ(fader_damper_is_on[3], 1); EXPECT_EQ(index_fader_is_manipulated[3], 1);
              // Switching on must load the damper with the present level. If it kept an older
              // value, these five ticks would pull the fader away from 200.
              ticks(5); EXPECT_EQ(Fader[3], 200); fader_damper_is_on[3] = 0; }},
        {"damper off leaves the level", [] { fader_damper_is_on[3] = 1; Fader[3] = 120; }, [] { fader_damper_toggle(3); },
         [] { EXPECT_EQ(fader_damper_is_on[3], 0); EXPECT_EQ(Fader[3], 120); }},
        {"damper decay v / 127", [] {}, [] { fader_damper_decay(3, 127); },
         [] { EXPECT_FLOAT_EQ(Fader_dampered[3].getdecay(), 1.0f); fader_damper_decay(3, 1);
              // 1 / 127 is about 0.0079, yet the decay reads back as 0.01, so the low end is not
              // the bare quotient.
              EXPECT_FLOAT_EQ(Fader_dampered[3].getdecay(), 0.01f); }},
        {"damper mode cycles", [] { Fader_dampered[3].set_damper_mode(2); }, [] { fader_damper_next_mode(3); },
         [] { EXPECT_EQ(Fader_dampered[3].getdampermode(), 0); fader_damper_next_mode(3);
              // Mode 2 is followed by 0 and then by 1, so the cycle has three modes and wraps
              // after 2.
              EXPECT_EQ(Fader_dampered[3].getdampermode(), 1); }},
        {"damper time step v / 1270", [] {}, [] { fader_damper_time_step(3, 127); },
         [] { EXPECT_FLOAT_EQ(Fader_dampered[3].getdt(), 0.1f); fader_damper_time_step(3, 64);
              // 127 / 1270 is 0.1 and 64 / 1270 is about 0.05, so a MIDI value spans time steps
              // from 0 to 0.1.
              EXPECT_FLOAT_EQ(Fader_dampered[3].getdt(), 64 / 1270.0f); }},
    };
    for (const Case& c : cases) {
        // gtest has already run SetUp() once for the test; it is repeated here because all rows
        // share the same globals and most of them use fader 3.
        SetUp();
        // The expectations sit inside the table's lambdas, so the trace adds the row's name to a
        // failure message.
        SCOPED_TRACE(c.name);
        c.state();
        c.action();
        c.check();
    }
}

// Dock - and Dock + stay within the docks in use and wrap at both ends; a dock selected beyond
// them is left for the new one.
TEST_F(Actions, DockStepsStayWithinTheDocksInUse) {
    struct { int docks, from; bool next; int to; } cases[] = {
        {6, 0, false, 5}, {6, 3, false, 2}, {6, 5, true, 0}, {6, 2, true, 3},
        {4, 0, false, 3}, {4, 3, true, 0},
        {4, 5, true, 1},  // dock 5 is not in use: played counts as dock 0
    };
    for (auto c : cases) {
        SetUp();
        core_user_define_nb_docks = c.docks;
        // The start dock is selected after the number in use is set, which lets the last row begin
        // on dock 5 with only four docks in use.
        dock(7, c.from, 1);
        if (c.next) fader_dock_next(7);
        else fader_dock_previous(7);
        // Counts over all NB_DOCKS and not just those in use. A step that left dock 5 selected in
        // the last row would give 2 here.
        int selected = 0;
        for (int d = 0; d < NB_DOCKS; d++) selected += DockIsSelected[7][d];
        EXPECT_EQ(selected, 1);
        EXPECT_EQ(DockIsSelected[7][c.to], 1) << c.docks << " docks, from " << c.from;
    }
}

// A control change on Dock - picks the dock by bands of its value; a band past the docks in use
// gives the last dock in use.
TEST_F(Actions, ControlChangeBandsPickTheDock) {
    // Up to 107 the bands are six values wide and the six docks repeat every 36 values: 60 is 24
    // past 36, which is band 4. The last 20 values do not divide evenly by six, so the bands there
    // differ in width: 114 and 117 both give dock 2, while 122 to 124 give dock 4. The last column
    // is the same band held at 3, the last of four docks.
    struct { int v, six, four; } cases[] = {
        {0, 0, 0}, {5, 0, 0}, {6, 1, 1}, {35, 5, 3}, {36, 0, 0}, {40, 0, 0}, {60, 4, 3}, {71, 5, 3},
        {72, 0, 0}, {95, 3, 3}, {107, 5, 3}, {108, 0, 0}, {110, 0, 0}, {111, 1, 1}, {114, 2, 2},
        {117, 2, 2}, {118, 3, 3}, {121, 3, 3}, {122, 4, 3}, {124, 4, 3}, {125, 5, 3}, {127, 5, 3},
    };
    for (auto c : cases) {
        for (int docks : {6, 4}) {
            SetUp();
            core_user_define_nb_docks = docks;
            // Starting on dock 2 makes a missing change visible in each row that expects another
            // dock.
            dock(9, 2, 1);
            fader_dock_from_band(9, c.v);
            EXPECT_EQ(played(9), docks == 6 ? c.six : c.four) << "v " << c.v << ", " << docks << " docks";
        }
    }
}

// The stop-position control by action mode.
TEST_F(Actions, StopPositionByActionMode) {
    // Outside the DMX view the typed number is a percentage of 255: 50 gives 127.5, expected as
    // 128, and 100 gives 255. In the DMX view the number is the level itself, so 200 stays 200 and
    // 256 is out of range. A level of 999 marks a cleared stop position.
    struct {
        const char* typed;
        bool dock_mode, clear_mode;
        int view;
        int stop_on, level, armed;
        bool dock_mode_after;
    } cases[] = {
        {"", false, false, 0, 0, 0, 1, false},    // neither mode: arms
        {"50", true, false, 0, 1, 128, 0, false},
        {"0", true, false, 0, 1, 1, 0, false},     // 0 % still stops short of 0
        {"100", true, false, 0, 1, 255, 0, false},
        {"101", true, false, 0, 0, 0, 0, true},    // outside: ignored, the mode stays
        {"200", true, false, 1, 1, 200, 0, false}, // typed 0..255 in DMX view
        {"256", true, false, 1, 0, 0, 0, true},
        {"999999999999999999999999", true, false, 1, 0, 0, 0, true},
        {"", true, false, 0, 1, 66, 0, false},     // nothing typed: the fader's level
        {"", false, true, 0, 0, 999, 0, false},    // clear
        {"", true, true, 0, 0, 0, 0, true},        // both: nothing
    };
    for (auto c : cases) {
        SetUp();
        // 66 is matched by no typed entry, so finding it as the stop level shows that the fader's
        // level was used.
        Fader[5] = 66;
        dmx_view = c.view;
        index_do_dock = c.dock_mode;
        index_main_clear = c.clear_mode;
        type(c.typed);
        fader_stop_position_command(5);
        EXPECT_EQ(StopPosOn[5], c.stop_on) << c.typed;
        EXPECT_EQ(LevelStopPos[5], c.level) << c.typed;
        EXPECT_EQ(ActionnateStopOn[5], c.armed) << c.typed;
        EXPECT_EQ(index_do_dock, c.dock_mode_after) << c.typed;
        // Clear mode ends only when it was on alone. With both modes on the command does nothing,
        // so that row is left out.
        if (c.clear_mode && !c.dock_mode) {
            EXPECT_FALSE(index_main_clear);
        }
        // This holds for refused numbers too: after "101" the dock mode stays on but the entry is
        // empty, ready for another number.
        if (c.typed[0]) {
            EXPECT_EQ(numeric_postext, 0) << "the typed entry is consumed";
        }
        // The light is raised only when a stop position was set or cleared. Arming and refused
        // entries leave it at 0.
        EXPECT_EQ(do_light_setpos[5], c.stop_on || c.level == 999) << c.typed;
    }
}
