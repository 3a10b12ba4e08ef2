#pragma once
// An FTDI USB serial chip driven bit by bit (the Open DMX interface). The calls mirror what the
// driver needs; every one returns 0 on success. The real one is libftdi1; a test hands the
// driver a fake that records the calls.
#include <cstddef>
#include <cstdint>
#include <memory>

class FtdiPort {
public:
    virtual ~FtdiPort() = default;
    virtual int open_first(int vendor, int product) = 0; // first device of that id
    virtual int reset() = 0;
    virtual int set_baudrate(int baud) = 0;
    virtual int set_line_8n2() = 0; // 8 data bits, 2 stop bits, no parity
    virtual int disable_flow_control() = 0;
    virtual int clear_rts() = 0;
    virtual int purge() = 0;                                // both directions
    virtual int set_break(bool on) = 0;                     // line held low while on
    virtual int write(const uint8_t* data, size_t len) = 0; // bytes written, or < 0
    virtual int close() = 0;
    virtual const char* error_text() = 0;
};

// libftdi1.
std::unique_ptr<FtdiPort> make_libftdi_port();

// Waits at least us microseconds (break and mark-after-break lengths).
void ftdi_wait_us(int us);
// The calling thread runs ahead of ordinary work when the system lets it (DMX output timing).
void raise_current_thread_priority();
