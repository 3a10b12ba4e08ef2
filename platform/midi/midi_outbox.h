#pragma once
// What the console sends, on its way to the MIDI system: a bounded ring of whole messages of
// 1 to 3 bytes, one producer (the senders, serialised by their caller) and one consumer (JACK's
// process thread, or the ALSA sender's thread). A message that does not fit is dropped and
// counted: a sender never waits for the system to take what it sent, the system may be gone.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace midi_port {

class Outbox {
public:
    static constexpr uint32_t CAPACITY = 4096; // the feedback of every control at once (3072)

    // Producer. False when the message is not 1 to 3 bytes, or when the ring is full (dropped,
    // counted).
    bool push(const uint8_t* bytes, size_t size) {
        if (bytes == nullptr || size == 0 || size > 3) return false;
        const uint64_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) >= CAPACITY) {
            dropped_.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        uint32_t slot = static_cast<uint32_t>(size);
        for (size_t i = 0; i < size; i++) slot |= static_cast<uint32_t>(bytes[i]) << (8 * (i + 1));
        slots_[head % CAPACITY] = slot;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    // Consumer: hands every waiting message, oldest first, to take(bytes, size); take returns
    // false to keep that message and the later ones for another time. Returns how many it took.
    template <class Take> size_t drain(Take&& take) {
        uint64_t tail = tail_.load(std::memory_order_relaxed);
        const uint64_t head = head_.load(std::memory_order_acquire);
        size_t taken = 0;
        for (; tail != head; tail++, taken++) {
            const uint32_t slot = slots_[tail % CAPACITY];
            const uint8_t bytes[3] = {static_cast<uint8_t>(slot >> 8), static_cast<uint8_t>(slot >> 16),
                                      static_cast<uint8_t>(slot >> 24)};
            if (!take(bytes, static_cast<size_t>(slot & 0xFF))) break;
        }
        tail_.store(tail, std::memory_order_release);
        return taken;
    }

    // Consumer: forgets what waits (a closed port's messages go nowhere).
    void discard() { tail_.store(head_.load(std::memory_order_acquire), std::memory_order_release); }

    bool empty() const {
        return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
    }
    uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

private:
    uint32_t slots_[CAPACITY] = {}; // size in the low byte, then the bytes
    std::atomic<uint64_t> head_{0}, tail_{0};
    std::atomic<uint64_t> dropped_{0};
};

} // namespace midi_port
