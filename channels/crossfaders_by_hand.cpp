// The stage and preset masters moved by hand (the sequence window's faders, MIDI, the remote):
// taking a master stops an automatic fade; coupled masters follow each other through the
// manual curve; both at their end complete the crossfade.
#include "channels/crossfade.h"
#include "channels/memories.h"
#include "channels/neighbours.h"
#include "control/midi_feedback.h"
#include "core/tables/channels.h"
#include "core/helpers.h"

static float curve_factor() { return (255 - ratio_X1X2_together) / 255.0f; }

static int remap_entry(float e) { return e > 255 ? 255 : e < 0 ? 0 : (int)e; }

void crossfade_curve_set(int ratio) {
    ratio_X1X2_together = constrain_int_data_to_this_range(ratio, -254, 14);
    float k = curve_factor();
    float e = 255.0f;
    for (int i = 255; i >= 0; i--) {
        e -= k;
        remapX1[i] = remap_entry(e);
    }
    for (int j = 0; j <= 254; j++) {
        e += k;
        remapX2[j] = remap_entry(e);
    }
    remapX2[255] = 255; // X1 at 0 always gives X2 at 255
    index_go = false;
    if (memory_index_is_valid(position_preset)) ratio_cross_manuel[position_preset] = ratio_X1X2_together;
}

static void stop_automatic_fade() {
    index_go = false;
    index_go_back = false;
    index_pause = false;
}

void crossfade_x1_by_hand(int level) {
    stop_automatic_fade();
    niveauX1 = constrain_data_to_dmx_range(level);
    mark_midi_feedback(MIDI_STAGE_MASTER);
    if (!index_x1_x2_together) return;
    niveauX2 =
        constrain_data_to_dmx_range(ratio_X1X2_together == 0 ? 255 - niveauX1 : remapX2[255 - niveauX1]);
    mark_midi_feedback(MIDI_PRESET_MASTER);
}

void crossfade_x2_by_hand(int level) {
    stop_automatic_fade();
    niveauX2 = constrain_data_to_dmx_range(level);
    mark_midi_feedback(MIDI_PRESET_MASTER);
    if (!index_x1_x2_together) return;
    niveauX1 =
        constrain_data_to_dmx_range(ratio_X1X2_together == 0 ? 255 - niveauX2 : 255 - remapX1[niveauX2]);
    if (niveauX2 == 255) niveauX1 = 0;
    mark_midi_feedback(MIDI_STAGE_MASTER);
}

bool crossfade_complete_by_hand() {
    if (niveauX1 != 0 || niveauX2 != 255) return false;
    stop_automatic_fade();
    next_mem_crossfade_finished(position_preset);
    index_x1_x2_together = true;
    return true;
}
