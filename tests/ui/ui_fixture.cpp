/*
 * Puts process-wide state in place for the UI tests and gives them tools for comparing, repeating
 * and restoring. The suite set-up loads colours first and then fonts through a folder of links,
 * and stops the suite on a load error. Before each test the colours are loaded again, the pointer
 * is parked far away and drawing goes to the recorder, whose list the hash can then reduce to one
 * number. The origin keeper works by scope: it copies positions when built and writes them back
 * when destroyed.
 */
#include "ui_fixture.h"

#include <cmath>
#include <cstdlib>
#include <tuple>
#include <unistd.h>

#include "core/tables/ui.h"
#include "core/themes.h"
#include "ui/widgets.h"
#include "windows/shell/window_table.h"

namespace uitest {

std::filesystem::path font_folder(int count) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at once apart, and the count keeps a partial folder
  // from sharing links with the full one.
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
    // A link left by an earlier call in this process is kept, since creating it twice would throw.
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

namespace {
uint64_t fnv(uint64_t h, const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  // FNV-1a: xor the byte first, then multiply; the order of calls therefore changes the result.
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}
template <class T> uint64_t fnv(uint64_t h, const T& v) { return fnv(h, &v, sizeof v); }
} // namespace

bool ran_in_own_process(const char* child_flag, const std::string& what) {
  if (std::getenv(child_flag)) return false;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id is spelled out because /proc/self inside the shell would name the shell, not
  // this test program.
  const std::string run = std::string(child_flag) + "=1 /proc/" + std::to_string(getpid()) +
                          "/exe --gtest_filter=" + info->test_suite_name() + "." + info->name();
  // The first run is silent and its status decides the result. After a failure the second run ends
  // in tail, so its status says whether the output could be shown, not whether the test passed.
  const int rc = std::system((run + " >/dev/null 2>&1").c_str());
  // the child's failure, shown again
  if (rc != 0 && std::system((run + " 2>&1 | tail -40").c_str()) != 0) ADD_FAILURE() << "could not run again";
  EXPECT_EQ(rc, 0) << what;
  return true;
}

uint64_t draw_hash(const gfx::DrawList& l) {
  uint64_t h = 1469598103934665603ull;
  for (const gfx::DrawCmd& c : l.cmds) {
    h = fnv(h, c.kind);
    // Fields go in one by one, so padding bytes inside a command never reach the hash.
    for (const gfx::Rgba& k : {c.color, c.color2, c.color3}) h = fnv(fnv(fnv(fnv(h, k.r), k.g), k.b), k.a);
    for (float f : {c.x, c.y, c.w, c.h, c.x2, c.y2, c.roundness, c.width, c.angle, c.start, c.sweep, c.opacity})
      h = fnv(h, f);
    for (int i : {c.font, c.size, c.bitmap, c.factor}) h = fnv(h, i);
    h = fnv(h, c.pattern);
    if (c.kind == gfx::Kind::Text) {
      const std::string_view t = l.text(c);
      h = fnv(h, t.data(), t.size());
    } else if (c.count && c.first + c.count <= l.points.size()) {
      // A range that runs past the point list is left out, so nothing is read beyond its end.
      h = fnv(h, l.points.data() + c.first, c.count * sizeof(gfx::Point));
    }
  }
  return h;
}

KeptWindowOrigins::KeptWindowOrigins() {
  for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++)
    if (const WindowRow* r = window_row(id)) origins_[id - FIRST_WINDOW_ID] = {*r->x, *r->y};
}

KeptWindowOrigins::~KeptWindowOrigins() {
  // The same row test as in the constructor, so an id without a window is skipped both times and
  // its unused pair is never written back.
  for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++)
    if (const WindowRow* r = window_row(id)) std::tie(*r->x, *r->y) = origins_[id - FIRST_WINDOW_ID];
}

} // namespace uitest
