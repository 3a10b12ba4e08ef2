// The table of every show file: {part, file, table, element size, count}, in the order of the
// save and load within each part, gathered from one row list per owner of the tables (the
// tables belong to their subsystems; these lists only store them).
#include "storage/show/show_rows.h"
#include <vector>

// Rows of one part may come from two lists (part 7: the engine's, then the channels'): the
// lists are gathered in this order.
extern const show_row_list core_show_rows, channels_show_rows, faders_show_rows, control_show_rows,
    media_show_rows, remote_show_rows, ui_show_rows, motion_show_rows, effects_show_rows, plan_show_rows,
    storage_show_rows;

// -1 marks the steps every load runs between the parts (indexes, colour profile).
const int load_order_after_19[] = {
    part_indexes,  part_windows, -1,         part_audio, part_arduino,      part_color_profile,
    part_keyboard, part_remote,  part_mover, part_grid,  part_gridpl1_cues, part_save_presets,
    part_draw,     part_echo,    part_wave,  part_plot};
const int load_order_after_19_count = sizeof load_order_after_19 / sizeof load_order_after_19[0];

const show_step* show_steps(int* n) {
    static const std::vector<show_step> all = [] {
        std::vector<show_step> v;
        for (const show_row_list* list :
             {&core_show_rows, &channels_show_rows, &faders_show_rows, &control_show_rows, &media_show_rows,
              &remote_show_rows, &ui_show_rows, &motion_show_rows, &effects_show_rows, &plan_show_rows,
              &storage_show_rows})
            v.insert(v.end(), list->rows, list->rows + list->count);
        return v;
    }();
    *n = (int)all.size();
    return all.data();
}
