// The libharu back end of the PDF page layer.
// Runs in the export's thread (storage/pdf/export.cpp).
#include "storage/pdf/pdf_writer.h"

#include <hpdf.h>

namespace {
// Setters only note the wanted state in wanted_; text, line and rect send the differences from
// page_state_ just before they draw. A run of texts keeps one text object open and a run of lines
// one path, and at most one of the two is open at a time. Whatever comes next, be it another kind
// of mark, a new page or the save, must first go through end_text, which closes either. Once
// on_error has recorded an error, drawing, new pages and saving do nothing.
HPDF_Doc doc_of(void* d) { return static_cast<HPDF_Doc>(d); }
HPDF_Page page_of(void* p) { return static_cast<HPDF_Page>(p); }

// CP1252's 0x80..0x9F, by code point; 0 where the slot is unused.
constexpr unsigned short cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// ASCII and 0xA0..0xFF have the same value in both sets; the rest is searched in the table, so
// U+20AC at index 0 gives 0x80. The table's zeros cannot match, as c = 0 has already returned.
char win_ansi_of(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; i++)
        if (cp1252_high[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// Length of the UTF-8 sequence at s (1..4) and its code point, or 0 when it is not one.
int utf8_sequence(std::string_view s, char32_t& c) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    int n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (n == 0 || s.size() < static_cast<size_t>(n)) return 0;
    // Keeps the lead byte's payload: 5 bits for n = 2, 4 for 3, 3 for 4. E2 82 AC starts as 0x2,
    // then becomes 0x82 and 0x20AC.
    c = lead & (0x7F >> n);
    for (int i = 1; i < n; i++) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b(i) & 0x3F);
    }
    // The smallest code point that needs each length; a longer spelling of a smaller one, such as
    // E0 80 80, is refused.
    const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    return c >= least[n] && c <= 0x10FFFF ? n : 0;
}
} // namespace

std::string pdf_win_ansi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        char32_t c = b;
        const int n = b < 0x80 ? 1 : utf8_sequence(utf8.substr(i), c);
        // A lone Latin-1 E9 before a "t" lands here, since "t" is no continuation byte; only one
        // byte is consumed, so the "t" is read afresh.
        if (n == 0) { // not UTF-8: an old show's Latin-1 byte
            out += b >= 0xA0 ? static_cast<char>(b) : '?';
            i++;
            continue;
        }
        // A zero is dropped because text() passes the result as a C string, which would end there.
        if (c != 0) out += win_ansi_of(c);
        i += n;
    }
    return out;
}

void pdf_writer::on_error(unsigned long error_no, unsigned long detail_no, void* self) {
    auto* w = static_cast<pdf_writer*>(self);
    if (w->error_no_ != 0) return;
    w->error_no_ = error_no;
    w->detail_no_ = detail_no;
}

pdf_writer::pdf_writer() {
    doc_ = HPDF_New(&pdf_writer::on_error, this);
    // Without a document page_ stays null, so every drawing call returns early and save() gives
    // false.
    if (!doc_) return;
    HPDF_SetCompressionMode(doc_of(doc_), HPDF_COMP_ALL);
    font_ = HPDF_GetFont(doc_of(doc_), "Helvetica", "WinAnsiEncoding");
}

pdf_writer::~pdf_writer() {
    if (doc_) HPDF_Free(doc_of(doc_));
}

bool pdf_writer::save(const std::string& path) {
    // Comes before the failed() test, as closing the last path or text can itself raise an error.
    end_text();
    if (!doc_ || failed()) return false;
    return HPDF_SaveToFile(doc_of(doc_), path.c_str()) == HPDF_OK && !failed();
}

void pdf_writer::add_page() {
    end_text(); // and the path
    if (!doc_ || failed()) return;
    page_ = HPDF_AddPage(doc_of(doc_));
    if (!page_) return;
    HPDF_Page_SetWidth(page_of(page_), PDF_A4_WIDTH);
    HPDF_Page_SetHeight(page_of(page_), PDF_A4_HEIGHT);
    // wanted_ is left alone, so the next mark sends the carried-over state to the new page.
    page_state_ = state{}; // a fresh page has the library's defaults and no font
}

// Texts in a row share one text object: a drawing of many cells writes them all in one.
void pdf_writer::end_path() {
    if (!in_path_) return;
    in_path_ = false;
    if (page_) HPDF_Page_Stroke(page_of(page_));
}

void pdf_writer::end_text() {
    end_path();
    if (!in_text_) return;
    in_text_ = false;
    if (page_) HPDF_Page_EndText(page_of(page_));
}

void pdf_writer::apply() {
    end_text();
    HPDF_Page p = page_of(page_);
    if (wanted_.stroke != page_state_.stroke)
        HPDF_Page_SetRGBStroke(p, wanted_.stroke.r, wanted_.stroke.g, wanted_.stroke.b);
    if (wanted_.fill != page_state_.fill)
        HPDF_Page_SetRGBFill(p, wanted_.fill.r, wanted_.fill.g, wanted_.fill.b);
    if (wanted_.width != page_state_.width) HPDF_Page_SetLineWidth(p, wanted_.width);
    if (wanted_.cap != page_state_.cap)
        HPDF_Page_SetLineCap(p, wanted_.cap == pdf_cap::round ? HPDF_ROUND_END : HPDF_BUTT_END);
    // The font is set in text(), not here. Copying the wanted size too would make text() believe
    // it was already set and skip the call.
    const float size = page_state_.size;
    page_state_ = wanted_;
    page_state_.size = size;
}

void pdf_writer::font(float size) { wanted_.size = size; }
void pdf_writer::stroke_colour(pdf_colour c) { wanted_.stroke = c; }
void pdf_writer::fill_colour(pdf_colour c) { wanted_.fill = c; }
void pdf_writer::line_width(float w) { wanted_.width = w; }
void pdf_writer::line_cap(pdf_cap cap) { wanted_.cap = cap; }

void pdf_writer::text(float x, float y, std::string_view utf8) {
    if (!page_ || failed() || wanted_.size <= 0) return;
    HPDF_Page p = page_of(page_);
    if (!in_text_) {
        apply();
        HPDF_Page_BeginText(p);
        in_text_ = true;
    } else if (wanted_.fill != page_state_.fill) { // the text's colour, allowed inside the object
        HPDF_Page_SetRGBFill(p, wanted_.fill.r, wanted_.fill.g, wanted_.fill.b);
        page_state_.fill = wanted_.fill;
    }
    if (page_state_.size != wanted_.size) {
        HPDF_Page_SetFontAndSize(p, static_cast<HPDF_Font>(font_), wanted_.size);
        page_state_.size = wanted_.size;
    }
    HPDF_Page_TextOut(p, x, y, pdf_win_ansi(utf8).c_str());
}

// Lines in a row with one stroke state make one path, stroked once.
void pdf_writer::line(float x0, float y0, float x1, float y1) {
    if (!page_ || failed()) return;
    HPDF_Page p = page_of(page_);
    // The fill colour is left out: it does not affect a stroked line, so changing it need not
    // break the path.
    const bool same_state = wanted_.stroke == page_state_.stroke && wanted_.width == page_state_.width &&
                            wanted_.cap == page_state_.cap;
    if (!in_path_ || !same_state) {
        apply();
        in_path_ = true;
    }
    HPDF_Page_MoveTo(p, x0, y0);
    HPDF_Page_LineTo(p, x1, y1);
}

void pdf_writer::rect(float x, float y, float w, float h, pdf_paint paint) {
    if (!page_ || failed()) return;
    apply();
    HPDF_Page p = page_of(page_);
    HPDF_Page_Rectangle(p, x, y, w, h);
    switch (paint) {
    case pdf_paint::stroke: HPDF_Page_Stroke(p); break;
    case pdf_paint::fill: HPDF_Page_Fill(p); break;
    case pdf_paint::fill_and_stroke: HPDF_Page_FillStroke(p); break;
    }
}
