#pragma once
// State of the chasers, the grids with their four players, and the bangers.
// Everything is stored from 0 and shown from 1 (chaser 0 is "Chaser 1").
#include <atomic>

#include "core/stored_defaults.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"

// ---- chasers ----
constexpr int NB_CHASERS = 128;
constexpr int NB_CHASER_TRACKS = 24;
constexpr int NB_CHASER_STEPS = 36;
constexpr int NB_CHASER_PRESETS = 4; // ON-track presets
constexpr int CHASER_NAME_SIZE = 25; // 24 characters and a terminating 0
constexpr int NB_LAUNCHPAD_CHASER_PADS = 64;
constexpr float MIN_CHASER_TIME_UNIT = 0.0001f;

enum ChaserStepOperation { STEP_OFF = 0, STEP_FADE_IN = 1, STEP_STAY = 2, STEP_FADE_OUT = 3 };

extern int core_user_define_nb_chasers;            // 1..128, default 128
extern int core_user_define_nb_tracks_per_chasers; // 1..24, default 24
extern int nbre_tracks_par_chaser;                 // 24
extern int nbre_de_cases_par_track;                // 36 steps

// Per chaser (saved).
extern char chaser_name[NB_CHASERS][CHASER_NAME_SIZE];
extern float time_unit[NB_CHASERS]; // seconds per step, never below 0.0001
extern unsigned char chaser_is_playing[NB_CHASERS];
extern unsigned char chaser_is_in_loop[NB_CHASERS];
extern unsigned char chaser_way[NB_CHASERS];          // 0 forward, 1 backward
extern unsigned char chaser_aller_retour[NB_CHASERS]; // ping-pong
extern unsigned char chaser_time_mode[NB_CHASERS];    // 0 step time, 1 joint time
extern int chaser_begin_step_is[NB_CHASERS];
extern int chaser_end_step_is[NB_CHASERS]; // 35 after a reset
extern int chaser_step_is[NB_CHASERS];
extern unsigned char index_slave_chaser_to_accelerometre[NB_CHASERS];
extern int view_chaser_affected_to_fader[NB_CHASERS][2]; // fader, dock; 999 never docked
extern unsigned char chaser_preset[NB_CHASERS][NB_CHASER_PRESETS][NB_CHASER_TRACKS];
extern int position_affichage_track_num[NB_CHASERS];
extern int chaser_step_launchpad[NB_CHASERS]; // 0..28

// Per chaser, run time (not saved).
extern int chaser_time_position[NB_CHASERS];
extern int chaser_start_time[NB_CHASERS];
// The current step's timing was started (by the engine, a seek or a timeline move): false after
// start-up, a reset of the chasers and a show load, so that the first playing tick starts it.
extern bool chaser_step_timing_started[NB_CHASERS];
extern float chaser_start_of_step[NB_CHASERS];
extern float chaser_end_of_step[NB_CHASERS];
extern float index_progression_chaser_step[NB_CHASERS];
extern float chaser_slaviness[NB_CHASERS]; // 1.0, or (127 - LFO speed) / 127
extern int joint_begin_step[NB_CHASERS][NB_CHASER_TRACKS];
extern int joint_end_step[NB_CHASERS][NB_CHASER_TRACKS];
extern int joint_nbr_step[NB_CHASERS][NB_CHASER_TRACKS];
extern int count_steps_for_fades[NB_CHASERS][NB_CHASER_TRACKS];
extern int TracksBuffer[NB_CHASER_TRACKS][NB_CHANNEL_ROWS];  // scratch of the chaser being computed
extern int MergerBufferChasers[NB_CHASERS][NB_CHANNEL_ROWS]; // output row, 0..255 per channel

// Per track (saved).
extern int TrackContains[NB_CHASERS][NB_CHASER_TRACKS][NB_CHANNEL_ROWS]; // level 0..255 per channel
extern int TrackTypeIs[NB_CHASERS][NB_CHASER_TRACKS];                    // 0 channels, 1 memory
extern int TrackHasMem[NB_CHASERS][NB_CHASER_TRACKS];                    // memory N*10+d
extern unsigned char track_is_on[NB_CHASERS][NB_CHASER_TRACKS];
extern int track_level[NB_CHASERS][NB_CHASER_TRACKS]; // 0..127, 127 after a reset
extern char chaser_track_name[NB_CHASERS][NB_CHASER_TRACKS][CHASER_NAME_SIZE];
extern int chaser_step_operation[NB_CHASERS][NB_CHASER_TRACKS][NB_CHASER_STEPS];

// Chaser window, controllers and Launchpad (saved with the indexes).
extern int chaser_selected;
extern int chaser_operator_is; // 0 none, 1 fade in, 2 stay, 3 fade out
extern bool index_enable_edit_chaser;
extern bool launchpad_chaser_mode;
// chaser_midi_rows (Launchpad rows of the step grid) is kept with the Launchpad state in control/.
extern bool refresh_midi_chasers;
extern int nbre_track_visualisables;        // 4 before the first reset, 8 after
extern int index_affichage_digit_time_unit; // 0..3 for 1..4 decimals
extern int previous_color_on_chaser[NB_LAUNCHPAD_CHASER_PADS];
extern bool index_window_chasers; // window 923 shown
extern int Xchasers, Ychasers;    // 100, 200
extern bool i_m_over_a_track;
extern int over_track_show_channel[NB_CHANNEL_ROWS];

// Chaser confirmation requests.
extern unsigned char index_do_dock_track, index_do_report_track, index_do_modify_track;
extern unsigned char index_do_clear_track, index_do_clear_chaser;
extern unsigned char index_do_store_chaser_preset, index_do_clear_chaser_preset;
extern unsigned char index_do_affect_fx;
extern int chaser_selected_for_record, track_selected_for_record, chaser_preset_selected_for_record;
extern bool index_affect_chaser_to_dock;

// ---- grids ----
constexpr int NB_GRIDS = 128;
constexpr int NB_GRID_STEPS = 1024;
constexpr int NB_GRID_ELEMENTS = 513; // element i drives channel i + grider_begin_channel_is
constexpr int NB_GRID_PLAYERS = 4;
constexpr int GRID_NAME_SIZE = 25;
constexpr int NB_GRIDS_PER_LEVEL_FILE = 32; // the levels are stored as four quarter files

extern unsigned char grid_levels[NB_GRIDS][NB_GRID_STEPS][NB_GRID_ELEMENTS];
// Kept as XORs of their defaults (core/stored_defaults.h): a show's untouched steps take no memory.
extern step_times grid_times[NB_GRIDS][NB_GRID_STEPS];    // delay in, in, delay out, out (s)
extern int_or_none grid_goto[NB_GRIDS][NB_GRID_STEPS][2]; // grid, step; below 0 none
extern int grid_count[NB_GRIDS][NB_GRID_STEPS];
extern int grid_counted_times[NB_GRIDS][NB_GRID_STEPS];
extern int_or_none grid_seekpos[NB_GRIDS][NB_GRID_STEPS]; // -1 none; only values above 0 act
extern bool grid_stoplay[NB_GRIDS][NB_GRID_STEPS];
extern char grider_name[NB_GRIDS][GRID_NAME_SIZE];
extern int grider_begin_channel_is; // 1..511, default 1

// Grid edit requests, read by the confirmation.
extern int grid_to_clear, step_grid_to_clear, index_for_grid_stepto, from_gridstep_to;
extern int destination_grid_for_copy, destination_step_for_copy;
extern bool index_grid_tostep_or_not;
extern bool index_clear_a_grid_step, index_clear_a_grid, index_clear_a_grid_serie_step;
extern bool index_for_copy_grid, index_for_insert_grid;

// Grid players.
extern int core_user_define_nb_gridplayers;        // 1..4, default 4
extern int index_grider_selected[NB_GRID_PLAYERS]; // grid; 1 after a reset
extern int index_grider_step_is[NB_GRID_PLAYERS];  // step; 1 after a reset
extern int grid_in_preset[NB_GRID_PLAYERS][2];     // next grid, step
extern int index_grider_seek_pos[NB_GRID_PLAYERS];
extern bool grider_is_playing[NB_GRID_PLAYERS];
extern bool grider_autostopmode[NB_GRID_PLAYERS];
extern bool grider_goto_mode[NB_GRID_PLAYERS];
extern bool grider_count_mode[NB_GRID_PLAYERS];
extern bool grider_seekto_mode[NB_GRID_PLAYERS];
extern bool grider_stoplay_mode[NB_GRID_PLAYERS];
extern bool grid_player_slave[NB_GRID_PLAYERS];
extern int grid_crossfade_speed[NB_GRID_PLAYERS]; // 0..127, 64 nominal
extern int grid_crossfade_start_time[NB_GRID_PLAYERS];
extern int grid_niveauX1[NB_GRID_PLAYERS], grid_niveauX2[NB_GRID_PLAYERS]; // 255, 0
extern float grid_floatX1[NB_GRID_PLAYERS], grid_floatX2[NB_GRID_PLAYERS];
extern float grid_fraction_X1_out[NB_GRID_PLAYERS], grid_fraction_X2_in[NB_GRID_PLAYERS];
extern int grid_delay_out[NB_GRID_PLAYERS], grid_delay_in[NB_GRID_PLAYERS]; // ticks
extern unsigned char buffer_gridder[NB_GRID_PLAYERS][NB_GRID_ELEMENTS];
extern char string_time_in_grider[NB_GRID_PLAYERS][60];
extern char string_time_in_grider_next_step[NB_GRID_PLAYERS][60];
extern char string_next_step_to[NB_GRID_PLAYERS][48];
extern char string_grid_count[NB_GRID_PLAYERS][24];

// Grid players window.
extern int GplSnapFader[NB_GRID_PLAYERS];
extern bool index_show_grid_player[NB_GRID_PLAYERS];
extern int gridplayer_to_affect_is; // -1 none
extern bool index_enable_edit_Grider;
extern bool to_step_editing_mode[NB_GRID_PLAYERS];
extern int index_StepTo[NB_GRID_PLAYERS];
extern int index_Grid_copyto[NB_GRID_PLAYERS][2]; // grid, step
extern int grid_midi_multiple_for_step_call[NB_GRID_PLAYERS];
extern bool index_grider_window;             // window 926 shown
extern int grider_window_x, grider_window_y; // 100, 100
extern int largeurGrider, hauteurGrider;     // 710, computed
extern int hauteurGlobalGridviewer;
extern int size_preview_case;      // 5
extern int size_grille;            // 15
extern int grider_facteur_hauteur; // 10
extern int index_nbre_griderplayers_visibles;
extern bool show_global_view_grider;
extern int grider_nb_col, grider_nb_row; // 1..24, 20 and 10
extern int grid_selected_for_view, grid_step_view;
extern int position_grid_editing;
extern int temoin_over_grid_channel;

// ---- bangers ----
constexpr int NB_BANGERS = 128; // bangers 1..127 use rows 0..126; row 127 is never run
constexpr int NB_BANGERS_RUN = 127;
constexpr int NB_BANGER_EVENTS = 6;
constexpr int BANGER_NAME_SIZE = 25;
constexpr int NB_BANGER_FAMILIES = 20;
constexpr int FADER_BACKUP_FIELDS = 16;
constexpr int BANGER_EVENT_TEXT_SIZE = 96;
constexpr int NB_AUDIO_PLAYERS_UNDO = 4;

extern char bangers_name[NB_BANGERS][BANGER_NAME_SIZE];
extern int bangers_type[NB_BANGERS][NB_BANGER_EVENTS]; // family 0..19, 0 empty event
extern int bangers_action[NB_BANGERS][NB_BANGER_EVENTS];
extern int bangers_params[NB_BANGERS][NB_BANGER_EVENTS][2]; // Val 1, Val 2
extern float bangers_delay[NB_BANGERS][NB_BANGER_EVENTS];   // seconds after the launch
extern char string_alarm[NB_BANGERS][BANGER_NAME_SIZE];
extern unsigned char do_loop_banger[NB_BANGERS];
extern float time_loop_banger[NB_BANGERS]; // seconds

// Run state.
extern int start_time_for_banger[NB_BANGERS]; // actual_time at the launch
extern float end_time_for_banger[NB_BANGERS]; // run length, seconds
extern unsigned char event_sended[NB_BANGERS][NB_BANGER_EVENTS];
extern unsigned char bang_is_sended[NB_BANGERS]; // 1 finished or idle, 0 running
extern int ticker_loop_banger[NB_BANGERS];

extern int index_banger_selected;
extern float default_time_of_the_bang;  // minimum run length, 1.0 s
extern int core_user_define_nb_bangers; // 1..128, default 128
extern char string_event[BANGER_EVENT_TEXT_SIZE];
extern int last_banger_sended_manually;
extern int index_banger_to_copy_in; // -999 none
extern bool index_copy_banger;
extern int remember_state_of_banged_fader[NB_FADERS][FADER_BACKUP_FIELDS];

// Roll-back memory of the events.
extern int before_bang_FaderCurves[NB_FADERS];
extern int previous_chaser_step_is[NB_CHASERS];
extern float previous_index_progression_chaser_step[NB_CHASERS];
extern int previous_preset_color, previous_preset_video;
extern char audiofile_name_was[NB_AUDIO_PLAYERS_UNDO][72];
extern int audio_volume_was[NB_AUDIO_PLAYERS_UNDO], audio_pan_was[NB_AUDIO_PLAYERS_UNDO];
extern int audio_pitch_was[NB_AUDIO_PLAYERS_UNDO];
extern int audio_position_was[NB_AUDIO_PLAYERS_UNDO], audio_cue_in_was[NB_AUDIO_PLAYERS_UNDO];
extern int audio_cue_out_was[NB_AUDIO_PLAYERS_UNDO];
extern unsigned char player_was_playing[NB_AUDIO_PLAYERS_UNDO];
extern unsigned char player_was_onloop[NB_AUDIO_PLAYERS_UNDO];
extern unsigned char player_was_onloopCue[NB_AUDIO_PLAYERS_UNDO];

// Values left by the window, cue-list and channel events.
extern int memoire_asked_in_bang;
extern int bang_the_chan_is, bang_val_the_chan_is;
extern char string_THE_alarm[BANGER_NAME_SIZE];
extern int index_alarm_from_banger_num;

// Banger window, launch grid and alarm window.
extern bool index_enable_edit_banger;
extern bool index_ask_copy_banger, index_ask_clear_banger;
// The hover state: written by the painter (main thread), read by the wheel (fast input tick).
extern std::atomic<bool> editing_banger_family, editing_banger_action;
extern std::atomic<int> over_banger_event, over_banger_action; // 1..6, 0 none
extern std::atomic<unsigned char> over_family;                 // 0 family cell, 1 action cell
extern int mouse_level_for_event, mouse_level_for_banger;
extern int last_scroll_mouse_for_chan;
// One-frame lights: raised by MIDI, shown and cleared by the painter.
extern std::atomic<bool> do_light_bang_it;
extern std::atomic<bool> do_light_bang_solo[NB_BANGER_EVENTS];
extern bool index_show_banger_window; // window 917 shown
extern int X_banger, Y_banger;        // 100, 100
extern int XAlarm, YAlarm;            // 300, 200 (window 918)

// Sizes of the tables saved with the show.
static_assert(sizeof(bangers_name) == 3200);
static_assert(sizeof(bangers_type) == 3072);
static_assert(sizeof(bangers_action) == 3072);
static_assert(sizeof(bangers_params) == 6144);
static_assert(sizeof(bangers_delay) == 3072);
static_assert(sizeof(string_alarm) == 3200);
static_assert(sizeof(do_loop_banger) == 128);
static_assert(sizeof(time_loop_banger) == 512);
static_assert(sizeof(chaser_name) == 3200);
static_assert(sizeof(time_unit) == 512);
static_assert(sizeof(chaser_step_operation) == 442368);
static_assert(sizeof(chaser_is_playing) == 128);
static_assert(sizeof(chaser_is_in_loop) == 128);
static_assert(sizeof(chaser_way) == 128);
static_assert(sizeof(chaser_aller_retour) == 128);
static_assert(sizeof(track_is_on) == 3072);
static_assert(sizeof(track_level) == 12288);
static_assert(sizeof(position_affichage_track_num) == 512);
static_assert(sizeof(TrackTypeIs) == 12288);
static_assert(sizeof(TrackContains) == 6316032);
static_assert(sizeof(chaser_step_is) == 512);
static_assert(sizeof(chaser_begin_step_is) == 512);
static_assert(sizeof(chaser_end_step_is) == 512);
static_assert(sizeof(chaser_time_mode) == 128);
static_assert(sizeof(view_chaser_affected_to_fader) == 1024);
static_assert(sizeof(chaser_track_name) == 76800);
static_assert(sizeof(chaser_preset) == 12288);
static_assert(sizeof(chaser_step_launchpad) == 512);
static_assert(sizeof(index_slave_chaser_to_accelerometre) == 128);
static_assert(sizeof(TrackHasMem) == 12288);
static_assert(sizeof(grid_levels) == 4 * 16809984);
static_assert(sizeof(grid_levels[0]) * NB_GRIDS_PER_LEVEL_FILE == 16809984);
static_assert(sizeof(grid_times) == 2097152);
static_assert(sizeof(grid_goto) == 1048576);
static_assert(sizeof(grid_seekpos) == 524288);
static_assert(sizeof(grid_stoplay) == 131072);
static_assert(sizeof(grider_name) == 3200);
static_assert(sizeof(index_grider_selected) == 16);
static_assert(sizeof(index_grider_step_is) == 16);
static_assert(sizeof(grider_autostopmode) == 4);
static_assert(sizeof(grider_goto_mode) == 4);
static_assert(sizeof(grider_seekto_mode) == 4);
static_assert(sizeof(grider_stoplay_mode) == 4);
static_assert(sizeof(grid_player_slave) == 4);
static_assert(sizeof(index_show_grid_player) == 4);
static_assert(sizeof(grid_crossfade_speed) == 16);
static_assert(sizeof(grider_count_mode) == 4);
static_assert(sizeof(GplSnapFader) == 16);
static_assert(sizeof(grid_count) == 524288);
static_assert(sizeof(grid_counted_times) == 524288);

// Every confirmation request of the chaser, grid and banger operations off (the dialog's reset).
void reset_effect_requests();

// Resets by show part (GlobInit calls the ones whose part is selected).
void reset_banger_tables();   // part 11: bangers 1..127 emptied
int clear_banger(int b);      // the row back to empty: no events, no name, no alarm
void reset_chaser_tables();   // part 16
void reset_effects_indexes(); // part 27: chaser window settings, banger 1 selected
