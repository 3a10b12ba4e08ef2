// The MIDI configuration pages and Launchpad operations whose windows and device layers are
// not built yet: they do nothing and return 0.
#include "control/launchpad.h"
#include "control/midi.h"

int do_midi_config(int, int, int, int) { return 0; }
int midipage_devices(int, int, int, int) { return 0; }
int midi_list_and_choose_devices() { return 0; }
int midipage_preset_and_options(int, int, int, int) { return 0; }
int midi_change_signal(int, int) { return 0; }
int midipage_affectation(int, int, int, int) { return 0; }
int midi_historic_part(int, int) { return 0; }

int midi_launchpad_colors(int, int) { return 0; }
