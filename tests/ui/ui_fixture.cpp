#include "ui_fixture.h"

#include <cmath>
#include <tuple>
#include <unistd.h>

#include "core/tables/ui.h"
#include "core/themes.h"
#include "ui/widgets.h"
#include "windows/shell/window_table.h"

namespace uitest {

std::filesystem::path font_folder(int count) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ui_fonts_" + std::to_string(getpid()) + "_" + std::to_string(count));
  fs::create_directories(dir);
  const char* names[4][2] = {
      {"doom.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
      {"prototype.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"},
      {"axaxax.ttf", "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf"},
      {"neuropol.ttf", "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"},
  };
  for (int i = 0; i < count && i < 4; ++i) {
    const fs::path link = dir / names[i][0];
    if (!fs::exists(link)) fs::create_symlink(names[i][1], link);
  }
  return dir;
}

void Frame::SetUpTestSuite() {
  config_color_style_is = 0;
  LoadOmbreluxColorProfil();
  char error[128] = "";
  const std::string folder = font_folder().string() + "/";
  ASSERT_TRUE(load_fonts_from(folder.c_str(), error, sizeof error)) << error;
}

void Frame::SetUp() {
  config_color_style_is = 0;
  LoadOmbreluxColorProfil();
  ui_mouse_override(true, 5000, 5000); // away from every widget
  gfx::use_recorder();
}

void Frame::TearDown() { ui_mouse_override(false); }

bool same_colour(gfx::Rgba a, gfx::Rgba b) {
  return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f &&
         std::fabs(a.a - b.a) < 1e-5f;
}

KeptWindowOrigins::KeptWindowOrigins() {
  for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++)
    if (const WindowRow* r = window_row(id)) origins_[id - FIRST_WINDOW_ID] = {*r->x, *r->y};
}

KeptWindowOrigins::~KeptWindowOrigins() {
  for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++)
    if (const WindowRow* r = window_row(id)) std::tie(*r->x, *r->y) = origins_[id - FIRST_WINDOW_ID];
}

} // namespace uitest
