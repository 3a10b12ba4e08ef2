/*
 * Gives the fuzz targets a private folder to run the console in, ways to place input files there,
 * and a means of undoing what an input did to the show tables. Table images are copied once from a
 * freshly reset show and the put-back calls read from them, so take_show_images() must run first.
 * The folder, the put-aside names and the images are function-local statics that last from one
 * input to the next.
 */
#include "tests/fuzz/support/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <map>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/helpers.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "platform/gfx/gfx.h"
#include "core/tables/remote.h"
#include "storage/show/show_files.h"
#include "core/tables/storage.h"
#include "windows/shell/frame.h"
#include "core/messages.h"

namespace fuzz {

namespace {
// Inputs are written and read back thousands of times a second: in memory, never on a disk.
std::string temporary_base() {
  if (const char* t = std::getenv("TMPDIR"); t != nullptr && t[0] != '\0') return t;
  struct stat st;
  if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return "/tmp";
}

// Kept apart from program_folder()'s own string because of exit order: this one is built before
// the atexit handler is registered, so it outlives the handler's run, while the other is completed
// later and destroyed before it.
std::string& folder_to_remove() {
  static std::string path;
  return path;
}

void remove_program_folder() {
  if (folder_to_remove().empty()) return;
  auto remove_one = [](const char* path, const struct stat*, int, struct FTW*) {
    std::remove(path);
    return 0;
  };
  // Depth first, because a directory can be removed only once it is empty; symbolic links are
  // removed, not followed.
  nftw(folder_to_remove().c_str(), remove_one, 16, FTW_DEPTH | FTW_PHYS);
}
} // namespace

const std::string& program_folder() {
  static const std::string root = [] {
    std::string tmpl = temporary_base() + "/olux_fuzz_XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    folder_to_remove() = tmpl;
    std::atexit(remove_program_folder);
    std::string r = tmpl + "/";
    // Parents come before children, as mkdir makes one level at a time.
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

namespace {
// A file of 262144 bytes or more is moved aside; one of 262143 is deleted.
constexpr off_t PUT_ASIDE_FROM = 256 * 1024;

std::map<std::string, std::string>& put_aside() {
  static std::map<std::string, std::string> files; // path -> where it waits
  return files;
}
} // namespace

void present_file(const std::string& path, const uint8_t* data, size_t size) {
  int fd = -1;
  // The kept file is opened without O_TRUNC so that its storage is reused; the ftruncate below
  // cuts off what a longer predecessor leaves. If the last file at this path was small, it was
  // removed, so the rename fails and a new file is made.
  if (auto kept = put_aside().find(path); kept != put_aside().end() && rename(kept->second.c_str(), path.c_str()) == 0)
    fd = open(path.c_str(), O_WRONLY);
  if (fd < 0) fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::abort();
  for (size_t at = 0; at < size;) {
    const ssize_t n = write(fd, data + at, size - at);
    if (n <= 0) std::abort();
    at += static_cast<size_t>(n);
  }
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) std::abort();
  close(fd);
}

void withdraw_file(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= PUT_ASIDE_FROM) {
    std::string& aside = put_aside()[path];
    if (aside.empty()) {
      mkdir((program_folder() + "aside").c_str(), 0755);
      // The map entry was already inserted above, so the first path gets aside/1 and the second
      // aside/2. A path keeps its name for the whole run.
      aside = program_folder() + "aside/" + std::to_string(put_aside().size());
    }
    if (rename(path.c_str(), aside.c_str()) == 0) return;
  }
  std::remove(path.c_str());
}

// With n = 3 and size = 10, the first copy gives 3 bytes, then the loop adds 3 and the last 4.
// Each copy starts at a multiple of n, so the pattern stays in step. An n of 0 must return early,
// since doubling 0 would never reach size.
void fill_repeated(std::vector<uint8_t>& out, size_t size, const uint8_t* data, size_t n) {
  out.resize(size);
  if (n == 0) {
    std::memset(out.data(), 0, size);
    return;
  }
  std::memcpy(out.data(), data, std::min(n, size));
  // doubling copies: a whole grid table is 16 MB
  for (size_t have = n; have < size; have *= 2) std::memcpy(out.data() + have, out.data(), std::min(have, size - have));
}

namespace {
struct TableImage {
  const show_step* step;
  std::vector<uint8_t> bytes; // empty: the table is all zero after a reset
};
std::vector<TableImage>& images() {
  static std::vector<TableImage> kept;
  return kept;
}

const TableImage& image_of(const show_step& s) {
  for (const TableImage& i : images())
    if (i.step->table == s.table) return i;
  std::abort(); // take_show_images() first, and a table of the show files
}
} // namespace

void take_show_images() {
  if (!images().empty()) return;
  program_folder();
  reset_show();
  int n = 0;
  const show_step* steps = show_steps(&n);
  for (int i = 0; i < n; i++) {
    const show_step& s = steps[i];
    if (s.text != nullptr || s.table == nullptr) continue;
    if (s.pack != nullptr) s.pack(); // the record as a save of the reset show would write it
    const auto* b = static_cast<const uint8_t*>(s.table);
    TableImage image{&s, {}};
    // An all-zero table keeps no copy; put_back_row clears it with memset instead.
    if (!all_bytes_zero(b, s.bytes())) image.bytes.assign(b, b + s.bytes());
    images().push_back(std::move(image));
  }
}

void put_back_table(const show_step& s) { put_back_row(s, 0, 1); }

void put_back_table(const void* table) {
  for (const TableImage& i : images())
    if (i.step->table == table) return put_back_table(*i.step);
  std::abort();
}

void put_back_row(const show_step& s, size_t row, size_t rows) {
  const TableImage& image = image_of(s);
  // A 1000-byte table cut into 10 rows has row 3 at bytes 300 to 399. The table size must be a
  // multiple of rows, or the remainder belongs to no row.
  const size_t size = s.bytes() / rows, at = size * row;
  if (row >= rows) std::abort();
  auto* table = static_cast<uint8_t*>(s.table) + at;
  if (image.bytes.empty()) std::memset(table, 0, size);
  else std::memcpy(table, image.bytes.data() + at, size);
}

} // namespace fuzz
