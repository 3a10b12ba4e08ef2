/*
 * These tests cover the layer that reads and saves the wanted outputs, opens and closes them, and
 * passes frames to and from them. Two tables indexed by kind carry the state: do_DMX_out says what
 * is wanted and index_init_dmx_ok what is open. The first group runs the real rows against a
 * scratch folder, a loopback UDP peer and library names that cannot serve. The second group swaps
 * entries of dmx_interfaces for recording rows and checks what the manager hands them. All of this
 * is global, so fixtures reset it before and after each test.
 */
#include <gtest/gtest.h>

#include "dmx/artnet.h"
#include "dmx/interface_manager.h"
#include "dmx_test_util.h"
#include "not_a_file.h"
#include "platform/net/datagram_socket.h"
#include "platform/net/udp.h"

namespace {
// The first line of the saved file, compared byte for byte. Its length is checked separately as
// 96, newline included, so a change to the text here has to match the writer and that count.
const char DMX_CONF_COMMENT[] =
    "#arguments: 1st line:  Unused / Art-Net / Enttec Open / Enttec Pro / Sunlite / Unused / Unused \n";

struct Manager : ::testing::Test {
  ScratchFolder folder;
  void SetUp() override {
    reset_dmx_state();
    // No real device may be touched: point the USB Pro search at an empty folder.
    snprintf(enttec_pro_device_dir, sizeof enttec_pro_device_dir, "%s/no-ports", folder.path.c_str());
    ScratchFolder::mkdir_p(enttec_pro_device_dir);
  }
  // Outputs are closed before the state is reset and the search folder goes back to its normal
  // path, so no later test starts with an output left open.
  void TearDown() override {
    Close_dmx_interface();
    reset_dmx_state();
    snprintf(enttec_pro_device_dir, sizeof enttec_pro_device_dir, "/dev/serial/by-id");
  }
};
} // namespace

TEST_F(Manager, ConfigFileByteForByte) {
  do_DMX_out[1] = true;
  Save_my_dmx_conf();
  EXPECT_EQ(folder.read("user/config_dmx.txt"), std::string(DMX_CONF_COMMENT) + "0 / 1 / 0 / 0 / 0 / 0 /\n");
  EXPECT_EQ(strlen(DMX_CONF_COMMENT), 96u);
  EXPECT_STREQ(string_Last_Order, ">>Saved DMX configuration");

  // Clearing the flag first means that a true value after the load can only have come from the
  // file.
  do_DMX_out[1] = false;
  EXPECT_EQ(load_dmx_conf(), 0);
  bool want[NB_DMX_KINDS] = {false, true, false, false, false, false};
  for (int k = 0; k < NB_DMX_KINDS; k++) EXPECT_EQ(do_DMX_out[k], want[k]) << k;
}

TEST_F(Manager, ConfigFileBadOrMissingLeavesEveryOutputOff) {
  struct Case {
    // A null pointer means no file at all, while an empty string makes a file with nothing in it.
    // Both must give result 1.
    const char* content; // nullptr: no file
    int result;
  } cases[] = {
      {nullptr, 1},
      {"", 1},
      {"#comment only\n", 1},
      {"#c\n1 / 1 / x / 1 / 1 / 1 /\n", 1},
      {"#c\n1 / 1 /\n", 1},
  };
  for (const auto& c : cases) {
    remove((folder.path + "/user/config_dmx.txt").c_str());
    if (c.content) folder.write("user/config_dmx.txt", c.content);
    // Every flag starts on, so the load has to clear them itself. In the row with an x the first
    // two values are valid, yet they must not stay on either.
    for (auto& f : do_DMX_out) f = true;
    EXPECT_EQ(load_dmx_conf(), c.result) << (c.content ? c.content : "(none)");
    for (int k = 0; k < NB_DMX_KINDS; k++) EXPECT_FALSE(do_DMX_out[k]) << k;
  }
  Init_dmx_interface(); // nothing wanted: nothing opened
  for (int k = 0; k < NB_DMX_KINDS; k++) EXPECT_FALSE(index_init_dmx_ok[k]);
}

// The DMX and Art-Net settings when their name is no file: a named pipe held start-up in its
// opening. Each is refused at once, read as a missing file (every output off, the universe kept),
// and the log gives its name and why.
TEST_F(Manager, SettingsThatAreNoFileAreRefusedAtOnce) {
  struct Reader {
    const char* file;
    int (*load)();
  } readers[] = {{"config_dmx.txt", load_dmx_conf}, {"config_artnet.txt", load_artnet_conf}};
  for (const Reader& r : readers)
    for (const NotAFile& k : not_files) {
      SCOPED_TRACE(std::string(r.file) + " as " + k.kind);
      const std::string path = folder.path + "/user/" + r.file;
      ASSERT_TRUE(make_not_a_file(path, k));
      // The read runs under a time limit, because opening a named pipe for reading blocks until a
      // writer appears. The lambda packs the result, the count of outputs on and the universe into
      // one string, which is compared after it returns.
      const auto said = returns_within(20, [&] {
        for (auto& f : do_DMX_out) f = true;
        Univers = 4;
        const int result = r.load();
        int on = 0;
        for (bool f : do_DMX_out) on += f;
        return std::to_string(result) + " / " + std::to_string(on) + " on / universe " + std::to_string(Univers);
      });
      ASSERT_TRUE(said) << "the read did not return";
      // The DMX load turns all six outputs off, so its count is 0. The Art-Net load must not touch
      // those flags, so the 6 set before it remain.
      EXPECT_EQ(*said, std::string("1 / ") + (r.load == load_dmx_conf ? "0" : "6") + " on / universe 4");
      // the program folder is the current one: the name is the one opened
      const std::string line = refused_line(std::string("user/") + r.file, k) + "\n";
      EXPECT_NE(folder.read("log_file.txt").find(line), std::string::npos) << folder.read("log_file.txt");
    }
}

TEST_F(Manager, SavedOnlyWhenWritten) {
  // The program folder now names a directory that was never made, so the file cannot be created
  // and the order line must say so.
  snprintf(mondirectory, sizeof mondirectory, "%s/missing-folder/", folder.path.c_str());
  Save_my_dmx_conf();
  EXPECT_STRNE(string_Last_Order, ">>Saved DMX configuration");
  EXPECT_STREQ(string_Last_Order, ">>DMX configuration NOT saved: cannot write user/config_dmx.txt");
}

TEST_F(Manager, StartOpensTheOutputsTheFileWants) {
  UdpPeer node("127.0.0.1");
  // The row wants kinds 1 and 3. Art-Net can open towards the loopback peer, while the USB Pro
  // finds an empty folder, so one failed output must not stop the other.
  folder.write("user/config_dmx.txt", std::string(DMX_CONF_COMMENT) + "0 / 1 / 0 / 1 / 0 / 0 /\n");
  ASSERT_EQ(load_dmx_conf(), 0);
  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.1");
  // The peer's own port is used, so the test does not depend on a fixed port being free.
  clientport_artnet = node.port;
  Init_dmx_interface();
  EXPECT_TRUE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ENTTEC_PRO]); // no port in the search folder
  EXPECT_STREQ(string_display_dmx_params, "Impossible to open ENTTEC PRO Out, is it PLUGGED ?");
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ENTTEC_OPEN]);
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_SUNLITE]);
  Close_dmx_interface();
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  EXPECT_STREQ(string_Last_Order, ">>Closed Art-Net Client");
}

TEST_F(Manager, SelectTogglesWantAndOpen) {
  UdpPeer node("127.0.0.1");
  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.1");
  clientport_artnet = node.port;
  SelectDmxDevice(DMX_KIND_ARTNET);
  EXPECT_TRUE(do_DMX_out[DMX_KIND_ARTNET]);
  EXPECT_TRUE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  // The same call switches off what the first one switched on, clearing both the wish and the open
  // mark.
  SelectDmxDevice(DMX_KIND_ARTNET);
  EXPECT_FALSE(do_DMX_out[DMX_KIND_ARTNET]);
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  // Valid kinds run from 0 to NB_DMX_KINDS - 1, so these are the nearest values outside on either
  // side.
  SelectDmxDevice(-1); // out of the table: nothing
  SelectDmxDevice(NB_DMX_KINDS);
  EXPECT_EQ(folder.read("user/config_dmx.txt"), ""); // only SAVE CFG writes the file
}

TEST_F(Manager, VendorLibraryMissingOrWithoutItsEntryPoint) {
  struct Case {
    const char* library;
    const char* status;
  } cases[] = {
      {"DasHard2006.dll", "Impossible to load sunlite DLL"},
      {"", "Impossible to load sunlite DLL"},
      {"libm.so.6", "Impossible to Get ProcAdress DASHARD"},
  };
  for (const auto& c : cases) {
    snprintf(sunlite_library_name, sizeof sunlite_library_name, "%s", c.library);
    SelectDmxDevice(DMX_KIND_SUNLITE);
    // A failed open leaves the output wanted. The next select therefore switches it off and does
    // not try to open it again.
    EXPECT_TRUE(do_DMX_out[DMX_KIND_SUNLITE]);
    EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_SUNLITE]) << c.library;
    EXPECT_STREQ(string_display_dmx_params, c.status) << c.library;
    SendData_to_interface(); // skipped, no call into a missing library
    Receive_DMX_IN();
    SelectDmxDevice(DMX_KIND_SUNLITE);
    SelectDmxDevice(DMX_KIND_SUNLITE); // off, on and off again
    SelectDmxDevice(DMX_KIND_SUNLITE);
    EXPECT_STREQ(string_display_dmx_params, ">>Sunlite closed");
  }
  snprintf(sunlite_library_name, sizeof sunlite_library_name, "DasHard2006.dll");
}

namespace {
// A row that records what the manager hands it.
struct Handed {
  // Fields start with values that a missing call would leave visible: marked_at_open is true, so
  // the check that it is false fails if open never ran.
  int opens = 0, closes = 0, sends = 0, receives = 0;
  bool open_answer = true;
  bool marked_at_open = true; // the kind's mark when open was called
  std::string address, local_address, enttec_pro_ports, sunlite_library;
  int port = 0, universe = 0, first_universe = 0, sent_universe = 0;
  bool broadcast = false;
  DatagramNetwork* network = nullptr;
  FtdiPortFactory ftdi_ports = nullptr;
  const uint8_t* first_block = nullptr;
  const uint8_t* sent_block = nullptr;
};
// The row functions take no context argument and capture nothing, so they record into globals,
// which the fixture resets for each test.
Handed handed;
int receive_kind = -1; // the row whose receive ran last

bool fake_open(const DmxOutputSettings& s, const DmxFrame& first) {
  handed.opens++;
  // Read during the call, since the manager sets the mark again once open has answered.
  handed.marked_at_open = index_init_dmx_ok[DMX_KIND_ARTNET];
  handed.address = s.artnet.address;
  handed.port = s.artnet.port;
  handed.broadcast = s.artnet.broadcast;
  handed.universe = s.artnet.universe;
  handed.local_address = s.artnet.local_address;
  handed.network = s.network;
  handed.ftdi_ports = s.ftdi_ports;
  handed.enttec_pro_ports = s.enttec_pro_ports;
  handed.sunlite_library = s.sunlite_library;
  // The pointer is kept and not the bytes, so a test can tell whether the manager passed DmxBlock
  // itself or another buffer.
  handed.first_block = first.block;
  handed.first_universe = first.universe;
  return handed.open_answer;
}
void fake_close() { handed.closes++; }
void fake_send(const DmxFrame& f) {
  handed.sends++;
  handed.sent_block = f.block;
  handed.sent_universe = f.universe;
}
// The entries are open, close, send and receive, in that order. This row has no receive, and the
// two input rows below have nothing else, so those must not be sent to or opened.
constexpr DmxInterface FAKE_ROW{fake_open, fake_close, fake_send, nullptr};
constexpr DmxInterface FAKE_PRO_IN{nullptr, nullptr, nullptr, [] { receive_kind = DMX_KIND_ENTTEC_PRO; }};
constexpr DmxInterface FAKE_SUNLITE_IN{nullptr, nullptr, nullptr, [] { receive_kind = DMX_KIND_SUNLITE; }};

struct ManagerRows : Manager {
  const DmxInterface* kept[NB_DMX_KINDS] = {};
  void SetUp() override {
    Manager::SetUp();
    for (int k = 0; k < NB_DMX_KINDS; k++) kept[k] = dmx_interfaces[k];
    handed = Handed{};
    receive_kind = -1;
  }
  void TearDown() override {
    // The real rows go back before Manager::TearDown closes the outputs, so that closing does not
    // run through a recording row.
    for (int k = 0; k < NB_DMX_KINDS; k++) dmx_interfaces[k] = kept[k];
    Manager::TearDown();
  }
};

// Only the address of this factory matters: the test checks that it reaches open unchanged, and
// the recording row never calls it.
std::unique_ptr<FtdiPort> no_port() { return nullptr; }
} // namespace

// The manager reads the tables and hands them to the row's open; the mark follows what open says.
TEST_F(ManagerRows, OpenIsHandedTheTablesAndTheMarkFollowsItsAnswer) {
  dmx_interfaces[DMX_KIND_ARTNET] = &FAKE_ROW;
  snprintf(ip_artnet, sizeof ip_artnet, "10.1.2.3");
  clientport_artnet = 7000;
  Univers = 9;
  snprintf(IP_artnet_OUT, sizeof IP_artnet_OUT, "127.0.0.2");
  snprintf(sunlite_library_name, sizeof sunlite_library_name, "libvendor.so");
  const FtdiPortFactory kept_ports = open_dmx_port_factory;
  open_dmx_port_factory = no_port;
  struct Case {
    int index_broadcast;
    bool broadcast;
  } cases[] = {{0, false}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    index_broadcast = c.index_broadcast;
    // Starts as already open, so the false mark recorded during open shows that the manager
    // cleared it first.
    index_init_dmx_ok[DMX_KIND_ARTNET] = true; // a re-open
    Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
    EXPECT_FALSE(handed.marked_at_open) << "opened with its mark cleared";
    EXPECT_TRUE(index_init_dmx_ok[DMX_KIND_ARTNET]);
    EXPECT_EQ(handed.address, "10.1.2.3");
    EXPECT_EQ(handed.port, 7000);
    EXPECT_EQ(handed.broadcast, c.broadcast) << c.index_broadcast;
    EXPECT_EQ(handed.universe, 9);
    EXPECT_EQ(handed.local_address, "127.0.0.2");
    EXPECT_EQ(handed.network, &system_udp());
    EXPECT_EQ(handed.ftdi_ports, no_port);
    EXPECT_EQ(handed.enttec_pro_ports, enttec_pro_device_dir);
    EXPECT_EQ(handed.sunlite_library, "libvendor.so");
    EXPECT_EQ(handed.first_block, DmxBlock);
    EXPECT_EQ(handed.first_universe, 9);
  }
  EXPECT_EQ(handed.opens, 3);
  open_dmx_port_factory = kept_ports;
  snprintf(sunlite_library_name, sizeof sunlite_library_name, "DasHard2006.dll");

  handed.open_answer = false;
  // The mark is still true from the last successful case, so ending false proves that the refusal
  // cleared it.
  Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ARTNET]) << "a refused open leaves the kind closed";
}

// The tick sends to a row only while it is wanted and open, with the universe of the moment.
TEST_F(ManagerRows, SendGoesToRowsWantedAndOpenAndCloseClearsTheMarkFirst) {
  dmx_interfaces[DMX_KIND_ARTNET] = &FAKE_ROW;
  struct Case {
    bool wanted, open;
    int sends;
  } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {true, true, 1}};
  // The four cases are every mix of wanted and open, and only the one with both set may send.
  for (const auto& c : cases) {
    handed.sends = 0;
    do_DMX_out[DMX_KIND_ARTNET] = c.wanted;
    index_init_dmx_ok[DMX_KIND_ARTNET] = c.open;
    Univers = 4;
    SendData_to_interface();
    EXPECT_EQ(handed.sends, c.sends) << c.wanted << c.open;
  }
  // Only the last case sent anything, so these values come from its tick.
  EXPECT_EQ(handed.sent_block, DmxBlock);
  EXPECT_EQ(handed.sent_universe, 4);
  // A buffer other than DmxBlock and a universe other than 4, so falling back on the tables would
  // show in both checks.
  const uint8_t own[NB_CHANNEL_ROWS] = {};
  SendData_to_interface(DmxFrame{own, 6}); // the frame the tick hands, not the tables'
  EXPECT_EQ(handed.sent_block, own);
  EXPECT_EQ(handed.sent_universe, 6);
  Close_A_specific_dmx_interface(DMX_KIND_ARTNET);
  EXPECT_EQ(handed.closes, 1);
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  do_DMX_out[DMX_KIND_ARTNET] = false;
}

// DMX input comes from the Sunlite row while that output is wanted, else from the USB Pro's.
TEST_F(ManagerRows, InputIsReadFromTheSunliteWhenWantedElseTheUsbPro) {
  dmx_interfaces[DMX_KIND_ENTTEC_PRO] = &FAKE_PRO_IN;
  dmx_interfaces[DMX_KIND_SUNLITE] = &FAKE_SUNLITE_IN;
  // With nothing wanted, the USB Pro row is still read: its input does not depend on its output
  // being on.
  Receive_DMX_IN();
  EXPECT_EQ(receive_kind, DMX_KIND_ENTTEC_PRO);
  // The Sunlite is wanted here but not marked open, so the choice of row follows the wish alone.
  do_DMX_out[DMX_KIND_SUNLITE] = true;
  Receive_DMX_IN();
  EXPECT_EQ(receive_kind, DMX_KIND_SUNLITE);
  do_DMX_out[DMX_KIND_SUNLITE] = false;
}
