#include "core/helpers.h"

#include <cmath>

int toggle(int x) { return x == 0 ? 1 : 0; }

int constrain_data_to_dmx_range(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

int constrain_data_to_midi_range(int v) { return v < 0 ? 0 : (v > 127 ? 127 : v); }

int constrain_int_data_to_this_range(int v, int lo, int hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return v;
}

unsigned char Tmax(unsigned char a, unsigned char b) { return a > b ? a : b; }

int Tmax(int a, int b) { return a > b ? a : b; }

int percent_to_level(int p) {
    p = constrain_int_data_to_this_range(p, 0, 100);
    return (255 * p + 99) / 100;
}

int percent_to_level(double p) {
    if (!(p > 0)) return 0; // also NaN
    if (p >= 100) return 255;
    return static_cast<int>(std::ceil(255.0 * p / 100.0));
}
