/*
 * Turns seconds into a text with two dots after the minutes, and the typed entry back into
 * minutes, seconds and hundredths. Formatting writes into the caller's buffer or into the shared
 * string_conversion_timeis. Parsing empties the shared numeric entry, stores the bounded units and
 * then moves the time wheel's cursor to match.
 */
#include "channels/time_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "channels/tables.h"
#include "channels/time_window.h"
#include "ui/status.h"
#include "ui/typed_entry.h"

// Durations beyond this are not times anyone types; an endless one (speed 0) shows "-".
constexpr float LONGEST_SHOWN_TIME = 1.0e9f;

void format_duration(char* out, int size, float t) {
    if (!std::isfinite(t) || std::fabs(t) >= LONGEST_SHOWN_TIME) {
        std::snprintf(out, size, "-");
        return;
    }
    // 90.5 gives 1 minute and 30.5 seconds, shown as "1..30.50". The limit tested above keeps t /
    // 60 within an int.
    int minutes = (int)(t / 60);
    float seconds = t - minutes * 60;
    std::snprintf(out, size, "%d..%.2f", minutes, seconds);
}

int affichage_time_format(float t) {
    format_duration(string_conversion_timeis, sizeof string_conversion_timeis, t);
    return 0;
}

// A field of digits as an int, bounded: a long entry must not overflow.
static int bounded_number(const char* s) {
    long v = 0;
    // Once v reaches 100000 further digits are passed over, so the result is at most 999999.
    for (; *s >= '0' && *s <= '9'; s++)
        if (v < 100000) v = v * 10 + (*s - '0');
    return (int)v;
}

void read_time_string_entry() {
    // The extra zeroed character ends the copy even when numeric is filled to its last place.
    char text[maxchar_numeric + 1] = {};
    for (int i = 0; i < maxchar_numeric && numeric[i] != '\0'; i++)
        text[i] = numeric[i];
    int minutes = 0, seconds = 0, hundredths = 0;
    if (text[0] == '.') {
        char after[5] = {};
        std::memcpy(after, text + 1, 4); // at most four characters after the dot
        hundredths = bounded_number(after);
    } else {
        const char* rest = text;
        // "1..30.25" has its pair at i = 1: minutes becomes 1 and rest starts at the second dot,
        // which the field loop skips before reading 30 and 25.
        for (int i = 0; i < maxchar_numeric - 1; i++)
            if (text[i] == '.' && text[i + 1] == '.') {
                minutes = bounded_number(text);
                rest = text + i + 1;
            }
        int field = 0;
        for (const char* p = rest; *p != '\0' && field < 2;) {
            if (*p == '.') {
                p++;
                continue;
            }
            int v = bounded_number(p);
            if (field == 0)
                seconds = v;
            else
                hundredths = v;
            field++;
            // Moving on to the next dot also passes characters that are not digits, so the loop
            // cannot stall on them.
            while (*p != '\0' && *p != '.')
                p++;
        }
    }
    status_printf("Your entry: %d min %d sec %d 1/100", minutes, seconds, hundredths);
    reset_numeric_entry();
    time_minutes = minutes > 59 ? 59 : minutes;
    time_secondes = seconds > 59 ? 59 : seconds;
    time_centiemes = hundredths > 99 ? 99 : hundredths;
    angle_timesnap_min = time_minutes / 59.0f * 5.980005f;
    angle_timesnap_sec = time_secondes / 59.0f * 5.980005f;
    angle_timesnap_dix = time_centiemes / 99.0f * 5.980005f;
    set_time_cursor_to_time_type();
}
