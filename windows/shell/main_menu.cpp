// The main menu 916 and the command buttons' clicks: one table of the menu's 28 buttons feeds the
// menu's one pass (painting: main thread; clicking: fast input tick); the command numbers 100..114 are those of the
// channel menu bar and the plan's menu bar. The help page opener runs on a thread of its own.
#include "windows/shell/main_menu.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "core/tables/channels.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "faders/fader_actions.h"
#include "core/tables/faders.h"
#include "media/audio.h"
#include "core/tables/motion.h"
#include "core/tables/plan.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "storage/settings/settings_files.h"
#include "core/text_format.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/messages.h"
#include "core/status.h"
#include "core/ticks.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "windows/shell/window_stack.h"
#include "windows/shell/window_table.h"

extern char** environ;

bool index_call_help = false;

namespace {

struct MenuButton {
    int command; // column command / 10, row command % 10
    const char* label;
    int midi_id;
    const bool* lit;
};

const MenuButton menu_buttons[] = {
    {0, "CUELIST", 751, &index_window_sequentiel},
    {1, "TIME", 748, &index_time},
    {2, "BANGER", 753, &index_show_banger_window},
    {3, "WIZARD", 1329, &index_show_wizard_window},
    {4, "SAVE", 1330, &index_menu_save},
    {10, "PATCH", 1331, &index_patch_window},
    {11, "LIST", 1332, &index_list_projecteurs},
    {12, "LIGHT PLOT", 1594, &index_plot_window},
    {13, "Freeze", 1335, &index_do_freeze},
    {14, "Exclude", 1541, &index_do_exclude},
    {15, "MY WINDOW", 2047, &index_my_window},
    {20, "FADERS", 752, &index_show_faders},
    {21, "MiniFaders", 1336, &index_show_minifaders},
    {22, "Trichromy", 749, &index_trichro_window},
    {23, "CHASERS", 1337, &index_window_chasers},
    {24, "GRID PL.", 1340, &index_grider_window},
    {25, "WAVE", 1829, &index_wave_menu_window},
    {30, "Track.Vid.", 750, &index_video_window},
    {31, "Mover", 1339, &index_show_mover_window},
    {32, "ECHO", 1662, &index_show_echo_window},
    {33, "AUDIO PL.", 756, &index_show_audio_window},
    {34, "NAME", 747, &index_type},
    {35, "DRAW", 1659, &index_draw_window},
    {40, "CFG-Menu", 755, &index_show_config_window},
    {41, "Remoxa Builder", 1341, &index_window_gui_Remoxa},
    {42, "N-Pad", 1338, &index_visual_pad},
    {43, "Help", 1342, &index_call_help},
    {44, "QUIT", 757, &index_do_quit_with_save},
};
static_assert(std::size(menu_buttons) == 28);

// A button's box from the menu's origin: a column per tens of its command, a row per unit.
ControlBox menu_box(int command) {
    return {10 + 70 * (command / 10), 50 + 25 * (command % 10), COMMAND_BUTTON_W, COMMAND_BUTTON_H};
}

// The windows the menu opens and closes, by command.
int window_of(int command) {
    switch (command) {
    case 0: return WINDOW_SEQUENCE;
    case 1: return WINDOW_TIME;
    case 2: return WINDOW_BANGERS;
    case 3: return WINDOW_WIZARD;
    case 4: return WINDOW_SAVE;
    case 10: return WINDOW_PATCH;
    case 11: return WINDOW_FIXTURE_LIST;
    case 12: return WINDOW_PLAN;
    case 15: return WINDOW_TEMPLATE;
    case 20: return WINDOW_FADERS;
    case 21: return WINDOW_MINIFADERS;
    case 22: return WINDOW_COLOUR_MIXER;
    case 23: return WINDOW_CHASERS;
    case 24: return WINDOW_GRIDS;
    case 25: return WINDOW_WAVE;
    case 30: return WINDOW_VIDEO;
    case 31: return WINDOW_MOVER;
    case 32: return WINDOW_ECHO;
    case 33: return WINDOW_AUDIO;
    case 35: return WINDOW_DRAW;
    case 40: return WINDOW_CONFIG;
    case 41: return WINDOW_REMOTE_BUILDER;
    case 42: return WINDOW_NUMERIC_PAD;
    default: return 0;
    }
}

bool shown(int id) {
    const WindowRow* r = window_row(id);
    return r && window_row_shown(*r);
}

// A window command: opening leaves the new window in front and the menu closed; closing keeps
// the menu.
void menu_window_command(int id) {
    const bool opening = !shown(id);
    if (id == WINDOW_BANGERS)
        open_or_close_banger_window();
    else if (id == WINDOW_AUDIO)
        open_or_close_audio_window();
    else
        open_or_close_window(id);
    if (opening && index_show_main_menu) {
        substract_a_window(WINDOW_MAIN_MENU);
        window_bring_to_front(id);
    }
}

void ask(bool& request) {
    request = true;
    index_ask_confirm = true;
}

// Store, modify, report and clear: switching one on first clears the others and every arming.
void action_mode(bool& mode) {
    if (!mode) reset_index_actions();
    mode = !mode;
}

void midi_mute_toggle() {
    reset_index_actions();
    index_midi_mute = !index_midi_mute;
    const bool muted = index_midi_mute;
    for (bool& armed : is_raccrochage_midi_remote) armed = muted;
    status_printf(muted ? ">>Midi IN muted" : ">>Midi IN un-muted");
}

void direct_channel_cycle() {
    if (!index_direct_chan && !multiple_direct_chan) {
        reset_index_actions();
        reset_indexs_confirmation();
        index_direct_chan = true;
        index_do_dock = true;
    } else if (index_direct_chan && !multiple_direct_chan) {
        multiple_direct_chan = true;
        index_do_dock = true;
    } else if (index_direct_chan && multiple_direct_chan) {
        reset_index_actions();
        reset_indexs_confirmation();
    }
}

void main_menu_toggle() {
    if (index_show_main_menu)
        substract_a_window(WINDOW_MAIN_MENU);
    else
        add_a_window(WINDOW_MAIN_MENU);
}

bool menu_takes_clicks() {
    const int focus = window_focus_id;
    return (focus == 0 || focus == WINDOW_MAIN_MENU || focus == WINDOW_PLAN) && mouse_button == 1 &&
           mouse_released == 0 && !index_moving_channel_scroller && !dragging_draw;
}

// ---- the help page ----

// The first line after the comment of user/config_help.txt, trimmed; empty when missing.
std::string help_setting() {
    FILE* f = open_settings_file(user_file_path("config_help.txt"));
    if (!f) return "";
    char line[512] = "", address[512] = "";
    while (std::fgets(line, sizeof line, f)) {
        if (line[0] == '#') continue;
        std::sscanf(line, "%511s", address);
        break;
    }
    std::fclose(f);
    return address;
}

bool safe_address(const std::string& a) {
    if (a.empty() || a[0] == '-') return false; // never an option of the opener
    for (unsigned char c : a)
        if (c < 0x21 || c == 0x7f) return false;
    return a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0 || a.rfind("file://", 0) == 0;
}

// A path as a file address: every byte but letters, digits, "-._~" and "/" percent-encoded, so
// that a run folder with blanks, quotes or "$(" gives an address that neither the opener nor
// the browser reads as anything but the path.
std::string file_address(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string a = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            a += static_cast<char>(c);
        } else {
            a += '%';
            a += hex[c >> 4];
            a += hex[c & 15];
        }
    }
    return a;
}

// The page as the setting names it: a path of the run folder made absolute, or the address.
std::string help_page_shown() {
    const std::string a = help_setting();
    if (!a.empty() && a.find("://") == std::string::npos && a[0] != '/') return std::string(mondirectory) + a;
    return a;
}

// The status line (at x 680) runs under the Grand Master fader (at x 1050): a help line keeps
// to this width, the page named from the run folder and, longer still, by its end.
constexpr float HELP_LINE_ROOM = 360;

float line_width(const std::string& text) {
    const float w = petitchiffrerouge.Width(text);
    return w > 0 ? w : 7.0f * static_cast<float>(text.size()); // no font loaded: a usual advance
}

std::string page_to_fit(const std::string& line_before, const std::string& page) {
    std::string shown = page;
    const size_t folder = std::strlen(mondirectory);
    if (folder > 0 && shown.compare(0, folder, mondirectory) == 0) shown.erase(0, folder);
    if (line_width(line_before + shown) <= HELP_LINE_ROOM) return line_before + shown;
    // the file's name is what tells the page: its folders go first, the name stays whole
    const size_t slash = shown.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash;
    size_t cut = 0;
    while (cut < name && line_width(line_before + "..." + shown.substr(cut)) > HELP_LINE_ROOM) cut++;
    return line_before + "..." + shown.substr(cut);
}

// What the operator reads of the page: on the status line (fitted) and in log_file.txt (whole).
void help_told(const std::string& line, const std::string& logged, const std::string& page) {
    status_printf("%s", page_to_fit(line, page).c_str());
    write_text_to_log_file(logged + page);
}

void help_not_opened(const std::string& why, const std::string& page) {
    help_told(">> Help: " + why + ", page ", "Help page not opened: " + why + ", page ", page);
}

// An opener that ends this soon with a failure did not show the page; one that waits for the
// browser it started is not watched longer.
constexpr auto HELP_OPENER_WATCH = std::chrono::seconds(10);

} // namespace

std::string help_page_address() {
    std::string a = help_page_shown();
    if (!a.empty() && a.find("://") == std::string::npos) a = file_address(a);
    return safe_address(a) ? a : "";
}

bool open_help_page() {
    index_call_help = true;
    const std::string address = help_page_address();
    bool started = false;
    if (address.empty()) {
        status_printf(">> No help page: set its address in user/config_help.txt");
    } else {
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr, &none); // the quit signals are blocked in our threads
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
        // what the opener and the browser it starts say goes to the log, not to the terminal
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string log_path = std::string(mondirectory) + "log_file.txt";
        posix_spawn_file_actions_addopen(&files, 1, log_path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        char opener[] = "xdg-open";
        std::string arg = address;
        char* argv[] = {opener, arg.data(), nullptr};
        pid_t pid = 0;
        const int error = posix_spawnp(&pid, opener, &files, &attr, argv, environ);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
        started = error == 0;
        const std::string page = help_page_shown();
        if (!started) {
            help_not_opened(error == ENOENT
                                ? "xdg-open not found (install xdg-utils)"
                                : std::string("xdg-open could not be started (") + std::strerror(error) + ")",
                            page);
        } else {
            status_printf("%s", page_to_fit(">> Help: opening page ", page).c_str());
            // reaped away from the tick; the end told from there
            std::thread([pid, page] {
                const auto start = std::chrono::steady_clock::now();
                int status = 0;
                while (waitpid(pid, &status, 0) < 0)
                    if (errno != EINTR) return;
                if (std::chrono::steady_clock::now() - start > HELP_OPENER_WATCH) return;
                std::lock_guard tables(tables_lock); // the painters read the status line
                if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                    help_not_opened(
                        "xdg-open failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")", page);
                else if (WIFSIGNALED(status))
                    help_not_opened("xdg-open ended by signal " + std::to_string(WTERMSIG(status)), page);
                else
                    help_told(">> Help: page opened, ", "Help page opened: ", page);
            }).detach();
        }
    }
    index_call_help = false;
    return started;
}

void open_or_close_banger_window() {
    const bool opening = !index_show_banger_window;
    open_or_close_window(WINDOW_BANGERS);
    if (opening) mouse_level_for_event = mouse_level_for_banger = window_mouse_z();
}

void open_or_close_audio_window() {
    open_or_close_window(WINDOW_AUDIO);
    reset_audio_indexs_to_dock();
}

void midi_learn_cycle() {
    Midi_Faders_Affectation_Type = Midi_Faders_Affectation_Type >= 0 && Midi_Faders_Affectation_Type < 2
                                       ? Midi_Faders_Affectation_Type + 1
                                       : 0;
    index_midi_mute = false;
    reset_index_actions();
}

void run_menu_command(int command) {
    if (const int w = window_of(command)) {
        menu_window_command(w);
        return;
    }
    switch (command) {
    case 13: ask(index_do_freeze); break;
    case 14: ask(index_do_exclude); break;
    case 34:
        index_type = !index_type;
        reset_numeric_entry();
        break;
    case 43:
        open_help_page();
        if (index_show_main_menu) substract_a_window(WINDOW_MAIN_MENU);
        break;
    case 44: ask(index_do_quit_with_save); break;
    case 100: plot_index_show_levels = !plot_index_show_levels; break;
    case 101: plot_index_show_levels_from_faders = !plot_index_show_levels_from_faders; break;
    case 102: action_mode(index_do_dock); break;
    case 103: action_mode(index_do_modify); break;
    case 104: action_mode(index_do_report); break;
    case 105: action_mode(index_main_clear); break;
    case 106: midi_learn_cycle(); break;
    case 107: midi_mute_toggle(); break;
    case 108: main_menu_toggle(); break;
    case 109: faders_midi_out_toggle(); break;
    case 110: index_blind = !index_blind; break;
    case 111: direct_channel_cycle(); break;
    case 112:
        index_inspekt = !index_inspekt;
        i_m_over_a_track = false;
        break;
    case 113:
        index_do_hipass = !index_do_hipass;
        index_inspekt = index_do_hipass;
        break;
    case 114: fader_group_mode_toggle(); break;
    default: break;
    }
}

namespace {
// A command button pressed: in MIDI learn it takes the MIDI id, else its command runs; the
// learn button itself cycles learn whatever its command.
void command_pressed(int midi_id, int command) {
    if (midi_id == 1625)
        midi_learn_cycle();
    else if (Midi_Faders_Affectation_Type > 0)
        attribute_midi_solo_affectation(midi_id, 1);
    else
        run_menu_command(command);
    if (index_show_main_menu) window_bring_to_front(WINDOW_MAIN_MENU);
}
} // namespace

int command_button_clicked(int x, int y, int midi_id, int command) {
    if (!menu_takes_clicks() || !widget_hit(x, y, COMMAND_BUTTON_W, COMMAND_BUTTON_H)) return 0;
    command_pressed(midi_id, command);
    take_click();
    return 0;
}

void main_menu_pass(Panel& p) {
    const ControlBox frame{0, 0, 365, 200};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, 5);
    p.print(neuro, "MENUS", 100, 30);
    if (p.clicking() && !p.focused) return;
    const ControlBox auto_close{330, 8, 30, 15};
    p.toggle(auto_close, index_text_auto_close, [&](ControlState) {
        p.fill(auto_close, CouleurBlind.WithAlpha(index_text_auto_close ? 1.0f : 0.0f), 5);
        p.outline(auto_close, CouleurLigne, 5, 1);
        p.print(petitchiffre, "XX", 337, 20);
    });
    p.print(petitchiffre, "Text", 295, 20);
    p.print(petitchiffre, "AutoClose", 295, 34);
    const bool takes = p.clicking() && menu_takes_clicks();
    for (const MenuButton& b : menu_buttons) {
        const ControlBox box = menu_box(b.command);
        p.button(
            box, takes,
            [&](ControlState) {
                command_button_view(p.x + box.x, p.y + box.y, *b.lit ? 1 : 0, b.label, "", b.midi_id);
            },
            [&b] { command_pressed(b.midi_id, b.command); });
    }
}
