#pragma once
// A recording network for the Art-Net node: the sockets it makes, every datagram sent on them,
// datagrams handed to a bound socket as if they had arrived, and refusals on demand.
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/net/datagram_socket.h"

struct SentDatagram {
  int socket = 0; // which socket sent it: 1 for the first made, 2 for the next...
  uint32_t to_addr = 0;
  int to_port = 0;
  uint32_t from_addr = 0; // the source address asked for, 0 any
  std::vector<uint8_t> bytes;
};

struct FakeNetwork;

class FakeSocket final : public DatagramSocket {
public:
  FakeSocket(FakeNetwork& net, int number, int local_port)
      : net(net), number(number), local_port(local_port) {}
  ~FakeSocket() override;
  bool set_broadcast(int* err) override;
  bool bind(uint32_t addr, int port, bool reuse, int* err) override;
  bool local_address(uint32_t* addr, int* port) override {
    *addr = bound_addr;
    *port = local_port;
    return true;
  }
  int send(uint32_t to_addr, int to_port, const void* data, size_t len, uint32_t from_addr,
           int* err) override;
  UdpDatagram receive(void* buffer, size_t size) override {
    UdpDatagram d;
    if (waiting.empty()) return d;
    Arrival a = waiting.front();
    waiting.pop_front();
    d.arrived = true;
    d.length = static_cast<int>(a.bytes.size() < size ? a.bytes.size() : size);
    d.truncated = a.bytes.size() > size;
    if (d.length > 0) memcpy(buffer, a.bytes.data(), static_cast<size_t>(d.length));
    d.from_addr = a.from_addr;
    d.from_port = a.from_port;
    d.local_addr = a.local_addr;
    d.if_index = a.if_index;
    return d;
  }

  struct Arrival {
    std::vector<uint8_t> bytes;
    uint32_t from_addr, local_addr;
    int from_port, if_index;
  };
  FakeNetwork& net;
  const int number;
  const int local_port;
  bool broadcast = false;
  bool bound = false;
  uint32_t bound_addr = 0;
  int bound_port = 0;
  std::deque<Arrival> waiting;
};

struct FakeNetwork final : DatagramNetwork {
  int refuse_open = 0; // errno the opens fail with, 0 none
  int refuse_broadcast = 0;
  int refuse_bind = 0;
  int refuse_send = 0;
  std::map<uint32_t, int> interfaces{{0x7F000001, 1}}; // this computer's addresses and their interfaces
  std::map<uint32_t, uint32_t> broadcasts;             // an interface address and its broadcast
  std::vector<FakeSocket*> open_sockets;
  std::vector<SentDatagram> sent;
  int made = 0;

  std::unique_ptr<DatagramSocket> open(int* err) override {
    if (refuse_open) {
      *err = refuse_open;
      return nullptr;
    }
    made++;
    auto s = std::make_unique<FakeSocket>(*this, made, 50000 + made);
    open_sockets.push_back(s.get());
    return s;
  }
  int interface_of(uint32_t addr) override {
    auto i = interfaces.find(addr);
    return i == interfaces.end() ? 0 : i->second;
  }
  bool broadcast_of(uint32_t addr, uint32_t* broadcast) override {
    auto b = broadcasts.find(addr);
    if (b == broadcasts.end()) return false;
    *broadcast = b->second;
    return true;
  }
  // The open socket bound to addr:port, nullptr when none is.
  FakeSocket* bound_to(uint32_t addr, int port) const {
    for (FakeSocket* s : open_sockets)
      if (s->bound && s->bound_addr == addr && s->bound_port == port) return s;
    return nullptr;
  }
  // Hands bytes to the socket bound to addr:port as if they had come from from_addr:from_port.
  bool arrive(uint32_t addr, int port, const std::vector<uint8_t>& bytes, uint32_t from_addr = 0x7F000009,
              int from_port = 6454, int if_index = 1) {
    FakeSocket* s = bound_to(addr, port);
    if (!s) s = bound_to(0, port);
    if (!s) return false;
    s->waiting.push_back({bytes, from_addr, addr ? addr : 0x7F000001, from_port, if_index});
    return true;
  }
};

inline FakeSocket::~FakeSocket() {
  auto& v = net.open_sockets;
  for (size_t i = 0; i < v.size(); i++)
    if (v[i] == this) v.erase(v.begin() + static_cast<long>(i));
}
inline bool FakeSocket::set_broadcast(int* err) {
  if (net.refuse_broadcast) {
    *err = net.refuse_broadcast;
    return false;
  }
  broadcast = true;
  return true;
}
inline bool FakeSocket::bind(uint32_t addr, int port, bool, int* err) {
  if (net.refuse_bind) {
    *err = net.refuse_bind;
    return false;
  }
  bound = true;
  bound_addr = addr;
  bound_port = port;
  return true;
}
inline int FakeSocket::send(uint32_t to_addr, int to_port, const void* data, size_t len, uint32_t from_addr,
                            int* err) {
  if (net.refuse_send) {
    if (err) *err = net.refuse_send;
    return -1;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  net.sent.push_back({number, to_addr, to_port, from_addr, std::vector<uint8_t>(p, p + len)});
  return static_cast<int>(len);
}
