// The MIDI information line and learn of the audio and video windows' controls (fast input tick).
#include "windows/media/media_midi_info.h"

#include <cstdio>

#include "control/midi_assign.h"
#include "core/tables/control.h"

void media_midi_info(const char* fmt, int player, int id, bool with_player) {
    if (id < 0 || id >= NB_MIDI_CONTROLS) return;
    const char* name = midi_type_name(miditable[0][id], nullptr); // another type keeps the previous name
    if (name) std::snprintf(thetypinfo, sizeof thetypinfo, "%s", name);
        // the formats are this file's callers' own, never typed text
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    if (with_player)
        std::snprintf(string_last_midi_id, sizeof string_last_midi_id, fmt, player, miditable[1][id],
                      miditable[2][id], thetypinfo);
    else
        std::snprintf(string_last_midi_id, sizeof string_last_midi_id, fmt, miditable[1][id],
                      miditable[2][id], thetypinfo);
#pragma GCC diagnostic pop
}

bool media_midi_learn(int id) {
    if (Midi_Faders_Affectation_Type == 0) return false;
    attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode);
    return true;
}
