#pragma once
// A UDP socket and the network that makes it, as a node uses them. A node is handed the network
// and makes its sockets there, so its tests hand it a fake that records every datagram;
// system_udp() is the real one, over platform/net/udp.h. Destroying a socket closes it.
// Threads: a socket is used by one thread at a time (its owner's lock); system_udp() by any.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/net/udp.h"

class DatagramSocket {
public:
    virtual ~DatagramSocket() = default;
    // SO_BROADCAST; false with *err when refused.
    virtual bool set_broadcast(int* err) = 0;
    // addr 0 = every address; reuse lets another node share the port. False with *err.
    virtual bool bind(uint32_t addr, int port, bool reuse, int* err) = 0;
    virtual bool local_address(uint32_t* addr, int* port) = 0;
    // Bytes sent, or -1 with *err; never waits. from_addr != 0 picks the source address.
    virtual int send(uint32_t to_addr, int to_port, const void* data, size_t len, uint32_t from_addr,
                     int* err) = 0;
    // One datagram if one waits; never blocks.
    virtual UdpDatagram receive(void* buffer, size_t size) = 0;
    // The system's number for it; UDP_NO_SOCKET for one that is not the system's.
    virtual int descriptor() const { return UDP_NO_SOCKET; }
};

class DatagramNetwork {
public:
    virtual ~DatagramNetwork() = default;
    // A non-blocking socket, or nullptr with *err.
    virtual std::unique_ptr<DatagramSocket> open(int* err) = 0;
    // The interface of this computer holding addr, 0 when none does.
    virtual int interface_of(uint32_t addr) = 0;
    // The broadcast address of the interface holding addr; false when it has none.
    virtual bool broadcast_of(uint32_t addr, uint32_t* broadcast) = 0;
};

// This computer's network.
DatagramNetwork& system_udp();
