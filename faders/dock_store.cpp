// Store, modify and report into a dock: the F1-F3 actions on a fader dock, run by the
// confirmation dialog. Levels are written straight into Fader (no MIDI value), the damper put at
// rest on them.
#include "faders/docks.h"

#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/typed_entry.h"

static bool dock_in_range(int f, int d) { return f >= 0 && f < NB_FADERS && d >= 0 && d < NB_DOCKS; }

static void play_only(int f, int d) {
    Unselect_other_docks(f, d);
    DockIsSelected[f][d] = 1;
}

// Stores the stage, the blind buffer or a typed memory, depending on numeric_postext and
// index_blind. The dock is cleared first, so its name, times and links go too, and a typed memory
// that doesn't exist leaves it empty.
int DoDock(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    ClearDock(f, d);
    unsigned char* row = FaderDockContains[f][d];
    if (numeric_postext == 0) {
        DockTypeIs[f][d] = DOCK_CHANNELS;
        if (!index_blind) {
            for (int k = 1; k < NB_CHANNEL_ROWS; k++) {
                // The stage mix moves into the dock: the direct levels are zeroed as they are
                // taken over, and the fader raised to 255 below carries the look instead.
                row[k] = bufferSequenciel[k];
                bufferSaisie[k] = 0;
                Selected_Channel[k] = false;
            }
            index_do_dock = false;
            play_only(f, d);
            fader_write_and_settle(f, 255);
            status_printf(">>n Stage Stored in F %d Dock %d", f + 1, d + 1);
        } else {
            // A blind store fills just the row. The fader, the selected dock and the channel
            // selection stay as they are, so the stage does not move.
            for (int k = 1; k < NB_CHANNEL_ROWS; k++) row[k] = bufferBlind[k];
            index_do_dock = false;
            status_printf(">>n Preset Stored in F %d Dock %d", f + 1, d + 1);
        }
        return 0;
    }
    // Memory indexes are ten times the number: index 123 is memory 12.3. The dock keeps the index
    // and its row stays at zero here.
    const int m = typed_memory_index(); // bounded: a 24-digit entry is no memory
    if (m >= 0 && m < NB_MEMORIES && MemoiresExistantes[m]) {
        DockTypeIs[f][d] = DOCK_MEMORY;
        DockHasMem[f][d] = m;
        reset_numeric_entry();
        status_printf(">>n Stored Mem %s in F %d Dock %d", memory_number(m).text, f + 1, d + 1);
    } else {
        // Past the table the number is shown as typed, not as the bound.
        status_printf(">>n Mem %.1f doesn't exist", m < NB_MEMORIES ? m / 10.0 : typed_entry_value());
    }
    return 0;
}

// Changes the selected channels alone, without ClearDock, so the other levels, the name and the
// times survive. In blind mode the selection and the source buffer are kept; live, both are
// released channel by channel.
int DoModify(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    unsigned char* row = FaderDockContains[f][d];
    for (int k = 1; k < NB_CHANNEL_ROWS; k++) {
        if (!Selected_Channel[k]) continue;
        if (index_blind) {
            row[k] = bufferBlind[k];
        } else {
            row[k] = bufferSaisie[k];
            bufferSaisie[k] = 0;
            Selected_Channel[k] = false;
        }
    }
    index_do_modify = false;
    DockTypeIs[f][d] = DOCK_CHANNELS;
    return 0;
}

int DoReport(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    DockTypeIs[f][d] = DOCK_CHANNELS;
    unsigned char* row = FaderDockContains[f][d];
    for (int k = 1; k < NB_CHANNEL_ROWS; k++) {
        // The higher of the two levels wins: 120 by hand and 80 from the faders store 120.
        row[k] = bufferSaisie[k] > bufferFaders[k] ? bufferSaisie[k] : bufferFaders[k];
        bufferSaisie[k] = 0;
        bufferBlind[k] = 0;
        Selected_Channel[k] = false;
    }
    int faders = core_user_define_nb_faders < NB_FADERS ? core_user_define_nb_faders : NB_FADERS;
    // The faders drop after the row was read from bufferFaders, and f goes to full after the loop,
    // because the loop zeroes it too when it is in use.
    for (int i = 0; i < faders; i++) fader_write_and_settle(i, 0);
    fader_write_and_settle(f, 255);
    play_only(f, d);
    index_do_report = false;
    return 0;
}
