#pragma once
// Where the cue list reaches into its neighbours: the bangers, grid player 1 when the cue list
// drives it, the chasers' tap tempo, the audio players, MIDI output and the faders of a channel
// macro. One place, so the crossfade reads as the cue list. MIDI and audio sit below the cue
// list and are called as they are; the grids, bangers, chasers and faders sit above it and are
// reached through the hook below, which app/seams.cpp fills at start-up (left empty, those
// calls do nothing).

struct CueListNeighbours {
    int (*gridder_prepare_cross)(int player, int grid, int step) = nullptr; // the grid engine's
    int (*fire_memory_banger)() = nullptr;    // the preset memory's banger (do_send_bang)
    int (*refresh_memory_banger)() = nullptr; // the stage memory's banger at once (refresh_banger_wx)
    int (*launch_banger)(int banger) = nullptr;
    int (*set_chaser_tempo_unit)(int chaser) = nullptr;
    int (*fader_set_level)(int fader, int level) = nullptr;
};
extern CueListNeighbours cue_list_neighbours;

void set_gridplayer1_speed(int speed);
void gridplayer1_takes_speed_now(int speed); // and its running step is prepared again at it
void fire_preset_banger();                   // the preset memory's banger, as a GO fires it
void refresh_memory_banger();                // after a jump: the stage memory's banger fires at once
void set_chaser_tempo(int chaser);           // the tap tempo's unit given to a chaser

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
