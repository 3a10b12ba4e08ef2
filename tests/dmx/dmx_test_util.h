#pragma once
// Shared pieces of the DMX tests: a scratch folder, a clean state, loopback UDP peers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/tables/core.h"
#include "core/tables/dmx.h"
#include "core/status.h"
#include "dmx/artnet.h"
#include "dmx/artnet_packets.h"

// A fresh folder with user/, made the current folder and mondirectory for the test's life.
struct ScratchFolder {
  std::string path;
  std::string old_cwd;
  ScratchFolder() {
    char tmpl[] = "/tmp/olux-dmx-XXXXXX";
    path = mkdtemp(tmpl);
    std::string user = path + "/user";
    mkdir_p(user);
    char cwd[1024];
    old_cwd = getcwd(cwd, sizeof cwd) ? cwd : "/";
    if (chdir(path.c_str()) != 0) abort();
    snprintf(mondirectory, sizeof mondirectory, "%s/", path.c_str());
  }
  ~ScratchFolder() {
    if (chdir(old_cwd.c_str()) != 0) {}
    std::string cmd = "rm -rf '" + path + "'";
    if (system(cmd.c_str()) != 0) {}
    mondirectory[0] = 0;
  }
  static void mkdir_p(const std::string& p) {
    std::string cmd = "mkdir -p '" + p + "'";
    if (system(cmd.c_str()) != 0) abort();
  }
  std::string read(const std::string& rel) const {
    std::string out;
    if (FILE* f = fopen((path + "/" + rel).c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
      fclose(f);
    }
    return out;
  }
  void write(const std::string& rel, const std::string& content) const {
    FILE* f = fopen((path + "/" + rel).c_str(), "wb");
    if (!f) abort();
    fwrite(content.data(), 1, content.size(), f);
    fclose(f);
  }
};

// A UDP socket of the test's own on a loopback address.
struct UdpPeer {
  int fd = -1;
  uint32_t addr = 0;
  int port = 0;
  explicit UdpPeer(const char* ip = "127.0.0.1", int want_port = 0) {
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    inet_pton(AF_INET, ip, &sa.sin_addr);
    sa.sin_port = htons(static_cast<uint16_t>(want_port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
      close(fd);
      fd = -1;
      return;
    }
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    addr = ntohl(sa.sin_addr.s_addr);
    port = ntohs(sa.sin_port);
  }
  ~UdpPeer() {
    if (fd >= 0) close(fd);
  }
  void send_to(const char* ip, int to_port, const std::vector<uint8_t>& data) const {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    inet_pton(AF_INET, ip, &to.sin_addr);
    to.sin_port = htons(static_cast<uint16_t>(to_port));
    sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  // One datagram, waiting up to wait_ms for it; empty when none came.
  std::vector<uint8_t> receive(int wait_ms = 1000, uint32_t* from = nullptr, int* from_port = nullptr) const {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, wait_ms) <= 0) return {};
    std::vector<uint8_t> buf(2048);
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    ssize_t n = recvfrom(fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&sa), &len);
    if (n < 0) return {};
    buf.resize(static_cast<size_t>(n));
    if (from) *from = ntohl(sa.sin_addr.s_addr);
    if (from_port) *from_port = ntohs(sa.sin_port);
    return buf;
  }
  // Every datagram already waiting.
  int drain() const {
    int n = 0;
    while (!receive(0).empty()) n++;
    return n;
  }
};

// A port no one holds right now, for the console's input server.
inline int free_udp_port() {
  UdpPeer probe("127.0.0.1", 0);
  return probe.port;
}

// The DMX state as a fresh start leaves it.
inline void reset_dmx_state() {
  for (int k = 0; k < NB_DMX_KINDS; k++) {
    do_DMX_out[k] = false;
    index_init_dmx_ok[k] = false;
  }
  memset(DmxBlock, 0, sizeof(uint8_t) * NB_CHANNEL_ROWS);
  memset(dmxIN, 0, sizeof dmxIN);
  memset(ArtNet_16xUniverse_Receiving, 0, sizeof ArtNet_16xUniverse_Receiving);
  artnet_dmx_sender().forget();
  string_display_dmx_params[0] = 0;
  string_Last_Order[0] = 0;
  index_broadcast = 0;
  Univers = 0;
  ip_artnet[0] = 0;
  IP_artnet_IN[0] = 0;
  IP_artnet_OUT[0] = 0;
  serveurport_artnet = ARTNET_PORT;
  clientport_artnet = ARTNET_PORT;
  allow_artnet_in = false;
  index_art_polling = false;
  ticks_for_artnet = 0;
  index_do_light_diode_artnet = false;
  incoming_universe = 0;
}

inline std::vector<uint8_t> bytes_of(const uint8_t* p, size_t n) { return std::vector<uint8_t>(p, p + n); }

// An ArtDmx datagram of universe with its length field set to length and that many slots at level.
inline std::vector<uint8_t> artdmx(int universe, int length, uint8_t level) {
  uint8_t slots[512];
  memset(slots, level, sizeof slots);
  uint8_t p[ARTDMX_SIZE];
  build_artdmx(p, universe, slots);
  p[16] = static_cast<uint8_t>(length >> 8);
  p[17] = static_cast<uint8_t>(length & 255);
  return std::vector<uint8_t>(p, p + 18 + length);
}
