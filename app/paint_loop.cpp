// The paint loop of the main thread and its pacing: when a frame is drawn (at once after input,
// the show's own changes at most 25 a second and within a share of a core, the blink's steps
// more seldom), how long the loop sleeps between frames, and the log's count of frames swapped.
#include "app/paint_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <mutex>
#include <unistd.h>

#include "app/shut_down.h"
#include "control/arduino.h"
#include "core/messages.h"
#include "core/report.h"
#include "core/screen_changes.h"
#include "core/ticks.h"
#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "core/tables/media.h"
#include "core/tables/plan.h"
#include "core/tables/ui.h"
#include "dmx/artnet.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "windows/channels/windows.h"
#include "windows/plan/plan_window.h"
#include "windows/shell/damage_log.h"
#include "windows/shell/frame.h"
#include "windows/shell/window_manager.h"

namespace {
// The paint loop's rate: a frame more often than the screen shows them is heat and nothing else.
constexpr int FRAMES_PER_SECOND = 60;

// Frames that follow the show alone (levels moving, no input) come at most every
// SHOW_FRAME_PERIOD, what a person reads of a moving number: the ticks change the tables 50 times
// a second, and a frame for each drew the blink's step again for no one. Those that change much
// of the screen keep their drawing to this share of a core, waiting at most MAX_SHOW_FRAME_WAIT:
// under a software rasteriser a frame that changes every cell of the channel grid costs some
// 6 ms of CPU, 30 % of a core at 50 frames a second. A frame after input (or an exposure) is
// drawn at once, as is one that changes less than SMALL_DAMAGE of the screen (a fader's level, a
// light) once the period has passed, and a camera picture.
constexpr auto SHOW_FRAME_PERIOD = std::chrono::milliseconds(40); // 25 a second
// After a pass that the show alone asked for and that showed nothing (what changed lies under the
// windows in front) the next comes no sooner than this: a show moving under every window asked
// for 25 passes a second that each recorded every window to find nothing to show. A change that
// shows is then seen at most this late; input is drawn at once as ever.
constexpr auto UNSEEN_FRAME_PERIOD = std::chrono::milliseconds(120);
constexpr double SHOW_FRAMES_SHARE = 0.06;
constexpr auto MAX_SHOW_FRAME_WAIT = std::chrono::milliseconds(250);
constexpr double SMALL_DAMAGE = 0.10;
// A frame that only steps the blink comes at most this often: every sixth step of the 16 at 50
// ticks a second, a pulse of rising levels three times a second, at a sixth of the cost of a
// frame at every tick: at every fourth step an idle console still spent more on its blink than a
// console doing nothing should. It is woken by the tick that makes it due.
constexpr int BLINK_FRAME_EVERY_MS = 120;
uint64_t ticks_a_blink_frame() {
    const int bps = std::clamp(BPS_RATE, BPS_RATE_MIN, BPS_RATE_MAX);
    return static_cast<uint64_t>(std::max(1, (bps * BLINK_FRAME_EVERY_MS + 500) / 1000));
}
// With nothing to show the loop still looks this often for a quit request, a MIDI restart to
// serve or a lost display.
constexpr auto LOOK_AROUND = std::chrono::milliseconds(500);
// The whole kept frame is shown again this often: a window that lost what it showed without the
// kit being told gets it back.
constexpr auto SHOW_ALL_AGAIN = std::chrono::seconds(5);

// Input under way: a button held acts on every pass, a poll receives on every pass; the frames
// follow the frame clock.
bool input_under_way() { return mouse_button == 1 || mouse_R_button == 1 || index_art_polling; }

// The heap keeps what the frames freed (the drawing holds the heap's top for the next frame's
// buffers, platform/gfx): after this long with no input and only small frames (a level, the
// blink), the free pages of every arena go back to the system (some 2 MB once every window has
// drawn, in well under a millisecond), once until the next input or large frame. A small frame
// then takes back the few pages it needs.
constexpr auto REST_BEFORE_GIVING_BACK = std::chrono::seconds(3);
void give_back_free_pages_at_rest(bool input) {
    static auto since = std::chrono::steady_clock::now();
    static bool given = false;
    const auto now = std::chrono::steady_clock::now();
    const gfx::FrameStats& last = gfx::last_frame_stats();
    const bool large =
        last.damaged_pixels > static_cast<long long>(SMALL_DAMAGE * static_cast<double>(last.screen_pixels));
    if (input || large || input_under_way()) {
        since = now;
        given = false;
        return;
    }
    if (given || now - since < REST_BEFORE_GIVING_BACK) return;
    given = true;
    malloc_trim(0);
}

// Sleeps until there is something new to show: input (at once), a change or the blink stepping
// (once the last frame's drawing is paid for), or until it is time to look around; never closer
// to the last pass than the frame clock allows.
void wait_for_something_to_show(const ScreenCounts& seen, std::chrono::steady_clock::time_point pass_began,
                                bool shown_nothing = false) {
    using clock = std::chrono::steady_clock;
    const auto next_slot = pass_began + std::chrono::nanoseconds(1'000'000'000 / FRAMES_PER_SECOND);
    if (!input_under_way()) {
        const auto drawn = clock::now();
        const gfx::FrameStats& last = gfx::last_frame_stats();
        const bool small = last.damaged_pixels <=
                           static_cast<long long>(SMALL_DAMAGE * static_cast<double>(last.screen_pixels));
        // the wait is counted from when the drawing began: the drawing is then this share of the
        // time from one frame to the next, where counted from its end it was a little less
        const auto cost = std::chrono::nanoseconds(std::max<int64_t>(
            0,
            static_cast<int64_t>(static_cast<double>(last.draw_cpu_ns) / SHOW_FRAMES_SHARE) - last.draw_ns));
        // the camera's pictures come at their own rate: each is shown
        const auto period = camera_is_on    ? std::chrono::milliseconds(0)
                            : shown_nothing ? UNSEEN_FRAME_PERIOD
                                            : SHOW_FRAME_PERIOD;
        const auto paid =
            std::max(pass_began + period,
                     small ? drawn : drawn + std::min<std::chrono::nanoseconds>(MAX_SHOW_FRAME_WAIT, cost));
        const auto look_around = drawn + LOOK_AROUND;
        screen_ticks_matter_from(seen.ticks + ticks_a_blink_frame());
        screen_changes_matter_from(paid);
        for (;;) {
            const ScreenCounts now = screen_counts();
            if (now.inputs != seen.inputs || input_under_way()) break;
            const auto t = clock::now();
            const bool change = now.changes != seen.changes || screen_ticks_matter(seen, now);
            if ((change && t >= paid) || t >= look_around) break;
            // until the last frame is paid only input wakes the painter; a change that came
            // meanwhile is drawn then, not at the next tick after (which came 20 ms later when a
            // tick fell just before that time: a level changing at every tick was shown 17 times a
            // second, not 25)
            if (t < paid)
                screen_wait(now, std::min(paid, look_around), true);
            else
                screen_wait(seen, look_around);
        }
    }
    // at once when the slot has passed; the window's events are read meanwhile
    gfx::wait_until(
        std::chrono::duration_cast<std::chrono::nanoseconds>(next_slot.time_since_epoch()).count());
}

// Once a minute, and when the loop ends, the log says how many frames were swapped since the
// last such line (an idle console swaps almost none). OMBRELUX_FRAMES_LOG_SECONDS: more often,
// for a measure (bench/side_by_side.py reads the rate of frames shown). OMBRELUX_DAMAGE_LOG=1
// (or the number of lines, 12 for 1): each such line is followed by the windows and elements whose
// changes showed meanwhile, most often changed first.
size_t damage_log_lines() {
    const char* v = std::getenv("OMBRELUX_DAMAGE_LOG");
    const int n = v != nullptr ? std::atoi(v) : 0;
    return n <= 0 ? 0 : n == 1 ? 12 : static_cast<size_t>(std::min(n, 1000));
}

double frames_log_seconds() {
    const char* v = std::getenv("OMBRELUX_FRAMES_LOG_SECONDS");
    const double s = v != nullptr ? std::atof(v) : 0.0;
    return s >= 0.5 && s <= 3600.0 ? s : 60.0;
}

void log_frames_swapped(bool now_anyway = false) {
    static const double every = frames_log_seconds();
    static auto since = std::chrono::steady_clock::now();
    static int swaps_then = gfx::frames_swapped();
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - since).count();
    if (seconds < every && !now_anyway) return;
    const int swaps = gfx::frames_swapped();
    char line[96];
    std::snprintf(line, sizeof line, "Frames swapped: %d in %.1f s", swaps - swaps_then, seconds);
    write_text_to_log_file(line);
    damage_log_write([](const char* l) { write_text_to_log_file(l); }, damage_log_lines());
    since = now;
    swaps_then = swaps;
}

void main_loop() {
    // OMBRELUX_PAINT_UNPACED: the loop as fast as the driver swaps, every frame drawn whole (to
    // measure what the pacing saves)
    const bool unpaced = std::getenv("OMBRELUX_PAINT_UNPACED") != nullptr;
    gfx::render_every_frame(unpaced);
    damage_log_on(damage_log_lines() > 0);
    ScreenCounts seen;
    bool first = true, blink_shown = true;
    auto shown_all = std::chrono::steady_clock::now();
    loop_entered = true;
    while (!index_quit) {
        const auto pass_began = std::chrono::steady_clock::now();
        // the display is gone: the thread that met the loss ends the program, this one waits
        if (window_display_lost())
            for (;;) pause();
        serve_midi_requests_until_closed(); // a MIDI restart asked from another thread
        arduino_tell_losses();
        // What this pass records again: everything after input or a change, the blinking parts after
        // a tick, else nothing (the last frame's parts are copied).
        const ScreenCounts now = screen_counts();
        const bool record_all_for_input = first || unpaced || input_under_way() || now.inputs != seen.inputs;
        const bool record_all = record_all_for_input || now.changes != seen.changes;
        // taken with the count that tells them; none taken (told with the count after) is anything
        const uint64_t reads = now.changes != seen.changes ? screen_changed_reads_take() : READS_NONE;
        const uint64_t changed = record_all_for_input || reads == READS_NONE ? READS_ANY : reads;
        const bool ticked = now.ticks != seen.ticks;
        seen = now;
        first = false;
        // Nothing new to show (a look around, ticks while no blink shows): no pass.
        const bool show_all_due = std::chrono::steady_clock::now() - shown_all > SHOW_ALL_AGAIN;
        if (!record_all && !(ticked && blink_shown) && !show_all_due && !index_art_polling &&
            !there_is_change_on_show_save_state && !index_show_chrono) {
            log_frames_swapped();
            give_back_free_pages_at_rest(false);
            if (!unpaced) wait_for_something_to_show(seen, pass_began);
            continue;
        }
        // The painting below reads and writes what the ticks write: a task waits meanwhile, but only until
        // the painter under way ends (a late tick goes first between two windows).
        std::unique_lock<std::mutex> tables(tables_lock);
        paint_pass_may_yield(true);
        plan_next_frame(record_all, ticked, record_all_for_input, changed);
        // memory 0.0 always exists
        MemoiresExistantes[0] = true;
        show_im_recording_a_time[0] = false;
        // the frame and every open window, or the Art-Net poll's notice while one runs
        if (!index_art_polling) {
            main_actions_on_screen();
        } else {
            artnet_poll_receive(); // one datagram at most, analysed when one arrived
            Procedure("Art-Net Polling", "Please wait 3 seconds, polling network ...");
        }
        // the save/load report window opened or closed
        if (there_is_change_on_show_save_state) {
            check_save_load_report_window();
            there_is_change_on_show_save_state = false;
        }
        // the large chronometer, in front of everything
        if (index_show_chrono)
            frame_part(PART_CHRONO, [] { show_foreground_chrono(xtime_window + 115, ytime_window - 80); });
        paint_pass_may_yield(false);
        tables.unlock();
        // the frame (only what differs from the screen is drawn and shown), then the wait for
        // something new to show: input, ticks and output run on their own threads meanwhile
        if (show_all_due) {
            gfx::screen_show_all_again();
            shown_all = std::chrono::steady_clock::now();
        }
        const int swapped = gfx::frames_swapped();
        gfx::refresh();
        const bool shown_nothing = !record_all_for_input && gfx::frames_swapped() == swapped;
        blink_shown = frame_blinks(); // a blink under windows in front wakes no pass
        screen_blink_shown(blink_shown);
        damage_log_take();
        log_frames_swapped();
        // a plan capture asked for
        if (index_do_a_plot_screen_capture) {
            do_plot_screen_capture(plot_name_of_capture);
            index_do_a_plot_screen_capture = false;
        }
        give_back_free_pages_at_rest(record_all_for_input);
        if (!unpaced) wait_for_something_to_show(seen, pass_began, shown_nothing);
    }
    loop_left = true;
}

} // namespace

void paint_loop() {
    main_loop();
    log_frames_swapped(true);
}
