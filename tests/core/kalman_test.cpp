#include <gtest/gtest.h>

#include <cstring>

#include "control/arduino.h"
#include "core/kalman.h"

namespace {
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
    k.q = k.r = k.p = 99;
    k.reset();
    EXPECT_EQ(k.q, 0.01);
    EXPECT_EQ(k.r, 2);
    EXPECT_EQ(k.p, 3);
    EXPECT_EQ(k.x, x); // the estimate is kept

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

namespace {
// A receive buffer as the link fills it: at most 127 bytes, the last one 0.
struct Frame {
    char bytes[ARDUINO_BUFFER_SIZE] = {};
    Frame(const char* head, int digital, int analog_first) {
        std::memcpy(bytes, head, 3);
        for (int i = 0; i < digital; i++) bytes[3 + i] = static_cast<char>(i % 2 ? 127 : 32);
        for (int i = 3 + digital; i < ARDUINO_BUFFER_SIZE - 1; i++) bytes[i] = static_cast<char>(analog_first + i);
    }
};
} // namespace

TEST(ArduinoFrame, DecodesPinsAndInputs) {
    arduino_max_digital = 13;
    arduino_max_analog = 5;
    Frame frame("OB/", 14, 0);
    frame.bytes[3 + 14 + 0] = static_cast<char>(200); // analog 0, above 127
    frame.bytes[3 + 14 + 5] = 10;
    new_arduino_decode_array_method(frame.bytes, ARDUINO_BUFFER_SIZE - 1);
    EXPECT_EQ(digital_data_from_arduino[0], 0);
    EXPECT_EQ(digital_data_from_arduino[13], 1);
    EXPECT_EQ(analog_data_from_arduino[0], 200);
    EXPECT_EQ(analog_data_from_arduino[5], 10);
    EXPECT_STREQ(string_Arduino_status, ">>ARDUINO : Received Data");

    analog_data_from_arduino[0] = 3;
    Frame other("XX/", 14, 0); // not a frame: nothing changes
    new_arduino_decode_array_method(other.bytes, ARDUINO_BUFFER_SIZE - 1);
    EXPECT_EQ(analog_data_from_arduino[0], 3);
    new_arduino_decode_array_method(nullptr, 0);

    // The filter of an input smooths it; input 63 has no filter and passes raw.
    kalman_is_on[0] = true;
    Arduino_Kalman[0] = Kalman();
    Arduino_Kalman[0].setMeasurementNoiseCovariance(1);
    Arduino_Kalman[0].setEstimatiomErrorCovariance(1);
    new_arduino_decode_array_method(frame.bytes, ARDUINO_BUFFER_SIZE - 1);
    EXPECT_EQ(analog_data_from_arduino[0], 100);
    kalman_is_on[0] = false;
    Arduino_Kalman[0] = Kalman();
}

// The largest settings ask for bytes past the receive buffer: they are not read.
TEST(ArduinoFrame, LargestSettingsStayInsideTheBuffer) {
    arduino_max_digital = 127;
    arduino_max_analog = 63;
    for (int& v : analog_data_from_arduino) v = 7;
    Frame frame("OB/", 124, 0);
    new_arduino_decode_array_method(frame.bytes, ARDUINO_BUFFER_SIZE - 1);
    EXPECT_EQ(digital_data_from_arduino[123], 1);
    EXPECT_EQ(analog_data_from_arduino[0], 7);
    kalman_is_on[63] = true; // no filter for input 63: nothing read outside the 63 filters
    arduino_max_digital = 40;
    new_arduino_decode_array_method(frame.bytes, ARDUINO_BUFFER_SIZE - 1);
    EXPECT_EQ(analog_data_from_arduino[63], static_cast<unsigned char>(frame.bytes[40 + 4 + 63]));
    arduino_max_digital = 5000; // from a damaged settings file
    arduino_max_analog = -9;
    new_arduino_decode_array_method(frame.bytes, ARDUINO_BUFFER_SIZE - 1);
    kalman_is_on[63] = false;
    arduino_max_digital = 13;
    arduino_max_analog = 5;
}
