#pragma once
// What a dock holds: store, modify, report, clear, and the assignments of every content kind.
// Run by the confirmation dialog, the fader windows and MIDI.

int DoDock(int f, int d);
int DoModify(int f, int d);
int DoReport(int f, int d);
int ClearDock(int f, int d);
int ClearFader(int f);
int DoTimeToDock(int f, int d);

int affect_color_to_dock(int f, int d);
int affect_network_to_dock(int f, int d);
int affect_dmxIN_to_dock(int f, int d);
int affect_video_tracking_to_dock(int f, int d);
int affect_audio_control_to_dock(int f, int d);
int do_direct_channel(int f, int d);
int affect_chaser_to_dock(int chaser, int f, int d);
int affect_selected_faders_to_fgroup(int f, int d);
void record_minifaders_selected_as_fgroup(int f, int d); // consumes the minifader selection
int affect_mover_to_fader(int f, int d);
int affect_draw_preset_to_dock(int preset, int f, int d);
int affect_echo_to_dock(int preset, int f, int d);
int affect_wave_to_dock(int f, int d);

// The level of channel ch in the channel dock of the fader that gives it its highest level, for
// the hipass commands; nullptr when no fader is known or that dock holds no channels.
unsigned char* hipass_dock_level(int ch);
