/*
 * Wraps the system's IPv4 datagram calls so that callers see addresses and ports in host order;
 * the change to network order happens here. A socket is opened first, with arrival details
 * requested, then set for broadcast or bound as its owner needs. Receiving reports the local
 * address a datagram came for, which can be handed back to the send as its source. The address
 * queries keep no state and ask the system afresh each time.
 */
#include "platform/net/udp.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
void keep_errno(int* errno_out) {
    if (errno_out) *errno_out = errno;
}
sockaddr_in make_addr(uint32_t addr, int port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(addr);
    sa.sin_port = htons(static_cast<uint16_t>(port));
    return sa;
}
} // namespace

bool udp_parse_ipv4(const char* text, uint32_t* addr) {
    in_addr a{};
    if (!text || inet_pton(AF_INET, text, &a) != 1) return false;
    *addr = ntohl(a.s_addr);
    return true;
}

// The highest byte comes first: 0x7F000001 gives 127.0.0.1. The longest text needs 16 bytes with
// its end mark; a smaller buffer gets it cut short.
void udp_format_ipv4(uint32_t addr, char* out, size_t size) {
    snprintf(out, size, "%u.%u.%u.%u", (addr >> 24) & 255, (addr >> 16) & 255, (addr >> 8) & 255, addr & 255);
}

int udp_open(int* errno_out) {
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) {
        keep_errno(errno_out);
        return UDP_NO_SOCKET;
    }
    // Asks the system to attach the local address and interface to each datagram; udp_receive
    // looks for them, and without this local_addr and if_index would stay 0.
    int on = 1;
    setsockopt(s, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    return s;
}

bool udp_set_broadcast(int sock, int* errno_out) {
    int on = 1;
    if (setsockopt(sock, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        keep_errno(errno_out);
        return false;
    }
    return true;
}

bool udp_bind(int sock, uint32_t addr, int port, bool reuse, int* errno_out) {
    if (reuse) {
        // Has to be set before bind, which is where the system checks whether the port may be
        // shared.
        int on = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    sockaddr_in sa = make_addr(addr, port);
    if (bind(sock, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        keep_errno(errno_out);
        return false;
    }
    return true;
}

bool udp_local_address(int sock, uint32_t* addr, int* port) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (getsockname(sock, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return false;
    *addr = ntohl(sa.sin_addr.s_addr);
    *port = ntohs(sa.sin_port);
    return true;
}

void udp_close(int sock) {
    if (sock < 0) return;
    shutdown(sock, SHUT_RDWR);
    close(sock);
}

int udp_send(int sock, uint32_t to_addr, int to_port, const void* data, size_t len, uint32_t from_addr,
             int* errno_out) {
    if (sock < 0) {
        if (errno_out) *errno_out = EBADF;
        return -1;
    }
    sockaddr_in to = make_addr(to_addr, to_port);
    iovec iov{const_cast<void*>(data), len};
    msghdr msg{};
    msg.msg_name = &to;
    msg.msg_namelen = sizeof to;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    // Aligned as a cmsghdr because CMSG_FIRSTHDR treats these bytes as one. With from_addr 0 it is
    // not attached, and the system chooses the source itself.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    if (from_addr != 0) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_spec_dst.s_addr = htonl(from_addr);
        memcpy(CMSG_DATA(c), &info, sizeof info);
    }
    // MSG_DONTWAIT as well as the socket's own flag: the engine tick sends here
    ssize_t n = sendmsg(sock, &msg, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
        keep_errno(errno_out);
        return -1;
    }
    return static_cast<int>(n);
}

UdpDatagram udp_receive(int sock, void* buffer, size_t size) {
    UdpDatagram d;
    if (sock < 0) return d;
    sockaddr_in from{};
    iovec iov{buffer, size};
    alignas(cmsghdr) char control[256];
    msghdr msg{};
    msg.msg_name = &from;
    msg.msg_namelen = sizeof from;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    ssize_t n = recvmsg(sock, &msg, MSG_DONTWAIT);
    if (n < 0) return d;
    d.arrived = true;
    // recvmsg gives the bytes stored: a 600-byte datagram in a 512-byte buffer gives length 512
    // with truncated set, and the other 88 bytes are lost.
    d.length = static_cast<int>(n);
    d.truncated = (msg.msg_flags & MSG_TRUNC) != 0;
    d.from_addr = ntohl(from.sin_addr.s_addr);
    d.from_port = ntohs(from.sin_port);
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
            in_pktinfo info;
            memcpy(&info, CMSG_DATA(c), sizeof info);
            // ipi_spec_dst is a local address even when the datagram was broadcast, so it can
            // serve as the reply source; the destination in the packet's header could not.
            d.local_addr = ntohl(info.ipi_spec_dst.s_addr);
            d.if_index = info.ipi_ifindex;
        }
    }
    return d;
}

int net_list_ipv4(uint32_t* addrs, int* if_indexes, int max) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return 0;
    int n = 0;
    for (ifaddrs* i = list; i && n < max; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        addrs[n] = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
        if (if_indexes) if_indexes[n] = static_cast<int>(if_nametoindex(i->ifa_name));
        n++;
    }
    freeifaddrs(list);
    return n;
}

int net_interface_of(uint32_t addr) {
    constexpr int max = 64;
    uint32_t addrs[max];
    int idx[max];
    int n = net_list_ipv4(addrs, idx, max);
    for (int i = 0; i < n; i++)
        if (addrs[i] == addr) return idx[i];
    // Every 127/8 address belongs to the loopback interface, listed or not.
    if ((addr >> 24) == 127)
        for (int i = 0; i < n; i++)
            if ((addrs[i] >> 24) == 127) return idx[i];
    return 0;
}

bool net_broadcast_of(uint32_t addr, uint32_t* broadcast) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // The flag is tested before ifa_broadaddr is used, because on a point-to-point interface
        // the same field holds the peer's address.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_BROADCAST) ||
            !i->ifa_broadaddr)
            continue;
        if (ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr) != addr) continue;
        *broadcast = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_broadaddr)->sin_addr.s_addr);
        found = true;
        break;
    }
    freeifaddrs(list);
    return found;
}

bool net_hostname(char* out, size_t size) {
    if (size == 0) return false;
    if (gethostname(out, size) != 0) {
        out[0] = 0;
        return false;
    }
    // A name cut to fit may come back without its end mark, so the last byte is forced to 0; the
    // size check above keeps this index in range.
    out[size - 1] = 0;
    return true;
}
