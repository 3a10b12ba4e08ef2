// The grand master strip of the main screen, outside every window, one pass: painting (main
// thread, every frame) and clicking (fast input tick, before the windows' logic).
#include <cstdio>

#include "core/tables/channels.h"
#include "ui/midi_widgets.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "windows/faders/window_parts.h"
#include "windows/faders/windows.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "control/midi_feedback.h"
#include "ui/panel.h"

using namespace fader_window;

namespace {
constexpr int STRIP_HEIGHT = 255;
constexpr int OVERRUN = 20; // pixels beyond either end that pin the level at its limit
constexpr float MIDI_OUT_X = 70, MIDI_OUT_Y = 250;
constexpr ControlBox STRIP{0, 0, 40, STRIP_HEIGHT};
// a press or a drag sets the level from OVERRUN beyond either end
constexpr ControlBox REACH = ControlBox::span(0, 40, -OVERRUN, STRIP_HEIGHT + OVERRUN, Edges::ends);
constexpr ControlBox LEARN_HOVER = ControlBox::span(0, 40, -5, STRIP_HEIGHT, Edges::ends);
constexpr ControlBox MIDI_OUT = ControlBox::span(60, 80, 240, 260);

// The level follows the pointer on every tick the button is down, not only on the press.
void follow_the_pointer(const Panel& p) {
    if (!p.over(REACH) || !p.focused || mouse_button != 1 || !index_allow_grand_master) return;
    window_set_mouse_range(p.x, p.y - OVERRUN, p.x + STRIP.w, p.y + STRIP_HEIGHT + OVERRUN);
    niveauGMaster = constrain_data_to_dmx_range(p.y + STRIP_HEIGHT - ui_mouse_y());
    set_midi_value_with_feedback(MIDI_GRAND_MASTER, niveauGMaster / 2);
    if (p.learning) {
        learn_solo(MIDI_GRAND_MASTER);
        midi_text("MIDI GRAND MASTER:Ch: %d Pitch: %d Type: %s", MIDI_GRAND_MASTER);
        take_click();
    }
}
} // namespace

void grand_master_pass(Panel& p) {
    if (p.clicking()) follow_the_pointer(p);
    const int level = niveauGMaster;
    if (p.painting() && (dmx_view == 0 || dmx_view == 1))
        std::snprintf(string_niveauGMaster, sizeof string_niveauGMaster, "%d",
                      dmx_view == 0 ? shown_level(level) : level);
    p.fill({0, STRIP_HEIGHT - level, STRIP.w, level + 2}, CouleurBlind, 15);
    p.outline(STRIP, CouleurLigne, 15, epaisseur_ligne_fader);
    p.print(neuro, string_niveauGMaster, 0, -5);

    // The switches lie under any window that covers them: a press or a drag on that window
    // (the sequence window's preset fader passes over both) is the window's, not theirs.
    if (p.clicking() && !p.focused) return;
    bool& out = midi_send_out[MIDI_GRAND_MASTER];
    p.toggle(MIDI_OUT, out, [&](ControlState) {
        p.draw([&] {
            if (out) gfx::circle_fill(p.x + MIDI_OUT_X, p.y + MIDI_OUT_Y, 10, CouleurBlind);
            gfx::circle_outline(p.x + MIDI_OUT_X, p.y + MIDI_OUT_Y, 10, CouleurLigne, epaisseur_ligne_fader);
            gfx::line(p.x + 55, p.y + 240, p.x + 40, p.y + 240, CouleurLigne);
            gfx::line(p.x + 65, p.y + 245, p.x + 55, p.y + 240, CouleurLigne);
        });
    });
    p.print(neuromoyen, "Grand Master", -25, 280);

    if (p.learning && p.over(LEARN_HOVER)) p.outline(STRIP, CouleurBlind, 15, epaisseur_ligne_fader);
    if (p.painting())
        raccrochage_midi_visuel_vertical_dmx(p.x, p.y, MIDI_GRAND_MASTER, STRIP.w, STRIP_HEIGHT);
    else
        raccrochage_midi_logical_vertical_dmx(p.x, p.y, MIDI_GRAND_MASTER, STRIP.w, STRIP_HEIGHT);
}
