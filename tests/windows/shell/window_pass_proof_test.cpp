// Hit and pixel record of the windows: for every pixel of a grid's lines over each window (and a
// margin around it), in several states, the hover paint's draw list and what it changed, and a
// fresh press's click pass: whether it took the click and the globals it changed. Each press
// starts from the state's start (what the last one changed is put back). Each window's record
// folds into one hash, kept in window_pass_proof.txt: a change of shape of a window (its
// painter and click logic made one pass, its boxes moved to the kit) must leave it identical.
// The main screen's parts (menu bar, grand master, channel space) and the windows' handles, which
// are no window rows, are recorded the same way over their box on the screen, keyed by name.
// OMBRELUX_PASS_PROOF_DUMP=dir writes each window's points, one a line, to compare by hand.
// OMBRELUX_PASS_PROOF_WRITE=1 writes the hashes found into the source's record instead.
//
// The globals are read from the program's own symbol table (nm): every data and bss object
// outside the test, the drawing back end and the libraries. Words that hold an address are left
// out (their values change from run to run), so a heap table's content is not seen, only the
// fixed tables and flags.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/action_modes.h"
#include "channels/channel_views.h"
#include "core/tables/channels.h"
#include "core/names.h"
#include "core/tables/control.h"
#include "core/tables/effects.h"
#include "effects/grid.h"
#include "core/tables/faders.h"
#include "core/tables/remote.h"
#include "core/tables/core.h"
#include "core/tables/media.h"
#include "core/tables/plan.h"
#include "core/tables/motion.h"
#include "core/tables/storage.h"
#include "core/typed_entry.h"
#include "ui/display_strings.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "ui/ui_fixture.h"
#include "ui/widgets.h"
#include "windows/channels/windows.h"
#include "windows/faders/windows.h"
#include "windows/shell/numeric_pad.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_table.h"

namespace {

uint64_t fnv(uint64_t h, const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}
template <class T>
uint64_t fnv(uint64_t h, const T& v) {
    return fnv(h, &v, sizeof v);
}
constexpr uint64_t FNV0 = 1469598103934665603ull;

using uitest::draw_hash;

// The draw list, a command a line: what a dump shows of a look at rest.
void list(std::ostream& out, const gfx::DrawList& l) {
    for (const gfx::DrawCmd& c : l.cmds) {
        out << "  " << static_cast<int>(c.kind) << ' ' << c.x << ',' << c.y << ' ' << c.w << 'x' << c.h << ' '
            << c.x2 << ',' << c.y2 << " rgba " << c.color.r << ',' << c.color.g << ',' << c.color.b << ','
            << c.color.a << " r" << c.roundness << " w" << c.width;
        if (c.kind == gfx::Kind::Text) out << " \"" << l.text(c) << '"';
        out << '\n';
    }
}

// The program's globals, by name, and what a pass wrote to them: the pages that hold them are
// made read-only for the pass, and the first write to a page marks it (the signal handler lets
// the write through), so only written pages are compared with the copy kept.
namespace written {
uintptr_t lo = 0, hi = 0; // the pages watched
std::vector<uintptr_t>* pages = nullptr;
struct sigaction previous;
void on_fault(int sig, siginfo_t* info, void* ctx) {
    const auto a = reinterpret_cast<uintptr_t>(info->si_addr);
    if (a >= lo && a < hi) {
        const uintptr_t page = a & ~uintptr_t(4095);
        mprotect(reinterpret_cast<void*>(page), 4096, PROT_READ | PROT_WRITE);
        pages->push_back(page);
        return;
    }
    sigaction(SIGSEGV, &previous, nullptr); // a fault of its own: the usual crash
    (void)sig;
    (void)ctx;
}
} // namespace written

// Tables larger than this are not watched: protecting them at every pass costs more than the
// record is worth (the grids' levels, the memories, the chaser tracks, the gel names).
constexpr size_t MAX_WATCHED = 1 << 20;

class Globals {
  public:
    Globals() {
        const std::string cmd = "nm -C -S --defined-only /proc/" + std::to_string(getpid()) + "/exe 2>/dev/null";
        FILE* f = popen(cmd.c_str(), "r");
        if (!f) return;
        char line[4096];
        std::map<uintptr_t, Sym> by_addr;
        uintptr_t focus_at = 0;
        while (std::fgets(line, sizeof line, f)) {
            unsigned long long a = 0, s = 0;
            char type = 0;
            int used = 0;
            if (std::sscanf(line, "%llx %llx %c %n", &a, &s, &type, &used) != 3) continue;
            std::string name(line + used);
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            if (name == "window_focus_id") focus_at = a;
            if (!std::strchr("bBdD", type) || s == 0 || s > MAX_WATCHED || !kept(name)) continue;
            by_addr[a] = Sym{a, static_cast<size_t>(s), normal(name)};
        }
        pclose(f);
        if (!focus_at || by_addr.empty()) return;
        const intptr_t base = reinterpret_cast<intptr_t>(&window_focus_id) - static_cast<intptr_t>(focus_at);
        for (auto& [a, s] : by_addr) {
            s.addr = static_cast<uintptr_t>(static_cast<intptr_t>(a) + base);
            syms_.push_back(s);
        }
        lo_ = syms_.front().addr & ~uintptr_t(4095);
        hi_ = (syms_.back().addr + syms_.back().size + 4095) & ~uintptr_t(4095);
        read_maps();
        kept_.assign(reinterpret_cast<const unsigned char*>(lo_), reinterpret_cast<const unsigned char*>(hi_));
        if (writable_.empty()) return;
        written::lo = writable_.front().first; // what lies outside faults as usual
        written::hi = writable_.back().second;
        written::pages = &pages_;
        struct sigaction sa {};
        sa.sa_sigaction = written::on_fault;
        sa.sa_flags = SA_SIGINFO;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGSEGV, &sa, &written::previous);
    }
    ~Globals() {
        if (loaded()) sigaction(SIGSEGV, &written::previous, nullptr);
    }
    bool loaded() const { return !syms_.empty(); }
    // From now on writes are watched.
    void watch() {
        pages_.clear();
        protect();
    }
    // "name+offset=value" of every 8-byte word changed since the last call, an address excepted.
    std::string changes() {
        std::string out = compare();
        // only the pages written are open again
        for (uintptr_t page : pages_) mprotect(reinterpret_cast<void*>(page), 4096, PROT_READ);
        pages_.clear();
        return out;
    }

    // Puts back what the last changes() reported, so the next press starts from the same state.
    void undo() {
        for (const Word& w : last_) {
            std::memcpy(reinterpret_cast<void*>(w.addr), &w.was, w.n);
            std::memcpy(kept_.data() + (w.addr - lo_), &w.was, w.n);
        }
        last_.clear();
        // what undo wrote is as kept: its pages are watched again
        for (uintptr_t page : pages_) mprotect(reinterpret_cast<void*>(page), 4096, PROT_READ);
        pages_.clear();
    }
    void stop() {
        for (const auto& [a, b] : writable_) mprotect(reinterpret_cast<void*>(a), b - a, PROT_READ | PROT_WRITE);
    }

  private:
    void protect() {
        for (const auto& [a, b] : writable_) mprotect(reinterpret_cast<void*>(a), b - a, PROT_READ);
    }
    std::string compare() {
        last_.clear();
        std::sort(pages_.begin(), pages_.end());
        pages_.erase(std::unique(pages_.begin(), pages_.end()), pages_.end());
        std::string out;
        for (uintptr_t page : pages_) {
            const uintptr_t end = page + 4096;
            auto it = std::lower_bound(syms_.begin(), syms_.end(), page,
                                       [](const Sym& s, uintptr_t p) { return s.addr + s.size <= p; });
            for (; it != syms_.end() && it->addr < end; ++it) {
                const uintptr_t from = std::max(it->addr, page), to = std::min(it->addr + it->size, end);
                // word by word from the symbol's start
                for (uintptr_t w = it->addr + ((from - it->addr) / 8) * 8; w < to; w += 8) {
                    const size_t n = std::min<uintptr_t>(8, it->addr + it->size - w);
                    const unsigned char* now = reinterpret_cast<const unsigned char*>(w);
                    unsigned char* was = kept_.data() + (w - lo_);
                    if (std::memcmp(now, was, n) == 0) continue;
                    uint64_t va = 0, vb = 0;
                    std::memcpy(&va, was, n);
                    std::memcpy(&vb, now, n);
                    std::memcpy(was, now, n);
                    if (n == 8 && (an_address(va) || an_address(vb))) continue;
                    last_.push_back({w, n, va});
                    char t[64];
                    std::snprintf(t, sizeof t, "+%zu=%" PRIx64 " ", static_cast<size_t>(w - it->addr), vb);
                    out += it->name + t;
                }
            }
            std::memcpy(kept_.data() + (page - lo_), reinterpret_cast<const void*>(page), 4096);
        }
        return out;
    }
    struct Sym {
        uintptr_t addr;
        size_t size;
        std::string name;
    };
    static bool kept(const std::string& n) {
        for (const char* skip : {"testing::", "std::", "gfx::", "__", "guard variable", "typeinfo", "vtable",
                                 "VTT", "gtest", "GTest", "_GLOBAL", "ui_mouse", "Globals", "fnv", "written::"})
            if (n.find(skip) != std::string::npos) return false;
        // the plan painter's copy of the plan tables: what it copies the record sees already, and
        // its padding holds whatever the stack held, build to build
        return n != "(anonymous namespace)::g_frame";
    }
    // A static local keeps its name when its function is renamed: "f()::v" is "v".
    static std::string normal(const std::string& n) {
        const size_t p = n.rfind(")::");
        return p == std::string::npos ? n : n.substr(p + 3);
    }
    void read_maps() {
        std::vector<std::pair<uintptr_t, uintptr_t>> rw;
        std::ifstream m("/proc/self/maps");
        std::string l;
        while (std::getline(m, l)) {
            unsigned long long a = 0, b = 0;
            char perms[8] = "";
            if (std::sscanf(l.c_str(), "%llx-%llx %7s", &a, &b, perms) != 3) continue;
            maps_.push_back({a, b + (1ull << 30)});
            if (perms[0] == 'r' && perms[1] == 'w') rw.push_back({a, b});
        }
        // the pages of the watched symbols, in runs, within writable mappings
        for (const Sym& s : syms_) {
            uintptr_t from = s.addr & ~uintptr_t(4095), to = (s.addr + s.size + 4095) & ~uintptr_t(4095);
            for (const auto& [a, b] : rw) {
                const uintptr_t f = std::max<uintptr_t>(from, a), t = std::min<uintptr_t>(to, b);
                if (f >= t) continue;
                if (!writable_.empty() && writable_.back().second >= f)
                    writable_.back().second = std::max(writable_.back().second, t);
                else
                    writable_.push_back({f, t});
            }
        }
    }
    bool an_address(uint64_t v) const {
        if (v < 0x10000) return false;
        for (const auto& [a, b] : maps_)
            if (v >= a && v < b) return true;
        return false;
    }
    std::vector<Sym> syms_;
    std::vector<std::pair<uint64_t, uint64_t>> maps_;
    std::vector<std::pair<uintptr_t, uintptr_t>> writable_;
    uintptr_t lo_ = 0, hi_ = 0;
    std::vector<unsigned char> kept_;
    std::vector<uintptr_t> pages_;
    struct Word {
        uintptr_t addr;
        size_t n;
        uint64_t was;
    };
    std::vector<Word> last_;
};

struct State {
    const char* name;
    int focus; // 0: the window's own id
    int learn; // Midi_Faders_Affectation_Type
};
constexpr State kStates[] = {{"focused", 0, 0}, {"learning", 0, 1}, {"unfocused", -1, 0}};

// The save window on one of its tabs: a few listed files, one of them chosen, a name typed,
// some parts chosen.
void save_window_setup(bool exchange) {
    index_save_mode_export_or_binary = exchange;
    for (auto* list : {list_save_files, list_import_files}) {
        for (int e = 0; e < NB_LISTED_FILES; e++) list[e][0] = '\0';
        for (int e = 0; e < 5; e++) std::snprintf(list[e], LISTED_FILE_NAME_SIZE, "entry%d.asc", e);
    }
    line_save = line_import = 0;
    savefile_selected = importfile_selected = 1;
    std::snprintf(savefile_name, sizeof savefile_name, "%s", "entry1.asc");
    std::snprintf(importfile_name, IMPORT_FILE_NAME_SIZE, "%s", "entry1.asc");
    set_typed_entry_text("typed");
    index_type = true;
    index_save_global_is = false;
    for (int f = 0; f < NB_SAVE_FLAGS; f++) specify_who_to_save_load[f] = f % 3 == 0;
    for (bool& f : specify_who_to_save_PDF) f = false;
    specify_who_to_save_PDF[2] = true;
    index_export_choice = 0; // ASCII: both buttons
    isPdf = exchange;        // the PDF part selector shows
    index_do_dock = index_main_clear = false;
    // no show folder: a press that lists or checks a file finds nothing
    std::snprintf(mondirectory, sizeof mondirectory, "%s", "/nonexistent/folder/");
}

struct Proved {
    int id;
    int step;        // the pitch of the grid's lines in pixels
    void (*setup)(); // the window's tables at the start of each state, mid-way where a press sets them
    // Its painter took presses before the move: a press is then its click logic and that paint with
    // the button still down, after it the click pass, and the same press painted must change
    // nothing. What a press draws is left out (the old paint drew the whole window).
    bool painter_clicks = false;
    // Tables its paint fills for its own display from the state a press left (captions, laid
    // curves, an animation): left out of the record, as the old paint refilled them within the press.
    std::initializer_list<const char*> display = {};
    ControlBox area{}; // from the row's origin, where its size does not give what the window covers
    const char* variant = nullptr; // a second record of one window, from another setup
    // Its painter took the clicks before its move and its painting still follows a held press (a
    // scroll stepping): a press runs the paint pass after the click pass, and the record keeps
    // what the two changed together.
    bool paint_after_click = false;
};
// The record's key: the id, and the variant after a dot.
std::string record_key(const Proved& w) {
    return std::to_string(w.id) + (w.variant ? std::string(".") + w.variant : "");
}

// The changes without those of the tables named.
std::string without(const std::string& changes, std::initializer_list<const char*> names) {
    if (names.size() == 0) return changes;
    std::string out;
    std::istringstream in(changes);
    std::string word;
    while (in >> word) {
        const std::string name = word.substr(0, word.find('+'));
        if (std::find(names.begin(), names.end(), name) == names.end()) out += word + ' ';
    }
    return out;
}
// The windows whose pass is one function: the record proves each move.
const Proved kWindows[] = {
    {WINDOW_TEMPLATE, 5,
     [] {
         my_window_variable_boolean = false;
         for (int& v : my_window_fader_value) v = 64;
     }},
    {WINDOW_NUMERIC_PAD, 10,
     [] {
         wheellevel_absolutemode = 1; // the ring sets the selected levels
         midi_send_out[MIDI_LEVEL_WHEEL] = false;
         midi_levels[MIDI_LEVEL_WHEEL] = 64;
         Selected_Channel[1] = true;
         bufferSaisie[1] = 10;
         index_blind = false;
         index_do_hipass = false;
     }},
    {WINDOW_AUDIO, 20, nullptr},
    {WINDOW_FIXTURE_LIST, 10,
     [] {
         line_list_is = 0;
         index_edit_listproj = true; // the macro editor takes presses
         last_ch_selected = 3;
         macro_channel_on[3][1] = true;
         bufferSequenciel[2] = 200;
         bufferFaders[4] = 90;
         Selected_Channel[5] = true;
         std::snprintf(descriptif_projecteurs[6], FIXTURE_TEXT_SIZE, "Face");
         // this window ignores MIDI learn: its learning state types a text instead, and a line
         // press renames the channel
         index_type = Midi_Faders_Affectation_Type != 0;
         set_typed_entry_text(index_type ? "Contre" : "");
     }},
    {WINDOW_TIME, 10,
     [] {
         index_play_chrono = false; // the wheel follows a press
         time_wheel_datatype_is = 1;
         index_type_of_time_to_affect[1] = true;
         index_show_chrono = true;
         do_light_send_tap = true;
         midi_send_out[758] = true;
     }},
    {WINDOW_SEQUENCE, 10,
     [] {
         show_gridplayer_in_seq = true;
         for (int m = 0; m <= 50; m += 10) {
             MemoiresExistantes[m] = true;
             Times_Memoires[m][0] = Times_Memoires[m][2] = 1.5f;
             Times_Memoires[m][1] = Times_Memoires[m][3] = 3.0f;
             Banger_Memoire[m] = m / 10;
             Links_Memoires[m] = m % 20 == 0;
             std::snprintf(descriptif_memoires[m], MEMORY_TEXT_SIZE, "Scene %d", m / 10);
             std::snprintf(annotation_memoires[m], MEMORY_TEXT_SIZE, "note %d", m);
         }
         MemoiresExclues[30] = true;
         set_from_seq_gridplayer1_next_step[40] = 2;
         mem_before_one = 0;
         position_onstage = 10;
         position_preset = 20;
         niveauX1 = 200;
         niveauX2 = 60;
         index_get_back_faders_need_to_be_done = true;
         // the learning state types a text: a press on a memory's text stores it
         index_type = Midi_Faders_Affectation_Type != 0;
         set_typed_entry_text(index_type ? "Contre" : "");
         do_sprintf_job();
     }},
    {WINDOW_WIZARD, 10,
     [] {
         // focused: the channel mode; the learning state, which the wizard ignores, and the
         // unfocused one show the memory mode
         const bool channels = window_focus_id == WINDOW_WIZARD && Midi_Faders_Affectation_Type == 0;
         index_wizard_ch_mode = channels;
         wizard_action = 3; // replace: the lower panel takes channels
         wizard_action_mem = window_focus_id == WINDOW_WIZARD ? 4 : 0;
         number_inchannels = 2;
         number_outchannels = 3; // the count warning
         wizard_amplitude_is_global = false;
         index_do_dock = true; // a press on a channel list stores
         index_main_clear = false;
         set_typed_entry_text("2.3");
     },
     false,
     {},
     {},
     nullptr,
     true},
    {WINDOW_REMOTE_BUILDER, 10,
     [] {
         RemoxaPageis = 0;
         grid_Remoxa_modulo = 5;
         index_remoxa_copyPage = false;
         index_main_clear = false;
         editing_GUI_type_Remoxa = 1; // the sliders': a press on the surface drags slider 2
         Remoxa_nbre_de_sliders[0] = 2;
         Remoxa_select_editing_slider = 2;
         Remoxa_pos_slider[0][1][0] = 20;
         Remoxa_pos_slider[0][1][1] = 30;
         Remoxa_nbre_de_boutons[0] = 3;
         Remoxa_select_editing_button = 2;
         Remoxa_affectation_bouton_type_is[0][2] = 2;
         Remoxa_affectation_bouton_action_is[0][2] = 5;
         Remoxa_affectation_bouton_value_is[0][2] = 7;
         Remoxa_nbre_de_strings[0] = 1;
         Remoxa_select_editing_string = 1;
         Remoxa_affectation_string_type_is[0][1] = 2; // the cue list's: it takes a target
         Remoxa_nbre_de_tracking_zone[0] = 2;
         Remoxa_select_tracking_zone = 2;
         set_typed_entry_text("7");
     },
     false,
     {},
     {},
     nullptr,
     true},
    {WINDOW_BANGERS, 10,
     [] {
         index_banger_selected = 2;
         index_enable_edit_banger = true; // the name and the event cells take presses
         index_copy_banger = false;
         index_main_clear = false;
         core_user_define_nb_bangers = 20; // two and a half rows of the launch grid
         for (int e = 0; e < NB_BANGER_EVENTS; e++) {
             bangers_type[2][e] = e % 5;
             bangers_action[2][e] = 1;
             bangers_params[2][e][0] = e + 1;
             bangers_delay[2][e] = 0.5f * e;
         }
         for (int n = 0; n < 20; n++) bang_is_sended[n] = n % 3 == 0 ? 0 : 1;
     }},
    {WINDOW_ALARM, 10,
     [] {
         index_alarm_from_banger_num = 4;
         std::snprintf(string_THE_alarm, sizeof string_THE_alarm, "Doors open");
     }},
    {WINDOW_CHASERS, 10,
     [] {
         chaser_selected = 0;
         index_enable_edit_chaser = true; // the name and the track cells take presses
         nbre_track_visualisables = 3;
         position_affichage_track_num[0] = 0;
         launchpad_chaser_mode = true;
         chaser_midi_rows = 2;
         for (int t = 0; t < 3; t++) {
             track_is_on[0][t] = t != 1;
             for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[0][t][s] = (s + t) % 4;
         }
     }},
    {WINDOW_GRIDS, 10,
     [] {
         core_user_define_nb_gridplayers = NB_GRID_PLAYERS;
         grider_nb_col = 10; // small matrices: the record's time goes to the boxes, not the cells
         grider_nb_row = 4;
         show_global_view_grider = true;
         hauteurGlobalGridviewer = grider_nb_row * size_preview_case + 100; // as a click pass sets it
         grid_selected_for_view = 1;
         grid_step_view = 0;
         index_enable_edit_Grider = true; // the settings, macros and matrix take presses
         for (int p = 0; p < NB_GRID_PLAYERS; p++) {
             index_show_grid_player[p] = p < 2;
             index_grider_selected[p] = 1;
             index_grider_step_is[p] = 1;
             grider_is_playing[p] = false;
         }
         for (int e = 0; e < 200; e++) {
             grid_levels[1][0][e] = e % 5 == 0 ? 100 : 0;
             grid_levels[1][1][e] = e % 3 == 0 ? 255 : e % 7 == 0 ? 40 : 0;
         }
         refresh_hauteur_fenetre_grider();
     }},
    {WINDOW_COLOUR_MIXER, 20,
     [] {
         show_gel_list = true; // its panel's buttons and rows show
         index_quadri = 1;     // the fourth role too
         index_gel_type_selected = 0;
         gel_position[0] = 0;
         dock_color_selected = 0;
         index_paste_on_the_fly = 0;
         index_affect_color_to_dock = false;
         index_use_transmission = false;
         midi_send_out[MIDI_COLOUR_WHEEL] = false;
         is_raccrochage_midi_remote[MIDI_COLOUR_WHEEL] = false;
     }},
    {WINDOW_MINIFADERS, 10,
     [] {
         minifaders_selected[0] = minifaders_selected[30] = 1; // the commands act on them
         Fader[1] = 128;
         FaderIsFlash[0] = 0;
         position_minifader_selected = 0;
         over_minifader = 0;
     }},
    {WINDOW_FADERS, 10,
     [] {
         scroll_faderspace = 0;
         index_moving_fader_space = index_moving_x_slide = index_moving_y_slide = false;
         DockTypeIs[0][0] = DOCK_CHASER; // its player row shows
         ChaserAffectedToDck[0][0] = 0;
         DockIsSelected[0][0] = 1;
         dock_used_by_fader_is[0] = 0;
         Fader[1] = 128;
         StopPosOn[2] = 1;
         LevelStopPos[2] = 100;
     },
     false,
     {},
     {-25, -85, 600, 570}}, // its first columns (the others repeat them) and the scroll bar
    {WINDOW_SAVE, 10, [] { save_window_setup(false); }},
    {WINDOW_SAVE, 10, [] { save_window_setup(true); }, false, {}, {}, "export"},
    {WINDOW_VIDEO, 10,
     [] {
         video_size_x = 320, video_size_y = 240;
         tracking_dock_selected = 0;
         for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
             tracking_spaces_on_off[0][r] = r % 2 == 0;
             tracker_level[0][r] = 10 * r;
         }
         ocvfilter_is_on = true; // the filter panel shows
         edit_tracker = move_tracker = tracker_clearmode = false;
         index_affect_video_tracking_to_dock = false;
         index_decay_tracker = 40;
     }},
    {WINDOW_VIDEO, 10,
     [] {
         video_size_x = 320, video_size_y = 240;
         tracking_dock_selected = 0;
         tracking_spaces_on_off[0][2] = true;
         ocvfilter_is_on = false;
         edit_tracker = true; // SIZE: a press no button takes moves region 3's corner
         move_tracker = tracker_clearmode = false;
         tracker_to_edit = 2;
     },
     false,
     {},
     {},
     "editing"},
    {WINDOW_PLAN, 40, // a large window: the panels and the bar are proved by their own tests
     [] {
         index_menus_lighting_plot = 2; // the symbols' panel
         index_edit_light_plot = true;
         nbre_symbols_on_plot[0] = 2;
         for (int i = 1; i <= 2; i++) {
             symbol_type[0][i] = i;
             pos_symbol[0][i][0] = 150 * i;
             pos_symbol[0][i][1] = 100 * i;
             symbol_channel_is[0][i] = i;
         }
     }},
    {WINDOW_MAIN_MENU, 10,
     [] {
         index_show_main_menu = true; // an opening command closes the menu
         // no help page: its press tells so on the status line, no opener is started
         std::snprintf(mondirectory, sizeof mondirectory, "%s", "/nonexistent/folder/");
     }},
    {WINDOW_WAVE, 10,
     [] {
         index_main_clear = false;
         index_do_dock = false;
         numeric_postext = 0;
         wave_play_state = false;
     },
     true},
    {WINDOW_ECHO, 10,
     [] {
         index_main_clear = false;
         numeric_postext = 0;
         echo_selected = 0;
         index_enable_edit_echo = true; // the strip's columns take levels
         dragging_channel_in_echo = false;
     }},
    {WINDOW_DRAW, 10,
     [] {
         index_main_clear = false;
         numeric_postext = 0;
         draw_preset_selected = 0;
         index_enable_edit_Draw = true; // the fields' hover outlines
         dragging_draw = false;
     }},
    {WINDOW_PATCH, 10,
     [] {
         index_menu_curve = true; // the curve editor beside the grid
         index_enable_curve_editing = true;
         curve_selected = 0;
         scroller_patch = 0;
         index_affect_patch = false;
         index_reset_curve = index_square_curve = index_fluo_curve = index_preheat_curve = false;
     },
     true},
    {WINDOW_MOVER, 10,
     [] {
         dock_move_selected = 1;
         index_main_clear = index_goto_record = index_time_shift = index_copy_params = false;
         index_mouse_is_tracking = index_move_crossfade_is_on = false;
         index_do_dock = false;
         index_spline = true; // the bank's loop laid on the pad
         tracker_mode = false;
     },
     true,
     {"string_titre_stepsL1", "string_titre_stepsL2", "string_tracker_mode", "string_dock_selection",
      "string_dock_selection2", "nodes"}},
};

// What the record walks: an area of the screen, the focus it owns, and its pass in either mode.
struct Target {
    int own, other; // the focus of the "focused" states and of the "unfocused" one
    int step;
    void (*setup)();
    std::function<ControlBox()> area;       // on the screen, its margin included; read after setup
    std::function<int()> ox, oy;            // the origin the points are given from
    std::function<void(PassMode)> pass;
    bool painter_clicks = false, paint_after_click = false; // see Proved
    std::initializer_list<const char*> display = {};
    bool moved = true; // its pass is one function
};

Target window_target(const Proved& w) {
    const WindowRow* r = window_row(w.id);
    return {w.id,
            0,
            w.step,
            w.setup,
            [r, id = w.id, a = w.area] {
                if (a.w > 0) return ControlBox{*r->x + a.x - 5, *r->y + a.y - 5, a.w + 10, a.h + 10};
                const WindowSize size = window_size(id);
                return ControlBox{*r->x + r->left - 5, *r->y + r->top - 5, size.w + 10, size.h + 10};
            },
            [r] { return *r->x; },
            [r] { return *r->y; },
            [r](PassMode m) { m == PassMode::painting ? window_row_paint(*r) : window_row_click(*r); },
            w.painter_clicks,
            w.paint_after_click,
            w.display,
            r->pass != nullptr};
}

// The record of one target in every state.
uint64_t record(Globals& g, const Target& w, std::ostream* dump) {
    const int step = w.step;
    uint64_t h = FNV0;
    g.watch();
    for (const State& s : kStates) {
        window_focus_id = s.focus == 0 ? w.own : s.focus < 0 ? w.other : s.focus;
        Midi_Faders_Affectation_Type = s.learn;
        if (w.setup) w.setup();
        const ControlBox area = w.area();
        const int x0 = area.x, y0 = area.y;
        // every pixel of every step-th row and column: a box edge a pixel off crosses one
        for (int py = y0; py <= y0 + area.h; ++py)
            for (int px = x0; px <= x0 + area.w; ++px) {
                if ((py - y0) % step != 0 && (px - x0) % step != 0) continue;
                ui_mouse_override(true, px, py);
                mouse_button = 0;
                mouse_released = 1;
                // one pass: what it changed and drew
                const auto run = [&g, &w](PassMode mode) {
                    gfx::recorder_clear();
                    g.changes();
                    w.pass(mode);
                    return without(g.changes(), w.display);
                };
                const std::string painted = run(PassMode::painting);
                const uint64_t drawn = draw_hash(gfx::recorded());
                if (dump && py == y0 && px == x0) list(*dump, gfx::recorded()); // the state's look, at rest
                mouse_button = 1;
                mouse_released = 0;
                std::string clicked;
                size_t drawn_by_click = 0;
                if (w.paint_after_click) {
                    gfx::recorder_clear();
                    g.changes();
                    w.pass(PassMode::clicking);
                    drawn_by_click = gfx::recorded().cmds.size();
                    w.pass(PassMode::painting);
                    clicked = g.changes();
                } else if (w.painter_clicks && !w.moved) {
                    gfx::recorder_clear();
                    g.changes();
                    w.pass(PassMode::clicking);
                    w.pass(PassMode::painting);
                    clicked = without(g.changes(), w.display);
                } else {
                    clicked = run(PassMode::clicking);
                    drawn_by_click = w.painter_clicks ? 0 : gfx::recorded().cmds.size();
                }
                const bool taken = mouse_released == 1;
                if (w.painter_clicks && w.moved) {
                    EXPECT_EQ(gfx::recorded().cmds.size(), 0u) << "the click pass drew at " << px << ',' << py;
                }
                g.undo(); // each press from the state's start
                if (w.painter_clicks && w.moved) { // the same press, painted: nothing taken
                    EXPECT_EQ(run(PassMode::painting), "") << "the paint took a press at " << px << ',' << py;
                    g.undo();
                }
                std::ostringstream line;
                line << s.name << ' ' << px - w.ox() << ' ' << py - w.oy() << ' ' << std::hex << drawn << std::dec
                     << " paint{" << painted << "} taken=" << taken << " drawn=" << drawn_by_click << " click{"
                     << clicked << "}\n";
                const std::string t = line.str();
                h = fnv(h, t.data(), t.size());
                if (dump) *dump << t;
                mouse_button = 0;
                mouse_released = 1;
            }
    }
    Midi_Faders_Affectation_Type = 0;
    g.changes();
    g.stop();
    return h;
}

std::string source_file(const char* name) {
    const char* src = std::getenv("OMBRELUX_SOURCE_DIR");
    if (src) return std::string(src) + "/tests/windows/shell/" + name;
    return (std::filesystem::path(__FILE__).parent_path() / name).string();
}

// By key: a window's id, or a main-screen part's name.
std::map<std::string, std::string> kept_record() {
    std::map<std::string, std::string> kept;
    std::ifstream in(source_file("window_pass_proof.txt"));
    std::string l;
    while (std::getline(in, l)) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream is(l);
        std::string key, hex;
        if (is >> key >> hex) kept[key] = hex;
    }
    return kept;
}

// Each target in a fresh process: the record starts from the program's start values, whatever
// ran before.
void prove(const std::string& key, const Target& w) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the record reads the program's globals as raw pages, redzones and all";
#endif
    if (uitest::ran_in_own_process("OMBRELUX_PASS_PROOF_CHILD", key)) return;
    Globals g;
    ASSERT_TRUE(g.loaded()) << "nm could not read the program's symbols";
    uitest::KeptWindowOrigins origins;
    std::map<std::string, std::string> kept = kept_record();
    const char* dump_dir = std::getenv("OMBRELUX_PASS_PROOF_DUMP");
    std::ofstream dump;
    if (dump_dir) dump.open(std::string(dump_dir) + "/" + key + ".txt");
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, record(g, w, dump_dir ? &dump : nullptr));
    if (!std::getenv("OMBRELUX_PASS_PROOF_WRITE")) {
        EXPECT_EQ(kept[key], hex) << key;
        return;
    }
    kept[key] = hex;
    std::ofstream out(source_file("window_pass_proof.txt"));
    out << "# window id, hash of its hover, paint and click record (window_pass_proof_test.cpp)\n";
    for (const auto& [k, h] : kept) out << k << ' ' << h << '\n';
}

class WindowPassProof : public uitest::Frame, public ::testing::WithParamInterface<size_t> {};

TEST_P(WindowPassProof, EveryPointHoversDrawsAndClicksAsRecorded) {
    const Proved& w = kWindows[GetParam()];
    prove(record_key(w), window_target(w));
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowPassProof, ::testing::Range<size_t>(0, std::size(kWindows)),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             const char* v = kWindows[i.param].variant;
                             return "window_" + std::to_string(kWindows[i.param].id) + (v ? std::string("_") + v : "");
                         });

// The channel space as the screen shows it under the pointer: the classical grid (3 rows above
// the faders) or views 2 and 4 unfolded, a few channels selected, STORE armed and a name typed.
void channel_space_setup(bool classical) {
    index_over_channelspace = true;
    index_over_A_window = false;
    index_over_faderspace = false;
    index_show_faders = true;
    YFader = 250;
    scroll_channelspace = 0;
    index_level_attribue = false;
    index_plot_window = false;
    ClassicalChannelView = classical;
    std::memset(Channel_View_MODE, 0, sizeof Channel_View_MODE);
    std::memset(Selected_Channel, 0, sizeof Selected_Channel);
    std::memset(Temp_Selected_Channel, 0, sizeof Temp_Selected_Channel);
    Selected_Channel[3] = Temp_Selected_Channel[3] = true;
    Selected_Channel[20] = true;
    for (int v : {1, 3}) {
        Channel_View_MODE[v] = !classical;
        channel_number_in_View[v] = 15;
        channel_number_of_lines[v] = 1;
        channel_view_type_of_behaviour[v] = v == 3 ? 1 : 0;
        channel_view_mode_builder[v] = false;
        for (int i = 0; i < 15; ++i) Channel_View_ROUTING[v][i] = 10 * v + i + 1;
    }
    index_do_dock = true;
    index_type = true;
    std::strcpy(numeric, "Face");
    numeric_postext = 4;
}

// The main screen's parts, outside every window: the screen is their focus (0), a window's
// focus is the "unfocused" state.
struct Part {
    const char* name;
    ControlBox (*area)(); // on the screen, margin included
    int step;
    void (*setup)();
    void (*pass)(PassMode);
    int own = 0; // the focus it answers to
};

// The template window's handle, its press made where the pointer is.
void template_handle(PassMode m) {
    if (m == PassMode::clicking) {
        original_posx = ui_mouse_x();
        original_posy = ui_mouse_y();
    }
    window_handle(WINDOW_TEMPLATE, m);
}

const Part kParts[] = {
    {"menu_bar", [] { return ControlBox{-5, -5, 1190, 40}; }, 5, nullptr,
     [](PassMode m) { main_screen_pass(channel_menu_bar_pass, ChannelXMenu, ChannelYMenu, m); }},
    {"grand_master", [] { return ControlBox{1020, 30, 120, 320}; }, 5,
     [] {
         niveauGMaster = 100;
         midi_send_out[MIDI_GRAND_MASTER] = false;
     },
     [](PassMode m) { main_screen_pass(grand_master_pass, GRAND_MASTER_X, GRAND_MASTER_Y, m); }},
    {"scroller", [] { return ControlBox{560, 30, 130, 300}; }, 5, [] { channel_space_setup(true); },
     [](PassMode m) { main_screen_pass(channel_scroller_pass, ChScrollX, ChScrollY, m); }},
    {"scroller_views", [] { return ControlBox{560, 30, 130, 300}; }, 5, [] { channel_space_setup(false); },
     [](PassMode m) { main_screen_pass(channel_scroller_pass, ChScrollX, ChScrollY, m); }},
    {"channel_grid", [] { return ControlBox{0, 25, 570, 240}; }, 5, [] { channel_space_setup(true); },
     [](PassMode m) { main_screen_pass(channel_space_pass, XChannels, 0, m); }},
    {"channel_views", [] { return ControlBox{-5, 60, 600, 320}; }, 5, [] { channel_space_setup(false); },
     [](PassMode m) { main_screen_pass(channel_space_pass, XChannels, 0, m); }},
    {"window_handle",
     [] {
         int hx, hy;
         window_handle_point(WINDOW_TEMPLATE, hx, hy);
         return ControlBox{hx - 25, hy - 25, 110, 50};
     },
     2, [] { im_moving_a_window = false; }, template_handle, WINDOW_TEMPLATE},
};

class MainScreenPassProof : public uitest::Frame, public ::testing::WithParamInterface<size_t> {};

TEST_P(MainScreenPassProof, EveryPointHoversDrawsAndClicksAsRecorded) {
    const Part& p = kParts[GetParam()];
    prove(p.name, {p.own, p.own ? 0 : WINDOW_TEMPLATE, p.step, p.setup, p.area, [] { return 0; },
                   [] { return 0; }, p.pass});
}

INSTANTIATE_TEST_SUITE_P(Parts, MainScreenPassProof, ::testing::Range<size_t>(0, std::size(kParts)),
                         [](const ::testing::TestParamInfo<size_t>& i) { return std::string(kParts[i.param].name); });

} // namespace
