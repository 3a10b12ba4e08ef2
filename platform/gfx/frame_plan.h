#pragma once
// What the GL back end's regions draw beyond the commands one by one, worked out on the CPU
// before a GL call: translucent rectangles laid one over another drawn as one composed layer,
// small rounded rectangles drawn through a mask of their size, and the rectangles that lie on
// the screen's opaque fill alone, drawn opaque right after it. The choices are made for the whole
// frame, so that a whole frame and its damage draw the same pixels. No GL here. Main thread.
#include "platform/gfx/damage.h"
#include "platform/gfx/gfx_internal.h"

#include <cstddef>
#include <vector>

namespace gfx::detail {

// A colour's channel in eight bits (0..255; NaN 0), as a clear writes it.
int eight_bits(float v);
// The colour an opaque fill writes: its eight bits a channel, opaque. A clear and the rasteriser's
// fast path for untextured pixels round a colour between two of them each their own way: given
// these bits, both write the same.
Rgba as_filled(const Rgba& c);

// ---- Composed layers ----
// `above` blended over `below` as one colour (each channel clamped to 0..1).
Rgba over(const Rgba& below, const Rgba& above);
// Filled rectangles of one place and shape under one clip, one right after the other from command
// i (i < n <= the shape's size): the later blends over the earlier on exactly the same pixels, so
// they draw as one layer of their composed colour. Returns the index of the last; `layer` is
// command i with the composed colour.
size_t composed_layer(const DrawList& l, const FrameShape& s, size_t i, size_t n, DrawCmd& layer);

// ---- Round masks ----
// A rounded rectangle of whole pixels and at most MASK_SIDE_MAX a side goes to GL as one quad
// through a mask of its own size in the glyph atlas: the triangles of its corners cost a software
// rasteriser far more than their pixels. The mask holds the pixels whose centre the triangles'
// outline holds (255 inside, 0 outside).
struct RoundMask {
    int w = 0, h = 0, r = 0;
    Glyph place; // its pixels (until placed) and its place in the atlas
    // Its clear pixels as four corner triangles, each the corner's own and the two sides of this
    // length from it (top left, top right, bottom right, bottom left; 0: none); in_corners is
    // false when some clear pixel lies outside them.
    int corner[4] = {0, 0, 0, 0};
    bool in_corners = false;
};
constexpr int MASK_SIDE_MAX = 128, MASKS_MAX = 64;

// The masks made so far, by index. Each is handed to the placer (the atlas) when made; one the
// placer refuses is no mask.
class RoundMasks {
public:
    using Placer = bool (*)(Glyph& g);
    explicit RoundMasks(Placer place) : place_(place) {}
    // The index of the mask of command c (a Rect), -1 when it has none: not on whole pixels, too
    // large, or MASKS_MAX sizes made already.
    int of(const DrawCmd& c);
    const RoundMask& operator[](int i) const { return masks_[static_cast<size_t>(i)]; }
    void clear() { masks_.clear(); } // the atlas was emptied
    // Corner k's triangle (see RoundMask::corner), its three points in the mask's pixels: the
    // corner itself, then along the top or bottom side, then along the left or right side.
    static void corner_triangle(const RoundMask& m, int k, int out[3][2]);

private:
    Placer place_;
    std::vector<RoundMask> masks_;
};

// ---- Rectangles laid on the fill ----
// Under a software rasteriser blending a pixel costs a third more than writing it, and the
// channel grid's cells are most of its frames' pixels: a rectangle (or a composed layer) that no
// earlier command meets since the opaque fill of the screen lies on that fill alone. Its colour is
// blended over the fill's here, as the rasteriser blends it into the window, and it is drawn
// opaque right after the fill; a rounded one whole, its corners then given back to the fill
// through its mask.
struct Laid {
    Box box;       // its pixels
    int mask = -1; // a rounded one's mask
    Rgba colour;   // composed over the fill
};

struct FramePlan {
    size_t n = 0;              // commands drawn (those with a shape)
    size_t first = 0;          // the first that draws pixels (n when none does)
    bool filled_first = false; // it is an opaque fill: no black is needed under the frame
    bool lay = false;          // rectangles laid on the fill (then the fill draws with them)
    std::vector<Laid> laid;    // those meeting the damage
    std::vector<bool> is_laid; // by command (empty when nothing is laid)
    Rgba fill_colour;          // as the fill writes it
};

// A twentieth of the screen damaged or more: laying pays (it costs a pass over the frame and a
// scene of its own; a small damage draws the same pixels without).
constexpr long long LAY_FROM = 20;

// The plan of drawing the damage of list l (its shape from frame_damage) on an sw x sh screen.
// may_lay: the device draws laid rectangles (it has shader programs). Masks come from `masks`.
void plan_frame(const DrawList& l, const FrameShape& s, const std::vector<Box>& damage, int sw, int sh,
                bool may_lay, RoundMasks& masks, FramePlan& plan);

} // namespace gfx::detail
