// The show load: reset of the selected parts, then every file of them, then the follow-ups.
// No fixed pauses between the parts: at start-up every one of them put off the first light.
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "channels/memories.h"
#include "core/tables/channels.h"
#include "media/video.h"
#include "core/plan_lock.h"
#include "core/themes.h"
#include "core/messages.h"
#include "channels/time_window.h"
#include "core/show_events.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "core/file_layer.h"
#include "storage/show/show_files.h"
#include "storage/show/show_folder.h"
#include "storage/show/table_checks.h"
#include "core/tables/storage.h"
#include <cmath>
#include <cstring>

namespace {
// The progress message shown at the start of some parts.
const char* load_message(int part) {
    switch (part) {
    case part_memories: return "Loading Memories";
    case part_patch: return "Loading Patch";
    case part_faders: return "Loading Faders";
    case part_faders_lfo: return "Loading LFO's";
    case part_midi_affect: return "Loading Midi Config";
    case part_trichromy: return "Loading Trichromy";
    case part_video: return "Loading Video Tracking";
    default: return nullptr;
    }
}

void load_part(int part, const std::string& folder) {
    if (!specify_who_to_save_load[part]) return;
    // the input tick and the MIDI callback edit the plan meanwhile: they wait for the whole part
    std::unique_lock<std::recursive_mutex> plan_guard(plan_lock(), std::defer_lock);
    if (part == part_plot) plan_guard.lock();
    if (const char* m = load_message(part)) save_load_print_to_screen(m);
    int n = 0;
    const show_step* steps = show_steps(&n);
    for (int i = 0; i < n; i++) {
        const show_step& s = steps[i];
        if (s.part != part || s.when == step_when::save_only) continue;
        load_show_step(s, folder);
    }
}
} // namespace

void load_show_step(const show_step& s, const std::string& folder) {
    load_outcome r;
    if (s.text)
        s.text->load(folder);
    else
        r = load_table_image(s, folder);
    report_advance();
    if (s.after) s.after(r);
}

load_outcome load_table_image(const show_step& s, const std::string& folder) {
    load_outcome out;
    const char* name = s.file;
    std::string path = folder + "/" + name;
    size_t got = 0;
    report_printf(false, "Opening file %s", name);
    out.opened =
        !folder.empty() && file_layer_read(path.c_str(), s.table, s.bytes(), &got, s.elem_size, s.stored_xor);
    if (!out.opened && s.missing_line && !folder.empty()) {
        report_printf(false, s.missing_line, name);
        return out;
    }
    if (!out.opened) {
        report_printf(true, "Error opening file %s", name);
        return out;
    }
    out.whole = got == s.bytes();
    // A longer file is not this table (another version, or damaged): its start is taken all the
    // same, and the report says so.
    const bool longer = out.whole && file_layer_size(path.c_str()) > static_cast<long long>(s.bytes());
    size_t elements = got / s.elem_size;
    // A packed record is checked as its elements' kind before it is handed out too.
    out.refused = check_loaded_values(s, elements);
    if (out.whole && s.unpack) s.unpack();
    if (!out.whole)
        report_printf(true, s.short_read_line, name);
    else if (longer)
        report_printf(true, "Loaded file %s: longer than its table, the rest ignored", name);
    else if (out.refused)
        report_printf(true, "Loaded file %s: %d values out of range reset", name, out.refused);
    else
        report_printf(false, "Loaded file %s", name);
    return out;
}

int Load_Show() {
    wait_for_show_save();
    std::string name = working_show_name();
    if (!show_name_is_valid(name.c_str())) {
        clear_report_string();
        idf = 0;
        report_printf(true, "Show name refused: %s", name.c_str());
        detect_error_on_save_load();
        index_show_save_load_report = true;
        there_is_change_on_show_save_state = true;
        return 0;
    }
    recover_unfinished_save(name.c_str());
    std::string folder = show_folder_path(name.c_str());
    snprintf(rep, sizeof rep, "%s", folder.c_str());
    if (!file_layer_is_dir(folder.c_str())) folder.clear(); // every open then fails

    reset_error_on_save_load();
    reset_all_bangers();
    clear_report_string();
    idf = 0;
    // the calculation switches are installation settings (config_core.txt): a show load keeps them
    int switches[NB_CALCULATION_SWITCHES];
    memcpy(switches, core_do_calculations, sizeof switches);
    GlobInit();
    memcpy(core_do_calculations, switches, sizeof switches);
    Load_Window_Conf(folder);
    report_advance();
    for (int part = part_memories; part <= part_video; part++) load_part(part, folder);
    refresh_time_cursor();
    for (int i = 0; i < load_order_after_19_count; i++) {
        int part = load_order_after_19[i];
        if (part < 0) {
            // the steps every load runs between the parts
            load_indexes();
            refresh_decay();
            Load_User_Profile(folder);
            report_advance();
            continue;
        }
        load_part(part, folder);
    }
    LoadOmbreluxColorProfil();
    Load_Launchpad_RetroLight();
    report_advance();
    if (specify_who_to_save_load[part_audio]) {
        load_audio_players_after_show(); // the audio folder's cue file takes its own line
        report_advance();
    }
    refresh_mem_onstage(position_onstage);
    refresh_mem_onpreset(position_preset);
    detect_mem_before_one();
    detect_error_on_save_load();
    show_event(ShowEvent::after_load, SHOW_WHOLE); // the windows of the loaded stack opened
    index_show_save_load_report = there_is_an_error_on_save_load.load();
    there_is_change_on_show_save_state = there_is_an_error_on_save_load.load();
    return 0;
}
