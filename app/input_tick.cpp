// The fast input tick (timer thread): bangers and players, the click dispatch, the remote's and
// Art-Net's input, the keyboard commands and the mouse-wheel levels; and when it keeps its rate.
#include "app/timers.h"

#include <atomic>
#include <chrono>
#include <cstdint>

#include "core/helpers.h"
#include "core/screen_changes.h"
#include "core/tables/core.h"
#include "dmx/artnet.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "platform/timer/timer.h"
#include "platform/window/window.h"
#include "remote/remote.h"
#include "core/tables/remote.h"
#include "core/tables/ui.h"
#include "commands/keyboard.h"
#include "windows/shell/window_manager.h"
#include "windows/effects/windows.h"
#include "commands/remote_touch.h"

namespace {

// The remote's receive poll: at most one datagram a call, parsed once, in the poll that receives
// it; the touches and the text zones are served at every poll.
void remote_input() {
    if (enable_Remoxa != 1 || Remoxa_serveur_is_initialized != 1 || do_send_Remoxa_init_page) return;
    remote_take_datagram(remote_receive_datagram(Stylopad_message, REMOTE_MESSAGE_SIZE));
}

} // namespace

void remote_take_datagram(int n) {
    bytesreceivedRemoxa = n;
    if (n >= 0) {
        Stylopad_message[n < REMOTE_MESSAGE_SIZE ? n : REMOTE_MESSAGE_SIZE] = '\0';
        ReceiveStylopad();
    }
    DoJobStylopadTouch();
    Stylopad_check_string();
    if (refresh_Remoxapage_please) {
        load_Remoxa_page(RemoxaPageis);
        do_send_Remoxa_init_page = true;
        refresh_Remoxapage_please = false;
    }
}

namespace {

// The fast tick keeps its rate while it has work: a button held (a continuous control acts on
// every pass), a key waiting, a banger or a loop running, a player playing (its loops and its
// end), a remote touch held, and for a quarter of a second after any input, which tends to come
// in runs. Otherwise it is served at the engine tick's wakes only: input waits at most a tick.
constexpr auto FAST_TICK_LINGER = std::chrono::milliseconds(250);
std::atomic<bool> fast_tick_has_work{true};

bool fast_tick_work_left(int bangers) {
    if (mouse_button == 1 || mouse_R_button == 1 || window_keypressed() || remote_touch_held()) return true;
    for (int b = 0; b < bangers; b++)
        if (bang_is_sended[b] == 0 || do_loop_banger[b] || ticker_loop_banger[b] != 0) return true;
    for (bool playing : player_is_playing)
        if (playing) return true;
    return false;
}

void fast_pass(int bangers) {
    if (core_do_calculations[2] == 1 && !starting_olux) {
        bangers_fast_pass(bangers);
        sound_core_processing();
    }
    window_take_mouse_events(); // the mouse callback runs here, just before the dispatch
    if (mouse_button == 1 && mouse_released == 0) {
        if (im_moving_a_window == 0)
            check_graphics_mouse_handling();
        else
            move_window(window_focus_id);
    }
    if (index_quit || index_is_saving) return;
    remote_input();
    artnet_input_tick();
    if (window_keypressed()) screen_input_taken();
    commandes_clavier();
    DoMouseLevel();
}

} // namespace

void ticker_full_loop() {
    static std::chrono::steady_clock::time_point last_input;
    static uint64_t inputs_seen = 0;
    const int bangers = constrain_int_data_to_this_range(core_user_define_nb_bangers, 0, NB_BANGERS_RUN);
    const bool working = fast_tick_work_left(bangers);
    fast_pass(bangers);
    const auto now = std::chrono::steady_clock::now();
    const bool input = screen_inputs() != inputs_seen || bytesreceivedRemoxa > 0 || receiving_bytes > 0;
    if (input) last_input = now;
    inputs_seen = screen_inputs();
    const bool work_left = fast_tick_work_left(bangers);
    fast_tick_has_work = now - last_input < FAST_TICK_LINGER || work_left;
    // What the pass acted on (a click, a key, a datagram, a banger, a player) may show.
    if (input || working || work_left) screen_changed();
}

bool fast_tick_busy() { return fast_tick_has_work.load(std::memory_order_relaxed); }

void wake_input_tick() {
    fast_tick_has_work = true;
    timer_system_wake();
}
