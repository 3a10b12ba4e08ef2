// One file of a Morvenal cue folder through the folder's import, the six others missing, as the
// import takes the folder once the show is reset; then the imported show run once (not when the
// import took nothing: the show is then the one the previous input ran). The input:
// the file (1 byte, one of the seven in their order), its form (1 byte: 1 a whole table from
// the bytes that follow, at most 64 of them, cycled; else the bytes as they are), the bytes.
// Whole folders are the import's unit tests.
//
// An input starts from the show the previous one left, with the tables that the previous input's
// file fills put back as a reset leaves them (a whole reset clears a hundred megabytes).
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/tables/channels.h"
#include "storage/show/show_reset.h"
#include "core/tables/faders.h"
#include "storage/exchange/exchange.h"
#include "core/report.h"
#include "core/tables/storage.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {
struct File {
  const char* name;
  size_t bytes;
  const void* fills; // the show table the import fills from it; the patch and the docks are parts
  int part;
};
const File files[7] = {{"cues.dat", 2425324, Memoires, -1},
                       {"bool_cues.dat", 5011, MemoiresExistantes, -1},
                       {"autogo.dat", 5011, Links_Memoires, -1},
                       {"times.dat", 80176, Times_Memoires, -1},
                       {"patch.dat", 2052, nullptr, part_patch},
                       {"descriptif.dat", 65143, descriptif_memoires, -1},
                       {"shadows_subs.dat", 19360, nullptr, part_faders}};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    const std::string morv = fuzz::program_folder() + "import_export/morv";
    mkdir((fuzz::program_folder() + "import_export").c_str(), 0755);
    mkdir(morv.c_str(), 0755);
    mkdir((morv + "/fuzz").c_str(), 0755);
    return morv + "/fuzz";
  }();
  fuzz::take_show_images();
  static const File* filled_before = nullptr;
  for (bool& part : specify_who_to_save_load) part = false;
  if (filled_before != nullptr && filled_before->fills != nullptr) fuzz::put_back_table(filled_before->fills);
  if (filled_before != nullptr && filled_before->part >= 0) specify_who_to_save_load[filled_before->part] = true;
  GlobInit();
  clear_report_string();
  idf = 0;

  fuzz::Bytes in{data, size};
  const File& f = files[in.u8() % 7];
  static std::vector<uint8_t> content; // one buffer for every input: cues.dat is 2.4 MB
  if (in.u8() == 1) fuzz::fill_repeated(content, f.bytes, in.here(), std::min<size_t>(in.left(), 64));
  else content.assign(in.here(), in.here() + in.left());
  const std::string path = folder + "/" + f.name;
  fuzz::present_file(path, content.data(), content.size());
  const bool taken = read_morvenal_folder(folder) > 0;
  fuzz::withdraw_file(path);
  filled_before = taken ? &f : nullptr;
  if (taken) fuzz::run_console_once();
  return 0;
}
