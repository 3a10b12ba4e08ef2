#pragma once
// Small helpers every subsystem uses: clamps, toggle, larger-of-two, level scaling, a short sleep.
#include <cstddef>
#include <cstdint>

// Inline: the merge calls them for every channel of every tick.
int toggle(int x); // 1 when x is 0, else 0
inline int constrain_data_to_dmx_range(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }  // 0..255
inline int constrain_data_to_midi_range(int v) { return v < 0 ? 0 : (v > 127 ? 127 : v); } // 0..127
// raise to lo, then lower to hi: hi wins
inline int constrain_int_data_to_this_range(int v, int lo, int hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}
inline unsigned char Tmax(unsigned char a, unsigned char b) { return a > b ? a : b; } // on a tie, the second
inline int Tmax(int a, int b) { return a > b ? a : b; }

// a taken at the fraction b of full, floor(a*b/255): grand master, fader curves, crossfaders.
inline int level_scale(int a, int b) { return a * b / 255; }

// A percentage as a level: the smallest level not below 255*p/100 (1% -> 3, 50% -> 128, 100% -> 255).
int percent_to_level(int p);
int percent_to_level(double p); // a typed percentage with decimals; NaN gives 0
// A level shown in percent, truncated (255 -> 100, 1 and 2 -> 0).
inline int level_to_percent(int level) { return level * 100 / 255; }

// Whether the n bytes at p are all 0: one library compare, where a loop over a row of levels
// costs a test a byte. The ticks ask it of rows that are mostly dark.
bool all_bytes_zero(const void* p, size_t n);
