#pragma once
// Grids (128 grids of 1024 steps) and their four players.

// Step store: the confirmed clears, copies and inserts (the confirmation dialog: main thread or
// fast input tick) and the show reset. Arguments outside the tables are ignored.
int clear_a_grid_step(int grid, int step);
int clear_part_of_a_grid(int grid, int first_step, int last_step);
int clear_a_grid(int grid);
void reset_grid_tables();    // show part 29: grids 1..127 emptied, players back to their defaults
void empty_a_grid(int grid); // clear_a_grid without the status line (the show reset)
int copy_step_to_step(int grid, int step, int dest_grid, int dest_step);
int copy_grid_partially(int grid, int first_step, int last_step, int dest_grid, int dest_step);
int insert_steps(int grid, int step, int count);

// Players. do_grid runs in the engine tick; the step, seek and slaving commands in the fast
// input tick and the MIDI callback, the preparation wherever a player is changed.
int do_grid();
float grid_speed_factor(int speed); // 64 plays the stored times; 1..127
int gridder_prepare_cross(int player, int grid, int step);
int gridplayer_seek(int player);
int gridplayer_step_minus(int player);
int gridplayer_step_plus(int player);
int asservissement_gridplayer(int f, int d);
// Calls grid g (0..127) into player p from its first step with the crossfade at rest; a playing
// player goes on playing. False when p or g is off the tables.
bool gridplayer_call_grid(int p, int g);
// Grid player 1's speed follows the cue list's, or not; linking takes the cue list's speed now.
void toggle_gridplayer1_speed_follows_cue_list();
// Every player's next step chosen from its current step: after a show load, so that the first
// tick already plays toward the step that was prepared when the show was saved.
int prepare_all_gridplayers();
int refresh_hauteur_fenetre_grider();

// The grid players window's writes into player p's current grid and step. They act at once and
// only in the window's edit mode (the name: in typing mode); each returns true when it wrote.
// Element e of a step plays channel e + grider_begin_channel_is: channels below it are skipped.
// Fast input tick.
bool gridplayer_store_stage(int p);             // stage, or the preset in blind mode; emptied; Dock mode off
bool gridplayer_store_memory(int p);            // the typed memory; a missing one changes nothing
bool gridplayer_modify(int p);                  // the selected channels; Modify mode off
bool gridplayer_report(int p);                  // the output (stage or faders, the higher); Report mode off
bool gridplayer_fader_snapshot(int p);          // the output row of fader GplSnapFader[p]
bool gridplayer_take_fader(int p, int f);       // the same from fader f, whatever the mode (bangers)
bool gridplayer_write_cell(int p, int element); // a matrix cell: typed level, or 0 <-> 255
bool gridplayer_write_time(int p);              // the time window's entry; the assignment and Dock mode end
enum GridMacroField { GRID_MACRO_GOTO_GRID, GRID_MACRO_GOTO_STEP, GRID_MACRO_COUNT, GRID_MACRO_SEEKSTEP };
bool gridplayer_write_macro(int p, GridMacroField field); // the typed number; nothing typed removes it
bool gridplayer_toggle_stoplay(int p);
bool gridplayer_write_name(int p); // the typed text names the player's grid
