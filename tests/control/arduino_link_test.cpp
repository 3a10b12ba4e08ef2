// The Arduino link on a pseudo-terminal board: opening and closing with their status lines,
// the frames of an exchange and their order, the pin bytes, the decoding of answers that are
// whole, wrong, missing or cut, and a board that reads nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/tables/channels.h"
#include "control/arduino.h"
#include "control/arduino_port.h"
#include "core/tables/core.h"
#include "core/status.h"
#include "core/tables/dmx.h"
#include "core/tables/faders.h"
#include "tests/control/arduino_board.h"

namespace {
using namespace std::string_literals;
const std::string REQUEST = "SD/\0"s;

using ArduinoLink = ArduinoLinkTest;

// The main loop tells a loss on the status line and in the log, and not again after more of it.
template <typename More> void expect_told_once(const char* loss, const std::string& folder, More more) {
    string_Last_Order[0] = '\0';
    arduino_tell_losses();
    EXPECT_STREQ(string_Last_Order, loss);
    string_Last_Order[0] = '\0';
    more();
    arduino_tell_losses();
    EXPECT_STREQ(string_Last_Order, "") << "told once";
    std::ifstream log(folder + "/log_file.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_EQ(text.str(), std::string(loss) + "\n");
}

TEST_F(ArduinoLink, OpenAndCloseSayWhatHappened) {
    EXPECT_STREQ(string_Arduino_status, ">> Open Arduino on PORT 4 rate: 9600 >> OK !");
    EXPECT_EQ(std::string(enttec_pro_skip_port), board.folder() + "/user/com/COM4") << "kept from the DMX search";
    arduino_close(0);
    EXPECT_STREQ(string_Arduino_status, ">> Closed Arduino on PORT 4 >> OK !");
    EXPECT_FALSE(arduino_device_0_is_ignited);

    board.link(51);
    board.link(1);
    struct Case {
        int port, speed;
        const char* status;
    } cases[] = {
        {7, 9600, ">> Open Arduino on PORT 7 >> FAILED !"},   // no such device
        {51, 9600, ">> Open Arduino on PORT 51 >> FAILED !"}, // linked, but off the page's range
        {0, 9600, ">> Open Arduino on PORT 0 >> FAILED !"},
        {1, 9601, ">> Open Arduino on PORT 1 >> FAILED !"}, // a speed off the list
        {1, 250000, ">> Open Arduino on PORT 1 rate: 250000 >> OK !"},
    };
    for (const Case& c : cases) {
        arduino_com0 = c.port;
        arduino_baud_rate0 = c.speed;
        arduino_init(0);
        EXPECT_STREQ(string_Arduino_status, c.status);
        EXPECT_EQ(arduino_device_0_is_ignited, std::strstr(c.status, "OK") != nullptr) << c.port;
    }
    EXPECT_EQ(serial0.speed(), 250000);
    arduino_close(1);
    arduino_init(1);
    EXPECT_STREQ(string_Arduino_status, ">> Open Arduino on PORT 1 rate: 250000 >> OK !") << "only device 0";
    EXPECT_TRUE(arduino_device_0_is_ignited);
}

TEST_F(ArduinoLink, AnExchangeSendsRequestFrameRequest) {
    const std::string idle_frame = "DO/" + std::string(14, '\x01') + "ED/";
    EXPECT_EQ(exchange(), REQUEST + idle_frame + REQUEST);
    EXPECT_EQ(nBytesSendtoArduino, 4);

    arduino_max_digital = 2;
    EXPECT_EQ(exchange(), REQUEST + "DO/\x01\x01\x01" + "ED/" + REQUEST);

    // The gates: nothing leaves.
    for (auto* gate : {&index_writing_curve, &index_quit, &index_is_saving}) {
        *gate = true;
        EXPECT_EQ(exchange(), "");
        *gate = false;
    }
    init_done = false;
    EXPECT_EQ(exchange(), "");
    init_done = true;
    arduino_close(0);
    EXPECT_EQ(exchange(), "");
    arduino_device_0_is_ignited = true; // even with the flag forced, a closed port sends nothing
    EXPECT_EQ(exchange(), "");
    EXPECT_EQ(arduino_read(), 0);
}

TEST_F(ArduinoLink, PinBytesFollowTheirSources) {
    unsigned char frame[ARDUINO_OUTPUT_FRAME_MAX];
    struct Case {
        int kind, source, number, level, dmx_view;
        unsigned char byte;
        int shown;
    } cases[] = {
        {ARDUINO_PIN_OUTPUT, ARDUINO_SOURCE_FADER, 3, 26, 0, 127, 1},
        {ARDUINO_PIN_OUTPUT, ARDUINO_SOURCE_FADER, 3, 26, 1, 127, 1},
        {ARDUINO_PIN_OUTPUT, ARDUINO_SOURCE_FADER, 3, 25, 0, 32, 0},
        {ARDUINO_PIN_OUTPUT, ARDUINO_SOURCE_FADER, 3, 25, 1, 127, 1},
        {ARDUINO_PIN_OUTPUT, ARDUINO_SOURCE_FADER, 3, 10, 0, 32, 0},
        {ARDUINO_PIN_OUTPUT, ARDUINO_SOURCE_FADER, 3, 10, 1, 32, 0},
        {ARDUINO_PIN_OUTPUT, ARDUINO_SOURCE_CHANNEL, 512, 200, 0, 127, 1},
        {ARDUINO_PIN_PWM, ARDUINO_SOURCE_CHANNEL, 7, 0, 0, 1, 0},
        {ARDUINO_PIN_PWM, ARDUINO_SOURCE_CHANNEL, 7, 255, 0, 255, 255},
        {ARDUINO_PIN_PWM, ARDUINO_SOURCE_FADER, 48, 64, 1, 64, 64},
        // no valid source: the idle byte
        {ARDUINO_PIN_PWM, ARDUINO_SOURCE_CHANNEL, 0, 200, 0, 1, -1},
        {ARDUINO_PIN_PWM, ARDUINO_SOURCE_CHANNEL, 513, 200, 0, 1, -1},
        {ARDUINO_PIN_OUTPUT, ARDUINO_SOURCE_FADER, 0, 200, 0, 1, -1},
        {ARDUINO_PIN_OUTPUT, ARDUINO_SOURCE_FADER, 49, 200, 0, 1, -1},
        {ARDUINO_PIN_OUTPUT, 7, 1, 200, 0, 1, -1},
        {ARDUINO_PIN_INPUT, ARDUINO_SOURCE_CHANNEL, 7, 200, 0, 1, -1},
        {ARDUINO_PIN_NONE, ARDUINO_SOURCE_FADER, 3, 200, 0, 1, -1},
        {9, ARDUINO_SOURCE_FADER, 3, 200, 0, 1, -1},
    };
    const int saved_view = dmx_view;
    for (const Case& c : cases) {
        const int pin = 5;
        arduino_digital_type[pin] = c.kind;
        arduino_digital_function_output[pin][0] = c.source;
        arduino_digital_function_output[pin][1] = c.number;
        digital_data_to_arduino[pin] = pwm_data_to_arduino[pin] = -1;
        if (c.source == ARDUINO_SOURCE_FADER && c.number >= 1 && c.number <= 48)
            Fader[c.number - 1] = static_cast<unsigned char>(c.level);
        if (c.source == ARDUINO_SOURCE_CHANNEL && c.number >= 1 && c.number <= 512)
            MergerArray[c.number] = static_cast<uint8_t>(c.level);
        dmx_view = c.dmx_view;
        ASSERT_EQ(arduino_output_frame(frame), 20);
        EXPECT_EQ(frame[3 + pin], c.byte) << "kind " << c.kind << " source " << c.source << " " << c.number
                                          << " level " << c.level << " view " << c.dmx_view;
        const int shown = c.kind == ARDUINO_PIN_PWM ? pwm_data_to_arduino[pin] : digital_data_to_arduino[pin];
        EXPECT_EQ(shown, c.shown);
        for (int i = 0; i < 20; i++) EXPECT_NE(frame[i], 0) << "byte " << i;
    }
    dmx_view = saved_view;
    std::memset(Fader, 0, sizeof Fader);
    std::memset(MergerArray, 0, sizeof MergerArray);
}

TEST_F(ArduinoLink, AnswersAreDecodedOnlyFromWhatCame) {
    arduino_max_digital = 13;
    arduino_max_analog = 5;
    std::string reply = answer("00100000000001", {10, 20, 30, 40, 50, 60});
    reply[3 + 5] = 0x41; // above 64 reads as 1
    reply[3 + 6] = 0x40; // 64 reads as 0
    exchange(reply);
    EXPECT_EQ(nBytesReadArduino0, 23);
    EXPECT_EQ(digital_data_from_arduino[2], 1);
    EXPECT_EQ(digital_data_from_arduino[5], 1);
    EXPECT_EQ(digital_data_from_arduino[6], 0);
    EXPECT_EQ(digital_data_from_arduino[13], 1);
    EXPECT_EQ(analog_data_from_arduino[0], 10);
    EXPECT_EQ(analog_data_from_arduino[5], 60);
    EXPECT_STREQ(string_Arduino_status, ">>ARDUINO : Received Data");

    // A wrong prefix: nothing changes, the status line neither.
    std::strcpy(string_Arduino_status, "before");
    exchange(answer("11111111111111", {99, 99, 99, 99, 99, 99}, "OX/"));
    EXPECT_EQ(digital_data_from_arduino[0], 0);
    EXPECT_EQ(analog_data_from_arduino[0], 10);
    EXPECT_STREQ(string_Arduino_status, "before");
    EXPECT_EQ(previous_digital_data_from_arduino[2], 1) << "the next answer is compared with the last good one";

    // A silent board: nothing read, nothing decoded; a filter is not stepped on old bytes.
    kalman_is_on[0] = true;
    Arduino_Kalman[0] = Kalman();
    Arduino_Kalman[0].setMeasurementNoiseCovariance(1);
    Arduino_Kalman[0].setEstimatiomErrorCovariance(1);
    exchange();
    EXPECT_EQ(nBytesReadArduino0, 0);
    EXPECT_EQ(analog_data_from_arduino[0], 10);
    EXPECT_EQ(Arduino_Kalman[0].x, 0) << "the filter saw nothing";
    EXPECT_STREQ(string_Arduino_status, "before");
    EXPECT_EQ(previous_digital_data_from_arduino[2], 1);
    EXPECT_EQ(digital_data_from_arduino[2], 1) << "no edge from a silent board";
    kalman_is_on[0] = false;
    Arduino_Kalman[0] = Kalman();

    // Half a frame: the pins whose bytes came change, the rest keep their values.
    exchange(answer("11111111111111", {1, 2, 3, 4, 5, 6}).substr(0, 10)); // "OB/" and pins 0..6
    EXPECT_EQ(nBytesReadArduino0, 10);
    EXPECT_EQ(digital_data_from_arduino[0], 1);
    EXPECT_EQ(digital_data_from_arduino[6], 1);
    EXPECT_EQ(digital_data_from_arduino[7], 0);
    EXPECT_EQ(digital_data_from_arduino[13], 1);
    EXPECT_EQ(analog_data_from_arduino[0], 10);
    EXPECT_STREQ(string_Arduino_status, ">>ARDUINO : Received Data");
    exchange("OB"); // shorter than the prefix
    EXPECT_EQ(digital_data_from_arduino[0], 1);
}

// A board that answers each exchange with six copies of its frame: every exchange decodes the
// newest, whatever came before it; the older ones are dropped, and that is told once.
TEST_F(ArduinoLink, ABoardAnsweringSeveralFramesAnExchangeIsNeverBehind) {
    const int dropped = arduino_answers_dropped();
    const auto six = [](const std::string& older, const std::string& newest) {
        std::string out;
        for (int i = 0; i < 5; i++) out += older;
        return out + newest;
    };
    // The first read begins inside a frame: the tail of an answer the board began before.
    const std::string quiet = answer("00000000000000", {0, 0, 0, 0, 0, 0});
    exchange(quiet.substr(9) + six(quiet, answer("00000000000000", {1, 0, 0, 0, 0, 0})));
    EXPECT_EQ(analog_data_from_arduino[0], 1) << "the newest of the first answers";
    for (int i = 2; i < 120; i++) {
        exchange(six(answer("00000000000000", {i - 1, 0, 0, 0, 0, 0}),
                     answer("00000000000000", {i, 0, 0, 0, 0, 0})));
        ASSERT_EQ(analog_data_from_arduino[0], i)
            << "exchange " << i << ": " << nBytesReadArduino0 << " bytes read";
    }
    EXPECT_EQ(nBytesReadArduino0, 138) << "all that waited";
    // Pin 2 goes on in the newest frame: this exchange sees its edge (a "Seq: GO" pin fires on it).
    exchange(six(quiet, answer("00100000000000", {0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(previous_digital_data_from_arduino[2], 0);
    EXPECT_EQ(digital_data_from_arduino[2], 1);
    // Singly again: nothing older waits.
    exchange(answer("00000000000000", {77, 0, 0, 0, 0, 0}));
    EXPECT_EQ(digital_data_from_arduino[2], 0);
    EXPECT_EQ(analog_data_from_arduino[0], 77);
    EXPECT_EQ(serial0.ReadDataWaiting(), 0);
    EXPECT_GE(arduino_answers_dropped() - dropped, 5 * 120);

    expect_told_once(ARDUINO_ANSWERS_DROPPED, board.folder(), [&] { exchange(six(quiet, quiet)); });
}

// A frame the read cuts is completed by the bytes that follow it, each byte decoded once (a
// filtered input steps once); the largest frame, past 127 bytes, is read whole.
TEST_F(ArduinoLink, AFrameCutByTheReadIsCompletedByTheNextBytes) {
    kalman_is_on[0] = true;
    Kalman reference;
    for (Kalman* k : {&Arduino_Kalman[0], &reference}) {
        *k = Kalman();
        k->setMeasurementNoiseCovariance(1);
        k->setEstimatiomErrorCovariance(1);
    }
    const std::string frame = answer("11000000000001", {100, 20, 30, 40, 50, 60});
    exchange(frame.substr(0, 18)); // "OB/", the 14 pins and analog input 0
    EXPECT_EQ(digital_data_from_arduino[13], 1);
    EXPECT_EQ(analog_data_from_arduino[0], 50);
    EXPECT_EQ(analog_data_from_arduino[1], 0);
    exchange(frame.substr(18));
    EXPECT_EQ(analog_data_from_arduino[1], 20);
    EXPECT_EQ(analog_data_from_arduino[5], 60);
    reference.kalmanUpdate(100);
    EXPECT_EQ(Arduino_Kalman[0].x, reference.x) << "input 0 filtered once";
    EXPECT_EQ(analog_data_from_arduino[0], 50);
    kalman_is_on[0] = false;
    Arduino_Kalman[0] = Kalman();

    arduino_max_digital = ARDUINO_DIGITAL_PINS - 1;
    arduino_max_analog = ARDUINO_ANALOG_INPUTS - 1;
    std::vector<int> analog(ARDUINO_ANALOG_INPUTS, 5);
    analog.back() = 99;
    const std::string largest = answer(std::string(ARDUINO_DIGITAL_PINS - 1, '0') + "1", analog);
    ASSERT_EQ(largest.size(), 195u);
    exchange(largest);
    EXPECT_EQ(digital_data_from_arduino[ARDUINO_DIGITAL_PINS - 1], 1);
    EXPECT_EQ(analog_data_from_arduino[ARDUINO_ANALOG_INPUTS - 1], 99);
    arduino_max_digital = 13;
    arduino_max_analog = 5;
}

// A board that never reads: every exchange comes back at once, the frames the driver cannot
// take are dropped and counted.
TEST_F(ArduinoLink, ABoardThatReadsNothingNeverHoldsTheExchange) {
    const int dropped = arduino_frames_dropped;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; i++) ticker_arduino();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_GT(arduino_frames_dropped - dropped, 1000);
    EXPECT_EQ(nBytesSendtoArduino, 0) << "the last request was refused";
    EXPECT_TRUE(arduino_device_0_is_ignited);

    // The loss is told once, by the main loop, on the status line and in the log.
    expect_told_once(ARDUINO_FRAMES_DROPPED, board.folder(), [] {
        for (int i = 0; i < 50; i++) ticker_arduino();
    });

    // Open again: a new loss is told again.
    arduino_close(0);
    arduino_init(0);
    const int before = arduino_frames_dropped;
    for (int i = 0; i < 5000 && arduino_frames_dropped == before; i++) ticker_arduino();
    arduino_tell_losses();
    EXPECT_STREQ(string_Last_Order, ARDUINO_FRAMES_DROPPED);
}

// A board that reads everything: nothing is dropped, nothing told.
TEST_F(ArduinoLink, ABoardThatReadsIsNeverToldLost) {
    string_Last_Order[0] = '\0';
    for (int i = 0; i < 20; i++) {
        ticker_arduino();
        board.received(0);
    }
    arduino_tell_losses();
    EXPECT_STREQ(string_Last_Order, "");
}
} // namespace
