#pragma once
// What changed between the frame on the screen and the next one: the pixel boxes that must be
// drawn again so that the screen shows exactly what drawing the whole next list would show.
// No GL here: the boxes come from the same geometry and text layout the GL back end draws.
#include "platform/gfx/gfx.h"

#include <cstdint>
#include <vector>

namespace gfx::detail {

// Pixels [x0, x1) x [y0, y1), y downwards.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    constexpr bool operator==(const Box&) const = default;
};
Box intersect(const Box& a, const Box& b);
// Clip and ClipOff only change the clip in force; every other kind may touch pixels.
inline bool draws_pixels(Kind k) { return k != Kind::Clip && k != Kind::ClipOff; }
Box unite(const Box& a, const Box& b); // an empty box adds nothing

// Per command of a list: its key (a quick tell of its place, size, colour, text and picture's
// version: equal commands have equal keys), the clip in force, and the pixels it may touch (within
// that clip). Clip, ClipOff and Fill change the clip in force; only Fill touches pixels of these.
// Opaque shapes cover what was drawn before them: covers lists the large ones (a window's
// background), each with the pixels it surely paints; hidden marks a command whose every pixel
// one drawn after it covers. A hidden command is not drawn and its change is no damage.
struct Cover {
    uint32_t at = 0; // the command's index
    Box box;
};
struct FrameShape {
    std::vector<uint64_t> keys;
    std::vector<Box> clips;
    std::vector<Box> bounds;
    std::vector<uint8_t> hidden;
    std::vector<Cover> covers; // by index
    // What the shape was found for: the screen's size, and whether covers were off.
    int sw = 0, sh = 0;
    bool covers_off = false;
    // The commands [first, end) whose keys and clips are those of the same commands at the same
    // places in the shape this one followed; which shape that was (its count), and its own.
    struct Span {
        size_t first = 0, end = 0;
    };
    std::vector<Span> in_place;
    uint64_t count = 0, followed = 0;
    void clear() {
        keys.clear(), clips.clear(), bounds.clear(), hidden.clear(), covers.clear(), in_place.clear();
        sw = sh = 0;
        count = followed = 0;
    }
};

// Whether box b is wholly under one of the covers (by index) drawn after command i.
bool covered_after(const std::vector<Cover>& covers, size_t i, const Box& b);

// A changed command: its index in the frame shown (before) or the next one, and whether its
// change shows (some of its box lies outside what later opaque shapes cover).
struct Changed {
    uint32_t at = 0;
    bool before = false;
    bool shows = false;
};

// The boxes to draw again when `next` follows `shown` on a screen of sw x sh pixels, at most
// max_boxes, none overlapping another (nearby boxes are joined; half the screen or more is the
// whole screen). Fills next_shape (commands equal to one of the shown
// frame take its bounds). A shown frame with no commands is a blank screen: all of it.
// Only what a later opaque shape does not cover is damage; changed, when given, receives the
// changed commands (none when there was nothing to compare with).
void frame_damage(const DrawList& shown, const FrameShape& shown_shape, const DrawList& next,
                  FrameShape& next_shape, int sw, int sh, int max_boxes, std::vector<Box>& damage,
                  std::vector<Changed>* changed = nullptr);

// For tests: no shape covers another, every command is drawn (the plain painter's order).
void covers_off(bool off);

// The pixels a command may touch, before its clip (screen size for Fill).
Box command_bounds(const DrawList& l, const DrawCmd& c, int sw, int sh);

// Joins boxes that overlap or lie close (the join wastes little), then the pairs that waste the
// least until at most max_boxes remain. Every pixel of the input stays covered.
void join_boxes(std::vector<Box>& boxes, int max_boxes);

// Text layout shared by the back end and the bounds: calls glyph(g, x, y) for every glyph with a
// bitmap, at the top left of its bitmap on the screen.
template <class F> void text_glyphs(const DrawList& l, const DrawCmd& c, F&& glyph);

// A picture's version: changes whenever its pixels change or its slot is reused (0: none).
unsigned image_version(int id);

} // namespace gfx::detail

#include "platform/gfx/gfx_internal.h"

#include <algorithm>
#include <cmath>

namespace gfx::detail {

// The extra advance of each blank of a justified line (0 for a plain one).
inline float justify_gap(const DrawCmd& c, std::string_view s) {
    if (c.w <= 0) return 0;
    const size_t last = s.find_last_not_of(' ');
    if (last == std::string_view::npos) return 0;
    const std::string_view words = s.substr(0, last + 1);
    const auto blanks = std::count(words.begin(), words.end(), ' ');
    TextRenderer r;
    r.font = c.font;
    const float spare = c.w - r.Width(words);
    return blanks > 0 && spare > 0 ? spare / static_cast<float>(blanks) : 0;
}

template <class F> void text_glyphs(const DrawList& l, const DrawCmd& c, F&& glyph) {
    const std::string_view s = l.text(c);
    const float gap = justify_gap(c, s);
    float pen = std::floor(c.x + 0.5f);
    float base = std::floor(c.y + 0.5f);
    uint32_t prev = 0;
    for (size_t i = 0; i < s.size();) {
        const uint32_t cp = next_codepoint(s, i);
        if (cp == ' ') pen += gap;
        if (cp == '\n') { // further lines start under the first
            pen = std::floor(c.x + 0.5f);
            base += static_cast<float>(c.size) * 1.2f;
            prev = 0;
            continue;
        }
        float kerning = 0;
        const Glyph* g = font_glyph_after(c.font, prev, cp, kerning);
        pen += kerning;
        prev = cp;
        if (!g) continue;
        if (g->bw > 0)
            glyph(*g, std::floor(pen) + static_cast<float>(g->left), base - static_cast<float>(g->top));
        pen += g->advance;
    }
}

} // namespace gfx::detail
