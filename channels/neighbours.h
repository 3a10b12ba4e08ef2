#pragma once
// Where the cue list reaches into its neighbours: MIDI feedback and catch-up, the bangers, and
// grid player 1 when the cue list drives it. One place, so the crossfade reads as the cue list.

void mark_midi_feedback(int id); // feedback of the control pending when its MIDI out is on
void set_midi_value_with_feedback(int id, int value);
void arm_midi_catch_up(int id); // incoming values shown, not applied, until caught up
void set_gridplayer1_speed(int speed);
void gridplayer1_takes_speed_now(int speed); // and its running step is prepared again at it
void fire_preset_banger();                   // the preset memory's banger, as a GO fires it

// Grid player 1 following a GO towards the preset memory's step.
enum Gpl1Start {
    GPL1_START_WHEN_STOPPED_AND_STEP_DIFFERS, // a GO from rest
    GPL1_START_WHEN_STEP_DIFFERS,             // a linked GO
    GPL1_START_WHEN_STOPPED,                  // a double GO
};
void gridplayer1_towards_preset(Gpl1Start when);
void gridplayer1_pause();
void gridplayer1_resume();
void gridplayer1_step_back();
void gridplayer1_go_back_from_rest();
// Grid player 1 set to the stage memory's step after a jump of the cue list.
void refresh_integrated_gridplayer1();

void unselect_plan_symbols(); // the stage plan's symbol selection follows a record

// What a channel macro does to the bangers, the audio players, MIDI output and the faders.
void start_banger_from_macro(int banger);                // banger 0..126, from now
bool audio_player_is_ready(int player);                  // a file is loaded and none is loading
void audio_player_load_file(int player, int file_index); // entry of the audio folder list
void audio_player_command(int player, int command);      // 0 play 1 stop 2 seek to 0 3 loop on 4 loop off
void audio_player_set_volume(int player, float volume, int shown);
void audio_player_set_pan(int player, float pan, int shown);
void audio_player_set_pitch(int player, float pitch, int shown);
void send_macro_midi(int type, int channel, int pitch, int value);
void macro_fader_set_level(int fader, int level);
