#include "control/arduino.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/helpers.h"

void apply_kalman_params() {
    for (int in = 0; in < ARDUINO_KALMAN_FILTERS; in++) {
        Arduino_Kalman[in].setProcessNoiseCovariance(kalman_params[0][in]);
        Arduino_Kalman[in].setMeasurementNoiseCovariance(kalman_params[1][in]);
        Arduino_Kalman[in].setEstimatiomErrorCovariance(kalman_params[2][in]);
    }
}

namespace {
// The last pin and input come from the settings file: held inside the tables.
int last_pin() { return constrain_int_data_to_this_range(arduino_max_digital, 0, ARDUINO_DIGITAL_PINS - 1); }
int last_input() { return constrain_int_data_to_this_range(arduino_max_analog, 0, ARDUINO_ANALOG_INPUTS - 1); }

int filtered(int input, int raw) {
    if (input >= ARDUINO_KALMAN_FILTERS || !kalman_is_on[input]) return raw; // input 63 has no filter
    const double x = Arduino_Kalman[input].kalmanUpdate(raw);
    if (std::isnan(x)) return raw;
    return static_cast<int>(std::fmin(255.0, std::fmax(0.0, x)));
}
} // namespace

// A frame "OB/", one byte per digital pin, one byte per analog input, read from the receive
// buffer of ARDUINO_BUFFER_SIZE bytes. With many pins and inputs the frame would run past the
// buffer: the bytes beyond it are not read, and their pins and inputs keep their values.
int new_arduino_decode_array_method(const char* received) {
    if (received == nullptr || std::strncmp(received, "OB/", 3) != 0) return 0;
    const int readable = ARDUINO_BUFFER_SIZE - 1; // the last byte of the buffer is never data
    const int pins = last_pin();
    for (int i = 0; i <= pins && 3 + i < readable; i++)
        digital_data_from_arduino[i] = static_cast<unsigned char>(received[3 + i]) > 64 ? 1 : 0;
    const int inputs = last_input();
    for (int i = 0; i <= inputs; i++) {
        const int at = pins + 4 + i;
        if (at >= readable) break;
        analog_data_from_arduino[i] = filtered(i, static_cast<unsigned char>(received[at]));
    }
    snprintf(string_Arduino_status, sizeof string_Arduino_status, ">>ARDUINO : Received Data");
    return 0;
}
