#pragma once
// A controller on a test's JACK server (jack_server.h): one MIDI output and one input, optionally
// flagged as hardware ports, as a physical controller or another program shows them to the console.
#include <algorithm>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "control/midi_client.h"
#include "eventually.h"

class Controller {
public:
    explicit Controller(bool physical) {
        // A server under load can refuse a client for a moment.
        for (int attempt = 0; attempt < 20 && client_ == nullptr; attempt++) {
            client_ = jack_client_open(physical ? "hardware" : "peer", JackNoStartServer, nullptr);
            if (client_ == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (client_ == nullptr) return;
        const unsigned long hw = physical ? JackPortIsPhysical : 0;
        out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput | hw, 0);
        in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput | hw, 0);
        jack_set_process_callback(client_, process, this);
        jack_set_client_registration_callback(client_, registered, this);
        jack_activate(client_);
    }
    ~Controller() {
        if (client_ != nullptr) jack_client_close(client_);
    }
    bool ok() const { return client_ != nullptr && in_ != nullptr && out_ != nullptr; }
    // The console's port of that short name, found by this client: "" when there is none.
    std::string console_port(const char* port) const {
        std::string found;
        const std::string pattern = std::string("^") + AppliName + "[^:]*:" + port + "$";
        if (const char** names = jack_get_ports(client_, pattern.c_str(), JACK_DEFAULT_MIDI_TYPE, 0)) {
            if (names[0] != nullptr) found = names[0];
            jack_free(names);
        }
        return found;
    }
    bool out_connected_to(const std::string& port) const { return jack_port_connected_to(out_, port.c_str()); }
    bool in_connected_to(const std::string& port) const { return jack_port_connected_to(in_, port.c_str()); }

    void send(std::vector<uint8_t> m) {
        std::lock_guard lock(mutex_);
        to_send_.push_back(std::move(m));
    }
    std::vector<std::vector<uint8_t>> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // Waits until this client has run n more cycles: a connection the server has made carries
    // messages from the cycle after the one in which it was made.
    bool wait_cycles(uint64_t n, std::chrono::milliseconds timeout) const {
        const uint64_t target = cycles_.load() + n;
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (cycles_.load() < target && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return cycles_.load() >= target;
    }
    // Waits until the server shows the console joined to this controller both ways, then a few of
    // this client's cycles: jack_connect returns before the server has run a cycle with the new
    // connection, and until then it neither shows to other clients nor carries a message.
    bool wait_joined() const {
        const auto joined = [this] {
            const std::string in = console_port("in"), out = console_port("out");
            return !in.empty() && !out.empty() && out_connected_to(in) && in_connected_to(out);
        };
        return eventually(joined, 10) && wait_cycles(3, std::chrono::seconds(10));
    }
    // How many clients the server has opened since this one was.
    int clients_opened() const { return clients_opened_.load(); }
    std::string name() const { return jack_get_client_name(client_); }
    // Waits until m has come back once more than it had before the call's `seen` count.
    bool wait_for(const std::vector<uint8_t>& m, size_t seen, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const auto all = received();
            if (static_cast<size_t>(std::count(all.begin(), all.end(), m)) > seen) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    bool wait_received(size_t n, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (received().size() < n && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return received().size() >= n;
    }

private:
    static int process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<Controller*>(arg);
        self->cycles_.fetch_add(1);
        void* out = jack_port_get_buffer(self->out_, frames);
        jack_midi_clear_buffer(out);
        void* in = jack_port_get_buffer(self->in_, frames);
        // A cycle skipped while the test thread reads would lose what came in it: the input buffer
        // lives one cycle. Held only for copies, the lock costs the cycle nothing that matters.
        std::lock_guard lock(self->mutex_);
        // What does not fit in this cycle's buffer goes in the next one.
        size_t sent = 0;
        while (sent < self->to_send_.size() &&
               jack_midi_event_write(out, 0, self->to_send_[sent].data(), self->to_send_[sent].size()) == 0)
            sent++;
        self->to_send_.erase(self->to_send_.begin(), self->to_send_.begin() + static_cast<long>(sent));
        const jack_nframes_t count = jack_midi_get_event_count(in);
        for (jack_nframes_t i = 0; i < count; i++) {
            jack_midi_event_t e;
            if (jack_midi_event_get(&e, in, i) == 0) self->received_.emplace_back(e.buffer, e.buffer + e.size);
        }
        return 0;
    }
    static void registered(const char*, int opened, void* arg) {
        if (opened) static_cast<Controller*>(arg)->clients_opened_.fetch_add(1);
    }
    jack_client_t* client_ = nullptr;
    std::atomic<int> clients_opened_{0};
    jack_port_t *in_ = nullptr, *out_ = nullptr;
    std::atomic<uint64_t> cycles_{0};
    std::mutex mutex_;
    std::vector<std::vector<uint8_t>> to_send_, received_;
};
