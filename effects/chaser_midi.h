#pragma once
// The chasers' MIDI controls (ids 974..1114): what a received value does to the selected
// chaser, the feedback sent back and the Launchpad view of its steps.
// Receive side: MIDI callback (the dispatch calls chaser_midi_action). Feedback: the engine tick
// (timeline, Launchpad) and wherever the selected chaser changes (full feedback).
// The control ids are MIDI_CHASER_* in core/names.h.
#include "core/names.h"

// A step as a MIDI value and back: 0..35 -> 0..123; 0..127 -> 0..36 (the callers clamp 36).
int chaser_step_to_midi(int step);
int chaser_midi_to_step(int value);

// Performs chaser control id with the value v (0..127) just received for it, on the selected
// chaser. Returns true when id is one of 974..1114 (also the ids without an action, 1022 and
// 1047, and a pad outside edit or Launchpad mode), false for any other id. MIDI callback.
bool chaser_midi_action(int id, int v);

// A pad (1048..1111) pressed on the Launchpad: in edit and Launchpad mode the step under it
// takes the chaser operator, or goes back to off when it already had it; the pads are recoloured.
int chaser_launchpad_pad_edit(int id);

// Feedback.
int refresh_chaser_midi_out();                     // the selected chaser in full: on a change of chaser
int refresh_chaser_window_timeline_for_midi_out(); // engine tick: the step, when it moved
int refresh_launchpad_on_chaser();                 // pad colours of the selected chaser's steps
int set_refresh_mode_for_chaser(bool on);          // timeline feedback on or off
