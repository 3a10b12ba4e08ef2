#pragma once
// The frame of a control's action (do_midi_job, below): every family of ids is one
// row of a table, and the frame runs the rows that hold the id. Tables are listed in
// commands/midi_families.cpp; a new range of ids is a new table there, the frame stays as it is.
// Runs on the MIDI thread (and wherever simulate_midi is called directly).
#include <span>

enum class MidiTrigger : unsigned char {
    any,   // every matched message, the 0 of a released key included
    press, // only a value above 0
};
enum class MidiPauseAfter : unsigned char { none, keyboard_wait, wait }; // midi_keyboard_wait, midi_wait
// Where the row runs against the cue list's completion check, which runs for every id.
enum class MidiPhase : unsigned char { before_check, after_check };

struct MidiFamily {
    int first, last; // control ids, both included
    MidiPhase phase;
    MidiTrigger trigger;
    MidiPauseAfter pause;
    // The action: the id, its place in the family (id - first) and the control's value 0..127.
    void (*act)(int id, int index, int v);
    // A further condition on the id, or nullptr (Dock - assigned to a Ctrl Change).
    bool (*also_when)(int id) = nullptr;
};

// Every table of rows, in the order the frame meets them for one id.
std::span<const std::span<const MidiFamily>> midi_family_tables();
std::span<const MidiFamily> midi_families_faders_and_cue_list(); // ids 0..615
std::span<const MidiFamily> midi_families_plan_panels();         // ids 1597..1604, 1610..1622 (stage)
std::span<const MidiFamily> midi_families_desk();                // 498, 616..1114
std::span<const MidiFamily> midi_families_transport();           // 1115..1342
std::span<const MidiFamily> midi_families_stage();               // 1343..1596, 1605..1609, 1624..1696
std::span<const MidiFamily> midi_families_devices();             // 1800..2117

// A MIDI value 0..127 as a level: 2 x v, and 127 gives 255.
int midi_value_to_level(int v);

// The cue list's manual crossfade completion check (the two crossfader controls both at 0
// perform the crossfade once; both back at 127 let them act again).
void midi_manual_crossfade_check();

// The action of a control with its value midi_levels[id] (MIDI callback).
int do_midi_job(int id);
