#include "core/time_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/tables/channels.h"

// Durations beyond this are not times anyone types; an endless one (speed 0) shows "-".
constexpr float LONGEST_SHOWN_TIME = 1.0e9f;

// Written without printf: the tenth writes some three hundred of these texts (the same ones
// "%d..%.2f" gives, cut to size - 1 characters the same way).
void format_duration(char* out, int size, float t) {
    if (size <= 0) return;
    char text[64];
    char* end = text;
    if (!std::isfinite(t) || std::fabs(t) >= LONGEST_SHOWN_TIME) {
        *end++ = '-';
    } else {
        int minutes = (int)(t / 60);
        float seconds = t - minutes * 60;
        end = std::to_chars(end, text + 16, minutes).ptr;
        *end++ = '.';
        *end++ = '.';
        end =
            std::to_chars(end, text + sizeof text, static_cast<double>(seconds), std::chars_format::fixed, 2)
                .ptr;
    }
    const size_t n = std::min<size_t>(static_cast<size_t>(end - text), static_cast<size_t>(size - 1));
    std::memcpy(out, text, n);
    out[n] = '\0';
}

int affichage_time_format(float t) {
    format_duration(string_conversion_timeis, sizeof string_conversion_timeis, t);
    return 0;
}
