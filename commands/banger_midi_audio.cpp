// Banger events that send MIDI (family 2) and drive the four audio players (family 5), with the
// undo of both. The sends go through the MIDI layer's checked send operations and the players
// through their own operations. Context: see commands/banger_actions.h.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "control/midi_out.h"
#include "control/midi_clock.h"
#include "control/midi_wire.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "commands/banger_actions.h"
#include "commands/banger_rows.h"
#include "effects/banger_labels.h"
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

// ---- the MIDI sends: Val 1 is the channel, Val 2 the pitch, each held to its range ----
struct MidiEvent {
    int action;
    int v1, v2;
    int channel, pitch;
};
using ME = MidiEvent;

// The five note and control sends, and their undo: one message each, said as sent.
struct Send {
    int type, velocity;
    const char* text;
};
constexpr Send note_sends[5][2] = {
    {{MIDI_EVENT_KEY_ON, 127, "KEY-ON Ch:%d P:%d V:127"},
     {MIDI_EVENT_KEY_OFF, 127, "BACK:key-on Ch:%d P:%d V:127"}},
    {{MIDI_EVENT_KEY_ON, 0, "KEY-ON Ch:%d P:%d V:0"}, {MIDI_EVENT_KEY_ON, 127, "BACK:key-on Ch:%d P:%d V:0"}},
    {{MIDI_EVENT_KEY_OFF, 127, "KEY-OFF Ch:%d P:%d V:127"},
     {MIDI_EVENT_KEY_ON, 127, "BACK:key-on Ch:%d P:%d V:127"}},
    {{MIDI_EVENT_CTRL_CHANGE, 127, "CTRL-CHANGE Ch:%d P:%d V:127"},
     {MIDI_EVENT_CTRL_CHANGE, 0, "BACK:ctrl-change Ch:%d P:%d V:0"}},
    {{MIDI_EVENT_CTRL_CHANGE, 0, "CTRL-CHANGE Ch:%d P:%d V:0"},
     {MIDI_EVENT_CTRL_CHANGE, 127, "BACK:ctrl-change Ch:%d P:%d V:127"}},
};
void send(const ME& x, const Send& s) {
    note(s.type, x.channel, x.pitch, s.velocity);
    banger_event_text(s.text, x.channel, x.pitch);
}
void note_send(const ME& x) { send(x, note_sends[x.action][0]); }
void back_note_send(const ME& x) {
    const Send& back = note_sends[x.action][1];
    // a key-on's undo is a key-on at 0 where the setup sends those for key-offs
    if (x.action == 0 && cheat_key_off)
        send(x, {MIDI_EVENT_KEY_ON, 0, back.text});
    else
        send(x, back);
}
// a control change on channel N = action - 5: controller Val 1, value Val 2
void control_on_channel(const ME& x) {
    const int on_channel = x.action - 5, controller = data_byte(x.v1);
    note(MIDI_EVENT_CTRL_CHANGE, on_channel, controller, x.pitch);
    banger_event_text("CTRL-CHANGE Ch:%d P:%d V:%d", on_channel, controller, x.pitch);
}
void faders_midi_out(const ME& x) {
    index_global_midi_send_on_faders = x.v2 != 0;
    set_all_faders_midi_out(index_global_midi_send_on_faders);
    do_light_midi_send_on_faders = 1;
    banger_event_text(x.v2 ? "Midi Out on Faders LFos ON" : "Midi Out on Faders LFos OFF");
}
void chaser_tracks_midi_out(const ME& x) {
    const bool on = x.v2 != 0;
    refresh_midi_chasers = on;
    set_refresh_mode_for_chaser(on);
    for (int t = 0; t < NB_CHASER_TRACKS; t++) midi_send_out[MIDI_CHASER_TRACK_LEVEL + t] = on;
    banger_event_text(on ? "Midi Out Chasers Tracks ON" : "Midi Out Chasers Tracks OFF");
}
void resend_all(const ME&) {
    mark_all_midi_feedback();
    banger_event_text("Resend all Midi states !");
}
void clock_on(const ME&) {
    index_midi_clock_on = true;
    banger_event_text("MidiClock ON !");
}
void clock_off(const ME&) {
    index_midi_clock_on = false;
    banger_event_text("MidiClock OFF !");
}
void clock_rate(const ME& x) {
    // A tempo whose period would be under one timer unit is no tempo.
    if (x.v1 <= 0 || TIMER_UNITS_PER_MINUTE_OF_BEATS / (static_cast<int64_t>(x.v1) * CLOCKS_PER_BEAT) < 1)
        return;
    set_midi_clock_tempo(x.v1);
    banger_event_text("MidiClock at RATE %d BPM", midi_BPM);
}
void message_start(const ME&) {
    midi_send_type_message(MIDI_EVENT_START);
    banger_event_text("Midi Msg START");
}
void message_stop(const ME&) {
    midi_send_type_message(MIDI_EVENT_STOP);
    banger_event_text("Midi Msg STOP");
}
void message_continue(const ME&) {
    midi_send_type_message(MIDI_EVENT_CONTINUE);
    banger_event_text("Midi Msg CONTINUE");
}
void program_change(const ME& x) {
    midi_send_program_change(x.channel, static_cast<short>(x.pitch));
    banger_event_text("Midi Prg Change %d CH %d", x.pitch, x.channel);
}

// In the order of the family's labels: the index is the action number.
constexpr BangerRow<MidiEvent> send_midi_rows[] = {
    {note_send, back_note_send},       // Key-On V:127
    {note_send, back_note_send},       // Key-On V:0
    {note_send, back_note_send},       // Key-Off V:127
    {note_send, back_note_send},       // Ctrl-Change V:127
    {note_send, back_note_send},       // Ctrl-Change V:0
    {control_on_channel, no_undo},     // Ctrl-Change Ch:0
    {control_on_channel, no_undo},     // Ctrl-Change Ch:1
    {control_on_channel, no_undo},     // Ctrl-Change Ch:2
    {control_on_channel, no_undo},     // Ctrl-Change Ch:3
    {control_on_channel, no_undo},     // Ctrl-Change Ch:4
    {control_on_channel, no_undo},     // Ctrl-Change Ch:5
    {control_on_channel, no_undo},     // Ctrl-Change Ch:6
    {control_on_channel, no_undo},     // Ctrl-Change Ch:7
    {control_on_channel, no_undo},     // Ctrl-Change Ch:8
    {control_on_channel, no_undo},     // Ctrl-Change Ch:9
    {control_on_channel, no_undo},     // Ctrl-Change Ch:10
    {control_on_channel, no_undo},     // Ctrl-Change Ch:11
    {control_on_channel, no_undo},     // Ctrl-Change Ch:12
    {control_on_channel, no_undo},     // Ctrl-Change Ch:13
    {control_on_channel, no_undo},     // Ctrl-Change Ch:14
    {control_on_channel, no_undo},     // Ctrl-Change Ch:15
    {faders_midi_out, no_undo},        // Set Faders/Sp Out
    {chaser_tracks_midi_out, no_undo}, // Set ChasersTr Out
    {resend_all, no_undo},             // Re-emit ALL Out
    {clock_on, no_undo},               // MidiClock ON
    {clock_off, no_undo},              // MidiClock OFF
    {clock_rate, no_undo},             // MidiClock RATE
    {message_start, no_undo},          // Msg START
    {message_stop, no_undo},           // Msg STOP
    {message_continue, no_undo},       // Msg CONTINUE
    {program_change, no_undo},         // Send Prg Change
};
static_assert(std::size(send_midi_rows) == BANGER_SEND_MIDI_ACTIONS, "one row per MIDI send action");

// the undo sends on the forward event's own channel and pitch, held the same way
void run_send_midi_row(const BangerEventValues& ev, bool back) {
    const MidiEvent x{ev.action, ev.v1, ev.v2, midi_channel(ev.v1), data_byte(ev.v2)};
    run_banger_row(send_midi_rows, ev.action, x, back);
}

} // namespace

void bang_send_midi(const BangerEventValues& ev) { run_send_midi_row(ev, false); }
void bang_back_send_midi(const BangerEventValues& ev) { run_send_midi_row(ev, true); }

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
        if (play)
            audio_open_and_play(p);
        else
            AffectSoundFile(p); // the file's cue points are applied once it is in
    }
    return true;
}

void set_value(int p, AudioSetting which, int v) {
    if (which == AUDIO_VOLUME)
        audio_set_volume(p, v);
    else if (which == AUDIO_PAN)
        audio_set_pan(p, v);
    else
        audio_set_pitch(p, v);
}

// Val 1 is the player.
struct AudioEvent {
    int action;
    int p, n, v2; // player index, its number, Val 2
    bool loaded() const { return player_ignited[p]; }
    bool switch_value() const { return v2 == 0 || v2 == 1; }
};
using AE = AudioEvent;

void clear_player(const AE& x) {
    if (!x.loaded()) return;
    keep_player_state(x.p);
    for (int w = AUDIO_VOLUME; w <= AUDIO_PITCH; w++) set_value(x.p, static_cast<AudioSetting>(w), 64);
    audio_set_repeat(x.p, false);
    audiofile_name[0] = '\0';
    audio_clear_player(x.p);
    player_is_onloop[x.p] = false;
    banger_event_text("Cleared Player %d", x.n);
}
void back_clear_player(const AE& x) { // the cleared file again, with the state it had, once it is in
    const int p = x.p;
    const AudioPlayerState was{
        audio_volume_was[p],        audio_pan_was[p],          audio_pitch_was[p],
        audio_position_was[p],      audio_cue_in_was[p],       audio_cue_out_was[p],
        player_was_playing[p] != 0, player_was_onloop[p] != 0, player_was_onloopCue[p] != 0};
    audio_reopen(p, audiofile_name_was[p], &was);
    banger_event_text("BACK: Reloaded the Cleared Player %d", x.n);
}

void load(const AE& x) {
    if (load_entry(x.p, x.v2, false)) banger_event_text("Affected Audio %d to Player %d", x.v2, x.n);
}
void back_load(const AE& x) {
    audio_reopen(x.p, audiofile_name_was[x.p], nullptr);
    banger_event_text("BACK: Audio %d taken off Player %d", x.v2, x.n);
}

void set_play(const AE& x) {
    if (!x.loaded() || !x.switch_value()) return;
    if (x.v2)
        audio_play(x.p);
    else
        audio_stop(x.p);
    banger_event_text(x.v2 ? "Player %d PLAY" : "Player %d STOP", x.n);
}
void stop_player(const AE& x) {
    audio_stop(x.p);
    player_is_playing[x.p] = false;
    banger_event_text("BACK: Player %d STOP", x.n);
}
void back_set_play(const AE& x) {
    if (!x.loaded()) return;
    if (x.v2 == 1) {
        stop_player(x);
    } else if (x.v2 == 0) {
        audio_play(x.p);
        player_is_playing[x.p] = true;
        banger_event_text("BACK: Player %d PLAY", x.n);
    }
}

void load_and_play(const AE& x) { // plays once the file is in
    if (!load_entry(x.p, x.v2, true)) return;
    if (audiofile_name[0] != '\0')
        banger_event_text("Player %d PLAY", x.n);
    else
        banger_event_text("Affected Audio %d to Player %d", x.v2, x.n);
}
void back_load_and_play(const AE& x) {
    if (x.loaded()) stop_player(x);
    audio_reopen(x.p, audiofile_name_was[x.p], nullptr);
}

void set_loop(const AE& x) {
    if (!x.loaded() || !x.switch_value()) return;
    audio_set_repeat(x.p, x.v2 != 0);
    banger_event_text(x.v2 ? "Player %d Loop ON" : "Player %d Loop OFF", x.n);
}
void back_set_loop(const AE& x) {
    if (!x.loaded() || !x.switch_value()) return;
    audio_set_repeat(x.p, x.v2 == 0);
    banger_event_text(x.v2 ? "BACK: Player %d Loop OFF" : "BACK: Player %d Loop ON", x.n);
}

void seek_to_start(const AE& x) {
    midi_show_flash_seektouch[x.p] = true;
    if (!x.loaded()) return;
    audio_position_was[x.p] = position_of_file_in_player[x.p];
    audio_seek_to_start(x.p);
    banger_event_text("Player %d SeekToZero", x.n);
}
void back_seek_to_start(const AE& x) {
    if (!x.loaded()) return;
    set_player_position(x.p, audio_position_was[x.p]);
    banger_event_text("BACK: Player %d SeekToZero", x.n);
}

// Volume, pan and pitch: 0..127, the value before kept for the undo.
void set_setting(const AE& x, AudioSetting which, int* was, const int* now, const char* text) {
    if (!x.loaded() || x.v2 < 0 || x.v2 > 127) return;
    was[x.p] = now[x.p];
    set_value(x.p, which, x.v2);
    banger_event_text(text, x.n, x.v2);
}
void back_setting(const AE& x, AudioSetting which, const int* was, const char* text) {
    if (!x.loaded() || x.v2 < 0 || x.v2 > 127) return;
    set_value(x.p, which, was[x.p]);
    banger_event_text(text, x.n, std::clamp(was[x.p], 0, 127));
}
void set_volume(const AE& x) {
    set_setting(x, AUDIO_VOLUME, audio_volume_was, player_niveauson, "Player %d SetVolume at %d");
}
void back_volume(const AE& x) {
    back_setting(x, AUDIO_VOLUME, audio_volume_was, "BACK: Player %d SetVolume at %d");
}
void set_pan(const AE& x) { set_setting(x, AUDIO_PAN, audio_pan_was, player_pan, "Player %d SetPan at %d"); }
void back_pan(const AE& x) { back_setting(x, AUDIO_PAN, audio_pan_was, "BACK: Player %d SetPan at %d"); }
void set_pitch(const AE& x) {
    set_setting(x, AUDIO_PITCH, audio_pitch_was, player_pitch, "Player %d SetPitch at %d");
}
void back_pitch(const AE& x) {
    back_setting(x, AUDIO_PITCH, audio_pitch_was, "BACK: Player %d SetPitch at %d");
}

void set_cue(const AE& x) {
    if (!x.loaded() || !x.switch_value()) return;
    audio_set_cue_repeat(x.p, x.v2 != 0);
    banger_event_text(x.v2 ? "Player %d CUE ON" : "Player %d CUE OFF", x.n);
}
void back_set_cue(const AE& x) {
    if (!x.loaded() || !x.switch_value()) return;
    audio_set_cue_repeat(x.p, x.v2 == 0);
    banger_event_text(x.v2 ? "BACK: Player %d CUE OFF" : "BACK: Player %d CUE ON", x.n);
}

void seek_to_cue_in(const AE& x) {
    if (!x.loaded() || x.v2 != 1) return;
    audio_position_was[x.p] = position_of_file_in_player[x.p];
    audio_seek_to_cue_in(x.p);
    banger_event_text("Player %d SeekToCueIn", x.n);
}
void back_seek_to_cue_in(const AE& x) {
    if (!x.loaded() || x.v2 != 1) return;
    set_player_position(x.p, audio_position_was[x.p]);
    banger_event_text("BACK: Player %d SeekToCueIn", x.n);
}

void previous_track(const AE& x) { audio_previous_file(x.p); }
void next_track(const AE& x) { audio_next_file(x.p); }
void autoload(const AE& x) {
    if (!x.switch_value()) return;
    audio_autoload[x.p] = x.v2 != 0;
    banger_event_text(x.v2 ? "Player %d Autoload ON" : "Player %d Autoload OFF", x.n);
}
void autopause(const AE& x) {
    if (x.switch_value()) audio_autopause[x.p] = x.v2 != 0;
}

void player_midi_out(int p, bool on) {
    for (int id : MIDI_AUDIO_IDS) midi_send_out[id + p] = on;
}
void set_midi_out(const AE& x) {
    player_midi_out(x.p, x.v2 != 0);
    if (x.switch_value())
        banger_event_text(x.v2 ? "Player %d SetMidiOut ON" : "Player %d SetMidiOut OFF", x.n);
}
void back_midi_out(const AE& x) {
    const bool on = toggle(x.v2) != 0;
    player_midi_out(x.p, on);
    banger_event_text(on ? "BACK: Player %d SetMidiOut ON" : "BACK: Player %d SetMidiOut OFF", x.n);
}

// In the order of the family's labels: the index is the action number.
constexpr BangerRow<AudioEvent> audio_rows[] = {
    {clear_player, back_clear_player},     // Clear Player
    {load, back_load},                     // Load in Player
    {set_play, back_set_play},             // SetPlay Player
    {load_and_play, back_load_and_play},   // Load & Play
    {set_loop, back_set_loop},             // SetLoop Player
    {seek_to_start, back_seek_to_start},   // Seek Player
    {set_volume, back_volume},             // SetVolume Player
    {set_cue, back_set_cue},               // Set Cue Player
    {seek_to_cue_in, back_seek_to_cue_in}, // Seek to CueIn Pl.
    {set_pan, back_pan},                   // SetPan Player
    {set_pitch, back_pitch},               // SetPitch Player
    {previous_track, no_undo},             // Prev.Tr. Player
    {next_track, no_undo},                 // Next.Tr. Player
    {autoload, no_undo},                   // AutoLoad Player
    {autopause, no_undo},                  // AutoPause Player
    {set_midi_out, back_midi_out},         // SetMidiOut Player
};
static_assert(std::size(audio_rows) == BANGER_AUDIO_ACTIONS, "one row per audio action");

void run_audio_row(const BangerEventValues& ev, bool back) {
    if (ev.v1 < 1 || ev.v1 > NB_AUDIO_PLAYERS) return;
    run_banger_row(audio_rows, ev.action, AudioEvent{ev.action, ev.v1 - 1, ev.v1, ev.v2}, back);
}

} // namespace

void bang_audio(const BangerEventValues& ev) { run_audio_row(ev, false); }
void bang_back_audio(const BangerEventValues& ev) { run_audio_row(ev, true); }
