#pragma once
// The MIDI widgets of the windows: the MIDI-out switch and the catch-up toggles. Like every
// widget they are functions over plain state: the painter draws, the click part changes the
// control's switch.
#include "core/tables/control.h"

// MIDI-out switch: a circle of radius 10 at (x, y); a click strictly within 10 pixels flips
// the control's feedback switch (the caller tests focus and fresh click).
int button_midi_out_visu(int x, int y, int id);
int button_midi_out_core(int x, int y, int id);
// Catch-up toggles, a click part (a fresh left click in its hit box flips the control's
// catch-up and consumes the click) and a painter per shape of control; (x, y) is the
// control's origin, (dx, dy) places the toggle. The caller tests the window focus.
int raccrochage_midi_logical_vertical_dmx(int x, int y, int id, int dx, int dy);
int raccrochage_midi_visuel_vertical_dmx(int x, int y, int id, int dx, int dy);
int raccrochage_midi_visuel_vertical_dmx_inverted(int x, int y, int id, int dx, int dy);
int raccrochage_midi_logical_vertical(int x, int y, int id, int dx, int dy);
int raccrochage_midi_visuel_vertical(int x, int y, int id, int dx, int dy);
int raccrochage_midi_logical_horizontal_audio(int x, int y, int id, int dx, int dy); // player pan, pitch
int raccrochage_midi_visuel_horizontal_audio(int x, int y, int id, int dx, int dy);
int raccrochage_midi_logical_horizontal(int x, int y, int id, int dx, int dy);
int raccrochage_midi_visuel_horizontal(int x, int y, int id, int dx, int dy);
int raccrochage_midi_logical_circulaire(int x, int y, int id, int dx, int dy);
int raccrochage_midi_visuel_circulaire(int x, int y, int id, int dx, int dy);
int raccrochage_midi_logical_horizontal_little(int x, int y, int id, int dx, int dy);
int raccrochage_midi_visuel_horizontal_little(int x, int y, int id, int dx, int dy);
