#pragma once
// Wave: a brush of 26 values laid on 26 damped slots at a moving cursor, played by docks of kind 17.
// The beat tick and the output step run in the timer thread, the window in the main thread, the
// MIDI and Arduino controls in theirs: every operation below holds wave_lock() while it works.
#include <mutex>

#include "core/tables/motion.h"

// Serialises the wave tables between the timer thread and the window's pass. Recursive: the
// window holds it around its whole pass and calls the operations inside.
std::recursive_mutex& wave_lock();

int set_new_values_in_wave(); // lays the selected brush with its lead at the cursor
int wave_calculations();      // lays the brush when the cursor moved since the last laying
int seek_to_beg_wave();
int clear_wave_slots();      // the 26 damper targets to 0
int clear_wave_buffer();     // buffer_wave entries 0..511 to 0
int clear_wave_brush(int b); // brush 0..3
void ticker_WAVE();          // timer callback, once per beat of BPM_WAVE_RATE
bool install_ticker_wave();  // at BPM_WAVE_RATE a minute; false (status line) when refused
int do_wave_output();        // engine tick: dampers stepped, buffer_wave filled
// A tempo 1..6000 stored and its beat installed at 71590860 / tempo; false (nothing changed)
// outside. Not called holding wave_lock(): the timer layer must never wait on a task that
// waits on the lock.
bool set_wave_tempo(int bpm);
