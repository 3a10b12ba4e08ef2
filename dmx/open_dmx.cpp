/*
 * Drives a DMX interface through an FTDI port by forming each frame in software on a thread of its
 * own. Opening sets up the port step by step, waits settle_ms and starts the thread, which repeats
 * the shared frame until closing sets stop_request and joins it. send_dmx_packet only replaces
 * that frame under frame_mutex, so a caller waits at most for a 512-byte copy, and the last levels
 * keep going out when no new ones come.
 */
#include "dmx/open_dmx.h"

#include <chrono>
#include <cstring>
#include <system_error>

FtdiPortFactory open_dmx_port_factory = make_libftdi_port;

Open_USB_DMX::Open_USB_DMX(FtdiPortFactory ports) : ports(ports) {}

Open_USB_DMX::~Open_USB_DMX() { close_dmx_devices(); }

int Open_USB_DMX::open_dmx_devices() {
    if (opened) return 0; // status stays 1: the device is still to be closed later
    status = 0;
    device = ports ? ports() : nullptr;
    if (!device || device->open_first(OPEN_DMX_VENDOR, OPEN_DMX_PRODUCT) != 0) {
        device.reset();
        return 0;
    }
    status = 1;
    int result = 1;
    if (device->reset() != 0)
        result = -1;
    else if (device->set_baudrate(OPEN_DMX_BAUD) != 0)
        result = -2;
    else if (device->set_line_8n2() != 0)
        result = -3;
    else if (device->disable_flow_control() != 0)
        result = -4;
    if (result < 0) {
        // A device left half set up would stay claimed until the program ends.
        close_dmx_devices();
        return result;
    }
    device->clear_rts();
    device->purge();
    if (settle_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
    // A close that joined a thread leaves this true; without the reset, the thread of a second
    // open would end before its first frame.
    stop_request = false;
    try {
        output_thread = std::thread(&Open_USB_DMX::OutputDataThread, this);
    } catch (const std::system_error&) {
        close_dmx_devices();
        return -5;
    }
    opened = true;
    return status;
}

void Open_USB_DMX::close_dmx_devices() {
    if (output_thread.joinable()) {
        stop_request = true;
        // The join comes before the port is closed and released, because the thread uses device
        // without a lock. It can take the rest of a frame plus the 30 ms pause.
        output_thread.join();
    }
    if (device && status > 0) device->close();
    device.reset();
    status = 0;
    opened = false;
}

void Open_USB_DMX::send_dmx_packet(const uint8_t* levels) {
    std::lock_guard<std::mutex> lock(frame_mutex);
    memcpy(frame, levels, sizeof frame);
}

void Open_USB_DMX::SendDataToHardware(uint8_t start_code) {
    if (!device) return;
    uint8_t copy[512];
    {
        std::lock_guard<std::mutex> lock(frame_mutex); // one tick's levels, never a mix of two
        memcpy(copy, frame, sizeof copy);
    }
    device->set_break(true);
    ftdi_wait_us(OPEN_DMX_BREAK_US);
    device->set_break(false);
    ftdi_wait_us(OPEN_DMX_MARK_US);
    device->write(&start_code, 1);
    device->write(copy, sizeof copy);
}

// DMX output thread: one frame, a pause, until asked to stop.
void Open_USB_DMX::OutputDataThread() {
    raise_current_thread_priority();
    while (!stop_request) {
        SendDataToHardware(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(OPEN_DMX_PAUSE_MS));
    }
}
