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

void run(const char* title, Show show, int ticks, double target_us) {
    fresh_console();
    std::printf("%s:", title);
    for (const Engine& e : engines) {
        loader_in(e, show)();
        if (loader_in(e, show) != nothing) std::printf(" [%s]", e.name);
    }
    std::printf("\n");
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
    run_alone("full load", Show::full, ticks, 1000.0);
    run_alone("typical show (16 faders, 4 chasers, one grid player, the cue list fading)", Show::typical_core, ticks, 50.0);
    run_alone("typical show and the later engines' typical loads", Show::typical, ticks, 50.0);
    run_task("a show at rest", [] {}, ticks);
    run_task("the crossfade alone (a GO bringing one channel up)", crossfade_alone, ticks);
    run_task("the crossfade alone, every engine run at every tick", crossfade_every_engine_run, ticks);
    return 0;
}
