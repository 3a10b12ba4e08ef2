#pragma once
// MIDI feedback: a control's value written and, when its MIDI out is on, its send marked for the
// next feedback pass. The one way every part of the console gives feedback to a controller.
// Any context: the fields are written whole, the feedback pass reads them on the engine tick.

void set_midi_value_with_feedback(int id, int value); // midi_levels[id] = value, then marked
void mark_midi_feedback(int id); // feedback of the control pending when its MIDI out is on
void arm_midi_catch_up(int id);  // incoming values shown, not applied, until caught up
