#pragma once
// The preset memory's times as the cue list plays them (scaled by the speed) and their texts
// cross_din, cross_in, cross_dout, cross_out. Built by the tenth's refresher and again by any
// sender that shows them (the remote's zones) at the moment it sends: a GO changes the preset
// between two tenths. Callers hold the tables' lock (timer thread or fast input tick).

struct PresetTimes {
    float delay_in, in, delay_out, out; // seconds, scaled by crossfade_speed
};

// Writes the four texts from the tables as they are now; a delay stored as 0 leaves its text
// empty. Returns the scaled times.
PresetTimes build_preset_time_texts();
