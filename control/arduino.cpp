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
constexpr char HEAD[3] = {'O', 'B', '/'}; // of an input frame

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

void set_status(const char* text) {
    snprintf(string_Arduino_status, sizeof string_Arduino_status, "%s", text);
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

// A kind of loss: counted by the exchange, told once after each opening by the main loop.
struct Loss {
    std::atomic<int>& count;
    const char* text;
    std::atomic<int> at_open{0}; // the count when the port last opened
    std::atomic<bool> told{false};
    void opened() {
        at_open = count.load();
        told = false;
    }
    void tell() {
        if (told || count.load() <= at_open) return;
        told = true;
        status_printf("%s", text);
        write_text_to_log_file(text);
    }
};
std::atomic<int> g_answers_dropped{0};
Loss g_frames_lost{arduino_frames_dropped, ARDUINO_FRAMES_DROPPED};
Loss g_answers_lost{g_answers_dropped, ARDUINO_ANSWERS_DROPPED};

// The exchange's, under g_link_mutex: a frame the last read cut at its end (shorter than a
// frame), and how many of its bytes are decoded already.
unsigned char g_kept[ARDUINO_INPUT_FRAME_MAX];
int g_kept_length = 0, g_kept_decoded = 0;
void forget_kept() { g_kept_length = g_kept_decoded = 0; }

// What one exchange reads: the kept frame, then everything waiting. Past its size only the
// last two frames' worth is kept, which holds the newest whole frame and a cut one.
constexpr int READ_WINDOW = 8192, WINDOW_KEPT = 2 * ARDUINO_INPUT_FRAME_MAX;
unsigned char g_window[READ_WINDOW];

int frame_length() { return last_pin() + last_input() + 5; }

bool whole_head_at(const unsigned char* data, int at) { return std::memcmp(data + at, HEAD, 3) == 0; }
// A frame starts at data[at]: its head, or as much of it as comes before end.
bool head_at(const unsigned char* data, int at, int end) {
    for (int i = 0; i < 3 && at + i < end; i++)
        if (data[at + i] != static_cast<unsigned char>(HEAD[i])) return false;
    return true;
}
int heads_before(const unsigned char* data, int end) {
    int n = 0;
    for (int at = 0; at + 3 <= end; at++) n += whole_head_at(data, at);
    return n;
}

// Bytes from..count - 1 of a frame that begins with its head: pins and inputs whose bytes are
// not among them keep their values.
void decode(const unsigned char* frame, int from, int count) {
    count = std::min(count, frame_length());
    if (count < 3 || !whole_head_at(frame, 0)) return;
    const int pins = last_pin(), inputs = last_input();
    for (int i = std::max(0, from - 3); i <= pins && 3 + i < count; i++)
        digital_data_from_arduino[i] = frame[3 + i] > 64 ? 1 : 0;
    for (int i = std::max(0, from - pins - 4); i <= inputs && pins + 4 + i < count; i++)
        analog_data_from_arduino[i] = filtered(i, frame[pins + 4 + i]);
    set_status(">>ARDUINO : Received Data");
}

// The receive buffer shows the frame last decoded from the board (its first bytes), 0 after it.
void show_received(const unsigned char* frame, int count) {
    const int shown = std::clamp(count, 0, ARDUINO_BUFFER_SIZE - 1);
    std::memcpy(input_str_arduino, frame, static_cast<size_t>(shown));
    std::memset(input_str_arduino + shown, 0, sizeof input_str_arduino - static_cast<size_t>(shown));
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
        g_frames_lost.opened();
        g_answers_lost.opened();
        forget_kept();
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
    forget_kept();
    arduino_device_0_is_ignited = false;
    snprintf(string_Arduino_status, sizeof string_Arduino_status, ">> Closed Arduino on PORT %d >> OK !",
             arduino_com0);
    return 0;
}

void arduino_tell_losses() {
    g_frames_lost.tell();
    g_answers_lost.tell();
}

int arduino_answers_dropped() { return g_answers_dropped.load(); }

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

    // Everything the board has sent by now, after what the last read cut.
    unsigned char* data = g_window;
    std::memcpy(data, g_kept, static_cast<size_t>(g_kept_length));
    int length = g_kept_length, kept_decoded = g_kept_decoded, read = 0;
    for (;;) {
        if (length == READ_WINDOW) {
            g_answers_dropped += heads_before(data, length - WINDOW_KEPT);
            std::memmove(data, data + length - WINDOW_KEPT, WINDOW_KEPT);
            length = WINDOW_KEPT;
            kept_decoded = 0; // the kept frame went with the older bytes
        }
        if (read >= ARDUINO_READ_MOST) break;
        const int n = serial0.ReadData(reinterpret_cast<char*>(data + length),
                                       std::min(READ_WINDOW - length, ARDUINO_READ_MOST - read));
        if (n <= 0) break;
        length += n;
        read += n;
    }
    nBytesReadArduino0 = read;
    if (read == 0) { // a quiet board: a cut frame is as whole as it will be
        if (g_kept_length > g_kept_decoded) decode(g_kept, g_kept_decoded, g_kept_length);
        forget_kept();
        return 0;
    }

    // The newest whole frame, and a frame cut at the end after it.
    const int frame = frame_length();
    int newest = -1, cut = -1;
    for (int at = length - frame; at >= 0 && newest < 0; at--)
        if (whole_head_at(data, at)) newest = at;
    for (int at = newest >= 0 ? newest + frame : 0; at < length && cut < 0; at++)
        if (head_at(data, at, length)) cut = at;
    const auto decoded_of = [&](int at) { return at == 0 ? kept_decoded : 0; }; // the kept frame's
    if (newest >= 0) {
        g_answers_dropped += heads_before(data, newest);
        decode(data + newest, decoded_of(newest), frame);
        show_received(data + newest, frame);
    }
    if (cut < 0) {
        forget_kept();
        return 0;
    }
    int decoded = decoded_of(cut);
    if (newest < 0) { // nothing newer to show: what came of it
        decode(data + cut, decoded, length - cut);
        show_received(data + cut, length - cut);
        decoded = length - cut;
    }
    g_kept_length = length - cut;
    g_kept_decoded = decoded;
    std::memcpy(g_kept, data + cut, static_cast<size_t>(g_kept_length));
    return 0;
}

int new_arduino_decode_array_method(const char* received, int count) {
    if (received == nullptr) return 0;
    decode(reinterpret_cast<const unsigned char*>(received), 0, count);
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
