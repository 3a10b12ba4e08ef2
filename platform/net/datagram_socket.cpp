/*
 * Forwards the socket and network interfaces to the plain udp_ and net_ functions: open makes a
 * descriptor, the socket built on it owns it and hands it to each call, and destroying the socket
 * closes it.
 */
#include "platform/net/datagram_socket.h"

namespace {
class SystemSocket final : public DatagramSocket {
public:
    explicit SystemSocket(int fd) : fd(fd) {}
    ~SystemSocket() override { udp_close(fd); }
    // One object owns one descriptor: a copy would close the same number twice, perhaps after the
    // system had given it to another socket.
    SystemSocket(const SystemSocket&) = delete;
    SystemSocket& operator=(const SystemSocket&) = delete;
    bool set_broadcast(int* err) override { return udp_set_broadcast(fd, err); }
    bool bind(uint32_t addr, int port, bool reuse, int* err) override {
        return udp_bind(fd, addr, port, reuse, err);
    }
    bool local_address(uint32_t* addr, int* port) override { return udp_local_address(fd, addr, port); }
    int send(uint32_t to_addr, int to_port, const void* data, size_t len, uint32_t from_addr,
             int* err) override {
        return udp_send(fd, to_addr, to_port, data, len, from_addr, err);
    }
    UdpDatagram receive(void* buffer, size_t size) override { return udp_receive(fd, buffer, size); }
    int descriptor() const override { return fd; }

private:
    int fd;
};

class SystemNetwork final : public DatagramNetwork {
public:
    std::unique_ptr<DatagramSocket> open(int* err) override {
        const int fd = udp_open(err);
        if (fd == UDP_NO_SOCKET) return nullptr;
        return std::make_unique<SystemSocket>(fd);
    }
    int interface_of(uint32_t addr) override { return net_interface_of(addr); }
    bool broadcast_of(uint32_t addr, uint32_t* broadcast) override {
        return net_broadcast_of(addr, broadcast);
    }
};
} // namespace

DatagramNetwork& system_udp() {
    // Built on the first call, once even when several threads call together, and kept until the
    // program ends.
    static SystemNetwork network;
    return network;
}
