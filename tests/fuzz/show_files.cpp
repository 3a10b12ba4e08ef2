// Every file of a show folder through its loader, as a show load takes it, then what the console
// does next with the tables: the load's last steps, an engine tick, a tenth and a painted frame.
// An input is a list of records: file (2 bytes, an index into the show file table), shape
// (1 byte: 0 the bytes as they are; 1 the file's whole size, the bytes repeated; 2 its whole
// size and the bytes again past its end), length (2 bytes), the bytes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

#include "channels/time_window.h"
#include "core/show_reset.h"
#include "storage/report.h"
#include "storage/settings/settings_files.h"
#include "storage/show/show_files.h"
#include "storage/tables.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "ui/window_manager.h"

namespace {
std::vector<uint8_t> shaped(const show_step& s, uint8_t shape, const uint8_t* data, size_t n) {
  std::vector<uint8_t> out(data, data + n);
  const size_t whole = s.text ? 0 : s.bytes();
  if (shape % 3 == 0 || whole == 0) return out;
  out.resize(whole);
  for (size_t i = n; i < whole; i++) out[i] = n ? data[i % n] : 0;
  if (shape % 3 == 2) out.insert(out.end(), data, data + n);
  return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzz::show_folder();
  int count = 0;
  const show_step* steps = show_steps(&count);
  // The parts this input loads start from their defaults (a whole reset per input would be
  // too slow to fuzz); the others keep what earlier inputs left.
  for (bool& part : specify_who_to_save_load) part = false;
  for (fuzz::Bytes scan{data, size}; scan.left() >= 5;) {
    specify_who_to_save_load[steps[scan.u16() % count].part] = true;
    scan.skip(1);
    scan.skip(scan.u16());
  }
  GlobInit();
  clear_report_string();
  idf = 0;
  fuzz::Bytes in{data, size};
  while (in.left() >= 5) {
    const show_step& s = steps[in.u16() % count];
    const uint8_t shape = in.u8();
    const size_t n = std::min<size_t>(in.u16(), in.left());
    const std::vector<uint8_t> file = shaped(s, shape, in.here(), n);
    in.skip(n);
    const std::string path = folder + "/" + s.file;
    fuzz::write_file(path, file.data(), file.size());
    load_show_step(s, folder);
    unlink(path.c_str());
  }
  // the load's own last steps, then what the tables drive
  load_indexes();
  refresh_time_cursor();
  initiate_windows();
  fuzz::run_console_once();
  return 0;
}
