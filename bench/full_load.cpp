// The engine tick with every engine at its maximum at once, and with a typical show: microseconds
// per tick, median and 99th percentile. Targets: 1 ms at full load (a quarter of the 250/s tick),
// 50 us for a typical show. The fast input tick with every banger running is timed beside it.
//
// The shows and their engines are in bench/full_load_show.h (an engine is added there).
// `bench_full_load --write-show RUN_FOLDER` saves the full-load show there (bench/soak.py).
#include <sndfile.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/cue_list_show.h"
#include "bench/full_load_show.h"
#include "bench/tick_stages.h"
#include "control/launchpad.h"
#include "core/tables/control.h"
#include "core/patch.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/mover.h"
#include "core/tables/motion.h"
#include "motion/wave.h"
#include "core/report.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"
#include "remote/remote.h"


namespace {

using namespace full_load_show;
struct Figures {
    double median, p99, worst;
    double cpu_median, cpu_p99; // the thread's own CPU time: the tick without other programs' turns
};

double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

template <typename Step>
Figures measure(int ticks, Step step) {
    std::vector<double> us(static_cast<size_t>(ticks)), cpu(us.size());
    for (size_t i = 0; i < us.size(); i++) {
        const double c0 = thread_cpu_us();
        const auto t0 = std::chrono::steady_clock::now();
        step();
        us[i] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        cpu[i] = thread_cpu_us() - c0;
        // MIDI feedback stays pending, as on a busy controller
        if (i % 10 == 0)
            for (bool& pending : index_send_midi_out) pending = true;
    }
    std::sort(us.begin(), us.end());
    std::sort(cpu.begin(), cpu.end());
    return {us[us.size() / 2], us[us.size() * 99 / 100], us.back(), cpu[cpu.size() / 2], cpu[cpu.size() * 99 / 100]};
}

// A fresh console with the show loaded, its title and the engines it runs printed.
void load(const char* title, Show show) {
    fresh_console();
    std::printf("%s:", title);
    for (const Engine& e : engines) {
        loader_in(e, show)();
        if (loader_in(e, show) != nothing) std::printf(" [%s]", e.name);
    }
    std::printf("\n");
}

void run(const char* title, Show show, int ticks, double target_us) {
    load(title, show);
    // Only the engines this show runs get their input (the Launchpad's thousand lights a tick
    // were once timed in the typical show's ticks).
    const auto tick = [show] {
        for (const Engine& e : engines)
            if (e.each_tick && loader_in(e, show) != nothing) e.each_tick();
        ticker();
    };
    measure(ticks / 10, tick); // warm up
    const Figures f = measure(ticks, tick);
    std::printf("  engine tick: median %.1f us, p99 %.1f us, worst %.1f us (target %.0f us): %s\n", f.median, f.p99,
                f.worst, target_us, f.median <= target_us && f.p99 <= target_us ? "within" : "OVER");
    std::printf("  its own CPU time: median %.1f us, p99 %.1f us\n", f.cpu_median, f.cpu_p99);
    for (const Engine& e : engines) {
        if (!e.alone || loader_in(e, show) == nothing) continue;
        const Figures a = measure(ticks, [&e] {
            if (e.each_tick) e.each_tick();
            e.alone();
        });
        std::printf("  %s alone: median %.2f us, %.1f %% of the tick\n", e.name, a.median, 100.0 * a.median / f.median);
    }
    if (show == Show::full) {
        const Figures b = measure(ticks, ticker_full_loop);
        std::printf("  fast input tick with every banger running: median %.2f us, p99 %.2f us\n", b.median, b.p99);
    }
    init_done = false;
}

// Each show in a process of its own, as a console starts: a new show keeps what no show part
// holds (a mover run among it), and what the full load left behind made the typical ticks
// about 40 % longer.
void run_alone(const char* title, Show show, int ticks, double target_us) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        run(title, show, ticks, target_us);
        CloseSound();
        std::fflush(stdout);
        _exit(0);
    }
    if (child < 0) { // no second process: timed here, after the others
        run(title, show, ticks, target_us);
        return;
    }
    int status = 0;
    waitpid(child, &status, 0);
}

// --stages: each show's ticks timed stage by stage; the ticks from the 95th percentile up are
// set beside the others, stage by stage, with what happened in them (a chaser's or the grid
// player's step, the MIDI feedback made pending, an echo bounced again).
namespace stages {
using tick_stages::STAGES;
using tick_stages::Times;

struct Tick {
    float us;
    Times t;
    int index;
    bool chaser_step, grid_step, midi_pending, echo_again, go_ended;
};

uint64_t universe_hash(uint64_t h) {
    for (unsigned char b : DmxBlock) h = (h ^ b) * 1099511628211ull;
    return h;
}

// The universes of n ticks hashed, from ticker() or from the timed stages.
uint64_t run_hashed(Show show, int n, bool timed) {
    fresh_console();
    for (const Engine& e : engines) loader_in(e, show)();
    uint64_t h = 1469598103934665603ull;
    Times t{};
    for (int i = 0; i < n; i++) {
        for (const Engine& e : engines)
            if (e.each_tick && loader_in(e, show) != nothing) e.each_tick();
        if (timed)
            tick_stages::ticker_timed(t);
        else
            ticker();
        h = universe_hash(h);
        if (i % 10 == 0)
            for (bool& pending : index_send_midi_out) pending = true;
    }
    return h;
}

uint64_t hashed_alone(Show show, int n, bool timed) {
    int fd[2];
    if (pipe(fd) != 0) return 0;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const uint64_t h = run_hashed(show, n, timed);
        CloseSound();
        if (write(fd[1], &h, sizeof h) != sizeof h) _exit(1);
        _exit(0);
    }
    close(fd[1]);
    uint64_t h = 0;
    if (read(fd[0], &h, sizeof h) != sizeof h) h = 0;
    close(fd[0]);
    waitpid(child, nullptr, 0);
    return h;
}

void run(const char* title, Show show, int ticks) {
    load((std::string(title) + ", stage by stage").c_str(), show);
    std::vector<Tick> all(static_cast<size_t>(ticks + ticks / 10));
    for (size_t i = 0; i < all.size(); i++) {
        Tick& k = all[i];
        k.index = static_cast<int>(i);
        int chaser_step[NB_CHASERS], grid_step[NB_GRID_PLAYERS];
        std::memcpy(chaser_step, chaser_step_is, sizeof chaser_step);
        std::memcpy(grid_step, index_grider_step_is, sizeof grid_step);
        bool bouncing[NB_ECHO_PRESETS];
        std::memcpy(bouncing, do_bounce, sizeof bouncing);
        const int on_stage = position_onstage;
        const auto t0 = std::chrono::steady_clock::now();
        for (const Engine& e : engines)
            if (e.each_tick && loader_in(e, show) != nothing) e.each_tick();
        tick_stages::ticker_timed(k.t);
        k.us = std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - t0).count();
        k.chaser_step = std::memcmp(chaser_step, chaser_step_is, sizeof chaser_step) != 0;
        k.grid_step = std::memcmp(grid_step, index_grider_step_is, sizeof grid_step) != 0;
        k.midi_pending = i % 10 == 1; // made pending after the tick before
        k.go_ended = position_onstage != on_stage;
        k.echo_again = false;
        for (int e = 0; e < NB_ECHO_PRESETS; e++) k.echo_again |= !bouncing[e] && do_bounce[e];
        if (i % 10 == 0)
            for (bool& pending : index_send_midi_out) pending = true;
    }
    all.erase(all.begin(), all.begin() + ticks / 10); // warm up
    // every tick's stages, a line each, for a closer look (OMBRELUX_STAGES_FILE=path)
    if (const char* path = getenv("OMBRELUX_STAGES_FILE"))
        if (FILE* f = std::fopen((std::string(path) + "." + std::to_string(static_cast<int>(show))).c_str(), "w")) {
            std::fprintf(f, "tick us");
            for (const char* name : tick_stages::names) std::fprintf(f, " %s", name);
            std::fprintf(f, " chaser_step grid_step midi echo_again go_ended\n");
            for (const Tick& k : all) {
                std::fprintf(f, "%d %.2f", k.index, k.us);
                for (float v : k.t) std::fprintf(f, " %.2f", v);
                std::fprintf(f, " %d %d %d %d %d\n", k.chaser_step, k.grid_step, k.midi_pending, k.echo_again,
                             k.go_ended);
            }
            std::fclose(f);
        }
    std::vector<Tick> sorted = all;
    std::sort(sorted.begin(), sorted.end(), [](const Tick& a, const Tick& b) { return a.us < b.us; });
    const size_t p95 = sorted.size() * 95 / 100;
    std::printf("  tick: median %.1f us, p95 %.1f, p99 %.1f, worst %.1f\n", sorted[sorted.size() / 2].us,
                sorted[p95].us, sorted[sorted.size() * 99 / 100].us, sorted.back().us);
    const auto stage_median = [&](int s, size_t from, size_t to) {
        std::vector<float> v;
        for (size_t i = from; i < to; i++) v.push_back(sorted[i].t[s]);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto stage_mean = [&](int s, size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; i++) sum += sorted[i].t[s];
        return sum / static_cast<double>(to - from);
    };
    std::printf("  %-12s %9s %9s %9s %9s  (us; the ticks under p95, and from p95 up)\n", "stage", "median", "mean",
                "slow med", "slow mean");
    for (int s = 0; s < STAGES; s++) {
        const double m = stage_mean(s, 0, p95), sm = stage_mean(s, p95, sorted.size());
        if (m < 0.05 && sm < 0.05) continue;
        std::printf("  %-12s %9.2f %9.2f %9.2f %9.2f\n", tick_stages::names[s], stage_median(s, 0, p95), m,
                    stage_median(s, p95, sorted.size()), sm);
    }
    // What happened in the ticks below and above p95.
    const auto share = [&](auto flag, size_t from, size_t to) {
        size_t n = 0;
        for (size_t i = from; i < to; i++) n += flag(sorted[i]);
        return 100.0 * static_cast<double>(n) / static_cast<double>(to - from);
    };
    const struct {
        const char* name;
        bool (*flag)(const Tick&);
    } events[] = {{"a chaser stepped", [](const Tick& k) { return k.chaser_step; }},
                  {"the grid player stepped", [](const Tick& k) { return k.grid_step; }},
                  {"MIDI feedback pending", [](const Tick& k) { return k.midi_pending; }},
                  {"an echo bounced again", [](const Tick& k) { return k.echo_again; }},
                  {"a GO ended, the next began", [](const Tick& k) { return k.go_ended; }}};
    for (const auto& e : events)
        std::printf("  %-24s %5.1f %% of the ticks under p95, %5.1f %% from p95 up\n", e.name, share(e.flag, 0, p95),
                    share(e.flag, p95, sorted.size()));
    // The slow ticks' stage most above its median, counted.
    int most[STAGES] = {};
    float medians[STAGES];
    for (int s = 0; s < STAGES; s++) medians[s] = stage_median(s, 0, p95);
    for (size_t i = p95; i < sorted.size(); i++) {
        int worst = 0;
        for (int s = 1; s < STAGES; s++)
            if (sorted[i].t[s] - medians[s] > sorted[i].t[worst] - medians[worst]) worst = s;
        most[worst]++;
    }
    std::printf("  the stage most above its median in the slow ticks:");
    for (int s = 0; s < STAGES; s++)
        if (most[s]) std::printf(" %s %d", tick_stages::names[s], most[s]);
    std::printf("\n  the ten slowest (tick, us, the stages above twice their median):\n");
    for (size_t i = sorted.size(); i-- > sorted.size() - 10;) {
        const Tick& k = sorted[i];
        std::printf("   %6d %7.1f%s%s%s%s%s:", k.index, k.us, k.chaser_step ? " chaser step" : "",
                    k.grid_step ? " grid step" : "", k.midi_pending ? " midi" : "", k.go_ended ? " GO ended" : "",
                    k.echo_again ? " echo again" : "");
        for (int s = 0; s < STAGES; s++)
            if (k.t[s] > 2 * medians[s] + 0.5f) std::printf(" %s %.1f", tick_stages::names[s], k.t[s]);
        std::printf("\n");
    }
}

void run_alone(const char* title, Show show, int ticks) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        run(title, show, ticks);
        CloseSound();
        std::fflush(stdout);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    const int n = 2000;
    const uint64_t a = hashed_alone(show, n, false), b = hashed_alone(show, n, false), c = hashed_alone(show, n, true);
    std::printf("  the timed stages send what ticker() sends over %d ticks: %s (universes hashed: %016llx)\n", n,
                a != b ? "ticker() itself differs from run to run" : a == c ? "yes" : "NO",
                static_cast<unsigned long long>(a));
}
} // namespace stages

} // namespace

// The engine task as the timer runs it (the tick and what it tells the screen: the watched tables
// compared, or passed over at rest), on the default show after `setup`.
void run_task(const char* title, void (*setup)(), int ticks) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child != 0) {
        if (child > 0) waitpid(child, nullptr, 0);
        return;
    }
    fresh_console();
    setup();
    std::printf("%s, the engine task as the timer runs it:\n", title);
    measure(ticks / 10, engine_tick_for_screen);
    const Figures f = measure(ticks, engine_tick_for_screen);
    std::printf("  engine task: median %.2f us, p99 %.2f us; its own CPU time: median %.2f us, p99 %.2f us\n", f.median,
                f.p99, f.cpu_median, f.cpu_p99);
    std::fflush(stdout);
    _exit(0);
}

// Long enough for every tick timed, at 250 ticks a second.
void crossfade_alone() { setup_one_channel_fade(60.0f); }
void crossfade_every_engine_run() {
    crossfade_alone();
    engine_pass_over_quiet(false);
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-show") == 0) return full_load_show::write_show(argv[2]);
    const int ticks = argc > 1 ? std::max(100, std::atoi(argv[1])) : 5000;
    BPS_RATE = 250;
    if (argc > 1 && std::strcmp(argv[1], "--stages") == 0) {
        // --stages [TICKS [core|typical|full]]: one show, or both typical ones
        const int n = argc > 2 ? std::max(100, std::atoi(argv[2])) : 5000;
        const std::string only = argc > 3 ? argv[3] : "";
        if (only.empty() || only == "core") stages::run_alone("typical show", Show::typical_core, n);
        if (only.empty() || only == "typical")
            stages::run_alone("typical show and the later engines' typical loads", Show::typical, n);
        if (only == "full") stages::run_alone("full load", Show::full, n);
        return 0;
    }
    run_alone("full load", Show::full, ticks, 1000.0);
    run_alone("typical show (16 faders, 4 chasers, one grid player, the cue list fading)", Show::typical_core, ticks, 50.0);
    run_alone("typical show and the later engines' typical loads", Show::typical, ticks, 50.0);
    run_task("a show at rest", [] {}, ticks);
    run_task("the crossfade alone (a GO bringing one channel up)", crossfade_alone, ticks);
    run_task("the crossfade alone, every engine run at every tick", crossfade_every_engine_run, ticks);
    return 0;
}
