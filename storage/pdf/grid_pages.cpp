// PDF pages of the grids: the grid display's routing, the four grid players' states, then each
// grid with levels on pages of its own, as small step drawings with their times and macros.
// Runs in the export's thread, holding the tables' lock (storage/pdf/printers.h).
#include <algorithm>
#include <string>
#include <string_view>

#include "core/tables/channels.h"
#include "core/time_format.h"
#include "core/tables/effects.h"
#include "storage/pdf/printers.h"

namespace {
constexpr int FLAG_GRIDS = 11;
constexpr int LAST_PRINTED_GRID = NB_GRIDS - 2; // grid 128 is never printed
constexpr float STEP_CELL = 6, ROUTING_CELL = 16;
constexpr pdf_colour BLACK{0, 0, 0}, GREEN_DARK{0, 0.5f, 0}, ORANGE{1, 0.5f, 0}, GREEN{0, 1, 0},
    GREY{0.5f, 0.5f, 0.5f};

// The display's geometry, held to what can be drawn.
int columns() { return std::clamp(grider_nb_col, 1, 24); }
// A stored 0 or negative count draws as 1 and anything above 24 as 24, so one drawing has at most
// 576 cells.
int rows() { return std::clamp(grider_nb_row, 1, 24); }

std::string duration(float t) {
    char text[32];
    format_duration(text, sizeof text, t);
    return text;
}

// The percentage is cut down, not rounded: 254 gives 25400 / 255 = 99 and 1 gives 0, so only 255
// shows as 100.
int shown_level(int v) { return dmx_view == 1 ? v : v * 100 / 255; }

bool step_has_levels(int g, int s) {
    for (int i = 0; i < NB_GRID_ELEMENTS - 1; i++)
        if (grid_levels[g][s][i]) return true;
    return false;
}

void routing(pdf_document& d) {
    const int nc = columns(), nr = rows();
    const float y = d.line_y();
    d.page.line_width(0.25f);
    d.page.stroke_colour(GREY);
    d.page.fill_colour(BLACK);
    // nr rows of cells need nr + 1 lines, hence the <=; the columns below do the same.
    for (int r = 0; r <= nr; r++)
        d.page.line(100, y - ROUTING_CELL * r, 100 + ROUTING_CELL * nc, y - ROUTING_CELL * r);
    for (int c = 0; c <= nc; c++)
        d.page.line(100 + ROUTING_CELL * c, y, 100 + ROUTING_CELL * c, y - ROUTING_CELL * nr);
    d.page.font(7);
    // Channels run row by row from the starting channel: with 12 columns and a start of 1, the
    // second row begins at 13.
    for (int r = 0; r < nr; r++)
        for (int c = 0; c < nc; c++)
            d.draw_info(104 + ROUTING_CELL * c, y - ROUTING_CELL * r,
                        pdf_format("%d", nc * r + c + grider_begin_channel_is));
    d.page.font(10);
    // The counter moves 12 points for each row while a row is 16 high, so it ends inside the
    // drawing. The caller breaks the page right after; anything printed here before that break
    // would land on the table.
    d.advance(nr);
}
} // namespace

bool check_there_is_someone_in_grid(int grid) {
    if (grid < 0 || grid >= NB_GRIDS) return false;
    // Reads the whole grid as one run of bytes, so its steps must stay contiguous. The search ends
    // at the first level found; an empty grid is read to its end.
    const unsigned char* p = &grid_levels[grid][0][0];
    return std::any_of(p, p + NB_GRID_STEPS * NB_GRID_ELEMENTS, [](unsigned char v) { return v != 0; });
}

// A player takes six lines with no page test among them, so its block is never split; the caller
// tests the page after each one.
void draw_pdf_gridayer_state(pdf_document& d, int p) {
    if (p < 0 || p >= NB_GRID_PLAYERS) return;
    d.write_line(100, pdf_format("GRIDPLAYER %d:   ", p + 1));
    // Indexes are stored from 0 and shown from 1. Adding 1LL also widens the value to what %lld
    // expects.
    d.write_line(100, pdf_format("Contains Grid: %lld Actual Step is: %lld", index_grider_selected[p] + 1LL,
                                 index_grider_step_is[p] + 1LL));
    d.write_line(100,
                 pdf_format("Is Playing: %d Seek Pos is: %lld AutoStop Mode is: %d", grider_is_playing[p],
                            index_grider_seek_pos[p] + 1LL, grider_autostopmode[p]));
    d.write_line(100, pdf_format("Macros: Goto Mode: %d CountMode: %d SeekTo Mode: %d StopPlay Mode: %d",
                                 grider_goto_mode[p], grider_count_mode[p], grider_seekto_mode[p],
                                 grider_stoplay_mode[p]));
    std::string speed =
        pdf_format("Speed is slaved: %d Speed Level: %d ", grid_player_slave[p], grid_crossfade_speed[p]);
    if (p == 0) speed += pdf_format("CuelistSpeed is linked: %d", index_link_speed_crossfade_to_gpl1);
    d.write_line(100, speed);
    d.advance();
}

void pdf_draw_little_gridplayer(pdf_document& d, float x, float y) {
    const int nc = columns(), nr = rows();
    for (int i = 0; i <= nr; i++) d.page.line(x, y - STEP_CELL * i, x + STEP_CELL * nc, y - STEP_CELL * i);
    for (int j = 0; j <= nc; j++) d.page.line(x + STEP_CELL * j, y, x + STEP_CELL * j, y - STEP_CELL * nr);
}

// The cells first, then their level texts: the texts stand inside their own cells, and written
// in a row they share one text object (a drawing can hold 576 of them).
void pdf_draw_channels_on_grid(pdf_document& d, float x, float y, int g, int s) {
    const int nc = columns(), nr = rows();
    // Elements are laid out by the current column count: with 10 columns, row 2, column 3 is
    // element 23. A cell past the last element reads as 0 instead of running off the step.
    const auto level = [&](int r, int c) {
        return r * nc + c < NB_GRID_ELEMENTS ? grid_levels[g][s][r * nc + c] : 0;
    };
    for (int r = 0; r < nr; r++)
        for (int c = 0; c < nc; c++) {
            const int v = level(r, c);
            if (v == 0) continue;
            const pdf_colour colour = v == 255 ? ORANGE : GREEN;
            d.page.fill_colour(colour);
            d.page.stroke_colour(colour);
            // y is the top of the drawing, so the extra STEP_CELL brings the corner down to the
            // bottom of the cell.
            d.page.rect(x + STEP_CELL * c, y - STEP_CELL * r - STEP_CELL, STEP_CELL, STEP_CELL,
                        pdf_paint::fill_and_stroke);
            // Black is for the level texts below, grey for the grid lines that
            // pdf_draw_little_gridplayer draws next without choosing a colour.
            d.page.fill_colour(BLACK);
            d.page.stroke_colour(GREY);
        }
    d.page.font(4);
    for (int r = 0; r < nr; r++)
        for (int c = 0; c < nc; c++) {
            const int v = level(r, c);
            // A full cell is told by its orange alone. Since draw_info lowers text by 10, the + 5
            // puts the baseline 5 points under the cell's top, 1 above its bottom.
            if (v != 0 && v != 255)
                d.draw_info(x + STEP_CELL * c + 1, y - STEP_CELL * r + 5, pdf_format("%d", shown_level(v)));
        }
}

void pdf_draw_infos_of_step(pdf_document& d, float x, float y, int g, int s) {
    d.page.font(6);
    const auto t = grid_times[g][s].get();
    d.draw_info(x, y - 6, (t[0] > 0 ? "d. " + duration(t[0]) : std::string()) + " IN " + duration(t[1]));
    d.draw_info(x, y - 12, (t[2] > 0 ? "d. " + duration(t[2]) : std::string()) + " OUT " + duration(t[3]));
    // -1 means no target. When just one of the two is set, both are printed and the unset one
    // shows as 0. Each line below keeps its own height, so an absent one leaves a gap.
    if (grid_goto[g][s][0] != -1 || grid_goto[g][s][1] != -1)
        d.draw_info(x, y - 18,
                    pdf_format("Goto:  %lld - %lld", grid_goto[g][s][0] + 1LL, grid_goto[g][s][1] + 1LL));
    if (grid_count[g][s] != 0) d.draw_info(x, y - 24, pdf_format("Count: %lld", grid_count[g][s] + 1LL));
    if (grid_seekpos[g][s] != -1) d.draw_info(x, y - 30, pdf_format("Seek: %lld", grid_seekpos[g][s] + 1LL));
    if (grid_stoplay[g][s]) d.draw_info(x, y - 36, "[ STOP PLAY ]");
}

void draw_pdf_grid(pdf_document& d, int g, float x, float y) {
    if (g < 0 || g >= NB_GRIDS) return;
    const int nc = columns(), nr = rows();
    bool marked[NB_GRID_STEPS] = {};
    // Marked once for the whole grid, so the neighbour tests below need no second scan of the
    // levels.
    for (int s = 0; s < NB_GRID_STEPS - 1; s++) marked[s] = step_has_levels(g, s);
    // The 60 points hold the texts, the lowest of which stands 40 below the cells, and the step
    // title of the next row.
    const float pitch = STEP_CELL * nc + 10, row_height = STEP_CELL * nr + 60;
    const float per_row = (d.width - 20) / pitch;
    int in_row = 0;
    float down = 0;
    for (int s = 0; s < NB_GRID_STEPS - 1; s++) {
        // A step without levels is still drawn beside one that has some: levels in step 5 alone
        // print steps 4, 5 and 6.
        const bool drawn = marked[s] || (s > 0 && marked[s - 1]) || (s < NB_GRID_STEPS - 2 && marked[s + 1]);
        if (!drawn) continue;
        const float cx = x + pitch * in_row, cy = y - down;
        d.page.font(6);
        d.draw_info(cx, cy + 12, pdf_format("Step: %d", s + 1));
        pdf_draw_channels_on_grid(d, cx, cy, g, s);
        // Drawn after the cells so that the lines stay visible over their fills.
        pdf_draw_little_gridplayer(d, cx, cy);
        pdf_draw_infos_of_step(d, cx, cy - STEP_CELL * (nr - 1), g, s);
        // Only whole drawings fit a row: 24 columns give a pitch of 154, about 3.7 to a page 595
        // points wide, and the row ends after the third.
        if (++in_row > per_row - 1) {
            in_row = 0;
            down += row_height;
            // y - down is the top of the next row; without room for a full row under it, the
            // drawing goes on at height y of a new page.
            if (row_height > y - down) {
                d.saut_de_page();
                down = 0;
            }
        }
    }
    d.page.font(10);
}

void draw_pdf_grid_players_config(pdf_document& d) {
    d.page.stroke_colour(GREEN_DARK);
    d.page.font(10);
    d.draw_title(50, d.line_y(), "Channels Configuration Grid:");
    d.write_line(100, pdf_format("Starting Channel: %d", grider_begin_channel_is));
    d.advance();
    d.draw_title(50, d.line_y(), "On save your 4 GridPlayers were in this state:");
    for (int p = 0; p < NB_GRID_PLAYERS; p++) {
        draw_pdf_gridayer_state(d, p);
        d.verification_fin_de_page();
    }
    d.draw_title(50, d.line_y(), "GridPlayer Channel Routing:");
    routing(d);
    d.saut_de_page();
    for (int g = 0; g <= LAST_PRINTED_GRID; g++) {
        // In the background export this may release the tables' lock, so nothing read from the
        // tables earlier may be relied on after it. Empty grids print no marks, and without this
        // call a run of them would hold the lock throughout.
        d.page.long_scan_ahead(); // every step of the grid
        if (!check_there_is_someone_in_grid(g)) continue;
        // The view points into the table and may lack a terminator, so the format below takes its
        // length through %.*s.
        const std::string_view name = pdf_field(grider_name[g], GRID_NAME_SIZE);
        d.draw_title(120, d.line_y(),
                     pdf_format("Grid number %d: %.*s", g + 1, static_cast<int>(name.size()), name.data()));
        d.next_line();
        draw_pdf_grid(d, g, 20, d.line_y());
        d.saut_de_page();
    }
}

void print_pdf_grid_players(pdf_document& d) {
    d.band(FLAG_GRIDS, d.line_y());
    draw_pdf_grid_players_config(d);
    d.verification_fin_de_page();
}
