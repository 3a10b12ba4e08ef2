/*
 * Carries the cue list's actions over to grid player 1, the bangers, chasers, faders, audio
 * players and MIDI. For the grid player, the preset or stage memory gives a step, and the
 * functions that follow the cue list do nothing when it has none. A start prepares the crossfade,
 * marks the player as playing and notes the time; pause and resume measure from that time to
 * shorten the delays left. The audio functions check the player number and pass the file choice
 * through shared variables.
 */
#include "channels/neighbours.h"

#include <cstring>

#include "channels/crossfade.h"
#include "control/midi_out.h"
#include "control/midi_feedback.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/effects.h"
#include "core/tables/plan.h"
#include "media/audio.h"

CueListNeighbours cue_list_neighbours;

// Grid player 1's crossfade towards the step prepared by the grid engine.
static void prepare_cross(int grid, int step) {
    if (cue_list_neighbours.gridder_prepare_cross) cue_list_neighbours.gridder_prepare_cross(0, grid, step);
}

// Channel macros send on MIDI channel 15: a control change at once, a note with a duration of 10.
void send_macro_midi(int type, int channel, int pitch, int value) {
    if (type == MIDI_EVENT_CTRL_CHANGE)
        send_immidiateley_my_midi_cc(type, channel, pitch, value);
    else
        send_my_midi_note(type, channel, pitch, value, 10);
}

void set_gridplayer1_speed(int speed) {
    grid_crossfade_speed[0] = speed;
    set_midi_value_with_feedback(MIDI_GRIDPLAYER1_SPEED, speed);
}

void gridplayer1_takes_speed_now(int speed) {
    // The speed is stored first, so that it is in place when the step is prepared again. With a
    // grid or step out of range, only the speed changes.
    set_gridplayer1_speed(speed);
    int g = index_grider_selected[0], step = index_grider_step_is[0];
    if (g >= 0 && g < NB_GRIDS && step >= 0 && step < NB_GRID_STEPS) prepare_cross(g, step);
}

void fire_preset_banger() {
    if (cue_list_neighbours.fire_memory_banger) cue_list_neighbours.fire_memory_banger();
}

void refresh_memory_banger() {
    if (cue_list_neighbours.refresh_memory_banger) cue_list_neighbours.refresh_memory_banger();
}

void set_chaser_tempo(int chaser) {
    if (cue_list_neighbours.set_chaser_tempo_unit) cue_list_neighbours.set_chaser_tempo_unit(chaser);
}

void start_banger_from_macro(int b) {
    if (b < 0 || b >= NB_BANGERS - 1) return;
    if (!cue_list_neighbours.launch_banger) return;
    cue_list_neighbours.launch_banger(b);
    // The banger lasts until its longest delay, but never less than the default: a default of 5
    // with delays of 2 and 8 gives 8.
    float run_length = default_time_of_the_bang;
    for (float delay : bangers_delay[b])
        if (delay > run_length) run_length = delay;
    end_time_for_banger[b] = run_length;
}

void macro_fader_set_level(int fader, int level) {
    if (cue_list_neighbours.fader_set_level) cue_list_neighbours.fader_set_level(fader, level);
}

void unselect_plan_symbols() { std::memset(symbol_is_selected, 0, sizeof symbol_is_selected); }

// ---- Grid player 1 driven by the cue list ----

// The grid player 1 step a GO towards memory m reaches, -1 none (or not driven).
static int gpl1_step_of(int m) {
    // Also checks the stored step, so callers can use any result that isn't -1 as an index.
    if (!show_gridplayer_in_seq || m < 0 || m >= NB_MEMORIES) return -1;
    int s = set_from_seq_gridplayer1_next_step[m];
    return (s >= 0 && s < NB_GRID_STEPS) ? s : -1;
}

static int gpl1_grid() {
    int g = index_grider_selected[0];
    return (g >= 0 && g < NB_GRIDS) ? g : 0;
}

// The player crossfades from the step before the memory's one towards it.
static int gpl1_from(int s) { return s > 0 ? s - 1 : 0; }

static void gpl1_play_from(int from) {
    prepare_cross(gpl1_grid(), from);
    grider_is_playing[0] = true;
    grid_crossfade_start_time[0] = actual_time;
}

void gridplayer1_towards_preset(Gpl1Start when) {
    int s = gpl1_step_of(position_preset);
    if (s < 0) return;
    // The grid's preset is updated even when the player isn't started below.
    grid_in_preset[0][0] = gpl1_grid();
    grid_in_preset[0][1] = gpl1_from(s);
    // Compares the step to reach, not the one before it, with the step the player is on: on step
    // 4, a memory asking for 5 differs and one asking for 4 does not.
    bool differs = s != index_grider_step_is[0];
    bool start = when == GPL1_START_WHEN_STEP_DIFFERS ? differs
                 : when == GPL1_START_WHEN_STOPPED    ? !grider_is_playing[0]
                                                      : !grider_is_playing[0] && differs;
    if (start) gpl1_play_from(gpl1_from(s));
}

// A delay of 300 with 120 elapsed leaves 180; with 400 elapsed it leaves 0, not a negative delay.
static int left_of(int delay, int elapsed) { return delay - elapsed > 0 ? delay - elapsed : 0; }

void gridplayer1_pause() {
    if (gpl1_step_of(position_preset) < 0) return;
    grider_is_playing[0] = false;
    int elapsed = actual_time - grid_crossfade_start_time[0];
    grid_delay_in[0] = left_of(grid_delay_in[0], elapsed);
    grid_delay_out[0] = left_of(grid_delay_out[0], elapsed);
}

void gridplayer1_resume() {
    int s = gpl1_step_of(position_preset);
    // A player already running is left alone, so a repeated resume can't shorten its delays again.
    if (s < 0 || grider_is_playing[0]) return;
    int elapsed = actual_time - grid_crossfade_start_time[0];
    grid_in_preset[0][0] = gpl1_grid();
    grid_in_preset[0][1] = gpl1_from(s);
    prepare_cross(gpl1_grid(), gpl1_from(s));
    grider_is_playing[0] = true;
    grid_delay_in[0] = left_of(grid_delay_in[0], elapsed);
    grid_delay_out[0] = left_of(grid_delay_out[0], elapsed);
}

void gridplayer1_step_back() {
    if (gpl1_step_of(position_onstage) < 0) return;
    grider_is_playing[0] = false;
    // Each call moves the fade back by one step: X1 rises by its out fraction and X2 falls by its
    // in fraction.
    grid_floatX1[0] += grid_fraction_X1_out[0];
    // Written as a negated comparison so that a NaN, which fails every comparison, also ends at
    // the limit instead of reaching the conversion to int.
    if (!(grid_floatX1[0] < 255.0f)) grid_floatX1[0] = 255.0f;
    grid_floatX2[0] -= grid_fraction_X2_in[0];
    if (!(grid_floatX2[0] > 0.0f)) grid_floatX2[0] = 0.0f;
    grid_niveauX1[0] = (int)grid_floatX1[0];
    grid_niveauX2[0] = (int)grid_floatX2[0];
}

void gridplayer1_go_back_from_rest() {
    int s = gpl1_step_of(position_preset);
    if (s < 0) return;
    int stage_step = gpl1_step_of(position_onstage);
    // The stage memory's own step is used here, not the one before it. Without one, the grid's
    // preset stays as it was.
    if (stage_step >= 0) {
        grid_in_preset[0][0] = gpl1_grid();
        grid_in_preset[0][1] = stage_step;
    }
    if (!grider_is_playing[0]) gpl1_play_from(gpl1_from(s));
}

void refresh_integrated_gridplayer1() {
    int s = gpl1_step_of(position_onstage);
    if (s < 0) return;
    index_grider_step_is[0] = s;
    grider_is_playing[0] = false;
    // The player stands at the start of a crossfade, X1 full and X2 at zero. The float levels are
    // set too, because gridplayer1_step_back computes the integer ones from them.
    grid_niveauX1[0] = 255;
    grid_niveauX2[0] = 0;
    grid_floatX1[0] = 255.0f;
    grid_floatX2[0] = 0.0f;
    prepare_cross(gpl1_grid(), s);
}

// ---- Audio players ----
// The players' own operations: the stream and its tables change together.

static bool player_ok(int p) { return p >= 0 && p < NB_AUDIO_PLAYERS; }

// The loading flag is shared, so while a file is loading no player counts as ready.
bool audio_player_is_ready(int p) { return player_ok(p) && player_ignited[p] && !index_loading_a_sound_file; }

void audio_player_load_file(int p, int file_index) {
    if (!player_ok(p) || file_index < 0 || file_index >= AUDIO_FOLDER_ENTRIES) return;
    audiofile_selected = file_index;
    // AffectSoundFile gets only the player number, so the chosen file must be in the shared name
    // before the call.
    std::memcpy(audiofile_name, list_audio_files[file_index], AUDIO_NAME_SIZE);
    audiofile_name[AUDIO_NAME_SIZE - 1] = '\0';
    AffectSoundFile(p); // an empty name is refused by the loader
}

void audio_player_command(int p, int command) {
    // Commands for a player that isn't ignited are dropped, and so are unknown command numbers.
    if (!player_ok(p) || !player_ignited[p]) return;
    switch (command) {
    case 0: audio_play(p); break;
    case 1: audio_stop(p); break;
    case 2: audio_seek_to_start(p); break;
    case 3: audio_set_repeat(p, true); break;
    case 4: audio_set_repeat(p, false); break;
    default: break;
    }
}

void audio_player_set_volume(int p, float volume, int shown) {
    audio_set_setting(p, AUDIO_VOLUME, shown, volume);
}

void audio_player_set_pan(int p, float pan, int shown) { audio_set_setting(p, AUDIO_PAN, shown, pan); }

void audio_player_set_pitch(int p, float pitch, int shown) {
    audio_set_setting(p, AUDIO_PITCH, shown, pitch);
}
