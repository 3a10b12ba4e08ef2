#pragma once
// Cuts the bytes of a MIDI input into messages, one library event (a JACK event, whole by the
// system's rule) at a time. Only a SysEx may run on from one event into the next, and it ends
// at the first status byte that is not real-time: an unterminated SysEx never swallows what
// follows. Real-time bytes (F8..FF) are messages of their own wherever they come, a SysEx's
// middle included, and change nothing else. SysEx content is not kept (the console ignores it).
// One object per input; it runs on the input's own thread.
#include <cstddef>
#include <cstdint>

namespace midi_port {

class InputStream {
public:
    // Calls deliver(bytes, size) for every message of the event, in order: real-time bytes as
    // they come, every other message when its event ends or the next status byte starts. A
    // message is handed on as it came (a missing or extra data byte included, for the receiver
    // to refuse) unless it is longer than MAX_MESSAGE, which no console message is.
    template <class Deliver> void event(const uint8_t* bytes, size_t size, Deliver&& deliver) {
        for (size_t i = 0; i < size; i++) byte(bytes[i], deliver);
        flush(deliver);
    }
    bool in_sysex() const { return in_sysex_; }

    static constexpr size_t MAX_MESSAGE = 3;

private:
    template <class Deliver> void byte(uint8_t b, Deliver& deliver) {
        if (b >= 0xF8) { // real-time
            deliver(&b, 1);
            return;
        }
        if (b >= 0x80) { // any other status byte ends a SysEx and the message before it
            flush(deliver);
            in_sysex_ = b == 0xF0;
            if (b == 0xF0 || b == 0xF7) return; // an F7 with no SysEx open is dropped
            message_[0] = b;
            size_ = 1;
            return;
        }
        if (in_sysex_ || size_ == 0) return; // SysEx content, or data with no status of its event
        if (size_ < MAX_MESSAGE) message_[size_] = b;
        size_++;
    }
    template <class Deliver> void flush(Deliver& deliver) {
        if (size_ > 0 && size_ <= MAX_MESSAGE) deliver(message_, size_);
        size_ = 0;
    }

    bool in_sysex_ = false;
    uint8_t message_[MAX_MESSAGE] = {};
    size_t size_ = 0;
};

} // namespace midi_port
