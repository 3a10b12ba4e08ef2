// Art-Net output timing: the engine tick at 50 and at 250 per second changes the stage levels
// every tick and sends; a receiver on loopback timestamps every ArtDmx. Prints the frame
// interval (median, p99, largest) and the CPU time the tick thread uses per second, then the
// cost of one send tick measured by Google Benchmark.
// Usage: bench_artnet_timing [seconds per rate, default 5] [benchmark flags...]
// BENCH_REALTIME=1 runs the tick and receiver threads at real-time priority (needs the right).
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "dmx/artnet.h"
#include "dmx/interface_manager.h"
#include "core/tables/dmx.h"
#include "platform/ftdi/ftdi_port.h"

namespace {
double now_s(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// The constructor binds the socket and starts the thread, so `port` is known and frames are being
// drained before the caller opens the sender.
struct Receiver {
  int fd = -1;
  int port = 0;
  std::atomic<bool> stop{false};
  std::vector<double> arrivals;
  std::thread thread;
  Receiver() {
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    // Asks for 4 MiB of queue (1 << 22), so that a burst waits in the kernel while the thread is
    // not running.
    int big = 1 << 22;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
    sockaddr_in sa{};
    // sin_port stays 0 here, so the kernel picks a free port; getsockname below reads back which
    // one.
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(0x7F000003); // 127.0.0.3
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
      perror("bind");
      exit(1);
    }
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    port = ntohs(sa.sin_port);
    arrivals.reserve(100000);
    thread = std::thread([this] {
      if (getenv("BENCH_REALTIME")) raise_current_thread_priority();
      uint8_t buf[1024];
      while (!stop) {
        // The 50 ms timeout bounds how long an idle loop goes without looking at `stop`, and so
        // how long the destructor waits.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        // An ArtDmx packet with 512 levels is 18 header bytes + 512 = 530; its opcode 0x5000
        // travels low byte first, which puts 0x50 at byte 9. Other packets are dropped.
        if (n == 530 && buf[9] == 0x50) arrivals.push_back(now_s(CLOCK_MONOTONIC));
      }
    });
  }
  ~Receiver() {
    stop = true;
    // Join before close: the thread polls `fd` until it ends, and a closed number could be reused.
    thread.join();
    close(fd);
  }
};

void run_rate(int rate, double seconds) {
  Receiver rx;
  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.3");
  clientport_artnet = rx.port;
  do_DMX_out[DMX_KIND_ARTNET] = true;
  Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Whatever arrived while the interface was opening is dropped, so that it adds no interval.
  rx.arrivals.clear();

  // 50 per second gives 20,000,000 ns, 250 gives 4,000,000 ns; both divide exactly.
  const long period_ns = 1000000000L / rate;
  const int ticks = static_cast<int>(seconds * rate);
  double cpu0 = 0, wall0 = 0, cpu1 = 0, wall1 = 0;
  std::thread timer([&] {
    if (getenv("BENCH_REALTIME")) raise_current_thread_priority();
    // The timer thread: absolute deadlines, late ticks caught up back to back.
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    // This clock counts the calling thread only, so it has to be read inside the timer thread,
    // here and after the loop.
    cpu0 = now_s(CLOCK_THREAD_CPUTIME_ID);
    wall0 = now_s(CLOCK_MONOTONIC);
    for (int t = 0; t < ticks; t++) {
      // Each level moves up by one per tick and wraps from 255 to 0, so all 512 channels differ
      // from the tick before.
      for (int c = 1; c <= 512; c++) DmxBlock[c] = static_cast<uint8_t>(t + c);
      SendData_to_interface();
      if (t % rate == rate - 1) artnet_housekeeping_tick();
      // The period is added to the last deadline, not to the present time, so the work of a tick
      // does not shift later ones.
      next.tv_nsec += period_ns;
      // clock_nanosleep rejects a tv_nsec of a full second or more, so the excess is carried into
      // tv_sec.
      if (next.tv_nsec >= 1000000000L) {
        next.tv_nsec -= 1000000000L;
        next.tv_sec++;
      }
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    cpu1 = now_s(CLOCK_THREAD_CPUTIME_ID);
    wall1 = now_s(CLOCK_MONOTONIC);
  });
  // The join comes before the clock readings are used below, as the thread writes them by
  // reference.
  timer.join();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  Close_A_specific_dmx_interface(DMX_KIND_ARTNET);

  std::vector<double> gaps;
  // n arrivals make n - 1 gaps, so a single frame also ends in the empty case below.
  for (size_t i = 1; i < rx.arrivals.size(); i++) gaps.push_back((rx.arrivals[i] - rx.arrivals[i - 1]) * 1000.0);
  if (gaps.empty()) {
    printf("%d ticks/s: no frames received\n", rate);
    return;
  }
  std::sort(gaps.begin(), gaps.end());
  const double tick_ms = 1000.0 / rate;
  const double median = gaps[gaps.size() / 2];
  // With 1,249 gaps this is index 1236 and p1 below is index 12.
  const double p99 = gaps[std::min(gaps.size() - 1, static_cast<size_t>(gaps.size() * 0.99))];
  const double p01 = gaps[static_cast<size_t>(gaps.size() * 0.01)];
  const double largest = gaps.back();
  const double cpu_ms_per_s = (cpu1 - cpu0) / (wall1 - wall0) * 1000.0;
  // Both tails must hold: at 250 per second (4 ms) p1 may not be under 3 ms nor p99 over 5 ms.
  printf("%3d ticks/s: %zu frames of %d ticks; interval ms: median %.3f, p1 %.3f, p99 %.3f, largest %.3f "
         "(tick %.3f; p99 %swithin 1 ms); tick thread CPU %.2f ms per second\n",
         rate, rx.arrivals.size(), ticks, median, p01, p99, largest, tick_ms,
         (p99 - tick_ms <= 1.0 && tick_ms - p01 <= 1.0) ? "" : "NOT ", cpu_ms_per_s);
}

void BM_SendTickChanging(benchmark::State& state) {
  Receiver sink; // drains, so that every send is a real one
  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.3");
  clientport_artnet = sink.port;
  do_DMX_out[DMX_KIND_ARTNET] = true;
  Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
  int t = 0;
  for (auto _ : state) {
    // Two channels carry a 16-bit count: from t = 255 to 256 channel 1 goes from 255 to 0 and
    // channel 2 from 0 to 1.
    DmxBlock[1] = static_cast<uint8_t>(t); // a new value every tick
    DmxBlock[2] = static_cast<uint8_t>(t >> 8);
    t++;
    SendData_to_interface();
  }
  Close_A_specific_dmx_interface(DMX_KIND_ARTNET);
  state.counters["frames received"] = static_cast<double>(sink.arrivals.size());
}
BENCHMARK(BM_SendTickChanging);

void BM_SendTickStill(benchmark::State& state) {
  snprintf(ip_artnet, sizeof ip_artnet, "127.0.0.4");
  do_DMX_out[DMX_KIND_ARTNET] = true;
  Init_A_specific_dmx_interface(DMX_KIND_ARTNET);
  // DmxBlock is not written in this loop, unlike in the changing benchmark.
  for (auto _ : state) SendData_to_interface();
  Close_A_specific_dmx_interface(DMX_KIND_ARTNET);
}
BENCHMARK(BM_SendTickStill);
} // namespace

int main(int argc, char** argv) {
  double seconds = 5;
  if (argc > 1 && argv[1][0] != '-') {
    seconds = atof(argv[1]);
    // The program name moves over the seconds argument and argv steps forward, so
    // benchmark::Initialize sees a normal argument list with only its flags.
    argv[1] = argv[0];
    argv++;
    argc--;
  }
  run_rate(50, seconds);
  run_rate(250, seconds);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
