// MIDI bytes to events and back (any thread).
#include "control/midi_wire.h"

#include <utility>

namespace {
// Converts raw MIDI messages to console events and back, refusing whatever does not fit instead of
// correcting it. The input direction picks the type from the high half of the status byte and the
// channel from the low half; the output direction joins them again. A Note and a Key On leave as
// the same bytes, so a Note sent out reads back as a Key On.
bool is_data(uint8_t b) { return b < 0x80; }
bool is_data_int(int v) { return v >= 0 && v <= 127; }
} // namespace

std::optional<MidiEvent> midi_event_from_bytes(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size == 0) return std::nullopt;
    const uint8_t status = bytes[0];
    const int channel = status & 0x0F;
    int type;
    size_t needed = 3;
    switch (status & 0xF0) {
    case 0x90: type = MIDI_EVENT_KEY_ON; break;
    case 0x80: type = MIDI_EVENT_KEY_OFF; break;
    case 0xB0: type = MIDI_EVENT_CTRL_CHANGE; break;
    case 0xE0: type = MIDI_EVENT_PITCH_WHEEL; break;
    case 0xC0:
        type = MIDI_EVENT_PROG_CHANGE;
        needed = 2;
        break;
    default: return std::nullopt; // data byte first, pressures, system, SysEx
    }
    // The buffer must hold exactly one message: 90 3C 40 passes, the same with a byte more or less
    // gives none.
    if (size != needed) return std::nullopt;
    for (size_t i = 1; i < size; i++)
        if (!is_data(bytes[i])) return std::nullopt;
    const int value = needed == 2 ? 127 : bytes[2];
    return MidiEvent{type, channel, bytes[1], value};
}

std::optional<MidiBytes> midi_bytes_for(int type, int channel, int pitch, int value) {
    MidiBytes m;
    // the one-byte real-time messages
    static constexpr std::pair<int, uint8_t> real_time[] = {{MIDI_EVENT_CLOCK, 0xF8},
                                                            {MIDI_EVENT_START, 0xFA},
                                                            {MIDI_EVENT_CONTINUE, 0xFB},
                                                            {MIDI_EVENT_STOP, 0xFC}};
    // Real-time types are settled before the range checks, so their channel, pitch and value are
    // ignored.
    for (const auto& [t, status] : real_time) {
        if (t != type) continue;
        m.bytes[0] = status;
        m.size = 1;
        return m;
    }
    static constexpr uint8_t status_of_type[8] = {0x90, 0x90, 0x80, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0};
    if (type < 0 || type > MIDI_EVENT_PITCH_WHEEL) return std::nullopt;
    if (channel < 0 || channel > 15 || !is_data_int(pitch)) return std::nullopt;
    const bool one_data_byte = type == MIDI_EVENT_PROG_CHANGE || type == MIDI_EVENT_CHAN_PRESS;
    if (!one_data_byte && !is_data_int(value)) return std::nullopt;
    // Type 4 on channel 2 gives B0 | 02 = B2; a channel above 15 would spill into the type bits.
    m.bytes[0] = static_cast<uint8_t>(status_of_type[type] | channel);
    m.bytes[1] = static_cast<uint8_t>(pitch);
    m.bytes[2] = one_data_byte ? 0 : static_cast<uint8_t>(value);
    m.size = one_data_byte ? 2 : 3;
    return m;
}
