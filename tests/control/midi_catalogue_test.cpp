// The control actions of ids 498 and 616..2117 driven through do_midi_job as the matcher calls
// it: one table of cases per family (the set-up, the value received, what the console then
// holds), pauses recorded by the sleep hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "channels/cue_fixture.h"
#include "core/tables/control.h"
#include "control/midi_client.h"
#include "commands/midi_dispatch.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "effects/grid.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "core/tables/plan.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "core/status.h"
#include "core/tables/ui.h"

namespace {
// Pauses asked for since the last clear, in milliseconds and in order. A test that checks them has
// to clear the list itself just before the action.
std::vector<int> g_pauses;
void record_pause(int ms) { g_pauses.push_back(ms); }

// One step of a scenario: prepare, receive value v for control id, check. Nothing is reset between
// steps, so a case may rely on what the previous ones left and cannot be moved or removed without
// reading its neighbours.
struct Case {
    const char* what;
    // Null when the case goes on from the state as it stands.
    std::function<void()> set_up;
    int id, v;
    std::function<void()> check;
};

// Puts the cue list, assignments, chasers, grids, bangers, draw and echo tables back to a known
// state before each test. Settings outside those resets are put back by the tests that change
// them, usually in the lines after run().
struct MidiCatalogue : CueList {
    void SetUp() override {
        CueList::SetUp();
        reset_midi_assignment_tables();
        g_pauses.clear();
        set_midi_pause_hook(record_pause);
        core_user_define_nb_faders = NB_FADERS;
        reset_chaser_tables();
        reset_grid_tables();
        reset_banger_tables();
        reset_draw_tables();
        reset_echo_tables();
        reset_index_actions();
        unmute();
        // Keys still queued from an earlier test would otherwise turn up in the first case that
        // reads them.
        drain_keys();
    }
    void TearDown() override {
        set_midi_pause_hook(nullptr);
        reset_midi_assignment_tables();
        reset_index_actions();
        unmute();
        // The keyboard cases set the Ctrl latch, and a latch left on would change how later keys
        // are read.
        index_false_control = index_false_shift = false;
        drain_keys();
        CueList::TearDown();
    }
    // Ending the mute takes two steps, because muting also raises the catch-up flags, as the mute
    // cases show. Clearing the flag alone would leave the controls waiting to be caught up.
    static void unmute() {
        index_midi_mute = false;
        std::fill(std::begin(is_raccrochage_midi_remote), std::end(is_raccrochage_midi_remote), false);
    }
    // What the matcher does for a matched message.
    static void act(int id, int v) {
        // The value goes in first: the job receives only the id and reads the level from this
        // table.
        midi_levels[id] = v;
        do_midi_job(id);
    }
    // Empties the key queue and returns what was in it, so it serves both as a clean-up and as a
    // check. The shift drops the low 8 bits and leaves the code that the KEY_ constants are
    // compared with.
    static std::vector<int> drain_keys() {
        std::vector<int> keys;
        KeyEvent k;
        while (window_read_key_event(&k)) keys.push_back(k.key >> 8);
        return keys;
    }
    // Runs the cases in order on one shared state. The trace names the case, id and value, since a
    // failure is reported from inside a lambda that says nothing of them.
    static void run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", id " + std::to_string(c.id) + " value " + std::to_string(c.v));
            if (c.set_up) c.set_up();
            act(c.id, c.v);
            c.check();
        }
    }
};

// Samples ids inside, at the edges of and outside the button rows: 743 to 757 record one pause of
// 100 ms, while their neighbours 742 and 758 record none. The value sent is 0, so for these
// buttons a release pauses as well.
TEST_F(MidiCatalogue, PausesOfTheButtonRowsAndNoneElsewhere) {
    struct Pause {
        int id;
        std::vector<int> pauses;
    } cases[] = {
        {616, {}},  {664, {}},  {665, {}},  {741, {}},    {742, {}},    {743, {100}}, {746, {100}},
        {747, {100}}, {752, {100}}, {757, {100}}, {758, {}}, {774, {}}, {974, {}}, {1115, {}},
        {1277, {}}, {1342, {}}, {1343, {}}, {1696, {}},  {1829, {100}}, {1830, {}}, {2117, {}},
        {2118, {}}, {733, {}},  {1471, {}}, {1623, {}}, {1804, {}},  {1911, {}},  {2104, {}},
    };
    for (const auto& c : cases) {
        g_pauses.clear();
        act(c.id, 0);
        EXPECT_EQ(g_pauses, c.pauses) << "id " << c.id;
        // The ids do their real work here, such as the quit request of 757, so the modes are
        // cleared before the next id is tried.
        reset_index_actions();
        index_main_clear = index_do_dock = index_do_modify = index_do_report = false;
        index_do_quit_with_save = false;
        index_ask_confirm = false;
    }
}

// Follows the F-key modes from one case to the next. Each toggle is checked with its text, and
// REPORT has to clear the MODIFY left on by the case before it. MODIFY is sent value 0 and still
// switches on, so this button does not wait for a press value.
TEST_F(MidiCatalogue, ActionModesAndTheirTexts) {
    run({
        {"DOCK F1 on", [] { window_focus_id = WINDOW_CHASERS; }, 743, 127,
         [] {
             // With the chasers window in focus, the dock mode is passed on to that window as well
             // as set globally. The next press has to take both back.
             EXPECT_TRUE(index_do_dock);
             EXPECT_STREQ(string_Last_Order, ">> Record ready");
             EXPECT_TRUE(index_affect_chaser_to_dock) << "the focused window takes the dock mode";
         }},
        {"DOCK F1 again", nullptr, 743, 127,
         [] {
             EXPECT_FALSE(index_do_dock);
             EXPECT_STREQ(string_Last_Order, ">> No Record");
             EXPECT_FALSE(index_affect_chaser_to_dock);
         }},
        {"MODIFY F2", nullptr, 744, 0, [] { EXPECT_TRUE(index_do_modify); EXPECT_STREQ(string_Last_Order, ">> Modify ready"); }},
        {"REPORT F3 clears modify", nullptr, 745, 127,
         [] {
             EXPECT_TRUE(index_do_report);
             EXPECT_FALSE(index_do_modify);
             EXPECT_STREQ(string_Last_Order, ">> Report ready");
         }},
        {"REPORT F3 off", nullptr, 745, 127, [] { EXPECT_FALSE(index_do_report); EXPECT_STREQ(string_Last_Order, ">> No Report"); }},
        {"CLEAR F4", nullptr, 746, 127, [] { EXPECT_TRUE(index_main_clear); EXPECT_STREQ(string_Last_Order, ">> Clear ready"); }},
        {"CLEAR F4 off", nullptr, 746, 127, [] { EXPECT_FALSE(index_main_clear); EXPECT_STREQ(string_Last_Order, ">> Clear Report"); }},
        {"DOCK F1 in the grid window", [] {
             // 999 is no player's index, so finding 2 afterwards proves that the action chose it.
             // Player 0 is hidden to show that the search passes over players that are not
             // displayed.
             window_focus_id = WINDOW_GRIDS;
             gridplayer_to_affect_is = 999;
             index_show_grid_player[0] = false;
             index_show_grid_player[2] = true;
         }, 743, 127, [] { EXPECT_EQ(gridplayer_to_affect_is, 2) << "the first player shown"; }},
        {"QUIT asks", nullptr, 757, 127, [] { EXPECT_TRUE(index_do_quit_with_save); EXPECT_TRUE(index_ask_confirm); }},
    });
    // The last case leaves a quit waiting for confirmation. It is withdrawn here so that no later
    // test finds it pending.
    window_focus_id = 0;
    index_do_quit_with_save = false;
    index_ask_confirm = false;
}

// Memories are numbered in tenths: 10 is memory 1.0, and 12.3 typed by hand is 123. The cases walk
// through 10, 20 and 30, each starting from the stage and preset the previous one left.
TEST_F(MidiCatalogue, CueListNavigation) {
    make_memory(10, 100);
    make_memory(20, 200);
    make_memory(30, 50);
    run({
        {"Stage Plus during a crossfade stops it", [] {
             // Starts a crossfade from 10 and leaves it running, so Stage Plus has to end it. The
             // ASSERT guards the premise: without a running crossfade the case would only test a
             // step at rest.
             put_on_stage(10);
             do_go_function();
             ASSERT_TRUE(index_go);
         }, 771, 127,
         [] {
             // The step finishes what was under way: 20 is on stage, 30 in preset, and the two
             // levels sit at 255 and 0 instead of part way.
             EXPECT_FALSE(index_go);
             EXPECT_EQ(position_onstage, 20);
             EXPECT_EQ(position_preset, 30);
             EXPECT_EQ(niveauX1, 255);
             EXPECT_EQ(niveauX2, 0);
         }},
        {"Stage Minus at rest", nullptr, 770, 127, [] { EXPECT_EQ(position_onstage, 10); }},
        {"Preset Plus", nullptr, 773, 127, [] { EXPECT_EQ(position_preset, 30); }},
        {"Preset Minus", nullptr, 772, 127, [] { EXPECT_EQ(position_preset, 20); }},
        {"GOTO 12.3", [] {
             // The memory is created only now, so the earlier steps through the list do not meet
             // it.
             make_memory(123, 80);
             type_entry("12.3");
         }, 1645, 127,
         [] {
             EXPECT_EQ(position_preset, 123);
             EXPECT_EQ(numeric_postext, 0) << "the entry is taken";
         }},
        {"GOTO a missing memory", [] { type_entry("12.4"); }, 1645, 127,
         [] {
             // 124 does not exist, so the preset keeps the 123 of the previous case and the typed
             // digits remain. The case after it types eleven nines, more than a 32-bit int can
             // hold, and must not land on some other memory.
             EXPECT_EQ(position_preset, 123);
             EXPECT_GT(numeric_postext, 0) << "the entry stays";
         }},
        {"GOTO past the memories", [] { type_entry("99999999999"); }, 1645, 127, [] { EXPECT_EQ(position_preset, 123); }},
        {"GOTO with nothing typed", [] { reset_numeric_entry(); }, 1645, 127, [] { EXPECT_EQ(position_preset, 123); }},
    });
}

// Ids here are the first of a family plus the fader's index, counted from 0, while the texts count
// from 1: index 4 reads "Fader 5". Stop levels are typed in percent and stored up to 255: 50 % is
// 127.5 and is kept as 128, and 0 % is kept as 1.
TEST_F(MidiCatalogue, FadersFromTheCatalogue) {
    run({
        {"stop level typed 0 %", [] {
             // With dmx_view at 0 the typed number is taken as a percentage. The dock mode must
             // also be on for the control to record a level, and it goes off once the level is
             // taken.
             dmx_view = 0;
             index_do_dock = true;
             type_entry("0");
         }, 685 + 2, 127, [] { EXPECT_EQ(LevelStopPos[2], 1); EXPECT_TRUE(StopPosOn[2]); EXPECT_FALSE(index_do_dock); }},
        {"stop level typed 50 %", [] { index_do_dock = true; type_entry("50"); }, 685 + 2, 127, [] { EXPECT_EQ(LevelStopPos[2], 128); }},
        {"stop level typed 100 %", [] { index_do_dock = true; type_entry("100"); }, 685 + 2, 127, [] { EXPECT_EQ(LevelStopPos[2], 255); }},
        {"stop level typed 101 % is refused", [] { index_do_dock = true; type_entry("101"); }, 685 + 2, 127,
         [] {
             // 255 is what the 100 % case stored. A refused level leaves it alone and leaves the
             // dock mode on, unlike an accepted one.
             EXPECT_EQ(LevelStopPos[2], 255);
             EXPECT_TRUE(index_do_dock);
             EXPECT_EQ(numeric_postext, 0) << "the entry is cleared all the same";
         }},
        {"Loop All on docks that disagree", [] {
             // The previous case left the dock mode on, so it is switched off first. Dock 0 is in
             // the loop and dock 1 is not, which makes the four docks disagree.
             index_do_dock = false;
             core_user_define_nb_docks = 4;
             for (int d = 0; d < NB_DOCKS; d++) DockIsSelected[5][d] = d == 1;
             is_dock_for_lfo_selected[5][0] = true;
             is_dock_for_lfo_selected[5][1] = false;
         }, 851 + 5, 127,
         [] {
             // Docks that disagree are all taken out of the loop first.
             for (int d = 0; d < 4; d++) EXPECT_FALSE(is_dock_for_lfo_selected[5][d]) << "dock " << d;
         }},
        {"Loop All on docks that agree", nullptr, 851 + 5, 0,
         [] {
             // Now that the four agree on being out, the same control puts them all in. It does so
             // with value 0, so it does not wait for a press value.
             for (int d = 0; d < 4; d++) EXPECT_TRUE(is_dock_for_lfo_selected[5][d]) << "dock " << d;
         }},
        {"Flash pressed", nullptr, 900 + 7, 127, [] { EXPECT_TRUE(FaderIsFlash[7]); }},
        {"Flash released", nullptr, 900 + 7, 0, [] { EXPECT_FALSE(FaderIsFlash[7]); }},
        {"FX Mode wraps after 5", [] { fader_mode_with_buffers[3] = 5; }, 1543 + 3, 127, [] { EXPECT_EQ(fader_mode_with_buffers[3], 0); }},
        {"autolaunch", nullptr, MIDI_FADER_AUTOLAUNCH_FIRST + 4, 0,
         [] {
             EXPECT_TRUE(autolaunch[4]);
             EXPECT_STREQ(string_Last_Order, ">>Autolaunch ON Fader 5");
         }},
        {"Damper Mode thrice is back", [] {
             // Two calls here and the one from act() make three, which must bring the damper mode
             // round to 0 again.
             midi_levels[2008 + 1] = 0;
             do_midi_job(2008 + 1);
             do_midi_job(2008 + 1);
         }, 2008 + 1, 127, [] { EXPECT_EQ(Fader_dampered[1].getdampermode(), 0); }},
    });
    // The fixture does not reset these fader settings, so they are put back by hand, along with
    // the dock count reduced to 4 above.
    std::memset(autolaunch, 0, sizeof autolaunch);
    std::memset(FaderIsFlash, 0, sizeof FaderIsFlash);
    fader_mode_with_buffers[3] = 0;
    core_user_define_nb_docks = NB_DOCKS;
    reset_fader_dampers();
}

// Checks that an action reaches the chaser or player that the control points at, and that linked,
// slaved and out-of-range players are left as they should be. Several cases use values set by the
// one before.
TEST_F(MidiCatalogue, PlayedSourcesChasersAndGridPlayers) {
    run({
        {"Embedded Play on a chaser-3 dock", [] {
             // Fader index 6 uses dock 2, which holds chaser 3, while chaser 0 is the one shown.
             // Starting the shown chaser by mistake would therefore be seen. Step 40 is
             // deliberately beyond the last step allowed.
             chaser_selected = 0;
             dock_used_by_fader_is[6] = 2;
             DockTypeIs[6][2] = DOCK_CHASER;
             ChaserAffectedToDck[6][2] = 3;
             chaser_step_is[3] = 40;
         }, MIDI_FADER_PLAY_FIRST + 6, 127,
         [] {
             // Play follows the dock to chaser 3 and brings its step down to 35 or less. The text
             // counts from 1, so fader 6 and chaser 3 read as 7 and 4. Releasing the button in the
             // next case does not stop the chaser.
             EXPECT_TRUE(chaser_is_playing[3]);
             EXPECT_FALSE(chaser_is_playing[0]) << "not the chaser shown";
             EXPECT_LE(chaser_step_is[3], 35);
             EXPECT_STREQ(string_Last_Order, ">> PLAY ON from Fader 7 Chaser 4");
         }},
        {"Embedded Play released", nullptr, MIDI_FADER_PLAY_FIRST + 6, 0, [] { EXPECT_TRUE(chaser_is_playing[3]); }},
        {"pad 1067 with track view 4 and column 10", [] {
             // The view starts at track 4 and step 10. The pad adds its own place in the grid, 2
             // tracks and 3 steps, so the operator is written to track 6, step 13.
             chaser_selected = 1;
             index_enable_edit_chaser = true;
             launchpad_chaser_mode = true;
             position_affichage_track_num[1] = 4;
             chaser_step_launchpad[1] = 10;
             chaser_operator_is = 2;
         }, 1067, 127, [] { EXPECT_EQ(chaser_step_operation[1][6][13], 2); }},
        {"step call 31", [] {
             // The crossfade level starts at 10, part way, so the 255 and 0 expected after the
             // call show that the called step is put fully on.
             grid_midi_multiple_for_step_call[1] = 3;
             grid_niveauX1[1] = 10;
         }, 1532 + 1, 10,
         [] {
             EXPECT_EQ(index_grider_step_is[1], 31);
             EXPECT_EQ(grid_niveauX1[1], 255);
             EXPECT_EQ(grid_niveauX2[1], 0);
         }},
        {"speed of player 1 linked to the cue list", [] {
             // The value received is 100, but a player linked to the cue list takes
             // crossfade_speed, here 40.
             index_link_speed_crossfade_to_gpl1 = true;
             crossfade_speed = 40;
         }, 1508, 100, [] { EXPECT_EQ(grid_crossfade_speed[0], 40); }},
        {"speed of a slaved player", [] {
             // The link is removed and the player slaved instead. The speed must stay at the 40 of
             // the previous case, so the 100 received is ignored.
             index_link_speed_crossfade_to_gpl1 = false;
             grid_player_slave[0] = true;
         }, 1508, 100, [] { EXPECT_EQ(grid_crossfade_speed[0], 40); }},
        {"grid plus stops at the last grid", [] { index_grider_selected[2] = NB_GRIDS - 1; }, 1480 + 2, 127,
         [] { EXPECT_EQ(index_grider_selected[2], NB_GRIDS - 1); }},
        {"tap tempo to typed chaser 5", [] {
             // The typed number picks the chaser and not the one selected, 0. An accepted number
             // is used up. The next case types 127, which is refused and stays in the entry.
             chaser_selected = 0;
             index_window_chasers = true;
             type_entry("5");
         }, 1328, 127, [] { EXPECT_EQ(numeric_postext, 0); EXPECT_TRUE(do_light_send_tap); }},
        {"tap tempo to chaser 127 is refused", [] { type_entry("127"); }, 1328, 127, [] { EXPECT_GT(numeric_postext, 0); }},
    });
    // Edit, launchpad and window flags are outside the fixture's resets, and the link was already
    // switched off by the slaved-player case.
    index_enable_edit_chaser = false;
    launchpad_chaser_mode = false;
    index_window_chasers = false;
    grid_player_slave[0] = false;
    crossfade_speed = 64;
    dock_used_by_fader_is[6] = 0;
}

TEST_F(MidiCatalogue, BangersStartAndStop) {
    // A key sends its press and then its release (value 0): only the press acts.
    bangers_type[4][0] = 1;
    // The delay is that of the same event whose type is set above, and event_sended[4][0] is its
    // state in the checks below.
    bangers_delay[4][0] = 5.0f;
    run({
        {"banger 5 starts", nullptr, MIDI_BANGER_FIRST + 4, 127,
         [] {
             // The flag reads backwards: 0 means the banger is running and 1 that it has stopped.
             EXPECT_EQ(bang_is_sended[4], 0);
             EXPECT_EQ(last_banger_sended_manually, 4);
         }},
        {"its key released, banger 5 runs on", nullptr, MIDI_BANGER_FIRST + 4, 0,
         [] {
             // The release must change neither the banger nor its event. If value 0 toggled as
             // well, one tap would start and stop it.
             EXPECT_EQ(bang_is_sended[4], 0);
             EXPECT_EQ(event_sended[4][0], 0);
         }},
        {"pressed again, banger 5 stops, its event undone", nullptr, MIDI_BANGER_FIRST + 4, 127,
         [] {
             // Stopping ends the run and marks the event as done, so it is not left waiting.
             EXPECT_EQ(bang_is_sended[4], 1);
             EXPECT_EQ(event_sended[4][0], 1);
         }},
        {"released again, banger 5 stays stopped", nullptr, MIDI_BANGER_FIRST + 4, 0,
         [] { EXPECT_EQ(bang_is_sended[4], 1); }},
        {"Banger Page + pressed", [] { index_banger_selected = 3; g_pauses.clear(); }, MIDI_BANGER_PLUS, 127,
         [] {
             // The pause belongs to the press: one of 100 ms is recorded here and none on the
             // release that follows.
             EXPECT_EQ(index_banger_selected, 4);
             EXPECT_EQ(g_pauses, std::vector<int>{100});
         }},
        {"Banger Page + released", [] { g_pauses.clear(); }, MIDI_BANGER_PLUS, 0,
         [] {
             // The set-up cleared the list, so an empty one shows that the release neither moved
             // the page nor paused.
             EXPECT_EQ(index_banger_selected, 4);
             EXPECT_EQ(g_pauses, std::vector<int>{});
         }},
        {"Banger Page - pressed", nullptr, MIDI_BANGER_MINUS, 127, [] { EXPECT_EQ(index_banger_selected, 3); }},
        {"Banger Page - released", nullptr, MIDI_BANGER_MINUS, 0, [] { EXPECT_EQ(index_banger_selected, 3); }},
        {"Banger Page + on the last banger", [] { index_banger_selected = NB_BANGERS - 1; }, MIDI_BANGER_PLUS, 127,
         [] { EXPECT_EQ(index_banger_selected, NB_BANGERS - 1); }},
        {"Banger Page - on the first", [] { index_banger_selected = 0; }, MIDI_BANGER_MINUS, 127,
         [] { EXPECT_EQ(index_banger_selected, 0); }},
    });
}

// A key sends its press and then its release (value 0): a toggle or a step acts on the press
// only, so one tap changes it once.
TEST_F(MidiCatalogue, TogglesAndStepsActOnThePressOnly) {
    // These globals are not reset by the fixture, so their values are kept here and put back at
    // the end.
    const bool classical = ClassicalChannelView, auto_reset = auto_reset_crossfade_speed_on_link;
    const int learn_type = Midi_Faders_Affectation_Type;
    // Four players, so that index 3, used by the "AutostopGpl 4" case, is one of them.
    core_user_define_nb_gridplayers = 4;
    // The state functions below read draw preset 2 and echo 3. These selections have to match
    // them, or a press would change an entry that nobody looks at.
    draw_preset_selected = 2;
    echo_selected = 3;
    const struct {
        const char* what;
        int id;
        // Returns an int for switches, positions and modes alike, so one loop can compare them
        // before and after.
        std::function<int()> state;
    } cases[] = {
        {"View GridPlayer 2", 1472 + 1, [] { return (int)index_show_grid_player[1]; }},
        {"Minus sel Gpl 3", 1476 + 2, [] { return index_grider_selected[2]; }},
        {"Plus sel Gpl 3", 1480 + 2, [] { return index_grider_selected[2]; }},
        {"Minus Step Gpl 1", 1484, [] { return index_grider_step_is[0]; }},
        {"Plus Step Gpl 1", 1488, [] { return index_grider_step_is[0]; }},
        {"Play Gpl 2", 1492 + 1, [] { return (int)grider_is_playing[1]; }},
        {"AutostopGpl 4", 1500 + 3, [] { return (int)grider_autostopmode[3]; }},
        {"Slave Gpl 2", 1504 + 1, [] { return (int)grid_player_slave[1]; }},
        {"Goto ON Gpl 1", 1512, [] { return (int)grider_goto_mode[0]; }},
        {"Count ON Gpl 1", 1516, [] { return (int)grider_count_mode[0]; }},
        {"SeekPos ON Gpl 1", 1520, [] { return (int)grider_seekto_mode[0]; }},
        {"StopPlay ON Gpl 1", 1524, [] { return (int)grider_stoplay_mode[0]; }},
        {"Slave Speed CueList Gpl1", 1540, [] { return (int)index_link_speed_crossfade_to_gpl1; }},
        {"Hipass Mode", 1542, [] { return (int)index_do_hipass; }},
        {"FX Mode of fader 3", 1543 + 2, [] { return fader_mode_with_buffers[2]; }},
        {"Autoreset Crossfade Speed", MIDI_AUTO_RESET, [] { return (int)auto_reset_crossfade_speed_on_link; }},
        {"Fgroup Mode", 1592, [] { return (int)index_do_fgroup; }},
        {"Send MidiOut Faders", 1593, [] { return (int)index_global_midi_send_on_faders; }},
        {"Call Plot window", 1594, [] { return (int)index_plot_window; }},
        {"Show Levels", 1595, [] { return (int)plot_index_show_levels; }},
        {"Show Levels from faders", 1596, [] { return (int)plot_index_show_levels_from_faders; }},
        {"Midi Affectation", 1625, [] { return Midi_Faders_Affectation_Type; }},
        {"Call Menus Widow", 1626, [] { return (int)index_show_main_menu; }},
        {"Channel View 5", 1628 + 4, [] { return (int)Channel_View_MODE[4]; }},
        {"Classical CH View", 1644, [] { return (int)ClassicalChannelView; }},
        {"Draw Mode", 1652, [] { return draw_mode[2]; }},
        {"Brush Type", 1658, [] { return draw_brush_type[2]; }},
        {"Call Draw window", 1659, [] { return (int)index_draw_window; }},
        {"Call Echo window", 1662, [] { return (int)index_show_echo_window; }},
        {"ECHO MODE", 1686, [] { return (int)echo_is_echo_mode[3]; }},
        {"Previous Chan", 1691, [] { return echo_grid_channel_position[3]; }},
        {"Next Chan", 1692, [] { return echo_grid_channel_position[3]; }},
        {"ChanMode", 1696, [] { return (int)echo_channel_manipulate_mode[3]; }},
    };
    // Starting away from the ends leaves room in both directions. At the first or last entry a
    // step may have nowhere to go, and the check that the press acts would fail.
    index_grider_selected[2] = 5;
    index_grider_step_is[0] = 3;
    echo_grid_channel_position[3] = 10;
    // Each control is pressed, then released, and the state compared after both. The press must
    // change it and the release must not.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", id " + std::to_string(c.id));
        const int before = c.state();
        act(c.id, 127);
        const int pressed = c.state();
        EXPECT_NE(pressed, before) << "the press acts";
        act(c.id, 0);
        EXPECT_EQ(c.state(), pressed) << "the release leaves it";
        // a second tap puts the toggles and windows back for the tests that follow
        act(c.id, 127);
        act(c.id, 0);
    }
    // Two taps restore a switch but not a mode with more than two values. The FX mode, which runs
    // from 0 to 5, has moved on by two, and the learn type has three values, so both are set back
    // explicitly.
    fader_mode_with_buffers[2] = 0;
    ClassicalChannelView = classical;
    auto_reset_crossfade_speed_on_link = auto_reset;
    Midi_Faders_Affectation_Type = learn_type;
    index_link_speed_crossfade_to_gpl1 = false;
    std::memset(Channel_View_MODE, 0, sizeof Channel_View_MODE);
}

// Covers switches with more than two states and values that wrap. Direct channel goes from off to
// single, then to x12, then off again. The learn type and the time type return from 2 to 0, and
// the fader selection goes from 0 round to the last.
TEST_F(MidiCatalogue, ModesMuteLearnAndViews) {
    run({
        {"mute on", [] { is_raccrochage_midi_remote[7] = true; }, MIDI_MUTE, 127,
         [] {
             // Flag 3071 was not set beforehand, so muting itself raised it: the mute asks for
             // catch-up on the controls at large.
             EXPECT_TRUE(index_midi_mute);
             EXPECT_TRUE(is_raccrochage_midi_remote[3071]);
             EXPECT_STREQ(string_Last_Order, ">>Midi IN muted");
         }},
        {"mute off", nullptr, MIDI_MUTE, 0,
         [] {
             // Flag 7 was already up before the mute. Unmuting clears the flags without
             // remembering which were raised earlier.
             EXPECT_FALSE(index_midi_mute);
             EXPECT_FALSE(is_raccrochage_midi_remote[7]) << "catch-up from before the mute ends too";
             EXPECT_STREQ(string_Last_Order, ">>Midi IN un-muted");
         }},
        {"direct channel", nullptr, 1333, 127, [] { EXPECT_TRUE(index_direct_chan); EXPECT_FALSE(multiple_direct_chan); EXPECT_TRUE(index_do_dock); }},
        {"direct channel x12", nullptr, 1333, 127, [] { EXPECT_TRUE(index_direct_chan); EXPECT_TRUE(multiple_direct_chan); }},
        {"direct channel off", nullptr, 1333, 127, [] { EXPECT_FALSE(index_direct_chan); EXPECT_FALSE(multiple_direct_chan); }},
        {"third channel view from the classical view", [] {
             // Channel view 3 is already chosen but hidden by the classical view. The first call
             // only leaves the classical view and keeps the choice; the next one, with the
             // classical view gone, switches it off.
             ClassicalChannelView = true;
             Channel_View_MODE[2] = true;
         }, 1630, 127, [] { EXPECT_FALSE(ClassicalChannelView); EXPECT_TRUE(Channel_View_MODE[2]); }},
        {"third channel view again", nullptr, 1630, 127, [] { EXPECT_FALSE(Channel_View_MODE[2]); }},
        {"learn cycles", [] { Midi_Faders_Affectation_Type = 2; }, 1625, 127, [] { EXPECT_EQ(Midi_Faders_Affectation_Type, 0); }},
        {"level wheel", nullptr, 758, 64, [] { EXPECT_FLOAT_EQ(angle_timesnap, (float)(64 * 0.0467187890625)); }},
        {"time type wraps after 2", [] { time_wheel_datatype_is = 2; }, 759, 127, [] { EXPECT_EQ(time_wheel_datatype_is, 0); }},
        {"Selection - from fader 0", [] { position_minifader_selected = 0; }, 774, 127, [] { EXPECT_EQ(position_minifader_selected, NB_FADERS - 1); }},
        {"colour preset 3", nullptr, 949 + 2, 127, [] { EXPECT_EQ(dock_color_selected, 2); EXPECT_STREQ(string_Last_Order, ">>MIDI Dock Color Selected 3"); }},
    });
    // Puts the classical view back on for the tests that follow, since these cases leave it off.
    ClassicalChannelView = true;
    std::memset(Channel_View_MODE, 0, sizeof Channel_View_MODE);
}

// Draw preset 1 is given 12 columns and 6 rows. A cell's number is row × 12 + column, and the Y
// control runs upwards, so 127 is row 0 and 0 is row 5. Moving one axis uses the stored level of
// the other, which is why the set-ups write it directly.
TEST_F(MidiCatalogue, DrawAndEcho) {
    draw_preset_selected = 1;
    draw_preset_parameters[1][0] = 12;
    draw_preset_parameters[1][1] = 6;
    echo_selected = 3;
    run({
        {"Draw MidiY at 127 is the top row", [] { midi_levels[1660] = 127; }, 1661, 127,
         [] {
             // Both axes at 127 give row 0 and column 11, so the cell is 0 × 12 + 11 = 11.
             EXPECT_EQ(draw_centre_y[1], 0);
             EXPECT_EQ(draw_centre_x[1], 11);
             EXPECT_EQ(index_case[1], 11);
             EXPECT_TRUE(draw_point_is_traced[1]);
         }},
        {"Draw MidiX at 0 on row 5", [] { midi_levels[1661] = 0; }, 1660, 0,
         [] {
             // Both axes at 0 give column 0 on the bottom row, so the cell is 5 × 12 + 0 = 60.
             EXPECT_EQ(draw_centre_x[1], 0);
             EXPECT_EQ(draw_centre_y[1], 5);
             EXPECT_EQ(index_case[1], 60);
         }},
        {"a grid without rows leaves the brush", [] {
             // With 0 rows there is no cell to point at. The trace flag is lowered first, so it
             // would show if the action drew all the same.
             draw_preset_parameters[1][1] = 0;
             draw_point_is_traced[1] = false;
         }, 1660, 64, [] { EXPECT_FALSE(draw_point_is_traced[1]); }},
        {"Brush Type", nullptr, 1658, 127, [] { EXPECT_STREQ(string_Last_Order, "GridPlayer selected"); }},
        {"Brush Type back", nullptr, 1658, 127, [] { EXPECT_STREQ(string_Last_Order, "DOT brush selected"); }},
        {"Next Chan stops at 497", [] { echo_grid_channel_position[3] = 497; }, 1692, 127, [] { EXPECT_EQ(echo_grid_channel_position[3], 497); }},
        {"a recall with no fader does nothing", [] { echo_pointing_fader_num[3] = 0; }, 1690, 127, [] { SUCCEED(); }},
        {"Mass", nullptr, 1694, 127, [] { EXPECT_FLOAT_EQ(echo_global_params[3][1], 1.0f); }},
        {"echo preset chosen", nullptr, 1663 + 5, 127, [] { EXPECT_EQ(echo_selected, 5); }},
    });
}

// Shortcut controls work by queuing a key, with the Ctrl latch standing for the held key. Reading
// the queue also empties it, so each case sees its own key alone. The wave cursor scales its value
// down: 127 gives 25 and 4 gives 0, as integer division by 5 does.
TEST_F(MidiCatalogue, KeysClockArduinoAndWave) {
    run({
        {"Check minus keeps the Ctrl latch", nullptr, 1825, 127,
         [] {
             // No set-up raised the latch, so the action did, and it is still on after the key is
             // queued. The next case relies on that to show that AtFull clears it.
             EXPECT_TRUE(index_false_control);
             EXPECT_EQ(drain_keys(), std::vector<int>{KEY_LEFT});
         }},
        {"AtFull clears both latches", nullptr, 1827, 127,
         [] {
             EXPECT_FALSE(index_false_control);
             EXPECT_EQ(drain_keys(), std::vector<int>{KEY_I});
         }},
        {"command key Point", nullptr, 680, 127, [] { EXPECT_EQ(drain_keys(), std::vector<int>{KEY_COMMA}); }},
        {"command key To", nullptr, 684, 0, [] { EXPECT_EQ(drain_keys(), std::vector<int>{KEY_TAB}); }},
        {"clock preset 3 at 120", [] { bpm_personnal[2] = 120; }, 1897, 127,
         [] {
             // Choosing a preset sets the tempo and the clock ticker's rate together. The next
             // case picks a preset of 0, which gives no usable tempo, and the 120 set here must
             // remain.
             EXPECT_EQ(midi_BPM, 120);
             EXPECT_EQ(ticker_midi_clock_rate, 24857);
         }},
        {"a clock preset of 0 is ignored", [] { bpm_personnal[5] = 0; }, 1900, 127, [] { EXPECT_EQ(midi_BPM, 120); }},
        {"Arduino analog input 63", [] { ventilate_analog_data[63] = false; }, 1893, 127, [] { EXPECT_TRUE(ventilate_analog_data[63]); }},
        {"wave cursor 127", nullptr, 2117, 127, [] { EXPECT_EQ(waver_control, 25); }},
        {"wave cursor 4", nullptr, 2117, 4, [] { EXPECT_EQ(waver_control, 0); }},
    });
    // Presets 3 and 6 were overwritten above, so the whole table is copied back from the defaults.
    std::memcpy(bpm_personnal, default_bpm_personnal, sizeof bpm_personnal);
    ventilate_analog_data[63] = false;
    waver_control = 16;
}
} // namespace
