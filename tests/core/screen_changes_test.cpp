// The paint loop records a part of the screen again only when something it shows may have
// changed: every table the engine tick and the tenth tick write is one the tick watches (and says
// changed when it did), but the counters no painter reads. Found by comparing every byte of the
// program's tables before and after each tick, on an idle show, a typical show and the full load.
#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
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

#include "bench/full_load_show.h"
#include "core/tables/control.h"
#include "core/screen_changes.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "core/tables/dmx.h"
#include "core/tables/motion.h"
#include "core/tables/remote.h"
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
    for (int i = 0; i < eh->e_shnum; i++) {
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

private:
  std::map<uintptr_t, std::pair<std::string, size_t>> by_address_;
  uintptr_t bias_ = 0;
};

// Written by a tick but read by no painter, or only through a tracked read (the blink phase,
// the tick count: core/tables/core.h).
const std::set<std::string> unwatched = {
    "actual_time", "alpha_blinker", "ticks_move", "move_current_time", "ticks_dixieme_for_Remoxa_and_draw",
    "_ZN12_GLOBAL__N_118last_marking_faderE", // the merge's own marks, rebuilt every tick
    "_ZL14next_step_text", "_ZL14times_text_now", "_ZL15times_text_next", // the grid players' texts as last formatted
    "midi_launchpad_state", "midi_launchpad_state_before", // the Launchpad's lights
    "floatX1", "floatX2", "crossfade_done_time", // the crossfade's own steps: its levels and texts are watched
};
// Written through a function that tells the paint loop itself, or only along with a watched table
// (app/timers.cpp says which).
const std::set<std::string> told_by_their_writer = {
    "string_Last_Order", "MergerBufferChasers", "FaderDockContains", "echo_levels", "tmp_echo", "tmp_falling_from_level",
    "joint_begin_step", "joint_end_step"};

// What a run of the task wrote that is neither watched nor unwatched on purpose: object names.
template <class Run, class Watches, class Shows>
std::set<std::string> unwatched_writes(Run run, Watches watches, Shows shows, const Symbols& names) {
  std::vector<Segment> segs = program_tables();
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

// sequence_open: the sequence window shown, whose tables are told only while it is.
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
    for (const std::string& n : unwatched_writes(engine_tick_for_screen, engine_tick_watches, engine_tick_shows, names)) engine.insert(n);
    if (i % 5 == 0)
      for (const std::string& n : unwatched_writes(tenth_tick_for_screen, tenth_tick_watches, tenth_tick_shows, names)) tenth.insert(n);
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

} // namespace
