// The ordered shut-down and the thread that serves a quit: the ticks stopped, the devices
// closed, the show and the installation files saved, on whichever thread serves the quit or met
// a lost display, while the main thread, as long as the screen answers, only shows the lines.
#include "app/shut_down.h"

#include <chrono>
#include <mutex>
#include <string>
#include <pthread.h>
#include <unistd.h>

#include "app/timers.h"
#include "control/arduino.h"
#include "control/midi_client.h"
#include "core/helpers.h"
#include "core/wait.h"
#include "core/messages.h"
#include "core/names.h"
#include "core/status.h"
#include "core/tables/core.h"
#include "core/tables/dmx.h"
#include "core/tables/remote.h"
#include "core/tables/ui.h"
#include "dmx/artnet.h"
#include "dmx/interface_manager.h"
#include "media/audio.h"
#include "media/video.h"
#include "platform/gfx/display_call.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "remote/remote.h"
#include "storage/import_export.h"
#include "storage/settings/settings_files.h"
#include "storage/show/show_folder.h"
#include "windows/shell/window_stack.h"
#include "windows/storage/save_window.h"

std::atomic<bool> load_begun{false};
std::atomic<bool> show_loaded{false};
std::atomic<bool> loop_entered{false};
std::atomic<bool> loop_left{false};

namespace {
// How far the shut-down went: a display lost on the way finishes what is left.
enum ShutDownStage { running = 0, closing_devices, saving, saved, ended };
std::atomic<int> shut_down_stage{running};

// The quit (SIGTERM, SIGINT, SIGHUP, the close button, the quit confirmed) is served on a thread
// of its own, so that a display that hangs (its server stopped) never holds it up: that thread
// closes the devices and saves, its progress lines go to the log, and the main thread, while the
// screen answers, only shows them. Trivially destructible state only: the thread may still run
// while the process ends.
std::atomic<bool> quit_asked{false};
std::atomic<bool> start_up_ended{false}; // a quit cut start-up short and the main thread ends it
std::atomic<bool> quit_served{false};    // devices closed, show saved: the process may end
std::atomic<int> quit_status{0};         // 0, or 1 when something was not saved
const char* const QUIT_BEFORE_THE_LOAD =
    "Quit asked during start-up: the show was not loaded, nothing is saved";
const char* const QUIT_DURING_THE_LOAD =
    "Quit asked during the show's load: the load is left unfinished, nothing is saved";

// A deadline for the frame wait, in monotonic nanoseconds.
int64_t deadline_in(std::chrono::milliseconds from_now) {
    const auto t = std::chrono::steady_clock::now() + from_now;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// The devices are closed by the thread that serves the quit while the paint loop may still be
// on its last pass: a MIDI restart it serves meanwhile would open them again.
std::mutex devices_lock;

void close_remote_and_midi() {
    if (enable_Remoxa == 1 && Remoxa_serveur_is_initialized == 1) fermeture_clientserveur_Remoxa();
    close_midi_for_shut_down();
}

// A step of the shut-down: its progress line, then its work.
struct ShutDownStep {
    const char* line;
    void (*run)();
};

const ShutDownStep closing_steps[] = {
    {"Closing dmx", Close_dmx_interface},
    {"Closing Arduino", [] { arduino_close(0); }},
    {"Closing video",
     [] {
         CloseVideo();
         CloseSound();
     }},
    {"Closing midi", close_remote_and_midi},
};

constexpr const char* QUITTING = "Quitting"; // the shut-down's first line, before the steps

// A save of the shut-down: its progress line, then the save (0 when it reached the disk).
struct SavingStep {
    const char* line;
    int (*save)();
};

// Each failure is told in the log and on stderr where it happens.
const SavingStep saving_steps[] = {
    {"Saving Show", save_working_show}, // whole, whatever the save window last showed
    {"Saving Video Conf", Save_Video_Conf},
    {"Saving Screen Conf", Save_Screen_Config},
    {"Saving Setup Conf", Save_setup_conf},
};

void close_devices() {
    std::lock_guard<std::mutex> hold(devices_lock);
    shut_down_stage = closing_devices;
    for (const ShutDownStep& step : closing_steps) {
        progress(step.line);
        step.run();
    }
}

// False when the show or an installation file did not reach the disk (the screen shows it and
// the report until it closes). Quitting without saving shows the first line alone.
bool save_on_quit() {
    shut_down_stage = saving;
    bool all_saved = true;
    for (const SavingStep& step : saving_steps) {
        progress(step.line);
        if (index_please_do_not_save) break;
        const bool saved = step.save() == 0;
        // the show kept somewhere: the process ends all the same
        if (!saved && step.save == save_working_show) rescue_working_show();
        all_saved = saved && all_saved;
    }
    if (!all_saved) {
        progress("NOT SAVED: see log_file.txt");
        show_report_once();
    }
    shut_down_stage = saved;
    return all_saved;
}

// The ticks stopped: from here on the periodic tasks do no work. With take_tables the paint loop's pass,
// which reads the window stack, ends first (the thread that met a lost display may hold the
// lock already: it goes on without).
void stop_the_ticks(bool take_tables) {
    {
        std::unique_lock<std::mutex> tables(tables_lock, std::defer_lock);
        if (take_tables) tables.lock();
        entered_main = false;
        substract_a_window(WINDOW_CONFIRM);
        window_focus_id = window_who_is_on_top();
        init_done = false;
    }
    // A quick save the tenth tick started before init_done fell may still be writing the show:
    // saving again over it would mix two saves in one folder.
    wait_for_show_save();
    stop_pdf_export(); // a PDF still writing is left unwritten: its old file stays
}

// The shut-down but its screen, on whichever thread serves the quit or met a lost display, in
// this order: the ticks stopped, "Quitting", the devices closed, the saves, the periodic tasks
// removed and the network library closed. A second caller waits for the first and finds the
// work done, so the show is saved once. False when something was not saved.
std::mutex shut_down_work;
bool all_saved_on_quit = true;
bool close_and_save(bool take_tables) {
    std::lock_guard<std::mutex> one_at_a_time(shut_down_work);
    if (shut_down_stage == running) {
        stop_the_ticks(take_tables);
        progress(QUITTING);
        close_devices();
    }
    if (shut_down_stage < saved) all_saved_on_quit = save_on_quit();
    if (shut_down_stage == saved) {
        remove_periodic_tasks();
        // The network library: the Art-Net input socket is the last one open.
        if (artnet_serveur_is_initialized) fermeture_serveur_artnet();
        shut_down_stage = ended;
    }
    return all_saved_on_quit;
}

// What the quit's thread asks of the main thread's display calls: one held past this is taken
// as a display that does not answer (a frame's present takes milliseconds).
constexpr int DISPLAY_HELD_MS = 300;
// A quit asked before the load that start-up has not served by then is served without it.
constexpr auto START_UP_QUIT_LIMIT = std::chrono::seconds(1);
// A quit asked during the show's load waits this long for the load to end (it is then saved in
// order); a load held longer (a file on a stale mount) is left: the show on disk is whole.
constexpr auto LOAD_QUIT_LIMIT = std::chrono::milliseconds(1500);
// How long the loop's pass under way may take to end before the devices close all the same (a
// display that hangs holds it), and once the show is saved, how long the main thread has to end
// the process in order.
constexpr auto LOOP_END_LIMIT = std::chrono::milliseconds(100);
constexpr auto MAIN_THREAD_END_LIMIT = std::chrono::milliseconds(500);

// Whether the quit under way may go on. An operator's quit (the window's close, the quit window)
// saves the show first, while the console runs on: when that save fails the console stays,
// the failure on the status line and in the save report, so that nothing recorded is lost; the
// operator frees the disk or fixes its rights and quits again, or quits without saving. A quit
// by signal goes on whatever (its save falls back to a rescue folder).
bool the_operators_save_holds() {
    if (!window_quit_requested_by_the_operator() || index_please_do_not_save) return true;
    prepare_show_snapshot();
    // the tables are copied under their lock; a paint pass held in the display keeps it: the
    // quit then goes on without this save
    bool copied = false;
    for (int tries = 0; tries < 200 && !copied; tries++) {
        if (tables_lock.try_lock()) {
            copied = Save_Show_in_background();
            tables_lock.unlock();
        }
        if (!copied) wait_ms(5);
    }
    if (!copied) return true;
    wait_for_show_save();
    const std::string failure = show_save_failure();
    if (failure.empty() || !window_quit_requested_by_the_operator()) return true;
    {
        std::lock_guard<std::mutex> tables(tables_lock);
        status_printf("Show not saved, Ombrelux goes on: %s", failure.c_str());
    }
    write_text_to_log_file("Quit refused: the show could not be saved, the console goes on");
    window_clear_quit_request();
    quit_asked = false;
    if (window_quit_requested()) quit_asked = true; // a request that came meanwhile
    window_wake_waiter();
    return false;
}

} // namespace

void serve_midi_requests_until_closed() {
    std::lock_guard<std::mutex> hold(devices_lock);
    if (shut_down_stage == running) serve_midi_requests(); // outside the tables' lock
}

// The display is gone (its server died, the session closed): the orderly quit without a screen,
// on whichever thread met the loss, then the end of the process with status 1. A start-up cut
// short before the show was loaded saves nothing: the folder on disk is the show.
[[noreturn]] void quit_without_display() {
    write_text_to_log_file("Display lost: the console quits");
    if (show_loaded) close_and_save(false); // the exit status is 1 whichever way it went
    write_text_to_log_file("Display lost: quit done");
    _exit(1);
}

void ask_for_the_quit() {
    if (!quit_asked.exchange(true)) quit_asked.notify_one();
}

// The quit's thread. Before the load a quit ends start-up, which the main thread does at its
// next step; if the display holds it, this thread ends the process (nothing to save). After the
// load, once the loop runs or when the display holds start-up, the devices are closed and the
// show saved here.
[[noreturn]] void serve_the_quit() {
    pthread_setname_np(pthread_self(), "quit");
    bool main_thread_held = false;
    for (bool served = false; !served;) {
        quit_asked.wait(false);
        const auto asked_at = std::chrono::steady_clock::now();
        for (;;) {
            if (window_display_lost())
                for (;;) pause(); // the thread that met the loss quits in order
            const auto waited = std::chrono::steady_clock::now() - asked_at;
            if (show_loaded) {
                if (loop_entered) break;
                if ((main_thread_held = gfx::take_over_display_thread(DISPLAY_HELD_MS))) break;
            } else if (load_begun && !start_up_ended && waited >= LOAD_QUIT_LIMIT) {
                write_text_to_log_file(QUIT_DURING_THE_LOAD);
                _exit(0);
            } else if (gfx::take_over_display_thread(DISPLAY_HELD_MS) ||
                       ((!load_begun || start_up_ended) && waited >= START_UP_QUIT_LIMIT)) {
                // held in a display call, or ending start-up: nothing it does now can be cut
                if (show_loaded) { // the load ended meanwhile: its show is saved after all
                    main_thread_held = true;
                    break;
                }
                if (!start_up_ended) write_text_to_log_file(QUIT_BEFORE_THE_LOAD);
                write_text_to_log_file("The display does not answer: the quit is done without it");
                _exit(0);
            }
            wait_ms(20);
        }
        served = main_thread_held || the_operators_save_holds();
    }
    index_quit = true;
    window_wake_waiter();
    const auto quit_taken = std::chrono::steady_clock::now();
    while (!main_thread_held && !loop_left && std::chrono::steady_clock::now() - quit_taken < LOOP_END_LIMIT)
        wait_ms(5);
    quit_status = close_and_save(true) ? 0 : 1;
    quit_served = true;
    window_wake_waiter();
    const auto served_at = std::chrono::steady_clock::now();
    while (!main_thread_held && std::chrono::steady_clock::now() - served_at < MAIN_THREAD_END_LIMIT)
        if (!(main_thread_held = gfx::take_over_display_thread(DISPLAY_HELD_MS))) wait_ms(10);
    write_text_to_log_file("The display does not answer: the quit is done without it");
    _exit(quit_status);
}

// False when something was not saved. The quit's thread closes and saves; the screen shows its
// lines as they come.
bool shut_down() {
    ask_for_the_quit(); // the quit confirmed in its window comes this way
    // "Quitting" on a filled screen, the report panel under it
    gfx::refresh();
    fill_screen();
    std::string shown;
    for (bool served = false; !served;) {
        served = quit_served;
        const std::string line = line_to_show();
        if (!line.empty() && line != shown) {
            show_progress_box(line);
            if (shown.empty()) show_report_once(); // under "Quitting", once
            shown = line;
        }
        if (!served) gfx::wait_until(deadline_in(std::chrono::milliseconds(100)));
    }
    if (quit_status != 0) show_report_once();
    return quit_status == 0;
}

// Ends a start-up a quit request cut short before the show was loaded: what is open so far is
// closed, nothing is saved, and the exit status is 0 (the quit asked for is done).
int end_start_up_on_quit() {
    start_up_ended = true;
    write_text_to_log_file(QUIT_BEFORE_THE_LOAD);
    CloseSound();
    QuitMidi();
    remove_periodic_tasks();
    gfx::screen_close();
    window_system_exit();
    return 0;
}

std::vector<ProgressLine> shut_down_progress_lines() {
    std::vector<ProgressLine> lines{{QUITTING, ""}};
    for (const ShutDownStep& step : closing_steps) lines.push_back({step.line, ""});
    for (const SavingStep& step : saving_steps) lines.push_back({step.line, ""});
    return lines;
}
