// Banger events on the rest of the console: windows (3), the alarm (4), the cue list (6), the
// phone remote (9), the chronometer (10), channel levels and macros (11), other bangers (12),
// MIDI catch-up (13), the Arduino link and MIDI client (15) and emulated keys (16); with the undo
// of the windows and the alarm. Context: see commands/banger_actions.h.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "channels/crossfade.h"
#include "channels/memories.h"
#include "channels/neighbours.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "channels/time_window.h"
#include "control/arduino.h"
#include "control/midi_client.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "commands/banger_actions.h"
#include "commands/banger_rows.h"
#include "effects/banger_labels.h"
#include "effects/banger_scheduler.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "faders/colour.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "remote/remote.h"
#include "core/tables/ui.h"
#include "windows/shell/window_stack.h"

namespace {

// ---- Windows ----

// The fader-space scroll that shows faders 1-6, 7-12 ... 43-48.
constexpr float fader_space_scroll[8] = {15.0f, 127.0f, 236.0f, 345.0f, 454.0f, 563.0f, 672.0f, 782.0f};

void show_window(int id, bool open) {
    if (open)
        add_a_window(id);
    else
        substract_a_window(id);
}

void select_banger_shown(int v1) {
    if (v1 >= 1 && v1 <= NB_BANGERS_RUN) index_banger_selected = v1 - 1;
}

int chasers_in_use() { return std::clamp(core_user_define_nb_chasers, 0, NB_CHASERS); }

// What a window action picks with Val 1 before the window opens or closes, and after.
void scroll_to_fader(int v1, bool) {
    if (v1 >= 1 && v1 <= NB_FADERS) scroll_faderspace = fader_space_scroll[(v1 - 1) / 6];
}
void banger_shown(int v1, bool) { select_banger_shown(v1); }
void colour_preset(int v1, bool) {
    previous_preset_color = dock_color_selected;
    dock_color_selected = v1 >= 1 && v1 <= NB_COLOR_PRESETS ? v1 - 1 : 0;
}
void colour_picker(int, bool) { load_etat_picker_dans_dockcolor(dock_color_selected); }
void tracking_preset(int v1, bool) {
    previous_preset_video = tracking_dock_selected;
    tracking_dock_selected = v1 >= 1 && v1 <= NB_VIDEO_PRESETS ? v1 - 1 : 0;
}
void chaser_shown(int v1, bool) {
    if (v1 < 1 || v1 > chasers_in_use()) return;
    chaser_selected = v1 - 1;
    refresh_chaser_midi_out();
}
void draw_preset(int v1, bool open) {
    if (open && v1 >= 1 && v1 <= NB_DRAW_PRESETS) draw_preset_selected = v1 - 1;
}
void echo_preset(int v1, bool open) {
    if (open && v1 >= 1 && v1 <= NB_ECHO_PRESETS) echo_selected = v1 - 1;
}
// The undo's pick before the window opens or closes: the number its text shows.
int back_banger_shown(int v1) {
    select_banger_shown(v1);
    return v1;
}
int back_colour_preset(int) {
    if (previous_preset_color >= 0 && previous_preset_color < NB_COLOR_PRESETS)
        dock_color_selected = previous_preset_color;
    return dock_color_selected;
}
int back_tracking_preset(int) {
    if (previous_preset_video >= 0 && previous_preset_video < NB_VIDEO_PRESETS)
        tracking_dock_selected = previous_preset_video;
    return previous_preset_video;
}

// One row a window action; the row's index is the action (1..18, 0 is none). Texts with a %d
// take the number the action names.
struct WindowEvent {
    int id = 0;
    void (*before)(int v1, bool open) = nullptr;               // before the window opens or closes
    void (*after)(int v1, bool open) = nullptr;                // after it
    int (*back)(int v1) = nullptr;                             // the undo's pick; none: its text shows Val 1
    void (*back_after)(int v1, bool open) = nullptr;           // after the undo's opening or closing
    const char *closed = nullptr, *opened = nullptr;           // the event's texts
    const char *back_opened = nullptr, *back_closed = nullptr; // its undo's
};

constexpr WindowEvent window_events[] = {
    {},
    {.id = WINDOW_SEQUENCE,
     .closed = "Sequences Window /OFF",
     .opened = "Sequences Window /ON",
     .back_opened = "BACK: Sequences Window /ON",
     .back_closed = "BACK: Sequences Window /OFF"},
    {.id = WINDOW_FADERS,
     .before = scroll_to_fader,
     .closed = "Faders space/ seeing Fader %d /OFF",
     .opened = "Faders space/ seeing Fader Dock %d /ON",
     .back_opened = "BACK: Faders space/ seeing Fader %d /ON",
     .back_closed = "BACK :Faders space/ seeing Fader Dock %d /OFF"},
    {.id = WINDOW_MINIFADERS,
     .closed = "MiniFaders /OFF",
     .opened = "MiniFaders /ON",
     .back_opened = "BACK: MiniFaders /ON",
     .back_closed = "BACK :MiniFaders space /OFF"},
    {.id = WINDOW_BANGERS,
     .before = banger_shown,
     .back = back_banger_shown,
     .closed = "Banger Window/ OFF",
     .opened = "Banger Window/ ON",
     .back_opened = "BACK: Banger Window/ /ON",
     .back_closed = "BACK: Banger Window/ /OFF"},
    {.id = WINDOW_AUDIO,
     .closed = "Audio Window /OFF",
     .opened = "Audio Window /ON",
     .back_opened = "BACK: Audio Window /ON",
     .back_closed = "BACK: Audio Window /OFF"},
    {.id = WINDOW_TIME,
     .closed = "Time Window /OFF",
     .opened = "Time Window /ON",
     .back_opened = "BACK: Audio Time /ON",
     .back_closed = "BACK: Time Window /OFF"},
    {.id = WINDOW_PLAN,
     .closed = "Plot Window /OFF",
     .opened = "Plot Window /ON",
     .back_opened = "BACK: Plot Window /ON",
     .back_closed = "BACK: Plot Window /OFF"},
    {.id = WINDOW_FIXTURE_LIST,
     .closed = "List Window /OFF",
     .opened = "List Window /ON",
     .back_opened = "BACK: LIST Window /ON",
     .back_closed = "BACK: List Window /OFF"},
    {.id = WINDOW_COLOUR_MIXER,
     .before = colour_preset,
     .after = colour_picker,
     .back = back_colour_preset,
     .back_after = colour_picker,
     .closed = "Trichowindow/ ColorPreset %d /OFF",
     .opened = "Trichrowindow/ ColorPreset %d /ON",
     .back_opened = "BACK: Trichowindow/ ColorPreset %d /ON",
     .back_closed = "BACK: Trichowindow/ ColorPreset %d /OFF"},
    {.id = WINDOW_VIDEO,
     .before = tracking_preset,
     .back = back_tracking_preset,
     .closed = "Tracking Video/ Tracking Dock %d, /OFF",
     .opened = "Tracking Video/ Tracking Dock %d /ON",
     .back_opened = "BACK: Tracking Video/ Tracking Dock %d, /ON",
     .back_closed = "BACK: Tracking Video/ Tracking Dock %d /OFF"},
    {.id = WINDOW_CHASERS,
     .before = chaser_shown,
     .closed = "Chaser Window /OFF / Ch.Sel: %d",
     .opened = "Chaser Window /ON / Ch.Sel: %d",
     .back_opened = "BACK: Chasers Window /ON",
     .back_closed = "BACK: Chasers Window /OFF"},
    {.id = WINDOW_GRIDS,
     .closed = "GridPlayers /OFF",
     .opened = "GridPlayers /ON",
     .back_opened = "BACK: Gridplayers Window /ON",
     .back_closed = "BACK: Gridplayers Window /OFF"},
    {.id = WINDOW_DRAW,
     .after = draw_preset,
     .closed = "Draw Window /OFF",
     .opened = "Draw Window /ON",
     .back_opened = "BACK: Draw Window /ON",
     .back_closed = "BACK: Draw Window /OFF"},
    {.id = WINDOW_ECHO,
     .after = echo_preset,
     .closed = "Echo Window /OFF",
     .opened = "Echo Window /ON",
     .back_opened = "BACK: Echo Window /ON",
     .back_closed = "BACK: Echo Window /OFF"},
    {.id = WINDOW_MOVER,
     .closed = "Mover Window /OFF",
     .opened = "Mover Window /ON",
     .back_opened = "BACK: Mover Window /ON",
     .back_closed = "BACK: Mover Window /OFF"},
    {.id = WINDOW_NUMERIC_PAD,
     .closed = "NumPad Window /OFF",
     .opened = "NumPad Window /ON",
     .back_opened = "BACK: NumPad Window /ON",
     .back_closed = "BACK: NumPadWindow /OFF"},
    {.id = WINDOW_CONFIG,
     .closed = "CFG Window /OFF",
     .opened = "CFG Window /ON",
     .back_opened = "BACK: CFG Window /ON",
     .back_closed = "BACK: CFG Window /OFF"},
    {.id = WINDOW_REMOTE_BUILDER,
     .closed = "Remoxa Window /OFF",
     .opened = "Remoxa Window /ON",
     .back_opened = "BACK: Remoxa Window /ON",
     .back_closed = "BACK: Remoxa Window /OFF"},
};
constexpr int NB_WINDOW_ACTIONS = sizeof window_events / sizeof window_events[0];
static_assert(NB_WINDOW_ACTIONS == BANGER_WINDOW_ACTIONS, "one row per window action");

} // namespace

void bang_windows(const BangerEventValues& ev) {
    if (ev.action < 1 || ev.action >= NB_WINDOW_ACTIONS) return;
    const WindowEvent& w = window_events[ev.action];
    const bool open = ev.v2 != 0;
    if (w.before) w.before(ev.v1, open);
    show_window(w.id, open);
    if (w.after) w.after(ev.v1, open);
    banger_event_text(open ? w.opened : w.closed, ev.v1);
}

// The undo does not invert the event: Val 2 = 1 opens the window and any other closes it, which
// for Val 2 = 0 and 1 is the state the event itself set.
void bang_back_windows(const BangerEventValues& ev) {
    if (ev.action < 1 || ev.action >= NB_WINDOW_ACTIONS) return;
    const WindowEvent& w = window_events[ev.action];
    const bool open = ev.v2 == 1;
    const int shown = w.back ? w.back(ev.v1) : ev.v1;
    show_window(w.id, open);
    if (w.back_after) w.back_after(ev.v1, open);
    banger_event_text(open ? w.back_opened : w.back_closed, shown);
}

// ---- Alarm ----

namespace {
void take_alarm_text(int b) {
    std::memcpy(string_THE_alarm, string_alarm[b], BANGER_NAME_SIZE - 1); // plain text, 24 characters
    string_THE_alarm[BANGER_NAME_SIZE - 1] = '\0';
    index_alarm_from_banger_num = b;
}
} // namespace

void bang_alarm(const BangerEventValues& ev) {
    if (ev.v2 == 0) {
        substract_a_window(WINDOW_ALARM);
        banger_event_text("Alarm /OFF");
    } else if (ev.v2 == 1) {
        take_alarm_text(ev.banger);
        add_a_window(WINDOW_ALARM);
        banger_event_text("Alarm /ON");
    }
}

void bang_back_alarm(const BangerEventValues& ev) {
    if (ev.v2 == 0) {
        add_a_window(WINDOW_ALARM);
        banger_event_text("BACK: Alarm /ON");
    } else if (ev.v2 == 1) {
        take_alarm_text(ev.banger);
        substract_a_window(WINDOW_ALARM);
        banger_event_text("BACK: Alarm /OFF");
    }
}

// ---- Sequences ----

namespace {
struct Event {
    int action, v1, v2;
};

// memory V1.V2: computed wide, so a huge V1 never wraps onto an existing memory; -1 when it
// does not exist (said)
int memory_asked(const Event& x) {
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
void memory_on_stage(const Event& x) {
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
void memory_on_preset(const Event& x) {
    const int m = memory_asked(x);
    if (m < 0) return;
    position_preset = m;
    refresh_mem_onpreset(m); // with the memory's crossfade curve
    banger_event_text("load in preset mem %s", memory_number(m).text);
    refresh_integrated_gridplayer1();
}
void speed(const Event& x) {
    if (x.v1 >= 0 && x.v1 <= 127) {
        set_crossfade_speed(x.v1);
        banger_event_text("set speed at %d ", x.v1);
    } else {
        banger_event_text("speed not good !!! ");
    }
}
void link_on(const Event& x) {
    if (x.v1 < 0) return;
    index_link_is_on = x.v1 > 0;
    banger_event_text(x.v1 > 0 ? "Link on " : "Link off ");
}
void banger_on(const Event& x) {
    if (x.v1 < 0) return;
    index_banger_is_on = x.v1 > 0;
    banger_event_text(x.v1 > 0 ? "Banger on " : "Banger off ");
}
void reload_stage(const Event&) {
    refresh_stage();
    banger_event_text("Stage reloaded ");
}
void reload_preset(const Event&) {
    refresh_mem_onpreset(position_preset);
    banger_event_text("Preset reloaded ");
}
void go(const Event&) { // as the GO key does it, with the preset memory's banger
    if (Midi_Force_Go && index_go)
        do_double_go_function();
    else
        do_go_function();
    if (Midi_Force_Go) index_pause = false;
    if (index_go && !index_pause) do_send_bang();
}
void blind(const Event& x) {
    if (x.v2 <= 1) index_blind = x.v2 != 0;
}

// In the order of the family's labels: the index is the action number. No action of this file's
// families below has an undo.
constexpr BangerRow<Event> sequence_rows[] = {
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

Event event_of(const BangerEventValues& ev) { return {ev.action, ev.v1, ev.v2}; }
} // namespace

void bang_sequences(const BangerEventValues& ev) { run_banger_row(sequence_rows, ev.action, event_of(ev)); }

// ---- Remoxa (the phone remote) ----

namespace {
bool remote_live() { return enable_Remoxa == 1 && Remoxa_serveur_is_initialized; }

int page_shown() { return RemoxaPageis >= 0 && RemoxaPageis < NB_REMOTE_PAGES ? RemoxaPageis : 0; }

void call_remote_page(int page) {
    RemoxaPageis = page;
    if (!remote_live()) return;
    load_Remoxa_page(page);
    do_send_Remoxa_init_page = true;
}

void page_number(const Event& x) {
    if (x.v1 < 1 || x.v1 > NB_REMOTE_PAGES) return;
    call_remote_page(x.v1 - 1);
    banger_event_text("Called Remoxa page %d", x.v1);
}
void page_minus(const Event&) {
    const int page = page_shown();
    call_remote_page(page > 0 ? page - 1 : NB_REMOTE_PAGES - 1);
    banger_event_text("Called Remoxa Page -");
}
void page_plus(const Event&) {
    const int page = page_shown();
    call_remote_page(page < NB_REMOTE_PAGES - 1 ? page + 1 : 0);
    banger_event_text("Called Remoxa Page +");
}
void refresh_page(const Event&) {
    if (remote_live()) do_refresh_Remoxa(page_shown());
    banger_event_text("Refreshed Remoxa Page");
}
void toggle_orientation(const Event&) {
    const int page = page_shown();
    int& orientation = Remoxa_preset_orientation[page];
    orientation = orientation >= 0 && orientation < 2 ? orientation + 1 : 0;
    if (orientation == 0)
        set_remote_surface(160, 240);
    else
        set_remote_surface(240, 160);
    if (remote_live()) do_refresh_Remoxa(page);
    banger_event_text("Toggled orientation Remoxa Page");
}

constexpr BangerRow<Event> remote_rows[] = {
    {page_number, no_undo},        // Select Page Num
    {page_minus, no_undo},         // Select Page -
    {page_plus, no_undo},          // Select Page +
    {refresh_page, no_undo},       // Refresh Page
    {toggle_orientation, no_undo}, // Toggle Orientation
};
static_assert(std::size(remote_rows) == BANGER_REMOTE_ACTIONS, "one row per remote action");
} // namespace

void bang_remote(const BangerEventValues& ev) { run_banger_row(remote_rows, ev.action, event_of(ev)); }

// ---- Chrono ----

namespace {
void clear_chrono(const Event&) {
    Chrono_Reset();
    banger_event_text("Reseted Chrono");
}
void play_chrono(const Event& x) {
    if (x.v1 != 0 && x.v1 != 1) return;
    index_play_chrono = x.v1 == 1;
    banger_event_text(x.v1 ? "Played Chrono" : "Paused Chrono");
}
void chrono_page(const Event& x) {
    if (x.v1 < 0 || x.v1 > 2) return;
    time_wheel_datatype_is = x.v1;
    banger_event_text("Setted Chrono Page %d", x.v1);
}

constexpr BangerRow<Event> chrono_rows[] = {
    {clear_chrono, no_undo}, // Clear Chrono
    {play_chrono, no_undo},  // Play Chrono
    {chrono_page, no_undo},  // Set Chrono Page
};
static_assert(std::size(chrono_rows) == BANGER_CHRONO_ACTIONS, "one row per chrono action");
} // namespace

void bang_chrono(const BangerEventValues& ev) { run_banger_row(chrono_rows, ev.action, event_of(ev)); }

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
void on_off(const Event& x) {
    const int t = x.v1 - 1;
    if (x.v2 == 1) {
        launch_banger(t); // a running banger restarts from now
    } else {
        bang_is_sended[t] = 1;
        banger_event_text("SetBanger %d OFF", x.v1);
    }
}
void roll_back(const Event& x) { roll_back_banger(x.v1 - 1); } // running or not
void loop_on(const Event& x) {
    const int t = x.v1 - 1;
    do_loop_banger[t] = 1;
    ticker_loop_banger[t] = 0;
    launch_banger(t);
}
void loop_off(const Event& x) {
    const int t = x.v1 - 1;
    do_loop_banger[t] = 0;
    bang_is_sended[t] = 1;
}

constexpr BangerRow<Event> set_banger_rows[] = {
    {on_off, no_undo},    // On/Off
    {roll_back, no_undo}, // RollBack
    {loop_on, no_undo},   // Loop ON
    {loop_off, no_undo},  // Loop OFF
};
static_assert(std::size(set_banger_rows) == BANGER_SET_BANGER_ACTIONS, "one row per banger action");
} // namespace

void bang_set_banger(const BangerEventValues& ev) {
    if (ev.v1 < 1 || ev.v1 > NB_BANGERS_RUN || (ev.v2 != 0 && ev.v2 != 1)) return;
    run_banger_row(set_banger_rows, ev.action, event_of(ev));
}

// ---- MidiMute ----

namespace {
// The catch-up armed or not on one control; Val 1 picks the control within a family, -1 none.
int grand_master(int) { return MIDI_GRAND_MASTER; }
int fader_level(int v1) { return v1 >= 1 && v1 <= faders_in_use() ? MIDI_FADER_LEVEL_FIRST + v1 - 1 : -1; }
int fader_lfo(int v1) { return v1 >= 1 && v1 <= faders_in_use() ? MIDI_FADER_LFO_SPEED_FIRST + v1 - 1 : -1; }
int stage(int v1) { return v1 >= 1 && v1 <= 3 ? MIDI_STAGE_MASTER + v1 - 1 : -1; } // X1, X2, speed
int colour_wheel(int) { return MIDI_COLOUR_WHEEL; }
int tracking_wheel(int) { return MIDI_TRACKING_DECAY_WHEEL; }
// each catch-up on its own player control: level, pan, pitch
int player_control(int first, int v1) { return v1 >= 1 && v1 <= NB_AUDIO_PLAYERS ? first + v1 - 1 : -1; }
int audio_level(int v1) { return player_control(MIDI_AUDIO_VOLUME_FIRST, v1); }
int audio_pan(int v1) { return player_control(MIDI_AUDIO_PAN_FIRST, v1); }
int audio_pitch(int v1) { return player_control(MIDI_AUDIO_PITCH_FIRST, v1); }

template <int (*control)(int)> void mute_one(const Event& x) {
    const int id = control(x.v1);
    if (id >= 0) is_raccrochage_midi_remote[id] = x.v2 == 1;
}
void mute_all(const Event& x) {
    const bool on = x.v2 == 1;
    for (bool& armed : is_raccrochage_midi_remote) armed = on;
    index_midi_mute = on;
}

constexpr BangerRow<Event> midi_mute_rows[] = {
    {mute_all, no_undo},                 // [GLOBAL]
    {mute_one<grand_master>, no_undo},   // GrandMaster
    {mute_one<fader_level>, no_undo},    // Fader
    {mute_one<fader_lfo>, no_undo},      // LFO
    {mute_one<stage>, no_undo},          // Sequences
    {mute_one<colour_wheel>, no_undo},   // Trichromy
    {mute_one<tracking_wheel>, no_undo}, // VideoTracking
    {mute_one<audio_level>, no_undo},    // Audio Level
    {mute_one<audio_pan>, no_undo},      // Audio Pan
    {mute_one<audio_pitch>, no_undo},    // Audio Pitch
};
static_assert(std::size(midi_mute_rows) == BANGER_MIDI_MUTE_ACTIONS, "one row per MIDI catch-up action");
} // namespace

void bang_midi_mute(const BangerEventValues& ev) {
    if (ev.v2 != 0 && ev.v2 != 1) return;
    run_banger_row(midi_mute_rows, ev.action, event_of(ev));
}

// ---- Hardware ----

namespace {
void arduino_on_off(const Event& x) {
    if (x.v2 == 0) {
        arduino_close(0);
        arduino_device_0_is_ignited = false;
        banger_event_text("Arduino COM %d /Off", x.v1);
    } else if (x.v2 == 1 && x.v1 >= 0) {
        arduino_com0 = x.v1;
        arduino_init(0);
        banger_event_text("Arduino COM %d /On", x.v1);
    }
}
void arduino_rate(const Event& x) {
    static const int rates[] = {300, 1200, 2400, 4800, 9600, 14400, 19200, 28800, 38400, 57600, 115200};
    if (std::find(std::begin(rates), std::end(rates), x.v2) == std::end(rates)) return;
    if (arduino_device_0_is_ignited) arduino_close(0);
    arduino_baud_rate0 = x.v2;
    arduino_init(0);
    banger_event_text("Arduino BaudRate %d", x.v2);
}
void analog_input(const Event& x) {
    if (x.v1 < 1 || x.v1 > ARDUINO_ANALOG_INPUTS - 2) return; // inputs 1..62
    ventilate_analog_data[x.v1 - 1] = x.v2 != 0;
    banger_event_text(x.v2 ? "Arduino Analog %d ON" : "Arduino Analog %d OFF", x.v1);
}
void rescan_midi(const Event&) {
    // the client is closed and opened by the main loop, never inside a MIDI event
    request_midi_restart();
    banger_event_text("Midi Rescan done !");
}

constexpr BangerRow<Event> hardware_rows[] = {
    {arduino_on_off, no_undo}, // Arduino ON/Off
    {arduino_rate, no_undo},   // Arduino Baudrate
    {analog_input, no_undo},   // Analog input ON
    {rescan_midi, no_undo},    // Rescan Midi
};
static_assert(std::size(hardware_rows) == BANGER_HARDWARE_ACTIONS, "one row per hardware action");
} // namespace

void bang_hardware(const BangerEventValues& ev) { run_banger_row(hardware_rows, ev.action, event_of(ev)); }

// ---- Emulate Kbd ----

namespace {
// Action = index: the key of each letter where it lies on a French keyboard.
constexpr int emulated_keys[] = {
    KEY_Q,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L, // A..L
    KEY_SEMICOLON,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_A,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V, // M..V
    KEY_Z,
    KEY_X,
    KEY_Y,
    KEY_W, // W..Z
    KEY_SPACE,
    KEY_COMMA, // space, dot
    KEY_0,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9, // 0..9
    0,
    0, // the Shift and Ctrl latches
    KEY_ESC,
    KEY_F1,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12,
    KEY_ENTER,
    KEY_BACKSPACE,
    KEY_TAB,
    KEY_PLUS_PAD,
    KEY_MINUS_PAD,
    KEY_LEFT,
    KEY_RIGHT,
    KEY_UP,
    KEY_DOWN,
    KEY_DEL,
};
constexpr int NB_EMULATED_KEYS = sizeof emulated_keys / sizeof emulated_keys[0];
static_assert(NB_EMULATED_KEYS == 63, "actions 0..62");
constexpr int SHIFT_LATCH = 38, CTRL_LATCH = 39;
} // namespace

int banger_emulated_scancode(int action) {
    return action >= 0 && action < NB_EMULATED_KEYS ? emulated_keys[action] : 0;
}

void bang_keyboard(const BangerEventValues& ev) {
    if (ev.action == SHIFT_LATCH) {
        index_false_shift = !index_false_shift;
        index_false_control = false;
    } else if (ev.action == CTRL_LATCH) {
        index_false_control = !index_false_control;
        index_false_shift = false;
    } else if (const int scancode = banger_emulated_scancode(ev.action)) {
        window_simulate_keypress(scancode << 8); // no character: the key alone
    }
}
