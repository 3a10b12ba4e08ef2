#include "core/memory_index.h"

#include <cstdio>
#include <cstdlib>

#include "core/tables/channels.h"

int memory_index_from_value(double value) {
    // In double and bounded before the cast: a 24-digit entry must not wrap into an index.
    double x = value * 10.0001;
    if (!(x >= 0.0)) return -1; // negative or not a number
    if (x >= (double)NB_MEMORIES) return NB_MEMORIES;
    return (int)x;
}

int memory_index_from_text(const char* text) { return memory_index_from_value(std::strtod(text, nullptr)); }

bool memory_index_is_valid(int m) { return m >= 0 && m < NB_MEMORIES; }

MemoryNumber memory_number(int m) {
    // In unsigned: the magnitude of INT_MIN has no int.
    const unsigned magnitude = m < 0 ? 0u - static_cast<unsigned>(m) : static_cast<unsigned>(m);
    MemoryNumber n;
    std::snprintf(n.text, sizeof n.text, "%s%u.%u", m < 0 ? "-" : "", magnitude / 10, magnitude % 10);
    return n;
}
