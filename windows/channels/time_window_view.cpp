// The time window (908), one pass (painting: main thread, clicking: fast input tick), and the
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

// The arc stops short of a full turn (6.283), and the sweep in wheel_to_time stays below it, so
// angle / USABLE_ARC never reaches 1. Minutes and seconds therefore end at 59, hundredths at 99
// and the MIDI value at 127.
constexpr float USABLE_ARC = 5.980005f; // radians of the wheel that give a value
// Centre of the wheel from the window origin; the drawing and the search under the pointer both
// use it, so they must move together.
constexpr int WHEEL_DX = 150, WHEEL_DY = 150;
constexpr int MIDI_TIME_WHEEL = 758, MIDI_TIME_UNIT = 759, MIDI_TIME_DELAY_IN = 760, MIDI_TIME_IN = 761,
              MIDI_TIME_DELAY_OUT = 762, MIDI_TIME_OUT = 763, MIDI_TIME_AFFECT = 764, MIDI_CHRONO_PLAY = 765,
              MIDI_CHRONO_RESET = 766, MIDI_TAP_TEMPO = 1326, MIDI_TAP_RECORD = 1327, MIDI_TAP_SEND = 1328;
// Marks a control without a MIDI assignment: control() then skips the information line and the
// learn branch, so it acts even in MIDI learn.
constexpr int NO_MIDI = -1;

void toggle_selector(int i) { index_type_of_time_to_affect[i] = !index_type_of_time_to_affect[i]; }

// Cycles 0, 1, 2 and back to 0. The cursor is placed after the new unit is stored, as the call
// hands over no unit.
void next_unit() {
    time_wheel_datatype_is = (time_wheel_datatype_is + 1) % 3;
    // The remainder keeps the sign in C++: a stored -5 gives -4 % 3 = -1, which is brought back to
    // 0.
    if (time_wheel_datatype_is < 0) time_wheel_datatype_is = 0;
    set_time_cursor_to_time_type();
}

void toggle_affect() {
    // Switching on clears the other action modes and pending confirmations first, then sets the
    // flag. Switching off has no assignment of its own: it relies on reset_index_actions to clear
    // index_affect_time, which is why the flag must be set after that call here.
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
    // Changes the drawing only; a circle still answers over its whole square box.
    Shape shape;
    int midi_id;
    // Takes channel, pitch and type, in that order (%d, %d, %s). It may be null only where midi_id
    // is NO_MIDI, since control() passes it on for the other rows.
    const char* info; // information line, formatted with the control's assignment
    // A plain function pointer, so a lambda put in the table cannot capture anything.
    void (*action)();
};
// Indexes into controls[]: a new entry must take the same place in both lists, or a name would
// pick another control's box and action.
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
// Rows stand in the order of the CONTROL_ names. The numbers given to toggle_selector are places
// in index_type_of_time_to_affect, and they must agree with the order of selectors[]: 0 delay in,
// 1 in, 2 delay out, 3 out.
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
    // Index into controls[], where the box and the action are.
    int control;
    const char* label;
    int label_dx, label_dy;
};
// The place in this array is also the index of the on/off state that lights the switch. Row 1 is
// CONTROL_IN, whose action toggles state 1; if the two orders differed, a press would light
// another switch.
const Selector selectors[4] = {
    {CONTROL_DELAY_IN, "D.IN", 313, 140},
    {CONTROL_IN, "IN", 320, 40},
    {CONTROL_DELAY_OUT, "D.OUT", 305, 190},
    {CONTROL_OUT, "OUT", 315, 90},
};

// In MIDI learn the wheel is assigned by a press in the square right of and below its centre.
constexpr ControlBox wheel_learn_box{150, 150, 100, 100};
// Midway across the ring that time_wheel draws between the disc of radius 85 and the outline of
// radius 115.
constexpr int WHEEL_RADIUS = 100;

// The wheel under a held click: the last candidate angle within 15 pixels of the mouse wins.
void wheel_to_time(int x, int y) {
    const int r = WHEEL_RADIUS;
    int mx = ui_mouse_x(), my = ui_mouse_y();
    bool hit = false;
    float angle = 0, px = 0, py = 0;
    // At radius 100 a step of 0.01 radian is one pixel, so no point of the ring is skipped. Angle
    // 0 is at the right and angles grow clockwise, as y grows downwards.
    for (float a = 0; a < USABLE_ARC; a += 0.01f) {
        float cx = x + WHEEL_DX + r * std::cos(a), cy = y + WHEEL_DY + r * std::sin(a);
        // The test is a square of 15 pixels each way, and later hits overwrite earlier ones. With
        // the pointer straight below the centre (angle 1.571), the last hit is near 1.72, which
        // gives 1.72 / 5.98 * 60 = 17 minutes.
        if (std::fabs(mx - cx) < 15 && std::fabs(my - cy) < 15) {
            hit = true;
            angle = a, px = cx, py = cy;
        }
    }
    // A press away from the ring leaves the time, the cursor and the chronometer count as they
    // were.
    if (!hit) return;
    actual_tickers_chrono = 0;
    angle_timesnap = angle;
    time_angle = angle;
    // The cursor is kept in screen coordinates, which time_wheel draws without adding the window
    // origin; vtimex and vtimey keep the same point relative to the wheel's centre.
    position_curseur_time_x = px;
    position_curseur_time_y = py;
    vtimex = px - (x + WHEEL_DX);
    vtimey = py - (y + WHEEL_DY);
    // Scales the angle to 0..127: 1.72 gives 36.
    set_midi_value_with_feedback(MIDI_TIME_WHEEL, (int)(angle / USABLE_ARC * 128));
    int minutes_or_seconds = (int)(angle / USABLE_ARC * 60);
    // Each unit keeps its own angle beside its value, so setting one leaves the other two alone. A
    // unit other than 0 or 1 is handled as hundredths.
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
        // Hundredths need their own scale of 100 for the arc: 1.72 gives 28, where the scale of 60
        // gives 17.
        time_centiemes = (int)(angle / USABLE_ARC * 100);
        break;
    }
}

struct DialLabel {
    const char* text;
    int dx, dy;
};
// Serves minutes and seconds alike. It closes with 59 because the usable arc ends before a full
// turn.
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
    // The centre is the middle of the box and the radius half its width, so a circle's box must be
    // square: {125, 175, 30, 30} gives centre (140, 190) and radius 15. Boxes under 20 pixels high
    // get a corner radius of 4 instead of 7.5.
    if (c.shape == CIRCLE)
        gfx::circle_outline(x + c.box.x + c.box.w / 2.0f, y + c.box.y + c.box.h / 2.0f, c.box.w / 2.0f,
                            colour, width);
    else
        gfx::rect_outline(x + c.box.x, y + c.box.y, c.box.w, c.box.h, colour, c.box.h >= 20 ? 7.5f : 4,
                          width);
}
void fill(const TimeControl& c, int x, int y, gfx::Rgba colour) {
    // Same geometry and corner rule as outline(), so that a fill ends exactly at its outline.
    if (c.shape == CIRCLE)
        gfx::circle_fill(x + c.box.x + c.box.w / 2.0f, y + c.box.y + c.box.h / 2.0f, c.box.w / 2.0f, colour);
    else
        gfx::rect_fill(x + c.box.x, y + c.box.y, c.box.w, c.box.h, colour, c.box.h >= 20 ? 7.5f : 4);
}

// A control as the kit's button: in MIDI learn a press assigns it instead of acting; outside
// learn a control with an information line writes it before acting.
template <class Look> void control(const Panel& p, const TimeControl& c, Look&& look) {
    // The button is enabled whatever the window's state; learn is sorted out inside the action.
    p.button(c.box, true, look, [&] {
        if (c.midi_id != NO_MIDI) {
            write_midi_assignment_text(c.info, c.midi_id);
            // Leaves before the action, so assigning a control does not also trigger it. The
            // information line above has been written in both cases.
            if (p.learning) {
                attribute_midi_solo_affectation(c.midi_id, Midi_Faders_Affectation_Mode);
                return;
            }
        }
        c.action();
    });
}

// The wheel, its cursor and its dial; a press in learn assigns it, otherwise, while the
// chronometer is stopped, the value follows the pointer and the press stays held for a drag.
void time_wheel(const Panel& p) {
    // Enabled in learn only, so outside learn this square takes no press and the ring is left to
    // the test at the end of the function.
    p.button(
        wheel_learn_box, p.learning,
        [&](ControlState s) {
            const int x = p.x, y = p.y;
            gfx::circle_outline(x + WHEEL_DX, y + WHEEL_DY, 115,
                                p.focused && p.learning && s.over ? CouleurBlind : CouleurBleuProcedure,
                                epaisseur_ligne_fader);
            gfx::circle_fill(x + WHEEL_DX, y + WHEEL_DY, 85,
                             show_im_recording_a_time[0] ? CouleurFader
                                                         : CouleurBleuProcedure.WithAlpha(0.5f));
            gfx::circle_outline(position_curseur_time_x - 4, position_curseur_time_y - 4, 8, CouleurBlind);
            print_time_reperes(x, y, time_wheel_datatype_is);
        },
        [] {
            write_midi_assignment_text("TIMEWHEEL FADER is Ch: %d Pitch: %d Typ: %s", MIDI_TIME_WHEEL);
            attribute_midi_solo_affectation(MIDI_TIME_WHEEL, Midi_Faders_Affectation_Mode);
        });
    // A running chronometer shuts the wheel out, because wheel_to_time would zero
    // actual_tickers_chrono and overwrite part of the time.
    if (p.clicking() && !p.learning && !index_play_chrono && fresh_click()) wheel_to_time(p.x, p.y);
}

void unit_and_readout(const Panel& p) {
    const int x = p.x, y = p.y;
    p.draw([&] {
        // Sixteen characters hold any 32-bit int with its sign and terminator (12 at most).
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
    });
    const TimeControl& unit = controls[CONTROL_UNIT];
    control(p, unit, [&](ControlState s) {
        if (p.focused && s.over) fill(unit, x, y, CouleurSurvol);
        outline(unit, x, y, p.focused && p.learning && s.over ? CouleurBlind : CouleurLigne,
                epaisseur_ligne_fader);
    });
    p.draw([&] {
        static const char* const unit_names[3] = {"MIN.", "SEC.", "1/100"};
        struct Mark {
            int line_x;
            const char* label;
            int label_x;
        };
        // For each unit, the x where the connector comes down on its figure in the readout, then
        // the label under it and that label's x.
        static const Mark marks[3] = {{100, "min", 100}, {160, "sec", 150}, {200, "1/100", 190}};
        // Guards the two tables of three: a unit out of range is shown as seconds.
        int u = time_wheel_datatype_is >= 0 && time_wheel_datatype_is <= 2 ? time_wheel_datatype_is : 1;
        petitchiffre.Print(unit_names[u], x + 135, y + 95);
        // The connector leaves the bottom of the unit box (80 + 20 = 100), goes down to 115,
        // across to the chosen figure, then 5 pixels further down. For minutes it runs from x 150
        // to 100.
        gfx::line(x + 150, y + 115, x + 150, y + 100, CouleurLigne);
        gfx::line(x + 150, y + 115, x + marks[u].line_x, y + 115, CouleurLigne);
        gfx::line(x + marks[u].line_x, y + 120, x + marks[u].line_x, y + 115, CouleurLigne);
        petitchiffrerouge.Print(marks[u].label, x + marks[u].label_x, y + 135);
    });
}

void chrono_buttons(const Panel& p) {
    for (int i : {CONTROL_PLAY, CONTROL_CLEAR}) {
        const TimeControl& c = controls[i];
        control(p, c, [&](ControlState s) {
            // Only the play button has a lit state; clear keeps its resting colours while the
            // chronometer runs.
            bool running = i == CONTROL_PLAY && index_play_chrono;
            fill(c, p.x, p.y, running ? CouleurFader : CouleurBleuProcedure.WithAlpha(0.4f));
            if (p.focused && s.over) fill(c, p.x, p.y, CouleurSurvol);
            gfx::Rgba line = running ? CouleurFader : CouleurBleuProcedure;
            // Set last, so the learn colour wins over the running colour under the pointer.
            if (p.focused && p.learning && s.over) line = CouleurBlind;
            outline(c, p.x, p.y, line, 1);
        });
    }
    p.print(petitpetitchiffre, "CHRONO", 90, 190);
    p.print(petitpetitchiffre, "clear", 150, 210);
}

// A switch lit when on, outlined in learn colour under the pointer.
void switch_control(const Panel& p, const TimeControl& c, bool on) {
    control(p, c, [&](ControlState s) {
        // The fill comes before the outline, which would otherwise be partly covered.
        if (on) fill(c, p.x, p.y, CouleurFader);
        outline(c, p.x, p.y,
                p.focused && p.learning && s.over ? CouleurBlind
                : on                              ? CouleurFader
                                                  : CouleurLigne,
                epaisseur_ligne_fader);
    });
}

void selectors_and_affect(const Panel& p) {
    for (int i = 0; i < 4; i++) {
        // The lit state comes from place i, while the press goes through the action in the
        // controls row; the order of selectors[] ties the two.
        switch_control(p, controls[selectors[i].control], index_type_of_time_to_affect[i]);
        p.print(petitchiffre, selectors[i].label, selectors[i].label_dx, selectors[i].label_dy);
    }
    switch_control(p, controls[CONTROL_AFFECT], index_affect_time);
    p.print(petitchiffre, "AFFECT", 290, 280);
}

void foreground_switch(const Panel& p) {
    const ControlBox& box = controls[CONTROL_FOREGROUND].box;
    control(p, controls[CONTROL_FOREGROUND], [&](ControlState) {
        if (index_show_chrono) p.fill(box, CouleurBlind);
        p.outline(box, CouleurLigne.WithAlpha(0.5f));
    });
    p.print(petitchiffre, "Chrono foreground", 40, 290);
}

void tap_tempo(const Panel& p) {
    const TimeControl &send = controls[CONTROL_SEND], &record = controls[CONTROL_RECORD],
                      &tempo = controls[CONTROL_TEMPO];
    // The lights are painted before the outlines and letters, which must stay readable on top.
    // Both one-frame flags are read before they are cleared in the same block.
    p.draw([&] {
        if (do_light_send_tap) fill(send, p.x, p.y, CouleurFader);
        if (index_recording_tap_tempo) fill(record, p.x, p.y, CouleurBlind);
        if (do_light_tap_tempo) fill(tempo, p.x, p.y, CouleurFader);
        // The lights last one frame.
        do_light_send_tap = do_light_tap_tempo = false;
    });
    for (const TimeControl* c : {&send, &record, &tempo})
        control(p, *c, [&](ControlState s) {
            // Unlike the switches, these outlines change colour under the pointer outside learn
            // too.
            outline(*c, p.x, p.y, p.focused && s.over ? CouleurBlind : CouleurLigne,
                    c == &tempo ? demi_epaisseur_ligne_fader : 1);
        });
    p.draw([&] {
        const int x = p.x, y = p.y;
        petitpetitchiffre.Print("S", x + 268, y + 220);
        petitpetitchiffre.Print("R", x + 288, y + 220);
        petitpetitchiffre.Print("Tempo", x + 310, y + 225);
        petitpetitchiffrerouge.Print(string_actual_tap_tempo, x + 260, y + 240);
        petitpetitchiffre.Print(string_tap_tempo_average, x + 260, y + 252);
    });
}

} // namespace

int print_time_reperes(int x, int y, int unit) {
    // The two tables have different lengths, hence different types; the generic lambda takes
    // either by reference and keeps its length for the loop.
    auto print = [&](const auto& labels) {
        for (const DialLabel& l : labels) petitpetitchiffre.Print(l.text, x + l.dx, y + l.dy);
    };
    // Minutes and seconds share the dial of 60, so any unit but 2 gets the minute labels.
    if (unit == 2)
        print(hundredth_labels);
    else
        print(minute_labels);
    return 0;
}

void time_window_pass(Panel& p) {
    const ControlBox frame{0, 0, 370, 300};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);
    time_wheel(p);
    unit_and_readout(p);
    chrono_buttons(p);
    selectors_and_affect(p);
    foreground_switch(p);
    tap_tempo(p);
    // The MIDI out button is drawn in one pass and tested in the other, so both calls must keep
    // the same position and the same id.
    if (p.painting()) {
        button_midi_out_visu(p.x + 250, p.y + 250, MIDI_TIME_WHEEL);
        // Joins the button to the wheel: (231, 231) is 81 pixels from the centre on each axis,
        // about 115 in a straight line, which is the outline's radius.
        gfx::line(p.x + 245, p.y + 245, p.x + 231, p.y + 231, CouleurLigne);
    } else if (fresh_click()) {
        button_midi_out_core(p.x + 250, p.y + 250, MIDI_TIME_WHEEL);
    }
}

int show_foreground_chrono(int x, int y) {
    // The box starts 10 pixels left of x and ends at x + 260. The text line runs from x + 15 to x
    // + 255, so the digits end 5 pixels before the right edge.
    gfx::rect_fill(x - 10, y, 270, 60, CouleurFond.WithAlpha(0.7f), 15);
    gfx::rect_outline(x - 10, y, 270, 60, CouleurLigne.WithAlpha(0.5f), 15, triple_epaisseur_ligne_fader);
    gfx::print_right(neuroTitle, visu_big_chrono, x + 15, y + 50, 240);
    return 0;
}
