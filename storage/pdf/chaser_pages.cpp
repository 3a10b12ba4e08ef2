// PDF pages of the chasers: settings, step ruler, step grid coloured by operation, track states,
// then each track's channels or memory. Each chaser that holds a level starts on a fresh page.
// Runs in the export's thread, holding the tables' lock (storage/pdf/printers.h).
#include <cmath>
#include <string>
#include <string_view>

#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/names.h"
#include "core/tables/effects.h"
#include "storage/pdf/printers.h"

namespace {
// Index into pdf_sections, from which band() takes the heading's text and colour.
constexpr int FLAG_CHASERS = 8;
// A cell is as high as the line spacing of the document, 12 points, so one track row of the grid
// takes exactly one text line.
constexpr float GRID_X = 120, CELL = 12;
constexpr pdf_colour BLACK{0, 0, 0}, GREEN_DARK{0, 0.5f, 0}, ORANGE{1, 0.5f, 0}, GREEN{0, 1, 0}, RED{1, 0, 0},
    GREY{0.5f, 0.5f, 0.5f}, LIST_RED{0.8f, 0, 0}, TEAL{0, 0.5f, 0.5f};

// A square filled and stroked in c, then the stroke and fill back to black.
void cell(pdf_document& d, float x, float y, pdf_colour c) {
    // Text drawn next would otherwise take the colour of the square; the ruler writes its step
    // number right after its marks.
    d.page.fill_colour(c);
    d.page.stroke_colour(c);
    d.page.rect(x, y, CELL, CELL, pdf_paint::fill_and_stroke);
    d.page.stroke_colour(BLACK);
    d.page.fill_colour(BLACK);
}

// Starts at channel 1: a value in entry 0 does not count as a level.
bool holds_levels(int c, int t) {
    for (int ch = 1; ch <= LAST_CHANNEL; ch++)
        if (TrackContains[c][t][ch] != 0) return true;
    return false;
}

// Takes 11 lines from the current one, or 12 with the LFO line: 3 for the title, 5 of text and 3
// of space. It is meant for the top of a page, as the ruler and grid that follow make no page test
// of their own.
void settings(pdf_document& d, int c) {
    d.page.stroke_colour(GREEN_DARK);
    d.page.font(10);
    d.header_export.clear();
    d.draw_title(50, d.line_y(), pdf_format("CHASER %d", c + 1));
    d.advance();
    // The name is bounded by its field size, and the precision in the format carries that length,
    // so a field filled without a terminator is not read past its end.
    const std::string_view name = pdf_field(chaser_name[c], CHASER_NAME_SIZE);
    d.write_line(100, pdf_format("Description: %.*s", static_cast<int>(name.size()), name.data()));
    d.write_line(100, pdf_format("Time Unit: %f Time Mode: %s ", time_unit[c],
                                 chaser_time_mode[c] == 1 ? "TimeJoin" : "Time Standard"));
    const char* way = chaser_way[c] == 1 ? "Backward Way" : "Forward Way";
    d.write_line(100, chaser_aller_retour[c] ? pdf_format("%s , aller-retour mode", way) : way);
    const char* play = chaser_is_playing[c] ? "PLAY ON" : "PLAY OFF";
    d.write_line(100, chaser_is_in_loop[c] ? pdf_format("%s , LOOP ON", play) : play);
    // Fader and dock are stored from 0 and printed from 1; widening before the addition keeps it
    // from overflowing.
    d.write_line(100, pdf_format("Chaser last affectation: Fader %lld Dock %lld ",
                                 static_cast<long long>(view_chaser_affected_to_fader[c][0]) + 1,
                                 static_cast<long long>(view_chaser_affected_to_fader[c][1]) + 1));
    if (index_slave_chaser_to_accelerometre[c])
        d.write_line(100, pdf_format("Chaser LFO Slaviness: %.2f", chaser_slaviness[c]));
    d.advance(3);
}

// The begin mark stands above the step number and the end mark below it, so a step that is both
// shows both. The number's baseline is 10 points under y0, while the squares start at y0 and at y0
// - 26.
void step_ruler(pdf_document& d, int c) {
    const float y0 = d.line_y();
    for (int s = 0; s < NB_CHASER_STEPS; s++) {
        const float x = GRID_X + CELL * s;
        if (s == chaser_begin_step_is[c]) cell(d, x, y0, ORANGE);
        if (s == chaser_end_step_is[c]) cell(d, x, y0 - 26, RED);
        d.page.font(10);
        d.draw_info(x, y0, pdf_format("%d", s + 1));
    }
    d.advance(3);
}

// Row t spans y1 - 12t down to y1 - 12t - 12, and its square is placed by the lower corner.
// Squares are drawn before the rules so the grey lines stay visible over them.
void step_grid(pdf_document& d, int c) {
    const float y1 = d.line_y();
    for (int t = 0; t < NB_CHASER_TRACKS; t++)
        for (int s = 0; s < NB_CHASER_STEPS; s++) {
            const int op = chaser_step_operation[c][t][s];
            if (op >= 1 && op <= 3)
                cell(d, GRID_X + CELL * s, y1 - CELL - CELL * t, op == 1 ? ORANGE : op == 2 ? GREEN : RED);
        }
    d.page.line_width(0.25f);
    d.page.stroke_colour(GREY);
    d.page.fill_colour(BLACK);
    // y(k) drops 12 points per line from y1, so these rules fall on the edges of the squares.
    for (int k = d.cmptline_pdf; k <= d.cmptline_pdf + NB_CHASER_TRACKS; k++)
        d.page.line(GRID_X, d.y(k), GRID_X + CELL * NB_CHASER_STEPS, d.y(k));
    // The 48 points upwards reach the top of the ruler's begin mark, which starts 36 points above
    // y1; the 288 downwards cover 24 rows.
    for (int s = 0; s <= NB_CHASER_STEPS; s++)
        d.page.line(GRID_X + CELL * s, y1 + 48, GRID_X + CELL * s, y1 - 288);
    for (int t = 0; t < NB_CHASER_TRACKS; t++)
        d.draw_info(40, y1 - CELL * t,
                    pdf_format("Tr:%d %s(%d)", t + 1, track_is_on[c][t] ? "ON" : "OFF", track_level[c][t]));
    d.advance(26);
}

// With dmx_view at 1 the level prints as stored, else as a truncated percentage: 255 gives 100,
// 127 gives 49 and 1 gives 0.
int shown_level(int v) { return dmx_view == 1 ? v : static_cast<int>(static_cast<long long>(v) * 100 / 255); }

// A track of kind 0 prints only when it holds a level, one of kind 1 always. Any other track just
// moves the counter one line.
void track_details(pdf_document& d, int c, int t) {
    const int kind = TrackTypeIs[c][t];
    if ((kind == 0 && holds_levels(c, t)) || kind == 1) {
        const std::string_view name = pdf_field(chaser_track_name[c][t], CHASER_NAME_SIZE);
        d.draw_title(
            100, d.line_y(),
            pdf_format("Track: %d  / Description: %.*s", t + 1, static_cast<int>(name.size()), name.data()));
        d.advance();
        d.header_export.clear();
        d.verification_fin_de_page();
        if (kind == 0) {
            // Only a page break inside the list applies this colour; grey is put back once the
            // list is done.
            d.page_test_stroke = LIST_RED;
            int on_line = 0;
            for (int ch = 1; ch <= LAST_CHANNEL; ch++) {
                const int v = TrackContains[c][t][ch];
                if (v == 0) continue;
                // A line is opened by its first item, not when the previous one is full. With 12
                // levels, eleven go on one line and the twelfth two lines lower, since write_line
                // has already advanced once.
                if (on_line == 0) {
                    d.advance();
                    d.header_export.clear();
                }
                d.append("%d=%d   ", ch, shown_level(v));
                if (++on_line == 11) {
                    d.write_line(100, d.header_export);
                    d.verification_fin_de_page();
                    on_line = 0;
                }
            }
            // After a full line header_export still holds text already written, so an empty string
            // is passed to avoid printing it twice.
            d.draw_info(100, d.line_y(), on_line ? d.header_export : std::string());
            d.header_export.clear();
            d.advance();
            d.page_test_stroke = GREY;
        } else {
            d.advance();
            d.write_line(100, pdf_format("Contains Mem. %s", memory_number(TrackHasMem[c][t]).text));
            d.header_export.clear();
        }
    }
    d.advance();
}
} // namespace

// Each part starts at the line where the one before left the counter, so their order matters.
// Teal, put back at the end, is the document's default page test stroke.
void draw_pdf_chaser(pdf_document& d, int chaser) {
    if (chaser < 0 || chaser >= NB_CHASERS) return;
    d.page_test_stroke = GREY;
    settings(d, chaser);
    step_ruler(d, chaser);
    step_grid(d, chaser);
    for (int t = 0; t < NB_CHASER_TRACKS; t++) track_details(d, chaser, t);
    d.advance(5);
    d.page_test_stroke = TEAL;
}

void print_pdf_chasers(pdf_document& d) {
    d.plain_page_break();
    d.band(FLAG_CHASERS, d.debut_lignes - 70);
    for (int c = 0; c < NB_CHASERS; c++) {
        // One level in any track is enough, whatever the track's kind; the search stops at the
        // first found.
        bool any = false;
        for (int t = 0; t < NB_CHASER_TRACKS && !any; t++) any = holds_levels(c, t);
        if (!any) continue;
        d.plain_page_break();
        draw_pdf_chaser(d, c);
    }
    // Leaves the last chaser's page, then restores the stroke and font for the next printer.
    d.plain_page_break();
    d.page.stroke_colour(TEAL);
    d.page.font(10);
    d.header_export.clear();
}
