#pragma once
// Where the cue list reaches into its neighbours: MIDI feedback and catch-up, the bangers, and
// grid player 1 when the cue list drives it. One place, so the crossfade reads as the cue list.

void mark_midi_feedback(int id);     // feedback of the control pending when its MIDI out is on
void arm_midi_catch_up(int id);      // incoming values shown, not applied, until caught up
void set_gridplayer1_speed(int speed);
void fire_preset_banger();           // the preset memory's banger, as a GO fires it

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

int patched_channel_of_dimmer(int dimmer); // the channel feeding a dimmer 1..512, 0 unpatched
void unselect_plan_symbols();              // the stage plan's symbol selection follows a record
