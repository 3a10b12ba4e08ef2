#pragma once
// A fake sound device whose streams count frames: the test moves them with advance(), no
// sound card, no sleep. Its decodes can be held by a gate to show what runs meanwhile.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/audio/audio.h"

struct FakeStream : audio::Stream {
    int len, rate_, pos = 0;
    bool playing = false, rep = false;
    float vol = 1, pan_ = 0, pitch_ = 1;
    int volume_calls = 0;
    std::set<FakeStream*>* alive;
    FakeStream(int length, int rate, std::set<FakeStream*>* a) : len(length), rate_(rate), alive(a) {
        if (alive) alive->insert(this);
    }
    ~FakeStream() override {
        if (alive) alive->erase(this);
    }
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

// Holds the loader thread inside a decode until the test lets it through.
struct DecodeGate {
    std::mutex m;
    std::condition_variable cv;
    bool shut = false;
    int entered = 0;
    void pass() {
        std::unique_lock<std::mutex> l(m);
        entered++;
        cv.notify_all();
        cv.wait_for(l, std::chrono::seconds(20), [this] { return !shut; });
    }
    bool wait_entered(int n) {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, std::chrono::seconds(20), [&] { return entered >= n; });
    }
    void release() {
        std::lock_guard<std::mutex> l(m);
        shut = false;
        cv.notify_all();
    }
};

struct FakeDevice : audio::Device {
    DecodeGate* gate = nullptr;
    std::map<std::string, std::pair<int, int>>* files; // name -> length, rate
    std::set<FakeStream*>* alive = nullptr;
    std::string* last_path = nullptr;
    FakeStream** last_opened = nullptr;
    const char* name() override { return "Fake Device"; }
    std::unique_ptr<audio::Stream> open(const char* path, bool, audio::Opening&) override {
        if (gate) gate->pass();
        if (last_path) *last_path = path;
        std::string p(path);
        std::string name = p.substr(p.rfind('/') + 1);
        auto it = files->find(name);
        if (it == files->end()) return nullptr;
        auto s = std::make_unique<FakeStream>(it->second.first, it->second.second, alive);
        if (last_opened) *last_opened = s.get();
        return s;
    }
};
