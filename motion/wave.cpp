// Wave engine: the selected brush laid on the 26 slot dampers with its lead at the cursor, the
// beat tick that moves the cursor, and the per-tick output of the damped slots.
#include <algorithm>

#include "core/screen_changes.h"
#include "core/tables/core.h"
#include "core/ticks.h"
#include "motion/wave.h"

static_assert(NB_WAVE_SLOTS == NB_WAVE_DAMPERS);

namespace {
bool is_slot(int s) { return s >= 0 && s < NB_WAVE_SLOTS; }
} // namespace

std::recursive_mutex& wave_lock() {
    static std::recursive_mutex m;
    return m;
}

int set_new_values_in_wave() {
    std::lock_guard lock(wave_lock());
    // Cursor, lead and brush come from the show and the indexes file: lay nothing with one
    // outside its table.
    const int k = waver_control;
    if (!is_slot(k) || brush_selected < 0 || brush_selected >= NB_WAVE_BRUSHES) return 0;
    const int lead = lead_brush_reading[brush_selected];
    if (!is_slot(lead)) return 0;
    const float* brush = brush_slots[brush_selected];
    for (int d = 0; k + d < NB_WAVE_SLOTS && lead + d < NB_WAVE_SLOTS; d++)
        Wave_Dampered[k + d].set_target_val(static_cast<int>(brush[lead + d] * 255));
    for (int d = 0; k - d >= 0 && lead - d >= 0; d++)
        Wave_Dampered[k - d].set_target_val(static_cast<int>(brush[lead - d] * 255));
    return 0;
}

int wave_calculations() {
    std::lock_guard lock(wave_lock());
    if (waver_control != previous_waver_control) {
        set_new_values_in_wave();
        previous_waver_control = waver_control;
    }
    return 0;
}

int clear_wave_slots() {
    std::lock_guard lock(wave_lock());
    for (SmoothData& d : Wave_Dampered) d.set_target_val(0);
    return 0;
}

int seek_to_beg_wave() {
    std::lock_guard lock(wave_lock());
    clear_wave_slots();
    waver_control = 0;
    set_new_values_in_wave();
    previous_waver_control = waver_control;
    return 0;
}

// Timer thread, once per beat.
void ticker_WAVE() {
    std::lock_guard lock(wave_lock());
    if (!wave_play_state) return;
    waver_control++;
    if (waver_control > NB_WAVE_SLOTS - 1) {
        waver_control = 0;
        clear_wave_slots();
    }
    set_new_values_in_wave();
    previous_waver_control = waver_control;
    screen_changed(); // the wave window follows the beat
}

// Engine tick, after the fader dampers and before the merge: highest damped level per channel.
int do_wave_output() {
    std::lock_guard lock(wave_lock());
    std::fill(std::begin(there_is_a_previous_wave_higher_level),
              std::end(there_is_a_previous_wave_higher_level), false);
    const bool preset_ok =
        wave_channel_preset_selected >= 0 && wave_channel_preset_selected < NB_WAVE_CHANNEL_PRESETS;
    for (int s = 0; s < NB_WAVE_SLOTS; s++) {
        SmoothData& damper = Wave_Dampered[s];
        damper.damper();
        if (!preset_ok) continue;
        const int ch = channel_slots[wave_channel_preset_selected][s];
        if (ch < 0 || ch >= WAVE_BUFFER_SIZE) continue; // a loaded channel outside the row is ignored
        const int v = static_cast<int>(damper.getvalue_dampered() * 255);
        if (!there_is_a_previous_wave_higher_level[ch]) {
            buffer_wave[ch] = v;
            there_is_a_previous_wave_higher_level[ch] = true;
        } else if (v > buffer_wave[ch]) {
            buffer_wave[ch] = v;
        }
    }
    return 0;
}

bool set_wave_tempo(int bpm) {
    if (bpm < 1 || bpm > 6000) return false;
    BPM_WAVE_RATE = bpm;
    install_ticker_wave();
    return true;
}

bool install_ticker_wave() {
    if (BPM_WAVE_RATE <= 0) return false;
    ticker_wave_rate = TIMER_UNITS_PER_MINUTE / BPM_WAVE_RATE;
    return install(guarded<ticker_WAVE>, per_minute(BPM_WAVE_RATE), "wave");
}
