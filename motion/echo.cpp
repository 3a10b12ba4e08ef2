// Echo engine: presets whose channel levels fall to their grounds and bounce back, losing
// height at each bounce; snapshots taken from a fader's output; follow mode lifts the levels
// to a fader's output every tick.
#include "motion/echo.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "faders/fader_actions.h"
#include "core/tables/faders.h"
#include "core/status.h"
#include "core/vector_clones.h"

namespace {
bool is_echo(int e) { return e >= 0 && e < NB_ECHO_PRESETS; }
bool is_fader(int f) { return f >= 0 && f < ECHO_NB_FADERS; }
constexpr unsigned char FALLING = 0, RISING = 1; // the step turns a way as a bit: keep them 0 and 1
static_assert(FALLING == 0 && RISING == 1);      // the step turns ways as bits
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

OLUX_VECTORISE_BEGIN
namespace {
// One channel stepped: falling by s + t until the ground, where it loses m of its peak and
// turns; rising by s + t until its peak, where it turns again; then lifted to its ground. Both
// ways are worked first, in a pass of their own, and the way each channel goes is chosen after,
// so the 512 go through vector lanes (a channel's way is as likely one as the other). Worked
// inside the way that uses them, GCC keeps each behind a branch, as it might raise a
// floating-point flag, and the loop stays scalar. Returns the stop test's inputs: the last channel that had not come
// to rest before its step, the first that has not after it, and which channels were lifted.
struct Stepped {
    int last_moving_before = -1, first_moving_after = ECHO_CHANNELS;
};
OLUX_VECTOR_CLONES
Stepped step_levels(float* __restrict level, const float* __restrict ground, float* __restrict time,
                    float* __restrict peak, unsigned char* __restrict way, bool* __restrict lifted, double s,
                    float g001, float m) {
    float down[ECHO_CHANNELS], up[ECHO_CHANNELS], time_down[ECHO_CHANNELS], lowered[ECHO_CHANNELS];
    uint32_t lands[ECHO_CHANNELS], tops[ECHO_CHANNELS];
    for (int i = 0; i < ECHO_CHANNELS; i++) {
        down[i] = static_cast<float>(level[i] - (s + time[i]));
        up[i] = static_cast<float>(level[i] + s + time[i]);
        time_down[i] = time[i] + g001;
        lowered[i] = peak[i] - m;
        lands[i] = ground[i] >= down[i];
        tops[i] = up[i] > peak[i];
    }
    // The choices as masks (flags 0 or 1): a choice GCC may make a branch of leaves the loop
    // scalar.
    const auto pick = [](uint32_t c, float a, float b) {
        const uint32_t m = 0u - c;
        return std::bit_cast<float>((std::bit_cast<uint32_t>(a) & m) | (std::bit_cast<uint32_t>(b) & ~m));
    };
    int last_before = -1, first_after = ECHO_CHANNELS;
    for (int i = 0; i < ECHO_CHANNELS; i++) {
        const float l0 = level[i], g = ground[i], pk0 = peak[i];
        const unsigned char w0 = way[i];
        const uint32_t falling = w0 == FALLING;
        const bool moving_before = !((l0 == g) & (pk0 <= g));
        const uint32_t turns = (falling & lands[i]) | ((falling ^ 1u) & tops[i]);
        float l = pick(falling, pick(turns, g, down[i]), pick(turns, pk0, up[i]));
        time[i] = pick(turns, g001, pick(falling, time_down[i], time[i]));
        const float pk = pick(falling & turns, lowered[i], pk0);
        peak[i] = pk;
        // a channel that turns rises if it fell (RISING is 1) and falls if it rose
        const uint32_t keep = turns - 1u; // all ones where it does not turn
        way[i] = static_cast<unsigned char>((w0 & keep) | (falling & ~keep));
        const uint32_t lift = g > l;
        l = pick(lift, g, l);
        level[i] = l;
        lifted[i] = lift;
        const bool moving_after = !((l == g) & (pk <= g));
        last_before = std::max(last_before, moving_before ? i : -1);
        first_after = std::min(first_after, moving_after ? i : ECHO_CHANNELS);
    }
    return {last_before, first_after};
}
} // namespace
OLUX_VECTORISE_END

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

    bool lifted[ECHO_CHANNELS];
    const double s = static_cast<double>(gravity) * en + 0.5 * k * en * en;
    const Stepped stepped = step_levels(level, ground, tmp_echo[e], tmp_falling_from_level[e], echo_way[e],
                                        lifted, s, gravity * 0.001f, m);
    if (follow) return; // following never stops by itself
    // The stop test, at each lift in channel order: it stops the preset when no channel is
    // moving, those up to the lifted one after their step and the others before theirs.
    for (int i = std::max(stepped.last_moving_before, 0); i < stepped.first_moving_after; i++)
        if (lifted[i]) {
            do_bounce[e] = false;
            return;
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
