// The legend on the recording back end: where the two lists are drawn in both views, and the
// legend menu's line edits and view switch by clicks.
#include <string>
#include <vector>

#include "core/names.h"
#include "plan_fixture.h"
#include "platform/gfx/gfx.h"
#include "windows/plan/panels.h"

namespace {
// Draws the legend into the recorder and looks the results up by their text, so a test can check
// the position of each name without a screen.
class PlanLegendDrawing : public PlanFixture {
  protected:
    // Fonts are loaded once per suite, not per test. PlanLegendMenu inherits this, so its suite
    // loads them too.
    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        ASSERT_TRUE(gfx::text_load(petitchiffrenoir, font, 12, gfx::Rgba::BLACK));
        ASSERT_TRUE(gfx::text_load(neuromoyen, font, 14, gfx::Rgba::WHITE));
    }
    // The focus is needed by the menu tests: without it a click on a legend line changes nothing.
    void SetUp() override {
        PlanFixture::SetUp();
        gfx::use_recorder();
        window_focus_id = WINDOW_PLAN;
    }
    // The focus is a global, so it is dropped here for the tests after.
    void TearDown() override {
        window_focus_id = 0;
        PlanFixture::TearDown();
    }
    // One symbol of each type first .. first + n - 1 on layer 0, shown.
    static void types_placed(int first, int n) {
        show_calc_number[0] = true;
        nbre_symbols_on_plot[0] = n;
        // Symbols count from 1: with first 0 and n 17, symbol 1 gets type 0 and symbol 17 gets
        // type 16.
        for (int i = 0; i < n; i++) symbol_type[0][i + 1] = first + i;
        plot_generate_appareils_list();
    }
    // Reports a failure and returns null when the text was not drawn. It uses EXPECT because a
    // gtest ASSERT cannot be used in a function that returns a value.
    static const gfx::DrawCmd* text(const char* t) {
        const gfx::DrawCmd* c = gfx::find_text(gfx::recorded(), t);
        EXPECT_NE(c, nullptr) << t;
        return c;
    }
    // A missing text has already failed in text(), so the position is then skipped rather than
    // read through null.
    static void expect_at(const char* t, float x, float y) {
        if (const gfx::DrawCmd* c = text(t)) {
            EXPECT_EQ(c->x, x) << t;
            EXPECT_EQ(c->y, y) << t;
        }
    }
    static int texts() { return gfx::count_kind(gfx::recorded(), gfx::Kind::Text); }
};

TEST_F(PlanLegendDrawing, ListViewColumnsOfSixteen) {
    legend_view = false;
    types_placed(0, 17);
    symbol_type[0][18] = 16; // two Par64 CP61
    // types_placed counted 17 symbols, so the count is raised and the lists are built again to
    // take in the eighteenth.
    nbre_symbols_on_plot[0] = 18;
    plot_generate_appareils_list();
    plot_draw_legend(40, 60);
    expect_at("Spots & Symbols List", 45, 74);
    expect_at("PC 650w", 40 + 30, 60 + 40);
    expect_at("Par64 CP61", 40 + 30 + 200, 60 + 40); // the seventeenth heads the second column
    expect_at("2", 40 + 200, 60 + 40);
    // Type 15 is the sixteenth and last row of the first column: fifteen steps of 15 pixels below
    // the first, 100 + 225 = 325.
    expect_at("Par64 CP60", 40 + 30, 60 + 40 + 15 * 15);
    expect_at("Sorted Gels List", 40 + 200 + 5, 74);
}

TEST_F(PlanLegendDrawing, SymbolViewStepsByEachTypesSpacing) {
    types_placed(0, 9); // PC 650w .. Source Four 50: two columns of eight
    plot_draw_legend(40, 60);
    // PC 650w: 40 x 0.3 = 12, + 35; PC 1kw: 40 x 0.5 = 20, + 35
    expect_at("PC 650w", 40 + 70 + 60, 60 + 50 + 47);
    // Each name's y adds its own step to the one before: 110 + 47 = 157, then 157 + 55 = 212.
    expect_at("PC 1kw", 40 + 70 + 60, 60 + 50 + 47 + 55);
    // The ninth type heads the second column, 220 to the right, and its steps start again from the
    // top: 110 + 67 = 177.
    expect_at("Source Four 50\xB0", 40 + 70 + 220 + 60, 60 + 50 + 32 + 35); // 80 x 0.4 = 32
    if (const gfx::DrawCmd* c = text("Sorted Gels List")) {
        EXPECT_GT(c->x, 40 + 70 + 220 + 60 + 100) << "right of the names";
    }
}

TEST_F(PlanLegendDrawing, GelLinesAndAnEmptyLegend) {
    types_placed(1, 2);
    // The indexes are layer, symbol and gel slot. Symbol 1 is a PC 1kw and symbol 2 a PC 2kw.
    gelat[0][1][0] = gelat[0][1][1] = 201; // two Lee 201 on a PC 1kw: one line
    gelat[0][2][2] = 201;                  // the same gel on a PC 2kw: the next line
    gelat[0][2][0] = 10;
    // Family is sorted before number: Apollo 10 follows Lee 201 although 10 is smaller.
    gelat_family[0][2][0] = 3;             // Apollo comes last
    plot_generate_appareils_list();
    ASSERT_EQ(nbre_ligne_pour_gelats, 3);
    EXPECT_STREQ(Geo[0], " Lee 201 x 2 PC 1kw");
    EXPECT_STREQ(Geo[1], " Lee 201 x 1 PC 2kw");
    EXPECT_STREQ(Geo[2], " Apollo 10 x 1 PC 2kw");
    legend_view = false;
    plot_draw_legend(0, 0);
    expect_at(" Lee 201 x 1 PC 2kw", 200, 50);

    show_calc_number[0] = false; // hiding the layer empties both lists
    plot_generate_appareils_list();
    // Without this the texts of the first drawing would still be counted below.
    gfx::recorder_clear();
    plot_draw_legend(0, 0);
    EXPECT_EQ(nbre_ligne_pour_gelats, 0);
    EXPECT_EQ(texts(), 2); // the two titles
}

TEST_F(PlanLegendDrawing, ManyGelsStopAtAThousandLines) {
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) { // 1512 different gels
        show_calc_number[layer] = true;
        nbre_symbols_on_plot[layer] = PLOT_MAX_SYMBOLS;
        for (int s = 1; s <= PLOT_MAX_SYMBOLS; s++) {
            symbol_type[layer][s] = 5;
            // Symbol 1 of layer 0 starts at gel 4 and symbol 2 at 7, and the thousand added per
            // layer keeps the layers apart, so no two lines merge.
            for (int g = 0; g < PLOT_GELS; g++) gelat[layer][s][g] = 1 + layer * 1000 + s * 3 + g;
        }
    }
    plot_generate_appareils_list();
    EXPECT_EQ(nbre_ligne_pour_gelats, PLOT_GEL_LINES);
    // The lowest gel number still heads the list, so the limit does not disturb its start.
    EXPECT_STREQ(Geo[0], " Lee 4 x 1 Fresnel 5kw");
}

class PlanLegendMenu : public PlanLegendDrawing {
  protected:
    static constexpr int x = 110, y = 150;
    // Clearing mouse_released makes each call a fresh press. The menu handles the click in the
    // same pass that draws it.
    static void click(int px, int py) {
        ui_mouse_override(true, px, py);
        mouse_button = 1;
        mouse_released = 0;
        gfx::recorder_clear();
        plot_legend_menu(x, y);
    }
    static void type(const char* t) {
        set_typed_entry_text(t);
    }
};

TEST_F(PlanLegendMenu, AClickOnALineTakesTheTypedText) {
    struct Case {
        const char* what;
        int px, py, line;
        bool taken;
    } cases[] = {
        {"free line 0", x + 11, y + 6, 0, true},
        {"free line 3", x + 194, y + 5 + 75 + 19, 3, true},
        {"free line 17", x + 100, y + 5 + 25 * 17 + 10, 17, true},
        {"above the hit box", x + 100, y + 75 + 4, 3, false},
        {"left of it", x + 10, y + 90, 3, false},
        {"the scale line", x + 50, y + 480, 19, true},
    };
    for (const Case& c : cases) {
        // A known old text shows whether the click replaced the line or left it.
        std::strcpy(plot_renseignements[c.line], "old");
        type("Salle Pleyel");
        index_type = true;
        index_text_auto_close = true;
        click(c.px, c.py);
        EXPECT_STREQ(plot_renseignements[c.line], c.taken ? "Salle Pleyel" : "old") << c.what;
        // A taken click uses up the press, empties the typed entry and, with auto close on, ends
        // typing. A miss leaves all three as they were.
        EXPECT_EQ(mouse_released == 1, c.taken) << c.what;
        EXPECT_EQ(numeric_postext == 0, c.taken) << c.what;
        EXPECT_EQ(index_type, !c.taken) << c.what;
    }
    reset_numeric_entry(); // nothing typed empties the line
    click(x + 100, y + 5 + 10);
    EXPECT_STREQ(plot_renseignements[0], "");

    window_focus_id = 0; // another window has the focus: nothing
    type("x");
    click(x + 100, y + 5 + 25 + 10);
    EXPECT_STREQ(plot_renseignements[1], "");
}

TEST_F(PlanLegendMenu, ScaleCreditsAndTheViewSwitch) {
    std::strcpy(plot_renseignements[19], "1 m");
    std::strcpy(plot_renseignements[20], "Lights: Ombrelux");
    std::strcpy(plot_renseignements[21], "v2");
    std::strcpy(plot_renseignements[18], "hidden");
    plot_quadrillage_size = 40;
    // The pointer is kept away from the menu, so this pass only draws.
    ui_mouse_override(true, 0, 0);
    plot_legend_menu(x, y);
    expect_at("1 m", x + 15, y + 483);
    expect_at("Lights: Ombrelux", x + 15, y + 540);
    expect_at("v2", x + 15, y + 560);
    EXPECT_EQ(gfx::find_text(gfx::recorded(), "hidden"), nullptr);
    // One matching line among all those recorded is enough.
    bool bar = false;
    for (const gfx::DrawCmd& d : gfx::recorded().cmds)
        bar |= d.kind == gfx::Kind::Line && d.x == x + 10 && d.x2 == x + 10 + 40 && d.y == y + 505;
    EXPECT_TRUE(bar) << "a scale bar one grid step long";
    // Set to 50 for the tests after, as this fixture's own TearDown leaves the grid step alone.
    plot_quadrillage_size = 50;
    expect_at("LEGEND MODE", x + 15, y + 592);

    click(x + 50, y + 590);
    EXPECT_FALSE(legend_view);
    EXPECT_EQ(mouse_released, 1);
    // Draws again to see the label of the new mode. The button is still down, but the press is
    // already used up, so the view does not switch back.
    gfx::recorder_clear();
    plot_legend_menu(x, y);
    expect_at(" LIST MODE", x + 15, y + 592);
    index_edit_light_plot = false; // the switch works in view mode too
    // The last pixel inside the switch's right edge; x + 105 below is the first outside.
    click(x + 104, y + 599);
    EXPECT_TRUE(legend_view);
    click(x + 105, y + 590); // outside
    EXPECT_TRUE(legend_view);
}
} // namespace
