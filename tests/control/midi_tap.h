#pragma once
// Every MIDI message the console sends, kept for a test (set_midi_send_tap(midi_tap::record)).
#include <mutex>
#include <vector>

#include "control/midi_client.h"

namespace midi_tap {
inline std::mutex mutex;
inline std::vector<MidiBytes> messages;
inline void record(const MidiBytes& m) {
    std::lock_guard lock(mutex);
    messages.push_back(m);
}
inline std::vector<MidiBytes> sent() {
    std::lock_guard lock(mutex);
    return messages;
}
inline void clear() {
    std::lock_guard lock(mutex);
    messages.clear();
}
} // namespace midi_tap
