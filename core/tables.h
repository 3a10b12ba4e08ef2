#pragma once
// Global state of the level engine: run flags, tick rate and the DMX buffer.
// Flags read by the timer thread are atomics: the main thread sets them while the ticks run.
#include <atomic>
#include <cstdint>

constexpr int NB_CHANNEL_ROWS = 514; // channel rows: entry 0 no channel, 1..512 channels, 513 spare

// Run flags (the start-up / shut-down sequence sets them, every periodic task tests them).
extern std::atomic<bool> init_done;           // start-up finished; engine, 10 Hz and Arduino ticks idle while 0
extern std::atomic<bool> entered_main;        // paint loop running; Launchpad lights refreshed only then
extern std::atomic<bool> starting_olux;       // audio files being reloaded at start-up: bangers and audio skipped
extern std::atomic<bool> index_quit;          // quit confirmed: the loop ends after this pass
extern std::atomic<bool> index_please_do_not_save; // quit without saving
extern std::atomic<bool> index_is_saving;     // a save, load, import or export runs: every timer task skips its work
extern std::atomic<bool> index_writing_curve; // a dimmer curve is being rebuilt: ticks and paint keep off
extern std::atomic<bool> index_art_polling;   // an Art-Net poll runs: the loop receives replies instead of painting

// Engine tick rate and tick counter.
extern int BPS_RATE;               // engine ticks per second, 10..250, default 50
extern std::atomic<int> actual_time; // engine ticks since start

// The program folder with its trailing '/'; every path is built from it.
extern char mondirectory[512];

// The DMX buffer after patch, curves and dimmer check: entry 0 the start code (always 0),
// 1..512 the slots, 513 the spare carried as the last data byte of the USB Pro message.
extern uint8_t DmxBlock[NB_CHANNEL_ROWS];
