// Banger events on the cue list (6), the chronometer (10), channel levels and macros (11) and
// other bangers (12). None of them has an undo. Context: see commands/banger_actions.h.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "channels/crossfade.h"
#include "core/memory_index.h"
#include "channels/memories.h"
#include "channels/neighbours.h"
#include "channels/time_window.h"
#include "commands/banger_actions.h"
#include "commands/banger_rows.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/channels.h"
#include "core/tables/effects.h"
#include "effects/banger_labels.h"
#include "effects/banger_scheduler.h"

// ---- Sequences ----

namespace {
// memory V1.V2: computed wide, so a huge V1 never wraps onto an existing memory; -1 when it
// does not exist (said)
int memory_asked(const ActionEvent& x) {
    if (x.v2 < 0 || x.v2 > 9) return -1;
    const int64_t asked = static_cast<int64_t>(x.v1) * 10 + x.v2;
    if (asked < 0 || asked > LAST_MEMORY) return -1;
    const int m = static_cast<int>(asked);
    memoire_asked_in_bang = m;
    if (MemoiresExistantes[m]) return m;
    banger_event_text(x.action == 0 ? "mem %s doesn't exist !" : "Mem %s doesn't exist !",
                      memory_number(m).text);
    return -1;
}
void memory_on_stage(const ActionEvent& x) {
    const int m = memory_asked(x);
    if (m < 0) return;
    position_onstage = m;
    refresh_mem_onstage(m);
    detect_mem_before_one();
    detect_mem_preset();
    refresh_mem_onpreset(position_preset);
    banger_event_text("load onstage mem %s", memory_number(m).text);
    refresh_integrated_gridplayer1();
}
void memory_on_preset(const ActionEvent& x) {
    const int m = memory_asked(x);
    if (m < 0) return;
    position_preset = m;
    refresh_mem_onpreset(m); // with the memory's crossfade curve
    banger_event_text("load in preset mem %s", memory_number(m).text);
    refresh_integrated_gridplayer1();
}
void speed(const ActionEvent& x) {
    if (x.v1 >= 0 && x.v1 <= 127) {
        set_crossfade_speed(x.v1);
        banger_event_text("set speed at %d ", x.v1);
    } else {
        banger_event_text("speed not good !!! ");
    }
}
void link_on(const ActionEvent& x) {
    if (x.v1 < 0) return;
    index_link_is_on = x.v1 > 0;
    banger_event_text(x.v1 > 0 ? "Link on " : "Link off ");
}
void banger_on(const ActionEvent& x) {
    if (x.v1 < 0) return;
    index_banger_is_on = x.v1 > 0;
    banger_event_text(x.v1 > 0 ? "Banger on " : "Banger off ");
}
void reload_stage(const ActionEvent&) {
    refresh_stage();
    banger_event_text("Stage reloaded ");
}
void reload_preset(const ActionEvent&) {
    refresh_mem_onpreset(position_preset);
    banger_event_text("Preset reloaded ");
}
void go(const ActionEvent&) { // as the GO key does it, with the preset memory's banger
    if (Midi_Force_Go && index_go)
        do_double_go_function();
    else
        do_go_function();
    if (Midi_Force_Go) index_pause = false;
    if (index_go && !index_pause) do_send_bang();
}
void blind(const ActionEvent& x) {
    if (x.v2 <= 1) index_blind = x.v2 != 0;
}

// In the order of the family's labels: the index is the action number. No action of this file's
// families below has an undo.
constexpr BangerRow<ActionEvent> sequence_rows[] = {
    {memory_on_stage, no_undo},  // SetMem onStage
    {memory_on_preset, no_undo}, // SetMem onPreset
    {speed, no_undo},            // SetSpeed at
    {link_on, no_undo},          // SetLink On
    {banger_on, no_undo},        // SetBanger On
    {reload_stage, no_undo},     // Reload Stage
    {reload_preset, no_undo},    // Reload Preset
    {go, no_undo},               // GO
    {blind, no_undo},            // Set Blind
};
static_assert(std::size(sequence_rows) == BANGER_SEQUENCE_ACTIONS, "one row per sequence action");
} // namespace

void bang_sequences(const BangerEventValues& ev) {
    run_banger_row(sequence_rows, ev.action, action_event(ev));
}

// ---- Chrono ----

namespace {
void clear_chrono(const ActionEvent&) {
    Chrono_Reset();
    banger_event_text("Reseted Chrono");
}
void play_chrono(const ActionEvent& x) {
    if (x.v1 != 0 && x.v1 != 1) return;
    index_play_chrono = x.v1 == 1;
    banger_event_text(x.v1 ? "Played Chrono" : "Paused Chrono");
}
void chrono_page(const ActionEvent& x) {
    if (x.v1 < 0 || x.v1 > 2) return;
    time_wheel_datatype_is = x.v1;
    banger_event_text("Setted Chrono Page %d", x.v1);
}

constexpr BangerRow<ActionEvent> chrono_rows[] = {
    {clear_chrono, no_undo}, // Clear Chrono
    {play_chrono, no_undo},  // Play Chrono
    {chrono_page, no_undo},  // Set Chrono Page
};
static_assert(std::size(chrono_rows) == BANGER_CHRONO_ACTIONS, "one row per chrono action");
} // namespace

void bang_chrono(const BangerEventValues& ev) { run_banger_row(chrono_rows, ev.action, action_event(ev)); }

// ---- SetChannel ----

namespace {
// Val 1 is the channel, Val 2 a level or a channel
struct ChannelEvent {
    int action, ch, v2;
    uint8_t& level() const { return (index_blind ? bufferBlind : bufferSaisie)[ch]; }
    bool per_100() const { return action < 3; }
    int amount() const { return per_100() ? percent_to_level(v2) : std::min(v2, 255); }
};
using CE = ChannelEvent;

void level_at(const CE& x) {
    x.level() = static_cast<uint8_t>(x.amount());
    banger_event_text(x.per_100() ? "SetChan %d at %d/100" : "SetChan %d at %d/255", x.ch, x.v2);
}
void level_plus(const CE& x) {
    const int up = x.level() + x.amount();
    x.level() = static_cast<uint8_t>(up <= 254 ? up : 255);
    banger_event_text(x.per_100() ? "SetChan %d + %d/100" : "SetChan %d + %d/255", x.ch, x.v2);
}
void level_minus(const CE& x) {
    const int down = x.level() - x.amount();
    x.level() = static_cast<uint8_t>(down > 0 ? down : 0);
    banger_event_text(x.per_100() ? "SetChan %d - %d/100" : "SetChan %d - %d/255", x.ch, x.v2);
}
void macro_on_off(const CE& x) {
    if (x.v2 < 1 || x.v2 > nbre_macros_per_channel) return;
    const bool on = x.action == 6;
    macro_channel_on[x.ch][x.v2 - 1] = on;
    banger_event_text(on ? "SetChan %d - Macro %d ON" : "SetChan %d - Macro %d OFF", x.ch, x.v2);
}
// macros 1..4 on (actions 8..11) or off (12..15) from channel Val 1 to channel Val 2
void from_to_macro(const CE& x) {
    if (!is_channel(x.v2)) return;
    const bool on = x.action <= 11;
    const int macro = on ? x.action - 8 : x.action - 12;
    for (int c = x.ch; c <= x.v2; c++) macro_channel_on[c][macro] = on;
    banger_event_text(on ? "SetFrom %d To %d Chan - Macro%d ON" : "SetFrom %d To %d Chan - Macro%d OFF", x.ch,
                      x.v2, macro + 1);
}

constexpr BangerRow<ChannelEvent> set_channel_rows[] = {
    {level_at, no_undo},      // /100 Set At
    {level_plus, no_undo},    // /100 Set +
    {level_minus, no_undo},   // /100 Set -
    {level_at, no_undo},      // /255 Set At
    {level_plus, no_undo},    // /255 Set +
    {level_minus, no_undo},   // /255 Set -
    {macro_on_off, no_undo},  // Macro ON
    {macro_on_off, no_undo},  // Macro OFF
    {from_to_macro, no_undo}, // FromTo Macro1 ON
    {from_to_macro, no_undo}, // FromTo Macro2 ON
    {from_to_macro, no_undo}, // FromTo Macro3 ON
    {from_to_macro, no_undo}, // FromTo Macro4 ON
    {from_to_macro, no_undo}, // FromTo Macro1 OFF
    {from_to_macro, no_undo}, // FromTo Macro2 OFF
    {from_to_macro, no_undo}, // FromTo Macro3 OFF
    {from_to_macro, no_undo}, // FromTo Macro4 OFF
};
static_assert(std::size(set_channel_rows) == BANGER_SET_CHANNEL_ACTIONS, "one row per channel action");
} // namespace

void bang_set_channel(const BangerEventValues& ev) {
    // Val 2 is a level or a channel from 0 up: a negative one asks nothing
    if (!is_channel(ev.v1) || ev.v2 < 0) return;
    bang_the_chan_is = ev.v1;
    bang_val_the_chan_is = ev.v2;
    run_banger_row(set_channel_rows, ev.action, ChannelEvent{ev.action, ev.v1, ev.v2});
}

// ---- SetBanger ----

namespace {
// Val 1 is the banger, Val 2 0 or 1
void on_off(const ActionEvent& x) {
    const int t = x.v1 - 1;
    if (x.v2 == 1) {
        launch_banger(t); // a running banger restarts from now
    } else {
        bang_is_sended[t] = 1;
        banger_event_text("SetBanger %d OFF", x.v1);
    }
}
void roll_back(const ActionEvent& x) { roll_back_banger(x.v1 - 1); } // running or not
void loop_on(const ActionEvent& x) {
    const int t = x.v1 - 1;
    do_loop_banger[t] = 1;
    ticker_loop_banger[t] = 0;
    launch_banger(t);
}
void loop_off(const ActionEvent& x) {
    const int t = x.v1 - 1;
    do_loop_banger[t] = 0;
    bang_is_sended[t] = 1;
}

constexpr BangerRow<ActionEvent> set_banger_rows[] = {
    {on_off, no_undo},    // On/Off
    {roll_back, no_undo}, // RollBack
    {loop_on, no_undo},   // Loop ON
    {loop_off, no_undo},  // Loop OFF
};
static_assert(std::size(set_banger_rows) == BANGER_SET_BANGER_ACTIONS, "one row per banger action");
} // namespace

void bang_set_banger(const BangerEventValues& ev) {
    if (ev.v1 < 1 || ev.v1 > NB_BANGERS_RUN || (ev.v2 != 0 && ev.v2 != 1)) return;
    run_banger_row(set_banger_rows, ev.action, action_event(ev));
}
