#pragma once
// The four audio players, their folder list and cue points, and the audio window 919.
// Player arguments are 0..3; the operations do nothing outside them.
#include "media/tables.h"

void InitSound();                     // opens the default output device, players at their defaults
void scan_audiofolder();              // folder list from audio/<audio_folder>
void Load_audiofiles_cues();          // audio_cues_in_out.txt of the current folder; one report line
void Save_audiofiles_cues();
void AffectSoundFile(int player);     // opens audiofile_name in the player
void set_player_position(int player, int position); // a loaded player moved to a frame position
void player1_do_stop();
void player2_do_stop();
void player3_do_stop();
void player4_do_stop();
void sound_core_processing();         // fast input tick: loops, cue points, end of file
void do_audio_midi_function_next_prev_track(); // 10 Hz tick
void Control_Audio_thruth_faders(int fader, int dock, int control); // 0 volume, 1 pan, 2 pitch
void reset_audio_indexs_to_dock();    // the audio-to-dock choice disarmed

// Audio window 919.
int fenetre_audio(int x, int y);
int do_logical_fenetre_audio(int x, int y);
