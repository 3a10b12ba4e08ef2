#pragma once
// The PDF document frame: the line counter of a page and its breaks, page numbers, section bands
// and the link arrow, drawn through a pdf_page back end. Lines are 12 points apart; the text of
// line n stands at y(n) - 10, with y(n) = height - 80 - 12n.
// One pdf_document per export, in the export's thread.
#include <cstdarg>
#include <cstring>
#include <string>
#include <string_view>

#include "storage/pdf/page.h"

struct pdf_document {
    explicit pdf_document(pdf_page& p) : page(p) {}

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
