#pragma once
// The sequence window's memory list: the memory before the stage, the stage, the preset and the
// memories that follow the preset. One geometry and one list walk serve the painter (main
// thread) and the click handler (fast input tick).

enum MemoryListRowKind { LIST_ROW_BEFORE, LIST_ROW_STAGE, LIST_ROW_PRESET, LIST_ROW_FOLLOWING };

enum MemoryListCell {
    LIST_CELL_NONE,
    LIST_CELL_TIME_1, // delay (stage row: the preset's delay out, preset row: its delay in)
    LIST_CELL_TIME_2, // time (stage row: out, preset row: in)
    LIST_CELL_NUMBER,
    LIST_CELL_EXCLUSION,
    LIST_CELL_LINK,
    LIST_CELL_BANGER,
    LIST_CELL_STEP,
    LIST_CELL_TEXT,
};

// A row's lines, as offsets from the window's y. Clicks and hovers use the open band
// (band_top, band_bottom): a click on a border belongs to neither row.
struct MemoryListRow {
    int band_top, band_bottom;
    int number_line; // baseline of the number, banger and step
    int text_split;  // description above, annotation below
    int bar_top;     // exclusion bar
    int arrow_top;   // link arrow
    int hover_top;   // the hover outline's top
};
// Row j counts from 1 for the following rows and is ignored for the others.
MemoryListRow memory_list_row(MemoryListRowKind kind, int j = 0);

// The cell of a row under a click at dx from the window's x (open ranges).
MemoryListCell memory_list_cell_at(MemoryListRowKind kind, int dx);

// Most following rows the list shows, whatever the setting holds.
constexpr int MEMORY_LIST_MAX_FOLLOWING = 34;
// The memories of the following rows: existing memories after the preset, wrapping past 999.8
// to 0.0 with 999.9 examined last; none when the preset is 999.9. Returns how many it listed
// (at most the setting, at most max).
int memory_list_walk(int* out, int max);

struct Panel;
// The list on the sequence window's panel (ui/panel.h): painting, or a press in a row's band.
void memory_list_pass(const Panel& p);
// The number cell's action for memory m (call, chronometer time, record, modify, report), as
// call_stage and call_preset say which row was clicked.
void do_call_time_and_rec_f1_f2_f3(int m);
