// A Morvenal cue folder through its import. The input is cut into the seven files in their
// order: per file one byte (0 missing, 1 a whole table from the bytes that follow, cycled,
// else that many bytes), then the bytes. The imported show is then run once.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "storage/import_export.h"
#include "storage/tables.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {
struct File {
  const char* name;
  size_t bytes;
};
const File files[7] = {{"cues.dat", 2425324},     {"bool_cues.dat", 5011},  {"autogo.dat", 5011},
                       {"times.dat", 80176},      {"patch.dat", 2052},      {"descriptif.dat", 65143},
                       {"shadows_subs.dat", 19360}};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string morv = fuzz::program_folder() + "import_export/morv";
  mkdir((fuzz::program_folder() + "import_export").c_str(), 0755);
  mkdir(morv.c_str(), 0755);
  mkdir((morv + "/fuzz").c_str(), 0755);
  fuzz::Bytes in{data, size};
  for (const File& f : files) {
    const std::string path = morv + "/fuzz/" + f.name;
    const uint8_t mode = in.u8();
    if (mode == 0) {
      std::remove(path.c_str());
      continue;
    }
    std::vector<uint8_t> content;
    if (mode == 1) {
      const size_t n = in.left() < 64 ? in.left() : 64;
      content.resize(f.bytes);
      for (size_t i = 0; i < f.bytes; i++) content[i] = n ? in.here()[i % n] : 0;
      in.skip(n);
    } else {
      const size_t n = mode < in.left() ? mode : in.left();
      content.assign(in.here(), in.here() + n);
      in.skip(n);
    }
    fuzz::write_file(path, content.data(), content.size());
  }
  std::snprintf(importfile_name, sizeof importfile_name, "%s", "fuzz");
  do_Morvenal_import();
  fuzz::run_console_once();
  return 0;
}
