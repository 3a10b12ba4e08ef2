// The colour mixer window (902): the hue ring and the shaded triangle, the mode, role, paste,
// AFFECT TO DOCK and preset buttons, the wheel's MIDI out and catch-up, and the gel list. The
// painter and the picker run in the main thread, the click logic in the fast input tick. The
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

constexpr float HALF_TURN_DEGREES = 3.14116f / 180.0f; // the wheel's own pi
constexpr double RADIANS_PER_MIDI_STEP = 0.049467086614173233;
constexpr int RING_OUT = 16, RING_IN = 16; // the band spans r - 16 .. r + 16
constexpr int TRIANGLE_DX = 90, TRIANGLE_TOP = -50, TRIANGLE_FOOT = 100;
constexpr int GRAB = 16; // ring points within 16 pixels take the press

struct Rgb {
    int r, g, b;
};

// Full saturation and value, 0..255 components rounded, as the drawing library's conversion.
Rgb hue_rgb(float h) {
    h = std::fmod(h, 360.0f) / 60.0f;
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
        if (x >= 0 && x < W && y >= 0 && y < H) pixels_[y * W + x] = (c.r << 16) | (c.g << 8) | c.b;
    }
    // The pixel as 0xRRGGBB, or -1 outside the image.
    int get(int x, int y) const { return x >= 0 && x < W && y >= 0 && y < H ? pixels_[y * W + x] : -1; }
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
    void disc(int cx, int cy, int radius, Rgb c) {
        for (int y = -radius; y <= radius; y++)
            for (int x = -radius; x <= radius; x++)
                if (x * x + y * y <= radius * radius) put(cx + x, cy + y, c);
    }
    // Gouraud: each component is the barycentric mix of the three corners' components.
    void triangle(const int (&p)[3][2], const Rgb (&c)[3]) {
        const int x0 = std::min({p[0][0], p[1][0], p[2][0]}), x1 = std::max({p[0][0], p[1][0], p[2][0]});
        const int y0 = std::min({p[0][1], p[1][1], p[2][1]}), y1 = std::max({p[0][1], p[1][1], p[2][1]});
        const double area = edge(p[0], p[1], p[2][0], p[2][1]);
        if (area == 0) return;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) {
                const double w0 = edge(p[1], p[2], x, y) / area, w1 = edge(p[2], p[0], x, y) / area,
                             w2 = edge(p[0], p[1], x, y) / area;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                put(x, y,
                    {mix(w0, w1, w2, c[0].r, c[1].r, c[2].r), mix(w0, w1, w2, c[0].g, c[1].g, c[2].g),
                     mix(w0, w1, w2, c[0].b, c[1].b, c[2].b)});
            }
    }

private:
    static double edge(const int (&a)[2], const int (&b)[2], int x, int y) {
        return static_cast<double>(b[0] - a[0]) * (y - a[1]) - static_cast<double>(b[1] - a[1]) * (x - a[0]);
    }
    static int mix(double w0, double w1, double w2, int a, int b, int c) {
        return static_cast<int>(w0 * a + w1 * b + w2 * c + 0.5);
    }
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
    if (cx == drawn_cx && cy == drawn_cy && r == drawn_r) return;
    PickerImage& image = picker_image();
    image.clear();
    for (float h = 0; h < 360.0f; h += 0.4f) {
        const int x1 = static_cast<int>(cx + std::cos(h * HALF_TURN_DEGREES) * (r + RING_OUT));
        const int y1 = static_cast<int>(cy + std::sin(h * HALF_TURN_DEGREES) * (r + RING_OUT));
        image.line(cx, cy, x1, y1, hue_rgb(h));
    }
    image.disc(cx, cy, r - RING_IN, {0, 0, 0});
    drawn_cx = cx, drawn_cy = cy, drawn_r = r;
    triangle_stale = true;
}

void draw_triangle(const int (&corners)[3][2], const Rgb (&colours)[3]) {
    static int drawn_corners[3][2];
    static Rgb drawn_colours[3];
    if (!triangle_stale && std::memcmp(corners, drawn_corners, sizeof corners) == 0 &&
        std::memcmp(colours, drawn_colours, sizeof colours) == 0)
        return;
    picker_image().triangle(corners, colours);
    std::memcpy(drawn_corners, corners, sizeof corners);
    std::memcpy(drawn_colours, colours, sizeof colours);
    triangle_stale = false;
}

Rgb unpack(int c) { return {(c >> 16) & 255, (c >> 8) & 255, c & 255}; }

void hue_from_image(int x, int y) {
    const int c = picker_image().get(x, y);
    if (c < 0) return;
    const Rgb rgb = unpack(c);
    r_pick = rgb.r, v_pick = rgb.g, b_pick = rgb.b;
}

bool inside_triangle(int x, int y, int mx, int my) {
    const double px = mx, py = my;
    const int product =
        CounterClockWise(px, py, x - TRIANGLE_DX, y + TRIANGLE_TOP, x, y + TRIANGLE_FOOT) *
        CounterClockWise(px, py, x, y + TRIANGLE_FOOT, x + TRIANGLE_DX, y + TRIANGLE_TOP) *
        CounterClockWise(px, py, x + TRIANGLE_DX, y + TRIANGLE_TOP, x - TRIANGLE_DX, y + TRIANGLE_TOP);
    return product <= 0 && mx > x - TRIANGLE_DX && mx < x + TRIANGLE_DX && my > y + TRIANGLE_TOP &&
           my < y + TRIANGLE_FOOT;
}

} // namespace

int CounterClockWise(double x0, double y0, double x1, double y1, double x2, double y2) {
    auto small = [](double v) { return std::fabs(v) < 1e-6 ? 0.0 : v; };
    const double d1x = small(x1 - x0), d1y = small(y1 - y0), d2x = small(x2 - x0), d2y = small(y2 - y0);
    if (d1x * d2y > d1y * d2x) return 1;
    if (d1y * d2x > d1x * d2y) return -1;
    if (d1x * d2x < 0 || d1y * d2y < 0) return -1;
    if (d1x * d1x + d1y * d1y < d2x * d2x + d2y * d2y) return 1;
    return 0;
}

int trichro_back_buffer(int cx, int cy, int r, int /*w*/) {
    draw_ring(cx, cy, r);
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    // Ring: every ring point near the pointer applies in turn, so the largest angle wins.
    for (float a = 0; a < COLOR_WHEEL_TURN; a += 0.1f) {
        const float vx = std::cos(a) * r, vy = std::sin(a) * r;
        if (mouse_button != 1 || !window_has_focus(WINDOW_COLOUR_MIXER)) break;
        if (!(mx > xtrichro_window + vx - GRAB && mx < xtrichro_window + vx + GRAB &&
              my > ytrichro_window + vy - GRAB && my < ytrichro_window + vy + GRAB))
            continue;
        angle_snap = a;
        position_curseur_hue_x = xtrichro_window + vx;
        position_curseur_hue_y = ytrichro_window + vy;
        hue_from_image(static_cast<int>(cx + vx), static_cast<int>(cy + vy));
        stock_etat_picker_dans_dockcolor(dock_color_selected);
        do_colors();
        set_midi_value_with_feedback(MIDI_COLOUR_WHEEL, static_cast<int>(a / RADIANS_PER_MIDI_STEP));
        index_snap_color_wheel_levels = true;
        take_click();
    }
    // The wheel by MIDI, the window open or not, while its message is the last one received.
    if (istyp == miditable[0][MIDI_COLOUR_WHEEL] && ischan == miditable[1][MIDI_COLOUR_WHEEL] &&
        ispitch == miditable[2][MIDI_COLOUR_WHEEL]) {
        const int v = constrain_data_to_midi_range(midi_levels[MIDI_COLOUR_WHEEL]);
        angle_snap = static_cast<float>(v * RADIANS_PER_MIDI_STEP);
        const float vx = std::cos(angle_snap) * 125.0f, vy = std::sin(angle_snap) * 125.0f;
        position_curseur_hue_x = xtrichro_window + vx;
        position_curseur_hue_y = ytrichro_window + vy;
        hue_from_image(static_cast<int>(cx + vx), static_cast<int>(cy + vy));
        stock_etat_picker_dans_dockcolor(dock_color_selected);
        do_colors();
        if (v != previous_trichro_wheel) {
            index_snap_color_wheel_levels = true;
            previous_trichro_wheel = v;
        }
    }
    const int corners[3][2] = {{cx - TRIANGLE_DX, cy + TRIANGLE_TOP},
                               {cx + TRIANGLE_DX, cy + TRIANGLE_TOP},
                               {cx, cy + TRIANGLE_FOOT}};
    const Rgb colours[3] = {{0, 0, 0}, {255, 255, 255}, {r_pick, v_pick, b_pick}};
    draw_triangle(corners, colours);
    if (mouse_button == 1 && window_has_focus(WINDOW_COLOUR_MIXER) &&
        inside_triangle(xtrichro_window, ytrichro_window, mx, my)) {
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
        index_snap_color_wheel_levels = false;
    }
    return 0;
}

// The picker's image, for the tests: 0xRRGGBB, or -1 outside.
int trichro_image_pixel(int x, int y) { return picker_image().get(x, y); }

// ---------------------------------------------------------------------------------------------
// The window: painter and click logic, from the wheel centre (x, y)

namespace {

struct RoleButton {
    ControlBox box;
    int label_dx;
};
constexpr ControlBox MODE{-60, -190, 130, 30};
constexpr ControlBox GEL_LIST{90, -185, 60, 20};
constexpr RoleButton roles[NB_COLOR_ROLES] = {
    {{-130, 165, 50, 20}, -115}, {{-65, 165, 50, 20}, -55}, {{0, 165, 50, 20}, 10}, {{65, 165, 50, 20}, 75}};
constexpr ControlBox WHEEL_MIDI_OUT{130, 100, 20, 20};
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
constexpr ControlBox gel_row_box(int i) { return {175, -150 + 16 * i, 310, 16}; }

void box_fill(int x, int y, const ControlBox& b, gfx::Rgba c, float corner = 4) {
    gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, c, corner);
}
void box_outline(int x, int y, const ControlBox& b, gfx::Rgba c, float corner = 4) {
    gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, c, corner);
}
int shown_brand() { return constrain_int_data_to_this_range(index_gel_type_selected, 0, NB_GEL_BRANDS - 1); }
bool wheel_reach(int x, int y) {
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    return mx >= x - WHEEL_LEARN_REACH && mx <= x + WHEEL_LEARN_REACH && my >= y - WHEEL_LEARN_REACH &&
           my <= y + WHEEL_LEARN_REACH;
}

// The ring's 3,600 rays from the centre, worked out once: their cosines, sines and hues are the
// same in every frame.
struct Ray {
    float dx, dy;
    gfx::Rgba colour;
};
const std::vector<Ray>& wheel_rays(int r) {
    static std::vector<Ray> rays;
    static int rays_radius = -1;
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

void paint_wheel(int x, int y, int r) {
    for (const Ray& ray : wheel_rays(r)) gfx::line(x, y, x + ray.dx, y + ray.dy, ray.colour);
    gfx::circle_fill(x, y, r - RING_IN, CouleurFond);
    gfx::triangle_shaded({static_cast<float>(x - TRIANGLE_DX), static_cast<float>(y + TRIANGLE_TOP)},
                         gfx::Rgba::BLACK,
                         {static_cast<float>(x + TRIANGLE_DX), static_cast<float>(y + TRIANGLE_TOP)},
                         gfx::Rgba::WHITE, {static_cast<float>(x), static_cast<float>(y + TRIANGLE_FOOT)},
                         gfx::Rgba(r_pick / 255.0f, v_pick / 255.0f, b_pick / 255.0f));
    if (midi_learn_armed() && window_has_focus(WINDOW_COLOUR_MIXER) && wheel_reach(x, y))
        gfx::circle_outline(x - 1, y, 140, CouleurBlind);
    gfx::circle_outline(position_curseur_hue_x, position_curseur_hue_y, 12, CouleurLigne,
                        epaisseur_ligne_fader);
    gfx::circle_outline(x + picker_x, y + picker_y, 6, CouleurLigne, epaisseur_ligne_fader);
}

void paint_buttons(int x, int y) {
    if (window_has_focus(WINDOW_COLOUR_MIXER) && MODE.over(x, y)) box_fill(x, y, MODE, CouleurSurvol);
    box_outline(x, y, MODE, CouleurLigne);
    if (index_quadri != 1)
        petitchiffre.Print("TRICHROMY", x - 30, y - 172);
    else
        petitchiffre.Print("QUADRICHROMY", x - 45, y - 172);
    box_fill(x, y, GEL_LIST, CouleurFader.WithAlpha(show_gel_list ? 1.0f : 0.0f));
    box_outline(x, y, GEL_LIST, CouleurLigne);
    petitchiffre.Print("GEL LIST", x + 95, y - 172);

    const int levels[NB_COLOR_ROLES] = {my_red, my_green, my_blue, my_yellow};
    const gfx::Rgba fills[NB_COLOR_ROLES] = {gfx::Rgba::RED, gfx::Rgba::GREEN.WithAlpha(0.7f),
                                             gfx::Rgba::BLUE, gfx::Rgba::YELLOW};
    for (int i = 0; i < NB_COLOR_ROLES; i++) {
        if (i < 3 || index_quadri == 1) box_fill(x, y, roles[i].box, fills[i]);
        box_outline(x, y, roles[i].box, CouleurLigne);
        print_int(i == 3 ? petitchiffrerouge : petitchiffre, levels[i], x + roles[i].label_dx, y + 179);
    }
    if (midi_send_out[MIDI_COLOUR_WHEEL]) gfx::circle_fill(x + 140, y + 110, 10, CouleurBlind);
    gfx::circle_outline(x + 140, y + 110, 10, CouleurLigne);
    gfx::line(x + 97, y + 100, x + 125, y + 100, CouleurLigne);
    gfx::line(x + 125, y + 100, x + 133, y + 106, CouleurLigne);
    raccrochage_midi_visuel_circulaire(x, y, MIDI_COLOUR_WHEEL, 125, 125);

    petitchiffre.Print("COLOR PRESETS", x - 65, y + 205);
    for (int p = 0; p < NB_COLOR_PRESETS; p++) {
        const ControlBox b = preset_box(p);
        if (p == dock_color_selected) box_fill(x, y, b, CouleurFader);
        box_outline(x, y, b, CouleurLigne);
        char label[32];
        std::snprintf(label, sizeof label, "%d / %d", colorpreset_linked_to_dock[p][0] + 1,
                      colorpreset_linked_to_dock[p][1] + 1);
        const int lx = x + b.x + 10, ly = y + b.y + 15;
        petitchiffre.Print(label, lx, ly);
        if (!b.over(x, y)) continue;
        petitchiffre.Print(label, lx, ly);
        if (midi_learn_armed()) box_outline(x, y, b, CouleurBlind);
    }
    box_fill(x, y, PASTE, CouleurBlind.WithAlpha(index_paste_on_the_fly ? 1.0f : 0.0f));
    box_outline(x, y, PASTE, CouleurLigne);
    petitpetitchiffre.Print("PASTE ON THE FLY", x - 135, y + 319);
    box_fill(x, y, AFFECT, CouleurFader.WithAlpha(index_affect_color_to_dock ? 1.0f : 0.0f));
    box_outline(x, y, AFFECT, CouleurLigne);
    petitchiffre.Print("AFFECT TO DOCK", x + 35, y + 319);
}

void paint_gel_list(int x, int y) {
    static const char* const brands[NB_GEL_BRANDS] = {"LEE", "ROSCO", "GAMCOLOR", "APOLLO"};
    static const int brand_dx[NB_GEL_BRANDS] = {210, 196, 182, 190};
    const int brand = shown_brand();
    box_outline(x, y, BRAND, CouleurLigne, 0);
    petitchiffre.Print(brands[brand], x + brand_dx[brand], y - 172);
    box_outline(x, y, LIST_LABEL, CouleurLigne, 0);
    if (show_designer_list)
        petitchiffre.Print("DESIGNER", x + 267, y - 172);
    else
        petitchiffre.Print("NUMERIC", x + 270, y - 172);
    box_outline(x, y, REFERENCE, CouleurLigne.WithAlpha(REFERENCE.over(x, y) ? 1.0f : 0.5f));
    print_int(petitchiffre, call_ref_number, x + 345, y - 172);
    gfx::circle_outline(x + 410, y - 175, 12, CouleurLigne);
    petitchiffre.Print("-", x + 406, y - 173);
    gfx::circle_outline(x + 440, y - 175, 12, CouleurLigne);
    petitchiffre.Print("+", x + 436, y - 173);
    box_fill(x, y, TRANSMISSION, CouleurBlind.WithAlpha(index_use_transmission ? 1.0f : 0.0f));
    box_outline(x, y, TRANSMISSION, CouleurLigne.WithAlpha(0.6f));
    petitchiffre.Print("Trans.", x + 512, y - 173);
    for (int i = 0; i < GEL_ROWS_SHOWN; i++) {
        const int slot = gel_position[brand] + i;
        if (slot < 0 || slot >= NB_GELS_PER_BRAND) break;
        const ControlBox b = gel_row_box(i);
        if (i % 2 == 0) box_fill(x, y, b, CouleurLigne.WithAlpha(0.2f), 0);
        if (b.over(x, y)) box_outline(x, y, b, CouleurLigne, 0);
        const int ty = y - 138 + 16 * i;
        print_int(petitchiffre, refs_of_gels[brand][slot], x + 180, ty);
        const char* name = name_of_gels[brand][slot];
        petitchiffre.Print(std::string_view(name, strnlen(name, GEL_NAME_SIZE)), x + 215, ty);
        const int* rgb = rvb_of_gels[brand][slot];
        print_int(petitpetitchiffre, rgb[0], x + 410, ty);
        print_int(petitpetitchiffre, rgb[1], x + 435, ty);
        print_int(petitpetitchiffre, rgb[2], x + 460, ty);
        if (gel_transimission[brand][slot] >= 0) {
            char t[16];
            std::snprintf(t, sizeof t, "%.1f", gel_transimission[brand][slot]);
            petitpetitchiffre.Print(t, x + 515, ty);
        }
        const float sy = y + b.y;
        gfx::rect_fill(x + 487, sy, 16, 16, CouleurLigne);
        gfx::rect_fill(x + 487, sy, 16, 16, gfx::Rgba(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f));
        gfx::rect_outline(x + 487, sy, 16, 16, CouleurFond);
    }
}

void gel_list_logic(int x, int y) {
    if (BRAND.over(x, y)) gel_brand_next(), take_click();
    if (LIST_LABEL.over(x, y)) show_designer_list = !show_designer_list, take_click();
    if (REFERENCE.over(x, y)) gel_reference_search(), take_click();
    if (MINUS.over(x, y)) gel_list_back(), take_click();
    if (PLUS.over(x, y)) gel_list_on(), take_click();
    if (TRANSMISSION.over(x, y)) index_use_transmission = !index_use_transmission, take_click();
    for (int i = 0; i < GEL_ROWS_SHOWN; i++)
        if (gel_row_box(i).over(x, y)) gel_row_click(i), take_click();
}

} // namespace

int Interface_Trichromie(int x, int y, int r, int /*w*/) {
    const int width = 315 + (show_gel_list ? GEL_PANEL_WIDTH : 0);
    gfx::rect_fill(x - 158, y - 206, width, 550, CouleurFond, 15);
    gfx::rect_outline(x - 158, y - 206, width, 550,
                      window_has_focus(WINDOW_COLOUR_MIXER) ? CouleurFader : CouleurLigne, 15,
                      triple_epaisseur_ligne_fader);
    paint_wheel(x, y, r);
    paint_buttons(x, y);
    if (show_gel_list) paint_gel_list(x, y);
    return 0;
}

int do_logical_Interface_Trichromie(int x, int y, int /*r*/, int /*w*/) {
    if (midi_learn_armed()) midi_text("COLOR WHEEL FADER is Ch: %d Pitch: %d Typ: %s", MIDI_COLOUR_WHEEL);
    if (MODE.over(x, y)) colour_mode_toggle(), take_click();
    if (GEL_LIST.over(x, y)) show_gel_list = !show_gel_list, take_click();
    if (AFFECT.over(x, y)) colour_affect_to_dock_toggle(), take_click();
    if (midi_learn_armed() && wheel_reach(x, y)) learn_solo(MIDI_COLOUR_WHEEL), take_click();
    for (int i = 0; i < NB_COLOR_ROLES; i++)
        if (roles[i].box.over(x, y)) colour_role_button(i), take_click();
    if (WHEEL_MIDI_OUT.over(x, y)) {
        midi_send_out[MIDI_COLOUR_WHEEL] = !midi_send_out[MIDI_COLOUR_WHEEL];
        take_click();
    }
    raccrochage_midi_logical_circulaire(x - 6, y, MIDI_COLOUR_WHEEL, 125, 125);
    for (int p = 0; p < NB_COLOR_PRESETS; p++) {
        if (!preset_box(p).over(x, y)) continue;
        if (!midi_learn_armed())
            colour_preset_select_from_window(p);
        else if (Midi_Faders_Affectation_Type == 2 && p == 0)
            attribute_midi_to_control(MIDI_COLOUR_PRESET_FIRST, 2, Midi_Faders_Affectation_Mode);
        else
            learn_solo(MIDI_COLOUR_PRESET_FIRST + p);
        take_click();
    }
    if (fresh_click() && window_has_focus(WINDOW_COLOUR_MIXER) && PASTE.over(x, y)) {
        index_paste_on_the_fly = !index_paste_on_the_fly;
        take_click();
    }
    if (show_gel_list) gel_list_logic(x, y);
    return 0;
}
