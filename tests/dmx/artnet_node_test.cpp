// The Art-Net node on real sockets: loopback, a network namespace of its own, what the system
// refuses. Its logic on a recording network is in artnet_node_fake_test.cpp.
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <net/if.h>
#include <net/route.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <cstddef>
#include <functional>
#include <string>

#include "dmx/artnet.h"
#include "dmx/artnet_packets.h"
#include "dmx/interface_manager.h"
#include "artnet_fixture.h"
#include "platform/net/udp.h"

namespace {
struct ArtnetNode : ArtnetFixture {
  // Art-Net output on, unicast to the peer.
  void open_output_to(const UdpPeer& peer) {
    udp_format_ipv4(peer.addr, ip_artnet, sizeof ip_artnet);
    clientport_artnet = peer.port;
    do_DMX_out[DMX_KIND_ARTNET] = true;
    Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
  }
  // Input on, on a port of its own.
  void open_input() {
    serveurport_artnet = free_udp_port();
    allow_artnet_in = true;
    ASSERT_EQ(initialisation_serveur_artnet(), 0) << string_Last_Order;
  }
  // Lets the fast input tick read until nothing waits.
  void input_ticks() {
    for (int i = 0; i < 200; i++) {
      poll(nullptr, 0, 1);
      artnet_input_tick();
      if (receiving_bytes == 0 && i > 5) return;
    }
  }
};

// From now on, in this (child) process, every call of that system call fails with err.
bool refuse_every_call(int call, int err) {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(err) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog prog{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
}

struct ChildResult {
  int exit_status = -1; // -1 when it did not end by itself
  std::string said;     // what body returned
};
// Runs body in a forked child (whose filters and namespaces the test keeps to itself); body may
// end it early with _exit(code) when it cannot set itself up.
ChildResult in_child(const std::function<std::string()>& body) {
  ChildResult r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  pid_t child = fork();
  if (child < 0) return r;
  if (child == 0) {
    close(fds[0]);
    const std::string out = body();
    if (write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(100);
    _exit(0);
  }
  close(fds[1]);
  char buf[1024];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.said.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) r.exit_status = WEXITSTATUS(status);
  return r;
}

} // namespace

// The output socket must not hold the destination's port: a receiver on this computer binds it.
TEST_F(ArtnetNode, OutputLeavesTheDestinationPortFree) {
  int port = free_udp_port();
  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.1");
  clientport_artnet = port;
  do_DMX_out[DMX_KIND_ARTNET] = true;
  Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
  ASSERT_TRUE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  UdpPeer receiver("127.0.0.1", port); // no address reuse: fails if the console holds it
  ASSERT_GE(receiver.fd, 0);
  DmxBlock[5] = 5;
  SendData_to_interface();
  auto frame = receiver.receive();
  ASSERT_EQ(frame.size(), 530u);
  EXPECT_EQ(frame[18 + 4], 5);
}

TEST_F(ArtnetNode, OutputSendsFromTheChosenLocalAddress) {
  UdpPeer node("127.0.0.1");
  snprintf(IP_artnet_OUT, sizeof IP_artnet_OUT, "127.0.0.2");
  open_output_to(node);
  uint32_t from = 0;
  ASSERT_EQ(node.receive(1000, &from).size(), 14u);
  EXPECT_EQ(from, 0x7F000002u);
}

// The system refuses the broadcast option (here a seccomp filter refuses every socket option,
// in a child process): the console goes on, says so, and the output stays closed. The
// destination is a unicast loopback address, so nothing could be broadcast either way.
TEST_F(ArtnetNode, RefusedBroadcastOptionDoesNotEndTheProgram) {
  ChildResult r = in_child([] {
    if (!refuse_every_call(__NR_setsockopt, EPERM)) _exit(3);
    index_broadcast = 1;
    snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.1");
    clientport_artnet = free_udp_port();
    do_DMX_out[DMX_KIND_ARTNET] = true;
    Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
    return std::string(index_init_dmx_ok[DMX_KIND_ARTNET] ? "1" : "0") + "|" + string_Last_Order + "|" +
           string_display_dmx_params;
  });
  ASSERT_EQ(r.exit_status, 0) << "the child ended (or could not filter) with " << r.exit_status;
  EXPECT_EQ(r.said, "0|>>setsockopt (SO_BROADCAST) refused: Operation not permitted|ART-NET: broadcast refused");
}

// In this process's network namespace: its loopback up; a host route to addr through it added
// or removed. False when refused.
bool bring_loopback_up() {
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  ifreq lo{};
  snprintf(lo.ifr_name, sizeof lo.ifr_name, "lo");
  bool ok = ioctl(s, SIOCGIFFLAGS, &lo) == 0;
  lo.ifr_flags = static_cast<short>(lo.ifr_flags | IFF_UP);
  ok = ok && ioctl(s, SIOCSIFFLAGS, &lo) == 0;
  close(s);
  return ok;
}
bool route_through_loopback(uint32_t addr, bool add) {
  rtentry rt{};
  auto set = [](sockaddr& sa, uint32_t a) {
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(a);
    memcpy(&sa, &in, sizeof in);
  };
  set(rt.rt_dst, addr);
  set(rt.rt_genmask, 0xFFFFFFFFu);
  rt.rt_flags = RTF_UP | RTF_HOST;
  char lo[] = "lo";
  rt.rt_dev = lo;
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  const bool ok = ioctl(s, add ? SIOCADDRT : SIOCDELRT, &rt) == 0;
  close(s);
  return ok;
}

// Frames that cannot leave, in a child with a network of its own, where nothing leaves: first
// to a destination with no route (every send refused), then with its route coming and going
// faster than a second, then with the route for good (the frames leave, to be dropped on the
// loopback), then with every send refused as a full buffer would (a seccomp filter). The loss is
// told once with its reason and the return once, when frames have left for a second of ticks,
// whatever the number of frames.
TEST_F(ArtnetNode, FramesThatCannotLeaveAreToldOnceAndTheirReturnOnce) {
  ChildResult r = in_child([] {
    if (unshare(CLONE_NEWNET) != 0) _exit(3);
    if (!bring_loopback_up()) _exit(4);
    std::string out;
    auto frames = [](int n) {
      for (int i = 0; i < n; i++) {
        actual_time++; // one engine tick a frame
        DmxBlock[1] = static_cast<uint8_t>(i);
        artnet_dmx_sender().send(DmxFrame{DmxBlock, Univers});
      }
    };
    auto said = [&] { out += std::string(string_Last_Order) + '\n'; };
    const uint32_t unroutable = 0x0AFFFF01; // 10.255.255.1
    udp_format_ipv4(unroutable, ip_artnet, sizeof ip_artnet);
    clientport_artnet = 6454;
    do_DMX_out[DMX_KIND_ARTNET] = true;
    Init_A_specific_dmx_interface(DMX_KIND_ARTNET); // its poll is refused already
    frames(60);
    said();
    for (int flap = 0; flap < 20; flap++) {
      if (!route_through_loopback(unroutable, true)) _exit(5);
      frames(5);
      if (!route_through_loopback(unroutable, false)) _exit(5);
      frames(1);
    }
    said();
    if (!route_through_loopback(unroutable, true)) _exit(5);
    frames(60);
    said();

    if (!refuse_every_call(__NR_sendmsg, EAGAIN)) _exit(6);
    frames(60);
    said();
    return out;
  });
  if (r.exit_status == 3) GTEST_SKIP() << "no network namespace of its own here";
  ASSERT_EQ(r.exit_status, 0) << "the child ended with " << r.exit_status;

  const std::string unreachable = ">>Art-Net: frames to 10.255.255.1 /port: 6454 are lost: Network is unreachable";
  // lost: the open's poll and universe, then 80 frames
  const std::string back = ">>Art-Net: frames reach 10.255.255.1 /port: 6454 again (82 lost)";
  const std::string full = ">>Art-Net: frames to 10.255.255.1 /port: 6454 are lost: Resource temporarily unavailable";
  EXPECT_EQ(r.said, unreachable + "\n" + unreachable + "\n" + back + "\n" + full + "\n");
  const std::string log = folder.read("log_file.txt");
  auto count = [&](const std::string& line) {
    int n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) n++;
    return n;
  };
  for (const std::string& line : {unreachable, back, full}) EXPECT_EQ(count(line), 1) << line << "\nin:\n" << log;
  EXPECT_EQ(count("Art-Net: frames"), 3) << log;
}

// No socket to be had (every descriptor taken): the open says so and the output stays closed.
TEST_F(ArtnetNode, NoSocketLeavesTheOutputClosed) {
  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.1");
  do_DMX_out[DMX_KIND_ARTNET] = true;
  rlimit old{};
  getrlimit(RLIMIT_NOFILE, &old);
  rlimit none = old;
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
  setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_FALSE(index_init_dmx_ok[DMX_KIND_ARTNET]);
  EXPECT_TRUE(client_artnet_is_closed);
  EXPECT_STREQ(string_Last_Order, ">>Art-Net: socket refused (Too many open files)");
  EXPECT_STREQ(string_display_dmx_params, "ART-NET: no socket");
  SendData_to_interface(); // skipped
}

// Output and input on this computer: our own frames come back to the input port; they are not
// a peer's universe (and must not light the input as if one were sending).
TEST_F(ArtnetNode, OwnOutputComingBackIsNotTakenAsInput) {
  open_input();
  udp_format_ipv4(0x7f000001, ip_artnet, sizeof ip_artnet);
  clientport_artnet = serveurport_artnet;
  Univers = 2;
  DmxBlock[1] = 77;
  do_DMX_out[DMX_KIND_ARTNET] = true;
  Init_A_specific_dmx_interface(DMX_KIND_ARTNET); // sends its poll, then the universe
  artnet_dmx_sender().send(DmxFrame{DmxBlock, Univers});
  input_ticks();
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[1][2], 0);
  EXPECT_FALSE(index_do_light_diode_artnet);

  UdpPeer peer("127.0.0.1");
  peer.send_to("127.0.0.1", serveurport_artnet, artdmx(2, 2, 55));
  input_ticks();
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[1][2], 55) << "a peer on this computer is still heard";
  EXPECT_TRUE(index_do_light_diode_artnet);
}

TEST_F(ArtnetNode, AnswersAPollAtThePollersAddressWithItsOwnAddress) {
  struct Case {
    const char* in_address;
    uint32_t reply_ip;
  } cases[] = {{"", 0x7F000001}, {"127.0.0.1", 0x7F000001}};
  for (const auto& c : cases) {
    snprintf(IP_artnet_IN, sizeof IP_artnet_IN, "%s", c.in_address);
    open_input();
    UdpPeer poller("127.0.0.3");
    uint8_t poll_packet[14];
    build_artpoll(poll_packet);
    poller.send_to("127.0.0.1", serveurport_artnet, bytes_of(poll_packet, 14));
    input_ticks();
    uint32_t from = 0;
    auto reply = poller.receive(1000, &from);
    ASSERT_EQ(reply.size(), 240u) << c.in_address;
    EXPECT_EQ(parse_artnet(reply.data(), 240).kind, ArtnetKind::PollReply);
    uint32_t ip = (uint32_t(reply[10]) << 24) | (reply[11] << 16) | (reply[12] << 8) | reply[13];
    EXPECT_EQ(ip, c.reply_ip) << c.in_address;
    EXPECT_EQ(from, 0x7F000001u); // sent from the address the poll came in on
    EXPECT_STREQ(string_Last_Order, ">>Polled !");
    fermeture_serveur_artnet();
  }
}

// Another node of this computer holds the same port on every address: unicast to the chosen
// address still comes to the console, and unicast to the other node's address stays its own.
TEST_F(ArtnetNode, SharesThePortWithAnotherNode) {
  snprintf(IP_artnet_IN, sizeof IP_artnet_IN, "127.0.0.2");
  open_input();
  int other = socket(AF_INET, SOCK_DGRAM, 0);
  int on = 1;
  setsockopt(other, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in any{};
  any.sin_family = AF_INET;
  any.sin_port = htons(static_cast<uint16_t>(serveurport_artnet));
  ASSERT_EQ(bind(other, reinterpret_cast<sockaddr*>(&any), sizeof any), 0); // bound after us
  UdpPeer sender("127.0.0.7");
  sender.send_to("127.0.0.2", serveurport_artnet, artdmx(4, 2, 33));
  sender.send_to("127.0.0.1", serveurport_artnet, artdmx(5, 2, 44));
  input_ticks();
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[1][4], 33);
  EXPECT_EQ(ArtNet_16xUniverse_Receiving[1][5], 0);
  uint8_t buf[600];
  pollfd p{other, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 1000), 1);
  ssize_t n = recv(other, buf, sizeof buf, 0);
  ASSERT_EQ(n, 20);
  EXPECT_EQ(buf[14], 5);
  close(other);
}

TEST_F(ArtnetNode, InputRefusesAnAddressThatIsNotThisComputers) {
  snprintf(IP_artnet_IN, sizeof IP_artnet_IN, "10.254.254.253");
  serveurport_artnet = free_udp_port();
  EXPECT_EQ(initialisation_serveur_artnet(), -1);
  EXPECT_FALSE(artnet_serveur_is_initialized);
  EXPECT_STREQ(string_Last_Order, ">>Art-Net Server: 10.254.254.253 is not an address of this computer");
}

TEST_F(ArtnetNode, PollListsEachNodeThatAnswers) {
  open_input();
  UdpPeer console_side("127.0.0.1");
  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.1");
  clientport_artnet = console_side.port; // our own ArtPoll lands here, not at the input
  do_DMX_out[DMX_KIND_ARTNET] = true;
  Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
  const auto started = std::chrono::steady_clock::now();
  artnet_start_poll(started);
  EXPECT_TRUE(index_art_polling);
  EXPECT_EQ(count_artopoll_received, 0);

  const char* names[] = {"NodeA", "NodeB", "A-very-long-name-that-runs-over"};
  UdpPeer nodes[3] = {UdpPeer("127.0.0.4"), UdpPeer("127.0.0.5"), UdpPeer("127.0.0.6")};
  for (int i = 0; i < 3; i++) {
    uint8_t reply[240];
    build_artpollreply(reply, 0x7F000004 + i, 6454);
    memset(reply + 26, 0, 18);
    memcpy(reply + 26, names[i], std::min<size_t>(strlen(names[i]), 18)); // the third fills all 18
    reply[17] = static_cast<uint8_t>(20 + i);
    reply[19] = static_cast<uint8_t>(i);
    nodes[i].send_to("127.0.0.1", serveurport_artnet, bytes_of(reply, 240));
  }
  for (int i = 0; i < 100 && count_artopoll_received < 3; i++) {
    poll(nullptr, 0, 2);
    artnet_poll_receive();
  }
  EXPECT_EQ(count_artopoll_received, 3);
  EXPECT_STREQ(PollReplyIs[1], "-/IP 127  . 0 . 0 . 4  / NodeA / SubNet 0 / v.  0 . 20");
  EXPECT_STREQ(PollReplyIs[2], "-/IP 127  . 0 . 0 . 5  / NodeB / SubNet 1 / v.  0 . 21");
  EXPECT_STREQ(PollReplyIs[3], "-/IP 127  . 0 . 0 . 6  / A-very-long-name- / SubNet 2 / v.  0 . 22");
  EXPECT_STREQ(string_Last_Order, ">>Received ArtPollReply 2");
  // the housekeeping's own count does not cut the poll short: it listens for its whole length
  for (int i = 0; i < 3; i++) artnet_housekeeping_tick();
  EXPECT_TRUE(artnet_poll_goes_on(started + ARTNET_POLL_LENGTH - std::chrono::milliseconds(1)));
  EXPECT_TRUE(index_art_polling);
  EXPECT_FALSE(artnet_poll_goes_on(started + ARTNET_POLL_LENGTH));
  EXPECT_FALSE(index_art_polling);
}

TEST_F(ArtnetNode, PollWithTheInputClosedCollectsNothing) {
  UdpPeer node("127.0.0.1");
  open_output_to(node);
  artnet_start_poll();
  node.drain();
  uint8_t reply[240];
  build_artpollreply(reply, 0x7F000004, 6454);
  node.send_to("127.0.0.1", node.port, bytes_of(reply, 240)); // nowhere the console listens
  for (int i = 0; i < 20; i++) artnet_poll_receive();
  EXPECT_EQ(count_artopoll_received, 0);
}

TEST_F(ArtnetNode, RepliesBeyondTheFifteenthAreCountedNotStored) {
  for (int i = 0; i < 20; i++) {
    build_artpollreply(artpollreply_message, 0x0A000000 + i, 6454);
    AnalyseArtPollReply(240);
  }
  EXPECT_EQ(count_artopoll_received, 20);
  EXPECT_STREQ(PollReplyIs[15], "-/IP 10  . 0 . 0 . 14  / Ombrelux / SubNet 0 / v.  0 . 14");
  reset_poll_list();
  EXPECT_EQ(count_artopoll_received, 0);
  EXPECT_STREQ(PollReplyIs[1], "");
}

TEST_F(ArtnetNode, ConfigFileByteForByte) {
  const std::string shipped =
      "#arguments: broadcast (1) ou unicast (0) // puis Univers Dmx surlequel envoyer ( 0 \xc3\xa0 15)\n"
      "1 7\n"
      "#arguments: si en broadcast: l'adresse doit etre de type X.X.X. / si en unicast X.X.X.X\n"
      "2.255.255.255";
  index_broadcast = 1;
  Univers = 7;
  snprintf(ip_artnet, sizeof ip_artnet, "2.255.255.255");
  ASSERT_TRUE(save_artnet_conf());
  EXPECT_EQ(folder.read("user/config_artnet.txt"), shipped);
  reset_dmx_state();
  EXPECT_EQ(load_artnet_conf(), 0);
  EXPECT_EQ(index_broadcast, 1);
  EXPECT_EQ(Univers, 7);
  EXPECT_STREQ(ip_artnet, "2.255.255.255");
}

TEST_F(ArtnetNode, ConfigFileBadOrMissing) {
  Univers = 4;
  EXPECT_EQ(load_artnet_conf(), 1); // missing: kept as it was
  EXPECT_EQ(Univers, 4);
  struct Case {
    const char* content;
    int result, universe;
    const char* ip;
  } cases[] = {
      {"", 1, 4, ""},
      {"#c\nx y\n#c\n1.2.3.4", 1, 4, ""},
      {"#c\n0 99\n#c\n1.2.3.4", 0, 15, "1.2.3.4"},
      {"#c\n0 2\n#c\n1.2.3.4.5.6.7.8.9.10.11", 0, 2, "1.2.3.4.5.6.7.8."}, // cut to 16 characters
  };
  for (const auto& c : cases) {
    Univers = 4;
    ip_artnet[0] = 0;
    folder.write("user/config_artnet.txt", c.content);
    EXPECT_EQ(load_artnet_conf(), c.result) << c.content;
    EXPECT_EQ(Univers, c.universe) << c.content;
    EXPECT_STREQ(ip_artnet, c.ip) << c.content;
  }
}

TEST_F(ArtnetNode, NetworkCardListIncludesLoopback) {
  detection_mise_en_place_carte_reseaux();
  bool loopback = false;
  for (auto& line : IP_detected_dmxOUT) loopback |= strcmp(line, "127.0.0.1") == 0;
  EXPECT_TRUE(loopback);
  EXPECT_NE(hostnamebuffer[0], 0);
  clear_ip_artnet();
  for (auto& line : IP_detected_dmxOUT) EXPECT_STREQ(line, "-");
}
