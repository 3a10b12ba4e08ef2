// The banger scheduler: one fast-tick pass over the 127 rows, idle and with every row running,
// then the fast tick as the timer really calls it for 10 s: its call rate and the real length of
// a banger looping every 2 s (a loop period is counted in fast-tick calls, 10,000 a second).
//   build/bench_bangers [passes] [seconds]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "platform/timer/timer.h"

namespace {

using Clock = std::chrono::steady_clock;

// One pass in row order, the loop step of a row ahead of its bang step.
void banger_pass() {
    for (int b = 0; b < NB_BANGERS_RUN; b++) {
        do_loop_bang(b);
        do_bang(b);
    }
}

void all_running() {
    for (int b = 0; b < NB_BANGERS_RUN; b++) {
        for (int e = 0; e < NB_BANGER_EVENTS; e++) {
            bangers_type[b][e] = 1;
            bangers_action[b][e] = 11;
            // Spreads the rows over 1 to 48: row 47 gives 48, row 48 starts again at 1.
            bangers_params[b][e][0] = b % 48 + 1;
            bangers_params[b][e][1] = 50;
            bangers_delay[b][e] = 3600.0f + e; // waiting: the scheduler's own cost
        }
        do_loop_banger[b] = 1;
        // Longer than the longest delay above, so a row does not loop before its events are due.
        time_loop_banger[b] = 7200.0f;
        launch_banger(b);
    }
}

void time_passes(const char* what, int passes) {
    // Sized up front, so that no allocation falls between the timed passes.
    std::vector<double> us(static_cast<size_t>(passes));
    for (int i = 0; i < passes; i++) {
        const auto t0 = Clock::now();
        banger_pass();
        us[static_cast<size_t>(i)] = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }
    std::sort(us.begin(), us.end());
    // For 200,000 passes the p99 is element 198,000 of the sorted times.
    std::printf("  %s: median %.2f us, p99 %.2f us (target 10 us)\n", what, us[us.size() / 2], us[us.size() * 99 / 100]);
}

std::atomic<long> calls{0};
std::vector<Clock::time_point> loop_starts;

// The real fast tick, counted; banger 1 loops every 2 s, its restarts timed.
void counted_fast_tick() {
    ticker_full_loop();
    calls++;
    // Looked at after the tick has run: a time is stored when the tick leaves both the loop
    // counter and the sent mark of row 0 at zero.
    if (ticker_loop_banger[0] == 0 && bang_is_sended[0] == 0) loop_starts.push_back(Clock::now());
}

void real_rate(int seconds) {
    reset_all_bangers();
    // Rows left looping by all_running() are cleared first, so that only row 0 is set to loop
    // here.
    for (int b = 0; b < NB_BANGERS; b++) clear_banger(b);
    do_loop_banger[0] = 1;
    time_loop_banger[0] = 2.0f;
    // Room for 64 restarts, about 128 s of a 2 s loop, before push_back in the timer callback has
    // to reallocate.
    loop_starts.reserve(64);
    // The task is installed only if the timer system came up; either failure ends the measurement.
    if (!timer_system_install() || !timer_task_install(counted_fast_tick, ticker_full_loop_rate)) {
        std::printf("  no timer: the call rate is not measured\n");
        return;
    }
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    // The task is removed before the elapsed time is taken and before `calls` and `loop_starts`
    // are read for the report.
    timer_task_remove(counted_fast_tick);
    const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
    timer_system_remove();
    const double rate = calls / elapsed;
    std::printf("  fast tick: %ld calls in %.3f s, %.0f a second (installed for %.0f)\n", calls.load(), elapsed, rate,
                static_cast<double>(TIMER_UNITS_PER_SECOND) / ticker_full_loop_rate);
    // Two restarts make one period; with fewer, the mean below would have nothing to divide by.
    if (loop_starts.size() < 2) {
        std::printf("  loop of 2 s: fewer than two restarts seen\n");
        return;
    }
    // The start values lie outside the expected range, so the first period replaces both shortest
    // and longest.
    double shortest = 1e9, longest = 0, sum = 0;
    for (size_t i = 1; i < loop_starts.size(); i++) {
        const double s = std::chrono::duration<double>(loop_starts[i] - loop_starts[i - 1]).count();
        shortest = std::min(shortest, s), longest = std::max(longest, s), sum += s;
    }
    const double mean = sum / static_cast<double>(loop_starts.size() - 1);
    // The percentage is the drift from 2 s: a mean of 2.01 s prints as +0.50 %.
    std::printf("  loop of 2 s: %zu periods, mean %.4f s (%+.2f %%), shortest %.4f s, longest %.4f s\n",
                loop_starts.size() - 1, mean, (mean / 2.0 - 1.0) * 100.0, shortest, longest);
}

} // namespace

int main(int argc, char** argv) {
    // atoi returns 0 for text that is not a number, which the floor turns into 1,000 passes; the
    // seconds below get a floor of 3 the same way.
    const int passes = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 200000;
    const int seconds = argc > 2 ? std::max(3, std::atoi(argv[2])) : 10;
    reset_show();
    for (int& s : core_do_calculations) s = 1;
    core_user_define_nb_bangers = NB_BANGERS;
    actual_time = 1000;
    std::printf("banger pass over %d rows, %d passes:\n", NB_BANGERS_RUN, passes);
    // Idle is timed first, because all_running() then fills and launches the rows.
    reset_all_bangers();
    time_passes("idle", passes);
    all_running();
    time_passes("every row running, six events waiting each", passes);
    std::printf("the fast tick on the timer, %d s:\n", seconds);
    real_rate(seconds);
    return 0;
}
