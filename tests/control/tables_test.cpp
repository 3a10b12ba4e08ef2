/*
 * Pins down the global control tables: their byte sizes, their start values and what each reset
 * puts back. The tests share these globals in one process, and StartValues reads them without a
 * reset first. A test that changes a value therefore has to leave it as it was at start, through
 * the reset or by hand. The reset tests first write values that differ from the defaults, as a
 * reset that did nothing would otherwise pass.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/tables/control.h"

namespace {
// Pairs the size the compiler gives a table with the fixed number of bytes in the file. A changed
// element type or dimension makes the two differ.
struct StoredSize {
    const char* table;
    size_t size, bytes;
};
} // namespace

// Every control table that goes into a show file has the byte size of its file.
TEST(ControlTables, ShowFileSizes) {
    // miditable is 3 rows of 3072 entries of 4 bytes, 36864 in all, and kalman_params is 3 rows of
    // 63 doubles, 1512. For kalman_is_on only the stored entries count, as the array itself is
    // longer.
    const StoredSize cases[] = {
        {"miditable", sizeof(miditable), 36864},
        {"midi_send_out", sizeof(midi_send_out), 3072},
        {"midi_change_vel_type", sizeof(midi_change_vel_type), 8192},
        {"bpm_personnal", sizeof(bpm_personnal), 64},
        {"arduino_digital_type", sizeof(arduino_digital_type), 512},
        {"arduino_digital_function_input", sizeof(arduino_digital_function_input), 1024},
        {"arduino_analog_function_input", sizeof(arduino_analog_function_input), 256},
        {"arduino_analog_attribution_input", sizeof(arduino_analog_attribution_input), 256},
        {"ventilate_analog_data", sizeof(ventilate_analog_data), 64},
        {"arduino_digital_function_output", sizeof(arduino_digital_function_output), 1024},
        {"kalman_params", sizeof(kalman_params), 1512},
        {"kalman_is_on (stored part)", sizeof(kalman_is_on[0]) * ARDUINO_KALMAN_ON_STORED, 12},
    };
    for (const auto& c : cases) EXPECT_EQ(c.size, c.bytes) << c.table;
}

// Start values that are not zero, and what the show-part resets put back.
TEST(ControlTables, StartValues) {
    // First, inner and last entry, so a fill that stops early is noticed.
    for (int id : {0, 491, 3071}) {
        EXPECT_EQ(miditable[0][id], MIDI_UNASSIGNED) << id;
        EXPECT_EQ(miditable[1][id], MIDI_UNASSIGNED) << id;
        EXPECT_EQ(miditable[2][id], MIDI_UNASSIGNED) << id;
        EXPECT_EQ(launchpad_color_defined[id], LAUNCHPAD_DARK) << id;
    }
    EXPECT_STREQ(midi_historic[255], " ");
    EXPECT_EQ(midi_historic_data[0][3], 999);
    EXPECT_EQ(midi_BPM, 120);
    // 120 beats of 24 MIDI clocks make 2880 a minute, and the whole-number division gives 24857.
    EXPECT_EQ(ticker_midi_clock_rate, 71590860 / (120 * 24));
    EXPECT_EQ(relativ_encoder_midi_clock_value, 10);
    EXPECT_TRUE(cheat_key_off_to_key_on);
    EXPECT_TRUE(index_midi_affectation_autoclose);
    EXPECT_EQ(fakemiditype, 4);
    EXPECT_EQ(fakemidipitch, 1);
    EXPECT_EQ(midi_keyboard_wait, 100);
    EXPECT_EQ(midi_wait, 150);
    EXPECT_EQ(chaser_midi_rows, 8);
    const int colours[6] = {lch_orange, lch_green, lch_yellow, lch_red, lch_ambre, lch_orange_fonce};
    const int expected[6] = {63, 60, 62, 15, 31, 30};
    for (int i = 0; i < 6; i++) EXPECT_EQ(colours[i], expected[i]) << i;
    EXPECT_EQ(arduino_com0, 4);
    EXPECT_EQ(arduino_baud_rate0, 9600);
    EXPECT_EQ(ARDUINO_RATE, 20);
    EXPECT_EQ(arduino_max_digital, 13);
    EXPECT_EQ(arduino_max_analog, 5);
}

TEST(ControlTables, MidiAssignmentReset) {
    // One entry is set in each table that the reset has to reach, all at the same index.
    miditable[0][42] = 4;
    miditable[1][42] = 3;
    miditable[2][42] = 7;
    midi_levels[42] = 100;
    midi_send_out[42] = true;
    index_send_midi_out[42] = true;
    is_raccrochage_midi_remote[42] = true;
    val_raccrochage_midi[42] = 64;
    reset_midi_assignment_tables();
    // Unassigned is 999 and not 0, because 0 is a valid channel and a valid pitch.
    EXPECT_EQ(miditable[0][42], 999);
    EXPECT_EQ(miditable[1][42], 999);
    EXPECT_EQ(miditable[2][42], 999);
    EXPECT_EQ(midi_levels[42], 0);
    EXPECT_FALSE(midi_send_out[42]);
    EXPECT_FALSE(index_send_midi_out[42]);
    EXPECT_FALSE(is_raccrochage_midi_remote[42]);
    EXPECT_EQ(val_raccrochage_midi[42], 0);
}

TEST(ControlTables, MidiSettingsReset) {
    // Channel 15, pitch 127 is the last cell of the table, so the reset must run to its end.
    midi_change_vel_type[15][127] = 6;
    midi_recognize_on_off[3][9] = true;
    for (int& b : bpm_personnal) b = 7;
    reset_midi_settings_tables();
    EXPECT_EQ(midi_change_vel_type[15][127], 0);
    EXPECT_FALSE(midi_recognize_on_off[3][9]);
    // The tempos go back to this falling list, not to zero.
    const int tempos[16] = {160, 140, 120, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 2, 1};
    for (int k = 0; k < 16; k++) EXPECT_EQ(bpm_personnal[k], tempos[k]) << k;
}

// The reset clears every pin and analog input, the last ones too, and keeps the Kalman settings.
TEST(ControlTables, ArduinoReset) {
    for (int pin : {0, 126, 127}) {
        arduino_digital_type[pin] = 3;
        arduino_digital_function_input[pin][0] = 17;
        arduino_digital_function_input[pin][1] = 5;
        arduino_digital_function_output[pin][1] = 48;
    }
    for (int in : {0, 62, 63}) {
        arduino_analog_function_input[in] = 28;
        arduino_analog_attribution_input[in] = 9;
    }
    // These belong to the Kalman settings, which must survive the reset. 0.25 is exact in binary,
    // so the plain comparison below holds.
    kalman_params[1][62] = 0.25;
    kalman_is_on[11] = true;
    arduino_baud_rate0 = 115200;
    arduino_max_digital = 40;
    arduino_max_analog = 63;
    reset_arduino_tables();
    for (int pin : {0, 126, 127}) {
        EXPECT_EQ(arduino_digital_type[pin], 0) << pin;
        EXPECT_EQ(arduino_digital_function_input[pin][0], 0) << pin;
        EXPECT_EQ(arduino_digital_function_input[pin][1], 0) << pin;
        EXPECT_EQ(arduino_digital_function_output[pin][1], 0) << pin;
    }
    for (int in : {0, 62, 63}) {
        EXPECT_EQ(arduino_analog_function_input[in], 0) << in;
        EXPECT_EQ(arduino_analog_attribution_input[in], 0) << in;
    }
    // The reset sets 14400, while the value at program start is 9600.
    EXPECT_EQ(arduino_baud_rate0, 14400);
    EXPECT_EQ(arduino_max_digital, 13);
    EXPECT_EQ(arduino_max_analog, 5);
    EXPECT_EQ(kalman_params[1][62], 0.25);
    EXPECT_TRUE(kalman_is_on[11]);
    // The reset leaves the Kalman settings alone, so the test has to clear them itself.
    kalman_params[1][62] = 0;
    kalman_is_on[11] = false;
    arduino_baud_rate0 = 9600; // the start value, before any reset
}
