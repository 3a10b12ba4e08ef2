#include "control/arduino.h"

void apply_kalman_params() {
    for (int in = 0; in < ARDUINO_KALMAN_FILTERS; in++) {
        Arduino_Kalman[in].setProcessNoiseCovariance(kalman_params[0][in]);
        Arduino_Kalman[in].setMeasurementNoiseCovariance(kalman_params[1][in]);
        Arduino_Kalman[in].setEstimatiomErrorCovariance(kalman_params[2][in]);
    }
}
