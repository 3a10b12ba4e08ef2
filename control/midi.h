#pragma once
// MIDI client, input path and matcher, control assignment (learn), output and feedback,
// catch-up and MIDI-out widgets, the MIDI configuration pages and the control actions.
// Control ids are 0..3071; operations do nothing for an id outside them.
#include "core/tables/control.h"

// Client and input (MIDI callback context for the receive side).
int InitMidi();                       // opens the client; failures to the status line
int midi_init_sepecial_case_key_on(); // ids 900..947 matched on channel and pitch alone
int QuitMidi();
void InitTblLibEv();                  // event type names, padded to 12 characters
int EvAquire(int type, int channel, int pitch, int value); // one received event: normalised, recorded, matched
// One message as the MIDI library hands it over (status byte, data bytes): decoded into an
// event and passed to EvAquire; anything short or unknown is dropped. MIDI thread.
int midi_receive_message(const unsigned char* bytes, int size);
int ventilate_midi_to_midiarray();    // the matcher, on the last signal
int simulate_midi(int type, int channel, int pitch, int value); // last signal set, then the matcher
int add_to_midi_historic();

// Assignment.
int attribute_midi_to_control(int id, int kind, int mode); // kind 1 one control, 2 a series of 8
// A series cut short where its family ends: ids id..id + count - 1 (count 1..8), as kind 2 does.
int attribute_midi_to_controls(int id, int count, int mode);
int attribute_midi_solo_affectation(int id, int mode);     // the mode argument is not used
int search_and_desaffect_previous_midi_signal(int kind);
int show_type_midi(int id, const char* label);
// An assignment's type as the windows and exports print it: "Note", "Key On", "Key Off",
// "Ctrl Change"; any other type (999 none included) gives `other`.
const char* midi_type_name(int type, const char* other = "");
int reset_midi_receiver_array();      // last signal forgotten: type 0, channel and pitch 999

// Output and feedback.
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

// Configuration pages (inside the configuration window 920). The tab's click logic and its
// painter, at the origin the window gives (main thread); the functions below are each page or
// part with its clicks, then its painting.
void midi_config_logic(int x, int y);
void midi_config_paint(int x, int y);
int do_midi_config(int x, int y, int w, int h);
int midipage_devices(int x, int y, int w, int h);
int midi_list_and_choose_devices();
int midipage_preset_and_options(int x, int y, int w, int h);
int midi_change_signal(int x, int y);
int midipage_affectation(int x, int y, int w, int h);
int midi_historic_part(int x, int y);

// The action of a control with its value midi_levels[id] (MIDI callback).
int do_midi_job(int id);
