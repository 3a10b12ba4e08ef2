#pragma once
// MIDI messages as bytes on a port and as the console's events (type, channel, pitch, value).
// Pure functions, callable from any thread.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/tables/control.h"

// The console's event types that cross the wire (the other type numbers are names only).
constexpr int MIDI_EVENT_KEY_PRESS = 3, MIDI_EVENT_PROG_CHANGE = 5, MIDI_EVENT_CHAN_PRESS = 6,
              MIDI_EVENT_PITCH_WHEEL = 7, MIDI_EVENT_CLOCK = 10, MIDI_EVENT_START = 11,
              MIDI_EVENT_CONTINUE = 12, MIDI_EVENT_STOP = 13;

struct MidiEvent {
    int type, channel, pitch, value;
    bool operator==(const MidiEvent&) const = default;
};

// One message as it goes out: 1 to 3 bytes.
struct MidiBytes {
    uint8_t bytes[3] = {0, 0, 0};
    uint8_t size = 0;
    bool operator==(const MidiBytes&) const = default;
};

// What the input takes: Note On 9n (velocity 0 stays a Key On of value 0), Note Off 8n,
// Control Change Bn, Pitch Bend En (pitch = LSB, value = MSB) and Program Change Cn (value 127,
// one press). Everything else (polyphonic and channel pressure, system and SysEx messages) and
// any malformed message (a missing or extra byte, a data byte above 127, no status) gives none.
std::optional<MidiEvent> midi_event_from_bytes(const uint8_t* bytes, size_t size);

// What the output sends: types 1 to 7 as their channel message (type 0, a Note, as its Note
// On), 10 to 13 as Clock F8, Start FA, Continue FB, Stop FC. None for any other type, for a
// channel outside 0..15 or a data byte outside 0..127, so a stored channel 16 can never
// become another status.
std::optional<MidiBytes> midi_bytes_for(int type, int channel, int pitch, int value);
