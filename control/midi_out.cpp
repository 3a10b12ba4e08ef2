// The send operations, MIDI feedback (pending control values sent once per engine tick) and
// the tables that mark fader and cue-list feedback. Sends come from the engine tick, the MIDI
// thread (thru, actions) and the windows; control/midi_client.cpp serialises them.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/tables/channels.h"
#include "control/midi_out.h"
#include "control/midi_feedback.h"
#include "core/tables/control.h"
#include "control/midi_client.h"
#include "core/tables/faders.h"

namespace {
constexpr int DAMPER_IDS = 48;
} // namespace

namespace {
int duration_ms(int d) { return std::clamp(d, 0, 65535); } // a 16-bit duration
} // namespace

// A Note (type 0) is its Note On, then its Note Off once the duration is over.
int send_immidiateley_my_midi_cc(int type, int channel, int pitch, int value) {
    if (midi_send_event(type, channel, pitch, value) && type == MIDI_EVENT_NOTE)
        midi_send_event(MIDI_EVENT_KEY_OFF, channel, pitch, 0);
    return 0;
}

int send_my_midi_note(int type, int channel, int pitch, int velocity, int duration) {
    if (midi_send_event(type, channel, pitch, velocity) && type == MIDI_EVENT_NOTE)
        midi_send_event_at(MIDI_EVENT_KEY_OFF, channel, pitch, 0, duration_ms(duration));
    return 0;
}

int send_my_midi_note_delayed(int type, int channel, int pitch, int velocity, int duration, int delay_ms) {
    const int delay = std::clamp(delay_ms, 0, 65535);
    if (midi_send_event_at(type, channel, pitch, velocity, delay) && type == MIDI_EVENT_NOTE)
        midi_send_event_at(MIDI_EVENT_KEY_OFF, channel, pitch, 0, delay + duration_ms(duration));
    return 0;
}

int midi_send_program_change(int channel, short program) {
    midi_send_event(MIDI_EVENT_PROG_CHANGE, channel, program, 0);
    return 0;
}

// Only the real-time messages carry nothing but their type.
int midi_send_type_message(int type) {
    if (type >= MIDI_EVENT_CLOCK && type <= MIDI_EVENT_STOP) midi_send_event(type, 0, 0, 0);
    return 0;
}

namespace {
// Eight controls at a time: a block with no control on, or none pending, is passed over in one
// test; on most shows that is nearly every block.
bool block_pending(int block) {
    uint64_t on, pending;
    std::memcpy(&on, midi_send_out + block, sizeof on);
    std::memcpy(&pending, index_send_midi_out + block, sizeof pending);
    return on != 0 && pending != 0;
}

void send_pending_from(int first_block) {
    const MidiSendRun run; // one hold of the send lock for the tick's feedback
    for (int block = first_block; block < NB_MIDI_CONTROLS; block += 8) {
        if (!block_pending(block)) continue;
        for (int id = block; id < block + 8; id++) {
            if (!midi_send_out[id] || !index_send_midi_out[id]) continue;
            const int type = miditable[0][id], channel = miditable[1][id], pitch = miditable[2][id];
            // Unassigned (999), a channel past 15 or a value that is no data byte: refused, kept
            // pending until the control is assigned to something that can go out.
            if (!midi_bytes_for(type, channel, pitch, midi_levels[id])) continue;
            send_immidiateley_my_midi_cc(type, channel, pitch, midi_levels[id]);
            index_send_midi_out[id] = false;
        }
    }
}
} // namespace

int emit_midi_out() {
    static_assert(NB_MIDI_CONTROLS % 8 == 0 && sizeof(bool) == 1);
    for (int block = 0; block < NB_MIDI_CONTROLS; block += 8)
        if (block_pending(block)) {
            send_pending_from(block);
            break;
        }
    return 0;
}

int ventilation_midi_sur_crossfade() {
    if (index_get_back_faders_need_to_be_done) return 0;
    set_midi_level(MIDI_STAGE_MASTER, niveauX1 / 2);
    set_midi_level(MIDI_PRESET_MASTER, 127 - niveauX2 / 2);
    set_midi_level(MIDI_CUELIST_SPEED, crossfade_speed);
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
        set_midi_level(MIDI_FADER_LEVEL_FIRST + f, Fader[f] / 2);
        set_midi_level(MIDI_FADER_LFO_SPEED_FIRST + f, lfo_speed[f]);
    }
    return 0;
}
