// Rows of the show file table for the engine's tables: freeze, patch and dimmer curves.
#include "storage/show/show_rows.h"
#include "core/tables/core.h"
#include "channels/channel_views.h"

using namespace show_rows;

namespace {
// the curve editor shows the curviness of the selected curve
void after_curves(const load_outcome&) {
    if (curve_selected >= 0 && curve_selected < NB_CURVES)
        index_curve_spline_level = the_curve_spline_level[curve_selected];
}

// view 0 lists the patched channels
void after_patch(const load_outcome&) { generate_channel_view_list_from_patched_circuits(); }

const show_step rows[] = {
    // part 7 (the grand master exclusions follow with the channel rows)
    ROW(part_freeze, "ch_dofreeze.omx", freeze_array, B, 514, byte),
    ROW(part_freeze, "ch_freezestate.omx", freeze_state, B, 514, byte),
    // part 8, 9, 10
    after(checked(ROW(part_patch, "patch_channels.omx", Patch, I, 514, int32),
                  in_range(0, NB_CHANNEL_ROWS - 1, 0)),
          after_patch),
    ROW(part_patch_ltp, "patch_ltp.omx", dimmer_type, B, 514, byte),
    checked(ROW(part_patch_curves, "patch_curves.omx", curves, I, 514, int32), in_range(0, NB_CURVES - 1, 0)),
    checked(ROW(part_patch_curves, "curves_ctrl.omx", curve_ctrl_pt, I, 256, int32), in_range(0, 255, 0)),
    checked(ROW(part_patch_curves, "curves_spline_level.omx", the_curve_spline_level, I, 16, int32),
            in_range(0, 255, 0)),
    // a curve value becomes a DMX level: it stays a level
    after(checked(ROW(part_patch_curves, "curves_matrix.omx", curve_report, I, 4096, int32),
                  in_range(0, 255, 0)),
          after_curves),
};
} // namespace

extern const show_row_list core_show_rows = {rows, sizeof rows / sizeof rows[0]};
