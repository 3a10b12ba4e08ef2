#pragma once
// Hit test, mouse callback, click dispatch, window dragging and the layout snapshot.
// my_callback, the dispatch and move_window run in the fast input tick (the mouse events come
// queued from the library's input thread); they share the click protocol flags of core/tables/ui.h.
#include "ui/panel.h"

int detection_over_window(); // the window hit by the pointer (0 none); raises it
void my_callback(int flags); // MOUSE_HOOK_* bits of platform/window
void check_graphics_mouse_handling();
void move_window(int id);
void do_mouse_right_click_menu();

// A window's move and close handle, one pass at its handle point with the window's id: the close
// circle at the point, the move circle HANDLE_MOVE_DX to its right (window_table.h).
void window_handle_pass(Panel& p);
void window_handle(int id, PassMode mode); // at the window's handle point, if it has one

// A part of the main screen outside every window, one pass at (x, y): the screen (0) is its focus.
inline void main_screen_pass(void (*pass)(Panel&), int x, int y, PassMode mode = PassMode::painting) {
    Panel p = panel_pass(0, x, y, mode);
    pass(p);
}

// The move/close handle point of a window (false: the fader panel has none).
bool window_handle_point(int id, int& x, int& y);

// Shift / Ctrl + Print Screen.
constexpr int NB_RECALL_WINDOW_SLOTS = 24; // slots 1..23 used
extern bool recall_windows_onoff[NB_RECALL_WINDOW_SLOTS];
void snapshot_windows();
void close_all_windows();
void recall_windows();

// After a show load: shown flags from the stack, then every window opened again.
void write_window_indexes_from_list_of_windows();
void initiate_windows();
// Opens window 900 when the report is wanted, closes it otherwise.
void check_save_load_report_window();
