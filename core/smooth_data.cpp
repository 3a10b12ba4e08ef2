#include "core/smooth_data.h"

#include <cmath>

namespace {
constexpr float HALF_LEVEL = 0.5f / 255.0f;
}

void SmoothData::fix_all_damper_state_value(int v) {
    target = v;
    const float n = static_cast<float>(v) / 255.0f;
    normalised_target = n;
    previous_normalised_target = n;
    value = n;
}

// Written as "not at least the low bound" so that a NaN read from a file lands on the bound:
// a NaN factor would poison the value for good.
void SmoothData::set_damper_decay(float d) {
    if (!(d >= 0.01f)) d = 0.01f;
    if (d > 1.0f) d = 1.0f;
    decay = d;
}

void SmoothData::set_damper_dt(float t) {
    if (!(t >= 0.001f)) t = 0.001f;
    if (t > 0.1f) t = 0.1f;
    dt = t;
}

void SmoothData::set_damper_mode(int m) { damper_mode = m > 2 ? 0 : m; }

void SmoothData::damper() {
    (void)blocking_mode;
    previous_normalised_target = normalised_target;
    normalised_target = static_cast<float>(target) / 255.0f;
    is_calculating = true;
    const float e = normalised_target - value;
    switch (damper_mode) {
    case 1:
        velocity = e * decay / 2.0f;
        value = value + velocity * dt * decay;
        break;
    case 2:
        velocity = e * decay;
        value = value + velocity * dt * decay;
        break;
    default:
        velocity = e * decay;
        value = value + velocity * dt;
        break;
    }
    // The value only approaches its target, and in floats it stops a rounding short (0.99999976
    // in mode 0): the output, truncated, would never give full. Within half a level it arrives.
    if (std::fabs(normalised_target - value) < HALF_LEVEL) {
        value = normalised_target;
        is_calculating = false;
    }
    if (value < 0.0f) {
        value = 0.0f;
        is_calculating = false;
    } else if (value > 1.0f) {
        value = 1.0f;
        is_calculating = false;
    }
    output = static_cast<int>(value * 255.0f);
}

// The step from here: e = 0, so velocity 0 and value kept, within half a level, no clamp, the
// same output; a negative zero velocity would come out positive.
bool SmoothData::at_rest() const {
    return !is_calculating && value == normalised_target && previous_normalised_target == normalised_target &&
           static_cast<float>(target) / 255.0f == normalised_target && value >= 0.0f && value <= 1.0f &&
           velocity == 0.0f && !std::signbit(velocity) && output == static_cast<int>(value * 255.0f);
}

#include "core/tables/core.h"

void reset_wave_dampers() {
    for (SmoothData& d : Wave_Dampered) {
        d.set_damper_decay(1.0f);
        d.set_damper_dt(0.1f);
    }
}
