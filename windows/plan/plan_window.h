#pragma once
// Geometry of the plan window 912, shared by its painting, its clicking, the menu bar and the
// capture. The sizes come from show files and typed entries: they are bounded here.
#include "core/tables/plan.h"

constexpr int PLOT_WINDOW_LEAST_X = 840; // the menu bar's width

struct plan_window_geometry {
    int x = 0, y = 0;           // window origin on screen
    int w = 0, h = 0;           // window size, 1..PLOT_WINDOW_MOST
    int area_x = 0, area_y = 0; // the drawing area's offset in the window (the panel's width, the bar)
    int view_x = 0, view_y = 0; // the view port
    // The window at (x, y) as the plan tables hold it now (under the plan lock).
    static plan_window_geometry now(int x, int y);
    // The screen point of plan point (0, 0).
    int origin_x() const { return x + area_x + view_x; }
    int origin_y() const { return y + area_y + view_y; }
};

// Saves the plot as seen (import_export/plot/<name>.jpg); main thread, after the frame is shown.
void do_plot_screen_capture(const char* name);

// ---- Plan window 912 ----
struct Panel;
enum class PassMode : unsigned char;
void plan_window_pass(Panel& p); // one pass (ui/panel.h); clicks only with the focus
// The pass at (x, y), the focus and learn state read now: for the tests, fuzzers and benches.
void plan_window_pass_at(int x, int y, PassMode mode);
void right_click_on_plot();
