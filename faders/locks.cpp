// Locks, lock presets and the all-at-zero snapshot. The lock pass runs in the engine tick; the
// presets and the snapshot run from the confirmation dialog, the minifaders window and MIDI.
#include "faders/faders.h"
#include "faders/minifaders.h"

#include <cstring>

#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "faders/fader_actions.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "control/midi_feedback.h"

// Scales locked faders with a master, switches stored sets of locks on and off, and keeps a
// snapshot of fader settings to put back later. Recording a lock preset copies the live lock
// tables into that preset's rows; recalling it copies the locks and full-level flags back and
// takes each fader's present level as the reference that the lock pass multiplies. The snapshot is
// a pair of steps, stock then recall, over five groups chosen by the caller: levels, speeds,
// locks, LFOs and dock loops.
static void set_midi_value(int id, int value) { set_midi_value_with_feedback(id, value); }

// Each result comes from the stored reference level, not from the fader's last output, so rounding
// does not build up from tick to tick. A reference of 200 under a level of 128 gives 200 / 255 x
// 128 = 100.4, cut to 100.
int DoLock(int master, int level) {
    // Copied before any write, so that the comparison below can tell a fader this pass moved from
    // one it left alone.
    for (int i = 0; i < faders_in_use(); i++) OldFaderLockProc[i] = Fader[i];
    for (int i = 0; i < faders_in_use(); i++) {
        if (i == master || !FaderLocked[i]) continue;
        fader_write_and_settle(i, (int)(StateOfFaderBeforeLock[i] / 255.0 * level));
        // Levels run to 255 and MIDI values to 127, hence the halving: 255 gives 127.5, cut to
        // 127. Feedback is asked for only on a change.
        set_midi_value_with_feedback(i, (int)(Fader[i] / 2.0),
                                     Fader[i] != OldFaderLockProc[i] ? Feedback::always : Feedback::none);
        int d = dock_used_by_fader_is[i];
        if (d >= 0 && d < NB_DOCKS && DockTypeIs[i][d] == DOCK_DIRECT_CHANNEL)
            index_fader_is_manipulated[i] = 1;
    }
    return 0;
}

// Works as a toggle: calling it for the preset that is on switches that preset off.
int do_lock_preset(int p) {
    if (p < 0 || p >= NB_LOCK_PRESETS) return 0;
    lock_preset[p] = lock_preset[p] ? 0 : 1;
    if (!lock_preset[p]) {
        // This unlocks every fader in use, also one locked by hand since the recall. Levels stay
        // where they are.
        for (int f = 0; f < faders_in_use(); f++) FaderLocked[f] = 0;
        return 0;
    }
    // At most one preset is on at a time.
    for (int q = 0; q < NB_LOCK_PRESETS; q++)
        if (q != p) lock_preset[q] = 0;
    for (int f = 0; f < faders_in_use(); f++) {
        if (LockFader_is_FullLevel_Preset[p][f]) {
            fader_write_and_settle(f, 255);
            set_midi_value(f, 127);
            StateOfFaderBeforeLock[f] = 255;
        } else {
            // A fader not stored as full level has its LFO and saw stopped, even if the preset
            // does not lock it.
            lfo_mode_is[f] = 0;
            lfo_cycle_is_on[f] = 0;
        }
        FaderLocked[f] = FaderLocked_Preset[p][f];
        // Read after the full-level write above, so the reference is the level the fader holds
        // now.
        StateOfFaderBeforeLock[f] = Fader[f];
        LockFader_is_FullLevel[f] = LockFader_is_FullLevel_Preset[p][f];
    }
    return 0;
}

int minifader_lockselection_record(int p) {
    if (p < 0 || p >= NB_LOCK_PRESETS) return 0;
    for (int f = 0; f < faders_in_use(); f++) {
        // The entry is emptied first, so an unlocked fader leaves zeros and nothing of an earlier
        // recording survives.
        FaderLocked_Preset[p][f] = 0;
        StateOfFaderBeforeLock_Preset[p][f] = 0;
        LockFader_is_FullLevel_Preset[p][f] = 0;
        if (!FaderLocked[f]) continue;
        FaderLocked_Preset[p][f] = FaderLocked[f];
        StateOfFaderBeforeLock_Preset[p][f] = StateOfFaderBeforeLock[f];
        LockFader_is_FullLevel_Preset[p][f] = LockFader_is_FullLevel[f];
    }
    // The live locks are now those of preset p, so it is marked as the one that is on; the next
    // do_lock_preset(p) therefore unlocks.
    for (int q = 0; q < NB_LOCK_PRESETS; q++) lock_preset[q] = q == p;
    index_do_dock = false;
    status_printf(">> Lock State %d recorded", p + 1);
    return 0;
}

int clear_lock_preset(int p) {
    if (p < 0 || p >= NB_LOCK_PRESETS) return 0;
    // Each sizeof measures one preset's row, so entries beyond the faders in use are emptied too.
    // Faders locked at this moment stay locked.
    std::memset(FaderLocked_Preset[p], 0, sizeof FaderLocked_Preset[p]);
    std::memset(StateOfFaderBeforeLock_Preset[p], 0, sizeof StateOfFaderBeforeLock_Preset[p]);
    std::memset(LockFader_is_FullLevel_Preset[p], 0, sizeof LockFader_is_FullLevel_Preset[p]);
    master_lock_preset[p] = 0;
    index_main_clear = false;
    status_printf(">> Lock State %d cleared", p + 1);
    return 0;
}

int do_stock_fadersstate(bool levels, bool speeds, bool locks, bool lfos, bool loops) {
    bool groups[NB_ALL_AT_ZERO_GROUPS] = {levels, speeds, locks, lfos, loops};
    // Remembers which groups hold real values, in the order of the parameters; the recall resets
    // these flags.
    for (int i = 0; i < NB_ALL_AT_ZERO_GROUPS; i++) stockage_all_at_zero_state[i] = groups[i];
    for (int f = 0; f < faders_in_use(); f++) {
        // Every entry gets its default before the chosen groups are copied over it, so a group
        // left out holds defaults, not values from an older snapshot.
        SnapFader[f] = 0;
        Snaplfo_speed[f] = DEFAULT_LFO_SPEED;
        SnapFaderLocked[f] = 0;
        Snaplfo_mode_is[f] = 0;
        Snaplfo_cycle_is_on[f] = 0;
        Snaplfo_cycle_steps[f] = 0;
        Snaplfo_do_next_step[f][0] = Snaplfo_do_next_step[f][1] = 0;
        for (int d = 0; d < docks_in_use(); d++) Snapis_dock_for_lfo_selected[f][d] = 0;
        if (levels) SnapFader[f] = Fader[f];
        if (speeds) Snaplfo_speed[f] = lfo_speed[f];
        if (locks) SnapFaderLocked[f] = FaderLocked[f];
        if (lfos) {
            Snaplfo_mode_is[f] = lfo_mode_is[f];
            Snaplfo_cycle_is_on[f] = lfo_cycle_is_on[f];
            Snaplfo_cycle_steps[f] = lfo_cycle_steps[f];
            Snaplfo_do_next_step[f][0] = lfo_do_next_step[f][0];
            Snaplfo_do_next_step[f][1] = lfo_do_next_step[f][1];
        }
        if (loops)
            for (int d = 0; d < docks_in_use(); d++)
                Snapis_dock_for_lfo_selected[f][d] = is_dock_for_lfo_selected[f][d];
    }
    status_printf(">>All at Zero: pasted previous state");
    reset_midi_receiver_array();
    return 0;
}

// Writes only to selected minifaders, and does not check which groups were stocked: recalling
// levels that were left out of the snapshot sets those faders to 0.
int do_recall_fadersstate(bool levels, bool speeds, bool locks, bool lfos, bool loops) {
    for (int f = 0; f < faders_in_use(); f++) {
        if (!minifaders_selected[f]) continue;
        if (levels) fader_set_level(f, SnapFader[f]);
        if (speeds) {
            lfo_speed[f] = Snaplfo_speed[f];
            set_midi_value(MIDI_FADER_LFO_SPEED_FIRST + f, lfo_speed[f]);
        }
        if (locks) FaderLocked[f] = SnapFaderLocked[f];
        if (lfos) {
            lfo_mode_is[f] = Snaplfo_mode_is[f];
            lfo_cycle_is_on[f] = Snaplfo_cycle_is_on[f];
            lfo_cycle_steps[f] = Snaplfo_cycle_steps[f];
            lfo_do_next_step[f][0] = Snaplfo_do_next_step[f][0];
            lfo_do_next_step[f][1] = Snaplfo_do_next_step[f][1];
        }
        if (loops)
            for (int d = 0; d < docks_in_use(); d++)
                is_dock_for_lfo_selected[f][d] = Snapis_dock_for_lfo_selected[f][d];
    }
    status_printf(">>All at Zero: recall done");
    // Only the group flags are reset; the stored values remain until the next stock.
    for (unsigned char& stored : stockage_all_at_zero_state) stored = 0;
    return 0;
}
