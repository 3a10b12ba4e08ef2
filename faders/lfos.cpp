// Fader moves by themselves: one-shot rises and falls, dock-loop ramps that step through the
// docks, the saw, and the stop position. Engine tick (timer thread), first thing in each tick.
// All arithmetic in 32-bit floats: the per-tick step is what the operator sees on the wire.
#include "faders/faders.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "control/midi_feedback.h"

namespace {

// Level gained per tick over `seconds` scaled by k. A time of 0 (or one that is not a number)
// gives the whole course in one tick; speed 0 (k infinite) gives 0, the move holds.
float step_over(float seconds, float ticks_per_second, float k) {
    if (std::isinf(k)) return 0.0f;
    const float ticks = seconds * ticks_per_second * k;
    if (!(ticks > 0.0f)) return 255.0f;
    return 255.0f / ticks;
}

// A delay in ticks, held within an int before the cast.
int delay_ticks(float seconds, float ticks_per_second, float k) {
    if (std::isinf(k)) return 0; // speed 0: nothing advances, the delay does not matter
    const double ticks = static_cast<double>(seconds) * ticks_per_second * k;
    if (!(ticks > 0.0)) return 0;
    if (ticks >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(ticks);
}

// The delay is over once start + delay is below the tick counter, in 64 bits.
bool delay_over(int f, int delay) {
    return static_cast<int64_t>(start_time_for_delays[f]) + delay < static_cast<int64_t>(actual_time.load());
}

bool stop_armed(int f) { return ActionnateStopOn[f] != 0 && StopPosOn[f] != 0; }

// The level follows the move, unless a flash holds the fader at full.
void follow(int f, int level, bool flashing) {
    if (!flashing) fader_set_level(f, level);
}

void send_level_to_midi(int f) { set_midi_value_with_feedback(f, Fader[f] >> 1); }

// Only the first selected dock moves; the others stay as they are.
void step_dock(int f, int d, bool forward) {
    const int n = docks_in_use();
    const int next = forward ? (d + 1 < n ? d + 1 : 0) : (d > 0 ? d - 1 : n - 1);
    DockIsSelected[f][d] = 0;
    DockIsSelected[f][next] = 1;
}

// The dock steps at a wrap when a direction is set, forward first.
void step_at_wrap(int f, int d) {
    if (lfo_do_next_step[f][1])
        step_dock(f, d, true);
    else if (lfo_do_next_step[f][0])
        step_dock(f, d, false);
}

void one_shot(int f, bool flashing) {
    float& level = faders_in_float[f];
    if (lfo_mode_is[f] == 1 && delay_over(f, time_delay_in[f])) {
        index_lfoing[f] = 1;
        level += fraction_lfo_in[f];
        if (level > 255.0f) level = 255.0f;
        follow(f, static_cast<int>(level), flashing);
        lfo_running_is_upward[f] = 1;
        if (level >= 255.0f) {
            lfo_mode_is[f] = 0;
            level = 255.0f;
        }
        if (stop_armed(f) && static_cast<int>(level) >= LevelStopPos[f] && !flashing) {
            fader_set_level(f, LevelStopPos[f]);
            lfo_mode_is[f] = 0;
            ActionnateStopOn[f] = 0;
        }
        send_level_to_midi(f);
    } else if (lfo_mode_is[f] == 2 && delay_over(f, time_delay_out[f])) {
        index_lfoing[f] = 1;
        level -= fraction_lfo_out[f];
        if (level < 0.0f) level = 0.0f;
        follow(f, static_cast<int>(level), flashing);
        lfo_running_is_upward[f] = 0;
        if (level == 0.0f) lfo_mode_is[f] = 0;
        if (stop_armed(f) && static_cast<int>(level) <= LevelStopPos[f] && !flashing) {
            fader_set_level(f, LevelStopPos[f]);
            lfo_mode_is[f] = 0;
            ActionnateStopOn[f] = 0;
        }
        send_level_to_midi(f);
    }
}

// Ramps that repeat while the played dock is in the loop: the stop holds a rise at its level and
// sends a fall back to full.
void dock_loop(int f, int d, bool flashing) {
    float& level = faders_in_float[f];
    bool wrapped = false;
    if (lfo_mode_is[f] == 1 && delay_over(f, time_delay_in[f])) {
        index_lfoing[f] = 1;
        level += fraction_lfo_in[f];
        if (level > 255.0f) level = 255.0f;
        if (!flashing) {
            const int l = static_cast<int>(level);
            fader_set_level(f, stop_armed(f) && l >= LevelStopPos[f] ? LevelStopPos[f] : l);
        }
        send_level_to_midi(f);
        lfo_running_is_upward[f] = 1;
        if (level >= 255.0f) {
            start_time_for_delays[f] = actual_time;
            level = 0.0f;
            follow(f, 0, flashing);
            wrapped = true;
        }
    } else if (lfo_mode_is[f] == 2 && delay_over(f, time_delay_out[f])) {
        index_lfoing[f] = 1;
        level -= fraction_lfo_out[f];
        if (level < 0.0f) level = 0.0f;
        if (!flashing) {
            const int l = static_cast<int>(level);
            fader_set_level(f, stop_armed(f) && l <= LevelStopPos[f] ? 255 : l);
        }
        send_level_to_midi(f);
        lfo_running_is_upward[f] = 0;
        if (level <= 0.0f) {
            follow(f, 255, flashing);
            level = 255.0f;
            start_time_for_delays[f] = actual_time;
            wrapped = true;
        }
    }
    // Only a wrap steps: a ramp held at 0 by speed 0 stays on its dock.
    if (wrapped) step_at_wrap(f, d);
}

// A rise then a fall; the stop position is a floor. Without the loop flag, one cycle.
void saw(int f, int d, bool flashing) {
    float& level = faders_in_float[f];
    index_lfoing[f] = 1;
    auto floored = [&](int l) { return stop_armed(f) && l <= LevelStopPos[f] ? LevelStopPos[f] : l; };
    if (lfo_running_is_upward[f]) {
        if (!delay_over(f, time_delay_in[f])) return;
        level += fraction_lfo_in[f];
        if (level > 255.0f) level = 255.0f;
        follow(f, floored(static_cast<int>(level)), flashing);
        send_level_to_midi(f);
        if (level >= 255.0f) {
            follow(f, 255, flashing);
            start_time_for_delays[f] = actual_time;
            lfo_running_is_upward[f] = 0;
        }
        return;
    }
    if (!delay_over(f, time_delay_out[f])) return;
    level -= fraction_lfo_out[f];
    if (level < 0.0f) level = 0.0f;
    follow(f, floored(static_cast<int>(level)), flashing);
    send_level_to_midi(f);
    if (level > 0.0f) return;
    if (!ActionnateStopOn[f] && !flashing) fader_set_level(f, 0);
    start_time_for_delays[f] = actual_time;
    prepare_lfos(f, d);
    lfo_running_is_upward[f] = 1;
    if (is_dock_for_lfo_selected[f][d]) {
        step_at_wrap(f, d);
        start_time_for_delays[f] = actual_time;
    } else {
        lfo_cycle_is_on[f] = 0;
    }
}

// The stepping direction turns at the first and the last dock in use.
void ping_pong(int f, int d) {
    if (!lfo_cycle_steps[f]) return;
    if (lfo_do_next_step[f][0] && d == 0) {
        lfo_do_next_step[f][0] = 0;
        lfo_do_next_step[f][1] = 1;
    } else if (lfo_do_next_step[f][1] && d == docks_in_use() - 1) {
        lfo_do_next_step[f][1] = 0;
        lfo_do_next_step[f][0] = 1;
    }
}

} // namespace

// k scales every time: below 64 slower (32 doubles), 64 as stored, above 64 faster (65 as
// stored, 66 at 3/4, 127 at 3/65).
int prepare_lfos(int f, int d) {
    if (f < 0 || f >= NB_FADERS || d < 0 || d >= NB_DOCKS) return 0;
    int s = lfo_speed[f];
    if (s < 0) s = 0;
    if (s > 127) s = 127;
    float k;
    if (s == 0)
        k = INFINITY;
    else if (s < 64)
        k = 64.0f / static_cast<float>(s);
    else if (s == 64)
        k = 1.0f;
    else
        k = 3.0f / static_cast<float>(s - 62);
    const float rate = static_cast<float>(BPS_RATE > 0 ? BPS_RATE : 1);
    const float* times = time_per_dock[f][d];
    fraction_lfo_in[f] = step_over(times[1], rate, k);
    fraction_lfo_out[f] = step_over(times[3], rate, k);
    time_delay_in[f] = delay_ticks(times[0], rate, k);
    time_delay_out[f] = delay_ticks(times[2], rate, k);
    return 0;
}

int do_lfos() {
    const int n = faders_in_use();
    for (int f = 0; f < n; f++) {
        const int d = detect_dock_used(f);
        prepare_lfos(f, d);
        index_lfoing[f] = 0;
        // A flash released since the last tick still holds until the per-fader pass restores
        // the level: a stop reached under it trips at the next tick, not to be overwritten.
        const bool flashing = FaderIsFlash[f] != 0 || FaderIsFlashBefore[f] != 0;
        const bool looped = is_dock_for_lfo_selected[f][d] != 0;
        if (!lfo_cycle_is_on[f]) {
            if (looped)
                dock_loop(f, d, flashing);
            else
                one_shot(f, flashing);
        } else {
            saw(f, d, flashing);
        }
        if (index_lfoing[f]) {
            index_fader_is_manipulated[f] = 1;
            if (FaderLocked[f] && LockFader_is_FullLevel[f]) DoLock(f, Fader[f]);
        }
        ping_pong(f, d);
    }
    return 0;
}
