// The MIDI client on a real JACK server of the test's own, with JACK clients of the test as a
// hardware controller and a program: ports, physical connections, the round trip, a restart,
// no server.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "control/midi_out.h"
#include "core/tables/control.h"
#include "app/timers.h"
#include "control/midi_client.h"
#include "jack_server.h"
#include "platform/midi/midi_port.h"
#include "core/tables/core.h"
#include "core/status.h"

namespace {
using namespace std::chrono_literals;

// A controller: one MIDI output and one input, optionally flagged as hardware ports.
class Controller {
public:
    explicit Controller(bool physical) {
        // A server under load can refuse a client for a moment.
        for (int attempt = 0; attempt < 20 && client_ == nullptr; attempt++) {
            client_ = jack_client_open(physical ? "hardware" : "peer", JackNoStartServer, nullptr);
            if (client_ == nullptr) std::this_thread::sleep_for(50ms);
        }
        if (client_ == nullptr) return;
        const unsigned long hw = physical ? JackPortIsPhysical : 0;
        out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput | hw, 0);
        in_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput | hw, 0);
        jack_set_process_callback(client_, process, this);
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
    bool wait_received(size_t n, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (received().size() < n && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
        return received().size() >= n;
    }

private:
    static int process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<Controller*>(arg);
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
    jack_client_t* client_ = nullptr;
    jack_port_t *in_ = nullptr, *out_ = nullptr;
    std::mutex mutex_;
    std::vector<std::vector<uint8_t>> to_send_, received_;
};

struct MidiOnJack : ::testing::Test {
    void SetUp() override {
        if (!server.up()) GTEST_SKIP() << "no JACK server could be started (jackd2 missing?)";
        unsetenv("OMBRELUX_MIDI");
        reset_midi_assignment_tables();
        index_midi_global_thruth = true;
        string_Last_Order[0] = '\0';
        init_done = true;
    }
    void TearDown() override {
        QuitMidi();
        init_done = false;
        index_midi_global_thruth = false;
        niveauGMaster = 255;
        reset_midi_assignment_tables();
    }
    JackServer server;
};
} // namespace

TEST_F(MidiOnJack, PortsConnectionsDrivingAndARestart) {
    Controller hardware(true), program(false);
    ASSERT_TRUE(hardware.ok());
    ASSERT_TRUE(program.ok());
    miditable[0][615] = MIDI_EVENT_CTRL_CHANGE; // the grand master on controller 7
    miditable[1][615] = 0;
    miditable[2][615] = 7;
    InitMidi();
    EXPECT_EQ(midi_port::current_api(), midi_port::Api::jack);
    EXPECT_STREQ(string_Last_Order, "") << "no failure to report";
    const std::string in = hardware.console_port("in"), out = hardware.console_port("out");
    ASSERT_NE(in, "");
    ASSERT_NE(out, "");
    EXPECT_TRUE(hardware.out_connected_to(in)) << "the physical source feeds our input";
    EXPECT_TRUE(hardware.in_connected_to(out)) << "our output feeds the physical sink";
    EXPECT_FALSE(program.out_connected_to(in)) << "a program's port is not physical";

    hardware.send({0x81, 0x3C, 0x40});
    ASSERT_TRUE(hardware.wait_received(1, 10s));
    EXPECT_EQ(hardware.received()[0], (std::vector<uint8_t>{0x91, 0x3C, 0x00})) << "thru, normalised";

    hardware.send({0xB0, 7, 100});
    ASSERT_TRUE(hardware.wait_received(2, 10s));
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    EXPECT_EQ(niveauGMaster, 200);

    QuitMidi();
    EXPECT_EQ(hardware.console_port("in"), "") << "the client is closed";
    InitMidi();
    ASSERT_NE(hardware.console_port("in"), "") << "and opens again";
    EXPECT_TRUE(hardware.out_connected_to(hardware.console_port("in")));
    hardware.send({0xB0, 7, 127});
    ASSERT_TRUE(hardware.wait_received(3, 10s));
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    EXPECT_EQ(niveauGMaster, 255);
}

// What a broken controller or a bad cable gives, ending in a SysEx that never ends: the next
// message still drives its control and comes back through thru.
TEST_F(MidiOnJack, AHostileStreamNeverDeafensTheInput) {
    Controller hardware(true);
    ASSERT_TRUE(hardware.ok());
    miditable[0][615] = MIDI_EVENT_CTRL_CHANGE; // the grand master on controller 7
    miditable[1][615] = 0;
    miditable[2][615] = 7;
    InitMidi();
    ASSERT_NE(hardware.console_port("in"), "");
    std::mt19937 random(43);
    for (int e = 0; e < 40; e++) { // random bytes
        std::vector<uint8_t> junk(1 + random() % 6);
        for (uint8_t& b : junk) b = static_cast<uint8_t>(random());
        hardware.send(junk);
    }
    hardware.send({0x90, 0x40});                   // truncated
    hardware.send({0x90, 0x40, 0x7F, 0x41, 0x7F}); // running status
    for (int e = 0; e < 20; e++) {                 // a SysEx flood, never ended
        std::vector<uint8_t> flood(256, static_cast<uint8_t>(e));
        if (e == 0) flood[0] = 0xF0;
        hardware.send(flood);
    }
    hardware.send({0xF0, 0x01, 0x02});
    hardware.send({0xB0, 0x07, 0x11});
    const std::vector<uint8_t> control{0xB0, 0x07, 0x11};
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end &&
           (hardware.received().empty() || hardware.received().back() != control))
        std::this_thread::sleep_for(5ms);
    ASSERT_FALSE(hardware.received().empty()) << "thru echoes nothing";
    EXPECT_EQ(hardware.received().back(), control) << "the control change comes back through thru";
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    EXPECT_EQ(niveauGMaster, 0x11 * 2) << "and drives the grand master";
}

// No server of that name: the console says so and goes on without MIDI.
TEST(MidiWithoutJack, NoServerIsReportedAndNothingBreaks) {
    setenv("OMBRELUX_MIDI", "jack", 1);
    setenv("JACK_DEFAULT_SERVER", "olux-test-no-such-server", 1);
    string_Last_Order[0] = '\0';
    InitMidi();
    EXPECT_STREQ(string_Last_Order, "MidiShare not available\n");
    EXPECT_EQ(midi_port::current_api(), midi_port::Api::none);
    send_immidiateley_my_midi_cc(MIDI_EVENT_CTRL_CHANGE, 0, 1, 1);
    EXPECT_FALSE(midi_send_event_at(MIDI_EVENT_CTRL_CHANGE, 0, 1, 1, 10));
    QuitMidi();
    unsetenv("OMBRELUX_MIDI");
    unsetenv("JACK_DEFAULT_SERVER");
}
