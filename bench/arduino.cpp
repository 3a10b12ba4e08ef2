// The Arduino exchange on a pseudo-terminal board: the cost of one exchange (request, output
// frame, request, answer decoded, inputs acted on), with a silent board and with a board that
// answers every exchange with an analog input moving a fader; and the timer thread with a board
// that never reads, 10 s of the engine tick at 50 a second beside 150 exchanges a second: the
// longest gap between two engine ticks, in ticks (target: under 2).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/tick_budget.h"
#include "control/arduino.h"
#include "control/arduino_port.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "core/tables/faders.h"
#include "platform/timer/timer.h"

namespace {
using Clock = std::chrono::steady_clock;

// A pseudo-terminal linked as port 4 of a program folder of the benchmark's own.
struct Board {
    int master = -1, slave = -1;
    std::string folder;
    Board() {
        char name[256] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
        fcntl(master, F_SETFL, O_NONBLOCK);
        char dir[] = "/tmp/olux-bench-arduino-XXXXXX";
        folder = mkdtemp(dir);
        std::filesystem::create_directories(folder + "/user/com");
        std::filesystem::create_symlink(name, folder + "/user/com/COM4");
        std::snprintf(mondirectory, sizeof mondirectory, "%s/", folder.c_str());
        arduino_com0 = 4;
        arduino_baud_rate0 = 115200;
        arduino_max_digital = 13;
        arduino_max_analog = 5;
        init_done = true;
        arduino_init(0);
    }
    ~Board() {
        arduino_close(0);
        init_done = false;
        close(master);
        close(slave);
        std::filesystem::remove_all(folder);
    }
    void drain() const {
        char buffer[4096];
        while (read(master, buffer, sizeof buffer) > 0) {
        }
    }
    // An answer, waited for until the console's port holds it.
    void answer(int analog_0) const {
        std::string frame = "OB/" + std::string(14, ' ');
        for (int i = 0; i < 6; i++) frame += static_cast<char>(i == 0 ? analog_0 : 0);
        [[maybe_unused]] ssize_t n = write(master, frame.data(), frame.size());
        const auto until = Clock::now() + std::chrono::seconds(1);
        while (serial0.ReadDataWaiting() < static_cast<int>(frame.size()) && Clock::now() < until) {
        }
    }
};

void BM_ExchangeSilentBoard(benchmark::State& state) {
    Board board;
    time_ticks(state, [] { ticker_arduino(); }, [&] { board.drain(); });
    state.counters["bytes_sent"] = nBytesSendtoArduino;
}

void BM_ExchangeAnswerMovesAFader(benchmark::State& state) {
    Board board;
    reset_arduino_tables();
    arduino_analog_function_input[0] = ARDUINO_AN_FADER_LEVEL;
    arduino_analog_attribution_input[0] = 0;
    ventilate_analog_data[0] = true;
    int v = 0;
    time_ticks(
        state, [] { ticker_arduino(); },
        [&] {
            board.drain();
            v = (v + 1) % 256;
            board.answer(v);
            benchmark::DoNotOptimize(Fader[0]);
        });
    ventilate_analog_data[0] = false;
}

// ---- The timer thread with a board that reads nothing ----
std::atomic<long long> g_last_tick_ns{0}, g_longest_gap_ns{0};
std::atomic<int> g_ticks{0}, g_exchanges{0};

long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void timed_engine_tick() {
    const long long now = now_ns(), last = g_last_tick_ns.exchange(now);
    if (last != 0 && now - last > g_longest_gap_ns) g_longest_gap_ns = now - last;
    g_ticks++;
    ticker();
}

void counted_exchange() {
    g_exchanges++;
    ticker_arduino();
}

void BM_StalledBoardBesideTheEngine(benchmark::State& state) {
    Board board; // never drained
    const int dropped_before = arduino_frames_dropped;
    const bool timer_was_up = timer_system_ready();
    for (auto _ : state) {
        g_last_tick_ns = g_longest_gap_ns = 0;
        g_ticks = g_exchanges = 0;
        timer_system_ready() || timer_system_install();
        timer_task_install(timed_engine_tick, TIMER_UNITS_PER_SECOND / 50);
        timer_task_install(counted_exchange, TIMER_UNITS_PER_SECOND / 150);
        std::this_thread::sleep_for(std::chrono::seconds(10));
        timer_task_remove(counted_exchange);
        timer_task_remove(timed_engine_tick);
    }
    if (!timer_was_up) timer_system_remove();
    state.counters["longest_gap_ticks"] = static_cast<double>(g_longest_gap_ns.load()) / 20e6;
    state.counters["engine_ticks"] = g_ticks.load();
    state.counters["exchanges"] = g_exchanges.load();
    state.counters["frames_dropped"] = arduino_frames_dropped - dropped_before;
}
} // namespace

BENCHMARK(BM_ExchangeSilentBoard);
BENCHMARK(BM_ExchangeAnswerMovesAFader);
BENCHMARK(BM_StalledBoardBesideTheEngine)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_MAIN();
