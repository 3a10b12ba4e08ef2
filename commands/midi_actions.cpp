// The actions of control ids 0..615: fader levels, docks, locks and LFOs (through the faders'
// own operations, shared with their windows), the cue-list crossfade controls, the all-at-zero
// commands, the fader action keys, lock presets and the grand master. MIDI thread.
#include "channels/crossfade.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "commands/midi_dispatch.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "core/tables/faders.h"
#include "control/midi_feedback.h"

namespace {
using P = MidiPhase;
using T = MidiTrigger;
using W = MidiPauseAfter;

// ---- faders ----
void level(int, int f, int v) { fader_level_by_hand(f, midi_value_to_level(v)); }
void dock_minus(int, int f, int) { fader_dock_previous(f); }
void dock_plus(int, int f, int) { fader_dock_next(f); }
// Extra condition of the second 48..95 family. Row 0 of miditable holds the event type assigned to
// the id, so dock_from_band applies only to ids set to control change.
bool on_a_ctrl_change(int id) { return miditable[0][id] == MIDI_EVENT_CTRL_CHANGE; }
void dock_from_band(int, int f, int v) { fader_dock_from_band(f, v); }

void select_all(int id, int, int v) { minifaders_midi_action(id, v); }

// The state is read before the toggle because fader_set_lock changes it. On unlocking, the stored
// value of the level control is brought back in step with the fader, halved from 0..255 to 0..127:
// a fader at 200 gives 100. An index past the last fader is ignored.
void lock(int, int f, int) {
    if (f >= NB_FADERS) return;
    const bool unlocking = FaderLocked[f];
    fader_set_lock(f, !unlocking);
    if (unlocking) set_midi_value_with_feedback(MIDI_FADER_LEVEL_FIRST + f, Fader[f] / 2, Feedback::none);
}

void lfo_speed_of(int, int f, int v) { fader_set_lfo_speed(f, v); }
// Up and down share one toggle and differ only in its second argument, 1 here and 2 for down.
void up(int, int f, int) { fader_lfo_toggle(f, 1); }
void down(int, int f, int) { fader_lfo_toggle(f, 2); }
void saw(int, int f, int) { fader_saw_toggle(f); }
void cycle_dock_minus(int, int f, int) { fader_toggle_step_backward(f); }
void cycle_dock_plus(int, int f, int) { fader_toggle_step_forward(f); }
void cycle_up_and_down(int, int f, int) { fader_toggle_ping_pong(f); }
void all_at_zero(int, int command, int) { faders_all_at_zero(command); }

void action_key(int id, int f, int) {
    // The order runs first, then the key's stored value goes back to 0 so that it does not stay at
    // its pressed value.
    do_midi_call_order(f);
    set_midi_value_with_feedback(id, 0, Feedback::none);
}

void lock_preset(int, int p, int) { do_lock_preset(p); }

void grand_master(int, int, int v) {
    // While the grand master is not allowed, the move is dropped, not kept for later.
    if (index_allow_grand_master) niveauGMaster = midi_value_to_level(v);
}

// ---- cue list ----
void stage_fader(int, int, int v) {
    // Ignored after a finished manual crossfade until both controls have been at 127 together;
    // otherwise X1 would follow the control on its way back up.
    if (!index_get_back_faders_need_to_be_done) niveauX1 = midi_value_to_level(v);
}

// The preset side is inverted: both faders at the top give X1 255 and X2 0.
void preset_fader(int, int, int v) {
    if (index_get_back_faders_need_to_be_done) return;
    // Doubling 127 - v gives 0 at the top and 126 for v = 64, but only 254 at the bottom. The
    // value 0 is therefore mapped straight to 255, which midi_manual_crossfade_check compares with
    // exactly.
    niveauX2 = v <= 0 ? 255 : 2 * (127 - v);
}

void speed(int, int, int v) {
    crossfade_speed = v;
    prepare_crossfade();
    someone_changed_in_time_sequences = true;
    // With the link on, entry 0 of the grid tables takes the same speed, the stored value of its
    // control follows, and its cross is prepared again from the selected grid and step.
    if (index_link_speed_crossfade_to_gpl1) {
        grid_crossfade_speed[0] = v;
        set_midi_value_with_feedback(MIDI_GRIDPLAYER1_SPEED, v, Feedback::none);
        gridder_prepare_cross(0, index_grider_selected[0], index_grider_step_is[0]);
    }
}

// Tests the flags as the go functions left them, so it has to be called after them. A stopped or
// paused crossfade sends no bang.
void bang_if_going() {
    if (index_go && !index_pause) do_send_bang();
}

void go_back(int, int, int) { do_go_back_function(); }

void go(int, int, int) {
    if (!Midi_Force_Go) {
        do_go_function();
    } else {
        // In forced mode a press during a running crossfade becomes a double go. Clearing the
        // pause afterwards lets bang_if_going send even if the crossfade was paused.
        if (index_go)
            do_double_go_function();
        else
            do_go_function();
        index_pause = false;
    }
    bang_if_going();
}

void double_go(int, int, int) {
    do_double_go_function();
    bang_if_going();
}

// An action's second argument is the position of the id in its range: id 150 in 146..193 reaches
// lock with f = 4. The ranges and the tables they index must therefore change together.
constexpr MidiFamily families[] = {
    {0, 47, P::before_check, T::any, W::none, level},
    {48, 95, P::before_check, T::any, W::keyboard_wait, dock_minus},
    {96, 143, P::before_check, T::any, W::keyboard_wait, dock_plus},
    {48, 95, P::before_check, T::any, W::keyboard_wait, dock_from_band, on_a_ctrl_change},
    {145, 145, P::before_check, T::any, W::none, select_all},
    {146, 193, P::before_check, T::any, W::keyboard_wait, lock},
    {196, 243, P::before_check, T::any, W::none, lfo_speed_of},
    {245, 292, P::before_check, T::any, W::keyboard_wait, up},
    {294, 341, P::before_check, T::any, W::keyboard_wait, down},
    {343, 390, P::before_check, T::any, W::keyboard_wait, saw},
    {392, 439, P::before_check, T::any, W::wait, cycle_dock_minus},
    {441, 488, P::before_check, T::any, W::wait, cycle_dock_plus},
    {MIDI_GO_BACK, MIDI_GO_BACK, P::before_check, T::any, W::keyboard_wait, go_back},
    {MIDI_GO, MIDI_GO, P::before_check, T::any, W::keyboard_wait, go},
    {MIDI_DOUBLE_GO, MIDI_DOUBLE_GO, P::before_check, T::any, W::keyboard_wait, double_go},
    {MIDI_CUELIST_SPEED, MIDI_CUELIST_SPEED, P::before_check, T::any, W::none, speed},
    {MIDI_STAGE_MASTER, MIDI_STAGE_MASTER, P::before_check, T::any, W::none, stage_fader},
    {MIDI_PRESET_MASTER, MIDI_PRESET_MASTER, P::before_check, T::any, W::none, preset_fader},
    // 497, the colour wheel: the colour mixer reads its value itself.
    {499, 546, P::after_check, T::any, W::wait, cycle_up_and_down},
    {548, 555, P::after_check, T::any, W::none, all_at_zero},
    {556, 603, P::after_check, T::any, W::none, action_key},
    {605, 612, P::after_check, T::any, W::none, lock_preset},
    {MIDI_GRAND_MASTER, MIDI_GRAND_MASTER, P::after_check, T::any, W::none, grand_master},
};
} // namespace

std::span<const MidiFamily> midi_families_faders_and_cue_list() { return families; }

// Both controls at 127 free the faders again; both at 0, with X1 at 0 and X2 at 255, end the
// crossfade. The levels are tested too because the controls can reach 0 while their moves are
// being ignored.
void midi_manual_crossfade_check() {
    const int stage = midi_levels[MIDI_STAGE_MASTER], preset = midi_levels[MIDI_PRESET_MASTER];
    if (stage == 127 && preset == 127) index_get_back_faders_need_to_be_done = false;
    if (stage != 0 || preset != 0 || niveauX1 != 0 || niveauX2 != 255) return;
    next_mem_crossfade_finished(position_preset);
    index_go = false;
    // Tested before the reset below: only a speed other than 64 leaves the physical control out of
    // step with the new value.
    if (index_auto_mute_cuelist_speed && crossfade_speed != 64)
        is_raccrochage_midi_remote[MIDI_CUELIST_SPEED] = true;
    crossfade_speed = 64;
    mark_midi_feedback(MIDI_CUELIST_SPEED);
    index_get_back_faders_need_to_be_done = true;
}
