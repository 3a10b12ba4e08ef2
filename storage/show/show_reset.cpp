// Show reset: every selected show part back to its defaults. The tables belong to their
// subsystems; each subsystem's reset function of a part is called when that part is selected.
#include "storage/show/show_reset.h"
#include "channels/channel_views.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "dmx/artnet.h"
#include "core/tables/dmx.h"
#include "core/tables/effects.h"
#include "effects/grid.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "core/tables/media.h"
#include "core/tables/plan.h"
#include "core/tables/remote.h"
#include "remote/remote.h"
#include "core/tables/ui.h"
#include "core/themes.h"
#include "core/typed_entry.h"
#include "core/show_events.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include <cstring>

namespace {
// True only when no part is left out; GlobInit then treats the reset as a whole new show, not a
// partial one.
bool all_flags_set() {
    for (bool f : specify_who_to_save_load)
        if (!f) return false;
    return true;
}

// The options of the indexes part that no subsystem reset covers.
void reset_indexes() {
    reset_grand_master_indexes();
    reset_effects_indexes();
    // 255 is full: the grand master then scales nothing down.
    niveauGMaster = 255;
    index_link_is_on = true;
    index_banger_is_on = true;
    cheat_key_off = false;
    index_allow_sunlite_dmxIN = false;
    allow_artnet_in = false;
    enable_launchpad = false;
    chaser_midi_rows = 8;
    line_list_is = 0;
    index_setup_gfx = false;
    index_allow_multicore = false;
    core_to_assign = 0;
    reset_remote_interface_tables();
}

void reset_windows_part() {
    index_show_config_window = false;
    index_config_midi = index_config_general = index_config_network = index_config_arduino = false;
    // Of the five page flags, DMX alone stays up, so the configuration window has one page to show
    // when it next opens.
    index_config_dmx = true;
    config_page_is = 0;
    midi_page = 0;
    scroll_faderspace = 0;
    window_focus_id = 0;
    // Sent last, so whoever handles the event finds the window values above already reset.
    show_event(ShowEvent::after_reset, part_windows); // the windows back to their places, none open
}

void reset_theme() {
    config_color_style_is = 0;
    // Must follow the style change so the colours match style 0. Load_Show calls it again once the
    // parts are read, as the theme part may bring another style.
    LoadOmbreluxColorProfil();
}

void reset_plan() {
    reset_plan_tables(x_plot, y_plot);
    generate_channel_view_list_from_patched_circuits();
}

void reset_save_presets() {
    for (auto& flag : preset_specify_who_to_save_load)
        for (int p = 0; p < 3; p++) flag[p] = false;
    memset(specify_who_to_save_PDF, 0, sizeof specify_who_to_save_PDF);
}

// Indexed by part number, so the order here must follow the part constants: entry 27 is
// reset_indexes, entry 28 is empty. An entry inserted or dropped shifts every later part onto the
// wrong reset. A part with nothing to reset needs nullptr, which GlobInit skips.
void (*const part_reset[NB_SHOW_PARTS])() = {
    reset_memories_tables,
    reset_memory_times_tables,
    reset_memory_links_tables,
    reset_memory_bangers_tables,
    reset_memory_ratio_tables,
    reset_channel_views_tables,
    reset_fader_direct_channel_tables,
    [] {
        reset_freeze_tables();
        reset_grand_master_exclusion_tables();
    },
    reset_patch_circuits_tables,
    [] {
        reset_patch_dimmer_types_tables();
        // Parts run in ascending order, so when part 8 is selected too, its patch is already reset
        // when this list is rebuilt.
        generate_channel_view_list_from_patched_circuits();
    },
    reset_patch_curves_tables,
    reset_banger_tables,
    reset_fader_contents_tables, // the fader dampers with them
    reset_fader_lfo_tables,
    reset_fader_curves_tables,
    reset_minifader_preset_tables,
    reset_chaser_tables,
    reset_midi_assignment_tables,
    reset_midi_settings_tables,
    reset_trichromy_tables,
    reset_video_tracking_tables,
    reset_arduino_tables,
    reset_audio_tables,
    reset_remote_tables,
    reset_windows_part,
    reset_theme,
    reset_user_keys_tables,
    reset_indexes,
    nullptr, // 28 movers: nothing
    reset_grid_tables,
    reset_gridplayer1_cuelist_tables,
    reset_plan,
    reset_draw_tables,
    reset_echo_tables,
    nullptr, // 34 wave: its dampers are reset below in any case
    reset_save_presets,
};
} // namespace

// Load_Show calls this before reading any file, so a part whose file is missing keeps the defaults
// set here.
int GlobInit() {
    // Stays up for the whole reset and is lowered just before the return; an early return added in
    // between would leave it up.
    index_menu_save = true;
    // Done whatever the part flags hold, which is why Load_Show copies these switches before the
    // call and puts them back after it.
    for (int& on : core_do_calculations) on = 1;
    clear_ip_artnet();
    for (int part = 0; part < NB_SHOW_PARTS; part++)
        if (specify_who_to_save_load[part] && part_reset[part]) part_reset[part]();
    reset_wave_dampers();
    reset_channel_level_buffers();
    memset(Dimmers_selected, 0, sizeof Dimmers_selected);
    // The output rows are cleared even in a partial reset. The merge can keep a previous level, as
    // with a freeze value of 2, and that level now starts from 0.
    memset(DmxBlock, 0, sizeof DmxBlock);
    memset(MergerArray, 0, sizeof MergerArray);
    memset(highest_level_comes_from_fader, 0, sizeof highest_level_comes_from_fader);
    memset(show_who_is_in_FADER_DOCK, 0, sizeof show_who_is_in_FADER_DOCK);
    // the packed options follow the reset ones: a show without its indexes file unpacks the defaults
    if (specify_who_to_save_load[part_indexes]) write_indexes();
    // A partial reset keeps the recorded origin of the show.
    if (all_flags_set()) {
        snprintf(my_show_is_coming_from, sizeof my_show_is_coming_from, "A complete New show");
        write_show_coming_from();
        set_all_saves_indexes_at(true);
    }
    index_menu_save = false;
    return 0;
}

int reset_show() {
    // Comes before GlobInit, which passes over any part whose flag is down. The selection held
    // before the call is lost.
    set_all_saves_indexes_at(true);
    clear_report_string();
    GlobInit();
    return 0;
}
