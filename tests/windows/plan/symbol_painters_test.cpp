// The symbol painters on the recording back end, read back through the kit's own triangles:
// every library type inside its extent, turned as one piece, in the plan's two greys and in the
// selection colour when selected; and the look of the few symbols with parts of their own.
#include <cmath>
#include <cstring>

#include "plan/painter_fixture.h"
#include "windows/plan/symbol_painters.h"

namespace {
constexpr float X0 = 400, Y0 = 300, SIZE = 2;

struct extent {
    float u0, u1, v0, v1;
};

// Where each type's drawing lies in symbol units at angle 0 (u right, v down).
extent extent_of(int type) {
    if (type <= 2) return {-20, 20, -20, 40};                  // PC
    if (type <= 5) return {-20, 20, -5, 40};                   // Fresnel teeth
    if (type <= 8) return {-20, 20, -40, 40};                  // profiles with marks inside
    if (type <= 14) return {-20, 20, -40, 48};                 // lamp box below
    if (type <= 24) return {-20, 20, -20, 40};                 // Par cans
    if (type <= 27) return {-30, 30, -20, 20};
    if (type <= 29) return {-40, 40, -40, 20};                 // BT
    switch (type) {
    case 30: return {-60, 60, -10, 10};
    case 31: return {-40, 40, -20, 20};
    case 32: return {-60, 60, -30, 30};
    case 33: return {-78, 49, -20, 40};                        // four Par lamps at u -58 .. 29
    case 34: return {-40, 40, -7.5f, 7.5f};
    case 35: return {-70, 70, -7.5f, 7.5f};
    case 36: return {-17.5f, 17.5f, -45, 53};
    case 37: return {-22.5f, 22.5f, -55, 63};
    case 38: return {-30, 30, -24, 20};
    case 39: return {-30, 30, -41.5f, 37.5f};
    case 40: return {-20, 20, -28, 20};
    case 41: return {-30, 30, -30, 30};
    case 42: return {-42.5f, 42.5f, -15, 15};
    case 43: return {-20, 20, -10, 10};
    case 44: return {-20, 20, -15, 15};
    case 45: case 46: return {-30, 30, -7.5f, 7.5f};
    case 47: return {-20, 26, -20, 20};
    case 48: return {-30, 30, -58.33f, 35};
    case 49: return {-20, 20, -41.67f, 25};
    case 50: return {-26, 26, -25, 29};
    case 51: return {-30, 60, -30, 30};
    case 52: return {-20, 20, -20, 20};
    case 53: case 54: case 55: return {-40, 40, -40, 40};
    case 56: return {-20, 20, -30, 30};
    case 57: return {-54, 54, -104, 66.67f};
    case 58: return {-70.67f, 70.67f, -204, 100};
    case 59: return {-100, 100, -10, 0};
    case 60: return {-34, 34, -124, 120};
    case 61: return {-29, 29, -50, 50};
    case 62: return {-29, 29, -150, 150};
    case 63: return {-29, 29, -25, 25};
    case 64: return {-19, 19, -50, 50};
    case 65: return {-19, 19, -150, 150};
    default: return {-19, 19, -15, 15};                         // 66
    }
}

class SymbolPainters : public PaintFixture {
  protected:
    static void paint(int type, float angle = 0, bool selected = false, float size = SIZE) {
        gfx::recorder_clear();
        symbol_is_selected[0][1] = selected;
        painter_of_symbol_type(type)(static_cast<int>(X0), static_cast<int>(Y0), size, angle, 1, 0);
    }
};

TEST_F(SymbolPainters, EveryTypeStaysInsideItsExtentInItsColours) {
    constexpr float tolerance = 1.0f; // half an outline's width and a truncated lamp centre
    for (int type = 0; type <= max_symbol_type; type++) {
        ASSERT_NE(painter_of_symbol_type(type), nullptr) << type;
        paint(type);
        const extent e = extent_of(type);
        const auto v = all_triangles();
        ASSERT_FALSE(v.empty()) << type;
        for (const auto& p : v) {
            EXPECT_GE(p.x, X0 + e.u0 * SIZE - tolerance) << "type " << type;
            EXPECT_LE(p.x, X0 + e.u1 * SIZE + tolerance) << "type " << type;
            EXPECT_GE(p.y, Y0 + e.v0 * SIZE - tolerance) << "type " << type;
            EXPECT_LE(p.y, Y0 + e.v1 * SIZE + tolerance) << "type " << type;
        }
        EXPECT_EQ(count_colour(S), 0) << "type " << type << " unselected";
        for (const gfx::DrawCmd& c : drawn().cmds)
            if (c.kind != gfx::Kind::Text) {
                EXPECT_TRUE(c.color == F || c.color == L) << "type " << type;
            }
        paint(type, 0, true);
        EXPECT_GT(count_colour(S), 0) << "type " << type << " selected";
    }
    EXPECT_EQ(painter_of_symbol_type(67), nullptr);
    EXPECT_EQ(painter_of_symbol_type(PLOT_EMPTY_SLOT), nullptr);
}

TEST_F(SymbolPainters, TheWholeSymbolTurnsCounterClockwiseBySixAndAHalfRadiansAnAngle) {
    for (int type : {0, 3, 11, 30, 41, 47, 51, 62}) {
        paint(type);
        const auto upright = all_triangles();
        paint(type, 0.1f);
        const auto turned = all_triangles();
        ASSERT_EQ(upright.size(), turned.size()) << type;
        for (size_t i = 0; i < upright.size(); i++) {
            const gfx::Point p = gfx::rotate_about({upright[i].x, upright[i].y}, {X0, Y0}, 0.65f);
            EXPECT_NEAR(p.x, turned[i].x, 0.05f) << "type " << type << " vertex " << i;
            EXPECT_NEAR(p.y, turned[i].y, 0.05f) << "type " << type << " vertex " << i;
        }
    }
    // A PC faces up at angle 0 and left at 0.242 (1.573 radians).
    for (const float angle : {0.0f, 0.242f}) {
        paint(0, angle);
        const auto slices = of_kind(gfx::Kind::Slice);
        ASSERT_EQ(slices.size(), 1u); // the front half disc
        for (const auto& p : triangles(*slices[0])) {
            if (angle == 0) EXPECT_LE(p.y, Y0 + 0.5f);
            else EXPECT_LE(p.x, X0 + 0.5f);
        }
        for (const gfx::Point& p : drawn().pts(*of_kind(gfx::Kind::Polygon)[0])) { // the body, behind the lamp
            if (angle == 0) EXPECT_GE(p.y, Y0 - 0.01f);
            else EXPECT_GE(p.x, X0 - 0.1f); // 1.573 radians is a little past a quarter turn
        }
    }
    // Angle 1.0 turns by 6.5 radians: 12.4 degrees past a whole turn.
    paint(0, 1.0f);
    EXPECT_FLOAT_EQ(of_kind(gfx::Kind::Slice)[0]->angle, -6.5f);
}

TEST_F(SymbolPainters, RowsOfPartsOffTheCentre) {
    // T8: eight circles on the u axis from -38.25 to 51, drawn last, in L even when selected.
    paint(30, 0, true);
    const auto circles = of_kind(gfx::Kind::EllipseOutline);
    ASSERT_EQ(circles.size(), 8u);
    for (int i = 0; i < 8; i++) {
        EXPECT_FLOAT_EQ(circles[i]->x, X0 + 12.75f * (i - 3) * SIZE);
        EXPECT_FLOAT_EQ(circles[i]->y, Y0);
        EXPECT_FLOAT_EQ(circles[i]->w, 7.5f * SIZE);
        EXPECT_EQ(circles[i]->color, L);
    }
    EXPECT_EQ(&drawn().cmds.back(), circles.back());
    // ACL: four Par lamps at u = -58, -29, 0, 29, on whole pixels; selected, every lamp's half disc in S.
    paint(33, 0, true, 0.7f);
    const auto lamps = of_kind(gfx::Kind::Slice);
    ASSERT_EQ(lamps.size(), 8u); // each lamp: its half disc in L, then in S
    for (int i = 0; i < 4; i++) {
        const gfx::DrawCmd& lamp = *lamps[2 * i];
        EXPECT_FLOAT_EQ(lamp.x, std::trunc(X0 + 29.0f * (i - 2) * 0.7f));
        EXPECT_EQ(lamp.color, L);
        EXPECT_EQ(lamps[2 * i + 1]->color, S);
    }
    // The overhead projector's circle turns with it: 20 units out, 0.8125 radians up from +u.
    paint(41, 0.25f);
    const gfx::DrawCmd& circle = *of_kind(gfx::Kind::EllipseOutline)[0];
    const gfx::Point centre = gfx::rotate_about({X0 + 13.756f * SIZE, Y0 - 14.516f * SIZE}, {X0, Y0}, 1.625f);
    EXPECT_NEAR(circle.x, centre.x, 0.05f);
    EXPECT_NEAR(circle.y, centre.y, 0.05f);
}

TEST_F(SymbolPainters, SelectedLooks) {
    // BT: body and a half disc of radius 36 in S inside a rim of L 4 units wide.
    paint(28, 0, true);
    const auto bt = of_kind(gfx::Kind::Slice);
    ASSERT_EQ(bt.size(), 2u);
    EXPECT_EQ(bt[0]->color, L);
    EXPECT_FLOAT_EQ(bt[0]->w, 40 * SIZE);
    EXPECT_EQ(bt[1]->color, S);
    EXPECT_FLOAT_EQ(bt[1]->w, 36 * SIZE);
    // A selected Blinder keeps its two discs in F, drawn over the S body.
    paint(31, 0, true);
    const auto& cmds = drawn().cmds;
    ASSERT_GE(cmds.size(), 2u);
    EXPECT_EQ(cmds[cmds.size() - 1].color, F);
    EXPECT_EQ(cmds[cmds.size() - 2].color, F);
    EXPECT_EQ(cmds[cmds.size() - 3].color, S);
    // A selected fog machine keeps its box outline in L, last.
    paint(52, 0, true);
    EXPECT_EQ(drawn().cmds.back().kind, gfx::Kind::PolygonOutline);
    EXPECT_EQ(drawn().cmds.back().color, L);
}

TEST_F(SymbolPainters, LettersAndTheDimmerCrossStayUpright) {
    for (const int type : {54, 55}) {
        paint(type, 0.3f, false, 0); // size 0: every primitive on the position, the letter at full size
        const gfx::DrawCmd* letter = gfx::find_text(drawn(), type == 54 ? "D" : "S");
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->x, X0 - 5);
        EXPECT_EQ(letter->y, Y0 + 5);
        for (const auto& p : all_triangles()) EXPECT_NEAR(std::hypot(p.x - X0, p.y - Y0), 0, 1.0f);
    }
    paint(53, 0.3f);
    const auto lines = of_kind(gfx::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0]->x, X0 - 16 * SIZE);
    EXPECT_FLOAT_EQ(lines[0]->y, Y0 - 16 * SIZE);
    EXPECT_FLOAT_EQ(lines[0]->x2, X0 + 16 * SIZE);
    EXPECT_FLOAT_EQ(lines[0]->y2, Y0 + 16 * SIZE);
    EXPECT_EQ(lines[0]->color, F);
}

TEST_F(SymbolPainters, IrisRingAndTheNeutralDrawing) {
    paint(47, 0, false, 0.3f); // a ring of 6 pixels outside, 3 inside
    const auto discs = of_kind(gfx::Kind::Ellipse);
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_FLOAT_EQ(discs[0]->w, 6);
    EXPECT_FLOAT_EQ(discs[1]->w, 3);

    // The library's own size, unscaled, unturned, never selected.
    global_symbol_size = 3;
    symbol_is_selected[0][0] = true;
    gfx::recorder_clear();
    EXPECT_EQ(plot_print_neutral_symbol(1, 200, 150), 0); // PC 1kw, size 0.5
    const auto half = of_kind(gfx::Kind::Slice);
    ASSERT_FALSE(half.empty());
    EXPECT_FLOAT_EQ(half[0]->w, 20 * 0.5f);
    EXPECT_FLOAT_EQ(half[0]->angle, 0);
    EXPECT_EQ(count_colour(S), 0);
    gfx::recorder_clear();
    plot_print_neutral_symbol(67, 200, 150);
    plot_print_neutral_symbol(PLOT_EMPTY_SLOT, 200, 150);
    EXPECT_TRUE(drawn().cmds.empty());
    global_symbol_size = 1;
    symbol_is_selected[0][0] = false;
}

} // namespace
