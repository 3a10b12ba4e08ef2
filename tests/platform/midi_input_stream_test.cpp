// The MIDI input's bytes cut into messages: a SysEx never swallows what follows it, real-time
// bytes are taken wherever they come, everything else is handed on as its event brought it.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/midi/midi_input_stream.h"

namespace {
using Bytes = std::vector<uint8_t>;
using Events = std::vector<Bytes>;

// Feeds a list of events to an InputStream one at a time and collects each message it hands back,
// copying the bytes inside the callback. The stream remembers an open SysEx between events, so the
// overload that takes a stream lets a test carry on from where an earlier call stopped, while the
// other starts afresh. The tests compare the collected messages with a table, then push a very
// long SysEx and random bytes through, checking that a complete control change still gets out.
Events cut(midi_port::InputStream& stream, const Events& events) {
  Events out;
  for (const Bytes& e : events)
    stream.event(e.data(), e.size(), [&](const uint8_t* b, size_t n) { out.emplace_back(b, b + n); });
  return out;
}

Events cut(const Events& events) {
  midi_port::InputStream stream;
  return cut(stream, events);
}
} // namespace

TEST(MidiInputStream, TableOfStreams) {
  const struct {
    const char* what;
    // Take the SysEx that runs over several events: F8 comes out of the first event and FE out of
    // the second, F7 closes the SysEx in the third, 40 7F is dropped for want of a status byte,
    // and the final note comes out whole.
    Events events, messages;
  } cases[] = {
      {"an unterminated SysEx ends at the next status byte, whose message is taken",
       {{0xF0, 0x01, 0x02}, {0xB0, 0x07, 0x11}},
       {{0xB0, 0x07, 0x11}}},
      {"the same inside one event", {{0xF0, 0x01, 0x02, 0xB0, 0x07, 0x11}}, {{0xB0, 0x07, 0x11}}},
      {"a terminated SysEx gives nothing and leaves the next message alone",
       {{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, {0xC0, 0x05}},
       {{0xC0, 0x05}}},
      {"a SysEx runs on over events; real-time bytes inside it are taken and it goes on",
       {{0xF0, 0x01, 0xF8, 0x02}, {0x03, 0xFE, 0x04}, {0x05, 0xF7}, {0x40, 0x7F}, {0x90, 0x40, 0x7F}},
       {{0xF8}, {0xFE}, {0x90, 0x40, 0x7F}}},
      {"a system common status ends a SysEx and is a message of its own",
       {{0xF0, 0x01}, {0xF2, 0x10, 0x20}, {0xF0, 0x02, 0xF6}},
       {{0xF2, 0x10, 0x20}, {0xF6}}},
      {"a real-time byte inside a channel message comes first, the message stays whole",
       {{0x90, 0xF8, 0x40, 0x7F}},
       {{0xF8}, {0x90, 0x40, 0x7F}}},
      {"a truncated message goes as it came; the next event starts afresh",
       {{0x90, 0x40}, {0x7F}, {0xB0, 0x07, 0x11}},
       {{0x90, 0x40}, {0xB0, 0x07, 0x11}}},
      {"no running status from one event into the next", {{0x90, 0x40, 0x7F}, {0x41, 0x7F}}, {{0x90, 0x40, 0x7F}}},
      {"two messages in one event", {{0x90, 0x40, 0x7F, 0x80, 0x40, 0x00}}, {{0x90, 0x40, 0x7F}, {0x80, 0x40, 0x00}}},
      {"an F7 with no SysEx open and data with no status are dropped",
       {{0xF7, 0xB0, 0x01, 0x02}, {0x01, 0x02, 0x03}},
       {{0xB0, 0x01, 0x02}}},
      {"a message longer than any the console takes is dropped", {{0xB0, 0x01, 0x02, 0x03}, {0xB0, 0x07, 0x11}},
       {{0xB0, 0x07, 0x11}}},
      {"a SysEx start cuts a message short", {{0x90, 0x40, 0xF0, 0x01}, {0xB0, 0x07, 0x11}},
       {{0x90, 0x40}, {0xB0, 0x07, 0x11}}},
  };
  for (const auto& c : cases) EXPECT_EQ(cut(c.events), c.messages) << c.what;
}

TEST(MidiInputStream, AFloodOfSysExThenAControlChange) {
  midi_port::InputStream stream;
  Events flood{{0xF0}};
  // Masking with 0x7F keeps every byte below 0x80, so none of these 300,000 bytes can be taken for
  // a status byte and the SysEx stays open throughout.
  for (int e = 0; e < 1000; e++) flood.push_back(Bytes(300, static_cast<uint8_t>(e & 0x7F)));
  EXPECT_TRUE(cut(stream, flood).empty());
  EXPECT_TRUE(stream.in_sysex());
  // The same stream is used again: the B0 status both closes the open SysEx and starts a message
  // that must not be lost.
  EXPECT_EQ(cut(stream, {{0xB0, 0x07, 0x11}}), (Events{{0xB0, 0x07, 0x11}}));
  EXPECT_FALSE(stream.in_sysex());
}

// Whatever came before, a whole message in an event of its own comes out whole and last.
TEST(MidiInputStream, AnyHostileStreamThenAControlChange) {
  // A fixed seed gives the same sequence on every run, so the round number in a failure message is
  // enough to find the case again.
  std::mt19937 random(38);
  for (int round = 0; round < 2000; round++) {
    midi_port::InputStream stream;
    Events events;
    const int count = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < count; e++) {
      // Lengths run from 0 to 11, so empty events are part of the mix.
      Bytes bytes(random() % 12);
      for (uint8_t& b : bytes) {
        const unsigned pick = random() % 4; // status bytes and SysEx more often than chance
        // A quarter of the bytes are F0, a quarter are some value from 80 to FF, and the rest are
        // uniform, so about three in four have the high bit set.
        b = pick == 0 ? 0xF0 : pick == 1 ? static_cast<uint8_t>(0x80 | (random() & 0x7F)) : random() & 0xFF;
      }
      events.push_back(bytes);
    }
    events.push_back({0xB0, 0x07, 0x11});
    const Events out = cut(stream, events);
    ASSERT_FALSE(out.empty());
    // Only the last message is compared, since the random events before it may rightly produce any
    // number of others.
    EXPECT_EQ(out.back(), (Bytes{0xB0, 0x07, 0x11})) << "round " << round;
    for (const Bytes& m : out) EXPECT_LE(m.size(), midi_port::InputStream::MAX_MESSAGE);
  }
}
