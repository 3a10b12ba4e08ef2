#pragma once
// Waiting for a condition that another thread, process or peer brings about, within a bound
// generous enough for a loaded machine.
#include <chrono>
#include <thread>

// Waits up to seconds for pred to hold.
template <typename F> bool eventually(F pred, int seconds = 5) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return pred();
}
