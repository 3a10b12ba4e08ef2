// draw_presets_states.txt of the show folder: the modes and brushes of the six draw presets.
#include "core/tables/motion.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "core/text_format.h"
#include "storage/show/show_files.h"
#include <algorithm>

namespace {
// ---- draw_presets_states.txt ----
std::string render_draw_states() {
    // One title line, then four lines per preset: two headers, an M line and a G line.
    // load_draw_states() reads them back in exactly this order, so a line added or moved here has
    // to be added or moved there too.
    std::string t = "#DRAW PRESET CONFIGURATION\n";
    for (int p = 0; p < NB_DRAW_PRESETS; p++) {
        t += c_format("#arguments Preset %d:MODE (0 to 3) / LEVEL (float) / TILT (float)/ SIZE (float)/ "
                      "GHOST (float) / BRUSH TYPE (int) /\n",
                      p + 1);
        t += "#arguments 2ndLine :GPL NUM ( 1 to 4 ) / Offset ( 1 to 513 ) / position point / col / row /\n";
        t += c_format("M %d / %f / %f / %f / %d /\n", draw_mode[p], draw_level_to_do[p],
                      draw_damper_decay_factor[p], draw_ghost_to_do[p], draw_brush_type[p]);
        t += c_format("G %d / %d / %d / %d / %d /\n", draw_get_gpl[p], draw_offset_gpl[p], index_case[p],
                      draw_centre_x[p], draw_centre_y[p]);
    }
    return t;
}

// Corrects preset p in place, after its two lines were read over the live arrays. The old values
// are gone by then, so the fallbacks are fixed defaults, except for the mode, whose last good
// value survives in previous_draw_mode.
void limit_draw_preset(int p, settings_tally& tally) {
    const int mode_before = previous_draw_mode[p];
    // A mode of 7 read while the previous mode was 2 gives 2. If the previous mode is itself
    // outside 0..3, the fallback is 0.
    tally.hold(draw_mode[p], 0, 3, mode_before >= 0 && mode_before <= 3 ? mode_before : 0);
    previous_draw_mode[p] = draw_mode[p];
    tally.hold(draw_get_gpl[p], 1, 4, 4);
    tally.hold(draw_offset_gpl[p], 1, 512, 1);
    tally.hold(draw_brush_type[p], 0, 2, 0);
    // pressure, damping and ghost outside 0..1 or not a number take their defaults
    tally.hold(draw_level_to_do[p], 0.0f, 1.0f, 0.1f);
    tally.hold(draw_damper_decay_factor[p], 0.0f, 1.0f, 0.1f);
    tally.hold(draw_ghost_to_do[p], 0.0f, 1.0f, 0.01f);
    // the touched cell indexes the preset's levels: it stays inside its columns and rows
    const int cols = draw_preset_parameters[p][0], rows = draw_preset_parameters[p][1];
    // The product is taken in long long because two large int counts could overflow, then capped
    // at the size of the level table. With 12 columns and 10 rows, and a table that holds them,
    // there are 120 cells and the last valid index is 119.
    const int cells = static_cast<int>(std::min<long long>(static_cast<long long>(cols) * rows, DRAW_CELLS));
    // A preset with no columns or rows still gets the range 0..0 instead of an upper limit of -1.
    tally.hold(index_case[p], 0, std::max(cells, 1) - 1, 0);
    tally.hold(draw_centre_x[p], 0, std::max(cols, 1) - 1, 0);
    tally.hold(draw_centre_y[p], 0, std::max(rows, 1) - 1, 0);
}

void load_draw_states(const std::string& folder) {
    FILE* f = open_show_text_file(folder, "draw_presets_states.txt");
    if (!f) {
        report_printf(false, "!draw_presets_states.txt");
        return;
    }
    settings_reader r(f);
    settings_tally tally("draw_presets_states.txt");
    if (!r.comment_line()) report_printf(false, "! draw_presets_states.txt");
    for (int p = 0; p < NB_DRAW_PRESETS; p++) {
        if (!r.comment_line()) report_printf(false, "! draw_presets_states.txt");
        if (!r.comment_line()) report_printf(false, "! draw_presets_states.txt");
        // The values land directly in the live arrays, so nothing should use preset p before
        // limit_draw_preset() has run on it.
        tally.expect(r.scan("M %d / %f / %f / %f / %d /", &draw_mode[p], &draw_level_to_do[p],
                            &draw_damper_decay_factor[p], &draw_ghost_to_do[p], &draw_brush_type[p]),
                     5);
        tally.expect(r.scan("G %d / %d / %d / %d / %d /", &draw_get_gpl[p], &draw_offset_gpl[p],
                            &index_case[p], &draw_centre_x[p], &draw_centre_y[p]),
                     5);
        // Runs after both lines, since it checks values from each. It also reads the column and
        // row counts in draw_preset_parameters, which must already be those of this show.
        limit_draw_preset(p, tally);
    }
    fclose(f);
    tally.report();
}
} // namespace

const text_file_step draw_states_text = {render_draw_states, "Saved draw_presets_states.txt",
                                         "!draw_presets_states.txt", load_draw_states};
