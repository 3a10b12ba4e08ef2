// The queue between the console's senders and the MIDI system: a full queue drops and counts at
// once, and what it keeps leaves whole, in order, as the system can take it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/midi/midi_outbox.h"

namespace {
using midi_port::Outbox;
using Message = std::vector<uint8_t>;

std::vector<Message> take_all(Outbox& box) {
    std::vector<Message> got;
    box.drain([&](const uint8_t* bytes, size_t size) {
        got.emplace_back(bytes, bytes + size);
        return true;
    });
    return got;
}

// Nobody drains (a server that stopped or went away): every send past the bound returns false
// at once and is counted; nothing sent before is lost or changed.
TEST(MidiOutbox, AQueueNobodyDrainsDropsWhatDoesNotFit) {
    auto box = std::make_unique<Outbox>();
    const uint32_t extra = 5000;
    uint32_t accepted = 0;
    for (uint32_t i = 0; i < Outbox::CAPACITY + extra; i++) {
        const uint8_t m[3] = {0xB0, static_cast<uint8_t>(i % 128), static_cast<uint8_t>(i / 128 % 128)};
        accepted += box->push(m, 3);
    }
    EXPECT_EQ(accepted, Outbox::CAPACITY);
    EXPECT_EQ(box->dropped(), extra);
    const auto got = take_all(*box);
    ASSERT_EQ(got.size(), Outbox::CAPACITY);
    for (uint32_t i = 0; i < Outbox::CAPACITY; i++)
        ASSERT_EQ(got[i], (Message{0xB0, static_cast<uint8_t>(i % 128), static_cast<uint8_t>(i / 128 % 128)})) << i;
    EXPECT_TRUE(box->empty());
    const uint8_t clock = 0xF8;
    EXPECT_TRUE(box->push(&clock, 1)) << "room again once drained";
}

// Sizes: 1 to 3 bytes pass whole; none, more, or no bytes are refused without being counted.
TEST(MidiOutbox, MessagesOfOneToThreeBytes) {
    Outbox box;
    const uint8_t bytes[4] = {0xC1, 0x05, 0x7F, 0x00};
    EXPECT_FALSE(box.push(bytes, 0));
    EXPECT_FALSE(box.push(bytes, 4));
    EXPECT_FALSE(box.push(nullptr, 2));
    EXPECT_TRUE(box.push(bytes, 1));
    EXPECT_TRUE(box.push(bytes, 2));
    EXPECT_TRUE(box.push(bytes, 3));
    EXPECT_EQ(box.dropped(), 0u);
    EXPECT_EQ(take_all(box), (std::vector<Message>{{0xC1}, {0xC1, 0x05}, {0xC1, 0x05, 0x7F}}));
}

// A cycle's buffer that fills keeps the rest for the next cycle; a closed port forgets them.
TEST(MidiOutbox, WhatTheSystemCannotTakeWaitsOrIsForgotten) {
    Outbox box;
    for (uint8_t i = 0; i < 6; i++) {
        const uint8_t m[3] = {0x90, i, 0x40};
        box.push(m, 3);
    }
    size_t room = 4;
    EXPECT_EQ(box.drain([&](const uint8_t*, size_t) { return room-- > 0; }), 4u);
    const auto rest = take_all(box);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0][1], 4);
    box.push(rest[0].data(), 3);
    box.discard();
    EXPECT_TRUE(box.empty());
    EXPECT_TRUE(take_all(box).empty());
}

// One sender and one drainer at once, as on JACK's process thread: every message arrives once,
// whole and in order, or is counted as dropped.
TEST(MidiOutbox, OneSenderAndOneDrainer) {
    auto box = std::make_unique<Outbox>();
    constexpr int N = 200000;
    std::vector<int> got;
    std::atomic<bool> done{false};
    std::thread drainer([&] {
        while (!done || !box->empty())
            box->drain([&](const uint8_t* b, size_t size) {
                EXPECT_EQ(size, 3u);
                got.push_back(b[1] | b[2] << 7);
                return true;
            });
    });
    for (int i = 0; i < N; i++) {
        const uint8_t m[3] = {0xB0, static_cast<uint8_t>(i % 128), static_cast<uint8_t>(i / 128 % 128)};
        box->push(m, 3);
    }
    done = true;
    drainer.join();
    EXPECT_EQ(got.size() + box->dropped(), static_cast<size_t>(N));
    for (size_t i = 1; i < got.size(); i++) ASSERT_NE(got[i], got[i - 1]) << "a message twice";
}
} // namespace
