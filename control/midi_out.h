#pragma once
// MIDI output: immediate and timed sends, and the feedback of assigned controls (the engine
// tick's emit_midi_out sends what control/midi_feedback.h marked).
#include "core/tables/control.h"

int send_immidiateley_my_midi_cc(int type, int channel, int pitch, int value);
int send_my_midi_note(int type, int channel, int pitch, int velocity, int duration);
int send_my_midi_note_delayed(int type, int channel, int pitch, int velocity, int duration, int delay_ms);
int midi_send_program_change(int channel, short program);
int midi_send_type_message(int type);
int emit_midi_out();                  // engine tick: every pending feedback of an assigned control
int ventilation_midi_sur_crossfade(); // cue-list crossfader and speed values
int set_all_faders_midi_out(bool on);
int refresh_all_midi_out_faders();
int load_Fader_state_to_midi_array();
