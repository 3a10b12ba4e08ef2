// arduino.txt of the show folder: the Arduino link settings.
#include "core/tables/control.h"
#include "control/arduino.h"
#include "core/ticks.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "core/text_format.h"
#include "storage/show/show_files.h"

namespace {
// ---- arduino.txt ----
std::string render_arduino() {
    return "#arguments:COM PORT / BAUDRATE / REQUEST RATE / MAX IO / MAX ANALOG /\n" +
           c_format("%d / %d / %d / %d / %d /\n", arduino_com0, arduino_baud_rate0, ARDUINO_RATE,
                    arduino_max_digital, arduino_max_analog);
}

void load_arduino(const std::string& folder) {
    FILE* f = open_show_text_file(folder, "arduino.txt");
    if (!f) {
        report_printf(false, "!arduino.txt");
        return;
    }
    settings_reader r(f);
    if (!r.comment_line()) report_printf(false, "! arduino.txt");
    settings_tally tally("arduino.txt");
    int com = arduino_com0, baud = arduino_baud_rate0, rate = ARDUINO_RATE;
    int max_io = arduino_max_digital, max_an = arduino_max_analog;
    tally.expect(r.scan("%d / %d / %d / %d / %d /", &com, &baud, &rate, &max_io, &max_an), 5);
    fclose(f);
    // the Arduino page's limits hold on reading: a value outside keeps the previous one
    arduino_com0 = com;
    arduino_baud_rate0 = baud;
    tally.hold(rate, 1, 150, ARDUINO_RATE);
    ARDUINO_RATE = rate;
    install_ticker_arduino(); // the exchange runs at the rate read
    tally.hold(max_io, 0, ARDUINO_DIGITAL_PINS - 1, arduino_max_digital);
    arduino_max_digital = max_io;
    tally.hold(max_an, 0, ARDUINO_ANALOG_INPUTS - 1, arduino_max_analog);
    arduino_max_analog = max_an;
    tally.report();
}

} // namespace

const text_file_step arduino_text = {render_arduino, "Saved arduino.txt", "!arduino.txt", load_arduino};
