// Real PDF files through libharu, checked with qpdf and poppler's tools.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "core/tables/channels.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "core/tables/effects.h"
#include "storage/pdf/sections.h"
#include "storage/import_export.h"
#include "storage/pdf/pdf_writer.h"
#include "core/tables/storage.h"
#include "tests/storage/storage_fixture.h"
#include "core/status.h"

namespace {
// Output and exit status of a shell command.
std::pair<std::string, int> run(const std::string& command) {
    std::string out;
    // Error output is merged into the pipe, so a tool's complaints show up in the failure messages
    // of the tests.
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    // A pipe that cannot be opened gives -1, which callers comparing with 0 take as a failed
    // command.
    if (!p) return {"", -1};
    std::array<char, 4096> buf;
    // fread returns 0 at end of file or on an error, and that ends the loop. Short reads are fine
    // because only the n bytes received are appended.
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        out.append(buf.data(), n);
    // pclose waits for the command and returns its wait status, not the bare exit code. Comparing
    // it with 0 is still right: it is 0 only for a normal exit with code 0.
    return {out, pclose(p)};
}

// "command -v" is built into the shell and fails when the tool is not found, so the tool itself is
// never started.
bool have(const char* tool) {
    return run(std::string("command -v ") + tool).second == 0;
}

// Each test exports into import_export/pdf/ under the fixture's own root. The target's name lives
// in the global importfile_name, and file(), info() and text() build their path from it at the
// moment they are called.
class PdfExport : public ProgramFolder {
  protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        if (!have("qpdf") || !have("pdfinfo") || !have("pdftotext"))
            GTEST_SKIP() << "qpdf or poppler-utils missing";
        reset_show();
        std::memset(specify_who_to_save_PDF, 0, sizeof specify_who_to_save_PDF);
        // mkdir creates one level at a time, so the parent has to come before the pdf folder.
        mkdir((root + "/import_export").c_str(), 0755);
        mkdir(folder().c_str(), 0755);
        name("essai.pdf");
    }
    std::string folder() const { return root + "/import_export/pdf/"; }
    // Cuts a name that is longer than the global buffer instead of running past its end.
    static void name(const char* n) { std::snprintf(importfile_name, sizeof importfile_name, "%s", n); }
    std::string file() const { return folder() + importfile_name; }
    std::string info() const { return run("pdfinfo '" + file() + "'").first; }
    // The final "-" sends the extracted text to standard output, where run() collects it.
    std::string text() const { return run("pdftotext -layout '" + file() + "' -").first; }
    // Everything in the pdf folder, hidden entries included.
    std::string listing() const { return run("ls -A '" + folder() + "'").first; }
};

TEST_F(PdfExport, SeventyMemoriesAndThePatchMakeTwelveA4PagesThatQpdfAccepts) {
    specify_who_to_save_PDF[0] = specify_who_to_save_PDF[4] = true;
    // Memory numbers are stored in tenths, so index 690 is "Mem 69.0" and the description at index
    // 10 belongs to memory 1.0.
    for (int m = 0; m < 70; m++)
        MemoiresExistantes[m * 10] = true;
    // The degree sign and the accented letter go through the font's WinAnsi encoding and must come
    // back unchanged from pdftotext.
    std::strcpy(descriptif_memoires[10], "Banger N°127 é");
    ASSERT_EQ(do_pdf_export(), 0) << string_Last_Order;
    // The saving flag has to be down again after the export, whether it worked or, as the failure
    // tests check, did not.
    EXPECT_FALSE(index_is_saving);
    const auto [check, status] = run("qpdf --check '" + file() + "'");
    EXPECT_EQ(status, 0) << check;
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
    const std::string i = info();
    EXPECT_NE(i.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << i;
    // 70 memories of 6 lines (8 pages), then the 512 dimmers five to a line after blank ones
    EXPECT_NE(i.find("Pages:           12"), std::string::npos) << i;
    const std::string t = text();
    for (const char* expected : {"essai.pdf", "Export PDF from OMBRELUX Lighting Board.", "Mem 0.0",
                                 "Mem 69.0", "Banger N°127 é", "Dim.512=Ch.", "page 1", "page 12"})
        EXPECT_NE(t.find(expected), std::string::npos) << expected;
    const std::string fonts = run("pdffonts '" + file() + "'").first;
    EXPECT_NE(fonts.find("Helvetica"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("WinAnsi"), std::string::npos) << fonts;
    // The page number begins at the middle of the page, 20 points above its bottom.
    const std::string boxes = run("pdftotext -f 1 -l 1 -bbox '" + file() + "' -").first;
    // The bbox output wraps each word in its own element, so the page number is two words. The
    // search finds "page" and then goes back to the tag that opens it, which carries the
    // coordinates.
    const size_t page_word = boxes.find(">page<");
    ASSERT_NE(page_word, std::string::npos) << boxes;
    double x_min = 0, y_max = 0;
    const size_t at = boxes.rfind("<word", page_word);
    // The starred conversions are read but not stored, so a full match returns 2 and not 4.
    ASSERT_EQ(std::sscanf(boxes.c_str() + at, "<word xMin=\"%lf\" yMin=\"%*f\" xMax=\"%*f\" yMax=\"%lf\"",
                          &x_min, &y_max),
              2);
    EXPECT_NEAR(x_min, 297.6, 0.1);
    // The tool measures y downwards from the top of the page while the PDF measures upwards, so
    // the height is subtracted from 841.89.
    EXPECT_NEAR(841.89 - y_max, 20, 3); // the baseline, from the box's bottom and the font's descent
}

TEST_F(PdfExport, EveryFlagOnAFullShowGivesADocumentQpdfAccepts) {
    for (int f = 0; f < PDF_SHOWN_FLAGS; f++) specify_who_to_save_PDF[f] = true;
    // The levels wrap every 256 entries, so this step holds every possible byte value, zero
    // included.
    for (int i = 0; i < 513; i++) grid_levels[3][10][i] = static_cast<unsigned char>(i % 256);
    // Chasers, tracks, grids and steps are stored from zero: index 5 here is looked for as "CHASER
    // 6", and grid 3 with step 10 as "Grid number 4:" and "Step: 11".
    for (int c = 1; c <= 40; c++) TrackContains[5][2][c] = 255;
    std::strcpy(bangers_name[0], "Banger N°1");
    bangers_type[0][0] = 1;
    ASSERT_EQ(do_pdf_export(), 0) << string_Last_Order;
    const auto [check, status] = run("qpdf --check '" + file() + "'");
    EXPECT_EQ(status, 0) << check;
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
    const std::string t = text();
    for (const char* expected : {"Channels: Plot + List", "Banger 1 / Banger N°1", "CHASER 6", "Grid number 4:", "Step: 11",
                                 "Draw Matrix: 6", "Echo Preset: 24", "I/O affectation:", "GRAND MASTER", "Remoxa preset 8"})
        EXPECT_NE(t.find(expected), std::string::npos) << expected;
}

TEST_F(PdfExport, AFailedExportKeepsTheOldFileAndSaysWhy) {
    write_file(file(), "old pdf");
    // A directory standing where the partial file belongs makes opening it fail, even for a user
    // whom file permissions would not stop.
    mkdir((folder() + ".essai.pdf.partial").c_str(), 0755); // the library cannot open its file
    EXPECT_EQ(do_pdf_export(), 1);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // error number open.
    EXPECT_EQ(std::string(string_Last_Order).rfind("ERROR: error_no=", 0), 0u) << string_Last_Order;
    EXPECT_FALSE(index_is_saving);
    EXPECT_EQ(read_file(file()), "old pdf");
    // The blocking directory is gone as well: a failed export clears away the partial entry and
    // leaves just the old file.
    EXPECT_EQ(listing(), "essai.pdf\n");
}

TEST_F(PdfExport, NamesOutsideThePdfFolderAndAMissingFolderWriteNothing) {
    // In turn a step up out of the folder, a subfolder, a hidden name and an empty name. Each must
    // be refused with a message and without creating anything.
    for (const char* bad : {"../evil.pdf", "a/b.pdf", ".hidden.pdf", ""}) {
        name(bad);
        // Emptied before each try, so that a message left by the previous name cannot pass for
        // this one's.
        string_Last_Order[0] = '\0';
        EXPECT_EQ(do_pdf_export(), 1) << bad;
        EXPECT_STRNE(string_Last_Order, "") << bad;
        EXPECT_EQ(listing(), "") << bad;
    }
    // The "../evil.pdf" case would have landed here, one level above the folder that listing()
    // looks at.
    EXPECT_EQ(run("ls -A '" + root + "/import_export'").first, "pdf\n");
    // rmdir removes only an empty folder, which the loop above has just shown this one to be.
    rmdir(folder().c_str());
    name("essai.pdf");
    EXPECT_EQ(do_pdf_export(), 1);
    EXPECT_NE(std::string(string_Last_Order).find("missing"), std::string::npos) << string_Last_Order;
    EXPECT_FALSE(index_is_saving);
    // The pattern needs a dot before "pdf", so it would find a file or a partial file but not a
    // folder named plainly pdf.
    EXPECT_EQ(run("find '" + root + "' -name '*.pdf*'").first, "");
}

// Atomic because the result may be stored from the export's thread while the test's thread reads
// it. The value -1 means that the callback has not run.
std::atomic<int> background_result{-1};
void background_done(int result) {
    background_result = result;
}

// The background export, started as the save window does (holding the tables' lock), then the
// engine's turns taken as the timer thread would until it ends.
struct background_run {
    int ticks = 0;         // turns that found the export still running
    int mid_document = 0;  // of them, turns taken once pages were written, before the file was
    bool gate_open = true; // the engine tick did its work in every one of them
};
background_run export_in_background(const std::string& target) {
    background_run run;
    background_result = -1;
    {
        // The lock is held across both starts, so the second one meets an export that is still
        // running and has to be refused without disturbing the first.
        std::lock_guard<std::mutex> pass(tables_lock);
        EXPECT_EQ(start_pdf_export(background_done), 0) << string_Last_Order;
        EXPECT_EQ(start_pdf_export(background_done), 1); // one at a time
        EXPECT_STREQ(string_Last_Order, ">>PDF export still running");
    }
    for (;;) {
        {
            // Each turn takes the lock anew and gives it up before sleeping. Sleeping with the
            // lock held would leave the export hardly any chance to go on with its pages.
            std::lock_guard<std::mutex> tick(tables_lock);
            // Leaving the loop also ends the guard's scope, so the lock is free when
            // stop_pdf_export() joins the thread below.
            if (!pdf_export_running()) break;
            run.ticks++;
            // Pages exist but the target does not, so this turn fell inside the document. It
            // counts properly only if no file of that name was there beforehand.
            if (pdf_export_pages() > 0 && access(target.c_str(), F_OK) != 0) run.mid_document++;
            // One closed gate keeps the result false for good; later turns cannot make up for it.
            run.gate_open = run.gate_open && engine_may_work();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the next tick's turn
    }
    stop_pdf_export(); // the finished thread joined
    return run;
}

TEST_F(PdfExport, InTheBackgroundTheEngineWorksBetweenPagesAndTheFileIsTheSame) {
    for (int f = 0; f < PDF_SHOWN_FLAGS; f++) specify_who_to_save_PDF[f] = true; // many slices
    for (int m = 0; m < 70; m++)
        MemoiresExistantes[m * 10] = true;
    // The export in one go, over the same show and flags, gives the reference bytes for the
    // background run.
    ASSERT_EQ(do_pdf_export(), 0) << string_Last_Order;
    const std::string in_one_go = read_file(file());
    // The old file must go: if it were there, access() would succeed on each turn and mid_document
    // would stay at 0.
    std::remove(file().c_str());
    const bool was_done = init_done;
    // Raised only for the background run and then put back, so that later tests meet the value
    // they would have had without this one.
    init_done = true;
    const background_run run = export_in_background(file());
    init_done = was_done;
    EXPECT_EQ(background_result, 0) << string_Last_Order;
    EXPECT_GE(run.mid_document, 1) << run.ticks; // the lock held for the whole export gives none
    EXPECT_TRUE(run.gate_open);
    // Compared inside EXPECT_TRUE so that a difference prints the short message instead of two
    // whole binary files.
    EXPECT_TRUE(read_file(file()) == in_one_go) << "the background file differs";
    EXPECT_EQ(listing(), "essai.pdf\n");
}

TEST_F(PdfExport, InTheBackgroundAFailedExportKeepsTheOldFileAndSaysWhy) {
    write_file(file(), "old pdf");
    mkdir((folder() + ".essai.pdf.partial").c_str(), 0755); // the library cannot open its file
    // The refusal to open the file must reach the callback as 1, since the start itself still
    // returns 0.
    export_in_background(file());
    EXPECT_EQ(background_result, 1);
    EXPECT_EQ(std::string(string_Last_Order).rfind("ERROR: error_no=", 0), 0u) << string_Last_Order;
    EXPECT_EQ(read_file(file()), "old pdf");
    EXPECT_EQ(listing(), "essai.pdf\n");
}
} // namespace
