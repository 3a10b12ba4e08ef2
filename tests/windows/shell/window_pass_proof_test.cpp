// Hit and pixel record of the windows: for every pixel of a grid's lines over each window (and a
// margin around it), in several states, the hover paint's draw list and what it changed, and a
// fresh press's click pass: whether it took the click and the globals it changed. Each press
// starts from the state's start (what the last one changed is put back). Each window's record
// folds into one hash, kept in window_pass_proof.txt: a change of shape of a window (its
// painter and click logic made one pass, its boxes moved to the kit) must leave it identical.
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
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/action_modes.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "core/tables/storage.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/ui_fixture.h"
#include "ui/widgets.h"
#include "windows/shell/numeric_pad.h"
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

uint64_t draw_hash(const gfx::DrawList& l) {
    uint64_t h = FNV0;
    for (const gfx::DrawCmd& c : l.cmds) {
        h = fnv(h, c.kind);
        for (const gfx::Rgba& k : {c.color, c.color2, c.color3}) h = fnv(fnv(fnv(fnv(h, k.r), k.g), k.b), k.a);
        for (float f : {c.x, c.y, c.w, c.h, c.x2, c.y2, c.roundness, c.width, c.angle, c.start, c.sweep, c.opacity})
            h = fnv(h, f);
        for (int i : {c.font, c.size, c.bitmap, c.factor}) h = fnv(h, i);
        h = fnv(h, c.pattern);
        if (c.kind == gfx::Kind::Text) {
            const std::string_view t = l.text(c);
            h = fnv(h, t.data(), t.size());
        } else if (c.count && c.first + c.count <= l.points.size()) {
            h = fnv(h, l.points.data() + c.first, c.count * sizeof(gfx::Point));
        }
    }
    return h;
}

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
        return true;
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
};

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
      "string_dock_selection2", "running_bar_green", "nodes"}},
};

class WindowPassProof : public uitest::Frame, public ::testing::WithParamInterface<size_t> {};

// The record of one window in every state.
uint64_t record(Globals& g, const Proved& w, std::ostream* dump) {
    const int id = w.id, step = w.step;
    const WindowRow& r = *window_row(id);
    uint64_t h = FNV0;
    g.watch();
    for (const State& s : kStates) {
        window_focus_id = s.focus == 0 ? id : s.focus < 0 ? 0 : s.focus;
        Midi_Faders_Affectation_Type = s.learn;
        if (w.setup) w.setup();
        const WindowSize size = window_size(id);
        const int x0 = *r.x + r.left - 5, y0 = *r.y + r.top - 5;
        // every pixel of every step-th row and column: a box edge a pixel off crosses one
        for (int py = y0; py <= y0 + size.h + 10; ++py)
            for (int px = x0; px <= x0 + size.w + 10; ++px) {
                if ((py - y0) % step != 0 && (px - x0) % step != 0) continue;
                ui_mouse_override(true, px, py);
                mouse_button = 0;
                mouse_released = 1;
                // one pass: what it changed and drew
                const auto run = [&g, &w](void (*pass)(const WindowRow&), const WindowRow& row) {
                    gfx::recorder_clear();
                    g.changes();
                    pass(row);
                    return without(g.changes(), w.display);
                };
                const std::string painted = run(window_row_paint, r);
                const uint64_t drawn = draw_hash(gfx::recorded());
                if (dump && py == y0 && px == x0) list(*dump, gfx::recorded()); // the state's look, at rest
                mouse_button = 1;
                mouse_released = 0;
                void (*const logic_then_paint)(const WindowRow&) = [](const WindowRow& row) {
                    window_row_click(row);
                    window_row_paint(row);
                };
                const std::string clicked = run(w.painter_clicks && !r.pass ? logic_then_paint : window_row_click, r);
                const bool taken = mouse_released == 1;
                const size_t drawn_by_click = w.painter_clicks ? 0 : gfx::recorded().cmds.size();
                if (w.painter_clicks && r.pass) {
                    EXPECT_EQ(gfx::recorded().cmds.size(), 0u) << "the click pass drew at " << px << ',' << py;
                }
                g.undo(); // each press from the state's start
                if (w.painter_clicks && r.pass) { // the same press, painted: nothing taken
                    EXPECT_EQ(run(window_row_paint, r), "") << "the paint took a press at " << px << ',' << py;
                    g.undo();
                }
                std::ostringstream line;
                line << s.name << ' ' << px - *r.x << ' ' << py - *r.y << ' ' << std::hex << drawn << std::dec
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

std::map<int, std::string> kept_record() {
    std::map<int, std::string> kept;
    std::ifstream in(source_file("window_pass_proof.txt"));
    std::string l;
    while (std::getline(in, l)) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream is(l);
        int id;
        std::string hex;
        if (is >> id >> hex) kept[id] = hex;
    }
    return kept;
}

// One case a window, each in a fresh process: the record starts from the program's start values,
// whatever ran before.
TEST_P(WindowPassProof, EveryPointHoversDrawsAndClicksAsRecorded) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the record reads the program's globals as raw pages, redzones and all";
#endif
    const Proved& w = kWindows[GetParam()];
    if (!std::getenv("OMBRELUX_PASS_PROOF_CHILD")) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string run = "OMBRELUX_PASS_PROOF_CHILD=1 /proc/" + std::to_string(getpid()) +
                                "/exe --gtest_filter=" + info->test_suite_name() + "." + info->name();
        const int rc = std::system((run + " >/dev/null 2>&1").c_str());
        // the child's failure, shown again
        if (rc != 0 && std::system((run + " 2>&1 | tail -40").c_str()) != 0) ADD_FAILURE() << "could not run again";
        EXPECT_EQ(rc, 0) << "window " << w.id;
        return;
    }
    Globals g;
    ASSERT_TRUE(g.loaded()) << "nm could not read the program's symbols";
    uitest::KeptWindowOrigins origins;
    std::map<int, std::string> kept = kept_record();
    const char* dump_dir = std::getenv("OMBRELUX_PASS_PROOF_DUMP");
    std::ofstream dump;
    if (dump_dir) dump.open(std::string(dump_dir) + "/" + std::to_string(w.id) + ".txt");
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, record(g, w, dump_dir ? &dump : nullptr));
    if (!std::getenv("OMBRELUX_PASS_PROOF_WRITE")) {
        EXPECT_EQ(kept[w.id], hex) << "window " << w.id;
        return;
    }
    kept[w.id] = hex;
    std::ofstream out(source_file("window_pass_proof.txt"));
    out << "# window id, hash of its hover, paint and click record (window_pass_proof_test.cpp)\n";
    for (const auto& [id, h] : kept) out << id << ' ' << h << '\n';
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowPassProof, ::testing::Range<size_t>(0, std::size(kWindows)),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             return "window_" + std::to_string(kWindows[i.param].id);
                         });

} // namespace
