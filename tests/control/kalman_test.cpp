/*
 * Drives the Kalman filter through its setters, then feeds it measurements and compares the
 * estimate and the error with worked figures. The other tests check what a reset brings back, what
 * a changed setting leaves alone, and how the global kalman_params table is copied into the
 * Arduino_Kalman array by apply_kalman_params(). That table and array are shared state, so the
 * last test puts back what it changed.
 */
#include <gtest/gtest.h>

#include "control/arduino.h"
#include "control/kalman.h"

namespace {
// Going through the setters fills the *_reset copies as well as the live values, and reset()
// depends on those copies.
Kalman filter_with(double q, double r, double p) {
    Kalman k;
    k.setProcessNoiseCovariance(q);
    k.setMeasurementNoiseCovariance(r);
    k.setEstimatiomErrorCovariance(p);
    return k;
}
} // namespace

TEST(Kalman, NewFilterIsAllZero) {
    Kalman k;
    for (double f : {k.q, k.q_reset, k.r, k.r_reset, k.x, k.p, k.p_reset, k.k}) EXPECT_EQ(f, 0.0);
}

// First row traced: the gain is 1/(1+1) = 0.5, giving 50 and error 0.5. Next it is 0.5/1.5 = 1/3,
// giving 66.67, then 0.25, giving 75. The third row would make the gain 0/0, yet the measurement
// must come out unchanged.
TEST(Kalman, UpdateSequences) {
    struct Case {
        double q, r, p, measurement;
        double estimates[3], errors[3];
        int values[3]; // what the link keeps: truncation toward zero
    } cases[] = {
        {0, 1, 1, 100, {50, 200.0 / 3, 75}, {0.5, 1.0 / 3, 0.25}, {50, 66, 75}},
        {0, 0, 1, 200, {200, 200, 200}, {0, 0, 0}, {200, 200, 200}},   // gain 1: passes through
        {0, 0, 0, 90, {90, 90, 90}, {0, 0, 0}, {90, 90, 90}},          // no settings: passes through
    };
    for (const auto& c : cases) {
        Kalman k = filter_with(c.q, c.r, c.p);
        for (int step = 0; step < 3; step++) {
            const double x = k.kalmanUpdate(c.measurement);
            EXPECT_NEAR(x, c.estimates[step], 1e-9) << c.r << " step " << step;
            EXPECT_NEAR(k.p, c.errors[step], 1e-9) << c.r << " step " << step;
            EXPECT_EQ(static_cast<int>(x), c.values[step]) << c.r << " step " << step;
        }
    }
}

TEST(Kalman, ResetRestoresTheLastSetValues) {
    Kalman k = filter_with(0.01, 2, 3);
    k.kalmanUpdate(100);
    k.kalmanUpdate(10);
    const double x = k.x;
    // Only the live values are spoiled, so the figures expected below can come only from the
    // *_reset copies.
    k.q = k.r = k.p = 99;
    k.reset();
    EXPECT_EQ(k.q, 0.01);
    EXPECT_EQ(k.r, 2);
    EXPECT_EQ(k.p, 3);
    EXPECT_EQ(k.x, x); // the estimate is kept

    // Unlike the single setters, setFactors also clears the estimate, and its first argument ends
    // up in both q and k.
    k.setFactors(0.5, 1, 1);
    EXPECT_EQ(k.x, 0);
    EXPECT_EQ(k.k, 0.5);
    k.reset();
    EXPECT_EQ(k.q, 0.5);
    EXPECT_EQ(k.r, 1);
    EXPECT_EQ(k.p, 1);
    k.init(42);
    EXPECT_EQ(k.x, 42);
}

// Changing one setting leaves the others and the running estimate alone.
TEST(Kalman, OneSettingChangesAlone) {
    Kalman k = filter_with(0.1, 1, 1);
    k.kalmanUpdate(80);
    const double x = k.x, p = k.p;
    k.setMeasurementNoiseCovariance(4);
    EXPECT_EQ(k.q, 0.1);
    EXPECT_EQ(k.r, 4);
    EXPECT_EQ(k.r_reset, 4);
    EXPECT_EQ(k.p, p);
    EXPECT_EQ(k.x, x);
}

// Stored settings reach each input's own filter; the running estimates are kept.
TEST(Kalman, StoredSettingsReachTheFilters) {
    // Marks filter 62 with an estimate, to show that applying settings does not restart it.
    Arduino_Kalman[62].x = 40;
    kalman_params[0][0] = 0.5;
    kalman_params[1][62] = 2;
    kalman_params[2][30] = 3;
    apply_kalman_params();
    EXPECT_EQ(Arduino_Kalman[0].q, 0.5);
    EXPECT_EQ(Arduino_Kalman[0].r, 0);
    EXPECT_EQ(Arduino_Kalman[62].r, 2);
    EXPECT_EQ(Arduino_Kalman[62].r_reset, 2);
    EXPECT_EQ(Arduino_Kalman[62].x, 40);
    EXPECT_EQ(Arduino_Kalman[30].p, 3);
    for (auto& row : kalman_params) for (double& v : row) v = 0;
    apply_kalman_params();
    Arduino_Kalman[62].x = 0;
}
