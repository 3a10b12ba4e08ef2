// The import and export browser's kinds and lists, the ASCII cue file out and in, the second
// dialect and the Morvenal folder: real files in a program folder of the test's own.
#include "storage_fixture.h"

#include <vector>

#include "core/tables/channels.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "storage/exchange/exchange.h"
#include "storage/import_export.h"
#include "core/file_layer.h"
#include "commands/confirmed_operations.h"
#include "core/status.h"
#include "not_a_file.h"

// Hands over the export text as a string, so tests can search it or feed it back to an importer
// without choosing a file name.
std::string ascii_cue_text();

namespace {

// Fixture for the tests that need real files: each one starts with its own import_export tree and
// a reset show. The base SetUp has to run first because root is used straight after it.
class Exchange : public ProgramFolder {
public:
    void SetUp() override {
        ProgramFolder::SetUp();
        // Parents stand before their sub-folders, since mkdir creates one level at a time.
        for (const char* d : {"/import_export", "/import_export/ascii", "/import_export/pdf", "/import_export/plot",
                              "/import_export/morv"})
            mkdir((root + d).c_str(), 0755);
        reset_show();
    }
    std::string ascii(const std::string& name) const { return root + "/import_export/ascii/" + name; }
    // The importers and the exporter take no argument and find their file through this shared
    // name, so it must be set before any of them runs. A name too long for the array is cut to
    // fit.
    static void choose(const char* name) { std::snprintf(importfile_name, sizeof importfile_name, "%s", name); }
    // Writes the text into the ascii folder, chooses it and runs the importer, whose result is
    // handed back: 0 means the file was read. The second dialect uses the same folder, so
    // do_Alq_import can be passed as run.
    int import_text(const char* name, const std::string& text, int (*run)() = do_ASCII_import) {
        write_file(ascii(name), text);
        choose(name);
        return run();
    }
    static std::vector<std::string> listed() {
        std::vector<std::string> v;
        for (auto& e : list_import_files)
            if (e[0]) v.emplace_back(e);
        return v;
    }
};

// The show of the export example: memory 1.0 "intro", dimmers 1 and 2 on channel 1, one dock.
void example_show() {
    // Memories are indexed by cue number times ten, so cue 1.0 is entry 10. Entry 0 is switched
    // off to make CUE 1.0 the first cue of the export. Of the times, index 1 is written as UP and
    // index 3 as DOWN.
    MemoiresExistantes[0] = false;
    MemoiresExistantes[10] = true;
    std::snprintf(descriptif_memoires[10], MEMORY_TEXT_SIZE, "intro");
    Times_Memoires[10][1] = 3.0f;
    Times_Memoires[10][3] = 5.0f;
    Memoires[10][1] = 255;
    Memoires[10][12] = 128;
    // Clears the whole patch first; otherwise the straight patch left by a reset would add its own
    // entries to the PATCH lines.
    for (int d = 0; d <= LAST_CHANNEL; d++) Patch[d] = 0;
    Patch[1] = Patch[2] = 1;
    DockTypeIs[0][0] = DOCK_CHANNELS;
    FaderDockContains[0][0][3] = 255;
    for (float& t : time_per_dock[0][0]) t = 0;
}

TEST_F(Exchange, KindOfTheChosenName) {
    // A name of 71 characters whose dot has nothing behind it: it counts as having no known
    // extension and falls to the Morvenal kind.
    const std::string long_dotted = std::string(70, 'n') + ".";
    struct Case {
        std::string name;
        int kind;
        const char* view;
        // The odd rows pin down the matching: show.ALQ is the alq kind but show.Alq is not, and
        // notes.txt.pdf is ascii although it ends in .pdf, while the harmless dots of a.b.pdf do
        // not hide its ending.
        const char* listed_folder; // a file of that folder shows in the list
    } cases[] = {
        {"show.asc", 0, ">> ascii file", "ascii"},   {"show.TXT", 0, ">> ascii file", "ascii"},
        {"show.ascii", 0, ">> ascii file", "ascii"}, {"show.ALQ", 2, ">> ascii alq file", "ascii"},
        {"show.Alq", 1, ">> morvenal", "morv"},      {"notes.txt.pdf", 0, ">> ascii file", "ascii"},
        {"a.b.pdf", 3, ">> PDF file", "pdf"},        {"../x.asc", 0, ">> ascii file", "ascii"},
        {long_dotted, 1, ">> morvenal", "morv"},
    };
    // One marker file per folder, named after it, so the list itself proves which folder was
    // scanned.
    for (const char* d : {"ascii", "pdf", "morv"}) write_file(root + "/import_export/" + d + "/in_" + d, "");
    for (const Case& c : cases) {
        choose(c.name.c_str());
        check_import_type();
        EXPECT_EQ(index_export_choice, c.kind) << c.name;
        EXPECT_STREQ(string_typeexport_view, c.view) << c.name;
        // The sum is 1 when a single kind flag is set, which also catches a flag left over from
        // the row before.
        EXPECT_EQ(isASCII + isMorv + isAlq + isPdf, 1) << c.name;
        const std::vector<std::string> l = listed();
        EXPECT_EQ(l, (std::vector<std::string>{"..", std::string("in_") + c.listed_folder})) << c.name;
    }
    // A sub-folder name lists it and keeps the kind; ".." goes back to the top.
    line_import = 40;
    choose("..");
    check_import_type();
    EXPECT_EQ(listed(), (std::vector<std::string>{"..", "ascii", "morv", "pdf", "plot"}));
    EXPECT_EQ(line_import, 0);
    // The five entries of the top folder must still be listed afterwards; entering ascii would
    // have left two, the parent entry and in_ascii.
    index_is_saving = true; // nothing while a save runs
    choose("ascii");
    check_import_type();
    index_is_saving = false;
    EXPECT_EQ(listed().size(), 5u);
}

TEST_F(Exchange, ListsInByteOrderWithoutOverlongNames) {
    for (const char* n : {"b.asc", "A.asc", "a.asc", "-x.txt"}) write_file(ascii(n), "");
    write_file(ascii(std::string(72, 'z')), "");
    scan_importfolder("ascii");
    // By byte value '-' is 0x2D, 'A' 0x41 and 'a' 0x61, so capitals come before small letters. The
    // parent entry leads regardless, as '.' (0x2E) would sort after '-'. The 72-character name is
    // left out rather than cut.
    EXPECT_EQ(listed(), (std::vector<std::string>{"..", "-x.txt", "A.asc", "a.asc", "b.asc"}));
    // Candidates for the saves list: folders count, but the one starting with a dot and the plain
    // file a_file must not appear, and there is no parent entry here.
    for (const char* n : {"v1.2", "show", ".show.new", "last_save"}) mkdir(show(n).c_str(), 0755);
    write_file(show("a_file"), "");
    scan_savesfolder();
    std::vector<std::string> shows;
    for (auto& e : list_save_files)
        if (e[0]) shows.emplace_back(e);
    EXPECT_EQ(shows, (std::vector<std::string>{"last_save", "show", "v1.2"}));
}

TEST_F(Exchange, ExportWritesTheExampleBytes) {
    example_show();
    choose("show.asc");
    ASSERT_EQ(do_ASCII_export(), 0);
    // Compared byte for byte, including the space after the last entry of a CHAN, PATCH or time
    // line. Levels are hexadecimal, so 255 is Hff and 128 is H80; a memory without a link gives
    // $$WAIT 0.
    const char* lines[] = {"MANUFACTURER OMBRELUX", ombrelux_version, "IDENT 3.0", "CLEAR ALL", "", "CLEAR CUES", "",
                           "CUE 1.0", "TEXT intro", "DOWN 5.0 0.0 ", "UP 3.0 0.0 ", "$$WAIT 0",
                           "CHAN 1/Hff 12/H80 ", "", "CLEAR PATCH", "", "PATCH 1  1<1@100  1<2@100 ", "",
                           "CLEAR SUBMASTERS", "SUB 1", "UP 0.0", "DOWN 0.0", "CHAN 3/Hff ", "", "", "ENDDATA"};
    std::string expected;
    for (const char* l : lines) expected += std::string(l) + "\n";
    expected.pop_back(); // no line end after ENDDATA
    EXPECT_EQ(read_file(ascii("show.asc")), expected);
}

TEST_F(Exchange, ExportPatchLinesAndDockKinds) {
    example_show();
    for (int d = 1; d <= 7; d++) Patch[d] = d; // seven entries: the seventh opens a line
    // Entries are sorted by channel, then dimmer: 5 and 9 join dimmer 3 on channel 3, ahead of
    // dimmer 4. That makes six entries on the first line and leaves 6 and 7 for the second.
    Patch[5] = Patch[9] = 3;
    DockTypeIs[1][0] = DOCK_CHASER;
    // Gives the chaser dock a level, so its absence from the export comes from its kind and not
    // from being empty.
    FaderDockContains[1][0][4] = 10;
    // Entry 125 must print as CUE 12.5, and its link as $$WAIT 0.1, the value that brings the link
    // back on import.
    MemoiresExistantes[125] = Links_Memoires[125] = true;
    const std::string t = ascii_cue_text();
    EXPECT_NE(t.find("PATCH 1  1<1@100  2<2@100  3<3@100  3<5@100  3<9@100  4<4@100 \n"
                     "PATCH 1  6<6@100  7<7@100 \n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("\nCUE 12.5\n"), std::string::npos);
    EXPECT_NE(t.find("$$WAIT 0.1\n"), std::string::npos);
    EXPECT_EQ(t.find("SUB 2\n"), std::string::npos); // the chaser dock of fader 2
}

TEST_F(Exchange, OwnExportComesBackWhole) {
    example_show();
    // Gives every channel a level from 1 to 255, never 0: channel 254 gets 255, channel 255 starts
    // again at 1. A channel lost on the way out or in would therefore show up as 0.
    for (int c = 1; c <= LAST_CHANNEL; c++) Memoires[123][c] = static_cast<uint8_t>(c % 255 + 1);
    MemoiresExistantes[123] = Links_Memoires[123] = true;
    Times_Memoires[123][1] = 1.5f;
    // Submasters run through the 48 faders of one dock row before the next: 5 * 48 + 47 + 1 = 288,
    // the highest number accepted.
    FaderDockContains[47][5][512] = 7; // submaster 288
    DockTypeIs[47][5] = DOCK_CHANNELS;
    time_per_dock[47][5][3] = 2.0f;
    std::string text = ascii_cue_text();
    // The same file as a CR LF one.
    std::string crlf;
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    for (const std::string& file : {text, crlf}) {
        // Without this reset the second pass would find the values of the first and prove nothing
        // about the CR LF file.
        reset_show();
        ASSERT_EQ(import_text("back.asc", file), 0);
        EXPECT_TRUE(MemoiresExistantes[10] && MemoiresExistantes[123]);
        EXPECT_STREQ(descriptif_memoires[10], "intro");
        EXPECT_EQ(Times_Memoires[10][1], 3.0f);
        EXPECT_EQ(Times_Memoires[10][3], 5.0f);
        EXPECT_FALSE(Links_Memoires[10]);
        EXPECT_TRUE(Links_Memoires[123]);
        for (int c = 1; c <= LAST_CHANNEL; c++) ASSERT_EQ(Memoires[123][c], c % 255 + 1) << c;
        EXPECT_EQ(Memoires[10][12], 128);
        EXPECT_EQ(Patch[1], 1);
        EXPECT_EQ(Patch[2], 1);
        EXPECT_EQ(Patch[3], 3); // unpatched comes back straight
        EXPECT_EQ(FaderDockContains[0][0][3], 255);
        EXPECT_EQ(FaderDockContains[47][5][512], 7);
        EXPECT_EQ(time_per_dock[47][5][3], 2.0f);
        EXPECT_EQ(DockTypeIs[47][5], DOCK_CHANNELS);
        EXPECT_EQ(DockTypeIs[1][0], DOCK_EMPTY);
        EXPECT_EQ(position_onstage, 10);
    }
}

TEST_F(Exchange, StandardFileAndRefusedBlocks) {
    // Written from the format's public description: comments, pages, groups, $ records, "@"
    // and percent levels, a patch with hex levels and text after ENDDATA.
    const std::string usitt =
        "! a comment\r\nIDENT 3:0\r\nMANUFACTURER Someone\r\nCLEAR ALL\r\n"
        "CUE 5 1\r\nTEXT  opening\r\nUP 1:30 0\r\nDOWN 4\r\n$$WAIT 2\r\nCHAN 1@50 2/100 3@HFF 4/H1ff 600/Hff 5/x\r\n"
        "$MARK 3\r\nCHAN 9/Hff\r\n"
        "CUE 1000\r\nTEXT lost\r\nCHAN 1/Hff\r\n"
        "CUE 2.35\r\nCHAN 7/H10\r\n"
        "GROUP 1\r\nCHAN 8/Hff\r\n"
        "SUB 289\r\nCHAN 1/Hff\r\n"
        "SUB 49\r\nTEXT dock\r\n$$WAIT 1.5\r\nCHAN 2/H20\r\n"
        "CLEAR PATCH\r\nPATCH 1 10<4@HFF 11<600@100 zz<1\r\n"
        "ENDDATA\r\nCUE 7\r\nCHAN 1/Hff\r\n";
    // Times may be minutes and seconds, so UP 1:30 is 90. The record order is the file's own: CUE
    // 5 comes before CUE 2.35, and several blocks are there to be refused or passed over.
    ASSERT_EQ(import_text("usitt.asc", usitt), 0);
    EXPECT_TRUE(MemoiresExistantes[50]);
    EXPECT_STREQ(descriptif_memoires[50], " opening");
    EXPECT_EQ(Times_Memoires[50][1], 90.0f);
    EXPECT_EQ(Times_Memoires[50][3], 4.0f);
    EXPECT_TRUE(Links_Memoires[50]);
    // Entry 0 is filler so that the index is the channel. 1@50 and 2/100 are percentages, giving
    // 127 and 255; an H marks hexadecimal, and H1ff is held at 255.
    const int want[] = {0, 127, 255, 255, 255};
    for (int c = 1; c <= 4; c++) EXPECT_EQ(Memoires[50][c], want[c]) << c;
    // The level of 5/x is no number, so the channel stays at 0.
    EXPECT_EQ(Memoires[50][5], 0);
    EXPECT_EQ(Memoires[50][9], 0);  // after the $ record
    EXPECT_FALSE(MemoiresExistantes[LAST_MEMORY]); // CUE 1000 lands nowhere
    // CUE 2.35 lands in entry 23: the second decimal is dropped, not rounded.
    EXPECT_TRUE(MemoiresExistantes[23]);
    EXPECT_EQ(Memoires[23][7], 16);
    EXPECT_EQ(Memoires[23][8], 0);  // the group is not cue 2.3
    // Submaster 289 must not be pulled back onto 288, whose place is fader 47, dock 5.
    EXPECT_EQ(FaderDockContains[47][5][1], 0);
    EXPECT_STREQ(DockName[0][1], "dock");
    EXPECT_EQ(time_per_dock[0][1][0], 1.5f);
    EXPECT_EQ(FaderDockContains[0][1][2], 0x20);
    // The channel stands before the '<' and the dimmer after it, so 10<4 puts dimmer 4 on channel
    // 10.
    EXPECT_EQ(Patch[4], 10);
    EXPECT_FALSE(MemoiresExistantes[70]); // past ENDDATA
    // The stage goes to the first cue in the file, 5.0, although 2.3 has the lower number.
    EXPECT_EQ(position_onstage, 50);
    // The two refused blocks are CUE 1000 and SUB 289. Out of range channels, dimmers and
    // unreadable entries are passed over without being counted.
    EXPECT_STREQ(string_save_load_report[1], "Blocks refused (cue outside 0.0..999.9, sub outside 1..288): 2");
    EXPECT_TRUE(b_report_error[1]);
}

TEST_F(Exchange, SecondDialect) {
    // Here a bare number is a percentage and '=' or '/' may separate it. Cue 1 has Up before Down
    // and Cue 2 the reverse, because the order changes the result.
    const std::string alq = "Cue 1\nText intro\nUp 3\nDown 5\nChan 1=100 12=50 13=20 14=0\n"
                            "Cue 2\nDown 6\nUp 4\n$$WAIT 2\n"
                            "Cue 5\nGroup 1\nChan 2=100\n"
                            "Patch 1 1<<1=100 1<<2=100\n"
                            "Sub 49\nChan 3/100\nUp 2\n"
                            "ENDDATA";
    ASSERT_EQ(import_text("show.alq", alq, do_Alq_import), 0);
    EXPECT_STREQ(descriptif_memoires[10], "intro");
    EXPECT_EQ(Times_Memoires[10][1], 3.0f);
    EXPECT_EQ(Times_Memoires[10][3], 5.0f);
    EXPECT_EQ(Memoires[10][1], 255);
    EXPECT_EQ(Memoires[10][12], 127);
    // 20 percent gives 50, not 51: the product falls just short of the whole number and is
    // truncated.
    EXPECT_EQ(Memoires[10][13], 50);
    EXPECT_EQ(Times_Memoires[20][1], 4.0f);
    EXPECT_EQ(Times_Memoires[20][3], 4.0f); // Up after Down gives both
    EXPECT_EQ(Times_Memoires[20][0], 2.0f);
    EXPECT_TRUE(Links_Memoires[20]);
    // Unlike in the standard format, a Group line does not end the cue before it, so Chan 2 still
    // belongs to Cue 5.
    EXPECT_EQ(Memoires[50][2], 255);
    EXPECT_EQ(Patch[1], 1);
    EXPECT_EQ(Patch[2], 1);
    EXPECT_EQ(FaderDockContains[0][1][3], 255);
    EXPECT_EQ(time_per_dock[0][1][3], 2.0f);
    const char* lines[] = {"Opening show.alq", "Importing Cues", "Importing Patch", "Importing Subs", "Importing Groups"};
    for (int i = 0; i < 5; i++) EXPECT_STREQ(string_save_load_report[i], lines[i]);
}

// Percent levels of both formats: truncated as the other console's extended-precision product
// gives them, up to the largest level a Morvenal file can hold.
TEST(PercentLevels, TruncatedAsTheOtherConsole) {
    // Whole products come out one short, as 40 giving 101 instead of 102, yet 100 gives 255. Above
    // 100 the low eight bits remain: 101 truncates to 257 and becomes 1, 120 to 305 and becomes
    // 49. Negative input gives 0.
    const std::pair<int64_t, int> cases[] = {
        {-5, 0},   {0, 0},     {1, 2},       {19, 48},     {20, 50},        {21, 53},           {40, 101},
        {50, 127}, {60, 152},  {99, 252},    {100, 255},   {101, 1},        {120, 49},          {200, 253},
        {1000, 245}, {123456780, 68}, {1000000000, 127}, {2147483640, 81}, {2147483647, 99}};
    for (auto [p, level] : cases) EXPECT_EQ(percent_as_level(p), level) << p;
}

// A Morvenal folder as the other console packs it.
struct MorvFolder {
    // Everything starts at zero and a test fills in what it needs. Levels are stored channel by
    // channel, at channel * 5011 + slot, whereas times and texts are stored slot by slot, with 4
    // floats and 13 characters each.
    std::vector<int32_t> levels = std::vector<int32_t>(121 * 5011);
    std::vector<uint8_t> exists = std::vector<uint8_t>(5011), autogo = std::vector<uint8_t>(5011);
    std::vector<float> times = std::vector<float>(5011 * 4);
    std::vector<int32_t> patch = std::vector<int32_t>(513);
    std::vector<char> text = std::vector<char>(5011 * 13);
    std::vector<int32_t> shadow = std::vector<int32_t>(8 * 5 * 121);
    template <class T> static std::string bytes(const std::vector<T>& v) {
        return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }
    // Leaving out a file means not writing it, so one already in dir would stay; use a new folder
    // for that. A nonzero cut then shortens times.dat to that many bytes.
    void write(const std::string& dir, const std::string& leave_out = "", size_t cut = 0) {
        mkdir(dir.c_str(), 0755);
        const std::pair<const char*, std::string> files[] = {
            {"cues.dat", bytes(levels)}, {"bool_cues.dat", bytes(exists)}, {"autogo.dat", bytes(autogo)},
            {"times.dat", bytes(times)}, {"patch.dat", bytes(patch)},      {"descriptif.dat", bytes(text)},
            {"shadows_subs.dat", bytes(shadow)}};
        for (auto& [name, data] : files)
            if (name != leave_out) ProgramFolder::write_file(dir + "/" + name, data);
        if (cut) {
            const std::string p = dir + "/times.dat";
            ProgramFolder::write_file(p, ProgramFolder::read_file(p).substr(0, cut));
        }
    }
};

TEST_F(Exchange, MorvenalFolder) {
    MorvFolder m;
    for (int s : {10, 20, 25}) m.exists[s] = 1;
    m.exists[5000] = 1;
    m.levels[1 * 5011 + 10] = 100;
    m.levels[2 * 5011 + 10] = 50;
    m.levels[3 * 5011 + 10] = -5;
    m.levels[120 * 5011 + 20] = 20;
    // Each slot's values differ, so the test can tell where a time came from: 10.5 found in memory
    // 20 can only be slot 10's.
    for (int s : {0, 10, 20, 25}) {
        m.times[s * 4 + 0] = s + 0.5f; // out time of the next existing slot
        m.times[s * 4 + 1] = 1.0f;
        m.times[s * 4 + 2] = s + 0.25f;
        m.times[s * 4 + 3] = 2.0f;
    }
    m.times[25 * 4 + 1] = -1.0f;
    m.autogo[20] = 1;
    // Thirteen letters fill the field with no terminating zero. Eleven are expected back, so the
    // reader must end the text itself.
    std::memcpy(&m.text[10 * 13], "ABCDEFGHIJKLM", 13);
    m.patch[4] = 7;
    m.patch[5] = 900;
    // Row 1, column 2 of the 8 by 5 table is fader 1 * 5 + 2 = 7. These levels are not
    // percentages: 0x1ff arrives as 0xff.
    m.shadow[(1 * 5 + 2) * 121 + 6] = 0x1ff;
    m.write(root + "/import_export/morv/show");
    choose("show");
    ASSERT_EQ(do_Morvenal_import(), 0);
    EXPECT_TRUE(MemoiresExistantes[10] && MemoiresExistantes[20] && MemoiresExistantes[25]);
    EXPECT_EQ(Memoires[10][1], 255);
    EXPECT_EQ(Memoires[10][2], 127);
    EXPECT_EQ(Memoires[10][3], 0);
    EXPECT_EQ(Memoires[20][120], 50);
    EXPECT_EQ(Times_Memoires[20][3], 10.5f); // from slot 10
    EXPECT_EQ(Times_Memoires[20][2], 10.25f);
    EXPECT_EQ(Times_Memoires[25][3], 20.5f);
    EXPECT_EQ(Times_Memoires[10][3], 0.5f);  // from slot 0
    EXPECT_EQ(Times_Memoires[25][1], 0.0f);  // a negative time
    EXPECT_TRUE(Links_Memoires[20]);
    EXPECT_STREQ(descriptif_memoires[10], "ABCDEFGHIJK");
    EXPECT_EQ(Patch[4], 7);
    EXPECT_EQ(Patch[5], 5); // out of range: the reset's
    EXPECT_EQ(DockTypeIs[7][0], DOCK_CHANNELS);
    EXPECT_EQ(DockIsSelected[7][0], 1);
    for (int d = 1; d < NB_DOCKS; d++) EXPECT_EQ(DockIsSelected[7][d], 0);
    EXPECT_EQ(FaderDockContains[7][0][6], 0xff);
    EXPECT_STREQ(string_save_load_report[7], "Morvenal ShadowSubs imported");
    EXPECT_FALSE(b_report_error[1]);

    // A second folder lacking autogo.dat and with a short times.dat keeps the reset's values.
    m.write(root + "/import_export/morv/second", "autogo.dat", 100);
    choose("second");
    ASSERT_EQ(do_Morvenal_import(), 0);
    EXPECT_FALSE(Links_Memoires[20]);
    // Memory 1 is in neither folder's cue list, so its time serves as the reset's value to compare
    // with.
    EXPECT_EQ(Times_Memoires[20][3], Times_Memoires[1][3]);
    // Each file reports on a line of its own, here 3 and 4, so one failure does not hide another
    // and the remaining files are still read.
    EXPECT_STREQ(string_save_load_report[3], "Error opening file autogo.dat");
    EXPECT_STREQ(string_save_load_report[4], "Error reading file times.dat");
    EXPECT_TRUE(b_report_error[3] && b_report_error[4]);
    EXPECT_EQ(Memoires[10][1], 255);
    // what the folder's reader says it took: five files there, none in a folder of other files
    EXPECT_EQ(read_morvenal_folder(root + "/import_export/morv/second"), 5);
    mkdir((root + "/import_export/morv/third").c_str(), 0755);
    for (const char* name : {"cues.dat", "bool_cues.dat", "autogo.dat", "times.dat", "patch.dat", "descriptif.dat",
                             "shadows_subs.dat"})
        ProgramFolder::write_file(root + "/import_export/morv/third/" + name, "short");
    // With all seven files too short none is taken, and the patch read from the folder before
    // stays in place.
    EXPECT_EQ(read_morvenal_folder(root + "/import_export/morv/third"), 0);
    EXPECT_EQ(Patch[4], 7);
}

// A source that cannot be read changes nothing and says so on report line 0.
TEST_F(Exchange, BadSourceKeepsTheShow) {
    // A marker memory: a successful import starts from a reset and would clear it, so finding it
    // again shows that the source was checked before the show was touched.
    MemoiresExistantes[300] = true;
    mkdir(ascii("folder.asc").c_str(), 0755);
    write_file(root + "/import_export/morv/afile", "x");
    struct Case {
        const char* name;
        int (*run)();
    } cases[] = {{"missing.asc", do_ASCII_import}, {"folder.asc", do_ASCII_import}, {"missing.alq", do_Alq_import},
                 {"nothere", do_Morvenal_import}, {"afile", do_Morvenal_import},  {"../x.asc", do_ASCII_import},
                 {"../x.asc", do_ASCII_export}};
    for (const Case& c : cases) {
        choose(c.name);
        // Wipes the message of the previous row, which could otherwise pass for this one's.
        clear_report_string();
        EXPECT_NE(c.run(), 0) << c.name;
        EXPECT_TRUE(MemoiresExistantes[300]) << c.name;
        EXPECT_TRUE(b_report_error[0]) << c.name;
        if (std::strncmp(c.name, "../", 3) != 0) {
            EXPECT_EQ(string_save_load_report[0], "Error opening " + std::string(c.name)) << c.name;
        }
        // A failed run must also release the saving flag; left set, it would stop the browser from
        // changing folders.
        EXPECT_FALSE(index_is_saving.load());
    }
    EXPECT_STREQ(string_save_load_report[0], "Error opening ../x.asc");
    // This is where ascii/../x.asc leads, so the refused export has not written outside its
    // folder.
    EXPECT_FALSE(file_layer_exists((root + "/import_export/x.asc").c_str()));
}

// An import source whose name is no file (a named pipe, /dev/zero ...): refused at once with the
// show kept, report line 0 and the status line say "Error opening <name>", the log gives the name
// and why. A Morvenal folder's file is refused on its own report line.
TEST_F(Exchange, ASourceThatIsNoFileIsRefusedAtOnce) {
    mkdir((root + "/import_export/morv/show").c_str(), 0755);
    struct Case {
        const char* name;
        int (*run)();
        std::string path;
        const char* said;
    } cases[] = {
        {"cues.asc", do_ASCII_import, ascii("cues.asc"),
         "refused / Error opening cues.asc (marked) / >> Error opening cues.asc / show kept"},
        {"cues.alq", do_Alq_import, ascii("cues.alq"),
         "refused / Error opening cues.alq (marked) / >> Error opening cues.alq / show kept"},
        {"show", do_Morvenal_import, root + "/import_export/morv/show/cues.dat",
         "done / Error opening file cues.dat (marked)"},
    };
    for (const Case& c : cases)
        for (const NotAFile& k : not_files) {
            SCOPED_TRACE(std::string(c.name) + " as " + k.kind);
            ASSERT_TRUE(make_not_a_file(c.path, k));
            // Opening a named pipe can block for good, so the import runs under a time limit. The
            // result is empty if it did not come back, which is tested before the text is
            // compared.
            const auto said = returns_within(20, [&] {
                MemoiresExistantes[300] = true;
                string_Last_Order[0] = '\0';
                choose(c.name);
                const bool done = c.run() == 0;
                const int line = c.run == do_Morvenal_import ? 1 : 0;
                std::string said = std::string(done ? "done" : "refused") + " / " + string_save_load_report[line] +
                                   (b_report_error[line] ? " (marked)" : "");
                if (!done) said += std::string(" / ") + string_Last_Order + (MemoiresExistantes[300] ? " / show kept" : " / show lost");
                return said;
            });
            ASSERT_TRUE(said) << "the import did not return";
            EXPECT_EQ(*said, c.said);
            EXPECT_NE(read_file(root + "/log_file.txt").find(refused_line(c.path, k) + "\n"), std::string::npos);
        }
}

// The confirmed import request: a missing file keeps the show; a read one says where it came from.
TEST_F(Exchange, ConfirmedImport) {
    MemoiresExistantes[300] = true;
    // Takes the same steps as a confirmed request: name, kind, request flag, then the operation
    // found through that flag. The flags are cleared at the end so the next call finds its own
    // request. A failed ASSERT_NE leaves only the lambda, not the test.
    auto confirm = [](const char* name) {
        choose(name);
        check_import_type();
        index_do_import = true;
        const ConfirmedOperation* op = first_requested_operation();
        ASSERT_NE(op, nullptr);
        op->run();
        clear_request_flags();
    };
    confirm("missing.asc");
    EXPECT_TRUE(MemoiresExistantes[300]);
    EXPECT_STREQ(string_Last_Order, ">>ASCII import failed: see the report");
    write_file(ascii("there.asc"), "CUE 4\nCHAN 1/Hff\n");
    // Both are lowered first, so finding them raised at the end shows that the successful import
    // did it.
    there_is_change_on_show_save_state = index_show_save_load_report = false;
    confirm("there.asc");
    // This time the marker memory is gone: an import that succeeds replaces the show instead of
    // adding to it.
    EXPECT_FALSE(MemoiresExistantes[300]);
    EXPECT_EQ(Memoires[40][1], 255);
    EXPECT_STREQ(string_Last_Order, ">>ASCII import done");
    EXPECT_EQ(read_file(root + "/user/show_coming_from.txt").find("Loaded from ASCII there.asc"), 0u);
    EXPECT_TRUE(index_show_save_load_report && there_is_change_on_show_save_state);
}

// Damaged files: nothing crashes, nothing lands outside its table.
TEST_F(Exchange, DamagedFiles) {
    std::string binary;
    // 37 is odd, so every run of 256 steps yields each byte value once, zero and line ends
    // included.
    for (int i = 0; i < 4096; i++) binary += static_cast<char>(i * 37 % 256);
    const std::string cases[] = {
        "",
        binary,
        "CUE 1.0\nCHAN 1/H",
        "CUE 99999999999999999999999\nSUB 99999999999999999999\nCHAN 1/Hff\n",
        "CUE 1\nUP 99999999999999999999.5\nDOWN 1:99999999999999999999\nCHAN 99999999999999999999/Hff 1/99999999999999\n",
        "CUE 1\nCHAN " + std::string(1 << 20, '1') + "\nTEXT still read\n",
        "CLEAR PATCH\nPATCH 1 513<1 1<513 99999999999999<1",
    };
    for (const std::string& text : cases)
        for (auto run : {do_ASCII_import, do_Alq_import}) {
            reset_show();
            // Damaged content still returns 0, since failure is kept for sources that cannot be
            // read; bad records are simply passed over.
            EXPECT_EQ(import_text(run == do_ASCII_import ? "bad.asc" : "bad.alq", text, run), 0);
            // Cue 1 is entry 10, the one given the oversized times. A value that is not a number
            // would fail this test as well, since it compares false with everything.
            for (float t : Times_Memoires[10]) EXPECT_TRUE(t >= 0 && t <= LONGEST_TIME);
        }
    reset_show();
    // Index 5 is the line of over a million digits; a case added before it would shift this
    // number. The long line is skipped alone, and the TEXT after it still belongs to cue 1.
    import_text("bad.asc", cases[5]);
    EXPECT_STREQ(descriptif_memoires[10], "still read");
    EXPECT_STREQ(string_save_load_report[1], "Lines longer than 65536 characters skipped: 1");
}

} // namespace
