// The symbol painters: one per symbol shape, drawn in a frame centred on the symbol's position,
// in symbol units of size pixels, turned by 6.5 x angle radians. Polygons are turned as the kit
// turns polygons (counter-clockwise on screen); circles of which a half is drawn are turned by the
// opposite angle, since the kit turns ellipses the other way, so both turn together. Main thread.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <span>

#include "windows/plan/plan_paint.h"
#include "windows/plan/symbol_painters.h"
#include "core/tables/ui.h"

namespace {
using gfx::Point;

// Applied once, in the symbol_frame constructor, so an angle of 0.5 becomes 3.25 radians. Painters
// that call other painters must hand on the raw angle, not the product.
constexpr float TURN = 6.5f;          // radians of a whole angle 1.0
// Serves both as the sweep and as the start of the back half, so the two halves meet without
// overlap: the front runs from 0 to 3.14116, the back from 3.14116 to 6.28232.
constexpr float HALF_DISC = 3.14116f; // the half discs' sweep

// A point in the symbol's frame, in symbol units: before the turn u adds to screen x and v to
// screen y, so negative v is up. At position (100, 200) and size 0.5, (20, -40) lands on (110,
// 180).
struct uv {
    float u, v;
};

// A polygon of at most twelve vertices, in screen coordinates, already turned.
struct poly {
    // Only the first n entries are vertices, in drawing order; n must stay at 12 or below.
    Point p[12];
    int n = 0;
    // A view into this object's own array, so it must not outlive the poly. A temporary passed
    // straight to fill or outline lives long enough.
    std::span<const Point> span() const { return {p, static_cast<size_t>(n)}; }
};

// The drawing context of one painter call: position, scale, turn, selection and colours are fixed
// when it is built, and the drawing methods are const. Painters describe shapes in symbol units
// and this class does the scaling and turning, so no painter does its own trigonometry for the
// turn.
class symbol_frame {
public:
    // A NaN or infinite size becomes 0, which collapses the shapes onto the position; a NaN or
    // infinite angle leaves the symbol unturned. Slot and layer serve just to look up the
    // selection, and is_selected takes them in the opposite order.
    symbol_frame(int x, int y, float size, float angle, int slot, int layer)
        : x_(static_cast<float>(x)), y_(static_cast<float>(y)), size_(std::isfinite(size) ? size : 0),
          turn_(std::isfinite(angle) ? TURN * angle : 0), state_(current_paint_state()),
          selected(state_.is_selected(layer, slot)), F(state_.fill), L(state_.line), S(CouleurFader) {}

    // The frame point (u, v) on the screen, turned with the symbol.
    Point at(float u, float v) const {
        // The offset is scaled first and then turned about the position, so (0, 0) stays on the
        // position at any angle.
        return gfx::rotate_about({x_ + u * size_, y_ + v * size_}, {x_, y_}, turn_);
    }
    // The same point before the turn: the parts that stay upright.
    Point upright(float u, float v) const { return {x_ + u * size_, y_ + v * size_}; }

    // Takes vertices in outline order. Those past the twelfth are dropped, which keeps the write
    // inside p; the longest list passed here, the Fresnel outline, has eleven.
    poly shape(std::initializer_list<uv> vertices) const {
        poly out;
        for (const uv& q : vertices)
            if (out.n < 12) out.p[out.n++] = at(q.u, q.v);
        return out;
    }
    // The four-vertex rectangle between those bounds, in the kit's corner order.
    poly rect(float u0, float u1, float v0, float v1) const {
        // Goes down the u0 side, across and up the u1 side: counter-clockwise on screen when u0 <
        // u1 and v0 < v1, the order in which the calls here give the bounds.
        return shape({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    }

    void fill(const poly& p, gfx::Rgba c) const { gfx::polygon_fill(p.span(), c); }
    // The trailing 1 is passed as it is, not multiplied by size_, unlike the coordinates and
    // radii.
    void outline(const poly& p, gfx::Rgba c) const { gfx::polygon_outline(p.span(), c, 1); }
    void segment(uv a, uv b, gfx::Rgba c) const {
        const Point p = at(a.u, a.v), q = at(b.u, b.v);
        gfx::line(p.x, p.y, q.x, q.y, c, 1);
    }

    // Circles centred on the position.
    void front_half_disc(float r, gfx::Rgba c) const { slice(r, 0, c); }
    void back_half_disc(float r, gfx::Rgba c) const { slice(r, HALF_DISC, c); }
    void disc(float r, gfx::Rgba c) const { disc_at({x_, y_}, r, c); }
    void circle(float r, gfx::Rgba c) const { circle_at({x_, y_}, r, c); }
    // Circles moved away from the position, their centres turned with the symbol.
    void disc_at(Point centre, float r, gfx::Rgba c) const {
        // The centre is a screen point that has already been scaled and turned, normally the
        // result of at(); only r is in symbol units. A raw frame point here would be taken for
        // screen pixels and land far from the symbol.
        gfx::ellipse_fill(centre.x, centre.y, r * size_, r * size_, c, -turn_);
    }
    void circle_at(Point centre, float r, gfx::Rgba c) const {
        gfx::ellipse_outline(centre.x, centre.y, r * size_, r * size_, c, 1, -turn_);
    }

private:
    void slice(float r, float start, gfx::Rgba c) const {
        // The centre is the position itself, which the turn leaves in place, so only the slice's
        // orientation needs -turn_.
        gfx::ellipse_slice(x_, y_, r * size_, r * size_, start, HALF_DISC, c, -turn_);
    }

    float x_, y_, size_, turn_;
    // Must stay declared before selected, F and L: members are initialised in declaration order,
    // and the constructor reads those three out of this one.
    plan_paint_state state_;

public:
    const bool selected; // read once: a symbol is drawn wholly selected or not in a frame
    // F is the body fill, L the line colour, S the selection colour. They are held by value, so
    // they keep for the whole symbol what they were when the frame was built.
    const gfx::Rgba F, L, S;
};

// Solid parts filled in the line colour, all filled again in the selection colour when selected.
void solid_parts(const symbol_frame& f, std::initializer_list<poly> parts) {
    for (const poly& p : parts) f.fill(p, f.L);
    // S is a second coat over L, not a replacement for it. No outline follows, so crossing bars
    // get no line where they meet.
    if (f.selected)
        for (const poly& p : parts) f.fill(p, f.S);
}

// ---- Shared bodies ----

// The profile spots 6..8: body, back half disc, outline.
void profile_etc(const symbol_frame& f) {
    const poly body = f.rect(-20, 20, -40, 40);
    f.fill(body, f.F);
    if (f.selected) f.fill(body, f.S);
    // Drawn after the body's fills, which would otherwise paint over it, so it keeps the colour L
    // when selected. Its radius equals the body's half width, 20, and the outline comes last to
    // stay on top where the two touch.
    f.back_half_disc(20, f.L);
    f.outline(body, f.L);
}

// The profile spots 9..14: body, lamp box and the slanted line; outline order as asked.
void profile(const symbol_frame& f, bool box_outline_first) {
    // The box stands on the body's edge at v = 40. Both fills come before both outlines, so that
    // neither fill paints over the shared edge.
    const poly body = f.rect(-20, 20, -40, 40), box = f.rect(-12, 12, 40, 48);
    f.fill(body, f.F);
    f.fill(box, f.F);
    if (f.selected) {
        f.fill(body, f.S);
        f.fill(box, f.S);
    }
    if (box_outline_first) {
        f.outline(box, f.L);
        f.outline(body, f.L);
    } else {
        f.outline(body, f.L);
        f.outline(box, f.L);
    }
    // Runs from one side of the body to the other, 5 units lower at the +u end, and comes after
    // the fills so that it also shows on a selected symbol.
    f.segment({-20, 12}, {20, 17}, f.L);
}

// Both marks lie inside the profile body, which spans v from -40 to 40: this one from -30 to -10,
// the square from -25 to -10. They must be drawn after profile or profile_etc, whose fills would
// paint over them.
void triangle_mark(const symbol_frame& f) { f.outline(f.shape({{-10, -10}, {10, -10}, {0, -30}}), f.L); }
void square_mark(const symbol_frame& f) { f.outline(f.rect(-10, 10, -25, -10), f.L); }

// The base is the 40 unit diameter of the half disc in front of it, and the apex lies 40 units
// behind the position.
poly par_triangle(const symbol_frame& f) { return f.shape({{-20, 0}, {20, 0}, {0, 40}}); }

// The Par cans: front half disc, the triangle (outlined before or after its fill), and a lens
// disc of radius lens (0: none).
void par_can(const symbol_frame& f, bool outline_first, float lens) {
    f.front_half_disc(20, f.L);
    const poly tri = par_triangle(f);
    // Outlining first lets the fill paint over whatever part of the line it overlaps; outlining
    // afterwards keeps the line whole.
    if (outline_first) f.outline(tri, f.L);
    f.fill(tri, f.F);
    if (!outline_first) f.outline(tri, f.L);
    // The lens covers the middle of the half disc and the base of the triangle. With lens 16 a rim
    // of 4 units of the radius 20 half disc remains, with lens 12 a rim of 8.
    if (lens > 0) f.disc(lens, f.F);
    // The S coat repeats the triangle-then-lens order. The half disc is not recoated, so its rim
    // stays L around the lens.
    if (f.selected) {
        f.fill(tri, f.S);
        if (lens > 0) f.disc(lens, f.S);
    }
}

// The PC and the fog machine: front half disc, a body below the position, a disc over both.
void lamp_body(const symbol_frame& f, float depth) {
    f.front_half_disc(20, f.L);
    const poly body = f.rect(-20, 20, 0, depth);
    f.fill(body, f.F);
    f.outline(body, f.L);
    // Centred on the body's edge at v = 0, so it must follow the body and its outline to lie over
    // both. Radius 16 inside 20 leaves a rim of the half disc 4 units wide.
    f.disc(16, f.F);
    if (f.selected) {
        f.fill(body, f.S);
        // The S fill has just gone over the line, so it is drawn again before the disc is laid
        // back on top.
        f.outline(body, f.L);
        f.disc(16, f.S);
    }
}

void horiziode(const symbol_frame& f, float bar_v) {
    const poly body = f.rect(-30, 30, -20, 20);
    f.fill(body, f.F);
    if (f.selected) f.fill(body, f.S);
    f.outline(body, f.L);
    // The bar is 2 units thick, from bar_v on: v 10 to 12 in the asymmetric shape, 0 to 2 in the
    // symmetric one. Coming after the S coat, it keeps the colour L.
    f.fill(f.rect(-20, 20, bar_v, bar_v + 2), f.L);
}

void fluorescent(const symbol_frame& f, float half) {
    const poly tube = f.rect(-half, half, -7.5f, 7.5f);
    f.fill(tube, f.F);
    if (f.selected) f.fill(tube, f.S);
    f.outline(tube, f.L);
    // The end caps add 10 units outside the tube on either side, so half 30 gives a length of 80
    // and half 60 a length of 140. They stay L when selected.
    f.fill(f.rect(-half - 10, -half, -7.5f, 7.5f), f.L);
    f.fill(f.rect(half, half + 10, -7.5f, 7.5f), f.L);
}

// The box adds 8 units beyond the body at +v. The band is outlined only, and must come from the
// same frame and match half_u, since nothing here fits it to the body.
void follow_spot(const symbol_frame& f, float half_u, float half_v, const poly& band) {
    const poly body = f.rect(-half_u, half_u, -half_v, half_v), box = f.rect(-12, 12, half_v, half_v + 8);
    f.fill(body, f.F);
    f.fill(box, f.F);
    if (f.selected) {
        f.fill(body, f.S);
        f.fill(box, f.S);
    }
    f.outline(box, f.L);
    f.outline(body, f.L);
    f.outline(band, f.L);
}

// Body and a part filled F, both selected S; then the outlines L in the given order.
void two_part_body(const symbol_frame& f, const poly& body, const poly& part) {
    // Details inside the body have to be drawn by the caller after this returns, or these fills
    // would paint over them.
    f.fill(body, f.F);
    f.fill(part, f.F);
    if (f.selected) {
        f.fill(body, f.S);
        f.fill(part, f.S);
    }
    f.outline(part, f.L);
    f.outline(body, f.L);
}

// A body filled F (S when selected) and outlined L.
void plain_body(const symbol_frame& f, const poly& body) {
    f.fill(body, f.F);
    if (f.selected) f.fill(body, f.S);
    f.outline(body, f.L);
}

void round_plug(const symbol_frame& f, gfx::Rgba disc_colour) {
    // Leaves out the rim: callers add circle(40) and their X or letter afterwards, so that the S
    // coat does not cover them.
    f.disc(40, disc_colour);
    if (f.selected) f.disc(40, f.S);
}

void stand(const symbol_frame& f, float bar_half, float top, float leg_inner, float leg_outer, float leg_v) {
    // Here top is negative, since the post rises from the position. With top -100 the bar lies
    // from -104 to -100 and the post from -100 to 0. Both legs start from the post's full foot, u
    // -4 to 4, and spread to leg_v.
    solid_parts(f, {f.rect(-bar_half, bar_half, top - 4, top), f.rect(-4, 4, top, 0),
                    f.shape({{-leg_outer, leg_v}, {-leg_inner, leg_v}, {4, 0}, {-4, 0}}),
                    f.shape({{leg_inner, leg_v}, {leg_outer, leg_v}, {4, 0}, {-4, 0}})});
}

// Truss of one metre: end bars, chords, one diagonal.
void truss_1m(const symbol_frame& f, float bar, float chord_in, float chord_out, float diag_in,
              float diag_out) {
    // The chords run 8 units past the end bars at either end. The diagonal lists its outer corner
    // first at both ends, which makes its long sides parallel: with 22 and 28 they run from -22 to
    // 28 and from 22 back to -28. Swapping the last two vertices would make the sides cross.
    solid_parts(f, {f.rect(-bar, bar, -42, -38), f.rect(-chord_out, -chord_in, -50, 50),
                    f.rect(chord_in, chord_out, -50, 50), f.rect(-bar, bar, 38, 42),
                    f.shape({{-diag_out, -42}, {-diag_in, -42}, {diag_out, 42}, {diag_in, 42}})});
}

// Truss of three metres: end bars, chords, three diagonals and two junction bars.
void truss_3m(const symbol_frame& f, float bar, float chord_in, float chord_out, float diag_in,
              float diag_out) {
    // The edge of the junction bars nearer the centre, where the diagonals change over; the bars
    // themselves reach 4 units further out, to 56.67.
    constexpr float J = 52.67f;
    // The three diagonals lean the same way, from the -u chord at their upper end to the +u chord
    // at their lower end. The middle one is listed from its lower end, but with the same pairing
    // of corners that keeps its long sides from crossing.
    solid_parts(f, {f.rect(-bar, bar, -142, -138), f.rect(-chord_out, -chord_in, -150, 150),
                    f.rect(chord_in, chord_out, -150, 150), f.rect(-bar, bar, 138, 142),
                    f.shape({{-diag_out, -142}, {-diag_in, -142}, {diag_out, -J}, {diag_in, -J}}),
                    f.shape({{diag_in, J}, {diag_out, J}, {-diag_in, -J}, {-diag_out, -J}}),
                    f.shape({{-diag_out, J}, {-diag_in, J}, {diag_out, 142}, {diag_in, 142}}),
                    f.rect(-bar, bar, -56.67f, -J), f.rect(-bar, bar, J, 56.67f)});
}

void truss_junction(const symbol_frame& f, float bar, float bar_v, float post_in, float post_out,
                    float post_v) {
    // The bars grow outward from bar_v: with 13 they cover v 13 to 17 and -17 to -13. The posts
    // cross them and run on to post_v on both sides.
    solid_parts(f, {f.rect(-bar, bar, -bar_v - 4, -bar_v), f.rect(-post_out, -post_in, -post_v, post_v),
                    f.rect(post_in, post_out, -post_v, post_v), f.rect(-bar, bar, bar_v, bar_v + 4)});
}

void letter(int x, int y, const char* text) {
    // The offsets are pixels, not symbol units, and neither size nor angle is passed on, so the
    // letter does not follow the symbol's scale or turn.
    neuromoyen.Print(text, static_cast<float>(x - 5), static_cast<float>(y + 5));
}

} // namespace

int plot_draw_symbol_pc(int x, int y, float size, float angle, int slot, int layer) {
    lamp_body(symbol_frame(x, y, size, angle, slot, layer), 40);
    return 0;
}

int plot_draw_symbol_fresnel(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    // The edge toward -v is a row of four teeth, each 10 wide and 5 high; the last closes on the
    // first vertex. Eleven of the twelve places in poly are used, so a fifth tooth, two more
    // vertices, would lose one.
    const poly body = f.shape({{-20, 0},
                               {-20, 40},
                               {20, 40},
                               {20, 0},
                               {15, -5},
                               {10, 0},
                               {5, -5},
                               {0, 0},
                               {-5, -5},
                               {-10, 0},
                               {-15, -5}});
    f.fill(body, f.F);
    f.outline(body, f.L);
    if (f.selected) f.fill(body, f.S);
    return 0;
}

int plot_draw_symbol_decoupe_etc_1(int x, int y, float size, float angle, int slot, int layer) {
    profile_etc(symbol_frame(x, y, size, angle, slot, layer));
    return 0;
}

int plot_draw_symbol_decoupe_etc_2(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    profile_etc(f);
    triangle_mark(f);
    return 0;
}

int plot_draw_symbol_decoupe_etc_3(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    profile_etc(f);
    square_mark(f);
    return 0;
}

int plot_draw_symbol_decoupe_1(int x, int y, float size, float angle, int slot, int layer) {
    profile(symbol_frame(x, y, size, angle, slot, layer), true);
    return 0;
}

int plot_draw_symbol_decoupe_2(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    profile(f, false);
    triangle_mark(f);
    return 0;
}

int plot_draw_symbol_decoupe_3(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    profile(f, false);
    square_mark(f);
    return 0;
}

int plot_draw_symbol_Par_1(int x, int y, float size, float angle, int slot, int layer) {
    par_can(symbol_frame(x, y, size, angle, slot, layer), false, 16);
    return 0;
}

int plot_draw_symbol_Par_2(int x, int y, float size, float angle, int slot, int layer) {
    par_can(symbol_frame(x, y, size, angle, slot, layer), true, 12);
    return 0;
}

int plot_draw_symbol_Par_3(int x, int y, float size, float angle, int slot, int layer) {
    par_can(symbol_frame(x, y, size, angle, slot, layer), true, 0);
    return 0;
}

int plot_draw_symbol_Par_4(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    // No lens and no F: half disc and triangle form one solid shape in L, and selection recolours
    // the half disc alone. The ACL painter builds its row from this one.
    f.front_half_disc(20, f.L);
    f.fill(par_triangle(f), f.L);
    if (f.selected) f.front_half_disc(20, f.S);
    return 0;
}

int plot_draw_symbol_Horiziode_assym(int x, int y, float size, float angle, int slot, int layer) {
    horiziode(symbol_frame(x, y, size, angle, slot, layer), 10);
    return 0;
}

int plot_draw_symbol_Horiziode_sym(int x, int y, float size, float angle, int slot, int layer) {
    horiziode(symbol_frame(x, y, size, angle, slot, layer), 0);
    return 0;
}

int plot_draw_symbol_BT(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    f.front_half_disc(40, f.L);
    const poly body = f.rect(-20, 20, 0, 20);
    f.fill(body, f.L);
    if (f.selected) {
        f.fill(body, f.S);
        f.outline(body, f.S);
        // Radius 36 over the L half disc of 40 leaves a rim 4 units wide in the line colour.
        f.front_half_disc(36, f.S);
    }
    return 0;
}

int plot_draw_symbol_T8(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    const poly body = f.rect(-60, 60, -10, 10);
    f.fill(body, f.F);
    f.outline(body, f.L);
    if (f.selected) f.fill(body, f.S);
    // Eight circles 12.75 apart, centred from u = -38.25 to 51. With a diameter of 15 neighbours
    // overlap by 2.25, and the last ends at 58.5, inside the body's 60. They follow the S coat, so
    // they remain visible on it.
    for (int i = -3; i <= 4; i++) f.circle_at(f.at(12.75f * i, 0), 7.5f, f.L);
    return 0;
}

int plot_draw_symbol_Blinder(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    const poly body = f.rect(-40, 40, -20, 20);
    f.fill(body, f.L);
    if (f.selected) f.fill(body, f.S);
    // The two discs touch at the position. They are drawn after the S coat and so keep the colour
    // F when selected.
    f.disc_at(f.at(-10, 0), 10, f.F);
    f.disc_at(f.at(10, 0), 10, f.F);
    return 0;
}

int plot_draw_symbol_Svoboda(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    const poly head = f.shape({{-60, -30}, {-60, 0}, {-48, 12}, {48, 12}, {60, 0}, {60, -30}});
    const poly back = f.rect(-48, 48, 0, 30);
    f.fill(head, f.L);
    f.fill(back, f.L);
    // Head and back overlap between v = 0 and 12. Outlining both before the S fills lets the fills
    // paint over the edges that lie inside the other part; outlines drawn last would show there.
    if (f.selected) {
        f.outline(head, f.L);
        f.outline(back, f.L);
        f.fill(head, f.S);
        f.fill(back, f.S);
    }
    return 0;
}

int plot_draw_symbol_ACL(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    for (int i = -2; i <= 1; i++) {
        // The centres turn about the row's position, and each lamp then turns about its own centre
        // by the same angle. They lie at u = -58, -29, 0 and 29; at x = 100, size 0.5 and angle 0
        // that gives the pixels 71, 85, 100 and 114. The shared slot and layer make the four lamps
        // select together.
        const Point c = f.at(29.0f * i, 0);
        // Lamp centres are whole pixels, cut toward zero.
        plot_draw_symbol_Par_4(saturated_int(c.x), saturated_int(c.y), size, angle, slot, layer);
    }
    return 0;
}

int plot_draw_symbol_fluo_little(int x, int y, float size, float angle, int slot, int layer) {
    fluorescent(symbol_frame(x, y, size, angle, slot, layer), 30);
    return 0;
}

int plot_draw_symbol_fluo_big(int x, int y, float size, float angle, int slot, int layer) {
    fluorescent(symbol_frame(x, y, size, angle, slot, layer), 60);
    return 0;
}

int plot_draw_symbol_FollowSpot1(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    follow_spot(f, 17.5f, 45, f.rect(-17.5f, 17.5f, -27, -23));
    return 0;
}

int plot_draw_symbol_FollowSpot2(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    // One path of seven vertices draws three lines across the body, at v = -37, -33 and -31, by
    // running back and forth between its sides. The closing edge retraces the line at -37.
    follow_spot(f, 22.5f, 55,
                f.shape({{-22.5f, -37},
                         {22.5f, -37},
                         {22.5f, -33},
                         {-22.5f, -33},
                         {-22.5f, -31},
                         {22.5f, -31},
                         {22.5f, -37}}));
    return 0;
}

int plot_draw_symbol_VP1(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    two_part_body(f, f.rect(-30, 30, -20, 20), f.rect(0, 20, -24, -20));
    return 0;
}

int plot_draw_symbol_VP2(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    two_part_body(f, f.rect(-30, 30, -37.5f, 37.5f), f.rect(-10, 10, -41.5f, -37.5f));
    // Lies inside the body against its -v edge, so it has to follow two_part_body.
    f.outline(f.rect(-15, 15, -37.5f, -22.5f), f.L);
    return 0;
}

int plot_draw_symbol_slideprojector(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    two_part_body(f, f.rect(-20, 20, -20, 20), f.rect(5, 15, -28, -20));
    f.circle(15, f.L);
    return 0;
}

int plot_draw_symbol_retroprojector(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    const poly base = f.rect(-30, 30, -30, 30), head = f.rect(0, 25, -25, 0), arm = f.rect(0, 30, 0, 5);
    // Head and arm lie within the base, so the base is filled first here and in the S coat, and
    // the outlines wait until the fills are done.
    for (const poly* p : {&base, &head, &arm}) f.fill(*p, f.F);
    if (f.selected)
        for (const poly* p : {&base, &head, &arm}) f.fill(*p, f.S);
    f.outline(head, f.L);
    f.outline(base, f.L);
    f.outline(arm, f.L);
    // 20 units out, 0.8125 radians counter-clockwise from +u: the frame point (13.75, -14.52).
    f.circle_at(f.at(20 * std::cos(0.8125f), -20 * std::sin(0.8125f)), 8, f.L);
    return 0;
}

int plot_draw_symbol_barndoors(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    plain_body(f, f.shape({{-30, -15}, {-20, 15}, {20, 15}, {30, -15}}));
    // The flaps are 5 units thick and meet the body at its narrow end, (-20, 15) and (20, 15).
    // They open away from it, leaving a gap of 7.5 units at v = -15, and stay L when selected.
    f.fill(f.shape({{-37.5f, -15}, {-20, 15}, {-25, 15}, {-42.5f, -15}}), f.L);
    f.fill(f.shape({{37.5f, -15}, {20, 15}, {25, 15}, {42.5f, -15}}), f.L);
    return 0;
}

int plot_draw_symbol_top_hat(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    const poly tube = f.rect(-10, 10, -10, 10);
    f.fill(tube, f.F);
    if (f.selected) f.fill(tube, f.S);
    // A single path draws tube and brim; its closing edge, from (20, 10) back to (-20, 10), is the
    // brim's long line.
    f.outline(f.shape({{-20, 10}, {-10, 10}, {-10, -10}, {10, -10}, {10, 10}, {20, 10}}), f.L);
    return 0;
}

int plot_draw_symbol_color_extender(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    const poly tube = f.rect(-10, 10, -15, 15);
    f.fill(tube, f.F);
    if (f.selected) f.fill(tube, f.S);
    f.outline(f.shape({{-20, 15}, {-10, 15}, {-10, -15}, {10, -15}, {10, 15}, {20, 15}}), f.L);
    f.outline(f.rect(-10, 10, -15, -10), f.L);
    return 0;
}

int plot_draw_symbol_colorchanger(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    plain_body(f, f.rect(-30, 30, -7.5f, 7.5f));
    // Leaves 10 units of the body showing at either end, and keeps the colour L when selected.
    f.fill(f.rect(-20, 20, -7.5f, 7.5f), f.L);
    return 0;
}

int plot_draw_symbol_jalousie(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    plain_body(f, f.rect(-30, 30, -7.5f, 7.5f));
    for (const float side : {-1.0f, 1.0f}) {
        // Three slats of four vertices fill the twelve places exactly. This loop writes to p
        // directly, without the limit in shape(), so a fourth slat would run past the array.
        poly slats;
        for (int i = 0; i <= 2; i++) {
            // For side 1 the slats cover u -4 to 0, 11 to 15 and 26 to 30; side -1 mirrors them.
            // Each begins and ends at v = 7.5, so the edges joining one slat to the next run along
            // the body's own edge and add no stray lines.
            const float u = side * 15 * i, w = u - side * 4; // the slat's edge toward the centre
            for (const uv q : {uv{u, 7.5f}, uv{u, -7.5f}, uv{w, -7.5f}, uv{w, 7.5f}})
                slats.p[slats.n++] = f.at(q.u, q.v);
        }
        f.outline(slats, f.L);
    }
    return 0;
}

int plot_draw_symbol_iris(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    const poly blade = f.shape({{0, 0}, {6, 0}, {26, -20}, {20, -20}});
    f.disc(20, f.L);
    f.fill(blade, f.L);
    if (f.selected) {
        f.disc(20, f.S);
        f.circle(20, f.L);
        f.fill(blade, f.S);
        f.outline(blade, f.L);
    }
    // Comes last to cover the blade's root, which starts at the position; the blade then shows
    // from the ring outward, past its rim of 20.
    f.disc(10, f.F);
    f.circle(10, f.L);
    return 0;
}

int plot_draw_symbol_goboholder(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    const poly body = f.shape({{-15, -58.33f}, {-30, -35}, {-30, 35}, {30, 35}, {30, -35}, {15, -58.33f}});
    f.fill(body, f.L);
    if (f.selected) {
        f.fill(body, f.S);
        f.outline(body, f.L);
    }
    // The opening follows the S coat, so it stays F on a selected symbol.
    f.disc(20, f.F);
    f.circle(20, f.L);
    return 0;
}

int plot_draw_symbol_shutter(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    const poly body =
        f.shape({{-6.67f, -41.67f}, {-20, -25}, {-20, 25}, {20, 25}, {20, -25}, {6.67f, -41.67f}});
    const poly blade = f.rect(-20, 20, -41.67f, -37.5f);
    f.fill(body, f.L);
    f.fill(blade, f.L);
    if (f.selected) {
        f.fill(body, f.S);
        f.outline(body, f.L);
        // The blade lies across the body's narrow end, so it is filled after the body's outline
        // and hides the lines beneath it. Moving both outlines to the end would bring those lines
        // back.
        f.fill(blade, f.S);
        f.outline(blade, f.L);
    }
    return 0;
}

int plot_draw_symbol_motorized_mirror(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    const poly body = f.rect(-20, 20, -25, 25);
    const poly mirror = f.shape({{-10, -16.67f}, {10, -16.67f}, {7.33f, 0}, {-7.33f, 0}});
    const poly foot = f.shape({{-26, 29}, {26, 29}, {20, 25}, {-20, 25}});
    f.fill(body, f.L);
    f.fill(mirror, f.F);
    f.fill(foot, f.F);
    if (f.selected)
        for (const poly* p : {&body, &mirror, &foot}) f.fill(*p, f.S);
    // When selected the three parts share the colour S, and these lines are what still sets the
    // mirror apart from the body around it.
    for (const poly* p : {&body, &mirror, &foot}) f.outline(*p, f.L);
    return 0;
}

int plot_draw_symbol_smokemachine(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    // The box spans u -30 to 45, and the nozzle extends its +u side to 60 between v = -20 and 0,
    // as part of the same outline.
    const poly body = f.shape(
        {{-30, -30}, {45, -30}, {45, -20}, {60, -20}, {60, -10}, {50, 0}, {45, 0}, {45, 30}, {-30, 30}});
    f.fill(body, f.F);
    f.outline(body, f.L);
    if (f.selected) {
        f.fill(body, f.S);
        f.outline(body, f.L);
    }
    return 0;
}

int plot_draw_symbol_fogmachine(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    lamp_body(f, 20);
    // The lamp disc reaches v = 16 and overlaps this box, which starts at 10, so the box is drawn
    // after lamp_body.
    f.outline(f.rect(-10, 10, 10, 20), f.L);
    return 0;
}

int plot_draw_symbol_dimmerline(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    round_plug(f, f.L);
    // The X stays upright.
    const Point a = f.upright(-16, -16), b = f.upright(16, 16), c = f.upright(16, -16),
                d = f.upright(-16, 16);
    // Drawn in F over the disc and its S coat, so the X stands out from the L disc and keeps its
    // colour when selected.
    gfx::line(a.x, a.y, b.x, b.y, f.F, 1);
    gfx::line(c.x, c.y, d.x, d.y, f.F, 1);
    f.circle(40, f.L);
    return 0;
}

int plot_draw_symbol_direct(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    round_plug(f, f.L);
    f.circle(40, f.L);
    letter(x, y, "D");
    return 0;
}

int plot_draw_symbol_serviceligth(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    // The disc is F here, where the direct plug has L; the rim circle is what marks its edge.
    round_plug(f, f.F);
    f.circle(40, f.L);
    letter(x, y, "S");
    return 0;
}

int plot_draw_symbol_platine_de_sol(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    plain_body(f, f.rect(-20, 20, -30, 30));
    return 0;
}

int plot_draw_symbol_littlestand(int x, int y, float size, float angle, int slot, int layer) {
    stand(symbol_frame(x, y, size, angle, slot, layer), 12, -100, 46, 54, 66.67f);
    return 0;
}

int plot_draw_symbol_bigstand(int x, int y, float size, float angle, int slot, int layer) {
    stand(symbol_frame(x, y, size, angle, slot, layer), 18, -200, 62.67f, 70.67f, 100);
    return 0;
}

int plot_draw_symbol_barre_de_couplage(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    // The position lies on the middle of the bar's +v edge, not at its centre, so the bar turns
    // about that point.
    const poly bar = f.rect(-100, 100, -10, 0);
    f.fill(bar, f.L);
    if (f.selected) {
        f.fill(bar, f.S);
        f.outline(bar, f.L);
    }
    return 0;
}

int plot_draw_symbol_echelle(int x, int y, float size, float angle, int slot, int layer) {
    const symbol_frame f(x, y, size, angle, slot, layer);
    // The top rung reaches u = 34 on both sides and covers the rail ends, while the other two stop
    // at 30, the middle of the rails.
    solid_parts(f, {f.rect(-34, 34, -124, -116), f.rect(26, 34, -120, 120), f.rect(-34, -26, -120, 120),
                    f.rect(-30, 30, -44, -36), f.rect(-30, 30, 44, 52)});
    return 0;
}

int plot_draw_symbol_pont50_1m(int x, int y, float size, float angle, int slot, int layer) {
    // The end bars reach 25, the middle of the chords, which span 21 to 29; the diagonal's ends,
    // 22 to 28, stay within the chord's width.
    truss_1m(symbol_frame(x, y, size, angle, slot, layer), 25, 21, 29, 22, 28);
    return 0;
}

int plot_draw_symbol_pont50_3m(int x, int y, float size, float angle, int slot, int layer) {
    truss_3m(symbol_frame(x, y, size, angle, slot, layer), 25, 21, 29, 22, 28);
    return 0;
}

int plot_draw_symbol_pont50_jonction(int x, int y, float size, float angle, int slot, int layer) {
    // The bars reach 29, 4 units beyond the posts' outer side at 25, and the posts begin at 17.
    truss_junction(symbol_frame(x, y, size, angle, slot, layer), 29, 13, 17, 25, 25);
    return 0;
}

int plot_draw_symbol_pont30_1m(int x, int y, float size, float angle, int slot, int layer) {
    truss_1m(symbol_frame(x, y, size, angle, slot, layer), 15, 11, 19, 12, 18);
    return 0;
}

int plot_draw_symbol_pont30_3m(int x, int y, float size, float angle, int slot, int layer) {
    // The same layout with each u bound 10 units nearer the centre than in the wider truss; the
    // lengths along v do not change.
    truss_3m(symbol_frame(x, y, size, angle, slot, layer), 15, 11, 19, 12, 18);
    return 0;
}

int plot_draw_symbol_pont30_jonction(int x, int y, float size, float angle, int slot, int layer) {
    truss_junction(symbol_frame(x, y, size, angle, slot, layer), 19, 3, 7, 15, 15);
    return 0;
}
