#pragma once
// Scalar Kalman filter smoothing one Arduino analog input.

class Kalman {
public:
    Kalman() = default;

    void setProcessNoiseCovariance(double q_);
    void setMeasurementNoiseCovariance(double r_);
    void setEstimatiomErrorCovariance(double p_);
    void setFactors(double q_, double r_, double p_);
    void init(double x_);
    void reset();
    // One filter step with a raw input byte; returns the new estimate.
    double kalmanUpdate(double measurement);

    double q = 0; // process noise covariance
    double q_reset = 0;
    double r = 0; // measurement noise covariance
    double r_reset = 0;
    double x = 0; // current estimate
    double p = 0; // estimation error covariance
    double p_reset = 0;
    double k = 0; // gain of the last update
};
