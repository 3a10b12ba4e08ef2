#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/smooth_data.h"

namespace {

SmoothData fader_damper(int mode) {
    SmoothData d;
    d.set_damper_decay(1.0f);
    d.set_damper_dt(0.1f);
    d.set_damper_mode(mode);
    return d;
}

// Steps from 0 towards 255; returns the first step at which the output reaches the level.
int steps_to_reach(SmoothData d, int level) {
    d.set_target_val(255);
    for (int step = 1; step < 1000; step++) {
        d.damper();
        if (d.getdmxvalue_dampered() >= level) return step;
    }
    return -1;
}

} // namespace

TEST(SmoothData, DefaultsAndSetterLimits) {
    SmoothData d;
    EXPECT_FLOAT_EQ(d.getdecay(), 0.6f);
    EXPECT_FLOAT_EQ(d.getdt(), 0.1f);
    EXPECT_EQ(d.getdampermode(), 0);
    EXPECT_EQ(d.getdmxvalue_dampered(), 0);
    EXPECT_FALSE(d.calculating());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct { float in, decay; } decays[] = {{0.0f, 0.01f}, {2.0f, 1.0f}, {0.5f, 0.5f}, {-3.0f, 0.01f},
                                            {0.01f, 0.01f}, {1.0f, 1.0f}, {nan, 0.01f}};
    for (auto c : decays) {
        d.set_damper_decay(c.in);
        EXPECT_FLOAT_EQ(d.getdecay(), c.decay) << c.in;
    }
    struct { float in, dt; } dts[] = {{0.5f, 0.1f}, {0.0f, 0.001f}, {0.05f, 0.05f}, {nan, 0.001f}};
    for (auto c : dts) {
        d.set_damper_dt(c.in);
        EXPECT_FLOAT_EQ(d.getdt(), c.dt) << c.in;
    }
    struct { int in, mode; } modes[] = {{3, 0}, {2, 2}, {1, 1}, {0, 0}, {99, 0}, {-1, -1}};
    for (auto c : modes) {
        d.set_damper_mode(c.in);
        EXPECT_EQ(d.getdampermode(), c.mode) << c.in;
    }
}

TEST(SmoothData, StepsTowardsTheTarget) {
    // decay 1.0, time step 0.1: a tenth of the remaining distance a step in mode 0, half of it in mode 1.
    struct { int mode, level, steps; } cases[] = {{0, 128, 7}, {0, 250, 38}, {1, 128, 14}, {1, 250, 77}};
    for (auto c : cases) EXPECT_EQ(steps_to_reach(fader_damper(c.mode), c.level), c.steps) << c.mode << " " << c.level;

    // Mode 2 removes decay^2 * dt of the distance; a mode below 0 steps like mode 0.
    SmoothData m2 = fader_damper(2);
    m2.set_damper_decay(0.5f);
    m2.set_target_val(255);
    m2.damper();
    EXPECT_FLOAT_EQ(m2.getvalue_dampered(), 0.025f);
    SmoothData neg = fader_damper(-1), zero = fader_damper(0);
    neg.set_target_val(200);
    zero.set_target_val(200);
    for (int i = 0; i < 5; i++) {
        neg.damper();
        zero.damper();
    }
    EXPECT_EQ(neg.getvalue_dampered(), zero.getvalue_dampered());
}

TEST(SmoothData, ClampsAndRests) {
    SmoothData d = fader_damper(0);
    d.set_target_val(300); // not clamped when set: the value is
    bool clamped = false;
    for (int i = 0; i < 200 && !clamped; i++) {
        d.damper();
        clamped = !d.calculating();
    }
    ASSERT_TRUE(clamped);
    EXPECT_FLOAT_EQ(d.getvalue_dampered(), 1.0f);
    EXPECT_EQ(d.getdmxvalue_dampered(), 255);

    d.set_target_val(-100);
    for (int i = 0; i < 200; i++) d.damper();
    EXPECT_EQ(d.getdmxvalue_dampered(), 0);
    EXPECT_FALSE(d.calculating());

    // Jumping to v rests there: one step gives v back, for every level.
    for (int v = 0; v <= 255; v++) {
        SmoothData j = fader_damper(v % 3);
        j.fix_all_damper_state_value(v);
        j.damper();
        EXPECT_EQ(j.getdmxvalue_dampered(), v);
        EXPECT_FALSE(j.calculating()) << v; // target equals value: nothing moves, nothing to do
        j.damper();
        EXPECT_EQ(j.getdmxvalue_dampered(), v);
    }
}

namespace {

// The step as written before arrival was added: the walk up to arrival must follow it exactly.
struct PlainStep {
    int mode;
    float decay, dt, value = 0.0f;
    void step(int target) {
        const float e = static_cast<float>(target) / 255.0f - value;
        if (mode == 1) value = value + e * decay / 2.0f * dt * decay;
        else if (mode == 2) value = value + e * decay * dt * decay;
        else value = value + e * decay * dt;
    }
};

// At rest means a step changes nothing, bit for bit; every glide comes to rest, and a new target
// takes it out of rest.
TEST(SmoothData, AtRestWhenAStepWouldChangeNothing) {
    struct Case {
        int mode, from, target;
        float decay;
    };
    const Case cases[] = {{0, 0, 255, 1.0f}, {1, 255, 0, 0.3f}, {2, 10, 128, 0.6f}, {0, 128, 128, 1.0f}};
    for (const Case& c : cases) {
        SmoothData d = fader_damper(c.mode);
        d.set_damper_decay(c.decay);
        d.fix_all_damper_state_value(c.from);
        d.set_target_val(c.target);
        int step = 0;
        for (; step < 20000 && !d.at_rest(); step++) d.damper();
        ASSERT_LT(step, 20000) << "from " << c.from << " to " << c.target;
        for (int later = 0; later < 50; later++) {
            const SmoothData before = d;
            d.damper();
            ASSERT_EQ(std::memcmp(&before, &d, sizeof d), 0) << "from " << c.from << " to " << c.target;
            ASSERT_TRUE(d.at_rest());
        }
        d.set_target_val(c.target == 0 ? 1 : c.target - 1);
        EXPECT_FALSE(d.at_rest());
    }
    // A target out of 0..255 (held at the bound at each step) need not rest, but never rests falsely.
    for (const int target : {300, -20}) {
        SmoothData d = fader_damper(1);
        d.set_target_val(target);
        for (int step = 0; step < 500; step++) {
            const SmoothData before = d;
            const bool rest = d.at_rest();
            d.damper();
            if (rest) {
                ASSERT_EQ(std::memcmp(&before, &d, sizeof d), 0) << target;
            }
        }
    }
    SmoothData fresh;
    fresh.fix_all_damper_state_value(100); // arrived, but the velocity of its last glide stays
    EXPECT_FALSE(fresh.at_rest());
}

} // namespace

TEST(SmoothData, ArrivesOnItsTargetAndStops) {
    struct { int mode; float decay; int from, target; } cases[] = {
        {0, 1.0f, 0, 255}, {1, 1.0f, 0, 255}, {2, 1.0f, 0, 255}, {0, 1.0f, 0, 128}, {1, 1.0f, 0, 128},
        {2, 1.0f, 0, 128}, {0, 0.6f, 0, 255}, {1, 0.3f, 0, 128},  {2, 0.5f, 0, 255}, {0, 1.0f, 255, 0},
        {1, 1.0f, 200, 128},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " decay " << c.decay << " " << c.from << " to " << c.target);
        SmoothData d = fader_damper(c.mode);
        d.set_damper_decay(c.decay);
        d.fix_all_damper_state_value(c.from);
        PlainStep plain{c.mode, c.decay, 0.1f, static_cast<float>(c.from) / 255.0f};
        d.set_target_val(c.target);
        const float goal = static_cast<float>(c.target) / 255.0f;
        int step = 0;
        for (; step < 20000; step++) {
            plain.step(c.target);
            d.damper();
            if (std::fabs(goal - plain.value) < 0.5f / 255.0f) break;
            ASSERT_EQ(d.getvalue_dampered(), plain.value) << "step " << step; // unchanged, bit for bit
            ASSERT_EQ(d.getdmxvalue_dampered(), static_cast<int>(plain.value * 255.0f)) << "step " << step;
            ASSERT_TRUE(d.calculating()) << "step " << step;
        }
        ASSERT_LT(step, 20000);
        // Arrived, and stays there for good: 8 s of engine ticks and more.
        for (int later = 0; later < 500; later++) {
            EXPECT_EQ(d.getdmxvalue_dampered(), c.target) << "step " << step + later;
            EXPECT_EQ(d.getvalue_dampered(), goal);
            EXPECT_FALSE(d.calculating());
            d.damper();
        }
    }
    // Undamped use: a jump gives the level at once.
    SmoothData jump = fader_damper(0);
    jump.fix_all_damper_state_value(255);
    jump.damper();
    EXPECT_EQ(jump.getdmxvalue_dampered(), 255);
}
