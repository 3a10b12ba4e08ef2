// Echo engine: presets whose channel levels fall to their grounds and bounce back, losing
// height at each bounce; snapshots taken from a fader's output; follow mode lifts the levels
// to a fader's output every tick.
#include "motion/echo.h"

#include <algorithm>
#include <cstring>

#include "faders/fader_actions.h"
#include "core/tables/faders.h"
#include "core/status.h"

namespace {
bool is_echo(int e) { return e >= 0 && e < NB_ECHO_PRESETS; }
bool is_fader(int f) { return f >= 0 && f < ECHO_NB_FADERS; }
constexpr unsigned char FALLING = 0, RISING = 1;
} // namespace

// Every idle preset is prepared again on every tick, and is most often prepared already:
// each row is compared first (bit for bit) and written only where it differs, as reading the
// rows of 24 presets costs much less than writing them.
void prepare_bounce(int e) {
    if (!is_echo(e)) return;
    static const float no_time[ECHO_CHANNELS] = {};             // every entry 0.0f, as written
    static const unsigned char all_falling[ECHO_CHANNELS] = {}; // FALLING is 0
    static_assert(FALLING == 0);
    if (std::memcmp(tmp_echo[e], no_time, sizeof no_time) != 0) std::memset(tmp_echo[e], 0, sizeof no_time);
    const size_t levels = ECHO_CHANNELS * sizeof(float);
    if (std::memcmp(tmp_falling_from_level[e], echo_levels[e][0], levels) != 0)
        std::memcpy(tmp_falling_from_level[e], echo_levels[e][0], levels);
    if (std::memcmp(echo_way[e], all_falling, sizeof all_falling) != 0)
        std::memset(echo_way[e], FALLING, sizeof all_falling);
}

namespace {
// A channel has come to rest when it sits on its ground and its peak does not rise above it.
// A level touching the ground between two bounces sits on it too, for one tick: counted as at
// rest, it would stop the preset in mid-bounce whenever another channel was lifted that tick.
bool at_rest(int e, int i) {
    const float ground = echo_levels[e][1][i];
    return echo_levels[e][0][i] == ground && tmp_falling_from_level[e][i] <= ground;
}
} // namespace

void check_echo_bounce_done(int e) {
    if (!is_echo(e)) return;
    for (int i = 0; i < ECHO_CHANNELS; i++)
        if (!at_rest(e, i)) return;
    do_bounce[e] = false;
}

void do_bouncing_levels(int e) {
    if (!is_echo(e)) return;
    const float gravity = echo_global_params[e][0], mass = echo_global_params[e][1],
                energy = echo_global_params[e][2];
    const float m = mass / 9.8f;
    // A gravity of 0 (slider at its end, or a show file) would divide by zero and fill the
    // levels with NaN: the term it scales is left out then.
    const float k = gravity > 0 ? m / gravity : 0.0f;
    const float en = energy / 9.8f;
    const bool follow = echo_is_echo_mode[e];
    float* level = echo_levels[e][0];
    const float* ground = echo_levels[e][1];

    if (follow) {
        const int f = echo_pointing_fader_num[e] - 1; // from the show: only an existing fader is read
        if (is_fader(f)) {
            for (int c = 1; c <= ECHO_CHANNELS; c++) {
                const float out = FaderDoDmx[f][c] / 255.0f;
                if (out > level[c - 1]) {
                    level[c - 1] = out;
                    tmp_echo[e][c - 1] = 0;
                    tmp_falling_from_level[e][c - 1] = out;
                    echo_way[e][c - 1] = FALLING;
                }
            }
        }
        do_bounce[e] = true;
    }

    // The stop test, at each lift: has every channel come to rest, those stepped after their
    // step and the others before theirs? The stepped ones are counted as they go; the others are
    // only read when none of those moves, up to the first that does (kept, as it stays so until
    // its step): most ticks, where a channel stepped still moves, read none of them.
    int stepped_moving = 0;
    int next_moving = 0; // a channel not yet stepped that moves, or ECHO_CHANNELS for none

    const double s = static_cast<double>(gravity) * en + 0.5 * k * en * en;
    for (int i = 0; i < ECHO_CHANNELS; i++) {
        float& l = level[i];
        float& t = tmp_echo[e][i];
        float& peak = tmp_falling_from_level[e][i];
        if (echo_way[e][i] == FALLING) {
            l = static_cast<float>(l - (s + t));
            t = t + gravity * 0.001f;
            if (ground[i] >= l) {
                l = ground[i];
                peak = peak - m;
                echo_way[e][i] = RISING;
                t = gravity * 0.001f;
            }
        } else {
            l = static_cast<float>(l + s + t);
            if (l > peak) {
                l = peak;
                echo_way[e][i] = FALLING;
                t = gravity * 0.001f;
            }
        }
        const bool lifted = ground[i] > l;
        if (lifted) l = ground[i];
        if (follow) continue; // following never stops by itself
        stepped_moving += !at_rest(e, i);
        if (!lifted || stepped_moving != 0) continue;
        if (next_moving <= i)
            for (next_moving = i + 1; next_moving < ECHO_CHANNELS && at_rest(e, next_moving);) next_moving++;
        if (next_moving == ECHO_CHANNELS) do_bounce[e] = false;
    }
}

void do_echo() {
    const int presets = std::min(core_user_define_nb_echo, NB_ECHO_PRESETS);
    for (int e = 0; e < presets; e++) {
        if (do_bounce[e])
            do_bouncing_levels(e);
        else
            prepare_bounce(e);
    }
}

void recall_channel_state_in_an_echo(int e) {
    if (!is_echo(e)) return;
    std::copy(snap_echo_to_recall[e], snap_echo_to_recall[e] + ECHO_CHANNELS, echo_levels[e][0]);
    prepare_bounce(e);
    status_printf("Reloaded channel state in Echo %d", e + 1);
}

void snap_fader_state(int e, int f) {
    if (!is_echo(e) || !is_fader(f) || !calculation_on_faders_done) return;
    for (int c = 1; c <= ECHO_CHANNELS; c++) {
        const float out = FaderDoDmx[f][c] / 255.0f;
        if (out >= echo_levels[e][1][c - 1]) echo_levels[e][0][c - 1] = snap_echo_to_recall[e][c - 1] = out;
    }
    if (Fader[f] != 0) fader_before_bounce[f] = Fader[f];
    recall_channel_state_in_an_echo(e);
    prepare_bounce(e);
}

void bounce(int e) {
    if (!is_echo(e)) return;
    recall_channel_state_in_an_echo(e);
    do_bounce[e] = true;
}

void snap_kill_and_bounce(int e, int f) {
    if (!is_echo(e) || !is_fader(f)) return;
    snap_fader_state(e, f);
    lfo_mode_is[f] = 0;
    lfo_cycle_is_on[f] = 0;
    fader_write_and_settle(f, 0); // a damped fader would glide back up otherwise
    do_bounce[e] = false;
    prepare_bounce(e);
    do_bounce[e] = true;
}

void recall_fader_state_echo(int f) {
    if (!is_fader(f)) return;
    fader_write_and_settle(f, fader_before_bounce[f]); // held to 0..255 there
}

void record_channel_ch_state_in_an_echo(int e, int i) {
    if (!is_echo(e) || i < 0 || i >= ECHO_CHANNELS) return;
    snap_echo_to_recall[e][i] = echo_levels[e][0][i];
    status_printf("Snaped and stored channel %d state in Echo %d", i + 1, e + 1);
}
