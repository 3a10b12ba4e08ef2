/*
 * Holds the storage for the chasers, the grids with their players and the bangers, and brings it
 * to its starting state. Other code works directly on these globals through the header, so the
 * reset functions change live state in place. At start-up the last definition of the unit runs the
 * banger and chaser resets, then fills in the defaults they leave alone. The large tables rely on
 * zero meaning empty, or on being stored relative to a default, so that a new show does not touch
 * their memory.
 */
#include "core/tables/effects.h"

#include <cstring>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/zero_pages.h"

int core_user_define_nb_chasers = 128;
int core_user_define_nb_tracks_per_chasers = 24;
int nbre_tracks_par_chaser = 24;
int nbre_de_cases_par_track = 36;
char chaser_name[NB_CHASERS][CHASER_NAME_SIZE]{};
float time_unit[NB_CHASERS]{};
unsigned char chaser_is_playing[NB_CHASERS]{};
unsigned char chaser_is_in_loop[NB_CHASERS]{};
unsigned char chaser_way[NB_CHASERS]{};
unsigned char chaser_aller_retour[NB_CHASERS]{};
unsigned char chaser_time_mode[NB_CHASERS]{};
int chaser_begin_step_is[NB_CHASERS]{};
int chaser_end_step_is[NB_CHASERS]{};
int chaser_step_is[NB_CHASERS]{};
unsigned char index_slave_chaser_to_accelerometre[NB_CHASERS]{};
int view_chaser_affected_to_fader[NB_CHASERS][2]{};
unsigned char chaser_preset[NB_CHASERS][NB_CHASER_PRESETS][NB_CHASER_TRACKS]{};
int position_affichage_track_num[NB_CHASERS]{};
int chaser_step_launchpad[NB_CHASERS]{};
int chaser_time_position[NB_CHASERS]{};
int chaser_start_time[NB_CHASERS]{};
bool chaser_step_timing_started[NB_CHASERS]{};
float chaser_start_of_step[NB_CHASERS]{};
float chaser_end_of_step[NB_CHASERS]{};
float index_progression_chaser_step[NB_CHASERS]{};
float chaser_slaviness[NB_CHASERS]{};
int joint_begin_step[NB_CHASERS][NB_CHASER_TRACKS]{};
int joint_end_step[NB_CHASERS][NB_CHASER_TRACKS]{};
int joint_nbr_step[NB_CHASERS][NB_CHASER_TRACKS]{};
int count_steps_for_fades[NB_CHASERS][NB_CHASER_TRACKS]{};
// One scratch area shared by the chasers, with no chaser index: its contents belong to the chaser
// computed last and must not be kept across chasers.
int TracksBuffer[NB_CHASER_TRACKS][NB_CHANNEL_ROWS]{};
int MergerBufferChasers[NB_CHASERS][NB_CHANNEL_ROWS]{};
int TrackContains[NB_CHASERS][NB_CHASER_TRACKS][NB_CHANNEL_ROWS]{};
int TrackTypeIs[NB_CHASERS][NB_CHASER_TRACKS]{};
// The memory number is kept in tenths to stay an integer: memory 12.5 is 125.
int TrackHasMem[NB_CHASERS][NB_CHASER_TRACKS]{};
unsigned char track_is_on[NB_CHASERS][NB_CHASER_TRACKS]{};
int track_level[NB_CHASERS][NB_CHASER_TRACKS]{};
char chaser_track_name[NB_CHASERS][NB_CHASER_TRACKS][CHASER_NAME_SIZE]{};
int chaser_step_operation[NB_CHASERS][NB_CHASER_TRACKS][NB_CHASER_STEPS]{};
int chaser_selected{};
int chaser_operator_is{};
bool index_enable_edit_chaser{};
bool launchpad_chaser_mode{};
bool refresh_midi_chasers{};
int nbre_track_visualisables = 4;
int index_affichage_digit_time_unit = 2;
int previous_color_on_chaser[NB_LAUNCHPAD_CHASER_PADS]{};
bool index_window_chasers{};
int Xchasers = 100;
int Ychasers = 200;
bool i_m_over_a_track{};
int over_track_show_channel[NB_CHANNEL_ROWS]{};
unsigned char index_do_dock_track{};
unsigned char index_do_report_track{};
unsigned char index_do_modify_track{};
unsigned char index_do_clear_track{};
unsigned char index_do_clear_chaser{};
unsigned char index_do_store_chaser_preset{};
unsigned char index_do_clear_chaser_preset{};
unsigned char index_do_affect_fx{};
int chaser_selected_for_record{};
int track_selected_for_record{};
int chaser_preset_selected_for_record{};
bool index_affect_chaser_to_dock{};
// 128 x 1024 x 513 bytes, about 67 MB. Zero is the empty level, so the table needs no start-up
// loop, and adding one would write every page of it.
unsigned char grid_levels[NB_GRIDS][NB_GRID_STEPS][NB_GRID_ELEMENTS]{};
step_times grid_times[NB_GRIDS][NB_GRID_STEPS]{};
int_or_none grid_goto[NB_GRIDS][NB_GRID_STEPS][2]{};
int grid_count[NB_GRIDS][NB_GRID_STEPS]{};
int grid_counted_times[NB_GRIDS][NB_GRID_STEPS]{};
// Stored as an XOR with the default, so zeroed storage already reads as "none": -1 XOR -1 is 0.
// Clearing it with raw bytes therefore gives -1, not position 0.
int_or_none grid_seekpos[NB_GRIDS][NB_GRID_STEPS]{};
bool grid_stoplay[NB_GRIDS][NB_GRID_STEPS]{};
char grider_name[NB_GRIDS][GRID_NAME_SIZE]{};
// Added to the element number to get the channel. With 1, element 0 drives channel 1 and element
// 511 drives channel 512; with 100, element 0 drives channel 100 and element 412 drives channel
// 512. Higher elements go past 512, so code using the sum has to bound it.
int grider_begin_channel_is = 1;
int grid_to_clear{};
int step_grid_to_clear{};
int index_for_grid_stepto{};
int from_gridstep_to{};
int destination_grid_for_copy{};
int destination_step_for_copy{};
bool index_grid_tostep_or_not{};
bool index_clear_a_grid_step{};
bool index_clear_a_grid{};
bool index_clear_a_grid_serie_step{};
bool index_for_copy_grid{};
bool index_for_insert_grid{};
int core_user_define_nb_gridplayers = 4;
int index_grider_selected[NB_GRID_PLAYERS]{};
int index_grider_step_is[NB_GRID_PLAYERS]{};
int grid_in_preset[NB_GRID_PLAYERS][2]{};
int index_grider_seek_pos[NB_GRID_PLAYERS]{};
bool grider_is_playing[NB_GRID_PLAYERS]{};
bool grider_autostopmode[NB_GRID_PLAYERS]{};
bool grider_goto_mode[NB_GRID_PLAYERS]{};
bool grider_count_mode[NB_GRID_PLAYERS]{};
bool grider_seekto_mode[NB_GRID_PLAYERS]{};
bool grider_stoplay_mode[NB_GRID_PLAYERS]{};
bool grid_player_slave[NB_GRID_PLAYERS]{};
int grid_crossfade_speed[NB_GRID_PLAYERS]{};
int grid_crossfade_start_time[NB_GRID_PLAYERS]{};
int grid_niveauX1[NB_GRID_PLAYERS]{};
int grid_niveauX2[NB_GRID_PLAYERS]{};
float grid_floatX1[NB_GRID_PLAYERS]{};
float grid_floatX2[NB_GRID_PLAYERS]{};
float grid_fraction_X1_out[NB_GRID_PLAYERS]{};
float grid_fraction_X2_in[NB_GRID_PLAYERS]{};
int grid_delay_out[NB_GRID_PLAYERS]{};
int grid_delay_in[NB_GRID_PLAYERS]{};
unsigned char buffer_gridder[NB_GRID_PLAYERS][NB_GRID_ELEMENTS]{};
char string_time_in_grider[NB_GRID_PLAYERS][60]{};
char string_time_in_grider_next_step[NB_GRID_PLAYERS][60]{};
char string_next_step_to[NB_GRID_PLAYERS][48]{};
char string_grid_count[NB_GRID_PLAYERS][24]{};
int GplSnapFader[NB_GRID_PLAYERS]{};
bool index_show_grid_player[NB_GRID_PLAYERS]{};
// Starts at -1 because 0 is a real player.
int gridplayer_to_affect_is = -1;
bool index_enable_edit_Grider{};
bool to_step_editing_mode[NB_GRID_PLAYERS]{};
int index_StepTo[NB_GRID_PLAYERS]{};
int index_Grid_copyto[NB_GRID_PLAYERS][2]{};
int grid_midi_multiple_for_step_call[NB_GRID_PLAYERS]{};
bool index_grider_window{};
int grider_window_x = 100;
int grider_window_y = 100;
int largeurGrider = 710;
int hauteurGrider{};
int hauteurGlobalGridviewer = 100;
int size_preview_case = 5;
int size_grille = 15;
int grider_facteur_hauteur = 10;
int index_nbre_griderplayers_visibles{};
bool show_global_view_grider{};
int grider_nb_col = 20;
int grider_nb_row = 10;
int grid_selected_for_view{};
int grid_step_view{};
int position_grid_editing{};
int temoin_over_grid_channel{};
char bangers_name[NB_BANGERS][BANGER_NAME_SIZE]{};
int bangers_type[NB_BANGERS][NB_BANGER_EVENTS]{};
int bangers_action[NB_BANGERS][NB_BANGER_EVENTS]{};
int bangers_params[NB_BANGERS][NB_BANGER_EVENTS][2]{};
float bangers_delay[NB_BANGERS][NB_BANGER_EVENTS]{};
char string_alarm[NB_BANGERS][BANGER_NAME_SIZE]{};
unsigned char do_loop_banger[NB_BANGERS]{};
float time_loop_banger[NB_BANGERS]{};
int start_time_for_banger[NB_BANGERS]{};
float end_time_for_banger[NB_BANGERS]{};
unsigned char event_sended[NB_BANGERS][NB_BANGER_EVENTS]{};
// Zero means running here, so the zeroed table would show every banger as launched until the
// start-up code sets it to 1.
unsigned char bang_is_sended[NB_BANGERS]{};
int ticker_loop_banger[NB_BANGERS]{};
int index_banger_selected{};
float default_time_of_the_bang = 1.0f;
int core_user_define_nb_bangers = 128;
char string_event[BANGER_EVENT_TEXT_SIZE]{};
int last_banger_sended_manually{};
// Cannot start at 0, which is the row of the first banger.
int index_banger_to_copy_in = -999;
bool index_copy_banger{};
int remember_state_of_banged_fader[NB_FADERS][FADER_BACKUP_FIELDS]{};
int before_bang_FaderCurves[NB_FADERS]{};
int previous_chaser_step_is[NB_CHASERS]{};
float previous_index_progression_chaser_step[NB_CHASERS]{};
int previous_preset_color{};
int previous_preset_video{};
char audiofile_name_was[NB_AUDIO_PLAYERS_UNDO][72]{};
int audio_volume_was[NB_AUDIO_PLAYERS_UNDO]{};
int audio_pan_was[NB_AUDIO_PLAYERS_UNDO]{};
int audio_pitch_was[NB_AUDIO_PLAYERS_UNDO]{};
int audio_position_was[NB_AUDIO_PLAYERS_UNDO]{};
int audio_cue_in_was[NB_AUDIO_PLAYERS_UNDO]{};
int audio_cue_out_was[NB_AUDIO_PLAYERS_UNDO]{};
unsigned char player_was_playing[NB_AUDIO_PLAYERS_UNDO]{};
unsigned char player_was_onloop[NB_AUDIO_PLAYERS_UNDO]{};
unsigned char player_was_onloopCue[NB_AUDIO_PLAYERS_UNDO]{};
int memoire_asked_in_bang{};
int bang_the_chan_is{};
int bang_val_the_chan_is{};
char string_THE_alarm[BANGER_NAME_SIZE]{};
int index_alarm_from_banger_num{};
bool index_enable_edit_banger{};
bool index_ask_copy_banger{};
bool index_ask_clear_banger{};
std::atomic<bool> editing_banger_family{};
std::atomic<bool> editing_banger_action{};
std::atomic<int> over_banger_event{};
std::atomic<int> over_banger_action{};
std::atomic<unsigned char> over_family{};
int mouse_level_for_event{};
int mouse_level_for_banger{};
int last_scroll_mouse_for_chan{};
std::atomic<bool> do_light_bang_it{};
std::atomic<bool> do_light_bang_solo[NB_BANGER_EVENTS]{};
bool index_show_banger_window{};
int X_banger = 100;
int Y_banger = 100;
int XAlarm = 300;
int YAlarm = 200;

// Returns 0 both for a cleared row and for a number out of range, which is ignored, so the result
// tells the caller nothing.
int clear_banger(int b) {
    if (b < 0 || b >= NB_BANGERS) return 0;
    // Marked finished before the row is emptied, so that the banger no longer counts as running
    // while its events are erased. The launch time, run length and per-event sent flags are left
    // as they were.
    bang_is_sended[b] = 1;
    std::memset(bangers_name[b], 0, BANGER_NAME_SIZE);
    // The name still reads as empty, since its first byte is 0; only the last byte, index 24,
    // carries the newline.
    bangers_name[b][BANGER_NAME_SIZE - 1] = '\n';
    do_loop_banger[b] = 0;
    time_loop_banger[b] = 0.0f;
    ticker_loop_banger[b] = 0;
    std::memset(string_alarm[b], 0, BANGER_NAME_SIZE);
    for (int e = 0; e < NB_BANGER_EVENTS; e++) {
        bangers_type[b][e] = 0;
        bangers_action[b][e] = 0;
        bangers_params[b][e][0] = bangers_params[b][e][1] = 0;
        bangers_delay[b][e] = 0.0f;
    }
    return 0;
}

// Drops the flags only. Operands such as grid_to_clear or destination_grid_for_copy keep their
// last values, so whoever raises a request must set its operands again. A new confirmation flag
// has to be added here, or it would survive the dialog's reset.
void reset_effect_requests() {
    index_do_dock_track = index_do_report_track = index_do_modify_track = 0;
    index_do_clear_track = index_do_clear_chaser = 0;
    index_do_store_chaser_preset = index_do_clear_chaser_preset = 0;
    index_do_affect_fx = 0;
    index_clear_a_grid_step = index_clear_a_grid = index_clear_a_grid_serie_step = false;
    index_for_copy_grid = index_for_insert_grid = false;
    index_ask_copy_banger = index_ask_clear_banger = false;
}

void reset_banger_tables() {
    // Stops at row 126. Row 127 is never run and keeps its contents through a reset.
    for (int b = 0; b < NB_BANGERS_RUN; b++) clear_banger(b);
}

void reset_chaser_tables() {
    for (int c = 0; c < NB_CHASERS; c++) {
        // The step goes back to 0 below, so timing begun for the old step no longer applies; the
        // next playing tick starts it afresh.
        chaser_step_timing_started[c] = false;
        std::memset(chaser_name[c], 0, CHASER_NAME_SIZE);
        // A step length of 0 would be under the allowed minimum of 0.0001 s, so this field cannot
        // simply be zeroed.
        time_unit[c] = 1.0f;
        chaser_is_playing[c] = 0;
        chaser_is_in_loop[c] = 0;
        chaser_aller_retour[c] = 0;
        chaser_step_is[c] = 0;
        chaser_way[c] = 0;
        chaser_begin_step_is[c] = 0;
        // Steps count from 0, so 0 to 35 spans all 36 steps.
        chaser_end_step_is[c] = NB_CHASER_STEPS - 1;
        position_affichage_track_num[c] = 0;
        chaser_step_launchpad[c] = 0;
        // 999 stands for "not docked", because 0 and 0 would name a real fader and dock.
        view_chaser_affected_to_fader[c][0] = view_chaser_affected_to_fader[c][1] = 999;
        index_slave_chaser_to_accelerometre[c] = 0;
        for (int t = 0; t < NB_CHASER_TRACKS; t++) {
            track_is_on[c][t] = 0;
            // Full level on the 0..127 scale: a track of a new show is not attenuated once it is
            // switched on.
            track_level[c][t] = 127;
            TrackTypeIs[c][t] = 0;
            TrackHasMem[c][t] = 0;
            std::memset(chaser_track_name[c][t], 0, CHASER_NAME_SIZE);
            chaser_track_name[c][t][CHASER_NAME_SIZE - 1] = '\n';
        }
    }
    // STEP_OFF is 0: the steps of a reset show stay the zeros they are, out of memory (0.4 MB)
    static_assert(STEP_OFF == 0);
    // Clears the steps of all chasers at once, outside the loop. The assertion above stops the
    // build if STEP_OFF ever takes another value, as zero bytes would then no longer mean "off".
    fill_zero(chaser_step_operation, sizeof chaser_step_operation);
}

// Not part of the start-up path, so these values apply only once a caller asks for this reset.
void reset_effects_indexes() {
    index_banger_selected = 0;
    index_show_banger_window = false;
    chaser_selected = 0;
    chaser_operator_is = 0;
    index_enable_edit_chaser = false;
    launchpad_chaser_mode = false;
    // Defined with the Launchpad state rather than in this unit; 8 is the full height of the pad
    // grid.
    chaser_midi_rows = 8;
    nbre_track_visualisables = 8;
    // The index is one less than the number of decimals: 2 shows three.
    index_affichage_digit_time_unit = 2;
}

// Start-up values: a new show, except the few values whose start differs from their reset
// (the chaser window shows 4 tracks until the indexes are first reset).
static void init_effect_tables() {
    // Covers all 128 rows, whereas the banger reset below stops at 127 rows. Without this loop and
    // the next, row 127 would start as running and without the newline in its name.
    for (unsigned char& b : bang_is_sended) b = 1;
    for (int b = 0; b < NB_BANGERS; b++) bangers_name[b][BANGER_NAME_SIZE - 1] = '\n';
    reset_banger_tables();
    reset_chaser_tables();
    // Set here because the chaser reset does not touch it, so a later reset keeps the current
    // factor. 1.0 is the value for an LFO speed of 0, (127 - 0) / 127; a speed of 64 gives 63 /
    // 127, about 0.5.
    for (float& s : chaser_slaviness) s = 1.0f;
    // The grids start empty as they are: levels, counts and flags at 0, the times, GoTo and
    // seek targets stored as XORs of their defaults (no page of them is written before a show
    // needs it).
    for (int p = 0; p < NB_GRID_PLAYERS; p++) {
        index_grider_selected[p] = index_grider_step_is[p] = 1;
        grider_goto_mode[p] = grider_seekto_mode[p] = grider_stoplay_mode[p] = true;
        // The nominal speed, in the middle of 0..127; the zeroed value would be the lowest end of
        // the range.
        grid_crossfade_speed[p] = 64;
        // The integer and float forms of the level start equal, at full. The X2 pair needs no
        // line, as its start is the 0 it already has.
        grid_niveauX1[p] = 255;
        grid_floatX1[p] = 255.0f;
    }
}
// The comma expression runs the set-up and yields true, only to have it executed during static
// initialisation. Within one unit, initialisers run in order of definition, so this must stay
// below the tables: a table initialised at run time after it would overwrite what it set.
[[maybe_unused]] static const bool effect_tables_ready = (init_effect_tables(), true);
