#include "core/time_format.h"

#include <cmath>
#include <cstdio>

#include "core/tables/channels.h"

// Durations beyond this are not times anyone types; an endless one (speed 0) shows "-".
constexpr float LONGEST_SHOWN_TIME = 1.0e9f;

void format_duration(char* out, int size, float t) {
    if (!std::isfinite(t) || std::fabs(t) >= LONGEST_SHOWN_TIME) {
        std::snprintf(out, size, "-");
        return;
    }
    int minutes = (int)(t / 60);
    float seconds = t - minutes * 60;
    std::snprintf(out, size, "%d..%.2f", minutes, seconds);
}

int affichage_time_format(float t) {
    format_duration(string_conversion_timeis, sizeof string_conversion_timeis, t);
    return 0;
}
