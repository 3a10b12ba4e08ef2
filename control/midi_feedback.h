#pragma once
// MIDI feedback: a control's value written and its send marked for the engine tick's feedback
// pass (control/midi_out.h), which sends what is marked while the control's MIDI out is on. The
// one way every part of the console gives feedback to a controller. Any context: the fields are
// written whole.

#include <cstdint>

enum class Feedback {
    when_out_on, // marked only while the control's MIDI out is on
    always,      // marked in any case: sent now, or as soon as its out is switched on
    none,        // the value alone
};

// midi_levels[id] = value, counted when it differs: every write of the table goes through here,
// so that the engine tick tells the screen from the count rather than comparing the 12 KB table.
// An id outside 0..3071 changes nothing.
void set_midi_level(int id, int value);
uint64_t midi_level_changes();

// midi_levels[id] = value, then its send marked; an id outside 0..3071 changes nothing.
void set_midi_value_with_feedback(int id, int value, Feedback mark = Feedback::when_out_on);
// The send of the control's present value marked.
void mark_midi_feedback(int id, Feedback mark = Feedback::when_out_on);
void mark_all_midi_feedback();  // every control's present value sent again (as its out allows)
void arm_midi_catch_up(int id); // incoming values shown, not applied, until caught up
