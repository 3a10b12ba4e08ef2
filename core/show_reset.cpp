// Show reset: every selected show part back to its defaults. The tables belong to their
// subsystems; their reset functions are called where they have one.
#include "core/show_reset.h"
#include "storage/report.h"
#include "storage/settings/settings_files.h"
#include "storage/show/show_folder.h"
#include "storage/tables.h"
#include <cstring>

namespace {
bool all_flags_set() {
    for (bool f : specify_who_to_save_load)
        if (!f) return false;
    return true;
}

void reset_part(int part) {
    switch (part) {
    case part_windows:
        index_show_config_window = false;
        index_config_midi = index_config_general = index_config_network = index_config_arduino = false;
        index_config_dmx = true;
        config_page_is = 0;
        break;
    case part_indexes:
        index_setup_gfx = false;
        index_allow_multicore = false;
        core_to_assign = 0;
        break;
    case part_save_presets:
        memset(preset_specify_who_to_save_load, 0, sizeof preset_specify_who_to_save_load);
        memset(specify_who_to_save_PDF, 0, sizeof specify_who_to_save_PDF);
        break;
    default: break;
    }
}
} // namespace

// Walks the parts in number order and resets those whose flag in specify_who_to_save_load is set.
// index_menu_save is true for the whole run and ends false, whatever it was before.
int GlobInit() {
    index_menu_save = true;
    for (int part = 0; part < NB_SHOW_PARTS; part++)
        if (specify_who_to_save_load[part]) reset_part(part);
    // One cleared flag is enough to skip this: a partial reset keeps the show's recorded origin,
    // and only a full one replaces it.
    if (all_flags_set()) {
        snprintf(my_show_is_coming_from, sizeof my_show_is_coming_from, "A complete New show");
        write_show_coming_from();
        set_all_saves_indexes_at(true);
    }
    index_menu_save = false;
    return 0;
}

int reset_show() {
    // GlobInit goes by the selection flags as they stand when it is called, so the selection has
    // to be made before it.
    set_all_saves_indexes_at(true);
    clear_report_string();
    GlobInit();
    return 0;
}
