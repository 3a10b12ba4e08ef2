// Start-up, in the order the periodic tasks rely on: the tasks run from the
// timer installation on, and touch shared tables only once init_done is set. The shut-down and
// the quit's thread: app/shut_down.cpp.
#include "app/startup.h"
#include "app/merge.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "channels/channel_macros.h"
#include "core/tables/channels.h"
#include "core/wait.h"
#include "windows/channels/windows.h"
#include "storage/show/folder_lock.h"
#include "storage/show/show_reset.h"
#include "control/arduino.h"
#include "control/launchpad.h"
#include "control/midi_input.h"
#include "control/midi_client.h"
#include "control/midi_clock.h"
#include "windows/control/midi_clock_window.h"
#include "core/tables/control.h"
#include "core/screen_changes.h"
#include "core/helpers.h"
#include "core/tables/core.h"
#include "app/command_line.h"
#include "app/seams.h"
#include "app/paint_loop.h"
#include "app/shut_down.h"
#include "app/timers.h"
#include "app/title_screen.h"
#include "dmx/artnet.h"
#include "dmx/interface_manager.h"
#include "core/tables/dmx.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "faders/colour.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "media/video.h"
#include "motion/draw.h"
#include "motion/mover.h"
#include "motion/wave.h"
#include "core/tables/motion.h"
#include "plan/plan.h"
#include "core/tables/plan.h"
#include "remote/remote.h"
#include "core/tables/remote.h"
#include "platform/audio/library_messages.h"
#include "platform/midi/midi_port.h"
#include "platform/window/window.h"
#include "core/report.h"
#include "core/status.h"
#include "storage/settings/settings_files.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include "storage/import_export.h"
#include "windows/storage/save_window.h"
#include "windows/shell/frame.h"
#include "commands/keyboard.h"
#include "core/messages.h"
#include "windows/shell/numeric_pad.h"
#include "core/tables/ui.h"
#include "core/themes.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_stack.h"
#include "core/status.h"
#include "windows/plan/plan_window.h"

// Calls into neighbours not on main yet are marked "PENDING(owner)" and enabled when they land.

char tmp_ip_artnet[ARTNET_ADDRESS_SIZE] = "";

namespace {
const char* const kTitle = "Ombrelux";
const char* const kLogoPath = "gfx/logo.png";

// Every mouse event reaches the click logic through here (fast tick): the paint loop then draws
// the next frame at once.
void mouse_hook(int flags) {
    screen_input_taken();
    my_callback(flags);
}

void log_library_message(const char* line) { write_text_to_log_file(line); }

// The program folder becomes the current folder: every relative path is taken from it.
void enter_program_folder() {
    if (On_Open_name_of_directory()) {
        if (chdir(mondirectory) != 0) std::fprintf(stderr, "Cannot enter %s\n", mondirectory);
    }
}

// One console per run folder, show folder and settings folder (storage/show/folder_lock.h).
// False when another console holds one of them (it said so on stderr and in the log).
bool hold_the_run_folder() {
    std::string refused;
    if (hold_console_folders(&refused)) return true;
    const std::string said =
        "Another console is running on this folder: " + refused + "; this one does not start";
    std::fprintf(stderr, "%s\n", said.c_str());
    write_text_to_log_file(said);
    return false;
}

bool open_screen() {
    const int w = largeur_ecran, h = hauteur_ecran;
    const bool fullscreen = index_fullscreen != 0;
    const int x = posX_mainwindow, y = posY_mainwindow;
    if (!window_open_screen(w, h, fullscreen, x, y, kTitle)) {
        // A full screen the driver refuses falls back to a window rather than no console.
        if (!fullscreen || !window_open_screen(w, h, false, x, y, kTitle)) return false;
    }
    window_install_input();
    // The paint loop sleeps in the window's event wait, which another thread's change ends. Input
    // is read between a frame's painters and regions too, and wakes the fast input tick: a key
    // reaches the engine within a tick whatever the frame costs.
    screen_use_waiter(gfx::wait_until, window_wake_waiter);
    gfx::set_input_reader(window_read_events);
    window_on_input(wake_input_tick);
    // An exposure is drawn at once, as input is.
    gfx::set_exposure_listener(screen_input_taken);
    if (window_move(posX_mainwindow, posY_mainwindow)) fill_screen();
    return true;
}

// A quit asked (SIGTERM, SIGINT, the close button) before the working show is in the tables
// ends start-up at the next step: there is nothing to save yet. After the load it waits for
// the loop, which quits in order.
bool quit_before_the_load() {
    window_read_events(); // the close button comes with the window's events
    return window_quit_requested() && !show_loaded;
}

// How long the end of start-up waits for the players' files: a file that is still being read
// by then (a read that does not return, on a dead network mount) comes in later, or never.
constexpr auto PLAYERS_FILES_WAIT = std::chrono::seconds(5);

// The files the players held when the show was saved, at their saved positions. The folder
// index comes from the show file: one outside the folder list loads nothing.
// The ticks run by then: the tables are written under their lock, never while waiting.
void reload_audio_players() {
    for (int p = 0; p < NB_AUDIO_PLAYERS; ++p) {
        {
            std::lock_guard<std::mutex> tables(tables_lock);
            const int entry = player_has_file_coming_from_pos[p];
            if (entry < 0 || entry >= AUDIO_FOLDER_ENTRIES) continue;
            audiofile_selected = entry;
            std::snprintf(audiofile_name, sizeof audiofile_name, "%s", list_audio_files[entry]);
            // its position once its length is known
            if (audiofile_name[0] != '\0') audio_open_at(p, player_position_on_save[p]);
        }
        wait_ms(10);
    }
    // the files are read on the sound loader thread: start-up ends once they are in, unless a
    // quit is asked meanwhile (it cuts their reading short) or the wait runs out
    const auto began = std::chrono::steady_clock::now();
    while (!audio_wait_for_opens(50)) {
        if (window_quit_requested()) return;
        if (std::chrono::steady_clock::now() - began >= PLAYERS_FILES_WAIT) {
            write_text_to_log_file("The audio players' files are not all read after " +
                                   std::to_string(PLAYERS_FILES_WAIT.count()) +
                                   " s: start-up goes on without them");
            return;
        }
    }
}

// The steps of start-up from the timer module on, one function each, in the table's order.

void install_joystick_and_timers() {
    window_install_joystick();
    install_timer_module(); // the image decoders need no set-up
}

void install_periodic_tasks() {
    install_ticker_dmxIn();
    install_ticker_artnet();
    // the engine tick at once: it idles until start-up is done, and a pause here only put off the
    // first light on the wire
    install_ticker();
    install_ticker_arduino();
    install_ticker_wave();
    window_set_mouse_hook(mouse_hook);
    install_dixiemes_de_secondes();
    install_ticker_full_loop();
    install_ticker_midi_clock();
}

void load_indexes_and_their_rates() {
    load_indexes();
    install_ticker_midi_clock(); // the tempo and the wave rate come with the indexes
    install_ticker_wave();
}

bool fonts_missing = false; // Load_Fonts said which font in its message box
void load_theme_and_fonts() {
    LoadOmbreluxColorProfil();
    fill_screen();
    fonts_missing = !Load_Fonts();
}

void load_logo() { logo = gfx::bitmap_load((std::string(mondirectory) + kLogoPath).c_str()); }

void write_last_texts() {
    std::snprintf(string_last_ch, sizeof string_last_ch, "Last Ch. selected: %d", last_ch_selected);
    status_printf(">> This is Last Order");
}

void init_arrays() {
    for (bool& part : specify_who_to_save_load) part = true;
    GlobInit();
    reset_all_bangers();
    generation_Tableau_noms_clavier_FR();
}

void init_midi_and_installation_files() {
    audio::send_library_messages_to(log_library_message);
    InitMidi();
    if (!midi_port::is_open() && !midi_waits_for_server()) write_text_to_log_file("no MIDI system");
    midi_init_sepecial_case_key_on();
    load_onstart_config();
    load_core_config();
    install_ticker(); // the tick rate always equals BPS_RATE
    install_ticker_dmxIn();
}

void load_artnet_conf_and_addresses() {
    load_artnet_conf();
    detection_mise_en_place_carte_reseaux();
}

void load_network_confs() {
    load_network_conf();
    load_remoxa_pictures_conf();
}

void load_video_conf_and_show_name() {
    Load_Video_Conf();
    std::snprintf(tmp_ip_artnet, sizeof tmp_ip_artnet, "%s", ip_artnet);
    load_show_coming_from();
    report_advance();
    On_Open_name_of_directory();
}

void load_gel_list() {
    load_gel_list_numerical();
    report_advance();
}

void init_sound() {
    InitSound();
    if (audio_device_name[0] == '\0') write_text_to_log_file("no sound card: audio players are silent");
    load_begun = true; // a quit asked from here waits for the show to be in the tables, then saves it
}

void load_working_show() {
    Load_Show();
    show_loaded = true;
    restore_video_conf_choices(); // the show's reset dropped the preset and mode of config_video.txt
    install_ticker_arduino();     // the show holds the Arduino exchange rate
}

void scan_import_and_saves_folders() {
    scan_importfolder("");
    scan_savesfolder();
}

void prepare_selected_mover() {
    prepare_move_values(dock_move_selected);
    Prepare_Cross_Spline(dock_move_selected);
}

void let_the_ticks_work() {
    init_done = true;
    report_gel_list_error(); // the show load emptied the report: a missing catalogue still says so
    if (there_is_an_error_on_save_load) {
        index_show_save_load_report = true;
        there_is_change_on_show_save_state = true;
    }
    mouse_released = 0;
    entered_main = true;
}

void open_launchpad_and_artnet_input() {
    if (enable_launchpad) reset_launchpad();
    init_artnet_variables();
    if (allow_artnet_in && !artnet_serveur_is_initialized) initialisation_serveur_artnet();
}

void open_remote() {
    init_iphone_fonts();
    if (enable_Remoxa != 1) return;
    initialisation_clientserveur_Remoxa();
    send_to_Remoxa("opengl 1"); // 9 bytes: the text and its zero
    init_Remoxa_data();
    someone_changed_in_sequences = true;
    do_send_Remoxa_init_page = true;
    do_refresh_Remoxa(RemoxaPageis);
}

void prepare_wheels_and_draw() {
    std::unique_lock<std::mutex> tables(tables_lock);
    rafraichissement_padwheel();
    rafraichissement_clockwheel();
    recalculate_draw_sizes(draw_preset_selected);
    if (index_banger_selected >= 0 && index_banger_selected < NB_BANGERS)
        bang_is_sended[index_banger_selected] = 1; // the selected banger shows idle
    tables.unlock();
    wait_ms(100);
}

void reload_audio_players_while_starting() {
    starting_olux = true;
    reload_audio_players();
}

void clear_macros_launch_state() {
    std::lock_guard<std::mutex> tables(tables_lock);
    reset_temp_state_for_channel_macros_launch();
    starting_olux = false;
}

// From "the ticks do their work" on the ticks run: a step that writes what they read holds
// their lock (none of these waits on an outside party or the display).
template <void (*Step)()> void holding_the_tables() {
    std::lock_guard<std::mutex> tables(tables_lock);
    Step();
}

// Where a step's progress line (its name) goes: before its work, after it, or nowhere (the name
// then only says what the step does).
enum class Line { before, after, none };

// A quit asked before the working show is loaded ends start-up at the next step that looks for
// it: there is nothing to save yet. From the load on, the loop quits in order.
enum class Quit { goes_on, ends_start_up };

// A step of start-up. A step with a condition runs, and shows its line, only when it holds.
// The outputs send a first frame as they open: the loaded show's levels, merged once here as
// the engine tick does it, never a dark frame before the ticks start their work.
void open_the_outputs() {
    {
        std::lock_guard<std::mutex> tables(tables_lock);
        Merger();
    }
    Init_dmx_interface();
}

// A condition of a step: the start option it follows.
struct StepCondition {
    const char* option;
    bool (*holds)();
};

struct StartUpStep {
    const char* name;
    Line line;
    void (*run)();
    Quit quit = Quit::goes_on;
    const StepCondition* wanted = nullptr;
    bool (*cannot_go_on)() = nullptr; // after the step: start-up ends with the message box below
    const char* box = nullptr;        // nullptr: the step said why in a box of its own
};

bool fonts_are_missing() { return fonts_missing; }
bool logo_missing() { return !logo.ok(); }
constexpr StepCondition camera_wanted{"camera", [] { return camera_on_open == 1; }};
constexpr StepCondition arduino_wanted{"arduino", [] { return open_arduino_on_open == 1; }};

// Start-up from the timer module on (the screen configuration and the screen come first), in
// the order the periodic tasks rely on: they run from the second row on and touch the tables
// only once "the ticks do their work". The show is loaded before the interfaces open.
const StartUpStep start_up_steps[] = {
    {"joystick and timer module", Line::none, install_joystick_and_timers},
    {"periodic tasks at their compiled-in rates", Line::none, install_periodic_tasks, Quit::ends_start_up},
    {"indexes, clock and wave rates", Line::none, load_indexes_and_their_rates, Quit::ends_start_up},
    {"Loaded Fonts", Line::after, load_theme_and_fonts, Quit::goes_on, nullptr, fonts_are_missing},
    {"logo", Line::none, load_logo, Quit::ends_start_up, nullptr, logo_missing, "Couldn't load gfx/logo.png"},
    {"fill", Line::none, fill_screen},
    {"Loaded Gfx", Line::before, write_last_texts},
    {"Loading setup conf", Line::before, [] { Load_setup_conf(); }, Quit::ends_start_up},
    {"Init Arrays", Line::before, init_arrays, Quit::ends_start_up},
    {"Init Midi", Line::before, init_midi_and_installation_files, Quit::ends_start_up},
    {"Loading Dmx conf", Line::before, [] { load_dmx_conf(); }, Quit::ends_start_up},
    {"Loading Art-net conf", Line::before, load_artnet_conf_and_addresses},
    {"Loading Art-netnetwork conf", Line::after, load_network_confs},
    {"Loading Video conf", Line::before, load_video_conf_and_show_name, Quit::ends_start_up},
    {"Loading Gels List", Line::before, load_gel_list, Quit::ends_start_up},
    {"fill", Line::none, fill_screen},
    {"Init Sound", Line::before, init_sound},
    {"the working show", Line::none, load_working_show, Quit::ends_start_up},
    {"Init Keyboard", Line::after, init_kbd_custom},
    {"the loads listed on the start-up screen", Line::none, show_report_once},
    {"Init Dmx", Line::before, open_the_outputs},
    {"Init Camera", Line::before, InitVideo, Quit::goes_on, &camera_wanted},
    {"the import and saves folders", Line::none, scan_import_and_saves_folders},
    {"Init Arduino", Line::before, [] { arduino_init(0); }, Quit::goes_on, &arduino_wanted},
    {"the selected mover's values and spline", Line::none, prepare_selected_mover},
    {"Init Backamnesia", Line::before, [] { window_set_background_mode(); }},
    {"the ticks do their work", Line::none, let_the_ticks_work},
    {"Launchpad and Art-Net input", Line::none, holding_the_tables<open_launchpad_and_artnet_input>},
    {"the remote", Line::none, holding_the_tables<open_remote>},
    {"wheels, draw sizes, idle banger", Line::none, prepare_wheels_and_draw},
    {"the audio players' files", Line::none, reload_audio_players_while_starting},
    {"the channel macros' launch state", Line::none, clear_macros_launch_state},
};

enum class StartUp { done, quit_asked, cannot_go_on };

// For the end-to-end tests: OMBRELUX_HOLD_STEP names a step that start-up does not begin while
// the file OMBRELUX_HOLD_FILE exists, as a read on a stale mount would hold it. Unset, nothing.
void hold_before(const StartUpStep& step) {
    static const char* const held_step = std::getenv("OMBRELUX_HOLD_STEP");
    static const char* const hold_file = std::getenv("OMBRELUX_HOLD_FILE");
    if (held_step == nullptr || hold_file == nullptr || std::strcmp(held_step, step.name) != 0) return;
    write_text_to_log_file(std::string("Start-up held before: ") + step.name);
    // the window's events are read meanwhile, so that a close asked now is taken now
    while (access(hold_file, F_OK) == 0) {
        window_read_events();
        wait_ms(10);
    }
}

// Runs the steps in order; on cannot_go_on, *box is the message to show (nullptr: none).
StartUp start_up(const char** box) {
    for (const StartUpStep& step : start_up_steps) {
        if (step.quit == Quit::ends_start_up && quit_before_the_load()) return StartUp::quit_asked;
        if (step.wanted != nullptr && !step.wanted->holds()) continue;
        if (step.line == Line::before) progress(step.name);
        hold_before(step);
        step.run();
        if (step.cannot_go_on != nullptr && step.cannot_go_on()) {
            *box = step.box;
            return StartUp::cannot_go_on;
        }
        if (step.line == Line::after) progress(step.name);
    }
    return StartUp::done;
}

// Ends a start-up that cannot go on: nothing is saved.
int abort_start_up(const char* message) {
    if (message != nullptr) window_message_box(message);
    remove_periodic_tasks();
    gfx::screen_close();
    window_system_exit();
    return -1;
}
} // namespace

std::vector<ProgressLine> start_up_progress_lines() {
    std::vector<ProgressLine> lines;
    for (const StartUpStep& step : start_up_steps)
        if (step.line != Line::none) lines.push_back({step.name, step.wanted ? step.wanted->option : ""});
    return lines;
}

bool On_Open_name_of_directory() {
    char path[sizeof mondirectory];
    if (!window_executable_path(path, sizeof path)) {
        mondirectory[0] = '\0';
        return false;
    }
    char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        mondirectory[0] = '\0';
        return false;
    }
    slash[1] = '\0';
    std::snprintf(mondirectory, sizeof mondirectory, "%s", path);
    return true;
}

int olux_main(int argc, char** argv) {
    On_Open_name_of_directory(); // the usage names the run folder
    const int answered = answer_command_line(argc, argv, mondirectory);
    if (answered >= 0) return answered; // nothing opened, nothing written
    connect_seams();
    window_on_quit_request(ask_for_the_quit);
    window_install_quit_requests();
    std::thread(serve_the_quit).detach(); // after the quit signals are blocked: never its target
    window_set_log([](const char* line) { write_text_to_log_file(line); });
    // Mesa's software rasteriser (no GPU: Xvfb, a bare laptop) draws on a thread per core unless
    // told otherwise: a frame redraws only its damage, a few thousand pixels, and waking another
    // thread for it costs more than drawing them. The painter waits for the drawing anyway: it
    // draws them itself.
    setenv("LP_NUM_THREADS", "0", 0);
    window_on_display_lost(quit_without_display);
    enter_program_folder();
    if (!hold_the_run_folder()) return -1; // before anything of the folder is read or written
    if (quit_before_the_load()) return end_start_up_on_quit();
    load_screen_config();
    if (!window_system_init()) return -1;
    window_hook_close_button(); // before the window shows: a close request is never lost
    if (!open_screen()) return abort_start_up(gfx::screen_error());
    const char* box = nullptr;
    switch (start_up(&box)) {
    case StartUp::done: break;
    case StartUp::quit_asked: return end_start_up_on_quit();
    case StartUp::cannot_go_on: return abort_start_up(box);
    }
    paint_loop();
    const bool all_saved = shut_down();
    gfx::screen_close();
    window_system_exit();
    return all_saved ? 0 : 1;
}
