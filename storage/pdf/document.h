#pragma once
// The PDF document frame: the line counter of a page and its breaks, page numbers, section bands
// and the link arrow, drawn through a pdf_page back end. Lines are 12 points apart; the text of
// line n stands at y(n) - 10, with y(n) = height - 80 - 12n.
// A break opens its page only when something is drawn on it: a document whose last section
// ends with a break ends on its last content, not on a blank numbered sheet.
// One pdf_document per export, in the export's thread.
#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>

#include "storage/pdf/page.h"

// The printers' page: drawing state goes straight through; the first text, line or rectangle
// after a break adds the page the break asked for.
class pdf_page_on_demand final : public pdf_page {
public:
    explicit pdf_page_on_demand(pdf_page& out) : out_(out) {}
    void break_here() { pending_ = true; } // the next mark goes on a new page
    bool pending() const { return pending_; }
    void forget_pending() { pending_ = false; }

    void add_page() override {
        pending_ = false;
        out_.add_page();
    }
    void font(float size) override { out_.font(size); }
    void text(float x, float y, std::string_view utf8) override {
        open();
        out_.text(x, y, utf8);
    }
    void stroke_colour(pdf_colour c) override { out_.stroke_colour(c); }
    void fill_colour(pdf_colour c) override { out_.fill_colour(c); }
    void line_width(float w) override { out_.line_width(w); }
    void line_cap(pdf_cap cap) override { out_.line_cap(cap); }
    void line(float x0, float y0, float x1, float y1) override {
        open();
        out_.line(x0, y0, x1, y1);
    }
    void rect(float x, float y, float w, float h, pdf_paint paint) override {
        open();
        out_.rect(x, y, w, h, paint);
    }
    bool failed() const override { return out_.failed(); }
    void long_scan_ahead() override { out_.long_scan_ahead(); }

private:
    void open() {
        if (pending_) add_page();
    }
    pdf_page& out_;
    bool pending_ = false;
};

struct pdf_document {
    explicit pdf_document(pdf_page& p) : on_demand_(p), page(on_demand_) {}
    pdf_document(const pdf_document&) = delete; // page refers to its own member
    pdf_document& operator=(const pdf_document&) = delete;

private:
    pdf_page_on_demand on_demand_;

public:
    pdf_page& page;
    float width = PDF_A4_WIDTH, height = PDF_A4_HEIGHT;
    float debut_lignes = PDF_A4_HEIGHT - 30; // the line origin
    float position_ligne1 = 50;              // from the origin down to line 0
    int cmptline_pdf = 0;                    // the line of the current page, 0 at its top
    static constexpr int max_ligne_pdf = 52; // the page test breaks once the counter is above it
    int num_page_pdf = 1;
    std::string header_export;                  // the line being composed, shared by every printer
    pdf_colour page_test_stroke{0, 0.5f, 0.5f}; // the stroke a page test leaves (the chaser pages change it)

    float y(int n) const { return debut_lignes - (12 * n + position_ligne1); }
    float line_y() const { return y(cmptline_pdf); }

    // The first page: its frame, the title (the name as chosen) and the version line.
    void first_page(std::string_view title, std::string_view version);

    void draw_info(float x, float y, std::string_view text);  // text at (x, y - 10)
    void draw_title(float x, float y, std::string_view text); // underlined; counter + 2, page test
    void draw_section(float x, float y, std::string_view text, pdf_colour c); // band; counter + 3, page test
    void draw_fleche_link(float x, float y); // the hook that links to the next memory
    void draw_numpage(float x, float y, std::string_view text) { page.text(x, y, text); }

    void verification_fin_de_page(); // the page test: a new page once the counter is above 52
    void saut_de_page();             // the same, forced, grey strokes
    void plain_page_break();         // a new page, nothing else changed
    void write_page_number();        // "page %d" of the page being left
    // The end of the document: the number of its last page, unless a break left that page
    // unopened (its number is then never used).
    void last_page_number();

    // header_export composed from a format, then written at (x, the current line); no advance.
    void info_line(float x, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // One more item appended to header_export.
    void append(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void write_header(float x) { draw_info(x, line_y(), header_export); }
    // A line at x on the current line, then counter + 1.
    void write_line(float x, std::string_view text) {
        draw_info(x, line_y(), text);
        advance();
    }
    void advance(int lines = 1) { cmptline_pdf += lines; }
    void next_line() {
        advance();
        verification_fin_de_page();
    }
    void section_end() {
        advance(3);
        verification_fin_de_page();
    }                             // the common end of a section
    void band(int flag, float y); // the band of a section flag (storage/pdf/sections.h) at x = 100

private:
    void new_page();
};

// A text field of a show table, read up to its terminator or its size.
inline std::string_view pdf_field(const char* text, size_t size) { return {text, strnlen(text, size)}; }

// printf into a std::string, any length.
std::string pdf_vformat(const char* format, va_list args);
std::string pdf_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
