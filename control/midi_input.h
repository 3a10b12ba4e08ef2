#pragma once
// The input path: a received event normalised, recorded in the history and matched against the
// controls' assignments; each control it matches acts through the control hook below. MIDI
// thread (and wherever simulate_midi is called directly).
#include "core/tables/control.h"

int midi_init_sepecial_case_key_on(); // ids 900..947 matched on channel and pitch alone
void InitTblLibEv();                  // event type names, padded to 12 characters
int EvAquire(int type, int channel, int pitch,
             int value);           // one received event: normalised, recorded, matched
int ventilate_midi_to_midiarray(); // the matcher, on the last signal
int simulate_midi(int type, int channel, int pitch, int value); // last signal set, then the matcher
int add_to_midi_historic();

// The action of a matched control (commands/midi_dispatch.cpp): the matcher reaches it through
// this hook, which app/seams.cpp fills at start-up (left empty, a match changes only the values).
extern int (*midi_control_action)(int id);
