/*
 * Blocks the calling thread for at least the given milliseconds.
 */
#include "core/wait.h"

#include <chrono>
#include <thread>

void wait_ms(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
