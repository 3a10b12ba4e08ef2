/*
 * Writes a control's MIDI assignment as text into a shared string and tells whether a learn is
 * armed.
 */
#include "channels/midi_learn.h"

#include <cstdio>

#include "control/tables.h"

namespace {

const char* midi_type_name(int type) {
    switch (type) {
    case MIDI_EVENT_NOTE: return "Note";
    case MIDI_EVENT_KEY_ON: return "Key On";
    case MIDI_EVENT_KEY_OFF: return "Key Off";
    case MIDI_EVENT_CTRL_CHANGE: return "Ctrl Change";
    default: return "";
    }
}

} // namespace

void write_midi_assignment_text(const char* fmt, int id) {
    if (id < 0 || id >= NB_MIDI_CONTROLS) return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The caller's format must take rows 1 and 2 of the table, then the type name as a string.
    // Text too long for the buffer is cut.
    std::snprintf(string_last_midi_id, sizeof string_last_midi_id, fmt, miditable[1][id], miditable[2][id],
                  midi_type_name(miditable[0][id]));
#pragma GCC diagnostic pop
}

bool midi_learn_is_armed() {
    return Midi_Faders_Affectation_Type != 0;
}
