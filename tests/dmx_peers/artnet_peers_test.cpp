#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <sstream>

#include "dmx/artnet.h"
#include "dmx/artnet_packets.h"
#include "dmx/artnet_fixture.h"
#include "dmx/interface_manager.h"
#include "peers_util.h"

namespace {
using namespace std::chrono;

struct ArtnetPeers : ArtnetFixture {
  void SetUp() override {
    if (!enter_private_network()) GTEST_SKIP() << "needs a private network namespace (run as root)";
    ArtnetFixture::SetUp();
  }
  // The engine tick at 50 per second for `ticks` ticks, with the input tick and, once a
  // second, the housekeeping tick; change(t) updates the stage levels before each send.
  template <typename F> void run_ticks(int ticks, F change, int* tick_counter) {
    auto next = steady_clock::now();
    for (int i = 0; i < ticks; i++) {
      change(*tick_counter);
      SendData_to_interface();
      artnet_input_tick();
      if (++*tick_counter % 50 == 0) artnet_housekeeping_tick();
      next += milliseconds(20);
      std::this_thread::sleep_until(next);
    }
  }
};

struct Row {
  std::string src, srcport, opcode, protver, universe, length, malformed;
};

std::vector<Row> decode(const std::string& capture) {
  std::string out = run_output("tshark -n -r '" + capture +
                               "' -T fields -E separator=/t -E occurrence=f -e ip.src -e udp.srcport"
                               " -e artnet.header.opcode -e artnet.header.protver -e artnet.output.universe"
                               " -e artnet.output.length -e _ws.malformed 2>/dev/null");
  std::vector<Row> rows;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::string cell;
    std::istringstream cells(line);
    while (std::getline(cells, cell, '\t')) f.push_back(cell);
    f.resize(7);
    rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
  }
  return rows;
}
} // namespace

// A real run: open, a poll answered, levels changing every tick, then still levels refreshed.
// Every packet decodes cleanly, and the frame counts follow send-on-change and the refresh.
TEST_F(ArtnetPeers, EveryPacketSentDecodesCleanlyWithTheRightCounts) {
  if (!have_program("dumpcap") || !have_program("tshark")) GTEST_SKIP() << "tshark is not installed";
  std::string capture = folder.path + "/artnet.pcapng";
  std::string log = folder.path + "/dumpcap.log";
  Background dumpcap("exec dumpcap -q -i lo -f 'udp port 6454' -w '" + capture + "' 2>'" + log + "'");
  ASSERT_TRUE(eventually([&] { return folder.read("dumpcap.log").find("Capturing on") != std::string::npos; }))
      << folder.read("dumpcap.log");
  std::this_thread::sleep_for(milliseconds(1000)); // the filter is live a little after the message

  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.1");
  Univers = 5;
  allow_artnet_in = true;
  ASSERT_EQ(initialisation_serveur_artnet(), 0); // takes the console's own frames off the wire
  do_DMX_out[DMX_KIND_ARTNET] = true;
  Init_A_specific_dmx_interface(DMX_KIND_ARTNET); // ArtPoll + one ArtDmx
  ASSERT_TRUE(index_init_dmx_ok[DMX_KIND_ARTNET]);

  UdpPeer controller("127.0.0.9");
  uint8_t poll_packet[14];
  build_artpoll(poll_packet);
  controller.send_to("127.0.0.1", ARTNET_PORT, bytes_of(poll_packet, 14));

  int t = 0;
  run_ticks(100, [](int tick) { DmxBlock[1 + tick % 512] = static_cast<uint8_t>(tick + 1); }, &t); // 100 changes
  run_ticks(300, [](int) {}, &t); // six still seconds: two refreshes
  ASSERT_EQ(controller.receive(1000).size(), 240u);
  std::this_thread::sleep_for(milliseconds(300));
  dumpcap.stop(SIGINT);

  std::map<std::string, int> by_opcode;
  int console_frames = 0;
  auto rows = decode(capture);
  for (const Row& r : rows) {
    EXPECT_EQ(r.malformed, "") << r.opcode;
    by_opcode[r.opcode]++;
    if (r.opcode == "0x5000") {
      EXPECT_EQ(r.protver, "14");
      EXPECT_EQ(r.universe, "5");
      EXPECT_EQ(r.length, "512");
      console_frames++;
    }
    if (r.opcode == "0x2000") {
      EXPECT_EQ(r.protver, "14");
    }
  }
  EXPECT_EQ(by_opcode["0x2000"], 2); // ours at the open, the controller's
  EXPECT_EQ(by_opcode["0x2100"], 2); // our answers: to the controller, and to our own poll
  EXPECT_EQ(console_frames, 1 + 100 + 2);
}

namespace {
// An olad of its own, as its own user, with only its Art-Net plugin, on 127.0.0.1.
struct Olad {
  std::string dir;
  std::unique_ptr<Background> proc;
  explicit Olad(const std::string& parent) {
    dir = parent + "/ola";
    ScratchFolder::mkdir_p(dir);
    const char* off[] = {"dummy", "e131", "espnet", "ftdidmx", "gpio", "karate", "kinet", "milinst", "opendmx",
                         "openpixelcontrol", "osc", "pathport", "renard", "sandnet", "shownet", "spi", "stageprofi",
                         "uartdmx", "usbdmx", "usbserial"};
    for (const char* p : off) write("ola-" + std::string(p) + ".conf", "enabled = false\n");
    write("ola-artnet.conf",
          "enabled = true\nip = 127.0.0.1\nuse_loopback = true\nalways_broadcast = false\nuse_limited_broadcast = false\n");
    // OLA universe 1 goes out as Art-Net universe 1; Art-Net universe 2 comes in as OLA universe 2.
    write("ola-port.conf", "2-1-O-0 = 1\n2-1-I-0 = 2\n");
    std::string chown = "chmod 755 '" + parent + "' && chown -R olad '" + dir + "'";
    if (system(chown.c_str()) != 0) {}
    proc = std::make_unique<Background>("exec runuser -u olad -- olad -c '" + dir +
                                        "' --no-register-with-dns-sd >'" + parent + "/olad.log' 2>&1");
  }
  void write(const std::string& name, const std::string& text) const {
    FILE* f = fopen((dir + "/" + name).c_str(), "w");
    if (!f) return;
    fputs(text.c_str(), f);
    fclose(f);
  }
  bool ready() const {
    return eventually([] { return run_output("curl -s -m 1 'http://127.0.0.1:9090/get_dmx?u=2'").find("\"dmx\"") != std::string::npos; }, 10);
  }
  // The first levels OLA holds for a universe.
  static std::vector<int> levels(int universe) {
    std::string out = run_output("curl -s -m 1 'http://127.0.0.1:9090/get_dmx?u=" + std::to_string(universe) + "'");
    std::vector<int> v;
    size_t at = out.find('[');
    size_t end = out.find(']', at);
    if (at == std::string::npos || end == std::string::npos) return v;
    std::istringstream list(out.substr(at + 1, end - at - 1));
    std::string n;
    while (std::getline(list, n, ',')) v.push_back(atoi(n.c_str()));
    return v;
  }
};
} // namespace

TEST_F(ArtnetPeers, OlaReceivesTheConsolesUniverse) {
  if (!have_program("olad")) GTEST_SKIP() << "OLA is not installed";
  Olad ola(folder.path);
  ASSERT_TRUE(ola.ready()) << folder.read("olad.log");
  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.1");
  snprintf(IP_artnet_OUT, sizeof IP_artnet_OUT, "127.0.0.2"); // OLA ignores its own address
  Univers = 2;
  do_DMX_out[DMX_KIND_ARTNET] = true;
  Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
  ASSERT_TRUE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  DmxBlock[1] = 1;
  DmxBlock[2] = 2;
  DmxBlock[3] = 3;
  DmxBlock[512] = 255;
  SendData_to_interface();
  bool got = eventually([] {
    auto v = Olad::levels(2);
    return v.size() == 512 && v[0] == 1 && v[1] == 2 && v[2] == 3 && v[3] == 0 && v[511] == 255;
  });
  EXPECT_TRUE(got) << "OLA holds " << run_output("curl -s 'http://127.0.0.1:9090/get_dmx?u=2' | head -c 120");
}

TEST_F(ArtnetPeers, OlasArtDmxReachesTheConsolesInput) {
  if (!have_program("olad") || !have_program("ola_set_dmx")) GTEST_SKIP() << "OLA is not installed";
  Olad ola(folder.path);
  ASSERT_TRUE(ola.ready()) << folder.read("olad.log");
  snprintf(IP_artnet_IN, sizeof IP_artnet_IN, "127.0.0.2");
  allow_artnet_in = true;
  ASSERT_EQ(initialisation_serveur_artnet(), 0) << string_Last_Order;
  // OLA sends only to nodes that announced an output of its universe; on a loopback its polls
  // never reach a second address, so the node announces itself once, from 127.0.0.2.
  UdpPeer announcer("127.0.0.2");
  uint8_t reply[240];
  build_artpollreply(reply, 0x7F000002, ARTNET_PORT);
  reply[174] = 0x80; // port 0 outputs DMX
  reply[190] = 1;    // of Art-Net universe 1
  announcer.send_to("127.0.0.1", ARTNET_PORT, bytes_of(reply, 240));
  std::this_thread::sleep_for(milliseconds(300));

  ASSERT_EQ(system("ola_set_dmx -u 1 -d 10,20,30,40,50 >/dev/null 2>&1"), 0);
  bool got = eventually([] {
    artnet_input_tick();
    return ArtNet_16xUniverse_Receiving[5][1] == 50;
  });
  EXPECT_TRUE(got);
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[1][1], 10);
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[3][1], 30);
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[6][1], 0);
  EXPECT_EQ(incoming_universe, 1);
  for (int c = 1; c <= 512; c++) EXPECT_EQ(ArtNet_16xUniverse_Receiving[c][0], 0) << c;
}
