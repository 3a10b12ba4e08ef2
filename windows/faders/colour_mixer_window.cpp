// The colour mixer window (902): the hue ring and the shaded triangle, the mode, role, paste,
// AFFECT TO DOCK and preset buttons, the wheel's MIDI out and catch-up, and the gel list. One
// pass: painting and the picker in the main thread, clicking in the fast input tick. The
// picker works on an image of its own (315 x 550, centre (157, 275)) from which it reads the
// colours back: the ring is drawn into it once, the triangle whenever its hue changes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "control/midi_assign.h"
#include "ui/midi_widgets.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "faders/colour.h"
#include "core/tables/faders.h"
#include "windows/faders/window_parts.h"
#include "windows/faders/windows.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "control/midi_feedback.h"
#include "ui/panel.h"

using namespace fader_window;

namespace {

// Two renderings of one wheel live here. trichro_back_buffer keeps a private image, turns presses
// or MIDI on the ring into a hue, shades the triangle with it, then reads the chosen pixel back as
// the picked colour. colour_mixer_pass draws the visible wheel, buttons and gel list from the same
// geometry. They meet through globals: the hue r_pick, v_pick, b_pick, the ring cursor, and
// picker_x, picker_y, an offset from the centre that fits both image and screen. Within the picker
// the order counts: ring, hue, triangle, then the pixel read.
constexpr float HALF_TURN_DEGREES = 3.14116f / 180.0f; // the wheel's own pi
// One full turn, 2 x 3.14116, divided by 127, so MIDI 0 and 127 both land on the ring's starting
// angle. An angle of 3.1 gives 62.67 steps and is sent as 62.
constexpr double RADIANS_PER_MIDI_STEP = 0.049467086614173233;
constexpr int RING_OUT = 16, RING_IN = 16; // the band spans r - 16 .. r + 16
// Offsets from the wheel centre: the top side runs 90 either way at 50 above, the foot is 100
// below. The top corners are about 103 from the centre, so with r = 125 the triangle fits inside
// the ring's inner edge at 109.
constexpr int TRIANGLE_DX = 90, TRIANGLE_TOP = -50, TRIANGLE_FOOT = 100;
constexpr int GRAB = 16; // ring points within 16 pixels take the press

// Three ints with no padding between them, which lets draw_triangle compare colours with memcmp.
struct Rgb {
    int r, g, b;
};

// Full saturation and value, 0..255 components rounded, as the drawing library's conversion.
Rgb hue_rgb(float h) {
    // Hue becomes a sector 0..5 plus a fraction. 90 degrees gives 1.5: sector 1, fraction 0.5, up
    // and down both 128, hence {128, 255, 0}.
    h = std::fmod(h, 360.0f) / 60.0f;
    // A tiny negative hue plus 6 can round to exactly 6.0f, which is why sector 6 shares the case
    // of sector 0.
    if (h < 0) h += 6.0f;
    const int i = static_cast<int>(h);
    const float f = h - i;
    const float v = 255.0f, y = 255.0f * f;
    const int full = static_cast<int>(v + 0.5f), up = static_cast<int>(y + 0.5f),
              down = static_cast<int>(v - y + 0.5f);
    switch (i) {
    case 0:
    case 6: return {full, up, 0};
    case 1: return {down, full, 0};
    case 2: return {0, full, up};
    case 3: return {0, down, full};
    case 4: return {up, 0, full};
    default: return {full, 0, down};
    }
}

// ---- the picker's image ----
class PickerImage {
public:
    static constexpr int W = 315, H = 550;
    void clear() { pixels_.fill(0); }
    void put(int x, int y, Rgb c) {
        // Points outside the image are dropped, so line, disc and triangle need no clipping of
        // their own. Pixels are stored row by row and packed as 0xRRGGBB, the form unpack takes
        // apart.
        if (x >= 0 && x < W && y >= 0 && y < H) pixels_[y * W + x] = (c.r << 16) | (c.g << 8) | c.b;
    }
    // The pixel as 0xRRGGBB, or -1 outside the image.
    int get(int x, int y) const { return x >= 0 && x < W && y >= 0 && y < H ? pixels_[y * W + x] : -1; }
    // Integer line stepping: err tracks the distance from the ideal line and decides at each pixel
    // whether x, y or both advance. Both end points are drawn, and equal end points give one
    // pixel.
    void line(int x0, int y0, int x1, int y1, Rgb c) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1,
                  sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            put(x0, y0, c);
            if (x0 == x1 && y0 == y1) return;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    // Tests each pixel of the enclosing square against the squared radius, the rim included.
    void disc(int cx, int cy, int radius, Rgb c) {
        for (int y = -radius; y <= radius; y++)
            for (int x = -radius; x <= radius; x++)
                if (x * x + y * y <= radius * radius) put(cx + x, cy + y, c);
    }
    // Gouraud: each component is the barycentric mix of the three corners' components.
    void triangle(const int (&p)[3][2], const Rgb (&c)[3]) {
        const int x0 = std::min({p[0][0], p[1][0], p[2][0]}), x1 = std::max({p[0][0], p[1][0], p[2][0]});
        const int y0 = std::min({p[0][1], p[1][1], p[2][1]}), y1 = std::max({p[0][1], p[1][1], p[2][1]});
        // Twice the signed area. Dividing the weights by it cancels the sign, so the corners may
        // come in either winding order. Corners in a line give 0, and returning there avoids a
        // division by zero.
        const double area = edge(p[0], p[1], p[2][0], p[2][1]);
        if (area == 0) return;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) {
                // Each weight is the share of the corner opposite that side, and the three add up
                // to 1. Halfway along the picker's top side they are 0.5, 0.5 and 0: black and
                // white mix to 127.5, stored as 128 in each component.
                const double w0 = edge(p[1], p[2], x, y) / area, w1 = edge(p[2], p[0], x, y) / area,
                             w2 = edge(p[0], p[1], x, y) / area;
                // A negative weight means the pixel lies beyond that side. Weights of 0 pass, so
                // the sides themselves are painted.
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                put(x, y,
                    {mix(w0, w1, w2, c[0].r, c[1].r, c[2].r), mix(w0, w1, w2, c[0].g, c[1].g, c[2].g),
                     mix(w0, w1, w2, c[0].b, c[1].b, c[2].b)});
            }
    }

private:
    static double edge(const int (&a)[2], const int (&b)[2], int x, int y) {
        // The cross product of side a-b with a-to-point: its sign tells the side of the line, its
        // size is twice the area of the triangle they form.
        return static_cast<double>(b[0] - a[0]) * (y - a[1]) - static_cast<double>(b[1] - a[1]) * (x - a[0]);
    }
    static int mix(double w0, double w1, double w2, int a, int b, int c) {
        // Adding 0.5 before the cast rounds to nearest, which holds because triangle has already
        // skipped negative weights.
        return static_cast<int>(w0 * a + w1 * b + w2 * c + 0.5);
    }
    // 173,250 ints, too large to place on a stack lightly; the one instance is the static in
    // picker_image.
    std::array<int, W * H> pixels_{};
};

PickerImage& picker_image() {
    static PickerImage image;
    return image;
}

// The ring never changes for a centre and radius: it is drawn once into the picker's image.
// The triangle covers the same pixels whatever its colours, so it is drawn again only when its
// corners or colours change: an idle screen no longer copies and shades the image every frame.
bool triangle_stale = true;

void draw_ring(int cx, int cy, int r) {
    static int drawn_cx = -1, drawn_cy = -1, drawn_r = -1;
    // The same centre and radius mean the ring is already in the image. The -1 starting values let
    // the first real call through.
    if (cx == drawn_cx && cy == drawn_cy && r == drawn_r) return;
    PickerImage& image = picker_image();
    // A new centre would otherwise leave the old ring behind. This also wipes the triangle.
    image.clear();
    // Rays go from the centre outwards every 0.4 degrees. At the outer radius of 141 neighbours
    // are about 0.98 pixel apart, close enough to leave no holes in the band that hue_from_image
    // reads.
    for (float h = 0; h < 360.0f; h += 0.4f) {
        const int x1 = static_cast<int>(cx + std::cos(h * HALF_TURN_DEGREES) * (r + RING_OUT));
        const int y1 = static_cast<int>(cy + std::sin(h * HALF_TURN_DEGREES) * (r + RING_OUT));
        image.line(cx, cy, x1, y1, hue_rgb(h));
    }
    // Blacks out the inner part of the rays, leaving the band and a clean ground for the triangle.
    image.disc(cx, cy, r - RING_IN, {0, 0, 0});
    drawn_cx = cx, drawn_cy = cy, drawn_r = r;
    // If just the radius changed, the corners and colours would still match the saved ones, and
    // draw_triangle would skip a triangle that has been erased.
    triangle_stale = true;
}

// The parameters are references to arrays, so sizeof covers the whole array; as plain pointers
// they would compare and copy a few bytes.
void draw_triangle(const int (&corners)[3][2], const Rgb (&colours)[3]) {
    static int drawn_corners[3][2];
    static Rgb drawn_colours[3];
    // The stale flag is tested first because the saved arrays start as zeros and mean nothing
    // until one triangle has been drawn.
    if (!triangle_stale && std::memcmp(corners, drawn_corners, sizeof corners) == 0 &&
        std::memcmp(colours, drawn_colours, sizeof colours) == 0)
        return;
    picker_image().triangle(corners, colours);
    std::memcpy(drawn_corners, corners, sizeof corners);
    std::memcpy(drawn_colours, colours, sizeof colours);
    triangle_stale = false;
}

Rgb unpack(int c) { return {(c >> 16) & 255, (c >> 8) & 255, c & 255}; }

// Makes the ring pixel the current hue, which trichro_back_buffer then uses for the triangle's
// foot corner. The point is in image coordinates; outside the image the previous hue stays.
void hue_from_image(int x, int y) {
    const int c = picker_image().get(x, y);
    if (c < 0) return;
    const Rgb rgb = unpack(c);
    r_pick = rgb.r, v_pick = rgb.g, b_pick = rgb.b;
}

// Multiplies the pointer's orientation against the three sides, taken in one direction round.
// Inside, each is -1 and the product is -1. At (-80, 50) from the centre the left side gives +1
// and the others -1, so the product is +1 and the point is refused.
bool inside_triangle(int x, int y, int mx, int my) {
    const double px = mx, py = my;
    const int product =
        CounterClockWise(px, py, x - TRIANGLE_DX, y + TRIANGLE_TOP, x, y + TRIANGLE_FOOT) *
        CounterClockWise(px, py, x, y + TRIANGLE_FOOT, x + TRIANGLE_DX, y + TRIANGLE_TOP) *
        CounterClockWise(px, py, x + TRIANGLE_DX, y + TRIANGLE_TOP, x - TRIANGLE_DX, y + TRIANGLE_TOP);
    // The product alone is also negative in the wedges beyond each corner, where two signs flip.
    // The bounding box rejects those, so both tests are needed. Its strict comparisons leave the
    // top side itself out.
    return product <= 0 && mx > x - TRIANGLE_DX && mx < x + TRIANGLE_DX && my > y + TRIANGLE_TOP &&
           my < y + TRIANGLE_FOOT;
}

} // namespace

// Gives the turn from point 1 to point 2 as seen from point 0: 1 when the cross product is
// positive, -1 when negative. On a common line it is -1 if point 0 lies between the others, 1 if
// point 2 is farther away than point 1, and 0 otherwise.
int CounterClockWise(double x0, double y0, double x1, double y1, double x2, double y2) {
    // Differences below a millionth count as zero, so rounding noise doesn't decide the sign.
    auto small = [](double v) { return std::fabs(v) < 1e-6 ? 0.0 : v; };
    const double d1x = small(x1 - x0), d1y = small(y1 - y0), d2x = small(x2 - x0), d2y = small(y2 - y0);
    if (d1x * d2y > d1y * d2x) return 1;
    if (d1y * d2x > d1x * d2y) return -1;
    if (d1x * d2x < 0 || d1y * d2y < 0) return -1;
    if (d1x * d1x + d1y * d1y < d2x * d2x + d2y * d2y) return 1;
    return 0;
}

// cx, cy is the wheel centre in the picker's image, while xtrichro_window, ytrichro_window is the
// centre on screen. Offsets from the centre carry over between the two. The result is 0 on every
// path.
int trichro_back_buffer(int cx, int cy, int r, int /*w*/) {
    // Must come first: the hue is read from ring pixels further down.
    draw_ring(cx, cy, r);
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    // Ring: every ring point near the pointer applies in turn, so the largest angle wins.
    for (float a = 0; a < COLOR_WHEEL_TURN; a += 0.1f) {
        // The point on the middle of the band at this angle. At r = 125 successive points are
        // about 12.5 pixels apart, less than the reach of GRAB, so one press usually matches
        // several of them.
        const float vx = std::cos(a) * r, vy = std::sin(a) * r;
        if (mouse_button != 1 || !window_has_focus(WINDOW_COLOUR_MIXER)) break;
        if (!(mx > xtrichro_window + vx - GRAB && mx < xtrichro_window + vx + GRAB &&
              my > ytrichro_window + vy - GRAB && my < ytrichro_window + vy + GRAB))
            continue;
        angle_snap = a;
        position_curseur_hue_x = xtrichro_window + vx;
        position_curseur_hue_y = ytrichro_window + vy;
        // Same offset as the cursor just set, but from the image centre, since the colour comes
        // from the image and not from the screen.
        hue_from_image(static_cast<int>(cx + vx), static_cast<int>(cy + vy));
        stock_etat_picker_dans_dockcolor(dock_color_selected);
        do_colors();
        // Keeps the wheel's MIDI level in step with the mouse, by the inverse of the conversion
        // the MIDI branch uses.
        set_midi_value_with_feedback(MIDI_COLOUR_WHEEL, static_cast<int>(a / RADIANS_PER_MIDI_STEP));
        // Asks for the pixel read at the end of this same call, after the triangle has been shaded
        // with the new hue.
        index_snap_color_wheel_levels = true;
        take_click();
    }
    // The wheel by MIDI, the window open or not, while its message is the last one received.
    if (istyp == miditable[0][MIDI_COLOUR_WHEEL] && ischan == miditable[1][MIDI_COLOUR_WHEEL] &&
        ispitch == miditable[2][MIDI_COLOUR_WHEEL]) {
        const int v = constrain_data_to_midi_range(midi_levels[MIDI_COLOUR_WHEEL]);
        // Level 64 gives about 3.17 radians, roughly half a turn.
        angle_snap = static_cast<float>(v * RADIANS_PER_MIDI_STEP);
        const float vx = std::cos(angle_snap) * 125.0f, vy = std::sin(angle_snap) * 125.0f;
        position_curseur_hue_x = xtrichro_window + vx;
        position_curseur_hue_y = ytrichro_window + vy;
        hue_from_image(static_cast<int>(cx + vx), static_cast<int>(cy + vy));
        stock_etat_picker_dans_dockcolor(dock_color_selected);
        do_colors();
        // This branch runs on each call while the wheel's message stays the last one. Raising the
        // flag just for a new level avoids picking the colour again each time.
        if (v != previous_trichro_wheel) {
            index_snap_color_wheel_levels = true;
            previous_trichro_wheel = v;
        }
    }
    // In image coordinates, and paired by index with the colours: black top left, white top right,
    // the current hue at the foot. paint_wheel repeats this arrangement, so the pixel picked
    // matches the one shown.
    const int corners[3][2] = {{cx - TRIANGLE_DX, cy + TRIANGLE_TOP},
                               {cx + TRIANGLE_DX, cy + TRIANGLE_TOP},
                               {cx, cy + TRIANGLE_FOOT}};
    const Rgb colours[3] = {{0, 0, 0}, {255, 255, 255}, {r_pick, v_pick, b_pick}};
    // Has to follow the ring and MIDI steps, which may change the hue, and precede the pixel read,
    // which would otherwise return a shade of the old hue.
    draw_triangle(corners, colours);
    if (mouse_button == 1 && window_has_focus(WINDOW_COLOUR_MIXER) &&
        inside_triangle(xtrichro_window, ytrichro_window, mx, my)) {
        // Stored from the centre, so the picked point stays valid when the window moves and can
        // index the image directly.
        picker_x = static_cast<float>(mx - xtrichro_window);
        picker_y = static_cast<float>(my - ytrichro_window);
        stock_etat_picker_dans_dockcolor(dock_color_selected);
        do_colors();
        index_snap_color_wheel_levels = true;
    }
    if (index_snap_color_wheel_levels) {
        // A pure black pixel, or one outside the image, keeps the last colour.
        const int c = picker_image().get(static_cast<int>(cx + picker_x), static_cast<int>(cy + picker_y));
        if (c > 0) colorpicker = c;
        const Rgb rgb = unpack(colorpicker);
        colour_take_picked(rgb.r, rgb.g, rgb.b);
        // The request is used up, so later calls leave the colour alone until a new press or level
        // raises it again.
        index_snap_color_wheel_levels = false;
    }
    return 0;
}

// The picker's image, for the tests: 0xRRGGBB, or -1 outside.
int trichro_image_pixel(int x, int y) { return picker_image().get(x, y); }

// ---------------------------------------------------------------------------------------------
// The window, one pass from the wheel centre

namespace {

// Positions are from the panel's origin, the wheel centre. The label has its own x because the
// level is not placed at a fixed distance from the box's edge.
struct RoleButton {
    ControlBox box;
    int label_dx;
};
constexpr int WHEEL_RADIUS = 125;
constexpr ControlBox FRAME{-158, -206, 315, 550};
constexpr ControlBox MODE{-60, -190, 130, 30};
constexpr ControlBox GEL_LIST{90, -185, 60, 20};
constexpr RoleButton roles[NB_COLOR_ROLES] = {
    {{-130, 165, 50, 20}, -115}, {{-65, 165, 50, 20}, -55}, {{0, 165, 50, 20}, 10}, {{65, 165, 50, 20}, 75}};
constexpr ControlBox WHEEL_MIDI_OUT{130, 100, 20, 20};
// Four to a row, 65 apart, with rows 40 apart: preset 5 is the second of the second row, at (-65,
// 255).
constexpr ControlBox preset_box(int p) { return {-130 + 65 * (p % 4), 215 + 40 * (p / 4), 50, 20}; }
constexpr ControlBox PASTE{-150, 300, 130, 30};
constexpr ControlBox AFFECT{20, 300, 130, 30};
constexpr int WHEEL_LEARN_REACH = 140;
constexpr int GEL_PANEL_WIDTH = 400;
// The gel list panel.
constexpr ControlBox BRAND{180, -185, 70, 20};
constexpr ControlBox LIST_LABEL{260, -185, 70, 20};
constexpr ControlBox REFERENCE{340, -185, 50, 20};
constexpr ControlBox MINUS{398, -187, 24, 24};
constexpr ControlBox PLUS{428, -187, 24, 24};
constexpr ControlBox TRANSMISSION{510, -185, 40, 20};
constexpr int GEL_ROWS_SHOWN = 30;
// Rows are 16 high and touch, so the pointer meets no gap between them. Row 0 starts at -150 and
// row 29 at 314.
constexpr ControlBox gel_row_box(int i) { return {175, -150 + 16 * i, 310, 16}; }
constexpr float CORNER = 4;

// Bounds the selection because it indexes the brand names and the gel tables.
int shown_brand() { return constrain_int_data_to_this_range(index_gel_type_selected, 0, NB_GEL_BRANDS - 1); }
// A square of 140 either way with its ends included, not a disc: a press in its corners, outside
// the ring, counts too.
bool wheel_reach(const Panel& p) {
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    return mx >= p.x - WHEEL_LEARN_REACH && mx <= p.x + WHEEL_LEARN_REACH && my >= p.y - WHEEL_LEARN_REACH &&
           my <= p.y + WHEEL_LEARN_REACH;
}

// The ring's 3,600 rays from the centre, worked out once: their cosines, sines and hues are the
// same in every frame.
struct Ray {
    // Already scaled to the outer radius, so painting just adds the centre.
    float dx, dy;
    gfx::Rgba colour;
};
const std::vector<Ray>& wheel_rays(int r) {
    static std::vector<Ray> rays;
    static int rays_radius = -1;
    // The rays depend on the radius alone; another radius rebuilds the list in place and so
    // changes what earlier references see.
    if (rays_radius != r) {
        rays.clear();
        for (float h = 0; h < 360.0f; h += 0.1f) {
            const Rgb c = hue_rgb(h);
            rays.push_back({std::cos(h * HALF_TURN_DEGREES) * (r + RING_OUT),
                            std::sin(h * HALF_TURN_DEGREES) * (r + RING_OUT),
                            gfx::Rgba(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f)});
        }
        rays_radius = r;
    }
    return rays;
}

// Back to front: rays, the disc that cuts them into a band, the triangle, then the markers. An
// earlier disc or a later triangle would spoil the picture.
void paint_wheel(const Panel& p) {
    const int x = p.x, y = p.y, r = WHEEL_RADIUS;
    for (const Ray& ray : wheel_rays(r)) gfx::line(x, y, x + ray.dx, y + ray.dy, ray.colour);
    gfx::circle_fill(x, y, r - RING_IN, CouleurFond);
    gfx::triangle_shaded({static_cast<float>(x - TRIANGLE_DX), static_cast<float>(y + TRIANGLE_TOP)},
                         gfx::Rgba::BLACK,
                         {static_cast<float>(x + TRIANGLE_DX), static_cast<float>(y + TRIANGLE_TOP)},
                         gfx::Rgba::WHITE, {static_cast<float>(x), static_cast<float>(y + TRIANGLE_FOOT)},
                         gfx::Rgba(r_pick / 255.0f, v_pick / 255.0f, b_pick / 255.0f));
    if (p.learning && p.focused && wheel_reach(p)) gfx::circle_outline(x - 1, y, 140, CouleurBlind);
    // The hue cursor is held in screen coordinates, whereas the picker marker further down is an
    // offset added to the centre.
    gfx::circle_outline(position_curseur_hue_x, position_curseur_hue_y, 12, CouleurLigne,
                        epaisseur_ligne_fader);
    gfx::circle_outline(x + picker_x, y + picker_y, 6, CouleurLigne, epaisseur_ligne_fader);
}

// A button whose box is drawn filled in `fill` (when `on`) and outlined.
void flag_button(const Panel& p, const ControlBox& b, gfx::Rgba fill, bool on, bool enabled, auto&& act) {
    p.button(
        b, enabled,
        [&](ControlState) {
            // When off, the fill is fully transparent, so just the outline shows.
            p.fill(b, fill.WithAlpha(on ? 1.0f : 0.0f), CORNER);
            p.outline(b, CouleurLigne, CORNER);
        },
        act);
}

void wheel_midi(const Panel& p) {
    p.button(
        WHEEL_MIDI_OUT, true,
        [&](ControlState) {
            const int x = p.x, y = p.y;
            if (midi_send_out[MIDI_COLOUR_WHEEL]) gfx::circle_fill(x + 140, y + 110, 10, CouleurBlind);
            // The circle's centre (140, 110) is the middle of the WHEEL_MIDI_OUT box; moving one
            // means moving the other, and the two connecting lines with them.
            gfx::circle_outline(x + 140, y + 110, 10, CouleurLigne);
            gfx::line(x + 97, y + 100, x + 125, y + 100, CouleurLigne);
            gfx::line(x + 125, y + 100, x + 133, y + 106, CouleurLigne);
        },
        [] { midi_send_out[MIDI_COLOUR_WHEEL] = !midi_send_out[MIDI_COLOUR_WHEEL]; });
    // In learn the wheel takes a press anywhere within reach, the MIDI-out circle's too (that
    // one flips as well).
    if (p.clicking() && p.learning && wheel_reach(p)) learn_solo(MIDI_COLOUR_WHEEL), take_click();
    // Each pass gets its own half of the catch-up: the visual one when painting, the logical one
    // otherwise.
    if (p.painting())
        raccrochage_midi_visuel_circulaire(p.x, p.y, MIDI_COLOUR_WHEEL, 125, 125);
    else
        raccrochage_midi_logical_circulaire(p.x - 6, p.y, MIDI_COLOUR_WHEEL, 125, 125);
}

void presets(const Panel& p) {
    p.print(petitchiffre, "COLOR PRESETS", -65, 205);
    for (int i = 0; i < NB_COLOR_PRESETS; i++) {
        const ControlBox b = preset_box(i);
        const auto look = [&](ControlState s) {
            if (i == dock_color_selected) p.fill(b, CouleurFader, CORNER);
            p.outline(b, CouleurLigne, CORNER);
            char label[32];
            // The stored pair counts from 0 and is shown from 1: {0, 3} reads "1 / 4".
            std::snprintf(label, sizeof label, "%d / %d", colorpreset_linked_to_dock[i][0] + 1,
                          colorpreset_linked_to_dock[i][1] + 1);
            p.print(petitchiffre, label, b.x + 10, b.y + 15);
            if (!s.over) return;
            p.print(petitchiffre, label, b.x + 10, b.y + 15);
            if (p.learning) p.outline(b, CouleurBlind, CORNER);
        };
        // Outside learn a press selects the preset. In learn it assigns MIDI to that preset,
        // except that type 2 on the first preset goes through attribute_midi_to_control with the
        // current mode.
        p.button(b, true, look, [&] {
            if (!p.learning)
                colour_preset_select_from_window(i);
            else if (Midi_Faders_Affectation_Type == 2 && i == 0)
                attribute_midi_to_control(MIDI_COLOUR_PRESET_FIRST, 2, Midi_Faders_Affectation_Mode);
            else
                learn_solo(MIDI_COLOUR_PRESET_FIRST + i);
        });
    }
}

void buttons(const Panel& p) {
    p.button(
        MODE, true,
        [&](ControlState s) {
            if (p.focused && s.over) p.fill(MODE, CouleurSurvol, CORNER);
            p.outline(MODE, CouleurLigne, CORNER);
            if (index_quadri != 1)
                p.print(petitchiffre, "TRICHROMY", -30, -172);
            else
                p.print(petitchiffre, "QUADRICHROMY", -45, -172);
        },
        colour_mode_toggle);
    flag_button(p, GEL_LIST, CouleurFader, show_gel_list, true, [] { show_gel_list = !show_gel_list; });
    p.print(petitchiffre, "GEL LIST", 95, -172);

    const int levels[NB_COLOR_ROLES] = {my_red, my_green, my_blue, my_yellow};
    const gfx::Rgba fills[NB_COLOR_ROLES] = {gfx::Rgba::RED, gfx::Rgba::GREEN.WithAlpha(0.7f),
                                             gfx::Rgba::BLUE, gfx::Rgba::YELLOW};
    for (int i = 0; i < NB_COLOR_ROLES; i++) {
        const auto look = [&](ControlState) {
            // The fourth role is filled just in quadrichromy (index_quadri equal to 1). Its
            // outline, level and press remain in both modes, and colour_role_button gets the press
            // either way.
            if (i < 3 || index_quadri == 1) p.fill(roles[i].box, fills[i], CORNER);
            p.outline(roles[i].box, CouleurLigne, CORNER);
            p.print_int(i == 3 ? petitchiffrerouge : petitchiffre, levels[i], roles[i].label_dx, 179);
        };
        p.button(roles[i].box, true, look, [i] { colour_role_button(i); });
    }
    wheel_midi(p);
    presets(p);
    // Unlike the other buttons here, this one is enabled just while the window has the focus.
    flag_button(p, PASTE, CouleurBlind, index_paste_on_the_fly, p.focused,
                [] { index_paste_on_the_fly = !index_paste_on_the_fly; });
    p.print(petitpetitchiffre, "PASTE ON THE FLY", -135, 319);
    flag_button(p, AFFECT, CouleurFader, index_affect_color_to_dock, true, colour_affect_to_dock_toggle);
    p.print(petitchiffre, "AFFECT TO DOCK", 35, 319);
}

void gel_row(const Panel& p, int i, int brand, bool listed) {
    const ControlBox b = gel_row_box(i);
    const auto look = [&](ControlState s) {
        // Stops before the tables are touched: an unlisted row's slot may lie outside them.
        if (!listed) return;
        const int slot = gel_position[brand] + i;
        if (i % 2 == 0) p.fill(b, CouleurLigne.WithAlpha(0.2f));
        if (s.over) p.outline(b, CouleurLigne);
        const int ty = -138 + 16 * i;
        p.print_int(petitchiffre, refs_of_gels[brand][slot], 180, ty);
        const char* name = name_of_gels[brand][slot];
        // The length is capped at GEL_NAME_SIZE, so a name that fills its field without a
        // terminating zero is not read past its end.
        p.print(petitchiffre, std::string_view(name, strnlen(name, GEL_NAME_SIZE)), 215, ty);
        const int* rgb = rvb_of_gels[brand][slot];
        p.print_int(petitpetitchiffre, rgb[0], 410, ty);
        p.print_int(petitpetitchiffre, rgb[1], 435, ty);
        p.print_int(petitpetitchiffre, rgb[2], 460, ty);
        // A negative transmission leaves the column blank.
        if (gel_transimission[brand][slot] >= 0) {
            char t[16];
            std::snprintf(t, sizeof t, "%.1f", gel_transimission[brand][slot]);
            p.print(petitpetitchiffre, t, 515, ty);
        }
        const ControlBox swatch{487, b.y, 16, 16};
        p.fill(swatch, CouleurLigne);
        p.fill(swatch, gfx::Rgba(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f));
        // Drawn last, in the background colour, so the swatches of touching rows stay apart.
        p.outline(swatch, CouleurFond);
    };
    // every row takes its press, listed or not: the list says what a row past its end does
    p.button(b, true, look, [i] { gel_row_click(i); });
}

void gel_list(const Panel& p) {
    static const char* const brands[NB_GEL_BRANDS] = {"LEE", "ROSCO", "GAMCOLOR", "APOLLO"};
    // Goes with brands by index: each name has its own x so that it sits centred in the box. A new
    // brand needs an entry in both.
    static const int brand_dx[NB_GEL_BRANDS] = {210, 196, 182, 190};
    const int brand = shown_brand();
    p.button(
        BRAND, true,
        [&](ControlState) {
            p.outline(BRAND, CouleurLigne);
            p.print(petitchiffre, brands[brand], brand_dx[brand], -172);
        },
        gel_brand_next);
    p.button(
        LIST_LABEL, true,
        [&](ControlState) {
            p.outline(LIST_LABEL, CouleurLigne);
            if (show_designer_list)
                p.print(petitchiffre, "DESIGNER", 267, -172);
            else
                p.print(petitchiffre, "NUMERIC", 270, -172);
        },
        [] { show_designer_list = !show_designer_list; });
    p.button(
        REFERENCE, true,
        [&](ControlState s) {
            p.outline(REFERENCE, CouleurLigne.WithAlpha(s.over ? 1.0f : 0.5f), CORNER);
            p.print_int(petitchiffre, call_ref_number, 345, -172);
        },
        gel_reference_search);
    // Shared by the two scroll buttons, which differ in box, sign and action. The circle of radius
    // 12 is centred in the 24-pixel box and touches its sides.
    const auto step = [&](const ControlBox& b, const char* sign, auto act) {
        p.button(
            b, true,
            [&](ControlState) {
                p.draw([&] { gfx::circle_outline(p.x + b.x + 12, p.y + b.y + 12, 12, CouleurLigne); });
                p.print(petitchiffre, sign, b.x + 8, b.y + 14);
            },
            act);
    };
    step(MINUS, "-", gel_list_back);
    step(PLUS, "+", gel_list_on);
    p.button(
        TRANSMISSION, true,
        [&](ControlState) {
            p.fill(TRANSMISSION, CouleurBlind.WithAlpha(index_use_transmission ? 1.0f : 0.0f), CORNER);
            p.outline(TRANSMISSION, CouleurLigne.WithAlpha(0.6f), CORNER);
            p.print(petitchiffre, "Trans.", 512, -173);
        },
        [] { index_use_transmission = !index_use_transmission; });
    // Once a row falls outside the table, the rest stay unlisted. A list starting 10 gels before
    // the end shows rows 0 to 9 and leaves 20 blank; a negative start blanks all 30.
    bool listed = true;
    for (int i = 0; i < GEL_ROWS_SHOWN; i++) {
        const int slot = gel_position[brand] + i;
        listed = listed && slot >= 0 && slot < NB_GELS_PER_BRAND;
        gel_row(p, i, brand, listed);
    }
}

} // namespace

void colour_mixer_pass(Panel& p) {
    // the text first: a learn click then names the new assignment
    if (p.clicking() && p.learning)
        midi_text("COLOR WHEEL FADER is Ch: %d Pitch: %d Typ: %s", MIDI_COLOUR_WHEEL);
    // The list extends the frame to the right, from 315 to 715 wide. Its right edge then lies at
    // 557, just past the Trans. button, which ends at 550.
    const ControlBox frame{FRAME.x, FRAME.y, FRAME.w + (show_gel_list ? GEL_PANEL_WIDTH : 0), FRAME.h};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);
    p.draw([&] { paint_wheel(p); });
    buttons(p);
    if (show_gel_list) gel_list(p);
}
