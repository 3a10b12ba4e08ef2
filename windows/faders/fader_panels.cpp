// The two command panels of each column of the faders window: the LFO and loop panel (rise,
// fall, saw, dock stepping, loops, flash, stop position, speed slider) and the damper panel
// (on/off, decay, time step, mode). Each is a part of the window's one pass: painting in the main
// thread (the flash button's press is taken there), clicking in the fast input tick. Each panel's
// controls are one table read by both.
#include <cstdio>

#include "ui/midi_widgets.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/smooth_data.h"
#include "core/tables/core.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "windows/faders/window_parts.h"
#include "windows/faders/windows.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "control/midi_feedback.h"
#include "ui/panel.h"

using namespace fader_window;

namespace {

// ---------------------------------------------------------------------------------------------
// LFO and loop panel, from (X, y) with X = x + f p

enum class Icon { rise, fall, saw, left, right, up_down, ring, dots, none };

// One button of the panel, placed by its top-left corner from (X, y). MIDI ids run per fader, so
// fader f uses first_id + f. A null action means a click outside learn mode does nothing here and
// is not taken.
struct LfoButton {
    int x, y;
    Icon icon;
    int first_id;
    const char* learn_text; // nullptr: the flash, learnt without a text
    int (*action)(int f);
    float (*alpha)(int f); // how much the button is lit
};

int rise(int f) { return fader_lfo_toggle(f, 1); }
int fall(int f) { return fader_lfo_toggle(f, 2); }
// The clamp keeps the result usable as an index into the dock tables whatever number is stored for
// the fader.
int played_dock(int f) { return constrain_int_data_to_this_range(dock_used_by_fader_is[f], 0, NB_DOCKS - 1); }
float lit(bool on) { return on ? 1.0f : 0.0f; }

// The order matters: FLASH and STOP_POS are taken from this table by position, 8 and 9. A row put
// in before them must shift those two numbers, or the flash box and the special painting go to the
// wrong button.
const LfoButton lfo_buttons[] = {
    {105, 240, Icon::rise, MIDI_FADER_RISE_FIRST, "LFO UP is Ch: %d Pitch: %d Typ: %s", rise,
     [](int f) { return lit(lfo_mode_is[f] == 1); }},
    {105, 280, Icon::fall, MIDI_FADER_FALL_FIRST, "LFO DOWN is Ch: %d Pitch: %d Typ: %s", fall,
     [](int f) { return lit(lfo_mode_is[f] == 2); }},
    {105, 320, Icon::saw, MIDI_FADER_SAW_FIRST, "LFO SAW is Ch: %d Pitch: %d Typ: %s", fader_saw_toggle,
     [](int f) { return lit(lfo_cycle_is_on[f]); }},
    {70, 280, Icon::left, MIDI_FADER_PREVIOUS_DOCK_FIRST, "LFO DOCK MINUS is Ch: %d Pitch: %d Typ: %s",
     fader_toggle_step_backward, [](int f) { return lit(lfo_do_next_step[f][0]); }},
    {70, 320, Icon::right, MIDI_FADER_NEXT_DOCK_FIRST, "LFO DOCK PLUS is Ch: %d Pitch: %d Typ: %s",
     fader_toggle_step_forward, [](int f) { return lit(lfo_do_next_step[f][1]); }},
    {35, 320, Icon::up_down, MIDI_FADER_PING_PONG_FIRST, "LFO LOOP STEPS is Ch: %d Pitch: %d Typ: %s",
     fader_toggle_ping_pong, [](int f) { return lit(lfo_cycle_steps[f]); }},
    {138, 240, Icon::ring, MIDI_FADER_LOOP_DOCK_FIRST, "LFO LOOP ONE is Ch: %d Pitch: %d Typ: %s",
     fader_toggle_played_dock_loop, [](int f) { return lit(is_dock_for_lfo_selected[f][played_dock(f)]); }},
    {138, 280, Icon::dots, MIDI_FADER_LOOP_ALL_FIRST, "LFO LOOP ALL is Ch: %d Pitch: %d Typ: %s",
     fader_toggle_all_docks_loop, [](int) { return 0.0f; }},
    {138, 320, Icon::none, MIDI_FLASH_FIRST_ID, nullptr, nullptr, [](int f) { return lit(FaderIsFlash[f]); }},
    {-6, 320, Icon::none, MIDI_FADER_STOP_POS_FIRST, "StopPos is Ch: %d Pitch: %d Typ: %s",
     fader_stop_position_command, [](int f) { return lit(ActionnateStopOn[f]); }},
};
constexpr int BUTTON_SIZE = 25;
constexpr ControlBox button_box(const LfoButton& b) { return {b.x, b.y, BUTTON_SIZE, BUTTON_SIZE}; }
constexpr const LfoButton& FLASH = lfo_buttons[8];
constexpr const LfoButton& STOP_POS = lfo_buttons[9];

// The loop dots sit at size_faders x w + 110 from the panel: 150 with the window's 0.8 and 50.
constexpr int LOOP_DOT_X = 150;
// The box encloses the drawn circle of radius 6 centred 10 + 40 i below the panel's top. Dot 2 is
// centred at 90 and its box runs from 84 to 96, so a change of pitch or radius has to be made in
// lfo_panel_pass too.
constexpr ControlBox loop_dot_box(int dot_x, int i) { return {dot_x - 6, 4 + 40 * i, 12, 12}; }
constexpr int SPEED_Y = 375, SPEED_SPAN = 127;
// The handle is 10 wide and starts at speed - 5, so it covers -5 to 5 at speed 0 and 122 to 132 at
// speed 127. The box spans both ends: -5 + 137 = 132.
constexpr ControlBox SPEED{-5, SPEED_Y, 137, 25};
// Encloses the lamp paint_speed draws, a circle of radius 10 around (150, 397).
constexpr ControlBox SPEED_MIDI_OUT{140, 387, 20, 20};
constexpr int SPEED_CATCH_UP_DX = 127, SPEED_CATCH_UP_DY = 400;

void draw_icon(Icon icon, float x, float y) {
    const gfx::Rgba c = CouleurLigne;
    switch (icon) {
    case Icon::rise: gfx::line(x + 5, y + 20, x + 20, y + 5, c, 2); break;
    case Icon::fall: gfx::line(x + 5, y + 5, x + 20, y + 20, c, 2); break;
    case Icon::saw:
        gfx::line(x + 4, y + 20, x + 12, y + 5, c, 2);
        gfx::line(x + 12, y + 5, x + 20, y + 20, c, 2);
        break;
    case Icon::left:
    case Icon::right: {
        // One shape serves both arrows: the tip is at the end pointed to, and `back` leads from it
        // towards the shaft, +6 from x + 5 for left and -6 from x + 20 for right.
        const float tip = icon == Icon::left ? x + 5 : x + 20, back = icon == Icon::left ? 6 : -6;
        gfx::line(x + 5, y + 12, x + 20, y + 12, c, 2);
        gfx::line(tip, y + 12, tip + back, y + 6, c, 2);
        gfx::line(tip, y + 12, tip + back, y + 18, c, 2);
        break;
    }
    case Icon::up_down:
        gfx::line(x + 12, y + 4, x + 12, y + 21, c, 2);
        gfx::line(x + 12, y + 4, x + 7, y + 9, c, 2);
        gfx::line(x + 12, y + 4, x + 17, y + 9, c, 2);
        gfx::line(x + 12, y + 21, x + 7, y + 16, c, 2);
        gfx::line(x + 12, y + 21, x + 17, y + 16, c, 2);
        break;
    case Icon::ring: gfx::circle_outline(x + 12.5f, y + 12.5f, 6, c, 2); break;
    case Icon::dots:
        for (int i = 0; i < 3; i++) gfx::circle_fill(x + 6 + 6.5f * i, y + 12.5f, 2, c);
        break;
    case Icon::none: break;
    }
}

// Flash: a fresh press over FL holds it (the press is left to others); the button up over FL
// ends it. A press dragged off the box keeps the flash until the pointer comes back.
void flash_press(int f, int X, int y) {
    // In learn mode nothing is flashed: the press is then handled by the button loop of
    // lfo_panel_pass, which assigns the flash's id.
    if (!window_has_focus(WINDOW_FADERS) || midi_learn_armed() || !button_box(FLASH).over(X, y)) return;
    if (fresh_click()) {
        FaderIsFlash[f] = 1;
    } else if (mouse_button == 0 && FaderIsFlash[f]) {
        // Release puts the fader at 0 whatever its level was before the press. The flag test above
        // makes this run once per flash, not at each paint with the button up.
        fader_set_level(f, 0);
        FaderIsFlash[f] = 0;
        set_midi_value_with_feedback(MIDI_FLASH_FIRST_ID + f, 0, Feedback::none);
    }
}

void paint_stop_pos(int f, int X, int y) {
    const ControlBox b = button_box(STOP_POS);
    const float bx = X + b.x, by = y + b.y;
    // A one-shot light: the flag is cleared by the paint that shows it, so raising it once lights
    // a single painted frame.
    if (do_light_setpos[f]) {
        gfx::rect_fill(bx, by, b.w, b.h, CouleurBlind, 5);
        do_light_setpos[f] = 0;
    }
    gfx::rect_fill(bx, by, b.w, b.h, CouleurSurvol.WithAlpha(lit(ActionnateStopOn[f])), 5);
    if (b.over(X, y) && (index_do_dock || index_main_clear))
        gfx::rect_fill(bx, by, b.w, b.h, CouleurBlind.WithAlpha(alpha_blinker), 5);
    petitpetitchiffre.Print("Stop", X - 5, y + 330);
    petitpetitchiffre.Print("Pos", X - 3, y + 340);
}

void paint_speed(int f, int X, int y) {
    const int speed = constrain_data_to_midi_range(lfo_speed[f]);
    gfx::rect_outline(X + SPEED.x, y + SPEED.y, SPEED.w, SPEED.h, CouleurLigne.WithAlpha(0.4f), 5);
    const bool learn_over = window_has_focus(WINDOW_FADERS) && midi_learn_armed() && SPEED.over(X, y);
    gfx::rect_fill(X - 5 + speed, y + SPEED_Y, 10, 25, learn_over ? CouleurBlind : CouleurFader);
    gfx::rect_outline(X - 5 + speed, y + SPEED_Y, 10, 25, CouleurLigne, 0, tiers_epaisseur_ligne_fader);
    gfx::line(X + 64, y + 370, X + 64, y + 400, CouleurLigne);
    char t[16];
    // Shown as an offset from the middle: 0 prints -64, 64 prints 0 and 127 prints 63. The 0 falls
    // on the vertical line drawn at X + 64.
    std::snprintf(t, sizeof t, "%d", speed - 64);
    petitchiffre.Print(t, X + 145, y + 380);
    const int out = MIDI_FADER_LFO_SPEED_FIRST + f;
    gfx::circle_fill(X + 150, y + 397, 10, CouleurBlind.WithAlpha(lit(midi_send_out[out])));
    gfx::circle_outline(X + 150, y + 397, 10, CouleurGrisMoyen);
    // The offsets must be the ones lfo_panel_pass gives to the logical half, or the catch-up mark
    // would be drawn away from where it acts.
    raccrochage_midi_visuel_horizontal(X, y, out, SPEED_CATCH_UP_DX, SPEED_CATCH_UP_DY);
}

// ---------------------------------------------------------------------------------------------
// Damper panel, from (x, y)

constexpr ControlBox DAMPER_ON{0, 20, 20, 20};
constexpr ControlBox DAMPER_MODE{137, 0, 20, 10};
// One damper slider, its top and text baseline measured from the panel's y. `value` returns a bar
// width in pixels as well as the number printed, and `action` takes the pointer's offset along the
// bar.
struct DamperSlider {
    int y, text_y;
    int first_id;
    const char* label;
    const char* learn_text;
    int (*action)(int f, int v);
    float (*value)(int f); // 0..127 as drawn
};
// The two factors bring different ranges onto one bar: a decay of 0.5 and a time step of 0.05 both
// draw 63.5 pixels.
const DamperSlider damper_sliders[] = {
    {15, 24, MIDI_DAMPER_DECAY_FIRST, "Decay", "Damper Decay is Ch: %d Pitch: %d Type: %s",
     fader_damper_decay, [](int f) { return Fader_dampered[f].getdecay() * 127.0f; }},
    {35, 43, MIDI_DAMPER_DT_FIRST, "Delta", "Damper DT is Ch: %d Pitch: %d Type: %s", fader_damper_time_step,
     [](int f) { return Fader_dampered[f].getdt() * 1270.0f; }},
};
constexpr int SLIDER_X = 30, SLIDER_SPAN = 127, SLIDER_HEIGHT = 12;
// 30 < x <= 157 across (v 1..127), strict down.
bool on_slider(const DamperSlider& s, int x, int y, int mx, int my) {
    // The strict left bound makes the first accepted pixel x + 31, so v = mx - x - SLIDER_X starts
    // at 1; the last, x + 157, gives 127. Downwards, the bar at 15 accepts 16 to 26 below the
    // panel's y.
    return mx > x + SLIDER_X && mx <= x + SLIDER_X + SLIDER_SPAN && my > y + s.y &&
           my < y + s.y + SLIDER_HEIGHT;
}
constexpr int MIDI_OUT_Y = 65;

// A button of the panel: in learn mode it takes the last MIDI message and shows it, else acts.
void damper_button(const ControlBox& b, int x, int y, int f, int first_id, const char* learn_text,
                   bool learn_consumes, int (*action)(int f)) {
    // Learning goes before acting, so assigning a control does not also change it. Only the
    // learning branch looks at learn_consumes; after an action the press is taken in either case.
    if (!pressed(b, x, y)) return;
    if (midi_learn_armed()) {
        learn(first_id + f);
        midi_text(learn_text, first_id + f);
        if (learn_consumes) take_click();
        return;
    }
    action(f);
    take_click();
}
constexpr int midi_out_x(int i) { return 130 + 20 * i; }

} // namespace

// The LFO and loop panel of fader f from its origin (8 pixels left of the column).
void fader_window::lfo_panel_pass(const Panel& l, int f) {
    if (f < 0 || f >= NB_FADERS) return;
    const int X = l.x, y = l.y;
    // One loop serves both passes: the clicking half ends with `continue`, so the drawing lines
    // below it are not reached in a click pass.
    for (int i = 0; i < docks_in_use(); i++) {
        if (l.clicking()) {
            if (!l.clicked(loop_dot_box(LOOP_DOT_X, i))) continue;
            is_dock_for_lfo_selected[f][i] = toggle(is_dock_for_lfo_selected[f][i]);
            take_click();
            continue;
        }
        const float cy = y + 10 + 40 * i;
        if (is_dock_for_lfo_selected[f][i]) gfx::circle_fill(X + LOOP_DOT_X, cy, 6, CouleurFader);
        gfx::circle_outline(X + LOOP_DOT_X, cy, 6, CouleurLigne);
    }
    // Done before the buttons are drawn, so the flash button's fill already reflects a press or
    // release found in this paint.
    if (l.painting()) flash_press(f, X, y);
    for (const LfoButton& b : lfo_buttons) {
        const ControlBox box = button_box(b);
        if (l.clicking()) {
            if (!l.clicked(box)) continue;
            // In learn mode the press assigns the id and the action is skipped. The flash has no
            // text and no action: it can be learnt here, but outside learn mode its press is left
            // alone for flash_press to find in the paint.
            if (midi_learn_armed()) {
                learn(b.first_id + f);
                if (b.learn_text) midi_text(b.learn_text, b.first_id + f);
                take_click();
            } else if (b.action) {
                b.action(f);
                take_click();
            }
            continue;
        }
        const float bx = X + b.x, by = y + b.y;
        // The stop button is recognised by its address in the table, which works because `b` is a
        // reference; a loop over copies would not match.
        if (&b == &STOP_POS)
            paint_stop_pos(f, X, y);
        else
            gfx::rect_fill(bx, by, BUTTON_SIZE, BUTTON_SIZE, CouleurFader.WithAlpha(b.alpha(f)), 5);
        draw_icon(b.icon, bx, by);
        gfx::rect_outline(bx, by, BUTTON_SIZE, BUTTON_SIZE, CouleurLigne, 5, epaisseur_ligne_fader);
        if (l.focused && l.learning && l.over(box))
            gfx::rect_outline(bx, by, BUTTON_SIZE, BUTTON_SIZE, CouleurBlind, 5, epaisseur_ligne_fader);
    }
    const int speed_id = MIDI_FADER_LFO_SPEED_FIRST + f;
    if (l.painting()) {
        neuromoyen.Print("FL", X + 142, y + 337);
        paint_speed(f, X, y);
        if (l.focused && l.learning && l.over(SPEED)) l.outline(SPEED, CouleurBlind, 5);
        return;
    }
    if (l.clicked(SPEED)) {
        if (midi_learn_armed()) {
            learn(speed_id);
            midi_text("LFO SPEED is Ch: %d Pitch: %d Typ: %s", speed_id);
            take_click();
        } else {
            // Held, not consumed: the handle follows the drag.
            window_set_mouse_range(X, y + SPEED_Y, X + SPEED_SPAN + 5, y + SPEED_Y + 25);
            // Pixels from X are the speed itself. The box reaches 5 pixels past each end so that
            // the whole handle can be grabbed: X - 3 gives 0 and X + 130 gives 127.
            const int speed = constrain_data_to_midi_range(ui_mouse_x() - X);
            fader_set_lfo_speed(f, speed);
            set_midi_value_with_feedback(speed_id, speed, Feedback::always);
        }
    }
    if (l.clicked(SPEED_MIDI_OUT)) {
        midi_send_out[speed_id] = !midi_send_out[speed_id];
        take_click();
    }
    raccrochage_midi_logical_horizontal(X, y, speed_id, SPEED_CATCH_UP_DX, SPEED_CATCH_UP_DY);
}

namespace {

void paint_damper(const Panel& d, int f) {
    const int x = d.x, y = d.y;
    const bool on = fader_damper_is_on[f];
    const SmoothData& damper = Fader_dampered[f];
    d.outline(DAMPER_ON, CouleurLigne.WithAlpha(0.5f), 4);
    d.fill(DAMPER_ON, CouleurBleuProcedure.WithAlpha(lit(on)), 4);
    d.outline(DAMPER_ON, CouleurLigne.WithAlpha(lit(on)), 4);
    neuro.Print("~", x + 5, y + 36);
    char t[16];
    for (const DamperSlider& s : damper_sliders) {
        const float v = s.value(f);
        gfx::rect_fill(x + SLIDER_X, y + s.y, v, SLIDER_HEIGHT, CouleurConfig);
        gfx::rect_outline(x + SLIDER_X, y + s.y, SLIDER_SPAN, SLIDER_HEIGHT, CouleurLigne.WithAlpha(0.5f));
        minichiffregris.Print(s.label, x + 35, y + s.text_y);
        std::snprintf(t, sizeof t, "%d", static_cast<int>(v));
        petitpetitchiffregris.Print(t, x + 65, y + s.text_y);
    }
    d.fill(DAMPER_MODE, CouleurConfig.WithAlpha(lit(on)));
    d.outline(DAMPER_MODE, CouleurLigne.WithAlpha(0.5f));
    std::snprintf(t, sizeof t, "%d", damper.getdampermode());
    minichiffregris.Print(t, x + 146, y + 8);
    button_midi_out_visu(x + midi_out_x(0), y + MIDI_OUT_Y, MIDI_DAMPER_DECAY_FIRST + f);
    button_midi_out_visu(x + midi_out_x(1), y + MIDI_OUT_Y, MIDI_DAMPER_DT_FIRST + f);
    // From here on there are only the learning outlines, drawn last so that they cover the normal
    // ones.
    if (!d.focused || !d.learning) return;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    if (d.over(DAMPER_ON)) d.outline(DAMPER_ON, CouleurBlind, 4);
    if (d.over(DAMPER_MODE)) d.outline(DAMPER_MODE, CouleurBlind);
    for (const DamperSlider& s : damper_sliders)
        if (on_slider(s, x, y, mx, my))
            gfx::rect_outline(x + SLIDER_X, y + s.y, SLIDER_SPAN, SLIDER_HEIGHT, CouleurBlind);
}

} // namespace

// The damper panel of fader f from its origin.
void fader_window::damper_panel_pass(const Panel& d, int f) {
    if (f < 0 || f >= NB_FADERS) return;
    if (d.painting()) {
        paint_damper(d, f);
        return;
    }
    // The sliders below ask fresh_click and the pointer directly, not through the panel, so the
    // focus has to be tested here.
    if (!d.focused) return;
    const int x = d.x, y = d.y;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    damper_button(DAMPER_ON, x, y, f, MIDI_DAMPER_ON_FIRST, "Damper ON/OFF is Ch: %d Pitch: %d Type: %s",
                  true, fader_damper_toggle);
    for (const DamperSlider& s : damper_sliders) {
        // The press stays fresh during a drag, so this branch runs again at each click pass and
        // feeds the new pointer position to the action.
        if (!fresh_click() || !on_slider(s, x, y, mx, my)) continue;
        const int id = s.first_id + f;
        if (midi_learn_armed()) {
            learn(id);
            midi_text(s.learn_text, id);
            take_click();
            continue;
        }
        // Held, not consumed: the bar follows the drag.
        window_set_mouse_range(x + SLIDER_X + 1, y + s.y + 1, x + SLIDER_X + SLIDER_SPAN,
                               y + s.y + SLIDER_HEIGHT - 1);
        // on_slider has already bounded mx, so v is 1 to 127 and needs no clamp. With x = 100, mx
        // = 194 gives 64.
        const int v = mx - x - SLIDER_X;
        s.action(f, v);
        set_midi_value_with_feedback(id, v, Feedback::always);
    }
    // the mode's assignment leaves the press to the rest of the window
    damper_button(DAMPER_MODE, x, y, f, MIDI_DAMPER_MODE_FIRST, "Damper Mode is Ch: %d Pitch: %d Type: %s",
                  false, fader_damper_next_mode);
    // The press is asked for again before each lamp because a control above, or the first lamp,
    // may have taken it.
    if (fresh_click()) button_midi_out_core(x + midi_out_x(0), y + MIDI_OUT_Y, MIDI_DAMPER_DECAY_FIRST + f);
    if (fresh_click()) button_midi_out_core(x + midi_out_x(1), y + MIDI_OUT_Y, MIDI_DAMPER_DT_FIRST + f);
}
