/*
 * Sets up each audio test with a temporary folder, known player settings and a fake device that
 * shares the fixture's own maps and gate. A test describes a sound with entry() or touch(), opens
 * it with open_entry(), then inspects the stream through opened. The players and lists are globals
 * of the program, so state would otherwise leak from one test to the next.
 */
#pragma once
// A program folder with audio/demo/ and the fake sound device (fake_sound.h); the test runs
// the players' tick itself.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/tables/core.h"
#include "media/audio.h"
#include "fake_sound.h"
#include "platform/audio/audio.h"
#include "core/report.h"
#include "core/action_modes.h"

class AudioFolder : public ::testing::Test {
public:
    std::string root;
    // File name to its length and sample rate.
    std::map<std::string, std::pair<int, int>> files;
    // Streams not yet released; tests expect it empty once a player lets its file go.
    std::set<FakeStream*> alive;
    std::string last_path;
    FakeStream* opened = nullptr; // the stream of the last successful open
    DecodeGate gate;              // shut it to hold the next decodes

    void SetUp() override {
        char tmpl[] = "/tmp/olux_audio_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        mkdir((root + "/audio").c_str(), 0755);
        mkdir(folder().c_str(), 0755);
        std::snprintf(mondirectory, sizeof mondirectory, "%s/", root.c_str());
        std::strcpy(audio_folder, "demo");
        auto d = std::make_unique<FakeDevice>();
        d->files = &files;
        d->alive = &alive;
        d->last_path = &last_path;
        d->last_opened = &opened;
        d->gate = &gate;
        audio_use_device(std::move(d));
        for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
            player_is_onloop[p] = player_is_onloopCue[p] = false;
            audio_autoload[p] = audio_autopause[p] = false;
            player_niveauson[p] = 127, player_pan[p] = 64, player_pitch[p] = 64;
            player_seek_position[p] = 0;
            player_has_file_coming_from_pos[p] = 0;
        }
        std::memset(audiofile_cue_in_out_pos, 0, sizeof audiofile_cue_in_out_pos);
        clear_report_string();
        idf = 0;
    }
    void TearDown() override {
        // The device holds raw pointers to this fixture's members, so it has to go before they are
        // destroyed.
        audio_use_device(nullptr);
        std::strcpy(audio_folder, "demo");
        index_main_clear = false;
        for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
            // Opening a file sets the player's rate from that file, 48000 for instance.
            audio_rate[p] = AUDIO_RATE;
            player_niveauson[p] = 127, player_pan[p] = 64, player_pitch[p] = 64;
        }
        (void)!std::system(("rm -rf '" + root + "'").c_str());
    }
    std::string folder() const { return root + "/audio/demo"; }
    // The file on disk holds one letter and serves the folder scan. With length 0 the fake device
    // is told nothing about it.
    void touch(const std::string& name, int length = 0, int rate = 44100) {
        std::ofstream(folder() + "/" + name) << "x";
        if (length) files[name] = {length, rate};
    }
    // A missing file gives an empty string, the same as an empty one.
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Folder entry e named as given, with a fake file behind it.
    void entry(int e, const std::string& name, int length) {
        // Nothing is written to disk and the folder's file count is unchanged, so a test that
        // depends on the count sets it itself.
        std::snprintf(list_audio_files[e], AUDIO_NAME_SIZE, "%s", name.c_str());
        files[name] = {length, 44100};
    }
    // Waits for the load to finish, so it is no use with the gate shut: such tests call
    // AffectSoundFile themselves, release the gate, then settle.
    void open_entry(int p, int e) {
        audiofile_selected = e;
        std::snprintf(audiofile_name, sizeof audiofile_name, "%s", list_audio_files[e]);
        AffectSoundFile(p);
        settle();
    }
    // The opens asked for are installed by the loader thread.
    static void settle() { ASSERT_TRUE(audio_wait_for_opens(10000)); }
};
