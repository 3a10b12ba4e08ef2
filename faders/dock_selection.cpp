// Dock selection and the small queries over docks and fader outputs.
#include "faders/faders.h"

#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/tables/faders.h"

#include <cstdio>
#include <cstring>

static bool fader_in_range(int f) { return f >= 0 && f < NB_FADERS; }
static bool dock_in_range(int d) { return d >= 0 && d < NB_DOCKS; }

// Clears the others but does not select d itself; play_only sets that flag afterwards. Docks
// beyond those in use keep their flags.
int Unselect_other_docks(int f, int d) {
    if (!fader_in_range(f)) return 0;
    for (int i = 0; i < docks_in_use(); i++)
        if (i != d) DockIsSelected[f][i] = 0;
    return 0;
}

// Gives the lowest selected dock. The result 0 also stands for no dock selected and for a fader
// out of range, so a caller cannot tell these cases apart.
int detect_dock_used(int f) {
    if (!fader_in_range(f)) return 0;
    for (int i = 0; i < docks_in_use(); i++)
        if (DockIsSelected[f][i]) return i;
    return 0;
}

// The type word of an assignment; types other than these leave the previous word.
static void set_type_word(int type) {
    const char* word = midi_type_name(type, nullptr);
    if (word) std::snprintf(thetypinfo, sizeof thetypinfo, "%s", word);
}

int show_who_is_in_dock(int f, int d) {
    if (!fader_in_range(f) || !dock_in_range(d)) return 0;
    for (int k = 1; k < NB_CHANNEL_ROWS; k++)
        show_who_is_in_FADER_DOCK[k] = FaderDockContains[f][d][k] > 0 ? 1 : 0;
    // Must come before the text is built, because thetypinfo is a shared buffer that the format
    // below reads. Row 0 of miditable holds the type, row 1 the channel and row 2 the pitch.
    set_type_word(miditable[0][f]);
    std::snprintf(string_last_midi_id, sizeof string_last_midi_id, "FADER is Ch: %d Pitch: %d Typ: %s",
                  miditable[1][f], miditable[2][f], thetypinfo);
    // The first two docks have MIDI controls of their own, and their text replaces the fader's.
    // Fader 5 with dock 1 reads entry 96 + 5 = 101.
    if (d == 0 || d == 1) {
        int id = (d == 0 ? 48 : 96) + f;
        set_type_word(miditable[0][id]);
        std::snprintf(string_last_midi_id, sizeof string_last_midi_id, "DOCK is Ch: %d Pitch: %d Type: %s",
                      miditable[1][id], miditable[2][id], thetypinfo);
    }
    std::snprintf(string_last_over_dock, sizeof string_last_over_dock, ">>Last Over Dock: Fader %d Dock %d",
                  f + 1, d + 1);
    over_fader = f;
    over_dock = d;
    return 0;
}

// Derives the type from the levels alone: each dock in use becomes empty or a channel dock,
// whatever type it had before.
int scan_for_free_dock() {
    static const unsigned char no_level[LAST_CHANNEL + 1] = {};
    for (int f = 0; f < faders_in_use(); f++)
        for (int d = 0; d < docks_in_use(); d++) {
            const bool empty = std::memcmp(FaderDockContains[f][d], no_level, sizeof no_level) == 0;
            DockTypeIs[f][d] = empty ? DOCK_EMPTY : DOCK_CHANNELS;
        }
    return 0;
}

int indicate_wich_fader_is_the_highest() {
    for (int k = 1; k < NB_CHANNEL_ROWS; k++) {
        // Starting from level 0 with a strict comparison, a tie goes to the lowest fader: faders 2
        // and 4 both at 120 record fader 2.
        int best = -1, level = 0;
        for (int f = 0; f < faders_in_use(); f++)
            if (FaderDoDmx[f][k] > level) {
                level = FaderDoDmx[f][k];
                best = f;
            }
        // Stored plus one, so that 0 can mean no fader; hipass_dock_level takes the one off again.
        // A channel without any level keeps its earlier entry.
        if (best >= 0) highest_level_comes_from_fader[k] = best + 1;
    }
    return 0;
}

int detect_actual_master_lock_is() {
    for (int f = 0; f < faders_in_use(); f++)
        if (LockFader_is_FullLevel[f]) {
            // The first fader found wins, and its index counts from 0. When none is a master, the
            // previous value stays.
            actual_master_lock = f;
            break;
        }
    return 0;
}

int detect_master_lock(int p) {
    if (p < 0 || p >= NB_LOCK_PRESETS) return 0;
    for (int f = 0; f < faders_in_use(); f++)
        if (LockFader_is_FullLevel_Preset[p][f]) {
            // Counted from 1 here, unlike actual_master_lock. A preset without a master keeps its
            // old entry.
            master_lock_preset[p] = f + 1;
            break;
        }
    return 0;
}
