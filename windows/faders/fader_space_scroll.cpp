// The faders window's scroll bar, 70 pixels above the strip: the handle's left half scrolls the
// strip sideways (one handle pixel, ten strip pixels), its right half moves the window up and
// down; a fixed ruler names the faders in view. A part of the window's pass (painting in the main
// thread, clicking in the fast input tick); MIDI 767 and 1627 in the MIDI callback.
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/faders.h"
#include "windows/faders/window_parts.h"
#include "windows/faders/windows.h"
#include "platform/gfx/gfx.h"
#include "core/tables/storage.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "ui/panel.h"

using namespace fader_window;

namespace {
constexpr float HANDLE_WIDTH = 100, HALF = 50;
// The pointer holds the left half in its middle; the bar follows 15 pixels above the pointer.
constexpr float GRAB_X = 25;
constexpr int GRAB_Y = 55;

struct RulerMark {
    int tick_x, label_x;
    const char* label;
};
constexpr RulerMark ruler[] = {{65, 75, "1-6"},     {177, 187, "7-12"},  {286, 296, "13-18"},
                               {395, 405, "19-24"}, {504, 514, "25-30"}, {613, 623, "31-36"},
                               {722, 732, "37-42"}, {832, 842, "43-48"}};
constexpr int LAST_TICK_X = 885;

bool on_bar_height(int yb, int my) { return my >= yb - 5 && my <= yb + 35; }
} // namespace

namespace {
void paint_bar(const Panel& p, int yb) {
    const float s = scroll_faderspace;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    gfx::line(0, yb, largeur_ecran, yb, p.focused ? CouleurFader : CouleurLigne,
              triple_epaisseur_ligne_fader);
    const float hx = static_cast<float>(static_cast<int>(s));
    gfx::rect_fill(hx, yb - 5, HANDLE_WIDTH, 30, CouleurFond, 10);
    gfx::line(s + HALF, yb + 25, s + HALF, yb - 5, CouleurFader, double_epaisseur_ligne_fader);
    gfx::rect_outline(hx, yb - 5, HANDLE_WIDTH, 30, CouleurFader, 10, double_epaisseur_ligne_fader);
    if (p.focused && on_bar_height(yb, my)) {
        if (p.learning) {
            gfx::rect_outline(hx, yb - 5, HANDLE_WIDTH, 30, CouleurBlind, 10, double_epaisseur_ligne_fader);
            if (mx > s && mx < s + HALF)
                midi_text("MoveFaderSpace LR is Ch: %d Pitch: %d Typ: %s", MIDI_FADER_SPACE_SCROLL, "-");
        }
        if (mx > s + HALF && mx < s + HANDLE_WIDTH)
            midi_text("MoveFaderSpace UP is Ch: %d Pitch: %d Typ: %s", MIDI_FADER_SPACE_TOP, "-");
    }
    if (index_moving_x_slide) gfx::rect_fill(s, yb - 5, HALF, 30, CouleurFader);
    if (index_moving_y_slide) gfx::rect_fill(s + HALF, yb - 5, HALF, 30, CouleurFader);
    petitchiffre.Print("<< >>", static_cast<int>(s + 10), yb + 15);
    for (const RulerMark& m : ruler) {
        gfx::line(m.tick_x, yb + 10, m.tick_x, yb, CouleurLigne);
        petitchiffre.Print(m.label, m.label_x, yb + 15);
    }
    gfx::line(LAST_TICK_X, yb + 10, LAST_TICK_X, yb, CouleurLigne);
}
} // namespace

void fader_window::scroll_bar_pass(const Panel& p, int yb) {
    if (p.painting()) {
        paint_bar(p, yb);
        return;
    }
    const float s = scroll_faderspace;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    const bool on_bar = p.focused && mx < LargeurEspaceFaderSize && on_bar_height(yb, my);
    const bool left_half = mx > s && mx<s + HALF, right_half = mx> s + HALF && mx < s + HANDLE_WIDTH;
    if (on_bar && midi_learn_armed()) {
        if (fresh_click()) {
            if (right_half)
                learn_solo(MIDI_FADER_SPACE_TOP);
            else if (left_half)
                learn_solo(MIDI_FADER_SPACE_SCROLL);
            take_click();
        }
    } else if (on_bar) {
        index_moving_fader_space = true;
        // Left of the handle or right of it jumps the handle there: the bar is also a track.
        if (!index_moving_y_slide && (mx < s + HALF || mx > s + HANDLE_WIDTH)) {
            index_moving_x_slide = true;
            index_moving_y_slide = false;
        }
        if (!index_moving_x_slide && right_half) {
            index_moving_y_slide = true;
            index_moving_x_slide = false;
        }
    }
    if (index_moving_x_slide) scroll_faderspace = mx - GRAB_X;
    if (index_moving_y_slide) YFader = my + GRAB_Y;
}

int fader_space_scroll_from_midi(int v) {
    scroll_faderspace = 7.0f * constrain_data_to_midi_range(v) - 15;
    return 0;
}

int fader_space_top_from_midi(int v) {
    YFader = (127 - constrain_data_to_midi_range(v)) * (hauteur_ecran / 127);
    return 0;
}
