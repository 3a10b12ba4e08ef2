#include "control/midi_clock.h"

#include "platform/timer/timer.h"

int set_midi_clock_tempo(int bpm) {
    // The period divides by the tempo: a tempo below 1 would stop the clock timer's arithmetic.
    if (bpm < 1) return 0;
    midi_BPM = bpm;
    ticker_midi_clock_rate = TIMER_UNITS_PER_MINUTE / (bpm * 24);
    timer_task_install(ticker_midi_clock, ticker_midi_clock_rate);
    return 0;
}
