// The shape painters on the recording back end: colour patterns and fill styles of every kind,
// the selected look, the edit marks, the dotted lines through the kit's own geometry, curtain
// folds, polygon corners and texts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plan/painter_fixture.h"
#include "windows/plan/shape_painters.h"

namespace {
using gfx::Kind;
using gfx::Rgba;

constexpr float ALPHA = 0.7f;
constexpr Rgba YELLOW{1, 0.7f, 0}, RED{0.6f, 0, 0}, GREEN{0, 0.6f, 0};

class ShapePainters : public PaintFixture {
  protected:
    // Kind and colour of every command drawn, in order.
    static std::vector<std::pair<Kind, Rgba>> looks() {
        std::vector<std::pair<Kind, Rgba>> out;
        for (const gfx::DrawCmd& c : drawn().cmds) out.emplace_back(c.kind, c.color);
        return out;
    }
    static void edit_marks_on(int mode = 1) {
        index_edit_light_plot = true;
        index_menus_lighting_plot = mode;
    }
    static int crosses() {
        int n = 0;
        for (const gfx::DrawCmd& c : drawn().cmds) n += c.kind == Kind::Line && c.color == CouleurBlind;
        return n / 2;
    }
};

TEST_F(ShapePainters, FillStylesOfTheClosedKinds) {
    using Looks = std::vector<std::pair<Kind, Rgba>>;
    const Rgba f = F.WithAlpha(ALPHA), l = L.WithAlpha(ALPHA);
    struct Case {
        int pattern;
        bool selected;
        Looks rectangle, circle;
    };
    const Case cases[] = {
        // pattern 0: fill and outline; the rectangle's outline alone is opaque
        {0, false, {{Kind::Polygon, f}, {Kind::PolygonOutline, L}}, {{Kind::Circle, f}, {Kind::CircleOutline, l}}},
        {1, false, {{Kind::PolygonOutline, l}}, {{Kind::CircleOutline, l}}},
        {2, false, {{Kind::Polygon, l}}, {{Kind::Circle, l}}},
        {3, false, {{Kind::Polygon, f}}, {{Kind::Circle, f}}},
        {4, false, {}, {}},
        {5, false, {}, {}},
        {2, true, {{Kind::PolygonOutline, S}}, {{Kind::CircleOutline, S}}}, // the outline only, opaque
    };
    for (const Case& c : cases) {
        gfx::recorder_clear();
        plot_draw_rectangle(100, 100, 40, 20, 0.3f, ALPHA, c.pattern, c.selected);
        EXPECT_EQ(looks(), c.rectangle) << "rectangle, pattern " << c.pattern;
        gfx::recorder_clear();
        plot_draw_circle(100, 100, 15, ALPHA, c.pattern, c.selected);
        EXPECT_EQ(looks(), c.circle) << "circle, pattern " << c.pattern;
        gfx::recorder_clear();
        plot_draw_polygon(100, 100, 15, 0, 5, ALPHA, c.pattern, c.selected);
        Looks polygon = c.rectangle;
        for (auto& [kind, colour] : polygon)
            if (kind == Kind::PolygonOutline && c.pattern == 0) colour = l; // the polygon's outline takes the opacity
        EXPECT_EQ(looks(), polygon) << "polygon, pattern " << c.pattern;
    }
}

TEST_F(ShapePainters, LineColoursByPattern) {
    const Rgba bleu = CouleurBleuProcedure;
    const Rgba grey{0.1f, 0.1f, 0.1f};
    struct Case {
        int pattern;
        Rgba line, stippled;
    };
    const Case cases[] = {{0, L, grey}, {1, YELLOW, YELLOW}, {2, RED, RED}, {3, GREEN, GREEN},
                          {4, bleu, Rgba(0, 0.2f, 0.5f)}, {5, L, grey}, {9, L, grey}};
    for (const Case& c : cases) {
        gfx::recorder_clear();
        plot_draw_shape_line(0, 0, 100, 0, 2, ALPHA, c.pattern, false);
        plot_draw_shape_stripline(0, 0, 100, 0, 2, ALPHA, 1, c.pattern, false, true);
        plot_draw_shape_curtain(0, 0, 100, 0, 10, ALPHA, c.pattern, false);
        const auto& cmds = drawn().cmds;
        ASSERT_GE(cmds.size(), 3u);
        EXPECT_EQ(cmds[0].color, c.line.WithAlpha(ALPHA)) << c.pattern;
        EXPECT_EQ(cmds[1].kind, Kind::LineStipple);
        EXPECT_EQ(cmds[1].color, c.stippled.WithAlpha(ALPHA)) << c.pattern;
        for (size_t i = 2; i < cmds.size(); i++) EXPECT_EQ(cmds[i].color, c.line.WithAlpha(ALPHA)) << c.pattern;
    }
    // Selected: the whole line in the selection colour, the stippled one in its fixed orange.
    gfx::recorder_clear();
    plot_draw_shape_line(0, 0, 100, 0, 2, ALPHA, 2, true);
    plot_draw_shape_stripline(0, 0, 100, 0, 2, ALPHA, 1, 2, true, true);
    plot_draw_shape_curtain(0, 0, 100, 0, 10, ALPHA, 2, true);
    for (const gfx::DrawCmd& c : drawn().cmds) EXPECT_EQ(c.color, S);
}

TEST_F(ShapePainters, SlicesShadeOrFillByPattern) {
    struct Case {
        int pattern;
        Kind kind;
        Rgba from, to;
    };
    const Case cases[] = {{0, Kind::Slice2, F, L}, {1, Kind::Slice2, L, F}, {2, Kind::Slice, L, L}, {3, Kind::Slice, F, F}};
    for (const Case& c : cases) {
        gfx::recorder_clear();
        plot_draw_slice(50, 50, 50, 6.5f, 0.4f, ALPHA, c.pattern, false);
        ASSERT_EQ(drawn().cmds.size(), 1u) << c.pattern;
        const gfx::DrawCmd& d = drawn().cmds[0];
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.color, c.from.WithAlpha(ALPHA));
        if (c.kind == Kind::Slice2) {
            EXPECT_EQ(d.color2, c.to.WithAlpha(ALPHA));
        }
        EXPECT_FLOAT_EQ(d.w, 25); // a shape of size 10 is given radius 50 and drawn at half of it
        EXPECT_FLOAT_EQ(d.start, 0);
        EXPECT_FLOAT_EQ(d.sweep, 6.5f);
        EXPECT_FLOAT_EQ(d.angle, 0.4f);
    }
    for (const int pattern : {4, 5}) {
        gfx::recorder_clear();
        plot_draw_slice(50, 50, 50, 1, 0, ALPHA, pattern, false);
        EXPECT_TRUE(drawn().cmds.empty()) << pattern;
    }
    gfx::recorder_clear();
    plot_draw_slice(50, 50, 50, 1, 0, ALPHA, 4, true);
    ASSERT_EQ(drawn().cmds.size(), 1u);
    EXPECT_EQ(drawn().cmds[0].color, S);
}

// The on and off runs of a dotted line along x, in pixels from its start, over one pattern.
std::vector<int> dash_runs(const gfx::DrawCmd& c, float period) {
    std::vector<std::pair<float, float>> on;
    const auto v = PaintFixture::triangles(c);
    for (size_t i = 0; i + 6 <= v.size(); i += 6) { // one quad per lit step
        float a = v[i].x, b = v[i].x;
        for (size_t k = i; k < i + 6; k++) a = std::min(a, v[k].x), b = std::max(b, v[k].x);
        if (!on.empty() && std::fabs(on.back().second - a) < 0.01f) on.back().second = b;
        else on.emplace_back(a, b);
    }
    std::vector<int> runs;
    float at = 0;
    for (const auto& [a, b] : on) {
        if (a >= period) break;
        if (a > at) runs.push_back(static_cast<int>(std::lround(a - at))); // off
        runs.push_back(static_cast<int>(std::lround(b - a)));              // on
        at = b;
    }
    if (at < period) runs.push_back(static_cast<int>(std::lround(period - at)));
    return runs;
}

TEST_F(ShapePainters, TheFiveDashSequences) {
    struct Case {
        int stipple;
        float period;
        std::vector<int> runs; // on, off, on, off ...
    };
    const Case cases[] = {{0, 16, {1, 7, 1, 7}},
                          {1, 64, {4, 28, 4, 28}},
                          {2, 48, {6, 18, 15, 9}},
                          {3, 48, {9, 9, 3, 9, 9, 9}},
                          {4, 48, {24, 24}}};
    for (const Case& c : cases) {
        gfx::recorder_clear();
        plot_draw_shape_stripline(0, 10, 400, 10, 1, 1, c.stipple, 0, false, false);
        ASSERT_EQ(drawn().cmds.size(), 1u);
        EXPECT_EQ(dash_runs(drawn().cmds[0], c.period), c.runs) << "stipple " << c.stipple;
    }
}

TEST_F(ShapePainters, CurtainFolds) {
    // 2.5 folds' length: two folds spread over the whole segment, a gap between them.
    gfx::recorder_clear();
    plot_draw_shape_curtain(100, 100, 150, 100, 10, 1, 0, false);
    const auto folds = of_kind(Kind::Slice);
    ASSERT_EQ(folds.size(), 2u);
    EXPECT_FLOAT_EQ(folds[0]->x, 110);
    EXPECT_FLOAT_EQ(folds[1]->x, 135); // step 50 / 2
    EXPECT_FLOAT_EQ(folds[0]->angle, 3.14116f); // even folds bulge to the other side
    EXPECT_FLOAT_EQ(folds[1]->angle, 0);
    EXPECT_FLOAT_EQ(folds[0]->sweep, 3.14116f);
    // Radius 0, or shorter than a fold: no folds, but the marks in edit mode.
    edit_marks_on();
    for (const float radius : {0.0f, 30.0f, NAN}) {
        gfx::recorder_clear();
        plot_draw_shape_curtain(100, 100, 150, 100, radius, 1, 0, false);
        EXPECT_TRUE(of_kind(Kind::Slice).empty()) << radius;
        EXPECT_EQ(crosses(), 2) << radius;
        EXPECT_EQ(of_kind(Kind::RectOutline).size(), 1u) << "the end handle";
    }
    // A long curtain of tiny folds is capped, so that a frame cannot stall.
    gfx::recorder_clear();
    plot_draw_shape_curtain(0, 0, 100000, 0, 0.1f, 1, 0, false);
    EXPECT_EQ(of_kind(Kind::Slice).size(), static_cast<size_t>(CURTAIN_MOST_FOLDS));
}

TEST_F(ShapePainters, PolygonCorners) {
    gfx::recorder_clear();
    plot_draw_polygon(100, 100, 20, 0, 4, 1, 1, false);
    const auto& square = *of_kind(Kind::PolygonOutline)[0];
    const auto corners = drawn().pts(square);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[0].x, 100, 1e-4);
    EXPECT_NEAR(corners[0].y, 120, 1e-4); // corner 0 straight below the centre
    EXPECT_NEAR(corners[1].x, 100 + 20 * std::sin(6.28232f / 4), 1e-4);
    // Two corners make a segment, none make nothing; a show's count is held to 20.
    gfx::recorder_clear();
    plot_draw_polygon(100, 100, 20, 0, 2, 1, 1, false);
    EXPECT_EQ(drawn().pts(*of_kind(Kind::PolygonOutline)[0]).size(), 2u);
    for (const int n : {0, -3}) {
        gfx::recorder_clear();
        plot_draw_polygon(100, 100, 20, 0, n, 1, 0, false);
        EXPECT_TRUE(drawn().cmds.empty()) << n;
    }
    gfx::recorder_clear();
    plot_draw_polygon(100, 100, 20, 0, 100000, 1, 1, false);
    EXPECT_EQ(drawn().pts(*of_kind(Kind::PolygonOutline)[0]).size(), static_cast<size_t>(POLYGON_MOST_CORNERS));
}

TEST_F(ShapePainters, TextsAndTheirBox) {
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz1234";
    gfx::recorder_clear();
    plot_draw_text(50, 60, 99, 3, thirty.c_str(), 0.2f, true);
    const gfx::DrawCmd* t = gfx::find_text(drawn(), thirty.substr(0, 25));
    ASSERT_NE(t, nullptr) << "the first 25 characters";
    EXPECT_EQ(t->font, petitchiffrenoir.font);
    const auto box = of_kind(Kind::RectOutline);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0]->color, CouleurBlind);
    EXPECT_FLOAT_EQ(box[0]->y, 60 - petitchiffrenoir.Height());
    EXPECT_FLOAT_EQ(box[0]->w, petitchiffrenoir.Width(thirty.substr(0, 25)));
    for (const int font : {14, -1}) {
        gfx::recorder_clear();
        plot_draw_text(50, 60, 10, font, "JARDIN", 1, false);
        EXPECT_TRUE(drawn().cmds.empty()) << font;
    }
}

TEST_F(ShapePainters, EditMarks) {
    const auto all_kinds = [] {
        plot_draw_shape_line(0, 0, 50, 0, 1, 1, 0, false);
        plot_draw_shape_stripline(0, 20, 50, 20, 1, 1, 0, 0, false, true);
        plot_draw_shape_curtain(0, 40, 50, 40, 5, 1, 0, false);
        plot_draw_rectangle(100, 100, 10, 10, 0, 1, 0, false);
        plot_draw_circle(150, 100, 10, 1, 0, false);
        plot_draw_slice(200, 100, 10, 1, 0, 1, 0, false);
        plot_draw_polygon(250, 100, 10, 0, 5, 1, 0, false);
        plot_draw_text(300, 100, 10, 3, "T", 1, false);
    };
    struct Case {
        bool editing;
        int mode;
        int crosses;
    };
    // Three line kinds with two crosses each, five closed kinds and the text with one;
    // outside SHAPES only the rectangle keeps its cross.
    const Case cases[] = {{true, 1, 11}, {true, 2, 1}, {true, 4, 1}, {false, 1, 0}};
    for (const Case& c : cases) {
        index_edit_light_plot = c.editing;
        index_menus_lighting_plot = c.mode;
        gfx::recorder_clear();
        all_kinds();
        EXPECT_EQ(crosses(), c.crosses) << c.editing << " mode " << c.mode;
    }
    // The end handle: filled while this line's end is held; a selected dotted line's always.
    edit_marks_on();
    const auto handle_alpha = [] { return of_kind(Kind::Rect)[0]->color.a; };
    for (const bool held : {false, true}) {
        handle_selected_for_line_editing = held;
        gfx::recorder_clear();
        plot_draw_shape_line(0, 0, 50, 0, 1, 1, 0, true);
        EXPECT_EQ(handle_alpha(), held ? 1.0f : 0.0f);
        gfx::recorder_clear();
        plot_draw_shape_stripline(0, 0, 50, 0, 1, 1, 0, 0, true, true);
        EXPECT_EQ(handle_alpha(), 1.0f);
    }
    handle_selected_for_line_editing = 0;
    gfx::recorder_clear();
    plot_draw_shape_stripline(0, 0, 50, 0, 1, 1, 0, 0, false, false); // the grid's lines have none
    EXPECT_EQ(crosses(), 0);
}

} // namespace
