// The banger window, its launch grid, the alarm window and the wheel: painters read back from
// the recording back end, the click logic and the wheel driven by a synthetic mouse.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "windows/effects/windows.h"
#include "platform/gfx/gfx.h"
#include "effects/window_cases.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {
// The helpers add this origin to what they are given, so the coordinates in the cases count from
// the window's corner.
constexpr int X = 100, Y = 100;

// Runs the window's single pass function in one mode. Clicking and painting go through the same
// layout code, so a test can drive either without the other.
void banger_window(PassMode mode) {
    Panel p = panel_pass(WINDOW_BANGERS, X, Y, mode);
    banger_pass(p);
}

// Fixture that holds the banger tables and the interface globals at known values. Tests with
// several cases call SetUp again by hand between them, so it must restore whatever a case may
// change.
class BangerWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        // Text commands are compared by content and position, so one font at one size serves for
        // all these renderers.
        for (gfx::TextRenderer* r : {&neuro, &neuromoyen, &petitchiffre, &petitpetitchiffre, &petitpetitchiffrerouge})
            ASSERT_TRUE(gfx::text_load(*r, font, 10, gfx::Rgba::WHITE));
    }
    void SetUp() override {
        gfx::use_recorder();
        // Contents and running state are separate: this empties each banger's events, and the call
        // after it puts the launches back to rest. At rest bang_is_sended is 1; a running banger
        // has 0.
        for (int b = 0; b < NB_BANGERS; b++) clear_banger(b);
        reset_all_bangers();
        X_banger = X, Y_banger = Y;
        index_banger_selected = 0;
        index_enable_edit_banger = index_copy_banger = false;
        index_ask_copy_banger = index_ask_clear_banger = false;
        index_ask_confirm = false;
        index_main_clear = false;
        // No banger has this index, so a test that finds a valid one knows the click wrote it.
        index_banger_to_copy_in = -999;
        // The launch grid draws as many cells as this allows; the grid test lowers it to 20.
        core_user_define_nb_bangers = NB_BANGERS;
        last_banger_sended_manually = 0;
        Midi_Faders_Affectation_Type = 0;
        index_midi_affectation_autoclose = false;
        editing_banger_family = editing_banger_action = false;
        over_banger_event = over_banger_action = 0;
        over_family = 0;
        mouse_level_for_event = mouse_level_for_banger = last_scroll_mouse_for_chan = 0;
        // A wheel position or a key left by an earlier test would be read as a new movement or key
        // press.
        window_position_mouse_z(0);
        window_clear_keybuf();
        // Clicks in edit mode and the hover state depend on this focus. Cases that test its
        // absence clear it after SetUp has run.
        window_focus_id = WINDOW_BANGERS;
        actual_time = 1000;
        reset_numeric_entry();
    }
    void TearDown() override { leave_window_test(); }
    // A fresh press at (px, py) from the window origin, handled by the window's logic.
    static void click(int px, int py) {
        ui_mouse_override(true, X + px, Y + py);
        mouse_button = 1;
        // The window sets this to 1 once it has taken the press, so each click must lower it again
        // to count as a new one.
        mouse_released = 0;
        banger_window(PassMode::clicking);
    }
    // Leaves only this frame in the recorder. Painting also updates the hover globals and uses up
    // the one-frame flash, so it is more than a read.
    static void paint_at(int px, int py) {
        ui_mouse_override(true, X + px, Y + py);
        gfx::recorder_clear();
        banger_window(PassMode::painting);
    }
    static std::string typed() {
        // One place more than the longest entry, for the terminator.
        char out[maxchar_numeric + 1];
        typed_entry_text(out);
        return out;
    }
    // The text drawn at (px, py) from the window origin, "" when none.
    static std::string text_at(int px, int py) {
        // The match on position is exact and the first text drawn there wins, so a figure painted
        // over another at the same spot would not be seen.
        const gfx::DrawList& l = gfx::recorded();
        for (const auto& c : l.cmds)
            if (c.kind == gfx::Kind::Text && c.x == X + px && c.y == Y + py) return std::string(l.text(c));
        return "";
    }
    static int count(gfx::Kind k, const std::function<bool(const gfx::DrawCmd&)>& which) {
        int n = 0;
        for (const auto& c : gfx::recorded().cmds)
            if (c.kind == k && which(c)) n++;
        return n;
    }
};

// Event e starts at y = 100 + 30 * e and its text sits 13 lower, so event 5 is read at 263. A
// family or an action outside the tables shows as "-", while stored values are drawn even for an
// empty event. Texts that hold percent signs must come out unchanged, not be taken as formats.
TEST_F(BangerWindow, EventRowsShowTheirLabelsAndTypedTextsAsTyped) {
    const int b = 0;
    bangers_type[b][0] = 1, bangers_action[b][0] = 11; // Faders, Set Fader at
    bangers_params[b][0][0] = 6, bangers_params[b][0][1] = 50;
    bangers_delay[b][0] = 2.0f;
    bangers_type[b][1] = 4; // Alarm: its text over Val 1
    std::strcpy(string_alarm[b], "100% done");
    bangers_type[b][2] = 25; // out of the tables, as a show file may hold
    bangers_action[b][2] = 3;
    // Action 42 lies one past the last action of family 1, which is 41, so the family keeps its
    // name and the action shows "-".
    bangers_type[b][3] = 1, bangers_action[b][3] = 42;
    bangers_params[b][5][0] = 7, bangers_delay[b][5] = 1.5f; // empty event with stored values
    std::strcpy(bangers_name[b], "%s%n intro");
    paint_at(0, 0);
    struct { int e; const char* family; const char* action; } rows[] = {
        {0, "Faders", "Set Fader at"}, {1, "Alarm", "100% done"}, {2, "-", "-"}, {3, "Faders", "-"}, {5, "-", "-"},
    };
    for (auto r : rows) {
        const int t = 100 + 30 * r.e;
        EXPECT_EQ(text_at(40, t + 13), r.family) << r.e;
        EXPECT_EQ(text_at(150, t + 13), r.action) << r.e;
    }
    EXPECT_EQ(text_at(275, 113), "6");
    EXPECT_EQ(text_at(325, 113), "50");
    EXPECT_EQ(text_at(385, 113), "2.0");
    EXPECT_EQ(text_at(275, 263), "7");
    EXPECT_EQ(text_at(385, 263), "1.5");
    EXPECT_EQ(text_at(205, 60), "%s%n intro");
    // the alarm's wider box comes after the Val 1 figure and before the text
    const auto& cmds = gfx::recorded().cmds;
    // Positions in the command list give the stacking: what comes later is painted over what came
    // before.
    int val1 = -1, wide = -1, alarm = -1;
    for (int i = 0; i < (int)cmds.size(); i++) {
        const auto& c = cmds[i];
        if (c.kind == gfx::Kind::Text && c.x == X + 275 && c.y == Y + 143) val1 = i;
        if (c.kind == gfx::Kind::Rect && c.x == X + 145 && c.y == Y + 130 && c.w == 170) wide = i;
        if (c.kind == gfx::Kind::Text && gfx::recorded().text(c) == "100% done") alarm = i;
    }
    // The figure must come first and the text last, or the box would cover the alarm's text or
    // leave the figure showing through it.
    EXPECT_LT(val1, wide);
    EXPECT_LT(wide, alarm);
}

// The painter records which cell lies under the pointer for the wheel to use later. Events count
// from 1 here so that 0 can mean none: at y = 170 the row is (170 - 100) / 30 = 2, recorded as
// event 3. The last column of the table is 0 for the family cell and 1 for the action cell.
TEST_F(BangerWindow, HoverStateOnlyInEditModeWithTheFocus) {
    struct {
        bool edit;
        int focus, px, py;
        bool family, action;
        int event, action_row, over;
    } cases[] = {
        {false, WINDOW_BANGERS, 80, 170, false, false, 0, 0, 0}, // edit off: nothing
        {true, 0, 80, 170, false, false, 0, 0, 0},               // no focus: nothing
        {true, WINDOW_BANGERS, 80, 170, true, false, 3, 0, 0},   // family cell of event 3
        {true, WINDOW_BANGERS, 30, 170, false, false, 0, 0, 0},  // its left edge is outside
        {true, WINDOW_BANGERS, 31, 170, true, false, 3, 0, 0},
        {true, WINDOW_BANGERS, 200, 230, false, true, 0, 5, 1},  // action cell of event 5
        {true, WINDOW_BANGERS, 250, 230, false, false, 0, 0, 0}, // past its click zone
    };
    for (auto c : cases) {
        SetUp();
        // Set after SetUp, which switches editing off and gives the window the focus.
        index_enable_edit_banger = c.edit;
        window_focus_id = c.focus;
        paint_at(c.px, c.py);
        EXPECT_EQ(editing_banger_family.load(), c.family) << c.px << "," << c.py;
        EXPECT_EQ(editing_banger_action.load(), c.action) << c.px << "," << c.py;
        EXPECT_EQ(over_banger_event.load(), c.event) << c.px << "," << c.py;
        EXPECT_EQ(over_banger_action.load(), c.action_row) << c.px << "," << c.py;
        EXPECT_EQ(over_family.load(), c.over) << c.px << "," << c.py;
    }
}

TEST_F(BangerWindow, FiredCirclesAndTheBangItFlash) {
    auto filled_circles = [] {
        return count(gfx::Kind::Circle, [](const gfx::DrawCmd& c) { return c.x == X + 450 && c.w == 10; });
    };
    auto bang_it_fills = [](float alpha) {
        return count(gfx::Kind::Rect, [alpha](const gfx::DrawCmd& c) {
            return c.x == X + 410 && c.y == Y + 40 && c.w == 60 && c.color.a == alpha;
        });
    };
    // Two events are marked as fired, but a circle is filled only while the banger runs, that is
    // while bang_is_sended is 0.
    event_sended[0][1] = event_sended[0][4] = 1;
    paint_at(0, 0);
    EXPECT_EQ(filled_circles(), 0) << "a banger that does not run shows no fired event";
    bang_is_sended[0] = 0;
    // An alpha of its own tells the blinking fill from the steady one of the flash.
    alpha_blinker = 0.5f;
    paint_at(0, 0);
    EXPECT_EQ(filled_circles(), 2);
    EXPECT_EQ(bang_it_fills(0.5f), 1) << "it blinks while the banger runs";

    // The banger is put at rest so that the fill counted next comes from the flash flag alone.
    bang_is_sended[0] = 1;
    do_light_bang_it = true;
    paint_at(0, 0);
    EXPECT_EQ(bang_it_fills(CouleurFader.a), 1);
    // The painter lowers the flag itself, so the next frame is already without the flash.
    EXPECT_FALSE(do_light_bang_it);
    paint_at(0, 0);
    EXPECT_EQ(bang_it_fills(CouleurFader.a), 0) << "for one frame only";
}

// Each case gives a preparation, a point in the window and a check. Points on both sides of an
// edge fix the zones to the pixel: plus ignores x = 148 and takes x = 149. The closing cases press
// the edit fields while editing is off and expect no change.
TEST_F(BangerWindow, ClickZones) {
    // Takes an index from 0, while the window shows numbers from 1: index 126 is banger 127.
    auto select = [](int b) { return [b] { index_banger_selected = b; }; };
    auto type = [](const char* t) { return [t] { set_typed_entry_text(t); }; };
    const ClickCase cases[] = {
        {"plus wraps 127 to 1", select(126), 160, 55, [] { EXPECT_EQ(index_banger_selected, 0); }},
        {"minus wraps 1 to 127", select(0), 120, 55, [] { EXPECT_EQ(index_banger_selected, 126); }},
        {"plus zone's left edge", select(4), 148, 55, [] { EXPECT_EQ(index_banger_selected, 4); }},
        {"plus zone's first pixel", select(4), 149, 55, [] { EXPECT_EQ(index_banger_selected, 5); }},
        {"typed 12 selects banger 12", type("12"), 200, 20, [] {
             // The typed number counts from 1, so 12 gives index 11. An accepted number empties
             // the entry.
             EXPECT_EQ(index_banger_selected, 11);
             EXPECT_EQ(typed(), "");
         }},
        {"typed 0 changes nothing", type("0"), 200, 20, [] {
             // A number outside 1 to 127 stays typed and the selection does not move.
             EXPECT_EQ(index_banger_selected, 0);
             EXPECT_EQ(typed(), "0");
         }},
        {"typed 128 changes nothing", type("128"), 200, 20, [] { EXPECT_EQ(typed(), "128"); }},
        {"24 digits are out of range", type("999999999999999999999999"), 200, 20,
         [] { EXPECT_EQ(index_banger_selected, 0); }},
        {"number field's left edge", type("12"), 190, 20, [] { EXPECT_EQ(index_banger_selected, 0); }},
        {"Clear mode asks", [] { index_banger_selected = 4, index_main_clear = true; }, 200, 20, [] {
             // In Clear mode the press on the number field only asks. The banger to clear is kept
             // in the same variable that holds a copy's target, and nothing is cleared before the
             // confirmation.
             EXPECT_TRUE(index_ask_clear_banger);
             EXPECT_TRUE(index_ask_confirm);
             EXPECT_EQ(index_banger_to_copy_in, 4);
             EXPECT_EQ(index_banger_selected, 4);
         }},
        {"Copy To", nullptr, 300, 20, [] { EXPECT_TRUE(index_copy_banger); }},
        {"edit", nullptr, 430, 20, [] { EXPECT_TRUE(index_enable_edit_banger); }},
        {"LOOP! on launches", [] { ticker_loop_banger[0] = 77; }, 500, 20, [] {
             // Switching the loop on also launches the banger and starts its period again from 0,
             // here from a leftover 77.
             EXPECT_EQ(do_loop_banger[0], 1);
             EXPECT_EQ(ticker_loop_banger[0], 0);
             EXPECT_EQ(bang_is_sended[0], 0);
         }},
        {"LOOP! off only stops looping", [] { do_loop_banger[0] = 1; }, 500, 20, [] {
             // Switching it off must not launch: bang_is_sended keeps its resting 1.
             EXPECT_EQ(do_loop_banger[0], 0);
             EXPECT_EQ(bang_is_sended[0], 1);
         }},
        {"loop period", type("2.5"), 560, 20, [] {
             EXPECT_FLOAT_EQ(time_loop_banger[0], 2.5f);
             EXPECT_EQ(typed(), "");
         }},
        {"Bang it !", nullptr, 440, 60, [] { EXPECT_EQ(bang_is_sended[0], 0); }},
        {"Bang it ! drawn past its zone", nullptr, 465, 60, [] { EXPECT_EQ(bang_is_sended[0], 1); }},
        {"edit off: name", type("Intro"), 250, 55, [] { EXPECT_STREQ(bangers_name[0], ""); }},
        {"edit off: family", nullptr, 80, 110, [] { EXPECT_EQ(bangers_type[0][0], 0); }},
        {"edit off: Val 1", type("5"), 290, 110, [] { EXPECT_EQ(bangers_params[0][0][0], 0); }},
        {"edit off: delay", type("5"), 400, 110, [] { EXPECT_EQ(bangers_delay[0][0], 0.0f); }},
    };
    // SetUp has to come before a case's own preparation, since it would wipe the typed text and
    // the flags that the preparation sets.
    run_click_cases(cases, [this] { SetUp(); }, [](int px, int py) { click(px, py); });
}

// With editing on, a press on a cell steps it or gives it the typed entry. The row follows from y
// as in the painter: 170 is event index 2 and 260 is event index 5. Typed values that do not fit
// are brought into range, not refused: 24 digits are held at INT_MAX, and letters give a delay of
// 0.
TEST_F(BangerWindow, EditModeFields) {
    auto type = [](const char* t) { return [t] { set_typed_entry_text(t); }; };
    const ClickCase cases[] = {
        {"name as typed", type("50% intro"), 250, 55, [] {
             // The percent sign is kept as a plain character, and the status line numbers the
             // banger from 1.
             EXPECT_STREQ(bangers_name[0], "50% intro");
             EXPECT_STREQ(string_Last_Order, ">>GIVED A NAME FOR BANGER 1 ");
         }},
        {"family steps and resets the event", [] {
             bangers_type[0][2] = 1, bangers_action[0][2] = 11, bangers_params[0][2][1] = 50;
         }, 80, 170, [] {
             // Going from family 1 to 2 clears the action and the values, because they only had a
             // meaning within the old family.
             EXPECT_EQ(bangers_type[0][2], 2);
             EXPECT_EQ(bangers_action[0][2], 0);
             EXPECT_EQ(bangers_params[0][2][1], 0);
         }},
        {"family 19 wraps to 0", [] { bangers_type[0][0] = 19; }, 80, 110, [] { EXPECT_EQ(bangers_type[0][0], 0); }},
        {"action wraps past the family's last", [] { bangers_type[0][0] = 15, bangers_action[0][0] = 3; }, 200, 110,
         [] { EXPECT_EQ(bangers_action[0][0], 0); }},
        {"Val 1 negative", type("-7"), 290, 110, [] {
             // Negative values are accepted, and the entry is emptied once it has been used.
             EXPECT_EQ(bangers_params[0][0][0], -7);
             EXPECT_EQ(typed(), "");
         }},
        {"Val 2 of 24 digits is held", type("999999999999999999999999"), 340, 140,
         [] { EXPECT_EQ(bangers_params[0][1][1], INT_MAX); }},
        {"Val 1 reads leading digits", type("12abc"), 290, 110, [] { EXPECT_EQ(bangers_params[0][0][0], 12); }},
        {"delay", type("10.5"), 400, 260, [] { EXPECT_FLOAT_EQ(bangers_delay[0][5], 10.5f); }},
        {"a delay of letters reads 0", [] { set_typed_entry_text("nan"); bangers_delay[0][5] = 3.0f; }, 400, 260,
         [] { EXPECT_EQ(bangers_delay[0][5], 0.0f); }},
        {"family needs the focus", [] { window_focus_id = 0; }, 80, 110, [] { EXPECT_EQ(bangers_type[0][0], 0); }},
    };
    run_click_cases(
        cases,
        [this] {
            SetUp();
            // Must follow SetUp, which switches editing off again before each case.
            index_enable_edit_banger = true;
        },
        [](int px, int py) { click(px, py); });
}

// A press on an event's circle fires that event alone, without waiting for its delay. With learn
// armed, the same press stores the last received signal for that control and fires nothing. The
// buttons also write their present assignment as text.
TEST_F(BangerWindow, SoloFiresAtOnceAndLearnAssignsWithoutActing) {
    bangers_type[0][1] = 12; // SetBanger: Loop ON banger 9
    bangers_action[0][1] = 2;
    // The value counts from 1, so 9 acts on index 8. The 10 set as delay would hold the event back
    // in a normal launch.
    bangers_params[0][1][0] = 9;
    bangers_delay[0][1] = 10.0f;
    click(450, 140);
    EXPECT_EQ(do_loop_banger[8], 1) << "fired now, whatever its delay";
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(std::string(string_Last_Order).rfind(">>Banged Bang.1 : Ev.2 / ", 0), 0u);
    EXPECT_EQ(mouse_released, 1);

    // Row 0 of the table holds the type, row 1 the channel and row 2 the pitch; the column is the
    // control.
    miditable[0][MIDI_BANG_IT] = MIDI_EVENT_CTRL_CHANGE, miditable[1][MIDI_BANG_IT] = 2,
    miditable[2][MIDI_BANG_IT] = 10;
    click(440, 60);
    EXPECT_STREQ(string_last_midi_id, "Bang It Button is Ch: 2 Pitch: 10 Typ: Ctrl Change");
    // The press above was a normal one and launched the banger. Without this reset, the check that
    // learning does not launch would find it already running.
    reset_all_bangers();

    // These three stand for the last signal received; the learn press copies them into the
    // button's column.
    istyp = MIDI_EVENT_KEY_ON, ischan = 3, ispitch = 20;
    Midi_Faders_Affectation_Type = 1;
    Midi_Faders_Affectation_Mode = 0;
    click(440, 60);
    EXPECT_EQ(bang_is_sended[0], 1) << "learn does not launch";
    EXPECT_EQ(miditable[1][MIDI_BANG_IT], 3);
    EXPECT_EQ(miditable[2][MIDI_BANG_IT], 20);
    // Lowered by hand, or the loop started by the first press would hide whether the learn press
    // fired.
    do_loop_banger[8] = 0;
    istyp = MIDI_EVENT_KEY_ON, ischan = 3, ispitch = 20;
    Midi_Faders_Affectation_Type = 1;
    click(450, 140);
    EXPECT_EQ(do_loop_banger[8], 0) << "learn does not fire";
    // Solo controls follow one another by event index, so the second event uses the first column
    // plus 1.
    EXPECT_EQ(miditable[2][MIDI_BANG_SOLO_FIRST + 1], 20);
    istyp = MIDI_EVENT_KEY_ON; // the text shows the assignment the click found
    Midi_Faders_Affectation_Type = 1;
    click(450, 140);
    EXPECT_STREQ(string_last_midi_id, "BangSolo 2 is Ch: 3 Pitch: 20 Typ: Key On");
}

// Walks the grid's cells through their uses: a press launches, a second press stops and rolls
// back, Copy mode turns the press into a choice of target, and learn turns it into an assignment.
// The order counts, since the later steps rely on the flags left by the earlier ones.
TEST_F(BangerWindow, LaunchGridCellsToggleCopyAndLearn) {
    core_user_define_nb_bangers = 20;
    // Outside the window, so no cell is under the pointer in this first frame.
    ui_mouse_override(true, 0, 0);
    gfx::recorder_clear();
    banger_window(PassMode::painting);
    EXPECT_EQ(count(gfx::Kind::CircleOutline, [](const gfx::DrawCmd& c) { return c.w == 5; }), 20);
    EXPECT_TRUE(gfx::find_text(gfx::recorded(), "BANGER 1"));

    // cell of banger n: column n % 8, row n / 8, its square 505 + 12c .. 515 + 12c
    auto cell = [](int n, int dx = 0) { return std::pair{510 + 12 * (n % 8) + dx, 80 + 12 * (n / 8)}; };
    bangers_type[19][0] = 4, bangers_params[19][0][1] = 1; // Alarm on
    // Column 19 % 8 = 3 and row 19 / 8 = 2 give the point (546, 104).
    auto [x19, y19] = cell(19);
    click(x19, y19);
    EXPECT_EQ(bang_is_sended[19], 0);
    EXPECT_EQ(last_banger_sended_manually, 19);
    paint_at(x19, y19);
    // The stored index is 19, but both texts count from 1.
    EXPECT_TRUE(gfx::find_text(gfx::recorded(), "Last bang sended: 20"));
    EXPECT_TRUE(gfx::find_text(gfx::recorded(), "BANGER 20"));
    // The press only starts the banger. Its event runs when time has moved on and the scheduler is
    // called, which the test does by hand.
    actual_time += 2;
    do_bang(19);
    EXPECT_STREQ(string_event, "Alarm /ON");
    window_focus_id = WINDOW_BANGERS; // the alarm window took it
    click(x19, y19);
    EXPECT_EQ(bang_is_sended[19], 1);
    EXPECT_STREQ(string_event, "BACK: Alarm /OFF") << "the second click rolled its event back";
    window_focus_id = WINDOW_BANGERS;

    // Bangers 0 to 19 are in use, so index 20 is the first place without a cell, at (558, 104) in
    // the same row.
    auto [x20, y20] = cell(20);
    click(x20, y20);
    EXPECT_EQ(bang_is_sended[20], 1) << "no cell past the bangers in use";
    // The centre of cell 3 is at x = 546, so -5 lands on 541, the first pixel of its square.
    auto [edge, ey] = cell(3, -5);
    click(edge, ey);
    EXPECT_EQ(bang_is_sended[3], 1) << "the square's left edge is outside";

    index_banger_selected = 2;
    index_copy_banger = true;
    auto [x5, y5] = cell(5);
    click(x5, y5);
    // Only the request and its target are recorded; banger 5 is not launched and nothing is copied
    // until the question is answered.
    EXPECT_TRUE(index_ask_copy_banger);
    EXPECT_EQ(index_banger_to_copy_in, 5);
    EXPECT_EQ(bang_is_sended[5], 1);

    // Copy mode goes off so that the next press on the same cell tests learning alone.
    index_copy_banger = false;
    istyp = MIDI_EVENT_NOTE, ischan = 1, ispitch = 64;
    Midi_Faders_Affectation_Type = 1;
    click(x5, y5);
    EXPECT_EQ(bang_is_sended[5], 1);
    // Each cell has its own column, counted from the grid's first by banger index.
    EXPECT_EQ(miditable[2][MIDI_BANGER_FIRST + 5], 64);

    core_user_define_nb_bangers = NB_BANGERS;
    Midi_Faders_Affectation_Type = 0;
    // Even with all bangers in use the point (594, 260), where cell 127 would lie, must stay dead.
    // The selectable numbers end at 127 too, which is index 126.
    auto [x127, y127] = cell(127);
    click(x127, y127);
    EXPECT_EQ(bang_is_sended[127], 1) << "row 127 never gets a cell";
}

// The index 2 is shown as number 3, and the two texts are placed from the window's corner: x = 300
// + 80 for the heading and y = 200 + 80 for the message. The percent sign in the message must
// survive the drawing.
TEST_F(BangerWindow, AlarmWindowShowsItsBangerAndText) {
    XAlarm = 300, YAlarm = 200;
    index_alarm_from_banger_num = 2;
    std::strcpy(string_THE_alarm, "Rideau 100%");
    gfx::recorder_clear();
    Panel alarm = panel_pass(WINDOW_ALARM, XAlarm, YAlarm);
    alarm_pass(alarm);
    const gfx::DrawCmd* from = gfx::find_text(gfx::recorded(), "Alarm from banger number 3");
    ASSERT_TRUE(from);
    EXPECT_EQ(from->x, 380);
    const gfx::DrawCmd* text = gfx::find_text(gfx::recorded(), "Rideau 100%");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->y, 280);
}

// Over a cell, a notch steps its value. Outside the window, the same notch becomes an arrow key in
// the buffer. The ends differ: up from family 19 wraps to 0, while down from 0 stays there.
TEST_F(BangerWindow, WheelStepsTheHoveredCellWithoutArrowKeys) {
    index_enable_edit_banger = true;
    struct {
        const char* name;
        int px, py;  // the pointer, from the window origin
        int notch;   // +1 up, -1 down
        int family_before, family_after;
        int key;     // the arrow key in the buffer, 0 none
    } cases[] = {
        {"up over event 3's family", 80, 170, 1, 4, 5, 0},
        {"down over it", 80, 170, -1, 4, 3, 0},
        {"down at 0 stays 0", 80, 170, -1, 0, 0, 0},
        {"up at 19 wraps", 80, 170, 1, 19, 0, 0},
        {"outside the window: an arrow key", 700, 170, 1, 4, 4, KEY_UP},
        {"down outside", 700, 170, -1, 4, 4, KEY_DOWN},
    };
    for (auto c : cases) {
        SetUp();
        index_enable_edit_banger = true;
        bangers_type[0][2] = c.family_before;
        // This has to come before the tick, which acts on the cell noted by the last paint and
        // does not look for it again.
        paint_at(80, 170); // the painter records the hovered cell
        // The pointer may now leave the cell that was painted under it. At x = 700 that noted cell
        // is out of date, and the tick must not step it.
        ui_mouse_override(true, X + c.px, Y + c.py);
        window_position_mouse_z(c.notch);
        DoMouseLevel();
        EXPECT_EQ(bangers_type[0][2], c.family_after) << c.name;
        KeyEvent k;
        const bool key = window_read_key_event(&k);
        // The key code sits above the low 8 bits, so it is shifted down before being compared with
        // KEY_UP or KEY_DOWN.
        EXPECT_EQ(key ? k.key >> 8 : 0, c.key) << c.name;
        // The first tick must have used up the notch; otherwise a single turn would go on stepping
        // the value or sending keys.
        DoMouseLevel(); // the next tick sends nothing back
        EXPECT_FALSE(window_keypressed()) << c.name;
        EXPECT_EQ(bangers_type[0][2], c.family_after) << c.name;
    }
    SetUp();
    index_enable_edit_banger = true;
    // Action 41 is the last of family 1, so one notch up must give 0. Index 4 is the row at y =
    // 230.
    bangers_type[0][4] = 1, bangers_action[0][4] = 41;
    paint_at(200, 230);
    window_position_mouse_z(1);
    DoMouseLevel();
    EXPECT_EQ(bangers_action[0][4], 0) << "the action wraps past Faders' last";
    // The tick puts the wheel back to 0, so the next movement is measured from there.
    EXPECT_EQ(window_mouse_z(), 0);
    ui_mouse_override(true, 0, 0);
    // The tick itself notices that the pointer has left; no paint comes between, so the flag
    // cannot have been cleared by the painter.
    DoMouseLevel();
    EXPECT_FALSE(editing_banger_action.load()) << "leaving the window clears the hover";
}
} // namespace
