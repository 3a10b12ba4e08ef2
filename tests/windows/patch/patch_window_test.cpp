/*
 * Drives the patch window through patch_pass and checks the shared tables it changes, mainly
 * Patch, Dimmers_selected, curves and curve_ctrl_pt. Before each test the fixture puts those
 * globals back to a known start and sends drawing to a recorder. The helpers then either paint and
 * read back the recorded draw list, or place a fake pointer and run a clicking pass. Buttons and
 * dimmers are found by the text just painted, so a test clicks where the label really is and
 * painter and hit areas are checked together.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "core/tables/channels.h"
#include "core/patch.h"
#include "windows/patch/patch_window.h"
#include "core/tables/core.h"
#include "platform/gfx/gfx.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

constexpr const char* FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Window 907 at (100, 50), focused, with a new show's patch and curves.
class PatchWindow : public ::testing::Test {
public:
    // X is 555, left of the curve menu's labels. Passed as min_x it keeps click_text("3", X) from
    // hitting the 3 in the dimmer grid, which lies further left.
    const int x = 100, y = 50, X = 100 + 455;
    static void SetUpTestSuite() {
        // petitchiffre needs a size of its own: visible_numbers picks out the grid's numbers by
        // comparing text sizes with it.
        ASSERT_TRUE(gfx::text_load(petitchiffre, FONT, 10, gfx::Rgba::WHITE));
        ASSERT_TRUE(gfx::text_load(petitpetitchiffre, FONT, 8, gfx::Rgba::WHITE));
        ASSERT_TRUE(gfx::text_load(petitchiffrerouge, FONT, 9, gfx::Rgba::RED));
        ASSERT_TRUE(gfx::text_load(neuro, FONT, 20, gfx::Rgba::WHITE));
    }
    void SetUp() override {
        gfx::use_recorder();
        reset_patch_circuits_tables();
        reset_patch_curves_tables();
        patch_unselect_all_dimmers();
        dessafect_index_curves();
        std::memset(Selected_Channel, 0, sizeof Selected_Channel);
        scroller_patch = 1;
        index_affect_patch = index_menu_curve = index_enable_curve_editing = false;
        curve_selected = 0;
        last_ch_selected = 0;
        string_Last_Order[0] = '\0';
        window_focus_id = WINDOW_PATCH;
        // Button down and not yet released is a fresh press. Code that takes the press sets
        // mouse_released to 1, which the cases below use to tell a taken press from an ignored
        // one.
        mouse_button = 1;
        mouse_released = 0;
        dmx_view = 1;
    }
    void TearDown() override {
        ui_mouse_override(false);
        window_focus_id = 0;
        mouse_button = 0;
        index_menu_curve = false;
    }
    void pass(PassMode mode) {
        Panel p = panel_pass(WINDOW_PATCH, x, y, mode);
        patch_pass(p);
    }
    void paint() {
        // Without the clear, labels of earlier frames would stay in the list and click_text could
        // find one that is no longer on screen.
        gfx::recorder_clear();
        pass(PassMode::painting);
    }
    void click(int mx, int my) {
        ui_mouse_override(true, mx, my);
        // Rearms the press, since an earlier click may have left mouse_released at 1. hold leaves
        // the flag alone, so its passes continue the same press.
        mouse_released = 0;
        pass(PassMode::clicking);
    }
    // The button held, the pointer at (mx, my): one more clicking pass.
    void hold(int mx, int my) {
        ui_mouse_override(true, mx, my);
        pass(PassMode::clicking);
    }
    // Clicks just right of the first text the painter drew as label, at or right of min_x.
    void click_text(const std::string& label, int min_x = 0) {
        // Painting first matters after a scroll or a menu change, because the coordinates come
        // from this frame. The label must match whole: "10" does not find "100".
        paint();
        const gfx::DrawList& l = gfx::recorded();
        for (const auto& c : l.cmds)
            if (c.kind == gfx::Kind::Text && l.text(c) == label && c.x >= min_x) {
                // A text's y is its baseline, so 3 pixels up and 3 to the right lands inside the
                // first character.
                click(static_cast<int>(c.x) + 3, static_cast<int>(c.y) - 3);
                return;
            }
        ADD_FAILURE() << "no text " << label;
    }
    // The dimmer numbers the grid shows inside its visible band.
    std::set<int> visible_numbers() {
        paint();
        std::set<int> out;
        const gfx::DrawList& l = gfx::recorded();
        for (const auto& c : l.cmds)
            if (c.kind == gfx::Kind::Text && c.size == petitchiffre.size && c.x < x + 320 && c.y > y + 50 &&
                c.y < y + 495) {
                // std::stoi throws on text that does not begin with a number, so the bounds above
                // must let only numbers through. Zeros are dropped, which hides the channel of an
                // unpatched dimmer.
                const int v = std::stoi(std::string(l.text(c)));
                if (v != 0) out.insert(v);
            }
        return out;
    }
};

TEST_F(PatchWindow, GridClicksAndButtons) {
    struct Case {
        const char* name;
        std::function<void(PatchWindow&)> act;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"Affect patches the dimmer to the last channel",
         [](PatchWindow& t) {
             // The click below lands on dimmer 10 while dimmer 3 is the one selected, which shows
             // that Affect follows the clicked dimmer.
             last_ch_selected = 7;
             Selected_Channel[7] = true;
             Dimmers_selected[3] = 1;
             t.click_text("Affect", t.x + 340);
             EXPECT_TRUE(index_affect_patch);
             t.click_text("10");
         },
         [] {
             EXPECT_EQ(Patch[10], 7);
             EXPECT_STREQ(string_Last_Order, ">> Dimmer 10 affected to Channel 7");
             EXPECT_STREQ(string_monitor_patch, ">> Dimmer 10 affected to Channel 7");
             EXPECT_FALSE(index_affect_patch);
             EXPECT_FALSE(Selected_Channel[7]);
             // A sum of 0 covers both the dimmer selected beforehand and the one clicked.
             EXPECT_EQ(Dimmers_selected[3] + Dimmers_selected[10], 0);
         }},
        {"Affect with no channel unpatches",
         [](PatchWindow& t) {
             // SetUp left last_ch_selected at 0, and channel 0 in Patch means unpatched.
             index_affect_patch = true;
             t.click_text("10");
         },
         [] {
             EXPECT_EQ(Patch[10], 0);
             EXPECT_STREQ(string_Last_Order, ">> Dimmer 10 affected to Channel 0");
         }},
        {"a plain click toggles the selection only",
         [](PatchWindow& t) { t.click_text("8"); },
         [] {
             EXPECT_EQ(Dimmers_selected[8], 1);
             // The reset patch is one to one, so 8 still on channel 8 means the click left it
             // alone.
             EXPECT_EQ(Patch[8], 8);
             EXPECT_EQ(mouse_released, 1);
         }},
        {"below the grid nothing is selected",
         [](PatchWindow& t) {
             // At the last scroll position the press is at y + 520, under the visible band that
             // ends near y + 495. It must not reach a dimmer there, and it stays untaken.
             scroller_patch = 198;
             t.click(t.x + 50, t.y + 520);
         },
         [] {
             for (int d = 0; d <= LAST_CHANNEL; d++) ASSERT_EQ(Dimmers_selected[d], 0) << d;
             EXPECT_EQ(mouse_released, 0);
         }},
        {"the rail scrolls and keeps the press for the drag",
         [](PatchWindow& t) { t.click(t.x + 380, t.y + 50 + 120); },
         [] {
             // The rail starts at y + 50 and the press is 120 pixels below that, so one pixel of
             // rail is one unit of scroll.
             EXPECT_EQ(scroller_patch, 120);
             EXPECT_EQ(mouse_released, 0);
         }},
        {"Clear asks first",
         [](PatchWindow& t) {
             Dimmers_selected[5] = 1;
             t.click_text("Clear", t.x + 340);
         },
         [] {
             EXPECT_TRUE(index_do_clear_patch);
             EXPECT_TRUE(index_ask_confirm);
             // Dimmer 5 keeps its channel although it is selected: the press only raises the two
             // flags and the clearing waits for the answer.
             EXPECT_EQ(Patch[5], 5);
         }},
        {"All then Unselect",
         [](PatchWindow& t) {
             t.click_text("All", t.x + 340);
             // 512 is the last dimmer, so a loop that stops one short would fail here.
             EXPECT_EQ(Dimmers_selected[512], 1);
             t.click_text("Unselect", t.x + 340);
         },
         [] { EXPECT_EQ(Dimmers_selected[512], 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture object, so each needs its own reset. SetUp does not touch
        // the two confirmation flags, hence the lines after it, and those after the loop for later
        // tests.
        SetUp();
        index_do_clear_patch = false;
        index_ask_confirm = false;
        c.act(*this);
        c.check();
    }
    index_do_clear_patch = false;
    index_ask_confirm = false;
}

TEST_F(PatchWindow, ScrollShowsEachBandAndTheLastRowHoldsTwoDimmers) {
    scroller_patch = 198;
    std::set<int> expected;
    for (int d = 493; d <= 512; d++) expected.insert(d);
    // With every channel at 0, visible_numbers returns dimmer numbers alone and the sets can be
    // compared exactly.
    std::memset(Patch, 0, sizeof Patch);
    EXPECT_EQ(visible_numbers(), expected);

    // a band's first dimmer comes into view
    const struct {
        // The pairs sit on both sides of a band's edge: 54 still scrolls to 1 but 55 to 22, 246 to
        // 78 but 247 to 99, 492 to 178 but 493 to 198. Dimmer 0 does not exist and leaves the
        // scroll at 77.
        int dimmer, scroll;
        bool first_of_band;
    } jumps[] = {{0, 77, false},    {1, 1, true},      {54, 1, false},   {55, 22, true},   {246, 78, false},
                 {247, 99, true},   {492, 178, false}, {493, 198, true}, {512, 198, false}};
    for (const auto& j : jumps) {
        // 77 is no real dimmer's expected result, so a call that did nothing would be noticed.
        scroller_patch = 77;
        set_patch_scroll(j.dimmer);
        EXPECT_EQ(scroller_patch, j.scroll) << j.dimmer;
        if (j.first_of_band) {
            EXPECT_TRUE(visible_numbers().count(j.dimmer)) << j.dimmer;
        }
    }
}

TEST_F(PatchWindow, CurveButtonsPresetsAndAffect) {
    index_menu_curve = true;
    // one preset armed at a time, a second click disarms
    click_text("linear", X);
    click_text("square", X);
    // Arming "square" has to drop the flag that "linear" set.
    EXPECT_FALSE(index_reset_curve);
    EXPECT_TRUE(index_square_curve);
    click_text("square", X);
    EXPECT_FALSE(index_square_curve);

    // armed with edit off: only the selection changes, the preset stays armed
    click_text("preheat", X);
    const int before = curve_output(2, 0);
    click_text("3", X);
    // Labels count from 1 and indexes from 0, so button 3 selects curve 2.
    EXPECT_EQ(curve_selected, 2);
    EXPECT_TRUE(index_preheat_curve);
    EXPECT_EQ(curve_output(2, 0), before);

    // with edit on the preset builds the curve and is used up
    click_text("edit", X);
    EXPECT_TRUE(index_enable_curve_editing);
    // The same button again, though curve 2 is already selected: it is the click that applies the
    // armed preset, and output 28 at input 0 is the preheat level.
    click_text("3", X);
    EXPECT_FALSE(index_preheat_curve);
    EXPECT_EQ(curve_output(2, 0), 28);

    Dimmers_selected[1] = Dimmers_selected[9] = 1;
    click_text("AFFECT CURVE TO", X);
    EXPECT_EQ(curves[1], 2);
    EXPECT_EQ(curves[9], 2);
    // Dimmer 2 was not selected and keeps curve 0, so only the chosen dimmers are changed.
    EXPECT_EQ(curves[2], 0);
    EXPECT_EQ(Dimmers_selected[1], 0);
    EXPECT_STREQ(string_Last_Order, ">>Affected Curve  3 to Dimmer");
}

TEST_F(PatchWindow, NodeDragStopsAtItsNeighboursAndTheSliderRebuilds) {
    index_menu_curve = true;
    index_enable_curve_editing = true;
    // Node coordinates are pixels from this corner, x being the input level and 255 - y the
    // output. Node 2 at (85, 170) therefore gives 85 for 85, a point of the straight line.
    const int bx = X + 30, by = y + 50; // the curve box
    // linear: node 2 at (85, 170), node 3 at (127, 128)
    hold(bx + 87, by + 100);
    // The pointer was 70 pixels above the node and 2 to its right, yet the node came along: it is
    // picked by x alone. Output at 87 is then 255 - 100 = 155.
    EXPECT_EQ(curve_ctrl_pt[0][2][0], 87);
    EXPECT_EQ(curve_ctrl_pt[0][2][1], 100);
    EXPECT_EQ(curve_output(0, 87), 155);

    // dragged right, the node stops 5 pixels short of node 3
    for (int mx = 90; mx <= 123; mx += 3) {
        hold(bx + mx, by + 100);
    }
    EXPECT_EQ(curve_ctrl_pt[0][2][0], 120);
    EXPECT_EQ(curve_ctrl_pt[0][3][0], 127);

    // node 1 moves only up and down
    hold(bx + 2, by + 200);
    EXPECT_EQ(curve_ctrl_pt[0][1][0], 0);
    EXPECT_EQ(curve_output(0, 0), 55);

    // editing off: nothing moves
    index_enable_curve_editing = false;
    // The pointer is right on node 2's column, so with editing on its y would have become 30.
    hold(bx + 120, by + 30);
    EXPECT_EQ(curve_ctrl_pt[0][2][1], 100);

    index_enable_curve_editing = true;
    int32_t table[CURVE_TABLE_SIZE];
    std::memcpy(table, curve_report[0], sizeof table);
    // The slider begins at the box's left edge, so 20 pixels in gives level 20. No node moves, so
    // a changed table can only come from the new spline level.
    hold(bx + 20, y + 340);
    EXPECT_EQ(the_curve_spline_level[0], 20);
    EXPECT_EQ(index_curve_spline_level, 20);
    EXPECT_NE(std::memcmp(table, curve_report[0], sizeof table), 0);
}

} // namespace
