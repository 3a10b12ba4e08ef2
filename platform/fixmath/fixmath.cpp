#include "platform/fixmath/fixmath.h"

#include <allegro.h>

// The library reports range errors through allegro_errno, which stays null until the library
// is installed; the curve tables are built before that (at program load, in tests).
static int fixmath_errno = 0;
static void ensure_errno() {
    if (allegro_errno == nullptr) allegro_errno = &fixmath_errno;
}

fixed16 fx_itofix(int x) { return itofix(x); }
int fx_fixtoi(fixed16 x) { return fixtoi(x); }
fixed16 fx_ftofix(double x) {
    ensure_errno();
    return ftofix(x);
}
fixed16 fx_fixmul(fixed16 a, fixed16 b) {
    ensure_errno();
    return fixmul(a, b);
}
fixed16 fx_fixsqrt(fixed16 x) {
    ensure_errno();
    return fixsqrt(x);
}
fixed16 fx_fixatan2(fixed16 y, fixed16 x) {
    ensure_errno();
    return fixatan2(y, x);
}
fixed16 fx_fixcos(fixed16 angle) { return fixcos(angle); }
fixed16 fx_fixsin(fixed16 angle) { return fixsin(angle); }

void fx_calc_spline(const int points[8], int npts, int* x, int* y) {
    if (npts <= 0) return;
    calc_spline(points, npts, x, y);
}
