#include "tests/fuzz/support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/tables.h"
#include "core/timers.h"
#include "platform/gfx/gfx.h"
#include "remote/tables.h"
#include "storage/tables.h"
#include "ui/frame.h"
#include "ui/messages.h"

namespace fuzz {

const std::string& program_folder() {
  static const std::string root = [] {
    char tmpl[] = "/tmp/olux_fuzz_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    std::string r = std::string(tmpl) + "/";
    for (const char* sub : {"user", "saves", "saves/last_save", "ressources"}) mkdir((r + sub).c_str(), 0755);
    std::snprintf(mondirectory, sizeof mondirectory, "%s", r.c_str());
    std::snprintf(nomduspectacle, sizeof nomduspectacle, "last_save/");
    // the console runs in its program folder: some files are opened relative to it
    if (chdir(r.c_str()) != 0) std::abort();
    return r;
  }();
  return root;
}

std::string show_folder() { return program_folder() + "saves/last_save"; }
std::string user_folder() { return program_folder() + "user"; }

void run_console_once() {
  static cpu_set_t all_cores = [] {
    cpu_set_t set;
    sched_getaffinity(0, sizeof set, &set);
    return set;
  }();
  index_do_quick_save = false;
  index_re_init_clientserveur_remoxa = false;
  init_done = true;
  engine_tick();
  tenth_tick();
  main_actions_on_screen();
  gfx::refresh();
  init_done = false;
  index_do_quick_save = false;
  // a loaded core binding would pin the fuzzer to one core
  sched_setaffinity(0, sizeof all_cores, &all_cores);
}

void write_file(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

} // namespace fuzz
