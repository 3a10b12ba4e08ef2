/*
 * Paints and presses the channel area: the classical grid, the unfolded view grids, their titles
 * and the scroller. The fixture's helpers build a panel and run one pass on it, so a test sets
 * globals, places the mouse, runs a pass and reads the globals or the recorded drawing. The
 * selection lives in Selected_Channel and the grid's scroll in scroll_channelspace. These globals
 * outlive a test, so SetUp clears the selection, and the tests put back much of what else they
 * change.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "channels/channel_views.h"
#include "windows/channels/windows.h"
#include "core/tables/control.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/tables/storage.h"
#include "channels/window_fixture.h"
#include "ui/panel.h"

namespace {

class ChannelSpace : public FixtureListWindow {
  protected:
    // The screen height decides how many grid rows are drawn, so the counts in the tests rest on
    // 800. The flags for a window or the fader space under the mouse are cleared because a press
    // over a window does not reach the grid.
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
    // A Panel of the screen at x, its y 0.
    static Panel at(int x, PassMode mode = PassMode::painting) { return panel_pass(0, x, 0, mode); }
    // Row 0 is placed at y 70 and cells are 45 wide and 70 high. Counting columns from 1, a press
    // at -20 + 45 * column + 10 falls inside the column. At scroll 0, a press at y 140 is in row
    // 1.
    static void grid(int scroll, PassMode mode = PassMode::painting) {
        classical_grid_pass(at(-20, mode), 70, scroll);
    }
    static void view(int y, int v, PassMode mode = PassMode::painting) { channel_view_pass(at(-20, mode), y, v); }
    static void title(int x, int y, int v, PassMode mode = PassMode::painting) {
        channel_view_title_pass(at(x, mode), y, v);
    }
    // With the panel at y 50, a press at y 150 gives a scroll of 150 - 50 = 100.
    static void scroller() {
        Panel p = panel_pass(0, 580, 50, PassMode::clicking);
        channel_scroller_pass(p);
    }
    // The press uses the current scroll_channelspace, so a test sets that first. It leaves
    // mouse_button and mouse_released alone.
    static void press_at(int mx, int my) {
        ui_mouse_override(true, mx, my);
        grid(scroll_channelspace, PassMode::clicking);
    }
};

} // namespace

TEST_F(ChannelSpace, GridShowsTheRowsOnScreen) {
    scroll_channelspace = 0;
    grid(0);
    auto t = recorded_texts();
    // 11 rows of 12 cells give 132 labels, one text a cell, so t[99] is channel 100.
    ASSERT_EQ(t.size(), 132u) << "rows 0..10 fit above 800 pixels";
    EXPECT_EQ(t.front(), " 1");
    EXPECT_EQ(t[99], "100");
    gfx::recorder_clear();
    // One scroll unit is 12 pixels, so 236 moves the grid up by 2,832 and brings row 42 on screen.
    // That row ends the list: 42 * 12 + 8 = 512.
    grid(236); // the last band
    t = recorded_texts();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), "512");
}

TEST_F(ChannelSpace, PressesToggleAgainstTheSnapshotOnce) {
    scroll_channelspace = 0;
    Selected_Channel[14] = true;
    // The snapshot holds the selection as it was before the press. A channel takes the opposite of
    // its snapshot value, so holding the button over a cell for several passes does not flip it
    // back and forth.
    snap_channels_selection_array();
    for (int tick = 0; tick < 5; tick++)
        press_at(30, 140); // held on channel 13
    EXPECT_TRUE(Selected_Channel[13]);
    EXPECT_EQ(last_ch_selected, 13);
    // Channel 14 was selected in the snapshot, so the same drag unselects it. Unselecting does not
    // move last_ch_selected, which stays at 13.
    press_at(75, 140); // dragged on to channel 14, which was selected
    EXPECT_FALSE(Selected_Channel[14]);
    EXPECT_EQ(last_ch_selected, 13);

    index_level_attribue = true;
    // A second press needs a new snapshot and an empty Temp_Selected_Channel. Otherwise channel 1
    // would be compared with the state before the first press.
    snap_channels_selection_array();
    std::memset(Temp_Selected_Channel, 0, sizeof Temp_Selected_Channel);
    press_at(30, 70); // channel 1
    EXPECT_TRUE(Selected_Channel[1]);
    EXPECT_FALSE(Selected_Channel[13]) << "after a level the selection starts anew";

    index_over_A_window = true;
    press_at(30, 210);
    EXPECT_FALSE(Selected_Channel[25]) << "not through a window";
}

TEST_F(ChannelSpace, ViewGridsAndTheScroller) {
    clear_selection_in(4);
    Channel_View_ROUTING[4][0] = 7;
    Channel_View_ROUTING[4][1] = 300;
    // The view's count must be refreshed after its routing is written by hand, since the count
    // decides which cells are drawn and pressed.
    count_number_of_channels_in_view(4);
    view(100, 4);
    EXPECT_EQ(recorded_texts(), (std::vector<std::string>{" 7", "300"}));
    // Cells follow the list's positions, not the channel numbers: the second cell holds channel
    // 300.
    ui_mouse_override(true, 75, 120); // second cell
    view(100, 4, PassMode::clicking);
    EXPECT_TRUE(Selected_Channel[300]);
    EXPECT_EQ(last_ch_selected, 300);

    ui_mouse_override(true, 600, 150);
    mouse_released = 0;
    scroller();
    EXPECT_EQ(scroll_channelspace, 100);
    EXPECT_TRUE(index_moving_channel_scroller);
    index_moving_channel_scroller = false;
    scroll_channelspace = 0;
}

TEST_F(ChannelSpace, InspectMarksOnlyForWhatIsHovered) {
    // The marks are printed with these two renderers, so both need a font before their texts can
    // be looked up.
    for (gfx::TextRenderer* r : {&petitdoomInspekt, &petitpetitchiffre})
        ASSERT_TRUE(gfx::text_load(*r, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10, gfx::Rgba::WHITE));
    index_inspekt = true;
    show_who_is_in_FADER_DOCK[1] = 1;
    highest_level_comes_from_fader[1] = 7;
    // Fader 2, dock 3 holds channel 1 at 128, shown as 50 in percent. The other hovered pairs hold
    // no level for it, so "50" must be absent.
    FaderDockContains[2][3][1] = 128;
    i_m_over_a_track = false;
    struct Case {
        int fader, dock;
        bool dock_level_shown;
    } cases[] = {{2, 3, true}, {-1, 3, false}, {2, 6, false}, {48, 0, false}};
    for (const Case& c : cases) {
        over_fader = c.fader, over_dock = c.dock;
        gfx::recorder_clear();
        grid(0);
        // Labels below 100 are drawn with a leading space, so "50" and "7" do not match the labels
        // of channels 50 and 7.
        const gfx::DrawCmd* level = gfx::find_text(gfx::recorded(), "50");
        EXPECT_EQ(level != nullptr, c.dock_level_shown) << c.fader << ", " << c.dock;
        const gfx::DrawCmd* fader = gfx::find_text(gfx::recorded(), "7");
        ASSERT_NE(fader, nullptr) << "the fader that lights channel 1 most";
        EXPECT_EQ(fader->x, 20 + 20);
    }
    // The recording is still that of the last case, where the hovered pair has no level. The bar
    // is drawn all the same, once, because channel 1 alone is marked in show_who_is_in_FADER_DOCK.
    int dock_bars = 0;
    for (const auto& c : gfx::recorded().cmds)
        if (c.kind == gfx::Kind::Rect && c.w == 35 && c.h == 13) dock_bars++;
    EXPECT_EQ(dock_bars, 1);

    // The chaser track under the mouse: its level on every channel in 0-255 display, only the
    // lit ones in percent.
    i_m_over_a_track = true;
    over_track_show_channel[2] = 128;
    for (int view : {0, 1}) {
        dmx_view = view;
        gfx::recorder_clear();
        grid(0);
        int zeros = 0;
        for (const std::string& t : recorded_texts())
            zeros += t == "0";
        // In 0-255 display the unlit cells each print "0". The limit of 100 sits well below the
        // 132 cells on screen, so a few lit cells do not upset the check.
        EXPECT_EQ(zeros > 100, view == 1) << "dmx_view " << view; // 132 cells on screen
        EXPECT_NE(gfx::find_text(gfx::recorded(), view == 1 ? "128" : "50"), nullptr);
    }
    dmx_view = 0;
    index_inspekt = i_m_over_a_track = false;
    show_who_is_in_FADER_DOCK[1] = 0;
    highest_level_comes_from_fader[1] = 0;
    FaderDockContains[2][3][1] = 0;
    over_track_show_channel[2] = 0;
}

TEST_F(ChannelSpace, ScrollerLearnsItsMidiControl) {
    // The press is at the spot that would scroll to 100. In learn mode it is used up, but the
    // scroll stays at 40.
    Midi_Faders_Affectation_Type = 1;
    ui_mouse_override(true, 600, 150);
    mouse_released = 0;
    scroll_channelspace = 40;
    scroller();
    EXPECT_EQ(scroll_channelspace, 40) << "learn does not move the handle";
    EXPECT_EQ(mouse_released, 1);
    Midi_Faders_Affectation_Type = 0;
    scroll_channelspace = 0;
}

TEST_F(ChannelSpace, ViewTitleRenamesAndChoosesTheBuildSource) {
    ASSERT_TRUE(gfx::text_load(neuromoyen, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10, gfx::Rgba::WHITE));
    const int x = -20, y = 100, v = 3;
    auto press = [&](int dx) {
        ui_mouse_override(true, x + dx, y + 10);
        mouse_button = 1;
        mouse_released = 0;
        title(x, y, v, PassMode::clicking);
    };
    channel_view_type_of_behaviour[v] = 0;
    channel_view_mode_builder[v] = false;
    struct Case {
        int dx, type;
        bool all;
    } cases[] = {{445, 1, false}, {445, 0, false}, {470, 2, false}, {445, 1, false}, {500, 1, true}, {435, 1, true}};
    // The presses build on each other. 445 takes the type from 0 to 1, back to 0, and from 2 to 1;
    // 470 sets 2; 500 turns the builder switch on; 435 misses the buttons and changes nothing.
    for (const Case& c : cases) {
        press(c.dx);
        EXPECT_EQ(channel_view_type_of_behaviour[v], c.type) << c.dx;
        EXPECT_EQ(channel_view_mode_builder[v], c.all) << c.dx;
    }
    // The typed text looks like printf conversions, so the name has to be stored and drawn as
    // plain characters, never used as a format.
    reset_numeric_entry();
    for (const char* p = "%s%n"; *p; p++)
        numeric[numeric_postext++] = *p;
    press(100);
    EXPECT_NE(std::string(channel_view_Name[v]), "%s%n") << "outside typing mode nothing happens";
    index_type = true;
    press(100);
    // Four characters are compared, the length of the typed text. Taking the name also empties the
    // typed entry.
    EXPECT_EQ(std::string(channel_view_Name[v]).substr(0, 4), "%s%n");
    EXPECT_EQ(numeric_postext, 0);
    index_type = false;
    gfx::recorder_clear();
    title(x, y, v);
    const gfx::DrawCmd* name = gfx::find_text_containing(gfx::recorded(), "%s%n");
    ASSERT_NE(name, nullptr) << "printed as text";
    EXPECT_EQ(name->x, x + 45);

    // "Build View" in each action mode, from the clicking pass (painting takes no press).
    struct Build {
        bool *mode;
        int type;
        bool* request;
    } builds[] = {{&index_do_dock, 1, &index_ask_build_view},
                  {&index_do_dock, 0, &index_ask_record_selection_of_view},
                  {&index_do_modify, 0, &index_ask_modify_selection_of_view},
                  {&index_do_report, 0, &index_ask_report_selection_of_view},
                  {&index_main_clear, 0, &index_ask_clear_selection_of_view}};
    channel_view_mode_builder[v] = false;
    // The view's type matters in STORE mode: type 1 asks for a build, type 0 for recording the
    // selection. The same pending press goes first to painting, which must leave it alone, and
    // then to clicking, which must use it up.
    for (const Build& b : builds) {
        *b.mode = true;
        *b.request = false;
        channel_view_type_of_behaviour[v] = b.type;
        ui_mouse_override(true, x + 540, y + 10);
        mouse_button = 1;
        mouse_released = 0;
        title(x, y, v);
        EXPECT_FALSE(*b.request) << "painting";
        EXPECT_EQ(mouse_released, 0) << "painting";
        title(x, y, v, PassMode::clicking);
        EXPECT_TRUE(*b.request);
        EXPECT_EQ(channel_view_is, v);
        EXPECT_EQ(mouse_released, 1);
        *b.mode = *b.request = false;
    }
    index_ask_confirm = false;
    // The last round left mouse_released at 1, so the press is made fresh again. The mouse still
    // stands on the button's place.
    mouse_released = 0;
    title(x, y, 0, PassMode::clicking);
    EXPECT_EQ(mouse_released, 0) << "view 0 has no build buttons";
}

TEST_F(ChannelSpace, LastRowAndAFullViewStayInsideTheirTables) {
    // Scrolled down 245 units (2,940 pixels): row 42 starts at y 40.
    scroll_channelspace = 245;
    struct Case {
        int column;
        int selected; // 0: no cell
    } cases[] = {{8, 512}, {9, 0}, {12, 0}};
    for (const Case& c : cases) {
        std::memset(Selected_Channel, 0, sizeof Selected_Channel);
        // At y 60 the press is in row 42, whose first channel is 42 * 12 + 1 = 505. Column 8 is
        // therefore 512, while columns 9 and 12 would be 513 and 516.
        press_at(-20 + 45 * c.column + 10, 60);
        int found = 0;
        // The scan covers the whole table, rows past channel 512 included, so a press that marked
        // one of them would show up as a wrong number.
        for (int ch = 0; ch < NB_CHANNEL_ROWS; ch++)
            if (Selected_Channel[ch]) found = ch;
        EXPECT_EQ(found, c.selected) << "column " << c.column;
    }
    scroll_channelspace = 0;

    // View 0 with all 512 channels: 43 lines, 8 cells on the last.
    clear_selection_in(0);
    for (int i = 0; i < LAST_CHANNEL; i++)
        Channel_View_ROUTING[0][i] = i + 1;
    count_number_of_channels_in_view(0);
    // 43 lines of 70 pixels need 3,010, so the screen is made taller for the last line to be drawn
    // and pressed.
    hauteur_ecran = 4000;
    gfx::recorder_clear();
    view(0, 0);
    EXPECT_NE(gfx::find_text(gfx::recorded(), "512"), nullptr);
    std::memset(Selected_Channel, 0, sizeof Selected_Channel);
    ui_mouse_override(true, -20 + 45 * 8 + 10, 70 * 42 + 30);
    view(0, 0, PassMode::clicking);
    EXPECT_TRUE(Selected_Channel[512]);
    ui_mouse_override(true, -20 + 45 * 9 + 10, 70 * 42 + 30);
    view(0, 0, PassMode::clicking);
    EXPECT_FALSE(Selected_Channel[SPARE_CHANNEL_ROW]) << "nothing past channel 512";
    clear_selection_in(0);
}

// A view's cells are the positions it counts, 12 to a line: a list from a show file may hold a
// channel past a gap, which is then neither drawn nor taken by a press, and nothing of the view
// lies in the band of the next view's title.
TEST_F(ChannelSpace, AViewDrawsAndTakesOnlyTheCellsItCounts) {
    constexpr int Y = 100, V = 4;
    struct Press {
        int line, column, selected; // 0: nothing
    };
    struct Case {
        int run;                               // positions 0..run-1 hold channels 1..run
        std::vector<std::pair<int, int>> gaps; // then position, channel after a gap
        std::vector<std::string> drawn;
        std::vector<Press> presses;
    } cases[] = {
        {0, {{0, 7}, {12, 300}}, {" 7"}, {{0, 1, 7}, {1, 1, 0}}},
        {0, {{0, 7}, {1, 8}, {5, 300}}, {" 7", " 8"}, {{0, 2, 8}, {0, 6, 0}}},
        {14,
         {{20, 300}},
         {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", " 10", " 11", " 12", " 13", " 14"},
         {{1, 2, 14}, {1, 3, 0}, {1, 9, 0}, {2, 1, 0}}},
    };
    for (const Case& c : cases) {
        // The view is emptied before each case, or channels from a longer list would fill the gaps
        // of the next one.
        clear_selection_in(V);
        for (int pos = 0; pos < c.run; pos++)
            Channel_View_ROUTING[V][pos] = pos + 1;
        for (auto [pos, ch] : c.gaps)
            Channel_View_ROUTING[V][pos] = ch;
        count_number_of_channels_in_view(V);
        gfx::recorder_clear();
        view(Y, V);
        EXPECT_EQ(recorded_texts(), c.drawn) << c.drawn.size() << " drawn";
        for (const Press& p : c.presses) {
            std::memset(Selected_Channel, 0, sizeof Selected_Channel);
            ui_mouse_override(true, 45 * p.column - 10, Y + 70 * p.line + 30);
            view(Y, V, PassMode::clicking);
            int found = 0;
            for (int ch = 0; ch < NB_CHANNEL_ROWS; ch++)
                if (Selected_Channel[ch]) found = ch;
            EXPECT_EQ(found, p.selected) << "line " << p.line << ", column " << p.column;
        }
    }

    // Views 4 (the first list: one line) and 5 unfolded: a press on the next title's name box,
    // typing mode off, changes nothing.
    clear_selection_in(V);
    clear_selection_in(V + 1);
    Channel_View_ROUTING[V][0] = 7;
    Channel_View_ROUTING[V][12] = 300;
    count_number_of_channels_in_view(V);
    ClassicalChannelView = false;
    std::memset(Channel_View_MODE, 0, sizeof Channel_View_MODE);
    Channel_View_MODE[V] = Channel_View_MODE[V + 1] = true;
    scroll_channelspace = 0;
    UnfoldedView views[NB_CHANNEL_VIEWS];
    // The next title must follow directly after one line of 70 pixels. If the stray channel at
    // position 12 added a second line, the title would sit lower and the press below would test
    // another place.
    ASSERT_EQ(unfolded_views_layout(views), 2);
    ASSERT_EQ(views[1].title_y, views[0].grid_y + 70 + hauteur_preset_titre);
    std::memset(Selected_Channel, 0, sizeof Selected_Channel);
    index_over_channelspace = true;
    index_type = false;
    ui_mouse_override(true, 45 - 10, views[1].title_y + 10);
    mouse_button = 1;
    mouse_released = 0;
    // This runs the whole channel area rather than one view, so the layout itself decides where
    // view 5's title lies over view 4's missing second line.
    const auto space = [](PassMode mode) {
        Panel p = at(XChannels, mode);
        channel_space_pass(p);
    };
    space(PassMode::clicking);
    EXPECT_FALSE(Selected_Channel[300]) << "a channel past the view's count, under the next title";
    gfx::recorder_clear();
    space(PassMode::painting);
    EXPECT_EQ(gfx::find_text(gfx::recorded(), "300"), nullptr);
    ClassicalChannelView = true;
    Channel_View_MODE[V] = Channel_View_MODE[V + 1] = false;
    index_over_channelspace = false;
    mouse_button = 0;
    clear_selection_in(V);
}
