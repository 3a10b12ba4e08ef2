#include "core/quotient.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {
// Every significand of [1, 2) over the divisor b, fused against the division, bit for bit.
// Scaling a or b by a power of two scales both results exactly, so every odd divisor up to 127
// stands for every divisor the chasers use (127, and the steps of a run, 1 to 36) at every
// exponent of a. Returns the first a that differs, or 0.
OLUX_TARGET_AVX2_FMA float first_difference(float b) {
    const float by_b = 1.0f / b;
    const std::uint32_t one = std::bit_cast<std::uint32_t>(1.0f);
    for (std::uint32_t m = 0; m < (1u << 23); m += 1024) {
        std::uint32_t differs = 0;
        for (std::uint32_t i = 0; i < 1024; i++) {
            const float a = std::bit_cast<float>(one | (m + i));
            differs |= std::bit_cast<std::uint32_t>(quotient<true>(a, b, by_b)) ^
                        std::bit_cast<std::uint32_t>(quotient<false>(a, b, by_b));
        }
        if (differs != 0)
            for (std::uint32_t i = 0; i < 1024; i++) {
                const float a = std::bit_cast<float>(one | (m + i));
                if (quotient<true>(a, b, by_b) != a / b) return a;
            }
    }
    return 0.0f;
}
} // namespace

TEST(Quotient, FusedEqualsTheDivisionOverEverySignificand) {
    if (fused_build() == FusedBuild::plain) GTEST_SKIP() << "no FMA on this machine: the division itself runs";
    for (int b = 1; b <= 127; b += 2) EXPECT_EQ(first_difference((float)b), 0.0f) << "over " << b;
    // the levels' own values: 0, signs, and integers as large as a table holds
    for (const float a : {0.0f, -0.0f, 1.0f, -255.0f, 254.0f, 16777217.0f, 2147483647.0f, -2147483648.0f})
        for (const float b : {127.0f, 3.0f, 36.0f}) EXPECT_EQ(quotient<true>(a, b, 1.0f / b), a / b) << a << " / " << b;
}
