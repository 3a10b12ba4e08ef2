#pragma once
// One row per window: its origin, hit box, pass (or painter and click logic), handle, drag offset, the flag
// that mirrors its open state, and what opening and closing it reset. The frame painter, the
// hit test, the click dispatch, the drag, the layout snapshot and the window stack read only
// this table: a new window is one row in windows/shell/window_table.cpp.
// Rows are constant; the origins and flags they point at are the owners' globals.
#include <atomic>
#include <climits>

#include "core/names.h"
#include "core/screen_changes.h"
#include "ui/panel.h"
#include "ui/widgets.h" // WindowSize

constexpr int ORIGIN_NOT_RESET = INT_MIN;

struct WindowRow {
    int id = 0;
    int* x = nullptr; // origin, screen pixels
    int* y = nullptr;
    // Hit box x+left .. x+left+w, y+top .. y+top+h, bounds inclusive (left strict when asked).
    int left = 0, top = 0, w = 0, h = 0;
    WindowSize (*size)() = nullptr; // for a size that follows the window's state: replaces w, h
    bool strict_left = false;
    bool (*hit)(int mx, int my) = nullptr; // for a window not boxed around its origin: replaces the box
    void (*paint)(int x, int y) = nullptr; // main thread; none: neither the window nor its handle is painted
    void (*logic)(int x, int y) = nullptr; // fast input tick, while the window has the focus
    // One function for both: run painting (main thread) and clicking (fast input tick, while the
    // window has the focus) on the Panel the table makes; replaces paint and logic.
    void (*pass)(Panel& p) = nullptr;
    bool handle = true; // the move/close circles at x+handle_dx, y+handle_dy
    int handle_dx = 20, handle_dy = 25;
    bool movable = true; // a drag puts the origin at the mouse + (drag_dx, drag_dy)
    int drag_dx = -55, drag_dy = -25;
    void (*after_drag)() = nullptr;
    bool* shown = nullptr; // the shown flag, or its atomic form
    std::atomic<bool>* shown_atomic = nullptr;
    bool open_sets_shown = true; // false: another part raises the flag
    bool in_layout = false;      // its flag is cleared by close_all_windows and set after a show load
    int snapshot_slot = 0;       // slot of recall_windows_onoff, 0 none
    void (*on_open)() = nullptr;
    void (*on_close)() = nullptr;
    int reset_x = ORIGIN_NOT_RESET, reset_y = ORIGIN_NOT_RESET; // reset_window_positions
    // The groups of watched tables its painter reads (core/screen_changes.h): a change of the show
    // in none of them keeps its last commands. Undeclared: it reads everything.
    uint64_t reads = READS_ANY;
};

// The row of id, or nullptr outside FIRST_WINDOW_ID..LAST_WINDOW_ID.
const WindowRow* window_row(int id);

// Whether the window has a painter (or a pass); one without is neither painted nor handled.
bool window_row_painted(const WindowRow& r);
// The window's painting at its origin (main thread) and its clicking (fast input tick).
void window_row_paint(const WindowRow& r);
void window_row_click(const WindowRow& r);

// The hit box size of id, for painters that draw their frame to it ({0, 0} for no row).
WindowSize window_size(int id);
// Whether (mx, my) falls in the window's hit box at its current origin.
bool window_row_hit(const WindowRow& r, int mx, int my);
bool window_row_shown(const WindowRow& r);
// The open and close of the window: raising is left to the owner when open_sets_shown is false.
void window_row_set_shown(const WindowRow& r, bool shown);
// Any value, as the layout recall restores it.
void window_row_store_shown(const WindowRow& r, bool shown);

// The handle's two circles (window_manager.h window_handle_pass): close at the handle point, move 40 to
// its right, radius 15. Its marks, the close cross and the "M", cover 5 left of the point to 45
// right of it and 6 above it to 5 below.
constexpr int HANDLE_RADIUS = 15, HANDLE_MOVE_DX = 40;
constexpr int HANDLE_MARKS_LEFT = 5, HANDLE_MARKS_RIGHT = 45, HANDLE_MARKS_ABOVE = 6, HANDLE_MARKS_BELOW = 5;
// Shifts a window just enough that its handle's marks show below the channel menu bar, where
// presses reach windows, and on the screen; an origin already within reach is kept. True when
// it moved. Whoever places a window calls it: the defaults, a drag, an opening, a load, a recall.
bool keep_handle_within_reach(const WindowRow& r);
void keep_handles_within_reach(); // every window of the table
