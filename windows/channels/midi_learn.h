#pragma once
// MIDI learn as the channels' windows use it: the information line of a clicked control
// (whether learn is armed: midi_learn_armed(), ui/panel.h). Fast input tick.

// Writes fmt ("... is Ch: %d Pitch: %d Typ: %s") with the control's assignment into
// string_last_midi_id. fmt is one of the windows' own texts, never an operator's.
void write_midi_assignment_text(const char* fmt, int id);
