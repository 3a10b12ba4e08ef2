// The chaser window: its painter read back from the recording back end, its click logic and
// drags driven by a synthetic mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "core/tables/control.h"
#include "core/names.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "windows/effects/windows.h"
#include "platform/gfx/gfx.h"
#include "effects/window_cases.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "commands/confirmation.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "windows/shell/window_table.h"

namespace {
// Painting and clicking both run through here: the mode goes into the Panel, and chaser_pass does
// the rest. A test paints through paint() and reads the recorded commands, or clicks through
// press() and reads the tables. The return value is always 0 and is there for the signature, not
// as a status.
int chasers_pass(int x, int y, PassMode mode) {
    Panel p = panel_pass(WINDOW_CHASERS, x, y, mode);
    chaser_pass(p);
    return 0;
}
// Fixes the mode to clicking, which leaves the two-int signature that press_in is given as its
// handler.
int chasers_clicking(int x, int y) { return chasers_pass(x, y, PassMode::clicking); }
// Window origin used by the tests. It is not zero, so a coordinate that is missing its origin
// lands somewhere else and fails the check.
constexpr int X = 100, Y = 200;

// Puts the chaser tables, modes and typed entry into a known state before each test. The tests
// write the program's globals directly, so whatever a test or a click case changes has to be
// restored by SetUp.
class ChaserWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        for (gfx::TextRenderer* r : {&neuro, &petitchiffre, &petitpetitchiffre, &petitpetitchiffregris,
                                     &petitpetitchiffrerouge})
            ASSERT_TRUE(gfx::text_load(*r, font, 10, gfx::Rgba::WHITE));
        // Read here, before the first SetUp overwrites it with 8.
        shown_before = nbre_track_visualisables;
    }
    // Other tests read the start-up value.
    static void TearDownTestSuite() { nbre_track_visualisables = shown_before; }
    static inline int shown_before = 0;
    // Also handed to run_click_cases as the reset, so it must restore whatever one click case
    // could leave behind for the next. A new global used by a case needs its line here.
    void SetUp() override {
        // The tests read gfx::recorded(), so drawing has to go to the recorder before the first
        // paint.
        gfx::use_recorder();
        reset_chaser_tables();
        reset_effect_requests();
        reset_index_actions();
        index_type = false;
        Xchasers = X, Ychasers = Y;
        chaser_selected = 0;
        chaser_operator_is = 0;
        index_enable_edit_chaser = false;
        launchpad_chaser_mode = false;
        // Eight tracks give the 480 pixel window. Track rows are 40 pixels apart, so the second
        // row's ON key is at y 215 when the first is at 175.
        nbre_track_visualisables = 8;
        core_user_define_nb_chasers = NB_CHASERS;
        core_user_define_nb_tracks_per_chasers = NB_CHASER_TRACKS;
        index_affichage_digit_time_unit = 2;
        // Zero means MIDI learn is off, so that clicks act. The learn test sets it to 1.
        Midi_Faders_Affectation_Type = 0;
        index_ask_confirm = false;
        window_focus_id = WINDOW_CHASERS;
        // Empties the typed entry. The case "time unit of nothing" depends on there being no
        // digits left over.
        reset_numeric_entry();
    }
    void TearDown() override {
        leave_window_test();
        // Modes such as Dock or Clear set by a test would otherwise still be armed for the next
        // suite.
        reset_index_actions();
    }
    // px and py are relative to the window, whose origin is passed separately. More than one tick
    // holds the button over several passes, which is what a drag needs.
    static void press(int px, int py, int ticks = 1) { press_in(chasers_clicking, X, Y, px, py, ticks); }
    static void paint() {
        // Without the clear, commands of an earlier paint would stay in the list, and both
        // cmds.front() and the counts would be wrong.
        gfx::recorder_clear();
        chasers_pass(X, Y, PassMode::painting);
    }
    // Counts lines whose two ends share this exact x. Comparing floats for equality works here
    // because the positions tested are whole pixels.
    static int vertical_lines_at(float x) {
        int n = 0;
        for (const auto& c : gfx::recorded().cmds)
            if (c.kind == gfx::Kind::Line && c.x == x && c.x2 == x && c.color == CouleurFader) n++;
        return n;
    }
};

TEST_F(ChaserWindow, SizeFollowsTheShownTracks) {
    // The two heights are 280 pixels apart for 7 tracks, so a track takes 40: 160 + 8 * 40 = 480
    // and 160 + 1 * 40 = 200.
    for (auto [tracks, height] : {std::pair{8, 480}, std::pair{1, 200}}) {
        nbre_track_visualisables = tracks;
        // Puts the pointer at the screen origin, outside the window, so that hovering does not
        // change what is drawn.
        ui_mouse_override(true, 0, 0);
        paint();
        // The frame is expected to be the first command drawn. The reference points into the
        // recording, so it must not be used after the next paint().
        const gfx::DrawCmd& frame = gfx::recorded().cmds.front();
        EXPECT_EQ(frame.w, 620);
        EXPECT_EQ(frame.h, height);
        EXPECT_EQ(window_size(WINDOW_CHASERS).h, height);
    }
}

TEST_F(ChaserWindow, PlayheadAndCursorBothWays) {
    ui_mouse_override(true, 0, 0);
    chaser_step_is[0] = 3;
    index_progression_chaser_step[0] = 0.5f;
    // Columns are 12 pixels wide from x 175. Step 3 at half progress gives 175 + 36 + 6 = 217. The
    // 12 pixel cursor starts there going forward and ends there going backward, hence 217 - 12 =
    // 205. The playhead itself is two lines, at 217 and 218, in both ways.
    for (auto [way, cursor] : {std::pair{0, 217}, std::pair{1, 205}}) {
        chaser_way[0] = static_cast<unsigned char>(way);
        paint();
        EXPECT_EQ(vertical_lines_at(X + 217), 1) << way;
        EXPECT_EQ(vertical_lines_at(X + 218), 1) << way;
        bool found = false;
        for (const auto& c : gfx::recorded().cmds)
            found |= c.kind == gfx::Kind::Rect && c.y == Y + 145 && c.w == 12 && c.h == 10 && c.x == X + cursor;
        EXPECT_TRUE(found) << way;
    }
}

TEST_F(ChaserWindow, Texts) {
    ui_mouse_override(true, 0, 0);
    // Fader and dock are stored from 0 and shown from 1, so 999 has to read 1000. This also checks
    // that four digits fit the text.
    view_chaser_affected_to_fader[0][0] = view_chaser_affected_to_fader[0][1] = 999;
    chaser_step_is[0] = 4;
    index_progression_chaser_step[0] = 0.25f;
    time_unit[0] = 1.0f;
    // The factor is 63 / 127 = 0.49606. With a time unit of 1.0 the product shows as 0.496 at the
    // default setting of 2, and below as 0.5 at 0 and 0.4961 at 3: one decimal more than the
    // setting.
    chaser_slaviness[0] = (127 - 64) / 127.0f; // slaved at LFO speed 64
    // If the name were used as a printf format, the percent signs would be swallowed or would read
    // an argument that is not there.
    std::strcpy(chaser_name[0], "50% %s");
    // Begin and end are step indexes and show one higher, 3 and 10. The third value is a count and
    // shows unchanged as 7.
    joint_begin_step[0][0] = 2, joint_end_step[0][0] = 9, count_steps_for_fades[0][0] = 7;
    paint();
    const gfx::DrawList& l = gfx::recorded();
    EXPECT_TRUE(gfx::find_text(l, "CHASERS"));
    EXPECT_TRUE(gfx::find_text(l, "Last Affect: Fader 1000 Dock 1000"));
    EXPECT_TRUE(gfx::find_text(l, "Step Is: 5   Evolution: 0.25"));
    EXPECT_TRUE(gfx::find_text(l, "T.Unit:     0.496"));
    EXPECT_TRUE(gfx::find_text(l, "Time-Joint:B:3 E:10 R:7"));
    EXPECT_TRUE(gfx::find_text(l, "50% %s")) << "names are drawn as typed";
    for (auto [digits, text] : {std::pair{0, "T.Unit:       0.5"}, std::pair{3, "T.Unit:    0.4961"}}) {
        index_affichage_digit_time_unit = digits;
        paint();
        EXPECT_TRUE(gfx::find_text(gfx::recorded(), text)) << text;
    }
}

TEST_F(ChaserWindow, LaunchpadOutlineOnlyInLaunchpadMode) {
    ui_mouse_override(true, 0, 0);
    // Recognises a pad outline by its 12 by 12 size and its colour together, so outlines of other
    // controls do not enter the count.
    auto outlined = [] {
        int n = 0;
        for (const auto& c : gfx::recorded().cmds)
            n += c.kind == gfx::Kind::RectOutline && c.w == 12 && c.h == 12 && c.color == CouleurLigne;
        return n;
    };
    paint();
    EXPECT_EQ(outlined(), 0);
    launchpad_chaser_mode = true;
    chaser_midi_rows = 2;
    paint();
    EXPECT_EQ(outlined(), 16) << "8 cells on each of the 2 Launchpad rows";
}

TEST_F(ChaserWindow, ClickZones) {
    // A case holds a title, a preparation or nullptr, the point relative to the window, and the
    // check. Selections are stored from 0 while the titles count from 1, so "wraps to 128" checks
    // for 127.
    const ClickCase cases[] = {
        {"previous at chaser 1 wraps to 128", nullptr, 220, 25, [] { EXPECT_EQ(chaser_selected, 127); }},
        {"next at 128 wraps to 1", [] { chaser_selected = 127; }, 300, 25, [] { EXPECT_EQ(chaser_selected, 0); }},
        {"previous zone's edge", nullptr, 208, 25, [] { EXPECT_EQ(chaser_selected, 0); }},
        {"play past step 35 resumes at 35", [] { chaser_step_is[0] = 36; }, 20, 60, [] {
             EXPECT_EQ(chaser_is_playing[0], 1);
             // The timeline has steps 0 to 35. A stored 36 is past its end, and pressing play has
             // to bring it back to the last step.
             EXPECT_EQ(chaser_step_is[0], 35);
         }},
        {"loop", nullptr, 80, 60, [] {
             EXPECT_EQ(chaser_is_in_loop[0], 1);
             EXPECT_STREQ(string_Last_Order, ">> LOOP ON Chaser 1");
         }},
        {"backward", nullptr, 150, 60, [] {
             EXPECT_EQ(chaser_way[0], 1);
             EXPECT_STREQ(string_Last_Order, ">> BACKWARD WAY Chaser 1");
         }},
        {"time unit 0.25", [] { set_typed_entry_text("0.25"); }, 270, 60,
         [] { EXPECT_FLOAT_EQ(time_unit[0], 0.25f); }},
        {"time unit of nothing", nullptr, 270, 60, [] { EXPECT_FLOAT_EQ(time_unit[0], 0.0001f); }},
        {"time unit of 24 digits", [] { set_typed_entry_text("999999999999999999999999"); }, 270, 60,
         [] { EXPECT_TRUE(std::isfinite(time_unit[0])); }},
        {"stay operator", nullptr, 315, 90, [] { EXPECT_EQ(chaser_operator_is, STEP_STAY); }},
        {"stay again is none", [] { chaser_operator_is = STEP_STAY; }, 315, 90,
         [] { EXPECT_EQ(chaser_operator_is, 0); }},
        {"preset loads", [] { chaser_preset[0][2][5] = 1; }, 175, 90, [] { EXPECT_EQ(track_is_on[0][5], 1); }},
        {"preset in edit and Dock asks", [] { index_enable_edit_chaser = index_do_dock = true; }, 175, 90, [] {
             // The click files a request and raises the confirmation. Index 2 is the same preset
             // the case before loads from, since both press the same point.
             EXPECT_EQ(index_do_store_chaser_preset, 1);
             EXPECT_EQ(chaser_preset_selected_for_record, 2);
             EXPECT_TRUE(index_ask_confirm);
         }},
        {"Affect To Dock arms the Dock mode", nullptr, 480, 90, [] {
             // Both flags go together: the chaser waits for a dock, and Dock mode makes the dock
             // click count. The next case checks that they are also dropped together.
             EXPECT_TRUE(index_affect_chaser_to_dock);
             EXPECT_TRUE(index_do_dock);
         }},
        {"and a second click disarms both", [] { index_affect_chaser_to_dock = index_do_dock = true; }, 480, 90, [] {
             EXPECT_FALSE(index_affect_chaser_to_dock);
             EXPECT_FALSE(index_do_dock);
         }},
        {"view tracks down", nullptr, 600, 90, [] { EXPECT_EQ(position_affichage_track_num[0], 1); }},
        {"view tracks down stops at the last page", [] { position_affichage_track_num[0] = 16; }, 600, 90,
         [] { EXPECT_EQ(position_affichage_track_num[0], 16); }},
        {"Launchpad column + needs the mode", nullptr, 500, 60, [] { EXPECT_EQ(chaser_step_launchpad[0], 0); }},
        {"name in edit and typing", [] {
             index_enable_edit_chaser = index_type = true;
             set_typed_entry_text("Strobe %d");
         }, 400, 25, [] { EXPECT_STREQ(chaser_name[0], "Strobe %d"); }},
        {"Clear on the name in edit asks to clear it all", [] { index_enable_edit_chaser = index_main_clear = true; },
         400, 25, [] {
             EXPECT_EQ(index_do_clear_chaser, 1);
             // Builds the question from the pending request, so it has to run after the click and
             // before string_confirmation is read.
             entetes_confirmation();
             EXPECT_STREQ(string_confirmation, "Clear completely Chaser 1 ?");
         }},
        {"Clear on the name outside edit", [] { index_main_clear = true; }, 400, 25,
         [] { EXPECT_EQ(index_do_clear_chaser, 0); }},
    };
    // The lambda around press supplies the default of one tick, which a plain pointer to press
    // would not carry.
    run_click_cases(cases, [this] { SetUp(); }, [](int px, int py) { press(px, py); });
}

TEST_F(ChaserWindow, DragsActAtEveryTickAndClamp) {
    // With the begin at step 5, pulling the end to column 0 must stop at 6, one step after the
    // begin.
    chaser_begin_step_is[0] = 5;
    press(176, 133, 3); // end point to the leftmost column
    EXPECT_EQ(chaser_end_step_is[0], 6);
    EXPECT_EQ(mouse_released, 0) << "a drag leaves the click held";

    // Column 10 starts at 175 + 120 = 295, and the extra 3 pixels put the pointer inside the
    // column rather than on its edge.
    press(175 + 12 * 10 + 3, 150); // timeline to column 10
    EXPECT_EQ(chaser_step_is[0], 10);
    EXPECT_STREQ(string_Last_Order, "Chaser 1 Time Line move to step 11");
    // The step is scaled to the MIDI range and truncated: 10 / 36 * 127 = 35.27, so 35.
    EXPECT_EQ(midi_levels[MIDI_CHASER_TIMELINE], static_cast<int>(10 / 36.0 * 127.0));

    // the level slider of the first track row, from 0 at its left end to 127 at its right
    for (auto [px, level] : {std::pair{35, 0}, std::pair{162, 127}, std::pair{100, 65}}) {
        press(px, 170, 2);
        EXPECT_EQ(track_level[0][0], level) << px;
    }
}

TEST_F(ChaserWindow, TrackRows) {
    const ClickCase cases[] = {
        {"ON toggles", nullptr, 15, 175, [] {
             EXPECT_EQ(track_is_on[0][0], 1);
             // The ON state is mirrored as a full MIDI level next to the track table.
             EXPECT_EQ(midi_levels[MIDI_CHASER_TRACK_ON], 127);
         }},
        {"Dock mode outside edit does nothing", [] { index_do_dock = true; }, 15, 175, [] {
             EXPECT_EQ(track_is_on[0][0], 0);
             EXPECT_EQ(index_do_dock_track, 0);
         }},
        {"Dock mode in edit asks", [] { index_do_dock = index_enable_edit_chaser = true; }, 15, 215, [] {
             // y 215 is one row of 40 pixels below the first, so the request must name track index
             // 1.
             EXPECT_EQ(index_do_dock_track, 1);
             EXPECT_EQ(track_selected_for_record, 1);
         }},
        {"two modes ask nothing", [] { index_do_dock = index_do_modify = index_enable_edit_chaser = true; }, 15, 175,
         [] { EXPECT_EQ(index_do_dock_track + index_do_modify_track, 0); }},
        {"stay on a stay cell turns it off", [] {
             // The point 5 + 170 + 24 + 6 is 205, the middle of the third column, so step index 2.
             // The operator toggles its own kind off, while the next case shows that it replaces
             // another kind.
             index_enable_edit_chaser = true, chaser_operator_is = STEP_STAY;
             chaser_step_operation[0][0][2] = STEP_STAY;
         }, 5 + 170 + 24 + 6, 171, [] { EXPECT_EQ(chaser_step_operation[0][0][2], STEP_OFF); }},
        {"stay on a fade-in cell", [] {
             index_enable_edit_chaser = true, chaser_operator_is = STEP_STAY;
             chaser_step_operation[0][0][2] = STEP_FADE_IN;
         }, 5 + 170 + 24 + 6, 171, [] { EXPECT_EQ(chaser_step_operation[0][0][2], STEP_STAY); }},
        {"cells outside edit", [] { chaser_operator_is = STEP_STAY; }, 5 + 170 + 24 + 6, 171,
         [] { EXPECT_EQ(chaser_step_operation[0][0][2], STEP_OFF); }},
        {"the row scrolled", [] { position_affichage_track_num[0] = 4; }, 15, 175,
         [] { EXPECT_EQ(track_is_on[0][4], 1); }},
    };
    run_click_cases(cases, [this] { SetUp(); }, [](int px, int py) { press(px, py); });
}

TEST_F(ChaserWindow, LearnAssignsAndDoesNotAct) {
    // Fakes a received control change on channel 2, pitch 33, with learn on. It is called again
    // before each press so that no press depends on the learn state left by the one before.
    auto arm = [] {
        istyp = MIDI_EVENT_CTRL_CHANGE, ischan = 2, ispitch = 33;
        Midi_Faders_Affectation_Type = 1;
        Midi_Faders_Affectation_Mode = 0;
    };
    arm();
    press(20, 60); // play
    EXPECT_EQ(chaser_is_playing[0], 0);
    // The 2 is the column of miditable that holds the pitch. It is not the channel, although the
    // channel here is 2 as well.
    EXPECT_EQ(miditable[2][MIDI_CHASER_PLAY], 33);
    arm();
    press(15, 175); // track 1 ON
    EXPECT_EQ(track_is_on[0][0], 0);
    EXPECT_EQ(miditable[2][MIDI_CHASER_TRACK_ON], 33);
    arm();
    // This third press repeats the second one, because the text is expected to describe what was
    // assigned before the click.
    press(15, 175); // the text shows the assignment the click found
    EXPECT_STREQ(string_last_midi_id, "Chaser Track ON 1 selected is Ch: 2 Pitch: 33 Typ: C.Change");
    launchpad_chaser_mode = true;
    chaser_midi_rows = 1;
    // The pads start at step index 2. The press below lands in column index 4, so it must assign
    // pad 4 - 2 = 2 of the first row.
    chaser_step_launchpad[0] = 2;
    arm();
    press(5 + 170 + 12 * 4 + 6, 171); // step 5: column 2 of the pads
    EXPECT_EQ(miditable[2][MIDI_CHASER_PADS + 2], 33);
}
} // namespace
