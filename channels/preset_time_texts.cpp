/*
 * Scales the preset memory's four stored times by the crossfade speed, writes them as display
 * texts and hands the scaled values back, all from one row of the times table.
 */
#include "channels/preset_time_texts.h"

#include "channels/crossfade.h"
#include "core/display_texts.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/time_format.h"

namespace {
template <int N> void time_text(char (&out)[N], float t) { format_duration(out, N, t); }
} // namespace

PresetTimes build_preset_time_texts() {
    // An invalid preset position reads memory 0 instead.
    const int preset = memory_index_is_valid(position_preset) ? position_preset : 0;
    const float* t = Times_Memoires[preset];
    const PresetTimes s{
        crossfade_scaled_time(t[0], crossfade_speed), crossfade_scaled_time(t[1], crossfade_speed),
        crossfade_scaled_time(t[2], crossfade_speed), crossfade_scaled_time(t[3], crossfade_speed)};
    // The stored delay decides here, not the scaled one, so the blank does not depend on the
    // speed.
    if (t[0] > 0)
        time_text(cross_din, s.delay_in);
    else
        cross_din[0] = '\0';
    if (t[2] > 0)
        time_text(cross_dout, s.delay_out);
    else
        cross_dout[0] = '\0';
    time_text(cross_in, s.in);
    time_text(cross_out, s.out);
    return s;
}
