// Triangles of every shape kind, in screen pixels.
#include "platform/gfx/geometry.h"

#include <algorithm>
#include <cmath>

namespace gfx::detail {
namespace {

// Turns draw commands into corners and indices appended to a Mesh, so one mesh can gather many
// shapes: each helper counts its indices from the corners already there. shape_triangles chooses
// by kind. Curved shapes are first sampled by arc into a ring of points, which is then filled by a
// fan or by bands, or stroked by path with one quad a segment. Simple polygons go through
// triangulate, whose indices are shifted onto the mesh's corners. Pictures take the separate path
// of bitmap_quad, the one here that sets texture coordinates by way of the command. Scratch
// buffers are static, so shape_triangles must not run on two threads at once.
constexpr float PI = 3.14159265358979f;

// The index returned is the corner's place in o.v, valid until the mesh is cleared; u and v stay 0
// because these shapes carry no texture.
uint32_t corner(Mesh& o, Point p, Rgba c) {
    o.v.push_back({p.x, p.y, 0, 0, c});
    return static_cast<uint32_t>(o.v.size() - 1);
}

// The three corners must be pushed one right after the other, since the indices assume k, k + 1
// and k + 2. Nothing is shared with neighbours, which lets each triangle colour its own centre.
void tri(Mesh& o, Point a, Rgba ca, Point b, Rgba cb, Point c, Rgba cc) {
    const uint32_t k = corner(o, a, ca);
    corner(o, b, cb), corner(o, c, cc);
    o.i.insert(o.i.end(), {k, k + 1, k + 2});
}

// Triangles (a, b, c) and (a, c, d) on four corners.
void quad(Mesh& o, Point a, Point b, Point c, Point d, Rgba ca, Rgba cb, Rgba cc, Rgba cd) {
    const uint32_t k = corner(o, a, ca);
    corner(o, b, cb), corner(o, c, cc), corner(o, d, cd);
    o.i.insert(o.i.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
}

// A thick segment as a quad; extend pushes both ends out by half the width (closed outlines,
// so corners have no notch).
void segment(Mesh& o, Point p, Point q, float width, Rgba c0, Rgba c1, bool extend) {
    float dx = q.x - p.x, dy = q.y - p.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Guards the division below. Outlines do hand over coinciding points, for instance where two
    // arcs of a rounded rectangle meet because the radius is half a side.
    if (len < 1e-6f) return;
    dx /= len, dy /= len;
    // Widths under 0.5 are drawn as 0.5, so a zero or negative width still gives a thin quad.
    const float hw = std::max(width, 0.5f) * 0.5f;
    if (extend) {
        p = {p.x - dx * hw, p.y - dy * hw};
        q = {q.x + dx * hw, q.y + dy * hw};
    }
    // The normal scaled to half the width: from (0, 0) to (10, 0) at width 2 it is (0, 1), so the
    // quad spans y from -1 to 1, and with extend x from -1 to 11.
    const float nx = -dy * hw, ny = dx * hw;
    quad(o, {p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}, c0, c1,
         c1, c0);
}

void path(Mesh& o, std::span<const Point> pts, bool closed, float width, Rgba c) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) segment(o, pts[i], pts[i + 1], width, c, c, closed);
    // With two points the closing segment would only retrace the first, hence more than two are
    // asked for.
    if (closed && pts.size() > 2) segment(o, pts.back(), pts.front(), width, c, c, true);
}

// The ring's points as corners of one colour; returns the first one's index.
uint32_t ring_corners(Mesh& o, std::span<const Point> ring, Rgba c) {
    const auto k = static_cast<uint32_t>(o.v.size());
    for (const Point& p : ring) corner(o, p, c);
    return k;
}

// Triangles (centre, ring[i], ring[i + 1]) on the centre's corner and the ring's.
void fan(Mesh& o, Point centre, std::span<const Point> ring, Rgba c, bool closed) {
    if (ring.size() < 2) return;
    // The centre is pushed before the ring, and the ring's corners lie in one run from k, as the
    // indices below expect.
    const uint32_t m = corner(o, centre, c), k = ring_corners(o, ring, c);
    const auto n = static_cast<uint32_t>(ring.size());
    for (uint32_t i = 0; i + 1 < n; ++i) o.i.insert(o.i.end(), {m, k + i, k + i + 1});
    // Needed only when the ring does not repeat its first point at the end; circles sampled over a
    // full turn do, and pass closed as false.
    if (closed && n > 2) o.i.insert(o.i.end(), {m, k + n - 1, k});
}

// Points of an ellipse arc, turned clockwise on screen by angle about the centre.
void arc(float cx, float cy, float rx, float ry, float a0, float a1, float angle, int n,
         std::vector<Point>& out) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    // Both ends are included, so n segments append n + 1 points; n must be above 0, as it divides.
    // The points go after whatever out already holds.
    for (int i = 0; i <= n; ++i) {
        const float t = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        const float ex = rx * std::cos(t), ey = ry * std::sin(t);
        out.push_back({cx + ex * ca - ey * sa, cy + ex * sa + ey * ca});
    }
}

// A rounded rectangle's outline points (four arcs of equal length) as horizontal bands from
// left arc to right arc: wide triangles, where a fan from the centre makes thin ones that cost a
// software rasteriser two to three times as much for the same pixels.
void rounded_rect_bands(Mesh& o, const std::vector<Point>& ring, Rgba c) {
    // A radius clamped to 0 leaves the four plain corners, too few for bands; the fan then starts
    // from the first corner, and its two triangles that touch that corner twice are empty.
    if (ring.size() < 8 || ring.size() % 4 != 0) {
        fan(o, ring[0], ring, c, true);
        return;
    }
    const uint32_t k = ring_corners(o, ring, c);
    const auto n = static_cast<uint32_t>(ring.size() / 4 - 1); // segments per corner
    const auto band = [&](uint32_t a, uint32_t b, uint32_t d, uint32_t e) {
        o.i.insert(o.i.end(), {k + a, k + b, k + d, k + a, k + d, k + e});
    };
    for (uint32_t j = 0; j < n; ++j)
        band(n - j, n + 1 + j, n + 2 + j, n - j - 1); // top: left arc to right arc
    // With n = 3 the ring has 16 points, 0 to 3 top left, 4 to 7 top right, 8 to 11 bottom right,
    // 12 to 15 bottom left. This band is then 0, 7, 8, 15, with three bands above it and three
    // below.
    band(0, 2 * n + 1, 2 * n + 2, 4 * n + 3);         // the straight sides
    for (uint32_t j = 0; j < n; ++j)
        band(4 * n + 3 - j, 2 * n + 2 + j, 2 * n + 3 + j, 4 * n + 2 - j); // bottom
}

// Twice the signed area of triangle o, a, b; positive when the turn is clockwise on the y-down
// screen.
float cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Works for either winding: p is outside only when the three signs disagree. A point on an edge or
// a corner counts as inside, so triangulate will not cut an ear that another point touches.
bool inside_triangle(Point p, Point a, Point b, Point c) {
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

} // namespace

void push_rect(Mesh& o, float x, float y, float w, float h, Rgba c) {
    quad(o, {x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, c, c, c, c);
}

void push_textured_quad(Mesh& o, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                        Rgba c) {
    const auto k = static_cast<uint32_t>(o.v.size());
    o.v.insert(o.v.end(),
               {{x, y, u0, v0, c}, {x + w, y, u1, v0, c}, {x + w, y + h, u1, v1, c}, {x, y + h, u0, v1, c}});
    o.i.insert(o.i.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
}

void bitmap_quad(Mesh& o, const DrawCmd& c) {
    // White leaves the texture's colours as they are when the two are multiplied; only the opacity
    // acts.
    const Rgba tint(1, 1, 1, c.opacity);
    if (c.kind == Kind::Bitmap) {
        push_textured_quad(o, c.x, c.y, c.w, c.h, 0, 0, 1, 1, tint);
        return;
    }
    // For the transformed kind x and y are the centre, not the top left corner as above.
    const Point centre{c.x, c.y};
    const float hw = c.w * 0.5f, hh = c.h * 0.5f;
    Point p[4] = {{c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}};
    for (Point& q : p) q = rotate_about(q, centre, c.angle);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const auto k = static_cast<uint32_t>(o.v.size());
    for (int j = 0; j < 4; ++j) o.v.push_back({p[j].x, p[j].y, uv[j][0], uv[j][1], tint});
    o.i.insert(o.i.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
}

void rounded_rect_outline_points(float x, float y, float w, float h, float r, std::vector<Point>& out) {
    out.clear();
    // A radius of 10 on a 30 x 12 rectangle becomes 6, so opposite arcs meet without crossing. The
    // absolute values keep the upper bound from falling below 0, which clamp does not allow.
    r = std::clamp(r, 0.0f, std::min(std::fabs(w), std::fabs(h)) * 0.5f);
    if (r <= 0.0f) {
        out = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        return;
    }
    // All four arcs need the same n: rounded_rect_bands finds the corners by dividing the point
    // count by four.
    const int n = std::max(3, circle_segments(r) / 4);
    // Corners clockwise on screen, starting top left.
    arc(x + r, y + r, r, r, PI, 1.5f * PI, 0, n, out);
    arc(x + w - r, y + r, r, r, 1.5f * PI, 2 * PI, 0, n, out);
    arc(x + w - r, y + h - r, r, r, 0, 0.5f * PI, 0, n, out);
    arc(x + r, y + h - r, r, r, 0.5f * PI, PI, 0, n, out);
}

void triangulate(std::span<const Point> pts, std::vector<int>& tris) {
    tris.clear();
    const int n = static_cast<int>(pts.size());
    if (n < 3) return;
    float area = 0;
    // Only the sign of the sum matters: it tells the winding, so that convex corners test positive
    // below for either direction.
    for (int i = 0; i < n; ++i) area += cross({0, 0}, pts[i], pts[(i + 1) % n]);
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = i;
    const float sign = area >= 0 ? 1.0f : -1.0f;
    int guard = 2 * n;
    // Each round cuts one ear or leaves the loop. For a square 0, 1, 2, 3 the first ear is 3, 0,
    // 1, and the remaining 1, 2, 3 is added after the loop.
    while (idx.size() > 3 && guard-- > 0) {
        bool cut = false;
        const int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            const int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            if (sign * cross(pts[a], pts[b], pts[c]) <= 0) continue; // reflex or flat
            bool empty = true;
            for (int k : idx)
                if (k != a && k != b && k != c && inside_triangle(pts[k], pts[a], pts[b], pts[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            tris.insert(tris.end(), {a, b, c});
            idx.erase(idx.begin() + i);
            cut = true;
            // The erase has made m and the positions stale, so the search starts over.
            break;
        }
        if (!cut) break;
    }
    if (idx.size() == 3) {
        tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
    } else if (idx.size() > 3) {
        // Self-crossing input: a fan over what is left still covers it roughly.
        for (size_t i = 1; i + 1 < idx.size(); ++i) tris.insert(tris.end(), {idx[0], idx[i], idx[i + 1]});
    }
}

// Appends to o without clearing it. Kinds that are not untextured shapes, such as fills, clips,
// pictures and texts, add nothing.
void shape_triangles(Mesh& o, const DrawList& l, const DrawCmd& c) {
    // Reused from shape to shape: a frame holds thousands of them (main thread only).
    static std::vector<Point> ring;
    ring.clear();
    switch (c.kind) {
    case Kind::Rect:
        if (c.roundness <= 0) {
            push_rect(o, c.x, c.y, c.w, c.h, c.color);
        } else {
            rounded_rect_outline_points(c.x, c.y, c.w, c.h, c.roundness, ring);
            rounded_rect_bands(o, ring, c.color);
        }
        break;
    case Kind::RectOutline:
        rounded_rect_outline_points(c.x, c.y, c.w, c.h, c.roundness, ring);
        path(o, ring, true, c.width, c.color);
        break;
    case Kind::RectGradient: {
        // The angle field serves as a flag here: nonzero means left to right. The corners run
        // clockwise from the top left, so the colours are a, b, b, a across and a, a, b, b
        // downwards.
        const bool horiz = c.angle != 0;
        const Rgba a = c.color, b = c.color2;
        quad(o, {c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}, a, horiz ? b : a, b,
             horiz ? a : b);
        break;
    }
    case Kind::Line: segment(o, {c.x, c.y}, {c.x2, c.y2}, c.width, c.color, c.color, false); break;
    case Kind::LineGradient: segment(o, {c.x, c.y}, {c.x2, c.y2}, c.width, c.color, c.color2, false); break;
    case Kind::LineStipple: {
        const float dx = c.x2 - c.x, dy = c.y2 - c.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len < 1e-6f || c.pattern == 0) break;
        // At least one pixel a step, or a factor of 0 would keep the loop below from advancing.
        const float step = static_cast<float>(std::max(1, c.factor));
        // One pattern bit per factor pixels, low bit first, as GL's line stipple.
        int bit = 0;
        // Pattern 5 with factor 2 over 10 pixels draws 0 to 2 and 4 to 6. The bit wraps after 16
        // steps, and the last dash is cut at the line's end.
        for (float s = 0; s < len; s += step, bit = (bit + 1) & 15) {
            if (!((c.pattern >> bit) & 1)) continue;
            const float e = std::min(len, s + step);
            segment(o, {c.x + dx * s / len, c.y + dy * s / len}, {c.x + dx * e / len, c.y + dy * e / len},
                    c.width, c.color, c.color, false);
        }
        break;
    }
    case Kind::Circle:
    case Kind::Ellipse:
        arc(c.x, c.y, c.w, c.h, 0, 2 * PI, c.angle, circle_segments(std::max(c.w, c.h)), ring);
        fan(o, {c.x, c.y}, ring, c.color, false);
        break;
    case Kind::CircleOutline:
    case Kind::EllipseOutline:
        arc(c.x, c.y, c.w, c.h, 0, 2 * PI, c.angle, circle_segments(std::max(c.w, c.h)), ring);
        path(o, ring, false, c.width, c.color);
        break;
    case Kind::Slice:
    case Kind::Slice2: {
        // More than a full turn would lay the sector over itself and blend a translucent colour
        // twice.
        const float sweep = std::clamp(c.sweep, -2 * PI, 2 * PI);
        const int n =
            std::max(2, static_cast<int>(circle_segments(std::max(c.w, c.h)) * std::fabs(sweep) / (2 * PI)));
        // The segment count is the full circle's share of the sweep: 40 segments and a quarter
        // turn give 10. A negative sweep walks the arc backwards to start.
        arc(c.x, c.y, c.w, c.h, c.start - sweep, c.start, c.angle, n, ring);
        if (c.kind == Kind::Slice) {
            fan(o, {c.x, c.y}, ring, c.color, false);
            break;
        }
        // shaded from colour to colour2: each triangle takes its centre's colour from its start
        const auto mix = [&](int k) {
            const float t = static_cast<float>(k) / static_cast<float>(n);
            return Rgba(c.color.r + (c.color2.r - c.color.r) * t, c.color.g + (c.color2.g - c.color.g) * t,
                        c.color.b + (c.color2.b - c.color.b) * t, c.color.a + (c.color2.a - c.color.a) * t);
        };
        for (int i = 0; i + 1 < static_cast<int>(ring.size()); ++i)
            tri(o, {c.x, c.y}, mix(i), ring[i], mix(i), ring[i + 1], mix(i + 1));
        break;
    }
    case Kind::Polygon: {
        const auto pts = l.pts(c);
        static std::vector<int> t; // main thread only
        triangulate(pts, t);
        // Corners go in the order of pts, so adding k turns triangulate's indices into the mesh's.
        // Fewer than three points leave corners without any triangle.
        const uint32_t k = ring_corners(o, pts, c.color);
        for (const int corner_at : t) o.i.push_back(k + static_cast<uint32_t>(corner_at));
        break;
    }
    case Kind::PolygonOutline: path(o, l.pts(c), true, c.width, c.color); break;
    case Kind::Polyline: path(o, l.pts(c), false, c.width, c.color); break;
    case Kind::Triangle: {
        const auto p = l.pts(c);
        if (p.size() == 3) tri(o, p[0], c.color, p[1], c.color2, p[2], c.color3);
        break;
    }
    default: break;
    }
}

void shape_triangles(std::vector<Vertex>& out, const DrawList& l, const DrawCmd& c) {
    static Mesh m; // main thread only
    m.clear();
    shape_triangles(m, l, c);
    // Shared corners are copied out for each use: a quad's 4 corners become 6 vertices. The result
    // is appended, so out keeps what it held.
    for (const uint32_t k : m.i) out.push_back(m.v[k]);
}

} // namespace gfx::detail
