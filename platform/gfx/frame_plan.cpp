// The frame plan: composed layers, round masks and the rectangles laid on the fill (main thread).
#include "platform/gfx/frame_plan.h"

#include "platform/gfx/geometry.h"

#include <algorithm>
#include <cmath>

namespace gfx::detail {
namespace {

bool same_rect(const DrawCmd& a, const DrawCmd& b) {
    return a.kind == Kind::Rect && b.kind == Kind::Rect && a.x == b.x && a.y == b.y && a.w == b.w &&
           a.h == b.h && a.roundness == b.roundness;
}

// A rectangle of whole pixels with a size; a rounded one's whole roundness too.
bool on_whole_pixels(const DrawCmd& c) {
    const auto whole = [](float v) { return std::floor(v) == v && std::fabs(v) < 1e6f; };
    return whole(c.x) && whole(c.y) && whole(c.w) && whole(c.h) && whole(c.roundness) && c.w > 0 && c.h > 0;
}

// The corner triangles that hold a mask's clear pixels (see RoundMask): the centre of each clear
// pixel lies strictly inside one, none reaches past the mask.
bool corners_of(const std::vector<uint8_t>& alpha, int w, int h, int corner[4]) {
    for (int k = 0; k < 4; ++k) corner[k] = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (alpha[static_cast<size_t>(y) * w + x]) continue;
            const bool right = 2 * x >= w, below = 2 * y >= h;
            const int dx = right ? w - 1 - x : x, dy = below ? h - 1 - y : y;
            int& c = corner[below ? (right ? 2 : 3) : (right ? 1 : 0)];
            c = std::max(c, dx + dy + 2); // the centre at dx + dy + 1 from the corner's sides
        }
    for (int k = 0; k < 4; ++k)
        if (corner[k] > w || corner[k] > h) return false;
    return true;
}

// The pixels of a mask of that size and radius, as its triangles cover them.
void mask_pixels(RoundMask& m) {
    static std::vector<Point> ring; // main thread only
    rounded_rect_outline_points(0, 0, static_cast<float>(m.w), static_cast<float>(m.h),
                                static_cast<float>(m.r), ring);
    m.place.bw = m.w, m.place.bh = m.h;
    m.place.alpha.assign(static_cast<size_t>(m.w) * m.h, 0);
    // The outline is convex and runs clockwise on screen: inside lies right of every edge. Where
    // two arcs meet (a side no longer than the two radii) an edge is a rounding's length, its way
    // anywhere: it is no edge.
    const auto no_edge = [](Point a, Point b) { return std::fabs(b.x - a.x) + std::fabs(b.y - a.y) < 1e-3f; };
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            bool inside = true;
            for (size_t i = 0; i < ring.size() && inside; ++i) {
                const Point a = ring[i], b = ring[(i + 1) % ring.size()];
                inside = no_edge(a, b) || (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x) >= 0;
            }
            if (inside) m.place.alpha[static_cast<size_t>(y) * m.w + x] = 255;
        }
    m.in_corners = corners_of(m.place.alpha, m.w, m.h, m.corner);
}

// The rectangles laid on the fill of one frame (see Laid).
class LaidOnTheFill {
public:
    // Fills plan.laid and plan.is_laid for a frame whose command `fill` is its opaque fill of the
    // screen, as far as the damage goes: a rectangle meeting none of its regions is not drawn, and
    // whether one that meets a region lies alone depends only on the commands before it that meet it.
    void find(const DrawList& l, const FrameShape& s, size_t fill, int sw, int sh,
              const std::vector<Box>& damage, RoundMasks& masks, FramePlan& plan) {
        const size_t n = plan.n;
        plan.laid.clear();
        plan.is_laid.assign(n, false);
        cols_ = (sw + SIDE - 1) / SIDE, rows_ = (sh + SIDE - 1) / SIDE;
        if (cols_ <= 0 || rows_ <= 0) return;
        buckets_.resize(static_cast<size_t>(cols_) * rows_);
        for (std::vector<Box>& b : buckets_) b.clear();
        const Rgba under = l.cmds[fill].color;
        plan.fill_colour = as_filled(under);
        // the rectangles drawn (those meeting the damage), and where the commands that may meet
        // them lie: their boxes while they are few, else the box around them (the bounds are
        // read before the commands, which are eight times their size)
        constexpr size_t FEW = 32;
        reach_.clear();
        Box around;
        for (size_t i = fill + 1; i < n; ++i)
            if (meets_any(s.bounds[i], damage) && !s.hidden[i] && l.cmds[i].kind == Kind::Rect) {
                around = unite(around, s.bounds[i]);
                if (reach_.size() <= FEW) reach_.push_back(s.bounds[i]);
            }
        if (around.empty()) return;
        if (reach_.size() > FEW) reach_.assign(1, around);
        for (size_t i = fill + 1; i < n; ++i) {
            // a hidden command is not drawn: what lies over it is on whatever it was drawn over
            if (s.hidden[i] || !meets_any(s.bounds[i], reach_)) continue;
            const DrawCmd& c = l.cmds[i];
            if (!draws_pixels(c.kind)) continue;
            size_t last = i;
            if (c.kind == Kind::Rect) {
                DrawCmd layer;
                last = composed_layer(l, s, i, n, layer);
                Laid r;
                if (lies_alone(layer, s.clips[i], masks, r) && !meets_earlier(r.box)) {
                    r.colour = blended(under, l.cmds.data() + i, l.cmds.data() + last + 1);
                    plan.laid.push_back(r);
                    for (size_t k = i; k <= last; ++k) plan.is_laid[k] = true;
                }
            }
            for (size_t k = i; k <= last; ++k) add(s.bounds[k]);
            i = last;
        }
    }

private:
    static constexpr int SIDE = 64; // of a bucket of boxes, in pixels
    static bool meets_any(const Box& b, const std::vector<Box>& boxes) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const Box& o) { return o.meets(b); });
    }
    int cols_ = 0, rows_ = 0;
    std::vector<std::vector<Box>> buckets_; // the boxes of the commands so far that meet each
    std::vector<Box> reach_;

    // The colour of the fill with these layers blended over it one by one, as the rasteriser
    // blends them: its eight bits a channel, each product rounded as it rounds them.
    static Rgba blended(const Rgba& fill, const DrawCmd* from, const DrawCmd* to) {
        const auto times = [](int a, int b) {
            const int t = a * b;
            return (t + (t >> 8) + 0x80) >> 8;
        };
        int rgb[3] = {eight_bits(fill.r), eight_bits(fill.g), eight_bits(fill.b)};
        for (const DrawCmd* c = from; c != to; ++c) {
            const int a = eight_bits(c->color.a);
            const float above[3] = {c->color.r, c->color.g, c->color.b};
            for (int k = 0; k < 3; ++k)
                rgb[k] = std::min(255, times(eight_bits(above[k]), a) + times(rgb[k], 255 - a));
        }
        return Rgba(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1);
    }

    // Whole pixels, within its clip, and a mask where rounded.
    static bool lies_alone(const DrawCmd& c, const Box& clip, RoundMasks& masks, Laid& r) {
        if (!on_whole_pixels(c)) return false;
        const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
        r.box = Box{x, y, x + static_cast<int>(c.w), y + static_cast<int>(c.h)};
        if (!(intersect(r.box, clip) == r.box)) return false;
        if (c.roundness > 0) {
            r.mask = masks.of(c);
            if (r.mask < 0) return false;
        }
        return true;
    }
    template <class F> void each_bucket(const Box& b, F&& f) {
        const int x0 = std::max(0, b.x0 / SIDE), x1 = std::min(cols_ - 1, (b.x1 - 1) / SIDE);
        const int y0 = std::max(0, b.y0 / SIDE), y1 = std::min(rows_ - 1, (b.y1 - 1) / SIDE);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (f(buckets_[static_cast<size_t>(y) * cols_ + x])) return;
    }
    bool meets_earlier(const Box& b) {
        bool met = false;
        each_bucket(b, [&](const std::vector<Box>& in) {
            met = std::any_of(in.begin(), in.end(), [&](const Box& o) { return o.meets(b); });
            return met;
        });
        return met;
    }
    void add(const Box& b) {
        if (b.empty()) return;
        each_bucket(b, [&](std::vector<Box>& in) {
            in.push_back(b);
            return false;
        });
    }
};

} // namespace

int eight_bits(float v) {
    return static_cast<int>(std::nearbyint((std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f) * 255.0f));
}

Rgba as_filled(const Rgba& c) {
    const auto k = [](float v) { return static_cast<float>(eight_bits(v)) / 255.0f; };
    return Rgba(k(c.r), k(c.g), k(c.b), 1);
}

Rgba over(const Rgba& below, const Rgba& above) {
    const auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    const float a1 = unit(below.a), a2 = unit(above.a);
    const float a = a2 + a1 * (1 - a2);
    if (a <= 0) return above;
    const float k2 = a2 / a, k1 = 1 - k2;
    return Rgba(unit(above.r) * k2 + unit(below.r) * k1, unit(above.g) * k2 + unit(below.g) * k1,
                unit(above.b) * k2 + unit(below.b) * k1, a);
}

// The composed colour can round a unit apart from two blends; a whole frame and its damage both
// draw the composed one.
size_t composed_layer(const DrawList& l, const FrameShape& s, size_t i, size_t n, DrawCmd& layer) {
    layer = l.cmds[i];
    size_t last = i;
    while (last + 1 < n && same_rect(layer, l.cmds[last + 1]) && s.clips[last + 1] == s.clips[i]) {
        layer.color = over(layer.color, l.cmds[last + 1].color);
        ++last;
    }
    return last;
}

int RoundMasks::of(const DrawCmd& c) {
    if (!on_whole_pixels(c) || c.w > MASK_SIDE_MAX || c.h > MASK_SIDE_MAX) return -1;
    const int w = static_cast<int>(c.w), h = static_cast<int>(c.h);
    const int r = std::min(static_cast<int>(c.roundness), std::min(w, h) / 2 + 1);
    for (size_t i = 0; i < masks_.size(); ++i) {
        const RoundMask& m = masks_[i];
        if (m.w == w && m.h == h && m.r == r) return m.place.atlas_page >= 0 ? static_cast<int>(i) : -1;
    }
    if (static_cast<int>(masks_.size()) >= MASKS_MAX) return -1;
    RoundMask& m = masks_.emplace_back();
    m.w = w, m.h = h, m.r = r;
    mask_pixels(m);
    if (!place_ || !place_(m.place)) return -1;
    m.place.alpha.clear(); // the atlas holds them now
    return static_cast<int>(masks_.size() - 1);
}

void RoundMasks::corner_triangle(const RoundMask& m, int k, int out[3][2]) {
    // the corner (cx, cy) and the way into the mask from it
    const int at[4][4] = {{0, 0, 1, 1}, {m.w, 0, -1, 1}, {m.w, m.h, -1, -1}, {0, m.h, 1, -1}};
    const int n = m.corner[k], cx = at[k][0], cy = at[k][1], sx = at[k][2], sy = at[k][3];
    const int p[3][2] = {{cx, cy}, {cx + sx * n, cy}, {cx, cy + sy * n}};
    for (int j = 0; j < 3; ++j) out[j][0] = p[j][0], out[j][1] = p[j][1];
}

void plan_frame(const DrawList& l, const FrameShape& s, const std::vector<Box>& damage, int sw, int sh,
                bool may_lay, RoundMasks& masks, FramePlan& plan) {
    plan.n = std::min(l.cmds.size(), s.bounds.size());
    const size_t n = plan.n;
    size_t first = 0;
    while (first < n && !draws_pixels(l.cmds[first].kind)) ++first;
    plan.first = first;
    // An opaque fill of the whole screen first (the usual background) makes the black needless.
    plan.filled_first = first < n && l.cmds[first].kind == Kind::Fill && l.cmds[first].color.a >= 1.0f;
    long long damaged = 0;
    for (const Box& b : damage) damaged += b.area();
    const Box screen{0, 0, sw, sh};
    plan.lay = plan.filled_first && may_lay && damaged * LAY_FROM > static_cast<long long>(sw) * sh &&
               intersect(s.clips[first], screen) == screen;
    if (plan.lay) {
        static LaidOnTheFill finder; // its buckets kept from frame to frame; main thread only
        finder.find(l, s, first, sw, sh, damage, masks, plan);
    } else {
        plan.laid.clear();
        plan.is_laid.clear();
    }
}

} // namespace gfx::detail
