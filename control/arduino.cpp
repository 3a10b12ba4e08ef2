// The Arduino link: opening and closing the port, the exchange of the timer thread (request,
// output frame, request, answer), and the decoding of the answer into pin states and analog
// values through their Kalman filters. See control/arduino.h for who calls what.
#include "control/arduino.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "core/screen_changes.h"
#include "core/tables/channels.h"
#include "control/arduino_port.h"
#include "core/helpers.h"
#include "core/messages.h"
#include "core/status.h"
#include "core/tables/core.h"
#include "core/ticks.h"
#include "core/tables/dmx.h"
#include "core/tables/faders.h"

ArduinoInputActions arduino_input_actions;

namespace {
// Each exchange's port work and each open or close.
std::mutex g_link_mutex;

constexpr char REQUEST[ARDUINO_REQUEST_SIZE] = {'S', 'D', '/', 0};
constexpr int READ_LIMIT = ARDUINO_BUFFER_SIZE - 1; // the buffer's last byte stays 0

// Output pin bytes; none of them is 0, which the board reads as the end of a frame.
constexpr unsigned char PIN_ON = 127, PIN_OFF = 32, PIN_IDLE = 1;

// The last pin and input come from a settings file: held inside the tables.
int last_pin() { return constrain_int_data_to_this_range(arduino_max_digital, 0, ARDUINO_DIGITAL_PINS - 1); }
int last_input() {
    return constrain_int_data_to_this_range(arduino_max_analog, 0, ARDUINO_ANALOG_INPUTS - 1);
}

int filtered(int input, int raw) {
    if (input >= ARDUINO_KALMAN_FILTERS || !kalman_is_on[input]) return raw; // input 63 has no filter
    const double x = Arduino_Kalman[input].kalmanUpdate(raw);
    if (std::isnan(x)) return raw;
    return static_cast<int>(std::fmin(255.0, std::fmax(0.0, x)));
}

// The level of an output pin's source: a channel 1..512 as merged before the patch, or a fader
// 1..48 (entry n - 1). False when the pin has no valid source.
bool source_level(int pin, int* level) {
    const int kind = arduino_digital_function_output[pin][0], n = arduino_digital_function_output[pin][1];
    if (kind == ARDUINO_SOURCE_CHANNEL && is_channel(n)) {
        *level = MergerArray[n];
        return true;
    }
    if (kind == ARDUINO_SOURCE_FADER && n >= 1 && n <= NB_FADERS) {
        *level = Fader[n - 1];
        return true;
    }
    return false;
}

// Ten in the unit levels are shown in: 25 of 255 in percent, 10 in 0..255.
int output_threshold() { return dmx_view == 1 ? 10 : 25; }

// Sends n bytes; a frame the driver does not take whole is counted.
int send(const char* bytes, int n) {
    const int sent = serial0.SendData(bytes, n);
    if (serial0.is_open() && sent < n) arduino_frames_dropped.fetch_add(1, std::memory_order_relaxed);
    nBytesSendtoArduino = sent;
    return sent;
}

// Frames dropped before the port's last opening, and whether the first drop since was told.
std::atomic<int> g_dropped_at_open{0};
std::atomic<bool> g_drop_told{false};

void set_status(const char* text) {
    snprintf(string_Arduino_status, sizeof string_Arduino_status, "%s", text);
}
} // namespace

bool arduino_speed_is_listed(int baud) {
    return std::find(std::begin(arduino_speeds), std::end(arduino_speeds), baud) != std::end(arduino_speeds);
}

void apply_kalman_params() {
    for (int in = 0; in < ARDUINO_KALMAN_FILTERS; in++) {
        Arduino_Kalman[in].setProcessNoiseCovariance(kalman_params[0][in]);
        Arduino_Kalman[in].setMeasurementNoiseCovariance(kalman_params[1][in]);
        Arduino_Kalman[in].setEstimatiomErrorCovariance(kalman_params[2][in]);
    }
}

// ---- Opening and closing ----

int arduino_init(int device) {
    if (device != 0) return 0;
    std::lock_guard lock(g_link_mutex);
    const int port = arduino_com0, speed = arduino_baud_rate0;
    // Both come from a show file too: a port or speed off the page's lists opens nothing.
    const bool settings_ok =
        port >= ARDUINO_FIRST_PORT && port <= ARDUINO_LAST_PORT && arduino_speed_is_listed(speed);
    if (settings_ok && serial0.Open(port, speed)) {
        snprintf(string_Arduino_status, sizeof string_Arduino_status,
                 ">> Open Arduino on PORT %d rate: %d >> OK !", port, speed);
        // The USB DMX search must not take the board's port for a widget.
        if (std::strlen(serial0.device()) < sizeof enttec_pro_skip_port)
            std::memcpy(enttec_pro_skip_port, serial0.device(), std::strlen(serial0.device()) + 1);
        g_dropped_at_open = arduino_frames_dropped.load();
        g_drop_told = false;
        arduino_device_0_is_ignited = true;
    } else {
        snprintf(string_Arduino_status, sizeof string_Arduino_status,
                 ">> Open Arduino on PORT %d >> FAILED !", port);
        arduino_device_0_is_ignited = false;
    }
    return 0;
}

int arduino_close(int device) {
    if (device != 0) return 0;
    std::lock_guard lock(g_link_mutex);
    serial0.Close();
    arduino_device_0_is_ignited = false;
    snprintf(string_Arduino_status, sizeof string_Arduino_status, ">> Closed Arduino on PORT %d >> OK !",
             arduino_com0);
    return 0;
}

void arduino_tell_losses() {
    if (g_drop_told || arduino_frames_dropped.load() <= g_dropped_at_open) return;
    g_drop_told = true;
    status_printf("%s", ARDUINO_FRAMES_DROPPED);
    write_text_to_log_file(ARDUINO_FRAMES_DROPPED);
}

// ---- The exchange ----

int arduino_output_frame(unsigned char* frame) {
    const int pins = last_pin();
    const int length = pins + 7;
    std::memset(frame, PIN_IDLE, static_cast<size_t>(length));
    std::memcpy(frame, "DO/", 3);
    std::memcpy(frame + pins + 4, "ED/", 3);
    const int threshold = output_threshold();
    for (int i = 0; i <= pins; i++) {
        int level = 0;
        const int kind = arduino_digital_type[i];
        if ((kind != ARDUINO_PIN_OUTPUT && kind != ARDUINO_PIN_PWM) || !source_level(i, &level)) continue;
        if (kind == ARDUINO_PIN_OUTPUT) {
            digital_data_to_arduino[i] = level > threshold ? 1 : 0;
            frame[3 + i] = level > threshold ? PIN_ON : PIN_OFF;
        } else {
            pwm_data_to_arduino[i] = level;
            frame[3 + i] = level == 0 ? PIN_IDLE : static_cast<unsigned char>(level);
        }
    }
    return length;
}

int arduino_merge_and_do_data_out() {
    send(REQUEST, ARDUINO_REQUEST_SIZE);
    unsigned char frame[ARDUINO_OUTPUT_FRAME_MAX];
    const int length = arduino_output_frame(frame);
    send(reinterpret_cast<const char*>(frame), length);
    return 0;
}

int arduino_read() {
    if (!serial0.is_open()) return 0;
    const int pins = last_pin();
    for (int i = 0; i <= pins; i++) previous_digital_data_from_arduino[i] = digital_data_from_arduino[i];
    send(REQUEST, ARDUINO_REQUEST_SIZE);
    // Whatever the board has sent by now; the rest of the buffer is not the answer.
    nBytesReadArduino0 = serial0.ReadData(input_str_arduino, READ_LIMIT);
    new_arduino_decode_array_method(input_str_arduino, nBytesReadArduino0);
    return 0;
}

// A frame "OB/", one byte per digital pin, one byte per analog input. With many pins and
// inputs the frame runs past the bytes read: those pins and inputs keep their values.
int new_arduino_decode_array_method(const char* received, int count) {
    if (received == nullptr || count < 3 || std::strncmp(received, "OB/", 3) != 0) return 0;
    const int readable = std::min(count, READ_LIMIT);
    const int pins = last_pin();
    for (int i = 0; i <= pins && 3 + i < readable; i++)
        digital_data_from_arduino[i] = static_cast<unsigned char>(received[3 + i]) > 64 ? 1 : 0;
    const int inputs = last_input();
    for (int i = 0; i <= inputs; i++) {
        const int at = pins + 4 + i;
        if (at >= readable) break;
        analog_data_from_arduino[i] = filtered(i, static_cast<unsigned char>(received[at]));
    }
    set_status(">>ARDUINO : Received Data");
    return 0;
}

void ticker_arduino() {
    if (!arduino_device_0_is_ignited || !init_done || index_is_saving || index_writing_curve || index_quit)
        return;
    {
        std::unique_lock lock(g_link_mutex, std::try_to_lock);
        if (!lock.owns_lock() || !serial0.is_open()) return; // an open or close under way
        arduino_merge_and_do_data_out();
        arduino_read();
        serial0.Flush();
    }
    // The timer thread runs this task holding the tables' lock: the actions land between the
    // MIDI thread's events, never inside one.
    if (arduino_input_actions.digital) arduino_input_actions.digital();
    if (arduino_input_actions.analog) arduino_input_actions.analog();
    screen_changed(); // its inputs act as keys and faders, its page shows them
}

bool install_ticker_arduino() {
    if (ARDUINO_RATE <= 0) return false;
    // the thread wakes for the exchange only while the port is open
    return install(guarded<ticker_arduino>, per_second(ARDUINO_RATE), "Arduino",
                   [] { return arduino_device_0_is_ignited.load(); });
}
