// The sequence window's crossfaders: the stage and preset masters, their coupling and manual
// curve, GO, GO BACK, double GO and the speed fader. Positions are relative to the window origin
// (the panel's). One pass: painting in the main thread, clicking in the fast input tick; the
// masters, the curve handle and the speed follow a held button.
#include <cstdio>

#include "channels/crossfade.h"
#include "channels/memories.h"
#include "windows/channels/midi_learn.h"
#include "windows/channels/windows.h"
#include "core/tables/channels.h"
#include "control/midi_assign.h"
#include "ui/midi_widgets.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "core/tables/ui.h"
#include "ui/display_strings.h"
#include "ui/widgets.h"
#include "ui/panel.h"

namespace {

void learn(int id) {
    attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode);
    take_click();
}

// The block's controls: where each is drawn and its hit box with the edges it counts, relative
// to the block's origin (the window's y). The coupling switch's hit box lies 10 pixels right of
// its drawing, as the console has always had it; the masters' band and the speed's right end
// count their edges.
struct BlockControl {
    ControlBox drawn, hit;
};
constexpr ControlBox span(int x0, int y0, int x1, int y1, uint8_t edges = Edges::open) {
    return ControlBox::span(x0, x1, y0, y1, edges);
}
const BlockControl x1_fader = {span(480, 55, 525, 310), span(480, 35, 525, 330, Edges::ends)};
const BlockControl x2_fader = {span(580, 55, 625, 310), span(580, 35, 625, 330, Edges::ends)};
const BlockControl coupling = {span(530, 25, 580, 45), span(540, 25, 590, 45)};
const BlockControl curve_handle = {span(535, 290, 575, 310), span(535, 55, 575, 325)};
const BlockControl go_back = {span(484, 330, 524, 370), span(484, 330, 524, 370)};
const BlockControl go = {span(534, 330, 574, 370), span(534, 330, 574, 370)};
const BlockControl double_go = {span(584, 330, 624, 370), span(584, 330, 624, 370)};
const BlockControl speed_fader = {span(485, 380, 622, 402), span(490, 380, 617, 402, Edges::right)};
const BlockControl auto_reset = {span(548, 410, 563, 425), span(548, 410, 563, 425)};
const BlockControl masters_feedback = {span(645, 305, 665, 325), span(645, 305, 665, 325)};
const BlockControl speed_feedback = {span(645, 390, 665, 410), span(645, 390, 665, 410)};

void fire_go_bang_if_running() {
    if (index_go && !index_pause) do_send_bang();
}

void master_drag(int y, int id, const char* text, int fader_x) {
    write_midi_assignment_text(text, id);
    if (midi_learn_armed()) {
        learn(id);
        return;
    }
    window_set_mouse_range(fader_x, y + 35, fader_x + 45, y + 330);
    int level = constrain_data_to_dmx_range((y + 310) - ui_mouse_y());
    if (id == MIDI_STAGE_MASTER)
        crossfade_x1_by_hand(level);
    else
        crossfade_x2_by_hand(level);
}

void go_circle(float cx, float cy, float fill_alpha) {
    gfx::circle_outline(cx, cy, 20, CouleurLigne, epaisseur_ligne_fader);
    gfx::circle_fill(cx, cy, 20, CouleurFader.WithAlpha(fill_alpha));
    gfx::circle_fill(cx, cy, 20, CouleurFond.WithAlpha(index_pause ? alpha_blinker : 0.0f));
    gfx::circle_outline(cx, cy, 20, CouleurLigne, epaisseur_ligne_fader);
}

void triangle(float x0, float y0, float x1, float y1, float x2, float y2) {
    gfx::Point pts[] = {{x0, y0}, {x1, y1}, {x2, y2}};
    gfx::polygon_outline(pts, CouleurLigne);
}

int shown_level(int level) { return dmx_view == 1 ? level : level_to_percent(level); }

void outline_area(int x, int y, const ControlBox& a, float roundness) {
    gfx::rect_outline(x + a.x, y + a.y, a.w, a.h, CouleurBlind, roundness, epaisseur_ligne_fader);
}

// In MIDI learn the drivable control under the mouse is outlined.
void learn_hover(int x, int y) {
    if (x1_fader.hit.over(x, y))
        outline_area(x, y, x1_fader.drawn, 15);
    else if (x2_fader.hit.over(x, y))
        outline_area(x, y, x2_fader.drawn, 15);
    for (const BlockControl* b : {&go_back, &go, &double_go})
        if (b->hit.over(x, y))
            gfx::circle_outline(x + b->drawn.x + b->drawn.w / 2.0f, y + b->drawn.y + b->drawn.h / 2.0f, 20,
                                CouleurBlind, epaisseur_ligne_fader);
    if (auto_reset.hit.over(x, y)) {
        outline_area(x, y, auto_reset.drawn, 0);
        show_type_midi(MIDI_AUTO_RESET, "AutoReset Xfade Speed");
    }
    if (speed_fader.hit.over(x, y)) {
        outline_area(x, y, speed_fader.drawn, 5);
        write_midi_assignment_text("Sequenciel SPEED is Ch: %d Pitch: %d Typ: %s", MIDI_CUELIST_SPEED);
    }
}

// The stage and preset masters with their levels, their MIDI catch marks and the blink of a
// running crossfade.
void paint_masters(int x, int y) {
    char text[16];
    gfx::rect_fill(x + 480, y + 310 - niveauX1, 45, niveauX1 + 2, CouleurNiveau.WithAlpha(0.5f), 15);
    gfx::rect_fill(x + 580, y + 310 - niveauX2, 45, niveauX2, CouleurSurvol, 15);
    gfx::rect_outline(x + 480, y + 55, 45, 255, CouleurLigne, 15, epaisseur_ligne_fader);
    gfx::rect_outline(x + 580, y + 55, 45, 255, CouleurLigne, 15, epaisseur_ligne_fader);
    raccrochage_midi_visuel_vertical_dmx(x + 480, y + 55, MIDI_STAGE_MASTER, 45, 255);
    raccrochage_midi_visuel_vertical_dmx_inverted(x + 580, y + 55, MIDI_PRESET_MASTER, 45, 255);
    if (index_go || index_pause) {
        int elapsed = painted_tick_count() - crossfade_start_time;
        if (elapsed < crossfade_time_delay_out)
            gfx::rect_fill(x + 480, y + 55, 45, 255, CouleurBlind.WithAlpha(alpha_blinker), 15);
        if (elapsed < crossfade_time_delay_in)
            gfx::rect_fill(x + 580, y + 55, 45, 255, CouleurBlind.WithAlpha(alpha_blinker), 15);
    }
    std::snprintf(text, sizeof text, "%d", shown_level(niveauX1));
    neuro.Print(text, x + 485, y + 45);
    std::snprintf(text, sizeof text, "%d", shown_level(niveauX2));
    neuro.Print(text, x + 590, y + 45);
}

// The coupling switch between the masters.
void paint_coupling(int x, int y) {
    const ControlBox& c = coupling.drawn;
    gfx::rect_fill(x + c.x, y + c.y, c.w, c.h, CouleurFader.WithAlpha(index_x1_x2_together ? 1.0f : 0.0f),
                   7.5f);
    gfx::rect_outline(x + c.x, y + c.y, c.w, c.h, CouleurLigne, 7.5f, demi_epaisseur_ligne_fader);
    gfx::Point cross1[] = {{(float)x + 540, (float)y + 30},
                           {(float)x + 550, (float)y + 30},
                           {(float)x + 560, (float)y + 40},
                           {(float)x + 570, (float)y + 40}};
    gfx::Point cross2[] = {{(float)x + 540, (float)y + 40},
                           {(float)x + 550, (float)y + 40},
                           {(float)x + 560, (float)y + 30},
                           {(float)x + 570, (float)y + 30}};
    gfx::polyline(cross1, CouleurLigne);
    gfx::polyline(cross2, CouleurLigne);
}

// The manual curve's scale and its handle.
void paint_curve(int x, int y) {
    gfx::line(x + 555, y + 45, x + 555, y + 300, CouleurLigne);
    gfx::line(x + 525, y + 65, x + 555, y + 65, CouleurLigne);
    gfx::line(x + 555, y + 300, x + 580, y + 300, CouleurLigne);
    static const struct {
        const char* label;
        int tick, text;
    } scale[] = {{"1.1", 286, 286}, {"1.2", 267, 270}, {"1.3", 250, 253}, {"1.4", 236, 239},
                 {"1.5", 224, 227}, {"1.6", 214, 217}, {"1.7", 204, 207}, {"1.8", 196, 199},
                 {"1.9", 188, 191}, {"2", 182, 182}};
    for (const auto& s : scale) {
        gfx::line(x + 615, y + s.tick, x + 625, y + s.tick, CouleurLigne);
        petitpetitchiffrerouge.Print(s.label, x + 635, y + s.text);
    }
    gfx::rect_fill(x + 535, y + 290 + ratio_X1X2_together, 40, 20, CouleurFond, 4);
    gfx::rect_outline(x + 535, y + 290 + ratio_X1X2_together, 40, 20, CouleurLigne, 4);
    petitchiffre.Print(string_ratio_x1x2, x + 540, y + 305 + ratio_X1X2_together);
}

void paint_go(int x, int y) {
    go_circle(x + 554, y + 350, index_go ? 1.0f : 0.0f);
    gfx::circle_outline(x + 554, y + 350, 22, CouleurGreen.WithAlpha(Midi_Force_Go ? 1.0f : 0.0f),
                        epaisseur_ligne_fader);
    triangle(x + 546, y + 340, x + 566, y + 350, x + 546, y + 360);
}
void paint_go_back(int x, int y) {
    go_circle(x + 504, y + 350, index_go_back ? 1.0f : 0.0f);
    triangle(x + 512, y + 340, x + 492, y + 350, x + 512, y + 360);
}
void paint_double_go(int x, int y) {
    gfx::circle_outline(x + 604, y + 350, 20, CouleurLigne, epaisseur_ligne_fader);
    triangle(x + 593, y + 340, x + 613, y + 350, x + 593, y + 360);
    gfx::line(x + 602, y + 340, x + 620, y + 350, CouleurLigne);
    gfx::line(x + 620, y + 350, x + 602, y + 360, CouleurLigne);
    gfx::line(x + 602, y + 340, x + 602, y + 343, CouleurLigne);
    gfx::line(x + 602, y + 357, x + 602, y + 360, CouleurLigne);
}

// A MIDI feedback switch: a circle of radius 10 lit when the control's feedback is on.
void paint_feedback(int x, int y, int id, const ControlBox& at) {
    gfx::circle_fill(x + at.x + 10, y + at.y + 10, 10,
                     CouleurBlind.WithAlpha(midi_send_out[id] ? 1.0f : 0.0f));
    gfx::circle_outline(x + at.x + 10, y + at.y + 10, 10, CouleurLigne, epaisseur_ligne_fader);
}

// A press on a master: in MIDI learn it assigns; otherwise the master follows the pointer
// (held, for a drag) until a crossfade completed by hand takes the press. True when the rest of
// the block is not to see the press.
bool masters_pressed(int x, int y) {
    const int my = ui_mouse_y();
    const bool band = my >= y + 35 && my <= y + 330;
    if (x1_fader.hit.over(x, y))
        master_drag(y, MIDI_STAGE_MASTER, "STAGE Fader is Ch: %d Pitch: %d Typ: %s", x + 480);
    else if (x2_fader.hit.over(x, y))
        master_drag(y, MIDI_PRESET_MASTER, "Preset Fader is Ch: %d Pitch: %d Typ: %s", x + 580);
    if (band && crossfade_complete_by_hand()) {
        take_click();
        return true;
    }
    if (mouse_released != 0) return true;
    raccrochage_midi_logical_vertical_dmx(x + 480, y + 55, MIDI_STAGE_MASTER, 45, 255);
    raccrochage_midi_logical_vertical_dmx(x + 580, y + 55, MIDI_PRESET_MASTER, 45, 255);
    return mouse_released != 0;
}

// A GO-like button: its information line, then in MIDI learn the assignment, otherwise its
// action and the GO bang when a crossfade runs.
template <class Look>
void go_button(const Panel& p, const BlockControl& b, int id, const char* info, Look&& look,
               void (*action)()) {
    p.button(b.hit, true, look, [&] {
        if (info) write_midi_assignment_text(info, id);
        if (p.learning) {
            attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode);
            return;
        }
        action();
        if (id != MIDI_GO_BACK) fire_go_bang_if_running();
    });
}

void go_buttons(const Panel& p) {
    const int x = p.x, y = p.y;
    go_button(
        p, go, MIDI_GO, "GO is Ch: %d Pitch: %d Typ: %s", [&](ControlState) { paint_go(x, y); },
        [] { do_go_function(); });
    go_button(
        p, go_back, MIDI_GO_BACK, "GO BACK is Ch: %d Pitch: %d Typ: %s",
        [&](ControlState) { paint_go_back(x, y); }, [] { go_back_and_roll_back_banger(); });
    go_button(
        p, double_go, MIDI_DOUBLE_GO, nullptr, [&](ControlState) { paint_double_go(x, y); },
        [] { do_double_go_function(); });
}

// The speed fader with its auto reset, then the MIDI feedback of the masters and of the speed
// with their connectors.
void speed_and_feedback(const Panel& p) {
    const int x = p.x, y = p.y;
    p.draw([&] { gfx::rect_outline(x + 485, y + 380, 137, 22, CouleurLigne, 5); });
    p.button(
        auto_reset.hit, true,
        [&](ControlState) {
            gfx::rect_fill(x + 548, y + 410, 15, 15,
                           CouleurBlind.WithAlpha(auto_reset_crossfade_speed_on_link ? 1.0f : 0.0f));
            gfx::rect_outline(x + 548, y + 410, 15, 15, CouleurLigne);
        },
        [&] {
            if (p.learning)
                attribute_midi_solo_affectation(MIDI_AUTO_RESET, Midi_Faders_Affectation_Mode);
            else
                auto_reset_crossfade_speed_on_link = !auto_reset_crossfade_speed_on_link;
        });
    if (p.painting()) {
        gfx::line(x + 554, y + 380, x + 554, y + 402, CouleurLigne); // speed 64: the stored times
        petitchiffre.Print(str_crossfade_speed_is, x + 465, y + 405);
        gfx::rect_fill(x + 485 + crossfade_speed, y + 380, 10, 22, CouleurFader, 5);
    } else if (p.clicked(speed_fader.hit)) {
        write_midi_assignment_text("SpeedFader is Ch: %d Pitch: %d Typ: %s", MIDI_CUELIST_SPEED);
        if (p.learning) {
            learn(MIDI_CUELIST_SPEED);
        } else { // held, for a drag
            window_set_mouse_range(x + 490, y + 380, x + 617, y + 402);
            set_crossfade_speed(ui_mouse_x() - (x + 490));
        }
    }
    p.button(
        masters_feedback.hit, true,
        [&](ControlState) { paint_feedback(x, y, MIDI_STAGE_MASTER, masters_feedback.drawn); },
        [] {
            midi_send_out[MIDI_STAGE_MASTER] = !midi_send_out[MIDI_STAGE_MASTER];
            midi_send_out[MIDI_PRESET_MASTER] = midi_send_out[MIDI_STAGE_MASTER];
        });
    p.button(
        speed_feedback.hit, true,
        [&](ControlState) { paint_feedback(x, y, MIDI_CUELIST_SPEED, speed_feedback.drawn); },
        [] { midi_send_out[MIDI_CUELIST_SPEED] = !midi_send_out[MIDI_CUELIST_SPEED]; });
    if (p.painting()) {
        gfx::line(x + 620, y + 305, x + 640, y + 305, CouleurLigne);
        gfx::line(x + 640, y + 305, x + 650, y + 310, CouleurLigne);
        gfx::line(x + 620, y + 390, x + 650, y + 390, CouleurLigne);
        raccrochage_midi_visuel_horizontal(x + 490, y + 380, MIDI_CUELIST_SPEED, 127, 13);
    } else if (fresh_click()) {
        raccrochage_midi_logical_horizontal(x + 490, y + 380, MIDI_CUELIST_SPEED, 127, 13);
    }
}

} // namespace

void crossfaders_pass(const Panel& p) {
    const int x = p.x, y = p.y;
    if (p.painting())
        paint_masters(x, y);
    else if (!fresh_click() || masters_pressed(x, y))
        return;
    p.button(
        coupling.hit, true, [&](ControlState) { paint_coupling(x, y); },
        [] { index_x1_x2_together = !index_x1_x2_together; });
    if (p.painting())
        paint_curve(x, y);
    else if (p.clicked(curve_handle.hit)) // held, for a drag
        crossfade_curve_set(ui_mouse_y() - (y + 310));
    go_buttons(p);
    speed_and_feedback(p);
    if (p.painting() && p.focused && p.learning) learn_hover(x, y);
}
