/*
 * Formats a control's three miditable entries into the shared information line, which keeps its
 * previous text when id is out of range.
 */
#include "windows/channels/midi_learn.h"

#include <cstdio>

#include "control/midi_assign.h"
#include "core/tables/control.h"

void write_midi_assignment_text(const char* fmt, int id) {
    if (id < 0 || id >= NB_MIDI_CONTROLS) return;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(string_last_midi_id, sizeof string_last_midi_id, fmt, miditable[1][id], miditable[2][id],
                  midi_type_name(miditable[0][id]));
#pragma GCC diagnostic pop
}
