/*
 * Holds a screen-sized pixel copy and one flag per tile telling whether its pixels may be
 * compared. After reset sizes both, keep copies a block in and raises its flags, same compares a
 * later block, and the forget calls lower flags without touching pixels. Blocks must have the
 * exact size of the tiles_around box.
 */
#include "platform/gfx/kept_pixels.h"

#include <algorithm>
#include <cstring>

namespace gfx::detail {

void KeptPixels::reset(int w, int h) {
    w_ = std::max(0, w);
    h_ = std::max(0, h);
    tiles_across_ = (w_ + TILE - 1) / TILE;
    tiles_down_ = (h_ + TILE - 1) / TILE;
    known_.assign(static_cast<size_t>(tiles_across_) * tiles_down_, 0);
    // Left uninitialised: same reads a tile only once its flag is set.
    px_.reset(w_ > 0 && h_ > 0 ? new uint8_t[static_cast<size_t>(w_) * h_ * 4] : nullptr);
}

Box KeptPixels::tiles_around(const Box& b) const {
    const Box on = intersect(b, Box{0, 0, w_, h_});
    if (on.empty()) return Box{};
    // On a screen 100 wide, x 20..98 grows to 16..112, then is cut to 100.
    return Box{on.x0 / TILE * TILE, on.y0 / TILE * TILE, std::min(w_, (on.x1 + TILE - 1) / TILE * TILE),
               std::min(h_, (on.y1 + TILE - 1) / TILE * TILE)};
}

template <class F> void KeptPixels::each_tile(const Box& b, F&& f) const {
    const Box on = intersect(b, Box{0, 0, w_, h_});
    if (on.empty()) return;
    for (int ty = on.y0 / TILE; ty <= (on.y1 - 1) / TILE; ++ty)
        for (int tx = on.x0 / TILE; tx <= (on.x1 - 1) / TILE; ++tx)
            f(static_cast<size_t>(ty) * tiles_across_ + tx);
}

bool KeptPixels::knows(const Box& b) const {
    if (!px_) return false;
    bool all = true;
    each_tile(b, [&](size_t t) { all = all && known_[t] != 0; });
    // An off-screen box visits no tile and leaves all true, so emptiness is tested separately.
    return all && !intersect(b, Box{0, 0, w_, h_}).empty();
}

void KeptPixels::keep(const Box& b, std::span<const uint8_t> px) {
    const Box t = tiles_around(b);
    const size_t row = static_cast<size_t>(t.x1 - t.x0) * 4;
    // A block of the wrong size changes neither pixels nor flags.
    if (!px_ || t.empty() || px.size() != row * static_cast<size_t>(t.y1 - t.y0)) return;
    for (int y = t.y0; y < t.y1; ++y)
        std::memcpy(&px_[(static_cast<size_t>(y) * w_ + t.x0) * 4], &px[static_cast<size_t>(y - t.y0) * row],
                    row);
    each_tile(t, [&](size_t i) { known_[i] = 1; });
}

bool KeptPixels::same(const Box& b, std::span<const uint8_t> px) const {
    const Box t = tiles_around(b);
    const size_t row = static_cast<size_t>(t.x1 - t.x0) * 4;
    if (!knows(t) || px.size() != row * static_cast<size_t>(t.y1 - t.y0)) return false;
    for (int y = t.y0; y < t.y1; ++y)
        if (std::memcmp(&px_[(static_cast<size_t>(y) * w_ + t.x0) * 4],
                        &px[static_cast<size_t>(y - t.y0) * row], row) != 0)
            return false;
    return true;
}

void KeptPixels::forget(const Box& b) {
    // Touching one pixel forgets its whole tile, since a flag vouches for all of it.
    each_tile(b, [&](size_t t) { known_[t] = 0; });
}

void KeptPixels::forget_all() { std::fill(known_.begin(), known_.end(), 0); }

} // namespace gfx::detail
