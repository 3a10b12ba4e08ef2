#pragma once
// The fixture list window (914) focused, a fresh press pending, the recorder drawing, and the
// renderer its texts use loaded from a system font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tables/channels.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

class FixtureListWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(gfx::text_load(petitchiffre, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10,
                                   gfx::Rgba::WHITE));
    }
    void SetUp() override {
        gfx::use_recorder();
        reset_channel_views_tables();
        window_focus_id = 914;
        mouse_button = 1;
        mouse_released = 0;
        dmx_view = 0;
        reset_numeric_entry();
    }
    void TearDown() override {
        ui_mouse_override(false);
        window_focus_id = 0;
        mouse_button = 0;
        last_ch_selected = 0;
    }
};

// The texts drawn since the recorder was last cleared, in order.
inline std::vector<std::string> recorded_texts() {
    std::vector<std::string> out;
    const gfx::DrawList& list = gfx::recorded();
    for (const auto& c : list.cmds)
        if (c.kind == gfx::Kind::Text) out.emplace_back(list.text(c));
    return out;
}
