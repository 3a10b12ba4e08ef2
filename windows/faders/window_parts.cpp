// Shared pieces of the faders window, its panels and the grand master (main thread and fast
// input tick).
#include "windows/faders/window_parts.h"

#include <cstdio>

#include "core/tables/channels.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "ui/panel.h"

namespace fader_window {
Panel moved(const Panel& p, int dx, int dy) {
    Panel q = p;
    q.x += dx;
    q.y += dy;
    return q;
}

bool pressed(const ControlBox& b, int ox, int oy) { return fresh_click() && b.over(ox, oy); }

int shown_level(int level) { return dmx_view == 1 ? level : level_to_percent(level); }

void midi_text(const char* fmt, int id, const char* other_type) {
    if (id < 0 || id >= NB_MIDI_CONTROLS) return;
    const char* word = midi_type_name(miditable[0][id], other_type);
    if (word) std::snprintf(thetypinfo, sizeof thetypinfo, "%s", word);
        // the formats are this folder's own, never typed text
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(string_last_midi_id, sizeof string_last_midi_id, fmt, miditable[1][id], miditable[2][id],
                  thetypinfo);
#pragma GCC diagnostic pop
}

void learn(int id) {
    attribute_midi_to_control(id, Midi_Faders_Affectation_Type, Midi_Faders_Affectation_Mode);
}
void learn_solo(int id) { attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode); }

} // namespace fader_window
