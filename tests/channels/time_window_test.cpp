#include <gtest/gtest.h>

#include <cmath>

#include "channels/tables.h"
#include "channels/time_format.h"
#include "channels/time_window.h"
#include "core/tables.h"
#include "ui/status.h"
#include "ui/tables.h"
#include "ui/typed_entry.h"

namespace {

class TimeWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        BPS_RATE = 50;
        actual_time = 1000;
        index_recording_tap_tempo = false;
        time_wheel_datatype_is = 1;
        xtime_window = 100;
        ytime_window = 200;
        reset_numeric_entry();
    }
};

} // namespace

TEST_F(TimeWindow, TapTempoAveragesTheSeries) {
    toggle_tap_tempo_recording();
    EXPECT_STREQ(string_Last_Order, "Tap Tempo Rec ON");
    EXPECT_STREQ(string_tap_tempo_average, "Step:   -    Global: -");
    struct Tap {
        int after_ticks;
        const char *average, *last;
    } taps[] = {
        {25, "Step: 1  Global: 0.50", "Last:0.50"},
        {25, "Step: 2  Global: 0.50", "Last:0.50"},
        {50, "Step: 3  Global: 0.67", "Last:1.00"},
    };
    for (auto t : taps) {
        actual_time += t.after_ticks;
        set_new_time_in_tap_tempo();
        EXPECT_STREQ(string_tap_tempo_average, t.average);
        EXPECT_STREQ(string_actual_tap_tempo, t.last);
    }
    // Up to the 12th tap, then a new series starting with the last interval.
    for (int n = 4; n <= 12; n++) {
        actual_time += 10;
        set_new_time_in_tap_tempo();
    }
    EXPECT_EQ(nbr_steps_tempo, 12);
    actual_time += 40;
    set_new_time_in_tap_tempo();
    EXPECT_EQ(nbr_steps_tempo, 1);
    EXPECT_STREQ(string_tap_tempo_average, "Step: 1  Global: 0.20") << "the previous series' last interval";
    toggle_tap_tempo_recording();
    EXPECT_STREQ(string_Last_Order, "Tap Tempo Rec Off");
    float kept = tap_tempo_average;
    set_new_time_in_tap_tempo();
    EXPECT_EQ(tap_tempo_average, kept) << "no tap while not recording";
}

TEST_F(TimeWindow, TypedTimesPlaceTheWheelCursor) {
    const char* typed = "1..30.99";
    for (const char* p = typed; *p; p++)
        numeric[numeric_postext++] = *p;
    read_time_string_entry();
    EXPECT_EQ(time_minutes, 1);
    EXPECT_EQ(time_secondes, 30);
    EXPECT_EQ(time_centiemes, 99);
    EXPECT_NEAR(angle_timesnap_dix, 5.980005f, 1e-5) << "99 sits at the end of the arc";
    EXPECT_NEAR(time_angle, 30 / 59.0f * 5.980005f, 1e-5) << "the seconds are being edited";
    EXPECT_NEAR(position_curseur_time_x, 250 + 100 * std::cos(time_angle), 1e-3);
    EXPECT_NEAR(position_curseur_time_y, 350 + 100 * std::sin(time_angle), 1e-3);
    Chrono_Reset();
    EXPECT_EQ(time_secondes, 0);
    EXPECT_NEAR(position_curseur_time_x, 350, 1e-3);
    bool was = index_play_chrono;
    Chrono_PlayPause();
    EXPECT_NE(index_play_chrono, was);
    Chrono_PlayPause();
}
