#pragma once
// Shared set-up of the frame's tests: the 24 renderers loaded from the system's free fonts,
// the recorder selected, the frame's state back to its start values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

} // namespace uitest
