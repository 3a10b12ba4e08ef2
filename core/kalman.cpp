#include "core/kalman.h"

void Kalman::setProcessNoiseCovariance(double q_) { q = q_reset = q_; }
void Kalman::setMeasurementNoiseCovariance(double r_) { r = r_reset = r_; }
void Kalman::setEstimatiomErrorCovariance(double p_) { p = p_reset = p_; }

void Kalman::setFactors(double q_, double r_, double p_) {
    q = q_reset = q_;
    r = r_reset = r_;
    p = p_reset = p_;
    x = 0;
    const double d = p + r;
    k = d != 0 ? p / d : 1.0;
}

void Kalman::init(double x_) { x = x_; }

void Kalman::reset() {
    q = q_reset;
    r = r_reset;
    p = p_reset;
}

double Kalman::kalmanUpdate(double measurement) {
    p = p + q;
    const double d = p + r;
    // No noise figures at all (every setting 0): the gain is undefined; pass the input through
    // rather than divide by zero and freeze the value.
    k = d != 0 ? p / d : 1.0;
    x = x + k * (measurement - x);
    p = (1 - k) * p;
    return x;
}
