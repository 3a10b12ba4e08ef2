#pragma once
// The device's side of the link on loopback: a recorder that keeps every datagram the console
// sends (bytes and length, drained by a thread of its own into a big buffer), and a fixture that
// opens the console's link towards it on ports the system picks, so runs never share a port.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/tables/channels.h"
#include "core/tables/motion.h"
#include "remote/link.h"
#include "remote/remote.h"
#include "core/status.h"

namespace remote_test {

inline int bound_socket(const char* address, int port = 0) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address, &sa.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

inline int port_of(int fd) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    return ntohs(sa.sin_port);
}

inline void send_from(int fd, const std::string& bytes, int port) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

class Recorder {
public:
    explicit Recorder(const char* address = "127.0.0.1") {
        fd_ = bound_socket(address);
        int big = 64 << 20;
        if (setsockopt(fd_, SOL_SOCKET, SO_RCVBUFFORCE, &big, sizeof big) != 0)
            setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
        port_ = port_of(fd_);
        thread_ = std::thread([this] { run(); });
    }
    ~Recorder() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    int port() const { return port_; }
    int fd() const { return fd_; }

    // Everything sent so far, once the console's queue is empty and the socket drained; the
    // record starts again empty.
    std::vector<std::string> take() {
        EXPECT_TRUE(remote_wait_until_sent(20000));
        for (int i = 0; i < 2000; i++) {
            int waiting = 0;
            ioctl(fd_, FIONREAD, &waiting);
            if (waiting == 0 && !reading_) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out;
        out.swap(datagrams_);
        return out;
    }

private:
    void run() {
        std::vector<char> buffer(65536);
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            reading_ = true;
            for (;;) {
                const ssize_t n = recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
                if (n < 0) break;
                std::lock_guard<std::mutex> lock(mutex_);
                datagrams_.emplace_back(buffer.data(), static_cast<size_t>(n));
            }
            reading_ = false;
        }
    }
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false}, reading_{false};
    std::mutex mutex_;
    std::vector<std::string> datagrams_;
    std::thread thread_;
};

// The text of a command datagram: it must end with its one terminating zero.
inline std::string text_of(const std::string& datagram) {
    EXPECT_FALSE(datagram.empty());
    if (datagram.empty()) return "";
    EXPECT_EQ(datagram.back(), '\0') << datagram;
    EXPECT_EQ(datagram.find('\0'), datagram.size() - 1) << "two commands in one datagram: " << datagram;
    return datagram.substr(0, datagram.size() - 1);
}

inline std::vector<std::string> texts_of(const std::vector<std::string>& datagrams) {
    std::vector<std::string> out;
    for (const auto& d : datagrams) out.push_back(text_of(d));
    return out;
}

inline std::string one_decimal(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// The link settings and feedback copies a test changes, put back after it.
struct SavedRemoteState {
    int enable = enable_Remoxa, receive_port = serveurport_Remoxa, send_port = clientport_Remoxa;
    int iterations = nbre_d_envois_de_l_info, received = bytesreceivedRemoxa;
    int draw_selected = previous_draw_preset_selected, old_page = oldRemoxaPageis, page = RemoxaPageis;
    bool finished = finished_to_send_orders_to_Remoxa;
    std::string local_ip = IP_Stylopad, device_ip = specified_SP_ip;
    ~SavedRemoteState() {
        enable_Remoxa = enable;
        serveurport_Remoxa = receive_port;
        clientport_Remoxa = send_port;
        nbre_d_envois_de_l_info = iterations;
        bytesreceivedRemoxa = received;
        previous_draw_preset_selected = draw_selected;
        oldRemoxaPageis = old_page;
        RemoxaPageis = page;
        finished_to_send_orders_to_Remoxa = finished;
        std::snprintf(IP_Stylopad, sizeof IP_Stylopad, "%s", local_ip.c_str());
        std::snprintf(specified_SP_ip, sizeof specified_SP_ip, "%s", device_ip.c_str());
    }
};

// The link open towards a recorder on 127.0.0.1, the console receiving on a port of its own.
struct LinkFixture : ::testing::Test {
    SavedRemoteState saved;
    Recorder device;
    void SetUp() override {
        enable_Remoxa = 1;
        std::snprintf(IP_Stylopad, sizeof IP_Stylopad, "127.0.0.1");
        std::snprintf(specified_SP_ip, sizeof specified_SP_ip, "127.0.0.1");
        serveurport_Remoxa = 0;
        clientport_Remoxa = device.port();
        nbre_d_envois_de_l_info = 1;
        initialisation_clientserveur_Remoxa();
        ASSERT_EQ(Remoxa_serveur_is_initialized, 1) << string_Last_Order;
        device.take(); // the greeting
    }
    void TearDown() override { fermeture_clientserveur_Remoxa(); }
    // Sends bytes from the device's address to the console's receive port.
    void device_says(const std::string& bytes) { send_from(device.fd(), bytes, remote_receive_port()); }
    std::vector<std::string> sent() { return texts_of(device.take()); }
};

inline const std::string picture_base = "http://127.0.0.1/remoxa";

// The link open and the eight pages empty, page 0 current, levels in percent.
struct PageFixture : LinkFixture {
    void SetUp() override {
        LinkFixture::SetUp();
        init_iphone_fonts();
        std::snprintf(Remoxa_picture_base, sizeof Remoxa_picture_base, "%s", picture_base.c_str());
        for (int p = 0; p < NB_REMOTE_PAGES; p++) clear_Remoxa_page(p);
        RemoxaPageis = oldRemoxaPageis = 0;
        Remoxa_preset_orientation[0] = 0;
        do_send_Remoxa_init_page = refresh_Remoxapage_please = index_refresh_valeurs_continous = false;
        dmx_view = 0;
        draw_preset_selected = previous_draw_preset_selected = 0;
    }
};

} // namespace remote_test
