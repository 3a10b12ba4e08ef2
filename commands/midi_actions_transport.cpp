// The actions of control ids 1115..1342: the transport of what each fader's dock plays, the
// remote's pages, the global MIDI mute, fader autolaunch, tap tempo and a row of window and mode
// toggles. The step pads 1048..1114 are the chasers' (commands/midi_actions_desk.cpp).
// MIDI thread (the caller holds the engine lock).
#include "core/tables/channels.h"
#include "channels/time_window.h"
#include "core/typed_number.h"
#include "core/tables/control.h"
#include "commands/midi_dispatch.h"
#include "core/names.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "faders/fader_actions.h"
#include "remote/remote.h"
#include "core/tables/remote.h"
#include "windows/shell/main_menu.h"
#include "core/status.h"
#include "windows/shell/window_stack.h"

namespace {
using T = MidiTrigger;
using W = MidiPauseAfter;
constexpr MidiPhase after = MidiPhase::after_check;

void player_play(int, int f, int) { fader_player_play(f); }
void player_seek(int, int f, int) { fader_player_seek(f); }
void player_loop(int, int f, int) { fader_player_loop(f); }

// ---- remote pages: only while the remote is on and listening ----
bool remote_ready() { return enable_Remoxa == 1 && Remoxa_serveur_is_initialized; }
void show_remote_page(int page) {
    RemoxaPageis = page;
    load_Remoxa_page(RemoxaPageis);
    do_send_Remoxa_init_page = true;
}
bool remote_page_ok() { return RemoxaPageis >= 0 && RemoxaPageis < NB_REMOTE_PAGES; }
void remote_page_minus(int, int, int) {
    if (!remote_ready()) return;
    show_remote_page(remote_page_ok() && RemoxaPageis > 0 ? RemoxaPageis - 1 : NB_REMOTE_PAGES - 1);
}
void remote_page_plus(int, int, int) {
    if (!remote_ready()) return;
    show_remote_page(remote_page_ok() && RemoxaPageis < NB_REMOTE_PAGES - 1 ? RemoxaPageis + 1 : 0);
}
void remote_page_call(int, int page, int) {
    if (remote_ready()) show_remote_page(page);
}
void remote_orientation(int, int, int) {
    if (!remote_ready() || !remote_page_ok()) return;
    int& o = Remoxa_preset_orientation[RemoxaPageis];
    o = o >= 0 && o < 2 ? o + 1 : 0;
    if (o == 0)
        set_remote_surface(160, 240);
    else
        set_remote_surface(240, 160);
    do_refresh_Remoxa(RemoxaPageis);
}
void remote_refresh(int, int, int) {
    if (remote_ready()) do_refresh_Remoxa(RemoxaPageis);
}

// Muting arms every control's catch-up, so nothing acts until it meets its stored value again.
void midi_mute(int, int, int) {
    index_midi_mute = !index_midi_mute;
    const bool muted = index_midi_mute;
    for (bool& armed : is_raccrochage_midi_remote) armed = muted;
    status_printf(muted ? ">>Midi IN muted" : ">>Midi IN un-muted");
}

void autolaunch(int, int f, int) { fader_autolaunch_toggle(f); }

// ---- tap tempo ----
void tap(int, int, int) { set_new_time_in_tap_tempo(); }
void tap_record(int, int, int) { toggle_tap_tempo_recording(); }
constexpr int LAST_TYPED_CHASER = 126;
// The typed chaser 1..126 takes the tempo, else the chaser shown; a number outside stays typed.
void tap_send(int, int, int) {
    if (!typed_entry_is_present()) {
        if (index_window_chasers) set_chaser_tempo_unit(chaser_selected);
    } else {
        const int n = typed_integer();
        if (n >= 1 && n <= LAST_TYPED_CHASER) {
            set_chaser_tempo_unit(n - 1);
            reset_typed_entry();
        }
    }
    do_light_send_tap = true;
}

// ---- windows and modes ----
constexpr int toggled_windows[] = {WINDOW_WIZARD, WINDOW_SAVE, WINDOW_PATCH, WINDOW_FIXTURE_LIST};
void call_window(int, int k, int) { open_or_close_window(toggled_windows[k]); } // 1329..1332
constexpr int toggled_windows_2[] = {WINDOW_MINIFADERS, WINDOW_CHASERS, WINDOW_NUMERIC_PAD,
                                     WINDOW_MOVER,      WINDOW_GRIDS,   WINDOW_REMOTE_BUILDER};
void call_window_2(int, int k, int) { open_or_close_window(toggled_windows_2[k]); } // 1336..1341
// The main menu's commands: direct channel, view, freeze.
void direct_channel(int, int, int) { run_menu_command(111); }
void view_mode(int, int, int) { run_menu_command(112); }
void freeze(int, int, int) { run_menu_command(13); }
void help(int, int, int) { open_help_page(); }

constexpr MidiFamily families[] = {
    {MIDI_FADER_PLAY_FIRST, MIDI_FADER_PLAY_FIRST + 47, after, T::press, W::none, player_play},
    {MIDI_FADER_SEEK_FIRST, MIDI_FADER_SEEK_FIRST + 47, after, T::press, W::none, player_seek},
    {MIDI_FADER_LOOP_FIRST, MIDI_FADER_LOOP_FIRST + 47, after, T::press, W::none, player_loop},
    {1265, 1265, after, T::press, W::none, remote_page_minus},
    {1266, 1266, after, T::press, W::none, remote_page_plus},
    {1267, 1274, after, T::press, W::none, remote_page_call},
    {1275, 1275, after, T::press, W::none, remote_orientation},
    {1276, 1276, after, T::press, W::none, remote_refresh},
    {MIDI_MUTE, MIDI_MUTE, after, T::any, W::none, midi_mute},
    {MIDI_FADER_AUTOLAUNCH_FIRST, MIDI_FADER_AUTOLAUNCH_FIRST + 47, after, T::any, W::none, autolaunch},
    {1326, 1326, after, T::any, W::none, tap},
    {1327, 1327, after, T::any, W::none, tap_record},
    {1328, 1328, after, T::any, W::none, tap_send},
    {1329, 1332, after, T::any, W::none, call_window},
    {1333, 1333, after, T::any, W::none, direct_channel},
    {1334, 1334, after, T::any, W::none, view_mode},
    {1335, 1335, after, T::any, W::none, freeze},
    {1336, 1341, after, T::any, W::none, call_window_2},
    {1342, 1342, after, T::any, W::none, help},
};
} // namespace

std::span<const MidiFamily> midi_families_transport() { return families; }
