// Damage between two frames: commands are matched in order (a common subsequence of equal
// commands); a pixel that no unmatched command may touch is touched by the same commands in the
// same order in both frames, so it keeps its colour. The unmatched commands' pixel boxes are
// what must be drawn again, but for what an opaque shape drawn after them paints over: a pixel's
// colour is made from the last opaque shape over it on, and where that shape and all after it
// are matched, the same commands make it in both frames.
#include "platform/gfx/damage.h"

#include "platform/gfx/geometry.h"

#include <cstring>
#include <unordered_map>
#include <utility>

namespace gfx::detail {
namespace {

uint64_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
uint64_t turned(uint64_t v, int by) { return v << by | v >> (64 - by); }

// A quick tell between commands, not a hash: equal commands have equal keys, and most commands
// that differ from the one they are compared with differ here (a place, a size, a colour, a text
// and its start, a picture's pixels); the rest is compared field by field. A hash of every field
// cost more than the comparisons it spared (a frame with every window open compares 9,000).
uint64_t command_key(const DrawList& l, const DrawCmd& c) {
    uint64_t k = static_cast<uint64_t>(c.kind) << 56 ^ static_cast<uint64_t>(c.count) << 32 ^
                 static_cast<uint64_t>(static_cast<uint32_t>(c.font)) << 48 ^ static_cast<uint32_t>(c.size);
    k ^= turned(bits(c.x) << 32 | bits(c.y), 5) ^ turned(bits(c.w) << 32 | bits(c.h), 17);
    k ^= turned(bits(c.color.r) << 32 | bits(c.color.g), 29) ^
         turned(bits(c.color.b) << 32 | bits(c.color.a), 41);
    if (c.kind == Kind::Bitmap || c.kind == Kind::BitmapTransformed) k ^= turned(image_version(c.bitmap), 11);
    if (c.kind == Kind::Text) {
        const std::string_view s = l.text(c);
        uint64_t v = 0;
        std::memcpy(&v, s.data(), std::min<size_t>(8, s.size()));
        k ^= turned(v, 53);
    }
    return k;
}

bool same_command(const DrawList& a, const DrawCmd& p, const DrawList& b, const DrawCmd& q) {
    if (p.kind != q.kind || !(p.color == q.color) || !(p.color2 == q.color2) || !(p.color3 == q.color3))
        return false;
    if (p.x != q.x || p.y != q.y || p.w != q.w || p.h != q.h || p.x2 != q.x2 || p.y2 != q.y2) return false;
    if (p.roundness != q.roundness || p.width != q.width || p.angle != q.angle || p.start != q.start ||
        p.sweep != q.sweep || p.opacity != q.opacity)
        return false;
    if (p.font != q.font || p.size != q.size || p.bitmap != q.bitmap || p.factor != q.factor ||
        p.pattern != q.pattern || p.count != q.count)
        return false;
    if (p.kind == Kind::Text) return a.text(p) == b.text(q);
    const auto pp = a.pts(p), qp = b.pts(q);
    return std::equal(pp.begin(), pp.end(), qp.begin(), qp.end());
}

// A box holding every pixel whose centre lies within [x0, x1] x [y0, y1], with a pixel to spare.
Box pixels_of(float x0, float y0, float x1, float y1, int sw, int sh) {
    const Box screen{0, 0, sw, sh};
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return screen;
    const auto lo = [](float v) { return static_cast<int>(std::max(-1e6f, std::floor(v) - 1)); };
    const auto hi = [](float v) { return static_cast<int>(std::min(1e6f, std::ceil(v) + 1)); };
    return intersect(Box{lo(x0), lo(y0), hi(x1), hi(y1)}, screen);
}

// The clip a Clip command sets, as the GL back end applies it.
Box clip_box(const DrawCmd& c, int sw, int sh) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.w) || !std::isfinite(c.h)) return {};
    const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    const int x = whole(std::floor(c.x)), y = whole(std::floor(c.y));
    const int w = std::max(0, whole(std::ceil(c.w))), h = std::max(0, whole(std::ceil(c.h)));
    return intersect(Box{x, y, x + w, y + h}, Box{0, 0, sw, sh});
}

constexpr int64_t NOT_COPIED = -1;

// The boxes of curved shapes by their fields that place them (of a screen's size): an empty box
// stands for one not yet found.
class CurvedBounds {
public:
    Box* of(const DrawCmd& c, int sw, int sh) {
        const Key k{static_cast<uint32_t>(c.kind),
                    bits(c.x),
                    bits(c.y),
                    bits(c.w),
                    bits(c.h),
                    bits(c.roundness),
                    bits(c.width),
                    bits(c.angle),
                    bits(c.start),
                    bits(c.sweep),
                    static_cast<uint32_t>(sw),
                    static_cast<uint32_t>(sh)};
        if (boxes_.size() >= KEPT && !boxes_.contains(k)) boxes_.clear(); // many shapes: start again
        return &boxes_[k];
    }

private:
    static constexpr size_t KEPT = 8192;
    static uint32_t bits(float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    }
    struct Key {
        uint32_t f[12];
        bool operator==(const Key& o) const { return std::memcmp(f, o.f, sizeof f) == 0; }
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            uint64_t h = 14695981039346656037ull;
            for (uint32_t v : k.f) h = (h ^ v) * 1099511628211ull;
            return static_cast<size_t>(h);
        }
    };
    std::unordered_map<Key, Box, Hash> boxes_;
};

bool g_covers_off = false;
// Opaque shapes smaller than this are no cover: they hide little, and each is one more test.
constexpr long long COVER_PIXELS_MIN = 2048;

bool contains(const Box& outer, const Box& b) {
    return outer.x0 <= b.x0 && outer.y0 <= b.y0 && b.x1 <= outer.x1 && b.y1 <= outer.y1;
}

// The pixels whose centre lies strictly between lo and hi along one axis: [first, end).
std::pair<int, int> centres_within(float lo, float hi) {
    const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    return {whole(std::floor(lo - 0.5f)) + 1, whole(std::ceil(hi - 0.5f))};
}

// The pixels an opaque filled rectangle surely paints, within its clip: every pixel whose centre
// lies inside it (the rasteriser paints those, whatever its rule for centres on an edge); a
// rounded one's two bands clear of its corners, a pixel in from its outline. At most two boxes.
int opaque_boxes(const DrawCmd& c, const Box& clip, int sw, int sh, Box out[2]) {
    if (c.kind == Kind::Fill) {
        if (!(c.color.a >= 1.0f)) return 0;
        out[0] = Box{0, 0, sw, sh};
        return 1;
    }
    if (c.kind != Kind::Rect || !(c.color.a >= 1.0f)) return 0;
    for (float v : {c.x, c.y, c.w, c.h, c.roundness})
        if (!std::isfinite(v) || std::fabs(v) > 1e6f) return 0;
    if (c.w <= 0 || c.h <= 0) return 0;
    const float r = std::clamp(c.roundness, 0.0f, std::min(c.w, c.h) * 0.5f);
    const auto box = [&](float x0, float y0, float x1, float y1) {
        const auto [a, b] = centres_within(x0, x1);
        const auto [d, e] = centres_within(y0, y1);
        return intersect(Box{a, d, b, e}, clip);
    };
    if (r <= 0) {
        out[0] = box(c.x, c.y, c.x + c.w, c.y + c.h);
        return out[0].empty() ? 0 : 1;
    }
    int n = 0;
    for (const Box& b : {box(c.x + r + 1, c.y + 1, c.x + c.w - r - 1, c.y + c.h - 1),
                         box(c.x + 1, c.y + r + 1, c.x + c.w - 1, c.y + c.h - r - 1)})
        if (!b.empty()) out[n++] = b;
    return n;
}

// Command j's covers, under its clip.
void add_covers(const DrawCmd& c, size_t j, const Box& clip, int sw, int sh, FrameShape& s) {
    if (g_covers_off) return;
    Box b[2];
    const int k = opaque_boxes(c, clip, sw, sh, b);
    for (int q = 0; q < k; ++q)
        if (b[q].area() >= COVER_PIXELS_MIN) s.covers.push_back({static_cast<uint32_t>(j), b[q]});
}

// Commands [j, j + len) of a frame the same as [i, i + len) of the shown frame.
struct Run {
    size_t j = 0, i = 0, len = 0;
};

// Calls f(j) for each command of [0, m) in none of the runs (sorted by j, apart), in order.
template <class F> void each_unmatched(const std::vector<Run>& runs, size_t m, F&& f) {
    size_t j = 0;
    for (const Run& r : runs) {
        for (; j < r.j; ++j) f(j);
        j = r.j + r.len;
    }
    for (; j < m; ++j) f(j);
}

// The hidden commands of a frame whose covers and bounds are known. A command matched with one of
// the shown frame (in a run of matched) has its bounds, and the covers of the matched commands after it
// are those after that one there (matched commands are in the same order, with the same covers):
// it is hidden as it was, unless a cover of a command gone from the shown frame hid it there, or
// one of a new command hides it now. Those few covers are tried; other commands are tried against
// every cover drawn after them.
void find_hidden(FrameShape& s, int sw, int sh, const FrameShape& shown, const std::vector<Run>& matched,
                 const std::vector<uint32_t>& gone) {
    const size_t n = s.bounds.size();
    s.hidden.assign(n, 0);
    if (s.covers.empty()) return;
    constexpr uint8_t UNKNOWN = 2;
    static std::vector<Cover> gone_covers, new_covers; // main thread only
    gone_covers.clear(), new_covers.clear();
    // Many changed covers (a window moved, another in front): each command against every cover.
    constexpr size_t FEW_COVERS = 16;
    bool as_shown = shown.hidden.size() == shown.bounds.size() && shown.sw == sw && shown.sh == sh &&
                    shown.covers_off == s.covers_off;
    for (size_t c = 0, g = 0; as_shown && c < shown.covers.size(); ++c) {
        while (g < gone.size() && gone[g] < shown.covers[c].at) ++g;
        if (g < gone.size() && gone[g] == shown.covers[c].at) gone_covers.push_back(shown.covers[c]);
        as_shown = gone_covers.size() <= FEW_COVERS;
    }
    auto run = matched.begin();
    for (size_t c = 0; as_shown && c < s.covers.size(); ++c) {
        const uint32_t at = s.covers[c].at;
        while (run != matched.end() && run->j + run->len <= at) ++run;
        if (run == matched.end() || at < run->j) new_covers.push_back(s.covers[c]);
        as_shown = new_covers.size() <= FEW_COVERS;
    }
    const auto any_after = [](const std::vector<Cover>& covers, size_t i, const Box& b) {
        for (const Cover& c : covers)
            if (c.at > i && contains(c.box, b)) return true;
        return false;
    };
    static std::vector<uint32_t> unknown; // main thread only
    unknown.clear();
    // A matched command with no cover gone or new is hidden as it was: the runs' at once.
    const bool all_as_shown = as_shown && gone_covers.empty() && new_covers.empty();
    for (const Run& r : matched) {
        if (all_as_shown) {
            std::copy_n(shown.hidden.begin() + static_cast<ptrdiff_t>(r.i), r.len,
                        s.hidden.begin() + static_cast<ptrdiff_t>(r.j));
            continue;
        }
        for (size_t k = 0; k < r.len; ++k) {
            const size_t j = r.j + k, i = r.i + k;
            const Box& b = s.bounds[j];
            if (b.empty()) continue;
            if (as_shown && !any_after(gone_covers, i, b))
                s.hidden[j] = shown.hidden[i] || any_after(new_covers, j, b);
            else
                s.hidden[j] = UNKNOWN, unknown.push_back(static_cast<uint32_t>(j));
        }
    }
    each_unmatched(matched, n, [&](size_t j) {
        if (!s.bounds[j].empty()) s.hidden[j] = UNKNOWN, unknown.push_back(static_cast<uint32_t>(j));
    });
    if (unknown.empty()) return;
    // A few: each against the covers after it, no tiles made.
    constexpr size_t FEW_TESTS = 16384;
    if (unknown.size() * s.covers.size() <= FEW_TESTS) {
        for (const uint32_t j : unknown) s.hidden[j] = covered_after(s.covers, j, s.bounds[j]);
        return;
    }
    // Backwards from the last command: the covers drawn after a command are those passed so far,
    // each listed in the tiles it meets. A box under one of them is under it at its top left.
    constexpr int SIDE = 64;
    const int cols = (sw + SIDE - 1) / SIDE, rows = (sh + SIDE - 1) / SIDE;
    static std::vector<std::vector<uint32_t>> tiles; // main thread only
    tiles.resize(static_cast<size_t>(cols) * rows);
    for (std::vector<uint32_t>& t : tiles) t.clear();
    size_t k = s.covers.size();
    for (size_t j = n; j-- > 0;) {
        while (k > 0 && s.covers[k - 1].at > j) {
            const Box& c = s.covers[--k].box;
            for (int y = c.y0 / SIDE; y <= (c.y1 - 1) / SIDE; ++y)
                for (int x = c.x0 / SIDE; x <= (c.x1 - 1) / SIDE; ++x)
                    tiles[static_cast<size_t>(y) * cols + x].push_back(static_cast<uint32_t>(k));
        }
        if (s.hidden[j] != UNKNOWN) continue;
        s.hidden[j] = 0;
        const Box& b = s.bounds[j];
        for (uint32_t c : tiles[static_cast<size_t>(b.y0 / SIDE) * cols + b.x0 / SIDE])
            if (contains(s.covers[c].box, b)) {
                s.hidden[j] = 1;
                break;
            }
    }
}

// What of box b (a command's, at index i) no cover drawn after it paints over, added to out. A
// box cut into more than a few pieces is kept as it is.
void add_uncovered(const FrameShape& s, size_t i, const Box& b, std::vector<Box>& out) {
    if (b.empty() || s.hidden[i]) return;
    static std::vector<Box> pieces, rest; // main thread only
    pieces.assign(1, b);
    const auto first = std::upper_bound(s.covers.begin(), s.covers.end(), static_cast<uint32_t>(i),
                                        [](uint32_t at, const Cover& c) { return at < c.at; });
    constexpr size_t MAX_PIECES = 8;
    for (auto c = first; c != s.covers.end() && !pieces.empty(); ++c) {
        const Box& o = c->box;
        if (!o.meets(b)) continue;
        rest.clear();
        for (const Box& p : pieces) {
            if (!p.meets(o)) {
                rest.push_back(p);
                continue;
            }
            if (o.y0 > p.y0) rest.push_back({p.x0, p.y0, p.x1, o.y0});
            if (o.y1 < p.y1) rest.push_back({p.x0, o.y1, p.x1, p.y1});
            const int y0 = std::max(p.y0, o.y0), y1 = std::min(p.y1, o.y1);
            if (o.x0 > p.x0) rest.push_back({p.x0, y0, o.x0, y1});
            if (o.x1 < p.x1) rest.push_back({o.x1, y0, p.x1, y1});
        }
        if (rest.size() > MAX_PIECES) break;
        pieces.swap(rest);
    }
    out.insert(out.end(), pieces.begin(), pieces.end());
}

// The runs of l's parts known the same as the shown frame's commands (of which the shape knows the
// first `known`): a part kept from it (copied whole by part_begin) or recorded again the same, and
// the first and last commands of one recorded again the same there.
void same_runs(const DrawList& l, size_t known, std::vector<Run>& runs) {
    runs.clear();
    const size_t n = l.cmds.size();
    const auto add = [&](size_t j, int64_t i, size_t len) {
        if (i < 0 || j >= n || static_cast<size_t>(i) >= known) return;
        len = std::min({len, n - j, known - static_cast<size_t>(i)});
        if (len > 0) runs.push_back({j, static_cast<size_t>(i), len});
    };
    for (const PartSpan& p : l.parts) {
        if (p.end <= p.first) continue;
        if (p.copied_from >= 0) {
            add(p.first, p.copied_from, p.end - p.first);
        } else if (p.before_first >= 0) {
            add(p.first, p.before_first, p.same_head);
            add(p.end - p.same_tail, static_cast<int64_t>(p.before_end) - p.same_tail, p.same_tail);
        }
    }
}

// Clips, keys and covers of every command, bounds left to the caller. A command of a run the same
// as the shown frame's commands (runs) under the same clip is the same command: copied_from[j] is
// then its index in the shown frame, and its key is taken from there. A run entered under the
// clip its commands were entered under there takes its clips, keys and covers from there whole
// (the same commands under the same clips give them): those are whole.
void shape_of(const DrawList& l, const DrawList& shown, const FrameShape& shown_shape, int sw, int sh,
              FrameShape& s, std::vector<int64_t>& copied_from, std::vector<Run>& whole) {
    const Box screen{0, 0, sw, sh};
    const size_t n = l.cmds.size();
    s.keys.resize(n);
    s.clips.resize(n);
    s.bounds.resize(n); // frame_damage gives every command its bounds
    s.covers.clear();
    s.sw = sw, s.sh = sh, s.covers_off = g_covers_off;
    copied_from.assign(n, NOT_COPIED);
    const size_t known = std::min({shown.cmds.size(), shown_shape.keys.size(), shown_shape.clips.size()});
    static std::vector<Run> runs; // main thread only
    same_runs(l, known, runs);
    whole.clear();
    // s holds the shape the shown one followed (the paint loop's two shapes take turns): a run
    // the shown shape took in place from it is there already, where the run lies in place again.
    static uint64_t shapes = 0; // main thread only
    const bool holds_followed = s.count != 0 && shown_shape.followed == s.count;
    s.followed = shown_shape.count;
    s.count = ++shapes;
    s.in_place.clear();
    auto there = shown_shape.in_place.begin();
    const auto there_already = [&](size_t j, size_t len) {
        while (there != shown_shape.in_place.end() && there->end <= j) ++there;
        return holds_followed && there != shown_shape.in_place.end() && there->first <= j &&
               j + len <= there->end;
    };
    for (const Run& r : runs)
        for (size_t k = 0; k < r.len; ++k) copied_from[r.j + k] = static_cast<int64_t>(r.i + k);
    const bool whole_runs = shown_shape.sw == sw && shown_shape.sh == sh &&
                            shown_shape.covers_off == g_covers_off && shown_shape.bounds.size() == known;
    auto run = runs.begin();
    Box clip = screen;
    for (size_t j = 0; j < n;) {
        while (run != runs.end() && run->j < j) ++run;
        if (whole_runs && run != runs.end() && run->j == j) {
            const size_t i0 = run->i, len = run->len;
            if (clip == (i0 == 0 ? screen : shown_shape.clips[i0 - 1])) {
                const bool in_place = i0 == j;
                if (!in_place || !there_already(j, len)) {
                    std::copy_n(shown_shape.keys.begin() + i0, len, s.keys.begin() + j);
                    std::copy_n(shown_shape.clips.begin() + i0, len, s.clips.begin() + j);
                }
                if (in_place) s.in_place.push_back({j, j + len});
                const auto from = std::lower_bound(shown_shape.covers.begin(), shown_shape.covers.end(), i0,
                                                   [](const Cover& c, size_t at) { return c.at < at; });
                for (auto c = from; c != shown_shape.covers.end() && c->at < i0 + len; ++c)
                    s.covers.push_back({static_cast<uint32_t>(c->at - i0 + j), c->box});
                clip = shown_shape.clips[i0 + len - 1];
                whole.push_back(*run);
                j += len;
                continue;
            }
        }
        const DrawCmd& c = l.cmds[j];
        if (c.kind == Kind::Clip)
            clip = clip_box(c, sw, sh);
        else if (c.kind == Kind::ClipOff || c.kind == Kind::Fill)
            clip = screen;
        s.clips[j] = clip;
        add_covers(c, j, clip, sw, sh, s);
        const int64_t i = copied_from[j];
        if (i != NOT_COPIED && shown_shape.clips[i] == clip)
            s.keys[j] = shown_shape.keys[i];
        else {
            copied_from[j] = NOT_COPIED;
            s.keys[j] = command_key(l, c);
        }
        ++j;
    }
}

} // namespace

void covers_off(bool off) { g_covers_off = off; }

bool covered_after(const std::vector<Cover>& covers, size_t i, const Box& b) {
    if (b.empty()) return true;
    for (auto c = covers.rbegin(); c != covers.rend() && c->at > i; ++c)
        if (contains(c->box, b)) return true;
    return false;
}

Box intersect(const Box& a, const Box& b) {
    Box r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return r.empty() ? Box{} : r;
}

Box unite(const Box& a, const Box& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box command_bounds(const DrawList& l, const DrawCmd& c, int sw, int sh) {
    switch (c.kind) {
    case Kind::Clip:
    case Kind::ClipOff: return {};
    case Kind::Fill: return {0, 0, sw, sh};
    case Kind::Text: {
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        text_glyphs(l, c, [&](const Glyph& g, float x, float y) {
            x0 = std::min(x0, x), y0 = std::min(y0, y);
            x1 = std::max(x1, x + static_cast<float>(g.bw)), y1 = std::max(y1, y + static_cast<float>(g.bh));
        });
        if (x0 > x1) return {};
        return pixels_of(x0, y0, x1, y1, sw, sh);
    }
    default: break;
    }
    // A curved shape's box, as its triangles give it, is kept by its place and size: the channel
    // grid's rounded cells change colour at every frame and the arcs' points cost more than the
    // rest of the comparison.
    const bool curved = (c.kind == Kind::Rect && c.roundness > 0) || c.kind == Kind::RectOutline ||
                        (c.kind >= Kind::Circle && c.kind <= Kind::Slice2);
    static CurvedBounds kept; // main thread only
    Box* known = curved ? kept.of(c, sw, sh) : nullptr;
    if (known && !known->empty()) return *known;
    // Shapes and pictures: the box of the very triangles the back end draws.
    static Mesh m; // main thread only
    m.clear();
    if (c.kind == Kind::Bitmap || c.kind == Kind::BitmapTransformed) {
        if (!image(c.bitmap)) return {};
        bitmap_quad(m, c);
    } else {
        shape_triangles(m, l, c);
    }
    const std::vector<Vertex>& v = m.v; // every corner is one of a triangle's
    if (m.empty()) return {};
    float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    Box b;
    for (const Vertex& p : v) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) b = {0, 0, sw, sh};
    }
    if (b.empty()) b = pixels_of(x0, y0, x1, y1, sw, sh);
    if (known) *known = b;
    return b;
}

void join_boxes(std::vector<Box>& boxes, int max_boxes) {
    std::erase_if(boxes, [](const Box& b) { return b.empty(); });
    if (boxes.size() < 2) return;
    // Two boxes are joined when their union wastes at most this many pixels: drawing a few more
    // pixels costs less than another pass over the list.
    constexpr long long SPARE = 4096;
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& a, const Box& b) { return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0; });
    std::vector<Box> out;
    out.reserve(boxes.size());
    for (const Box& b : boxes) {
        Box cur = b;
        // Look back over the last few kept boxes (sorted by top, the near ones are there).
        for (bool joined = true; joined;) {
            joined = false;
            const size_t from = out.size() > 8 ? out.size() - 8 : 0;
            for (size_t k = out.size(); k-- > from;) {
                const Box u = unite(out[k], cur);
                if (out[k].meets(cur) || u.area() <= out[k].area() + cur.area() + SPARE) {
                    cur = u;
                    out.erase(out.begin() + static_cast<ptrdiff_t>(k));
                    joined = true;
                    break;
                }
            }
        }
        out.push_back(cur);
    }
    // Still too many: join the pair whose union wastes least.
    while (static_cast<int>(out.size()) > std::max(1, max_boxes)) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                const long long waste = unite(out[i], out[j]).area() - out[i].area() - out[j].area();
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        out[bi] = unite(out[bi], out[bj]);
        out.erase(out.begin() + static_cast<ptrdiff_t>(bj));
    }
    // Joined boxes may now overlap others: once more until none does.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < out.size() && !again; ++i)
            for (size_t j = i + 1; j < out.size(); ++j)
                if (out[i].meets(out[j])) {
                    out[i] = unite(out[i], out[j]);
                    out.erase(out.begin() + static_cast<ptrdiff_t>(j));
                    again = true;
                    break;
                }
    }
    boxes = std::move(out);
}

void frame_damage(const DrawList& shown, const FrameShape& shown_shape, const DrawList& next,
                  FrameShape& next_shape, int sw, int sh, int max_boxes, std::vector<Box>& damage,
                  std::vector<Changed>* changed) {
    damage.clear();
    if (changed) changed->clear();
    const size_t n = shown.cmds.size(), m = next.cmds.size();
    const bool comparable = shown_shape.keys.size() == n && shown_shape.bounds.size() == n &&
                            shown_shape.clips.size() == n && shown_shape.hidden.size() == n;
    static std::vector<int64_t> copied_from; // main thread only
    static std::vector<Run> whole;           // runs the shape took whole from the shown frame
    static const FrameShape no_shape;        // both lvalues: the shown shape is not copied
    shape_of(next, shown, comparable ? shown_shape : no_shape, sw, sh, next_shape, copied_from, whole);
    static std::vector<Run> matched;   // the next frame's commands matched with the shown frame's
    static std::vector<uint32_t> gone; // commands of the shown frame that are not in the next
    matched.clear();
    gone.clear();
    const auto equal = [&](size_t i, size_t j) {
        if (copied_from[j] == static_cast<int64_t>(i)) return true;
        return shown_shape.keys[i] == next_shape.keys[j] && shown_shape.clips[i] == next_shape.clips[j] &&
               same_command(shown, shown.cmds[i], next, next.cmds[j]);
    };
    const auto match = [&](size_t i, size_t j, size_t len) {
        if (!matched.empty() && matched.back().j + matched.back().len == j &&
            matched.back().i + matched.back().len == i)
            matched.back().len += len;
        else
            matched.push_back({j, i, len});
    };
    if (comparable && n > 0) {
        // Walk both lists; at a difference look a short way ahead in both for the next equal pair:
        // a changed command (the usual case), then commands added or taken away. A run the shape
        // took whole is matched at once where the walk meets its start.
        constexpr size_t AHEAD = 48;
        size_t i = 0, j = 0;
        auto run = whole.begin();
        while (i < n && j < m) {
            while (run != whole.end() && run->j < j) ++run;
            if (run != whole.end() && run->j == j && run->i == i) {
                match(i, j, run->len);
                i += run->len, j += run->len;
                continue;
            }
            if (equal(i, j)) {
                match(i, j, 1);
                ++i, ++j;
                continue;
            }
            size_t skip_i = 1, skip_j = 1; // replaced, unless a closer resync is found
            bool found = i + 1 < n && j + 1 < m && equal(i + 1, j + 1);
            // the pairs (i + a, j + b) of a + b = d within both lists and AHEAD, a rising
            const size_t left_i = n - 1 - i, left_j = m - 1 - j;
            for (size_t d = 1; !found && d <= 2 * AHEAD; ++d) {
                const size_t from = std::max({d > AHEAD ? d - AHEAD : 0, d > left_j ? d - left_j : 0});
                const size_t to = std::min({d, AHEAD, left_i});
                for (size_t a = from; a <= to && !found; ++a)
                    if (equal(i + a, j + d - a)) skip_i = a, skip_j = d - a, found = true;
            }
            for (size_t k = 0; k < skip_i && i + k < n; ++k) gone.push_back(static_cast<uint32_t>(i + k));
            i += skip_i;
            j += skip_j; // the skipped new ones stay unmatched
        }
        for (; i < n; ++i) gone.push_back(static_cast<uint32_t>(i));
    }
    for (const Run& r : matched)
        std::copy_n(shown_shape.bounds.begin() + static_cast<ptrdiff_t>(r.i), r.len,
                    next_shape.bounds.begin() + static_cast<ptrdiff_t>(r.j));
    each_unmatched(matched, m, [&](size_t j) {
        const DrawCmd& c = next.cmds[j];
        next_shape.bounds[j] =
            draws_pixels(c.kind) ? intersect(command_bounds(next, c, sw, sh), next_shape.clips[j]) : Box{};
    });
    find_hidden(next_shape, sw, sh, comparable ? shown_shape : no_shape, matched, gone);
    if (!comparable || n == 0) {
        damage.push_back(Box{0, 0, sw, sh}); // nothing to compare with: all of it
    } else {
        // A pixel keeps its colour unless a changed command touches it above the last opaque
        // shape over it, in either frame: what a later cover paints over is no damage.
        const auto note = [&](size_t at, bool before, size_t had) {
            if (changed) changed->push_back({static_cast<uint32_t>(at), before, damage.size() > had});
        };
        for (const uint32_t i : gone) {
            const size_t had = damage.size();
            add_uncovered(shown_shape, i, shown_shape.bounds[i], damage);
            note(i, true, had);
        }
        each_unmatched(matched, m, [&](size_t j) {
            const size_t had = damage.size();
            add_uncovered(next_shape, j, next_shape.bounds[j], damage);
            note(j, false, had);
        });
    }
    join_boxes(damage, max_boxes);
    // Damage over much of the screen: one region of all of it (a clear, no cut, a single pass).
    long long area = 0;
    for (const Box& b : damage) area += b.area();
    if (area * 2 >= static_cast<long long>(sw) * sh) damage.assign(1, Box{0, 0, sw, sh});
}

} // namespace gfx::detail
