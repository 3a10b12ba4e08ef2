// The banger scheduler, launches, roll-backs and editing of banger rows.
// Runs in the timer thread (fast input tick, engine tick, Arduino exchange) and in the MIDI
// callback; every field is a byte or a word written whole, so no lock is taken.
#include "effects/banger_scheduler.h"

#include <climits>
#include <cstring>

#include "channels/crossfade.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/helpers.h"
#include "core/tables/effects.h"
#include "core/status.h"
#include "core/typed_entry.h"
#include "effects/banger_labels.h"

BangerEventRunner banger_events;

static void run_event(int b, int e) {
    if (banger_events.run) banger_events.run(b, e);
}
static void undo_event(int b, int e) {
    if (banger_events.undo) banger_events.undo(b, e);
}

static bool runnable_row(int b) { return b >= 0 && b < NB_BANGERS_RUN; }
static bool row(int b) { return b >= 0 && b < NB_BANGERS; }
static bool event(int e) { return e >= 0 && e < NB_BANGER_EVENTS; }

int launch_banger(int b) {
    if (!runnable_row(b)) return 0; // row 127 is never scheduled: it would stay running
    for (unsigned char& sent : event_sended[b]) sent = 0;
    start_time_for_banger[b] = actual_time;
    bang_is_sended[b] = 0;
    return 0;
}

// Every event that has a family is undone and marked fired, in event order.
static void roll_back_events(int b) {
    for (int e = 0; e < NB_BANGER_EVENTS; e++) {
        if (bangers_type[b][e] == 0) continue;
        undo_event(b, e);
        event_sended[b][e] = 1;
    }
}

int roll_back_banger(int b) {
    if (!row(b)) return 0;
    roll_back_events(b);
    bang_is_sended[b] = 1;
    return 0;
}

int do_loop_bang(int b) {
    if (!row(b)) return 0;
    // The loop period is counted in fast-tick calls, ten thousand a second. Counted only while
    // the loop runs and held below INT_MAX: counting always, the int overflowed after ~59 h.
    if (!do_loop_banger[b] || !(time_loop_banger[b] > 0.0f)) {
        ticker_loop_banger[b] = 0;
        return 0;
    }
    if (ticker_loop_banger[b] < INT_MAX) ticker_loop_banger[b] += 1;
    if ((double)ticker_loop_banger[b] > (double)time_loop_banger[b] * 10000.0) {
        launch_banger(b);
        ticker_loop_banger[b] = 0;
    }
    return 0;
}

// Ten thousand passes a second: a banger neither looping nor running costs two tests. A
// counter left by a loop just switched off is still cleared by do_loop_bang.
void bangers_fast_pass(int nb) {
    if (nb > NB_BANGERS_RUN) nb = NB_BANGERS_RUN;
    for (int b = 0; b < nb; b++) {
        if (do_loop_banger[b] || ticker_loop_banger[b] != 0) do_loop_bang(b);
        if (bang_is_sended[b] == 0) do_bang(b);
    }
}

int do_bang(int b) {
    if (!runnable_row(b) || bang_is_sended[b] == 1) return 0;
    float run_length = 0.0f;
    for (float delay : bangers_delay[b])
        if (delay > run_length) run_length = delay;
    if (default_time_of_the_bang > run_length) run_length = default_time_of_the_bang;
    end_time_for_banger[b] = run_length;
    // In double: in float, tick counts above 2^24 (3.9 days at 50 a second) merge.
    const double now = actual_time;
    const double start = start_time_for_banger[b];
    for (int e = 0; e < NB_BANGER_EVENTS; e++) {
        if (bangers_type[b][e] != 0 && now > start + (double)bangers_delay[b][e] * BPS_RATE &&
            event_sended[b][e] == 0) {
            run_event(b, e);
            event_sended[b][e] = 1;
        }
    }
    if (now > start + (double)end_time_for_banger[b] * BPS_RATE) bang_is_sended[b] = 1;
    return 0;
}

int reset_all_bangers() {
    for (int b = 0; b < NB_BANGERS_RUN; b++) {
        bang_is_sended[b] = 1;
        for (unsigned char& sent : event_sended[b]) sent = 0;
    }
    return 0;
}

int do_send_bang() {
    if (!index_banger_is_on) return 0;
    if (position_preset < 0 || position_preset >= NB_MEMORIES) return 0;
    int n = Banger_Memoire[position_preset];
    if (n < 1 || n > NB_BANGERS_RUN) return 0;
    int b = n - 1;
    if (banger_events.before_launch) banger_events.before_launch(b);
    status_printf(">> Banging %d from mem %s", n, memory_number(position_preset).text);
    launch_banger(b);
    return 0;
}

int do_go_back_bang(int b) {
    if (!runnable_row(b) || bang_is_sended[b] != 0) return 0;
    return roll_back_banger(b);
}

int go_back_and_roll_back_banger() {
    // Taken before the GO BACK: at rest it moves the preset to the memory before.
    const int left = memory_left_by_go_back();
    do_go_back_function();
    const int n = memory_index_is_valid(left) ? Banger_Memoire[left] : 0;
    if (n >= 1 && n <= NB_BANGERS_FOR_MEMORIES) do_go_back_bang(n - 1);
    return 0;
}

int toggle_banger(int b) {
    if (!runnable_row(b)) return 0;
    bang_is_sended[b] = (unsigned char)toggle(bang_is_sended[b]);
    if (bang_is_sended[b] == 0) {
        for (unsigned char& sent : event_sended[b]) sent = 0;
        start_time_for_banger[b] = actual_time;
        last_banger_sended_manually = b;
    } else {
        roll_back_events(b);
    }
    return 0;
}

int refresh_banger_wx() {
    if (!index_banger_is_on) return 0;
    if (position_onstage < 0 || position_onstage >= NB_MEMORIES) return 0;
    int n = Banger_Memoire[position_onstage];
    if (n < 1 || n > NB_BANGERS_RUN) return 0;
    for (int b = 0; b < NB_BANGERS; b++) {
        bang_is_sended[b] = 1;
        for (unsigned char& sent : event_sended[b]) sent = 0;
    }
    for (int e = 0; e < NB_BANGER_EVENTS; e++) run_event(n - 1, e);
    return 0;
}

// Names and alarm texts are copied as text, at most 24 characters, always terminated.
static void copy_text(char* to, const char* from) {
    std::memcpy(to, from, BANGER_NAME_SIZE - 1);
    to[BANGER_NAME_SIZE - 1] = '\0';
}

int copy_banger(int from, int to) {
    if (index_banger_to_copy_in == -999) return 0;
    if (!row(from) || !row(to)) return 0;
    copy_text(bangers_name[to], bangers_name[from]);
    copy_text(string_alarm[to], string_alarm[from]);
    for (int e = 0; e < NB_BANGER_EVENTS; e++) {
        bangers_type[to][e] = bangers_type[from][e];
        bangers_action[to][e] = bangers_action[from][e];
        bangers_params[to][e][0] = bangers_params[from][e][0];
        bangers_params[to][e][1] = bangers_params[from][e][1];
        bangers_delay[to][e] = bangers_delay[from][e];
    }
    status_printf("Copyed Banger %d in Banger %d", from + 1, to + 1);
    index_banger_to_copy_in = -999;
    index_copy_banger = false;
    return 0;
}

int reset_banger_params(int b, int e) {
    if (!row(b) || !event(e)) return 0;
    bangers_params[b][e][1] = 0;
    bangers_delay[b][e] = 0.0f;
    return 0;
}

int reset_banger_event(int b, int e) {
    if (!row(b) || !event(e)) return 0;
    bangers_action[b][e] = 0;
    return reset_banger_params(b, e);
}

int constrain_banger_type(int e) {
    int b = index_banger_selected;
    if (!row(b) || !event(e)) return 0;
    if (bangers_type[b][e] > NB_BANGER_FAMILIES - 1) bangers_type[b][e] = 0;
    return 0;
}

int constrain_banger_param(int e) {
    int b = index_banger_selected;
    if (!row(b) || !event(e)) return 0;
    int family = bangers_type[b][e];
    if (family == 4) { // Alarm: the action is not used; the typed text becomes the alarm text
        if (index_type && index_enable_edit_banger) {
            std::memcpy(string_alarm[b], numeric, BANGER_NAME_SIZE - 1);
            string_alarm[b][BANGER_NAME_SIZE - 1] = '\0';
            reset_numeric_entry();
            numeric_postext = 0;
            status_printf(">>GIVED NAME ALARM FOR BANGER %d ", b + 1);
        }
        return 0;
    }
    if (bangers_action[b][e] > banger_family_highest_action(family)) bangers_action[b][e] = 0;
    return 0;
}
