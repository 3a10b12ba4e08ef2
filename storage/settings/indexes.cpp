// The indexes file: about seventy options of every subsystem packed into index_report_customs,
// one slot each. The unpacking keeps every selected item inside its table.
#include "core/tables/channels.h"
#include "control/midi_clock.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/ticks.h"
#include "motion/wave.h"
#include "core/tables/dmx.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "core/tables/plan.h"
#include "core/tables/remote.h"
#include "core/file_layer.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "core/tables/storage.h"
#include "core/status.h"
#include "platform/window/window.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "core/tables/ui.h"
#include "control/midi_feedback.h"
#include <atomic>
#include <cstring>
#include <string>
#include <vector>
#include <cstdlib>
#include <climits>
#include <cstdint>
#include <sched.h>

namespace {

// Tells pack() and unpack() what type hides behind the void pointer of a slot. A new kind needs a
// case in both functions.
enum class slot_kind { flag, byte_flag, atomic_flag, integer, atomic_int, short16, real };
// Ties one position of index_report_customs to one live variable. The kind must match the
// variable's real type: the compiler cannot check it through void*, and a wrong kind would read or
// write the wrong number of bytes.
struct index_slot {
    int slot;
    slot_kind kind;
    void* value;
    // The defaults accept every int. Some slots left without limits are checked later in
    // load_indexes(), where the correction is more than a fixed reset value.
    int lo = INT_MIN, hi = INT_MAX, reset = 0; // an item outside lo..hi takes reset
};

// Both directions run over this one table, so an option added here is saved and loaded at once.
// The slot number is the option's place in the saved data: renumbering an entry would make
// existing data load into the wrong variable.
const index_slot slots[] = {
    {0, slot_kind::flag, &auto_reset_crossfade_speed_on_link},
    {1, slot_kind::integer, &nbre_memoires_visualisables_en_preset},
    {2, slot_kind::flag, &index_midi_global_thruth},
    {3, slot_kind::flag, &refresh_midi_chasers},
    {4, slot_kind::short16, &view_plot_calc_number_is}, // bounded below, to the nearest layer
    {5, slot_kind::integer, &index_menus_lighting_plot, 0, 4, 0},
    {6, slot_kind::integer, &symbol_selected_type, 0, PLOT_LIBRARY_SIZE - 1, 0},
    {7, slot_kind::integer, &shape_selected_type, 0, NB_SHAPE_KINDS - 1, 0},
    {8, slot_kind::flag, &legend_view},
    {9, slot_kind::flag, &ClassicalChannelView},
    {10, slot_kind::flag, &index_config_dmx},
    {11, slot_kind::flag, &index_config_midi},
    {12, slot_kind::flag, &index_config_arduino},
    {13, slot_kind::integer, &midi_page, 0, 2, 0},
    {14, slot_kind::integer, &config_color_style_is, 0, NB_COLOUR_THEMES - 1, 0},
    {15, slot_kind::flag, &index_link_is_on},
    {16, slot_kind::integer, &index_decay_tracker, 0, 127, 0},
    {17, slot_kind::integer, &adapater_is_selected},
    {18, slot_kind::flag, &index_build_patch_from_plot},
    {19, slot_kind::flag, &index_menu_curve},
    {20, slot_kind::flag, &index_show_first_dim},
    {21, slot_kind::flag, &cheat_key_off},
    {22, slot_kind::real, &scroll_faderspace},
    {23, slot_kind::integer, &draw_preset_selected, 0, NB_DRAW_PRESETS - 1, 0},
    {24, slot_kind::flag, &index_banger_is_on},
    {25, slot_kind::integer, &index_banger_selected, 0, NB_BANGERS - 1, 0},
    {26, slot_kind::flag, &index_save_mode_export_or_binary},
    {27, slot_kind::flag, &index_allow_sunlite_dmxIN},
    {28, slot_kind::flag, &index_config_general},
    {29, slot_kind::integer, &niveauGMaster, 0, 255, 255},
    {30, slot_kind::flag, &cheat_key_off_to_key_on},
    {31, slot_kind::flag, &clocklevel_absolutemode},
    {32, slot_kind::integer, &echo_selected, 0, NB_ECHO_PRESETS - 1, 0},
    {33, slot_kind::flag, &index_allow_multicore},
    {34, slot_kind::atomic_flag, &allow_artnet_in},
    {35, slot_kind::atomic_int, &window_focus_id},
    {36, slot_kind::integer, &recall_windows_focus_id},
    {37, slot_kind::flag, &index_config_network},
    {38, slot_kind::flag, &index_setup_gfx},
    {39, slot_kind::integer, &core_to_assign},
    {40, slot_kind::atomic_flag, &index_midi_clock_on},
    {41, slot_kind::integer, &midi_BPM},
    {42, slot_kind::flag, &show_global_view_grider},
    {43, slot_kind::atomic_flag, &enable_launchpad},
    {44, slot_kind::integer, &relativ_encoder_midi_clock_value},
    {45, slot_kind::integer, &config_page_is},
    {46, slot_kind::flag, &index_midi_affectation_autoclose},
    {47, slot_kind::flag, &index_show_chrono},
    {48, slot_kind::integer, &nbre_track_visualisables, 0, NB_CHASER_TRACKS, 8},
    {49, slot_kind::integer, &chaser_operator_is, 0, 3, 0},
    {50, slot_kind::integer, &chaser_selected, 0, NB_CHASERS - 1, 0},
    {51, slot_kind::integer, &index_affichage_digit_time_unit, 0, 3, 0},
    {52, slot_kind::flag, &launchpad_chaser_mode},
    {53, slot_kind::flag, &index_enable_edit_chaser},
    {54, slot_kind::integer, &chaser_midi_rows, 0, 8, 8},
    {55, slot_kind::integer, &line_list_is, 0, NB_CHANNEL_ROWS - 1,
     0}, // 513: past the last channel, an empty list
    {56, slot_kind::integer, &waver_control},
    {57, slot_kind::integer, &wave_channel_preset_selected},
    {58, slot_kind::integer, &brush_selected},
    {59, slot_kind::integer, &RemoxaPageis, 0, NB_REMOTE_PAGES - 1, 0},
    {60, slot_kind::integer, &surface_type},
    {61, slot_kind::integer, &grid_Remoxa_modulo},
    {62, slot_kind::flag, &index_midi_auto_demute},
    {63, slot_kind::byte_flag, &index_midi_mute_on_lfo},
    {64, slot_kind::flag, &index_text_auto_close},
    {65, slot_kind::flag, &index_config_core},
    {66, slot_kind::flag, &show_gridplayer_in_seq},
    {67, slot_kind::flag, &index_auto_mute_cuelist_speed},
    {68, slot_kind::flag, &Midi_Force_Go},
    {69, slot_kind::integer, &BPM_WAVE_RATE},
};

// Turns the live variable into the int stored in its slot. Flags become 0 or 1, whatever non-zero
// byte a byte_flag holds.
int pack(const index_slot& s) {
    switch (s.kind) {
    case slot_kind::flag: return *static_cast<bool*>(s.value) ? 1 : 0;
    case slot_kind::byte_flag: return *static_cast<unsigned char*>(s.value) ? 1 : 0;
    case slot_kind::atomic_flag: return static_cast<std::atomic<bool>*>(s.value)->load() ? 1 : 0;
    case slot_kind::integer: return *static_cast<int*>(s.value);
    case slot_kind::atomic_int: return static_cast<std::atomic<int>*>(s.value)->load();
    case slot_kind::short16: return *static_cast<int16_t*>(s.value);
    case slot_kind::real: {
        float f = *static_cast<float*>(s.value);
        // Written as a negated comparison so that NaN, which compares false with everything,
        // enters this branch along with values too low for an int. The f != f test then tells the
        // two apart.
        if (!(f > -2147483648.0f)) return f != f ? 0 : INT_MIN; // NaN stores 0
        // Converting a float that does not fit an int is undefined, hence the cut at both ends. In
        // between the fraction is lost: 12.9 is stored as 12 and -3.7 as -3.
        return f >= 2147483520.0f ? INT_MAX : (int)f;           // toward zero
    }
    }
    return 0;
}

// False when the value was outside its table and took its reset value.
bool unpack(const index_slot& s) {
    // A short16 slot counts by its low 16 bits, taken as signed: 65535 and -1 both read as -1. The
    // range test below sees the value after this narrowing.
    int in = s.kind == slot_kind::short16 ? (int16_t)(index_report_customs[s.slot] & 0xffff)
                                          : index_report_customs[s.slot];
    bool ok = in >= s.lo && in <= s.hi;
    // The reset value is not the nearest limit: a midi_page of 5 becomes 0, and a niveauGMaster of
    // 300 becomes 255. The variable is written in either case, and the false result lets the
    // caller count it.
    if (!ok) in = s.reset;
    switch (s.kind) {
    case slot_kind::flag: *static_cast<bool*>(s.value) = in != 0; break;
    case slot_kind::byte_flag: *static_cast<unsigned char*>(s.value) = in != 0; break;
    case slot_kind::atomic_flag: static_cast<std::atomic<bool>*>(s.value)->store(in != 0); break;
    case slot_kind::integer: *static_cast<int*>(s.value) = in; break;
    case slot_kind::atomic_int: static_cast<std::atomic<int>*>(s.value)->store(in); break;
    case slot_kind::short16: *static_cast<int16_t*>(s.value) = (int16_t)in; break;
    case slot_kind::real: *static_cast<float*>(s.value) = (float)in; break;
    }
    return ok;
}

// Moves v to the nearest limit, unlike unpack(), which falls back to the slot's reset value:
// limit(9, 0, 3) gives 3.
int limit(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
} // namespace

// Binds the whole process to one core, numbered from 1 for the user and from 0 for the system:
// core 3 sets bit 2 of the mask. A number outside 1..8 does nothing and returns 0, so 0 does not
// prove that a core was assigned.
int process_assign_to_core(int core) {
    if (core < 1 || core > 8) return 0;
    char exe[512] = "";
    const char* name = "ombrelux";
    if (window_executable_path(exe, sizeof exe)) {
        const char* slash = std::strrchr(exe, '/');
        name = slash ? slash + 1 : exe;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core - 1, &set);
    // Every thread of the process; threads started later inherit the mask of their parent.
    bool ok = true;
    int bound = 0;
    bool listed = false;
    // Linux lists each thread of the process here under its numeric id. The affinity call acts on
    // a single thread, so it is repeated for each id.
    const std::vector<std::string> tasks = file_layer_list_dir("/proc/self/task", &listed);
    if (listed) {
        for (const std::string& task : tasks) {
            // A name that is not a number would become 0 in atoi, and 0 means the calling thread.
            if (task[0] < '0' || task[0] > '9') continue;
            if (sched_setaffinity(static_cast<pid_t>(std::atoi(task.c_str())), sizeof set, &set) == 0)
                bound++;
            else
                ok = false;
        }
    } else {
        // Without the listing only the calling thread can be bound, and the result rests on that
        // one call.
        ok = sched_setaffinity(0, sizeof set, &set) == 0;
        bound = ok;
    }
    // The count matters as well as ok: a listing with no thread in it leaves ok true though
    // nothing was bound. One refused thread is enough to report failure, while the threads already
    // bound stay bound.
    if (ok && bound > 0) {
        status_printf(">>Assigned %s to Core %d", name, core);
        return 0;
    }
    status_printf(">>Could not assign %s to Core %d", name, core);
    return -1;
}

// Fills index_report_customs from the live variables and touches no file, so it has to run before
// the array is written out.
int write_indexes() {
    for (const index_slot& s : slots) index_report_customs[s.slot] = pack(s);
    return 0;
}

void write_indexes_for_save() { write_indexes(); }

// Applies index_report_customs to the live variables, so the array must be filled first. All slots
// are unpacked before any follow-up step, because those steps correct the unpacked values and pass
// them on to tickers, MIDI and the remote surface. Corrections counted in refused end up in one
// report line, and the result is 0 even then.
int load_indexes() {
    int refused = 0;
    for (const index_slot& s : slots) refused += !unpack(s);
    // a focus on no window is the background
    int focus = window_focus_id;
    if (focus != 0 && (focus < FIRST_WINDOW_ID || focus > LAST_WINDOW_ID)) {
        window_focus_id = 0;
        refused++;
    }
    // the edited plan layer is one of the four, and shown
    const int layer = limit(view_plot_calc_number_is, 0, NB_PLOT_LAYERS - 1);
    // Slot 4 has no limits in the table, so a layer out of range is caught here. It moves to the
    // nearest layer: -2 becomes 0.
    if (layer != view_plot_calc_number_is) {
        view_plot_calc_number_is = (int16_t)layer;
        refused++;
    }
    show_calc_number[layer] = true;
    // These limits are applied without adding to refused, so the report does not mention them.
    waver_control = limit(waver_control, 0, NB_WAVE_SLOTS - 1);
    wave_channel_preset_selected = limit(wave_channel_preset_selected, 0, 3);
    brush_selected = limit(brush_selected, 0, 3);
    BPM_WAVE_RATE = limit(BPM_WAVE_RATE, 1, 6000);
    install_ticker_wave(); // the beat follows the read tempo

    if (surface_type == 0)
        set_remote_surface(240, 160);
    else
        set_remote_surface(512, 384);
    if (grid_Remoxa_modulo <= 0) grid_Remoxa_modulo = 1;
    // The master runs over 0..255 and MIDI over 0..127, so the level is halved: 128 gives 64. Both
    // 254 and 255 give 127. The slot's limits have already brought the level into 0..255, so one
    // of the two branches applies.
    if (niveauGMaster <= 254)
        set_midi_value_with_feedback(MIDI_GRAND_MASTER, niveauGMaster / 2, Feedback::none);
    else if (niveauGMaster == 255)
        set_midi_value_with_feedback(MIDI_GRAND_MASTER, 127, Feedback::none);
    // Slot 39 accepts any number, so the core is tested here before it is used.
    if (index_allow_multicore && core_to_assign >= 1 && core_to_assign <= 8)
        process_assign_to_core(core_to_assign);
    // Indexed directly by config_page_is, with an empty entry for 0 that the test below keeps from
    // being followed. Page 3 sets index_config_network. The flags of the other pages keep what
    // their own slots gave them.
    bool* page_flag[8] = {
        nullptr,          &index_config_dmx,     &index_config_midi,    &index_config_network,
        &index_setup_gfx, &index_config_arduino, &index_config_general, &index_config_core};
    if (config_page_is >= 1 && config_page_is <= 7) *page_flag[config_page_is] = true;
    // the sequence window lists 5 to 25 memories after the preset
    if (nbre_memoires_visualisables_en_preset <= 4) nbre_memoires_visualisables_en_preset = 5;
    // Too many memories count as refused, while too few were raised to 5 without being counted.
    if (nbre_memoires_visualisables_en_preset > 25) {
        nbre_memoires_visualisables_en_preset = 25;
        refused++;
    }
    // Computed after the limits because it depends on the final count: 5 memories give 6 * 35 +
    // 215 = 425, and 25 give 1125.
    hauteur_globale_sequenciel = (nbre_memoires_visualisables_en_preset + 1) * 35 + 215;
    set_refresh_mode_for_chaser(refresh_midi_chasers);
    // The slot's limits are already 0..127, so the decay goes out as a MIDI value without scaling.
    set_midi_value_with_feedback(MIDI_TRACKING_DECAY_WHEEL, index_decay_tracker, Feedback::always);
    if (midi_BPM <= 0) midi_BPM = 120;
    // A tempo above the maximum returns to 120 rather than to the maximum. Both tests stand before
    // set_midi_clock_tempo(), which derives a period from the tempo and must not get zero.
    if (midi_BPM > MIDI_CLOCK_BPM_MAX) {
        midi_BPM = 120;
        refused++;
    }
    set_midi_clock_tempo(midi_BPM); // re-arms the one clock task at the new period
    if (relativ_encoder_midi_clock_value <= 0) relativ_encoder_midi_clock_value = 1;
    if (refused) {
        report_printf(true, "indexs.omx: %d settings out of range reset", refused);
        report_advance();
    }
    return 0;
}
