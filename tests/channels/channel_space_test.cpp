/*
 * Exercises the channel grid, the grids of single views and the scroller without a real screen.
 * Drawing is checked through the texts the recorder collected, and input by overriding the mouse
 * position and calling the do_logical_ functions. Those work on the shared selection tables and
 * scroll_channelspace, so a press must use the same origin as the drawing to hit the expected
 * cell.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "channels/channel_views.h"
#include "channels/windows.h"
#include "faders/tables.h"
#include "storage/tables.h"
#include "window_fixture.h"

namespace {

class ChannelSpace : public FixtureListWindow {
  protected:
    // The base fixture goes first. The flags cleared after it describe what the pointer is over or
    // what was just done, and a stale one could block or redirect a press.
    void SetUp() override {
        FixtureListWindow::SetUp();
        window_focus_id = 0;
        hauteur_ecran = 800;
        index_show_faders = false;
        index_over_A_window = false;
        index_over_faderspace = false;
        index_plot_window = false;
        index_level_attribue = false;
        std::memset(Selected_Channel, 0, sizeof Selected_Channel);
        std::memset(Temp_Selected_Channel, 0, sizeof Temp_Selected_Channel);
        std::memset(bufferSequenciel, 0, sizeof bufferSequenciel);
    }
    static void press_at(int mx, int my) {
        ui_mouse_override(true, mx, my);
        do_logical_ClassicalChannelSpace(-20, 70, scroll_channelspace);
    }
};

} // namespace

// Twelve channels to a row, so 11 rows give the 132 texts.
TEST_F(ChannelSpace, GridShowsTheRowsOnScreen) {
    scroll_channelspace = 0;
    ClassicalChannelSpace(-20, 70, 0);
    auto t = recorded_texts();
    ASSERT_EQ(t.size(), 132u) << "rows 0..10 fit above 800 pixels";
    EXPECT_EQ(t.front(), " 1");
    EXPECT_EQ(t[99], "100");
    gfx::recorder_clear();
    ClassicalChannelSpace(-20, 70, 236); // the last band
    t = recorded_texts();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), "512");
}

// A press sets a channel to the opposite of its state in the snapshot, not of its current state,
// so holding the button for five ticks toggles once. Rows are 70 pixels apart: y 70 is channel 1,
// y 140 is channel 13, y 210 is channel 25.
TEST_F(ChannelSpace, PressesToggleAgainstTheSnapshotOnce) {
    scroll_channelspace = 0;
    Selected_Channel[14] = true;
    snap_channels_selection_array();
    for (int tick = 0; tick < 5; tick++)
        press_at(30, 140); // held on channel 13
    EXPECT_TRUE(Selected_Channel[13]);
    EXPECT_EQ(last_ch_selected, 13);
    press_at(75, 140); // dragged on to channel 14, which was selected
    EXPECT_FALSE(Selected_Channel[14]);
    EXPECT_EQ(last_ch_selected, 13);

    index_level_attribue = true;
    snap_channels_selection_array();
    std::memset(Temp_Selected_Channel, 0, sizeof Temp_Selected_Channel);
    press_at(30, 70); // channel 1
    EXPECT_TRUE(Selected_Channel[1]);
    EXPECT_FALSE(Selected_Channel[13]) << "after a level the selection starts anew";

    index_over_A_window = true;
    press_at(30, 210);
    EXPECT_FALSE(Selected_Channel[25]) << "not through a window";
}

// Cells follow the order of the view's list, so the second cell is channel 300. For the scroller,
// y 150 less its origin of 50 gives a scroll of 100.
TEST_F(ChannelSpace, ViewGridsAndTheScroller) {
    clear_selection_in(4);
    Channel_View_ROUTING[4][0] = 7;
    Channel_View_ROUTING[4][1] = 300;
    // The list was written directly, so the count must be brought up to date before drawing.
    count_number_of_channels_in_view(4);
    Draw_Channel_Preset_View(-20, 100, 4);
    EXPECT_EQ(recorded_texts(), (std::vector<std::string>{" 7", "300"}));
    ui_mouse_override(true, 75, 120); // second cell
    do_logical_Draw_Channel_Preset_View(-20, 100, 4);
    EXPECT_TRUE(Selected_Channel[300]);
    EXPECT_EQ(last_ch_selected, 300);

    ui_mouse_override(true, 600, 150);
    mouse_released = 0;
    do_logical_ChannelScroller(580, 50);
    EXPECT_EQ(scroll_channelspace, 100);
    EXPECT_TRUE(index_moving_channel_scroller);
    index_moving_channel_scroller = false;
    scroll_channelspace = 0;
}
