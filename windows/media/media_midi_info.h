#pragma once
// The MIDI information line of the audio and video windows' controls: the control's label
// format (with %d for the player where it has one, then channel, pitch and type), and learn.

// Writes string_last_midi_id from fmt with the player (when the format takes one), the
// control's channel, pitch and type name ("Note", "Key On", "Key Off", "Ctrl Change"; another
// type keeps the previous name).
void media_midi_info(const char* fmt, int player, int id, bool with_player);
// In MIDI learn, assigns the last signal to id and returns true: the control does not act.
bool media_midi_learn(int id);
