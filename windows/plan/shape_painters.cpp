// The shape painters of the stage plan: lines, dotted lines, curtains, rectangles, circles,
// slices, polygons and texts, with their colour patterns, selected look and edit marks. Main
// thread; what they read besides their arguments comes from current_paint_state().
#include "windows/plan/shape_painters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "windows/plan/plan_paint.h"
#include "core/tables/ui.h"

namespace {
using gfx::Point;

// Half of FULL_TURN, in radians. It serves both as the sweep of a curtain fold and as the offset
// that turns odd and even folds to opposite sides.
constexpr float HALF_DISC = 3.14116f; // a curtain fold's sweep
constexpr float FULL_TURN = 6.28232f; // the polygon's corner spacing is this over the count
constexpr gfx::Rgba STIPPLE_SELECTED{1, 0.4f, 0, 1};

// GL line stipple factor and pattern of the five dotted kinds.
struct stipple_pattern {
    // In GL each pattern bit covers this many pixels, so the pattern repeats after 16 times the
    // factor. 0x0101 with factor 1 gives a dot every 8 pixels, and with factor 4 a 4-pixel dash
    // every 32.
    int factor;
    uint16_t bits;
};
// The index is the stipple argument of plot_draw_shape_stripline, which clamps it to 0..4. The
// order is therefore part of what a stippled kind looks like: kind 2 takes entry 0 and kind 6
// takes entry 4.
constexpr stipple_pattern stipples[5] = {{1, 0x0101}, {4, 0x0101}, {3, 0x1F03}, {3, 0x1C47}, {3, 0x00FF}};

// Both conditions are needed: the editing switch alone is not enough. The rectangle does not use
// this test for its cross.
bool marks_shown(const plan_paint_state& st) { return st.editing && st.mode == 1; }

// The point is the middle of the cross, whose arms reach 5 pixels diagonally to each side.
void cross(float x, float y) {
    gfx::line(x - 5, y - 5, x + 5, y + 5, CouleurBlind, 1);
    gfx::line(x + 5, y - 5, x - 5, y + 5, CouleurBlind, 1);
}

// The marks of a line kind: a cross on P1, the end handle square (filled while held) and a
// cross on P2.
void line_marks(const plan_paint_state& st, float x1, float y1, float x2, float y2, bool handle_filled) {
    cross(x1, y1);
    // An unheld handle is still filled, but with alpha 0, so what lies under the square stays
    // visible and just the outline drawn next shows.
    gfx::rect_fill(x2 - 5, y2 - 5, 10, 10, st.line.WithAlpha(handle_filled ? 1.0f : 0.0f));
    gfx::rect_outline(x2 - 5, y2 - 5, 10, 10, st.line, 0, 1);
    cross(x2, y2);
}

// The colour of the curtain and the plain line by pattern.
gfx::Rgba line_colour(const plan_paint_state& st, int pattern, float opacity) {
    switch (pattern) {
    case 1: return CouleurYellowFgroup.WithAlpha(opacity);
    case 2: return CouleurRed.WithAlpha(opacity);
    case 3: return CouleurGreen.WithAlpha(opacity);
    case 4: return CouleurBleuProcedure.WithAlpha(opacity);
    // Pattern 0 and any number outside 1..4 end here, so a line with an odd pattern still appears,
    // in the plan's line colour.
    default: return st.line.WithAlpha(opacity);
    }
}

// The dotted lines use fixed colours, the grey built from the line grey setting.
gfx::Rgba stipple_colour(const plan_paint_state& st, int pattern, float opacity) {
    // The numbering matches line_colour, so the same pattern number must stay the same family of
    // colour in both functions.
    switch (pattern) {
    case 1: return {1, 0.7f, 0, opacity};
    case 2: return {0.6f, 0, 0, opacity};
    case 3: return {0, 0.6f, 0, opacity};
    case 4: return {0, 0.2f, 0.5f, opacity};
    default: return {st.line_grey, st.line_grey, st.line_grey, opacity};
    }
}

// Fill style of the closed kinds, drawn by fill and outline callbacks.
template <class Fill, class Outline>
void closed_body(const plan_paint_state& st, int pattern, float opacity, bool selected, Fill fill,
                 Outline outline, bool opaque_outline) {
    // Selection is decided before the pattern. A shape with pattern 2 or 3, which has no outline
    // otherwise, becomes an outline when selected, and its opacity is ignored so that a faint
    // shape can still be seen.
    if (selected) {
        outline(CouleurFader);
        return;
    }
    switch (pattern) {
    case 0:
        fill(st.fill.WithAlpha(opacity));
        // The rectangle passes opaque_outline as true: at opacity 0.2 its fill fades while its
        // outline keeps the full line colour. Circles and polygons pass false and fade as a whole.
        outline(opaque_outline ? st.line : st.line.WithAlpha(opacity));
        break;
    case 1: outline(st.line.WithAlpha(opacity)); break;
    case 2: fill(st.line.WithAlpha(opacity)); break;
    case 3: fill(st.fill.WithAlpha(opacity)); break;
    default: break;
    }
}

const gfx::TextRenderer* shape_font(int font) {
    // The position in this list is the font number, so reordering it changes the look of existing
    // texts. NB_SHAPE_FONTS must grow with it, and the edition panel takes its highest font from
    // that same constant.
    const gfx::TextRenderer* const fonts[NB_SHAPE_FONTS] = {
        &minichiffrenoir, &minichiffre,       &minichiffrerouge, &petitchiffrenoir,
        &petitchiffre,    &petitchiffrerouge, &petitdoomInspekt, &neuromoyen,
        &neuro,           &petitdoomblanc,    &doomblanc,        &doom,
        &doomrouge,       &neuroTitle};
    // An unknown number gives null, which plot_draw_text must test before printing.
    return font >= 0 && font < NB_SHAPE_FONTS ? fonts[font] : nullptr;
}

// NaN and both infinities become 0, so one bad value cannot spread through the coordinates
// computed from it.
float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

} // namespace

int plot_draw_shape_line(int x1, int y1, int x2, int y2, float width, float opacity, int pattern,
                         bool selected) {
    const plan_paint_state st = current_paint_state();
    gfx::line(x1, y1, x2, y2, selected ? CouleurFader : line_colour(st, pattern, opacity),
              finite_or_zero(width));
    // The end handle is solid when this line is selected and a line end is being held; other lines
    // keep an empty handle.
    if (marks_shown(st)) line_marks(st, x1, y1, x2, y2, st.holding_line_end && selected);
    return 0;
}

int plot_draw_shape_stripline(float x1, float y1, float x2, float y2, float width, float opacity, int stipple,
                              int pattern, bool selected, bool marks) {
    const plan_paint_state st = current_paint_state();
    const stipple_pattern p = stipples[std::clamp(stipple, 0, 4)];
    gfx::line_stipple(x1, y1, x2, y2, selected ? STIPPLE_SELECTED : stipple_colour(st, pattern, opacity),
                      finite_or_zero(width), p.factor, p.bits);
    if (marks && marks_shown(st)) line_marks(st, x1, y1, x2, y2, selected);
    return 0;
}

int plot_draw_shape_curtain(int x1, int y1, int x2, int y2, float fold_radius, float opacity, int pattern,
                            bool selected) {
    const plan_paint_state st = current_paint_state();
    const float dx = static_cast<float>(x2 - x1), dy = static_cast<float>(y2 - y1);
    const float length = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx), r = fold_radius;
    // A radius of 0 (or none) would make endless folds: no folds at all, only the marks.
    const float folds = r > 0 && std::isfinite(r) ? std::floor(length / (2 * r)) : 0;
    // The limit is applied while the count is still a float, because converting a float beyond the
    // int range is undefined. A length of 150 with a radius of 12 gives floor(6.25), so 6 folds.
    const int n = static_cast<int>(std::min(folds, static_cast<float>(CURTAIN_MOST_FOLDS)));
    if (n > 0) {
        const gfx::Rgba c = selected ? CouleurFader : line_colour(st, pattern, opacity);
        // The step is the length over the count, not the diameter, which spreads the remainder
        // between the folds. With length 150 and radius 12 the step is 25 against a diameter of
        // 24, and the centres lie at 12, 37 and so on to 137. The test on n above also keeps this
        // division from being by zero.
        const float sx = dx / n, sy = dy / n;
        const float cx0 = x1 + r * std::cos(a), cy0 = y1 + r * std::sin(a);
        for (int i = 0; i < n; i++) {
            const float turn = i % 2 == 0 ? a + HALF_DISC : a; // folds bulge to either side in turn
            gfx::ellipse_slice(cx0 + i * sx, cy0 + i * sy, r, r, 0, HALF_DISC, c, turn);
        }
    }
    if (marks_shown(st)) line_marks(st, x1, y1, x2, y2, st.holding_line_end && selected);
    return 0;
}

int plot_draw_rectangle(int x, int y, float w, float h, float angle, float opacity, int pattern,
                        bool selected) {
    const plan_paint_state st = current_paint_state();
    w = finite_or_zero(w), h = finite_or_zero(h), angle = finite_or_zero(angle);
    const Point pivot{static_cast<float>(x), static_cast<float>(y)};
    // The corners follow the perimeter, which keeps the outline from crossing itself. They are
    // laid out unrotated around the centre, then turned in place about it.
    Point corners[4] = {
        {x - w / 2, y - h / 2}, {x - w / 2, y + h / 2}, {x + w / 2, y + h / 2}, {x + w / 2, y - h / 2}};
    for (Point& p : corners) p = gfx::rotate_about(p, pivot, angle);
    closed_body(
        st, pattern, opacity, selected, [&](gfx::Rgba c) { gfx::polygon_fill(corners, c); },
        [&](gfx::Rgba c) { gfx::polygon_outline(corners, c, 1); }, true);
    // The rectangle shows its cross in every mode while editing.
    if (st.editing) cross(x, y);
    return 0;
}

int plot_draw_circle(int x, int y, float radius, float opacity, int pattern, bool selected) {
    const plan_paint_state st = current_paint_state();
    radius = finite_or_zero(radius);
    closed_body(
        st, pattern, opacity, selected, [&](gfx::Rgba c) { gfx::circle_fill(x, y, radius, c); },
        [&](gfx::Rgba c) { gfx::circle_outline(x, y, radius, c, 1); }, false);
    if (marks_shown(st)) cross(x, y);
    return 0;
}

int plot_draw_slice(int x, int y, float radius, float sweep, float angle, float opacity, int pattern,
                    bool selected) {
    const plan_paint_state st = current_paint_state();
    // The halving makes the given radius act as a diameter: 40 here is as large as a circle
    // painted with 20.
    const float r = finite_or_zero(radius) / 2;
    sweep = finite_or_zero(sweep), angle = finite_or_zero(angle);
    if (selected) {
        gfx::ellipse_slice(x, y, r, r, 0, sweep, CouleurFader, angle);
    } else {
        // A slice does not go through closed_body. Patterns 0 and 1 hand both colours to
        // ellipse_slice2 in opposite order, while 2 and 3 use a single colour.
        const gfx::Rgba line = st.line.WithAlpha(opacity), fill = st.fill.WithAlpha(opacity);
        switch (pattern) {
        case 0: gfx::ellipse_slice2(x, y, r, r, 0, sweep, fill, line, angle); break;
        case 1: gfx::ellipse_slice2(x, y, r, r, 0, sweep, line, fill, angle); break;
        case 2: gfx::ellipse_slice(x, y, r, r, 0, sweep, line, angle); break;
        case 3: gfx::ellipse_slice(x, y, r, r, 0, sweep, fill, angle); break;
        default: break;
        }
    }
    if (marks_shown(st)) cross(x, y);
    return 0;
}

int plot_draw_polygon(int x, int y, float radius, float angle, int corners, float opacity, int pattern,
                      bool selected) {
    const plan_paint_state st = current_paint_state();
    radius = finite_or_zero(radius), angle = finite_or_zero(angle);
    // The clamp keeps the loop inside pts whatever the caller passes, and turns a negative count
    // into 0.
    const int n = std::clamp(corners, 0, POLYGON_MOST_CORNERS);
    Point pts[POLYGON_MOST_CORNERS];
    const Point pivot{static_cast<float>(x), static_cast<float>(y)};
    // With 4 corners and radius 40 the offsets are about (0, 40), (40, 0), (0, -40) and (-40, 0)
    // before the rotation, y growing downwards. With a count of 0 the loop does not run, so
    // nothing is divided by zero.
    for (int i = 0; i < n; i++) {
        // Corner 0 straight below the centre.
        const float t = i * FULL_TURN / n;
        pts[i] = gfx::rotate_about({x + radius * std::sin(t), y + radius * std::cos(t)}, pivot, angle);
    }
    // The view covers just the corners computed above, not the whole array.
    const std::span<const Point> poly(pts, static_cast<size_t>(n));
    if (n > 0)
        closed_body(
            st, pattern, opacity, selected, [&](gfx::Rgba c) { gfx::polygon_fill(poly, c); },
            [&](gfx::Rgba c) { gfx::polygon_outline(poly, c, 1); }, false);
    if (marks_shown(st)) cross(x, y);
    return 0;
}

int plot_draw_text(int x, int y, int, int font, const char* text, float, bool selected) {
    const plan_paint_state st = current_paint_state();
    const gfx::TextRenderer* r = shape_font(font);
    // An unknown font or a null text prints nothing, but the edit cross below still appears, so
    // the shape can be found on the plan.
    if (r && text) {
        // strnlen stops at the limit, so a longer or unterminated text is read no further than 25
        // characters.
        const std::string_view shown(text, strnlen(text, SHAPE_TEXT_SHOWN));
        r->Print(shown, static_cast<float>(x), static_cast<float>(y));
        if (selected) {
            // The frame is measured on the shortened text, and it rises from y because y is its
            // bottom edge.
            const float w = r->Width(shown), h = r->Height();
            gfx::rect_outline(static_cast<float>(x), y - h, w, h, CouleurBlind, 0, 1);
        }
    }
    if (marks_shown(st)) cross(x, y);
    return 0;
}
