// The tenth-of-a-second tick (timer thread): the wall-clock text, the docks in use, the display
// strings, the quick save, the chronometer, the status texts, the confirmation window's opening,
// the remote's refresh, the expert switches, the right-click menu and the players' track requests.
#include "app/timers.h"
#include "core/memory_index.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/tables/channels.h"
#include "channels/time_window.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "core/tables/faders.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "remote/remote.h"
#include "core/tables/remote.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include "ui/display_strings.h"
#include "windows/shell/window_stack.h"
#include "core/messages.h"
#include "core/tables/ui.h"
#include "core/wall_clock.h"
#include "windows/shell/window_manager.h"
#include "core/status.h"
#include "windows/plan/plan_window.h"

// Hundredths as (c * 100 / bps) mod 100: exact at every rate, no division by bps / 100 (which
// is 0 below 100 ticks a second). The product is taken in 64 bits: c * 100 outgrows an int
// after a day at 250 ticks a second.
void chrono_from_ticks(int ticks, int bps, int* minutes, int* seconds, int* hundredths) {
    if (bps <= 0) bps = 1;
    const int64_t c = ticks;
    *minutes = static_cast<int>((c / (static_cast<int64_t>(bps) * 60)) % 60);
    *seconds = static_cast<int>((c / bps) % 60);
    *hundredths = static_cast<int>((c * 100 / bps) % 100);
}

namespace {

char quick_save_time[sizeof tmp_time]; // the time of the request, read by the writer thread

// The storage's writer thread only says the files are written; the next tenth writes the status
// line, on this thread, so no third thread writes what the painters read.
std::atomic<bool> quick_save_done{false};
void quick_save_written() { quick_save_done = true; }

void report_quick_save() {
    if (!quick_save_done.exchange(false)) return;
    const std::string failure = show_save_failure();
    if (!failure.empty())
        status_printf(">> Show NOT saved at %s: %s", quick_save_time, failure.c_str());
    else
        status_printf(">> Show Saved at %s", quick_save_time);
}

// The tables are copied here in one go; the disk is written on the storage's own thread, so the
// ticks are held only for the copy.
void serve_quick_save() {
    if (!index_do_quick_save) return;
    std::snprintf(quick_save_time, sizeof quick_save_time, "%s", tmp_time);
    index_is_saving = true;
    const bool started = Save_Show_in_background(quick_save_written);
    index_is_saving = false;
    if (!started) return; // an earlier save still writes: next tenth
    index_do_quick_save = false;
    // A save refused before any file (a bad show name) has no writer to report back.
    if (!show_save_in_progress() && !show_save_failure().empty()) quick_save_written();
}

void tenth_chronometer() {
    if (!index_play_chrono) return;
    chrono_from_ticks(actual_tickers_chrono, BPS_RATE, &time_minutes, &time_secondes, &time_centiemes);
    angle_timesnap_min = time_minutes * 5.980005f / 60.0f;
    angle_timesnap_sec = time_secondes * 5.980005f / 60.0f;
    angle_timesnap_dix = time_centiemes * 5.980005f / 100.0f;
    set_time_cursor_to_time_type();
}

void tenth_status_texts() {
    std::snprintf(string_last_ch, sizeof string_last_ch, "Last Ch. selected: %d", last_ch_selected);
    std::snprintf(string_last_copy_mem, sizeof string_last_copy_mem, "Mem to copy: %s",
                  memory_number(CTRLC_mem_to_copy).text);
    // Copied as text, never as a format, and cut to 63 characters.
    std::snprintf(string_secondary_feeback, sizeof string_secondary_feeback, "%.63s",
                  index_patch_window ? string_monitor_patch : string_last_over_dock);
    std::snprintf(string_mem_onstage, sizeof string_mem_onstage, "%s", memory_number(position_onstage).text);
    std::snprintf(string_mem_preset, sizeof string_mem_preset, "%s", memory_number(position_preset).text);
}

// Opened on the rising edge of a request, from this thread only, with the focus saved.
void tenth_confirmation_window() {
    static bool previous_index_ask_confirm = false;
    if (index_ask_confirm && !previous_index_ask_confirm) {
        previous_window_focus_id = window_focus_id;
        window_focus_id = WINDOW_CONFIRM;
        add_a_window(WINDOW_CONFIRM);
    }
    previous_index_ask_confirm = index_ask_confirm;
}

void tenth_remote() {
    if (enable_Remoxa != 1 || Remoxa_serveur_is_initialized != 1 || index_quit || index_is_saving) return;
    if (do_send_Remoxa_init_page && finished_to_send_orders_to_Remoxa) {
        do_send_Remoxa_init_page = false;
        do_refresh_Remoxa(RemoxaPageis);
        index_refresh_valeurs_continous = true;
        refresh_check_buttons();
    } else {
        refresh_continuously_Remoxa_sliders();
        refresh_continuously_Remoxa_buttons();
        refresh_continuously_Remoxa_trackerzones();
    }
}

void tenth_expert_mode() {
    if (expert_mode != 1) return;
    index_edit_listproj = true;
    index_enable_edit_banger = true;
    index_edit_audio = true;
    index_enable_edit_chaser = true;
    index_enable_edit_Grider = true;
    index_edit_light_plot = true;
    index_enable_edit_Draw = true;
    index_enable_edit_echo = true;
}

} // namespace

void dixiemes_de_secondes() {
    ticks_dixieme_for_Remoxa_and_draw++;
    if (engine_may_work()) {
        get_current_time();
        for (int f = 0; f < NB_FADERS; f++) dock_used_by_fader_is[f] = detect_dock_used(f);
        do_sprintf_job();
        refresh_minifader_state_view_core(position_minifader_selected);
        match_minifaders();
        nbre_fenetre_actives = check_nbre_opened_windows();
        serve_quick_save();
        right_click_on_plot();
    }
    report_quick_save();
    tenth_chronometer();
    tenth_status_texts();
    if (index_inspekt) indicate_wich_fader_is_the_highest();
    tenth_confirmation_window();
    tenth_remote();
    tenth_expert_mode();
    if (right_click_for_menu) do_mouse_right_click_menu();
    do_audio_midi_function_next_prev_track();
}
