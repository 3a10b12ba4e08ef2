// The Arduino configuration page at an origin of its own, on the recording back end: a mouse
// of the test's own clicks its boxes, the typed entry feeds its numbers, and what it draws is
// read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control/arduino.h"
#include "windows/control/arduino_page.h"
#include "control/arduino_port.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "app/timers.h"
#include "platform/gfx/gfx.h"
#include "platform/timer/timer.h"
#include "tests/control/arduino_board.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

namespace {
constexpr int OX = 100, OY = 60; // the page origin

class ArduinoPage : public ::testing::Test {
protected:
    // The simulated board answers on port 7 only, so port 7 opens and port 4, the one set in
    // SetUp, fails.
    PtyBoard board{7};

    static void SetUpTestSuite() {
        const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        for (gfx::TextRenderer* t : {&petitchiffre, &petitchiffrerouge, &neuro, &neuromoyen})
            ASSERT_TRUE(gfx::text_load(*t, font, 11, gfx::Rgba::WHITE));
    }
    void SetUp() override {
        ASSERT_TRUE(board.ok());
        gfx::use_recorder();
        reset_arduino_tables();
        arduino_com0 = 4;
        arduino_baud_rate0 = 9600;
        position_line_io = position_line_ana = 0;
        Kalman_selected = 0;
        window_focus_id = WINDOW_CONFIG;
        reset_numeric_entry();
        index_main_clear = false;
        Midi_Faders_Affectation_Type = 0;
    }
    void TearDown() override {
        // The port is closed here while the board still exists, because gtest destroys the
        // fixture's members only after TearDown.
        arduino_close(0);
        ui_mouse_override(false);
        mouse_button = 0;
        mouse_released = 1;
        window_focus_id = 0;
        Midi_Faders_Affectation_Type = 0;
        index_main_clear = false;
        arduino_max_digital = 13;
        arduino_max_analog = 5;
        reset_numeric_entry();
    }

    // One frame with the mouse at (x, y) of the page, the button pressed afresh or not;
    // returns whether a control took the click.
    static bool frame_at(int x, int y, bool press) {
        gfx::recorder_clear();
        ui_mouse_override(true, OX + x, OY + y);
        mouse_button = press ? 1 : 0;
        mouse_released = 0;
        do_arduino_config(OX, OY);
        const bool taken = mouse_released == 1;
        mouse_button = 0;
        return taken;
    }
    static bool click(int x, int y, const char* typed = nullptr) {
        if (typed) set_typed_entry_text(typed);
        return frame_at(x, y, true);
    }
    // The centres of the page's boxes.
    static bool click_setting(int s, const char* typed = nullptr) { return click(125, 30 + 30 * s + 9, typed); }
    static bool click_pin(int row, int column, const char* typed = nullptr) {
        // The columns are the pin's kind, its action or source, and the value that goes with it.
        const int x[] = {240, 355, 450};
        return click(x[column], 30 + 20 * row + 9, typed);
    }
    static bool click_input(int row, int column, const char* typed = nullptr) {
        // The columns are the input's use, its value, the active box, the selection for the filter
        // values and the filter's own switch.
        const int x[] = {577, 650, 717, 765, 812};
        return click(x[column], 30 + 20 * row + 9, typed);
    }
    static bool drawn(const char* text) { return gfx::find_text(gfx::recorded(), text) != nullptr; }
    static bool entry_empty() { return numeric_postext == 0; }
};

// A valid port number opens the port at once. A number out of range is not taken as a click and
// keeps the port, but it still empties the entry.
TEST_F(ArduinoPage, TheComFieldOpensTheTypedPort) {
    EXPECT_TRUE(click_setting(0, "7"));
    EXPECT_STREQ(string_Arduino_status, ">> Open Arduino on PORT 7 rate: 9600 >> OK !");
    EXPECT_TRUE(arduino_device_0_is_ignited);
    frame_at(0, 0, false);
    EXPECT_TRUE(drawn("is ON"));
    EXPECT_TRUE(drawn(">> Open Arduino on PORT 7 rate: 9600 >> OK !"));
    for (const char* out_of_range : {"0", "51"}) {
        EXPECT_FALSE(click_setting(0, out_of_range)) << "left for what lies beneath";
        EXPECT_EQ(arduino_com0, 7);
        EXPECT_TRUE(entry_empty());
    }
    EXPECT_FALSE(click_setting(0)) << "nothing typed";

    // 9601 is not an accepted speed and changes nothing. 115200 is accepted, and since the port is
    // open at this moment, the new speed must reach the serial line and not only the setting.
    EXPECT_FALSE(click_setting(1, "9601"));
    EXPECT_EQ(arduino_baud_rate0, 9600);
    EXPECT_TRUE(click_setting(1, "115200"));
    EXPECT_EQ(serial0.speed(), 115200) << "reopened at the new speed";

    // The button works as a switch: with the port open, it closes it.
    EXPECT_TRUE(click_setting(5)); // OPEN
    EXPECT_FALSE(arduino_device_0_is_ignited);
    EXPECT_STREQ(string_Arduino_status, ">> Closed Arduino on PORT 7 >> OK !");
    EXPECT_TRUE(click_setting(0, "4")); // no such device on port 4 here
    EXPECT_STREQ(string_Arduino_status, ">> Open Arduino on PORT 4 >> FAILED !");
    frame_at(0, 0, false);
    EXPECT_TRUE(drawn("is OFF"));
}

TEST_F(ArduinoPage, TheRateReinstallsTheExchange) {
    const bool timer_was_up = timer_system_ready();
    ASSERT_TRUE(timer_system_ready() || timer_system_install());
    // The count is taken after the timer system is up. Two rates are accepted after it, yet only
    // one task may be added, so the second change has to replace the task of the first and not run
    // beside it.
    const int before = timer_tasks_installed();
    EXPECT_FALSE(click_setting(2, "151"));
    EXPECT_TRUE(click_setting(2, "20"));
    EXPECT_TRUE(click_setting(2, "150"));
    EXPECT_EQ(ARDUINO_RATE, 150);
    EXPECT_EQ(timer_tasks_installed(), before + 1) << "one exchange task, at the new rate";
    frame_at(0, 0, false);
    EXPECT_TRUE(drawn("Hz"));
    remove_periodic_tasks();
    // The timer system is removed only if this test installed it, and after its tasks are gone.
    if (!timer_was_up) timer_system_remove();
    ARDUINO_RATE = 20;
}

// The pin list shows eleven rows, so pins 0 to 10 are visible at first. With 13 as the last pin,
// the first row can go no further than 13 - 10 = 3, and six presses must stop there. The debug
// string gives the last pin and the last one shown.
TEST_F(ArduinoPage, ListsScrollWithinTheirLastRow) {
    frame_at(0, 0, false);
    EXPECT_TRUE(drawn("0:Serial"));
    EXPECT_TRUE(drawn("1:Serial"));
    EXPECT_TRUE(drawn("Rx"));
    EXPECT_TRUE(drawn("10:-"));
    EXPECT_FALSE(drawn("11:-"));
    EXPECT_STREQ(string_debug, "13 / 10");
    EXPECT_TRUE(drawn("1:") && drawn("6:") && !drawn("7:")) << "inputs 0..5 shown from 1";

    for (int held = 0; held < 6; held++) frame_at(440, 15, true); // "+" held over six frames
    EXPECT_EQ(position_line_io, 3) << "pins 3..13 at most";
    EXPECT_TRUE(drawn("13:-"));
    EXPECT_STREQ(string_debug, "13 / 13");
    frame_at(400, 15, true);
    EXPECT_EQ(position_line_io, 2);

    // With pin 5 as the last, the whole list fits in the eleven rows, so the first row goes from 2
    // back to 0.
    EXPECT_TRUE(click_setting(3, "5"));
    frame_at(0, 0, false);
    EXPECT_EQ(position_line_io, 0) << "a first row past the new last pin returns to 0";
    EXPECT_TRUE(drawn("5:-"));
    EXPECT_FALSE(drawn("6:-"));

    window_focus_id = 0; // the analog list's scroll needs the focus, the pins' does not
    EXPECT_TRUE(click_setting(4, "20") == false);
    EXPECT_EQ(arduino_max_analog, 5);
    window_focus_id = WINDOW_CONFIG;
    EXPECT_TRUE(click_setting(4, "20"));
    // The highest analog input number is 63, so 64 is refused and 20 stays.
    EXPECT_FALSE(click_setting(4, "64"));
    window_focus_id = 0;
    frame_at(700, 15, true);
    EXPECT_EQ(position_line_ana, 0);
    window_focus_id = WINDOW_CONFIG;
    frame_at(700, 15, true);
    EXPECT_EQ(position_line_ana, 1);
}

TEST_F(ArduinoPage, PinKindsActionsAndValues) {
    // Five clicks go once round the kinds and end on Input again, which is the state the action
    // clicks below need. An action and a source are planted before every click to show that
    // changing the kind clears both.
    const char* kinds[] = {"2:Input", "2:Output", "2:PWM", "2:-", "2:Input"};
    for (const char* kind : kinds) {
        arduino_digital_function_input[2][0] = 5;
        arduino_digital_function_output[2][0] = 1;
        EXPECT_TRUE(click_pin(2, 0));
        frame_at(0, 0, false);
        EXPECT_TRUE(drawn(kind)) << kind;
        EXPECT_EQ(arduino_digital_function_input[2][0], 0) << "action cleared";
        EXPECT_EQ(arduino_digital_function_output[2][0], 0) << "source cleared";
    }
    // The action was cleared by the last kind change, so 33 clicks lead from none to action 33,
    // the last one. One more click returns to none.
    for (int i = 0; i < 33; i++) click_pin(2, 1);
    frame_at(0, 0, false);
    EXPECT_TRUE(drawn("As Key-On CH15 Pitch:"));
    EXPECT_TRUE(click_pin(2, 2, "127"));
    EXPECT_EQ(arduino_digital_function_input[2][1], 127);
    EXPECT_TRUE(click_pin(2, 2, "128")) << "taken, but changes nothing";
    EXPECT_EQ(arduino_digital_function_input[2][1], 127);
    EXPECT_TRUE(entry_empty());
    click_pin(2, 1);
    EXPECT_EQ(arduino_digital_function_input[2][0], 0) << "past the last action: back to none";

    arduino_digital_function_input[2][0] = ARDUINO_DO_BANG;
    EXPECT_TRUE(click_pin(2, 2, "127"));
    // The 127 that was valid as a pitch is refused for a banger, and the value is 0, not the
    // earlier 127.
    EXPECT_EQ(arduino_digital_function_input[2][1], 0) << "bangers 1..126 only";
    click_pin(2, 2, "126");
    EXPECT_EQ(arduino_digital_function_input[2][1], 126);

    arduino_digital_type[3] = ARDUINO_PIN_PWM;
    // The first click on the source column selects one that accepts 512. The next one selects the
    // fader, for which 49 is too high, and the earlier 512 must not remain as a fader number.
    click_pin(3, 1);
    click_pin(3, 2, "512");
    EXPECT_EQ(arduino_digital_function_output[3][1], 512);
    click_pin(3, 1);
    click_pin(3, 2, "49");
    EXPECT_EQ(arduino_digital_function_output[3][1], 0);
    frame_at(0, 0, false);
    EXPECT_TRUE(drawn("Fader"));

    // While the clear mode is on, a click on the source resets the pin to no kind instead of
    // moving to the next source.
    index_main_clear = true;
    click_pin(3, 1);
    EXPECT_EQ(arduino_digital_type[3], ARDUINO_PIN_NONE);
    index_main_clear = false;

    EXPECT_FALSE(click_pin(0, 0)) << "the serial line's pins stay as they are";
    EXPECT_EQ(arduino_digital_type[0], 0);
    window_focus_id = 0;
    EXPECT_FALSE(click_pin(2, 0));
}

TEST_F(ArduinoPage, AnalogUsesValuesAndLearn) {
    click_input(0, 0);
    EXPECT_EQ(arduino_analog_function_input[0], ARDUINO_AN_FADER_LEVEL);
    // The fader is typed and shown counting from 1 but stored counting from 0, so 48 becomes 47.
    // Typing 0 is taken as a click but would give -1, so the stored 47 stays.
    EXPECT_TRUE(click_input(0, 1, "48"));
    EXPECT_EQ(arduino_analog_attribution_input[0], 47);
    frame_at(0, 0, false);
    EXPECT_TRUE(drawn("Fader Level:"));
    EXPECT_TRUE(drawn("48"));
    EXPECT_TRUE(click_input(0, 1, "0"));
    EXPECT_EQ(arduino_analog_attribution_input[0], 47);

    for (int i = 0; i < 6; i++) click_input(1, 0);
    EXPECT_EQ(arduino_analog_function_input[1], ARDUINO_AN_CC_CH0 - 6);
    click_input(1, 1, "3");
    EXPECT_EQ(arduino_analog_attribution_input[1], 2) << "the speed";
    // The channel is the distance from ARDUINO_AN_CC_CH0, so adding 6 is shown as CH6.
    arduino_analog_function_input[2] = ARDUINO_AN_CC_CH0 + 6;
    frame_at(0, 0, false);
    EXPECT_TRUE(drawn("As CC CH6 Picth:"));

    EXPECT_TRUE(click_input(3, 2));
    EXPECT_TRUE(ventilate_analog_data[3]);
    window_focus_id = 0;
    EXPECT_TRUE(click_input(3, 2)) << "the active boxes need no focus";
    EXPECT_FALSE(ventilate_analog_data[3]);
    EXPECT_FALSE(click_input(3, 0));
    window_focus_id = WINDOW_CONFIG;

    // Learn: LAST ANALOG 20, the list from input 4, the third row is input 6: control 1836.
    arduino_max_analog = 20;
    // The first row is 4 and the click is on row 2, which gives input 4 + 2 = 6. That input exists
    // only because the last analog input was raised above the fixture's 5.
    position_line_ana = 4;
    Midi_Faders_Affectation_Type = 1;
    Midi_Faders_Affectation_Mode = 0;
    istyp = MIDI_EVENT_CTRL_CHANGE;
    ischan = 3;
    ispitch = 40;
    isvel = 10;
    EXPECT_TRUE(click_input(2, 2));
    // The three tables keep the type, channel and pitch of the last MIDI event for this control.
    // In learn mode the box only receives this assignment, so input 6 stays inactive.
    EXPECT_EQ(miditable[0][1836], MIDI_EVENT_CTRL_CHANGE);
    EXPECT_EQ(miditable[1][1836], 3);
    EXPECT_EQ(miditable[2][1836], 40);
    EXPECT_FALSE(ventilate_analog_data[6]);
    reset_midi_assignment_tables();
}

// A typed value is stored twice, in kalman_params for the selected input and in the running
// filter. The filter must not be rebuilt on the way, so an estimate of 40 is planted first and has
// to survive both changes.
TEST_F(ArduinoPage, KalmanValuesOfTheSelectedInput) {
    click_input(2, 3);
    EXPECT_EQ(Kalman_selected, 2);
    frame_at(0, 0, false);
    EXPECT_TRUE(drawn("Selected"));
    Arduino_Kalman[2].x = 40;
    EXPECT_TRUE(click(600, 277, "0.5"));
    EXPECT_EQ(kalman_params[0][2], 0.5);
    EXPECT_EQ(Arduino_Kalman[2].q, 0.5);
    EXPECT_TRUE(click(700, 277, "2"));
    EXPECT_EQ(Arduino_Kalman[2].r, 2);
    EXPECT_EQ(Arduino_Kalman[2].x, 40) << "the estimate is kept";
    EXPECT_FALSE(click(800, 277)) << "nothing typed";
    EXPECT_EQ(kalman_params[2][2], 0);
    frame_at(0, 0, false);
    EXPECT_TRUE(drawn("0.500"));
    EXPECT_TRUE(drawn("Kalman Noise Covariance Selected:"));
    click_input(2, 4);
    EXPECT_TRUE(kalman_is_on[2]);

    arduino_max_analog = 63;
    // With the first row at 53, row 10 is input 63. The click must leave the selection at 2, as
    // selecting 63 would lead to a filter that does not exist.
    position_line_ana = 53;
    click_input(10, 3);
    EXPECT_EQ(Kalman_selected, 2) << "input 63 has no filter to select";
    // The filter values are put back by hand so that later tests find input 2 without a running
    // filter.
    kalman_is_on[2] = false;
    kalman_params[0][2] = kalman_params[1][2] = 0;
    Arduino_Kalman[2] = Kalman();
}
} // namespace
