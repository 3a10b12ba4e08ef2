// The memories, channel views and patch sections, read back from the recording back end.
#include "tests/storage/pdf/pdf_fixture.h"

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"

namespace {
using lines = std::vector<std::string>;

// Copies without a length check, so the text and its end mark must fit in the field.
void set_text(char* field, const char* text) {
    std::strcpy(field, text);
}

TEST_F(PdfShow, MemoriesListTitleTextsTimesLinkBangerAndLevels) {
    specify_who_to_save_PDF[0] = true;
    MemoiresExistantes[0] = true;
    // The index is the memory number in tenths: 12 prints as 1.2 and 30 as 3.0.
    MemoiresExistantes[12] = MemoiresExistantes[30] = true;
    MemoiresExclues[12] = true;
    set_text(descriptif_memoires[12], "Entree");
    set_text(annotation_memoires[12], "cour");
    const float times[4] = {1, 2, 3.25f, 4}; // delay in, in, delay out, out
    std::memcpy(Times_Memoires[12], times, sizeof times);
    Links_Memoires[12] = true;
    // The link holds the banger's number counted from 1, so 5 takes its name from index 4.
    Banger_Memoire[12] = 5;
    set_text(bangers_name[4], "Tonnerre");
    // Levels print as percentages of 255: 255 gives 100 and 128 gives 50. Level 1 rounds down to 0
    // but is still listed, because it is not zero in the table.
    Memoires[12][1] = 255;
    Memoires[12][2] = 128;
    Memoires[12][512] = 1;
    Banger_Memoire[30] = 200; // outside 1..127: no name
    print();
    ASSERT_FALSE(texts_after("Memories").empty());
    EXPECT_EQ(texts_after("Memories").front(), "Mem 0.0");
    const lines expected = {
        "Mem 1.2 >>>>> [ MEMORY IS EXCLUDED from CueList ]",
        "Entree cour",
        "Stage: d:3.2  OUT: 4.0  | Memory: d:1.0  IN: 2.0",
        "Link to next Mem ",
        "Banger 5     - Tonnerre",
        "1=100   2=50   512=0   ",
        "Mem 3.0",
        " ",
        "Stage: d:0.0  OUT: 0.0  | Memory: d:0.0  IN: 0.0",
        "Banger 200     - ",
        "", // no levels: the empty line
        "page 1",
    };
    // The first text of a single space is memory 0.0's empty title and annotation joined, so the
    // list starts just after it. The same text under memory 3.0 stays in the list, as the search
    // only turns on once.
    lines after = texts_after(" ");
    after.erase(after.begin(), after.begin() + 2); // memory 0.0's times and empty level line
    EXPECT_EQ(after, expected);

    // Positions: the band under the heading, the title underlined at 50, the levels after a blank line.
    const pdf_mark* band = rec.find_text("Memories");
    EXPECT_FLOAT_EQ(band->y, PDF_A4_HEIGHT - 107);
    const pdf_mark* link = rec.find_text("Link to next Mem ");
    const pdf_mark* levels = rec.find_text("1=100   2=50   512=0   ");
    EXPECT_FLOAT_EQ(link->x, 100);
    EXPECT_NEAR(levels->y, link->y - 36, 0.01); // the banger line, then a blank one
    // The link arrow is told from other strokes by its x of 70.
    size_t arrows = 0;
    for (const pdf_mark& m : rec.marks)
        if (m.kind == pdf_mark::line && m.x == 70) arrows++;
    EXPECT_EQ(arrows, 1u); // one memory linked
}

TEST_F(PdfShow, EighteenLevelsTakeTwoLinesOfElevenAndTheRest) {
    specify_who_to_save_PDF[0] = true;
    // Twelve levels are one more than a line holds, so channel 12 goes alone to the second line.
    for (int c = 1; c <= 12; c++)
        Memoires[0][c] = 255;
    print();
    // Memory 0.0 is the only one the fixture leaves, so this times line is its own and the levels
    // follow directly.
    const lines after = texts_after("Stage: d:0.0  OUT: 0.0  | Memory: d:0.0  IN: 0.0");
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0],
              "1=100   2=100   3=100   4=100   5=100   6=100   7=100   8=100   9=100   10=100   11=100   ");
    EXPECT_EQ(after[1], "12=100   ");
    EXPECT_NEAR(rec.find_text(after[1])->y, rec.find_text(after[0])->y - 24, 0.01); // a blank line between
}

TEST_F(PdfShow, ChannelViewsListTheirChannelsInOrderAndSkipEmptyViews) {
    specify_who_to_save_PDF[1] = true;
    for (int v = 0; v < NB_CHANNEL_VIEWS; v++)
        channel_number_in_View[v] = 0;
    channel_number_in_View[2] = 4;
    set_text(channel_view_Name[2], "Face");
    // Stored out of order on purpose: the section must sort by number, not as text, which would
    // put 100 before 12. The count of 4 set above tells how many entries are read.
    const int listed[4] = {100, 12, 3, 99};
    for (int i = 0; i < 4; i++)
        Channel_View_ROUTING[2][i] = listed[i];
    channel_number_in_View[5] = 0;
    print();
    EXPECT_EQ(texts_after("Channel Views"),
              (lines{"Channel View 3 [4]: Face", "3  -  12  -  99  -  100 - ", "page 1"}));
    EXPECT_FLOAT_EQ(rec.find_text("Channel Views")->y, PDF_A4_HEIGHT - 107); // no memories before it
}

TEST_F(PdfShow, PatchPerChannelsBreaksAfterEightDimmers) {
    specify_who_to_save_PDF[3] = true;
    for (int d = 1; d <= 512; d++)
        Patch[d] = 0;
    // Exactly eight dimmers fill the line. The break comes after the eighth even when no ninth
    // follows, hence the empty text expected after channel 7.
    for (int d = 11; d <= 18; d++)
        Patch[d] = 7;
    // Channel 2 must print before channel 7 although its dimmer number is higher. Its curve index
    // 3 prints as 4.
    Patch[40] = 2;
    curves[40] = 3;
    print();
    EXPECT_EQ(
        texts_after("Patch per channels"),
        (lines{"Channel 2 -> Dim. 40 [4] -",
               "Channel 7 -> Dim. 11 [1] - 12 [1] - 13 [1] - 14 [1] - 15 [1] - 16 [1] - 17 [1] - 18 [1] -",
               "", "page 1"}));
}

TEST_F(PdfShow, PatchPerDimmersListsEveryDimmerFiveToALine) {
    specify_who_to_save_PDF[4] = true;
    for (int d = 1; d <= 512; d++)
        Patch[d] = 0;
    // Unpatched dimmers print as channel 0, so all 512 are listed. At five to a line, 102 full
    // lines leave dimmers 511 and 512 for the last one.
    Patch[512] = 9;
    print();
    const lines after = texts_after("Patch per dimmers");
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after.front(),
              "Dim.1=Ch.0 [1]    Dim.2=Ch.0 [1]    Dim.3=Ch.0 [1]    Dim.4=Ch.0 [1]    Dim.5=Ch.0 [1]    ");
    // The last text of the document is the page number, so the final dimmer line is the one before
    // it.
    EXPECT_EQ(after[after.size() - 2], "Dim.511=Ch.0 [1]    Dim.512=Ch.9 [1]    ");
}
} // namespace
