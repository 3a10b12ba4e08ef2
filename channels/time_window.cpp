/*
 * Keeps the time wheel, the chronometer and the tap tempo in shared tables that other code
 * displays. The wheel holds a separate angle for minutes, seconds and hundredths; whatever changes
 * those values sets the three angles first and then calls set_time_cursor_to_time_type(), which
 * picks the edited unit's angle and places the cursor. Taps are measured as differences of
 * actual_time and averaged over a series, and the average can then be sent to a chaser.
 */
#include "channels/time_window.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "core/tables/core.h"
#include "channels/neighbours.h"
#include "core/tables/effects.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"

constexpr float WHEEL_RADIUS = 100.0f;

// The circle's centre lies 150 pixels right of and below the window's corner. At angle 0 the
// cursor is at (250, 150) from that corner, and a growing angle moves it downwards first.
void refresh_time_cursor() {
    vtimex = WHEEL_RADIUS * std::cos(time_angle);
    vtimey = WHEEL_RADIUS * std::sin(time_angle);
    position_curseur_time_x = xtime_window + 150 + vtimex;
    position_curseur_time_y = ytime_window + 150 + vtimey;
}

void set_time_cursor_to_time_type() {
    float angle = time_wheel_datatype_is == 0   ? angle_timesnap_min
                  : time_wheel_datatype_is == 1 ? angle_timesnap_sec
                                                : angle_timesnap_dix;
    angle_timesnap = angle;
    time_angle = angle;
    refresh_time_cursor();
}

void Chrono_PlayPause() { index_play_chrono = !index_play_chrono; }

// The play flag is left alone, so a running chronometer goes on from zero.
void Chrono_Reset() {
    actual_tickers_chrono = 0;
    time_minutes = time_secondes = time_centiemes = 0;
    angle_timesnap_min = angle_timesnap_sec = angle_timesnap_dix = 0;
    set_time_cursor_to_time_type();
}

void toggle_tap_tempo_recording() {
    index_recording_tap_tempo = !index_recording_tap_tempo;
    if (index_recording_tap_tempo) {
        // The first tap's interval is counted from this moment, as there is no earlier tap to
        // measure from.
        start_tempo_ticks = actual_time;
        nbr_steps_tempo = 0;
        tempo_interm = 0;
        std::snprintf(string_tap_tempo_average, sizeof string_tap_tempo_average, "Step:   -    Global: -");
        std::snprintf(string_actual_tap_tempo, sizeof string_actual_tap_tempo, "Last: ");
        status_printf("Tap Tempo Rec ON");
    } else {
        status_printf("Tap Tempo Rec Off");
    }
}

void set_new_time_in_tap_tempo() {
    if (!index_recording_tap_tempo) return;
    // A series holds at most max_temp_tempo taps, and never more than the table.
    int series = max_temp_tempo >= 1 && max_temp_tempo < 16 ? max_temp_tempo : 12;
    nbr_steps_tempo++;
    // With a series of 4, the fifth tap arrives here: the start is set back by interval 4, so the
    // code below stores that interval again as number 1.
    if (nbr_steps_tempo > series || nbr_steps_tempo < 1) {
        // The new series starts with the previous one's last interval.
        start_tempo_ticks = actual_time - ticks_tap_tempo[series];
        nbr_steps_tempo = 1;
        tempo_interm = 0;
    }
    int n = nbr_steps_tempo;
    ticks_tap_tempo[n] = actual_time - start_tempo_ticks;
    start_tempo_ticks = actual_time;
    tempo_interm += ticks_tap_tempo[n];
    int rate = BPS_RATE > 0 ? BPS_RATE : 1;
    // The total is divided by the taps so far, then by the rate. With a rate of 100, intervals of
    // 50 and 70 give 120 / 2 / 100 = 0.60, while the last one alone shows 0.70.
    tap_tempo_average = (float)tempo_interm / n / rate;
    std::snprintf(string_tap_tempo_average, sizeof string_tap_tempo_average, "Step: %d  Global: %.2f", n,
                  tap_tempo_average);
    std::snprintf(string_actual_tap_tempo, sizeof string_actual_tap_tempo, "Last:%.2f",
                  (float)ticks_tap_tempo[n] / rate);
    do_light_tap_tempo = true;
}

void send_tap_tempo_to_chaser() {
    if (typed_entry_is_present()) {
        // The number must be read before the entry is emptied. Typed chaser 5 becomes index 4; a
        // number outside 1..127 is dropped without falling back to the selected chaser.
        int n = typed_integer();
        reset_typed_entry();
        if (n >= 1 && n <= 127) set_chaser_tempo(n - 1);
    } else if (index_window_chasers) {
        set_chaser_tempo(chaser_selected);
    }
    do_light_send_tap = true;
}

// A field of digits as an int, bounded: a long entry must not overflow.
static int bounded_number(const char* s) {
    long v = 0;
    for (; *s >= '0' && *s <= '9'; s++)
        if (v < 100000) v = v * 10 + (*s - '0');
    return (int)v;
}

void read_time_string_entry() {
    char text[maxchar_numeric + 1] = {};
    for (int i = 0; i < maxchar_numeric && numeric[i] != '\0'; i++) text[i] = numeric[i];
    int minutes = 0, seconds = 0, hundredths = 0;
    // A leading dot means hundredths alone: ".25" leaves minutes and seconds at 0.
    if (text[0] == '.') {
        char after[5] = {};
        std::memcpy(after, text + 1, 4); // at most four characters after the dot
        hundredths = bounded_number(after);
    } else {
        const char* rest = text;
        for (int i = 0; i < maxchar_numeric - 1; i++)
            if (text[i] == '.' && text[i + 1] == '.') {
                minutes = bounded_number(text);
                rest = text + i + 1;
            }
        // Field 0 is seconds and field 1 hundredths, so "12.50" gives 12 and 50, and "12" alone
        // leaves the hundredths at 0. Anything after the second field is ignored.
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
            while (*p != '\0' && *p != '.') p++;
        }
    }
    // The message shows the numbers as typed, before the limits below: an entry of 75 is reported
    // as 75 sec and stored as 59.
    status_printf("Your entry: %d min %d sec %d 1/100", minutes, seconds, hundredths);
    reset_numeric_entry();
    time_minutes = minutes > 59 ? 59 : minutes;
    time_secondes = seconds > 59 ? 59 : seconds;
    time_centiemes = hundredths > 99 ? 99 : hundredths;
    // The top value of a unit gives 5.980005 radians, just short of a full turn, so it does not
    // share a place with 0.
    angle_timesnap_min = time_minutes / 59.0f * 5.980005f;
    angle_timesnap_sec = time_secondes / 59.0f * 5.980005f;
    angle_timesnap_dix = time_centiemes / 99.0f * 5.980005f;
    set_time_cursor_to_time_type();
}
