// The grid players window: its painters read back from the recording back end, its click logic
// and the speed drag driven by a synthetic mouse.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>
#include <string>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "windows/effects/windows.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "effects/window_cases.h"

namespace {
// Window origin for these tests. SetUp also writes it to grider_window_x and grider_window_y, so
// the stored position and the one passed to the handlers agree.
constexpr int X = 100, Y = 100;
// An index from 0, shown on screen as grid 2. Having a grid before it lets a test check reads that
// would run off the start of this one.
constexpr int G = 1; // the grid the players hold in these tests
// Grid player 1's block with two players shown and no global view: (0, 50) from the window.
constexpr int BLOCK_Y = 50;
// Top left corner of player 1's matrix, relative to the window. Cells are 15 pixels, so the
// default 20 by 10 matrix ends at 300 by 150 from here.
constexpr int MATRIX_X = 340, MATRIX_Y = BLOCK_Y + 35;

// One entry for both modes: the Panel carries the mode, and grid_window_pass draws or handles the
// click accordingly.
int grids_pass(int x, int y, PassMode mode) {
    Panel p = panel_pass(WINDOW_GRIDS, x, y, mode);
    grid_window_pass(p);
    return 0;
}
// The clicking mode bound in, to match the handler signature press_in is given.
int grids_clicking(int x, int y) { return grids_pass(x, y, PassMode::clicking); }

// Each test starts with players that hold grid G at step index 1, two of them shown. Clicks go
// through press() and are judged by the globals they change. Painting goes through paint() and is
// judged by the recorded commands, which the small search helpers look up by exact text, place or
// colour.
class GridWindow : public ::testing::Test {
protected:
    // Loads the font once for the suite into the eight text renderers listed. A font that fails to
    // load fails the suite here rather than as missing texts later.
    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        for (gfx::TextRenderer* r : {&neuro, &neuromoyen, &petitchiffre, &petitpetitchiffre, &petitpetitchiffrerouge,
                                     &minichiffre, &minichiffregris, &minichiffrerouge})
            ASSERT_TRUE(gfx::text_load(*r, font, 10, gfx::Rgba::WHITE));
    }
    // Runs before each test, again as the reset handed to run_click_cases, and directly inside
    // some loops. It must therefore give the same state however often it is called.
    void SetUp() override {
        gfx::use_recorder();
        reset_index_actions();
        reset_indexs_confirmation();
        index_ask_confirm = false;
        index_type = false;
        // Clears grid G and no other. A test that writes levels into another grid has to put them
        // back itself.
        std::memset(grid_levels[G], 0, sizeof grid_levels[G]);
        for (int s = 0; s < NB_GRID_STEPS; s++) {
            // In the goto and seek tables -1 means none. Zero would be a real target, the first
            // grid or step.
            grid_goto[G][s][0] = grid_goto[G][s][1] = -1;
            grid_seekpos[G][s] = -1;
            grid_stoplay[G][s] = false;
            grid_count[G][s] = 0;
        }
        for (int p = 0; p < NB_GRID_PLAYERS; p++) {
            index_grider_selected[p] = G;
            // Step index 1 leaves a step on both sides, so the previous and next marks and the
            // step keys have somewhere to go.
            index_grider_step_is[p] = 1;
            grider_is_playing[p] = grider_autostopmode[p] = grid_player_slave[p] = false;
            grider_goto_mode[p] = grider_count_mode[p] = grider_seekto_mode[p] = grider_stoplay_mode[p] = false;
            to_step_editing_mode[p] = false;
            index_StepTo[p] = 0;
            index_Grid_copyto[p][0] = index_Grid_copyto[p][1] = 0;
            // A middle value that the speed tests use as the sign that nothing moved.
            grid_crossfade_speed[p] = 64;
            GplSnapFader[p] = 0;
            // Two players shown make the window 470 high. The hidden ones are still reset above.
            index_show_grid_player[p] = p < 2;
        }
        for (int& b : draw_brush_type) b = 0;
        gridplayer_to_affect_is = -1;
        index_link_speed_crossfade_to_gpl1 = false;
        core_user_define_nb_gridplayers = NB_GRID_PLAYERS;
        grider_begin_channel_is = 1;
        grider_nb_col = 20, grider_nb_row = 10;
        show_global_view_grider = false;
        grid_selected_for_view = G, grid_step_view = 0;
        index_enable_edit_Grider = false;
        // Zero shows and takes levels in percent, so a stored 128 reads 50. One shows the raw
        // value.
        dmx_view = 0;
        Midi_Faders_Affectation_Type = 0;
        grider_window_x = X, grider_window_y = Y;
        window_focus_id = WINDOW_GRIDS;
        // The height depends on the shown players, the rows and the global view, so this must come
        // after those are set.
        refresh_hauteur_fenetre_grider();
        reset_numeric_entry();
    }
    void TearDown() override {
        leave_window_test();
        reset_index_actions();
    }
    static void press(int px, int py, int ticks = 1) { press_in(grids_clicking, X, Y, px, py, ticks); }
    static void paint() {
        gfx::recorder_clear();
        grids_pass(X, Y, PassMode::painting);
    }
    // Counts whole-text matches, so "GridPlayer" does not count the "GridPlayers" heading.
    static int texts(std::string_view exact) {
        int n = 0;
        for (const auto& c : gfx::recorded().cmds) n += c.kind == gfx::Kind::Text && gfx::recorded().text(c) == exact;
        return n;
    }
    // Position and text must both match exactly. A small number such as "5" can appear in many
    // places, so its position is what identifies it.
    static bool text_at(std::string_view exact, float x, float y) {
        for (const auto& c : gfx::recorded().cmds)
            if (c.kind == gfx::Kind::Text && gfx::recorded().text(c) == exact && c.x == x && c.y == y) return true;
        return false;
    }
    // The height is not compared. The width is enough to tell a full cell, 15 wide, from a
    // neighbour mark, 5 wide.
    static bool filled_at(float x, float y, float w, gfx::Rgba colour) {
        for (const auto& c : gfx::recorded().cmds)
            if (c.kind == gfx::Kind::Rect && c.x == x && c.y == y && c.w == w && c.color == colour) return true;
        return false;
    }
    // Fakes a control change on channel 3, pitch 44, with learn on. The two numbers differ from
    // each other, so a mix-up of channel and pitch would show.
    static void arm_learn() {
        istyp = MIDI_EVENT_CTRL_CHANGE, ischan = 3, ispitch = 44;
        Midi_Faders_Affectation_Type = 1;
        Midi_Faders_Affectation_Mode = 0;
    }
};

TEST_F(GridWindow, HeightFollowsPlayersRowsAndGlobalView) {
    ui_mouse_override(true, 0, 0);
    struct Case {
        int players, nb_row;
        bool global;
        int height;
    } cases[] = {{2, 10, false, 470}, {1, 10, false, 260}, {2, 12, false, 530}, {2, 10, true, 620}};
    // A player takes 15 pixels a row plus 60, the header 50 and the global view 150. Two players
    // of 10 rows give 2 * 210 + 50 = 470, 12 rows give 2 * 240 + 50 = 530, and the global view
    // makes 470 into 620.
    for (const Case& c : cases) {
        for (int p = 0; p < NB_GRID_PLAYERS; p++) index_show_grid_player[p] = p < c.players;
        grider_nb_row = c.nb_row;
        show_global_view_grider = c.global;
        // Changing the globals does not resize the window by itself here, so the height is
        // recomputed before the paint.
        refresh_hauteur_fenetre_grider();
        paint();
        const gfx::DrawCmd& frame = gfx::recorded().cmds.front();
        EXPECT_EQ(frame.w, 710);
        EXPECT_EQ(frame.h, c.height) << c.players << " " << c.nb_row << " " << c.global;
        EXPECT_EQ(texts("GridPlayer"), c.players);
    }
}

TEST_F(GridWindow, GlobalViewerThumbnails) {
    ui_mouse_override(true, 0, 0);
    show_global_view_grider = true;
    // Each thumbnail carries one "Goto", so counting that text counts thumbnails. The numbers
    // agree with a width of 5 pixels a column plus 20: at 20 columns that is 120, and 5 of them
    // take 600 of the 710 pixel window.
    for (auto [cols, shown] : {std::pair{1, 26}, std::pair{20, 5}, std::pair{6, 13}, std::pair{3, 18}}) {
        grider_nb_col = cols;
        paint();
        EXPECT_EQ(texts("Goto"), shown) << cols << " columns";
    }
    // the run stops at step 1023 (the last is never shown), and a GoTo of none shows 0
    grider_nb_col = 20;
    // Starting at index 1020 leaves 1020, 1021 and 1022 to show, three thumbnails where five would
    // fit.
    grid_step_view = 1020;
    // Sets the grid of the jump but leaves its step at -1, so the same thumbnail checks a real
    // target, shown as 5, and a missing one, shown as 0.
    grid_goto[G][1021][0] = 4;
    paint();
    EXPECT_EQ(texts("Goto"), 3);
    // Lower edge used for the texts: the thumbnails are 10 rows of 5 pixels. In the x positions
    // below, 20 + 120 is the left of the second thumbnail, which is step index 1021.
    const int yb = Y + 40 + 10 * 5 + 60;
    EXPECT_TRUE(text_at("5", X + 20 + 120 + 20, yb + 20)) << "GoTo grid 5 of step 1022";
    EXPECT_TRUE(text_at("0", X + 20 + 120 + 40, yb + 20)) << "a GoTo step of none shows 0";
    EXPECT_TRUE(gfx::find_text(gfx::recorded(), "1023"));
    EXPECT_FALSE(gfx::find_text(gfx::recorded(), "1024"));
}

TEST_F(GridWindow, MatrixCellsMarksAndTheEnd) {
    ui_mouse_override(true, 0, 0);
    // 24 by 24 gives 576 cells, more than the 512 channels, so the last cells have no channel
    // behind them.
    grider_nb_col = grider_nb_row = 24;
    refresh_hauteur_fenetre_grider();
    std::memset(grid_levels[G][1], 255, NB_GRID_ELEMENTS);
    grid_levels[G][0][30] = 10;    // previous step
    // Names the player's next step as grid G, step 2. The mark for the next step is expected to
    // follow this pair.
    grid_in_preset[0][0] = G, grid_in_preset[0][1] = 2;
    grid_levels[G][2][31] = 10;    // next step
    paint();
    const float mx = X + MATRIX_X, my = Y + MATRIX_Y;
    // Gives the top left corner of an element's cell. Element 511 is row 21, column 7, since 21 *
    // 24 = 504, and 512 is the cell to its right.
    auto cell = [&](int e) { return std::pair{mx + 15.0f * (e % 24), my + 15.0f * (e / 24)}; };
    EXPECT_TRUE(filled_at(cell(511).first, cell(511).second, 15, CouleurFader)) << "the 512th cell";
    EXPECT_FALSE(filled_at(cell(512).first, cell(512).second, 15, CouleurFader)) << "cells past channel 512 stay empty";
    // The previous step marks the left 5 pixels of a cell and the next step the right 5, at + 10,
    // so both can show on one cell.
    EXPECT_TRUE(filled_at(cell(30).first, cell(30).second, 5, CouleurSurvol));
    EXPECT_TRUE(filled_at(cell(31).first + 10, cell(31).second, 5, CouleurLigne));
    // on the first step there is no previous step to mark (the step before it in memory is the
    // last step of the grid before)
    index_show_grid_player[1] = false;
    index_grider_step_is[0] = 0;
    // Plants a level where an index of -1 would read. If the painter took step 0 - 1, cell 30
    // would get the mark the check below rules out.
    grid_levels[G - 1][NB_GRID_STEPS - 1][30] = 10;
    paint();
    // Put back by hand because SetUp does not clear the grid before G.
    grid_levels[G - 1][NB_GRID_STEPS - 1][30] = 0;
    EXPECT_FALSE(filled_at(cell(30).first, cell(30).second, 5, CouleurSurvol));
}

TEST_F(GridWindow, MatrixHoverShowsTheHoveredElement) {
    // Moves the first channel away from 1, so an element index and its channel cannot be confused:
    // element e plays channel e + 10.
    grider_begin_channel_is = 10;
    grid_levels[G][1][0] = 128; // element 0 plays channel 10
    grid_levels[G][1][9] = 0;
    struct Case {
        int px, py, element;
        const char* text;
    } cases[] = {
        {MATRIX_X + 3, MATRIX_Y + 3, 0, "OverChan: 10 Level: 50"},
        {MATRIX_X + 15 * 20, MATRIX_Y + 3, 19, nullptr},       // the right edge pixel: the last column
        {MATRIX_X + 3, MATRIX_Y + 15 * 10, 180, nullptr},      // the bottom edge pixel: the last row
        {MATRIX_X + 15 * 20, MATRIX_Y + 15 * 10, 199, nullptr},
    };
    // The matrix is 20 by 10 cells, 300 by 150 pixels, and its far edge pixels still count.
    // Dividing x 300 by 15 would give column 20, so the edge has to be pulled back to 19. Likewise
    // y 150 belongs to row 9, whose first element is 180.
    for (const Case& c : cases) {
        // Clears the result of the case before, so a paint that detects no hover cannot pass on an
        // old value.
        position_grid_editing = -1;
        ui_mouse_override(true, X + c.px, Y + c.py);
        paint();
        EXPECT_EQ(position_grid_editing, c.element) << c.px << "," << c.py;
        EXPECT_EQ(temoin_over_grid_channel, c.element + 10);
        // The edge elements hold level 0, and for those no "OverChan" text is expected although
        // the hover itself is recorded.
        if (c.text) EXPECT_TRUE(gfx::find_text(gfx::recorded(), c.text)) << c.text;
        else EXPECT_FALSE(gfx::find_text_containing(gfx::recorded(), "OverChan"));
    }
    dmx_view = 1;
    ui_mouse_override(true, X + MATRIX_X + 3, Y + MATRIX_Y + 3);
    paint();
    EXPECT_TRUE(gfx::find_text(gfx::recorded(), "OverChan: 10 Level: 128"));
    // past the matrix: nothing hovered
    position_grid_editing = -1;
    // One pixel beyond the last one that counts, so the -1 set above must survive the paint.
    ui_mouse_override(true, X + MATRIX_X + 15 * 20 + 1, Y + MATRIX_Y + 3);
    paint();
    EXPECT_EQ(position_grid_editing, -1);
}

TEST_F(GridWindow, TextsAndMacrosAsStored) {
    ui_mouse_override(true, 0, 0);
    // Percent signs in a name have to reach the screen untouched, which fails if the name is used
    // as a format.
    std::strcpy(grider_name[G], "100% %s");
    // Gives the jump a step but no grid. Step index 6 must show as 7.
    grid_goto[G][1][0] = -1, grid_goto[G][1][1] = 6;
    grid_seekpos[G][1] = -1;
    paint();
    const gfx::DrawList& l = gfx::recorded();
    for (const char* t : {"Grid", "Players", "Beg.Chan.", "Col.:", "Rows:", "edit", "GridPlayers", "View", "Step Macros",
                          "GoTo", "Count", "SeekStep", "StopPlay", "Slave", "Affect", "ToDock", "ToStep", " Mode",
                          "CopyTo", "Insert", "Speed is CueList", "Snap Fader", "100% %s"})
        EXPECT_TRUE(gfx::find_text(l, t)) << t;
    // Two players are shown, so a count of 1 proves that player 2's block does not carry the key.
    EXPECT_EQ(texts("Speed is CueList"), 1) << "grid player 1 only";
    EXPECT_TRUE(gfx::find_text(l, "7")) << "GoTo step 7";
}

TEST_F(GridWindow, GlobalViewKeyTogglesOnceAClick) {
    ui_mouse_override(true, X + 510, Y + 25);
    // The press is built by hand instead of through press(), because painting and clicking passes
    // have to alternate within one held click.
    mouse_button = 1;
    mouse_released = 0;
    paint(); // the painter may run first in the same press: it only draws
    grids_clicking(X, Y);
    paint();
    // A second clicking pass in the same press. If the first had not used up the click, the view
    // would toggle back to hidden.
    grids_clicking(X, Y);
    EXPECT_TRUE(show_global_view_grider);
    // The height must follow at once: 470 plus 150 for the global view.
    EXPECT_EQ(hauteurGrider, 620);
}

TEST_F(GridWindow, HeaderAndViewerClicks) {
    // Points are relative to the window. numeric_postext is the length of the typed entry, so
    // checking it tells whether a click used up the number or left it for the user.
    const ClickCase cases[] = {
        {"View of player 2 hides it", nullptr, 556, 25, [] {
             EXPECT_FALSE(index_show_grid_player[1]);
             // One player is left: 210 + 50.
             EXPECT_EQ(hauteurGrider, 260);
         }},
        {"View's left edge", nullptr, 555, 25, [] { EXPECT_TRUE(index_show_grid_player[1]); }},
        {"View of player 4 beyond the players in use", [] { core_user_define_nb_gridplayers = 3; }, 590, 25,
         [] { EXPECT_FALSE(index_show_grid_player[3]); }},
        {"Beg.Chan. 20", [] { index_enable_edit_Grider = true; set_typed_entry_text("20"); }, 260, 25,
         [] { EXPECT_EQ(grider_begin_channel_is, 20); }},
        {"Beg.Chan. 512", [] { index_enable_edit_Grider = true; set_typed_entry_text("512"); }, 260, 25, [] {
             // An out of range channel leaves the old value but still empties the entry. The case
             // with 0 checks the lower end in the same way.
             EXPECT_EQ(grider_begin_channel_is, 1);
             EXPECT_EQ(numeric_postext, 0);
         }},
        {"Beg.Chan. 0", [] { index_enable_edit_Grider = true; set_typed_entry_text("0"); }, 260, 25, [] {
             EXPECT_EQ(grider_begin_channel_is, 1);
             EXPECT_EQ(numeric_postext, 0);
         }},
        {"Beg.Chan. outside edit", [] { set_typed_entry_text("20"); }, 260, 25, [] {
             EXPECT_EQ(grider_begin_channel_is, 1);
             // Outside edit the click does not touch the entry, so both digits are still there.
             EXPECT_EQ(numeric_postext, 2);
         }},
        {"Rows 24 grow the window", [] { index_enable_edit_Grider = true; set_typed_entry_text("24"); }, 400, 25, [] {
             EXPECT_EQ(grider_nb_row, 24);
             // The new height is 2 * (360 + 60) + 50 = 890. The click itself has to refresh it, as
             // the test does not.
             EXPECT_EQ(hauteurGrider, 2 * (15 * 24 + 60) + 50);
         }},
        {"Col. 25", [] { index_enable_edit_Grider = true; set_typed_entry_text("25"); }, 330, 25,
         [] { EXPECT_EQ(grider_nb_col, 20); }},
        {"edit off ends range modes", [] {
             index_enable_edit_Grider = true;
             // Player index 2 is hidden in this setup, so the case also shows that leaving edit
             // reaches players that are not on screen.
             to_step_editing_mode[2] = true;
         }, 455, 25, [] {
             EXPECT_FALSE(index_enable_edit_Grider);
             EXPECT_FALSE(to_step_editing_mode[2]);
         }},
        {"viewer grid 128 keeps the entry", [] { show_global_view_grider = true; set_typed_entry_text("128"); }, 60, 65,
         [] {
             // Unlike Beg.Chan., a refused grid number stays in the entry with its three digits.
             // The next case shows 127 accepted and stored as 126.
             EXPECT_EQ(grid_selected_for_view, G);
             EXPECT_EQ(numeric_postext, 3);
         }},
        {"viewer grid 127", [] { show_global_view_grider = true; set_typed_entry_text("127"); }, 60, 65,
         [] { EXPECT_EQ(grid_selected_for_view, 126); }},
        {"viewer step 1023", [] { show_global_view_grider = true; set_typed_entry_text("1023"); }, 170, 65,
         [] { EXPECT_EQ(grid_step_view, 1022); }},
        {"viewer step - stops at 0", [] { show_global_view_grider = true; }, 230, 65, [] { EXPECT_EQ(grid_step_view, 0); }},
        {"viewer step + stops at 1023", [] { show_global_view_grider = true; grid_step_view = 1022; }, 260, 65,
         [] { EXPECT_EQ(grid_step_view, 1022); }},
        {"viewer hidden", [] { grid_step_view = 5; }, 230, 65, [] { EXPECT_EQ(grid_step_view, 5); }},
    };
    run_click_cases(cases, [this] { SetUp(); }, [](int px, int py) { press(px, py); });
}

TEST_F(GridWindow, PlayerClicks) {
    // boxes of grid player 1 (block at (0, 50)); player 2 below at 50 + 210
    constexpr int B = BLOCK_Y, S = 315, P = 400, CX = 20, CY = B + 35, DX = 220, DY = B + 30;
    // In these cases player 1 is index 0 and starts on grid index 1, step index 1. Numbers typed
    // by the user count from 1 and are stored one lower.
    const ClickCase cases[] = {
        {"grid 128 typed: nothing, the entry stays", [] { set_typed_entry_text("128"); }, 30, B + 10, [] {
             // Typing stops at 127 here, while the + key in a later case reaches the last grid,
             // index 127.
             EXPECT_EQ(index_grider_selected[0], G);
             EXPECT_EQ(numeric_postext, 3);
         }},
        {"grid 5 typed: from its first step, playing on", [] {
             set_typed_entry_text("5");
             grider_is_playing[0] = true;
             // A level partway through a fade. Choosing a new grid must bring it back to 255
             // together with the first step, without stopping play.
             grid_niveauX1[0] = 100;
         }, 30, B + 10, [] {
             EXPECT_EQ(index_grider_selected[0], 4);
             EXPECT_EQ(index_grider_step_is[0], 0);
             EXPECT_EQ(grid_niveauX1[0], 255);
             EXPECT_TRUE(grider_is_playing[0]);
             EXPECT_EQ(numeric_postext, 0);
         }},
        {"Clear on the grid asks", [] { index_main_clear = true; }, 30, B + 10, [] {
             // Clear does not erase anything yet: it notes which grid is meant and asks for
             // confirmation.
             EXPECT_TRUE(index_clear_a_grid);
             EXPECT_EQ(grid_to_clear, G);
             EXPECT_TRUE(index_ask_confirm);
         }},
        {"grid + reaches 128", [] { index_grider_selected[0] = 126; }, 295, B + 10,
         [] { EXPECT_EQ(index_grider_selected[0], 127); }},
        {"grid + stops at 128", [] { index_grider_selected[0] = 127; }, 295, B + 10,
         [] { EXPECT_EQ(index_grider_selected[0], 127); }},
        {"grid - of player 2", nullptr, 265, B + 210 + 10, [] {
             // Player 2 moves from index 1 to 0 while player 1 stays, so the click is tied to the
             // block it falls in.
             EXPECT_EQ(index_grider_selected[1], 0);
             EXPECT_EQ(index_grider_selected[0], G);
         }},
        {"name in typing mode", [] { index_type = true; set_typed_entry_text("Wave %d"); }, 150, B + 10,
         [] { EXPECT_STREQ(grider_name[G], "Wave %d"); }},
        {"step +", nullptr, S + 70, B + 10, [] { EXPECT_EQ(index_grider_step_is[0], 2); }},
        {"step - edge", nullptr, S + 20, B + 10, [] { EXPECT_EQ(index_grider_step_is[0], 1); }},
        {"step 7 typed", [] { set_typed_entry_text("7"); }, S + 40, B + 10, [] {
             EXPECT_EQ(index_grider_step_is[0], 6);
             EXPECT_EQ(numeric_postext, 0);
         }},
        {"step 1024 typed", [] { set_typed_entry_text("1024"); }, S + 40, B + 10, [] {
             // The step number is refused but the entry is emptied, the opposite of the grid
             // number above.
             EXPECT_EQ(index_grider_step_is[0], 1);
             EXPECT_EQ(numeric_postext, 0);
         }},
        {"Clear on the step asks for it", [] { index_main_clear = index_enable_edit_Grider = true; }, S + 40, B + 10, [] {
             // Requires edit mode as well as Clear. The case "Clear outside edit" checks that
             // nothing is asked without it.
             EXPECT_TRUE(index_clear_a_grid_step);
             EXPECT_EQ(step_grid_to_clear, 1);
         }},
        {"Clear in range mode asks for the range", [] {
             index_main_clear = index_enable_edit_Grider = to_step_editing_mode[0] = true;
             index_StepTo[0] = 9;
         }, S + 40, B + 10, [] {
             // In range mode the same click files a different request, which carries the end of
             // the range in addition to the step.
             EXPECT_TRUE(index_clear_a_grid_serie_step);
             EXPECT_EQ(index_for_grid_stepto, 9);
         }},
        {"Clear outside edit asks nothing", [] { index_main_clear = true; }, S + 40, B + 10,
         [] { EXPECT_FALSE(index_ask_confirm); }},
        {"Dock stores the stage", [] {
             index_do_dock = index_enable_edit_Grider = true;
             bufferSaisie[3] = 200;
         }, S + 40, B + 10, [] {
             // Channel 3 of the stage lands in element 2, because the grid begins at channel 1 and
             // elements count from 0. The write goes to the current step, and Dock mode ends with
             // it.
             EXPECT_EQ(grid_levels[G][1][2], 200);
             EXPECT_FALSE(index_do_dock);
         }},
        {"play", nullptr, P + 20, B + 10, [] { EXPECT_TRUE(grider_is_playing[0]); }},
        {"play zone's top edge", nullptr, P + 20, B, [] { EXPECT_FALSE(grider_is_playing[0]); }},
        {"autostop", nullptr, P + 80, B + 10, [] { EXPECT_TRUE(grider_autostopmode[0]); }},
        {"seek", [] { index_grider_seek_pos[0] = 8; }, P + 50, B + 10, [] { EXPECT_EQ(index_grider_step_is[0], 8); }},
        {"slave", nullptr, CX + 170, CY + 30, [] { EXPECT_TRUE(grid_player_slave[0]); }},
        {"Count mode", nullptr, CX + 5, CY + 95, [] { EXPECT_TRUE(grider_count_mode[0]); }},
        {"StopPlay mode", nullptr, CX + 5, CY + 135, [] { EXPECT_TRUE(grider_stoplay_mode[0]); }},
        {"GoTo step 12 in edit", [] { index_enable_edit_Grider = true; set_typed_entry_text("12"); }, CX + 170, CY + 77,
         [] { EXPECT_EQ(grid_goto[G][1][1], 11); }},
        {"GoTo step outside edit", [] { set_typed_entry_text("12"); }, CX + 170, CY + 77,
         [] { EXPECT_EQ(grid_goto[G][1][1], -1); }},
        {"StopPlay of the step", [] { index_enable_edit_Grider = true; }, CX + 150, CY + 137,
         [] { EXPECT_TRUE(grid_stoplay[G][1]); }},
        {"Affect ToDock arms Dock mode", nullptr, DX + 85, DY + 15, [] {
             // Notes the player waiting for a dock, 0 being player 1, and arms Dock mode with it.
             // The next case drops both, with -1 for no player.
             EXPECT_EQ(gridplayer_to_affect_is, 0);
             EXPECT_TRUE(index_do_dock);
         }},
        {"a second click disarms it", [] { gridplayer_to_affect_is = 0, index_do_dock = true; }, DX + 85, DY + 15, [] {
             EXPECT_EQ(gridplayer_to_affect_is, -1);
             EXPECT_FALSE(index_do_dock);
         }},
        {"range end not after the step", [] { index_enable_edit_Grider = true; set_typed_entry_text("2"); }, DX + 80,
         DY + 52, [] {
             // A typed 2 is step index 1, the step the player is on. A range has to end after it,
             // so the end stays 0 and the entry is emptied.
             EXPECT_EQ(index_StepTo[0], 0);
             EXPECT_EQ(numeric_postext, 0);
         }},
        {"range end 9", [] { index_enable_edit_Grider = true; set_typed_entry_text("9"); }, DX + 80, DY + 52,
         [] { EXPECT_EQ(index_StepTo[0], 8); }},
        {"CopyTo asks", [] {
             index_enable_edit_Grider = true;
             index_Grid_copyto[0][0] = 3, index_Grid_copyto[0][1] = 4;
         }, DX + 25, DY + 82, [] {
             EXPECT_TRUE(index_for_copy_grid);
             EXPECT_EQ(destination_grid_for_copy, 3);
             EXPECT_EQ(destination_step_for_copy, 4);
             EXPECT_EQ(grid_to_clear, G);
             EXPECT_EQ(step_grid_to_clear, 1);
             // Turns the pending request into the question, so it runs after the click. The stored
             // indexes 1, 1, 3 and 4 read as 2, 2, 4 and 5.
             entetes_confirmation();
             EXPECT_STREQ(string_confirmation, "Copy Grid 2 Step 2 in Grid 4 Step 5?");
         }},
        {"Insert asks", [] { index_enable_edit_Grider = true; index_Grid_copyto[0][1] = 2; }, DX + 80, DY + 82, [] {
             // Insert stays in the same grid, so just the destination step is checked.
             EXPECT_TRUE(index_for_insert_grid);
             EXPECT_EQ(destination_step_for_copy, 2);
         }},
        {"copy-to grid 128", [] { index_enable_edit_Grider = true; set_typed_entry_text("128"); }, DX + 15, DY + 102,
         [] { EXPECT_EQ(index_Grid_copyto[0][0], 0); }},
        {"copy-to step 1023", [] { index_enable_edit_Grider = true; set_typed_entry_text("1023"); }, DX + 60, DY + 102,
         [] { EXPECT_EQ(index_Grid_copyto[0][1], 1022); }},
        {"Speed is CueList", [] { crossfade_speed = 90; }, DX + 50, DY + 122, [] {
             // Linking takes over the cue list's speed at once, in the player and in the MIDI
             // level, rather than at the next speed change.
             EXPECT_TRUE(index_link_speed_crossfade_to_gpl1);
             EXPECT_EQ(grid_crossfade_speed[0], 90);
             EXPECT_EQ(midi_levels[MIDI_GRIDPLAYER1_SPEED], 90);
         }},
        {"player 2 has no Speed is CueList", nullptr, DX + 50, DY + 210 + 122,
         [] { EXPECT_FALSE(index_link_speed_crossfade_to_gpl1); }},
        {"Snap Fader: Dock and 3 typed", [] {
             // Dock mode with a typed number chooses the fader, 3 being index 2. Without Dock
             // mode, as in the next case, the same key copies the fader's output into the step.
             index_enable_edit_Grider = index_do_dock = true;
             set_typed_entry_text("3");
         }, DX + 50, DY + 142, [] {
             EXPECT_EQ(GplSnapFader[0], 2);
             EXPECT_FALSE(index_do_dock);
             EXPECT_EQ(numeric_postext, 0);
         }},
        {"Snap Fader takes the fader's output", [] {
             index_enable_edit_Grider = true;
             GplSnapFader[0] = 5;
             // The second index counts channels from 1, so channel 1 of the fader becomes element
             // 0 of the step.
             FaderDoDmx[5][1] = 77;
         }, DX + 50, DY + 142, [] { EXPECT_EQ(grid_levels[G][1][0], 77); }},
    };
    run_click_cases(cases, [this] { SetUp(); }, [](int px, int py) { press(px, py); });
}

TEST_F(GridWindow, MatrixClicks) {
    const ClickCase cases[] = {
        {"empty cell turns full", [] { index_enable_edit_Grider = true; }, MATRIX_X + 3, MATRIX_Y + 3,
         [] { EXPECT_EQ(grid_levels[G][1][0], 255); }},
        {"a non-zero cell empties", [] {
             // A level that is neither 0 nor 255 must go to 0, so the click empties what is not
             // empty instead of filling it up.
             index_enable_edit_Grider = true;
             grid_levels[G][1][0] = 40;
         }, MATRIX_X + 3, MATRIX_Y + 3, [] { EXPECT_EQ(grid_levels[G][1][0], 0); }},
        {"typed 50 in percent", [] { index_enable_edit_Grider = true; set_typed_entry_text("50"); }, MATRIX_X + 3,
         MATRIX_Y + 3, [] {
             // With dmx_view at 0 the typed 50 is a percentage and is stored as 128.
             EXPECT_EQ(grid_levels[G][1][0], 128);
             EXPECT_EQ(numeric_postext, 0);
         }},
        {"right edge pixel: the row's last cell", [] { index_enable_edit_Grider = true; }, MATRIX_X + 300, MATRIX_Y + 3, [] {
             EXPECT_EQ(grid_levels[G][1][19], 255);
             // Element 20 is the first cell of the next row, where a plain 300 / 15 would have
             // written.
             EXPECT_EQ(grid_levels[G][1][20], 0);
         }},
        {"bottom edge pixel: the last row", [] { index_enable_edit_Grider = true; }, MATRIX_X + 3, MATRIX_Y + 150,
         [] { EXPECT_EQ(grid_levels[G][1][180], 255); }},
        {"past the right edge", [] { index_enable_edit_Grider = true; }, MATRIX_X + 301, MATRIX_Y + 3,
         [] { EXPECT_EQ(grid_levels[G][1][20], 0); }},
        {"outside edit", nullptr, MATRIX_X + 3, MATRIX_Y + 3, [] { EXPECT_EQ(grid_levels[G][1][0], 0); }},
        {"a cell past channel 512 writes nothing", [] {
             // Column 8 of row 21 is element 21 * 24 + 8 = 512, the first cell without a channel.
             index_enable_edit_Grider = true;
             grider_nb_col = grider_nb_row = 24;
             refresh_hauteur_fenetre_grider();
         }, MATRIX_X + 15 * 8 + 3, MATRIX_Y + 15 * 21 + 3, [] {
             EXPECT_EQ(grid_levels[G][1][512], 0);
             // The click still counts as used, even though nothing is written.
             EXPECT_EQ(mouse_released, 1);
         }},
    };
    run_click_cases(cases, [this] { SetUp(); }, [](int px, int py) { press(px, py); });
}

TEST_F(GridWindow, SpeedBarIsADrag) {
    constexpr int BX = 20, BY = BLOCK_Y + 35; // the commands box of player 1
    // The bar gives one speed per pixel from BX. It takes y 30 to 40 and reaches 4 pixels beyond
    // each end, where the value is clamped to 0 or 127. The last three points lie one pixel
    // outside and leave the 64 from SetUp.
    for (auto [px, py, speed] : {std::tuple{BX + 50, BY + 30, 50}, std::tuple{BX + 50, BY + 40, 50},
                                 std::tuple{BX - 4, BY + 35, 0}, std::tuple{BX + 131, BY + 35, 127},
                                 std::tuple{BX - 5, BY + 35, 64}, std::tuple{BX + 50, BY + 29, 64},
                                 std::tuple{BX + 50, BY + 41, 64}}) {
        // Each point needs the speed back at 64, or a miss could not be told from the value of the
        // point before.
        SetUp();
        press(px, py, 3);
        EXPECT_EQ(grid_crossfade_speed[0], speed) << px - BX << "," << py - BY;
    }
    // held over several ticks, the bar follows the pointer
    SetUp();
    press(BX + 30, BY + 35);
    // A click would be marked as used here. A drag must not be, or the bar would stop following
    // after the first pass.
    EXPECT_EQ(mouse_released, 0) << "a drag leaves the click held";
    // Moves the pointer with the button still down and runs another clicking pass without a new
    // press.
    ui_mouse_override(true, X + BX + 100, Y + BY + 35);
    grids_clicking(X, Y);
    EXPECT_EQ(grid_crossfade_speed[0], 100);
    // a slaved player's bar does not move; a linked player 1 takes the cue list's speed
    SetUp();
    grid_player_slave[0] = true;
    press(BX + 30, BY + 35);
    // The pointer at 30 would have set 30, so the 64 shows that the bar ignored it.
    EXPECT_EQ(grid_crossfade_speed[0], 64);
    SetUp();
    index_link_speed_crossfade_to_gpl1 = true;
    crossfade_speed = 20;
    press(BX + 100, BY + 35);
    // The pointer asks for 100, but with the link on the cue list's 20 wins.
    EXPECT_EQ(grid_crossfade_speed[0], 20);
}

TEST_F(GridWindow, LearnAssignsAndDoesNotAct) {
    // id is the control's place in miditable, and untouched tells that the control's normal action
    // did not happen.
    struct Case {
        int px, py, id;
        std::function<bool()> untouched;
    } cases[] = {
        {400 + 20, BLOCK_Y + 10, 1492, [] { return !grider_is_playing[0]; }},
        {400 + 20, BLOCK_Y + 210 + 10, 1493, [] { return !grider_is_playing[1]; }},
        {556, 25, 1473, [] { return index_show_grid_player[1]; }},
        {315 + 70, BLOCK_Y + 10, 1488, [] { return index_grider_step_is[0] == 1; }},
        {315 + 40, BLOCK_Y + 10, 1532, [] { return index_grider_step_is[0] == 1; }},
        {20 + 50, BLOCK_Y + 35 + 35, 1508, [] { return grid_crossfade_speed[0] == 64; }},
        {20 + 5, BLOCK_Y + 35 + 115, 1520, [] { return !grider_seekto_mode[0]; }},
        {220 + 50, BLOCK_Y + 30 + 122, 1540, [] { return !index_link_speed_crossfade_to_gpl1; }},
        {295, BLOCK_Y + 210 + 10, 1481, [] { return index_grider_selected[1] == G; }},
    };
    for (const Case& c : cases) {
        // A fresh state for each control, then learn is armed again, since SetUp turns it off.
        SetUp();
        arm_learn();
        press(c.px, c.py);
        // Column 2 of miditable holds the pitch. The channel sent is 3, so this index has nothing
        // to do with the channel.
        EXPECT_EQ(miditable[2][c.id], 44) << c.id;
        EXPECT_TRUE(c.untouched()) << c.id;
        // Learning uses up the click. That holds for the speed bar too, which as a plain drag
        // would have left it held.
        EXPECT_EQ(mouse_released, 1) << c.id;
    }
    // the painter outlines and names the hovered control
    SetUp();
    arm_learn();
    ui_mouse_override(true, X + 400 + 20, Y + BLOCK_Y + 10);
    paint();
    // The channel and pitch in the text come from the assignment that the first case of the loop
    // made for this key. SetUp does not write miditable, so it is still there.
    EXPECT_STREQ(string_last_midi_id, "Play GridPl.1 selected is Ch: 3 Pitch: 44 Typ: C.Change");
}

// The sequence window places the step box, play keys and commands of player 1 at its own origins.
TEST_F(GridWindow, BoxesServeTheSequenceWindow) {
    window_focus_id = WINDOW_SEQUENCE;
    // The Panel is placed at 0, 0, so these are plain screen coordinates: 20 and 10 into the play
    // keys, the offset the grid window's own play case uses.
    ui_mouse_override(true, 500 + 20, 300 + 10);
    mouse_button = 1;
    mouse_released = 0;
    // Three corners as x and y pairs: step box, play keys and commands.
    constexpr GridPlayerPlaces places{400, 300, 500, 300, 400, 340};
    grid_player_pass(panel_pass(WINDOW_SEQUENCE, 0, 0, PassMode::clicking), 0, places);
    EXPECT_TRUE(grider_is_playing[0]);
    gfx::recorder_clear();
    // No mode is given here, and the texts found below show that the default is painting.
    const Panel painting = panel_pass(WINDOW_SEQUENCE, 0, 0);
    grid_player_pass(painting, 0, places);
    // The player is on step index 1, shown as 2.
    EXPECT_TRUE(gfx::find_text(gfx::recorded(), "2")) << "step 2";
    EXPECT_TRUE(gfx::find_text(gfx::recorded(), "Step Macros"));
    // Searching from the end with position 0 tests for a prefix. The channel and pitch after it
    // depend on what is in miditable, so they are left out.
    EXPECT_EQ(std::string(string_last_midi_id).rfind("Play GridPl.1 selected is Ch:", 0), 0u) << "shown without learn too";
    // an index off the players draws and does nothing
    gfx::recorder_clear();
    // Players are 0 to 3, so 4 is the first index off the end. The recording was cleared just
    // before, so a single drawn command would fail the check.
    grid_player_pass(painting, 4, places);
    EXPECT_EQ(gfx::recorded().cmds.size(), 0u);
}
} // namespace
