/*
 * Level scaling and a zero test made in blocks of 4096 bytes: percentages are rounded up, so one
 * above 0 never ends at level 0.
 */
#include "core/helpers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

int toggle(int x) { return x == 0 ? 1 : 0; }

int percent_to_level(int p) {
    p = constrain_int_data_to_this_range(p, 0, 100);
    return (255 * p + 99) / 100;
}

int percent_to_level(double p) {
    if (!(p > 0)) return 0; // also NaN
    if (p >= 100) return 255;
    return static_cast<int>(std::ceil(255.0 * p / 100.0));
}

bool all_bytes_zero(const void* p, size_t n) {
    static const unsigned char zeros[4096] = {};
    const auto* b = static_cast<const unsigned char*>(p);
    // The last block compares only the n - at bytes left; n = 0 gives true.
    for (size_t at = 0; at < n; at += sizeof zeros)
        if (std::memcmp(b + at, zeros, std::min(sizeof zeros, n - at)) != 0) return false;
    return true;
}
