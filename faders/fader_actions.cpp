// The actions of a fader's controls (MIDI callback, fast input tick, timer thread, and the main
// thread for the painters' flash buttons). Each writes its tables whole, with no lock; the engine
// tick picks the change up at its next run.
#include "faders/fader_actions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/tables/channels.h"
#include "control/midi_out.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/smooth_data.h"
#include "core/tables/core.h"
#include "effects/grid.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/status.h"
#include "core/typed_entry.h"
#include "control/midi_feedback.h"

namespace {

// Guards the actions below against faders beyond the number in use, a tighter limit than the size
// of the tables.
bool in_use(int f) { return f >= 0 && f < faders_in_use(); }

// A locked fader is either a master, locked at full level, or a follower. Followers refuse level
// changes by hand and moves of their own.
bool locked_follower(int f) { return FaderLocked[f] && !LockFader_is_FullLevel[f]; }

// Ends both kinds of movement, the LFO and the saw; clearing one alone would leave the other
// driving the level.
void stop_moves(int f) {
    lfo_mode_is[f] = 0;
    lfo_cycle_is_on[f] = 0;
}

// Exactly one dock selected, whatever the others held (docks beyond those in use too).
void select_only(int f, int d) {
    for (int i = 0; i < NB_DOCKS; i++) DockIsSelected[f][i] = i == d;
}

// A MIDI fader cannot pull back a level its LFO now drives until it meets it.
void arm_catch_up(int f) {
    if (index_midi_mute_on_lfo) is_raccrochage_midi_remote[MIDI_FADER_LEVEL_FIRST + f] = true;
}

// The typed stop level, or -1 when it lies outside 0..255. Percent view: (int)(p x 2.55 + 1),
// 0 giving 1 so that a stop set "at 0" still stops a fall short of the floor.
int typed_stop_level() {
    char text[maxchar_numeric + 1];
    // The count is held within 0..maxchar_numeric, so the copy and its closing zero fit in text
    // whatever numeric_postext holds.
    int n = numeric_postext < 0 ? 0 : numeric_postext > maxchar_numeric ? maxchar_numeric : numeric_postext;
    for (int i = 0; i < n; i++) text[i] = numeric[i];
    text[n] = '\0';
    const double v = std::strtod(text, nullptr);
    // Tested before the casts below, since converting an infinite or undefined value to int has no
    // defined result.
    if (!std::isfinite(v)) return -1;
    if (dmx_view == 1) {
        if (v < 0.0 || v > 255.0) return -1;
        return static_cast<int>(v);
    }
    if (v < 0.0 || v > 100.0) return -1;
    // The fraction is dropped before the conversion, so 49.9 percent counts as 49.
    const int level = percent_to_level(static_cast<int>(v));
    return level < 1 ? 1 : level;
}

// The snapshot groups: levels, speeds, locks, LFO modes, loops.
enum Group { LEVELS = 1, SPEEDS = 2, LOCKS = 4, LFOS = 8, LOOPS = 16, ALL_GROUPS = 31 };

// The groups are bits and can be combined: 5 treats levels and locks and leaves the rest alone.
// Faders must be in range already; the callers check it.
void zero_groups(int f, int groups) {
    if (groups & LEVELS) {
        // The level goes through the damper as well, so a damped fader does not glide down from
        // its old level.
        fader_write_and_settle(f, 0);
        set_midi_value_with_feedback(f, 0, Feedback::always);
    }
    if (groups & SPEEDS) {
        // Speeds return to DEFAULT_LFO_SPEED, not to zero, and the MIDI control is given the same
        // value.
        lfo_speed[f] = DEFAULT_LFO_SPEED;
        set_midi_value_with_feedback(MIDI_FADER_LFO_SPEED_FIRST + f, DEFAULT_LFO_SPEED, Feedback::always);
    }
    // Just drops the lock, without the level restored by fader_set_lock when it unlocks.
    if (groups & LOCKS) FaderLocked[f] = 0;
    if (groups & LFOS) {
        stop_moves(f);
        lfo_cycle_steps[f] = 0;
        lfo_do_next_step[f][0] = lfo_do_next_step[f][1] = 0;
    }
    if (groups & LOOPS)
        for (int d = 0; d < docks_in_use(); d++) is_dock_for_lfo_selected[f][d] = 0;
}

} // namespace

void fader_write_and_settle(int f, int level) {
    // Checks against the table size, not the faders in use, so a store into a dock of a fader
    // beyond those still settles its level.
    if (f < 0 || f >= NB_FADERS) return;
    level = constrain_data_to_dmx_range(level);
    Fader[f] = static_cast<unsigned char>(level);
    // State and target both take the level, which leaves the damper no distance to travel. Setting
    // the target alone would start a glide from the old state.
    Fader_dampered[f].fix_all_damper_state_value(level);
    Fader_dampered[f].set_target_val(level);
}

int fader_level_by_hand(int f, int level) {
    if (!in_use(f)) return 0;
    // A follower keeps its level, but its moves stop all the same.
    if (!locked_follower(f)) fader_set_level(f, level);
    stop_moves(f);
    return 0;
}

int fader_dock_previous(int f) {
    if (!in_use(f)) return 0;
    const int d = detect_dock_used(f);
    // Wraps round: from dock 0 it goes to the last dock in use. With no dock selected,
    // detect_dock_used gives 0, so the result is the last dock too.
    select_only(f, d > 0 ? d - 1 : docks_in_use() - 1);
    return 0;
}

int fader_dock_next(int f) {
    if (!in_use(f)) return 0;
    const int d = detect_dock_used(f);
    // From the last dock in use it wraps to dock 0. With none selected it counts from 0 and lands
    // on dock 1 when there is one.
    select_only(f, d + 1 < docks_in_use() ? d + 1 : 0);
    return 0;
}

// Bands of six values from 0, 36 and 72 give docks 0..5; from 108 the bands are 3, 3, 4, 4, 3, 3 wide.
int dock_of_band(int v) {
    v = constrain_data_to_midi_range(v);
    // The remainder folds the three runs of 36 onto one another: 80 gives 8, and 8 / 6 is dock 1.
    if (v < 108) return (v % 36) / 6;
    // The value 119 passes 110, 113 and 117 and stops at 121, dock 3. The loop needs the clamp
    // above: the last entry is 127, so a larger value would run off the table.
    static const int last_of_band[NB_DOCKS] = {110, 113, 117, 121, 124, 127};
    int d = 0;
    while (v > last_of_band[d]) d++;
    return d;
}

int fader_dock_from_band(int f, int v) {
    if (!in_use(f)) return 0;
    const int d = dock_of_band(v);
    // Bands of docks that are not in use fall back on the last one: with four docks, value 30
    // means dock 5 and selects dock 3.
    select_only(f, d < docks_in_use() ? d : docks_in_use() - 1);
    return 0;
}

int fader_set_lfo_speed(int f, int speed) {
    if (!in_use(f)) return 0;
    lfo_speed[f] = constrain_data_to_midi_range(speed);
    const int d = dock_used_by_fader_is[f];
    // The grid player is called after the new speed is stored. The dock comes from
    // dock_used_by_fader_is, whose entry is checked before it serves as an index.
    if (d >= 0 && d < NB_DOCKS && DockTypeIs[f][d] == DOCK_GRID_PLAYER) asservissement_gridplayer(f, d);
    return 0;
}

// Starts move 1 or 2 and stops the saw, so the two do not drive the fader together. A locked
// follower ends with both stopped and the result false.
bool fader_lfo_start(int f, int mode) {
    if (!in_use(f) || (mode != 1 && mode != 2)) return false;
    start_time_for_delays[f] = actual_time;
    lfo_cycle_is_on[f] = 0;
    if (locked_follower(f)) {
        lfo_mode_is[f] = 0;
        return false;
    }
    lfo_mode_is[f] = mode;
    // The move begins at the present level; without this it would resume from the float left by an
    // earlier move.
    faders_in_float[f] = Fader[f];
    arm_catch_up(f);
    return true;
}

// The saw starts upward from the present level and replaces a running LFO. A locked follower is
// left untouched here, whereas fader_lfo_start also stops its moves.
bool fader_saw_start(int f) {
    if (!in_use(f) || locked_follower(f)) return false;
    start_time_for_delays[f] = actual_time;
    faders_in_float[f] = Fader[f];
    lfo_cycle_is_on[f] = 1;
    lfo_running_is_upward[f] = 1;
    lfo_mode_is[f] = 0;
    arm_catch_up(f);
    return true;
}

int fader_lfo_toggle(int f, int mode) {
    if (!in_use(f) || (mode != 1 && mode != 2) || locked_follower(f)) return 0;
    // The same mode again stops the moves, another mode takes over at once: with mode 1 running,
    // asking for 2 leaves 2 running.
    if (lfo_mode_is[f] == mode) {
        start_time_for_delays[f] = actual_time;
        stop_moves(f);
    } else {
        fader_lfo_start(f, mode);
    }
    return 0;
}

int fader_saw_toggle(int f) {
    if (!in_use(f) || locked_follower(f)) return 0;
    if (lfo_cycle_is_on[f]) {
        start_time_for_delays[f] = actual_time;
        // Keeps the float in step with the level at which the saw stopped. The LFO mode is not
        // changed on this path.
        faders_in_float[f] = Fader[f];
        lfo_cycle_is_on[f] = 0;
    } else {
        fader_saw_start(f);
    }
    return 0;
}

// Backward and forward exclude each other: switching one on clears the other, and switching it off
// leaves both off.
int fader_toggle_step_backward(int f) {
    if (!in_use(f)) return 0;
    lfo_do_next_step[f][0] = toggle(lfo_do_next_step[f][0]);
    if (lfo_do_next_step[f][0]) lfo_do_next_step[f][1] = 0;
    return 0;
}

int fader_toggle_step_forward(int f) {
    if (!in_use(f)) return 0;
    lfo_do_next_step[f][1] = toggle(lfo_do_next_step[f][1]);
    if (lfo_do_next_step[f][1]) lfo_do_next_step[f][0] = 0;
    return 0;
}

int fader_toggle_ping_pong(int f) {
    if (in_use(f)) lfo_cycle_steps[f] = toggle(lfo_cycle_steps[f]);
    return 0;
}

int fader_toggle_played_dock_loop(int f) {
    if (!in_use(f)) return 0;
    const int d = dock_used_by_fader_is[f];
    if (d >= 0 && d < NB_DOCKS) is_dock_for_lfo_selected[f][d] = toggle(is_dock_for_lfo_selected[f][d]);
    return 0;
}

// When the docks in use agree, all flip together; otherwise all take the flag of the selected
// dock. Flags 1, 0, 0 with dock 0 selected become 1, 1, 1, and the next call makes them 0, 0, 0.
int fader_toggle_all_docks_loop(int f) {
    if (!in_use(f)) return 0;
    const int n = docks_in_use();
    unsigned char* loop = is_dock_for_lfo_selected[f];
    bool equal = true;
    // Compared as set or not set, so two different nonzero values count as equal.
    for (int d = 1; d < n; d++) equal = equal && (loop[d] != 0) == (loop[0] != 0);
    if (equal) {
        for (int d = 0; d < n; d++) loop[d] = toggle(loop[d]);
        return 0;
    }
    // The first selected dock decides. If no dock in use is selected, the mixed flags stay as they
    // are.
    for (int s = 0; s < n; s++) {
        if (!DockIsSelected[f][s]) continue;
        const unsigned char value = loop[s] ? 1 : 0;
        for (int d = 0; d < n; d++) loop[d] = value;
        break;
    }
    return 0;
}

int fader_stop_position_command(int f) {
    if (!in_use(f)) return 0;
    // A set with this one fader, so that the single command and the group command share the same
    // rules.
    unsigned char one[NB_FADERS] = {};
    one[f] = 1;
    return faders_stop_position_command(one);
}

// The mode and the typed entry are read once for the whole set: the first fader does not use
// them up before the others get theirs.
int faders_stop_position_command(const unsigned char* which) {
    // With Dock and Clear both armed the command would be ambiguous, so nothing happens and both
    // stay armed.
    if (index_do_dock && index_main_clear) return 0;
    const int n = faders_in_use();
    if (index_do_dock) {
        // Stays at -1 when nothing was typed, and each fader then takes its own present level as
        // its stop. A typed level goes to all of them alike.
        int typed = -1;
        if (numeric_postext > 0) {
            typed = typed_stop_level();
            // The entry is consumed even when its value is refused on the next line.
            reset_numeric_entry();
            if (typed < 0) return 0; // out of 0..255: ignored, the modes stay
        }
        for (int f = 0; f < n; f++) {
            if (!which[f]) continue;
            StopPosOn[f] = 1;
            LevelStopPos[f] = typed >= 0 ? typed : Fader[f];
            do_light_setpos[f] = 1;
        }
        index_do_dock = false;
    } else if (index_main_clear) {
        for (int f = 0; f < n; f++) {
            if (!which[f]) continue;
            StopPosOn[f] = 0;
            // 999 lies outside 0..255, so a cleared stop cannot be mistaken for a real level.
            LevelStopPos[f] = 999;
            do_light_setpos[f] = 1;
        }
        index_main_clear = false;
    } else {
        for (int f = 0; f < n; f++)
            if (which[f]) ActionnateStopOn[f] = toggle(ActionnateStopOn[f]);
    }
    return 0;
}

int fader_flash_from_value(int f, int v) {
    if (!in_use(f)) return 0;
    // A positive value toggles and zero switches off. Two presses without a zero between them
    // therefore end the flash, whereas a release by zero ends it at once.
    FaderIsFlash[f] = v > 0 ? toggle(FaderIsFlash[f]) : 0;
    return 0;
}

int fader_next_blend_mode(int f) {
    if (!in_use(f)) return 0;
    const int mode = fader_mode_with_buffers[f];
    // Goes round the modes 0 to 5; after 5, or from a value outside them, it returns to 0.
    fader_mode_with_buffers[f] = mode >= 0 && mode < 5 ? mode + 1 : 0;
    return 0;
}

int fader_group_mode_toggle() {
    if (!index_do_fgroup) {
        // Both resets run before the flag is set, since reset_index_actions clears it, which is
        // also how the other branch disarms.
        reset_index_actions();
        reset_indexs_confirmation();
        index_do_fgroup = true;
    } else {
        reset_index_actions();
    }
    // Dock mode goes with the group mode, because store_request is reached with index_do_dock set.
    index_do_dock = index_do_fgroup;
    return 0;
}

int faders_midi_out_toggle() {
    index_global_midi_send_on_faders = !index_global_midi_send_on_faders;
    set_all_faders_midi_out(index_global_midi_send_on_faders);
    do_light_midi_send_on_faders = 1;
    return 0;
}

int fader_autolaunch_toggle(int f, bool from_window) {
    if (!in_use(f)) return 0;
    autolaunch[f] = toggle(autolaunch[f]);
    if (from_window)
        status_printf(autolaunch[f] ? ">> AUTOLAUNCH ON Fader %d" : ">> AUTOLAUNCH OFF Fader %d", f + 1);
    else
        status_printf(autolaunch[f] ? ">>Autolaunch ON Fader %d" : ">>Autolaunch OFF Fader %d", f + 1);
    return 0;
}

int fader_damper_toggle(int f) {
    if (!in_use(f)) return 0;
    // Runs while the damper is still off: it takes the present level as state and target, so
    // switching on makes no jump from an old position.
    if (!fader_damper_is_on[f]) {
        Fader_dampered[f].fix_all_damper_state_value(Fader[f]);
        Fader_dampered[f].set_target_val(Fader[f]);
    }
    fader_damper_is_on[f] = toggle(fader_damper_is_on[f]);
    if (fader_damper_is_on[f]) index_fader_is_manipulated[f] = 1;
    return 0;
}

int fader_damper_decay(int f, int v) {
    // Maps 0..127 onto a decay of 0 to 1; 64 gives about 0.504.
    if (in_use(f)) Fader_dampered[f].set_damper_decay(constrain_data_to_midi_range(v) / 127.0f);
    return 0;
}

int fader_damper_next_mode(int f) {
    if (in_use(f)) Fader_dampered[f].set_damper_mode(Fader_dampered[f].getdampermode() + 1);
    return 0;
}

int fader_damper_time_step(int f, int v) {
    // Maps 0..127 onto a time step of 0 to 0.1.
    if (in_use(f)) Fader_dampered[f].set_damper_dt(constrain_data_to_midi_range(v) / 127.0f / 10.0f);
    return 0;
}

int fader_set_lock(int f, bool on) {
    if (!in_use(f)) return 0;
    if (on) {
        FaderLocked[f] = 1;
        // The level at the moment of locking is kept for the unlock. A fader at exactly 255
        // becomes a master; at 254 it is a follower.
        StateOfFaderBeforeLock[f] = Fader[f];
        LockFader_is_FullLevel[f] = Fader[f] == 255;
        // A master keeps its move: its LFO then drives the followers.
        if (!LockFader_is_FullLevel[f]) stop_moves(f);
        return 0;
    }
    FaderLocked[f] = 0;
    const int before = Fader[f];
    // The kept level is scaled by locklevel, so the fader comes out at its share of the master:
    // 200 kept with locklevel at 128 gives 200 / 255 x 128, cut to 100.
    const int level = static_cast<int>(StateOfFaderBeforeLock[f] / 255.0 * locklevel);
    fader_write_and_settle(f, level);
    // MIDI has half the range, so 255 is sent as 127. Feedback is asked for just when unlocking
    // moved the level.
    set_midi_value_with_feedback(f, static_cast<int>(Fader[f] / 2.0),
                                 Fader[f] != before ? Feedback::when_out_on : Feedback::none);
    return 0;
}

int fader_lock_toggle(int f) {
    if (!in_use(f)) return 0;
    // Worked out before the call, because fader_set_lock changes the flag and the message needs
    // the new state.
    const bool lock = !FaderLocked[f];
    fader_set_lock(f, lock);
    status_printf(lock ? ">> LOCKED Fader %d" : ">> UNLOCKED Fader %d", f + 1);
    return 0;
}

int fader_all_at_zero(int f) {
    if (in_use(f)) zero_groups(f, ALL_GROUPS);
    return 0;
}

namespace {
// Indexed by the command number 0 to 5, so the order here is part of the commands' meaning.
constexpr int groups_of[6] = {LEVELS, SPEEDS, LOCKS, LFOS, LOOPS, ALL_GROUPS};
}

int fader_zero_group(int f, int command) {
    if (in_use(f) && command >= 0 && command < 6) zero_groups(f, groups_of[command]);
    return 0;
}

// Commands 0 to 5 reset one group or all of them on the selected minifaders, 6 turns off their
// MIDI level output, and 7 recalls the stored state. The minifader selection is kept.
int faders_all_at_zero(int command) {
    if (command < 0 || command > 7) return 0;
    if (command == 7) {
        const unsigned char* s = stockage_all_at_zero_state;
        // The five flags go in the order levels, speeds, locks, LFOs, loops, the same order as in
        // the call that stores them.
        do_recall_fadersstate(s[0], s[1], s[2], s[3], s[4]);
        return 0;
    }
    const int n = faders_in_use();
    if (command == 6) {
        for (int f = 0; f < n; f++)
            if (minifaders_selected[f]) midi_send_out[MIDI_FADER_LEVEL_FIRST + f] = false;
        return 0;
    }
    const int groups = groups_of[command];
    // Must run before the loop, which overwrites the values to be kept; afterwards there would be
    // just zeros and defaults to recall.
    do_stock_fadersstate(groups & LEVELS, groups & SPEEDS, groups & LOCKS, groups & LFOS, groups & LOOPS);
    for (int f = 0; f < n; f++)
        if (minifaders_selected[f]) zero_groups(f, groups);
    return 0;
}
