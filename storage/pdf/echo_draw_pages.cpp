// PDF pages of the echo presets (a block each) and the draw presets (a page each, with a
// drawing of the matrix shaded by level and numbered by channel).
// Runs in the export's thread, holding the tables' lock (storage/pdf/printers.h).
#include <algorithm>
#include <string>

#include "motion/draw.h"
#include "core/tables/motion.h"
#include "storage/pdf/printers.h"

namespace {
// Prints two sections from the preset tables, each opened by a band carrying its flag. Echo
// presets flow down the page as blocks of text, with the page end tested as lines are written.
// Draw presets each fill a page: settings first, then the grid lines, the shaded cells and the
// channel numbers, in that order so the later marks lie on top. Both leave stroke colour and font
// changed in the page, so each block sets its own before writing.
constexpr int FLAG_ECHO = 13, FLAG_DRAW = 14;
constexpr pdf_colour BLACK{0, 0, 0}, GREY{0.5f, 0.5f, 0.5f};

const char* draw_mode_text(int mode) {
    static constexpr const char* modes[] = {"Draw MODE: DRAW ( Additiv )", "Draw MODE: ERASE ( Soustractiv )",
                                            "Draw MODE: SOLO", "Draw MODE: GHOST"};
    // A mode outside 0..3 gives "-" instead of reading past the array; the 4 has to follow the
    // number of texts.
    return mode >= 0 && mode < 4 ? modes[mode] : "-";
}

const char* brush_text(int brush) {
    static constexpr const char* brushes[] = {"DOT brush selected", "GRIDPLAYER selected",
                                              "GRIDPLAYER + CLEAR selected"};
    return brush >= 0 && brush < 3 ? brushes[brush] : "-";
}

void grey_lines(pdf_document& d) {
    d.page.line_width(0.25f);
    d.page.stroke_colour(GREY);
    d.page.fill_colour(BLACK);
}
} // namespace

void draw_pdf_echo_config(pdf_document& d) {
    for (int p = 0; p < NB_ECHO_PRESETS; p++) {
        d.page.stroke_colour({0, 0.4f, 0.9f});
        d.page.font(10);
        d.header_export.clear();
        d.draw_title(50, d.line_y(), pdf_format("Echo Preset: %d", p + 1));
        // The page end is tested after each line, so a block may be split between two pages.
        const auto line = [&](const std::string& text) {
            d.write_line(100, text);
            d.verification_fin_de_page();
        };
        line(pdf_format("Pointing Fader: %d", echo_pointing_fader_num[p]));
        line(echo_is_echo_mode[p] ? "Echo Mode is /ON " : "Echo Mode is /OFF ");
        line(echo_channel_manipulate_mode[p] ? "ChanMode is CH/GROUND" : "ChanMode is CH/LEVEL");
        // Stored from 0 and shown from 1; the 1LL makes the sum a long long, as %lld needs, and
        // keeps it from overflowing an int.
        line(pdf_format("Channel position is: %lld ", echo_grid_channel_position[p] + 1LL));
        const float* g = echo_global_params[p];
        d.write_line(100, pdf_format("Gravity: %.2f     Mass: %.2f     Energy:%.2f ", g[0], g[1], g[2]));
        d.next_line();
    }
}

void draw_pdf_draw_config(pdf_document& d) {
    for (int p = 0; p < NB_DRAW_PRESETS; p++) {
        d.page.stroke_colour({0, 0.7f, 0.7f});
        d.page.font(10);
        d.header_export.clear();
        d.draw_title(50, d.line_y(), pdf_format("Draw Matrix: %d", p + 1));
        // Has to run before the sizes are read: the loops below count on its bounds.
        recalculate_draw_sizes(p); // holds columns and rows to 1..25 and 1..20
        const int cols = draw_preset_parameters[p][0], rows = draw_preset_parameters[p][1];
        d.write_line(100, pdf_format("Col: %d Row: %d", cols, rows));
        d.write_line(100, draw_mode_text(draw_mode[p]));
        d.write_line(100, brush_text(draw_brush_type[p]));
        d.advance(3);
        grey_lines(d);
        // Scaled down for the page: a cell 60 wide takes 50.
        const float w = draw_largeur_case[p] / 1.2f, h = draw_hauteur_case[p] / 1.2f;
        const float y = d.line_y();
        // One line more than there are rows, to close the grid; y grows upwards, so rows go down
        // by subtraction.
        for (int r = 0; r <= rows; r++) d.page.line(100, y - r * h, 100 + cols * w, y - r * h);
        for (int c = 0; c <= cols; c++) d.page.line(100 + c * w, y, 100 + c * w, y - rows * h);
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++) {
                // Cells are stored row by row: with 12 columns, row 2, column 3 is cell 27. The
                // min keeps the index inside the table.
                const float level = draw_preset_levels[p][std::min(r * cols + c, DRAW_CELLS - 1)];
                if (level == 0) continue;
                // The offset keeps faint levels visible: 0.1 gives k = 0.3 and a green of 0.21, 1
                // gives 0.84.
                const float k = level + 0.2f;
                d.page.fill_colour({0.2f * k, 0.7f * k, 0.7f * k});
                d.page.stroke_colour({0.2f * k, 0.7f * k, 0.7f * k});
                d.page.rect(100 + c * w, y - r * h - h, w, h, pdf_paint::fill_and_stroke);
                d.page.fill_colour(BLACK);
                d.page.stroke_colour(GREY);
            }
        grey_lines(d);
        d.page.font(4);
        // Every cell gets its channel number, also those left unshaded at level 0.
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++)
                d.draw_info(
                    104 + c * w, y - r * h,
                    pdf_format("%d", draw_preset_channel_routing[p][std::min(r * cols + c, DRAW_CELLS - 1)]));
        d.page.font(10);
        d.saut_de_page();
    }
}

void print_pdf_echo(pdf_document& d) {
    d.band(FLAG_ECHO, d.line_y());
    draw_pdf_echo_config(d);
    d.section_end();
}

void print_pdf_draw(pdf_document& d) {
    // The drawings need whole pages, so this section starts on a new one, where the echo section
    // carries on at the current line.
    d.saut_de_page();
    d.band(FLAG_DRAW, d.line_y());
    d.advance(2);
    draw_pdf_draw_config(d);
    d.verification_fin_de_page();
}
