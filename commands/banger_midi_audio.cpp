// Banger events that send MIDI (family 2) and drive the four audio players (family 5), with the
// undo of both. The sends go through the MIDI layer's checked send operations and the players
// through their own operations. Context: see commands/banger_actions.h.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "control/midi_out.h"
#include "control/midi_clock.h"
#include "control/midi_wire.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "commands/banger_actions.h"
#include "effects/chaser_midi.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "control/midi_feedback.h"

namespace {

constexpr int NOTE_DURATION = 10;
constexpr int64_t TIMER_UNITS_PER_MINUTE_OF_BEATS = 71590860; // 1,193,181 units a second x 60
constexpr int CLOCKS_PER_BEAT = 24;

// Every channel is 0..15 and every data byte 0..127, negatives raised to 0: no data byte can
// carry bit 7, no channel can become another status.
int midi_channel(int v) { return std::clamp(v, 0, 15); }
int data_byte(int v) { return std::clamp(v, 0, 127); }

void note(int type, int channel, int pitch, int velocity) {
    send_my_midi_note(type, channel, pitch, velocity, NOTE_DURATION);
}

} // namespace

void bang_send_midi(const BangerEventValues& ev) {
    const int channel = midi_channel(ev.v1), pitch = data_byte(ev.v2);
    switch (ev.action) {
    case 0:
        note(MIDI_EVENT_KEY_ON, channel, pitch, 127);
        banger_event_text("KEY-ON Ch:%d P:%d V:127", channel, pitch);
        break;
    case 1:
        note(MIDI_EVENT_KEY_ON, channel, pitch, 0);
        banger_event_text("KEY-ON Ch:%d P:%d V:0", channel, pitch);
        break;
    case 2:
        note(MIDI_EVENT_KEY_OFF, channel, pitch, 127);
        banger_event_text("KEY-OFF Ch:%d P:%d V:127", channel, pitch);
        break;
    case 3:
        note(MIDI_EVENT_CTRL_CHANGE, channel, pitch, 127);
        banger_event_text("CTRL-CHANGE Ch:%d P:%d V:127", channel, pitch);
        break;
    case 4:
        note(MIDI_EVENT_CTRL_CHANGE, channel, pitch, 0);
        banger_event_text("CTRL-CHANGE Ch:%d P:%d V:0", channel, pitch);
        break;
    case 21:
        index_global_midi_send_on_faders = ev.v2 != 0;
        set_all_faders_midi_out(index_global_midi_send_on_faders);
        do_light_midi_send_on_faders = 1;
        banger_event_text(ev.v2 ? "Midi Out on Faders LFos ON" : "Midi Out on Faders LFos OFF");
        break;
    case 22: {
        const bool on = ev.v2 != 0;
        refresh_midi_chasers = on;
        set_refresh_mode_for_chaser(on);
        for (int t = 0; t < NB_CHASER_TRACKS; t++) midi_send_out[MIDI_CHASER_TRACK_LEVEL + t] = on;
        banger_event_text(on ? "Midi Out Chasers Tracks ON" : "Midi Out Chasers Tracks OFF");
        break;
    }
    case 23:
        mark_all_midi_feedback();
        banger_event_text("Resend all Midi states !");
        break;
    case 24:
        index_midi_clock_on = true;
        banger_event_text("MidiClock ON !");
        break;
    case 25:
        index_midi_clock_on = false;
        banger_event_text("MidiClock OFF !");
        break;
    case 26: {
        // A tempo whose period would be under one timer unit is no tempo.
        if (ev.v1 <= 0 || TIMER_UNITS_PER_MINUTE_OF_BEATS / (static_cast<int64_t>(ev.v1) * CLOCKS_PER_BEAT) < 1) break;
        set_midi_clock_tempo(ev.v1);
        banger_event_text("MidiClock at RATE %d BPM", midi_BPM);
        break;
    }
    case 27:
        midi_send_type_message(MIDI_EVENT_START);
        banger_event_text("Midi Msg START");
        break;
    case 28:
        midi_send_type_message(MIDI_EVENT_STOP);
        banger_event_text("Midi Msg STOP");
        break;
    case 29:
        midi_send_type_message(MIDI_EVENT_CONTINUE);
        banger_event_text("Midi Msg CONTINUE");
        break;
    case 30:
        midi_send_program_change(channel, static_cast<short>(pitch));
        banger_event_text("Midi Prg Change %d CH %d", pitch, channel);
        break;
    default:
        if (ev.action < 5 || ev.action > 20) break;
        {
            // a control change on channel N = action - 5: controller Val 1, value Val 2
            const int on_channel = ev.action - 5, controller = data_byte(ev.v1);
            note(MIDI_EVENT_CTRL_CHANGE, on_channel, controller, pitch);
            banger_event_text("CTRL-CHANGE Ch:%d P:%d V:%d", on_channel, controller, pitch);
        }
        break;
    }
}

void bang_back_send_midi(const BangerEventValues& ev) {
    // the forward event's own channel and pitch, held the same way
    const int channel = midi_channel(ev.v1), pitch = data_byte(ev.v2);
    switch (ev.action) {
    case 0:
        if (cheat_key_off) note(MIDI_EVENT_KEY_ON, channel, pitch, 0);
        else note(MIDI_EVENT_KEY_OFF, channel, pitch, 127);
        banger_event_text("BACK:key-on Ch:%d P:%d V:127", channel, pitch);
        break;
    case 1:
        note(MIDI_EVENT_KEY_ON, channel, pitch, 127);
        banger_event_text("BACK:key-on Ch:%d P:%d V:0", channel, pitch);
        break;
    case 2:
        note(MIDI_EVENT_KEY_ON, channel, pitch, 127);
        banger_event_text("BACK:key-on Ch:%d P:%d V:127", channel, pitch);
        break;
    case 3:
        note(MIDI_EVENT_CTRL_CHANGE, channel, pitch, 0);
        banger_event_text("BACK:ctrl-change Ch:%d P:%d V:0", channel, pitch);
        break;
    case 4:
        note(MIDI_EVENT_CTRL_CHANGE, channel, pitch, 127);
        banger_event_text("BACK:ctrl-change Ch:%d P:%d V:127", channel, pitch);
        break;
    default: break;
    }
}

// ---- AudioPlayers ----

namespace {

constexpr int MIDI_AUDIO_IDS[3] = {MIDI_AUDIO_VOLUME_FIRST, MIDI_AUDIO_PAN_FIRST, MIDI_AUDIO_PITCH_FIRST};

void copy_name(char* to, const char* from) {
    std::memcpy(to, from, AUDIO_NAME_SIZE - 1);
    to[AUDIO_NAME_SIZE - 1] = '\0';
}

// The player's state before a Clear, for its undo.
void keep_player_state(int p) {
    copy_name(audiofile_name_was[p], sound_files[p]);
    audio_volume_was[p] = player_niveauson[p];
    audio_pan_was[p] = player_pan[p];
    audio_pitch_was[p] = player_pitch[p];
    player_was_playing[p] = player_is_playing[p];
    player_was_onloopCue[p] = player_is_onloopCue[p];
    player_was_onloop[p] = player_is_onloop[p];
    audio_position_was[p] = position_of_file_in_player[p];
    audio_cue_in_was[p] = player_seek_position[p];
    audio_cue_out_was[p] = player_loop_out_position[p];
}

// "Load in Player": true when an entry of the folder list was asked (entry 0 is the empty one).
bool load_entry(int p, int entry, bool play) {
    copy_name(audiofile_name_was[p], sound_files[p]);
    if (entry < 0 || entry >= AUDIO_FOLDER_ENTRIES) return false;
    audiofile_selected = entry;
    copy_name(audiofile_name, list_audio_files[entry]);
    if (audiofile_name[0] != '\0') {
        if (play) audio_open_and_play(p);
        else AffectSoundFile(p); // the file's cue points are applied once it is in
    }
    return true;
}

void set_value(int p, AudioSetting which, int v) {
    if (which == AUDIO_VOLUME) audio_set_volume(p, v);
    else if (which == AUDIO_PAN) audio_set_pan(p, v);
    else audio_set_pitch(p, v);
}

} // namespace

void bang_audio(const BangerEventValues& ev) {
    if (ev.v1 < 1 || ev.v1 > NB_AUDIO_PLAYERS) return;
    const int p = ev.v1 - 1, v2 = ev.v2;
    const bool loaded = player_ignited[p];
    const bool switch_value = v2 == 0 || v2 == 1;
    switch (ev.action) {
    case 0: // Clear Player
        if (!loaded) break;
        keep_player_state(p);
        for (int w = AUDIO_VOLUME; w <= AUDIO_PITCH; w++) set_value(p, static_cast<AudioSetting>(w), 64);
        audio_set_repeat(p, false);
        audiofile_name[0] = '\0';
        audio_clear_player(p);
        player_is_onloop[p] = false;
        banger_event_text("Cleared Player %d", ev.v1);
        break;
    case 1:
        if (load_entry(p, v2, false)) banger_event_text("Affected Audio %d to Player %d", v2, ev.v1);
        break;
    case 3: // Load & Play: plays once the file is in
        if (!load_entry(p, v2, true)) break;
        if (audiofile_name[0] != '\0') banger_event_text("Player %d PLAY", ev.v1);
        else banger_event_text("Affected Audio %d to Player %d", v2, ev.v1);
        break;
    case 2:
        if (!loaded || !switch_value) break;
        if (v2) audio_play(p);
        else audio_stop(p);
        banger_event_text(v2 ? "Player %d PLAY" : "Player %d STOP", ev.v1);
        break;
    case 4:
        if (!loaded || !switch_value) break;
        audio_set_repeat(p, v2 != 0);
        banger_event_text(v2 ? "Player %d Loop ON" : "Player %d Loop OFF", ev.v1);
        break;
    case 5:
        midi_show_flash_seektouch[p] = true;
        if (!loaded) break;
        audio_position_was[p] = position_of_file_in_player[p];
        audio_seek_to_start(p);
        banger_event_text("Player %d SeekToZero", ev.v1);
        break;
    case 6:
        if (!loaded || v2 < 0 || v2 > 127) break;
        audio_volume_was[p] = player_niveauson[p];
        audio_set_volume(p, v2);
        banger_event_text("Player %d SetVolume at %d", ev.v1, v2);
        break;
    case 7:
        if (!loaded || !switch_value) break;
        audio_set_cue_repeat(p, v2 != 0);
        banger_event_text(v2 ? "Player %d CUE ON" : "Player %d CUE OFF", ev.v1);
        break;
    case 8:
        if (!loaded || v2 != 1) break;
        audio_position_was[p] = position_of_file_in_player[p];
        audio_seek_to_cue_in(p);
        banger_event_text("Player %d SeekToCueIn", ev.v1);
        break;
    case 9:
        if (!loaded || v2 < 0 || v2 > 127) break;
        audio_pan_was[p] = player_pan[p];
        audio_set_pan(p, v2);
        banger_event_text("Player %d SetPan at %d", ev.v1, v2);
        break;
    case 10:
        if (!loaded || v2 < 0 || v2 > 127) break;
        audio_pitch_was[p] = player_pitch[p];
        audio_set_pitch(p, v2);
        banger_event_text("Player %d SetPitch at %d", ev.v1, v2);
        break;
    case 11: audio_previous_file(p); break;
    case 12: audio_next_file(p); break;
    case 13:
        if (!switch_value) break;
        audio_autoload[p] = v2 != 0;
        banger_event_text(v2 ? "Player %d Autoload ON" : "Player %d Autoload OFF", ev.v1);
        break;
    case 14:
        if (switch_value) audio_autopause[p] = v2 != 0;
        break;
    case 15:
        for (int id : MIDI_AUDIO_IDS) midi_send_out[id + p] = v2 != 0;
        if (switch_value) banger_event_text(v2 ? "Player %d SetMidiOut ON" : "Player %d SetMidiOut OFF", ev.v1);
        break;
    default: break;
    }
}

void bang_back_audio(const BangerEventValues& ev) {
    if (ev.v1 < 1 || ev.v1 > NB_AUDIO_PLAYERS) return;
    const int p = ev.v1 - 1, v2 = ev.v2;
    const bool loaded = player_ignited[p];
    switch (ev.action) {
    case 0: { // the cleared file again, with the state it had, once it is in
        const AudioPlayerState was{audio_volume_was[p], audio_pan_was[p], audio_pitch_was[p],
                                   audio_position_was[p], audio_cue_in_was[p], audio_cue_out_was[p],
                                   player_was_playing[p] != 0, player_was_onloop[p] != 0, player_was_onloopCue[p] != 0};
        audio_reopen(p, audiofile_name_was[p], &was);
        banger_event_text("BACK: Reloaded the Cleared Player %d", ev.v1);
        break;
    }
    case 1:
        audio_reopen(p, audiofile_name_was[p], nullptr);
        banger_event_text("BACK: Audio %d taken off Player %d", v2, ev.v1);
        break;
    case 2:
        if (!loaded) break;
        if (v2 == 1) {
            audio_stop(p);
            player_is_playing[p] = false;
            banger_event_text("BACK: Player %d STOP", ev.v1);
        } else if (v2 == 0) {
            audio_play(p);
            player_is_playing[p] = true;
            banger_event_text("BACK: Player %d PLAY", ev.v1);
        }
        break;
    case 3:
        if (loaded) {
            audio_stop(p);
            player_is_playing[p] = false;
            banger_event_text("BACK: Player %d STOP", ev.v1);
        }
        audio_reopen(p, audiofile_name_was[p], nullptr);
        break;
    case 4:
        if (!loaded || (v2 != 0 && v2 != 1)) break;
        audio_set_repeat(p, v2 == 0);
        banger_event_text(v2 ? "BACK: Player %d Loop OFF" : "BACK: Player %d Loop ON", ev.v1);
        break;
    case 5:
        if (!loaded) break;
        set_player_position(p, audio_position_was[p]);
        banger_event_text("BACK: Player %d SeekToZero", ev.v1);
        break;
    case 6:
    case 9:
    case 10: {
        if (!loaded || v2 < 0 || v2 > 127) break;
        const AudioSetting which = ev.action == 6 ? AUDIO_VOLUME : ev.action == 9 ? AUDIO_PAN : AUDIO_PITCH;
        const int was = which == AUDIO_VOLUME ? audio_volume_was[p] : which == AUDIO_PAN ? audio_pan_was[p] : audio_pitch_was[p];
        set_value(p, which, was);
        static const char* const texts[3] = {"BACK: Player %d SetVolume at %d", "BACK: Player %d SetPan at %d",
                                             "BACK: Player %d SetPitch at %d"};
        banger_event_text(texts[which], ev.v1, std::clamp(was, 0, 127));
        break;
    }
    case 7:
        if (!loaded || (v2 != 0 && v2 != 1)) break;
        audio_set_cue_repeat(p, v2 == 0);
        banger_event_text(v2 ? "BACK: Player %d CUE OFF" : "BACK: Player %d CUE ON", ev.v1);
        break;
    case 8:
        if (!loaded || v2 != 1) break;
        set_player_position(p, audio_position_was[p]);
        banger_event_text("BACK: Player %d SeekToCueIn", ev.v1);
        break;
    case 15: {
        const bool on = toggle(v2) != 0;
        for (int id : MIDI_AUDIO_IDS) midi_send_out[id + p] = on;
        banger_event_text(on ? "BACK: Player %d SetMidiOut ON" : "BACK: Player %d SetMidiOut OFF", ev.v1);
        break;
    }
    default: break;
    }
}
