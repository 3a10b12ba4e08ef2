// The files of a show folder through their loader, as a show load takes them, then what the
// console does next with the tables: the load's last steps, an engine tick, a tenth and a
// painted frame. An input is one file, or a few that the fuzzer joined (the first four are
// read): per file a record of file (2 bytes, an index into the show file table), shape (1 byte:
// 0 the bytes as they are; 1 the file's whole size, the bytes repeated; 2 its whole size and the
// bytes again past its end), length (2 bytes), the bytes.
//
// An input starts from the show the previous one left, with the parts that it and the previous
// input load reset as a load resets them. A part whose tables hold more than a megabyte
// (memories, chasers, grids) would cost more to reset than the input: there only the tables
// those two inputs loaded are put back as a reset leaves them (a text file still resets its part).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "channels/time_window.h"
#include "storage/show/show_reset.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "storage/show/show_files.h"
#include "core/tables/storage.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "windows/shell/window_manager.h"

namespace {
constexpr int MOST_FILES = 4;
constexpr size_t LARGE_PART = 1 << 20;

struct Record {
  const show_step* step;
  uint8_t shape;
  const uint8_t* data;
  size_t size;
};

bool large_part(int part) {
  static const std::vector<bool> large = [] {
    std::vector<size_t> bytes(NB_SHOW_PARTS, 0);
    int n = 0;
    const show_step* steps = show_steps(&n);
    for (int i = 0; i < n; i++) bytes[steps[i].part] += steps[i].bytes();
    std::vector<bool> l(NB_SHOW_PARTS);
    for (int p = 0; p < NB_SHOW_PARTS; p++) l[p] = bytes[p] > LARGE_PART;
    return l;
  }();
  return large[part];
}

// The file of a record. One buffer for every input: a whole grid table is 16 MB.
const std::vector<uint8_t>& shaped(const Record& r) {
  static std::vector<uint8_t> out;
  const size_t whole = r.step->text ? 0 : r.step->bytes();
  if (r.shape % 3 == 0 || whole == 0) {
    out.assign(r.data, r.data + r.size);
    return out;
  }
  fuzz::fill_repeated(out, whole, r.data, r.size);
  if (r.shape % 3 == 2) out.insert(out.end(), r.data, r.data + r.size);
  return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::take_show_images();
  const std::string folder = fuzz::show_folder();
  int count = 0;
  const show_step* steps = show_steps(&count);
  std::vector<Record> records;
  for (fuzz::Bytes in{data, size}; in.left() >= 5 && records.size() < MOST_FILES;) {
    Record r{&steps[in.u16() % count], in.u8(), nullptr, 0};
    r.size = std::min<size_t>(in.u16(), in.left());
    r.data = in.here();
    in.skip(r.size);
    records.push_back(r);
  }

  static std::vector<const show_step*> loaded_before;
  for (bool& part : specify_who_to_save_load) part = false;
  auto reset = [](const show_step* s) {
    if (!large_part(s->part) || s->text) {
      specify_who_to_save_load[s->part] = true;
      return;
    }
    fuzz::put_back_table(*s);
    if (s->unpack) s->unpack(); // the reset settings, as a reset leaves them
  };
  for (const show_step* s : loaded_before) reset(s);
  for (const Record& r : records) reset(r.step);
  GlobInit();
  loaded_before.clear();

  clear_report_string();
  idf = 0;
  for (const Record& r : records) {
    const std::vector<uint8_t>& file = shaped(r);
    const std::string path = folder + "/" + r.step->file;
    fuzz::present_file(path, file.data(), file.size());
    load_show_step(*r.step, folder);
    fuzz::withdraw_file(path);
    loaded_before.push_back(r.step);
  }
  // the load's own last steps, then what the tables drive
  load_indexes();
  refresh_time_cursor();
  initiate_windows();
  fuzz::run_console_once();
  return 0;
}
