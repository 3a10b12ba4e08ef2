#pragma once
// 16.16 fixed-point arithmetic and Bezier sampling of the windowing library, so that curve
// tables come out exactly as the curve editor draws them. Angles: 256 units a full turn.
#include <cstdint>

using fixed16 = int32_t;

fixed16 fx_itofix(int x);
int fx_fixtoi(fixed16 x);    // rounds to nearest
fixed16 fx_ftofix(double x); // rounds to nearest, saturates
fixed16 fx_fixmul(fixed16 a, fixed16 b);
fixed16 fx_fixsqrt(fixed16 x);
fixed16 fx_fixatan2(fixed16 y, fixed16 x);
fixed16 fx_fixcos(fixed16 angle);
fixed16 fx_fixsin(fixed16 angle);

// npts points of the Bezier curve of the four control points (x0 y0 .. x3 y3), evenly spaced
// in the curve parameter, into x[0..npts-1], y[0..npts-1].
void fx_calc_spline(const int points[8], int npts, int* x, int* y);
