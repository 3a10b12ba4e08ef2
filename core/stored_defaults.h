#pragma once
// Table elements kept as their bits XOR their default's: an element never written holds zero
// bits and reads as its default, so a table of them left at its defaults stays the zero pages
// the program starts with (core/zero_pages.h) instead of taking memory at start. A show file
// holds the values themselves: a load XORs the file's bytes with the table's pattern and a save
// XORs them back (storage/show/show_files.h). Any thread, as the plain values were.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The bits XORed into the 16 bytes of each step of a patterned table (its period).
using stored_pattern = uint32_t[4];

// As memcpy(to, from, n), each byte XORed with the pattern's byte at its place in the table:
// `at` is the offset of from[0] in the table (or file). The same call both ways.
inline void copy_xor_pattern(void* to, const void* from, size_t n, size_t at, const uint32_t* pattern) {
    unsigned char p[16];
    std::memcpy(p, pattern, sizeof p);
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    size_t i = 0;
    for (; i < n && (at + i) % 16 != 0; i++) d[i] = s[i] ^ p[(at + i) % 16];
    for (; i + 16 <= n; i += 16) {
        uint64_t w[2];
        std::memcpy(w, s + i, 16);
        uint64_t m[2];
        std::memcpy(m, p, 16);
        w[0] ^= m[0];
        w[1] ^= m[1];
        std::memcpy(d + i, w, 16);
    }
    for (; i < n; i++) d[i] = s[i] ^ p[(at + i) % 16];
}

// An int whose default is -1 (none).
class int_or_none {
public:
    operator int() const { return static_cast<int>(~stored_); }
    int_or_none& operator=(int v) {
        stored_ = ~static_cast<uint32_t>(v);
        return *this;
    }

private:
    uint32_t stored_ = 0;
};
inline constexpr stored_pattern INT_OR_NONE_PATTERN = {~0u, ~0u, ~0u, ~0u};

// A step's four times, delay in, in, delay out, out (s): the in and out times default to
// STEP_TIME_DEFAULT, the delays to 0.
inline constexpr float STEP_TIME_DEFAULT = 3.0f;
inline constexpr uint32_t STEP_TIME_DEFAULT_BITS = std::bit_cast<uint32_t>(STEP_TIME_DEFAULT);
inline constexpr stored_pattern STEP_TIMES_PATTERN = {0, STEP_TIME_DEFAULT_BITS, 0, STEP_TIME_DEFAULT_BITS};

class step_times {
public:
    class time_ref {
    public:
        operator float() const { return std::bit_cast<float>(stored_ ^ mask_); }
        time_ref& operator=(float v) {
            stored_ = std::bit_cast<uint32_t>(v) ^ mask_;
            return *this;
        }
        time_ref& operator=(const time_ref& other) { return *this = static_cast<float>(other); }

    private:
        friend class step_times;
        time_ref(uint32_t& stored, uint32_t mask) : stored_(stored), mask_(mask) {}
        uint32_t& stored_;
        uint32_t mask_;
    };

    float operator[](int i) const { return std::bit_cast<float>(stored_[i] ^ STEP_TIMES_PATTERN[i]); }
    time_ref operator[](int i) { return time_ref(stored_[i], STEP_TIMES_PATTERN[i]); }
    // The four values, for code that reads them as an array (t).
    struct values {
        float t[4];
        float operator[](int i) const { return t[i]; }
    };
    values get() const { return {{(*this)[0], (*this)[1], (*this)[2], (*this)[3]}}; }
    void set(const float (&t)[4]) {
        for (int i = 0; i < 4; i++) (*this)[i] = t[i];
    }

private:
    uint32_t stored_[4] = {};
};
static_assert(sizeof(step_times) == 16 && sizeof(int_or_none) == 4);
