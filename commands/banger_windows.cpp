// Banger events on what the console shows: the windows (3) and the alarm (4), with their undo.
// Context: see commands/banger_actions.h.
#include <algorithm>
#include <cstring>

#include "commands/banger_actions.h"
#include "core/names.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "effects/banger_labels.h"
#include "effects/chasers.h"
#include "faders/colour.h"
#include "windows/shell/window_stack.h"

namespace {

// ---- Windows ----

// The fader-space scroll that shows faders 1-6, 7-12 ... 43-48.
constexpr float fader_space_scroll[8] = {15.0f, 127.0f, 236.0f, 345.0f, 454.0f, 563.0f, 672.0f, 782.0f};

// Event and undo both come through here with the state they want, so a window action sets a state
// instead of toggling it: with open true the id goes to add_a_window, whatever the window's state
// was.
void show_window(int id, bool open) {
    if (open)
        add_a_window(id);
    else
        substract_a_window(id);
}

// Val 1 counts from 1 and the selection from 0, so Val 1 = 5 selects index 4. Zero, a negative
// value or one above NB_BANGERS_RUN keeps the present selection.
void select_banger_shown(int v1) {
    if (v1 >= 1 && v1 <= NB_BANGERS_RUN) index_banger_selected = v1 - 1;
}

// The user's setting is clamped so that chaser_shown can use it as an upper bound without passing
// the chaser table. A setting of 0 makes chaser_shown refuse every Val 1.
int chasers_in_use() { return std::clamp(core_user_define_nb_chasers, 0, NB_CHASERS); }

// What a window action picks with Val 1 before the window opens or closes, and after.
void scroll_to_fader(int v1, bool) {
    // Integer division turns the fader into its group of six: fader 6 gives 5 / 6 = 0 and scroll
    // 15.0, fader 7 gives 1 and 127.0, fader 48 gives 7, the last entry. The range test must come
    // first, as it keeps the index inside the table.
    if (v1 >= 1 && v1 <= NB_FADERS) scroll_faderspace = fader_space_scroll[(v1 - 1) / 6];
}
void banger_shown(int v1, bool) { select_banger_shown(v1); }
void colour_preset(int v1, bool) {
    // Saved before the new pick replaces it, for back_colour_preset to restore. There is one saved
    // value, so a second event overwrites it and the undo reaches back one pick.
    previous_preset_color = dock_color_selected;
    // An out-of-range Val 1 picks the first preset here, where the banger and chaser picks keep
    // the present one.
    dock_color_selected = v1 >= 1 && v1 <= NB_COLOR_PRESETS ? v1 - 1 : 0;
}
// Loads from the preset selected at that moment, so it has to run after colour_preset or
// back_colour_preset. That is why it sits in the row's after and back_after and ignores its own
// parameters.
void colour_picker(int, bool) { load_etat_picker_dans_dockcolor(dock_color_selected); }
void tracking_preset(int v1, bool) {
    // The same one-step memory as for colours, read by back_tracking_preset. It is written on
    // closing events too, since before runs for both states.
    previous_preset_video = tracking_dock_selected;
    tracking_dock_selected = v1 >= 1 && v1 <= NB_VIDEO_PRESETS ? v1 - 1 : 0;
}
void chaser_shown(int v1, bool) {
    // A refused number leaves both the selection and the MIDI output untouched. The bound is the
    // number of chasers in use, which can be lower than NB_CHASERS.
    if (v1 < 1 || v1 > chasers_in_use()) return;
    chaser_selected = v1 - 1;
    refresh_chaser_midi_out();
}
void draw_preset(int v1, bool open) {
    // Closing the window leaves the selected preset alone, and so does an opening whose Val 1 lies
    // outside 1..NB_DRAW_PRESETS.
    if (open && v1 >= 1 && v1 <= NB_DRAW_PRESETS) draw_preset_selected = v1 - 1;
}
void echo_preset(int v1, bool open) {
    // Follows draw_preset's rule: the pick needs both an opening and a Val 1 in range.
    if (open && v1 >= 1 && v1 <= NB_ECHO_PRESETS) echo_selected = v1 - 1;
}
// The undo's pick before the window opens or closes: the number its text shows.
int back_banger_shown(int v1) {
    // No earlier selection is stored for bangers, so the undo applies the event's own Val 1 once
    // more.
    select_banger_shown(v1);
    return v1;
}
int back_colour_preset(int) {
    // The saved index is checked before use, so a value outside the presets leaves the present
    // selection standing.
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

// Members a row does not name stay null, and the callers test the function pointers before calling
// them. The empty first row fills action 0. The assertion below checks the number of rows but not
// their order, so a row moved by mistake would still compile and answer to another action's
// number.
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
// Counts the empty row too: 19 entries for actions 1..18, which is why the range tests below use
// >= against it.
constexpr int NB_WINDOW_ACTIONS = sizeof window_events / sizeof window_events[0];
static_assert(NB_WINDOW_ACTIONS == BANGER_WINDOW_ACTIONS, "one row per window action");

} // namespace

void bang_windows(const BangerEventValues& ev) {
    if (ev.action < 1 || ev.action >= NB_WINDOW_ACTIONS) return;
    const WindowEvent& w = window_events[ev.action];
    // Any value but 0 opens, so Val 2 = 2 opens here, while the undo of the same event closes the
    // window.
    const bool open = ev.v2 != 0;
    // The pick made in before is in place when the window opens. What depends on the finished pick
    // or on the window being handled waits for after.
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
    // The undo's pick runs before the window changes and also supplies the number for the text. A
    // row without one, such as the faders', restores no selection and shows Val 1.
    const int shown = w.back ? w.back(ev.v1) : ev.v1;
    show_window(w.id, open);
    if (w.back_after) w.back_after(ev.v1, open);
    banger_event_text(open ? w.back_opened : w.back_closed, shown);
}

// ---- Alarm ----

namespace {
// b indexes string_alarm directly, so the caller has to pass a valid banger index.
void take_alarm_text(int b) {
    std::memcpy(string_THE_alarm, string_alarm[b], BANGER_NAME_SIZE - 1); // plain text, 24 characters
    // The copy above takes a fixed number of bytes and may bring no terminator with it, so one is
    // written in the last place.
    string_THE_alarm[BANGER_NAME_SIZE - 1] = '\0';
    index_alarm_from_banger_num = b;
}
} // namespace

// Val 2 values other than 0 and 1 do nothing and write no text.
void bang_alarm(const BangerEventValues& ev) {
    if (ev.v2 == 0) {
        substract_a_window(WINDOW_ALARM);
        banger_event_text("Alarm /OFF");
    } else if (ev.v2 == 1) {
        // Taken before the window is added, so that it opens on this banger's text.
        take_alarm_text(ev.banger);
        add_a_window(WINDOW_ALARM);
        banger_event_text("Alarm /ON");
    }
}

// Unlike the windows' undo, this one inverts the event: Val 2 = 0 closed the alarm, so its undo
// opens it. That branch takes no text, and the window keeps the one last stored.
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
