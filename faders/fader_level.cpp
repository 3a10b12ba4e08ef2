// The fader entry point and the fader clear. fader_set_level runs in every context that moves
// a fader (MIDI callback, fast input tick, engine tick, show load); each write is one word.
#include "faders/faders.h"

#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/smooth_data.h"
#include "faders/docks.h"
#include "core/tables/faders.h"
#include "control/midi_feedback.h"

int fader_set_level(int f, int level) {
    if (f < 0 || f >= NB_FADERS) return 0;
    level = constrain_data_to_dmx_range(level);
    switch (fader_damper_is_on[f]) {
    case 0:
        Fader[f] = (unsigned char)level;
        Fader_dampered[f].fix_all_damper_state_value(level);
        Fader_dampered[f].set_target_val(level);
        break;
    case 1: // the engine tick moves the fader toward the target
        Fader_dampered[f].set_target_val(level);
        break;
    default: break;
    }
    index_fader_is_manipulated[f] = 1;
    set_midi_value_with_feedback(f, Fader[f] >> 1);
    return 0;
}

static void set_midi_value(int id, int value) { set_midi_value_with_feedback(id, value); }

int ClearFader(int f) {
    if (f < 0 || f >= NB_FADERS) return 0;
    for (int d = 0; d < NB_DOCKS; d++) {
        ClearDock(f, d);
        FaderDirectChan[f][d] = 0;
    }
    Fader[f] = 0;
    reset_fader_damper(f);
    FaderLocked[f] = 0;
    LockFader_is_FullLevel[f] = 0;
    StateOfFaderBeforeLock[f] = 0;
    LevelFaderBeforeFlash[f] = 0;
    LevelStopPos[f] = 0;
    PreviousLevelStopPos[f] = 0;
    ActionnateStopOn[f] = 0;
    set_midi_value(f, 0);
    for (int d = 0; d < NB_DOCKS; d++) DockIsSelected[f][d] = d == 0;
    lfo_speed[f] = DEFAULT_LFO_SPEED;
    set_midi_value(MIDI_FADER_LFO_SPEED_FIRST + f, DEFAULT_LFO_SPEED);
    lfo_mode_is[f] = 0;
    lfo_cycle_is_on[f] = 0;
    lfo_do_next_step[f][0] = lfo_do_next_step[f][1] = 0;
    lfo_cycle_steps[f] = 0;
    beforeloop_for_directch[f] = 0;
    FaderCurves[f] = 0;
    return 0;
}
