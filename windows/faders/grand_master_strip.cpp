// The grand master strip of the main screen, outside every window: its painter (main thread,
// every frame) and its mouse logic (fast input tick, before the windows' logic).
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
} // namespace

int grand_master(int x, int y) {
    const int level = niveauGMaster;
    if (dmx_view == 0 || dmx_view == 1)
        std::snprintf(string_niveauGMaster, sizeof string_niveauGMaster, "%d",
                      dmx_view == 0 ? shown_level(level) : level);
    gfx::rect_fill(x, y + STRIP_HEIGHT - level, 40, level + 2, CouleurBlind, 15);
    gfx::rect_outline(x, y, 40, STRIP_HEIGHT, CouleurLigne, 15, epaisseur_ligne_fader);
    neuro.Print(string_niveauGMaster, x, y - 5);

    if (midi_send_out[MIDI_GRAND_MASTER]) gfx::circle_fill(x + MIDI_OUT_X, y + MIDI_OUT_Y, 10, CouleurBlind);
    gfx::circle_outline(x + MIDI_OUT_X, y + MIDI_OUT_Y, 10, CouleurLigne, epaisseur_ligne_fader);
    gfx::line(x + 55, y + 240, x + 40, y + 240, CouleurLigne);
    gfx::line(x + 65, y + 245, x + 55, y + 240, CouleurLigne);
    neuromoyen.Print("Grand Master", x - 25, y + 280);

    const int mx = ui_mouse_x(), my = ui_mouse_y();
    if (midi_learn_armed() && mx > x && mx < x + 40 && my >= y - 5 && my <= y + STRIP_HEIGHT)
        gfx::rect_outline(x, y, 40, STRIP_HEIGHT, CouleurBlind, 15, epaisseur_ligne_fader);
    raccrochage_midi_visuel_vertical_dmx(x, y, MIDI_GRAND_MASTER, 40, STRIP_HEIGHT);
    return 0;
}

int do_logical_grand_master(int x, int y, int w) {
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    const bool on_strip = mx > x && mx < x + w && my >= y - OVERRUN && my <= y + STRIP_HEIGHT + OVERRUN;
    if (on_strip && window_focus_id == 0 && mouse_button == 1 && index_allow_grand_master) {
        window_set_mouse_range(x, y - OVERRUN, x + w, y + STRIP_HEIGHT + OVERRUN);
        niveauGMaster = constrain_data_to_dmx_range(y + STRIP_HEIGHT - my);
        set_midi_value_with_feedback(MIDI_GRAND_MASTER, niveauGMaster / 2);
        if (midi_learn_armed()) {
            learn_solo(MIDI_GRAND_MASTER);
            midi_text("MIDI GRAND MASTER:Ch: %d Pitch: %d Type: %s", MIDI_GRAND_MASTER);
            take_click();
        }
    }
    // The switches lie under any window that covers them: a press or a drag on that window
    // (the sequence window's preset fader passes over both) is the window's, not theirs.
    if (window_focus_id != 0) return 0;
    if (fresh_click() && mx > x + w + 20 && mx < x + w + 40 && my > y + 240 && my < y + 260) {
        midi_send_out[MIDI_GRAND_MASTER] = !midi_send_out[MIDI_GRAND_MASTER];
        take_click();
    }
    raccrochage_midi_logical_vertical_dmx(x, y, MIDI_GRAND_MASTER, w, STRIP_HEIGHT);
    return 0;
}
