// The fixed-point arithmetic the curve and spline tables are made with: values as the tables of
// stored shows hold them (rounding at half units, saturation, half-unit angle steps).
#include "platform/fixmath/fixmath.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FixMath, ConversionsRoundHalfUpAndSaturate) {
  EXPECT_EQ(fx_itofix(-3), -3 * 65536);
  EXPECT_EQ(fx_fixtoi(-98304), -1); // -1.5 rounds up
  EXPECT_EQ(fx_fixtoi(98303), 1);   // just under 1.5
  EXPECT_EQ(fx_fixtoi(-32769), -1);
  EXPECT_EQ(fx_ftofix(0.123456), 8091);
  EXPECT_EQ(fx_ftofix(-0.5 / 65536), -1);
  EXPECT_EQ(fx_ftofix(40000.0), INT_MAX);
  EXPECT_EQ(fx_ftofix(-40000.0), -INT_MAX);
}

TEST(FixMath, ProductsAndRootsAsTheTablesWereMade) {
  EXPECT_EQ(fx_fixmul(-98765, 43210), -65119); // the product's low bits are dropped (floor)
  EXPECT_EQ(fx_fixmul(fx_itofix(300), fx_itofix(200)), INT_MAX);
  EXPECT_EQ(fx_fixmul(fx_itofix(-300), fx_itofix(200)), INT_MIN);
  EXPECT_EQ(fx_fixsqrt(fx_itofix(2)), 92682);
  EXPECT_EQ(fx_fixsqrt(-5), 0);
  EXPECT_EQ(fx_fixsqrt(0), 0);
}

TEST(FixMath, AnglesComeInHalfUnitSteps) {
  struct Case { int y, x; fixed16 angle; };
  const Case cases[] = {
      {3, -7, 7340032}, {-5, -2, -5242880}, {1, 1000, 0}, {-999, 1, -4194304},
      {0, 0, 0},        {4, 0, 0x400000},   {-4, 0, -0x400000}, {0, -3, 0x800000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fx_fixatan2(fx_itofix(c.y), fx_itofix(c.x)), c.angle) << c.y << " / " << c.x;
  EXPECT_EQ(fx_fixcos(fx_itofix(37)), 40320);
  EXPECT_EQ(fx_fixsin(fx_itofix(-100)), -41576);
  EXPECT_EQ(fx_fixcos(0), 65536);
  EXPECT_EQ(fx_fixsin(fx_itofix(64)), 65536); // a quarter turn
  EXPECT_EQ(fx_fixcos(INT_MAX), fx_fixcos(INT_MAX - 0x3FFF)); // no overflow at the end of the range
}

TEST(FixMath, BezierSamplesByForwardDifferences) {
  const int points[8] = {0, 0, 30, 200, 180, -40, 255, 255};
  int x[12], y[12];
  fx_calc_spline(points, 12, x, y);
  const int want_x[12] = {0, 11, 27, 47, 71, 97, 125, 153, 181, 208, 233, 255};
  const int want_y[12] = {0, 44, 71, 85, 91, 92, 93, 99, 113, 141, 187, 255};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(x[i], want_x[i]) << i;
    EXPECT_EQ(y[i], want_y[i]) << i;
  }
  int one_x = -1, one_y = -1;
  fx_calc_spline(points, 1, &one_x, &one_y); // one sample: the first point
  EXPECT_EQ(one_x, 0);
  EXPECT_EQ(one_y, 0);
}
