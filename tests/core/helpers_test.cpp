/*
 * Checks the small range, toggle and scaling helpers at their limits and where rounding matters.
 */
#include <gtest/gtest.h>
#include "core/helpers.h"

TEST(Helpers, ClampsAndToggle) {
    EXPECT_EQ(constrain_data_to_dmx_range(-4), 0);
    EXPECT_EQ(constrain_data_to_dmx_range(300), 255);
    EXPECT_EQ(constrain_data_to_midi_range(128), 127);
    EXPECT_EQ(constrain_int_data_to_this_range(5, 10, 3), 3); // hi wins when lo > hi
    EXPECT_EQ(toggle(0), 1);
    EXPECT_EQ(toggle(7), 0);
}

TEST(Helpers, PercentToLevel) {
    // Rounds to nearest: 1% is 2.55 and gives 3, 50% is 127.5 and gives 128. The way back
    // truncates, so level 2 (0.78%) gives 0.
    struct { int p, level; } cases[] = {{0, 0}, {1, 3}, {20, 51}, {50, 128}, {100, 255}, {-5, 0}, {140, 255}};
    for (auto c : cases) EXPECT_EQ(percent_to_level(c.p), c.level) << c.p;
    EXPECT_EQ(level_to_percent(255), 100);
    EXPECT_EQ(level_to_percent(2), 0);
}

TEST(Helpers, LevelScaleIsFloor) {
    EXPECT_EQ(level_scale(255, 255), 255);
    EXPECT_EQ(level_scale(255, 128), 128);
    // 100 * 254 / 255 is 99.6, cut to 99.
    EXPECT_EQ(level_scale(100, 254), 99);
}
