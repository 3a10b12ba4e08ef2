// The PDF document frame on the recording back end: first page, page test, band, arrow.
#include "tests/storage/pdf/pdf_fixture.h"

#include <cmath>
#include <ostream>

#include "core/tables/effects.h"
#include "storage/pdf/sections.h"

namespace {
constexpr float W = PDF_A4_WIDTH, H = PDF_A4_HEIGHT;

// Fixes what a page carries when no section is printed: the outline first, then exactly three
// texts. Flags 15 and 20 are set to show that they add nothing.
TEST_F(PdfShow, NoFlagGivesOnePageWithTheFrameTitleVersionAndNumber) {
    specify_who_to_save_PDF[15] = specify_who_to_save_PDF[20] = true; // gate nothing
    print("Mon Spectacle.pdf");
    EXPECT_EQ(rec.pages, 1);
    ASSERT_FALSE(rec.marks.empty());
    // The outline must be the very first mark, so whatever is drawn later lies on top of it.
    const pdf_mark& frame = rec.marks.front();
    EXPECT_EQ(frame.kind, pdf_mark::rect);
    EXPECT_EQ(std::vector<float>({frame.x, frame.y, frame.x2, frame.y2}), std::vector<float>({0, 0, W, H}));
    EXPECT_EQ(frame.paint, pdf_paint::stroke);
    struct expected {
        const char* text;
        float x, y, size;
    };
    for (const expected& e :
         {expected{"Mon Spectacle.pdf", 50, H - 30, 13},
          expected{"Export PDF from OMBRELUX Lighting Board. Ombrelux 0.1", 50, H - 50, 10},
          expected{"page 1", W / 2, 20, 10}}) {
        // Positions are measured from the bottom left corner, which is why the two header lines
        // are given as distances down from H.
        const pdf_mark* m = rec.find_text(e.text);
        ASSERT_NE(m, nullptr) << e.text;
        EXPECT_FLOAT_EQ(m->x, e.x) << e.text;
        EXPECT_FLOAT_EQ(m->y, e.y) << e.text;
        EXPECT_EQ(m->size, e.size) << e.text;
    }
    EXPECT_EQ(rec.texts().size(), 3u);
}

// A line reduced to its end points, so that whole drawings can be compared as lists. Equality
// allows 0.01 point for the rounding of float coordinates.
struct line_mark {
    float x0, y0, x1, y1;
    bool operator==(const line_mark& o) const {
        const auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
        return near(x0, o.x0) && near(y0, o.y0) && near(x1, o.x1) && near(y1, o.y1);
    }
};
// Found by the test library through the argument's type, so a failed comparison prints coordinates
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const line_mark& l) {
    return os << "(" << l.x0 << ", " << l.y0 << ") - (" << l.x1 << ", " << l.y1 << ")";
}
// The start index counts marks of every kind, not lines, so callers can pass rec.marks.size()
// taken before a drawing.
std::vector<line_mark> lines_of(const pdf_recorder& r, size_t from) {
    std::vector<line_mark> out;
    for (size_t i = from; i < r.marks.size(); i++)
        if (r.marks[i].kind == pdf_mark::line)
            out.push_back({r.marks[i].x, r.marks[i].y, r.marks[i].x2, r.marks[i].y2});
    return out;
}

TEST_F(PdfShow, PageTestKeepsLine52AndBreaksAfterIt) {
    pdf_document d(rec);
    d.first_page("t.pdf", "v");
    d.cmptline_pdf = 52;
    d.verification_fin_de_page();
    EXPECT_EQ(rec.pages, 1);
    EXPECT_EQ(d.cmptline_pdf, 52);
    // The header text belongs to the page being closed; the break has to empty it or it would
    // carry over.
    d.header_export = "left over";
    d.cmptline_pdf = 53;
    d.verification_fin_de_page();
    EXPECT_EQ(rec.pages, 1) << "the new page opens with its first mark";
    // At the break the line counter and the page number already stand for the new page, although
    // the recorder still has one page.
    EXPECT_EQ(d.cmptline_pdf, 0);
    EXPECT_EQ(d.num_page_pdf, 2);
    EXPECT_TRUE(d.header_export.empty());
    const pdf_mark* number = rec.find_text("page 1");
    ASSERT_NE(number, nullptr);
    // The number is written on the page that ends, before the counter moves on to 2.
    EXPECT_EQ(number->page, 1);
    d.draw_title(50, d.line_y(), "line zero");
    const pdf_mark* zero = rec.find_text("line zero");
    EXPECT_EQ(rec.pages, 2);
    EXPECT_EQ(zero->page, 2);
    EXPECT_FLOAT_EQ(zero->y, line_text_y(0));
    EXPECT_FLOAT_EQ(zero->size, 10);
    EXPECT_EQ(rec.marks.back().stroke, (pdf_colour{0, 0.5f, 0.5f})); // the underline, after a page test
    // The underline is the title's last mark. It starts under the text at x = 50 and runs 600
    // points to the right.
    EXPECT_EQ(lines_of(rec, rec.marks.size() - 1), (std::vector<line_mark>{{50, H - 92, 650, H - 92}}));

    d.saut_de_page();
    EXPECT_NE(rec.find_text("page 2"), nullptr);
    d.draw_fleche_link(70, 100);
    EXPECT_EQ(rec.pages, 3);
    EXPECT_EQ(rec.marks.back().page, 3);
    // The arrow's colour depends on what went before: grey here on a fresh page, but 0, 0.5, 0.5
    // when it follows a band and an info line in the next test.
    EXPECT_EQ(rec.marks.back().stroke, (pdf_colour{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(
        lines_of(rec, rec.marks.size() - 4),
        (std::vector<line_mark>{{70, 90, 80, 90}, {80, 90, 80, 82}, {80, 82, 76, 86}, {80, 82, 84, 86}}));
}

TEST_F(PdfShow, BandIsAThirtyPointStrokeUnderItsText) {
    pdf_document d(rec);
    d.first_page("t.pdf", "v");
    d.cmptline_pdf = 10;
    const float y = d.line_y();
    const size_t from = rec.marks.size();
    // The band is one thick line with round ends, so its y is the middle of the stroke and the 30
    // points spread 15 to each side. The text's baseline lies 7 points below that middle.
    d.draw_section(100, y, pdf_sections[7].band_text, {1, 0.6f, 0});
    ASSERT_EQ(rec.marks.size(), from + 2);
    const pdf_mark& stroke = rec.marks[from];
    EXPECT_EQ(lines_of(rec, from), (std::vector<line_mark>{{100, y, 600, y}}));
    EXPECT_EQ(stroke.width, 30);
    EXPECT_EQ(stroke.cap, pdf_cap::round);
    EXPECT_EQ(stroke.stroke, (pdf_colour{1, 0.6f, 0}));
    const pdf_mark& text = rec.marks[from + 1];
    EXPECT_EQ(text.words, "Faders");
    EXPECT_FLOAT_EQ(text.x, 100);
    EXPECT_FLOAT_EQ(text.y, y - 7);
    EXPECT_EQ(text.size, 25);
    // The band uses up three text lines, from 10 to 13.
    EXPECT_EQ(d.cmptline_pdf, 13);
    d.draw_info(100, d.line_y(), "after");
    // The band's 25-point text and 30-point stroke must not leak into what follows: the next text
    // is back at size 10 and the next line at width 1.
    EXPECT_EQ(rec.marks.back().size, 10);
    d.draw_fleche_link(0, 0);
    EXPECT_EQ(rec.marks.back().width, 1);
    EXPECT_EQ(rec.marks.back().stroke, (pdf_colour{0, 0.5f, 0.5f}));
}
// Sections that end with a break, last in the document: no blank sheet after them, and every
// page carries its number once, after something else.
TEST_F(PdfShow, TheDocumentEndsOnItsLastContentEachPageNumberedOnce) {
    for (int c = 1; c <= 40; c++) TrackContains[5][2][c] = 255; // a chaser to print
    grid_levels[3][10][0] = 255;                                // a grid to print
    // An empty flag list stands for every section, as the last case uses it.
    struct Case {
        const char* what;
        std::vector<int> flags;
    } cases[] = {
        {"remote last", {23}},
        {"chasers last", {8}},
        {"grid players last", {11}},
        {"draw last", {14}},
        {"memories then remote", {0, 23}},
        {"every section", {}},
    };
    for (const Case& c : cases) {
        // The flags are cleared for each case; otherwise the sections of earlier cases would still
        // print and another one might end the document.
        std::memset(specify_who_to_save_PDF, 0, sizeof specify_who_to_save_PDF);
        if (c.flags.empty())
            for (int f = 0; f < PDF_SHOWN_FLAGS; f++) specify_who_to_save_PDF[f] = true;
        for (int f : c.flags) specify_who_to_save_PDF[f] = true;
        rec = pdf_recorder{};
        print();
        ASSERT_GE(rec.pages, 1) << c.what;
        // Pages count from 1, so the vectors have one slot more than there are pages and slot 0
        // stays unused.
        std::vector<int> numbers(rec.pages + 1, 0), other_marks(rec.pages + 1, 0);
        for (const pdf_mark& m : rec.marks) {
            // Checked with ASSERT because the page is used as an index just below.
            ASSERT_TRUE(m.page >= 1 && m.page <= rec.pages) << c.what;
            if (m.kind == pdf_mark::text && m.words == pdf_format("page %d", m.page))
                numbers[m.page]++;
            else if (m.kind == pdf_mark::text && m.words.rfind("page ", 0) == 0)
                ADD_FAILURE() << c.what << ": \"" << m.words << "\" on page " << m.page;
            else
                other_marks[m.page]++;
        }
        for (int p = 1; p <= rec.pages; p++) {
            EXPECT_EQ(numbers[p], 1) << c.what << ": page " << p << " of " << rec.pages;
            // A page with nothing but its number is a blank sheet, so at least one other mark is
            // required.
            EXPECT_GT(other_marks[p], 0) << c.what << ": page " << p << " of " << rec.pages << " is blank";
        }
        // The last page's number also closes the whole document, with nothing drawn after it.
        EXPECT_EQ(rec.marks.back().words, pdf_format("page %d", rec.pages)) << c.what;
    }
    // The tables outlive the test, so the chaser and the grid are taken out again for the tests
    // that run later.
    std::memset(TrackContains[5][2], 0, sizeof TrackContains[5][2]);
    grid_levels[3][10][0] = 0;
}
} // namespace
