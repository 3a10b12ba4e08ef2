// The Art-Net node on a recording network: the exact datagrams it sends for what it is handed
// and what it receives. Real sockets on loopback are in artnet_node_test.cpp.
#include <gtest/gtest.h>

#include <cerrno>

#include "dmx/artnet.h"
#include "dmx/artnet_packets.h"
#include "dmx/interface_manager.h"
#include "artnet_fixture.h"
#include "fake_network.h"

namespace {
constexpr uint32_t NODE = 0x0A000009; // 10.0.0.9: the fake network's node, nothing leaves

// The fake network outlives the fixture's closes.
struct NodeOnFake : ArtnetFixture {
  FakeNetwork net;
  DmxOutputSettings to(const char* address, int port = ARTNET_PORT) {
    DmxOutputSettings s;
    s.artnet.address = address;
    s.artnet.port = port;
    s.network = &net;
    return s;
  }
  // The Art-Net output opened by the manager on the fake network.
  bool open_output(const DmxOutputSettings& s) {
    do_DMX_out[DMX_KIND_ARTNET] = true;
    return dmx_open_output(DMX_KIND_ARTNET, s, DmxFrame{DmxBlock, s.artnet.universe});
  }
  // The input on every address of the fake network, port 6454.
  void open_input() {
    allow_artnet_in = true;
    ASSERT_EQ(artnet_open_input(artnet_input_settings(), net), 0) << string_Last_Order;
  }
  void input_ticks() {
    for (int i = 0; i < 20; i++)
      artnet_input_tick();
  }
};

std::vector<uint8_t> artpoll_bytes() {
  uint8_t p[ARTPOLL_SIZE];
  build_artpoll(p);
  return bytes_of(p, ARTPOLL_SIZE);
}

std::vector<uint8_t> artdmx_bytes(int universe, const uint8_t* block) {
  uint8_t p[ARTDMX_SIZE];
  build_artdmx(p, universe, &block[1]);
  return bytes_of(p, ARTDMX_SIZE);
}

} // namespace

TEST_F(NodeOnFake, OpeningTheOutputSendsPollThenTheUniverse) {
  struct Case {
    bool broadcast;
    const char* address;
    uint32_t dest;
    const char* dmx_status;
  } cases[] = {
      {false, "10.0.0.9", NODE, "ART-NET: Unicast to 10.0.0.9 Univ. 3"},
      {true, "10.255.255.255", 0x0AFFFFFF, "ART-NET: Broadcast to network 10.255.255.255 Univ. 3"},
  };
  for (const auto& c : cases) {
    net.sent.clear();
    DmxBlock[1] = 10;
    DmxBlock[512] = 99;
    DmxOutputSettings s = to(c.address, 6455);
    s.artnet.broadcast = c.broadcast;
    s.artnet.universe = 3;
    ASSERT_TRUE(open_output(s)) << string_Last_Order;
    EXPECT_FALSE(client_artnet_is_closed);
    char want[128];
    snprintf(want, sizeof want, ">>Init Art-net OK:  %s /port: 6455", c.address);
    EXPECT_STREQ(string_Last_Order, want);
    EXPECT_STREQ(string_display_dmx_params, c.dmx_status);
    ASSERT_EQ(net.open_sockets.size(), 1u);
    EXPECT_EQ(net.open_sockets[0]->broadcast, c.broadcast);
    EXPECT_FALSE(net.open_sockets[0]->bound) << "never bound to the destination";

    ASSERT_EQ(net.sent.size(), 2u);
    for (const auto& d : net.sent) {
      EXPECT_EQ(d.to_addr, c.dest);
      EXPECT_EQ(d.to_port, 6455);
      EXPECT_EQ(d.from_addr, 0u);
    }
    EXPECT_EQ(net.sent[0].bytes, artpoll_bytes());
    const std::vector<uint8_t> header = {'A',  'r', 't', '-', 'N', 'e', 't', 0, 0x00,
                                         0x50, 0,   14,  0,   0,   3,   0,   2, 0};
    const auto& frame = net.sent[1].bytes;
    ASSERT_EQ(frame.size(), 530u);
    EXPECT_EQ(std::vector<uint8_t>(frame.begin(), frame.begin() + 18), header);
    EXPECT_EQ(frame[18], 10);
    EXPECT_EQ(frame[529], 99);
    EXPECT_EQ(frame, artdmx_bytes(3, DmxBlock));
    Close_A_specific_dmx_interface(DMX_KIND_ARTNET);
    EXPECT_TRUE(net.open_sockets.empty()) << "the close closes the socket";
    EXPECT_STREQ(string_Last_Order, ">>Closed Art-Net Client");
  }
}

TEST_F(NodeOnFake, FailedOpensLeaveTheOutputClosed) {
  net.interfaces[0x0A000002] = 2; // 10.0.0.2 is this computer's
  struct Case {
    const char* address;
    const char* local;
    bool broadcast;
    int refuse_open, refuse_broadcast, refuse_bind;
    const char* status;
    const char* dmx_status;
  } cases[] = {
      {"", "", false, 0, 0, 0, ">>Art-Net: \"\" is not an IPv4 address", "ART-NET: no address"},
      {"192.168.1.", "", false, 0, 0, 0, ">>Art-Net: \"192.168.1.\" is not an IPv4 address",
       "ART-NET: no address"},
      {"10.0.0.9", "", false, EMFILE, 0, 0, ">>Art-Net: socket refused (Too many open files)",
       "ART-NET: no socket"},
      {"10.255.255.255", "", true, 0, EPERM, 0,
       ">>setsockopt (SO_BROADCAST) refused: Operation not permitted", "ART-NET: broadcast refused"},
      {"10.0.0.9", "10.0.0.2", false, 0, 0, EADDRNOTAVAIL,
       ">>Art-Net: cannot send from 10.0.0.2 (Cannot assign requested address)", "ART-NET: bind refused"},
  };
  for (const auto& c : cases) {
    reset_dmx_state();
    net.sent.clear();
    net.refuse_open = c.refuse_open;
    net.refuse_broadcast = c.refuse_broadcast;
    net.refuse_bind = c.refuse_bind;
    DmxOutputSettings s = to(c.address);
    s.artnet.local_address = c.local;
    s.artnet.broadcast = c.broadcast;
    EXPECT_FALSE(open_output(s)) << c.status;
    EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ARTNET]);
    EXPECT_TRUE(client_artnet_is_closed);
    EXPECT_STREQ(string_Last_Order, c.status);
    EXPECT_STREQ(string_display_dmx_params, c.dmx_status);
    EXPECT_TRUE(net.open_sockets.empty()) << "a refused socket is closed again: " << c.status;
    artnet_dmx_sender().send(DmxFrame{DmxBlock, Univers}); // a closed output sends nothing and says nothing
    SendData_to_interface();
    EXPECT_TRUE(net.sent.empty()) << c.status;
    EXPECT_STREQ(string_Last_Order, c.status);
  }
}

TEST_F(NodeOnFake, OutputSendsFromTheChosenLocalAddressOnlyWhenItIsThisComputers) {
  net.interfaces[0x0A000002] = 2;
  struct Case {
    const char* local;
    bool bound;
  } cases[] = {{"", false}, {"10.0.0.2", true}, {"10.254.254.254", false}, {"not-an-address", false}};
  for (const auto& c : cases) {
    DmxOutputSettings s = to("10.0.0.9");
    s.artnet.local_address = c.local;
    ASSERT_TRUE(open_output(s)) << c.local;
    ASSERT_EQ(net.open_sockets.size(), 1u);
    EXPECT_EQ(net.open_sockets[0]->bound, c.bound) << c.local;
    if (c.bound) {
      EXPECT_EQ(net.open_sockets[0]->bound_addr, 0x0A000002u);
      EXPECT_EQ(net.open_sockets[0]->bound_port, 0) << "any port: the destination's stays free";
    }
    Close_A_specific_dmx_interface(DMX_KIND_ARTNET);
  }
}

TEST_F(NodeOnFake, SendsOnChangeAndRefreshesEveryThirdSecond) {
  ASSERT_TRUE(open_output(to("10.0.0.9")));
  net.sent.clear();
  for (int i = 0; i < 10; i++)
    SendData_to_interface(); // nothing changed, all at 0
  EXPECT_TRUE(net.sent.empty());

  DmxBlock[512] = 1; // slot 512 alone is sent at the next tick
  SendData_to_interface();
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0].bytes, artdmx_bytes(0, DmxBlock));
  EXPECT_EQ(net.sent[0].bytes[529], 1);
  SendData_to_interface();
  EXPECT_EQ(net.sent.size(), 1u);

  Univers = 7; // the universe is the table's at each tick, with no re-open
  DmxBlock[2] = 2;
  SendData_to_interface();
  ASSERT_EQ(net.sent.size(), 2u);
  EXPECT_EQ(net.sent[1].bytes, artdmx_bytes(7, DmxBlock));
  Univers = 0;
  DmxBlock[2] = 0;
  SendData_to_interface();
  net.sent.clear();

  for (int second = 0; second < 6; second++) { // two refreshes in six seconds
    artnet_housekeeping_tick();
    SendData_to_interface();
  }
  EXPECT_EQ(net.sent.size(), 2u);

  DmxBlock[512] = 0; // a blackout is refreshed too
  SendData_to_interface();
  EXPECT_EQ(net.sent.size(), 3u);
  net.sent.clear();
  for (int second = 0; second < 3; second++) {
    artnet_housekeeping_tick();
    SendData_to_interface();
  }
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0].bytes, artdmx_bytes(0, DmxBlock));
}

// The Art-Net row builds the frame it is handed in a packet of its own: the bytes sent are that
// frame's, whatever DmxBlock and Univers hold; each sender keeps its own record of what it sent.
TEST_F(NodeOnFake, TheRowSendsTheFrameItIsHanded) {
  ASSERT_TRUE(open_output(to("10.0.0.9")));
  net.sent.clear();
  uint8_t levels[NB_CHANNEL_ROWS] = {};
  levels[1] = 1;
  levels[256] = 128;
  levels[512] = 255;
  levels[513] = 7; // the spare entry is never sent
  DmxBlock[1] = 99;
  Univers = 2;
  const DmxFrame frame{levels, 5};
  dmx_interfaces[DMX_KIND_ARTNET]->send(frame);
  ASSERT_EQ(net.sent.size(), 1u);
  const std::vector<uint8_t> header = {'A', 'r', 't', '-', 'N', 'e', 't', 0, 0x00, 0x50, 0, 14, 0, 0, 5, 0, 2, 0};
  const auto& bytes = net.sent[0].bytes;
  ASSERT_EQ(bytes.size(), 530u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 18), header);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 18, bytes.end()), bytes_of(&levels[1], 512));
  EXPECT_EQ(DmxBlock[1], 99);
  dmx_interfaces[DMX_KIND_ARTNET]->send(frame); // unchanged: nothing
  EXPECT_EQ(net.sent.size(), 1u);

  // A sender of the test's own has sent nothing yet: it sends what the row's would not.
  ArtnetDmxSender own;
  own.send_on_change(frame);
  ASSERT_EQ(net.sent.size(), 2u);
  EXPECT_EQ(net.sent[1].bytes, bytes);
  own.send_on_change(frame);
  EXPECT_EQ(net.sent.size(), 2u);
  own.refresh();
  own.send_on_change(frame);
  EXPECT_EQ(net.sent.size(), 3u);
  dmx_interfaces[DMX_KIND_ARTNET]->send(frame); // the row's refresh is its own
  EXPECT_EQ(net.sent.size(), 3u);
}

TEST_F(NodeOnFake, ReceivedArtDmxChangesOnlyTheSlotsItCarries) {
  open_input();
  ASSERT_TRUE(net.arrive(0x7F000001, ARTNET_PORT, artdmx(3, 512, 200)));
  input_ticks();
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[1][3], 200);
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[512][3], 200);
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[1][2], 0);
  EXPECT_TRUE(index_do_light_diode_artnet);
  EXPECT_EQ(incoming_universe, 3);

  net.arrive(0x7F000001, ARTNET_PORT, artdmx(3, 24, 7));
  input_ticks();
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[24][3], 7);
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[25][3], 200);
  EXPECT_TRUE(net.sent.empty());
}

// A table of bad datagrams: none changes a received level, none is answered, none crashes.
TEST_F(NodeOnFake, MalformedDatagramsChangeNothing) {
  open_input();
  auto good = artdmx(1, 512, 9);
  auto edit = [&](size_t at, uint8_t b, size_t len = 530) {
    auto v = good;
    v[at] = b;
    v.resize(len);
    return v;
  };
  std::vector<std::vector<uint8_t>> cases = {
      {},
      {'A', 'r', 't'},
      edit(0, 'a'),                                           // wrong ID
      edit(7, ' '),                                           // ID not ended by a zero
      edit(9, 0x99),                                          // unknown opcode
      edit(8, 0x01),                                          // unknown opcode (low byte)
      edit(14, 17),                                           // universe out of range
      edit(15, 1),                                            // universe 257
      edit(17, 0x01),                                         // Length 513, beyond 512
      std::vector<uint8_t>(good.begin(), good.begin() + 100), // Length 512, 82 slots there
      edit(16, 0, 530),                                       // Length 0
  };
  auto odd = edit(16, 0);
  odd[17] = 25;
  cases.push_back(odd);
  auto cut_header = good;
  cut_header.resize(15);
  cases.push_back(cut_header);
  for (const auto& c : cases)
    net.arrive(0x7F000001, ARTNET_PORT, c);
  input_ticks();
  for (int u = 0; u < ARTNET_UNIVERSES_IN; u++)
    for (int ch = 0; ch < NB_CHANNEL_ROWS; ch++)
      ASSERT_EQ(ArtNet_16xUniverse_Receiving[ch][u], 0) << ch << "/" << u;
  EXPECT_FALSE(index_do_light_diode_artnet);
  EXPECT_TRUE(net.sent.empty());
}

// The reply to a poll: exact bytes, to the poller, on the input socket, with the address and
// port the tables hold at the moment it answers.
TEST_F(NodeOnFake, AnswersAPollWithTheAddressAndPortOfTheMoment) {
  net.interfaces[0x0A000002] = 2;
  struct Case {
    const char* in_address;
    const char* out_address;
    int out_port;
    uint32_t reply_ip;
    uint32_t from; // the source address asked for
  } cases[] = {
      {"", "", 6454, 0x7F000001, 0x7F000001},         // the address the poll came in on
      {"", "10.0.0.2", 7000, 0x0A000002, 0x7F000001}, // the chosen output address
      {"10.0.0.2", "", 6454, 0x0A000002, 0},          // bound to the chosen input: sends from it
      {"10.0.0.2", "127.0.0.1", 6454, 0x0A000002, 0}, // the input's before the output's
  };
  for (const auto& c : cases) {
    net.sent.clear();
    snprintf(IP_artnet_IN, sizeof IP_artnet_IN, "%s", c.in_address);
    IP_artnet_OUT[0] = 0;
    clientport_artnet = ARTNET_PORT;
    open_input();
    snprintf(IP_artnet_OUT, sizeof IP_artnet_OUT, "%s", c.out_address); // changed after the open
    clientport_artnet = c.out_port;
    const uint32_t local = c.in_address[0] ? 0x0A000002 : 0x7F000001;
    ASSERT_TRUE(net.arrive(c.in_address[0] ? local : 0, ARTNET_PORT, artpoll_bytes(), 0x7F000003, 6454,
                           c.in_address[0] ? 2 : 1));
    input_ticks();
    ASSERT_EQ(net.sent.size(), 1u) << c.in_address << "|" << c.out_address;
    const SentDatagram& d = net.sent[0];
    EXPECT_EQ(d.socket, net.open_sockets[0]->number) << "sent on the input socket";
    EXPECT_EQ(d.to_addr, 0x7F000003u);
    EXPECT_EQ(d.to_port, 6454);
    EXPECT_EQ(d.from_addr, c.from) << c.in_address << "|" << c.out_address;
    uint8_t want[ARTPOLLREPLY_SIZE];
    build_artpollreply(want, c.reply_ip, c.out_port);
    EXPECT_EQ(d.bytes, bytes_of(want, ARTPOLLREPLY_SIZE)) << c.in_address << "|" << c.out_address;
    EXPECT_STREQ(string_Last_Order, ">>Polled !");
    fermeture_serveur_artnet();
  }
}

// Bound to one address, the input also takes its interface's broadcasts, and keeps only what
// arrives on that interface.
TEST_F(NodeOnFake, InputOnAChosenAddressTakesItsBroadcastsAndOnlyItsInterface) {
  net.interfaces[0x0A000002] = 2;
  net.broadcasts[0x0A000002] = 0x0AFFFFFF;
  snprintf(IP_artnet_IN, sizeof IP_artnet_IN, "10.0.0.2");
  open_input();
  ASSERT_EQ(net.open_sockets.size(), 3u);
  EXPECT_NE(net.bound_to(0x0A000002, ARTNET_PORT), nullptr);
  EXPECT_NE(net.bound_to(0x0AFFFFFF, ARTNET_PORT), nullptr);
  EXPECT_NE(net.bound_to(0xFFFFFFFF, ARTNET_PORT), nullptr);
  net.arrive(0x0AFFFFFF, ARTNET_PORT, artdmx(1, 2, 11), 0x0A000007, 6454, 2);
  net.arrive(0xFFFFFFFF, ARTNET_PORT, artdmx(2, 2, 22), 0x0A000007, 6454, 2);
  net.arrive(0x0A000002, ARTNET_PORT, artdmx(3, 2, 33), 0x0A000007, 6454, 1); // another interface's
  input_ticks();
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[1][1], 11);
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[1][2], 22);
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[1][3], 0);
  fermeture_serveur_artnet();
  EXPECT_TRUE(net.open_sockets.empty());
  EXPECT_FALSE(artnet_serveur_is_initialized);
}
