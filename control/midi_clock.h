#pragma once
// MIDI clock: 24 pulses a beat of midi_BPM from a timer callback of its own.
#include "control/tables.h"

void ticker_midi_clock();             // timer callback
int set_midi_clock_tempo(int bpm);    // midi_BPM, its timer period, and the timer re-armed
int do_clock_level_modification(int v); // a clock wheel value 0..127
int clock_wheel(int x, int y, int r, float a0);
void rafraichissement_clockwheel();   // wheel cursor from the configuration window's position
int midi_clock_part(int x, int y);
