// The sequence window's memory list, one pass: painting in the main thread, clicking and the
// number cell's action in the fast input tick; both read the memory tables without a lock (a frame may show a
// mixed state that the next one corrects).
#include "windows/channels/memory_list.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "channels/memories.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/time_format.h"
#include "core/typed_number.h"
#include "core/tables/core.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "ui/display_strings.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

// The hover area stops at 450 while the text column takes presses up to 470, so the last 20 pixels
// of that cell react to a press without showing an outline.
constexpr int LIST_HOVER_WIDTH = 450;
constexpr int TEXT_CELL_WIDTH = 160;

// One table serves both the press and the hover outline, so the two stay in step when a column
// moves. Ranges exclude both ends: at dx 50 neither time cell answers. Positions count from the
// list's left edge.
struct Column {
    MemoryListCell cell;
    int click_x0, click_x1; // open range of the click
    int hover_x0, hover_x1; // open range of the hover outline (0, 0: none)
    int box_x, box_w;       // the outline drawn
    unsigned rows;          // bit per MemoryListRowKind
};
// Four bits, one per row kind; a further kind would need a wider mask here and a further entry in
// the request tables below.
constexpr unsigned ALL_ROWS = 0xF;
constexpr unsigned STAGE_PRESET = 1u << LIST_ROW_STAGE | 1u << LIST_ROW_PRESET;
// The time cells exist on the stage and preset rows alone, and the row before has no number cell
// either, so a press there finds LIST_CELL_NONE. The exclusion column has hover 0, 0 and is never
// outlined.
const Column columns[] = {
    {LIST_CELL_TIME_1, 10, 50, 10, 50, 10, 40, STAGE_PRESET},
    {LIST_CELL_TIME_2, 50, 110, 50, 110, 50, 60, STAGE_PRESET},
    {LIST_CELL_NUMBER, 110, 170, 110, 170, 110, 60, STAGE_PRESET | 1u << LIST_ROW_FOLLOWING},
    {LIST_CELL_EXCLUSION, 170, 180, 0, 0, 0, 0, ALL_ROWS},
    {LIST_CELL_LINK, 185, 215, 180, 215, 180, 35, ALL_ROWS},
    {LIST_CELL_BANGER, 225, 265, 225, 265, 225, 40, ALL_ROWS},
    {LIST_CELL_STEP, 275, 300, 270, 300, 275, 30, ALL_ROWS},
    {LIST_CELL_TEXT, 310, 470, 310, LIST_HOVER_WIDTH, 310, TEXT_CELL_WIDTH, ALL_ROWS},
};

// For example, dx 220 is the link cell on the stage row but no cell on the other rows, whose link
// ends at 215. The hover outline does not use this extension.
int click_x1(const Column& c, MemoryListRowKind kind) {
    // The stage row's link cell reaches to the banger's.
    return c.cell == LIST_CELL_LINK && kind == LIST_ROW_STAGE ? 225 : c.click_x1;
}

// Both ends are excluded, so where one row's band ends at the y where the next begins, that pixel
// belongs to neither and a press cannot reach two rows.
bool mouse_in_band(int y, const MemoryListRow& r) {
    int my = ui_mouse_y();
    return my > y + r.band_top && my < y + r.band_bottom;
}

// The cap at max keeps the walk inside the caller's array; a negative setting counts as no rows.
int following_rows_wanted(int max) {
    int n = nbre_memoires_visualisables_en_preset;
    if (n > max) n = max;
    return n < 0 ? 0 : n;
}

// The range test must come first: it guards the table read against an index outside the memories.
bool memory_exists(int m) { return memory_index_is_valid(m) && MemoiresExistantes[m]; }

// Only raises the two flags; nothing is carried out here. Any value the operation needs must be
// stored before this call, since the flags may be picked up as soon as they are set.
void ask(bool& request) {
    request = true;
    index_ask_confirm = true;
}

// The typed entry as a whole number within lo..hi (read in double, bounded before the cast).
bool typed_whole_in(int lo, int hi, int& out) {
    // The fraction is dropped first, so 12.7 counts as 12 and 127.9 still passes a limit of 127.
    // The negated test also turns away a NaN, and out keeps its old value on failure.
    double v = std::trunc(typed_entry_value());
    if (!(v >= lo && v <= hi)) return false;
    out = (int)v;
    return true;
}

// ---- Painting ----

void draw_text_cell(int x, int y, const MemoryListRow& r, int m) {
    // strnlen stops at 24 characters, so a text that fills its field without a terminator is not
    // read beyond it.
    petitpetitchiffre.Print(std::string_view(descriptif_memoires[m], strnlen(descriptif_memoires[m], 24)),
                            x + 320, y + r.text_split - 5);
    petitpetitchiffre.Print(std::string_view(annotation_memoires[m], strnlen(annotation_memoires[m], 24)),
                            x + 320, y + r.text_split + 10);
}

void draw_exclusion_bar(int x, int y, const MemoryListRow& r, int m) {
    // The bar is drawn for every memory, with alpha 0 when it is not excluded; an excluded one
    // blinks with alpha_blinker.
    gfx::rect_fill(x + 170, y + r.bar_top, 10, 30,
                   CouleurYellow.WithAlpha((MemoiresExclues[m] ? 1.0f : 0.0f) * alpha_blinker));
}

void draw_banger_and_step(int x, int y, const MemoryListRow& r, int m) {
    char text[16];
    // A banger of 0 means none and leaves the cell blank. The step is marked empty by -1 instead,
    // because it is stored from 0: a stored 0 is a real step and shows as 1.
    if (Banger_Memoire[m] != 0) {
        std::snprintf(text, sizeof text, "%d", Banger_Memoire[m]);
        petitchiffre.Print(text, x + 235, y + r.number_line);
    }
    if (set_from_seq_gridplayer1_next_step[m] != -1) {
        std::snprintf(text, sizeof text, "%d", set_from_seq_gridplayer1_next_step[m] + 1);
        petitchiffre.Print(text, x + 280, y + r.number_line);
    }
}

// The shaft runs 10 pixels right, then 15 down towards the next row, and the last two strokes form
// the head.
void draw_link_arrow(int x, int y, const MemoryListRow& r, int m) {
    if (!Links_Memoires[m]) return;
    float t = (float)(y + r.arrow_top);
    gfx::line(x + 190, t, x + 200, t, CouleurLigne);
    gfx::line(x + 200, t, x + 200, t + 15, CouleurLigne);
    gfx::line(x + 200, t + 15, x + 195, t + 10, CouleurLigne);
    gfx::line(x + 200, t + 15, x + 205, t + 10, CouleurLigne);
}

// Four times on two lines: delay out and out above, delay in and in below in red; a delay of 0
// is not shown.
void draw_four_times(int x, int top_line, int bottom_line, const float* times,
                     const char (*texts)[TIME_TEXT_SIZE]) {
    // The times array is ordered delay in, in, delay out, out, and texts must follow the same
    // order. Only the delays are hidden at 0; the in and out times are printed even then.
    if (times[2] > 0) petitpetitchiffre.Print(texts[2], x + 20, top_line);
    petitpetitchiffre.Print(texts[3], x + 70, top_line);
    if (times[0] > 0) petitpetitchiffrerouge.Print(texts[0], x + 20, bottom_line);
    petitpetitchiffrerouge.Print(texts[1], x + 70, bottom_line);
}

// Expects the caller to have checked the row's band, and tests only x. The first matching column
// is outlined and ends the search.
void draw_hover(int x, int y, MemoryListRowKind kind, const MemoryListRow& r) {
    int dx = ui_mouse_x() - x;
    for (const Column& c : columns) {
        if (!(c.rows & 1u << kind) || c.hover_x1 == 0) continue;
        if (!(dx > c.hover_x0 && dx < c.hover_x1)) continue;
        if (c.cell == LIST_CELL_TEXT) {
            // The same split decides in store_text which text is written, so the outlined half is
            // the one a press fills. A mouse exactly on the split counts as the lower half.
            bool upper = ui_mouse_y() < y + r.text_split;
            gfx::rect_outline(x + c.box_x, y + r.text_split - (upper ? 15 : 0), c.box_w, 15, CouleurLigne, 5);
        } else {
            gfx::rect_outline(x + c.box_x, y + r.hover_top, c.box_w, 20, CouleurLigne, 7.5f);
        }
        return;
    }
}

// ---- Clicks ----

// The request flags of the link and banger cells, by MemoryListRowKind.
bool* const link_requests[] = {&index_do_link_membefore, &index_do_link_memonstage,
                               &index_do_link_memonpreset, &index_do_link_memother};
// Indexed directly by row kind, so the order here must match the enum: before, stage, preset,
// following.
bool* const banger_requests[] = {&index_do_banger_membeforeone, &index_do_banger_memonstage,
                                 &index_do_banger_memonpreset, &index_do_banger_memother};

// A following row names its memory to the confirmed operation; the other rows' are known.
void ask_for_row(bool* const* requests, MemoryListRowKind kind, int m) {
    // The memory is stored before the request is raised, so the confirmed operation finds the
    // right one.
    if (kind == LIST_ROW_FOLLOWING) other_mem_in_loop = m;
    ask(*requests[kind]);
}

void request_link(MemoryListRowKind kind, int m) {
    // The reset comes before the new request: done afterwards, it could clear the flags just
    // raised.
    reset_indexs_confirmation();
    ask_for_row(link_requests, kind, m);
}

void request_banger(MemoryListRowKind kind, int m) {
    int banger = 0;
    // The entry is checked before anything is reset, so a wrong number leaves an earlier pending
    // request as it was.
    if (!typed_whole_in(0, 127, banger)) {
        status_printf("%s", kind == LIST_ROW_STAGE
                                ? ">> Wrong entry: banger is between 1 and 127, 0 to desaffect !"
                                : ">> Wrong entry: banger is between 1 and 127 !");
        return;
    }
    reset_indexs_confirmation();
    affect_banger_number = banger;
    ask_for_row(banger_requests, kind, m);
}

void request_step(MemoryListRowKind kind, int m) {
    // The stage row takes one step more than the others.
    int last = kind == LIST_ROW_STAGE ? 1024 : 1023;
    int step = 0;
    if (!typed_whole_in(0, last, step)) {
        status_printf("%s", last == 1024 ? ">> Wrong entry: step is between 1 and 1024, 0 to desaffect !"
                                         : ">> Wrong entry: step is between 1 and 1023, 0 to desaffect !");
        return;
    }
    reset_indexs_confirmation();
    gpl1_affect_step_to_mem = step;
    index_mem_to_be_affected_by_gpl = m;
    // Unlike link and banger, one flag serves all four row kinds, because the memory itself is
    // passed in index_mem_to_be_affected_by_gpl.
    ask(index_do_affect_step_gridplayer_to_mem);
}

void store_text(MemoryListRowKind kind, const MemoryListRow& r, int y, int m) {
    char* target = ui_mouse_y() < y + r.text_split ? descriptif_memoires[m] : annotation_memoires[m];
    // Always copies 24 bytes, whatever the typed length, then closes the text at index 24; each
    // text field therefore needs at least 25 bytes. The copy has to precede reset_numeric_entry,
    // which resets the typed entry.
    std::memcpy(target, numeric, 24);
    target[24] = '\0';
    reset_numeric_entry();
    numeric_postext = 0;
    if (index_text_auto_close) index_type = false;
    if (kind == LIST_ROW_STAGE || kind == LIST_ROW_PRESET) someone_changed_in_sequences = true;
}

// Sets call_stage and call_preset, which do_call_time_and_rec_f1_f2_f3 reads to decide where a
// typed memory number goes. On a following row both are false, so a typed number calls nothing
// there, while record, modify and report still work on that row's memory.
void click_number(MemoryListRowKind kind, int m) {
    bool moving = index_go || index_pause || index_go_back;
    switch (kind) {
    case LIST_ROW_STAGE:
        if (moving) return;
        call_stage = true;
        call_preset = false;
        break;
    case LIST_ROW_PRESET:
        // Tested before moving, which is also true during a go back: a jump is offered during a go
        // or a pause only.
        if (index_go_back) return;
        if (moving) {
            reset_indexs_confirmation();
            ask(index_do_jump_while_cross);
            take_click();
            return;
        }
        call_stage = false;
        call_preset = true;
        break;
    case LIST_ROW_FOLLOWING: call_stage = call_preset = false; break;
    case LIST_ROW_BEFORE: return;
    }
    do_call_time_and_rec_f1_f2_f3(m);
    take_click();
}

// One click in a row's band; true when the band took it.
bool click_row(int x, int y, MemoryListRowKind kind, const MemoryListRow& r, int m) {
    // False lets click_rows try the next row. Once the band matches the result is true even
    // between two cells, so no other row is searched.
    if (!mouse_in_band(y, r)) return false;
    MemoryListCell cell = memory_list_cell_at(kind, ui_mouse_x() - x);
    switch (cell) {
    case LIST_CELL_TIME_1:
    case LIST_CELL_TIME_2: {
        static const int slot[2][2] = {{2, 3}, {0, 1}}; // stage row: delay out, out; preset: delay in, in
        // Both rows write to the preset memory: its out times are edited on the stage row and its
        // in times on the preset row. A press on the stage row's second time cell reads
        // slot[0][1], which is 3, the out time.
        affect_time_entry_to_mem(slot[kind == LIST_ROW_PRESET][cell == LIST_CELL_TIME_2], position_preset);
        take_click();
        break;
    }
    // click_number takes the click itself, and only when it acted.
    case LIST_CELL_NUMBER: click_number(kind, m); break;
    case LIST_CELL_EXCLUSION:
        toggle_memory_exclusion(m);
        take_click();
        break;
    case LIST_CELL_LINK:
        request_link(kind, m);
        take_click();
        break;
    case LIST_CELL_BANGER:
        request_banger(kind, m);
        take_click();
        break;
    case LIST_CELL_STEP:
        request_step(kind, m);
        take_click();
        break;
    case LIST_CELL_TEXT:
        // Without text entry the press is left untaken, but the row still reports it as its own.
        if (!index_type) break;
        store_text(kind, r, y, m);
        take_click();
        break;
    case LIST_CELL_NONE: break;
    }
    return true;
}

} // namespace

// Gives every vertical position of a row, for painting and pressing alike, so both follow a change
// made here. j matters for the following rows only.
MemoryListRow memory_list_row(MemoryListRowKind kind, int j) {
    switch (kind) {
    case LIST_ROW_BEFORE: return {80, 100, 100, 95, 80, 85, 80};
    case LIST_ROW_STAGE: return {110, 140, 130, 125, 110, 120, 115};
    case LIST_ROW_PRESET: return {140, 170, 160, 155, 140, 150, 145};
    case LIST_ROW_FOLLOWING: break;
    }
    // Following rows are counted from 1 and lie 35 pixels apart: row 1 starts from d = 35. A j of
    // 0 would fall over the preset row.
    int d = 35 * j;
    return {145 + d, 175 + d, 160 + d, 155 + d, 135 + d, 145 + d, 145 + d};
}

// Checks x alone; the caller checks the band. It uses the click ranges, which differ from the
// hover ranges in places: dx 182 outlines the link cell but a press there hits nothing.
MemoryListCell memory_list_cell_at(MemoryListRowKind kind, int dx) {
    for (const Column& c : columns)
        if ((c.rows & 1u << kind) && dx > c.click_x0 && dx < click_x1(c, kind)) return c.cell;
    return LIST_CELL_NONE;
}

// Fills out with up to max memories in display order and returns how many. The wrap makes one
// round only: with memories A, B, C, the preset on B and 8 rows wanted, the list is C, A, B, C. A
// negative result from next_existing_memory ends either loop.
int memory_list_walk(int* out, int max) {
    int wanted = following_rows_wanted(max);
    if (wanted == 0 || position_preset < 0 || position_preset >= LAST_MEMORY) return 0;
    int count = 0;
    // After the preset up to 999.8, then from 0.0 on: 999.9 comes last, and after the wrap the
    // walk may list the first ones again. Searched a row of flags at a time, not memory by memory.
    for (int m = next_existing_memory(position_preset + 1); m >= 0 && m < LAST_MEMORY && count < wanted;
         m = next_existing_memory(m + 1))
        out[count++] = m;
    for (int m = next_existing_memory(0); m >= 0 && count < wanted; m = next_existing_memory(m + 1))
        out[count++] = m;
    return count;
}

namespace {

// A press in a row's band goes to the cell under it: the stage row first, then the preset, the
// memory before and the following rows.
void click_rows(int x, int y) {
    // The stage and preset rows need only a valid index, so a memory that does not exist yet can
    // still be pressed, for instance to record into it. The row before must exist.
    if (memory_index_is_valid(position_onstage) &&
        click_row(x, y, LIST_ROW_STAGE, memory_list_row(LIST_ROW_STAGE), position_onstage))
        return;
    if (memory_index_is_valid(position_preset) &&
        click_row(x, y, LIST_ROW_PRESET, memory_list_row(LIST_ROW_PRESET), position_preset))
        return;
    if (memory_exists(mem_before_one) &&
        click_row(x, y, LIST_ROW_BEFORE, memory_list_row(LIST_ROW_BEFORE), mem_before_one))
        return;
    int following[MEMORY_LIST_MAX_FOLLOWING];
    // The same walk and limit as in the painting, so the j-th band pressed stands for the j-th row
    // drawn.
    int n = memory_list_walk(following, MEMORY_LIST_MAX_FOLLOWING);
    for (int j = 1; j <= n; j++)
        if (click_row(x, y, LIST_ROW_FOLLOWING, memory_list_row(LIST_ROW_FOLLOWING, j), following[j - 1]))
            return;
}

} // namespace

void memory_list_pass(const Panel& p) {
    const int x = p.x, y = p.y;
    if (p.clicking()) {
        // Only a fresh press counts: a held button would otherwise repeat toggles and requests on
        // every tick.
        if (fresh_click()) click_rows(x, y);
        return;
    }
    // the window's height: the list's hover area
    const bool hover = p.focused && ControlBox{0, 0, LIST_HOVER_WIDTH, hauteur_globale_sequenciel}.over(x, y);
    int following[MEMORY_LIST_MAX_FOLLOWING];
    int n = memory_list_walk(following, MEMORY_LIST_MAX_FOLLOWING);

    // Called before a row's texts are printed, so the outline lies under them.
    auto hover_row = [&](MemoryListRowKind kind, const MemoryListRow& r) {
        if (hover && mouse_in_band(y, r)) draw_hover(x, y, kind, r);
    };

    MemoryListRow before = memory_list_row(LIST_ROW_BEFORE);
    if (memory_exists(mem_before_one)) {
        hover_row(LIST_ROW_BEFORE, before);
        int m = mem_before_one;
        draw_exclusion_bar(x, y, before, m);
        neuro.Print(string_mem_before_one, x + 115, y + before.number_line);
        draw_banger_and_step(x, y, before, m);
        draw_text_cell(x, y, before, m);
        draw_link_arrow(x, y, before, m);
        // The on-stage memory's times stand on the row above it, and are shown only when there is
        // a memory before.
        if (memory_index_is_valid(position_onstage))
            draw_four_times(x, y + 90, y + 100, Times_Memoires[position_onstage], string_time_memonstage);
    }

    MemoryListRow stage = memory_list_row(LIST_ROW_STAGE);
    // Outlined even when the memory does not exist, since its cells still take presses.
    hover_row(LIST_ROW_STAGE, stage);
    if (memory_exists(position_onstage)) {
        int m = position_onstage;
        neuro.Print(string_mem_onstage, x + 115, y + stage.number_line);
        draw_exclusion_bar(x, y, stage, m);
        draw_text_cell(x, y, stage, m);
        draw_banger_and_step(x, y, stage, m);
        draw_link_arrow(x, y, stage, m);
        petitpetitchiffre.Print(cross_dout, x + 20, y + 130);
        petitchiffre.Print(cross_out, x + 55, y + 130);
    }

    MemoryListRow preset = memory_list_row(LIST_ROW_PRESET);
    hover_row(LIST_ROW_PRESET, preset);
    if (memory_exists(position_preset)) {
        int m = position_preset;
        draw_exclusion_bar(x, y, preset, m);
        neuro.Print(string_mem_preset, x + 115, y + preset.number_line);
        draw_text_cell(x, y, preset, m);
        petitpetitchiffre.Print(cross_din, x + 20, y + 160);
        petitchiffre.Print(cross_in, x + 55, y + 160);
        draw_banger_and_step(x, y, preset, m);
        draw_link_arrow(x, y, preset, m);
    }

    for (int j = 1; j <= n; j++) {
        int m = following[j - 1];
        MemoryListRow r = memory_list_row(LIST_ROW_FOLLOWING, j);
        hover_row(LIST_ROW_FOLLOWING, r);
        // One shared buffer, rewritten for each row, so it must be printed before the next turn of
        // the loop.
        std::snprintf(string_next_mem, sizeof string_next_mem, "%s", memory_number(m).text);
        neuro.Print(string_next_mem, x + 115, y + r.number_line);
        draw_text_cell(x, y, r, m);
        gfx::line(x + 10, y + 170 + 35 * j, x + 450, y + 170 + 35 * j, CouleurLigne.WithAlpha(0.5f));
        draw_exclusion_bar(x, y, r, m);
        // Formatted here for every row: the prepared texts stop at 999.9 and at their 34 rows.
        char texts[4][TIME_TEXT_SIZE];
        for (int i = 0; i < 4; i++) format_duration(texts[i], TIME_TEXT_SIZE, Times_Memoires[m][i]);
        draw_four_times(x, y + 150 + 35 * j, y + 165 + 35 * j, Times_Memoires[m], texts);
        draw_banger_and_step(x, y, r, m);
        draw_link_arrow(x, y, r, m);
    }
}

// The modes are tried in turn: a typed number with no mode calls a memory; time with record and
// nothing typed stores the chrono times; then record or modify, then report. Combinations that
// match none, such as modify with report, do nothing.
void do_call_time_and_rec_f1_f2_f3(int m) {
    if (!memory_index_is_valid(m)) return;
    bool typed = numeric_postext > 0;
    if (typed && !index_affect_time && !index_do_dock && !index_do_modify && !index_do_report) {
        if (call_stage)
            call_mem_onstage();
        else if (call_preset)
            call_mem_onpreset();
        return;
    }
    if (index_affect_time && index_do_dock && !typed) {
        affect_time_from_chrono_to_mem(m);
        return;
    }
    // Record takes every channel, modify the selected ones; the preset levels in blind mode.
    bool record = index_do_dock && !index_affect_time;
    // Record has priority: with both modes on, record is true and modify false, so all channels
    // are stored.
    bool modify = index_do_modify && !index_do_dock && !index_do_report && !index_affect_time;
    if (record || modify) {
        const uint8_t* source = index_blind ? bufferBlind : bufferSequenciel;
        // Starts at 1 because channels are numbered from 1.
        for (int c = 1; c < NB_CHANNEL_ROWS; c++) {
            if (modify && !Selected_Channel[c]) continue;
            // Each stored channel is also deselected: record empties the whole selection, modify
            // exactly the channels it wrote.
            Memoires[m][c] = source[c];
            Selected_Channel[c] = false;
        }
        (record ? index_do_dock : index_do_modify) = false;
        ratio_cross_manuel[m] = ratio_X1X2_together;
        return;
    }
    if (index_do_report && !index_do_dock && !index_do_modify && !index_affect_time) {
        // In blind mode no level is stored and the faders stay where they are, but the report mode
        // is still left.
        if (index_blind) {
            status_printf("%s", ">>Report concerns only on stage mode");
        } else {
            for (int c = 1; c < NB_CHANNEL_ROWS; c++) {
                // Keeps the higher of the two levels: a fader at 200 over a sequence at 120 stores
                // 200. The faders are lowered only after this loop, so their levels are in the
                // memory first.
                Memoires[m][c] =
                    bufferFaders[c] > bufferSequenciel[c] ? bufferFaders[c] : bufferSequenciel[c];
                Selected_Channel[c] = false;
            }
            // Through the faders' own setter, so a fader whose damper is on also ends at 0.
            for (int f = 0; f < NB_FADERS; f++) fader_set_level(f, 0);
        }
        index_do_report = false;
        ratio_cross_manuel[m] = ratio_X1X2_together;
    }
}
