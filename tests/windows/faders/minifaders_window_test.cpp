// The minifaders window and its all-at-zero panel, played with a synthetic mouse; its painter
// read back from the recording back end.
#include "faders/window_fixture.h"
#include "ui/console_fonts.h"
#include "ui/labels.h"

#include <cstring>

#include "core/tables/channels.h"
#include "core/names.h"
#include "faders/minifaders.h"
#include "ui/panel.h"
#include "windows/faders/windows.h"
#include "core/tables/faders.h"
#include "core/tables/storage.h"
#include "windows/pixel_trace.h"

namespace {

// The strips fill rows of 24, W pixels apart from X0, so the column of buttons to their right
// starts at XC = 100 + 24 * 20 = 580. The column helpers below count their offsets from (XC, Y0).
constexpr int X0 = 100, Y0 = 300, W = 20, XC = X0 + 24 * W;

// Each test writes the global tables, sends presses through the clicking pass or takes a frame
// from the painting pass, then reads the tables or the recorded draw list. The tables are globals
// that outlive a test, so SetUp clears the selections, light requests and all-at-zero snapshots a
// former test may have left.
class MinifadersWindow : public FaderWindow {
protected:
    void SetUp() override {
        FaderWindow::SetUp();
        rest(WINDOW_MINIFADERS);
        std::memset(minifaders_selected, 0, sizeof minifaders_selected);
        std::memset(minifaders_preset_selection, 0, sizeof minifaders_preset_selection);
        std::memset(do_light_minifaders_commands, 0, sizeof do_light_minifaders_commands);
        std::memset(stockage_all_at_zero_state, 0, sizeof stockage_all_at_zero_state);
        position_minifader_selected = 0;
        max_faders = NB_FADERS;
        // Dock 0 becomes the selected dock of each fader. The tests count on it when they look at
        // DockName[30][0], at DockTypeIs[7][0] or at "Dock 1" in the status line.
        for (int f = 0; f < NB_FADERS; f++) DockIsSelected[f][0] = 1;
    }
    static void logic() { window(PassMode::clicking); }
    static void paint() { window(PassMode::painting); }
    // Clicking and painting run the same minifaders_pass at the same origin and differ only in the
    // mode given to the panel, so one set of coordinates serves both presses and drawing checks.
    static void window(PassMode mode) {
        Panel p = panel_pass(WINDOW_MINIFADERS, X0, Y0, mode);
        minifaders_pass(p);
    }
    // Fader 30, for instance, is at x = 100 + (30 % 24) * 20 = 220 and, being in the second row,
    // at y = 300 + 200 = 500.
    static int strip_x(int f) { return X0 + (f % 24) * W; }
    static int strip_y(int f) { return Y0 + 200 * (f / 24); }
    static void on_strip(int f, int dx, int dy) { click(logic, strip_x(f) + dx, strip_y(f) + dy); }
    static void on_column(int dx, int dy) { click(logic, XC + dx, Y0 + dy); }
    // The buttons are 25 pixels apart, so button 7 is pressed at (XC + 85, Y0 + 275).
    static void at_zero(int i) { on_column(60 + 25, 80 + 20 + 25 * i); }
    // The default pointer lies far outside the window, so a plain frame() has nothing under the
    // mouse. Pass a position to test what hovering does.
    static const gfx::DrawList& frame(int mx = 5000, int my = 5000) { return paint_at(paint, mx, my); }
};

TEST_F(MinifadersWindow, NumberBoxInEveryMode) {
    // In each row, arm is an extra mode flag raised before the press, and request is the flag the
    // press must raise along with a confirmation. A null pointer means there is none.
    struct Case {
        const char* what;
        bool dock, modify, report, clear, typing;
        const char* typed;
        bool* arm;
        bool* request;
        bool toggles;
        const char* status;
    } cases[] = {
        {"no mode toggles", false, false, false, false, false, "", nullptr, nullptr, true, ""},
        {"report toggles and asks", false, false, true, false, false, "", nullptr, &index_do_report_on_faders, true,
         "Report"},
        {"dock asks to record", true, false, false, false, false, "", nullptr, &index_do_record_on_faders, false, ""},
        {"modify", false, true, false, false, false, "", nullptr, &index_do_modify_on_faders, false, ""},
        {"clear", false, false, false, true, false, "", nullptr, &index_do_clear_dock, false, ""},
        {"typing, nothing typed", false, false, false, false, true, "", nullptr, nullptr, false, ""},
        {"fader group, none selected", true, false, false, false, false, "", &index_do_fgroup, nullptr, false,
         "No minifaders selected"},
        {"direct channel", true, false, false, false, false, "", &index_direct_chan, &index_do_record_direct_ch, false,
         ""},
        {"time", true, false, false, false, false, "", &index_affect_time, nullptr, false,
         ">>Time affected to Master 3 Dock 1"},
        {"wave: nothing here", true, false, false, false, false, "", &index_affect_wave_to_dock, nullptr, false, ""},
    };
    for (const Case& c : cases) {
        // Rows share the globals, so each starts from rest(). Without it the confirmation asked
        // for by one row would still stand in a later row that expects none.
        rest(WINDOW_MINIFADERS);
        string_Last_Order[0] = '\0';
        std::memset(minifaders_selected, 0, sizeof minifaders_selected);
        index_do_dock = c.dock, index_do_modify = c.modify, index_do_report = c.report, index_main_clear = c.clear;
        index_type = c.typing;
        type(c.typed);
        if (c.arm) *c.arm = true;
        on_strip(2, 10, 7);
        // The selection was zeroed above, so a 1 here can come only from this press. The position
        // must move to fader 2 in each mode, even when the press toggles nothing.
        EXPECT_EQ(minifaders_selected[2] == 1, c.toggles) << c.what;
        EXPECT_EQ(position_minifader_selected, 2) << c.what;
        if (c.request) {
            EXPECT_TRUE(*c.request) << c.what;
            EXPECT_TRUE(index_ask_confirm) << c.what;
            EXPECT_EQ(fader_selected_for_record, 2) << c.what;
        } else {
            EXPECT_FALSE(index_ask_confirm) << c.what;
        }
        EXPECT_EQ(status(), c.status) << c.what;
    }
    EXPECT_TRUE(index_affect_wave_to_dock); // left armed for the faders window
    rest(WINDOW_MINIFADERS);
    index_do_dock = index_affect_time = true;
    on_strip(2, 10, 7);
    EXPECT_TRUE(index_affect_time); // the time mode stays armed

    rest(WINDOW_MINIFADERS);
    index_type = true;
    // With auto-close on, the press that takes the text as the name of dock 0 must also end
    // typing, which the last check reads.
    index_text_auto_close = true;
    type("Back light");
    on_strip(30, 10, 7);
    EXPECT_STREQ(DockName[30][0], "Back light");
    EXPECT_FALSE(index_type);
}

TEST_F(MinifadersWindow, LevelTrackDragIsHeldOnTheTrack) {
    // The expected levels follow 2 * (147 - dy), held at 254: dy 100 gives 94, while dy 16 would
    // give 262 and is cut. At 15 and 147 the press is off the track and the level stays.
    struct Case {
        int dy, level;
    } cases[] = {{16, 254}, {20, 254}, {21, 252}, {100, 94}, {146, 2}, {147, 9}, {15, 9}};
    for (const Case& c : cases) {
        // 9 is odd, so it cannot be mistaken for a level set by the track, where the expected
        // values are even.
        Fader[25] = 9;
        on_strip(25, 10, c.dy);
        EXPECT_EQ(Fader[25], c.level) << c.dy;
    }
    lfo_mode_is[25] = 2;
    // The press must stay unconsumed for the drag to go on. Moving from dy 100 to dy 50 then gives
    // 2 * (147 - 50) = 194, and taking the level by hand also stops the fader's LFO.
    press(logic, strip_x(25) + 10, strip_y(25) + 100);
    EXPECT_FALSE(consumed());
    hold(logic, strip_x(25) + 10, strip_y(25) + 50);
    EXPECT_EQ(Fader[25], 194);
    EXPECT_EQ(lfo_mode_is[25], 0);
    EXPECT_EQ(position_minifader_selected, 25);
    release();
    // With clear armed the same track asks for a clear instead of moving. A normal press at dy 30
    // would have given 234, so the unchanged 194 shows the level was left alone.
    index_main_clear = true;
    on_strip(25, 10, 30);
    EXPECT_TRUE(index_do_clear_on_faders);
    EXPECT_EQ(Fader[25], 194);
}

TEST_F(MinifadersWindow, PreviousAndNextWrapOverTheFadersInUse) {
    position_minifader_selected = 0;
    on_column(20, 10);
    EXPECT_EQ(position_minifader_selected, 47);
    on_column(45, 10);
    EXPECT_EQ(position_minifader_selected, 0);
    // The wrap follows the number of faders in use: with 12 of them, going back from 0 lands on 11
    // instead of 47.
    core_user_define_nb_faders = 12;
    on_column(20, 10);
    EXPECT_EQ(position_minifader_selected, 11);
    on_strip(12, 10, 7); // a strip past the faders in use neither reacts
    EXPECT_EQ(minifaders_selected[12], 0);
    EXPECT_FALSE(text_at(frame(), "13", strip_x(12), strip_y(12) + 10));
}

TEST_F(MinifadersWindow, PresetLearnAssignsSeriesOfEight) {
    // Learn type 2 assigns a run of eight ids with one press, whichever preset of the column is
    // pressed: lock preset 6 still fills from 605, the id that belongs to lock preset 1.
    Midi_Faders_Affectation_Type = 2;
    istyp = 4, ischan = 2, ispitch = 33;
    on_column(20, 90 + 25 * 3 + 10); // selection preset 4
    for (int id = 794; id <= 801; id++) EXPECT_EQ(miditable[0][id], 4) << id;
    EXPECT_EQ(miditable[2][794], 33);
    // rfind with position 0 can match only at the start of the string, so this is a "starts with"
    // test that leaves the rest of the text free.
    EXPECT_EQ(std::string(string_last_midi_id).rfind("FaderPreset 4 is Ch: ", 0), 0u) << string_last_midi_id;
    on_column(45, 90 + 25 * 5 + 10); // lock preset 6
    for (int id = 605; id <= 612; id++) EXPECT_EQ(miditable[0][id], 4) << id;
    arm_learn(4, 3, 40);
    Midi_Faders_Affectation_Type = 1;
    on_column(45, 90 + 10); // learn type 1: lock preset 1 alone
    // Type 1 rewrites 605 alone. Its neighbour 606 keeps the 34 of the series, one pitch above the
    // 33 that the series started from.
    EXPECT_EQ(miditable[2][605], 40);
    EXPECT_EQ(miditable[2][606], 34);
}

TEST_F(MinifadersWindow, AllAtZeroSnapshotsAndRecall) {
    // Faders 3 and 4 are the selected ones. Fader 5 gets the same kind of values but stays
    // unselected, to show that the commands pass it by.
    for (int f : {3, 4}) minifaders_selected[f] = 1;
    for (int f = 0; f < 6; f++) {
        Fader[f] = static_cast<unsigned char>(100 + f);
        lfo_speed[f] = 10;
        FaderLocked[f] = 1;
    }
    at_zero(1); // Speed
    EXPECT_EQ(lfo_speed[3], 64);
    EXPECT_EQ(lfo_speed[5], 10);
    at_zero(2); // Lock
    EXPECT_EQ(FaderLocked[4], 0);
    // The recall undoes the last command and not the ones before it: the lock returns, but the
    // speed set to 64 one step earlier does not go back to 10.
    at_zero(7); // RECALL: only the locks come back
    EXPECT_EQ(FaderLocked[4], 1);
    EXPECT_EQ(lfo_speed[3], 64);
    at_zero(0); // Faders
    EXPECT_EQ(Fader[3], 0);
    EXPECT_EQ(Fader[5], 105);
    at_zero(7);
    EXPECT_EQ(Fader[3], 103);
    EXPECT_TRUE(consumed());

    // This frame is painted for its side effect: with the pointer over button 7, the painter
    // writes that button's MIDI description into string_last_midi_id.
    const gfx::DrawList& l = frame(XC + 85, Y0 + 80 + 20 + 25 * 7);
    (void)l;
    EXPECT_EQ(std::string(string_last_midi_id).rfind("AtZero Command 7 is Ch: ", 0), 0u) << string_last_midi_id;
    // With learn armed, the same button takes the MIDI assignment, here under id 548.
    arm_learn();
    at_zero(0);
    EXPECT_TRUE(assigned(548));
}

TEST_F(MinifadersWindow, StripFacts) {
    // Levels are drawn at half scale and written in percent: 200 gives a bar 100 pixels high and
    // the text 78 (200 / 255), and the level of 255 kept from before the lock gives 100. The stop
    // at 100 puts its text 50 pixels above the bottom of the track.
    Fader[30] = 200;
    FaderLocked[30] = 1;
    StateOfFaderBeforeLock[30] = 255;
    minifaders_selected[30] = 1;
    StopPosOn[30] = 1;
    LevelStopPos[30] = 100;
    std::strcpy(string_fader_stop_pos[30], "39");
    const gfx::DrawList& l = frame();
    const int X = strip_x(30), Y = strip_y(30);
    const gfx::DrawCmd* bar = rect_at(l, gfx::Kind::Rect, X, Y + 147 - 100, 15, 100);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(same_colour(bar->color, CouleurLock.WithAlpha(400 / 255.0f)));
    const gfx::DrawCmd* selected = nullptr;
    for (const gfx::DrawCmd& c : l.cmds)
        if (c.kind == gfx::Kind::Rect && c.x == X - 1 && c.y == Y - 2 && same_colour(c.color, CouleurBlind)) selected = &c;
    EXPECT_NE(selected, nullptr);
    EXPECT_TRUE(text_at(l, "39", X + 2, Y + 147 - 50)); // beside its own line, in the second row
    EXPECT_TRUE(text_at(l, "78", X, Y + 160));
    EXPECT_TRUE(text_at(l, "100", X, Y + 170));

    // A light request shows for one frame.
    do_light_minifaders_commands[MINIFADER_LIGHT_COMMAND_FIRST + 4] = 1;
    EXPECT_NE(rect_at(frame(), gfx::Kind::Rect, XC + 95, Y0 + 25, 20, 20), nullptr);
    EXPECT_EQ(rect_at(frame(), gfx::Kind::Rect, XC + 95, Y0 + 25, 20, 20), nullptr);

    frame(XC + 30, Y0 - 15);
    EXPECT_EQ(std::string(string_last_midi_id).rfind("Select All is Ch: 999", 0), 0u) << string_last_midi_id;

    // The fader-group box of the hovered fader: squares only for a fader-group dock.
    DockTypeIs[7][0] = DOCK_FADER_GROUP;
    // Fader 5 of the group is the sixth square, hence the 75 pixels along the row in the check
    // below.
    fgroup[7][0][5] = 1;
    frame(strip_x(7) + 10, strip_y(7) + 7);
    EXPECT_EQ(over_minifader, 7);
    // This frame has its pointer far away and the square is still there: the box goes on showing
    // over_minifader, the fader hovered last.
    EXPECT_NE(rect_at(frame(), gfx::Kind::Rect, XC + 115 + 3 + 75, Y0 + 85 + 13, 10, 10), nullptr);
}

// Three-digit levels of neighbouring strips, 20 pixels apart, never run together ("10025").
TEST_F(MinifadersWindow, NeighbouringLevelsStayApart) {
    std::string error;
    // Whether two texts touch depends on their real widths, so this test needs the console's own
    // fonts in place of the fixture's.
    ASSERT_TRUE(uitest::load_console_fonts(&error)) << error;
    for (int f = 0; f < 4; f++) {
        // 255 is the widest reading in both views, "100" in percent and "255" in raw levels, and
        // the locked level is set to match.
        Fader[f] = 255;
        FaderLocked[f] = 1;
        StateOfFaderBeforeLock[f] = 255;
    }
    const auto levels = [](std::string_view t) { return t == "100" || t == "255"; };
    for (int percent : {1, 0}) {
        SCOPED_TRACE(percent ? "levels in percent" : "levels 0..255");
        dmx_view = percent ? 0 : 1;
        const gfx::DrawList& l = frame();
        EXPECT_EQ(uitest::texts_that_touch(l, 1, levels), std::vector<std::string>{});
        int shown = 0;
        for (const gfx::DrawCmd& t : l.cmds) shown += t.kind == gfx::Kind::Text && levels(l.text(t));
        // Four strips with two readings each make eight texts. Without this count the test would
        // also pass on a frame that shows no levels.
        EXPECT_GE(shown, 8);
    }
    SetUpTestSuite(); // the fixture's faces again for the tests after this one
}

} // namespace

// The window's trace over a grid, for comparing two builds (pixel_trace.h).
TEST_F(MinifadersWindow, Trace) {
    minifaders_selected[3] = true;
    // Each run sweeps one rectangle of the window and watches the listed tables besides those of
    // show_tables. State that a press can change but that is not listed here does not show up in
    // the trace.
    const auto run = [](const std::string& n, int x, int y, int w, int h, int step) {
        std::vector<trace::Region> r = trace::show_tables(part_faders, part_minifaders);
        for (trace::Region g : {trace::of(minifaders_selected), trace::of(position_minifader_selected),
                                trace::of(miditable), trace::of(index_ask_confirm), trace::of(minifader_preset_is),
                                trace::of(minifader_lockpreset_is), trace::of(lock_preset_selected_for_record),
                                trace::of(do_light_minifaders_commands), trace::of(string_last_midi_id),
                                trace::of(index_main_clear), trace::of(index_do_dock)})
            r.push_back(g);
        trace::Window t{"minifaders_" + n, x, y, w, h, paint, logic, r};
        t.step = step;
        trace::run(t);
    };
    run("whole", X0 - 10, Y0 - 50, 700, 450, 3);
    run("column", XC, Y0 - 5, 200, 260, 1);
    // The runs share the globals, so each mode is switched off again before the next is set. A
    // mode left on would colour the later traces. Losing the focus comes last and is not undone
    // here.
    Midi_Faders_Affectation_Type = 1;
    istyp = 4, ischan = 2, ispitch = 33;
    run("learn_whole", X0 - 10, Y0 - 50, 700, 450, 3);
    run("learn_column", XC, Y0 - 5, 200, 260, 1);
    Midi_Faders_Affectation_Type = 2;
    run("learn_series_column", XC, Y0 - 5, 200, 260, 2);
    Midi_Faders_Affectation_Type = 0;
    index_do_dock = true;
    run("dock_column", XC, Y0 - 5, 200, 260, 2);
    index_do_dock = false;
    index_main_clear = true;
    run("clear_column", XC, Y0 - 5, 200, 260, 2);
    index_main_clear = false;
    window_focus_id = 0;
    run("unfocused_whole", X0 - 10, Y0 - 50, 700, 450, 3);
}
