/*
 * Sends and receives DMX as framed messages over two serial ports, one for output and one for
 * input. Detection stores a port's path and opening uses that path, so detection comes first; the
 * input search starts after the output's index, so it depends on the output search before it.
 * Output is written directly by the caller. Input is read by a thread of its own, which leaves
 * each message in a buffer under a mutex until the input tick copies it into dmxIN.
 */
#include "dmx/enttec_pro.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/tables/dmx.h"
#include "platform/serial/serial_port.h"

namespace {
int out_port = -1; // the output port's index in the sorted port list, -1 none found
// The input port is open and its thread reads it.
std::atomic<bool> input_open{false};

// The input thread fills `pending` with each complete label-5 message laid over the last
// frame; the DMX-input tick takes the whole of it into dmxIN.
std::thread input_thread;
// Checked before each message and before each read within one, so a close request is seen even
// while the thread is still searching for a start byte.
std::atomic<bool> input_stop{false};
std::mutex pending_mutex;
// Must hold at least ENTTEC_PRO_MAX_DATA bytes, since input_loop copies messages up to that size
// into it.
uint8_t pending[NB_CHANNEL_ROWS] = {};
bool pending_fresh = false;

// The DMX status line, cut to fit as the status line is (core/status.h): the port path in it is
// only read by the operator, never opened.
__attribute__((format(printf, 1, 2))) void dmx_status(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vsnprintf(string_display_dmx_params, sizeof string_display_dmx_params, fmt, args);
    va_end(args);
}

// Index (in the sorted port list) of the first port from `first` on that another link does
// not use; -1 when none. name receives its path.
int find_port(const char* folder, int first, char* name, size_t size, bool* dir_ok) {
    char ports[ENTTEC_PRO_MAX_PORTS][256];
    int n = serial_list_ports(folder, enttec_pro_device_match, ports, ENTTEC_PRO_MAX_PORTS);
    *dir_ok = n >= 0;
    // A failed listing gives a negative n, so the loop is skipped and the search ends as not
    // found. The index returned counts skipped ports too.
    for (int i = first < 0 ? 0 : first; i < n; i++) {
        if (enttec_pro_skip_port[0] && serial_same_device(ports[i], enttec_pro_skip_port)) continue;
        snprintf(name, size, "%s", ports[i]);
        return i;
    }
    // An empty path makes the open functions refuse without trying a port.
    name[0] = 0;
    return -1;
}

// Input thread: reads messages until asked to stop.
void input_loop() {
    uint8_t frame[ENTTEC_PRO_MAX_DATA];
    while (!input_stop) {
        int n = Enttec_Pro_ReceiveData(ENTTEC_PRO_LABEL_RECEIVED_DMX, frame, ENTTEC_PRO_MAX_DATA);
        // Zero covers a time-out, a broken message and a stop request alike; going round again
        // tests input_stop.
        if (n <= 0) continue;
        // Locked only after the slow serial read, so the tick waits for no more than a copy.
        std::lock_guard<std::mutex> lock(pending_mutex);
        // A message of 25 bytes replaces the first 25 and leaves the rest at their earlier levels.
        memcpy(pending, frame, static_cast<size_t>(n));
        pending_fresh = true;
    }
}
} // namespace

int Detect_EnttecProOut() { return Detect_EnttecProOut(enttec_pro_device_dir); }

int Detect_EnttecProOut(const char* folder) {
    // The handle is forgotten here, not closed: a caller with an open port closes it first, as
    // enttec_pro_open does.
    com_handle_ = SERIAL_NO_PORT;
    bool dir_ok = false;
    out_port = find_port(folder, 0, DeviceName, sizeof DeviceName, &dir_ok);
    if (!dir_ok)
        dmx_status("%s", "No VCOM drivers installed !");
    else if (out_port < 0)
        dmx_status("%s", "No ENTTEC PRO detected. ");
    else
        dmx_status("ENTTEC PRO Out is on : %s", DeviceName);
    return out_port;
}

int enttec_pro_out_port() { return out_port; }

bool Open_EnttecProOut() {
    int port = DeviceName[0] ? serial_open(DeviceName, ENTTEC_PRO_BAUD) : SERIAL_NO_PORT;
    if (port == SERIAL_NO_PORT) {
        com_handle_ = SERIAL_NO_PORT;
        dmx_status("%s", "Impossible to open ENTTEC PRO Out, is it PLUGGED ?");
        return false;
    }
    if (!serial_flush(port)) {
        dmx_status("%s", "ENTTEC PRO Out: Flush file buffers failed...");
        serial_close(port);
        com_handle_ = SERIAL_NO_PORT;
        return false;
    }
    // Set only after the flush succeeded, because senders take this handle as the sign that the
    // output is open.
    com_handle_ = port;
    return true;
}

void Close_EnttecProOut() {
    serial_close(com_handle_);
    com_handle_ = SERIAL_NO_PORT;
    dmx_status("%s", "ENTTEC PRO OUT : Closed...");
}

bool enttec_pro_out_is_open() { return com_handle_ != SERIAL_NO_PORT; }

// Writes header, data and end byte in turn, giving up at the first write that fails. The length
// goes low byte first: 514 is sent as 2, 2. Each write's time-out grows with its size, so those
// 514 bytes get 500 + 10 * 514 = 5640 ms.
int Enttec_Pro_SendData(int label, const uint8_t* data, int length) {
    if (com_handle_ == SERIAL_NO_PORT || length < 0 || length > 600) return -1;
    const uint8_t header[4] = {ENTTEC_PRO_START, static_cast<uint8_t>(label),
                               static_cast<uint8_t>(length & 0xff),
                               static_cast<uint8_t>((length >> 8) & 0xff)};
    const uint8_t end = ENTTEC_PRO_END;
    auto timeout = [](int n) { return ENTTEC_PRO_TIMEOUT_MS + ENTTEC_PRO_MS_PER_BYTE * n; };
    if (!serial_write_all(com_handle_, header, sizeof header, timeout(4))) return -1;
    if (!serial_write_all(com_handle_, data, static_cast<size_t>(length), timeout(length))) return -1;
    if (!serial_write_all(com_handle_, &end, 1, timeout(1))) return -1;
    return 0;
}

void Detect_EnttecProIn() {
    com_handle_IN = SERIAL_NO_PORT;
    bool dir_ok = false;
    // With the output at index 2 the search starts at 3; with no output (-1) it starts at 0.
    int found = find_port(enttec_pro_device_dir, out_port + 1, DeviceNameIN, sizeof DeviceNameIN, &dir_ok);
    if (!dir_ok) {
        dmx_status("%s", "No VCOM drivers installed !");
        return;
    }
    if (found < 0) {
        dmx_status("%s", "No VCOM for IN founded. ");
        return;
    }
    vcom_inposition_is = found;
    snprintf(string_display_dmx_params, sizeof string_display_dmx_params, "detected Vcom in %d!", found);
    dmx_status("Founded Enttec Pro In :%s", DeviceNameIN);
}

void Open_ProIn() {
    // The old thread must be joined before input_thread is assigned again: assigning to a joinable
    // std::thread ends the program.
    if (input_open) Close_ProIn();
    int port = DeviceNameIN[0] ? serial_open(DeviceNameIN, ENTTEC_PRO_BAUD) : SERIAL_NO_PORT;
    if (port == SERIAL_NO_PORT) {
        input_open = false;
        dmx_status("%s", "Impossible to open interface, is it PLUGGED ?");
        return;
    }
    dmx_status("Enttec Pro IN  %s is now Open", DeviceNameIN);
    resIn = serial_flush(port) ? 1 : 0;
    if (!resIn) {
        dmx_status("ENTTEC PRO IN %s: Flush file buffers failed...", DeviceNameIN);
        serial_close(port);
        input_open = false;
        return;
    }
    // Set before the thread starts, since the thread reads through this handle.
    com_handle_IN = port;
    {
        std::lock_guard<std::mutex> lock(pending_mutex);
        // Starts from the current dmxIN, so a short first message leaves the slots it doesn't
        // carry at their present levels instead of those of an earlier session.
        memcpy(pending, dmxIN, sizeof pending);
        pending_fresh = false;
    }
    // Close_ProIn leaves this true; without the reset the new thread would end at once.
    input_stop = false;
    try {
        input_thread = std::thread(input_loop);
    } catch (const std::system_error&) {
        serial_close(port);
        com_handle_IN = SERIAL_NO_PORT;
        dmx_status("Enttec Pro IN %s: no reading thread", DeviceNameIN);
        return;
    }
    input_open = true;
}

// Stops the tick from taking input, then joins the thread before closing the port, so no read is
// running on the handle when it goes. The join waits for a read already under way to return.
void Close_ProIn() {
    input_open = false;
    if (input_thread.joinable()) {
        input_stop = true;
        input_thread.join();
    }
    serial_close(com_handle_IN);
    com_handle_IN = SERIAL_NO_PORT;
    dmx_status("Enttec Pro IN %s is now closed", DeviceNameIN);
}

bool enttec_pro_in_is_open() { return input_open; }

// Hunts byte by byte for a start byte followed by the wanted label, then takes length, data and
// end byte. The destination is untouched until the end byte has matched, so a broken message
// returns 0 and leaves it as it was.
int enttec_pro_read_message(int label, uint8_t* destination, int length, enttec_pro_reader read, void* ctx) {
    uint8_t b = 0;
    if (!read(ctx, &b, 1)) return 0;
    for (;;) {
        while (b != ENTTEC_PRO_START) {
            if (!read(ctx, &b, 1)) return 0;
        }
        if (!read(ctx, &b, 1)) return 0;
        if (b == label) break;
        // Another label: search on from this byte, itself a start when it is 0x7E.
    }
    uint8_t len_bytes[2];
    if (!read(ctx, len_bytes, 2)) return 0;
    // Low byte first: 0x01, 0x02 gives 1 + 512 = 513.
    const int n = len_bytes[0] | (len_bytes[1] << 8);
    // Keeps the read below, n data bytes plus the end byte, within the array.
    if (n > ENTTEC_PRO_MAX_DATA) return 0;
    uint8_t data[ENTTEC_PRO_MAX_DATA + 1];
    if (!read(ctx, data, static_cast<size_t>(n) + 1)) return 0;
    if (data[n] != ENTTEC_PRO_END) return 0;
    // A message longer than the destination is cut but still accepted: 513 bytes into room for 100
    // stores and returns 100.
    const int stored = n < length ? n : length;
    if (stored > 0) memcpy(destination, data, static_cast<size_t>(stored));
    return stored;
}

// The lambda captures nothing, so it converts to the plain function pointer the reader type asks
// for; it finds the port and the stop flag in globals, and ctx stays null.
int Enttec_Pro_ReceiveData(int label, uint8_t* destination, int length) {
    // The port's time-outs; a close request ends the search.
    auto from_port = [](void*, uint8_t* data, size_t n) {
        return !input_stop &&
               serial_read_exact(com_handle_IN, data, n, ENTTEC_PRO_TIMEOUT_MS, ENTTEC_PRO_MS_PER_BYTE);
    };
    return enttec_pro_read_message(label, destination, length, from_port, nullptr);
}

// If several messages arrive between two ticks, only their combined result is taken. The buffer
// isn't cleared afterwards, because the next message is laid over it.
bool enttec_pro_take_input() {
    std::lock_guard<std::mutex> lock(pending_mutex);
    if (!pending_fresh) return false;
    memcpy(dmxIN, pending, sizeof dmxIN);
    pending_fresh = false;
    return true;
}
