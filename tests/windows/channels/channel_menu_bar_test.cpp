/*
 * Presses the channel menu bar at fixed screen points and checks which global each press changes.
 * The same switch either shows a view or asks for a confirmation, depending on the action mode
 * flags set beforehand. SetUp clears the modes, the focus and the views, because the bar reads its
 * state from globals that outlive a test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "core/tables/control.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

class ChannelMenuBar : public ::testing::Test {
  protected:
    void SetUp() override {
        window_focus_id = 0;
        index_over_faderspace = false;
        Midi_Faders_Affectation_Type = 0;
        index_do_dock = index_do_modify = index_main_clear = false;
        ClassicalChannelView = true;
        std::memset(Channel_View_MODE, 0, sizeof Channel_View_MODE);
    }
    void TearDown() override {
        ui_mouse_override(false);
        mouse_button = 0;
        ClassicalChannelView = true;
        std::memset(Channel_View_MODE, 0, sizeof Channel_View_MODE);
    }
    // The panel's origin is (0, 0), so the offsets given here are also screen positions.
    static void click(int mx, int my) {
        ui_mouse_override(true, mx, my);
        mouse_button = 1;
        mouse_released = 0;
        Panel p = panel_pass(0, 0, 0, PassMode::clicking);
        channel_menu_bar_pass(p);
    }
};

} // namespace

TEST_F(ChannelMenuBar, ClassicalToggleAndViewSwitches) {
    click(100, 10);
    EXPECT_FALSE(ClassicalChannelView);
    EXPECT_EQ(mouse_released, 1);
    click(100, 10);
    EXPECT_TRUE(ClassicalChannelView);

    // Switches are 15 pixels wide and stand 8 to a row: row 1, column 2 is index 8 + 2 = 10, which
    // is view 11.
    click(140 + 15 * 2 + 5, 1 + 15 + 5); // view 11 (row 1, column 2)
    EXPECT_FALSE(ClassicalChannelView) << "a view switch hides the grid";
    EXPECT_TRUE(Channel_View_MODE[10]);
    click(140 + 15 * 2 + 5, 1 + 15 + 5);
    EXPECT_FALSE(Channel_View_MODE[10]);
    EXPECT_FALSE(ClassicalChannelView) << "the grid stays hidden";

    index_do_dock = true;
    click(140 + 5, 6); // view 1 in STORE: the patch's view is never recorded from here
    EXPECT_FALSE(Channel_View_MODE[0]);
    EXPECT_FALSE(index_ask_confirm);
    struct Mode { bool *mode, *request; } modes[] = {{&index_do_dock, &index_ask_record_selection_of_view},
                                                     {&index_do_modify, &index_ask_modify_selection_of_view},
                                                     {&index_main_clear, &index_ask_clear_selection_of_view}};
    // Each mode has its own request flag, while index_ask_confirm and channel_view_is are shared.
    // These are put back after each round, or the next mode could pass on values left by the one
    // before.
    for (const Mode& m : modes) {
        index_do_dock = index_do_modify = index_main_clear = false;
        *m.mode = true;
        click(140 + 15 + 5, 6); // view 2: a confirmation, not a toggle
        EXPECT_TRUE(*m.request);
        EXPECT_TRUE(index_ask_confirm);
        EXPECT_EQ(channel_view_is, 1);
        EXPECT_FALSE(Channel_View_MODE[1]);
        *m.request = false;
        index_ask_confirm = false;
        channel_view_is = 0;
    }
    index_do_dock = index_do_modify = index_main_clear = false;

    // The grid is hidden at this point, so a press that got through would show it again.
    window_focus_id = 911; // a confirmation is open: the bar ignores presses
    click(100, 10);
    EXPECT_FALSE(ClassicalChannelView);
}
