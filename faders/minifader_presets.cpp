// The eight minifader selection presets. Record and clear run from the confirmation dialog;
// match_minifaders from the tenth-of-a-second tick.
#include "faders/minifaders.h"

#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/status.h"

// Stores the current fader selection in a preset, empties a preset, and works out which preset
// equals the selection now in force. Record and clear change only the stored rows; the match pass
// compares them with the live selection and publishes the result for display.
static bool preset_in_range(int p) { return p >= 0 && p < NB_MINIFADER_PRESETS; }

int minifader_selection_record(int p) {
    if (!preset_in_range(p)) return 0;
    for (int f = 0; f < faders_in_use(); f++) minifaders_preset_selection[p][f] = minifaders_selected[f];
    index_do_dock = false;
    status_printf("Recorded Fader Selection in Preset %d", p + 1);
    return 0;
}

int minifader_selection_clear(int p) {
    if (!preset_in_range(p)) return 0;
    for (int f = 0; f < faders_in_use(); f++) minifaders_preset_selection[p][f] = 0;
    index_main_clear = false;
    status_printf("Cleared Fader Selection in Preset %d", p + 1);
    return 0;
}

int match_minifaders() {
    // Stands for no match, and remains if no preset equals the selection.
    mf_preset_selected_is = -999;
    for (int p = 0; p < NB_MINIFADER_PRESETS; p++) {
        bool same = true, empty = true;
        for (int f = 0; f < faders_in_use(); f++) {
            if (minifaders_preset_selection[p][f] != minifaders_selected[f]) same = false;
            if (minifaders_preset_selection[p][f] == 1) empty = false;
        }
        // An empty selection equals an empty preset, so with nothing selected the highest empty
        // preset is reported.
        if (same) mf_preset_selected_is = p; // the highest matching preset wins
        minifader_preset_is_empty[p] = empty;
    }
    return 0;
}
