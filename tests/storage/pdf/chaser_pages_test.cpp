// The chaser pages: settings, ruler markers, grid cells, track lines, page breaks.
#include "tests/storage/pdf/pdf_fixture.h"

#include "core/tables/effects.h"

namespace {
using lines = std::vector<std::string>;

// Fixture for the chaser pages. Each test fills the global chaser tables, prints through PdfShow
// and reads the result back from rec, either as text in drawing order or as coloured squares
// through cells().
class PdfChasers : public PdfShow {
  protected:
    void SetUp() override {
        PdfShow::SetUp();
        // These tables are global, so without the clearing a level or step operation set by one
        // test would add track lines and cells to the next.
        std::memset(TrackContains, 0, sizeof TrackContains);
        std::memset(TrackTypeIs, 0, sizeof TrackTypeIs);
        std::memset(chaser_step_operation, 0, sizeof chaser_step_operation);
        // With dmx_view at 0 levels print as percentages, so the 255 stored below comes out as
        // 100.
        dmx_view = 0;
    }
    // The marks that are filled squares of one colour.
    std::vector<const pdf_mark*> cells(pdf_colour c) const {
        // The pointers lead into rec.marks and hold only until that vector grows or rec is
        // replaced, so call cells() after printing is finished.
        std::vector<const pdf_mark*> out;
        for (const pdf_mark& m : rec.marks)
            if (m.kind == pdf_mark::rect && m.paint == pdf_paint::fill_and_stroke && m.fill == c)
                out.push_back(&m);
        return out;
    }
};

TEST_F(PdfChasers, AChaserWithLevelsGetsItsOwnPagesSettingsRulerGridAndTracks) {
    specify_who_to_save_PDF[8] = true;
    const int c = 2;
    std::strcpy(chaser_name[c], "Vagues");
    // Fader and dock are stored from zero and printed from one, which turns 999 into the "Fader
    // 1000 Dock 1000" expected below.
    view_chaser_affected_to_fader[c][0] = view_chaser_affected_to_fader[c][1] = 999;
    chaser_begin_step_is[c] = 0;
    // Steps count from zero too: end step 35 is the ruler's "36", and begin step 0 is its "1".
    chaser_end_step_is[c] = 35;
    chaser_way[c] = 1;
    chaser_aller_retour[c] = 1;
    chaser_is_playing[c] = 0;
    chaser_is_in_loop[c] = 1;
    index_slave_chaser_to_accelerometre[c] = 0;
    time_unit[c] = 1;
    chaser_time_mode[c] = 0;
    std::memset(track_is_on[c], 0, sizeof track_is_on[c]);
    for (int t = 0; t < NB_CHASER_TRACKS; t++)
        track_level[c][t] = 127;
    // Eleven channels at full give the eleven "=100" entries that are expected together as one
    // text.
    for (int ch = 1; ch <= 11; ch++)
        TrackContains[c][0][ch] = 255;
    // Track index 2 has no channel levels at all. Its type 1 and its memory 125 are what get it
    // listed, as "Track: 3" holding "Mem. 12.5".
    TrackTypeIs[c][2] = 1;
    TrackHasMem[c][2] = 125;
    // Track index 3, step index 4: the green cell must stand in the row of "Tr:4" and four
    // 12-point columns right of the grid's edge, at 120 + 48 = 168.
    chaser_step_operation[c][3][4] = 2;
    print();
    EXPECT_EQ(rec.find_text("Chasers")->page, 2); // the band alone on a fresh page
    EXPECT_EQ(rec.find_text("CHASER 3")->page, 3);
    const lines after = texts_after("CHASER 3");
    ASSERT_GE(after.size(), 5u);
    EXPECT_EQ(lines(after.begin(), after.begin() + 5),
              (lines{"Description: Vagues", "Time Unit: 1.000000 Time Mode: Time Standard ",
                     "Backward Way , aller-retour mode", "PLAY OFF , LOOP ON",
                     "Chaser last affectation: Fader 1000 Dock 1000 "}));
    // Begin marker above step 1, end marker below step 36, the stay cell in track 4's row.
    const pdf_mark* one = rec.find_text("1");
    const pdf_mark* last = rec.find_text("36");
    // The colour tells the markers apart: orange for the begin step, red for the end step, green
    // for the step operation. The size checks come first because the lines after them index
    // element 0.
    ASSERT_EQ(cells({1, 0.5f, 0}).size(), 1u);
    EXPECT_FLOAT_EQ(cells({1, 0.5f, 0})[0]->x, one->x);
    EXPECT_NEAR(cells({1, 0.5f, 0})[0]->y, one->y + 10, 0.01);
    ASSERT_EQ(cells({1, 0, 0}).size(), 1u);
    EXPECT_FLOAT_EQ(cells({1, 0, 0})[0]->x, last->x);
    EXPECT_NEAR(cells({1, 0, 0})[0]->y, last->y - 16, 0.01);
    ASSERT_EQ(cells({0, 1, 0}).size(), 1u);
    const pdf_mark* track4 = rec.find_text("Tr:4 OFF(127)");
    ASSERT_NE(track4, nullptr);
    EXPECT_NEAR(cells({0, 1, 0})[0]->y, track4->y - 2, 0.01); // the row whose label stands inside it
    EXPECT_FLOAT_EQ(cells({0, 1, 0})[0]->x, 120 + 12 * 4);

    // The 24th ruler row is the last text of the grid, so what follows it is exactly the track
    // list and the page number. Tracks that hold nothing must leave no line in it.
    const lines tracks = texts_after("Tr:24 OFF(127)");
    EXPECT_EQ(
        tracks,
        (lines{"Track: 1  / Description: ",
               "1=100   2=100   3=100   4=100   5=100   6=100   7=100   8=100   9=100   10=100   11=100   ",
               "", "Track: 3  / Description: ", "Contains Mem. 12.5", "page 3"}));
    EXPECT_EQ(rec.pages, 3); // the break after the last chaser opens no page when nothing follows
}

// Section 8 breaks the page after its band even with nothing to draw. The section of flag 9 is
// switched on as well so that something follows and shows where that break leads.
TEST_F(PdfChasers, NoChaserWithLevelsLeavesTheBandAloneOnItsPage) {
    specify_who_to_save_PDF[8] = specify_who_to_save_PDF[9] = true;
    print();
    EXPECT_EQ(rec.pages, 3);
    EXPECT_EQ(rec.find_text("Chasers")->page, 2);
    EXPECT_EQ(rec.find_text("Trichromy")->page, 3); // the next section starts on a fresh page
}

TEST_F(PdfChasers, DmxViewPrintsLevelsAsTheyAre) {
    dmx_view = 1;
    TrackContains[0][0][7] = 255;
    // The chaser is drawn without going through print(), so the test opens the first page itself
    // before drawing on it.
    pdf_document d(rec);
    d.first_page("t", "v");
    draw_pdf_chaser(d, 0);
    EXPECT_NE(rec.find_text("7=255   "), nullptr);
}
} // namespace
