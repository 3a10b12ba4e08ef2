// The mover window driven by a synthetic mouse: each click goes to the centre of the button
// the painter recorded, and the tables, modes and drawn texts are read back.
#include <cstring>
#include <string>

#include "core/tables/faders.h"
#include "motion/mover_fixture.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "core/typed_entry.h"
#include "ui/labels.h"
#include "ui/widgets.h"
#include "ui/panel.h"
#include "windows/motion/windows.h"

namespace {
// Runs the mover window's painting and clicking passes against a drawing recorder and an
// overridden mouse. Tests find buttons by the caption last painted, press them, then read the bank
// tables, the mode flags or a new painting. Each test starts on step 1 of bank 3, which has four
// steps, with the modes off and the window focused. The state is global, so what a test changes
// must be put back in TearDown or by the test itself.
class MoverWindow : public MoverRun {
  protected:
    // Text is measured with real fonts, which the caption test depends on. The font must be
    // present at this path or the asserts fail.
    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        ASSERT_TRUE(gfx::text_load(petitchiffre, font, 10, gfx::Rgba::WHITE));
        ASSERT_TRUE(gfx::text_load(petitpetitchiffre, font, 8, gfx::Rgba::WHITE));
        ASSERT_TRUE(gfx::text_load(neuro, font, 12, gfx::Rgba::WHITE));
    }
    void SetUp() override {
        MoverRun::SetUp();
        gfx::use_recorder();
        window_focus_id = WINDOW_MOVER;
        mouse_button = 0;
        mouse_released = 1;
        index_mouse_is_tracking = false;
        // These modes change what a bank button does, so one left on would turn a plain selection
        // into something else.
        index_main_clear = index_goto_record = index_time_shift = index_copy_params = false;
        index_do_dock = index_affect_to_dock_mover = false;
        index_ask_clear_a_move = false;
        index_ask_confirm = false;
        tracker_16b_edit = lockX_on = lockY_on = invX_on = invY_on = false;
        position_defaut[0] = position_defaut[1] = 0;
        std::fill(std::begin(param_selected), std::end(param_selected), false);
        reset_numeric_entry();
        // Bank 3 gets steps at (30, 20), (60, 40), (90, 60) and (120, 80), 50 ticks each. Many
        // expected values below come from these numbers.
        for (int s = 1; s <= 4; s++) step(3, s, 30 * s, 20 * s, 50);
        at(3, 1);
        paint();
    }
    void TearDown() override {
        // Ends the override, or later tests would go on seeing this fixture's pointer.
        ui_mouse_override(false);
        window_focus_id = 0;
        mouse_button = 0;
        index_do_dock = index_affect_to_dock_mover = false;
        index_ask_clear_a_move = false;
        index_ask_confirm = false;
        xadress = 1, yadress = 3, irisadress = 30, focusadress = 32, zoomadress = 30;
        // The addresses live twice, in the named variables and in this array in the order X, Y,
        // iris, focus, zoom. The parameter editor changes both, so both are restored.
        const int shipped[5] = {1, 3, 30, 32, 30};
        std::copy(shipped, shipped + 5, mover_params_adresses);
        position_defaut[0] = position_defaut[1] = 0;
        lockX_on = lockY_on = invX_on = invY_on = tracker_16b_edit = false;
        index_time_shift = index_goto_record = index_copy_params = index_main_clear = false;
        std::fill(std::begin(param_selected), std::end(param_selected), false);
        MoverRun::TearDown();
    }

    static constexpr int X0 = 100, Y0 = 200; // the window's origin (xmover_window, ymover_window)

    static void pass(PassMode mode) {
        Panel p = panel_pass(WINDOW_MOVER, X0, Y0, mode);
        mover_pass(p);
    }
    // A frame with the mouse away and no button: what the window shows.
    static const gfx::DrawList& paint() {
        ui_mouse_override(true, 5000, 5000);
        mouse_button = 0;
        gfx::recorder_clear();
        pass(PassMode::painting);
        return gfx::recorded();
    }
    // One clicking pass with a fresh press at (x, y); the button is let go after it.
    static void press(int x, int y) {
        ui_mouse_override(true, x, y);
        mouse_button = 1;
        // 0 marks a fresh press. A control that consumes the press sets it to 1, and press leaves
        // that value for the test to read.
        mouse_released = 0;
        gfx::recorder_clear();
        pass(PassMode::clicking);
        mouse_button = 0;
    }
    // The centre of the button whose caption is drawn as `caption` (bank numbers included).
    static gfx::Point button(const std::string& caption) {
        const gfx::DrawList& l = paint();
        for (const gfx::DrawCmd& t : l.cmds) {
            if (t.kind != gfx::Kind::Text || l.text(t) != caption) continue;
            for (const gfx::DrawCmd& r : l.cmds)
                if (r.kind == gfx::Kind::RectOutline && r.w >= 20 && r.w <= 200 && t.x > r.x && t.x < r.x + r.w &&
                    t.y > r.y && t.y < r.y + r.h)
                    return {r.x + r.w / 2, r.y + r.h / 2};
        }
        ADD_FAILURE() << "no button " << caption;
        // Far outside the window, so the click that follows a failed search hits nothing.
        return {-1000, -1000};
    }
    static void click(const std::string& caption) {
        // Looking up the button repaints first, so the press goes where the caption stands in the
        // present state.
        const gfx::Point p = button(caption);
        press(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static bool shows(const std::string& text) { return gfx::find_text(paint(), text) != nullptr; }
};

// One press on a bank button: the modes armed before it, the bank clicked and the state expected
// afterwards, with bank 3 selected at the start.
struct BankCase {
    const char* what;
    bool clear, goto_record, time_shift, set_to_bank;
    int clicked;
    int selected_after, goto_after; // goto of bank 3 step 1
    bool clear_asked;
};
} // namespace

TEST_F(MoverWindow, BankButtons) {
    // A single mode decides what the click does: clear asks about the clicked bank, goto recording
    // writes its number into the current step, or 0 if it is the selected bank itself. With two or
    // more modes armed nothing is carried out, but the press is still consumed.
    const BankCase cases[] = {
        {"no mode selects", false, false, false, false, 7, 7, 5, false},
        {"clear asks", true, false, false, false, 7, 3, 5, true},
        {"goto recording", false, true, false, false, 7, 3, 7, false},
        {"goto on the selected bank clears it", false, true, false, false, 3, 3, 0, false},
        {"two modes only consume the click", true, true, false, false, 7, 3, 5, false},
        {"three modes too", false, true, true, true, 7, 3, 5, false},
    };
    for (const BankCase& c : cases) {
        SetUp();
        // 5 is neither 0 nor 7, so leaving, clearing and recording the goto can be told apart.
        GotoMoves[3][1] = 5;
        index_main_clear = c.clear;
        index_goto_record = c.goto_record;
        index_time_shift = c.time_shift;
        index_copy_params = c.set_to_bank;
        click(std::to_string(c.clicked));
        EXPECT_EQ(mouse_released, 1) << c.what;
        EXPECT_EQ(dock_move_selected, c.selected_after) << c.what;
        EXPECT_EQ(GotoMoves[3][1], c.goto_after) << c.what;
        EXPECT_EQ(index_ask_clear_a_move, c.clear_asked) << c.what;
        if (c.clear_asked) {
            EXPECT_EQ(move_to_clear, c.clicked);
            EXPECT_TRUE(index_ask_confirm);
        }
        // Goto recording ends once it has been used; it is checked only where neither Clear nor
        // TimeShift was armed with it.
        if (c.goto_record && !c.clear && !c.time_shift) {
          EXPECT_FALSE(index_goto_record) << c.what;
        }
    }
}

TEST_F(MoverWindow, TimeShiftAndSetToBankFromABankButton) {
    index_time_shift = true;
    Tracker_speedlevel = 80;
    click("9"); // any bank: the selected one is spread
    EXPECT_FALSE(index_time_shift);
    EXPECT_EQ(dock_move_selected, 3);
    // Every step was set up with 50 ticks, so another value shows that the spread reached bank 3.
    EXPECT_NE(dock_time[3][1], 50);

    step(9, 1, 0, 0, 10);
    step(9, 2, 0, 0, 10);
    // Parameter 3 is the focus. Its level is kept per step in slot 1 of dock_asservis, and only
    // parameters marked in param_selected are written.
    mover_params[3][0] = 77;
    click("Set To Bank");
    EXPECT_TRUE(index_copy_params);
    param_selected[3] = true;
    click("9");
    EXPECT_FALSE(index_copy_params);
    EXPECT_EQ(dock_asservis[9][1][1], 77);
    // The second step is checked too, as the value goes to the bank's steps and not just to its
    // current one.
    EXPECT_EQ(dock_asservis[9][2][1], 77);
    EXPECT_EQ(dock_asservis[3][1][1], 0) << "the clicked bank, not the selected one";
}

TEST_F(MoverWindow, SelectingABankShowsItsSpeedAndCurviness) {
    step(7, 1, 0, 0, 100);
    at(7, 1);
    // The curviness slider at 64, then another bank and back.
    press(X0 + 230 + 64, Y0 + 410);
    EXPECT_EQ(Tracker_splinelevel, 64);
    EXPECT_FLOAT_EQ(spline_ratio[7], 64 / 127.0f);
    EXPECT_TRUE(shows("  -0.50")) << "the curviness, negated";
    click("3");
    EXPECT_EQ(Tracker_splinelevel, 0);
    // Eight levels make a second: 50 ticks are 1 second and level 8.
    EXPECT_EQ(Tracker_speedlevel, 8);
    click("7");
    EXPECT_EQ(Tracker_splinelevel, 64);
    EXPECT_EQ(Tracker_speedlevel, 16) << "100 ticks at 50 a second: 2 seconds";
    press(X0 + 220, Y0 + 410); // left of the bar: level 0
    EXPECT_EQ(Tracker_splinelevel, 0);
    // 137 pixels into the bar, past its end, so the level is held to 127.
    press(X0 + 367, Y0 + 410);
    EXPECT_EQ(Tracker_splinelevel, 127);
}

TEST_F(MoverWindow, SpeedFader) {
    // The level fits 605 - y held to 254: 255 becomes 254 here, and y = 500 gives 105 below. Level
    // 254 is 254 / 8 = 31.75 seconds, or 1587.5 ticks, cut to 1587.
    press(X0 + 445, Y0 + 350); // its top
    EXPECT_EQ(Tracker_speedlevel, 254);
    EXPECT_FLOAT_EQ(Tracker_speed_is, 31.75f);
    EXPECT_EQ(dock_time[3][1], 1587);
    EXPECT_TRUE(shows("31.8 sec."));
    press(X0 + 445, Y0 + 605);
    EXPECT_EQ(Tracker_speedlevel, 0);
    EXPECT_EQ(dock_time[3][1], 0);

    // The fader still moves, but the time of a step outside the bank must not be written.
    dock_move_actual_step[3] = 9; // not one of the bank's four steps
    dock_time[3][9] = 1234;
    press(X0 + 445, Y0 + 500);
    EXPECT_EQ(Tracker_speedlevel, 105);
    EXPECT_EQ(dock_time[3][9], 1234);
}

TEST_F(MoverWindow, ThePad) {
    for (bool fine : {false, true}) {
        SetUp();
        tracker_16b_edit = fine;
        mover_go();
        // The pad starts 20 pixels into the window and one pixel is one unit, so the press means X
        // 50 and Y 60. Coarse values are in column 0 of mover_params, fine ones in column 1.
        press(X0 + 20 + 50, Y0 + 20 + 60);
        EXPECT_EQ(running(), fine) << "only coarse editing stops the run";
        EXPECT_TRUE(index_mouse_is_tracking);
        EXPECT_EQ(mover_params[0][fine ? 1 : 0], 50) << fine;
        EXPECT_EQ(mover_params[1][fine ? 1 : 0], 60) << fine;
        EXPECT_EQ(mover_params[0][0], fine ? 30 : 50) << "the coarse value stays in fine editing";
    }
    tracker_16b_edit = false;
    // While the pad is dragged the buttons under the pointer do nothing.
    index_mouse_is_tracking = true;
    click("Add");
    EXPECT_EQ(dock_moves_contains_steps[3], 4);
    index_mouse_is_tracking = false;

    lockY_on = true;
    // 255 is the last pixel inside the pad. Y keeps the 20 it has from step 1.
    press(X0 + 20 + 255, Y0 + 20 + 255);
    EXPECT_EQ(mover_params[0][0], 255);
    EXPECT_EQ(mover_params[1][0], 20) << "Y is locked";
    press(X0 + 20 + 256, Y0 + 20 + 10); // just outside
    EXPECT_EQ(mover_params[0][0], 255);
}

TEST_F(MoverWindow, StepButtonsAndTheirCaptions) {
    EXPECT_TRUE(shows("Bank 3 : Step 1 / 4 "));
    // The new step goes in after the current one and becomes current, hence step 2 of 5.
    click("Add");
    EXPECT_EQ(dock_moves_contains_steps[3], 5);
    EXPECT_TRUE(shows("Bank 3 : Step 2 / 5 "));
    click(" <<<");
    EXPECT_EQ(dock_move_actual_step[3], 1);
    click(" >>>");
    click(" >>>");
    EXPECT_EQ(dock_move_actual_step[3], 3);
    // Deleting step 3 makes step 2 current, which is why the following checks look at index 2.
    click(" Del");
    EXPECT_EQ(dock_moves_contains_steps[3], 4);
    click("S.CYC");
    EXPECT_TRUE(move_auto_stop[3][2]);

    // The entry step takes the current step; with Clear it goes back to 1 and Clear ends.
    click("  1");
    EXPECT_EQ(Moves_Inpoint[3], 2);
    EXPECT_TRUE(shows("  2"));
    index_main_clear = true;
    click("  2");
    EXPECT_EQ(Moves_Inpoint[3], 1);
    EXPECT_FALSE(index_main_clear);

    // The goto button arms goto recording; with Clear it clears the step's goto.
    GotoMoves[3][2] = 6;
    click("  6");
    EXPECT_TRUE(index_goto_record);
    click("  6");
    EXPECT_FALSE(index_goto_record);
    index_main_clear = true;
    click("  6");
    EXPECT_EQ(GotoMoves[3][2], 0);
    EXPECT_FALSE(index_main_clear);
}

TEST_F(MoverWindow, CaptionsStayInTheirButtons) {
    // SetUp and TearDown do not handle this switch, so the test puts it back itself.
    const bool points = index_show_points;
    index_show_points = false; // a step's number beside its marker is no caption
    EXPECT_EQ(uitest::labels_past_their_boxes(paint()), std::vector<std::string>{});
    index_show_points = points;
}

TEST_F(MoverWindow, RunButtonsAndTheRunLine) {
    EXPECT_EQ(gfx::find_text_containing(paint(), ">> to"), nullptr) << "no run line while stopped";
    click("GO");
    EXPECT_TRUE(running());
    EXPECT_TRUE(shows(">> to step 2 Bank 3"));
    click("GO");
    EXPECT_FALSE(running());
    EXPECT_FALSE(shows(">> to step 2 Bank 3"));

    // From the last step the run goes round to step 1. GO BACK pressed during that move makes step
    // 1 current and reverses; pressed again it stops the run.
    at(3, 4);
    click("GO");
    EXPECT_TRUE(shows(">> to step 1")) << "from the last step";
    click("GO BACK");
    EXPECT_TRUE(index_move_back);
    EXPECT_EQ(dock_move_actual_step[3], 1);
    click("GO BACK");
    EXPECT_FALSE(running());

    step(8, 1, 0, 0, 10);
    step(8, 2, 0, 0, 10);
    // A goto enters the other bank at its entry step, so the run line names step 2 of bank 8 and
    // not step 1.
    Moves_Inpoint[8] = 2;
    GotoMoves[3][1] = 8;
    click("GO");
    EXPECT_TRUE(shows(">> GOTO step 2 Bank 8"));

    click("CYCLE");
    EXPECT_TRUE(index_cycle);
    click(" SPLINE");
    EXPECT_TRUE(index_spline);
    EXPECT_GT(gfx::count_kind(paint(), gfx::Kind::Polyline), 0) << "the path preview";
}

TEST_F(MoverWindow, ThePathPreviewDrawsOneGreenCurvePerMoveOnThePad) {
    // Empties the four steps from SetUp first, or the path would have a fourth step and a fourth
    // curve.
    for (int s = 1; s <= 4; s++) dock_move_xy[3][s][0] = dock_move_xy[3][s][1] = 0;
    dock_moves_contains_steps[3] = 0;
    for (int s = 1; s <= 3; s++) step(3, s, 40 * s, 20 * s, 10);
    spline_ratio[3] = 0.3f;
    index_spline = true;
    const gfx::DrawList& l = paint();
    std::vector<const gfx::DrawCmd*> curves;
    for (const gfx::DrawCmd& c : l.cmds)
        if (c.kind == gfx::Kind::Polyline && c.color == gfx::Rgba(0, 200 / 255.0f, 0)) curves.push_back(&c);
    // The path is closed: 1 to 2, 2 to 3 and 3 back to 1.
    ASSERT_EQ(curves.size(), 3u) << "two moves and the closing one";
    // More points than the two ends of a straight line.
    for (const gfx::DrawCmd* c : curves) EXPECT_GE(c->count, 4u);
    // The curve must start and end exactly on its steps: (40, 20) and (80, 40), shifted by the
    // pad's corner.
    const auto first = l.pts(*curves[0]);
    const float pad_x = X0 + 20, pad_y = Y0 + 20;
    EXPECT_EQ(first.front(), (gfx::Point{pad_x + 40, pad_y + 20})) << "step 1 on the pad";
    EXPECT_EQ(first.back(), (gfx::Point{pad_x + 80, pad_y + 40}));
}

TEST_F(MoverWindow, ModeSwitches) {
    // The caption names the mode in force, so clicking "16 Bits" switches to 8 bits and the
    // caption changes with it.
    click("16 Bits");
    EXPECT_FALSE(tracker_mode);
    EXPECT_TRUE(shows(" 8 Bits"));
    click("Edit 16b");
    EXPECT_FALSE(tracker_16b_edit) << "fine editing needs 16-bit mode";
    click(" 8 Bits");
    click("Edit 16b");
    EXPECT_TRUE(tracker_16b_edit);
    for (const char* name : {"lock X", "lock Y", "Inv X", "Inv Y", "TimeShift"}) click(name);
    EXPECT_TRUE(lockX_on && lockY_on && invX_on && invY_on && index_time_shift);

    // The offset is the distance from 127: 200 - 127 = 73 and 27 - 127 = -100.
    mover_params[0][0] = 200;
    mover_params[1][0] = 27;
    click("Set Offset");
    EXPECT_EQ(position_defaut[0], 0) << "only in Dock mode";
    index_do_dock = true;
    click("Set Offset");
    EXPECT_EQ(position_defaut[0], 73);
    EXPECT_EQ(position_defaut[1], -100);
    EXPECT_TRUE(shows("Offset X 73 Y -100"));
    position_defaut[0] = position_defaut[1] = 0;
    invX_on = invY_on = false;
}

TEST_F(MoverWindow, AffectMoverToDockArmsTheDockMode) {
    // Clear is on beforehand to show that arming the dock assignment drops it. The second click
    // takes back both flags together.
    index_main_clear = true;
    click("Affect Mover to Dock");
    EXPECT_TRUE(index_affect_to_dock_mover);
    EXPECT_TRUE(index_do_dock);
    EXPECT_FALSE(index_main_clear);
    click("Affect Mover to Dock");
    EXPECT_FALSE(index_affect_to_dock_mover);
    EXPECT_FALSE(index_do_dock);
}

TEST_F(MoverWindow, ParameterEditor) {
    // Rows are 15 pixels apart from 5 below the window's top, in the parameter order; row 3 is the
    // focus.
    const int ex = X0 + 530, focus_row = Y0 + 5 + 15 * 3;
    std::strcpy(numeric, "77");
    numeric_postext = 2;
    press(ex + 75, focus_row + 5);
    EXPECT_EQ(focusadress, 32) << "addresses change in Dock mode only";
    index_do_dock = true;
    // Addresses run from 1 to 512. Just outside either end the address is refused and the entry
    // kept.
    for (const char* typed : {"0", "513"}) {
        std::strcpy(numeric, typed);
        numeric_postext = static_cast<int>(std::strlen(typed));
        press(ex + 75, focus_row + 5);
        EXPECT_EQ(focusadress, 32) << typed;
        EXPECT_STREQ(numeric, typed) << "the typed entry stays";
    }
    // A level left at the old address would stay in the output after the move to 77, so the change
    // must bring it to 0.
    buffer_moving_head[32] = 99;
    std::strcpy(numeric, "77");
    numeric_postext = 2;
    press(ex + 75, focus_row + 5);
    EXPECT_EQ(focusadress, 77);
    EXPECT_EQ(mover_params_adresses[3], 77);
    EXPECT_EQ(buffer_moving_head[32], 0) << "the output row is reset";
    EXPECT_EQ(numeric_postext, 0);
    EXPECT_TRUE(shows("77"));

    // Level bars: the value from the pointer, held to 0..255.
    press(ex + 170 + 40, focus_row + 2);
    EXPECT_EQ(mover_params[3][0], 40);
    press(ex + 444, focus_row + 2);
    EXPECT_EQ(mover_params[3][0], 255);
    EXPECT_TRUE(shows("255 0"));

    // The selection boxes of iris, focus and zoom.
    press(ex + 450, Y0 + 5 + 15 * 4 + 5);
    EXPECT_TRUE(param_selected[4]);
    // A second press on the same box takes the mark away again.
    press(ex + 450, Y0 + 5 + 15 * 4 + 5);
    EXPECT_FALSE(param_selected[4]);
}

TEST_F(MoverWindow, ClicksActOnlyWithTheFocus) {
    window_focus_id = 0;
    // The button is found because painting does not need the focus; only the clicking pass ignores
    // the press.
    click("Add");
    click("GO");
    press(X0 + 70, Y0 + 70);
    EXPECT_EQ(dock_moves_contains_steps[3], 4);
    EXPECT_FALSE(running());
    EXPECT_EQ(mover_params[0][0], 30);
    EXPECT_NE(gfx::find_text(paint(), "MOVER"), nullptr) << "painted all the same";
}

TEST_F(MoverWindow, ThePadShowsTheStepsAndTheOutput) {
    const gfx::DrawList& l = paint();
    int white_dots = 0;
    for (const gfx::DrawCmd& c : l.cmds)
        if (c.kind == gfx::Kind::Circle && c.w == 4 && c.color == gfx::Rgba(1, 1, 1)) white_dots++;
    EXPECT_EQ(white_dots, 4);
    // The output texts are read after a tick. The 16-bit values are the 8-bit ones times 256: 30 *
    // 256 = 7680 and 20 * 256 = 5120.
    mover_tick();
    EXPECT_TRUE(shows(">> X: 30 - Y: 20"));
    EXPECT_TRUE(shows("16 bits : X: 7680  / Y: 5120"));
}
