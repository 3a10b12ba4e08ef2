// The PDF document frame: counter, breaks, page numbers, bands, arrow.
// Runs in the export's thread (storage/pdf/export.cpp).
#include "storage/pdf/document.h"

#include <cstdio>

#include "storage/pdf/sections.h"

namespace {
constexpr pdf_colour BLACK{0, 0, 0}, TEAL{0, 0.5f, 0.5f}, GREY{0.5f, 0.5f, 0.5f};
constexpr float LINE_FONT = 10, TITLE_FONT = 13, BAND_FONT = 25;
} // namespace

// Formats twice: the first pass only measures and uses up args, so the second needs the copy. The
// extra byte in the size is the terminator, which lands on the string's own. A formatting error or
// an empty result gives an empty string.
std::string pdf_vformat(const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, format, again);
    va_end(again);
    return out;
}

std::string pdf_format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = pdf_vformat(format, args);
    va_end(args);
    return out;
}

void pdf_document::first_page(std::string_view title, std::string_view version) {
    page.add_page();
    width = page.width();
    height = page.height();
    num_page_pdf = 1;
    cmptline_pdf = 0;
    page.line_width(1);
    page.stroke_colour(BLACK);
    page.rect(0, 0, width, height, pdf_paint::stroke);
    page.font(TITLE_FONT);
    page.text(50, height - 30, title);
    debut_lignes = height - 30;
    page.font(LINE_FONT);
    page.text(50, debut_lignes - 20,
              std::string("Export PDF from OMBRELUX Lighting Board. ").append(version));
    position_ligne1 = 50;
}

void pdf_document::draw_info(float x, float y, std::string_view text) { page.text(x, y - 10, text); }

// The page test runs after the drawing: a title that reaches the limit stays on the old page and
// what follows goes on the new one. The counter moves by 2 from where it was, so y should be
// line_y().
void pdf_document::draw_title(float x, float y, std::string_view text) {
    page.text(x, y - 10, text);
    page.line(x, y - 12, x + 600, y - 12);
    cmptline_pdf += 2;
    verification_fin_de_page();
}

void pdf_document::draw_section(float x, float y, std::string_view text, pdf_colour c) {
    page.line_width(30);
    page.stroke_colour(c);
    page.line_cap(pdf_cap::round);
    page.line(x, y, x + 500, y);
    page.font(BAND_FONT);
    page.text(x, y - 7, text);
    page.font(LINE_FONT);
    page.line_width(1);
    page.stroke_colour(TEAL);
    cmptline_pdf += 3;
    verification_fin_de_page();
}

// A flag out of range or without band text draws nothing and leaves the counter alone.
void pdf_document::band(int flag, float y) {
    if (flag < 0 || flag >= PDF_SHOWN_FLAGS || !pdf_sections[flag].band_text) return;
    const pdf_section& s = pdf_sections[flag];
    draw_section(100, y, s.band_text, {s.r, s.g, s.b});
}

void pdf_document::draw_fleche_link(float x, float y) {
    page.line(x, y - 10, x + 10, y - 10);
    page.line(x + 10, y - 10, x + 10, y - 18);
    page.line(x + 10, y - 18, x + 6, y - 14);
    page.line(x + 10, y - 18, x + 14, y - 14);
}

void pdf_document::write_page_number() {
    char number[24];
    std::snprintf(number, sizeof number, "page %d", num_page_pdf);
    draw_numpage(width / 2, 20, number);
}

void pdf_document::new_page() {
    // Has to come before break_here(), or the number would land on the next page.
    write_page_number(); // a page a break left empty is opened here: two breaks in a row keep it
    on_demand_.break_here();
    cmptline_pdf = 0;
    num_page_pdf++;
}

// After a break with nothing drawn since, new_page() has already numbered the real last page and
// counted one more, so that count is taken back: 8 returns to 7.
void pdf_document::last_page_number() {
    if (on_demand_.pending()) {
        on_demand_.forget_pending();
        num_page_pdf--;
        return;
    }
    page.font(10);
    write_page_number();
}

void pdf_document::plain_page_break() { new_page(); }

void pdf_document::saut_de_page() {
    new_page();
    page.stroke_colour(GREY);
    page.font(LINE_FONT);
    header_export.clear();
}

// A counter of 52 stays on the page, 53 breaks. The break empties header_export, so a composed
// line must be written before the test.
void pdf_document::verification_fin_de_page() {
    if (cmptline_pdf <= max_ligne_pdf) return;
    new_page();
    page.stroke_colour(page_test_stroke);
    page.font(LINE_FONT);
    header_export.clear();
}

// Replaces whatever header_export held, while append() adds to it.
void pdf_document::info_line(float x, const char* format, ...) {
    va_list args;
    va_start(args, format);
    header_export = pdf_vformat(format, args);
    va_end(args);
    write_header(x);
}

void pdf_document::append(const char* format, ...) {
    va_list args;
    va_start(args, format);
    header_export += pdf_vformat(format, args);
    va_end(args);
}
