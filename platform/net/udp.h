#pragma once
// UDP over IPv4 for Art-Net: non-blocking sockets, the arrival address of each datagram
// (so that a socket bound to all addresses can keep only one interface's traffic) and the
// list of this computer's addresses.
#include <cstddef>
#include <cstdint>

constexpr int UDP_NO_SOCKET = -1;

// Dotted text to a host-order address; false when the text is not a dotted IPv4 address.
bool udp_parse_ipv4(const char* text, uint32_t* addr);
void udp_format_ipv4(uint32_t addr, char* out, size_t size);

// A non-blocking UDP socket, or UDP_NO_SOCKET. errno_out (when given) keeps the error.
int udp_open(int* errno_out = nullptr);
// SO_BROADCAST; false with errno_out set when refused.
bool udp_set_broadcast(int sock, int* errno_out = nullptr);
// Binds addr:port (addr 0 = every address); reuse lets another node share the port.
bool udp_bind(int sock, uint32_t addr, int port, bool reuse, int* errno_out = nullptr);
// The local address and port the socket is bound to (host order).
bool udp_local_address(int sock, uint32_t* addr, int* port);
void udp_close(int sock);

// Bytes sent, or -1 (errno_out, when given, keeps why). Never waits: a full send buffer gives -1
// with EAGAIN. from_addr != 0 picks the source address (the one a request arrived on).
int udp_send(int sock, uint32_t to_addr, int to_port, const void* data, size_t len, uint32_t from_addr = 0,
             int* errno_out = nullptr);

struct UdpDatagram {
    bool arrived = false;   // a datagram was read (an empty one too)
    int length = 0;         // bytes stored (at most the buffer size); 0 when nothing waited
    bool truncated = false; // the datagram was longer than the buffer
    uint32_t from_addr = 0;
    int from_port = 0;
    uint32_t local_addr = 0; // the local address it arrived for (the reply source)
    int if_index = 0;        // the interface it arrived on
};
// One datagram if one waits; never blocks.
UdpDatagram udp_receive(int sock, void* buffer, size_t size);

// This computer's IPv4 addresses, in the system's order, with their interface indexes.
// Returns how many were stored (at most max).
int net_list_ipv4(uint32_t* addrs, int* if_indexes, int max);
// The interface holding addr, or 0 when none does.
int net_interface_of(uint32_t addr);
// The broadcast address of the interface holding addr; false when it has none (loopback).
bool net_broadcast_of(uint32_t addr, uint32_t* broadcast);
bool net_hostname(char* out, size_t size);
