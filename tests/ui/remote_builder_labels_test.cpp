// The remote page builder's editor headers with the console's own faces: each label keeps clear
// of its 105-pixel header box.
#include <gtest/gtest.h>

#include "core/tables/remote.h"
#include "core/tables/ui.h"
#include "labels.h"
#include "remote/remote.h"
#include "ui/panel.h"
#include "ui_fixture.h"
#include "windows/remote/builder.h"

namespace {
class BuilderLabels : public uitest::Frame {};
} // namespace

TEST_F(BuilderLabels, EveryHeaderEndsInsideItsBox) {
  for (int p = 0; p < NB_REMOTE_PAGES; p++) clear_Remoxa_page(p);
  RemoxaPageis = 0;
  recalculate_RemoxaBuilder_window_size();
  for (int active : {0, static_cast<int>(REMOTE_EDIT_ZONES)}) { // none active, then the tracking zones' editor lit
    editing_GUI_type_Remoxa = active;
    gfx::recorder_clear();
    Panel p = panel_pass(WINDOW_REMOTE_BUILDER, 100, 100);
    builder_pass(p);
    const gfx::DrawCmd* zones = gfx::find_text(drawn(), "Tracking Zones");
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(uitest::labels_near_their_outlines(drawn(), 3, {"Tracking Zones", "Sliders", "Buttons", "Strings"}),
              std::vector<std::string>{});
  }
  editing_GUI_type_Remoxa = 0;
}
