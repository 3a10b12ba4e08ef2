#pragma once
// The save window (915), its browsers and selectors, and the save/load report window (900).
// The save window's pass paints in the main thread and clicks in the fast input tick, while the
// window has the focus. Origins are screen pixels.

// Window 900: ten report lines from position_view_line, its two scroll buttons handled here.
extern int position_view_line; // first line shown, 0..245
int Show_report_save_load(int x, int y);
// The report painted once over the screen (after a load, at start-up and shut-down); does
// nothing off the main thread.
void show_report_once();

// Window 915, one pass (ui/panel.h): the tab, its pieces (the show-part or PDF part selector,
// the saves or the import and export browser, the personal presets) and the report toggle.
struct Panel;
void save_window_pass(Panel& p);
// GLOBAL with every part flag set: each opening, and after every confirmed save, load or reset
// (a CHOICE serves the one operation it was confirmed for).
void select_every_show_part();
