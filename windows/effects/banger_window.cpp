// The banger window 917 with its launch grid, the alarm window 918, and the mouse wheel.
// Painters run in the main thread; the click logic and the wheel in the fast input tick. Both
// sides read the zones below, so what is drawn is what is clicked.
#include <cstdio>
#include <cstring>

#include "core/tables/channels.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "windows/effects/window_zone.h"
#include "windows/effects/windows.h"
#include "windows/media/media_midi_info.h"
#include "platform/gfx/gfx.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "effects/banger_labels.h"

using gfx::Rgba;

namespace {

// A drawn box: left, top, width, height from the origin.
struct Box {
    int x, y, w, h;
    float round;
    void fill(int ox, int oy, Rgba c) const { gfx::rect_fill(ox + x, oy + y, w, h, c, round); }
    void outline(int ox, int oy, Rgba c, float width = 1) const {
        gfx::rect_outline(ox + x, oy + y, w, h, c, round, width);
    }
};

bool learning() { return midi_learning(); }
bool focused() { return window_focus_id == WINDOW_BANGERS; }

int selected_banger() {
    const int b = index_banger_selected;
    return b < 0 || b > NB_BANGERS_RUN - 1 ? 0 : b;
}

// ---- the window's parts: drawn box, click zone ----
constexpr Box number_box{190, 10, 50, 25, 5};
constexpr Zone number_zone{190, 240, 10, 35};
constexpr Box name_box{200, 40, 170, 30, 7.5f};
constexpr Zone name_zone{200, 320, 40, 70};
constexpr Box copy_box{280, 10, 90, 20, 7.5f};
constexpr Zone copy_zone{280, 370, 10, 30};
constexpr Box edit_box{410, 10, 50, 20, 7.5f};
constexpr Zone edit_zone{410, 460, 10, 30};
constexpr Box loop_box{490, 10, 50, 20, 7.5f};
constexpr Zone loop_zone{490, 540, 10, 30};
constexpr Box period_box{550, 10, 50, 20, 5};
constexpr Zone period_zone{550, 600, 10, 30};
constexpr Box bang_box{410, 40, 60, 30, 7.5f};
constexpr Zone bang_zone{410, 460, 40, 70};

struct Stepper {
    int cx, cy;
    const char* sign;
    Zone zone;
    int midi_id;
    const char* info;
};
constexpr Stepper minus_button{
    120, 55, "-", {108, 132, 43, 67}, MIDI_BANGER_MINUS, "Banger Minus is Ch: %d Pitch: %d Typ: %s"};
constexpr Stepper plus_button{
    160, 55, "+", {148, 172, 43, 67}, MIDI_BANGER_PLUS, "Banger Plus is Ch: %d Pitch: %d Typ: %s"};

// Event rows: top 100 + 30 e.
constexpr int row_top(int e) { return 100 + 30 * e; }
struct Cell {
    Box box;
    Zone zone;
};
Cell family_cell(int e) { return {{30, row_top(e), 100, 20, 5}, {30, 130, row_top(e), row_top(e) + 20}}; }
Cell action_cell(int e) { return {{145, row_top(e), 115, 20, 5}, {150, 250, row_top(e), row_top(e) + 20}}; }
Cell value_cell(int e, int v) { // Val 1, Val 2
    const int x = v == 0 ? 270 : 320;
    return {{x, row_top(e), 40, 20, 5}, {x, x + 40, row_top(e), row_top(e) + 20}};
}
Cell delay_cell(int e) { return {{380, row_top(e), 40, 20, 5}, {380, 420, row_top(e), row_top(e) + 20}}; }
Zone solo_zone(int e) { return {440, 460, row_top(e), row_top(e) + 20}; }
constexpr Box alarm_text_box_at(int t) { return {145, t, 170, 20, 5}; }

// ---- the launch grid, from its origin ----
constexpr int GRID_X = 480, GRID_Y = 50, GRID_COLUMNS = 8, GRID_ROWS = 16;
int grid_cells() {
    int n = core_user_define_nb_bangers;
    n = n < 0 ? 0 : n > NB_BANGERS_RUN ? NB_BANGERS_RUN : n; // banger 128 never gets a cell
    return n;
}
Zone grid_cell(int n) {
    const int c = n % GRID_COLUMNS, r = n / GRID_COLUMNS;
    return {25 + 12 * c, 35 + 12 * c, 25 + 12 * r, 35 + 12 * r};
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

void text_int(const gfx::TextRenderer& font, int v, float x, float y) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", v);
    font.Print(text, x, y);
}

// "Bang it !" blinks while the banger runs; the banger of the memory in preset only while a
// crossfade runs.
bool bang_it_blinks(int b) {
    if (bang_is_sended[b] != 0) return false;
    const int p = position_preset;
    const bool linked = p >= 0 && p < NB_MEMORIES && Banger_Memoire[p] == b + 1;
    return !linked || index_crossfading;
}

void paint_event_row(int x, int y, int b, int e, bool edit_hover) {
    const int t = row_top(e);
    text_int(petitpetitchiffre, e + 1, x + 10, y + t + 10);
    const int family = bangers_type[b][e];
    const Cell fam = family_cell(e), act = action_cell(e);
    fam.box.fill(x, y, CouleurBleuProcedure);
    act.box.fill(x, y, CouleurBleuProcedure);
    value_cell(e, 0).box.fill(x, y, CouleurBleuProcedure);
    value_cell(e, 1).box.fill(x, y, CouleurBleuProcedure);
    delay_cell(e).box.fill(x, y, CouleurBleuProcedure);
    petitchiffre.Print(banger_family_label(family), x + 40, y + t + 13);
    text_int(petitchiffre, bangers_params[b][e][0], x + 275, y + t + 13);
    if (family == 4) { // Alarm: its text over a wider box that hides Val 1
        alarm_text_box_at(t).fill(x, y, CouleurBleuProcedure);
        petitchiffre.Print(std::string_view(string_alarm[b], strnlen(string_alarm[b], BANGER_NAME_SIZE)),
                           x + 150, y + t + 13);
    } else {
        petitchiffre.Print(banger_action_label(family, bangers_action[b][e]), x + 150, y + t + 13);
    }
    text_int(petitchiffre, bangers_params[b][e][1], x + 325, y + t + 13);
    char delay[32];
    std::snprintf(delay, sizeof delay, "%.1f", bangers_delay[b][e]);
    petitchiffre.Print(delay, x + 385, y + t + 13);

    // the solo circle: filled once fired in the current run
    const bool midi_light = do_light_bang_solo[e].exchange(false); // one frame
    if (midi_light || (event_sended[b][e] && bang_is_sended[b] == 0))
        gfx::circle_fill(x + 450, y + t + 10, 10, CouleurSurvol);
    const bool learn_here = learning() && solo_zone(e).over(x, y);
    gfx::circle_outline(x + 450, y + t + 10, 10, learn_here ? CouleurBlind : CouleurLigne);

    // hover state for the wheel: set here, cleared by the wheel when the mouse leaves
    if (!edit_hover) return;
    if (fam.zone.over(x, y)) {
        editing_banger_family = true;
        editing_banger_action = false;
        over_banger_event = e + 1;
        over_family = 0;
        fam.box.outline(x, y, CouleurLigne.WithAlpha(0.5f));
    } else if (act.zone.over(x, y)) {
        editing_banger_action = true;
        editing_banger_family = false;
        over_banger_action = e + 1;
        over_family = 1;
        act.box.outline(x, y, CouleurLigne.WithAlpha(0.5f));
    }
}

void paint_stepper(int x, int y, const Stepper& s) {
    gfx::circle_outline(x + s.cx, y + s.cy, 12,
                        learning() && s.zone.over(x, y) ? CouleurBlind : CouleurLigne);
    petitchiffre.Print(s.sign, x + s.cx - 5, y + s.cy + 3);
}

void label_at(const gfx::TextRenderer& font, const char* text, int x, int y) { font.Print(text, x, y); }

} // namespace

int fenetre_banger(int x, int y) {
    const int b = selected_banger();
    const bool has_focus = focused();
    gfx::rect_fill(x, y, 610, 300, CouleurFond, 15);
    gfx::rect_outline(x, y, 610, 300, has_focus ? CouleurFader : CouleurLigne, 15,
                      triple_epaisseur_ligne_fader);
    label_at(neuro, "Banger", x + 110, y + 30);
    text_int(neuro, b + 1, x + 200, y + 30);
    number_box.outline(x, y,
                       has_focus && number_zone.over(x, y) ? CouleurLigne : CouleurLigne.WithAlpha(0.3f));
    name_box.fill(x, y, CouleurSurvol);
    petitchiffre.Print(std::string_view(bangers_name[b], strnlen(bangers_name[b], BANGER_NAME_SIZE)), x + 205,
                       y + 60);
    paint_stepper(x, y, minus_button);
    paint_stepper(x, y, plus_button);

    if (index_copy_banger) copy_box.fill(x, y, CouleurBlind.WithAlpha(alpha_blinker));
    copy_box.outline(x, y, CouleurLigne.WithAlpha(0.4f));
    label_at(petitchiffre, "Copy To", x + 300, y + 22);
    if (index_enable_edit_banger) edit_box.fill(x, y, CouleurFader);
    edit_box.outline(x, y, CouleurLigne);
    label_at(petitchiffre, "edit", x + 420, y + 22);
    loop_box.fill(x, y, CouleurBlind.WithAlpha(do_loop_banger[b] ? alpha_blinker : 0.0f));
    loop_box.outline(x, y, CouleurLigne);
    label_at(petitchiffre, "LOOP!", x + 497, y + 23);
    period_box.fill(x, y, CouleurBleuProcedure);
    period_box.outline(x, y, CouleurLigne);
    char period[32];
    std::snprintf(period, sizeof period, "%.1f", time_loop_banger[b]);
    petitchiffre.Print(period, x + 555, y + 23);

    if (do_light_bang_it.exchange(false)) { // one frame
        bang_box.fill(x, y, CouleurFader);
    } else if (bang_it_blinks(b)) {
        bang_box.fill(x, y, CouleurFader.WithAlpha(alpha_blinker));
    }
    bang_box.outline(x, y, learning() && bang_zone.over(x, y) ? CouleurBlind : CouleurLigne);
    label_at(petitchiffre, "Bang it !", x + 420, y + 59);

    label_at(petitchiffre, "Ev.Type", x + 30, y + 90);
    label_at(petitchiffre, "Action", x + 150, y + 90);
    label_at(petitchiffre, "Val 1", x + 275, y + 90);
    label_at(petitchiffre, "Val 2", x + 325, y + 90);
    label_at(petitchiffre, "Delay", x + 385, y + 90);
    text_int(petitpetitchiffre, over_banger_event, x + 30, y + 60);
    text_int(petitpetitchiffre, over_banger_action, x + 60, y + 60);

    const bool edit_hover = has_focus && index_enable_edit_banger;
    for (int e = 0; e < NB_BANGER_EVENTS; e++) paint_event_row(x, y, b, e, edit_hover);
    feedback_banger(x + GRID_X, y + GRID_Y);
    return 0;
}

int do_logical_fenetre_banger(int x, int y) {
    const int b = selected_banger();
    if (fresh_click() && number_zone.over(x, y)) {
        take_click();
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
    for (const Stepper* s : {&plus_button, &minus_button}) {
        if (!fresh_click() || !s->zone.over(x, y)) continue;
        take_click();
        if (midi_info_and_learn(s->info, 0, s->midi_id, false)) continue;
        const int step = s == &plus_button ? 1 : -1;
        index_banger_selected = (selected_banger() + step + NB_BANGERS_RUN) % NB_BANGERS_RUN;
    }
    if (fresh_click() && copy_zone.over(x, y)) {
        take_click();
        index_copy_banger = !index_copy_banger;
    }
    if (fresh_click() && edit_zone.over(x, y)) {
        take_click();
        index_enable_edit_banger = !index_enable_edit_banger;
    }
    if (fresh_click() && loop_zone.over(x, y)) {
        take_click();
        do_loop_banger[b] = do_loop_banger[b] ? 0 : 1;
        ticker_loop_banger[b] = 0;
        if (do_loop_banger[b]) launch_banger(b);
    }
    if (fresh_click() && period_zone.over(x, y)) {
        take_click();
        time_loop_banger[b] = take_typed_float();
    }
    if (fresh_click() && bang_zone.over(x, y)) {
        take_click();
        if (!midi_info_and_learn("Bang It Button is Ch: %d Pitch: %d Typ: %s", 0, MIDI_BANG_IT, false))
            launch_banger(b);
    }
    const bool edit = index_enable_edit_banger;
    if (edit && fresh_click() && name_zone.over(x, y)) {
        take_click();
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
    for (int e = 0; e < NB_BANGER_EVENTS; e++) {
        if (fresh_click() && solo_zone(e).over(x, y)) {
            const bool learnt = midi_info_and_learn("BangSolo %d is Ch: %d Pitch: %d Typ: %s", e + 1,
                                                    MIDI_BANG_SOLO_FIRST + e, true);
            if (!learnt && banger_events.run) banger_events.run(b, e);
            take_click();
        }
        if (!edit) continue;
        if (focused() && fresh_click() && family_cell(e).zone.over(x, y)) {
            take_click();
            bangers_type[b][e]++;
            reset_banger_event(b, e);
            constrain_banger_type(e);
        }
        if (focused() && fresh_click() && action_cell(e).zone.over(x, y)) {
            take_click();
            bangers_action[b][e]++;
            reset_banger_params(b, e);
            constrain_banger_param(e);
        }
        for (int v = 0; v < 2; v++) {
            if (fresh_click() && value_cell(e, v).zone.over(x, y)) {
                take_click();
                bangers_params[b][e][v] = take_typed_int();
            }
        }
        if (fresh_click() && delay_cell(e).zone.over(x, y)) {
            take_click();
            bangers_delay[b][e] = take_typed_float();
        }
    }
    do_logical_feedback_banger(x + GRID_X, y + GRID_Y);
    return 0;
}

int feedback_banger(int x, int y) {
    const int cells = grid_cells();
    const bool has_focus = focused();
    int hovered = -1;
    for (int n = 0; n < cells; n++) {
        const int c = n % GRID_COLUMNS, r = n / GRID_COLUMNS;
        const float cx = x + 30 + 12 * c, cy = y + 30 + 12 * r;
        gfx::circle_outline(cx, cy, 5, CouleurLigne.WithAlpha(0.5f), 1);
        if (bang_is_sended[n] == 0) gfx::circle_fill(cx, cy, 5, CouleurBlind.WithAlpha(alpha_blinker));
        if (!has_focus || !grid_cell(n).over(x, y)) continue;
        hovered = n;
        if (learning()) {
            gfx::circle_outline(cx, cy, 5, CouleurBlind, 2);
            char label[24];
            std::snprintf(label, sizeof label, "Banger %d", n + 1);
            show_type_midi(MIDI_BANGER_FIRST + n, label);
        } else {
            gfx::circle_outline(cx, cy, 5, CouleurLigne, 1);
        }
    }
    for (int r = 0; r < GRID_ROWS; r++) text_int(petitpetitchiffrerouge, 8 * r + 1, x, y + 35 + 12 * r);
    const int shown = hovered < 0 ? 0 : hovered;
    char header[24];
    std::snprintf(header, sizeof header, "BANGER %d", shown + 1);
    petitpetitchiffre.Print(header, x, y + 10);
    petitpetitchiffre.Print(
        std::string_view(bangers_name[shown], strnlen(bangers_name[shown], BANGER_NAME_SIZE)), x, y + 20);
    char last[40];
    std::snprintf(last, sizeof last, "Last bang sended: %d", last_banger_sended_manually + 1);
    petitpetitchiffre.Print(last, x, y + 230);
    return 0;
}

int do_logical_feedback_banger(int x, int y) {
    if (!focused()) return 0;
    const int cells = grid_cells();
    for (int n = 0; n < cells && fresh_click(); n++) {
        if (!grid_cell(n).over(x, y)) continue;
        if (learning()) {
            attribute_midi_to_control(MIDI_BANGER_FIRST + n, Midi_Faders_Affectation_Type,
                                      Midi_Faders_Affectation_Mode);
        } else if (index_copy_banger) {
            index_banger_to_copy_in = n;
            index_ask_copy_banger = true;
            index_ask_confirm = true;
        } else {
            toggle_banger(n);
        }
        take_click();
    }
    return 0;
}

int alarm_window() {
    const int x = XAlarm, y = YAlarm;
    gfx::rect_fill(x, y, 300, 110, CouleurFond, 15);
    gfx::rect_fill(x, y, 300, 110, CouleurBlind.WithAlpha(alpha_blinker), 15);
    gfx::rect_outline(x, y, 300, 110, window_focus_id == WINDOW_ALARM ? CouleurFader : CouleurLigne, 15,
                      triple_epaisseur_ligne_fader);
    char from[48];
    std::snprintf(from, sizeof from, "Alarm from banger number %d", index_alarm_from_banger_num + 1);
    neuromoyen.Print(from, x + 80, y + 30);
    neuro.Print(std::string_view(string_THE_alarm, strnlen(string_THE_alarm, BANGER_NAME_SIZE)), x + 20,
                y + 80);
    return 0;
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
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    const bool over_window =
        focused() && mx >= X_banger && mx <= X_banger + 480 && my >= Y_banger && my <= Y_banger + 300;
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
