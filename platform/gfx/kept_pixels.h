#pragma once
// A copy of the kept frame's pixels where a small frame was drawn: the next small frame in the
// same place is read back once, after it is drawn, and compared with the copy, where it was read
// before and after. Kept in tiles: a tile is known while the copy holds all of its pixels.
// No GL here: the caller reads the pixels.
#include "platform/gfx/damage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace gfx::detail {

class KeptPixels {
public:
    static constexpr int TILE = 16;
    // A screen of w x h pixels, nothing known.
    void reset(int w, int h);
    // The box grown to whole tiles, within the screen: what is read back for it.
    Box tiles_around(const Box& b) const;
    // Every pixel of the box is known.
    bool knows(const Box& b) const;
    // The pixels of box b (grown to whole tiles), rows top down, 4 bytes a pixel, as read back.
    // keep: the copy holds them, the box's tiles known. same: they equal the copy's.
    void keep(const Box& b, std::span<const uint8_t> px);
    bool same(const Box& b, std::span<const uint8_t> px) const;
    // The kept frame changed in the box without the copy.
    void forget(const Box& b);
    void forget_all();

private:
    int w_ = 0, h_ = 0, tiles_across_ = 0, tiles_down_ = 0;
    std::vector<uint8_t> known_;
    // Pages of the copy are touched only where small frames were drawn.
    std::unique_ptr<uint8_t[]> px_;
    template <class F> void each_tile(const Box& b, F&& f) const;
};

} // namespace gfx::detail
