#pragma once
// The MIDI pages of the configuration window 920: the tab's click logic and its painter, at the
// origin the window gives (main thread); the functions below are each page or part with its
// clicks, then its painting.

void midi_config_logic(int x, int y);
void midi_config_paint(int x, int y);
int do_midi_config(int x, int y, int w, int h);
int midipage_devices(int x, int y, int w, int h);
int midi_list_and_choose_devices();
int midipage_preset_and_options(int x, int y, int w, int h);
int midi_change_signal(int x, int y);
int midipage_affectation(int x, int y, int w, int h);
int midi_historic_part(int x, int y);

// The Launchpad colour choices of the MIDI options page.
int midi_launchpad_colors(int x, int y);
