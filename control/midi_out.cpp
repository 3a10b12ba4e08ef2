// MIDI feedback: pending control values sent once per engine tick, and the tables that mark
// fader and cue-list feedback.
#include "channels/tables.h"
#include "control/midi.h"
#include "faders/tables.h"

namespace {
constexpr int DAMPER_IDS = 48;
} // namespace

int emit_midi_out() {
    for (int id = 0; id < NB_MIDI_CONTROLS; id++) {
        if (!midi_send_out[id] || !index_send_midi_out[id]) continue;
        const int type = miditable[0][id], channel = miditable[1][id], pitch = miditable[2][id];
        // Unassigned (999) or out of range: kept pending until the control is assigned.
        if (type < 0 || type > 127 || channel < 0 || channel > 127 || pitch < 0 || pitch > 127) continue;
        send_immidiateley_my_midi_cc(type, channel, pitch, midi_levels[id]);
        index_send_midi_out[id] = false;
    }
    return 0;
}

int ventilation_midi_sur_crossfade() {
    if (index_get_back_faders_need_to_be_done) return 0;
    midi_levels[MIDI_STAGE_MASTER] = niveauX1 / 2;
    midi_levels[MIDI_PRESET_MASTER] = 127 - niveauX2 / 2;
    midi_levels[MIDI_CUELIST_SPEED] = crossfade_speed;
    return 0;
}

int set_all_faders_midi_out(bool on) {
    for (int f = 0; f < NB_FADERS; f++) {
        for (int id : {MIDI_FADER_LEVEL_FIRST + f, MIDI_FADER_LFO_SPEED_FIRST + f}) {
            midi_send_out[id] = on;
            if (on) index_send_midi_out[id] = true;
        }
    }
    return 0;
}

int refresh_all_midi_out_faders() {
    for (int f = 0; f < NB_FADERS; f++) {
        index_send_midi_out[MIDI_FADER_LEVEL_FIRST + f] = true;
        index_send_midi_out[MIDI_FADER_LFO_SPEED_FIRST + f] = true;
    }
    for (int i = 0; i < DAMPER_IDS; i++) {
        index_send_midi_out[MIDI_DAMPER_DECAY_FIRST + i] = true;
        index_send_midi_out[MIDI_DAMPER_DT_FIRST + i] = true;
    }
    index_send_midi_out[MIDI_COLOUR_WHEEL] = true;
    index_send_midi_out[MIDI_TRACKING_DECAY_WHEEL] = true;
    return 0;
}

int load_Fader_state_to_midi_array() {
    const int faders = core_user_define_nb_faders < NB_FADERS ? core_user_define_nb_faders : NB_FADERS;
    for (int f = 0; f < faders; f++) {
        midi_levels[MIDI_FADER_LEVEL_FIRST + f] = Fader[f] / 2;
        midi_levels[MIDI_FADER_LFO_SPEED_FIRST + f] = lfo_speed[f];
    }
    return 0;
}
