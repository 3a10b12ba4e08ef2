// The time window (908): its painter (main thread), its click logic (fast input tick) and the
// large chronometer drawn in front of every window (main thread).
#include <cmath>
#include <cstdio>

#include "windows/channels/midi_learn.h"
#include "channels/neighbours.h"
#include "control/midi_feedback.h"
#include "core/tables/channels.h"
#include "channels/time_window.h"
#include "windows/channels/windows.h"
#include "control/midi_assign.h"
#include "ui/midi_widgets.h"
#include "core/tables/control.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "ui/panel.h"

namespace {

constexpr float USABLE_ARC = 5.980005f; // radians of the wheel that give a value
constexpr int WHEEL_DX = 150, WHEEL_DY = 150;
constexpr int MIDI_TIME_WHEEL = 758, MIDI_TIME_UNIT = 759, MIDI_TIME_DELAY_IN = 760, MIDI_TIME_IN = 761,
              MIDI_TIME_DELAY_OUT = 762, MIDI_TIME_OUT = 763, MIDI_TIME_AFFECT = 764, MIDI_CHRONO_PLAY = 765,
              MIDI_CHRONO_RESET = 766, MIDI_TAP_TEMPO = 1326, MIDI_TAP_RECORD = 1327, MIDI_TAP_SEND = 1328;
constexpr int NO_MIDI = -1;

void toggle_selector(int i) { index_type_of_time_to_affect[i] = !index_type_of_time_to_affect[i]; }

void next_unit() {
    time_wheel_datatype_is = (time_wheel_datatype_is + 1) % 3;
    if (time_wheel_datatype_is < 0) time_wheel_datatype_is = 0;
    set_time_cursor_to_time_type();
}

void toggle_affect() {
    if (!index_affect_time) {
        reset_index_actions();
        reset_indexs_confirmation();
        index_affect_time = true;
    } else {
        reset_index_actions();
    }
    // The next click on a memory, a dock or a grid step takes the time.
    index_do_dock = index_affect_time;
}

enum Shape { BOX, CIRCLE };
// One control: its box (relative to the window), which is also its open hit box; a circle is
// drawn inside it.
struct TimeControl {
    ControlBox box; // from the window origin, open edges
    Shape shape;
    int midi_id;
    const char* info; // information line, formatted with the control's assignment
    void (*action)();
};
enum {
    CONTROL_UNIT,
    CONTROL_IN,
    CONTROL_OUT,
    CONTROL_DELAY_IN,
    CONTROL_DELAY_OUT,
    CONTROL_AFFECT,
    CONTROL_PLAY,
    CONTROL_CLEAR,
    CONTROL_TEMPO,
    CONTROL_RECORD,
    CONTROL_SEND,
    CONTROL_FOREGROUND,
};
const TimeControl controls[] = {
    {{120, 80, 60, 20}, BOX, MIDI_TIME_UNIT, "TimeType is Ch: %d Pitch: %d Typ: %s", next_unit},
    {{300, 20, 50, 30},
     BOX,
     MIDI_TIME_IN,
     "In Button is Ch: %d Pitch: %d Typ: %s",
     [] { toggle_selector(1); }},
    {{300, 70, 50, 30},
     BOX,
     MIDI_TIME_OUT,
     "Out Button is Ch: %d Pitch: %d Typ: %s",
     [] { toggle_selector(3); }},
    {{300, 120, 50, 30},
     BOX,
     MIDI_TIME_DELAY_IN,
     "DelayIn Button is Ch: %d Pitch: %d Typ: %s",
     [] { toggle_selector(0); }},
    {{300, 170, 50, 30},
     BOX,
     MIDI_TIME_DELAY_OUT,
     "DelayOut Button is Ch: %d Pitch: %d Typ: %s",
     [] { toggle_selector(2); }},
    {{280, 260, 70, 30},
     BOX,
     MIDI_TIME_AFFECT,
     "Affect Time Button is Ch: %d Pitch: %d Typ: %s",
     toggle_affect},
    {{125, 175, 30, 30},
     CIRCLE,
     MIDI_CHRONO_PLAY,
     "ChronoPlay is Ch: %d Pitch: %d Typ: %s",
     Chrono_PlayPause},
    {{172, 192, 16, 16}, CIRCLE, MIDI_CHRONO_RESET, "ChronoReset is Ch: %d Pitch: %d Typ: %s", Chrono_Reset},
    {{310, 210, 40, 30},
     BOX,
     MIDI_TAP_TEMPO,
     "Tap Tempo is Ch: %d Pitch: %d Typ: %s",
     set_new_time_in_tap_tempo},
    {{285, 210, 15, 15},
     BOX,
     MIDI_TAP_RECORD,
     "Record Tap is Ch: %d Pitch: %d Typ: %s",
     toggle_tap_tempo_recording},
    {{265, 210, 15, 15},
     BOX,
     MIDI_TAP_SEND,
     "Send Tap is Ch: %d Pitch: %d Typ: %s",
     send_tap_tempo_to_chaser},
    {{20, 280, 10, 10}, BOX, NO_MIDI, nullptr, [] { index_show_chrono = !index_show_chrono; }},
};
// The four selectors in the order of the crossfade times, with their labels.
struct Selector {
    int control;
    const char* label;
    int label_dx, label_dy;
};
const Selector selectors[4] = {
    {CONTROL_DELAY_IN, "D.IN", 313, 140},
    {CONTROL_IN, "IN", 320, 40},
    {CONTROL_DELAY_OUT, "D.OUT", 305, 190},
    {CONTROL_OUT, "OUT", 315, 90},
};

bool over_wheel_learn_box(int x, int y) { return widget_hit(x + 150, y + 150, 100, 100); }

// The wheel under a held click: the last candidate angle within 15 pixels of the mouse wins.
void wheel_to_time(int x, int y, int r) {
    int mx = ui_mouse_x(), my = ui_mouse_y();
    bool hit = false;
    float angle = 0, px = 0, py = 0;
    for (float a = 0; a < USABLE_ARC; a += 0.01f) {
        float cx = x + WHEEL_DX + r * std::cos(a), cy = y + WHEEL_DY + r * std::sin(a);
        if (std::fabs(mx - cx) < 15 && std::fabs(my - cy) < 15) {
            hit = true;
            angle = a, px = cx, py = cy;
        }
    }
    if (!hit) return;
    actual_tickers_chrono = 0;
    angle_timesnap = angle;
    time_angle = angle;
    position_curseur_time_x = px;
    position_curseur_time_y = py;
    vtimex = px - (x + WHEEL_DX);
    vtimey = py - (y + WHEEL_DY);
    set_midi_value_with_feedback(MIDI_TIME_WHEEL, (int)(angle / USABLE_ARC * 128));
    int minutes_or_seconds = (int)(angle / USABLE_ARC * 60);
    switch (time_wheel_datatype_is) {
    case 0:
        angle_timesnap_min = angle;
        time_minutes = minutes_or_seconds;
        break;
    case 1:
        angle_timesnap_sec = angle;
        time_secondes = minutes_or_seconds;
        break;
    default:
        angle_timesnap_dix = angle;
        time_centiemes = (int)(angle / USABLE_ARC * 100);
        break;
    }
}

struct DialLabel {
    const char* text;
    int dx, dy;
};
const DialLabel minute_labels[] = {
    {"0", 246, 149},  {"3", 244, 185},  {"5", 231, 205}, {"7", 217, 224}, {"10", 196, 233},
    {"15", 140, 249}, {"20", 103, 236}, {"25", 65, 205}, {"30", 46, 159}, {"35", 52, 112},
    {"40", 82, 69},   {"45", 126, 48},  {"50", 166, 55}, {"55", 215, 77}, {"59", 241, 118},
};
const DialLabel hundredth_labels[] = {
    {"00", 246, 147}, {"10", 228, 208}, {"20", 178, 242}, {"30", 119, 242}, {"40", 71, 213},
    {"50", 47, 160},  {"60", 58, 99},   {"70", 97, 59},   {"80", 154, 46},  {"90", 210, 69},
};

void outline(const TimeControl& c, int x, int y, gfx::Rgba colour, float width) {
    if (c.shape == CIRCLE)
        gfx::circle_outline(x + c.box.x + c.box.w / 2.0f, y + c.box.y + c.box.h / 2.0f, c.box.w / 2.0f,
                            colour, width);
    else
        gfx::rect_outline(x + c.box.x, y + c.box.y, c.box.w, c.box.h, colour, c.box.h >= 20 ? 7.5f : 4,
                          width);
}
void fill(const TimeControl& c, int x, int y, gfx::Rgba colour) {
    if (c.shape == CIRCLE)
        gfx::circle_fill(x + c.box.x + c.box.w / 2.0f, y + c.box.y + c.box.h / 2.0f, c.box.w / 2.0f, colour);
    else
        gfx::rect_fill(x + c.box.x, y + c.box.y, c.box.w, c.box.h, colour, c.box.h >= 20 ? 7.5f : 4);
}

void paint_unit_and_readout(int x, int y, bool focused, bool learn) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", time_minutes);
    neuro.Print(text, x + 85, y + 150);
    neuro.Print("..", x + 120, y + 150);
    std::snprintf(text, sizeof text, "%d", time_secondes);
    neuro.Print(text, x + 130, y + 150);
    neuro.Print(".", x + 170, y + 150);
    std::snprintf(text, sizeof text, "%d", time_centiemes);
    petitchiffre.Print(text, x + 180, y + 150);
    petitchiffre.Print("1/100", x + 190, y + 135);

    const TimeControl& unit = controls[CONTROL_UNIT];
    if (focused && unit.box.over(x, y)) fill(unit, x, y, CouleurSurvol);
    outline(unit, x, y, focused && learn && unit.box.over(x, y) ? CouleurBlind : CouleurLigne,
            epaisseur_ligne_fader);
    static const char* const unit_names[3] = {"MIN.", "SEC.", "1/100"};
    struct Mark {
        int line_x;
        const char* label;
        int label_x;
    };
    static const Mark marks[3] = {{100, "min", 100}, {160, "sec", 150}, {200, "1/100", 190}};
    int u = time_wheel_datatype_is >= 0 && time_wheel_datatype_is <= 2 ? time_wheel_datatype_is : 1;
    petitchiffre.Print(unit_names[u], x + 135, y + 95);
    gfx::line(x + 150, y + 115, x + 150, y + 100, CouleurLigne);
    gfx::line(x + 150, y + 115, x + marks[u].line_x, y + 115, CouleurLigne);
    gfx::line(x + marks[u].line_x, y + 120, x + marks[u].line_x, y + 115, CouleurLigne);
    petitchiffrerouge.Print(marks[u].label, x + marks[u].label_x, y + 135);
}

void paint_chrono_buttons(int x, int y, bool focused, bool learn) {
    for (int i : {CONTROL_PLAY, CONTROL_CLEAR}) {
        const TimeControl& c = controls[i];
        bool running = i == CONTROL_PLAY && index_play_chrono;
        fill(c, x, y, running ? CouleurFader : CouleurBleuProcedure.WithAlpha(0.4f));
        if (focused && c.box.over(x, y)) fill(c, x, y, CouleurSurvol);
        gfx::Rgba line = running ? CouleurFader : CouleurBleuProcedure;
        if (focused && learn && c.box.over(x, y)) line = CouleurBlind;
        outline(c, x, y, line, 1);
    }
    petitpetitchiffre.Print("CHRONO", x + 90, y + 190);
    petitpetitchiffre.Print("clear", x + 150, y + 210);
}

void paint_selectors_and_affect(int x, int y, bool learn) {
    for (int i = 0; i < 4; i++) {
        const TimeControl& c = controls[selectors[i].control];
        bool on = index_type_of_time_to_affect[i];
        if (on) fill(c, x, y, CouleurFader);
        outline(c, x, y,
                learn && c.box.over(x, y) ? CouleurBlind
                : on                      ? CouleurFader
                                          : CouleurLigne,
                epaisseur_ligne_fader);
        petitchiffre.Print(selectors[i].label, x + selectors[i].label_dx, y + selectors[i].label_dy);
    }
    const TimeControl& affect = controls[CONTROL_AFFECT];
    if (index_affect_time) fill(affect, x, y, CouleurFader);
    outline(affect, x, y,
            learn && affect.box.over(x, y) ? CouleurBlind
            : index_affect_time            ? CouleurFader
                                           : CouleurLigne,
            epaisseur_ligne_fader);
    petitchiffre.Print("AFFECT", x + 290, y + 280);
}

void paint_tap_tempo(int x, int y, bool focused) {
    const TimeControl &send = controls[CONTROL_SEND], &record = controls[CONTROL_RECORD],
                      &tempo = controls[CONTROL_TEMPO];
    if (do_light_send_tap) fill(send, x, y, CouleurFader);
    if (index_recording_tap_tempo) fill(record, x, y, CouleurBlind);
    if (do_light_tap_tempo) fill(tempo, x, y, CouleurFader);
    // The lights last one frame.
    do_light_send_tap = do_light_tap_tempo = false;
    for (const TimeControl* c : {&send, &record, &tempo})
        outline(*c, x, y, focused && c->box.over(x, y) ? CouleurBlind : CouleurLigne,
                c == &tempo ? demi_epaisseur_ligne_fader : 1);
    petitpetitchiffre.Print("S", x + 268, y + 220);
    petitpetitchiffre.Print("R", x + 288, y + 220);
    petitpetitchiffre.Print("Tempo", x + 310, y + 225);
    petitpetitchiffrerouge.Print(string_actual_tap_tempo, x + 260, y + 240);
    petitpetitchiffre.Print(string_tap_tempo_average, x + 260, y + 252);
}

} // namespace

int print_time_reperes(int x, int y, int unit) {
    auto print = [&](const auto& labels) {
        for (const DialLabel& l : labels) petitpetitchiffre.Print(l.text, x + l.dx, y + l.dy);
    };
    if (unit == 2)
        print(hundredth_labels);
    else
        print(minute_labels);
    return 0;
}

int Time_Window(int x, int y, int) {
    bool focused = window_focus_id == WINDOW_TIME;
    bool learn = focused && midi_learn_armed();
    gfx::rect_fill(x, y, 370, 300, CouleurFond, 15);
    gfx::rect_outline(x, y, 370, 300, focused ? CouleurFader : CouleurLigne, 15,
                      triple_epaisseur_ligne_fader);

    gfx::circle_outline(x + WHEEL_DX, y + WHEEL_DY, 115,
                        learn && over_wheel_learn_box(x, y) ? CouleurBlind : CouleurBleuProcedure,
                        epaisseur_ligne_fader);
    gfx::circle_fill(x + WHEEL_DX, y + WHEEL_DY, 85,
                     show_im_recording_a_time[0] ? CouleurFader : CouleurBleuProcedure.WithAlpha(0.5f));
    gfx::circle_outline(position_curseur_time_x - 4, position_curseur_time_y - 4, 8, CouleurBlind);
    print_time_reperes(x, y, time_wheel_datatype_is);

    paint_unit_and_readout(x, y, focused, learn);
    paint_chrono_buttons(x, y, focused, learn);
    paint_selectors_and_affect(x, y, learn);

    const TimeControl& fg = controls[CONTROL_FOREGROUND];
    if (index_show_chrono) gfx::rect_fill(x + fg.box.x, y + fg.box.y, fg.box.w, fg.box.h, CouleurBlind);
    gfx::rect_outline(x + fg.box.x, y + fg.box.y, fg.box.w, fg.box.h, CouleurLigne.WithAlpha(0.5f));
    petitchiffre.Print("Chrono foreground", x + 40, y + 290);

    paint_tap_tempo(x, y, focused);
    button_midi_out_visu(x + 250, y + 250, MIDI_TIME_WHEEL);
    gfx::line(x + 245, y + 245, x + 231, y + 231, CouleurLigne);
    return 0;
}

int do_logical_Time_Window(int x, int y, int r) {
    if (mouse_released != 0) return 0;
    if (midi_learn_armed()) {
        if (over_wheel_learn_box(x, y)) {
            write_midi_assignment_text("TIMEWHEEL FADER is Ch: %d Pitch: %d Typ: %s", MIDI_TIME_WHEEL);
            attribute_midi_solo_affectation(MIDI_TIME_WHEEL, Midi_Faders_Affectation_Mode);
            take_click();
            return 0;
        }
    } else if (!index_play_chrono) {
        // A drag: the click stays fresh so the value follows the mouse until release.
        wheel_to_time(x, y, r);
    }
    for (const TimeControl& c : controls) {
        if (!c.box.over(x, y)) continue;
        if (c.midi_id != NO_MIDI) {
            write_midi_assignment_text(c.info, c.midi_id);
            if (midi_learn_armed()) {
                attribute_midi_solo_affectation(c.midi_id, Midi_Faders_Affectation_Mode);
                take_click();
                return 0;
            }
        }
        c.action();
        take_click();
        return 0;
    }
    button_midi_out_core(x + 250, y + 250, MIDI_TIME_WHEEL);
    return 0;
}

int show_foreground_chrono(int x, int y) {
    gfx::rect_fill(x - 10, y, 270, 60, CouleurFond.WithAlpha(0.7f), 15);
    gfx::rect_outline(x - 10, y, 270, 60, CouleurLigne.WithAlpha(0.5f), 15, triple_epaisseur_ligne_fader);
    gfx::print_right(neuroTitle, visu_big_chrono, x + 15, y + 50, 240);
    return 0;
}
