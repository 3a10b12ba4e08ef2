// How long a periodic task waits for the tables' lock while the paint pass records a heavy
// screen (the classical channel grid and every window open): a thread standing for the timer
// thread takes the lock as the tasks do, once a millisecond, while the main thread records
// frames back to back. Rounds without and with the pass letting waiting ticks through between
// two windows alternate in one run, so a loaded machine weighs on both alike.
//   build/bench_tick_wait [seconds a round, default 3]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "core/tables/storage.h"
#include "windows/shell/frame.h"
#include "core/tables/ui.h"
#include "windows/shell/window_stack.h"

namespace {

using Clock = std::chrono::steady_clock;

void fonts() {
    const char* face = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
    for (gfx::TextRenderer* t : {&neuro, &doom, &doomrouge, &neuromoyen, &petitchiffre, &petitchiffrerouge,
                                 &petitpetitchiffre, &petitpetitchiffregris, &minichiffregris})
        gfx::text_load(*t, face, 12, gfx::Rgba::WHITE);
}

void heavy_screen() {
    largeur_ecran = 1280;
    hauteur_ecran = 1024;
    ClassicalChannelView = true;
    for (int c = 1; c <= LAST_CHANNEL; c++) bufferSaisie[c] = static_cast<unsigned char>(c % 256);
    for (int f = 0; f < NB_FADERS; f++) Fader[f] = static_cast<unsigned char>(f * 5);
    for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++)
        if (id != WINDOW_CONFIRM) add_a_window(id);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void round(bool let_through, double seconds) {
    std::atomic<bool> stop{false};
    std::vector<double> waits, passes;
    std::thread timer([&] {
        auto next = Clock::now();
        while (!stop) {
            next += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(next);
            const auto t0 = Clock::now();
            lock_tables_for_tick();
            waits.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
            tables_lock.unlock();
        }
    });
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        const auto t0 = Clock::now();
        {
            std::unique_lock tables(tables_lock);
            paint_pass_may_yield(let_through);
            gfx::recorder_clear();
            main_actions_on_screen();
            paint_pass_may_yield(false);
        }
        passes.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // the render and swap, unlocked
    }
    stop = true;
    timer.join();
    std::printf("%-22s paint pass median %7.0f us | tick wait p50 %6.0f  p99 %6.0f  max %6.0f us  (%zu ticks)\n",
                let_through ? "ticks let through:" : "pass holds the lock:", percentile(passes, 0.5),
                percentile(waits, 0.5), percentile(waits, 0.99), percentile(waits, 1.0), waits.size());
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    gfx::use_recorder();
    fonts();
    heavy_screen();
    for (bool let_through : {false, true, false, true}) round(let_through, seconds);
}
