/*
 * Paints and presses the fixture list window, which shows 16 channels at a time from the scroll
 * line_list_is. A press on a line renames its channel when typing mode and the edit switch are
 * both on, and otherwise selects it. Tests reach the window through fixture_list_pass and read the
 * recorded labels or the channel and dock tables. SetUp clears the selection and both switches, as
 * these are globals.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "channels/window_fixture.h"

namespace {

class FixtureList : public FixtureListWindow {
  protected:
    const int x = 300, y = 100;
    void SetUp() override {
        FixtureListWindow::SetUp();
        std::memset(Selected_Channel, 0, sizeof Selected_Channel);
        std::memset(Temp_Selected_Channel, 0, sizeof Temp_Selected_Channel);
        index_type = false;
        index_edit_listproj = false;
        index_plot_window = false;
    }
    void click(int mx, int my) {
        ui_mouse_override(true, mx, my);
        mouse_released = 0;
        pass(PassMode::clicking);
    }
    void pass(PassMode mode) const {
        Panel p = panel_pass(WINDOW_FIXTURE_LIST, x, y, mode);
        fixture_list_pass(p);
    }
    int line_y(int i) const { return y + 46 + 25 * i; }
    static std::vector<std::string> channel_labels() {
        std::vector<std::string> out;
        for (const std::string& t : recorded_texts())
            if (t.rfind("Ch. ", 0) == 0) out.push_back(t);
        return out;
    }
};

} // namespace

TEST_F(FixtureList, ShowsSixteenChannelsFromTheScroll) {
    line_list_is = 500;
    pass(PassMode::painting);
    auto labels = channel_labels();
    ASSERT_EQ(labels.size(), 12u);
    EXPECT_EQ(labels.front(), "Ch. 501 :");
    EXPECT_EQ(labels.back(), "Ch. 512 :");
    click(x + 100, line_y(13)); // an empty line takes no click
    for (int c = 0; c < NB_CHANNEL_ROWS; c++)
        ASSERT_FALSE(Selected_Channel[c]);
    gfx::recorder_clear();
    line_list_is = 513;
    pass(PassMode::painting);
    EXPECT_TRUE(channel_labels().empty());
}

TEST_F(FixtureList, TypedTextsRenameTheChannelAndItsDirectChannelDocks) {
    line_list_is = 0;
    // A dock of type 10 is tied to the channel in FaderDirectChan. The dock on channel 5 takes the
    // new name, while the one on channel 6 keeps its own.
    DockTypeIs[3][2] = 10;
    FaderDirectChan[3][2] = 5;
    DockTypeIs[4][0] = 10;
    FaderDirectChan[4][0] = 6;
    std::snprintf(DockName[4][0], DOCK_NAME_SIZE, "kept");
    // Another channel is the last selected one, which shows that the rename goes to the pressed
    // line.
    last_ch_selected = 12;
    index_type = true;
    index_edit_listproj = true;
    const char* typed = "Face %s jardin 123456789";
    for (const char* p = typed; *p && numeric_postext < maxchar_numeric; p++)
        numeric[numeric_postext++] = *p;
    click(x + 100, line_y(5));
    EXPECT_STREQ(descriptif_projecteurs[5], "Face %s jardin 123456789");
    EXPECT_STREQ(DockName[3][2], "Face %s jardin 123456789");
    EXPECT_STREQ(DockName[4][0], "kept");
    EXPECT_EQ(numeric_postext, 0);
    EXPECT_EQ(mouse_released, 1);

    index_edit_listproj = false; // typing with the edit switch off selects
    numeric[0] = 'x';
    numeric_postext = 1;
    click(x + 100, line_y(7));
    EXPECT_TRUE(Selected_Channel[7]);
    EXPECT_EQ(last_ch_selected, 7);
    // Type 9 ends the tie to a channel, so later renames leave these two docks alone.
    DockTypeIs[3][2] = DockTypeIs[4][0] = 9;
}

TEST_F(FixtureList, AutoCloseEndsTypingAfterARename) {
    for (bool auto_close : {true, false}) {
        SCOPED_TRACE(auto_close);
        index_text_auto_close = auto_close;
        index_type = true;
        index_edit_listproj = true;
        line_list_is = 0;
        set_typed_entry_text("Contre");
        click(x + 100, line_y(3));
        EXPECT_EQ(std::strncmp(descriptif_projecteurs[3], "Contre", 6), 0);
        EXPECT_EQ(index_type, !auto_close);
    }
    index_text_auto_close = false;
}

TEST_F(FixtureList, SelectionAfterALevelStartsAnew) {
    line_list_is = 496;
    // Channel 512 is the last one, so the clearing has to reach the end of the list as well as its
    // start.
    Selected_Channel[512] = Selected_Channel[3] = true;
    index_level_attribue = true;
    click(x + 100, line_y(2));
    EXPECT_TRUE(Selected_Channel[498]);
    EXPECT_FALSE(Selected_Channel[512]);
    EXPECT_FALSE(Selected_Channel[3]);
    EXPECT_FALSE(index_level_attribue);
}

TEST_F(FixtureList, ButtonsAndScroller) {
    line_list_is = 0;
    click(x + 300, y + 90); // line +
    EXPECT_EQ(line_list_is, 1);
    // Two steps up from 1: the second one would pass 0 and is held there.
    click(x + 300, y + 60); // line -
    click(x + 300, y + 60);
    EXPECT_EQ(line_list_is, 0);
    click(x + 300, y + 25); // edit
    EXPECT_TRUE(index_edit_listproj);
    // The scroller's ends are held too: y + 147 gives 0 and y + 406 gives 513, with y + 150
    // already at 2.
    click(x + 300, y + 147);
    EXPECT_EQ(line_list_is, 0);
    click(x + 300, y + 150);
    EXPECT_EQ(line_list_is, 2);
    click(x + 300, y + 406);
    EXPECT_EQ(line_list_is, 513);
    line_list_is = 513;
    click(x + 300, y + 90);
    EXPECT_EQ(line_list_is, 513) << "never above 513";
}
