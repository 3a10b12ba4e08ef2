// The MIDI client on a real JACK server of the test's own, with JACK clients of the test as a
// hardware controller and a program: ports, physical connections, the round trip, a restart,
// no server.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <jack/midiport.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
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
#include "jack_controller.h"
#include "jack_server.h"
#include "platform/midi/midi_port.h"
#include "core/tables/core.h"
#include "core/status.h"

namespace {
using namespace std::chrono_literals;

// What came back, for a failure's message.
std::string received_text(Controller& c) {
    std::string t;
    for (const auto& m : c.received()) {
        for (uint8_t b : m) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X ", b);
            t += hex;
        }
        t += "/ ";
    }
    return t;
}

// A folder of the test's own for log_file.txt (mondirectory), removed at the end.
struct LogFolder {
    LogFolder() {
        if (mkdtemp(folder) == nullptr) return;
        std::snprintf(mondirectory, sizeof mondirectory, "%s/", folder);
        path = std::string(folder) + "/log_file.txt";
    }
    ~LogFolder() {
        mondirectory[0] = '\0';
        std::remove(path.c_str());
        rmdir(folder);
    }
    bool ok() const { return !path.empty(); }
    std::string text() const {
        std::string text;
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f)) text += line;
            std::fclose(f);
        }
        return text;
    }
    char folder[32] = "/tmp/olux-midi-log-XXXXXX";
    std::string path;
};

// The server stopped (SIGSTOP) until thaw(); whatever happens it runs again before the test ends.
class Frozen {
public:
    explicit Frozen(const JackServer& server) : server_(server) {
        server_.signal(SIGSTOP);
        guard_ = std::thread([this] {
            eventually([this] { return thawed_.load(); }, 90);
            server_.signal(SIGCONT);
        });
    }
    ~Frozen() { thaw(); }
    void thaw() {
        thawed_ = true;
        if (guard_.joinable()) guard_.join();
    }

private:
    const JackServer& server_;
    std::atomic<bool> thawed_{false};
    std::thread guard_;
};

// The console's ports on the server, seen by a client of the test.
int console_ports(jack_client_t* c) {
    int n = 0;
    const std::string pattern = std::string("^") + AppliName;
    if (const char** names = jack_get_ports(c, pattern.c_str(), JACK_DEFAULT_MIDI_TYPE, 0)) {
        while (names[n] != nullptr) n++;
        jack_free(names);
    }
    return n;
}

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
    EXPECT_TRUE(hardware.wait_joined());
    EXPECT_TRUE(hardware.out_connected_to(in)) << "the physical source feeds our input";
    EXPECT_TRUE(hardware.in_connected_to(out)) << "our output feeds the physical sink";
    EXPECT_FALSE(program.out_connected_to(in)) << "a program's port is not physical";

    hardware.send({0x81, 0x3C, 0x40});
    ASSERT_TRUE(hardware.wait_received(1, 10s));
    EXPECT_EQ(hardware.received()[0], (std::vector<uint8_t>{0x91, 0x3C, 0x00})) << "thru, normalised";

    hardware.send({0xB0, 7, 100});
    ASSERT_TRUE(hardware.wait_for({0xB0, 7, 100}, 0, 10s)) << received_text(hardware);
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    EXPECT_EQ(niveauGMaster, 200) << received_text(hardware);

    QuitMidi();
    EXPECT_EQ(hardware.console_port("in"), "") << "the client is closed";
    InitMidi();
    ASSERT_NE(hardware.console_port("in"), "") << "and opens again";
    EXPECT_TRUE(hardware.wait_joined()) << "and joins the physical ports again";
    // the thru of this very message: it leaves after the message's action has run
    hardware.send({0xB0, 7, 127});
    ASSERT_TRUE(hardware.wait_for({0xB0, 7, 127}, 0, 10s)) << received_text(hardware);
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    EXPECT_EQ(niveauGMaster, 255) << received_text(hardware);
}

// Listing the ports and making or breaking a connection open no client of their own once the
// console's is open: closing such a client while it heard of its own connection could leave
// libjack locked, and the quit then waited forever.
TEST_F(MidiOnJack, PortQueriesAndConnectionsUseTheConsolesClient) {
    Controller hardware(true);
    ASSERT_TRUE(hardware.ok());
    InitMidi();
    ASSERT_TRUE(hardware.wait_joined());
    ASSERT_TRUE(hardware.wait_cycles(10, 10s));
    const int opened = hardware.clients_opened();
    EXPECT_FALSE(midi_port::list_ports().empty());
    const std::string source = hardware.name() + ":out";
    const auto joined = [&] { return hardware.out_connected_to(hardware.console_port("in")); };
    EXPECT_TRUE(midi_port::set_console_connection(source, true, false));
    EXPECT_TRUE(eventually([&] { return !joined(); }, 10));
    EXPECT_TRUE(midi_port::set_console_connection(source, true, true));
    EXPECT_TRUE(eventually(joined, 10));
    EXPECT_EQ(midi_port::connect_physical_ports(), 0) << "both are joined already";
    ASSERT_TRUE(hardware.wait_cycles(10, 10s));
    std::this_thread::sleep_for(100ms); // the server's notices come on their own thread
    EXPECT_EQ(hardware.clients_opened(), opened);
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
    ASSERT_TRUE(hardware.wait_joined()); // what is sent before is lost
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

// The feedback of every control pending at once (a show just loaded): one engine tick queues it
// all without waiting, and every message reaches the controller, in order, over a few cycles.
TEST_F(MidiOnJack, EveryControlsFeedbackInOneTickArrivesWhole) {
    Controller hardware(true);
    ASSERT_TRUE(hardware.ok());
    InitMidi();
    ASSERT_TRUE(hardware.wait_joined());
    std::vector<std::vector<uint8_t>> expected;
    for (int id = 0; id < NB_MIDI_CONTROLS; id++) {
        miditable[0][id] = MIDI_EVENT_CTRL_CHANGE;
        miditable[1][id] = id / 128 % 16;
        miditable[2][id] = id % 128;
        midi_levels[id] = id / 2048 + 1;
        midi_send_out[id] = true;
        index_send_midi_out[id] = true;
        expected.push_back({static_cast<uint8_t>(0xB0 | id / 128 % 16), static_cast<uint8_t>(id % 128),
                            static_cast<uint8_t>(id / 2048 + 1)});
    }
    const uint64_t dropped = midi_port::sends_dropped();
    emit_midi_out();
    EXPECT_EQ(midi_port::sends_dropped(), dropped);
    ASSERT_TRUE(hardware.wait_received(expected.size(), 10s)) << hardware.received().size();
    EXPECT_EQ(hardware.received(), expected);
    std::fill(std::begin(midi_send_out), std::end(midi_send_out), false);
    std::fill(std::begin(index_send_midi_out), std::end(index_send_midi_out), false);
}

// The server stopped, then killed under a console sending feedback: no send waits for it, the
// loss is told once on the status line and in the log, the client opens again by itself when a
// server answers, and what it sends reaches a controller there.
TEST_F(MidiOnJack, ALostServerHoldsNoSendAndTheClientComesBack) {
    LogFolder log;
    ASSERT_TRUE(log.ok());
    {
        Controller hardware(true);
        ASSERT_TRUE(hardware.ok());
        InitMidi();
        ASSERT_TRUE(hardware.wait_joined());

        server.signal(SIGSTOP); // no cycle runs: nothing drains what is sent
        std::atomic<bool> sent{false};
        std::thread feedback([&] {
            for (int i = 0; i < 20000; i++) send_immidiateley_my_midi_cc(MIDI_EVENT_CTRL_CHANGE, 0, 1, i % 128);
            sent = true;
        });
        if (!eventually([&] { return sent.load(); }, 20)) {
            std::fprintf(stderr, "a send waits for a stopped JACK server\n");
            std::_Exit(1); // the thread spins inside the library: nothing else can end it
        }
        feedback.join();
        EXPECT_GT(midi_port::sends_dropped(), 0u) << "what the server could not take was dropped";
        serve_midi_requests();
        EXPECT_STREQ(string_Last_Order, ">> MIDI OUT: the port takes no more, messages dropped");

        server.signal(SIGKILL);
        ASSERT_TRUE(eventually([] { return midi_port::server_lost(); }, 10)) << "the loss is noticed";
        serve_midi_requests();
        EXPECT_STREQ(string_Last_Order, "MIDI server lost");
        EXPECT_FALSE(midi_port::is_open());
        string_Last_Order[0] = '\0';
        for (int i = 0; i < 3; i++) serve_midi_requests();
        EXPECT_STREQ(string_Last_Order, "") << "told once";
        EXPECT_FALSE(midi_send_event(MIDI_EVENT_CTRL_CHANGE, 0, 1, 1) && midi_port::is_open());
    }

    JackServer again;
    ASSERT_TRUE(again.up());
    Controller hardware(true);
    ASSERT_TRUE(hardware.ok());
    EXPECT_TRUE(eventually(
        [] {
            serve_midi_requests();
            return midi_port::is_open();
        },
        15))
        << "the client opens again by itself";
    EXPECT_STREQ(string_Last_Order, "MIDI server back: MIDI open again");
    ASSERT_TRUE(hardware.wait_joined());
    send_immidiateley_my_midi_cc(MIDI_EVENT_CTRL_CHANGE, 0, 7, 99);
    ASSERT_TRUE(hardware.wait_received(1, 10s));
    EXPECT_EQ(hardware.received().back(), (std::vector<uint8_t>{0xB0, 7, 99}));

    EXPECT_EQ(log.text(), ">> MIDI OUT: the port takes no more, messages dropped\nMIDI server lost\n"
                          "MIDI server back: MIDI open again\n");
    QuitMidi();
}

// A server that is there but frozen answers neither a close nor an open: each gives up after
// its bound (a quit then goes on to its save, a start-up to the show) and says so; once the
// server runs again the client opens as before.
TEST_F(MidiOnJack, AFrozenServerHoldsNeitherCloseNorOpen) {
    LogFolder log;
    ASSERT_TRUE(log.ok());
    InitMidi();
    ASSERT_TRUE(midi_port::is_open());
    Frozen frozen(server);
    auto start = std::chrono::steady_clock::now();
    QuitMidi();
    const bool closed_in_time = std::chrono::steady_clock::now() - start < 10s;
    string_Last_Order[0] = '\0';
    start = std::chrono::steady_clock::now();
    InitMidi();
    const bool opened_in_time = std::chrono::steady_clock::now() - start < 10s;
    frozen.thaw();
    EXPECT_TRUE(closed_in_time) << "the close waited for the frozen server";
    EXPECT_TRUE(opened_in_time) << "the open waited for the frozen server";
    EXPECT_STREQ(string_Last_Order, MIDI_SERVER_NO_ANSWER);
    EXPECT_FALSE(midi_port::is_open());
    EXPECT_EQ(log.text(), std::string(MIDI_SERVER_FROZEN) + "\n" + MIDI_SERVER_NO_ANSWER + "\n");

    Controller hardware(true);
    ASSERT_TRUE(hardware.ok());
    EXPECT_TRUE(eventually(
        [] {
            InitMidi();
            return midi_port::is_open();
        },
        15));
    ASSERT_TRUE(hardware.wait_joined());
    send_immidiateley_my_midi_cc(MIDI_EVENT_CTRL_CHANGE, 0, 7, 98);
    ASSERT_TRUE(hardware.wait_received(1, 10s));
    EXPECT_EQ(hardware.received().back(), (std::vector<uint8_t>{0xB0, 7, 98}));
    QuitMidi();
}

// The server frozen before the console opens its client: start-up waits a few seconds at most,
// says that the server does not answer (not that there is no MIDI), and every pass of the main
// loop after that waits for nothing; the open is tried again until the server answers, then
// MIDI works. A close meanwhile gives the open up: what it opens late it closes, and the client
// opened at last is the only one.
TEST_F(MidiOnJack, AServerFrozenAtTheOpenIsTriedAgainUntilItAnswers) {
    LogFolder log;
    ASSERT_TRUE(log.ok());
    Controller hardware(true);
    ASSERT_TRUE(hardware.ok());
    Frozen frozen(server);
    auto start = std::chrono::steady_clock::now();
    InitMidi();
    const auto opening = std::chrono::steady_clock::now() - start;
    EXPECT_LT(opening, 10s) << "the open waited for the frozen server";
    EXPECT_STREQ(string_Last_Order, MIDI_SERVER_NO_ANSWER);
    EXPECT_FALSE(midi_port::is_open());
    EXPECT_TRUE(midi_waits_for_server());

    QuitMidi(); // a Rescan: the open under way is given up
    InitMidi();
    EXPECT_STREQ(string_Last_Order, MIDI_SERVER_NO_ANSWER);
    string_Last_Order[0] = '\0';
    start = std::chrono::steady_clock::now();
    bool slow_pass = false;
    while (std::chrono::steady_clock::now() - start < 4500ms) { // two retries and more
        const auto pass = std::chrono::steady_clock::now();
        serve_midi_requests();
        slow_pass = slow_pass || std::chrono::steady_clock::now() - pass > 1s;
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(slow_pass) << "a pass of the main loop waited for the frozen server";
    EXPECT_FALSE(midi_port::is_open());
    EXPECT_STREQ(string_Last_Order, "") << "nothing more is told while the server is frozen";

    frozen.thaw();
    EXPECT_TRUE(eventually(
        [] {
            serve_midi_requests();
            return midi_port::is_open();
        },
        20))
        << "the client opens once the server answers";
    EXPECT_STREQ(string_Last_Order, MIDI_SERVER_BACK);
    EXPECT_FALSE(midi_waits_for_server());
    ASSERT_TRUE(hardware.wait_joined()) << "and joins the physical ports";
    hardware.send({0xB0, 7, 97});
    ASSERT_TRUE(hardware.wait_for({0xB0, 7, 97}, 0, 10s)) << received_text(hardware);
    jack_client_t* looker = jack_client_open("looker", JackNoStartServer, nullptr);
    ASSERT_NE(looker, nullptr);
    std::this_thread::sleep_for(500ms); // a client opened late and given up would show by now
    EXPECT_EQ(console_ports(looker), 2) << "one client of the console's: the one given up closed itself";
    jack_client_close(looker);
    EXPECT_EQ(log.text(), std::string(MIDI_SERVER_NO_ANSWER) + "\n" + MIDI_SERVER_NO_ANSWER + "\n" +
                              MIDI_SERVER_BACK + "\n");
    QuitMidi();
}

namespace {
// A patchbay that watches the server's ports as fast as it can (the list is read from shared
// memory, without asking the server) and joins the console's the moment they show, once each.
class PollingPatchbay {
public:
    PollingPatchbay(std::string source, std::string sink) : source_(std::move(source)), sink_(std::move(sink)) {
        client_ = jack_client_open("patchbay", JackNoStartServer, nullptr);
        if (client_ == nullptr || jack_activate(client_) != 0) return;
        thread_ = std::thread([this] { run(); });
    }
    ~PollingPatchbay() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (client_ != nullptr) jack_client_close(client_);
    }
    bool ok() const { return thread_.joinable(); }
    int joined() const { return joined_; }
    int refused() const { return refused_; }

private:
    void run() {
        const std::string pattern = std::string("^") + AppliName + "[^:]*:";
        std::vector<std::string> met;
        while (!stop_) {
            std::vector<std::string> now;
            if (const char** names = jack_get_ports(client_, pattern.c_str(), JACK_DEFAULT_MIDI_TYPE, 0)) {
                for (const char** n = names; *n != nullptr; n++) now.emplace_back(*n);
                jack_free(names);
            }
            for (const auto& name : now) {
                if (std::find(met.begin(), met.end(), name) != met.end()) continue;
                const bool in = name.size() > 3 && name.compare(name.size() - 3, 3, ":in") == 0;
                const int rc = in ? jack_connect(client_, source_.c_str(), name.c_str())
                                  : jack_connect(client_, name.c_str(), sink_.c_str());
                (rc == 0 ? joined_ : refused_)++;
            }
            met = now; // a port gone and back is met again
            std::this_thread::yield();
        }
    }
    std::string source_, sink_;
    jack_client_t* client_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> joined_{0}, refused_{0};
};
} // namespace

// A patchbay joins the console's ports the moment they show on the server: jackd2 refuses a
// connection to a port of a client not yet active, so the ports show only once the client is.
// Opened again and again, every connection asked is taken, and the controller so joined is heard.
TEST_F(MidiOnJack, APatchbayJoiningThePortsAsTheyShowIsNeverRefused) {
    Controller program(false); // not physical: only the patchbay joins it
    ASSERT_TRUE(program.ok());
    PollingPatchbay bay(program.name() + ":out", program.name() + ":in");
    ASSERT_TRUE(bay.ok());
    constexpr int OPENS = 12;
    for (int round = 1; round <= OPENS; round++) {
        InitMidi();
        ASSERT_TRUE(midi_port::is_open());
        ASSERT_TRUE(eventually([&] { return bay.joined() + bay.refused() >= 2 * round; }, 10))
            << "the patchbay met both ports of opening " << round;
        if (round < OPENS) QuitMidi();
    }
    EXPECT_EQ(bay.refused(), 0) << "of " << 2 * OPENS << " connections asked";
    ASSERT_TRUE(program.wait_joined());
    program.send({0xB0, 7, 96});
    ASSERT_TRUE(program.wait_for({0xB0, 7, 96}, 0, 10s)) << received_text(program);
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
