#include "platform/gfx/display_call.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <unistd.h>

namespace gfx {
namespace {
constexpr int64_t TAKEN = -1;
std::atomic<int64_t> call_began{0}; // steady-clock ns of the call under way, 0 none, or TAKEN
thread_local int depth = 0;
thread_local bool tracked = false; // this thread's call is the one call_began times

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

[[noreturn]] void held() {
    for (;;) pause();
}
} // namespace

DisplayCall::DisplayCall() {
    if (tracked && call_began.load() == TAKEN) held();
    if (depth++ > 0) return;
    int64_t none = 0;
    tracked = call_began.compare_exchange_strong(none, now_ns());
    if (!tracked && none == TAKEN) held();
    // else another thread's call is timed (a test drawing on two threads): this one is not
}

DisplayCall::~DisplayCall() {
    if (--depth > 0 || !tracked) return;
    int64_t began = call_began.load();
    if (began == TAKEN || !call_began.compare_exchange_strong(began, 0)) held();
    tracked = false;
}

bool take_over_display_thread(int stuck_ms) {
    int64_t began = call_began.load();
    if (began == TAKEN) return true;
    if (began == 0 || now_ns() - began < static_cast<int64_t>(stuck_ms) * 1'000'000) return false;
    return call_began.compare_exchange_strong(began, TAKEN);
}

} // namespace gfx
