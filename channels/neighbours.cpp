#include "channels/neighbours.h"

#include "channels/crossfade.h"
// Not the channel tables: the MIDI tables and the engine tables do not mix in one unit yet.
#include "control/tables.h"

static bool midi_id_ok(int id) { return id >= 0 && id < NB_MIDI_CONTROLS; }

void mark_midi_feedback(int id) {
    if (midi_id_ok(id) && midi_send_out[id]) index_send_midi_out[id] = true;
}

void set_midi_value_with_feedback(int id, int value) {
    if (!midi_id_ok(id)) return;
    midi_levels[id] = value;
    mark_midi_feedback(id);
}

void arm_midi_catch_up(int id) {
    if (midi_id_ok(id)) is_raccrochage_midi_remote[id] = true;
}
void set_gridplayer1_speed(int) {}
void fire_preset_banger() {}
void gridplayer1_towards_preset(Gpl1Start) {}
void gridplayer1_pause() {}
void gridplayer1_resume() {}
void gridplayer1_step_back() {}
void gridplayer1_go_back_from_rest() {}
void refresh_integrated_gridplayer1() {}
void unselect_plan_symbols() {}
void start_banger_from_macro(int) {}
bool audio_player_is_ready(int) { return false; }
void audio_player_load_file(int, int) {}
void audio_player_command(int, int) {}
void audio_player_set_volume(int, float, int) {}
void audio_player_set_pan(int, float, int) {}
void audio_player_set_pitch(int, float, int) {}
void send_macro_midi(int, int, int, int) {}
void macro_fader_set_level(int, int) {}
