/*
 * Drives the channel macro editor on the fixture list's panel through channel_macros_pass, in its
 * painting or its clicking mode. The fixture picks channel 40 and turns the edit switch on. A test
 * then fills the macro tables and reads the recorded texts, or presses at an offset from the
 * editor's origin and reads the tables. The tables are globals indexed by channel, then by row 0
 * to 3.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channels/channel_macros.h"
#include "core/tables/channels.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "channels/window_fixture.h"
#include "windows/channels/windows.h"

namespace {

class MacroEditor : public FixtureListWindow {
  protected:
    void SetUp() override {
        FixtureListWindow::SetUp();
        last_ch_selected = 40;
        index_edit_listproj = true;
    }
    // Setting mouse_released to 0 makes the press fresh. The editor sets it back to 1 when it
    // takes the press, so a test can tell a hit from a miss.
    static void click(int x, int y) {
        ui_mouse_override(true, x, y);
        mouse_released = 0;
        pass(PassMode::clicking);
    }
    // The editor at (10, 470), on the fixture list's panel.
    static void pass(PassMode mode) { channel_macros_pass(panel_pass(WINDOW_FIXTURE_LIST, 10, 470, mode)); }
};

} // namespace

TEST_F(MacroEditor, PaintsTheRowsOfTheLastSelectedChannel) {
    channel_macro_reaction[40][1] = MACRO_TRIGGER_FOLLOW_INV;
    channel_macro_action[40][1] = MACRO_DO_CH_TO_STAGE;
    channel_macro_val[40][1][0] = 12;
    channel_macro_val[40][1][1] = 50;
    macro_channel_on[40][1] = true;
    channel_macro_reaction[40][2] = MACRO_TRIGGER_AT_LEAST;
    channel_macro_val[40][2][0] = 128;
    pass(PassMode::painting);
    auto t = recorded_texts();
    // One title, then five texts for each of four rows: row 1 is t[6] to t[10], and row 2 starts
    // at t[11], so its threshold is t[12] and its switch t[15].
    ASSERT_EQ(t.size(), 1u + 4 * 5);
    EXPECT_EQ(t[0], "Channel Macro / CHANNEL 40");
    std::vector<std::string> row1(t.begin() + 6, t.begin() + 11);
    EXPECT_EQ(row1, (std::vector<std::string>{"Follow Inv.", "12", "Ch>Stage %", "50", "/On"}));
    EXPECT_EQ(t[12], "50") << "a threshold of 128 shows 50 % in percent display";
    EXPECT_EQ(t[15], "/Off");

    gfx::recorder_clear();
    last_ch_selected = 0;
    pass(PassMode::painting);
    EXPECT_EQ(recorded_texts(), (std::vector<std::string>{"Channel Macro / CHANNEL 0"}));
}

TEST_F(MacroEditor, ClicksEditTheFieldUnderTheMouse) {
    // Rows lie 25 pixels apart: y + 35 hits row 0, y + 60 row 1 and y + 110 row 3.
    const int x = 10, y = 470;
    click(x + 40, y + 35); // row 0 trigger
    EXPECT_EQ(channel_macro_reaction[40][0], MACRO_TRIGGER_AT_LEAST);
    EXPECT_EQ(mouse_released, 1);
    click(x + 300, y + 60); // row 1 on/off
    EXPECT_TRUE(macro_channel_on[40][1]);
    click(x + 180, y + 110); // row 3 action
    EXPECT_EQ(channel_macro_action[40][3], MACRO_DO_BANG);
    numeric[0] = '1';
    numeric[1] = '0';
    numeric[2] = '0';
    numeric_postext = 3;
    click(x + 100, y + 35); // row 0 threshold: 100 % stores 255
    EXPECT_EQ(channel_macro_val[40][0][0], 255);
    click(x + 135, y + 35); // between two boxes: nothing
    EXPECT_EQ(mouse_released, 0);
    click(x + 40, y + 45); // on a row's border: outside
    EXPECT_EQ(channel_macro_reaction[40][0], MACRO_TRIGGER_AT_LEAST);

    index_edit_listproj = false;
    click(x + 40, y + 35);
    EXPECT_EQ(channel_macro_reaction[40][0], MACRO_TRIGGER_AT_LEAST) << "the edit switch is off";
}
