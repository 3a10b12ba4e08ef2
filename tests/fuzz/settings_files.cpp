// The installation settings files of user/ (and the show's colour profile) through their
// readers, then what the console does next with them. The first byte chooses the file, the
// rest is its content.
#include <cstdint>
#include <string>
#include <unistd.h>

#include "storage/show/show_reset.h"
#include "dmx/artnet.h"
#include "dmx/interface_manager.h"
#include "media/video.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "core/tables/storage.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "windows/shell/main_menu.h"

namespace {
struct SettingsFile {
  const char* name;
  bool in_show; // in the show folder, else in user/
  void (*load)();
};
const SettingsFile files[] = {
    {"config_onstart.txt", false, [] { load_onstart_config(); }},
    {"config_screens.txt", false, [] { load_screen_config(); }},
    {"config_core.txt", false, [] { load_core_config(); }},
    {"general_set_up.txt", false, [] { Load_setup_conf(); }},
    {"launchpad_lighting.txt", false, [] { Load_Launchpad_RetroLight(); }},
    {"show_coming_from.txt", false, [] { load_show_coming_from(); }},
    {"config_network.txt", false, [] { load_network_conf(); }},
    {"config_dmx.txt", false, [] { load_dmx_conf(); }},
    {"config_artnet.txt", false, [] { load_artnet_conf(); }},
    {"config_video.txt", false, [] { Load_Video_Conf(); }},
    {"user_color_profile.omx", true, [] { Load_User_Profile(fuzz::show_folder()); }},
    {"config_help.txt", false, [] { help_page_address(); }},
};
constexpr int file_count = sizeof files / sizeof files[0];
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const SettingsFile& f = files[data[0] % file_count];
  const std::string path = (f.in_show ? fuzz::show_folder() : fuzz::user_folder()) + "/" + f.name;
  // no show part reset: the installation settings are read over what earlier inputs left
  for (bool& part : specify_who_to_save_load) part = false;
  GlobInit();
  clear_report_string();
  idf = 0;
  fuzz::write_file(path, data + 1, size - 1);
  f.load();
  unlink(path.c_str());
  fuzz::run_console_once();
  return 0;
}
