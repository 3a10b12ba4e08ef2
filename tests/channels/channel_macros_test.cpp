/*
 * Runs the channel macros one pass at a time: a test arms a macro in the global tables, writes a
 * level into MergerArray, calls do_channels_macro and reads what changed. A pass compares each
 * level with the one it remembered from the pass before, so results depend on the order of levels
 * and not just on the last one. Whether a macro fired is read from string_Last_Order, which must
 * be emptied before the pass. Other tests type into the numeric entry and call channel_macro_edit
 * directly. The audio tests put a fake device behind the players and look at the stream it opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "channels/channel_macros.h"
#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "media/audio.h"
#include "media/fake_sound.h"
#include "core/tables/media.h"
#include "core/status.h"
#include "core/typed_entry.h"

namespace {

// The tables are globals shared by the whole test program, so SetUp is what isolates one test from
// the next. Tests with a table of cases also call it themselves, to start each row with no macros
// and with remembered levels back at 255.
class ChannelMacros : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_channel_views_tables();
        std::memset(MergerArray, 0, sizeof MergerArray);
        std::memset(bufferSaisie, 0, sizeof bufferSaisie);
        reset_temp_state_for_channel_macros_launch();
        dmx_view = 0;
        reset_numeric_entry();
    }
    void TearDown() override { dmx_view = 0; }

    // Macro slots count from 0. The first value is a threshold for comparing triggers, but a
    // follow trigger writing to the stage reads it as the target channel; tests overwrite it after
    // this call when they need that. The second value is the action's argument.
    static void set_macro(int ch, int i, int reaction, int threshold, int action, int arg) {
        macro_channel_on[ch][i] = true;
        channel_macro_reaction[ch][i] = reaction;
        channel_macro_val[ch][i][0] = threshold;
        channel_macro_action[ch][i] = action;
        channel_macro_val[ch][i][1] = arg;
    }

    // One evaluation with the channel at a level; true when a macro of it fired.
    static bool tick_with(int ch, int level) {
        // Emptied first so that a text found after the pass can only come from that pass. The
        // result says that something fired, not which macro or how many.
        string_Last_Order[0] = '\0';
        MergerArray[ch] = (uint8_t)level;
        do_channels_macro();
        return string_Last_Order[0] != '\0';
    }
};

// Players given a file of the fake sound device; the device and the program folder go with it.
struct LoadedPlayers {
    std::map<std::string, std::pair<int, int>> files{{"m.wav", {400000, 44100}}};
    FakeStream* opened = nullptr;
    // Member initialisers run before the constructor body, so this copies the real program folder
    // before strcpy replaces it.
    std::string folder = mondirectory;
    LoadedPlayers() {
        auto d = std::make_unique<FakeDevice>();
        d->files = &files;
        // The device keeps pointers to files and opened, so both must outlive it.
        d->last_opened = &opened;
        audio_use_device(std::move(d));
        std::strcpy(mondirectory, "/nonexistent/");
    }
    ~LoadedPlayers() {
        // The device is replaced while files and opened still exist; members are destroyed only
        // after this body ends.
        audio_use_device(nullptr);
        std::snprintf(mondirectory, sizeof mondirectory, "%s", folder.c_str());
    }
    // The player index counts from 0 while a macro's argument counts from 1: load(1) prepares the
    // player that argument 2 addresses. The wait comes before the return because opened is filled
    // in by the device when the file is opened.
    FakeStream& load(int p) {
        std::strcpy(audiofile_name, "m.wav");
        AffectSoundFile(p);
        EXPECT_TRUE(audio_wait_for_opens(10000));
        return *opened;
    }
};

void type(const char* text) {
    reset_numeric_entry();
    for (const char* p = text; *p; p++)
        numeric[numeric_postext++] = *p;
}

} // namespace

TEST_F(ChannelMacros, FireOnAChangeOnlyWhileTheConditionHolds) {
    // Each level is one pass. With trigger 1 and threshold 128, 100 is too low, 130 and 140 fire,
    // the second 140 is no change, and 127 is a change that fails the condition.
    struct Case {
        int reaction, threshold;
        std::vector<int> levels;
        std::vector<bool> fired;
    } cases[] = {
        {1, 128, {100, 130, 140, 140, 127}, {false, true, true, false, false}},
        {2, 128, {128, 129, 129, 200}, {false, true, false, true}},
        {3, 50, {50, 50, 51, 50}, {true, false, false, true}},
        {4, 50, {50, 51, 52, 52, 50}, {false, true, true, false, false}},
        {5, 10, {10, 11, 9, 9}, {true, false, true, false}},
        {6, 10, {10, 9, 9, 8, 200}, {false, true, false, true, false}},
        {7, 0, {255, 254, 254, 0}, {false, true, false, true}},
        {8, 0, {3, 3, 4}, {true, false, true}},
        {0, 0, {1, 2, 3}, {false, false, false}},
        {99, 0, {1, 2}, {false, false}}, // a trigger code from nowhere never fires
    };
    for (auto& c : cases) {
        // Without this the first level of a row would be compared with the last level of the row
        // before.
        SetUp();
        set_macro(20, 1, c.reaction, c.threshold, MACRO_DO_NONE, 0);
        for (size_t n = 0; n < c.levels.size(); n++)
            EXPECT_EQ(tick_with(20, c.levels[n]), c.fired[n]) << "trigger " << c.reaction << " step " << n;
    }
    SetUp();
    set_macro(20, 1, MACRO_TRIGGER_AT_LEAST, 0, MACRO_DO_NONE, 0);
    EXPECT_TRUE(tick_with(20, 30));
    // Slot 1 is shown as macro 2, since the text counts from 1.
    EXPECT_STREQ(string_Last_Order, "Channel 20: Macro 2 !");
}

TEST_F(ChannelMacros, DisabledMacrosAndTheCalculationPause) {
    set_macro(3, 0, MACRO_TRIGGER_FOLLOW, 0, MACRO_DO_NONE, 0);
    macro_channel_on[3][0] = false;
    EXPECT_FALSE(tick_with(3, 40));
    macro_channel_on[3][0] = true;
    // The pass at 40 with the macro off still remembered 40, so switching the macro on does not
    // fire it late; it takes 41 to do so.
    EXPECT_FALSE(tick_with(3, 40)) << "the level was taken even while the macro was off";
    EXPECT_TRUE(tick_with(3, 41));
}

TEST_F(ChannelMacros, FollowActionsWriteTheStageAndTheFaders) {
    struct Case {
        int reaction, action, arg, level;
        // Expected values, where -1 means not checked. Inversion comes after scaling: level 200 at
        // 50 % gives 100, inverted 255 - 100 = 155. LFO speed runs to 127: 201 / 255 * 127 is cut
        // to 100, inverted 27.
        int stage, dock, lfo;
    } cases[] = {
        {7, 17, 50, 200, 100, -1, -1}, {8, 17, 50, 200, 155, -1, -1}, {7, 17, 100, 250, 250, -1, -1},
        {8, 17, 100, 250, 5, -1, -1},  {7, 17, 101, 200, 0, -1, -1}, // argument out of range: nothing
        {1, 17, 50, 200, 0, -1, -1}, // a comparing trigger fires but changes nothing
        {7, 16, 3, 99, -1, 99, -1},    {8, 16, 3, 99, -1, 156, -1},   {7, 16, 49, 99, -1, 0, -1},
        {7, 15, 2, 201, -1, -1, 100},  {8, 15, 2, 201, -1, -1, 27},
    };
    for (auto c : cases) {
        SetUp();
        std::memset(FaderDockContains, 0, sizeof FaderDockContains);
        // The fader action writes into the dock its fader is using, so argument 3 must land in
        // fader 2, dock 4.
        dock_used_by_fader_is[2] = 4;
        lfo_speed[1] = 64;
        set_macro(10, 0, c.reaction, 0, c.action, c.arg);
        // For comparing triggers the same slot is a threshold, and 0 lets any level pass.
        channel_macro_val[10][0][0] = c.reaction >= 7 ? 33 : 0; // the target channel
        EXPECT_TRUE(tick_with(10, c.level));
        if (c.stage >= 0) {
            EXPECT_EQ(bufferSaisie[33], c.stage) << c.reaction << "/" << c.action << "/" << c.arg;
        }
        if (c.dock >= 0) {
            EXPECT_EQ(FaderDockContains[2][4][33], c.dock) << c.reaction << "/" << c.arg;
        }
        if (c.lfo >= 0) {
            EXPECT_EQ(lfo_speed[1], c.lfo) << c.reaction;
        }
    }
}

// Every channel followed into the stage, changes made at once on channels at the ends of the
// blocks the pass compares first, alone or with others, then none: each changed channel's macro
// fires once with its new level, no other, and every channel's level is kept for the next pass.
TEST_F(ChannelMacros, EveryChangedChannelFiresOnceWhereverItIs) {
    for (int ch = 1; ch <= 512; ch++) {
        // Each channel targets itself at 100 %, so the stage buffer shows exactly which macros
        // fired and with what level.
        set_macro(ch, 0, MACRO_TRIGGER_FOLLOW, 0, MACRO_DO_CH_TO_STAGE, 100);
        channel_macro_val[ch][0][0] = ch;
    }
    std::memset(MergerArray, 7, sizeof MergerArray);
    do_channels_macro(); // from the start-up 255s
    const std::vector<std::vector<int>> rounds = {
        {1}, {64}, {65}, {128, 129}, {512}, {511, 512, 2, 300}, {}, {1, 64, 65, 128, 129, 192, 193, 256, 257, 448, 449, 512},
    };
    // Levels climb by 9 over 22 changes, from 29 to 218. They never wrap or repeat, and stay above
    // the initial 7, so each write is a real change.
    int level = 20;
    for (const auto& changed : rounds) {
        std::memset(bufferSaisie, 0, sizeof bufferSaisie);
        for (int ch : changed) MergerArray[ch] = (uint8_t)(level += 9);
        string_Last_Order[0] = '\0';
        do_channels_macro();
        for (int ch = 1; ch <= 512; ch++) {
            const bool fired = std::find(changed.begin(), changed.end(), ch) != changed.end();
            // The percentage is worked out in float and then cut to int, so the expected value
            // goes through the same rounding instead of being the plain level.
            const int expected = fired ? (int)(MergerArray[ch] / 100.0f * 100) : 0;
            ASSERT_EQ(bufferSaisie[ch], expected) << "channel " << ch << " of " << changed.size() << " changed";
            ASSERT_EQ(previous_state_of_outputted_channels[ch], MergerArray[ch]) << ch;
        }
        EXPECT_EQ(string_Last_Order[0] != '\0', !changed.empty());
    }
    // TearDown does not clear the 512 macros, and tests outside this fixture share the tables.
    reset_channel_views_tables();
}

TEST_F(ChannelMacros, StartUpLevelOf255IsNoChange) {
    set_macro(5, 0, MACRO_TRIGGER_FOLLOW, 0, MACRO_DO_CH_TO_STAGE, 100);
    channel_macro_val[5][0][0] = 6;
    // The reset leaves 255 as the remembered level, so a channel already at full does not fire on
    // the first pass.
    EXPECT_FALSE(tick_with(5, 255));
    EXPECT_EQ(bufferSaisie[6], 0);
    EXPECT_TRUE(tick_with(5, 200));
    EXPECT_EQ(bufferSaisie[6], 200);
}

TEST_F(ChannelMacros, EditorThresholdsFollowTheDisplayUnit) {
    // View 0 takes percent and view 1 takes 0-255. Percent is rounded to the nearest level: 1 % is
    // 2.55, stored as 3, and 50 % is 127.5, stored as 128. For follow triggers the entry is a
    // channel from 1 to 512, whatever the view.
    struct Case {
        int view, reaction;
        const char* typed;
        int stored; // -1 refused (entry kept)
    } cases[] = {
        {0, 1, "100", 255}, {0, 1, "0", 0},   {0, 1, "1", 3},     {0, 1, "50", 128},
        {0, 1, "101", -1},  {0, 1, "-1", -1}, {1, 1, "200", 200}, {1, 1, "256", -1},
        {0, 7, "512", 512}, {0, 8, "0", -1},  {0, 7, "513", -1},  {0, 1, "99999999999999999999", -1},
    };
    for (auto c : cases) {
        dmx_view = c.view;
        channel_macro_reaction[8][2] = c.reaction;
        // No accepted row stores 7, so finding it afterwards proves the refusal left the old value
        // alone.
        channel_macro_val[8][2][0] = 7;
        type(c.typed);
        channel_macro_edit(8, 2, MACRO_FIELD_THRESHOLD);
        if (c.stored < 0) {
            EXPECT_EQ(channel_macro_val[8][2][0], 7) << c.typed;
            EXPECT_GT(numeric_postext, 0) << "a refused value leaves the entry";
        } else {
            EXPECT_EQ(channel_macro_val[8][2][0], c.stored) << c.typed;
            EXPECT_EQ(numeric_postext, 0);
        }
    }
    dmx_view = 0;
    channel_macro_reaction[8][2] = MACRO_TRIGGER_AT_LEAST;
    channel_macro_val[8][2][0] = 128;
    // Level 128 reads back as 50, so a threshold typed in percent is shown as it was typed.
    EXPECT_EQ(channel_macro_shown_threshold(8, 2), 50);
}

TEST_F(ChannelMacros, EditorCyclesAndArguments) {
    channel_macro_reaction[1][0] = MACRO_TRIGGER_FOLLOW_INV;
    // The last trigger wraps round to none, as the last action does below.
    channel_macro_edit(1, 0, MACRO_FIELD_TRIGGER);
    EXPECT_EQ(channel_macro_reaction[1][0], MACRO_TRIGGER_NONE);
    channel_macro_action[1][0] = MACRO_DO_CH_TO_STAGE;
    channel_macro_edit(1, 0, MACRO_FIELD_ACTION);
    EXPECT_EQ(channel_macro_action[1][0], MACRO_DO_NONE);
    channel_macro_edit(1, 0, MACRO_FIELD_ON_OFF);
    EXPECT_TRUE(macro_channel_on[1][0]);

    struct Case {
        int action;
        const char* typed;
        bool accepted;
    } cases[] = {{0, "1", false}, {1, "127", true}, {1, "128", false}, {3, "4", true},    {3, "5", false},
                 {11, "0", true}, {14, "48", true}, {14, "49", false}, {17, "100", true}, {17, "0", false}};
    for (auto c : cases) {
        channel_macro_action[1][0] = c.action;
        // No row types -5, so any other value afterwards means the entry was stored.
        channel_macro_val[1][0][1] = -5;
        type(c.typed);
        channel_macro_edit(1, 0, MACRO_FIELD_ARGUMENT);
        EXPECT_EQ(channel_macro_val[1][0][1] != -5, c.accepted) << c.action << " " << c.typed;
    }
    EXPECT_STREQ(channel_macro_reaction_label[8], "Follow Inv.");
    EXPECT_STREQ(channel_macro_reaction_label[2], "        > ");
    EXPECT_STREQ(channel_macro_action_label[17], "Ch>Stage %");
}

TEST_F(ChannelMacros, AudioPlayersFollowTheLevel) {
    struct Case {
        int reaction, action, level;
        // Settings run 0 to 127, and the stream gets them rescaled: pan 127 becomes (127 - 64) /
        // 64 and pan 0 becomes -1. For pitch, level 128 gives 63.75; the stream receives that
        // fraction over 64 while the setting is cut to 63.
        float stream; // the stream's volume, pan or pitch
        int setting;  // player_niveauson, player_pan or player_pitch
    } cases[] = {
        {8, 8, 0, 1.0f, 127},
        {8, 8, 255, 0.0f, 0},
        {7, 8, 255, 1.0f, 127},
        {7, 8, 0, 0.0f, 0},
        {7, 9, 255, 63.0f / 64, 127},
        {8, 9, 255, -1.0f, 0},
        {7, 10, 128, (128 / 255.0f * 127) / 64, 63},
    };
    LoadedPlayers players;
    FakeStream& s = players.load(1);
    for (auto c : cases) {
        SetUp();
        // The reset remembers 255, so a row at 255 would not fire without this extra pass at
        // another level. It runs before the macro is set, so nothing fires yet.
        MergerArray[11] = (uint8_t)(c.level == 0 ? 1 : 0); // so that the level below is a change
        do_channels_macro();
        set_macro(11, 0, c.reaction, 0, c.action, 2);
        EXPECT_TRUE(tick_with(11, c.level));
        float stream = c.action == 8 ? s.vol : c.action == 9 ? s.pan_ : s.pitch_;
        int setting = c.action == 8 ? player_niveauson[1] : c.action == 9 ? player_pan[1] : player_pitch[1];
        EXPECT_NEAR(stream, c.stream, 1e-5) << c.reaction << "/" << c.action << " at " << c.level;
        EXPECT_EQ(setting, c.setting) << c.reaction << "/" << c.action << " at " << c.level;
    }
    // A player without a file does nothing.
    SetUp();
    // The macro still fires for player 3, but with no file loaded its volume must stay at this
    // marker value.
    player_niveauson[2] = 99;
    set_macro(12, 0, MACRO_TRIGGER_FOLLOW, 0, MACRO_DO_VOLUME, 3);
    EXPECT_TRUE(tick_with(12, 40));
    EXPECT_EQ(player_niveauson[2], 99);
    player_niveauson[2] = 127;
}

TEST_F(ChannelMacros, PlayerActionsReachTheStream) {
    LoadedPlayers players;
    FakeStream& s = players.load(0);
    // The steps build on each other: looping switched on in the second is still on during the
    // seek, until the fourth turns it off.
    struct Step {
        int action;
        bool playing, repeat;
        int pos;
    } steps[] = {
        {MACRO_DO_PLAY, true, false, 5000},     {MACRO_DO_LOOP_ON, true, true, 5000},
        {MACRO_DO_SEEK, true, true, 0},         {MACRO_DO_LOOP_OFF, true, false, 5000},
        {MACRO_DO_STOP, false, false, 5000},
    };
    set_macro(13, 0, MACRO_TRIGGER_AT_LEAST, 0, MACRO_DO_PLAY, 1); // a comparing trigger is enough
    int level = 10;
    for (auto st : steps) {
        // Set again before each step, so that only the seek can bring it to 0.
        s.pos = 5000;
        channel_macro_action[13][0] = st.action;
        // The rising level makes each pass a change, which the trigger needs even though its
        // threshold of 0 is always met.
        EXPECT_TRUE(tick_with(13, level++));
        EXPECT_EQ(s.playing, st.playing) << st.action;
        EXPECT_EQ(s.rep, st.repeat) << st.action;
        EXPECT_EQ(player_is_onloop[0], st.repeat) << st.action;
        EXPECT_EQ(s.pos, st.pos) << st.action;
    }
}

TEST_F(ChannelMacros, LoadActionPicksTheFileByLevel) {
    std::snprintf(list_audio_files[50], AUDIO_NAME_SIZE, "%s", "file50.wav");
    std::snprintf(list_audio_files[77], AUDIO_NAME_SIZE, "%s", "file77.wav");
    set_macro(14, 0, MACRO_TRIGGER_FOLLOW, 0, MACRO_DO_LOAD_AUDIO, 1);
    dmx_view = 0;
    // In percent display level 128 picks file 50; in 0-255 display the level itself is the index,
    // so 77 picks file 77.
    tick_with(14, 128); // 50 %
    EXPECT_EQ(audiofile_selected, 50);
    EXPECT_STREQ(audiofile_name, "file50.wav");
    dmx_view = 1;
    tick_with(14, 77);
    EXPECT_EQ(audiofile_selected, 77);
    channel_macro_reaction[14][0] = MACRO_TRIGGER_FOLLOW_INV;
    tick_with(14, 0);
    EXPECT_EQ(audiofile_selected, 127) << "inverted in 0-255 display";
    // The file names are global and SetUp is not seen to clear them, so they are emptied here.
    std::memset(list_audio_files, 0, sizeof list_audio_files);
}

TEST_F(ChannelMacros, FaderLevelFollowsTheChannel) {
    struct Case {
        int reaction, level, fader;
    } cases[] = {{8, 55, 200}, {7, 55, 55}, {7, 254, 254}, {1, 55, 17}};
    for (auto c : cases) {
        SetUp();
        // Damper off, so the fader is expected at its new level within the same pass.
        fader_damper_is_on[4] = 0;
        // No follow row expects 17, so the last row shows that a comparing trigger fires yet
        // leaves the fader where it was. Inverted, 55 gives 255 - 55 = 200.
        Fader[4] = 17;
        set_macro(9, 3, c.reaction, 0, MACRO_DO_FADER_LEVEL, 5);
        EXPECT_TRUE(tick_with(9, c.level));
        EXPECT_EQ(Fader[4], c.fader) << c.reaction << " at " << c.level;
    }
}
