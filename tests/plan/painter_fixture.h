#pragma once
// The plan fixture on the recording back end, with the plan's greys and the selection colour
// told apart, the fonts the painters print with, and the kit's own triangles of what was drawn.
#include <vector>

#include "plan_fixture.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "windows/shell/window_manager.h"
#include "ui/panel.h"
#include "windows/plan/plan_window.h"

class PaintFixture : public PlanFixture {
  public:
    static constexpr gfx::Rgba F{0.6f, 0.6f, 0.6f}, L{0.1f, 0.1f, 0.1f}, S{1, 0.4f, 0};

    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        for (gfx::TextRenderer* t : {&petitchiffrenoir, &petitchiffre, &minichiffre, &minichiffrenoir, &neuromoyen,
                                     &neuro, &doom, &neuroTitle})
            ASSERT_TRUE(gfx::text_load(*t, font, 12, gfx::Rgba::BLACK));
    }
    void SetUp() override {
        PlanFixture::SetUp();
        gfx::use_recorder();
        CouleurPlotFill = F;
        CouleurPlotLine = L;
        Color_plotline = 0.1f;
        CouleurFader = S;
        index_menus_lighting_plot = 0;
        index_edit_light_plot = false;
    }
    void TearDown() override {
        // The window and display settings back to their start values, for the tests after.
        CouleurPlotFill = gfx::Rgba(0.6f, 0.6f, 0.6f);
        CouleurPlotLine = gfx::Rgba::BLACK;
        Color_plotline = 0;
        Color_plotfill = 0.5f;
        index_menus_lighting_plot = 0;
        index_edit_light_plot = true;
        plot_window_x_size = 1024, plot_window_y_size = 750;
        position_plan_x = 230, position_plan_y = 50;
        plot_view_port_x = plot_view_port_y = 0;
        plot_quadrillage_size = 50;
        plot_grid_type = 0;
        alpha_grille = 0.5f;
        plot_index_show_levels = plot_index_show_levels_from_faders = true;
        for (bool& o : plot_show_options) o = false;
        orientation_plan_theatre = 0;
        alpha_plan = 1.0f;
        lock_background_proportions = 0;
        ratio_lock_plot_scale = 1.0f;
        taille_relative_plan_theatre[0] = taille_relative_plan_theatre[1] = 0;
        index_move_plot_view_port = plot_layer_mode = index_plot_send_to_mode = false;
        index_show_button_export = 0;
        plot_name_of_capture[0] = '\0';
        Name_of_plane_is[0] = '\0';
        gfx::bitmap_free(LightPlanBitmapMain);
        PlanFixture::TearDown();
    }
    static const gfx::DrawList& drawn() { return gfx::recorded(); }
    // The triangles the kit makes of one command (texts have none).
    static std::vector<gfx::detail::Vertex> triangles(const gfx::DrawCmd& c) {
        std::vector<gfx::detail::Vertex> v;
        if (c.kind != gfx::Kind::Text) gfx::detail::shape_triangles(v, drawn(), c);
        return v;
    }
    static std::vector<gfx::detail::Vertex> all_triangles() {
        std::vector<gfx::detail::Vertex> v;
        for (const gfx::DrawCmd& c : drawn().cmds) {
            const auto t = triangles(c);
            v.insert(v.end(), t.begin(), t.end());
        }
        return v;
    }
    static int count_colour(gfx::Rgba c) {
        int n = 0;
        for (const gfx::DrawCmd& d : drawn().cmds) n += d.kind != gfx::Kind::Text && d.color == c;
        return n;
    }
    static std::vector<const gfx::DrawCmd*> of_kind(gfx::Kind k) {
        std::vector<const gfx::DrawCmd*> out;
        for (const gfx::DrawCmd& d : drawn().cmds)
            if (d.kind == k) out.push_back(&d);
        return out;
    }
};

// The plan window at (WX, WY) with the focus, under synthetic mouse states.
class PlanWindowFixture : public PaintFixture {
  protected:
    static constexpr int WX = 100, WY = 200;

    void SetUp() override {
        PaintFixture::SetUp();
        window_focus_id = WINDOW_PLAN;
    }
    void TearDown() override {
        window_focus_id = 0;
        PaintFixture::TearDown();
    }
    static void paint() {
        gfx::recorder_clear();
        plan_window_pass_at(WX, WY, PassMode::painting);
    }
    // A fresh press at (x, y), then the click logic of that tick.
    static void press(int x, int y) {
        ui_mouse_override(true, x, y);
        original_posx = x, original_posy = y;
        mouse_button = 1;
        mouse_released = 0;
        plan_window_pass_at(WX, WY, PassMode::clicking);
    }
    // The button held while the pointer goes to (x, y), one tick.
    static void hold_at(int x, int y) {
        ui_mouse_override(true, x, y);
        plan_window_pass_at(WX, WY, PassMode::clicking);
    }
    // The mouse callback's release: it ends every plan drag.
    static void release() { my_callback(MOUSE_HOOK_LEFT_UP); }
    static void click(int x, int y) {
        press(x, y);
        release();
    }
};
