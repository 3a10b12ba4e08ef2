// user/remoxa_pictures.txt through its reader, then the commands that carry the picture folder:
// whatever the file held, the folder kept fits them and is plain text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "remote/link.h"
#include "remote/remote.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::user_folder() + "/remoxa_pictures.txt";
  clear_report_string();
  idf = 0;
  fuzz::write_file(path, data, size);
  load_remoxa_pictures_conf();
  unlink(path.c_str());
  if (!remote_picture_base_ok(Remoxa_picture_base)) std::abort();
  {
    RemoteBatch commands; // the link is closed: formatted, then dropped
    for (int n = 0; n < 3; n++) To_Remoxa_DrawButton(n, 10, 10, 1, n, 1);
    To_Remoxa_DrawSlider(1, 0, 0, 1, 1);
  }
  reset_and_recall_Remoxa_images();
  return 0;
}
