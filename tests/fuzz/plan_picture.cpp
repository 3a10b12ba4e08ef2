// A background picture of the plans folder through the plan's loader: the first byte picks the
// file's extension (PNG, JPEG, BMP, TGA), the rest is the file; then one frame of the plan window.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "plan/plan.h"
#include "ui/panel.h"
#include "windows/plan/plan_window.h"
#include "core/tables/plan.h"
#include "platform/gfx/gfx.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const extensions[] = {"png", "jpg", "bmp", "tga"};
  static const bool ready = [] {
    mkdir((fuzz::program_folder() + "plans").c_str(), 0755);
    gfx::use_recorder();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const std::string name = std::string("picture.") + extensions[data[0] % 4];
  fuzz::write_file(fuzz::program_folder() + "plans/" + name, data + 1, size - 1);
  load_plan_of_theatre(name.c_str(), true);
  gfx::recorder_clear();
  plan_window_pass_at(100, 200, PassMode::painting);
  return 0;
}
