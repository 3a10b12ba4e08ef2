#pragma once
// The wave at its start values for a test: dampers at 0 with decay 1 and time step 0.1, empty
// brushes and channel presets, brush and preset 0, the cursor at 16.
#include <algorithm>

#include "core/tables/core.h"
#include "core/tables/motion.h"

inline void reset_wave_for_test() {
    for (SmoothData& d : Wave_Dampered) {
        d.fix_all_damper_state_value(0);
        d.set_damper_decay(1.0f);
        d.set_damper_dt(0.1f);
        d.set_damper_mode(0);
    }
    for (auto& b : brush_slots) std::fill(std::begin(b), std::end(b), 0.0f);
    for (auto& p : channel_slots) std::fill(std::begin(p), std::end(p), 0);
    std::fill(std::begin(buffer_wave), std::end(buffer_wave), 0);
    std::fill(std::begin(lead_brush_reading), std::end(lead_brush_reading), 0);
    std::fill(std::begin(previous_lead_brush_reading), std::end(previous_lead_brush_reading), 0);
    brush_selected = 0;
    wave_channel_preset_selected = 0;
    waver_control = 16;
    previous_waver_control = 15;
    wave_play_state = false;
}
