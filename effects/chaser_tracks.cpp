// Chaser track and preset operations: the Dock, Modify, Report and Clear actions on a track,
// the ON-track presets and the all/inverse/off track switches. They write the chaser tables
// while the engine tick reads them (one word at a time, no lock).
#include "effects/chasers.h"

#include <cmath>
#include <cstring>

#include "channels/memories.h"
#include "core/memory_index.h"
#include "core/zero_pages.h"
#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/typed_entry.h"

// Fills, edits and empties chaser tracks, and switches them on or off singly or through presets. A
// track's levels come either from a look copied into TrackContains or from a memory, which the
// engine copies in at each tick while TrackTypeIs is 1. Any function that writes levels therefore
// settles the type too, and calls chaser_track_written once the levels are in place, since the
// engine merges from a list it rebuilds only when told. Switches and presets touch only
// track_is_on, which is read directly and needs no such call.
static bool chaser_in_range(int c) { return c >= 0 && c < NB_CHASERS; }
static bool track_in_range(int c, int t) { return chaser_in_range(c) && t >= 0 && t < NB_CHASER_TRACKS; }
static bool preset_in_range(int c, int p) { return chaser_in_range(c) && p >= 0 && p < NB_CHASER_PRESETS; }
static int tracks_in_use() {
    return core_user_define_nb_tracks_per_chasers < NB_CHASER_TRACKS ? core_user_define_nb_tracks_per_chasers
                                                                     : NB_CHASER_TRACKS;
}

// The track ends up on at level 127, yet dark, as it has no levels and all its steps are off.
// TrackHasMem keeps its old number, which is ignored while the type is 0.
static void clear_track(int c, int t) {
    fill_zero(&TrackContains[c][t][1], (NB_CHANNEL_ROWS - 1) * sizeof TrackContains[c][t][1]);
    for (int& op : chaser_step_operation[c][t]) op = STEP_OFF;
    track_is_on[c][t] = 1;
    track_level[c][t] = 127;
    TrackTypeIs[c][t] = 0;
    std::memset(chaser_track_name[c][t], 0, CHASER_NAME_SIZE);
    // Last, after the levels: marked earlier, the track could be listed half cleared by a tick and
    // stay so.
    chaser_track_written(c, t);
}

int DoClearChaserTrack(int c, int t) {
    if (!track_in_range(c, t)) return 0;
    clear_track(c, t);
    status_printf(">> Cleared Track %d Chaser %d", t + 1, c + 1);
    return 0;
}

// Memory indexes count in tenths, so index 125 is shown as 12.5. An invalid index has no such
// number, and the typed value is shown instead, or 0.0 when it isn't finite.
void report_missing_typed_memory(int m) {
    double shown = memory_index_is_valid(m) ? m / 10.0 : typed_entry_value();
    if (!std::isfinite(shown)) shown = 0.0;
    status_printf(">>n Mem %.1f doesn't exist", shown);
}

// With nothing typed, the current look is copied and the track keeps its steps, level and name.
// With a number typed, the track is cleared completely and tied to that memory.
int DoDockChaserTrack(int c, int t) {
    if (!track_in_range(c, t)) return 0;
    if (numeric_postext == 0) {
        TrackTypeIs[c][t] = 0;
        for (int k = 1; k < NB_CHANNEL_ROWS; k++) {
            if (index_blind) {
                TrackContains[c][t][k] = bufferBlind[k];
            } else {
                TrackContains[c][t][k] = bufferSequenciel[k];
                // Only a dock from the stage drops the channel selection; a dock from blind keeps
                // it.
                Selected_Channel[k] = false;
            }
        }
        chaser_track_written(c, t);
        index_do_dock = false;
        status_printf(index_blind ? ">>n Preset Stored in Chaser %d Track %d"
                                  : ">>n Stage Stored in Chaser %d Track %d",
                      c + 1, t + 1);
        return 0;
    }
    const int m = typed_memory_index(); // bounded in double: a long entry names no memory
    // An unknown memory is refused before anything is written, so the track stays as it was.
    if (!memory_index_is_valid(m) || !MemoiresExistantes[m]) {
        report_missing_typed_memory(m);
        return 0;
    }
    // Has to come before the type is set, because clearing puts it back to 0. No levels are copied
    // here: do_chaser fetches them from the memory.
    clear_track(c, t);
    TrackTypeIs[c][t] = 1;
    TrackHasMem[c][t] = m;
    // Copies one byte less than the field holds, leaving room for the terminator added below.
    std::memcpy(chaser_track_name[c][t], descriptif_memoires[m], CHASER_NAME_SIZE - 1);
    chaser_track_name[c][t][CHASER_NAME_SIZE - 1] = '\0';
    reset_numeric_entry();
    status_printf(">>n Stored Mem %s in Chaser %d Track %d", memory_number(m).text, c + 1, t + 1);
    return 0;
}

// Replaces the levels of the selected channels only. On a memory track the other channels keep the
// levels last copied from the memory, and from then on the track no longer follows it.
int DoModifyChaserTrack(int c, int t) {
    if (!track_in_range(c, t)) return 0;
    TrackTypeIs[c][t] = 0;
    for (int k = 1; k < NB_CHANNEL_ROWS; k++) {
        if (!Selected_Channel[k]) continue;
        if (index_blind) {
            TrackContains[c][t][k] = bufferBlind[k];
        } else {
            TrackContains[c][t][k] = bufferSequenciel[k];
            Selected_Channel[k] = false;
        }
    }
    chaser_track_written(c, t);
    index_do_modify = false;
    if (index_blind)
        status_printf(">> Modified from Preset Chaser %d Track %d", c + 1, t + 1);
    else
        status_printf(">>n Modified Chaser %d Track %d", c + 1, t + 1);
    return 0;
}

int DoReportChaserTrack(int c, int t) {
    if (!track_in_range(c, t)) return 0;
    // The reported look stays: a memory track would reload its memory over it at the next tick.
    TrackTypeIs[c][t] = 0;
    for (int k = 1; k < NB_CHANNEL_ROWS; k++) {
        // The higher of the two sources wins: 40 in bufferSaisie and 90 in bufferFaders store 90.
        // The look is taken before the sources are emptied and the faders lowered.
        TrackContains[c][t][k] = bufferSaisie[k] > bufferFaders[k] ? bufferSaisie[k] : bufferFaders[k];
        bufferSaisie[k] = 0;
        bufferBlind[k] = 0;
        Selected_Channel[k] = false;
    }
    chaser_track_written(c, t);
    // What is reported is what remains: the chaser's own fader keeps its level.
    // A running damper is fixed there too, or its next step would bring the level back.
    for (int f = 0; f < NB_FADERS; f++) {
        // A stored number that matches no fader spares none, and they all go to 0.
        if (f == view_chaser_affected_to_fader[c][0]) continue;
        Fader[f] = 0;
        if (fader_damper_is_on[f]) Fader_dampered[f].fix_all_damper_state_value(0);
    }
    return 0;
}

// A cleared preset is not skipped on loading: it turns every track in use off.
int chaser_clear_preset(int c, int p) {
    if (!preset_in_range(c, p)) return 0;
    for (int t = 0; t < tracks_in_use(); t++) chaser_preset[c][p][t] = 0;
    return 0;
}

// chaser_operator_is is shared by all chasers, so clearing one resets it for the others as well.
// The tracks come back on at level 127, as clear_track leaves them.
int DoClearAChaser(int c) {
    if (!chaser_in_range(c)) return 0;
    chaser_operator_is = 0;
    time_unit[c] = 1.0f;
    std::memset(chaser_name[c], 0, CHASER_NAME_SIZE);
    chaser_is_playing[c] = 0;
    chaser_is_in_loop[c] = 0;
    chaser_way[c] = 0;
    chaser_aller_retour[c] = 0;
    position_affichage_track_num[c] = 0;
    view_chaser_affected_to_fader[c][0] = view_chaser_affected_to_fader[c][1] = 999;
    chaser_step_is[c] = 0;
    chaser_begin_step_is[c] = 0;
    // Begin 0 and end 35 make the whole track play.
    chaser_end_step_is[c] = NB_CHASER_STEPS - 1;
    chaser_time_mode[c] = 0;
    for (int p = 0; p < NB_CHASER_PRESETS; p++) chaser_clear_preset(c, p);
    for (int t = 0; t < tracks_in_use(); t++) DoClearChaserTrack(c, t);
    // Printed after the loop, since each cleared track prints its own message.
    status_printf(">> Cleared Chaser %d", c + 1);
    return 0;
}

int chaser_store_in_preset(int c, int p) {
    if (!preset_in_range(c, p)) return 0;
    for (int t = 0; t < tracks_in_use(); t++) chaser_preset[c][p][t] = track_is_on[c][t];
    status_printf(">> Stored ON Tracks from Chaser %d in Preset %d", c + 1, p + 1);
    return 0;
}

// Replaces the switches of all tracks in use, rather than adding to those already on. Levels and
// steps are untouched.
int chaser_load_from_preset(int c, int p) {
    if (!preset_in_range(c, p)) return 0;
    for (int t = 0; t < tracks_in_use(); t++) track_is_on[c][t] = chaser_preset[c][p][t];
    status_printf(">> Loaded ON Tracks from Preset %d in Chaser %d ", p + 1, c + 1);
    return 0;
}

int chaser_select_all_track(int c) {
    if (!chaser_in_range(c)) return 0;
    for (int t = 0; t < tracks_in_use(); t++) track_is_on[c][t] = 1;
    status_printf(">> ALL tracks ON in Chaser %d", c + 1);
    return 0;
}

// A memory track switched off still follows its memory, as do_chaser copies the levels before it
// tests the switch; back on, it plays the current ones.
int chaser_select_off_all_track(int c) {
    if (!chaser_in_range(c)) return 0;
    for (int t = 0; t < tracks_in_use(); t++) track_is_on[c][t] = 0;
    status_printf(">> ALL tracks OFF in Chaser %d", c + 1);
    return 0;
}

int chaser_select_inv_track(int c) {
    if (!chaser_in_range(c)) return 0;
    // Any non-zero switch counts as on and becomes 0, so the result is strictly 0 or 1.
    for (int t = 0; t < tracks_in_use(); t++) track_is_on[c][t] = track_is_on[c][t] ? 0 : 1;
    status_printf(">> INVERSE ON-OFF tracks in Chaser %d", c + 1);
    return 0;
}
