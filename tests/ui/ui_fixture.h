#pragma once
// Shared set-up of the frame's tests: the 24 renderers loaded from the system's free fonts,
// the recorder selected, the frame's state back to its start values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "core/names.h"
#include "platform/gfx/gfx.h"

namespace uitest {

// A folder holding doom.ttf, axaxax.ttf, prototype.ttf and neuropol.ttf (links to system fonts);
// only the first `count` of them when count < 4.
std::filesystem::path font_folder(int count = 4);

class Frame : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;
  const gfx::DrawList& drawn() const { return gfx::recorded(); }
};

bool same_colour(gfx::Rgba a, gfx::Rgba b);

// A hash of every command of the list, its texts and points included: equal lists, equal hashes.
uint64_t draw_hash(const gfx::DrawList& l);

// For a test that must start from the program's start values: in the test's own process, runs the
// test again in a fresh one (child_flag set in its environment), expects it to pass (what names it)
// and returns true; in that fresh process returns false, and the test goes on.
bool ran_in_own_process(const char* child_flag, const std::string& what = {});

// Every window's origin as it was when made, put back when destroyed: drags move windows that
// no reset puts back, and the next tests expect them where the program starts them.
class KeptWindowOrigins {
 public:
  KeptWindowOrigins();
  ~KeptWindowOrigins();
  KeptWindowOrigins(const KeptWindowOrigins&) = delete;
  KeptWindowOrigins& operator=(const KeptWindowOrigins&) = delete;

 private:
  std::pair<int, int> origins_[LAST_WINDOW_ID - FIRST_WINDOW_ID + 1];
};

} // namespace uitest
