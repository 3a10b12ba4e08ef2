/*
 * Drives the time window through its global state: tap tempo, typed times, clicks, the wheel and
 * the painted output. One fixture gives the shared globals known values. A second builds on it by
 * placing the mouse, arming a press and sending a clicking or painting pass through panel_pass and
 * time_window_pass. The handlers answer by writing globals, which the assertions read back, while
 * painting is checked through the draw recorder. As this state outlives a test, whatever the
 * fixtures do not reset is put back by the test that changed it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/tables/channels.h"
#include "core/time_format.h"
#include "channels/time_window.h"
#include "windows/channels/windows.h"
#include "core/tables/control.h"
#include "core/tables/effects.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "core/tables/core.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"

namespace {

class TimeWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // At 50 ticks a second, 25 ticks make 0.50 s. The expected tap tempo strings depend on
        // this rate.
        BPS_RATE = 50;
        actual_time = 1000;
        // The tests flip this flag with a toggle, so a recording left on would make the first
        // toggle switch it off.
        index_recording_tap_tempo = false;
        // Selects the unit the wheel edits: 0 for minutes, 1 for seconds, 2 for hundredths.
        time_wheel_datatype_is = 1;
        xtime_window = 100;
        ytime_window = 200;
        // Tests append characters at numeric_postext, so leftovers from an earlier entry would end
        // up in front of the new ones.
        reset_numeric_entry();
    }
};

} // namespace

TEST_F(TimeWindow, TapTempoAveragesTheSeries) {
    // Switching the recording on also sets the origin of the series: the first tap, 25 ticks
    // later, already measures 0.50 s instead of waiting for a second tap.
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
    // The global figure is the mean of the intervals, not the last one: (25 + 25 + 50) / 3 = 33.3
    // ticks, or 0.67 s at 50 ticks a second.
    for (auto t : taps) {
        actual_time += t.after_ticks;
        set_new_time_in_tap_tempo();
        EXPECT_STREQ(string_tap_tempo_average, t.average);
        EXPECT_STREQ(string_actual_tap_tempo, t.last);
    }
    // Up to the 12th tap, then a new series starting with the last interval.
    for (int n = 4; n <= 12; n++) {
        // Nine taps 10 ticks apart take the count from 3 to 12 and leave 0.20 s as the last
        // interval of the full series.
        actual_time += 10;
        set_new_time_in_tap_tempo();
    }
    EXPECT_EQ(nbr_steps_tempo, 12);
    // The 40 ticks before the 13th tap would read 0.80 s. The new series shows 0.20 instead, so it
    // starts from the interval stored at the 12th tap.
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
    // Two dots end the minutes and a single dot ends the seconds, so this reads as 1 min 30 s 99.
    const char* typed = "1..30.99";
    for (const char* p = typed; *p; p++)
        numeric[numeric_postext++] = *p;
    read_time_string_entry();
    EXPECT_EQ(time_minutes, 1);
    EXPECT_EQ(time_secondes, 30);
    EXPECT_EQ(time_centiemes, 99);
    // The scale stops at 5.980005 rad, short of a full turn (6.283), so its highest value does not
    // land on the same spot as zero.
    EXPECT_NEAR(angle_timesnap_dix, 5.980005f, 1e-5) << "99 sits at the end of the arc";
    EXPECT_NEAR(time_angle, 30 / 59.0f * 5.980005f, 1e-5) << "the seconds are being edited";
    // The wheel's centre lies 150 pixels right of and below the window origin (100, 200), hence
    // 250 and 350, and the cursor runs on a radius of 100.
    EXPECT_NEAR(position_curseur_time_x, 250 + 100 * std::cos(time_angle), 1e-3);
    EXPECT_NEAR(position_curseur_time_y, 350 + 100 * std::sin(time_angle), 1e-3);
    Chrono_Reset();
    EXPECT_EQ(time_secondes, 0);
    // Zero seconds means angle 0, so the cursor sits at 250 + 100.
    EXPECT_NEAR(position_curseur_time_x, 350, 1e-3);
    bool was = index_play_chrono;
    Chrono_PlayPause();
    EXPECT_NE(index_play_chrono, was);
    Chrono_PlayPause();
}

namespace {

// Window 908 at (100, 200), focused, a fresh press pending and the recorder drawing.
class TimeWindowClicks : public TimeWindow {
  protected:
    const int x = 100, y = 200;
    static void SetUpTestSuite() {
        // The renderers are globals, so loading them once serves the whole suite. The assertion
        // stops the suite if the font file cannot be loaded.
        for (gfx::TextRenderer* r : {&neuro, &neuroTitle, &petitchiffre, &petitchiffrerouge, &petitpetitchiffre})
            ASSERT_TRUE(gfx::text_load(*r, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10, gfx::Rgba::WHITE));
    }
    void SetUp() override {
        TimeWindow::SetUp();
        gfx::use_recorder();
        window_focus_id = WINDOW_TIME;
        Midi_Faders_Affectation_Type = 0;
        index_play_chrono = false;
        index_affect_time = false;
        index_do_dock = false;
        // Clicks toggle these flags, so each must start false for a single press to leave it true.
        for (bool& b : index_type_of_time_to_affect)
            b = false;
    }
    void TearDown() override {
        // Without this the mouse would stay at the last simulated position for whatever runs next.
        ui_mouse_override(false);
        mouse_button = 0;
        window_focus_id = 0;
        Midi_Faders_Affectation_Type = 0;
    }
    // Offsets are relative to the window's corner. Clearing mouse_released marks the press as not
    // yet consumed; a control that takes the click sets it to 1, which is how the tests tell a hit
    // from a miss.
    void press(int dx, int dy) {
        ui_mouse_override(true, x + dx, y + dy);
        mouse_button = 1;
        mouse_released = 0;
        pass(PassMode::clicking);
    }
    void pass(PassMode mode) const {
        Panel p = panel_pass(WINDOW_TIME, x, y, mode);
        time_window_pass(p);
    }
};

} // namespace

TEST_F(TimeWindowClicks, ControlsActAndWriteTheirInformationLine) {
    struct Case {
        int dx, dy;
        std::function<bool()> done;
        const char* info; // nullptr: none written
    } cases[] = {
        {325, 135, [] { return index_type_of_time_to_affect[0]; }, "DelayIn Button is Ch: "},
        {325, 35, [] { return index_type_of_time_to_affect[1]; }, "In Button is Ch: "},
        {325, 185, [] { return index_type_of_time_to_affect[2]; }, "DelayOut Button is Ch: "},
        {325, 85, [] { return index_type_of_time_to_affect[3]; }, "Out Button is Ch: "},
        {150, 90, [] { return time_wheel_datatype_is == 2; }, "TimeType is Ch: "},
        {140, 190, [] { return index_play_chrono; }, "ChronoPlay is Ch: "},
        {286, 217, [] { return index_recording_tap_tempo; }, "Record Tap is Ch: "},
        {25, 285, [] { return !index_show_chrono; }, nullptr},
    };
    // The last row expects its click to hide the chronometer, so it has to be showing first.
    index_show_chrono = true;
    for (const Case& c : cases) {
        // Emptied before each press, so a row with no expected line can prove that nothing was
        // written.
        string_last_midi_id[0] = '\0';
        press(c.dx, c.dy);
        EXPECT_TRUE(c.done()) << c.dx << ", " << c.dy;
        EXPECT_EQ(mouse_released, 1);
        // Compares the start of the line and leaves the channel number after it unchecked.
        if (c.info)
            EXPECT_EQ(std::string(string_last_midi_id).rfind(c.info, 0), 0u) << string_last_midi_id;
        else
            EXPECT_STREQ(string_last_midi_id, "");
    }
    // The loop left IN switched on, so a hit here would toggle it off and consume the press; both
    // are checked.
    press(300, 35); // on the IN box's left border: outside
    EXPECT_TRUE(index_type_of_time_to_affect[1]);
    EXPECT_EQ(mouse_released, 0);
    index_show_chrono = true;

    // AFFECT arms the time and the Dock mode with it, and disarms both.
    index_do_modify = true;
    press(315, 275);
    EXPECT_TRUE(index_affect_time);
    EXPECT_TRUE(index_do_dock);
    EXPECT_FALSE(index_do_modify) << "the other action modes are cleared";
    press(315, 275);
    EXPECT_FALSE(index_affect_time);
    EXPECT_FALSE(index_do_dock);

    // In learn mode a control assigns instead of acting.
    Midi_Faders_Affectation_Type = 1;
    press(325, 35);
    EXPECT_TRUE(index_type_of_time_to_affect[1]) << "IN is not toggled in learn mode";
    EXPECT_EQ(mouse_released, 1);
}

TEST_F(TimeWindowClicks, WheelFollowsTheMouseWhileStopped) {
    time_wheel_datatype_is = 1;
    // The far end of the arc: the last candidate angle below 5.980005 rad.
    const float end = 5.98f;
    // Converts an angle into a click on the rim: centre at offset (150, 150), radius 100, rounded
    // to the nearest pixel.
    press(150 + (int)std::lround(100 * std::cos(end)), 150 + (int)std::lround(100 * std::sin(end)));
    EXPECT_EQ(time_secondes, 59);
    EXPECT_EQ(mouse_released, 0) << "a drag: the click stays fresh";
    time_wheel_datatype_is = 2;
    press(150 + (int)std::lround(100 * std::cos(end)), 150 + (int)std::lround(100 * std::sin(end)));
    EXPECT_EQ(time_centiemes, 99);
    press(250, 150); // angle 0; the last candidate within 15 pixels wins: 0.14 rad
    // On the scale of 99 over 5.980005 rad, 0.14 rad is 2.3, which gives 2.
    EXPECT_EQ(time_centiemes, 2);
    // A count other than zero makes it visible whether a press on the wheel reset it.
    actual_tickers_chrono = 40;
    index_play_chrono = true;
    press(150, 250); // a quarter turn, while the chronometer runs
    EXPECT_EQ(time_centiemes, 2) << "inert while it runs";
    EXPECT_EQ(actual_tickers_chrono, 40);
    index_play_chrono = false;
    press(150, 250);
    // An exact quarter turn would be 26 on the scale. As at angle 0, a candidate slightly further
    // round wins, hence 28.
    EXPECT_EQ(time_centiemes, 28);
    EXPECT_EQ(actual_tickers_chrono, 0) << "touching the wheel zeroes the count";
}

TEST_F(TimeWindowClicks, PainterShowsTheReadoutTheUnitAndTheBigChronometer) {
    time_minutes = 1, time_secondes = 42, time_centiemes = 25;
    time_wheel_datatype_is = 0;
    gfx::recorder_clear();
    pass(PassMode::painting);
    const gfx::DrawList& l = gfx::recorded();
    const gfx::DrawCmd* seconds = gfx::find_text(l, "42");
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(seconds->x, x + 130);
    const gfx::DrawCmd* unit = gfx::find_text(l, "min");
    ASSERT_NE(unit, nullptr) << "the red label of the unit edited";
    EXPECT_EQ(unit->x, x + 100);
    EXPECT_EQ(unit->color.r, petitchiffrerouge.color.r);
    EXPECT_NE(gfx::find_text(l, "MIN."), nullptr);
    EXPECT_NE(gfx::find_text(l, "45"), nullptr) << "the dial of minutes";

    std::snprintf(visu_big_chrono, sizeof visu_big_chrono, "12..5");
    // Drops the commands of the window pass, so the text found next can come from this call alone.
    gfx::recorder_clear();
    show_foreground_chrono(200, 100);
    const gfx::DrawCmd* big = gfx::find_text(gfx::recorded(), "12..5");
    ASSERT_NE(big, nullptr);
    // The 240 pixel field begins 15 pixels right of x = 200, so the text must end at 455 whatever
    // its width.
    EXPECT_NEAR(big->x + neuroTitle.Width("12..5"), 200 + 15 + 240, 0.01) << "right-aligned in 240 px";
}

TEST_F(TimeWindowClicks, SendGivesTheTapTempoToTheTypedOrSelectedChaser) {
    tap_tempo_average = 0.5f;
    struct Case {
        const char* typed;
        bool chaser_window;
        // Typed numbers count from 1, so "3" reaches index 2, while chaser_selected is already an
        // index and 5 stays 5. The selected chaser serves when nothing is typed and the chaser
        // window is open.
        int chaser; // -1: none receives it
    } cases[] = {{"3", false, 2}, {"0", false, -1}, {"200", false, -1}, {"", true, 5}, {"", false, -1}};
    for (const Case& c : cases) {
        // With every chaser at 1.0, a 0.5 written to a wrong one stands out in the loop below.
        for (float& t : time_unit)
            t = 1.0f;
        chaser_selected = 5;
        index_window_chasers = c.chaser_window;
        reset_numeric_entry();
        for (const char* p = c.typed; *p; p++)
            numeric[numeric_postext++] = *p;
        do_light_send_tap = false;
        press(272, 217); // S
        for (int k = 0; k < NB_CHASERS; k++)
            EXPECT_FLOAT_EQ(time_unit[k], k == c.chaser ? 0.5f : 1.0f) << "typed '" << c.typed << "', chaser " << k + 1;
        EXPECT_TRUE(do_light_send_tap) << "S flashes in every case";
    }
    index_window_chasers = false;
    for (float& t : time_unit)
        t = 1.0f;
}
