// What a fader's played dock holds, driven from the fader: play, seek and loop of a chaser, a grid
// player or an audio player (a fake sound device), and autolaunch tick by tick.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "effects/grid.h"
#include "core/tables/effects.h"
#include "fader_tick_fixture.h"
#include "faders/fader_actions.h"
#include "media/audio.h"
#include "media/audio_fixture.h"
#include "core/status.h"

namespace {

// Drives chasers, grid players and audio players from the fader whose dock holds them, and checks
// their state and status text. A test puts a source on a dock with one of the helpers, then either
// calls the play, seek and loop commands directly or moves the level and lets an engine tick run
// autolaunch. Audio goes to a fake device that reports the streams it opens back into the fixture,
// so position and playback can be read without sound hardware. Sources, levels and the autolaunch
// memory are global, so SetUp() has to clear them before each scenario.
class PlayedSources : public FaderTicks {
protected:
    // The files the fake device can open, by name, with their length in frames and their sample
    // rate.
    std::map<std::string, std::pair<int, int>> files;
    std::set<FakeStream*> alive;
    std::string last_path;
    // The stream the device opened last. It is only borrowed, and load() hands it to the test.
    FakeStream* opened = nullptr;

    void SetUp() override {
        FaderTicks::SetUp();
        core_do_calculations[5] = core_do_calculations[6] = 0; // autolaunch alone moves them here
        reset_chaser_tables();
        reset_grid_tables();
        std::memset(autolaunch, 0, sizeof autolaunch);
        // Autolaunch compares each tick with the level and dock remembered here. Leftovers from
        // another test would look like a move on the very first tick.
        std::memset(Fader_previous, 0, sizeof Fader_previous);
        std::memset(previous_dock_used, 0, sizeof previous_dock_used);
        // The device keeps pointers to the fixture's members, so it must be removed while they
        // still exist. The pointers are set before ownership passes to the audio code.
        auto d = std::make_unique<FakeDevice>();
        d->files = &files;
        d->alive = &alive;
        d->last_path = &last_path;
        d->last_opened = &opened;
        audio_use_device(std::move(d));
        for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
            player_is_onloop[p] = player_is_onloopCue[p] = false;
            player_seek_position[p] = 0;
        }
        string_Last_Order[0] = '\0';
    }
    void TearDown() override {
        // The device goes first, before the base class cleans up and before the members it points
        // to are destroyed.
        audio_use_device(nullptr);
        FaderTicks::TearDown();
    }
    // Player p (0..3) with a file of ten seconds loaded.
    FakeStream* load(int p) {
        // 441000 frames at 44100 per second make the ten seconds.
        files["song.wav"] = {441000, 44100};
        std::snprintf(audiofile_name, sizeof audiofile_name, "song.wav");
        audiofile_selected = 0;
        AffectSoundFile(p);
        // The file is opened on another thread, so the stream is not there until this wait ends.
        // Read any earlier, the pointer could still be null or belong to a previous load.
        EXPECT_TRUE(audio_wait_for_opens(10000)) << "the loader thread installs the file";
        return opened;
    }
    // The chaser number is stored counting from 0, so chaser 4 appears as Chaser 5 in the status
    // text.
    static void chaser_dock(int f, int d, int c) {
        dock(f, d, 1);
        DockTypeIs[f][d] = DOCK_CHASER;
        ChaserAffectedToDck[f][d] = c;
    }
    static void grid_dock(int f, int d, int g) {
        dock(f, d, 1);
        DockTypeIs[f][d] = DOCK_GRID_PLAYER;
        faders_dock_grid_affectation[f][d] = g;
    }
    // Audio players are stored counting from 1, unlike chasers and grid players: a dock holding 3
    // plays what load(2) loaded. The kind decides which of the three tables takes the number.
    static void audio_dock(int f, int d, unsigned char kind, int player) {
        dock(f, d, 1);
        DockTypeIs[f][d] = kind;
        (kind == DOCK_AUDIO_VOLUME ? DockHasAudioVolume : kind == DOCK_AUDIO_PAN ? DockHasAudioPan : DockHasAudioPitch)[f][d] = player;
    }
    // The level as a control sets it, then one engine tick.
    static void move_to(int f, int level) {
        // Setting the level starts nothing by itself. Autolaunch sees the change in the tick that
        // follows, so both are needed for one move.
        fader_set_level(f, level);
        tick();
    }
};

} // namespace

// Play and loop are toggles, so each repeated call must give the opposite state and text. The grid
// player then takes over the same dock of the same fader.
TEST_F(PlayedSources, ChaserAndGridPlayerCommandsWithTheirStatusLines) {
    chaser_dock(1, 0, 4);
    // This is one past the last step, as a chaser leaves it on running off its end. Play brings it
    // back to NB_CHASER_STEPS - 1, and a step of -1 back to 0.
    chaser_step_is[4] = NB_CHASER_STEPS; // ran out forward
    actual_time = 77;
    fader_player_play(1);
    EXPECT_EQ(chaser_is_playing[4], 1);
    EXPECT_EQ(chaser_step_is[4], NB_CHASER_STEPS - 1) << "starts within its track";
    EXPECT_EQ(chaser_start_time[4], 77);
    EXPECT_STREQ(string_Last_Order, ">> PLAY ON from Fader 2 Chaser 5");
    fader_player_play(1);
    EXPECT_EQ(chaser_is_playing[4], 0);
    EXPECT_STREQ(string_Last_Order, ">> PLAY OFF from Fader 2 Chaser 5");
    chaser_step_is[4] = -1; // ran out backward
    fader_player_play(1);
    EXPECT_EQ(chaser_step_is[4], 0);
    chaser_step_is[4] = 20;
    fader_player_seek(1);
    EXPECT_EQ(chaser_step_is[4], chaser_begin_step_is[4]);
    EXPECT_STREQ(string_Last_Order, ">> Seek To Beg from Fader 2 Chaser 5");
    fader_player_loop(1);
    EXPECT_EQ(chaser_is_in_loop[4], 1);
    EXPECT_STREQ(string_Last_Order, ">> LOOP ON from Fader 2 Chaser 5");
    fader_player_loop(1);
    EXPECT_STREQ(string_Last_Order, ">> LOOP OFF from Fader 2 Chaser 5");

    grid_dock(1, 0, 2);
    fader_player_play(1);
    EXPECT_TRUE(grider_is_playing[2]);
    EXPECT_EQ(grid_crossfade_start_time[2], 77);
    EXPECT_STREQ(string_Last_Order, ">> PLAY ON from Fader 2 GridPl 3");
    fader_player_play(1);
    EXPECT_STREQ(string_Last_Order, ">> PLAY OFF from Fader 2 GridPl 3");
    index_grider_seek_pos[2] = 5;
    index_grider_step_is[2] = 9;
    fader_player_seek(1);
    EXPECT_EQ(index_grider_step_is[2], 5);
    EXPECT_STREQ(string_Last_Order, ">> Seek from Fader 2 GridPl 3");
    // The starting mode is read and not assumed, and the expected text follows from the result.
    // For a grid player the loop command switches its autostop mode.
    const bool autostop = grider_autostopmode[2];
    fader_player_loop(1);
    EXPECT_NE(grider_autostopmode[2], autostop);
    EXPECT_STREQ(string_Last_Order, grider_autostopmode[2] ? ">> AutoStop ON from Fader 2 Gpl 3" : ">> AutoStop OFF from Fader 2 Gpl 3");
}

TEST_F(PlayedSources, AudioCommandsWithTheirStatusLines) {
    for (unsigned char kind : {DOCK_AUDIO_VOLUME, DOCK_AUDIO_PAN, DOCK_AUDIO_PITCH}) {
        // Each kind starts with a new device and no file loaded, which the first three calls rely
        // on. All three kinds must steer the same player in the same way.
        SetUp();
        SCOPED_TRACE(kind);
        audio_dock(0, 3, kind, 3);
        fader_player_play(0);
        fader_player_seek(0);
        fader_player_loop(0);
        EXPECT_STREQ(string_Last_Order, "") << "no file in player 3: nothing, no text";

        FakeStream* s = load(2);
        ASSERT_NE(s, nullptr);
        fader_player_play(0);
        EXPECT_TRUE(s->playing);
        EXPECT_STREQ(string_Last_Order, ">> PLAY ON from Fader 1 Audio 3");
        sound_core_processing();
        // The stream has to leave 0 first, or the rewind could not be told from a seek that did
        // nothing.
        s->advance(1000);
        fader_player_seek(0);
        EXPECT_EQ(s->pos, 0);
        EXPECT_TRUE(s->playing) << "a seek rewinds, it does not stop";
        EXPECT_STREQ(string_Last_Order, ">> Seek from Fader 1 AudioPl 3");
        player_is_onloopCue[2] = true;
        // 22050 frames are half a second at this rate, a position that neither the start nor the
        // advance could give by chance.
        player_seek_position[2] = 22050;
        fader_player_seek(0);
        EXPECT_EQ(s->pos, 22050) << "looping on its cues: back to the cue-in";
        player_is_onloopCue[2] = false; // the plain loop: the stream repeats
        fader_player_loop(0);
        EXPECT_TRUE(s->rep);
        EXPECT_TRUE(player_is_onloop[2]);
        EXPECT_STREQ(string_Last_Order, ">> LOOP ON from Fader 1 Audio 3");
        fader_player_loop(0);
        EXPECT_STREQ(string_Last_Order, ">> LOOP OFF from Fader 1 Audio 3");
        fader_player_play(0);
        EXPECT_FALSE(s->playing);
        EXPECT_STREQ(string_Last_Order, ">> PLAY OFF from Fader 1 Audio 3");
    }
}

TEST_F(PlayedSources, OtherKindsAndBadReferencesDoNothing) {
    for (unsigned char kind : {DOCK_CHANNELS, DOCK_COLOR, DOCK_MEMORY, DOCK_EMPTY, DOCK_DIRECT_CHANNEL, DOCK_FADER_GROUP, DOCK_WAVE}) {
        dock(5, 0, 1);
        DockTypeIs[5][0] = kind;
        // Chaser 0 exists, so a command that ignored the dock's kind would start it, and the check
        // on chaser 0 below would fail.
        ChaserAffectedToDck[5][0] = 0;
        fader_player_play(5);
        fader_player_seek(5);
        fader_player_loop(5);
        EXPECT_EQ(chaser_is_playing[0], 0);
        EXPECT_STREQ(string_Last_Order, "") << int(kind);
    }
    chaser_dock(5, 0, 999); // no chaser
    grid_dock(6, 0, -1);    // no grid player
    audio_dock(7, 0, DOCK_AUDIO_VOLUME, 999);
    dock_used_by_fader_is[8] = 6;  // a damaged cache
    // The last two are not faders at all: valid indexes end at 47. The commands must return before
    // reading any table with them.
    for (int f : {5, 6, 7, 8, 48, -1}) {
        fader_player_play(f);
        fader_player_seek(f);
        fader_player_loop(f);
    }
    EXPECT_STREQ(string_Last_Order, "");
}

// The flag only changes the wording: with it the text reads AUTOLAUNCH after a space, without it
// Autolaunch directly after the arrows. The toggle itself is the same.
TEST_F(PlayedSources, AutolaunchToggleSaysWhereItCameFrom) {
    fader_autolaunch_toggle(3, true);
    EXPECT_EQ(autolaunch[3], 1);
    EXPECT_STREQ(string_Last_Order, ">> AUTOLAUNCH ON Fader 4");
    fader_autolaunch_toggle(3);
    EXPECT_STREQ(string_Last_Order, ">>Autolaunch OFF Fader 4");
}

TEST_F(PlayedSources, AutolaunchChaserTickByTick) {
    // Both docks get a chaser, and the dock set last is the one played, so the order of these two
    // lines matters.
    chaser_dock(0, 1, 7);
    chaser_dock(0, 0, 6); // plays dock 1
    autolaunch[0] = 1;
    tick();
    EXPECT_EQ(chaser_is_playing[6], 0) << "nothing moved yet";
    move_to(0, 10);
    EXPECT_EQ(chaser_is_playing[6], 1) << "0 -> 10 starts it";
    // Stopping it by hand makes a wrong restart visible. Only leaving 0 may start the chaser, not
    // a change between two levels above it.
    chaser_is_playing[6] = 0; // the operator stopped it by hand
    move_to(0, 200);
    move_to(0, 10);
    EXPECT_EQ(chaser_is_playing[6], 0) << "10 <-> 200 starts nothing";
    chaser_is_playing[6] = 1;
    chaser_step_is[6] = 20;
    move_to(0, 0);
    EXPECT_EQ(chaser_is_playing[6], 0) << "-> 0 stops it";
    EXPECT_EQ(chaser_step_is[6], chaser_begin_step_is[6]) << "and rewinds it";
    tick();
    EXPECT_EQ(chaser_is_playing[6], 0) << "staying at 0 does nothing more";

    // A dock change at 0 stops and rewinds the new dock's chaser, then starts it.
    chaser_is_playing[7] = 1;
    chaser_step_is[7] = 30;
    // The selection flags and the remembered dock index are changed together, as they describe the
    // same thing and the tick must find them in agreement.
    DockIsSelected[0][0] = 0, DockIsSelected[0][1] = 1;
    dock_used_by_fader_is[0] = 1;
    tick();
    EXPECT_EQ(chaser_is_playing[7], 1);
    EXPECT_EQ(chaser_step_is[7], chaser_begin_step_is[7]);

    // A chaser that ran out starts within its track.
    chaser_is_playing[7] = 0;
    chaser_step_is[7] = NB_CHASER_STEPS;
    chaser_begin_step_is[7] = NB_CHASER_STEPS; // a damaged begin: the seek leaves it outside
    move_to(0, 0);
    move_to(0, 50);
    EXPECT_EQ(chaser_is_playing[7], 1);
    // The damaged begin lies outside the track as well, so a rewind cannot repair the step. The
    // start itself has to bring it inside.
    EXPECT_LT(chaser_step_is[7], NB_CHASER_STEPS);
}

TEST_F(PlayedSources, AutolaunchGridPlayerTickByTick) {
    grid_dock(2, 0, 1);
    autolaunch[2] = 1;
    index_grider_seek_pos[1] = 3;
    index_grider_step_is[1] = 8;
    // The tick moves the time on by one before the player starts, so the crossfade begins at 501
    // and not at 500.
    actual_time = 500;
    move_to(2, 10);
    EXPECT_TRUE(grider_is_playing[1]);
    EXPECT_EQ(grid_crossfade_start_time[1], 501) << "the tick that saw the move";
    // The player is stopped and later restarted by hand, so that neither the unchanged state at
    // 200 nor the stop at 0 can pass by accident.
    grider_is_playing[1] = false;
    move_to(2, 200);
    EXPECT_FALSE(grider_is_playing[1]);
    grider_is_playing[1] = true;
    move_to(2, 0);
    EXPECT_FALSE(grider_is_playing[1]);
    EXPECT_EQ(index_grider_step_is[1], 3) << "back to its seek step";
    autolaunch[2] = 0;
    // This is again a move away from 0, which would start the player if autolaunch were still on.
    move_to(2, 90);
    EXPECT_FALSE(grider_is_playing[1]) << "autolaunch off";
}

TEST_F(PlayedSources, AutolaunchAudioTickByTick) {
    audio_dock(4, 0, DOCK_AUDIO_VOLUME, 3);
    autolaunch[4] = 1;
    move_to(4, 10);
    EXPECT_STREQ(string_Last_Order, "") << "no file in player 3: nothing";
    FakeStream* s = load(2);
    ASSERT_NE(s, nullptr);
    // The fader was left at 10 by the move without a file, so it has to return to 0 before a start
    // from 0 can happen.
    move_to(4, 0);
    move_to(4, 10);
    EXPECT_TRUE(s->playing) << "0 -> 10 plays";
    s->advance(5000);
    move_to(4, 200);
    EXPECT_EQ(s->pos, 5000) << "10 -> 200 leaves it playing on";
    move_to(4, 0);
    EXPECT_FALSE(s->playing) << "-> 0 stops";
    EXPECT_EQ(s->pos, 0) << "and rewinds to 0 when not looping on its cues";

    player_is_onloopCue[2] = true;
    // The cue-in at 1234 lies ahead of the 100 frames played below, so reaching it shows a jump to
    // the cue and not a plain rewind to 0.
    player_seek_position[2] = 1234;
    move_to(4, 20);
    s->advance(100);
    move_to(4, 0);
    EXPECT_EQ(s->pos, 1234) << "looping on its cues: back to the cue-in";
}
