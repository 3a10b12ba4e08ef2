// The gel catalogue from small files of its own, the gel list's search, rows, brand and scrolling,
// the transmission, and the catalogue the console ships.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/tables/core.h"
#include "faders/colour.h"
#include "core/tables/faders.h"
#include "core/report.h"
#include "core/status.h"
#include "core/typed_entry.h"
#include "not_a_file.h"

namespace fs = std::filesystem;

namespace {

// Drives the gel code through the global tables it shares with the rest of the console. A test
// writes a catalogue into a temporary directory, loads it, then reads back the tables, the current
// colour, the typed entry, the last-order string or the report. Those globals outlive a test, so
// the fixture resets the ones the gel code starts from and points mondirectory at the directory
// before anything is loaded. Brands are indexed 0 Lee, 1 Rosco, 2 GamColor, 3 Apollo, and a slot
// is a gel's place within its brand, counted from 0.
class Gels : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        dir = fs::temp_directory_path() / ("olux_gels_" + std::to_string(::getpid()));
        fs::create_directories(dir / "ressources");
        std::snprintf(mondirectory, sizeof mondirectory, "%s/", dir.c_str());
        clear_catalogue();
        clear_report_string();
        idf = 0;
        index_use_transmission = false;
        index_gel_type_selected = 0;
        std::memset(gel_position, 0, sizeof gel_position);
        call_ref_number = 0;
        dock_color_selected = 0;
        reset_numeric_entry();
        string_Last_Order[0] = '\0';
    }
    void TearDown() override {
        fs::remove_all(dir);
        mondirectory[0] = '\0';
        clear_catalogue();
        index_use_transmission = false;
        reset_numeric_entry();
    }
    // Zeroing gives every slot reference 0, which the tests read as "nothing was loaded here".
    static void clear_catalogue() {
        std::memset(refs_of_gels, 0, sizeof refs_of_gels);
        std::memset(name_of_gels, 0, sizeof name_of_gels);
        std::memset(rvb_of_gels, 0, sizeof rvb_of_gels);
        std::memset(gel_transimission, 0, sizeof gel_transimission);
    }
    void load(const std::string& text) {
        // Binary mode keeps the \r\n cases byte for byte. The stream is a temporary, so it is
        // flushed and closed at the end of this statement, before the loader opens the file.
        std::ofstream(dir / "ressources" / "gel_list_num_order.txt", std::ios::binary) << text;
        load_gel_list_numerical();
    }
    // Fills the entry as keystrokes would, without a terminator: numeric_postext alone gives its
    // length. The text must fit in numeric.
    static void type(const char* text) {
        reset_numeric_entry();
        for (const char* p = text; *p; p++) numeric[numeric_postext++] = *p;
    }
    static void expect_colour(int r, int g, int b) {
        EXPECT_EQ(my_red, r);
        EXPECT_EQ(my_green, g);
        EXPECT_EQ(my_blue, b);
    }
};

} // namespace

TEST_F(Gels, LinesFillTheirBrandsSlotsInFileOrder) {
    load("before any brand 1 x 2 3 4\n"
         "Rosco\t27\tMedium_Red\t200\t30\t40\t12.5\n"
         "Lee 101 Yellow 255 250 0\n"
         "Rosco 28 Broken\n"        // too few fields: no slot
         "\n"
         "Rosco 29 Loud 999 -4 10 50\n" // components held in 0..255
         "Rosco 30 Bad x1 2 3\n"    // a number that does not read: no slot
         "GamColor 5 Pale 1 2 3 nan\n"
         "Apollo 7 Blue_Crlf 1 2 3 40\r\n"
         "Lee 102 " + std::string(120, 'N') + " 1 2 3\n"
         "Lee 103 " + std::string(300, 'L') + " 1 2 3\n" // longer than a line: cut, no slot
         "Lee 104 After_The_Long_Line 4 5 6\n");
    EXPECT_EQ(refs_of_gels[1][0], 27);
    EXPECT_STREQ(name_of_gels[1][0], "Medium_Red");
    EXPECT_EQ(rvb_of_gels[1][0][0], 200);
    EXPECT_EQ(rvb_of_gels[1][0][1], 30);
    EXPECT_EQ(rvb_of_gels[1][0][2], 40);
    EXPECT_FLOAT_EQ(gel_transimission[1][0], 12.5f);
    EXPECT_EQ(refs_of_gels[0][0], 101) << "brands interleaved keep their own numbering";
    EXPECT_FLOAT_EQ(gel_transimission[0][0], -1.0f) << "six fields: no transmission";
    // Rosco 28 took no slot, so 29 follows 27 directly in slot 1; Rosco 30 is dropped too, which
    // leaves slot 2 empty.
    EXPECT_EQ(refs_of_gels[1][1], 29);
    EXPECT_EQ(rvb_of_gels[1][1][0], 255);
    EXPECT_EQ(rvb_of_gels[1][1][1], 0);
    EXPECT_EQ(refs_of_gels[1][2], 0);
    EXPECT_FLOAT_EQ(gel_transimission[2][0], -1.0f) << "not a number";
    EXPECT_STREQ(name_of_gels[3][0], "Blue_Crlf");
    EXPECT_FLOAT_EQ(gel_transimission[3][0], 40.0f);
    EXPECT_EQ(std::strlen(name_of_gels[0][1]), 95u) << "names cut to 95 characters";
    EXPECT_EQ(refs_of_gels[0][2], 104) << "the rest of the long line is not a line of its own";
    // Lee holds 101, 102 and 104. Had 103 been stored, 104 would have moved to slot 3.
    EXPECT_EQ(refs_of_gels[0][3], 0);
    EXPECT_STREQ(string_save_load_report[0], "-") << "no error";
}

TEST_F(Gels, NumbersPastTheIntRangeAreHeldNotWrapped) {
    // Kept to 32 bits, 4294967297 would wrap to 1, 4294967296 to 0 and -4294967041 to 255, so each
    // expected value differs from its wrapped one.
    load("Lee 4294967297 Wide 4294967296 -4294967041 12\n");
    EXPECT_EQ(refs_of_gels[0][0], INT_MAX); // not reference 1
    EXPECT_EQ(rvb_of_gels[0][0][0], 255);
    EXPECT_EQ(rvb_of_gels[0][0][1], 0);
    EXPECT_EQ(rvb_of_gels[0][0][2], 12);
}

TEST_F(Gels, EnddataEndsTheCatalogueWithOrWithoutItsLineEnd) {
    for (const char* end : {"ENDDATA\n", "ENDDATA\r\n", "ENDDATA"}) {
        clear_catalogue();
        // The bare ENDDATA gets no line after it, as the text would join it and make another word.
        load(std::string("Lee 1 One 1 1 1\n") + end + (std::strchr(end, '\n') ? "Lee 2 Two 2 2 2\n" : ""));
        EXPECT_EQ(refs_of_gels[0][0], 1);
        EXPECT_EQ(refs_of_gels[0][1], 0) << "nothing after " << end;
    }
}

TEST_F(Gels, ABrandKeepsItsFirstTenThousandLines) {
    std::ostringstream text;
    // Line i lands in slot i - 1, so the last slot holds reference NB_GELS_PER_BRAND and the loop
    // writes one line too many.
    for (int i = 1; i <= NB_GELS_PER_BRAND + 1; i++) text << "Lee " << i << " G 1 2 3\n";
    text << "Rosco 55 Next 9 9 9\n";
    load(text.str());
    EXPECT_EQ(refs_of_gels[0][NB_GELS_PER_BRAND - 1], NB_GELS_PER_BRAND);
    EXPECT_EQ(refs_of_gels[1][0], 55) << "the 10,001st line fills nothing; other brands go on";
}

TEST_F(Gels, TransmissionScalesTheColour) {
    load("Lee 1 Half 200 100 0 50\n"
         "Lee 2 Full 255 128 7 100\n"
         "Lee 3 None 255 128 7 0\n"
         "Lee 4 NotGiven 90 80 70\n"
         "Lee 5 Over 200 100 0 150\n"
         "Lee 6 HalfOf255 255 255 255 50\n");
    // Each component is multiplied by transmission / 100, cut to a whole number and held at 255:
    // 255 x 50 / 100 = 127.5 gives 127, and 200 x 150 / 100 = 300 gives 255. A missing
    // transmission (-1) leaves the colour as it is, while a real 0 gives black.
    const struct {
        int slot, r, g, b;
    } cases[] = {{0, 100, 50, 0}, {1, 255, 128, 7}, {2, 0, 0, 0}, {3, 90, 80, 70}, {4, 255, 150, 0}, {5, 127, 127, 127}};
    index_use_transmission = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        report_gels_to_rvb_trichro(0, c.slot);
        expect_colour(c.r, c.g, c.b);
    }
    index_use_transmission = false;
    report_gels_to_rvb_trichro(0, 0);
    expect_colour(200, 100, 0);
    EXPECT_STREQ(string_Last_Order, ">>Gel list Called Position 0 / ref 1");
    // Brand 4 and slot NB_GELS_PER_BRAND are each one past the end; both calls must leave the
    // colour alone.
    report_gels_to_rvb_trichro(4, 0);
    report_gels_to_rvb_trichro(0, NB_GELS_PER_BRAND);
    expect_colour(200, 100, 0);
}

TEST_F(Gels, ReferenceSearchFindsTheLowestSlotOfTheShownBrand) {
    load("Lee 10 A 1 1 1\nRosco 27 R 5 6 7\nRosco 27 Twice 8 8 8\nRosco 40 S 9 9 9\n");
    index_gel_type_selected = 1;
    type("27");
    gel_reference_search();
    EXPECT_EQ(gel_position[1], 0);
    expect_colour(5, 6, 7);
    EXPECT_EQ(call_ref_number, 27);
    EXPECT_EQ(numeric_postext, 0) << "found: the entry is cleared";
    type("40");
    gel_reference_search();
    // gel_position holds the slot shown in the first row: 40 is Rosco's third line, hence 2.
    EXPECT_EQ(gel_position[1], 2) << "the gel moves to the first row";
    type("10");
    gel_reference_search();
    EXPECT_EQ(gel_position[1], 2) << "10 is Lee's, not Rosco's";
    EXPECT_EQ(numeric_postext, 0) << "not found: cleared all the same";
    // Searchable references run from 1 to 9999. Other entries are refused before the search and
    // stay typed, unlike a valid number that is not found.
    for (const char* outside : {"0", "10000", "-3", "abc", "99999999999999999999"}) {
        type(outside);
        gel_reference_search();
        EXPECT_EQ(numeric_postext, static_cast<int>(std::strlen(outside))) << outside << ": the entry stays";
        EXPECT_EQ(gel_position[1], 2);
    }
}

TEST_F(Gels, RowsBrandsAndScrolling) {
    load("Apollo 300 A0 10 20 30\nApollo 301 A1 40 50 60\n");
    for (int expected : {1, 2, 3, 0, 1}) {
        gel_brand_next();
        EXPECT_EQ(index_gel_type_selected, expected);
    }
    index_gel_type_selected = 3;
    // The slot is the row plus the brand's gel_position, here 1 + 0.
    gel_row_click(1);
    EXPECT_EQ(call_ref_number, 301);
    expect_colour(40, 50, 60);
    EXPECT_STREQ(string_Last_Order, ">>Gel list Called Position 1 / ref 301");

    gel_list_on();
    EXPECT_EQ(gel_position[3], 10);
    gel_list_back();
    EXPECT_EQ(gel_position[3], 0) << "back down to the first slot";
    gel_list_back();
    EXPECT_EQ(gel_position[3], 0);
    gel_list_on();
    gel_list_on();
    gel_list_back();
    EXPECT_EQ(gel_position[3], 10);
    EXPECT_EQ(gel_position[0], 0) << "each brand scrolls on its own";
    // A page is 10 slots, so 9989 + 10 lands exactly on the last slot, 9999, and a further page
    // stays there.
    gel_position[3] = 9989;
    gel_list_on();
    EXPECT_EQ(gel_position[3], 9999);
    gel_list_on();
    EXPECT_EQ(gel_position[3], 9999);
    string_Last_Order[0] = '\0';
    gel_row_click(1); // slot 10000: beyond the brand
    gel_row_click(30);
    // 9999 - 1 is slot 9998, inside the brand, yet a negative row must still do nothing.
    gel_row_click(-1);
    EXPECT_STREQ(string_Last_Order, "");
    index_gel_type_selected = 9; // out of range: taken as the first brand
    gel_brand_next();
    EXPECT_EQ(index_gel_type_selected, 1);
}

TEST_F(Gels, AMissingCatalogueIsReportedAndStaysInTheReport) {
    // No catalogue has been written, so the open fails.
    load_gel_list_numerical();
    EXPECT_STREQ(string_save_load_report[0], "Error opening gel_list_num_order.txt");
    EXPECT_TRUE(b_report_error[0]);
    std::ifstream log(dir / "log_file.txt");
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("Error opening gel_list_num_order.txt"), std::string::npos);

    // the start-up show load empties the report: the line comes back after it
    clear_report_string();
    // Starting at 3 shows that the message goes to the current report line and moves idf on.
    idf = 3;
    report_gel_list_error();
    EXPECT_STREQ(string_save_load_report[3], "Error opening gel_list_num_order.txt");
    EXPECT_TRUE(there_is_an_error_on_save_load);
    EXPECT_EQ(idf, 4);

    load("Lee 1 One 1 1 1\n");
    clear_report_string();
    report_gel_list_error();
    // clear_report_string leaves idf alone, so an unchanged 4 means that no line was added.
    EXPECT_EQ(idf, 4) << "read this time: nothing to say";
    EXPECT_FALSE(there_is_an_error_on_save_load);
}

// A catalogue that is a named pipe held start-up in its opening, and /dev/zero was read for ever
// (a line without end, then the next): each is refused at once, said as a missing one is, and
// the log gives its name and why.
TEST_F(Gels, ACatalogueThatIsNoFileIsRefusedAtOnce) {
    const std::string path = (dir / "ressources" / "gel_list_num_order.txt").string();
    for (const NotAFile& k : not_files) {
        SCOPED_TRACE(k.kind);
        ASSERT_TRUE(make_not_a_file(path, k));
        const auto said = report_of_read([] { load_gel_list_numerical(); });
        // The result is empty when the load hangs, so it must be checked before it is
        // dereferenced.
        ASSERT_TRUE(said) << "the load did not return";
        EXPECT_EQ(*said, "Error opening gel_list_num_order.txt (marked)");
        std::ifstream log(dir / "log_file.txt");
        const std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        // Searching for both lines as one string also checks that the reason comes directly before
        // the error.
        EXPECT_NE(all.find(refused_line(path, k) + "\nError opening gel_list_num_order.txt\n"), std::string::npos)
            << all;
    }
}

TEST_F(Gels, TheShippedCatalogueHasEveryBrand) {
    const char* source = std::getenv("OMBRELUX_SOURCE_DIR");
    // The variable must name the source tree; without it the test fails rather than being skipped.
    ASSERT_NE(source, nullptr);
    fs::copy_file(fs::path(source) / "data/ressources/gel_list_num_order.txt", dir / "ressources/gel_list_num_order.txt");
    load_gel_list_numerical();
    EXPECT_STREQ(string_save_load_report[0], "-");
    for (int brand = 0; brand < NB_GEL_BRANDS; brand++) {
        // Only slot 0 is checked: slots fill from the front, so an empty one means the brand
        // loaded nothing.
        EXPECT_GT(refs_of_gels[brand][0], 0) << "brand " << brand;
        EXPECT_NE(name_of_gels[brand][0][0], '\0');
    }
}
