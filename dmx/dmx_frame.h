#pragma once
// One engine tick's universe as the outputs are handed it.
#include <cstdint>

struct DmxFrame {
    const uint8_t* block = nullptr; // start code, slots 1..512 and the spare: 514 bytes (DmxBlock)
    int universe = 0;               // the Art-Net universe (Univers)
};
