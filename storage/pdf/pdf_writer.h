#pragma once
// The libharu back end of the PDF page layer: one document, every stream compressed, Helvetica in
// WinAnsiEncoding (texts are converted from UTF-8; bytes that are not UTF-8 are taken as Latin-1).
// A library error is recorded (the first one wins) and never jumps: the export checks failed()
// after each section and before saving.
// Runs in the export's thread (storage/pdf/export.cpp).
#include <string>

#include "storage/pdf/page.h"

class pdf_writer final : public pdf_page {
public:
    pdf_writer();
    ~pdf_writer() override;
    pdf_writer(const pdf_writer&) = delete;
    pdf_writer& operator=(const pdf_writer&) = delete;

    bool created() const { return doc_ != nullptr; }
    bool failed() const override { return error_no_ != 0; }
    unsigned long error_no() const { return error_no_; }
    unsigned long detail_no() const { return detail_no_; }
    // Writes the document to path; false (and failed()) when the library could not.
    bool save(const std::string& path);

    void add_page() override;
    void font(float size) override;
    void text(float x, float y, std::string_view utf8) override;
    void stroke_colour(pdf_colour c) override;
    void fill_colour(pdf_colour c) override;
    void line_width(float w) override;
    void line_cap(pdf_cap cap) override;
    void line(float x0, float y0, float x1, float y1) override;
    void rect(float x, float y, float w, float h, pdf_paint paint) override;

    static void on_error(unsigned long error_no, unsigned long detail_no, void* self);

private:
    void apply();    // the drawing state onto the current page, where it differs (ends a text object)
    void end_text(); // closes the open path and text object, if any
    void end_path();
    void* doc_ = nullptr;
    void* page_ = nullptr;
    void* font_ = nullptr;
    unsigned long error_no_ = 0, detail_no_ = 0;
    bool in_text_ = false, in_path_ = false;
    // What the printers asked for, and what the current page has (size 0: no font yet).
    struct state {
        float size = 0;
        pdf_colour stroke, fill;
        float width = 1;
        pdf_cap cap = pdf_cap::butt;
    } wanted_, page_state_;
};

// UTF-8 to the WinAnsi (CP1252) bytes Helvetica prints; a character it lacks becomes '?'.
std::string pdf_win_ansi(std::string_view utf8);
