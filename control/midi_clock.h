#pragma once
// MIDI clock: 24 pulses a beat of midi_BPM, sent by one timer task, which it installs itself.
// The clock part of the MIDI options page and its wheel: windows/control/midi_clock_window.h.
#include "core/tables/control.h"

constexpr int MIDI_CLOCK_BPM_MIN = 1, MIDI_CLOCK_BPM_MAX = 6000;
constexpr int MIDI_CLOCK_WHEEL_ID = 1894;        // "MidiClock Level": the wheel's value
constexpr int MIDI_CLOCK_PRESET_FIRST_ID = 1895; // presets 0..15

void ticker_midi_clock();         // timer thread: one Clock while the signal is on
bool install_ticker_midi_clock(); // at midi_BPM * 24 a minute; false (status line) when refused
// The one tempo change: midi_BPM held to 1..6000, the period and the clock task re-armed.
// Any thread.
int set_midi_clock_tempo(int bpm);
int do_clock_level_modification(int v); // a clock wheel value 0..127
