// Rows of the show file table for the tables of the show storage itself.
#include "storage/show/show_rows.h"
#include "storage/settings/settings_files.h"

using namespace show_rows;

namespace {
const show_step rows[] = {
    // part 25, colour profile
    short_line(
        ROW(part_color_profile, "user_color_profile.omx", couleurs_user, I, color_profile_size, float32),
        "Error reading %s"),
    // part 27, indexes
    with(ROW(part_indexes, "indexs.omx", index_report_customs, I, index_size, int32), write_indexes_for_save,
         nullptr),
    // part 35, save presets
    ROW(part_save_presets, "save_personnal_cfg.omx", preset_specify_who_to_save_load, B, save_preset_size,
        boolean),
    ROW(part_save_presets, "save_pdf_cfg.omx", specify_who_to_save_PDF, B, save_pdf_size, boolean),
};
} // namespace

extern const show_row_list storage_show_rows = {rows, sizeof rows / sizeof rows[0]};
