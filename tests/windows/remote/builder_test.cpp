// The page builder window and its editors with a synthetic mouse on the recording back end: the
// page controls, the snap drag, MIDI learn on the page buttons, the live readout, and what each
// editor takes and bounds.
#include "motion/window_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/tables/control.h"
#include "windows/remote/builder.h"
#include "remote/remote.h"
#include "core/status.h"
#include "core/tables/storage.h"
#include "ui/panel.h"
#include "windows/pixel_trace.h"
#include "windows/row_press.h"

namespace {
// Runs the page builder as the program does, with a click pass while a press is fresh and then a
// painting pass, and checks the page tables, the selections and the recorded drawing. Helpers turn
// editor controls into window offsets, so a test reads as a series of clicks on sliders, buttons,
// strings or zones. Element slots count from 1 and a selection of 0 means none, while pages count
// from 0. Each set-up empties all pages and resets the editing state; clear mode and the pending
// full send are dropped again in the tear-down.
class Builder : public MotionWindow {
  protected:
    static void SetUpTestSuite() {
        MotionWindow::SetUpTestSuite();
        // The base suite is set up first. A font that cannot be loaded then fails the suite here
        // and not later as missing text in a drawing.
        ASSERT_TRUE(gfx::text_load(petitchiffrerouge, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 9,
                                   gfx::Rgba::RED));
    }
    void SetUp() override {
        focus(WINDOW_REMOTE_BUILDER);
        for (int p = 0; p < NB_REMOTE_PAGES; p++) {
            clear_Remoxa_page(p);
            Remoxa_preset_orientation[p] = 0;
        }
        surface_type = 0;
        RemoxaPageis = 0;
        // The window size is recalculated once the orientation, surface type and page are in
        // place. editors_y reads the surface height, so the editor clicks depend on this layout
        // being current.
        recalculate_RemoxaBuilder_window_size();
        // A known snap step of 5 pixels, which the dub test relies on for its expected positions.
        grid_Remoxa_modulo = 5;
        index_remoxa_copyPage = false;
        editing_GUI_type_Remoxa = 0;
        index_ask_clear_Remoxapage = false;
        index_ask_remoxa_copyPage = 0;
        index_ask_Remoxa_selectiv_clear = false;
        do_send_Remoxa_init_page = false;
    }
    void TearDown() override {
        // Clear mode changes what page buttons and headers do, so it must not outlive a test that
        // turned it on.
        do_send_Remoxa_init_page = false;
        index_main_clear = false;
        MotionWindow::TearDown();
    }
    // One frame at (x, y): the click pass, as the input tick runs it while the press is fresh,
    // then the painting.
    static int window(int x, int y) {
        // The same Panel serves both passes with only its mode switched. The click pass is skipped
        // without a fresh click, so a held button or a plain repaint goes straight to the
        // painting.
        Panel p = panel_pass(WINDOW_REMOTE_BUILDER, x, y, PassMode::clicking);
        if (fresh_click()) builder_pass(p);
        p.mode = PassMode::painting;
        builder_pass(p);
        return 0;
    }
    // A fresh click at an offset from the window origin.
    static void click_at(int dx, int dy) { click(window, {float(X0 + dx), float(Y0 + dy)}); }
    // Offsets of the editors' origins from the window's.
    static int editors_y() { return H_tablier_Remoxa + 130; }
    static constexpr int SLIDERS_X = 20, BUTTONS_X = 150, STRINGS_X = 280, ZONES_X = 410;
    // A click inside an editor's control whose top-left offset from the editor origin is (dx, dy).
    static void editor_click(int editor_x, int dx, int dy) { click_at(editor_x + dx + 3, editors_y() + dy + 3); }
    // The offsets are the controls' corners, and editor_click adds 3 pixels to land inside. For
    // the sliders' header that is x 20 - 15 + 3 = 8 from the window's left edge.
    static void header(int e) { editor_click(e, -15, -10); }
    static void previous(int e) { editor_click(e, -15, 15); }
    static void next(int e) { editor_click(e, 50, 15); }
    static void minus(int e) { editor_click(e, 75, 15); }
    static void plus(int e) { editor_click(e, 75, 35); }
    static void size(int e) { editor_click(e, -12, 55); }
    static void kind(int e) { editor_click(e, -15, 95); }
    static void action(int e) { editor_click(e, -15, 125); }
    // The value is typed before the click because the click is what takes the entry. The height is
    // a parameter since the target sits at 120 for sliders and zones but at 150 for buttons and
    // strings, whose action button comes above it.
    static void target(int e, int target_y, const char* typed) {
        type(typed);
        editor_click(e, 40, target_y);
    }
    static void dub(int e) { editor_click(e, -15, 150); }
};
} // namespace

// The step buttons wrap over eight pages, from 0 back to 7 and from 7 on to 0. The status line
// counts from 1, so landing on page 7 reports page 8.
TEST_F(Builder, PageStepsWrapAndAskForAFullSend) {
    struct Case {
        int from, dx, to;
    } cases[] = {{0, 380, 7}, {7, 440, 0}, {3, 380, 2}, {3, 440, 4}};
    for (const Case& c : cases) {
        RemoxaPageis = c.from;
        // The flag is lowered for each case so that it has to be raised by this click.
        do_send_Remoxa_init_page = false;
        click_at(c.dx + 25, 50);
        EXPECT_EQ(RemoxaPageis, c.to) << c.from;
        EXPECT_TRUE(do_send_Remoxa_init_page);
        EXPECT_STREQ(string_Last_Order, ("Loaded Remoxa page " + std::to_string(c.to + 1)).c_str());
    }
}

// A step of 0 would make snapping impossible, so the lower bound is 1. An empty entry counts as 0
// and also becomes 1, and the entry is spent whether or not it was bounded.
TEST_F(Builder, TheSnapStepIsHeldToOneToFifty) {
    struct Case {
        const char* typed;
        int step;
    } cases[] = {{"0", 1}, {"75", 50}, {"", 1}, {"7", 7}, {"50", 50}};
    for (const Case& c : cases) {
        type(c.typed);
        click_at(200, 50);
        EXPECT_EQ(grid_Remoxa_modulo, c.step) << c.typed;
        EXPECT_EQ(numeric_postext, 0);
    }
}

// Positions are relative to the surface's corner and snap downwards to a multiple of the step.
// With a step of 10, a pointer at (37, 59) gives (30, 50), and (101, 12) gives (100, 10).
TEST_F(Builder, TheSelectedElementFollowsThePointerSnapped) {
    Remoxa_nbre_de_sliders[0] = 2;
    Remoxa_select_editing_slider = 2;
    grid_Remoxa_modulo = 10;
    const int sx = X0 + 20, sy = Y0 + 100;
    press(window, sx + 37, sy + 59);
    EXPECT_EQ(Remoxa_pos_slider[0][2][0], 0) << "no active editor: the surface ignores the pointer";
    // Making the sliders active while the button is still held is enough for the selected slider
    // to follow; no new press is needed.
    editing_GUI_type_Remoxa = 1;
    hold(window, sx + 37, sy + 59);
    EXPECT_EQ(Remoxa_pos_slider[0][2][0], 30);
    EXPECT_EQ(Remoxa_pos_slider[0][2][1], 50);
    hold(window, sx + 101, sy + 12);
    EXPECT_EQ(Remoxa_pos_slider[0][2][0], 100);
    EXPECT_EQ(Remoxa_pos_slider[0][2][1], 10);
    release();
    hold(window, sx + 140, sy + 140);
    EXPECT_EQ(Remoxa_pos_slider[0][2][0], 100) << "released: the drag is over";

    // Drawn at its place with its slot number, outlined again as the selection.
    const gfx::DrawList& l = paint(window);
    EXPECT_TRUE(outlined_at(l, sx + 100, sy + 10, CouleurSurvol));
    bool numbered = false;
    // The text and its position must match in the same command, because a 2 drawn elsewhere in the
    // window would not show that the slider carries its number.
    for (const gfx::DrawCmd& t : l.cmds)
        numbered = numbered || (t.kind == gfx::Kind::Text && l.text(t) == "2" && t.x == sx + 100 && t.y == sy + 10);
    EXPECT_TRUE(numbered);
}

// Page buttons are 60 pixels apart from x 20. A plain click loads the page and asks for a full
// send, clear mode shows the page and asks first, and copy mode leaves the shown page as the
// source and names the clicked one as the destination.
TEST_F(Builder, PageButtonsLoadAskToClearOrNameTheCopy) {
    click_at(20 + 60 * 4 + 5, 75);
    EXPECT_EQ(RemoxaPageis, 4);
    EXPECT_TRUE(do_send_Remoxa_init_page);

    index_main_clear = true;
    do_send_Remoxa_init_page = false;
    click_at(20 + 60 * 1 + 5, 75);
    EXPECT_EQ(RemoxaPageis, 1) << "shown, not loaded";
    EXPECT_FALSE(do_send_Remoxa_init_page);
    EXPECT_TRUE(index_ask_clear_Remoxapage);
    // Lowered by hand so that the check after the copy click tells whether a new clear was asked
    // for.
    index_ask_clear_Remoxapage = false;

    click_at(245, 50); // Copy: on, from the current page
    EXPECT_TRUE(index_remoxa_copyPage);
    // Turning copy on sets the destination to the current page, so it holds a valid page before
    // another one is picked.
    EXPECT_EQ(RemoxaPageToCopyIn, 1);
    click_at(20 + 60 * 2 + 5, 75);
    EXPECT_EQ(index_ask_remoxa_copyPage, 1) << "copy mode wins over clear mode";
    EXPECT_FALSE(index_ask_clear_Remoxapage);
    EXPECT_EQ(RemoxaPageToCopyIn, 2);
    EXPECT_EQ(RemoxaPageis, 1);
}

// Page p has MIDI id 1267 + p, so the third button is 1269. Hovering describes the old assignment,
// and the click replaces it with the armed type 1, channel 3, pitch 40.
TEST_F(Builder, MidiLearnOnAPageButtonAssignsItsId) {
    unassign(1265, 1276);
    // The three rows of miditable are type, channel and pitch, which is how 4, 1 and 9 come to
    // read as Ctrl Change, channel 1, pitch 9.
    miditable[0][1269] = 4;
    miditable[1][1269] = 1;
    miditable[2][1269] = 9;
    arm_learn(1, 3, 40);
    const gfx::DrawList& l = paint_at(window, X0 + 20 + 60 * 2 + 5, Y0 + 75);
    EXPECT_STREQ(string_last_midi_id, "Remoxa Page 3 is Ch: 1 Pitch: 9 Type: Ctrl Change");
    EXPECT_TRUE(outlined_at(l, X0 + 20 + 60 * 2, Y0 + 70, CouleurBlind));
    click_at(20 + 60 * 2 + 5, 75);
    EXPECT_TRUE(assigned(1269, 1, 3, 40));
    EXPECT_EQ(RemoxaPageis, 0) << "a learn click does not change the page";

    arm_learn(1, 3, 40);
    paint_at(window, X0 + 385, Y0 + 45);
    EXPECT_STRNE(string_last_midi_id, "");
    EXPECT_EQ(std::string(string_last_midi_id).rfind("Remoxa Page Minus is Ch: ", 0), 0u) << string_last_midi_id;
    // The second learn was only hovered and never used up by a click, so it is disarmed here
    // before another test clicks a control.
    Midi_Faders_Affectation_Type = 0;
}

// The readout has one row per touch point with its begin, move and end positions, counted from 1.
// A position not set prints as -999, and since a dash also separates x from y, an unset pair reads
// -999--999.
TEST_F(Builder, TheReadoutShowsTheDevicesPoints) {
    for (int axis = 0; axis < 2; axis++)
        for (int p = 0; p < REMOTE_TOUCH_POINTS; p++)
            SP_touch_point_begin[axis][p] = SP_touch_point_move[axis][p] = SP_touch_point_end[axis][p] = REMOTE_NO_POSITION;
    // The first index is the axis and the second the point, so these two lines give the second
    // point a beginning at (12, 34) and leave its move and end unset.
    SP_touch_point_begin[0][1] = 12;
    SP_touch_point_begin[1][1] = 34;
    sp_accelerometer[0] = 0.5f;
    sp_accelerometer[1] = -1;
    sp_accelerometer[2] = 0.125f;
    const gfx::DrawList& l = paint(window);
    const int px = X0 + 30, py = Y0 + 110;
    const gfx::DrawCmd* accel = gfx::find_text(l, "Accelerometer: 0.500 -1.000 0.125");
    ASSERT_NE(accel, nullptr);
    EXPECT_EQ(accel->x, px);
    EXPECT_EQ(accel->y, py);
    ASSERT_NE(gfx::find_text(l, "Points:"), nullptr);
    EXPECT_NE(gfx::find_text(l, "1/B:-999--999 M:-999--999 E:-999--999"), nullptr);
    const gfx::DrawCmd* second = gfx::find_text(l, "2/B:12-34 M:-999--999 E:-999--999");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->y, py + 32);
    EXPECT_NE(gfx::find_text(l, "5/B:-999--999 M:-999--999 E:-999--999"), nullptr);
    // Five rows are expected, so a sixth would mean that the loop ran past the points on show.
    EXPECT_EQ(gfx::find_text(l, "6/B:-999--999 M:-999--999 E:-999--999"), nullptr);
    EXPECT_NE(gfx::find_text(l, "Stylopad-Remoxa Interface Builder"), nullptr);
}

// Slot 47 is the last for sliders, so neither plus nor dub may go past it. The arrows differ by
// kind: sliders pass through 0 at the end and return to the last slot from there, while buttons
// stay on their last one.
TEST_F(Builder, CountsAndSelectionsStayWithinTheirLimits) {
    Remoxa_nbre_de_sliders[0] = 47;
    plus(SLIDERS_X);
    EXPECT_EQ(Remoxa_nbre_de_sliders[0], 47);
    EXPECT_EQ(Remoxa_select_editing_slider, 47);
    EXPECT_EQ(editing_GUI_type_Remoxa, 1) << "a click taken makes the editor active";
    dub(SLIDERS_X);
    EXPECT_EQ(Remoxa_nbre_de_sliders[0], 47);
    next(SLIDERS_X);
    EXPECT_EQ(Remoxa_select_editing_slider, 0) << "next on the last slider selects none";
    previous(SLIDERS_X);
    EXPECT_EQ(Remoxa_select_editing_slider, 47);

    Remoxa_nbre_de_boutons[0] = 3;
    Remoxa_select_editing_button = 3;
    next(BUTTONS_X);
    EXPECT_EQ(Remoxa_select_editing_button, 3) << "next on the last button stays";

    Remoxa_nbre_de_strings[0] = 5;
    Remoxa_select_editing_string = 5;
    ratio_Remoxa_string[0][5] = 3;
    // Minus lowers the count and moves the selection back to an element that still exists. It does
    // not wipe the slot, which is why plus brings string 5 back with its size of 3.
    minus(STRINGS_X);
    EXPECT_EQ(Remoxa_nbre_de_strings[0], 4);
    EXPECT_EQ(Remoxa_select_editing_string, 4);
    plus(STRINGS_X);
    EXPECT_EQ(Remoxa_select_editing_string, 5);
    EXPECT_EQ(ratio_Remoxa_string[0][5], 3) << "the slot kept its settings";
}

// The cap is chosen by the element's kind when the number is entered: 60 is stored as 48 for
// slider kind 1, as 16 for kind 6 and unchanged for kind 3. Changing the kind of a button resets
// its action and target, since an action number from one family need not fit the next.
TEST_F(Builder, TargetsAreCappedByKindAndFamiliesResetTheirAction) {
    Remoxa_nbre_de_sliders[0] = 1;
    Remoxa_select_editing_slider = 1;
    struct Case {
        int kind;
        const char* typed;
        int stored;
    } slider_cases[] = {{1, "60", 48}, {3, "60", 60}, {6, "60", 16}, {4, "2", 2}, {0, "0", 0}};
    for (const Case& c : slider_cases) {
        Remoxa_affectation_slider_type_is[0][1] = c.kind;
        target(SLIDERS_X, 120, c.typed);
        EXPECT_EQ(Remoxa_affectation_slider_value_is[0][1], c.stored) << c.kind << " " << c.typed;
    }
    // Kind 12 is the last one, so a single click shows the wrap to 0. The target of 5 is kept
    // without being capped again.
    Remoxa_affectation_slider_type_is[0][1] = 12;
    Remoxa_affectation_slider_value_is[0][1] = 5;
    kind(SLIDERS_X);
    EXPECT_EQ(Remoxa_affectation_slider_type_is[0][1], 0) << "kinds 0..12 cycle";
    EXPECT_EQ(Remoxa_affectation_slider_value_is[0][1], 5) << "a slider keeps its target";

    Remoxa_nbre_de_boutons[0] = 1;
    Remoxa_select_editing_button = 1;
    Remoxa_affectation_bouton_type_is[0][1] = 5;
    target(BUTTONS_X, 150, "60");
    EXPECT_EQ(Remoxa_affectation_bouton_value_is[0][1], 60) << "bangers go to 127";
    Remoxa_affectation_bouton_action_is[0][1] = 1;
    kind(BUTTONS_X);
    EXPECT_EQ(Remoxa_affectation_bouton_type_is[0][1], 6);
    EXPECT_EQ(Remoxa_affectation_bouton_action_is[0][1], 0);
    EXPECT_EQ(Remoxa_affectation_bouton_value_is[0][1], 0);
    // The kind change left the action at 0, so six clicks run through all the values and end where
    // they began.
    for (int expected : {1, 2, 3, 4, 5, 0}) {
        action(BUTTONS_X);
        EXPECT_EQ(Remoxa_affectation_bouton_action_is[0][1], expected);
    }

    Remoxa_nbre_de_strings[0] = 1;
    Remoxa_select_editing_string = 1;
    Remoxa_affectation_string_type_is[0][1] = 1;
    for (int expected : {1, 2, 3, 4, 5, 0}) {
        action(STRINGS_X);
        EXPECT_EQ(Remoxa_affectation_string_action_is[0][1], expected);
    }
    target(STRINGS_X, 150, "9");
    EXPECT_EQ(Remoxa_affectation_string_value_is[0][1], 0) << "a feedback zone has no number";
    Remoxa_affectation_string_type_is[0][1] = 2;
    target(STRINGS_X, 150, "40");
    EXPECT_EQ(Remoxa_affectation_string_value_is[0][1], 12);
}

// The copy takes the next slot, becomes the selection and is moved by the snap step on both axes,
// from (100, 40) to (105, 45), so that it does not hide the original.
TEST_F(Builder, DubCopiesTheSliderOneSnapStepAway) {
    Remoxa_nbre_de_sliders[0] = 1;
    Remoxa_select_editing_slider = 1;
    Remoxa_pos_slider[0][1][0] = 100;
    Remoxa_pos_slider[0][1][1] = 40;
    Remoxa_orientation_slider[0][1] = true;
    ratio_Remoxa_slider[0][1] = 3;
    Remoxa_affectation_slider_type_is[0][1] = 2;
    Remoxa_affectation_slider_value_is[0][1] = 7;
    dub(SLIDERS_X);
    EXPECT_EQ(Remoxa_nbre_de_sliders[0], 2);
    EXPECT_EQ(Remoxa_select_editing_slider, 2);
    EXPECT_EQ(Remoxa_pos_slider[0][2][0], 105);
    EXPECT_EQ(Remoxa_pos_slider[0][2][1], 45);
    EXPECT_TRUE(Remoxa_orientation_slider[0][2]);
    EXPECT_EQ(ratio_Remoxa_slider[0][2], 3);
    EXPECT_EQ(Remoxa_affectation_slider_type_is[0][2], 2);
    EXPECT_EQ(Remoxa_affectation_slider_value_is[0][2], 7);
    EXPECT_STREQ(string_Last_Order, "Dubbed Remoxa Slider !");
    // Slider sizes run from 1 to 3 and skip 0, unlike those of zones. The copy starts at 3, so the
    // first click already shows the wrap.
    for (int expected : {1, 2, 3, 1}) {
        size(SLIDERS_X);
        EXPECT_EQ(ratio_Remoxa_slider[0][2], expected);
    }
}

// No click is made here: the pointer resting on the button target during painting is enough to
// move the active editor from sliders to buttons.
TEST_F(Builder, RestingOnTheButtonTargetMakesItsEditorActive) {
    Remoxa_nbre_de_boutons[0] = 1;
    Remoxa_select_editing_button = 1;
    editing_GUI_type_Remoxa = 1;
    paint_at(window, X0 + BUTTONS_X + 50, Y0 + editors_y() + 160);
    EXPECT_EQ(editing_GUI_type_Remoxa, 2);
}

// The other editors become active through a click on one of their controls, but this one needs its
// header first. Until then count, size, kind and target stay as they are and only the arrows
// respond. The header is a toggle, so a second click makes the editor inactive again.
TEST_F(Builder, TheZoneEditorWorksOnlyOnceItsHeaderMadeItActive) {
    Remoxa_nbre_de_tracking_zone[0] = 2;
    Remoxa_select_tracking_zone = 1;
    ratio_Remoxa_trackzone[0][1] = 2;
    Remoxa_trackzone_type_is[0][1] = 1;
    minus(ZONES_X);
    plus(ZONES_X);
    size(ZONES_X);
    kind(ZONES_X);
    target(ZONES_X, 120, "5");
    EXPECT_EQ(Remoxa_nbre_de_tracking_zone[0], 2);
    EXPECT_EQ(ratio_Remoxa_trackzone[0][1], 2);
    EXPECT_EQ(Remoxa_trackzone_type_is[0][1], 1);
    EXPECT_EQ(Remoxa_trackzone_affectation_is[0][1], 0);
    next(ZONES_X);
    EXPECT_EQ(Remoxa_select_tracking_zone, 2) << "the arrows work while inactive";
    EXPECT_EQ(editing_GUI_type_Remoxa, 0);

    header(ZONES_X);
    EXPECT_EQ(editing_GUI_type_Remoxa, 4);
    // The arrow moved the selection to zone 2, so zone 1 is selected again; its size of 2 is where
    // the expected cycle starts.
    Remoxa_select_tracking_zone = 1;
    for (int expected : {3, 4, 0, 1}) {
        size(ZONES_X);
        EXPECT_EQ(ratio_Remoxa_trackzone[0][1], expected) << "a zone of size 0 can be set";
    }
    target(ZONES_X, 120, "60");
    EXPECT_EQ(Remoxa_trackzone_affectation_is[0][1], 48);
    Remoxa_trackzone_type_is[0][1] = 2;
    target(ZONES_X, 120, "3");
    EXPECT_EQ(Remoxa_trackzone_affectation_is[0][1], 48) << "a Draw Activ zone takes no target";
    // A refused target does not spend the entry, so the one typed digit is still there.
    EXPECT_EQ(numeric_postext, 1) << "and leaves the entry";
    header(ZONES_X);
    EXPECT_EQ(editing_GUI_type_Remoxa, 0);
}

// In clear mode the header's own kind does not count. The request concerns the kind that was
// active before, so clicking the buttons' header must leave the sliders active.
TEST_F(Builder, AHeaderInClearModeAsksToClearTheActiveKind) {
    editing_GUI_type_Remoxa = 1;
    index_main_clear = true;
    header(BUTTONS_X);
    EXPECT_TRUE(index_ask_Remoxa_selectiv_clear);
    EXPECT_TRUE(index_ask_confirm);
    EXPECT_EQ(editing_GUI_type_Remoxa, 1) << "the sliders stay the kind to clear";
}

// A press reaches the window in the input tick's pass, through its row, and the painting of the
// same press takes nothing: a click is not left waiting for a frame.
TEST_F(Builder, ThePressIsTakenByTheClickPassAndNotByThePainting) {
    // The row draws the window at its stored position and not at coordinates passed in, so that
    // position is moved to X0, Y0 for the presses and put back at the end.
    const int keep_x = X_gui_Remoxa, keep_y = Y_gui_Remoxa;
    X_gui_Remoxa = X0;
    Y_gui_Remoxa = Y0;
    const struct {
        const char* what;
        int dx, dy;
        // The checks are plain function pointers, so the lambdas capture nothing and read the
        // global state.
        bool (*done)();
    } cases[] = {
        {"snap step", 200, 50, [] { return grid_Remoxa_modulo == 12 && numeric_postext == 0; }},
        {"copy", 260, 50, [] { return index_remoxa_copyPage; }},
        {"page 5", 20 + 60 * 4 + 5, 75, [] { return RemoxaPageis == 4; }},
        {"sliders' +", SLIDERS_X + 78, editors_y() + 38, [] { return Remoxa_nbre_de_sliders[0] == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The set-up runs again for each case to return the step to 5, copy to off, the page to 0
        // and the slider count to 0. Otherwise a check could pass on what an earlier case left
        // behind.
        SetUp();
        type("12");
        expect_press_taken_by_click_pass(WINDOW_REMOTE_BUILDER, X0 + c.dx, Y0 + c.dy, c.done);
    }
    X_gui_Remoxa = keep_x;
    Y_gui_Remoxa = keep_y;
}

// The editors' trace over every pixel, for comparing two builds (pixel_trace.h).
TEST_F(Builder, EditorsTrace) {
    Remoxa_nbre_de_sliders[0] = 2;
    Remoxa_select_editing_slider = 1;
    Remoxa_nbre_de_boutons[0] = 3;
    Remoxa_select_editing_button = 2;
    Remoxa_affectation_bouton_type_is[0][2] = 2;
    Remoxa_affectation_bouton_action_is[0][2] = 5;
    Remoxa_affectation_bouton_value_is[0][2] = 7;
    Remoxa_nbre_de_strings[0] = 1;
    Remoxa_select_editing_string = 1;
    Remoxa_affectation_string_type_is[0][1] = 2;
    Remoxa_nbre_de_tracking_zone[0] = 2;
    Remoxa_select_tracking_zone = 2;
    ratio_Remoxa_trackzone[0][2] = 4;
    Remoxa_orientation_slider[0][1] = true;
    const auto run = [](const char* name) {
        std::vector<trace::Region> tables = trace::show_tables(part_remote, part_remote);
        for (trace::Region r : trace::show_tables(part_midi_affect, part_midi_affect)) tables.push_back(r);
        // The selections and request flags are not among the show's tables, so they are added by
        // hand; a click that changes only one of these would otherwise leave no mark in the trace.
        for (trace::Region r : {trace::of(editing_GUI_type_Remoxa), trace::of(Remoxa_select_editing_slider),
                                trace::of(Remoxa_select_editing_button), trace::of(Remoxa_select_editing_string),
                                trace::of(Remoxa_select_tracking_zone), trace::of(index_ask_Remoxa_selectiv_clear),
                                trace::of(index_ask_confirm), trace::of(RemoxaPageis)})
            tables.push_back(r);
        // The area begins 15 pixels above the editors' origin to take in the headers at -10, and
        // ends at 175, below the dub buttons at 150. The same call serves both callbacks because
        // window() decides by itself whether a click pass is due.
        trace::run({name, X0, Y0 + editors_y() - 15, 540, 190, [] { window(X0, Y0); }, [] { window(X0, Y0); },
                    tables});
    };
    run("builder_none");
    editing_GUI_type_Remoxa = 4;
    type("9");
    run("builder_zones_typed");
    editing_GUI_type_Remoxa = 2;
    index_main_clear = true;
    // With all button slots in use and clear mode on, the trace covers the bounded side of plus
    // and dub together with the headers' clear request.
    Remoxa_nbre_de_boutons[0] = max_buttons_remoxa;
    run("builder_buttons_full_clear");
    window_focus_id = 0;
    run("builder_unfocused");
}
