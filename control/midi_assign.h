#pragma once
// Control assignment: MIDI learn of one control or a series, the previous owner of a signal
// released, and the names of assignment types. Control ids are 0..3071; operations do nothing
// for an id outside them.
#include "core/tables/control.h"

int attribute_midi_to_control(int id, int kind, int mode); // kind 1 one control, 2 a series of 8
// A series cut short where its family ends: ids id..id + count - 1 (count 1..8), as kind 2 does.
int attribute_midi_to_controls(int id, int count, int mode);
int attribute_midi_solo_affectation(int id, int mode); // the mode argument is not used
int search_and_desaffect_previous_midi_signal(int kind);
int show_type_midi(int id, const char* label);
// An assignment's type as the windows and exports print it: "Note", "Key On", "Key Off",
// "Ctrl Change"; any other type (999 none included) gives `other`.
const char* midi_type_name(int type, const char* other = "");
int reset_midi_receiver_array(); // last signal forgotten: type 0, channel and pitch 999
