// The real sockets, on loopback: what the system reports of a datagram is what the Art-Net
// input judges it by (its interface, the address it came to), and the fake network of the node's
// tests stands in for exactly this.
#include <gtest/gtest.h>

#include <cstdint>
#include <poll.h>

#include "platform/net/udp.h"

namespace {

constexpr uint32_t LOOPBACK = 0x7F000001;

struct Socket {
    int fd = UDP_NO_SOCKET;
    int port = 0;
    explicit Socket(uint32_t addr) {
        fd = udp_open(nullptr);
        uint32_t bound = 0;
        if (fd != UDP_NO_SOCKET && udp_bind(fd, addr, 0, true, nullptr)) udp_local_address(fd, &bound, &port);
    }
    ~Socket() { udp_close(fd); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
};

UdpDatagram receive_within(int fd, uint8_t* buf, size_t size) {
    for (int i = 0; i < 400; i++) {
        UdpDatagram d = udp_receive(fd, buf, size);
        if (d.arrived) return d;
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 5);
    }
    return {};
}

} // namespace

// Nodes on other loopback addresses answering to the input's chosen address: the system says
// the datagrams came on the interface that holds that address, to that address.
TEST(Udp, ADatagramOnLoopbackComesOnTheChosenAddresssInterface) {
    const int lo = net_interface_of(LOOPBACK);
    ASSERT_NE(lo, 0);
    EXPECT_EQ(net_interface_of(0x7F000005), lo) << "every 127/8 address is the loopback's";
    Socket input(LOOPBACK);
    ASSERT_NE(input.port, 0);
    for (uint32_t node_addr : {0x7F000005u, 0x7F000006u}) {
        Socket node(node_addr);
        ASSERT_NE(node.port, 0);
        const uint8_t out[3] = {1, 2, 3};
        ASSERT_EQ(udp_send(node.fd, LOOPBACK, input.port, out, sizeof out, 0, nullptr), 3);
        uint8_t in[16] = {};
        const UdpDatagram d = receive_within(input.fd, in, sizeof in);
        ASSERT_TRUE(d.arrived);
        EXPECT_EQ(d.length, 3);
        EXPECT_EQ(d.from_addr, node_addr);
        EXPECT_EQ(d.from_port, node.port);
        EXPECT_EQ(d.local_addr, LOOPBACK);
        EXPECT_EQ(d.if_index, lo);
    }
}
