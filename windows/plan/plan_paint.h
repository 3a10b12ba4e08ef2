#pragma once
// What the plan's symbol and shape painters read besides their arguments: the selection flags,
// the plan's two greys and the editing switches. Outside a frame of window 912 they read the
// live tables; while the window paints its plot from the copy it took under the plan lock, they
// read that copy, so a frame never shows a table half edited by the input tick or the MIDI
// callback. Main thread only.
#include "core/tables/plan.h"

struct plan_paint_state {
    const bool (*selected)[PLOT_SLOTS] = symbol_is_selected; // [layer][slot]
    gfx::Rgba fill, line;                                    // CouleurPlotFill, CouleurPlotLine
    float line_grey = 0;                                     // Color_plotline
    bool editing = false;                                    // index_edit_light_plot
    int mode = 0;                                            // index_menus_lighting_plot
    bool holding_line_end = false;                           // handle_selected_for_line_editing

    bool is_selected(int layer, int slot) const {
        // Slots 0 and 127 never hold a symbol: the neutral drawing reads slot 0.
        return layer >= 0 && layer < NB_PLOT_LAYERS && slot >= 1 && slot <= PLOT_MAX_SYMBOLS &&
               selected[layer][slot];
    }
};

// The state the painters read now.
plan_paint_state current_paint_state();
// While a frame paints from its copy: the copy's state; nullptr returns to the live tables.
void paint_from(const plan_paint_state* frame_state);

// Float settings from a show or a typed entry as an int, saturated instead of overflowing.
int saturated_int(double v);
