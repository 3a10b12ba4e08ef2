/*
 * Runs tables of cases through the two conversions between MIDI bytes and events of type, channel,
 * pitch and value. Both give an optional, and an empty result means the input was refused. The two
 * are not exact inverses: a program change is read with value 127 but written without a value, and
 * pressure messages can be written but are not read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "control/midi_wire.h"

TEST(MidiWire, BytesToEvents) {
    // The event is compared only when taken is true, so refused cases leave it empty. For pitch
    // bend, pitch 5 and value 64 stand for 64 * 128 + 5 = 8197.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool taken;
        MidiEvent event;
    } cases[] = {
        {"note on", {0x93, 60, 100}, true, {1, 3, 60, 100}},
        {"note on at 0 stays a key on", {0x90, 60, 0}, true, {1, 0, 60, 0}},
        {"note off keeps its velocity", {0x8F, 61, 64}, true, {2, 15, 61, 64}},
        {"control change", {0xB2, 7, 127}, true, {4, 2, 7, 127}},
        {"pitch bend: pitch is the LSB", {0xE1, 0x05, 0x40}, true, {7, 1, 5, 64}},
        {"program change is one press", {0xC4, 12}, true, {5, 4, 12, 127}},
        {"poly pressure", {0xA0, 60, 10}, false, {}},
        {"channel pressure", {0xD0, 10}, false, {}},
        {"clock", {0xF8}, false, {}},
        {"start", {0xFA}, false, {}},
        {"SysEx", {0xF0, 0x7E, 0xF7}, false, {}},
        {"song position", {0xF2, 1, 2}, false, {}},
        {"short note on", {0x90, 60}, false, {}},
        {"short control change", {0xB0}, false, {}},
        {"short program change", {0xC0}, false, {}},
        {"extra byte", {0xB0, 7, 1, 2}, false, {}},
        {"long program change", {0xC0, 1, 2}, false, {}},
        {"data byte above 127", {0x90, 60, 0x80}, false, {}},
        {"pitch above 127", {0xB0, 0xFF, 1}, false, {}},
        {"no status", {60, 100}, false, {}},
        {"empty", {}, false, {}},
    };
    for (const auto& c : cases) {
        const auto e = midi_event_from_bytes(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(e.has_value(), c.taken) << c.what;
        if (e && c.taken) {
            EXPECT_EQ(*e, c.event) << c.what;
        }
    }
    // A null pointer is refused even when the size claims three bytes.
    EXPECT_FALSE(midi_event_from_bytes(nullptr, 3));
}

TEST(MidiWire, EventsToBytes) {
    // Only the fields that reach the wire are range checked: program change passes with value 999
    // and clock with channel 99. Channel 16 must be refused because 0x80 + 16 is 0x90, a Note On
    // for channel 0.
    struct Case {
        const char* what;
        int type, channel, pitch, value;
        std::vector<uint8_t> bytes; // empty: refused
    } cases[] = {
        {"note is its note on", 0, 1, 60, 100, {0x91, 60, 100}},
        {"key on", 1, 15, 0, 127, {0x9F, 0, 127}},
        {"key off", 2, 0, 60, 0, {0x80, 60, 0}},
        {"key press", 3, 2, 60, 5, {0xA2, 60, 5}},
        {"control change", 4, 9, 7, 64, {0xB9, 7, 64}},
        {"program change", 5, 3, 12, 999, {0xC3, 12}},
        {"channel pressure", 6, 3, 40, 0, {0xD3, 40}},
        {"pitch wheel", 7, 0, 5, 64, {0xE0, 5, 64}},
        {"clock", 10, 99, 999, 999, {0xF8}},
        {"start", 11, 0, 0, 0, {0xFA}},
        {"continue", 12, 0, 0, 0, {0xFB}},
        {"stop", 13, 0, 0, 0, {0xFC}},
        {"channel 16 would be another status", 2, 16, 60, 0, {}},
        {"channel 127", 4, 127, 1, 1, {}},
        {"negative channel", 4, -1, 1, 1, {}},
        {"pitch 128", 4, 0, 128, 1, {}},
        {"value 128", 4, 0, 1, 128, {}},
        {"negative value", 1, 0, 1, -1, {}},
        {"unassigned", 999, 999, 999, 0, {}},
        {"song position", 8, 0, 0, 0, {}},
        {"tempo meta type", 144, 0, 0, 0, {}},
        {"negative type", -1, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        const auto m = midi_bytes_for(c.type, c.channel, c.pitch, c.value);
        // Stops at the first mismatch, so below this line a result exists exactly when bytes are
        // expected.
        ASSERT_EQ(m.has_value(), !c.bytes.empty()) << c.what;
        if (!m) continue;
        EXPECT_EQ(std::vector<uint8_t>(m->bytes, m->bytes + m->size), c.bytes) << c.what;
    }
}
