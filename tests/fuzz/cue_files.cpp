// The cue text files of import_export/ascii/ through their readers (first byte: 0 the ASCII cue
// file, else the second dialect), then the imported show written out again and run once.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "storage/import_export.h"
#include "storage/tables.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzz::program_folder() + "import_export";
  mkdir(folder.c_str(), 0755);
  mkdir((folder + "/ascii").c_str(), 0755);
  const bool ascii = size == 0 || data[0] % 2 == 0;
  std::snprintf(importfile_name, sizeof importfile_name, "%s", ascii ? "fuzz.asc" : "fuzz.alq");
  fuzz::write_file(folder + "/ascii/" + importfile_name, size ? data + 1 : data, size ? size - 1 : 0);
  if (ascii) do_ASCII_import();
  else do_Alq_import();
  fuzz::run_console_once();
  std::snprintf(importfile_name, sizeof importfile_name, "%s", "out.asc");
  do_ASCII_export();
  return 0;
}
