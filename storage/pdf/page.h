#pragma once
// The drawing primitives the PDF printers use: text, lines, rectangles, colours and line style on
// a page of points (origin bottom left), and a new page. Two back ends: the libharu writer
// (pdf_writer.h) and a recorder that tests read back.
// The drawing state (font size, colours, line width and caps) carries over to a new page.
// Runs in the export's thread (storage/pdf/export.cpp).
#include <string>
#include <string_view>
#include <vector>

struct pdf_colour {
    float r = 0, g = 0, b = 0;
    bool operator==(const pdf_colour&) const = default;
};

enum class pdf_paint { stroke, fill, fill_and_stroke };
enum class pdf_cap { butt, round };

// Every page is A4 portrait, set explicitly: the library's own A4 is rounded to 595 x 841.
constexpr float PDF_A4_WIDTH = 595.276f, PDF_A4_HEIGHT = 841.89f;

class pdf_page {
public:
    virtual ~pdf_page() = default;
    virtual void add_page() = 0;
    virtual void font(float size) = 0; // Helvetica
    virtual void text(float x, float y, std::string_view utf8) = 0;
    virtual void stroke_colour(pdf_colour c) = 0;
    virtual void fill_colour(pdf_colour c) = 0;
    virtual void line_width(float w) = 0;
    virtual void line_cap(pdf_cap cap) = 0;
    virtual void line(float x0, float y0, float x1, float y1) = 0;
    virtual void rect(float x, float y, float w, float h, pdf_paint paint) = 0;
    virtual bool failed() const { return false; } // a library error stopped the document
    // A printer about to scan a large table without drawing: the background export lets the
    // ticks in first if it has held the tables' lock for a while.
    virtual void long_scan_ahead() {}
    float width() const { return PDF_A4_WIDTH; }
    float height() const { return PDF_A4_HEIGHT; }
};

// What a printer drew, mark by mark, with the state each mark was drawn in.
struct pdf_mark {
    enum kind_t { text, line, rect } kind;
    int page;          // 1 for the first
    float x, y;        // text origin, line start, rectangle corner
    float x2, y2;      // line end; rectangle width and height
    std::string words; // text only
    float size;        // font size
    pdf_colour stroke, fill;
    float width; // line width
    pdf_cap cap;
    pdf_paint paint;
};

class pdf_recorder final : public pdf_page {
public:
    std::vector<pdf_mark> marks;
    int pages = 0;

    void add_page() override { pages++; }
    void font(float size) override { size_ = size; }
    void text(float x, float y, std::string_view utf8) override { add(pdf_mark::text, x, y, 0, 0, utf8); }
    void stroke_colour(pdf_colour c) override { stroke_ = c; }
    void fill_colour(pdf_colour c) override { fill_ = c; }
    void line_width(float w) override { width_ = w; }
    void line_cap(pdf_cap cap) override { cap_ = cap; }
    void line(float x0, float y0, float x1, float y1) override { add(pdf_mark::line, x0, y0, x1, y1, {}); }
    void rect(float x, float y, float w, float h, pdf_paint paint) override {
        add(pdf_mark::rect, x, y, w, h, {});
        marks.back().paint = paint;
    }

    // The first text mark equal to words, or nullptr.
    const pdf_mark* find_text(std::string_view words) const;
    // Every text, in order, one a line (for tables of expected listings).
    std::vector<std::string> texts() const;

private:
    void add(pdf_mark::kind_t kind, float x, float y, float x2, float y2, std::string_view words) {
        marks.push_back({kind, pages, x, y, x2, y2, std::string(words), size_, stroke_, fill_, width_, cap_,
                         pdf_paint::stroke});
    }
    float size_ = 0;
    pdf_colour stroke_, fill_;
    float width_ = 1;
    pdf_cap cap_ = pdf_cap::butt;
};
