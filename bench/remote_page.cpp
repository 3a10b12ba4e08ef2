// The phone remote's heaviest page on loopback: 47 sliders, 47 buttons, 23 text zones and seven
// 25 x 20 draw zones. Prints:
//   1. a full page send at iterations 1 and 3: datagrams, the time the caller spends formatting
//      and queueing them, the time until the last leaves the socket, what a receiver got;
//   2. the engine tick's longest gap on the timer thread (50 ticks a second, next to the real
//      10 Hz tick) while that tick sends the page once a second, then while it refreshes the
//      seven draw zones every tenth (about 3,500 datagrams a tenth). Target: under two ticks.
// Usage: bench_remote_page [seconds per scenario, default 5]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/timers.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "platform/timer/timer.h"
#include "remote/buttons.h"
#include "remote/link.h"
#include "remote/remote.h"

namespace {
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The device: drains its socket on a thread of its own and counts.
struct Receiver {
    int fd = -1, port = 0;
    std::atomic<long> datagrams{0};
    std::atomic<bool> stop{false};
    std::thread thread;
    Receiver() {
        fd = socket(AF_INET, SOCK_DGRAM, 0);
        int big = 64 << 20;
        if (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &big, sizeof big) != 0)
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
            perror("bind");
            exit(1);
        }
        socklen_t len = sizeof sa;
        getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
        port = ntohs(sa.sin_port);
        thread = std::thread([this] {
            char buffer[2048];
            while (!stop) {
                pollfd p{fd, POLLIN, 0};
                if (poll(&p, 1, 20) <= 0) continue;
                while (recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) >= 0) datagrams++;
            }
        });
    }
    ~Receiver() {
        stop = true;
        thread.join();
        close(fd);
    }
    long settle() { // what arrived once the socket is quiet
        long last = -1;
        while (last != datagrams) {
            last = datagrams;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return last;
    }
};

void heaviest_page() {
    const int page = 0;
    RemoxaPageis = page;
    Remoxa_nbre_de_sliders[page] = max_sliders_remoxa;
    for (int s = 1; s <= max_sliders_remoxa; s++) {
        const int kind = 1 + (s - 1) % 12;
        Remoxa_affectation_slider_type_is[page][s] = kind;
        Remoxa_affectation_slider_value_is[page][s] = kind == 3 ? s % 3 : 1 + s % 6;
        Remoxa_orientation_slider[page][s] = s % 2;
        Remoxa_pos_slider[page][s][0] = 3 * s;
        Remoxa_pos_slider[page][s][1] = 2 * s;
    }
    Remoxa_nbre_de_boutons[page] = max_buttons_remoxa;
    for (int b = 1; b <= max_buttons_remoxa; b++) {
        const int family = 1 + (b - 1) % 7;
        Remoxa_affectation_bouton_type_is[page][b] = family;
        Remoxa_affectation_bouton_action_is[page][b] = family == REMOTE_BUTTON_MINIFADERS ? 16 + b % 5 : b % 14;
        Remoxa_affectation_bouton_value_is[page][b] = 1 + b % 6;
    }
    Remoxa_nbre_de_strings[page] = max_string_remoxa;
    for (int t = 1; t <= max_string_remoxa; t++) {
        Remoxa_affectation_string_type_is[page][t] = 1 + t % 2;
        Remoxa_affectation_string_action_is[page][t] = 1 + t % 4;
    }
    Remoxa_nbre_de_tracking_zone[page] = max_trackzone_remoxa;
    for (int p = 0; p < NB_DRAW_PRESETS; p++) {
        draw_preset_parameters[p][0] = 25;
        draw_preset_parameters[p][1] = 20;
    }
    for (int z = 1; z <= max_trackzone_remoxa; z++) {
        Remoxa_trackzone_type_is[page][z] = z == 1 ? 2 : 3;
        Remoxa_trackzone_affectation_is[page][z] = 1 + z % 6;
        ratio_Remoxa_trackzone[page][z] = 4;
    }
}

// The draw zones follow the pad once touched: their trackers differ from the copy.
void draw_zones_touched(bool touched) {
    for (int z = 1; z <= max_trackzone_remoxa; z++) {
        pos_Remoxa_tracker[0][z][0] = touched ? 100 : 0;
        previous_pos_Remoxa_tracker[0][z][0] = 0;
    }
}

void full_sends(Receiver& device, int iterations) {
    nbre_d_envois_de_l_info = iterations;
    std::vector<double> caller, wire;
    long datagrams = 0, got = 0;
    for (int run = 0; run < 5; run++) {
        device.settle();
        const long before = device.datagrams;
        const uint64_t sent_before = remote_datagrams_sent();
        const auto t0 = Clock::now();
        do_refresh_Remoxa(RemoxaPageis);
        caller.push_back(ms_since(t0));
        remote_wait_until_sent(60000);
        wire.push_back(ms_since(t0));
        datagrams = static_cast<long>(remote_datagrams_sent() - sent_before);
        got = device.settle() - before;
    }
    std::sort(caller.begin(), caller.end());
    std::sort(wire.begin(), wire.end());
    std::printf("full send, iterations %d: %ld datagrams; caller %.1f ms (median of 5, worst %.1f); on the wire "
                "after %.1f ms (%.0f datagrams/s); received %ld\n",
                iterations, datagrams, caller[2], caller[4], wire[2], datagrams / (wire[2] / 1000.0), got);
}

// The engine tick's stand-in on the timer thread: it only notes when it runs.
std::atomic<bool> measuring{false};
Clock::time_point last_tick;
double longest_gap_ms = 0;
std::vector<double> gaps;
void engine_tick_stand_in() {
    const auto now = Clock::now();
    if (measuring && last_tick != Clock::time_point{}) {
        const double gap = std::chrono::duration<double, std::milli>(now - last_tick).count();
        gaps.push_back(gap);
        longest_gap_ms = std::max(longest_gap_ms, gap);
    }
    last_tick = now;
}

void tick_gaps(const char* what, int seconds, bool full_send_each_second) {
    gaps.clear();
    longest_gap_ms = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the stand-in has ticked
    const uint64_t sent_before = remote_datagrams_sent();
    measuring = true;
    const auto t0 = Clock::now();
    for (int tenth = 0; tenth < seconds * 10; tenth++) {
        if (full_send_each_second && tenth % 10 == 0) do_send_Remoxa_init_page = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    measuring = false;
    const double elapsed = ms_since(t0) / 1000.0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a tick under way ends
    std::vector<double> sorted = gaps;
    std::sort(sorted.begin(), sorted.end());
    const double p99 = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
    std::printf("%s: %zu engine ticks in %.1f s, gap p99 %.1f ms, longest %.1f ms (target < 40 ms); %.0f "
                "datagrams/s on the wire\n",
                what, gaps.size(), elapsed, p99, longest_gap_ms,
                static_cast<double>(remote_datagrams_sent() - sent_before) / elapsed);
    remote_wait_until_sent(60000);
}
} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Receiver device;
    enable_Remoxa = 1;
    std::snprintf(IP_Stylopad, sizeof IP_Stylopad, "127.0.0.1");
    std::snprintf(specified_SP_ip, sizeof specified_SP_ip, "127.0.0.1");
    serveurport_Remoxa = 0;
    clientport_Remoxa = device.port;
    init_iphone_fonts();
    initialisation_clientserveur_Remoxa();
    if (Remoxa_serveur_is_initialized != 1) {
        std::fprintf(stderr, "the link did not open\n");
        return 1;
    }
    heaviest_page();
    draw_zones_touched(false);
    full_sends(device, 1);
    full_sends(device, 3);

    nbre_d_envois_de_l_info = 1;
    timer_system_install();
    timer_task_install(engine_tick_stand_in, 1193181 / 50);
    timer_task_install(dixiemes_de_secondes, 1193181 / 10);
    tick_gaps("the 10 Hz tick sends the page once a second", seconds, true);
    draw_zones_touched(true);
    tick_gaps("the 10 Hz tick refreshes seven moving draw zones", seconds, false);
    timer_system_remove();
    fermeture_clientserveur_Remoxa();
    return 0;
}
