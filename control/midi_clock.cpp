// MIDI clock: the pulses (timer thread) and the one tempo change (any thread). The clock wheel
// and the clock part of the MIDI options page are in windows/control/midi_clock_window.cpp.
#include "control/midi_clock.h"

#include <algorithm>

#include "control/midi_out.h"
#include "core/tables/control.h"
#include "control/midi_client.h"
#include "core/tables/core.h"
#include "core/ticks.h"

// One Clock a call: the timer keeps the period against the monotonic clock and makes late
// calls back to back, so the count holds over a show.
void ticker_midi_clock() {
    if (index_midi_clock_on) midi_send_type_message(MIDI_EVENT_CLOCK);
}

int set_midi_clock_tempo(int bpm) {
    midi_BPM = std::clamp(bpm, MIDI_CLOCK_BPM_MIN, MIDI_CLOCK_BPM_MAX);
    install_ticker_midi_clock();
    return 0;
}

int do_clock_level_modification(int v) {
    const int step = relativ_encoder_midi_clock_value;
    int bpm;
    if (clocklevel_absolutemode) {
        bpm = step * v;
    } else {
        if (v == 64) return 0;
        bpm = v < 64 ? midi_BPM + step : midi_BPM - step;
    }
    if (bpm <= 0) bpm = step;
    set_midi_clock_tempo(bpm);
    return 0;
}

bool install_ticker_midi_clock() {
    if (midi_BPM <= 0) return false;
    ticker_midi_clock_rate = TIMER_UNITS_PER_MINUTE / (midi_BPM * 24);
    // the thread wakes for the clock only while it sends
    return install(guarded<ticker_midi_clock>, per_minute(midi_BPM * 24L), "MIDI clock",
                   [] { return index_midi_clock_on.load(); });
}
