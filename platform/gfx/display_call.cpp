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

int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] void held() {
  for (;;) pause();
}
} // namespace

DisplayCall::DisplayCall() {
  if (call_began.load() == TAKEN) held();
  if (depth++ > 0) return;
  int64_t none = 0;
  if (!call_began.compare_exchange_strong(none, now_ns())) held();
}

DisplayCall::~DisplayCall() {
  if (--depth > 0) return;
  int64_t began = call_began.load();
  if (began == TAKEN || !call_began.compare_exchange_strong(began, 0)) held();
}

bool take_over_display_thread(int stuck_ms) {
  int64_t began = call_began.load();
  if (began == TAKEN) return true;
  if (began == 0 || now_ns() - began < static_cast<int64_t>(stuck_ms) * 1'000'000) return false;
  return call_began.compare_exchange_strong(began, TAKEN);
}

} // namespace gfx
