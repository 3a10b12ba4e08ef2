// The MIDI thread: every event whole and in order, pauses that keep receiving, the wait during
// a save, the oldest events dropped when the queue is full, the engine lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "control/midi_input.h"
#include "control/midi_out.h"
#include "core/tables/control.h"
#include "control/midi_client.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "tests/control/midi_tap.h"
#include "core/status.h"

namespace {
using namespace std::chrono_literals;

using midi_tap::sent;

// Each test runs against a live MIDI thread and judges it by what the tap recorded. Tables are
// reset and the tap is set before the thread starts, so no event meets old assignments or goes out
// unrecorded.
struct MidiThread : ::testing::Test {
    void SetUp() override {
        reset_midi_assignment_tables();
        InitTblLibEv();
        index_midi_global_thruth = true; // every handled event comes back through the tap
        cheat_key_off_to_key_on = true;
        midi_tap::clear();
        set_midi_send_tap(midi_tap::record);
        init_done = true;
        midi_thread_start();
    }
    void TearDown() override {
        // A test that ends early at a failed ASSERT can leave the save flag on, which would hold
        // back the events of the next test.
        index_is_saving = false;
        midi_thread_stop();
        init_done = false;
        set_midi_send_tap(nullptr);
        index_midi_global_thruth = false;
        reset_midi_assignment_tables();
        // These tables are global, and the start value test of the control tables expects texts of
        // " " and data of 999.
        for (int line = 0; line < MIDI_HISTORY_LINES; line++) { // the history as at start
            std::strcpy(midi_historic[line], " ");
            for (int& v : midi_historic_data[line]) v = MIDI_UNASSIGNED;
        }
        position_midi_historic = 0;
    }
    // Control change number n / 128, value n % 128 on channel 0: a numbered event.
    static void queue_numbered(int n) {
        // Both data bytes must stay below 128, so n may go up to 16383. 300 becomes controller 2,
        // value 44, and number_of gives 2 * 128 + 44 = 300 back.
        const uint8_t m[3] = {0xB0, static_cast<uint8_t>(n / 128), static_cast<uint8_t>(n % 128)};
        midi_queue_bytes(m, 3);
    }
    static int number_of(const MidiBytes& m) { return m.bytes[1] * 128 + m.bytes[2]; }
};
} // namespace

TEST_F(MidiThread, EventsRunWholeAndInOrder) {
    for (int n = 0; n < 300; n++) queue_numbered(n);
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    const auto out = sent();
    ASSERT_EQ(out.size(), 300u);
    for (int n = 0; n < 300; n++) EXPECT_EQ(number_of(out[n]), n);

    // The thru goes out normalised: a Note Off is a Key On of value 0.
    const uint8_t note_off[3] = {0x81, 0x3C, 0x40};
    // The release on channel 1 with velocity 64 comes back as status 0x91 with value 0: the
    // channel and pitch are kept, the release velocity is lost.
    midi_queue_bytes(note_off, 3);
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    const MidiBytes last = sent().back();
    EXPECT_EQ(std::vector<uint8_t>(last.bytes, last.bytes + last.size), (std::vector<uint8_t>{0x91, 0x3C, 0x00}));
}

TEST_F(MidiThread, MalformedMessagesAreDroppedAndTheRestGoesOn) {
    // The list mixes short, overlong and statusless messages, data bytes above 127, system
    // messages and an empty one. {0xA0, 1, 1} is well formed, but its type is not taken as an
    // event.
    const std::vector<std::vector<uint8_t>> junk = {
        {0x90}, {0x90, 0x3C}, {0xB0, 0x80, 1}, {0x3C, 0x40}, {0xF0, 1, 2}, {0xF8}, {0xA0, 1, 1}, {0xFF},
        {0xC0, 0x80}, {0xE0, 1, 0xFF}, {0xB0, 1, 2, 3, 4}, {},
    };
    for (int round = 0; round < 50; round++)
        for (const auto& m : junk) midi_queue_bytes(m.data(), m.size());
    // The one valid event comes after 600 refused messages. It shows that the thread still runs
    // and that no leftover byte was joined to it.
    queue_numbered(77);
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    const auto out = sent();
    ASSERT_EQ(out.size(), 1u) << "nothing malformed reaches the matcher";
    EXPECT_EQ(number_of(out[0]), 77);
}

TEST_F(MidiThread, EventsDuringAPauseAreAllHandledInOrder) {
    // The three rows hold type, channel and pitch, so the press below (0x90, 60) matches entry 146
    // and starts the pause.
    miditable[0][146] = MIDI_EVENT_KEY_ON; // "Lock" of fader 1: 100 ms after its action
    miditable[1][146] = 0;
    miditable[2][146] = 60;
    const uint8_t press[3] = {0x90, 60, 127};
    const auto start = std::chrono::steady_clock::now();
    midi_queue_bytes(press, 3);
    // These 40 events arrive while the press is still in its pause. They must wait behind it,
    // which gives 41 messages with the press at index 0.
    for (int n = 0; n < 40; n++) queue_numbered(n);
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    const auto took = std::chrono::steady_clock::now() - start;
    const auto out = sent();
    ASSERT_EQ(out.size(), 41u);
    EXPECT_EQ(out[0].bytes[0], 0x90) << "the pausing event ends first";
    for (int n = 0; n < 40; n++) EXPECT_EQ(number_of(out[n + 1]), n);
    EXPECT_GE(took, 100ms);

    // The engine tick is not held back by a pause: the lock is free meanwhile.
    midi_queue_bytes(press, 3);
    // After 30 ms the thread is well inside its 100 ms pause. If the pause held the lock, about 70
    // ms would be left to wait, more than the 50 ms allowed below.
    std::this_thread::sleep_for(30ms);
    const auto before_lock = std::chrono::steady_clock::now();
    { std::lock_guard lock(engine_tick_mutex); }
    EXPECT_LT(std::chrono::steady_clock::now() - before_lock, 50ms);
    ASSERT_TRUE(midi_thread_wait_idle(5s));
}

TEST_F(MidiThread, NothingRunsDuringAStartUpASaveOrInsideATick) {
    init_done = false; // start-up loads the show
    for (int n = 0; n < 10; n++) queue_numbered(n);
    // A false result means the wait ran out with events still pending, which is the proof that
    // they were held and not handled.
    EXPECT_FALSE(midi_thread_wait_idle(60ms));
    init_done = true;
    index_is_saving = true;
    // The second ten queue up behind the ten held since start-up. Both groups must come out as one
    // run from 0 to 19.
    for (int n = 10; n < 20; n++) queue_numbered(n);
    EXPECT_FALSE(midi_thread_wait_idle(60ms));
    EXPECT_TRUE(sent().empty());
    index_is_saving = false;
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    ASSERT_EQ(sent().size(), 20u);
    for (int n = 0; n < 20; n++) EXPECT_EQ(number_of(sent()[n]), n);

    {
        // The test plays the part of the engine tick by holding its lock. The scope has to close
        // before the next wait, or the event could never be handled.
        std::lock_guard tick(engine_tick_mutex);
        queue_numbered(500);
        EXPECT_FALSE(midi_thread_wait_idle(40ms));
        EXPECT_EQ(sent().size(), 20u);
    }
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    EXPECT_EQ(sent().size(), 21u);
}

TEST_F(MidiThread, AFullQueueDropsTheOldestAndSaysSo) {
    // The counter runs on across tests, so only the difference belongs to this one.
    const int dropped_before = midi_events_dropped();
    index_is_saving = true;
    // The save blocks handling, so 1500 events more than the queue holds must push old ones out.
    // The total has to stay within 16384 for each event to have its own number.
    const int total = MIDI_INPUT_QUEUE_EVENTS + 1500;
    for (int n = 0; n < total; n++) {
        queue_numbered(n);
        if (n % 512 == 0) std::this_thread::sleep_for(2ms); // let the thread empty the ring
    }
    // Gives the thread time to take the last events out of the ring while the save still blocks
    // handling.
    std::this_thread::sleep_for(50ms);
    index_is_saving = false;
    ASSERT_TRUE(midi_thread_wait_idle(10s));
    const auto out = sent();
    ASSERT_FALSE(out.empty());
    EXPECT_LE(out.size(), static_cast<size_t>(MIDI_INPUT_QUEUE_EVENTS));
    EXPECT_EQ(number_of(out.back()), total - 1) << "the newest events are kept";
    // Strictly rising numbers allow gaps where events were dropped, but no swap and no repeat.
    for (size_t i = 1; i < out.size(); i++) EXPECT_LT(number_of(out[i - 1]), number_of(out[i]));
    // Each queued event is either sent or counted as dropped, so the two add up to the total.
    EXPECT_EQ(midi_events_dropped() - dropped_before, total - static_cast<int>(out.size()));
    EXPECT_NE(std::string(string_Last_Order).find("dropped"), std::string::npos) << string_Last_Order;
}

TEST_F(MidiThread, QueuedArduinoReadingsSkipTheNormalisation) {
    // Each of these four calls has one argument out of range: channel 16, pitch 128, value -1 and
    // type 256. None of them may add to the single message expected below.
    EXPECT_FALSE(simulate_midi_queued(4, 16, 1, 1));
    EXPECT_FALSE(simulate_midi_queued(4, 0, 128, 1));
    EXPECT_FALSE(simulate_midi_queued(4, 0, 1, -1));
    EXPECT_FALSE(simulate_midi_queued(256, 0, 1, 1));
    // Unlike the bytes given to midi_queue_bytes, this release keeps its status (0x80 + channel 2)
    // and its value of 90.
    ASSERT_TRUE(simulate_midi_queued(MIDI_EVENT_KEY_OFF, 2, 60, 90));
    ASSERT_TRUE(midi_thread_wait_idle(5s));
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].bytes[0], 0x82) << "a Key Off stays a Key Off";
    EXPECT_EQ(sent()[0].bytes[2], 90);
}

TEST_F(MidiThread, DelayedSendsGoOutInTimeOrder) {
    // The calls are made out of time order. By due time the output is Note On at 0 ms, value 1 at
    // 20 ms, Note Off at 40 ms and value 2 at 60 ms.
    midi_send_event_at(MIDI_EVENT_CTRL_CHANGE, 0, 1, 2, 60);
    midi_send_event_at(MIDI_EVENT_CTRL_CHANGE, 0, 1, 1, 20);
    send_my_midi_note(MIDI_EVENT_NOTE, 3, 64, 100, 40); // a Note: its Off after the duration
    EXPECT_FALSE(midi_send_event_at(MIDI_EVENT_CTRL_CHANGE, 16, 1, 1, 0)) << "refused at once";
    // 150 ms lies well past the last due time of 60 ms. The refused send on channel 16 must not
    // show up as a fifth message.
    std::this_thread::sleep_for(150ms);
    const auto out = sent();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].bytes[0], 0x93);
    EXPECT_EQ(out[1].bytes[2], 1);
    EXPECT_EQ(out[2].bytes[0], 0x83);
    EXPECT_EQ(out[2].bytes[1], 64);
    EXPECT_EQ(out[3].bytes[2], 2);
}

namespace {
// What the send tap saw, and whether two senders were ever inside it at once.
std::atomic<int> senders_inside{0};
std::atomic<bool> senders_met{false};
void record_alone(const MidiBytes& m) {
    if (senders_inside.fetch_add(1) != 0) senders_met = true;
    midi_tap::record(m);
    senders_inside.fetch_sub(1);
}
} // namespace

// The feedback of every control pending at once, sent by a tick while another thread keeps
// sending: each message whole under the one send lock, the tick's feedback as one run in the
// controls' order, the other thread's messages before or after it, in their own order.
TEST_F(MidiThread, ATicksFeedbackGoesOutAsOneRunBesideAnotherSender) {
    for (int id = 0; id < NB_MIDI_CONTROLS; id++) {
        miditable[0][id] = MIDI_EVENT_CTRL_CHANGE;
        miditable[1][id] = id / 128 % 15; // channel 15 is the other sender's
        miditable[2][id] = id % 128;
        midi_levels[id] = id / 1920;
        midi_send_out[id] = true;
        index_send_midi_out[id] = true;
    }
    senders_met = false;
    set_midi_send_tap(record_alone);
    std::atomic<bool> tick_done{false};
    std::atomic<int> other_sent{0};
    std::thread other([&] {
        for (int n = 0; !tick_done || n < 200; n++) {
            midi_send_event(MIDI_EVENT_CTRL_CHANGE, 15, n / 128 % 128, n % 128);
            other_sent = n + 1;
            // most of its time out of the lock, so that it comes to a send during the run
            for (const auto until = std::chrono::steady_clock::now() + 2us; std::chrono::steady_clock::now() < until;) {}
        }
    });
    while (other_sent < 100) std::this_thread::yield();
    emit_midi_out();
    tick_done = true;
    other.join();
    set_midi_send_tap(midi_tap::record);
    std::fill(std::begin(midi_send_out), std::end(midi_send_out), false);

    EXPECT_FALSE(senders_met) << "two senders inside the send lock at once";
    const auto out = sent();
    std::vector<int> feedback_at, others;
    for (size_t i = 0; i < out.size(); i++) {
        if ((out[i].bytes[0] & 0x0F) == 15)
            others.push_back(out[i].bytes[1] * 128 + out[i].bytes[2]);
        else
            feedback_at.push_back(static_cast<int>(i));
    }
    ASSERT_EQ(feedback_at.size(), static_cast<size_t>(NB_MIDI_CONTROLS));
    EXPECT_EQ(feedback_at.back() - feedback_at.front(), NB_MIDI_CONTROLS - 1) << "another message inside the run";
    for (int id = 0; id < NB_MIDI_CONTROLS; id++) {
        const MidiBytes& m = out[static_cast<size_t>(feedback_at[static_cast<size_t>(id)])];
        ASSERT_EQ(m.bytes[0], 0xB0 | id / 128 % 15) << id;
        ASSERT_EQ(m.bytes[1], id % 128) << id;
        ASSERT_EQ(m.bytes[2], id / 1920) << id;
    }
    ASSERT_EQ(static_cast<int>(others.size()), other_sent.load());
    for (size_t n = 0; n < others.size(); n++) ASSERT_EQ(others[n], static_cast<int>(n) % 16384) << n;
}
