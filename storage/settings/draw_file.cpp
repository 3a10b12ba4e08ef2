// draw_presets_states.txt of the show folder: the modes and brushes of the six draw presets.
#include "motion/tables.h"
#include "storage/report.h"
#include "storage/settings/settings_files.h"
#include "storage/settings/text_format.h"
#include "storage/show/show_files.h"
#include <algorithm>

namespace {
// ---- draw_presets_states.txt ----
std::string render_draw_states() {
    std::string t = "#DRAW PRESET CONFIGURATION\n";
    for (int p = 0; p < NB_DRAW_PRESETS; p++) {
        t += c_format("#arguments Preset %d:MODE (0 to 3) / LEVEL (float) / TILT (float)/ SIZE (float)/ GHOST (float) / BRUSH TYPE (int) /\n", p + 1);
        t += "#arguments 2ndLine :GPL NUM ( 1 to 4 ) / Offset ( 1 to 513 ) / position point / col / row /\n";
        t += c_format("M %d / %f / %f / %f / %d /\n", draw_mode[p], draw_level_to_do[p], draw_damper_decay_factor[p],
                      draw_ghost_to_do[p], draw_brush_type[p]);
        t += c_format("G %d / %d / %d / %d / %d /\n", draw_get_gpl[p], draw_offset_gpl[p], index_case[p],
                      draw_centre_x[p], draw_centre_y[p]);
    }
    return t;
}

void limit_draw_preset(int p) {
    int mode_before = previous_draw_mode[p];
    if (draw_mode[p] < 0 || draw_mode[p] > 3) draw_mode[p] = mode_before >= 0 && mode_before <= 3 ? mode_before : 0;
    previous_draw_mode[p] = draw_mode[p];
    draw_get_gpl[p] = std::clamp(draw_get_gpl[p], 1, 4);
    draw_offset_gpl[p] = std::clamp(draw_offset_gpl[p], 1, 512);
    for (float* v : {&draw_level_to_do[p], &draw_damper_decay_factor[p], &draw_ghost_to_do[p]})
        if (*v > 1.0f) *v = 1.0f;
    // the touched cell indexes the preset's levels: it stays inside its columns and rows
    int cols = draw_preset_parameters[p][0], rows = draw_preset_parameters[p][1];
    if (index_case[p] < 0 || index_case[p] >= cols * rows || index_case[p] >= DRAW_CELLS) index_case[p] = 0;
    if (draw_centre_x[p] < 0 || draw_centre_x[p] >= cols) draw_centre_x[p] = 0;
    if (draw_centre_y[p] < 0 || draw_centre_y[p] >= rows) draw_centre_y[p] = 0;
}

void load_draw_states(const std::string& folder) {
    FILE* f = open_show_text_file(folder, "draw_presets_states.txt");
    if (!f) {
        report_printf(false, "!draw_presets_states.txt");
        return;
    }
    settings_reader r(f);
    if (!r.comment_line()) report_printf(false, "! draw_presets_states.txt");
    for (int p = 0; p < NB_DRAW_PRESETS; p++) {
        if (!r.comment_line()) report_printf(false, "! draw_presets_states.txt");
        if (!r.comment_line()) report_printf(false, "! draw_presets_states.txt");
        r.scan("M %d / %f / %f / %f / %d /", &draw_mode[p], &draw_level_to_do[p], &draw_damper_decay_factor[p],
               &draw_ghost_to_do[p], &draw_brush_type[p]);
        r.scan("G %d / %d / %d / %d / %d /", &draw_get_gpl[p], &draw_offset_gpl[p], &index_case[p],
               &draw_centre_x[p], &draw_centre_y[p]);
        limit_draw_preset(p);
    }
    fclose(f);
}
} // namespace

const text_file_step draw_states_text = {render_draw_states, "Saved draw_presets_states.txt",
                                         "!draw_presets_states.txt", load_draw_states};
