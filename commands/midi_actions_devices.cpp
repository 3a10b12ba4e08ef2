// The actions of control ids 1800..2117: the audio players' load and end controls, four
// simulated console keys, the wave window, the Arduino's analog inputs, the MIDI clock and the
// fader and wave dampers. Ids above 2117 do nothing. Every one acts on any value.
// MIDI thread (the caller holds the engine lock; the wave's own lock is taken for its slots).
#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/tables/control.h"
#include "control/midi_feedback.h"
#include "control/midi_clock.h"
#include "windows/control/midi_clock_window.h"
#include "commands/midi_dispatch.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "faders/fader_actions.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "motion/wave.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/tables/ui.h"
#include "windows/shell/window_stack.h"

namespace {
using T = MidiTrigger;
using W = MidiPauseAfter;
constexpr MidiPhase after = MidiPhase::after_check;

// ---- audio players ----
bool ready(int p) { return player_ignited[p] && !index_loading_a_sound_file; }
void autoload(int, int p, int) { audio_autoload[p] = !audio_autoload[p]; }
void autopause(int, int p, int) { audio_autopause[p] = !audio_autopause[p]; }
constexpr int LAST_LOADABLE_FILE = 126; // folder entries 1..126
// The folder's file number v; a number outside the list or an empty entry loads nothing.
void load_file(int, int p, int v) {
    audiofile_selected = v;
    if (v >= 1 && v <= LAST_LOADABLE_FILE) audio_load_entry(p, v);
}
// The 10 Hz tick loads the file before or after; the control goes back to 0 for the next press.
void previous_file(int id, int p, int) {
    if (!ready(p)) return;
    set_midi_value_with_feedback(id, 0, Feedback::none);
    audio_do_load_midi_prev_file[p] = true;
}
void next_file(int id, int p, int) {
    if (!ready(p)) return;
    set_midi_value_with_feedback(id, 0, Feedback::none);
    audio_do_load_midi_next_file[p] = true;
}
void seek_to_end(int, int p, int) {
    if (ready(p)) audio_seek_to_end(p);
}

// ---- simulated keys: the keyboard commands read them at their next pass ----
void check_minus(int, int, int) {
    index_false_control = true;
    index_false_shift = false;
    window_simulate_keypress(KEY_LEFT << 8);
}
void check_plus(int, int, int) {
    index_false_control = true;
    index_false_shift = false;
    window_simulate_keypress(KEY_RIGHT << 8);
}
void at_full(int, int, int) {
    window_simulate_keypress(KEY_I << 8);
    index_false_control = index_false_shift = false;
}
void at_zero(int, int, int) {
    window_simulate_keypress(KEY_O << 8);
    index_false_control = index_false_shift = false;
}

void call_wave(int, int, int) { open_or_close_window(WINDOW_WAVE); }

void arduino_analog_switch(int, int i, int) { ventilate_analog_data[i] = !ventilate_analog_data[i]; }

// ---- MIDI clock ----
void clock_level(int, int, int v) {
    do_clock_level_modification(v);
    angle_snap_clock = (float)((angle_correction_wheel + 6.283185307) / 128 * v);
    rafraichissement_clockwheel();
}
void clock_preset(int, int k, int) {
    if (bpm_personnal[k] > 0) set_midi_clock_tempo(bpm_personnal[k]);
}

// ---- fader dampers ----
void damper_switch(int, int f, int) { fader_damper_toggle(f); }
void damper_decay(int, int f, int v) { fader_damper_decay(f, v); }
void damper_mode(int, int f, int) { fader_damper_next_mode(f); }
void damper_delta(int, int f, int v) { fader_damper_time_step(f, v); }

// ---- wave dampers and cursor ----
void wave_decay(int, int, int v) {
    std::lock_guard hold(wave_lock());
    for (SmoothData& d : Wave_Dampered) d.set_damper_decay(1.0f - v / 127.0f);
}
void wave_dt(int, int, int v) {
    std::lock_guard hold(wave_lock());
    for (SmoothData& d : Wave_Dampered) d.set_damper_dt((1.0f - v / 127.0f) / 10.0f);
}
void wave_mode(int, int, int) {
    std::lock_guard hold(wave_lock());
    Wave_Dampered[0].set_damper_mode(Wave_Dampered[0].getdampermode() + 1);
    for (SmoothData& d : Wave_Dampered) d.set_damper_mode(Wave_Dampered[0].getdampermode());
}
void wave_cursor(int, int, int v) {
    std::lock_guard hold(wave_lock());
    waver_control = constrain_int_data_to_this_range((int)(2 * v / 10.0), 0, 26);
    wave_calculations();
}

constexpr MidiFamily families[] = {
    {MIDI_AUDIO_AUTOLOAD_FIRST, MIDI_AUDIO_AUTOLOAD_FIRST + 3, after, T::any, W::none, autoload},
    {MIDI_AUDIO_AUTOPAUSE_FIRST, MIDI_AUDIO_AUTOPAUSE_FIRST + 3, after, T::any, W::none, autopause},
    {MIDI_AUDIO_LOAD_FIRST, MIDI_AUDIO_LOAD_FIRST + 3, after, T::any, W::none, load_file},
    {MIDI_AUDIO_PREVIOUS_FIRST, MIDI_AUDIO_PREVIOUS_FIRST + 3, after, T::any, W::none, previous_file},
    {MIDI_AUDIO_NEXT_FIRST, MIDI_AUDIO_NEXT_FIRST + 3, after, T::any, W::none, next_file},
    {MIDI_AUDIO_SEEK_END_FIRST, MIDI_AUDIO_SEEK_END_FIRST + 3, after, T::any, W::none, seek_to_end},
    {1825, 1825, after, T::any, W::none, check_minus},
    {1826, 1826, after, T::any, W::none, check_plus},
    {1827, 1827, after, T::any, W::none, at_full},
    {1828, 1828, after, T::any, W::none, at_zero},
    {1829, 1829, after, T::any, W::keyboard_wait, call_wave},
    {MIDI_ARDUINO_ANALOG_ON_FIRST, MIDI_ARDUINO_ANALOG_ON_FIRST + ARDUINO_ANALOG_INPUTS - 1, after, T::any,
     W::none, arduino_analog_switch},
    {MIDI_CLOCK_WHEEL_ID, MIDI_CLOCK_WHEEL_ID, after, T::any, W::none, clock_level},
    {1895, 1895 + NB_BPM_PRESETS - 1, after, T::any, W::none, clock_preset},
    {1912, 1959, after, T::any, W::none, damper_switch},
    {MIDI_DAMPER_DECAY_FIRST, MIDI_DAMPER_DECAY_FIRST + 47, after, T::any, W::none, damper_decay},
    {2008, 2055, after, T::any, W::none, damper_mode},
    {MIDI_DAMPER_DT_FIRST, MIDI_DAMPER_DT_FIRST + 47, after, T::any, W::none, damper_delta},
    {2114, 2114, after, T::any, W::none, wave_decay},
    {2115, 2115, after, T::any, W::none, wave_dt},
    {2116, 2116, after, T::any, W::none, wave_mode},
    {2117, 2117, after, T::any, W::none, wave_cursor},
};
} // namespace

std::span<const MidiFamily> midi_families_devices() { return families; }
