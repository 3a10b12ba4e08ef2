#pragma once
// Minifader selection, its presets, the group commands, lock presets and the all-at-zero
// snapshot. Callers: the minifaders and faders windows and the remote (fast input tick), MIDI
// (MIDI callback), bangers (fast input tick), the tenth-of-a-second tick (detail lines, match).
// Presets are 0..7, faders 0..47; anything outside does nothing.

int minifader_selection_record(int p);
int minifader_selection_clear(int p);
int minifader_preset_recall(int p); // "Called Fader Selection from Preset %d"
int minifader_lockselection_record(int p);
int clear_lock_preset(int p); // the confirmed clear of a lock preset
int match_minifaders();
int refresh_minifader_state_view_core(int f);  // detail lines 0..9 of fader f
int do_action_on_selected_minifaders(int cmd); // 1..14, others do nothing
int do_stock_fadersstate(bool levels, bool speeds, bool locks, bool lfos, bool loops);
int do_recall_fadersstate(bool levels, bool speeds, bool locks, bool lfos, bool loops);

// The selection and the current minifader (the one whose details are shown).
int minifaders_select_all(); // every fader in use
int minifaders_unselect_all();
int minifader_position_step(int delta); // -1 or +1, wrapping within the faders in use; details refreshed
int minifader_toggle_current();
// v > 0: every selected fader not flashing starts; v = 0: every selected fader stops.
int minifaders_flash(int v);

// MIDI controls 145 and 774..801 with the light request of each; true for those ids (793, which
// has no action, too), false for any other. v is the control's value 0..127.
bool minifaders_midi_action(int id, int v);
