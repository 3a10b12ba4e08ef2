// The audio players' MIDI controls (616..663, 1800..1824) through do_midi_job, on the fake
// sound device: a table of cases, each with what the player then holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/midi_dispatch.h"
#include "core/tables/control.h"
#include "control/midi_client.h"
#include "media/audio_fixture.h"
#include "core/tables/media.h"

namespace {
// Stands in for the pause of the button actions, so the table runs without waiting.
void no_pause(int) {}

// Adds the MIDI side to the audio folder fixture. The touch flags are cleared because several
// cases expect to find one raised, and a flag left by an earlier test would make them pass
// wrongly.
struct MidiAudioControls : AudioFolder {
    void SetUp() override {
        AudioFolder::SetUp();
        set_midi_pause_hook(no_pause);
        for (int p = 0; p < NB_AUDIO_PLAYERS; p++)
            midi_show_flash_backwardtouch[p] = midi_show_flash_forwardtouch[p] = midi_show_flash_seektouch[p] = false;
    }
    void TearDown() override {
        set_midi_pause_hook(nullptr);
        // The "cue in" case switches cue editing on and nothing later in the table switches it
        // off.
        index_edit_audio = false;
        AudioFolder::TearDown();
    }
    // do_midi_job is given only the id, so the received value has to be in midi_levels before the
    // call.
    static void act(int id, int v) {
        midi_levels[id] = v;
        do_midi_job(id);
    }
};

// The cases share one state and their order matters: the file loaded through 1809 is the one that
// the later position, play, loop and cue cases act on. An id is the first of its family plus the
// player's index, so 616 + 1 is the level of player 2.
TEST_F(MidiAudioControls, ATableOfCases) {
    // The length sets the limits used below. Backward takes 300000 to 200000 and refuses at
    // 100000, forward refuses at 400000 with 41000 frames left, and seek to end lands on 440000.
    entry(5, "five.wav", 441000);
    entry(6, "six.wav", 441000);
    struct Case {
        const char* what;
        // May be null when a case simply goes on from the state the previous one left.
        std::function<void()> set_up;
        int id, v;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"level of an empty player is kept", nullptr, 616 + 1, 90, [] { EXPECT_EQ(player_niveauson[1], 90); }},
        {"pan of an empty player is ignored", nullptr, 620 + 1, 10, [] { EXPECT_EQ(player_pan[1], 64); }},
        {"Loadfile num 5 into player 1", nullptr, 1809, 5,
         [this] {
             settle();
             EXPECT_EQ(audiofile_selected, 5);
             EXPECT_TRUE(player_ignited[0]);
             // Compares the last 8 characters, the length of "five.wav", so the folder in front
             // does not matter.
             EXPECT_EQ(last_path.substr(last_path.size() - 8), "five.wav");
         }},
        {"Loadfile num 0 loads nothing", [this] { last_path.clear(); }, 1809 + 1, 0,
         [this] {
             // The set-up emptied last_path, so any file opened by this case would show there. The
             // selection still becomes 0.
             settle();
             EXPECT_EQ(audiofile_selected, 0);
             EXPECT_FALSE(player_ignited[1]);
             EXPECT_TRUE(last_path.empty());
         }},
        {"pan 0 is used as 1", nullptr, 620, 0, [] { EXPECT_EQ(player_pan[0], 1); }},
        {"pitch 0 is used as 1", nullptr, 624, 0, [] { EXPECT_EQ(player_pitch[0], 1); }},
        {"backward within the first 100000 frames stays", [this] { opened->pos = 100000; }, 640, 127,
         [this] {
             // The touch is flagged even though the position was refused.
             EXPECT_EQ(opened->pos, 100000);
             EXPECT_TRUE(midi_show_flash_backwardtouch[0]);
         }},
        {"backward further on moves", [this] { opened->pos = 300000; }, 640, 127, [this] { EXPECT_EQ(opened->pos, 200000); }},
        {"forward near the end stays, flashing", [this] { opened->pos = 400000; }, 644, 127,
         [this] {
             EXPECT_EQ(opened->pos, 400000);
             EXPECT_TRUE(midi_show_flash_forwardtouch[0]);
         }},
        {"backward of an empty player still flashes", nullptr, 640 + 3, 127, [] { EXPECT_TRUE(midi_show_flash_backwardtouch[3]); }},
        {"play", nullptr, 628, 127, [this] { EXPECT_TRUE(opened->playing); }},
        {"play again stops", nullptr, 628, 0, [this] { EXPECT_FALSE(opened->playing); }},
        {"general loop", nullptr, 636, 127, [this] { EXPECT_TRUE(opened->rep); EXPECT_TRUE(player_is_onloop[0]); }},
        {"cue loop beside the loop", nullptr, 656, 127,
         [] { EXPECT_TRUE(player_is_onloopCue[0] && player_is_onloop[0]); }},
        {"loop off leaves the cue loop on", nullptr, 636, 127,
         [] { EXPECT_TRUE(!player_is_onloop[0] && player_is_onloopCue[0]); }},
        {"cue loop off", nullptr, 656, 127, [] { EXPECT_FALSE(player_is_onloopCue[0]); }},
        {"cue in needs cue editing", [this] { opened->pos = 1234; }, 648, 127,
         [] {
             // With cue editing off the cue point stays at 0, but the touch still flashes. The
             // position 1234 is left in place for the next case, which turns editing on and stores
             // it.
             EXPECT_EQ(player_seek_position[0], 0);
             EXPECT_TRUE(midi_show_flash_cueIntouch[0]);
         }},
        {"cue in", [] { index_edit_audio = true; }, 648, 127, [] { EXPECT_EQ(player_seek_position[0], 1234); }},
        {"seek to end", nullptr, 1821, 127, [this] { EXPECT_EQ(opened->pos, 441000 - 1000); }},
        {"next track asks the 10 Hz tick and goes back to 0", nullptr, 1817, 127,
         [] {
             // The action leaves a request and does not load here. Putting the level back to 0 is
             // part of what is checked.
             EXPECT_TRUE(audio_do_load_midi_next_file[0]);
             EXPECT_EQ(midi_levels[1817], 0);
         }},
        {"previous track of an empty player keeps its value", nullptr, 1813 + 2, 127,
         [] {
             // With no file in player 3 there is no request, and the level is not put back either.
             EXPECT_FALSE(audio_do_load_midi_prev_file[2]);
             EXPECT_EQ(midi_levels[1813 + 2], 127);
         }},
        {"autoload", nullptr, 1800 + 2, 0, [] { EXPECT_TRUE(audio_autoload[2]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", id " + std::to_string(c.id));
        if (c.set_up) c.set_up();
        act(c.id, c.v);
        c.check();
    }
    // No tick runs in this test to take the request, so it is withdrawn by hand.
    audio_do_load_midi_next_file[0] = false;
}
} // namespace
