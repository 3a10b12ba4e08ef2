// The table of every show file: {part, file, table, element size, count}, in the order of the
// save and load within each part. The tables belong to their subsystems; this only stores them.
#include "storage/show/show_files.h"
#include "storage/settings/settings_files.h"
#include "storage/tables.h"

namespace {
constexpr int B = 1; // bool, unsigned char and char elements
constexpr int I = 4; // int and float elements

#define ROW(part, file, table, size, count, kind) \
    show_step{part, file, (void*)(table), size, count, elem_kind::kind}

[[maybe_unused]] show_step with(show_step s, void (*pack)(), void (*unpack)()) { s.pack = pack; s.unpack = unpack; return s; }
[[maybe_unused]] show_step when(show_step s, step_when w) { s.when = w; return s; }
[[maybe_unused]] show_step after(show_step s, void (*f)()) { s.after = f; return s; }
[[maybe_unused]] show_step checked(show_step s, value_check c) { s.check = c; return s; }
[[maybe_unused]] show_step text_step(int part, const char* file, const text_file_step* t, step_when w = step_when::both) {
    show_step s{part, file, nullptr, 1, 0, elem_kind::byte};
    s.text = t;
    s.when = w;
    return s;
}
[[maybe_unused]] show_step short_line(show_step s, const char* line) { s.short_read_line = line; return s; }

const show_step steps[] = {
    // part 24, windows
    ROW(part_windows, "user_windows.omx", windows_position, I, index_pos_fenetre_size, int32),
    // part 25, colour profile
    short_line(ROW(part_color_profile, "user_color_profile.omx", couleurs_user, I, color_profile_size, float32),
               "Error reading %s"),
    // part 27, indexes
    with(ROW(part_indexes, "indexs.omx", index_report_customs, I, index_size, int32), write_indexes_for_save, nullptr),
    // part 35, save presets
    ROW(part_save_presets, "save_personnal_cfg.omx", preset_specify_who_to_save_load, B, save_preset_size, boolean),
    ROW(part_save_presets, "save_pdf_cfg.omx", specify_who_to_save_PDF, B, save_pdf_size, boolean),
};
#undef ROW

part_followup after_part[NB_SHOW_PARTS] = {};
} // namespace

// -1 marks the steps every load runs between the parts (indexes, colour profile).
const int load_order_after_19[] = {part_indexes, part_windows, -1, part_audio, part_arduino,
    part_color_profile, part_keyboard, part_remote, part_mover, part_grid, part_gridpl1_cues,
    part_save_presets, part_draw, part_echo, part_wave, part_plot};
const int load_order_after_19_count = sizeof load_order_after_19 / sizeof load_order_after_19[0];

const show_step* show_steps(int* n) {
    *n = sizeof steps / sizeof steps[0];
    return steps;
}

part_followup show_part_after_load(int part) {
    return part >= 0 && part < NB_SHOW_PARTS ? after_part[part] : nullptr;
}
