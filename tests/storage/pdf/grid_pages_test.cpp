// The grid pages: routing, player states, which steps are drawn, cells, levels and step lines.
#include "tests/storage/pdf/pdf_fixture.h"

#include "core/tables/effects.h"

namespace {
using lines = std::vector<std::string>;

// Prints the grid pages into the recorder from known tables. SetUp leaves every level at zero on a
// 20 by 10 grid starting at channel 1, with levels shown as percentages. A test then fills the
// tables, calls print() and reads the result through steps() or the recorded marks.
class PdfGrids : public PdfShow {
  protected:
    void SetUp() override {
        // Must run first: it resets the show and clears every print flag, which would undo the
        // settings below.
        PdfShow::SetUp();
        specify_who_to_save_PDF[11] = true;
        std::memset(grid_levels, 0, sizeof grid_levels);
        grider_nb_col = 20;
        grider_nb_row = 10;
        grider_begin_channel_is = 1;
        dmx_view = 0;
    }
    // The step titles in the order they were drawn, so a comparison checks the order as well as
    // the choice of steps.
    lines steps() const {
        lines out;
        for (const std::string& t : rec.texts())
            if (t.rfind("Step: ", 0) == 0) out.push_back(t);
        return out;
    }
};

TEST_F(PdfGrids, EmptyStepsBesideAStepWithLevelsAreDrawnAsContext) {
    struct row {
        int step; // index
        lines drawn;
    };
    // Titles count from 1: index 4 is "Step: 5", drawn between its neighbours 4 and 6. Index 0 has
    // no step before it, index 1022 gets none after it, and levels in index 1023 alone draw no
    // step, though the grid's title is still printed.
    for (const row& r : {row{4, {"Step: 4", "Step: 5", "Step: 6"}}, row{0, {"Step: 1", "Step: 2"}},
                         row{1022, {"Step: 1022", "Step: 1023"}}, row{1023, {}}}) {
        std::memset(grid_levels, 0, sizeof grid_levels);
        grid_levels[6][r.step][0] = 128;
        // print() adds to the same recorder, so without a fresh one the steps of earlier rows
        // would be counted again.
        rec = pdf_recorder{};
        print();
        EXPECT_NE(rec.find_text("Grid number 7: "), nullptr) << r.step;
        EXPECT_EQ(steps(), r.drawn) << r.step;
    }
}

TEST_F(PdfGrids, StepDrawingsOfOneRowAndTheirCellsAndLines) {
    grid_levels[0][4][0] = 255;  // orange, no text
    grid_levels[0][4][21] = 128; // row 1, column 1: "50"
    grid_levels[0][4][2] = 1;
    // Times print as minutes..seconds: 75.5 becomes "1..15.50" and 1.5 becomes "0..1.50".
    const float times[4] = {0, 1.5f, 2, 75.5f};
    grid_times[0][4].set(times);
    for (int st : {3, 5}) { // the context steps: no macros
        grid_goto[0][st][0] = grid_goto[0][st][1] = -1;
        grid_count[0][st] = 0;
        grid_seekpos[0][st] = -1;
        grid_stoplay[0][st] = false;
    }
    grid_goto[0][4][0] = -1;
    // Goto targets are stored from 0 and print one higher, so -1 and 3 give "Goto:  0 - 4".
    grid_goto[0][4][1] = 3;
    grid_count[0][4] = 0;
    grid_seekpos[0][4] = -1;
    grid_stoplay[0][4] = true;
    print();
    const pdf_mark* s4 = rec.find_text("Step: 4");
    const pdf_mark* s5 = rec.find_text("Step: 5");
    const pdf_mark* s6 = rec.find_text("Step: 6");
    ASSERT_TRUE(s4 && s5 && s6);
    EXPECT_FLOAT_EQ(s4->y, s5->y); // one row
    // Twenty columns of 6 points make 120, plus a gap of 10 between drawings.
    EXPECT_FLOAT_EQ(s5->x - s4->x, 130);
    EXPECT_FLOAT_EQ(s4->x, 20);
    EXPECT_EQ(s4->size, 6);
    const float top = s5->y - 2, left = s5->x; // the drawing of the step with levels
    size_t orange = 0, green = 0;
    for (const pdf_mark& m : rec.marks)
        if (m.kind == pdf_mark::rect && m.paint == pdf_paint::fill_and_stroke) {
            if (m.fill == pdf_colour{1, 0.5f, 0}) {
                orange++;
                EXPECT_FLOAT_EQ(m.x, left);
                EXPECT_FLOAT_EQ(m.y, top - 6);
            } else if (m.fill == pdf_colour{0, 1, 0}) {
                green++;
            }
        }
    EXPECT_EQ(orange, 1u);
    // The cells at 128 and at 1; the latter rounds down to the text "0" but is still filled.
    EXPECT_EQ(green, 2u);
    const pdf_mark* fifty = nullptr; // the routing page has a "50" of its own, at 7 points
    for (const pdf_mark& m : rec.marks)
        if (m.kind == pdf_mark::text && m.words == "50" && m.size == 4) fifty = &m;
    ASSERT_NE(fifty, nullptr);
    EXPECT_FLOAT_EQ(fifty->x, left + 6 + 1);
    EXPECT_FLOAT_EQ(fifty->y, top - 6 - 5);
    const lines after = texts_after("Step: 5");
    ASSERT_GE(after.size(), 7u);
    EXPECT_EQ(lines(after.begin(), after.begin() + 7),
              (lines{"0", "50", " IN 0..1.50", "d. 0..2.00 OUT 1..15.50", "Goto:  0 - 4", "[ STOP PLAY ]",
                     "Step: 6"}));
    // Ten rows of 6 points end at top - 60, and the first line of text sits 10 points lower.
    EXPECT_NEAR(rec.find_text(" IN 0..1.50")->y, top - 54 - 6 - 10, 0.01);
}

TEST_F(PdfGrids, ConfigurationPlayersAndRoutingWithoutAnyGrid) {
    grider_nb_col = 3;
    grider_nb_row = 2;
    grider_begin_channel_is = 10;
    grid_levels[127][0][0] = 255; // grid 128: never printed
    print();
    EXPECT_EQ(steps(), lines{});
    EXPECT_EQ(rec.find_text("Grid number 128: "), nullptr);
    for (const char* t :
         {"Channels Configuration Grid:", "Starting Channel: 10", "GRIDPLAYER 4:   ", "10", "15"})
        EXPECT_NE(rec.find_text(t), nullptr) << t;
    int linked = 0;
    for (const std::string& t : rec.texts())
        linked += t.find("CuelistSpeed is linked") != std::string::npos;
    EXPECT_EQ(linked, 1);
    EXPECT_EQ(rec.find_text("15")->size, 7);
    // Channel 15 is five after 10, so with three columns it falls in the second row, third column.
    EXPECT_FLOAT_EQ(rec.find_text("15")->x, 104 + 32);
    EXPECT_EQ(rec.pages, 1); // the forced break after the routing opens no page when nothing follows
    specify_who_to_save_PDF[12] = true;
    rec = pdf_recorder{};
    print();
    EXPECT_EQ(rec.find_text("MOVER")->page, 2) << "the forced break after the routing";
}

TEST_F(PdfGrids, DmxViewShowsTheLevelItself) {
    dmx_view = 1;
    grid_levels[0][0][0] = 128;
    print();
    // The same 128 prints as "50" when dmx_view is 0.
    EXPECT_NE(rec.find_text("128"), nullptr);
}
} // namespace
