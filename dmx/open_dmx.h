#pragma once
// Enttec Open DMX: an FTDI chip that the console drives bit for bit. Its own output thread
// forms the DMX signal: break, mark after break, start code, 512 slots, then a pause.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ftdi/ftdi_port.h"

constexpr int OPEN_DMX_VENDOR = 0x0403;
constexpr int OPEN_DMX_PRODUCT = 0x6001;
constexpr int OPEN_DMX_BAUD = 250000;
constexpr int OPEN_DMX_BREAK_US = 110; // receivers want at least 100 us of break
constexpr int OPEN_DMX_MARK_US = 16;   // and at least 12 us of mark after it
constexpr int OPEN_DMX_PAUSE_MS = 30;  // between two frames

// Where new drivers get their FTDI port; a test swaps in a recording fake.
using FtdiPortFactory = std::unique_ptr<FtdiPort> (*)();
extern FtdiPortFactory open_dmx_port_factory;

class Open_USB_DMX {
public:
    // The driver gets its FTDI port from ports at each open.
    explicit Open_USB_DMX(FtdiPortFactory ports = open_dmx_port_factory);
    ~Open_USB_DMX();
    Open_USB_DMX(const Open_USB_DMX&) = delete;
    Open_USB_DMX& operator=(const Open_USB_DMX&) = delete;

    // 1 opened; 0 already open or no device; -1 reset, -2 baud rate, -3 line, -4 flow control
    // failed; -5 the output thread could not start. The device is closed again on -1..-5.
    int open_dmx_devices();
    void close_dmx_devices();
    void send_dmx_packet(const uint8_t* levels); // 512 levels, slot 1 first
    void SendDataToHardware(uint8_t start_code); // one frame

    bool is_open() const { return opened; }
    int settle_ms = 1000; // wait after the purge before the first frame

private:
    void OutputDataThread();

    std::atomic<bool> opened{false};
    std::atomic<bool> stop_request{false};
    FtdiPortFactory ports;
    std::unique_ptr<FtdiPort> device;
    int status = 0;
    std::thread output_thread;
    std::mutex frame_mutex; // the tick writes the frame while the thread sends it
    uint8_t frame[512] = {};
};
