// 16.16 fixed point, the console's own: results bit for bit as the curve and spline tables of
// stored shows were made with (rounding, saturation, the 1/2-unit angle steps of the arc
// tangent, the forward-difference sampling of a Bezier curve).
#include "platform/fixmath/fixmath.h"

#include <array>
#include <cmath>

namespace {

constexpr fixed16 FIX_MAX = 0x7FFFFFFF;
constexpr double PI = 3.14159265358979323846;

// One table entry per 1/512 turn (half an angle unit): cosine, rounded to 1/65536.
std::array<fixed16, 512> make_cosines() {
    std::array<fixed16, 512> t{};
    for (int i = 0; i < 512; ++i)
        t[i] = static_cast<fixed16>(std::lround(std::cos(i * PI / 256.0) * 65536.0));
    return t;
}

// Tangents of the angles the arc tangent can give: entry i is i half-units for i < 128, and
// i - 256 half-units above (a quarter turn back is the most negative value).
std::array<fixed16, 256> make_tangents() {
    std::array<fixed16, 256> t{};
    for (int i = 0; i < 256; ++i) {
        if (i == 128) {
            t[i] = -FIX_MAX;
            continue;
        }
        const double angle = (i < 128 ? i : i - 256) * PI / 256.0;
        t[i] = static_cast<fixed16>(std::lround(std::tan(angle) * 65536.0));
    }
    return t;
}

const std::array<fixed16, 512>& cosines() {
    static const std::array<fixed16, 512> t = make_cosines();
    return t;
}

const std::array<fixed16, 256>& tangents() {
    static const std::array<fixed16, 256> t = make_tangents();
    return t;
}

double to_double(fixed16 x) { return x / 65536.0; }

// The quotient y / x, false when it does not fit.
bool quotient(fixed16 y, fixed16 x, fixed16* out) {
    if (x == 0) return false;
    const double q = to_double(y) / to_double(x);
    if (q > 32767.0 || q < -32767.0) return false;
    *out = fx_ftofix(q);
    return true;
}

// The angle whose tangent is t, in half-unit steps: a bisection over the table on the side of
// t's sign that stops at an exact entry or when the range is empty (the last entry looked at).
fixed16 arc_tangent(fixed16 t) {
    const std::array<fixed16, 256>& tan = tangents();
    const bool positive = t >= 0;
    int low = positive ? 0 : 128, high = positive ? 127 : 255, mid = 0;
    for (;;) {
        mid = (low + high) >> 1;
        const fixed16 diff = t - tan[mid];
        if (diff > 0)
            low = mid + 1;
        else if (diff < 0)
            high = mid - 1;
        else
            break;
        if (low > high) break;
    }
    const fixed16 half_units = static_cast<fixed16>(static_cast<uint32_t>(mid) << 15);
    return positive ? half_units : half_units - 0x00800000;
}

// n samples of one cubic coordinate from p0 to p3 (its control values p1, p2), evenly spaced in
// the parameter, by forward differences from the first sample; each value is truncated after
// half a unit is added.
void sample_cubic(int p0, int p1, int p2, int p3, int n, int* out) {
    const double step = 1.0 / (n - 1);
    const double step2 = step * step, step3 = step2 * step;
    const double square = step2 * (3 * (p2 - 2 * p1 + p0));
    const double cube = step3 * (p3 + 3 * (-p2 + p1) - p0);
    const double third = 6 * cube;
    double second = -6 * cube + 2 * square;
    double first = cube - square + 3 * step * (p1 - p0);
    double value = p0;
    out[0] = p0;
    value += .5;
    for (int i = 1; i < n; ++i) {
        second += third;
        first += second;
        value += first;
        out[i] = static_cast<int>(value);
    }
}

} // namespace

fixed16 fx_itofix(int x) { return static_cast<fixed16>(static_cast<uint32_t>(x) << 16); }

int fx_fixtoi(fixed16 x) { return (x >> 16) + ((x >> 15) & 1); }

fixed16 fx_ftofix(double x) {
    if (x > 32767.0) return FIX_MAX;
    if (x < -32767.0) return -FIX_MAX;
    return static_cast<fixed16>(x * 65536.0 + (x < 0 ? -0.5 : 0.5));
}

fixed16 fx_fixmul(fixed16 a, fixed16 b) {
    const int64_t product = static_cast<int64_t>(a) * b;
    if (product > 0x7FFFFFFF0000LL) return FIX_MAX;
    if (product < -0x7FFFFFFF0000LL) return static_cast<fixed16>(0x80000000u);
    return static_cast<fixed16>(product >> 16);
}

fixed16 fx_fixsqrt(fixed16 x) { return x > 0 ? fx_ftofix(std::sqrt(to_double(x))) : 0; }

fixed16 fx_fixatan2(fixed16 y, fixed16 x) {
    constexpr fixed16 QUARTER = 0x00400000, HALF = 0x00800000;
    if (x == 0) return y == 0 ? 0 : (y < 0 ? -QUARTER : QUARTER);
    fixed16 t = 0;
    if (!quotient(y, x, &t)) return y < 0 ? -QUARTER : QUARTER;
    const fixed16 r = arc_tangent(t);
    if (x >= 0) return r;
    return y >= 0 ? HALF + r : r - HALF;
}

// Unsigned sums: the table index is bits 15..23 of the angle rounded to a half unit.
fixed16 fx_fixcos(fixed16 angle) {
    return cosines()[((static_cast<uint32_t>(angle) + 0x4000u) >> 15) & 0x1FF];
}

fixed16 fx_fixsin(fixed16 angle) {
    return cosines()[((static_cast<uint32_t>(angle) - 0x400000u + 0x4000u) >> 15) & 0x1FF];
}

void fx_calc_spline(const int points[8], int npts, int* x, int* y) {
    if (npts <= 0) return;
    sample_cubic(points[0], points[2], points[4], points[6], npts, x);
    sample_cubic(points[1], points[3], points[5], points[7], npts, y);
}
