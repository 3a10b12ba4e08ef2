/*
 * These tests run the console's USB Pro output and input against pseudo-terminals that stand in
 * for the widget. A test links a terminal's slave end into a scratch folder named by
 * enttec_pro_device_dir, lets the driver find and open it, then works the master end. Output is
 * checked by comparing what comes out of the master with DmxBlock, input by pushing framed bytes
 * into the master and polling until dmxIN changes. The driver keeps its state in globals, so the
 * fixture resets them around each test. Where both directions are used, output is detected first
 * and input gets the remaining link.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>

#include <chrono>
#include <thread>

#include "dmx/enttec_pro.h"
#include "dmx/interface_manager.h"
#include "dmx_test_util.h"

namespace {
// A fake DMX USB Pro widget: the master side of a pseudo-terminal whose slave the console
// finds under a by-id style name.
struct FakeWidget {
  // Both ends stay open for the life of the object. With the slave held here, a read of the master
  // after the console closes its port waits out the poll timeout instead of failing with a
  // hang-up. The destructor closes both, so a copy would close them twice; pass widgets by
  // reference.
  int master = -1, slave = -1;
  std::string slave_path;
  FakeWidget() {
    char name[256];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) abort();
    slave_path = name;
    termios t{};
    // Raw mode turns off echo, newline translation and control characters on the line. Without it
    // a 0x0a or 0x13 could be changed or swallowed, and bytes sent to the console could be echoed
    // back to the master.
    tcgetattr(master, &t);
    cfmakeraw(&t);
    tcsetattr(master, TCSANOW, &t);
  }
  ~FakeWidget() {
    close(master);
    close(slave);
  }
  void send(const std::vector<uint8_t>& bytes) const {
    size_t done = 0;
    // A write may take only part of a message, so the loop goes on from the first unsent byte.
    while (done < bytes.size()) {
      ssize_t n = write(master, bytes.data() + done, bytes.size() - done);
      if (n <= 0) abort();
      done += static_cast<size_t>(n);
    }
  }
  // Exactly n bytes from the console, or fewer when it stops sending for a second.
  std::vector<uint8_t> read_bytes(size_t n) const {
    std::vector<uint8_t> out;
    while (out.size() < n) {
      pollfd p{master, POLLIN, 0};
      // The one-second limit starts again with each chunk, so it bounds the silence between bytes
      // and not the whole read.
      if (poll(&p, 1, 1000) <= 0) break;
      uint8_t buf[1024];
      // Capping the read at what is still wanted leaves the bytes of a following frame for the
      // next call.
      ssize_t got = read(master, buf, std::min(sizeof buf, n - out.size()));
      if (got <= 0) break;
      out.insert(out.end(), buf, buf + got);
    }
    return out;
  }
};

// Frames data as start byte, label, length low byte, length high byte, data, end byte. For 514
// data bytes the length bytes are 2 and 2, and the message is 519 bytes long.
std::vector<uint8_t> message(uint8_t label, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> m;
  m.reserve(data.size() + 5);
  m = {0x7E, label, static_cast<uint8_t>(data.size() & 255), static_cast<uint8_t>(data.size() >> 8)};
  m.insert(m.end(), data.begin(), data.end());
  m.push_back(0xE7);
  return m;
}

struct EnttecPro : ::testing::Test {
  ScratchFolder folder;
  std::string ports;
  void SetUp() override {
    reset_dmx_state();
    ports = folder.path + "/by-id";
    ScratchFolder::mkdir_p(ports);
    snprintf(enttec_pro_device_dir, sizeof enttec_pro_device_dir, "%s", ports.c_str());
  }
  // Widgets are locals of the test body, so they are already gone when this runs. The search
  // folder and the skipped port are globals and must be put back, or the next test would inherit
  // them.
  void TearDown() override {
    Close_dmx_interface();
    if (enttec_pro_in_is_open()) Close_ProIn();
    Close_A_specific_dmx_interface(DMX_KIND_ENTTEC_PRO);
    snprintf(enttec_pro_device_dir, sizeof enttec_pro_device_dir, "/dev/serial/by-id");
    enttec_pro_skip_port[0] = 0;
    reset_dmx_state();
  }
  // The driver sees the link's path while the widget knows the terminal's own path, so status
  // texts are compared with the link. A name already used in the folder aborts the run.
  void link(const FakeWidget& w, const char* name) const {
    std::string l = ports + "/" + name;
    if (symlink(w.slave_path.c_str(), l.c_str()) != 0) abort();
  }
  // Runs the DMX-input tick until dmxIN changes or two seconds pass.
  bool input_arrives() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
      if (enttec_pro_take_input()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
};
} // namespace

TEST_F(EnttecPro, OutputFramesCarryTheWholeBufferAsLabelSix) {
  FakeWidget widget;
  link(widget, "usb-FTDI_DMX_USB_PRO_EN123-if00-port0");
  do_DMX_out[DMX_KIND_ENTTEC_PRO] = true;
  Init_A_specific_dmx_interface(DMX_KIND_ENTTEC_PRO);
  ASSERT_TRUE(index_init_dmx_ok[DMX_KIND_ENTTEC_PRO]) << string_display_dmx_params;
  EXPECT_EQ(std::string(string_display_dmx_params), "ENTTEC PRO Out is on : " + ports + "/usb-FTDI_DMX_USB_PRO_EN123-if00-port0");

  // Bytes a cooked terminal would change or eat: they must arrive as sent.
  const uint8_t tricky[] = {0x0a, 0x0d, 0x11, 0x13, 0x03, 0x7E, 0xE7, 0x00, 0xff, 0x7f};
  for (int i = 0; i < NB_CHANNEL_ROWS; i++) DmxBlock[i] = tricky[i % sizeof tricky];
  // The pattern put 0x0a here. Slot 0 leaves as the first data byte, the start code, and is set
  // back to 0.
  DmxBlock[0] = 0;
  // Each tick is read as exactly 519 bytes, so one byte too many or too few in a frame would shift
  // the next one and fail its checks.
  for (int tick = 0; tick < 3; tick++) {
    SendData_to_interface();
    auto frame = widget.read_bytes(4 + 514 + 1);
    ASSERT_EQ(frame.size(), 519u) << tick;
    EXPECT_EQ(frame[0], 0x7E);
    EXPECT_EQ(frame[1], 6);
    EXPECT_EQ(frame[2], 514 & 255);
    EXPECT_EQ(frame[3], 514 >> 8);
    EXPECT_EQ(std::vector<uint8_t>(frame.begin() + 4, frame.begin() + 518), bytes_of(DmxBlock, 514));
    EXPECT_EQ(frame[518], 0xE7);
  }
  Close_A_specific_dmx_interface(DMX_KIND_ENTTEC_PRO);
  EXPECT_STREQ(string_display_dmx_params, "ENTTEC PRO OUT : Closed...");
  SendData_to_interface(); // closed: nothing written
  EXPECT_TRUE(widget.read_bytes(1).empty());
}

TEST_F(EnttecPro, NoPortFound) {
  struct Case {
    bool folder_exists;
    const char* detect_status;
  } cases[] = {{true, "No ENTTEC PRO detected. "}, {false, "No VCOM drivers installed !"}};
  for (const auto& c : cases) {
    // The first case searches the empty folder made by SetUp; the second points to a path that
    // does not exist, which has its own status text.
    if (!c.folder_exists) snprintf(enttec_pro_device_dir, sizeof enttec_pro_device_dir, "%s/none", ports.c_str());
    EXPECT_EQ(Detect_EnttecProOut(), -1);
    EXPECT_STREQ(string_display_dmx_params, c.detect_status);
    EXPECT_FALSE(Open_EnttecProOut());
    EXPECT_STREQ(string_display_dmx_params, "Impossible to open ENTTEC PRO Out, is it PLUGGED ?");
    EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ENTTEC_PRO]);
    EXPECT_EQ(Enttec_Pro_SendData(6, DmxBlock, 514), -1);
  }
}

TEST_F(EnttecPro, ThePortOfAnotherLinkIsPassedOver) {
  FakeWidget arduino, pro;
  link(arduino, "usb-FTDI_A-if00-port0");
  link(pro, "usb-FTDI_B-if00-port0");
  // The port to skip is given by its terminal path and not by its link name, so a match depends on
  // where the link leads.
  snprintf(enttec_pro_skip_port, sizeof enttec_pro_skip_port, "%s", arduino.slave_path.c_str());
  EXPECT_EQ(Detect_EnttecProOut(), 1);
  EXPECT_EQ(std::string(DeviceName), ports + "/usb-FTDI_B-if00-port0");
  EXPECT_EQ(enttec_pro_out_port(), 1);
}

// The input widget sends received-DMX messages among others; only whole label-5 messages of
// at most 514 data bytes land in dmxIN, and each lands whole.
TEST_F(EnttecPro, InputKeepsWholeLabelFiveMessagesOnly) {
  FakeWidget out, in;
  link(out, "usb-FTDI_1-if00-port0");
  link(in, "usb-FTDI_2-if00-port0");
  Detect_EnttecProOut();
  Detect_EnttecProIn();
  EXPECT_EQ(std::string(string_display_dmx_params), "Founded Enttec Pro In :" + ports + "/usb-FTDI_2-if00-port0");
  EXPECT_EQ(vcom_inposition_is, 1);
  Open_ProIn();
  ASSERT_TRUE(enttec_pro_in_is_open()) << string_display_dmx_params;
  EXPECT_EQ(std::string(string_display_dmx_params), "Enttec Pro IN  " + ports + "/usb-FTDI_2-if00-port0 is now Open");

  std::vector<uint8_t> full(514);
  // The pattern restarts every 251 bytes and not every 256, so index 256 holds 5 and a frame
  // shifted by 256 bytes would not compare equal.
  for (int i = 0; i < 514; i++) full[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 251);
  full[0] = 0; // receive status
  full[1] = 0; // start code
  std::vector<uint8_t> other(514, 0x55);
  // One byte over the limit of 514.
  std::vector<uint8_t> too_long(515, 0x66);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool lands;
  } cases[] = {
      {"noise, then another label, then a full frame",
       [&] {
         std::vector<uint8_t> v = {0x00, 0x13, 0xE7};
         auto o = message(7, other);
         v.insert(v.end(), o.begin(), o.end());
         auto f = message(5, full);
         v.insert(v.end(), f.begin(), f.end());
         return v;
       }(),
       true},
      {"over-long frame", message(5, too_long), false},
      {"frame with a bad end byte", [&] {
         auto v = message(5, other);
         v.back() = 0x00;
         return v;
       }(), false},
  };
  for (const auto& c : cases) {
    // Wipes the previous case's frame, so old contents cannot pass for a new arrival.
    memset(dmxIN, 0xAA, sizeof dmxIN);
    in.send(c.bytes);
    if (c.lands) {
      ASSERT_TRUE(input_arrives()) << c.what;
      EXPECT_EQ(bytes_of(dmxIN, 514), full) << c.what;
    } else {
      // A good frame behind the bad one proves the bad one was read and dropped.
      std::vector<uint8_t> marker(514, 0x21);
      in.send(message(5, marker));
      ASSERT_TRUE(input_arrives()) << c.what;
      EXPECT_EQ(bytes_of(dmxIN, 514), marker) << c.what;
    }
  }

  // A short message changes only what it carries, and dmxIN is handed over whole.
  in.send(message(5, {0, 0, 9, 8, 7}));
  ASSERT_TRUE(input_arrives());
  // Five data bytes fill indexes 0 to 4. Index 5 keeps 0x21 from the last case's marker frame.
  EXPECT_EQ(dmxIN[2], 9);
  EXPECT_EQ(dmxIN[4], 7);
  EXPECT_EQ(dmxIN[5], 0x21);

  // The manager's DMX-input tick takes it; the Sunlite output, when wanted, takes precedence.
  in.send(message(5, std::vector<uint8_t>(514, 0x42)));
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (dmxIN[100] != 0x42 && std::chrono::steady_clock::now() < until) {
    Receive_DMX_IN();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(dmxIN[100], 0x42);

  do_DMX_out[DMX_KIND_SUNLITE] = true;
  in.send(message(5, std::vector<uint8_t>(514, 0x43)));
  // Gives the bytes time to reach the port, so an unchanged dmxIN comes from the Sunlite's
  // precedence and not from a late arrival.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Receive_DMX_IN();
  EXPECT_EQ(dmxIN[100], 0x42);
  do_DMX_out[DMX_KIND_SUNLITE] = false;

  Close_ProIn();
  EXPECT_FALSE(enttec_pro_in_is_open());
  EXPECT_EQ(std::string(string_display_dmx_params), "Enttec Pro IN " + ports + "/usb-FTDI_2-if00-port0 is now closed");
}

TEST_F(EnttecPro, InputNotFoundOrNotOpened) {
  FakeWidget out;
  link(out, "usb-FTDI_1-if00-port0");
  // The output takes the only link, which leaves none for the input.
  Detect_EnttecProOut();
  Detect_EnttecProIn();
  EXPECT_STREQ(string_display_dmx_params, "No VCOM for IN founded. ");
  DeviceNameIN[0] = 0;
  Open_ProIn();
  EXPECT_STREQ(string_display_dmx_params, "Impossible to open interface, is it PLUGGED ?");
  EXPECT_FALSE(enttec_pro_in_is_open());
}
