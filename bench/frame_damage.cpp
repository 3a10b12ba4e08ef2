// One frame of the main screen with every window open while every level rises and the highlights
// blink, as the paint loop makes it: recorded (the painters), the damage found (what differs from
// the frame on the screen), then drawn and shown by the GL back end. Prints each step's time and
// the damaged share of the screen; a whole repaint of the same frames is timed beside it. Every
// window open at rest (the clock's second changing under the windows) and with fader 1 sawing in
// the fader panel in front have cases of their own, with what their damage came from.
// Run under a display: xvfb-run -a build/bench_frame_damage [frames]; ONLY_MAIN=1 leaves out
// the cases with every window open; ONLY_RISING=1 times the main screen's damaged frames alone
// (for a profiler), ONLY_SAW512=1 those of fader 1's saw over every channel (the live saw512
// case: one level and one number a cell); ONLY_FRONT=1 runs the case of the fader panel in front
// alone (for a profiler too); PACED_MS=N waits N ms before each frame, as the paint loop
// spaces them (caches and the core grow cold meanwhile).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/tables/channels.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "core/tables/dmx.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "core/tables/storage.h"
#include "windows/shell/damage_log.h"
#include "windows/shell/frame.h"
#include "core/tables/ui.h"
#include "core/themes.h"
#include "ui/widgets.h"
#include "windows/shell/window_stack.h"

namespace {

int64_t cpu_ns() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct Figures {
    std::vector<double> record_ms, find_ms, draw_ms, damaged;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Frame n of the show: every channel a level higher than at n - 1, the blink a step further.
void step_show(int n) {
    for (int ch = 1; ch <= LAST_CHANNEL; ch++) {
        bufferSequenciel[ch] = static_cast<unsigned char>((n + ch) % 256);
        bufferFaders[ch] = static_cast<unsigned char>((n * 2 + ch) % 256);
    }
    alpha_blinker = 0.2f + 0.05f * static_cast<float>(n % 16);
}

// Frame n of a fade of every channel together, as a GO on a memory makes it: the memory's level
// alone rising, no fader up.
void step_fade(int n) {
    for (int ch = 1; ch <= LAST_CHANNEL; ch++) {
        bufferSequenciel[ch] = static_cast<unsigned char>(1 + n % 255);
        bufferFaders[ch] = 0;
    }
    alpha_blinker = 0.2f + 0.05f * static_cast<float>(n % 16);
}

// Frame n of a console at rest but for the sending light's blink.
void step_blink(int n) { alpha_blinker = 0.2f + 0.05f * static_cast<float>(n % 16); }

// Frame n of a console at rest: the clock's second (the status area's "Time Is:") and the blink.
void step_clock(int n) {
    std::snprintf(tmp_time, sizeof tmp_time, "%02uh %02umin %02usec", 20u, static_cast<unsigned>(n / 60 % 60),
                  static_cast<unsigned>(n % 60));
    alpha_blinker = 0.2f + 0.05f * static_cast<float>(n % 16);
}

// Frame n of fader 1's saw: its level alone changing, a step of 11 a tick.
void step_saw(int n) {
    const int up = n * 11 % 510;
    Fader[0] = static_cast<unsigned char>(up < 255 ? up : 510 - up);
    alpha_blinker = 0.2f + 0.05f * static_cast<float>(n % 16);
}

// Frame n of fader 1's saw over all 512 channels (its dock holds them at full), as the paint loop
// shows it: every third tick of a step of 11, the memories' levels at 0.
void step_saw_all(int n) {
    const int up = n * 34 % 510;
    for (int ch = 1; ch <= LAST_CHANNEL; ch++) {
        bufferSequenciel[ch] = 0;
        bufferFaders[ch] = static_cast<unsigned char>(up < 255 ? up : 510 - up);
    }
    alpha_blinker = 0.2f + 0.05f * static_cast<float>(n % 16);
}

// The groups of watched tables each step changes, as the engine tick tells them.
uint64_t changed_by(void (*step)(int)) {
    if (step == step_clock) return READS_CLOCK;
    if (step == step_saw) return READS_FADERS | READS_CHANNELS; // the saw over channel 1
    if (step == step_show || step == step_fade || step == step_saw_all) return READS_CHANNELS | READS_FADERS;
    return READS_ANY;
}

Figures run(int frames, bool whole, void (*step)(int) = step_show) {
    gfx::render_every_frame(whole);
    Figures f;
    static const int paced_ms = std::getenv("PACED_MS") ? std::atoi(std::getenv("PACED_MS")) : 0;
    for (int n = 0; n < frames; n++) {
        if (paced_ms > 0) usleep(static_cast<useconds_t>(paced_ms) * 1000);
        step(n);
        const int64_t t0 = cpu_ns();
        // as the paint loop plans it: levels moving, everything again but what windows in front
        // hid whole and the parts that read none of the tables changed; the blink alone, the
        // parts that read it
        plan_next_frame(step != step_blink || whole, true, whole, changed_by(step));
        main_actions_on_screen();
        const int64_t t1 = cpu_ns();
        gfx::refresh();
        damage_log_take();
        const gfx::FrameStats& s = gfx::last_frame_stats();
        f.record_ms.push_back(static_cast<double>(t1 - t0) / 1e6);
        f.find_ms.push_back(static_cast<double>(s.find_ns) / 1e6);
        f.draw_ms.push_back(static_cast<double>(s.draw_cpu_ns) / 1e6);
        f.damaged.push_back(s.screen_pixels > 0 ? 100.0 * static_cast<double>(s.damaged_pixels) / s.screen_pixels : 0);
    }
    gfx::render_every_frame(false);
    return f;
}

void print(const char* title, const Figures& f, int primitives) {
    std::printf("%s: %d primitives\n", title, primitives);
    std::printf("  recorded %.3f ms, damage found %.3f ms, drawn and shown %.3f ms of CPU (every thread); "
                "damaged %.2f %% of the screen (medians)\n",
                median(f.record_ms), median(f.find_ms), median(f.draw_ms), median(f.damaged));
}

// What the changes that showed came from in the last frames (the damage log's lines), and the
// windows every command of which lay under those in front.
void print_damage(int frames, void (*step)(int)) {
    damage_log_on(true);
    run(frames, false, step);
    damage_log_write([](const char* line) { std::printf("    %s\n", line); }, 6);
    damage_log_on(false);
    std::printf("    wholly under the windows in front:");
    for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++)
        if (gfx::part_hidden(id)) std::printf(" %d", id);
    std::printf("\n");
}

// Every window open (but the confirmation), opened in id order: the template window in front, or
// with the fader panel and the sequence window brought to the front after.
void open_every_window(bool faders_in_front) {
    for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; id++)
        if (id != WINDOW_CONFIRM) add_a_window(id);
    if (faders_in_front) {
        add_a_window(WINDOW_SEQUENCE);
        add_a_window(WINDOW_FADERS);
    }
}

// A case with every window open: its frames, then what their damage came from.
void every_window_case(int frames, bool faders_in_front, void (*step)(int), const char* title) {
    open_every_window(faders_in_front);
    run(20, false, step);
    const Figures f = run(frames, false, step);
    std::printf("%s\n", title);
    print("  damage only", f, static_cast<int>(gfx::last_frame().cmds.size()));
    print_damage(20, step);
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "no display: run under xvfb-run -a\n");
        return 1;
    }
    setenv("LP_NUM_THREADS", "0", 0); // as the console sets it
    GlobInit();
    config_color_style_is = 0;
    LoadOmbreluxColorProfil();
    // The run folder's fonts, beside this program in the build tree.
    char exe[512] = "";
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string fonts = std::string(exe, n > 0 ? static_cast<size_t>(n) : 0);
    fonts = fonts.substr(0, fonts.rfind('/') + 1) + "run/Fonts/";
    char error[128] = "";
    if (!load_fonts_from(fonts.c_str(), error, sizeof error)) {
        std::fprintf(stderr, "fonts: %s\n", error);
        return 1;
    }
    if (!gfx::screen_open(largeur_ecran, hauteur_ecran, false, "bench_frame_damage")) {
        std::fprintf(stderr, "no screen: %s\n", gfx::screen_error());
        return 1;
    }
    ui_mouse_override(true, 700, 400);
    reset_window_positions();
    std::printf("%d x %d screen, %d frames\n", largeur_ecran, hauteur_ecran, frames);
    do_DMX_out[DMX_KIND_ARTNET] = index_init_dmx_ok[DMX_KIND_ARTNET] = true; // the sending light shown
    if (std::getenv("ONLY_RISING")) { // for a profiler: the main screen's damaged frames alone
        run(20, false);
        print("every level rising, the main screen, damage only", run(frames, false),
              static_cast<int>(gfx::last_frame().cmds.size()));
        gfx::screen_close();
        return 0;
    }
    if (std::getenv("ONLY_SAW512")) { // the same, fader 1's saw over every channel
        run(20, false, step_saw_all);
        print("fader 1 sawing over every channel, the main screen, damage only", run(frames, false, step_saw_all),
              static_cast<int>(gfx::last_frame().cmds.size()));
        gfx::screen_close();
        return 0;
    }
    if (std::getenv("ONLY_FRONT")) {
        every_window_case(frames, true, step_saw,
                          "every window open, the fader panel and the sequence in front, fader 1 sawing");
        gfx::screen_close();
        return 0;
    }
    run(20, false, step_blink);
    const Figures blink = run(frames, false, step_blink);
    std::printf("the main screen at rest, the sending light blinking\n");
    print("  damage only", blink, static_cast<int>(gfx::last_frame().cmds.size()));
    run(20, false, step_fade);
    const Figures fade = run(frames, false, step_fade);
    std::printf("every channel fading together (a memory's GO), the blink stepping\n");
    print("  damage only", fade, static_cast<int>(gfx::last_frame().cmds.size()));
    std::printf("every level rising, the blink stepping\n");
    for (const bool windows : {false, true}) {
        if (windows && std::getenv("ONLY_MAIN")) break;
        if (windows) open_every_window(false);
        run(20, false); // the glyphs into the atlas, the textures made
        const Figures damaged = run(frames, false);
        const int primitives = static_cast<int>(gfx::last_frame().cmds.size());
        const Figures whole = run(frames, true);
        std::printf("%s\n", windows ? "every window open" : "the main screen (no window open)");
        print("  damage only", damaged, primitives);
        print("  whole repaint", whole, primitives);
    }
    if (!std::getenv("ONLY_MAIN")) {
        reset_window_opened_indexes();
        reset_window_positions();
        every_window_case(frames, false, step_clock,
                          "every window open at rest: the clock's second and the blink, every part recorded");
        every_window_case(frames, true, step_saw,
                          "every window open, the fader panel and the sequence in front, fader 1 sawing");
    }
    gfx::screen_close();
    return 0;
}
