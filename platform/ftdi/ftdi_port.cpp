/*
 * Drives one libftdi context that lives as long as its port object, with open_ telling whether a
 * device is attached to it. Device calls return -1 until open_first succeeds, and otherwise pass
 * on libftdi's own result. Two free functions add the timed wait and the raised thread priority.
 */
#include "platform/ftdi/ftdi_port.h"

#include <ftdi.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>

namespace {
class LibFtdiPort final : public FtdiPort {
public:
    LibFtdiPort() : ctx_(ftdi_new()) {}
    ~LibFtdiPort() override {
        // Must come before ftdi_free, as closing the device still uses the context.
        close();
        if (ctx_) ftdi_free(ctx_);
    }
    int open_first(int vendor, int product) override {
        if (!ctx_) return -1;
        int r = ftdi_usb_open(ctx_, vendor, product);
        open_ = (r == 0);
        return r;
    }
    int reset() override { return open_ ? ftdi_usb_reset(ctx_) : -1; }
    int set_baudrate(int baud) override { return open_ ? ftdi_set_baudrate(ctx_, baud) : -1; }
    int set_line_8n2() override {
        return open_ ? ftdi_set_line_property(ctx_, BITS_8, STOP_BIT_2, NONE) : -1;
    }
    int disable_flow_control() override { return open_ ? ftdi_setflowctrl(ctx_, SIO_DISABLE_FLOW_CTRL) : -1; }
    int clear_rts() override { return open_ ? ftdi_setrts(ctx_, 0) : -1; }
    int purge() override { return open_ ? ftdi_tcioflush(ctx_) : -1; }
    int set_break(bool on) override {
        return open_ ? ftdi_set_line_property2(ctx_, BITS_8, STOP_BIT_2, NONE, on ? BREAK_ON : BREAK_OFF)
                     : -1;
    }
    int write(const uint8_t* data, size_t len) override {
        return open_ ? ftdi_write_data(ctx_, data, static_cast<int>(len)) : -1;
    }
    int close() override {
        if (!open_) return 0;
        // Cleared before the result is known, so a later close, such as the destructor's, returns
        // 0 without touching the device again.
        open_ = false;
        return ftdi_usb_close(ctx_);
    }
    const char* error_text() override { return ctx_ ? ftdi_get_error_string(ctx_) : "no FTDI context"; }

private:
    ftdi_context* ctx_;
    bool open_ = false;
};
} // namespace

std::unique_ptr<FtdiPort> make_libftdi_port() { return std::make_unique<LibFtdiPort>(); }

void ftdi_wait_us(int us) {
    // Whole seconds and the rest in nanoseconds: 1500000 us gives 1 s and 500000000 ns.
    timespec t{us / 1000000, static_cast<long>(us % 1000000) * 1000};
    // A signal ends nanosleep early with the time left written back to t, so the loop sleeps only
    // the remainder.
    while (nanosleep(&t, &t) != 0) {}
}

void raise_current_thread_priority() {
    sched_param p{};
    p.sched_priority = sched_get_priority_max(SCHED_FIFO);
    // Refused without the right to real-time scheduling: the thread then runs as it is.
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &p);
}
