// The echo preset blocks and the draw preset pages.
#include "tests/storage/pdf/pdf_fixture.h"

#include <cmath>

#include "core/tables/motion.h"

namespace {
using lines = std::vector<std::string>;

// Covers the mix of numbering in one block: preset index 1 prints as 2 and channel position 9 as
// 10, while pointing fader 12 is printed as stored.
TEST_F(PdfShow, EveryEchoPresetIsListedWithItsStoredValues) {
    specify_who_to_save_PDF[13] = true;
    echo_pointing_fader_num[1] = 12;
    echo_is_echo_mode[1] = true;
    echo_channel_manipulate_mode[1] = true;
    echo_grid_channel_position[1] = 9;
    echo_global_params[1][0] = 0.5f;
    echo_global_params[1][1] = 1;
    echo_global_params[1][2] = 0.25f;
    print();
    const lines after = texts_after("Echo Preset: 2");
    ASSERT_GE(after.size(), 6u);
    // The sixth text is already the next preset's title, which fixes the block at five lines after
    // its own title.
    EXPECT_EQ(
        lines(after.begin(), after.begin() + 6),
        (lines{"Pointing Fader: 12", "Echo Mode is /ON ", "ChanMode is CH/GROUND", "Channel position is: 10 ",
               "Gravity: 0.50     Mass: 1.00     Energy:0.25 ", "Echo Preset: 3"}));
    // Presets that no test value touched are listed too, up to the 24th.
    EXPECT_NE(rec.find_text("Echo Preset: 24"), nullptr);
}

// Covers the size limits, the order of the cells and the scale of the drawing. The first preset
// carries a filled and routed cell, the second a dense grid, and the last a size outside the
// drawable range.
TEST_F(PdfShow, DrawPresetsGetAPageEachWithCellsToScale) {
    specify_who_to_save_PDF[14] = true;
    std::memset(draw_preset_levels, 0, sizeof draw_preset_levels);
    std::memset(draw_preset_channel_routing, 0, sizeof draw_preset_channel_routing);
    // Column count, then row count. The last pair, 0 by 99, must come out as "Col: 1 Row: 20".
    const int sizes[NB_DRAW_PRESETS][2] = {{6, 4}, {25, 20}, {1, 1}, {1, 1}, {1, 1}, {0, 99}};
    std::memcpy(draw_preset_parameters, sizes, sizeof sizes);
    draw_brush_type[0] = 2;
    draw_mode[0] = 1;
    // Cells are numbered along the rows of the preset's own width: with 6 columns, 1 * 6 + 1 = 7.
    draw_preset_levels[0][7] = 1.0f; // row 1, column 1
    draw_preset_channel_routing[0][7] = 33;
    print();
    EXPECT_EQ(rec.find_text("DRAW")->page, 2); // a forced break opens the section
    for (int p = 0; p < NB_DRAW_PRESETS; p++) {
        const pdf_mark* title = rec.find_text("Draw Matrix: " + std::to_string(p + 1));
        ASSERT_NE(title, nullptr) << p;
        // The band shares page 2 with the first preset, so preset index p stands on page 2 + p.
        EXPECT_EQ(title->page, 2 + p) << p;
    }
    EXPECT_EQ(texts_after("Draw Matrix: 1").front(), "Col: 6 Row: 4");
    EXPECT_NE(rec.find_text("Draw MODE: ERASE ( Soustractiv )"), nullptr);
    EXPECT_NE(rec.find_text("GRIDPLAYER + CLEAR selected"), nullptr);
    EXPECT_NE(rec.find_text("Col: 1 Row: 20"), nullptr); // held to the drawable sizes
    // Keeps the first filled rectangle only; the !filled test stops later ones from replacing it.
    // It has to be the cell at full level, as the other levels are zero.
    const pdf_mark* filled = nullptr;
    for (const pdf_mark& m : rec.marks)
        if (m.kind == pdf_mark::rect && m.paint == pdf_paint::fill_and_stroke && !filled) filled = &m;
    ASSERT_NE(filled, nullptr);
    // For a rectangle x2 and y2 are its width and height, not a second corner.
    EXPECT_NEAR(filled->x2, 76.67, 0.01);
    EXPECT_NEAR(filled->y2, 89.17, 0.01);
    EXPECT_NEAR(filled->fill.r, 0.24, 1e-5);
    EXPECT_NEAR(filled->fill.g, 0.84, 1e-5);
    // The drawing starts at x = 100, so a cell in column 1 begins one cell width further right.
    EXPECT_NEAR(filled->x, 100 + 76.67, 0.01);
    const pdf_mark* routed = rec.find_text("33");
    ASSERT_NE(routed, nullptr);
    // The routed channel's number sits 4 points inside the left edge of the same cell.
    EXPECT_NEAR(routed->x, 104 + 76.67, 0.01);
    EXPECT_EQ(routed->size, 4);
    // The second preset's cells: 22 x 21 pixels.
    for (const pdf_mark& m : rec.marks)
        if (m.kind == pdf_mark::line && m.page == 3 && m.y == m.y2 && m.x == 100) {
            // One cell is 22 pixels * 5/6 = 18.33 points wide, so a line across 25 columns is
            // about 458 points long. The first cell above keeps the same scale: 92 pixels * 5/6 =
            // 76.67.
            EXPECT_NEAR(m.x2 - m.x, 25 * 18.33, 0.1);
            break;
        }
}
} // namespace
