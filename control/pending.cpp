// MIDI, Launchpad, clock and Arduino operations whose device layers, windows and actions are
// not built yet: they do nothing (no MIDI client, no serial port is opened) and return 0.
#include "control/arduino.h"
#include "control/launchpad.h"
#include "control/midi.h"
#include "control/midi_clock.h"

int midi_receive_message(const unsigned char*, int) { return 0; }

int button_midi_out_visu(int, int, int) { return 0; }
int button_midi_out_core(int, int, int) { return 0; }
int raccrochage_midi_logical_vertical_dmx(int, int, int, int, int) { return 0; }
int raccrochage_midi_visuel_vertical_dmx(int, int, int, int, int) { return 0; }
int raccrochage_midi_visuel_vertical_dmx_inverted(int, int, int, int, int) { return 0; }
int raccrochage_midi_logical_vertical(int, int, int, int, int) { return 0; }
int raccrochage_midi_visuel_vertical(int, int, int, int, int) { return 0; }
int raccrochage_midi_logical_horizontal(int, int, int, int, int) { return 0; }
int raccrochage_midi_visuel_horizontal(int, int, int, int, int) { return 0; }
int raccrochage_midi_logical_circulaire(int, int, int, int, int) { return 0; }
int raccrochage_midi_visuel_circulaire(int, int, int, int, int) { return 0; }
int raccrochage_midi_logical_horizontal_little(int, int, int, int, int) { return 0; }
int raccrochage_midi_visuel_horizontal_little(int, int, int, int, int) { return 0; }
int raccrochage_midi_logical_horizontal_audio(int, int, int, int, int) { return 0; }
int raccrochage_midi_visuel_horizontal_audio(int, int, int, int, int) { return 0; }

int do_midi_config(int, int, int, int) { return 0; }
int midipage_devices(int, int, int, int) { return 0; }
int midi_list_and_choose_devices() { return 0; }
int midipage_preset_and_options(int, int, int, int) { return 0; }
int midi_change_signal(int, int) { return 0; }
int midipage_affectation(int, int, int, int) { return 0; }
int midi_historic_part(int, int) { return 0; }

int do_midi_job(int) { return 0; }

int launchpad_refresh_buffer_led() { return 0; }
int reset_launchpad() { return 0; }
int midi_launchpad_colors(int, int) { return 0; }
int launchpad_set_led(int, int) { return 0; }

void ticker_midi_clock() {}
int do_clock_level_modification(int) { return 0; }
int clock_wheel(int, int, int, float) { return 0; }
void rafraichissement_clockwheel() {}
int midi_clock_part(int, int) { return 0; }

int arduino_init(int) { return 0; }
int arduino_close(int) { return 0; }
void ticker_arduino() {}
int arduino_merge_and_do_data_out() { return 0; }
int arduino_read() { return 0; }
int arduino_do_digital_in_ombrelux() { return 0; }
int arduino_do_analog_in_ombrelux() { return 0; }
int do_arduino_draw_input() { return 0; }
void do_arduino_config(int, int) {}
