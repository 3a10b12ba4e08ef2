#pragma once
// A reset show printed on the recording back end, with helpers to find what was drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/tables/channels.h"
#include "storage/show/show_reset.h"
#include "core/tables/faders.h"
#include "storage/pdf/document.h"
#include "storage/pdf/printers.h"
#include "core/tables/storage.h"

class PdfShow : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_show();
        std::memset(specify_who_to_save_PDF, 0, sizeof specify_who_to_save_PDF);
        // Memory 0.0 alone, and no times, unlike the reset show.
        std::memset(MemoiresExistantes, 0, sizeof MemoiresExistantes);
        MemoiresExistantes[0] = true;
        std::memset(Times_Memoires, 0, sizeof Times_Memoires);
        std::memset(time_per_dock, 0, sizeof time_per_dock);
    }
    // Some cases leave values outside their tables: the next show saved must not carry them.
    void TearDown() override { reset_show(); }
    // The document of the flags set, on the recorder.
    const pdf_recorder& print(std::string_view title = "show.pdf") {
        pdf_document d(rec);
        print_pdf_document(d, title);
        return rec;
    }
    // The texts drawn after (and not including) the first text equal to from.
    std::vector<std::string> texts_after(std::string_view from) const {
        std::vector<std::string> all = rec.texts(), out;
        bool on = false;
        for (const std::string& t : all) {
            if (on) out.push_back(t);
            if (t == from) on = true;
        }
        return out;
    }
    pdf_recorder rec;
};

// Base line of the text of line n of a page.
inline float line_text_y(int n) {
    return PDF_A4_HEIGHT - 90 - 12 * n;
}
