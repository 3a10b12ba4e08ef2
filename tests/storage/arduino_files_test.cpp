/*
 * Saves a show with marked pin and Kalman tables, then reloads it with altered arduino.txt or pin
 * type files, checking that refused settings leave the present value alone while the saved tables
 * still come back.
 */
#include "storage_fixture.h"
#include "core/tables/control.h"
#include "storage/show/show_folder.h"

// The Arduino tables and arduino.txt (a file of their own: control/ has its own timer names).
using ArduinoShowFiles = ProgramFolder;

TEST_F(ArduinoShowFiles, SettingsOutsideThePageLimitsKeepTheirValues) {
    set_all_saves_indexes_at(true);
    arduino_digital_type[127] = 3;
    kalman_params[2][62] = 0.125;
    Save_Show();
    // 1512 bytes is 3 rows of 63 eight-byte values, so [2][62] is the last one.
    EXPECT_EQ(file_size(show() + "/arduino_Kalman.omx"), 1512);
    EXPECT_EQ(file_size(show() + "/arduino_Kalman_on.omx"), 12);
    struct Case {
        const char* text;
        int com, rate, max_io;
    } cases[] = {
        {"#arguments\n7 / 115200 / 500 / 20 / 10 /\n", 7, 20, 20},
        {"#arguments\n7 / 115200 / 0 / 200 / 10 /\n", 7, 20, 13},
        {"#arguments\n7 / 115200 / 150 / 127 / 10 /\n", 7, 150, 127},
    };
    for (const Case& c : cases) {
        // Preset before each load so a refusal shows: 500 leaves the rate at 20, and 200 leaves
        // the pin limit at 13.
        ARDUINO_RATE = 20;
        arduino_max_digital = 13;
        write_file(show() + "/arduino.txt", c.text);
        Load_Show();
        EXPECT_EQ(arduino_com0, c.com) << c.text;
        EXPECT_EQ(ARDUINO_RATE, c.rate) << c.text;
        EXPECT_EQ(arduino_max_digital, c.max_io) << c.text;
        EXPECT_EQ(arduino_digital_type[127], 3);
        EXPECT_EQ(kalman_params[2][62], 0.125);
    }
    // a pin kind outside 0..3 is refused
    std::string types = read_file(show() + "/arduino_IO_typ.omx");
    int bad = 9;
    memcpy(&types[0], &bad, 4);
    write_file(show() + "/arduino_IO_typ.omx", types);
    Load_Show();
    EXPECT_EQ(arduino_digital_type[0], 0);
}
