// Banger events that send MIDI, through a recording of what leaves, and that drive the audio
// players, on the fake sound device and on OpenAL Soft's silent one; with the undo of both.
#include "effects/banger_fixture.h"

#include "core/tables/control.h"
#include "core/wait.h"
#include "media/audio.h"
#include "media/audio_fixture.h"
#include "core/tables/media.h"
#include "commands/banger_event.h"

#include <sndfile.h>

#include <cmath>

namespace {
// Family numbers for set_event() and run_cases(). The same action number means something else in
// each family.
constexpr int SEND_MIDI = 2, AUDIO = 5;

// Gives the braced list a definite type, so that a row can state its expected messages in place. A
// row that expects silence uses plain empty braces.
std::vector<MidiBytes> midi(std::initializer_list<MidiBytes> list) { return list; }
} // namespace

// Channels are held to 0..15 and data to 0..127, and the text shows the held values. Channel 20
// becomes 15, so the first byte is 0x90 + 15 = 0x9F; channel -2 becomes 0 and gives 0x90.
TEST_F(BangerEvents, SendMidiHoldsEveryByteInRange) {
    struct Case {
        const char* name;
        // What the two values mean depends on the action. For the key and the first two control
        // change actions they are channel and pitch or controller. From 5 to 20 the channel is the
        // action minus 5, so action 8 sends on channel 3, and the values are controller and level.
        // Action 30 takes channel and program.
        int action, v1, v2;
        // The complete output in order, so a surplus message fails the case just as a missing one
        // does.
        std::vector<MidiBytes> sent;
        const char* text;
    };
    const Case cases[] = {
        {"key on", 0, 3, 60, midi({midi_bytes(0x93, 60, 127)}), "KEY-ON Ch:3 P:60 V:127"},
        {"channel 20 is 15", 0, 20, 60, midi({midi_bytes(0x9F, 60, 127)}), "KEY-ON Ch:15 P:60 V:127"},
        {"negatives are 0", 0, -2, -7, midi({midi_bytes(0x90, 0, 127)}), "KEY-ON Ch:0 P:0 V:127"},
        {"pitch 200 is 127", 1, 3, 200, midi({midi_bytes(0x93, 127, 0)}), "KEY-ON Ch:3 P:127 V:0"},
        {"key off", 2, 3, 60, midi({midi_bytes(0x83, 60, 127)}), "KEY-OFF Ch:3 P:60 V:127"},
        {"control change 127", 3, 3, 60, midi({midi_bytes(0xB3, 60, 127)}), "CTRL-CHANGE Ch:3 P:60 V:127"},
        {"control change 0", 4, 3, 60, midi({midi_bytes(0xB3, 60, 0)}), "CTRL-CHANGE Ch:3 P:60 V:0"},
        {"Ch:3 controller 20", 8, 20, 100, midi({midi_bytes(0xB3, 20, 100)}), "CTRL-CHANGE Ch:3 P:20 V:100"},
        {"Ch:0 controller 200, value -5", 5, 200, -5, midi({midi_bytes(0xB0, 127, 0)}), "CTRL-CHANGE Ch:0 P:127 V:0"},
        {"Ch:15", 20, 1, 2, midi({midi_bytes(0xBF, 1, 2)}), "CTRL-CHANGE Ch:15 P:1 V:2"},
        {"start", 27, 0, 0, midi({midi_bytes(0xFA)}), "Midi Msg START"},
        {"stop", 28, 0, 0, midi({midi_bytes(0xFC)}), "Midi Msg STOP"},
        {"continue", 29, 0, 0, midi({midi_bytes(0xFB)}), "Midi Msg CONTINUE"},
        {"program change", 30, 2, 9, midi({midi_bytes(0xC2, 9)}), "Midi Prg Change 9 CH 2"},
        {"program change on channel 99", 30, 99, 999, midi({midi_bytes(0xCF, 127)}), "Midi Prg Change 127 CH 15"},
        {"action 31 has no row", 31, 3, 60, {}, PREVIOUS_EVENT_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also empties the recording, so a case is compared with its own messages only.
        fresh_console();
        set_event(SEND_MIDI, c.action, c.v1, c.v2);
        Bang_event(0, 0);
        EXPECT_EQ(sent_midi(), c.sent);
        EXPECT_STREQ(string_event, c.text);
        // The check starts at byte 1 because byte 0 is the status, whose top bit is set. A data
        // byte of 0x80 or more would be taken by the receiver as the start of another message.
        for (const MidiBytes& m : sent_midi())
            for (int i = 1; i < m.size; i++) EXPECT_LT(m.bytes[i], 0x80) << "a data byte";
    }
}

TEST_F(BangerEvents, SendMidiSettingsAndClock) {
    // MIDI clock runs at 24 pulses a beat, so tempo 120 gives 71590860 / 2880 = 24857 timer units
    // in whole numbers. At 3,000,000 the divisor is 72,000,000 and the result would be 0, so that
    // tempo is refused and 90 stays, while 10000 is merely held at 6000. The output rows check
    // both ends of their ranges, such as 1023 and 1046.
    run_cases(SEND_MIDI, {
        {"faders' MIDI out", 21, 0, 1, [] {},
         [] { EXPECT_TRUE(midi_send_out[0]); EXPECT_TRUE(midi_send_out[196 + 47]); EXPECT_TRUE(index_global_midi_send_on_faders); },
         "Midi Out on Faders LFos ON"},
        {"chaser tracks' MIDI out", 22, 0, 1, [] {},
         [] { EXPECT_TRUE(midi_send_out[1023]); EXPECT_TRUE(midi_send_out[1046]); EXPECT_TRUE(refresh_midi_chasers); },
         "Midi Out Chasers Tracks ON"},
        {"chaser tracks' MIDI out off", 22, 0, 0, [] { midi_send_out[1030] = true; },
         [] { EXPECT_FALSE(midi_send_out[1030]); EXPECT_FALSE(refresh_midi_chasers); }, "Midi Out Chasers Tracks OFF"},
        {"re-emit", 23, 0, 0, [] {}, [] { EXPECT_TRUE(index_send_midi_out[0]); EXPECT_TRUE(index_send_midi_out[3071]); },
         "Resend all Midi states !"},
        {"clock on", 24, 0, 0, [] {}, [] { EXPECT_TRUE(index_midi_clock_on); }, "MidiClock ON !"},
        {"clock off", 25, 0, 0, [] { index_midi_clock_on = true; }, [] { EXPECT_FALSE(index_midi_clock_on); },
         "MidiClock OFF !"},
        {"tempo 120", 26, 120, 0, [] {},
         [] { EXPECT_EQ(midi_BPM, 120); EXPECT_EQ(ticker_midi_clock_rate, 71590860 / (120 * 24)); },
         "MidiClock at RATE 120 BPM"},
        {"tempo 0", 26, 0, 0, [] { midi_BPM = 90; }, [] { EXPECT_EQ(midi_BPM, 90); }, nullptr},
        {"tempo -40", 26, -40, 0, [] { midi_BPM = 90; }, [] { EXPECT_EQ(midi_BPM, 90); }, nullptr},
        {"a tempo under one timer unit a clock", 26, 3'000'000, 0, [] { midi_BPM = 90; },
         [] { EXPECT_EQ(midi_BPM, 90); EXPECT_GT(ticker_midi_clock_rate, 0); }, nullptr},
        {"tempo 10000 is held at 6000", 26, 10000, 0, [] {}, [] { EXPECT_EQ(midi_BPM, 6000); },
         "MidiClock at RATE 6000 BPM"},
    });
    // The rows change the tempo and the clock, which are globals, so both are put back for the
    // tests that follow.
    midi_BPM = 120;
    index_midi_clock_on = false;
}

// A key-on is undone by a key-off, and a control change by the same controller with the opposite
// level, 0 for 127 and 127 for 0.
TEST_F(BangerEvents, SendMidiUndo) {
    struct Case {
        int action;
        // With this set, the undo of a key-on sends another key-on with velocity 0, which MIDI
        // receivers treat as a release: 0x93, 60, 0 in place of 0x83, 60, 127.
        bool cheat;
        std::vector<MidiBytes> sent;
        const char* text;
    };
    const Case cases[] = {
        {0, false, midi({midi_bytes(0x83, 60, 127)}), "BACK:key-on Ch:3 P:60 V:127"},
        {0, true, midi({midi_bytes(0x93, 60, 0)}), "BACK:key-on Ch:3 P:60 V:127"},
        {1, false, midi({midi_bytes(0x93, 60, 127)}), "BACK:key-on Ch:3 P:60 V:0"},
        {2, false, midi({midi_bytes(0x93, 60, 127)}), "BACK:key-on Ch:3 P:60 V:127"},
        {3, false, midi({midi_bytes(0xB3, 60, 0)}), "BACK:ctrl-change Ch:3 P:60 V:0"},
        {4, false, midi({midi_bytes(0xB3, 60, 127)}), "BACK:ctrl-change Ch:3 P:60 V:127"},
        {8, false, {}, PREVIOUS_EVENT_TEXT}, // the per-channel control changes have no undo
        {27, false, {}, PREVIOUS_EVENT_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        fresh_console();
        cheat_key_off = c.cheat;
        set_event(SEND_MIDI, c.action, 3, 60);
        // No event is fired beforehand: the undo is worked out from the values of the event itself
        // and needs no record of what was sent.
        Bang_event_back(0, 0);
        EXPECT_EQ(sent_midi(), c.sent);
        EXPECT_STREQ(string_event, c.text);
    }
    cheat_key_off = false;
}

// ---- Audio players ----

namespace {
// Plays the events on the fake device. The list holds two files, and a load event names one of
// them by its position in Val 2.
class BangerAudio : public AudioFolder {
protected:
    // Built with the fixture, before SetUp() runs, so it holds the values from before the test
    // touched anything.
    StartValues at_start;
    void SetUp() override {
        fresh_banger_console();
        AudioFolder::SetUp();
        entry(1, "one.wav", 100000);
        entry(2, "two.wav", 200000);
    }
    void TearDown() override {
        AudioFolder::TearDown();
        for (bool& out : midi_send_out) out = false;
        // Restored last, so that nothing done by the steps above remains in the restored values.
        at_start.restore();
    }
    // Settling before the return lets a test check a loaded file on the very next line. undo()
    // does the same for the opposite direction.
    void fire(int action, int v1, int v2) {
        set_event(AUDIO, action, v1, v2);
        Bang_event(0, 0);
        settle();
    }
    void undo(int action, int v1, int v2) {
        set_event(AUDIO, action, v1, v2);
        Bang_event_back(0, 0);
        settle();
    }
    // One pass of the sound engine. The tests call it after moving a stream, so that the players
    // know the new position before an event records it.
    void tick() { sound_core_processing(); }
};
} // namespace

// One player goes through a whole session, and each step relies on those before it: the volume,
// pan, loop and position set along the way are what the undo of the clear must bring back.
TEST_F(BangerAudio, PlayerEventsAndTheUndoOfAClear) {
    fire(1, 1, 1);
    ASSERT_TRUE(player_ignited[0]);
    EXPECT_STREQ(sound_files[0], "one.wav");
    EXPECT_STREQ(string_event, "Affected Audio 1 to Player 1");
    EXPECT_STREQ(audiofile_name_was[0], "");
    // Kept because opened points to the latest stream, and the reload further down opens another
    // one.
    FakeStream* one = opened;

    fire(6, 1, 100);
    EXPECT_EQ(player_niveauson[0], 100);
    EXPECT_EQ(audio_volume_was[0], 127);
    EXPECT_FLOAT_EQ(one->vol, 100 / 127.0f);
    EXPECT_EQ(midi_levels[616], 100);
    EXPECT_STREQ(string_event, "Player 1 SetVolume at 100");
    fire(9, 1, 1);
    // Pan 64 is the centre, and 1 gives (1 - 64) / 63 = -1, fully to the left.
    EXPECT_FLOAT_EQ(one->pan_, (1 - 64) / 63.0f);
    fire(10, 1, 128); // out of 0..127
    EXPECT_EQ(player_pitch[0], 64);
    fire(2, 1, 1);
    EXPECT_TRUE(one->playing);
    EXPECT_STREQ(string_event, "Player 1 PLAY");
    fire(4, 1, 1);
    EXPECT_TRUE(one->rep);
    EXPECT_TRUE(player_is_onloop[0]);
    fire(7, 1, 1);
    EXPECT_TRUE(player_is_onloopCue[0]);
    EXPECT_STREQ(string_event, "Player 1 CUE ON");
    fire(7, 1, 0);
    EXPECT_FALSE(player_is_onloopCue[0]);
    EXPECT_TRUE(player_is_onloop[0]) << "the cue loop has its own flag";

    one->advance(5000);
    tick();
    // The seek records the position it leaves, 5000, and its undo returns there. The lit flag is
    // for the controller display.
    fire(5, 1, 0);
    EXPECT_EQ(one->pos, 0);
    EXPECT_EQ(audio_position_was[0], 5000);
    EXPECT_TRUE(midi_show_flash_seektouch[0]);
    undo(5, 1, 0);
    EXPECT_EQ(one->pos, 5000);
    EXPECT_STREQ(string_event, "BACK: Player 1 SeekToZero");

    // Adds to the 5000 restored by the undo, which makes the 8000 expected after the reload.
    one->advance(3000);
    tick();
    fire(0, 1, 0);
    EXPECT_FALSE(player_ignited[0]);
    EXPECT_EQ(player_niveauson[0], 64);
    EXPECT_EQ(midi_levels[620], 64);
    EXPECT_FALSE(player_is_onloop[0]);
    EXPECT_STREQ(string_event, "Cleared Player 1");
    EXPECT_STREQ(audiofile_name_was[0], "one.wav");

    // The clear has released the stream, so its undo loads the file again by its remembered name
    // and then sets volume, pan, position, loop and playing on the new stream.
    undo(0, 1, 0);
    ASSERT_TRUE(player_ignited[0]);
    FakeStream* again = opened;
    EXPECT_STREQ(sound_files[0], "one.wav");
    EXPECT_EQ(player_niveauson[0], 100);
    EXPECT_EQ(player_pan[0], 1);
    EXPECT_EQ(again->pos, 8000);
    EXPECT_TRUE(again->playing);
    EXPECT_TRUE(again->rep);
    EXPECT_TRUE(player_is_onloop[0]);
    EXPECT_STREQ(string_event, "BACK: Reloaded the Cleared Player 1");
}

TEST_F(BangerAudio, EventsOnAnEmptyPlayerOrNoPlayer) {
    // The load actions are left out because they fill an empty player, and the seek is tried
    // separately below because it has a visible effect even without a file.
    for (int action : {0, 2, 4, 6, 7, 8, 9, 10}) {
        std::snprintf(string_event, sizeof string_event, "before");
        fire(action, 2, 1);
        EXPECT_STREQ(string_event, "before") << action;
    }
    EXPECT_EQ(player_niveauson[1], 127);
    fire(5, 2, 0);
    EXPECT_TRUE(midi_show_flash_seektouch[1]) << "the seek light, file or not";
    EXPECT_STREQ(string_event, "before");
    // There is no player 5. The last one, index 3, is checked because a number held to the range
    // would have loaded the file there.
    fire(1, 5, 1);
    EXPECT_FALSE(player_ignited[3]);
    fire(1, 2, 128);
    EXPECT_FALSE(player_ignited[1]);
    EXPECT_STREQ(string_event, "before");
}

TEST_F(BangerAudio, LoadAndPlayThenItsUndo) {
    fire(3, 2, 2);
    ASSERT_TRUE(player_ignited[1]);
    EXPECT_TRUE(opened->playing) << "played once the file is in";
    EXPECT_STREQ(string_event, "Player 2 PLAY");
    // The undo returns to what the player held before the load, here nothing, so it empties the
    // player and does not merely stop it. After the two loads below, it goes back to the first
    // file.
    undo(3, 2, 2);
    EXPECT_FALSE(player_ignited[1]) << "the player held nothing before";
    EXPECT_STREQ(string_event, "BACK: Player 2 STOP");

    fire(1, 2, 1);
    fire(1, 2, 2);
    EXPECT_STREQ(sound_files[1], "two.wav");
    undo(1, 2, 2);
    EXPECT_STREQ(sound_files[1], "one.wav");
    EXPECT_TRUE(player_ignited[1]);
}

TEST_F(BangerAudio, MidiOutAutoloadAndTheTrackList) {
    fire(15, 3, 1);
    // Each player has three outputs, four places apart: volume from 616, pan from 620 and a third
    // from 624. Player 3 adds 2 to each.
    EXPECT_TRUE(midi_send_out[618] && midi_send_out[622] && midi_send_out[626]);
    EXPECT_STREQ(string_event, "Player 3 SetMidiOut ON");
    undo(15, 3, 1);
    EXPECT_FALSE(midi_send_out[618] || midi_send_out[622] || midi_send_out[626]);
    EXPECT_STREQ(string_event, "BACK: Player 3 SetMidiOut OFF");
    fire(13, 3, 1);
    EXPECT_TRUE(audio_autoload[2]);
    EXPECT_STREQ(string_event, "Player 3 Autoload ON");
    fire(14, 3, 1);
    EXPECT_TRUE(audio_autopause[2]);
    // With no track chosen yet, next begins at entry 1. The name changes even though nothing is
    // loaded.
    fire(12, 3, 0); // next track, file or not
    EXPECT_STREQ(sound_files[2], "one.wav");
    fire(12, 3, 0);
    EXPECT_STREQ(sound_files[2], "two.wav");
    fire(11, 3, 0);
    EXPECT_STREQ(sound_files[2], "one.wav");
}

// ---- The same events on OpenAL Soft's silent device, whose clock runs in real time ----

namespace {
// OpenAL Soft reads its configuration at its first call: set before any test runs.
[[maybe_unused]] const bool silent_device = [] {
    // The final 1 replaces a value already in the environment, so a machine with a sound card uses
    // the silent device too.
    setenv("ALSOFT_DRIVERS", "null", 1);
    return true;
}();

class BangerOpenAL : public BangerAudio {
protected:
    void SetUp() override {
        BangerAudio::SetUp();
        // Opened after the base setup, so that the real sound library takes over from the fake
        // device.
        InitSound();
        ASSERT_STRNE(audio_device_name, "") << string_Last_Order;
        // Four seconds of sound, longer than the test plays, so the file does not reach its end
        // during the checks.
        std::vector<float> tone(44100 * 4);
        for (size_t i = 0; i < tone.size(); i++) tone[i] = 0.3f * (float)std::sin(2 * M_PI * 440.0 * i / 44100);
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open((folder() + "/tone.wav").c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        // The count is in frames. It equals the number of samples only because the file has one
        // channel.
        sf_writef_float(f, tone.data(), (sf_count_t)tone.size());
        sf_close(f);
        std::snprintf(list_audio_files[3], AUDIO_NAME_SIZE, "tone.wav");
    }
    void TearDown() override {
        // The device is closed before the folder and the saved values are dealt with, the reverse
        // of the setup.
        CloseSound();
        BangerAudio::TearDown();
    }
};
} // namespace

TEST_F(BangerOpenAL, LoadPlayClearAndItsUndo) {
    fire(3, 1, 3); // Load & Play entry 3
    ASSERT_TRUE(player_ignited[0]) << string_Last_Order;
    // The silent device follows the real clock: 300 ms is about 13230 frames. The check asks for
    // just over 4410, which leaves room for a slow start.
    wait_ms(300);
    tick();
    EXPECT_TRUE(player_is_playing[0]);
    const int played = position_of_file_in_player[0];
    EXPECT_GT(played, 44100 / 10) << "the file plays";
    fire(6, 1, 64);
    tick();
    EXPECT_NEAR(show_player_niveauson[0], 64 / 127.0f, 0.01f);
    fire(4, 1, 1);

    fire(0, 1, 0); // Clear
    EXPECT_FALSE(player_ignited[0]);
    const int kept = audio_position_was[0];
    EXPECT_GE(kept, played);
    undo(0, 1, 0);
    ASSERT_TRUE(player_ignited[0]);
    tick();
    EXPECT_TRUE(player_is_playing[0]) << "it plays again";
    // The position can only be bounded, since playback goes on between the reload and the reading.
    // It must be at or after the kept point and less than one second, 44100 frames, beyond it.
    EXPECT_GE(position_of_file_in_player[0], kept) << "from where it was cleared";
    EXPECT_LT(position_of_file_in_player[0], kept + 44100);
    EXPECT_NEAR(show_player_niveauson[0], 64 / 127.0f, 0.01f);
    EXPECT_TRUE(player_is_onloop[0]);
}
