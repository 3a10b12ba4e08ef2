// Only system calls that are safe in a signal handler once the socket is found.
#include "platform/window/x11_server.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
sockaddr_un x11_socket{};
size_t x11_path_length = 0;

// The peer address of a socket of ours is the server's socket, by its path or in the abstract
// namespace (a leading zero byte, then the same path), where the X libraries connect first.
bool peer_is_the_server(const sockaddr_un& peer, socklen_t n) {
    const size_t path_at = offsetof(sockaddr_un, sun_path);
    if (peer.sun_family != AF_UNIX || n <= path_at) return false;
    const size_t len = n - path_at;
    const char* p = peer.sun_path;
    if (p[0] == '\0')
        return len == x11_path_length + 1 && std::memcmp(p + 1, x11_socket.sun_path, x11_path_length) == 0;
    return len >= x11_path_length && std::memcmp(p, x11_socket.sun_path, x11_path_length) == 0 &&
           (len == x11_path_length || p[x11_path_length] == '\0');
}

// One of our connections to the server was hung up by it. They are made at start-up, among
// the first descriptors.
constexpr int DESCRIPTORS_LOOKED_AT = 1024;
bool a_connection_was_closed() {
    for (int fd = 0; fd < DESCRIPTORS_LOOKED_AT; ++fd) {
        sockaddr_un peer{};
        socklen_t n = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &n) != 0 || !peer_is_the_server(peer, n))
            continue;
        pollfd p{fd, POLLIN | POLLRDHUP, 0};
        if (poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLRDHUP | POLLERR))) return true;
    }
    return false;
}
} // namespace

void x11_server_find() {
    x11_socket = sockaddr_un{};
    x11_path_length = 0;
    const char* display = std::getenv("DISPLAY");
    const char* colon = display != nullptr ? std::strrchr(display, ':') : nullptr;
    if (colon == nullptr) return;
    const std::string host(display, static_cast<size_t>(colon - display));
    if (!host.empty() && host != "unix") return; // a remote display
    x11_socket.sun_family = AF_UNIX;
    std::snprintf(x11_socket.sun_path, sizeof x11_socket.sun_path, "/tmp/.X11-unix/X%d",
                  std::atoi(colon + 1));
    x11_path_length = std::strlen(x11_socket.sun_path);
}

const char* x11_socket_path() { return x11_socket.sun_path; }

int x11_socket_refusal() {
    if (x11_socket.sun_path[0] == '\0') return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int connected = connect(fd, reinterpret_cast<const sockaddr*>(&x11_socket), sizeof x11_socket);
    const int error = connected == 0 ? 0 : errno;
    close(fd);
    return error;
}

bool x11_server_gone(int wait_ms, bool (*give_up)()) {
    if (x11_socket.sun_path[0] == '\0') return false; // no local server to ask
    for (int waited = 0;; waited += 10) {
        if (a_connection_was_closed()) return true;
        const int refusal = x11_socket_refusal();
        if (refusal == ECONNREFUSED || refusal == ENOENT) return true;
        if (refusal < 0 || waited >= wait_ms || (give_up != nullptr && give_up())) return false;
        const timespec pause_10ms{0, 10'000'000};
        nanosleep(&pause_10ms, nullptr);
    }
}
