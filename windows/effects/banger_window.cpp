// The banger window 917 with its launch grid, one pass (painting: main thread; clicking: fast
// input tick), the alarm window 918, and the mouse wheel (fast input tick). Each control is one
// box below, drawn and clicked in the one call.
#include <cstdio>
#include <cstring>

#include "core/tables/channels.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "windows/effects/windows.h"
#include "windows/media/media_midi_info.h"
#include "platform/gfx/gfx.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "effects/banger_labels.h"

using gfx::Rgba;

namespace {

int selected_banger() {
    const int b = index_banger_selected;
    return b < 0 || b > NB_BANGERS_RUN - 1 ? 0 : b;
}

// ---- the window's parts from its origin: drawn and clicked on the same box unless a press box
// of its own is given ----
constexpr float ROUND = 7.5f, SMALL_ROUND = 5;
constexpr ControlBox number_box{190, 10, 50, 25};
constexpr ControlBox name_box{200, 40, 170, 30};
constexpr ControlBox name_zone{200, 40, 120, 30};
constexpr ControlBox copy_box{280, 10, 90, 20};
constexpr ControlBox edit_box{410, 10, 50, 20};
constexpr ControlBox loop_box{490, 10, 50, 20};
constexpr ControlBox period_box{550, 10, 50, 20};
constexpr ControlBox bang_box{410, 40, 60, 30};
constexpr ControlBox bang_zone{410, 40, 50, 30};
// Where the wheel edits the events: the window left of the launch grid, edges included.
constexpr ControlBox wheel_zone{0, 0, 480, 300, Edges::closed};

struct Stepper {
    int cx, cy;
    const char* sign;
    ControlBox zone;
    int midi_id;
    const char* info;
};
constexpr Stepper minus_button{
    120, 55, "-", {108, 43, 24, 24}, MIDI_BANGER_MINUS, "Banger Minus is Ch: %d Pitch: %d Typ: %s"};
constexpr Stepper plus_button{
    160, 55, "+", {148, 43, 24, 24}, MIDI_BANGER_PLUS, "Banger Plus is Ch: %d Pitch: %d Typ: %s"};

// Event rows: top 100 + 30 e.
constexpr int row_top(int e) { return 100 + 30 * e; }
ControlBox family_cell(int e) { return {30, row_top(e), 100, 20}; }
// The action cell is drawn wider than it is clicked.
struct Cell {
    ControlBox box, zone;
};
Cell action_cell(int e) { return {{145, row_top(e), 115, 20}, {150, row_top(e), 100, 20}}; }
ControlBox value_cell(int e, int v) { return {v == 0 ? 270 : 320, row_top(e), 40, 20}; } // Val 1, Val 2
ControlBox delay_cell(int e) { return {380, row_top(e), 40, 20}; }
ControlBox solo_zone(int e) { return {440, row_top(e), 20, 20}; }
constexpr ControlBox alarm_text_box_at(int t) { return {145, t, 170, 20}; }

// ---- the launch grid, from its origin ----
constexpr int GRID_X = 480, GRID_Y = 50, GRID_COLUMNS = 8, GRID_ROWS = 16;
int grid_cells() {
    int n = core_user_define_nb_bangers;
    n = n < 0 ? 0 : n > NB_BANGERS_RUN ? NB_BANGERS_RUN : n; // banger 128 never gets a cell
    return n;
}
ControlBox grid_cell(int n) {
    const int c = n % GRID_COLUMNS, r = n / GRID_COLUMNS;
    return {25 + 12 * c, 25 + 12 * r, 10, 10};
}

// A typed number as a fresh entry holds it: the entry emptied after it is taken.
int take_typed_int() {
    const int v = typed_entry_int();
    reset_numeric_entry();
    return v;
}
float take_typed_float() {
    const float v = typed_entry_float();
    reset_numeric_entry();
    return v;
}

// The MIDI line and learn of a window control; true when learn took the click.
bool midi_info_and_learn(const char* info, int event, int id, bool with_event) {
    media_midi_info(info, event, id, with_event);
    return media_midi_learn(id);
}

// "Bang it !" blinks while the banger runs; the banger of the memory in preset only while a
// crossfade runs.
bool bang_it_blinks(int b) {
    if (bang_is_sended[b] != 0) return false;
    const int p = position_preset;
    const bool linked = p >= 0 && p < NB_MEMORIES && Banger_Memoire[p] == b + 1;
    return !linked || index_crossfading;
}

// The typed name given to banger b.
void name_banger(int b) {
    char typed[maxchar_numeric + 1];
    typed_entry_text(typed);
    std::memset(bangers_name[b], 0, BANGER_NAME_SIZE);
    std::memcpy(bangers_name[b], typed,
                std::strlen(typed) < BANGER_NAME_SIZE - 1 ? std::strlen(typed) : BANGER_NAME_SIZE - 1);
    reset_numeric_entry();
    numeric_postext = 0;
    if (index_text_auto_close) index_type = false;
    status_printf(">>GIVED A NAME FOR BANGER %d ", b + 1);
}

// The number box: a typed number selects that banger; with Clear it asks to clear this one.
void number_clicked(int b) {
    if (!index_main_clear) {
        const int n = typed_entry_int();
        if (n >= 1 && n <= NB_BANGERS_RUN) { // else the entry stays typed
            index_banger_selected = n - 1;
            reset_numeric_entry();
        }
    } else {
        index_banger_to_copy_in = b;
        index_ask_clear_banger = true;
        index_ask_confirm = true;
    }
}

void stepper(const Panel& p, const Stepper& s) {
    const auto look = [&](ControlState st) {
        gfx::circle_outline(p.x + s.cx, p.y + s.cy, 12, p.learning && st.over ? CouleurBlind : CouleurLigne);
        p.print(petitchiffre, s.sign, s.cx - 5, s.cy + 3);
    };
    p.button(s.zone, true, look, [&s] {
        if (midi_info_and_learn(s.info, 0, s.midi_id, false)) return;
        const int step = &s == &plus_button ? 1 : -1;
        index_banger_selected = (selected_banger() + step + NB_BANGERS_RUN) % NB_BANGERS_RUN;
    });
}

// The head of the window: the banger's number and name, the steppers and the switches.
void head_pass(const Panel& p, int b) {
    p.print(neuro, "Banger", 110, 30);
    p.print_int(neuro, b + 1, 200, 30);
    p.button(
        number_box, true,
        [&](ControlState s) {
            p.outline(number_box, p.focused && s.over ? CouleurLigne : CouleurLigne.WithAlpha(0.3f),
                      SMALL_ROUND);
        },
        [b] { number_clicked(b); });
    // the name is drawn wider than it takes a press, and only in edit mode
    p.button(
        name_zone, index_enable_edit_banger,
        [&](ControlState) {
            p.fill(name_box, CouleurSurvol, ROUND);
            p.print(petitchiffre,
                    std::string_view(bangers_name[b], strnlen(bangers_name[b], BANGER_NAME_SIZE)), 205, 60);
        },
        [b] { name_banger(b); });
    stepper(p, minus_button);
    stepper(p, plus_button);

    p.button(
        copy_box, true,
        [&](ControlState) {
            if (index_copy_banger) p.fill(copy_box, CouleurBlind.WithAlpha(alpha_blinker), ROUND);
            p.outline(copy_box, CouleurLigne.WithAlpha(0.4f), ROUND);
            p.print(petitchiffre, "Copy To", 300, 22);
        },
        [] { index_copy_banger = !index_copy_banger; });
    p.button(
        edit_box, true,
        [&](ControlState) {
            if (index_enable_edit_banger) p.fill(edit_box, CouleurFader, ROUND);
            p.outline(edit_box, CouleurLigne, ROUND);
            p.print(petitchiffre, "edit", 420, 22);
        },
        [] { index_enable_edit_banger = !index_enable_edit_banger; });
    p.button(
        loop_box, true,
        [&](ControlState) {
            p.fill(loop_box, CouleurBlind.WithAlpha(do_loop_banger[b] ? alpha_blinker : 0.0f), ROUND);
            p.outline(loop_box, CouleurLigne, ROUND);
            p.print(petitchiffre, "LOOP!", 497, 23);
        },
        [b] {
            do_loop_banger[b] = do_loop_banger[b] ? 0 : 1;
            ticker_loop_banger[b] = 0;
            if (do_loop_banger[b]) launch_banger(b);
        });
    p.button(
        period_box, true,
        [&](ControlState) {
            p.fill(period_box, CouleurBleuProcedure, SMALL_ROUND);
            p.outline(period_box, CouleurLigne, SMALL_ROUND);
            char period[32];
            std::snprintf(period, sizeof period, "%.1f", time_loop_banger[b]);
            p.print(petitchiffre, period, 555, 23);
        },
        [b] { time_loop_banger[b] = take_typed_float(); });
    // "Bang it !" is drawn wider than it takes a press
    p.button(
        bang_zone, true,
        [&](ControlState s) {
            if (do_light_bang_it.exchange(false)) { // one frame
                p.fill(bang_box, CouleurFader, ROUND);
            } else if (bang_it_blinks(b)) {
                p.fill(bang_box, CouleurFader.WithAlpha(alpha_blinker), ROUND);
            }
            p.outline(bang_box, p.learning && s.over ? CouleurBlind : CouleurLigne, ROUND);
            p.print(petitchiffre, "Bang it !", 420, 59);
        },
        [b] {
            if (!midi_info_and_learn("Bang It Button is Ch: %d Pitch: %d Typ: %s", 0, MIDI_BANG_IT, false))
                launch_banger(b);
        });
}

// Event row e: its cells, which take presses in edit mode (family and action with the focus),
// and its solo circle, which fires the event.
void event_row_pass(const Panel& p, int b, int e, bool edit) {
    const int t = row_top(e);
    p.print_int(petitpetitchiffre, e + 1, 10, t + 10);
    const int family = bangers_type[b][e];
    const ControlBox fam = family_cell(e);
    const Cell act = action_cell(e);
    const auto cell_look = [&p](const ControlBox& cell) {
        return [&p, cell](ControlState) { p.fill(cell, CouleurBleuProcedure, SMALL_ROUND); };
    };
    p.button(fam, edit && p.focused, cell_look(fam), [&] {
        bangers_type[b][e]++;
        reset_banger_event(b, e);
        constrain_banger_type(e);
    });
    p.button(act.zone, edit && p.focused, cell_look(act.box), [&] {
        bangers_action[b][e]++;
        reset_banger_params(b, e);
        constrain_banger_param(e);
    });
    for (int v = 0; v < 2; v++)
        p.button(value_cell(e, v), edit, cell_look(value_cell(e, v)),
                 [&] { bangers_params[b][e][v] = take_typed_int(); });
    p.button(delay_cell(e), edit, cell_look(delay_cell(e)),
             [&] { bangers_delay[b][e] = take_typed_float(); });
    p.draw([&] {
        p.print(petitchiffre, banger_family_label(family), 40, t + 13);
        p.print_int(petitchiffre, bangers_params[b][e][0], 275, t + 13);
        if (family == 4) { // Alarm: its text over a wider box that hides Val 1
            p.fill(alarm_text_box_at(t), CouleurBleuProcedure, SMALL_ROUND);
            p.print(petitchiffre,
                    std::string_view(string_alarm[b], strnlen(string_alarm[b], BANGER_NAME_SIZE)), 150,
                    t + 13);
        } else {
            p.print(petitchiffre, banger_action_label(family, bangers_action[b][e]), 150, t + 13);
        }
        p.print_int(petitchiffre, bangers_params[b][e][1], 325, t + 13);
        char delay[32];
        std::snprintf(delay, sizeof delay, "%.1f", bangers_delay[b][e]);
        p.print(petitchiffre, delay, 385, t + 13);
    });

    // the solo circle: filled once fired in the current run
    const auto solo_look = [&](ControlState s) {
        const bool midi_light = do_light_bang_solo[e].exchange(false); // one frame
        if (midi_light || (event_sended[b][e] && bang_is_sended[b] == 0))
            gfx::circle_fill(p.x + 450, p.y + t + 10, 10, CouleurSurvol);
        gfx::circle_outline(p.x + 450, p.y + t + 10, 10, p.learning && s.over ? CouleurBlind : CouleurLigne);
    };
    p.button(solo_zone(e), true, solo_look, [&] {
        const bool learnt = midi_info_and_learn("BangSolo %d is Ch: %d Pitch: %d Typ: %s", e + 1,
                                                MIDI_BANG_SOLO_FIRST + e, true);
        if (!learnt && banger_events.run) banger_events.run(b, e);
    });

    // hover state for the wheel: set when painting, cleared by the wheel when the mouse leaves
    if (!p.painting() || !p.focused || !edit) return;
    if (p.over(fam)) {
        editing_banger_family = true;
        editing_banger_action = false;
        over_banger_event = e + 1;
        over_family = 0;
        p.outline(fam, CouleurLigne.WithAlpha(0.5f), SMALL_ROUND);
    } else if (p.over(act.zone)) {
        editing_banger_action = true;
        editing_banger_family = false;
        over_banger_action = e + 1;
        over_family = 1;
        p.outline(act.box, CouleurLigne.WithAlpha(0.5f), SMALL_ROUND);
    }
}

// The launch grid, from its origin: a cell a banger, which a press fires or stops, copies to
// (Copy To armed) or assigns MIDI to (learn armed); with the focus only.
void launch_grid_pass(const Panel& p) {
    const int cells = grid_cells();
    int hovered = -1;
    for (int n = 0; n < cells; n++) {
        const ControlBox cell = grid_cell(n);
        const auto look = [&](ControlState s) {
            const float cx = p.x + cell.x + 5, cy = p.y + cell.y + 5;
            gfx::circle_outline(cx, cy, 5, CouleurLigne.WithAlpha(0.5f), 1);
            if (bang_is_sended[n] == 0) gfx::circle_fill(cx, cy, 5, CouleurBlind.WithAlpha(alpha_blinker));
            if (!p.focused || !s.over) return;
            hovered = n;
            if (p.learning) {
                gfx::circle_outline(cx, cy, 5, CouleurBlind, 2);
                char label[24];
                std::snprintf(label, sizeof label, "Banger %d", n + 1);
                show_type_midi(MIDI_BANGER_FIRST + n, label);
            } else {
                gfx::circle_outline(cx, cy, 5, CouleurLigne, 1);
            }
        };
        p.button(cell, p.focused, look, [&] {
            if (p.learning) {
                attribute_midi_to_control(MIDI_BANGER_FIRST + n, Midi_Faders_Affectation_Type,
                                          Midi_Faders_Affectation_Mode);
            } else if (index_copy_banger) {
                index_banger_to_copy_in = n;
                index_ask_copy_banger = true;
                index_ask_confirm = true;
            } else {
                toggle_banger(n);
            }
        });
    }
    p.draw([&] {
        for (int r = 0; r < GRID_ROWS; r++) p.print_int(petitpetitchiffrerouge, 8 * r + 1, 0, 35 + 12 * r);
        const int shown = hovered < 0 ? 0 : hovered;
        char header[24];
        std::snprintf(header, sizeof header, "BANGER %d", shown + 1);
        p.print(petitpetitchiffre, header, 0, 10);
        p.print(petitpetitchiffre,
                std::string_view(bangers_name[shown], strnlen(bangers_name[shown], BANGER_NAME_SIZE)), 0, 20);
        char last[40];
        std::snprintf(last, sizeof last, "Last bang sended: %d", last_banger_sended_manually + 1);
        p.print(petitpetitchiffre, last, 0, 230);
    });
}

} // namespace

void banger_pass(Panel& p) {
    const int b = selected_banger();
    const ControlBox frame{0, 0, 610, 300};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);
    head_pass(p, b);
    p.draw([&] {
        p.print(petitchiffre, "Ev.Type", 30, 90);
        p.print(petitchiffre, "Action", 150, 90);
        p.print(petitchiffre, "Val 1", 275, 90);
        p.print(petitchiffre, "Val 2", 325, 90);
        p.print(petitchiffre, "Delay", 385, 90);
        p.print_int(petitpetitchiffre, over_banger_event, 30, 60);
        p.print_int(petitpetitchiffre, over_banger_action, 60, 60);
    });
    const bool edit = index_enable_edit_banger;
    for (int e = 0; e < NB_BANGER_EVENTS; e++) event_row_pass(p, b, e, edit);
    launch_grid_pass(panel_part(p, GRID_X, GRID_Y));
}

void alarm_pass(Panel& p) {
    const ControlBox frame{0, 0, 300, 110};
    p.fill(frame, CouleurFond, 15);
    p.fill(frame, CouleurBlind.WithAlpha(alpha_blinker), 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);
    p.draw([&] {
        char from[48];
        std::snprintf(from, sizeof from, "Alarm from banger number %d", index_alarm_from_banger_num + 1);
        p.print(neuromoyen, from, 80, 30);
        p.print(neuro, std::string_view(string_THE_alarm, strnlen(string_THE_alarm, BANGER_NAME_SIZE)), 20,
                80);
    });
}

namespace {
// One wheel step of an event's family or action: up wraps through its constrain, down stops at 0.
bool wheel_step(int z, int reference, int& value, int b, int e, int (*reset)(int, int),
                int (*constrain)(int)) {
    if (z == reference) return false;
    if (z > reference) {
        value++;
        reset(b, e);
        constrain(e);
    } else {
        if (value > 0) value--;
        reset(b, e);
    }
    return true;
}
} // namespace

// The wheel: a notch over an event's family or action cell of the banger window steps it;
// anywhere else it becomes an arrow key, as the keyboard's Up and Down.
int DoMouseLevel() {
    const int z = window_mouse_z();
    const bool over_window = window_focus_id == WINDOW_BANGERS && wheel_zone.over(X_banger, Y_banger);
    if (over_window) {
        const int b = selected_banger();
        bool stepped = false;
        const int family_row = over_banger_event, action_row = over_banger_action; // the painter writes them
        if (over_family == 0 && editing_banger_family && family_row > 0 && family_row <= NB_BANGER_EVENTS) {
            const int e = family_row - 1;
            stepped = wheel_step(z, mouse_level_for_event, bangers_type[b][e], b, e, reset_banger_event,
                                 constrain_banger_type);
        } else if (over_family == 1 && editing_banger_action && action_row > 0 &&
                   action_row <= NB_BANGER_EVENTS) {
            const int e = action_row - 1;
            stepped = wheel_step(z, mouse_level_for_banger, bangers_action[b][e], b, e, reset_banger_params,
                                 constrain_banger_param);
        }
        if (stepped) {
            // The notch edited the event: no arrow key (Up then Down would step the selected
            // channels and leave a full channel at 253 in percent display).
            window_position_mouse_z(0);
            mouse_level_for_event = mouse_level_for_banger = last_scroll_mouse_for_chan = 0;
            return 0;
        }
    }
    if (z > last_scroll_mouse_for_chan)
        window_simulate_keypress(KEY_UP << 8);
    else if (z < last_scroll_mouse_for_chan)
        window_simulate_keypress(KEY_DOWN << 8);
    last_scroll_mouse_for_chan = z;
    mouse_level_for_event = mouse_level_for_banger = z;
    if (!over_window) editing_banger_family = editing_banger_action = false;
    return 0;
}
