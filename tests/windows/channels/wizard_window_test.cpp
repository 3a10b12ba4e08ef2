/*
 * The tests drive the wizard window through frame(), which runs a clicking pass if the press is
 * fresh and then a painting pass, and they check the globals and the recorded text. SetUp gives
 * the window the focus and holds the mouse button down, so frame() only has to move the mouse and
 * decide whether the press is new. Channel mode and memory mode share the same window and buttons,
 * and each keeps its own chosen action. The last test leaves frame() aside and sends the press
 * through the input pass, which needs the window's global position.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "channels/wizard.h"
#include "platform/gfx/gfx.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "windows/row_press.h"

namespace {

constexpr const char* FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Window 921 at (100, 100), focused, in channel mode with a From..To range.
class WizardWindow : public ::testing::Test {
  protected:
    const int x = 100, y = 100;
    static void SetUpTestSuite() {
        ASSERT_TRUE(gfx::text_load(petitchiffre, FONT, 10, gfx::Rgba::WHITE));
        ASSERT_TRUE(gfx::text_load(petitpetitchiffre, FONT, 8, gfx::Rgba::WHITE));
        ASSERT_TRUE(gfx::text_load(petitpetitchiffrerouge, FONT, 7, gfx::Rgba::RED));
        ASSERT_TRUE(gfx::text_load(neuro, FONT, 20, gfx::Rgba::WHITE));
    }
    void SetUp() override {
        gfx::use_recorder();
        window_focus_id = WINDOW_WIZARD;
        // frame() never sets the button, so every click in these tests depends on this line.
        mouse_button = 1;
        mouse_released = 0;
        index_wizard_ch_mode = true;
        wizard_amplitude_is_global = false;
        wizard_from_mem = 10;
        wizard_to_mem = 50;
        wizard_action = 0;
        wizard_action_mem = 0;
        wizard_level_is = 5;
        number_inchannels = number_outchannels = 0;
        position_ligne_wizard_out = 0;
        dmx_view = 0;
        string_Last_Order[0] = '\0';
        reset_numeric_entry();
        reset_indexs_confirmation();
        index_ask_confirm = false;
    }
    void TearDown() override {
        ui_mouse_override(false);
        window_focus_id = 0;
        mouse_button = 0;
        index_ask_confirm = false;
        reset_indexs_confirmation();
    }
    // One frame with the mouse at (mx, my): the click pass, as the input tick runs it on a fresh
    // press, then the painting; fresh: a new press.
    void frame(int mx, int my, bool fresh = true) {
        ui_mouse_override(true, mx, my);
        // For a held button mouse_released keeps the value the previous frame left, which is how
        // the window tells holding from a new press.
        if (fresh) mouse_released = 0;
        Panel p = panel_pass(WINDOW_WIZARD, x, y, PassMode::clicking);
        if (fresh_click()) wizard_pass(p);
        // The recorder is cleared between the two passes, so shows() sees only what was painted
        // after the click had its effect.
        gfx::recorder_clear();
        p.mode = PassMode::painting;
        wizard_pass(p);
    }
    void type_and_click(const char* typed, int mx, int my) {
        set_typed_entry_text(typed);
        frame(mx, my);
    }
    static bool shows(const char* text) { return gfx::find_text(gfx::recorded(), text) != nullptr; }
};

// Memory numbers are stored in tenths, so "2.3" becomes 23. "1000" would be 10000, above the
// highest 9999, and leaves the field at 50. A level is limited instead of refused: 150 becomes 100
// in the percent view and 300 becomes 255 when dmx_view is 1. A fraction in a level is dropped, so
// 50.7 gives 50.
TEST_F(WizardWindow, TypedFields) {
    const int from_x = x + 440, from_y = y + 215, to_y = y + 250, level_x = x + 220, level_y = y + 195;
    struct Case {
        const char* typed;
        int mx, my, view;
        int* field;
        int expected;
        const char* status;
    };
    const Case cases[] = {
        {"2.3", from_x, from_y, 0, &wizard_from_mem, 23, ""},
        {"0.7", from_x, from_y, 0, &wizard_from_mem, 7, ""},
        {"999.9", from_x, to_y, 0, &wizard_to_mem, 9999, ""},
        {"1000", from_x, to_y, 0, &wizard_to_mem, 50, ">>Wrong entry : a Mem is from 0.0 to 999.9!"},
        {"-1", from_x, from_y, 0, &wizard_from_mem, 10, ">>Wrong entry : a Mem is from 0.0 to 999.9!"},
        {"150", level_x, level_y, 0, &wizard_level_is, 100, ""},
        {"300", level_x, level_y, 1, &wizard_level_is, 255, ""},
        {"50.7", level_x, level_y, 0, &wizard_level_is, 50, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetUp();
        dmx_view = c.view;
        type_and_click(c.typed, c.mx, c.my);
        EXPECT_EQ(*c.field, c.expected);
        EXPECT_STREQ(string_Last_Order, c.status);
        // The entry is used up even when the value was refused.
        EXPECT_EQ(numeric_postext, 0);
    }
    // "On ALL the memories": the fields take nothing
    SetUp();
    wizard_amplitude_is_global = true;
    type_and_click("2.3", from_x, from_y);
    EXPECT_EQ(wizard_from_mem, 10);
}

TEST_F(WizardWindow, HeldScrollMovesOneLineAFrameAndBlankPastThePanel) {
    index_wizard_ch_mode = false;
    wizard_action_mem = 4; // inspect: the lower panel shows show_buff_wizOUT
    for (int k = 0; k < WIZARD_PANEL_LINES; k++)
        std::snprintf(show_buff_wizOUT[k], WIZARD_PANEL_LINE_SIZE, "line %d", k + 1);
    frame(x + 450, y + 350);
    // With the first press this makes 40 frames, more than enough to pass the end, so a position
    // of 36 shows where the scroll stops.
    for (int f = 1; f < 40; f++) frame(x + 450, y + 350, false); // held
    EXPECT_EQ(position_ligne_wizard_out, 36);
    EXPECT_TRUE(shows("37"));
    EXPECT_FALSE(shows("line 36"));
    position_ligne_wizard_out = 33;
    frame(0, 0);
    EXPECT_TRUE(shows("line 34"));
    EXPECT_TRUE(shows("line 36"));
    EXPECT_FALSE(shows("line 33"));
    frame(x + 450, y + 290); // down
    // frame() runs both passes on a fresh press, yet the list moves by one line only, so just one
    // of them may scroll.
    EXPECT_EQ(position_ligne_wizard_out, 32);
}

TEST_F(WizardWindow, ModeButtonKeepsEachModesChoice) {
    wizard_action = 2;
    frame(x + 160, y + 25);
    EXPECT_FALSE(index_wizard_ch_mode);
    // The actions are 30 apart starting at 60, and the extra 10 lands inside the box, so this
    // selects action 3.
    frame(x + 40, y + 60 + 30 * 3 + 10); // "Move memories"
    EXPECT_EQ(wizard_action_mem, 3);
    EXPECT_EQ(wizard_action, 2);
    EXPECT_TRUE(shows("Move to place:"));
    frame(x + 160, y + 25);
    EXPECT_TRUE(index_wizard_ch_mode);
    EXPECT_EQ(wizard_action, 2);
    EXPECT_EQ(wizard_action_mem, 3);
}

// The warning needs two counts that differ and an output selection that is not empty: 2 against 3
// shows it, 2 against 0 does not.
TEST_F(WizardWindow, CountWarningInReplace) {
    const char* warning = "Number of channels are different: all exchanged chan. ";
    wizard_action = 3;
    number_inchannels = 2;
    number_outchannels = 3;
    frame(0, 0);
    EXPECT_TRUE(shows(warning));
    number_outchannels = 0;
    frame(0, 0);
    EXPECT_FALSE(shows(warning));
}

// The same button raises a different request in each mode. Each step starts with SetUp, so a flag
// left by the one before cannot pass the check.
TEST_F(WizardWindow, DoItAndReloadAskForConfirmation) {
    frame(x + 330, y + 395);
    EXPECT_TRUE(index_do_wizard_ch);
    EXPECT_TRUE(index_ask_confirm);
    SetUp();
    index_wizard_ch_mode = false;
    frame(x + 330, y + 395);
    EXPECT_TRUE(index_do_wizard_mem);
    EXPECT_FALSE(index_do_wizard_ch);
    SetUp();
    frame(x + 130, y + 395);
    EXPECT_TRUE(index_wizard_do_reload_from_disk);
    // another window's focus: nothing acts
    SetUp();
    // SetUp gives the focus to the wizard, so it has to be taken away after that call.
    window_focus_id = WINDOW_PATCH;
    frame(x + 330, y + 395);
    EXPECT_FALSE(index_ask_confirm);
}

// A press reaches the window in the input tick's pass, through its row, and the painting of the
// same press takes nothing: a click is not left waiting for a frame.
TEST_F(WizardWindow, ThePressIsTakenByTheClickPassAndNotByThePainting) {
    // The helper is given only the window and the mouse position, so the window's real origin must
    // match the test's coordinates. The old origin is put back at the end.
    const int keep_x = Xwizard, keep_y = Ywizard;
    Xwizard = x;
    Ywizard = y;
    const struct {
        const char* what;
        int mx, my;
        bool (*done)();
    } cases[] = {
        {"DO IT", x + 330, y + 395, [] { return index_do_wizard_ch && index_ask_confirm; }},
        {"level field", x + 220, y + 195, [] { return wizard_level_is == 42 && numeric_postext == 0; }},
        {"mode", x + 160, y + 25, [] { return !index_wizard_ch_mode; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // All three cases start with "42" typed, but only the level field uses it. That case also
        // checks that the entry is empty afterwards.
        set_typed_entry_text("42");
        expect_press_taken_by_click_pass(WINDOW_WIZARD, c.mx, c.my, c.done);
    }
    Xwizard = keep_x;
    Ywizard = keep_y;
}

} // namespace
