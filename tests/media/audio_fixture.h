#pragma once
// A program folder with audio/demo/ and a fake sound device whose streams count frames: the
// test moves them with advance() and runs the players' tick, no sound card, no sleep.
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

#include "core/tables.h"
#include "media/audio.h"
#include "platform/audio/audio.h"
#include "storage/report.h"
#include "ui/action_modes.h"

struct FakeStream : audio::Stream {
    int len, rate_, pos = 0;
    bool playing = false, rep = false;
    float vol = 1, pan_ = 0, pitch_ = 1;
    int volume_calls = 0;
    std::set<FakeStream*>* alive;
    FakeStream(int length, int rate, std::set<FakeStream*>* a) : len(length), rate_(rate), alive(a) { alive->insert(this); }
    ~FakeStream() override { alive->erase(this); }
    void play() override { playing = true; }
    void stop() override { playing = false; }
    bool is_playing() override { return playing; }
    void set_repeat(bool on) override { rep = on; }
    bool repeat() override { return rep; }
    void set_volume(float v) override { vol = v; volume_calls++; }
    float volume() override { return vol; }
    void set_pan(float p) override { pan_ = p; }
    float pan() override { return pan_; }
    void set_pitch(float p) override { pitch_ = p; }
    float pitch() override { return pitch_; }
    int length() override { return len; }
    void set_position(int f) override { pos = f < 0 ? 0 : f > len ? len : f; }
    int position() override { return pos; }
    int rate() override { return rate_; }
    // Plays n frames: a repeating stream wraps, another one rests at its end, stopped.
    void advance(int n) {
        if (!playing) return;
        pos += n;
        if (pos >= len) {
            if (rep) pos %= len;
            else pos = len, playing = false;
        }
    }
};

struct FakeDevice : audio::Device {
    std::map<std::string, std::pair<int, int>>* files; // name -> length, rate
    std::set<FakeStream*>* alive;
    std::string* last_path;
    FakeStream** last_opened;
    const char* name() override { return "Fake Device"; }
    std::unique_ptr<audio::Stream> open(const char* path, bool) override {
        *last_path = path;
        std::string p(path);
        std::string name = p.substr(p.rfind('/') + 1);
        auto it = files->find(name);
        if (it == files->end()) return nullptr;
        auto s = std::make_unique<FakeStream>(it->second.first, it->second.second, alive);
        *last_opened = s.get();
        return s;
    }
};

class AudioFolder : public ::testing::Test {
public:
    std::string root;
    std::map<std::string, std::pair<int, int>> files;
    std::set<FakeStream*> alive;
    std::string last_path;
    FakeStream* opened = nullptr; // the stream of the last successful open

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
        audio_use_device(nullptr);
        std::strcpy(audio_folder, "demo");
        index_main_clear = false;
        for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
            audio_rate[p] = AUDIO_RATE;
            player_niveauson[p] = 127, player_pan[p] = 64, player_pitch[p] = 64;
        }
        (void)!std::system(("rm -rf '" + root + "'").c_str());
    }
    std::string folder() const { return root + "/audio/demo"; }
    void touch(const std::string& name, int length = 0, int rate = 44100) {
        std::ofstream(folder() + "/" + name) << "x";
        if (length) files[name] = {length, rate};
    }
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Folder entry e named as given, with a fake file behind it.
    void entry(int e, const std::string& name, int length) {
        std::snprintf(list_audio_files[e], AUDIO_NAME_SIZE, "%s", name.c_str());
        files[name] = {length, 44100};
    }
    void open_entry(int p, int e) {
        audiofile_selected = e;
        std::snprintf(audiofile_name, sizeof audiofile_name, "%s", list_audio_files[e]);
        AffectSoundFile(p);
    }
};
