// The paint loop records a part of the screen again only when something it shows may have
// changed: every table the engine tick and the tenth tick write is one the tick watches (and says
// changed when it did), but the counters no painter reads. Found by comparing every byte of the
// program's tables before and after each tick, on an idle show, a typical show and the full load.
#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/cue_list_show.h"
#include "bench/full_load_show.h"
#include "core/smooth_data.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/control.h"
#include "core/screen_changes.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "core/tables/dmx.h"
#include "core/tables/motion.h"
#include "core/tables/remote.h"
#include "core/tables/storage.h"
#include "core/tables/ui.h"

namespace {

// The program's own writable memory: its data and bss (where every table lives).
struct Segment {
  uintptr_t begin, end;
  std::vector<unsigned char> copy;
};

std::vector<Segment> program_tables() {
  std::vector<Segment> out;
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return out;
  self[n] = '\0';
  std::ifstream maps("/proc/self/maps");
  bool after_self = false;
  for (std::string line; std::getline(maps, line);) {
    uintptr_t a = 0, b = 0;
    char perm[8] = "", path[4096] = "";
    if (std::sscanf(line.c_str(), "%lx-%lx %7s %*s %*s %*s %4095s", &a, &b, perm, path) < 3) continue;
    const bool mine = std::strcmp(path, self) == 0;
    if (perm[0] == 'r' && perm[1] == 'w' && (mine || (after_self && path[0] == '\0'))) out.push_back({a, b, {}});
    after_self = mine || (after_self && path[0] == '\0');
  }
  return out;
}

// The names of the program's objects, from its own symbol table, to say what a tick wrote.
class Symbols {
public:
  Symbols() {
    const int fd = open("/proc/self/exe", O_RDONLY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) return;
    void* map = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) return;
    const auto* base = static_cast<const unsigned char*>(map);
    const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(base);
    const auto* sh = reinterpret_cast<const Elf64_Shdr*>(base + eh->e_shoff);
    const char* section_names = reinterpret_cast<const char*>(base + sh[eh->e_shstrndx].sh_offset);
    for (int i = 0; i < eh->e_shnum; i++) {
      if (std::strcmp(section_names + sh[i].sh_name, ".data") == 0) data_value_ = sh[i].sh_addr;
      if (sh[i].sh_type != SHT_SYMTAB) continue;
      const auto* syms = reinterpret_cast<const Elf64_Sym*>(base + sh[i].sh_offset);
      const char* names = reinterpret_cast<const char*>(base + sh[sh[i].sh_link].sh_offset);
      for (size_t k = 0; k < sh[i].sh_size / sizeof(Elf64_Sym); k++)
        if (ELF64_ST_TYPE(syms[k].st_info) == STT_OBJECT && syms[k].st_size > 0)
          by_address_[syms[k].st_value] = {names + syms[k].st_name, syms[k].st_size};
    }
    munmap(map, static_cast<size_t>(st.st_size));
    // The program's load address: that of a known object less its symbol's value.
    for (const auto& [value, sym] : by_address_)
      if (sym.first == "actual_time") bias_ = reinterpret_cast<uintptr_t>(&actual_time) - value;
  }
  std::string name_of(uintptr_t p) const {
    auto it = by_address_.upper_bound(p - bias_);
    char unknown[32];
    std::snprintf(unknown, sizeof unknown, "?%lx", static_cast<unsigned long>(p - bias_));
    if (it == by_address_.begin()) return unknown;
    --it;
    if (p - bias_ >= it->first + it->second.second) return unknown;
    return it->second.first;
  }
  // Where the program's data begins: below it the linker's tables, which lazy binding writes.
  uintptr_t data_begin() const { return data_value_ + bias_; }

private:
  std::map<uintptr_t, std::pair<std::string, size_t>> by_address_;
  uintptr_t bias_ = 0;
  uintptr_t data_value_ = 0;
};

// The program's tables: its writable memory from its data on (lazy binding writes the linker's
// tables below, the first time a tick calls a library function).
std::vector<Segment> program_data(const Symbols& names) {
  std::vector<Segment> segs;
  for (Segment& s : program_tables())
    if (s.end > names.data_begin()) segs.push_back({std::max(s.begin, names.data_begin()), s.end, {}});
  return segs;
}

// Written by a tick but read by no painter, or only through a tracked read (the blink phase,
// the tick count: core/tables/core.h).
const std::set<std::string> unwatched = {
    "actual_time", "alpha_blinker", "ticks_move", "move_current_time", "ticks_dixieme_for_Remoxa_and_draw",
    "_ZN12_GLOBAL__N_118last_marking_faderE", // the merge's own marks, rebuilt every tick
    "_ZN12_GLOBAL__N_111scaled_darkE", "_ZN12_GLOBAL__N_115mixed_rows_darkE", // which fader rows the merge found dark
    "_ZN12_GLOBAL__N_114last_fader_mixE", // what the merge's last fader mix read and wrote, to pass over the same mix
    "_ZL14next_step_text", "_ZL14times_text_now", "_ZL15times_text_next", // the grid players' texts as last formatted
    "midi_launchpad_state", "midi_launchpad_state_before", // the Launchpad's lights
    "floatX1", "floatX2", "crossfade_done_time", // the crossfade's own steps: its levels and texts are watched
    "someone_changed_in_sequences", // read by the phone remote's feedback alone
};
// Written through a function that tells the paint loop itself, counts its changes, or only along
// with a watched table (app/watched_tables.h and app/timers.cpp say which).
const std::set<std::string> told_by_their_writer = {
    "string_Last_Order", "midi_levels", "MergerBufferChasers", "FaderDockContains", "echo_levels", "tmp_echo", "tmp_falling_from_level",
    "joint_begin_step", "joint_end_step"};

// What a run of the task wrote that is neither watched nor unwatched on purpose: object names.
template <class Run, class Watches, class Shows>
std::set<std::string> unwatched_writes(Run run, Watches watches, Shows shows, const Symbols& names) {
  std::vector<Segment> segs = program_data(names);
  for (Segment& s : segs) s.copy.assign(reinterpret_cast<unsigned char*>(s.begin), reinterpret_cast<unsigned char*>(s.end));
  const uint64_t changes = screen_changes();
  run();
  const bool said = screen_changes() != changes;
  std::set<std::string> out;
  constexpr uintptr_t BLOCK = 256;
  for (const Segment& s : segs)
    for (uintptr_t b = s.begin; b < s.end; b += BLOCK) {
      const size_t n = std::min<uintptr_t>(BLOCK, s.end - b);
      if (std::memcmp(reinterpret_cast<unsigned char*>(b), &s.copy[b - s.begin], n) == 0) continue;
      for (uintptr_t p = b; p < b + n; p++) {
        if (*reinterpret_cast<unsigned char*>(p) == s.copy[p - s.begin]) continue;
        const std::string name = names.name_of(p);
        if (unwatched.count(name)) continue;
        if (!watches(reinterpret_cast<const void*>(p)) && !told_by_their_writer.count(name)) out.insert(name);
        else if (!said && (shows(reinterpret_cast<const void*>(p)) || told_by_their_writer.count(name)))
          out.insert(name + " (the change was not told)");
      }
    }
  return out;
}

// sequence_open: the sequence window shown, whose tables are told only while it is: then every
// watched table's change is told.
void expect_ticks_watch_what_they_write(full_load_show::Show show, bool load, const char* what,
                                        bool sequence_open = false) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "reads every byte of the tables, redzones included";
#endif
  static const Symbols names;
  using namespace full_load_show;
  fresh_console();
  index_window_sequentiel = sequence_open;
  if (load)
    for (const Engine& e : engines) loader_in(e, show)();
  const auto inputs = [show, load] {
    for (const Engine& e : engines)
      if (load && e.each_tick && loader_in(e, show) != nothing) e.each_tick();
  };
  for (int i = 0; i < 20; i++) {
    inputs();
    engine_tick_for_screen();
    if (i % 5 == 0) tenth_tick_for_screen();
  }
  std::set<std::string> engine, tenth;
  for (int i = 0; i < 25; i++) {
    inputs();
    for (const std::string& n : unwatched_writes(engine_tick_for_screen, engine_tick_watches, sequence_open ? engine_tick_watches : engine_tick_shows, names)) engine.insert(n);
    if (i % 5 == 0)
      for (const std::string& n : unwatched_writes(tenth_tick_for_screen, tenth_tick_watches, sequence_open ? tenth_tick_watches : tenth_tick_shows, names)) tenth.insert(n);
  }
  std::string e, t;
  for (const std::string& n : engine) e += " " + n;
  for (const std::string& n : tenth) t += " " + n;
  EXPECT_TRUE(engine.empty()) << what << ": the engine tick wrote, unwatched:" << e;
  EXPECT_TRUE(tenth.empty()) << what << ": the tenth tick wrote, unwatched:" << t;
  init_done = false;
}

TEST(ScreenChanges, TicksWatchWhatTheyWrite) {
  expect_ticks_watch_what_they_write(full_load_show::Show::typical, false, "a show at rest");
  expect_ticks_watch_what_they_write(full_load_show::Show::typical, true, "a typical show");
  expect_ticks_watch_what_they_write(full_load_show::Show::typical, true, "a typical show, its sequence shown", true);
  expect_ticks_watch_what_they_write(full_load_show::Show::full, true, "every engine at its maximum");
}


// ---- Engines passed over leave the tables as a tick that runs them: one console forked in two,
// the one running every engine at every tick, the other passing the quiet ones over; after each
// tick every page of the program's tables is the same in both, and what the first told the
// screen the second told too.

// One fingerprint per page of the program's tables.
constexpr uintptr_t PAGE = 4096;
size_t pages_of(const std::vector<Segment>& segs) {
  size_t n = 0;
  for (const Segment& s : segs) n += (s.end - s.begin + PAGE - 1) / PAGE;
  return n;
}
void fingerprint(const std::vector<Segment>& segs, uint64_t* out) {
  for (const Segment& s : segs)
    for (uintptr_t b = s.begin; b < s.end; b += PAGE) {
      const uintptr_t e = std::min(b + PAGE, s.end);
      uint64_t h = 1469598103934665603ull;
      for (uintptr_t p = b; p + 8 <= e; p += 8) {
        uint64_t w;
        std::memcpy(&w, reinterpret_cast<const void*>(p), 8);
        h = (h ^ w) * 1099511628211ull;
        h ^= h >> 29;
      }
      *out++ = h;
    }
}
std::vector<uintptr_t> page_starts(const std::vector<Segment>& segs) {
  std::vector<uintptr_t> out;
  for (const Segment& s : segs)
    for (uintptr_t b = s.begin; b < s.end; b += PAGE) out.push_back(b);
  return out;
}

struct Scenario {
  const char* what;
  float fade_seconds;   // 0: no GO
  void (*setup)();      // the engine's tables, as a show or an operator leaves them (told)
  void (*start)();      // at tick START: what starts it, untold, as the tick or a task does
  void (*end)();        // at tick END
};
constexpr int TICKS = 40, START = 6, END = 20;

void no_op() {}
// Four faders up on channel docks and a fifth on a memory dock: rows the faders' pass may skip.
void faders_on_channels() {
  for (int f = 0; f < 5; f++) {
    DockTypeIs[f][0] = f < 4 ? DOCK_CHANNELS : DOCK_MEMORY;
    DockIsSelected[f][0] = 1;
    for (int ch = 1; ch <= 512; ch += 3) FaderDockContains[f][0][ch] = static_cast<unsigned char>(ch + f);
    Fader[f] = static_cast<unsigned char>(40 * f);
  }
  DockHasMem[4][0] = 20;
  fader_mode_with_buffers[3] = 3; // adds
}
const Scenario scenarios[] = {
    {"nothing running", 0, no_op, no_op, no_op},
    {"the crossfade alone", 20, no_op, no_op, no_op},
    {"a crossfade that ends", 0.4f, no_op, no_op, no_op},
    {"faders up on channel and memory docks", 20, faders_on_channels, no_op, no_op},
    {"the GO and PAUSE signal channels", 20, [] { go_channel_is = 7; pause_channel_is = 8; },
     [] { index_pause = true; }, [] { index_pause = false; }},
    {"a fader rising by itself", 20, faders_on_channels, [] { lfo_mode_is[2] = 1; }, [] { lfo_mode_is[2] = 0; }},
    {"a flash pressed and released", 20, faders_on_channels, [] { FaderIsFlash[1] = 1; }, [] { FaderIsFlash[1] = 0; }},
    {"a macro setting a fader as the crossfade raises its channel", 20,
     [] {
       faders_on_channels();
       macro_channel_on[1][0] = true;
       channel_macro_reaction[1][0] = MACRO_TRIGGER_FOLLOW;
       channel_macro_action[1][0] = MACRO_DO_FADER_LEVEL;
       channel_macro_val[1][0][1] = 2;
     },
     no_op, [] { macro_channel_on[1][0] = false; }},
    {"a fader on a dock of another kind", 20, faders_on_channels, [] { DockTypeIs[1][0] = DOCK_DIRECT_CHANNEL; },
     [] { DockTypeIs[1][0] = DOCK_CHANNELS; }},
    {"a chaser", 20, [] { full_load_show::chasers(1); chaser_is_playing[0] = 0; },
     [] { chaser_is_playing[0] = 1; }, [] { chaser_is_playing[0] = 0; }},
    {"an autolaunch seeking a stopped chaser, then starting it", 20,
     [] {
       full_load_show::chasers(1);
       chaser_is_playing[0] = 0;
       chaser_step_is[0] = 3;
       DockTypeIs[0][0] = DOCK_CHASER;
       ChaserAffectedToDck[0][0] = 0;
       DockIsSelected[0][0] = 1;
       autolaunch[0] = 1;
       Fader[0] = 100;
     },
     [] { Fader[0] = 0; }, [] { Fader[0] = 100; }},
    {"a grid player", 20, [] { full_load_show::grid_players(1); grider_is_playing[0] = false; },
     [] { grider_is_playing[0] = true; }, [] { grider_is_playing[0] = false; }},
    {"an echo bouncing", 20, [] { full_load_show::echo(1, 48); do_bounce[0] = false; },
     [] { do_bounce[0] = true; }, [] { do_bounce[0] = false; }},
    {"a mover", 20, [] { full_load_show::movers_full(); mover_go(); }, mover_go, mover_go},
    {"a wave slot gliding", 20, full_load_show::wave_full, [] { Wave_Dampered[3].set_target_val(200); },
     [] { Wave_Dampered[3].set_target_val(10); }},
    {"a damped fader gliding", 20,
     [] {
       faders_on_channels();
       fader_damper_is_on[1] = 1;
       Fader_dampered[1].fix_all_damper_state_value(Fader[1]);
     },
     [] { Fader_dampered[1].set_target_val(180); }, [] { Fader_dampered[1].set_target_val(0); }},
    {"a damped fader following the channel the crossfade brings up", 20,
     [] {
       DockTypeIs[0][0] = DOCK_DIRECT_CHANNEL;
       FaderDirectChan[0][0] = 1;
       DockIsSelected[0][0] = 1;
       fader_damper_is_on[0] = 1;
     },
     no_op, [] { Fader_dampered[0].set_target_val(90); }},
    {"a pen tracing", 20, full_load_show::draw_typical, [] { draw_point_is_traced[0] = true; },
     [] { draw_point_is_traced[0] = false; }},
};

// The ticks of a scenario from the console as the fork left it: fingerprints and tells per tick.
void run_scenario(const Scenario& sc, const std::vector<Segment>& segs, uint64_t* prints, bool* said) {
  const size_t pages = pages_of(segs);
  for (int t = 0; t < TICKS; t++) {
    if (t == START) sc.start();
    if (t == END) sc.end();
    const uint64_t changes = screen_changes();
    engine_tick_for_screen();
    said[t] = screen_changes() != changes;
    if (t % 5 == 0) tenth_tick_for_screen(); // its tells change no engine's input
    // the time of day, the one table that differs with the moment the tick runs
    char time_of_day[sizeof tmp_time];
    std::memcpy(time_of_day, tmp_time, sizeof tmp_time);
    std::memset(tmp_time, 0, sizeof tmp_time);
    fingerprint(segs, prints + t * pages);
    std::memcpy(tmp_time, time_of_day, sizeof tmp_time);
  }
}

TEST(ScreenChanges, EnginesPassedOverLeaveTheTablesOfATickThatRunsThem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "reads every byte of the tables, redzones included";
#endif
  static const Symbols names;
  const std::vector<Segment> segs = program_data(names);
  const size_t pages = pages_of(segs);
  const std::vector<uintptr_t> starts = page_starts(segs);
  const size_t bytes = TICKS * pages * sizeof(uint64_t) + TICKS;
  void* shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* ref_prints = static_cast<uint64_t*>(shared);
  auto* ref_said = reinterpret_cast<bool*>(ref_prints + TICKS * pages);
  std::vector<uint64_t> prints(TICKS * pages);
  bool said[TICKS];
  for (const Scenario& sc : scenarios) {
    full_load_show::fresh_console();
    index_go = index_go_back = index_pause = false;
    sc.setup();
    if (sc.fade_seconds > 0) {
      BPS_RATE = 50;
      setup_one_channel_fade(sc.fade_seconds);
    }
    screen_changed(); // the show as loaded and the GO, told
    for (int i = 0; i < 8; i++) engine_tick_for_screen();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine_pass_over_quiet(false);
      run_scenario(sc, segs, ref_prints, ref_said);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sc.what;
    engine_pass_over_quiet(true);
    run_scenario(sc, segs, prints.data(), said);
    for (int t = 0; t < TICKS; t++) {
      std::set<std::string> differ;
      for (size_t p = 0; p < pages; p++)
        if (prints[t * pages + p] != ref_prints[t * pages + p])
          for (uintptr_t a = starts[p]; a < starts[p] + PAGE; a += 8) differ.insert(names.name_of(a));
      std::string list;
      for (const std::string& n : differ) list += " " + n;
      EXPECT_TRUE(differ.empty()) << sc.what << ", tick " << t << ": the pages of" << list;
      EXPECT_TRUE(said[t] || !ref_said[t]) << sc.what << ", tick " << t << ": a change not told";
      if (!differ.empty()) break;
    }
    init_done = false;
  }
  munmap(shared, bytes);
}

} // namespace
