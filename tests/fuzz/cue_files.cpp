// A cue text file of import_export/ascii/ through its reader (first byte: even the ASCII cue
// file, odd the second dialect), as an import takes it once the file is read and the show reset;
// then the imported show run once and its ASCII cue file written out again.
//
// An input starts from the show the previous one left, with what an import can write put back
// as a reset leaves it: the memories the previous input opened, the patch, the dimmers' curves
// and the fader docks (a whole reset clears a hundred megabytes).
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "channels/memories.h"
#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "storage/show/show_reset.h"
#include "storage/exchange/exchange.h"
#include "core/report.h"
#include "storage/show/show_files.h"
#include "core/tables/storage.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {
// A memory's rows in every table the memory parts hold one row per memory in.
void put_back_memory(int m) {
  int n = 0;
  const show_step* steps = show_steps(&n);
  for (int i = 0; i < n; i++) {
    const show_step& s = steps[i];
    if (s.part > part_mem_manual || s.text != nullptr || s.bytes() % NB_MEMORIES != 0) continue;
    fuzz::put_back_row(s, m, NB_MEMORIES);
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::take_show_images();
  for (int m = next_existing_memory(0); m >= 0; m = next_existing_memory(m + 1)) put_back_memory(m);
  put_back_memory(10); // the one memory of a reset show
  for (bool& part : specify_who_to_save_load) part = false;
  for (int part : {part_patch, part_faders}) specify_who_to_save_load[part] = true;
  fuzz::put_back_table(curves); // of the curves part the import writes only each dimmer's curve
  GlobInit();
  clear_report_string();
  idf = 0;

  const bool ascii = size == 0 || data[0] % 2 == 0;
  std::snprintf(importfile_name, sizeof importfile_name, "%s", ascii ? "fuzz.asc" : "fuzz.alq");
  const std::string_view text(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
  {
    ImportRun run;
    if (ascii) read_ascii_cues(text, run);
    else read_alq_cues(text, run);
  }
  fuzz::run_console_once();
  ascii_cue_text();
  return 0;
}
