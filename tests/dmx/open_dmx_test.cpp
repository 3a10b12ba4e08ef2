/*
 * These tests check the driver that makes DMX frames through an FTDI chip, with a recording port
 * in the chip's place. The driver gets its port from open_dmx_port_factory, and an output thread
 * then repeats frames until it is closed. Each port call is logged with its bytes and time, so the
 * tests can check the opening sequence, the frame order and the break lengths. The log is shared
 * with the output thread and is read through locked copies. The fixture must set the recorder
 * before a driver opens and keep it until the driver has closed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "dmx/interface_manager.h"
#include "dmx/open_dmx.h"
#include "dmx_test_util.h"

namespace {
using Clock = std::chrono::steady_clock;

// Records every call the driver makes to the FTDI layer, with when it made it.
struct Call {
  std::string what;
  std::vector<uint8_t> data;
  // Taken as the call is logged, so the difference between two entries measures the gap the driver
  // left between the calls.
  Clock::time_point at;
};
struct Recorder {
  // The output thread adds entries while the test reads them. Looking at calls directly during
  // output could meet a vector that is being reallocated, so snapshot hands out a copy.
  std::mutex m;
  std::vector<Call> calls;
  std::string fail_at; // the call that returns an error
  bool device_present = true;
  int opens = 0;
  void add(std::string what, std::vector<uint8_t> data = {}) {
    std::lock_guard<std::mutex> lock(m);
    calls.push_back({std::move(what), std::move(data), Clock::now()});
  }
  std::vector<Call> snapshot() {
    std::lock_guard<std::mutex> lock(m);
    return calls;
  }
  void clear() { // the output thread adds meanwhile
    std::lock_guard<std::mutex> lock(m);
    calls.clear();
  }
};
// The factory takes no arguments, so the ports it makes find the current test's log through this
// pointer. A port used while it is null would crash.
Recorder* recorder = nullptr;

class RecordingPort final : public FtdiPort {
public:
  int open_first(int vendor, int product) override {
    char what[64];
    snprintf(what, sizeof what, "open %04x:%04x", vendor, product);
    recorder->add(what);
    recorder->opens++;
    // The attempt is logged and counted even when no device is present, so opens counts tries and
    // not successes.
    return recorder->device_present ? 0 : -3;
  }
  int reset() override { return step("reset"); }
  int set_baudrate(int baud) override { return step("baud " + std::to_string(baud)); }
  int set_line_8n2() override { return step("line 8N2"); }
  int disable_flow_control() override { return step("no flow control"); }
  int clear_rts() override { return step("clear rts"); }
  int purge() override { return step("purge"); }
  int set_break(bool on) override { return step(on ? "break on" : "break off"); }
  int write(const uint8_t* data, size_t len) override {
    // The bytes are copied at once, because the driver may reuse its buffer for the next frame.
    recorder->add("write", std::vector<uint8_t>(data, data + len));
    return static_cast<int>(len);
  }
  int close() override { return step("close"); }
  const char* error_text() override { return "fake"; }

private:
  int step(const std::string& what) {
    recorder->add(what);
    // The failing call is matched by its whole text, so a baud rate failure needs "baud 250000"
    // and not just "baud".
    return recorder->fail_at == what ? -1 : 0;
  }
};
std::unique_ptr<FtdiPort> make_recording_port() { return std::make_unique<RecordingPort>(); }

struct OpenDmx : ::testing::Test {
  Recorder rec;
  void SetUp() override {
    reset_dmx_state();
    recorder = &rec;
    open_dmx_port_factory = make_recording_port;
  }
  void TearDown() override {
    // Closing comes first: it stops the output thread and logs a close, and both still need the
    // recorder.
    Close_A_specific_dmx_interface(DMX_KIND_ENTTEC_OPEN);
    open_dmx_port_factory = make_libftdi_port;
    recorder = nullptr;
    reset_dmx_state();
  }
  // Waits until the output thread has written `frames` frames.
  void wait_frames(size_t frames) {
    auto until = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < until) {
      size_t n = 0;
      // Only the 512-byte write marks a frame; the start code goes out as a separate one-byte
      // write and is not counted. On timeout the function just returns, so the caller's own checks
      // must notice missing frames.
      for (auto& c : rec.snapshot()) n += c.what == "write" && c.data.size() == 512;
      if (n >= frames) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};
} // namespace

TEST_F(OpenDmx, OpensThenSendsBreakMarkStartCodeAndSlots) {
  Open_USB_DMX driver;
  driver.settle_ms = 0;
  uint8_t levels[512];
  // The levels fall from 255 to 0 and start again, so index 0 holds 255 and index 255 holds 0, and
  // slots sent in the wrong order would show.
  for (int i = 0; i < 512; i++) levels[i] = static_cast<uint8_t>(255 - i % 256);
  // Handed over before the device opens, so even the first frame must carry these levels.
  driver.send_dmx_packet(levels);
  ASSERT_EQ(driver.open_dmx_devices(), 1);
  EXPECT_EQ(driver.open_dmx_devices(), 0); // already open
  wait_frames(2);
  driver.close_dmx_devices();
  auto calls = rec.snapshot();
  std::vector<std::string> opening;
  for (size_t i = 0; i < 7 && i < calls.size(); i++) opening.push_back(calls[i].what);
  EXPECT_EQ(opening, (std::vector<std::string>{"open 0403:6001", "reset", "baud 250000", "line 8N2", "no flow control",
                                               "clear rts", "purge"}));
  // Nothing may follow the close, which shows that the output thread had stopped by then.
  EXPECT_EQ(calls.back().what, "close");
  // Frames: break on, break off, the start code alone, then the 512 slots.
  size_t frames = 0;
  // The first seven entries are the set-up. The bound on i + 3 keeps the look-ahead inside the log
  // when the last frame was cut short by the close.
  for (size_t i = 7; i + 3 < calls.size(); i++) {
    if (calls[i].what != "break on") continue;
    ASSERT_EQ(calls[i + 1].what, "break off");
    ASSERT_EQ(calls[i + 2].what, "write");
    ASSERT_EQ(calls[i + 2].data, std::vector<uint8_t>{0});
    ASSERT_EQ(calls[i + 3].what, "write");
    ASSERT_EQ(calls[i + 3].data, bytes_of(levels, 512));
    // Lower bounds receivers need: break at least 100 us, mark after break at least 12 us.
    EXPECT_GE(calls[i + 1].at - calls[i].at, std::chrono::microseconds(100));
    EXPECT_GE(calls[i + 2].at - calls[i + 1].at, std::chrono::microseconds(12));
    frames++;
  }
  EXPECT_GE(frames, 2u);
}

TEST_F(OpenDmx, FailedSetUpReturnsItsCodeAndClosesTheDevice) {
  struct Case {
    const char* fail_at;
    int result;
  } cases[] = {{"reset", -1}, {"baud 250000", -2}, {"line 8N2", -3}, {"no flow control", -4}};
  for (const auto& c : cases) {
    // Drops the previous case's entries, so the last call checked below belongs to this driver.
    rec.clear();
    rec.fail_at = c.fail_at;
    Open_USB_DMX driver;
    driver.settle_ms = 0;
    EXPECT_EQ(driver.open_dmx_devices(), c.result) << c.fail_at;
    EXPECT_FALSE(driver.is_open());
    auto calls = rec.snapshot();
    EXPECT_EQ(calls.back().what, "close") << c.fail_at;
    for (auto& call : calls) EXPECT_NE(call.what, "write") << c.fail_at;
  }
}

TEST_F(OpenDmx, ManagerOpensFeedsAndReopens) {
  // Table index 1 is DMX slot 1. It lands in byte 0 of the 512-byte write, and index 512 lands in
  // byte 511.
  DmxBlock[1] = 11;
  DmxBlock[512] = 12;
  do_DMX_out[DMX_KIND_ENTTEC_OPEN] = true;
  Init_A_specific_dmx_interface(DMX_KIND_ENTTEC_OPEN);
  ASSERT_TRUE(index_init_dmx_ok[DMX_KIND_ENTTEC_OPEN]);
  EXPECT_STREQ(string_display_dmx_params, "Enttec Open Dmx return :1");
  // Slot 1 first: the opening's frame, then the tick's.
  const auto a_frame_holds = [&](uint8_t first, uint8_t second, uint8_t last) {
    // Earlier frames are dropped, so a match can only come from output made after this point.
    rec.clear();
    wait_frames(2); // the first may have been under way before the update
    bool seen = false;
    for (auto& c : rec.snapshot())
      if (c.what == "write" && c.data.size() == 512)
        seen |= c.data[0] == first && c.data[1] == second && c.data[511] == last;
    return seen;
  };
  EXPECT_TRUE(a_frame_holds(11, 0, 12));
  DmxBlock[2] = 77;
  SendData_to_interface();
  EXPECT_TRUE(a_frame_holds(11, 77, 12));

  SelectDmxDevice(DMX_KIND_ENTTEC_OPEN); // off
  EXPECT_STREQ(string_display_dmx_params, "Pointer Deleted");
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ENTTEC_OPEN]);
  // Taken after the close, when no thread adds entries any more, so any growth would come from the
  // next send.
  const size_t calls_at_close = rec.snapshot().size();
  EXPECT_EQ(rec.snapshot().back().what, "close");
  SendData_to_interface();
  EXPECT_EQ(rec.snapshot().size(), calls_at_close) << "a closed driver is handed nothing";
  SelectDmxDevice(DMX_KIND_ENTTEC_OPEN); // on again: a new driver opens the device again
  EXPECT_TRUE(index_init_dmx_ok[DMX_KIND_ENTTEC_OPEN]);
  // One open from the first start and one from switching back on.
  EXPECT_EQ(rec.opens, 2);
}

TEST_F(OpenDmx, NoDeviceThroughTheFakeAndThroughLibftdi) {
  rec.device_present = false;
  do_DMX_out[DMX_KIND_ENTTEC_OPEN] = true;
  Init_A_specific_dmx_interface(DMX_KIND_ENTTEC_OPEN);
  EXPECT_STREQ(string_display_dmx_params, "Impossible to open interface, is it PLUGGED ?");
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ENTTEC_OPEN]);

  open_dmx_port_factory = make_libftdi_port; // no FTDI chip on this machine
  Open_USB_DMX real;
  // The result is 0 both for no device and for a driver already open, so only 1 means that this
  // call opened it.
  EXPECT_EQ(real.open_dmx_devices(), 0);
  Init_A_specific_dmx_interface(DMX_KIND_ENTTEC_OPEN);
  EXPECT_STREQ(string_display_dmx_params, "Impossible to open interface, is it PLUGGED ?");
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ENTTEC_OPEN]);
  SendData_to_interface();
}
