// Banger events on the faders (family 1) and the minifader selection (family 8), and the undo of
// the fader events. The fader engine's own operations do the work; this file picks them by
// action and checks every number first. Context: see commands/banger_actions.h.
#include <algorithm>
#include <iterator>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "commands/banger_actions.h"
#include "commands/banger_rows.h"
#include "effects/banger_labels.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "core/tables/faders.h"
#include "control/midi_feedback.h"

namespace {

// Mode 0 is the value the OFF branches write too. Only these two fields are cleared: the up/down
// loop setting and the dock steps in lfo_do_next_step stay as they are.
void stop_moves(int f) {
    lfo_mode_is[f] = 0;
    lfo_cycle_is_on[f] = 0;
}

// The dock the fader plays: the tenth tick's cache, or the search when the cache is off the table.
int played_dock(int f) {
    // The callers index the dock tables with the result and don't check it again, so a cached
    // value such as -1 or NB_DOCKS has to go to the search.
    const int d = dock_used_by_fader_is[f];
    return d >= 0 && d < NB_DOCKS ? d : detect_dock_used(f);
}

// The chaser in the played dock, -1 when the dock holds none.
int chaser_in_dock(int f, int d) {
    // A dock keeps its chaser number when its type changes, because dock_channel and
    // direct_channel write only the type. The number therefore counts only while the type is
    // DOCK_CHASER, and it is range-checked before it indexes a chaser table.
    const int c = ChaserAffectedToDck[f][d];
    return DockTypeIs[f][d] == DOCK_CHASER && c >= 0 && c < NB_CHASERS ? c : -1;
}

void midi_value_with_feedback(int id, int v) { set_midi_value_with_feedback(id, v, Feedback::always); }

// The all-at-zero snapshot groups.
struct Snapshot {
    // The order matters: the constants below fill these fields by position, and snapshot passes
    // them on in the same order. A new or moved field has to change in all those places together.
    bool levels, speeds, locks, lfos, loops;
};
constexpr Snapshot LEVELS{true, false, false, false, false};
constexpr Snapshot SPEEDS{false, true, false, false, false};
constexpr Snapshot LOCKS{false, false, true, false, false};
constexpr Snapshot LFO_MODES{false, false, false, true, false};
constexpr Snapshot LOOPS{false, false, false, false, true};
constexpr Snapshot ALL_GROUPS{true, true, true, true, true};

// Events take the snapshot before they change the group; taken afterwards, it would hold the new
// values and a recall would bring back nothing.
void snapshot(const Snapshot& s) { do_stock_fadersstate(s.levels, s.speeds, s.locks, s.lfos, s.loops); }

const char* off_on(int v, const char* off, const char* on) { return v ? on : off; }

// "Set Fader at" from Val 2 as levels are shown: percent 0..100 or 0..255; -1 outside.
int typed_level(int v) {
    // With dmx_view at 0, Val 2 = 50 goes through percent_to_level and 120 gives -1. In the other
    // view 120 is already the level and 256 gives -1. Callers treat a negative result as "do
    // nothing".
    if (dmx_view == 0) return v >= 0 && v <= 100 ? percent_to_level(v) : -1;
    return v >= 0 && v <= 255 ? v : -1;
}

// "SetStopPos at": the same, but a stop "at 0 %" is level 1, short of the floor.
int typed_stop_level(int v) {
    // In percent view 0 becomes level 1, while in the 0..255 view a typed 0 stays 0. The -1 of a
    // refused number passes through unchanged.
    const int level = typed_level(v);
    return dmx_view == 0 && level == 0 ? 1 : level;
}

// ---- Faders, actions 16..22: one group on every fader in use ----
void all_faders(const Snapshot* s, int zero_command) {
    // The snapshot comes before the loop, since the loop overwrites the values it has to keep. A
    // null s zeroes the group without storing anything.
    if (s) snapshot(*s);
    for (int f = 0; f < faders_in_use(); f++) fader_zero_group(f, zero_command);
}

// Shared by up (mode 1) and down (mode 2). A Val 2 other than 0 or 1 starts no move and writes no
// text, but the snapshot, the new start time and the cleared cycle flag still happen.
void lfo_event(int f, int mode, int v2, const char* name) {
    snapshot(LFO_MODES);
    start_time_for_delays[f] = actual_time;
    if (v2 == 0) {
        lfo_mode_is[f] = 0;
        banger_event_text("%s Fader %d OFF", name, f + 1);
    } else if (v2 == 1 && fader_lfo_start(f, mode)) {
        // The text is written only when fader_lfo_start returns true, so a refused start isn't
        // reported as ON.
        banger_event_text("%s Fader %d ON", name, f + 1);
    }
    lfo_cycle_is_on[f] = 0;
}

// The common frame of the play and loop events: find the played dock, check Val 2, find its
// chaser, act, report. act receives a chaser index already known to be in range. Both final texts
// are used as formats and must take three ints in the order chaser, fader, dock.
void chaser_event(int f, int v2, bool v2_is_switch, const char* entry_text, void (*act)(int c, int v2),
                  const char* stop_text, const char* play_text) {
    const int d = played_dock(f);
    // With v2_is_switch false, any Val 2 would reach act, which then has to check it itself.
    if (v2_is_switch && v2 != 0 && v2 != 1) {
        banger_event_text("%s", entry_text);
        return;
    }
    const int c = chaser_in_dock(f, d);
    if (c < 0) {
        banger_event_text("No Chaser loaded in Fader %d Dock %d ", f + 1, d + 1);
        return;
    }
    act(c, v2);
    // All three indexes are shown counted from 1: chaser index 4 in fader index 0, dock index 2
    // reads as Chaser 5, Fader 1, Dock 3.
    banger_event_text(v2 ? play_text : stop_text, c + 1, f + 1, d + 1);
}

// Writes a single channel of the dock and leaves its other channels as they were, so repeated
// events build up a dock channel by channel. The level must fit 0..255 because it is stored as an
// unsigned char.
void dock_channel(int f, int channel, int level, const char* text) {
    // Checked before the type is written, so a bad channel number leaves the dock's type and
    // content alone.
    if (!is_channel(channel)) return;
    const int d = played_dock(f);
    DockTypeIs[f][d] = DOCK_CHANNELS;
    FaderDockContains[f][d][channel] = static_cast<unsigned char>(level);
    banger_event_text(text, f + 1, d + 1, channel);
}

// ---- the fader actions, one row each ----
struct FaderEvent {
    // run_fader_row builds this only after checking Val 1, so the rows can use f as an index
    // directly. Val 2 arrives unchecked, and each row applies the range its own action needs.
    int action;
    int f, n, v2; // fader index, its number (Val 1), Val 2
    bool switch_value() const { return v2 == 0 || v2 == 1; }
    // The slots are those filled by store_state_of_fader_before_bang; the undos here read 0
    // (lock), 1 (level), 2 (played dock) and 3 (LFO speed).
    const int* saved() const { return remember_state_of_banged_fader[f]; }
};
using E = FaderEvent;

// Any Val 2 other than 0 locks. Locking also ends a running move, while unlocking starts none.
void lock(const E& e) {
    snapshot(LOCKS);
    fader_set_lock(e.f, e.v2 != 0);
    if (e.v2 != 0) stop_moves(e.f);
    banger_event_text(e.v2 ? "LOCKED Fader %d" : "UNLOCKED Fader %d", e.n);
}
void back_lock(const E& e) { // the lock as the GO hook found it
    // Only the lock is put back; a move that the lock event stopped is not started again.
    fader_set_lock(e.f, e.saved()[0] != 0);
    banger_event_text("BACK:Lock Fader %d", e.n);
}

void up(const E& e) { lfo_event(e.f, 1, e.v2, "UP"); }
void down(const E& e) { lfo_event(e.f, 2, e.v2, "DOWN"); }
void back_up_down(const E& e) { // Up becomes a fall, Down a rise
    start_time_for_delays[e.f] = actual_time;
    // The undo depends on Val 2 and the action, not on a saved mode. Up with Val 2 = 1 (action 1)
    // starts mode 2, Down with 1 starts mode 1, and undoing an OFF just writes mode 0 again.
    if (e.v2 == 0)
        lfo_mode_is[e.f] = 0;
    else if (e.v2 == 1)
        fader_lfo_start(e.f, e.action == 1 ? 2 : 1);
    lfo_cycle_is_on[e.f] = 0;
    banger_event_text(e.action == 1 ? "BACK:UP Fader %d" : "BACK:Down Fader %d", e.n);
}

void saw(const E& e) {
    start_time_for_delays[e.f] = actual_time;
    snapshot(LFO_MODES);
    // OFF goes through stop_moves and so clears the cycle flag as well as the mode.
    if (e.v2 == 0) {
        stop_moves(e.f);
        banger_event_text("SAW Fader %d OFF", e.n);
    } else if (e.v2 == 1 && fader_saw_start(e.f)) {
        banger_event_text("SAW Fader %d ON", e.n);
    }
}
void back_saw(const E& e) {
    start_time_for_delays[e.f] = actual_time;
    // Undoing an OFF starts the saw again. Undoing an ON doesn't simply stop the fader: it starts
    // a fall, mode 2.
    if (e.v2 == 0)
        fader_saw_start(e.f);
    else if (e.v2 == 1)
        fader_lfo_start(e.f, 2);
    banger_event_text("BACK:Saw Fader %d", e.n);
}

// To Prev.Dock (way 0), To Next Dock (way 1)
int dock_way(const E& e) { return e.action == 4 ? 0 : 1; }
void to_dock(const E& e) {
    snapshot(LFO_MODES);
    if (!e.switch_value()) return;
    const int way = dock_way(e);
    // The two ways exclude each other. Next dock ON sets index 1 and clears index 0, whereas Next
    // dock OFF clears index 1 and leaves a running Prev dock alone.
    lfo_do_next_step[e.f][way] = static_cast<unsigned char>(e.v2);
    if (e.v2) lfo_do_next_step[e.f][1 - way] = 0;
    banger_event_text(way == 0 ? "PREV DOCK Fader %d %s" : "NEXT DOCK Fader %d %s", e.n,
                      off_on(e.v2, "OFF", "ON"));
}
void back_to_dock(const E& e) {
    const int way = dock_way(e);
    // The undo writes the opposite of Val 2. After an ON it only switches this way off; the other
    // way, which the event may have cleared, is not switched on again.
    if (e.v2 == 0) {
        lfo_do_next_step[e.f][way] = 1;
        lfo_do_next_step[e.f][1 - way] = 0;
    } else if (e.v2 == 1) {
        lfo_do_next_step[e.f][way] = 0;
    }
    banger_event_text(way == 0 ? "BACK:Prev Dock Fader %d" : "BACK:Next Dock Fader %d", e.n);
}

void up_down_loop(const E& e) {
    snapshot(LFO_MODES);
    if (!e.switch_value()) return;
    lfo_cycle_steps[e.f] = static_cast<unsigned char>(e.v2);
    banger_event_text("CYCLE Fader %d %s", e.n, off_on(e.v2, "OFF", "ON"));
}
void back_up_down_loop(const E& e) {
    // The value written is Val 2 toggled, not a remembered state: undoing an ON gives 0 even if
    // the loop was already on before the event.
    if (e.switch_value()) lfo_cycle_steps[e.f] = static_cast<unsigned char>(toggle(e.v2));
    banger_event_text("BACK:Up-Down Fader %d", e.n);
}

void dock_looped(const E& e) {
    snapshot(LOOPS);
    // The dock comes from a fresh search and not from the cache that played_dock reads. The undo
    // searches again, so each acts on the dock found at the moment it runs.
    dock_selected_for_record = detect_dock_used(e.f);
    if (!e.switch_value()) return;
    is_dock_for_lfo_selected[e.f][dock_selected_for_record] = static_cast<unsigned char>(e.v2);
    banger_event_text("DOCK LOOPED Fader %d %s", e.n, off_on(e.v2, "OFF", "ON"));
}
void back_dock_looped(const E& e) {
    const int d = detect_dock_used(e.f);
    dock_selected_for_record = d;
    if (e.switch_value()) is_dock_for_lfo_selected[e.f][d] = static_cast<unsigned char>(toggle(e.v2));
    banger_event_text("BACK:Dock looped Fader %d", e.n);
}

void all_looped(const E& e) {
    snapshot(LOOPS);
    if (!e.switch_value()) return;
    // ON marks only the docks in use, but OFF clears the whole row, so no mark is left on a dock
    // beyond them.
    for (int d = 0; d < (e.v2 ? docks_in_use() : NB_DOCKS); d++)
        is_dock_for_lfo_selected[e.f][d] = static_cast<unsigned char>(e.v2);
    banger_event_text("ALL LOOPED Fader %d %s", e.n, off_on(e.v2, "OFF", "ON"));
}
void back_all_looped(const E& e) {
    // The same asymmetry reversed: undoing an OFF marks the docks in use, undoing an ON clears all
    // of them. A mixed pattern of marks from before the event is not rebuilt.
    if (e.switch_value())
        for (int d = 0; d < (e.v2 == 0 ? docks_in_use() : NB_DOCKS); d++)
            is_dock_for_lfo_selected[e.f][d] = e.v2 == 0;
    banger_event_text("BACK:All Looped Fader %d", e.n);
}

void select_dock(const E& e) { // a dock in use only, or the fader would play nothing
    if (e.v2 >= 1 && e.v2 <= docks_in_use()) {
        // Val 2 = 3 selects dock index 2. Its flag goes on before the others are cleared, so the
        // fader is at no moment left without a selected dock.
        DockIsSelected[e.f][e.v2 - 1] = 1;
        Unselect_other_docks(e.f, e.v2 - 1);
    }
    banger_event_text("SELECT DOCK %d Fader %d", e.v2, e.n);
}
void back_select_dock(const E& e) { // the dock played when the GO hook backed the fader up
    const int d = e.saved()[2];
    // Val 2 is only the condition here; the dock selected is the saved one, which needs its own
    // range test because it is used as an index.
    if (e.v2 >= 1 && e.v2 <= NB_DOCKS && d >= 0 && d < NB_DOCKS) {
        DockIsSelected[e.f][d] = 1;
        Unselect_other_docks(e.f, d);
    }
    banger_event_text("BACK:Select dock Fader %d", e.n);
}

void lfo_speed_at(const E& e) {
    // The snapshot sits inside the test, so a speed outside 0..127 changes neither the fader nor
    // the stored state.
    if (e.v2 >= 0 && e.v2 <= 127) {
        snapshot(SPEEDS);
        fader_set_lfo_speed(e.f, e.v2);
        // The MIDI value must follow the speed it stands for. Its number is the base plus the
        // fader index, so Fader 3 uses MIDI_FADER_LFO_SPEED_FIRST + 2.
        midi_value_with_feedback(MIDI_FADER_LFO_SPEED_FIRST + e.f, e.v2);
    }
    banger_event_text("SET SPEED %d Fader %d", e.v2, e.n);
}
void back_lfo_speed(const E& e) {
    // The saved number is limited once, and the same limited value goes to both the fader and
    // MIDI, so the two can't disagree.
    const int speed = constrain_data_to_midi_range(e.saved()[3]);
    fader_set_lfo_speed(e.f, speed);
    midi_value_with_feedback(MIDI_FADER_LFO_SPEED_FIRST + e.f, speed);
    banger_event_text("BACK:Set Speed Fader %d", e.n);
}

void level_at(const E& e) {
    const int level = typed_level(e.v2);
    // Leaving before the snapshot keeps a refused number from replacing the stored state that a
    // recall would use.
    if (level < 0) return;
    snapshot(LEVELS);
    fader_set_level(e.f, level);
    // A rise or fall still running would carry the fader away from the level just set.
    stop_moves(e.f);
    if (DockTypeIs[e.f][played_dock(e.f)] == DOCK_DIRECT_CHANNEL) index_fader_is_manipulated[e.f] = 1;
    banger_event_text("SET LEVEL %d Fader %d", e.v2, e.n);
}
void back_level(const E& e) {
    // The level returns to what the GO hook saved, but a move that was running at that time stays
    // stopped.
    fader_set_level(e.f, constrain_data_to_dmx_range(e.saved()[1]));
    stop_moves(e.f);
    banger_event_text("BACK:Set Fader %d", e.n);
}

void stop_position_at(const E& e) {
    // Saved before the number is checked. After a refused number, the undo therefore puts back the
    // position already there and not an older one. Only one position is kept per fader, so a
    // second event replaces it.
    PreviousLevelStopPos[e.f] = LevelStopPos[e.f];
    const int level = typed_stop_level(e.v2);
    if (level < 0) return;
    StopPosOn[e.f] = 1;
    LevelStopPos[e.f] = level;
    do_light_setpos[e.f] = 1;
    banger_event_text("SET ENDPOS %d Fader %d", e.v2, e.n);
}
void back_stop_position(const E& e) {
    StopPosOn[e.f] = 1;
    LevelStopPos[e.f] = PreviousLevelStopPos[e.f];
    do_light_setpos[e.f] = 1;
    // The level is shown as stored, not converted to percent as the typed number was: a stop typed
    // as 0 in percent view is stored as 1.
    banger_event_text("BACK:SetStopPos at %d Fader %d", LevelStopPos[e.f], e.n);
}

void stop_position_on(const E& e) {
    if (!e.switch_value()) return;
    // This switches the stop on or off and leaves its position in LevelStopPos untouched.
    ActionnateStopOn[e.f] = static_cast<unsigned char>(e.v2);
    do_light_setpos[e.f] = 1;
    banger_event_text(e.v2 ? "ENDPOS ON Fader %d" : "ENDPOS OFF Fader %d", e.n);
}
void back_stop_position_on(const E& e) {
    if (!e.switch_value()) return;
    ActionnateStopOn[e.f] = static_cast<unsigned char>(toggle(e.v2));
    do_light_setpos[e.f] = 1;
    // The text names the state after the undo, so an event with Val 2 = 0 reads as ON here.
    banger_event_text(e.v2 == 0 ? "BACK: ENDPOS ON Fader %d" : "BACK: ENDPOS OFF Fader %d", e.n);
}

void paste_to_sequence(const E& e) {
    // Each channel keeps the higher of the two levels: 120 in the buffer and 200 from the fader
    // give 200, while 120 and 80 stay at 120. The merge comes before the fader is brought to 0,
    // because it reads the fader's output.
    for (int c = 1; c <= LAST_CHANNEL; c++) bufferSaisie[c] = std::max(bufferSaisie[c], FaderDoDmx[e.f][c]);
    fader_write_and_settle(e.f, 0);
    midi_value_with_feedback(MIDI_FADER_LEVEL_FIRST + e.f, 0);
    banger_event_text("PASTED Fader %d", e.n);
}
void back_paste(const E& e) { banger_event_text("NO BACK: Paste Fader %d", e.n); } // said, not undone

void midi_out(const E& e) {
    if (!e.switch_value()) return;
    midi_send_out[MIDI_FADER_LEVEL_FIRST + e.f] = e.v2 != 0;
    banger_event_text("MIDI OUT Fader %d %s", e.n, off_on(e.v2, "OFF", "ON"));
}
void back_midi_out(const E& e) {
    if (e.switch_value()) midi_send_out[MIDI_FADER_LEVEL_FIRST + e.f] = e.v2 == 0;
    banger_event_text("BACK:MidiOut Fader %d", e.n);
}

// ALL: one group at 0 on every fader in use; the action number after 16 is the group command
void all_at_zero(const E& e) {
    // Action 16 takes LEVELS with command 0 and action 21 takes ALL_GROUPS with command 5. Only
    // rows 16 to 21 may use this function, since any other action would index outside the six
    // groups.
    static constexpr const Snapshot* groups[] = {&LEVELS, &SPEEDS, &LOCKS, &LFO_MODES, &LOOPS, &ALL_GROUPS};
    all_faders(groups[e.action - 16], e.action - 16);
}
void all_midi_out_off(const E&) {
    for (int g = 0; g < faders_in_use(); g++) midi_send_out[MIDI_FADER_LEVEL_FIRST + g] = false;
}
void recall_all(const E&) {
    // The stored flags, not the action number, choose the groups that come back. That lets one
    // function serve both the RECALL event and the undo of the ALL rows.
    const unsigned char* s = stockage_all_at_zero_state;
    do_recall_fadersstate(s[0], s[1], s[2], s[3], s[4]);
}

void lock_preset_on(const E& e) { // at most one flag on
    if (!e.switch_value()) return;
    // Every flag is cleared first, so Val 2 = 0 turns all presets off whichever one Val 1 names.
    for (unsigned char& p : lock_preset) p = 0;
    // Val 1 is a preset number here, not a fader. Its lower bound of 1 was already checked in
    // run_fader_row; the upper bound has to be checked here.
    if (e.v2 == 1 && e.n <= NB_LOCK_PRESETS) lock_preset[e.n - 1] = 1;
}
void back_lock_preset(const E& e) { // toggles the preset back; presets are 1..8 whatever the faders in use
    if (e.n <= NB_LOCK_PRESETS) do_lock_preset(e.n - 1);
}

void set_curve(const E& e) {
    // One earlier curve is kept per fader, so the undo goes back a single event.
    before_bang_FaderCurves[e.f] = FaderCurves[e.f];
    // Val 2 = 3 stores curve index 2 and shows 3. A number out of range, such as 0, falls back to
    // index 0 and shows Curve 0, which tells it apart from a real choice of curve 1.
    const int shown = e.v2 >= 1 && e.v2 <= NB_CURVES ? e.v2 : 0;
    FaderCurves[e.f] = shown > 0 ? shown - 1 : 0;
    banger_event_text("Assigned Fader %d Curve %d", e.n, shown);
}
void back_curve(const E& e) {
    const int curve = before_bang_FaderCurves[e.f];
    if (curve >= 0 && curve < NB_CURVES) FaderCurves[e.f] = curve;
    banger_event_text("BACK: Fader %d Curve %d", e.n, FaderCurves[e.f] + 1);
}

void load_chaser(const E& e) {
    const int d = played_dock(e.f);
    // The user's chaser count is limited to the table size before it serves as the upper bound, so
    // an odd setting can't let an index past the tables.
    if (e.v2 < 1 || e.v2 > std::clamp(core_user_define_nb_chasers, 0, NB_CHASERS)) {
        banger_event_text("LoadChaser in Fader >> Invalid entry");
        return;
    }
    const int c = e.v2 - 1;
    ChaserAffectedToDck[e.f][d] = c;
    DockTypeIs[e.f][d] = DOCK_CHASER;
    // The link is kept in both directions and has to be written together. A chaser has only one
    // fader and dock pair, so loading it into a second dock makes the pair point to the latest
    // one.
    view_chaser_affected_to_fader[c][0] = e.f;
    view_chaser_affected_to_fader[c][1] = d;
    // A newly loaded chaser starts from its own first step and not from where it last stopped.
    // Loading doesn't start it playing.
    chaser_step_is[c] = chaser_begin_step_is[c];
    banger_event_text("LoadChaser %d in Fader %d Dock %d ", e.v2, e.n, d + 1);
}

void play_chaser(const E& e) {
    chaser_event(
        e.f, e.v2, true, "Play Chaser entry must be 0 or 1s",
        [](int c, int play) {
            chaser_is_playing[c] = static_cast<unsigned char>(play);
            // The step is brought into the table's range before the chaser runs on it. Stopping
            // leaves the step alone, so a later play goes on from there.
            if (play) chaser_step_is[c] = std::clamp(chaser_step_is[c], 0, NB_CHASER_STEPS - 1);
        },
        "STOP Chaser %d in Fader %d Dock %d ", "PLAY Chaser %d in Fader %d Dock %d ");
}
void loop_chaser(const E& e) {
    chaser_event(
        e.f, e.v2, true, "LOOP Chaser entry must be 0 or 1",
        [](int c, int loop) { chaser_is_in_loop[c] = static_cast<unsigned char>(loop); },
        "LOOP OFF Chaser %d in Fader %d Dock %d ", "LOOP ON Chaser %d in Fader %d Dock %d ");
}
// Serves both PlayChaser (action 27) and LoopChaser (action 29); the action chooses the table and
// the texts. The flag is set to the opposite of Val 2, so undoing a 1 writes 0 and undoing a 0
// writes 1.
void back_play_or_loop_chaser(const E& e) {
    const bool play = e.action == 27;
    const int d = played_dock(e.f), c = chaser_in_dock(e.f, d);
    if (!e.switch_value()) {
        banger_event_text(play ? "Play Chaser entry must be 0 or 1s"
                               : "BACK: LOOP Chaser entry must be 0 or 1");
        return;
    }
    if (c < 0) {
        banger_event_text("BACK: No Chaser loaded in Fader %d Dock %d ", e.n, d + 1);
        return;
    }
    (play ? chaser_is_playing : chaser_is_in_loop)[c] = e.v2 != 1;
    // the chaser as ChaserAffectedToDck holds it
    if (play)
        banger_event_text(e.v2 == 0 ? "BACK: PLAY Chaser %d in Fader %d Dock %d "
                                    : "BACK: STOP Chaser %d in Fader %d Dock %d ",
                          c, e.n, d + 1);
    else
        banger_event_text(e.v2 == 0 ? "BACK: LOOP ON Chaser %d in Fader %d Dock %d "
                                    : "BACK: LOOP OFF Chaser %d in Fader %d Dock %d ",
                          c, e.n, d + 1);
}

void seek_chaser(const E& e) {
    const int d = played_dock(e.f), c = chaser_in_dock(e.f, d);
    if (c < 0) {
        banger_event_text("No Chaser loaded in Fader %d Dock %d ", e.n, d + 1);
        return;
    }
    // Step and progression are both saved before the seek overwrites them. There is one saved pair
    // per chaser, so a second seek replaces the first one's.
    previous_chaser_step_is[c] = chaser_step_is[c];
    previous_index_progression_chaser_step[c] = index_progression_chaser_step[c];
    chaser_seek_at_beg(c);
    banger_event_text("Seek At Beg Chaser %d in Fader %d Dock %d ", c + 1, e.n, d + 1);
}
void back_seek_chaser(const E& e) {
    const int d = played_dock(e.f), c = chaser_in_dock(e.f, d);
    if (c < 0) {
        banger_event_text("BACK: No Chaser loaded in Fader %d Dock %d ", e.n, d + 1);
        return;
    }
    index_progression_chaser_step[c] = previous_index_progression_chaser_step[c];
    // The restored step is limited to the step table before it is used again; the progression
    // comes back exactly as saved.
    chaser_step_is[c] = std::clamp(previous_chaser_step_is[c], 0, NB_CHASER_STEPS - 1);
    banger_event_text("BACK: Seek At Beg Chaser %d in Fader %d Dock %d ", c, e.n, d + 1);
}

void autolaunch_chaser(const E& e) {
    if (!e.switch_value()) return;
    const int d = played_dock(e.f);
    // The flag belongs to the fader and not to the dock, but it is written only while the played
    // dock holds a chaser.
    if (chaser_in_dock(e.f, d) >= 0) autolaunch[e.f] = static_cast<unsigned char>(e.v2);
    banger_event_text(e.v2 ? "Autolaunch ON  Fader %d Dock %d " : "Autolaunch OFF Fader %d Dock %d ", e.n,
                      d + 1);
}

void direct_channel(const E& e) {
    // A bad channel number leaves before the dock's type changes, so whatever the dock held keeps
    // playing.
    if (!is_channel(e.v2)) return;
    const int d = played_dock(e.f);
    DockTypeIs[e.f][d] = DOCK_DIRECT_CHANNEL;
    FaderDirectChan[e.f][d] = e.v2;
    banger_event_text("Fader %d Dock %d as Direct CH %d ", e.n, d + 1, e.v2);
}
void channel_at_full(const E& e) { dock_channel(e.f, e.v2, 255, "Fader %d Dock %d CH %d At Full"); }
void channel_at_zero(const E& e) { dock_channel(e.f, e.v2, 0, "Fader %d Dock %d CH %d At 0"); }

void damper_on(const E& e) {
    if (!e.switch_value()) return;
    // Read before the flag is written, because the settling below is only for a damper that was
    // off. A repeated ON then doesn't cut short a damper still on its way to a level.
    const bool was_on = fader_damper_is_on[e.f];
    if (!was_on) {
        fader_write_and_settle(e.f, Fader[e.f]); // the damper jumps to the level
        index_fader_is_manipulated[e.f] = 1;
    }
    fader_damper_is_on[e.f] = static_cast<unsigned char>(e.v2);
    banger_event_text(was_on ? "Fader %d Damper On" : "Fader %d Damper Off", e.n);
}
void damper_decay(const E& e) {
    if (e.v2 < 0 || e.v2 > 127) return;
    fader_damper_decay(e.f, e.v2);
    banger_event_text("Fader %d Damper Decay at %d level", e.n, e.v2);
}
void damper_delta(const E& e) { // the time step as the damper panel and MIDI give it: v / 1270
    if (e.v2 < 0 || e.v2 > 127) return;
    fader_damper_time_step(e.f, e.v2);
    banger_event_text("Fader %d Damper Delta at %d level", e.n, e.v2);
}
void damper_mode(const E& e) {
    if (e.v2 < 0 || e.v2 > 2) return;
    Fader_dampered[e.f].set_damper_mode(e.v2);
    banger_event_text("Fader %d Damper Mode is %d", e.n, e.v2);
}

void dock_minus(const E& e) { // wraps within the docks in use
    fader_dock_previous(e.f);
    banger_event_text("Fader %d Dock --", e.n);
}
void dock_plus(const E& e) {
    fader_dock_next(e.f);
    banger_event_text("Fader %d Dock ++", e.n);
}

void fx_mode(const E& e) {
    // Val 2 is both the stored mode and the index of its name, so the table and the 0..5 test have
    // to grow together.
    static const char* const modes[6] = {"Normal", "OFF", "Substract", "Add", "Screen", "Exclusion"};
    if (e.v2 < 0 || e.v2 > 5) return;
    fader_mode_with_buffers[e.f] = e.v2;
    banger_event_text("Fader %d FX %s", e.n, modes[e.v2]);
}
void render_buffer(const E& e) {
    fader_fx_route[e.f] = e.v2 != 0;
    banger_event_text(e.v2 ? "Fader %d render to Cuelist" : "Fader %d render to Faders", e.n);
}

// In the order of the family's labels: the index is the action number.
constexpr BangerRow<FaderEvent> fader_rows[] = {
    {lock, back_lock},                         // Lock
    {up, back_up_down},                        // Up
    {down, back_up_down},                      // Down
    {saw, back_saw},                           // Saw
    {to_dock, back_to_dock},                   // To Prev.Dock
    {to_dock, back_to_dock},                   // To Next Dock
    {up_down_loop, back_up_down_loop},         // Up/Down loop
    {dock_looped, back_dock_looped},           // Set Dock Looped
    {all_looped, back_all_looped},             // Set All Looped
    {select_dock, back_select_dock},           // Set Dock Is
    {lfo_speed_at, back_lfo_speed},            // Set LFO at
    {level_at, back_level},                    // Set Fader at
    {stop_position_at, back_stop_position},    // SetStopPos at
    {stop_position_on, back_stop_position_on}, // StopPos ON/OFF
    {paste_to_sequence, back_paste},           // Paste to Seq.
    {midi_out, back_midi_out},                 // Fader MidiOut
    {all_at_zero, recall_all},                 // ALL  : Faders at 0
    {all_at_zero, recall_all},                 // ALL  : Speed at 0
    {all_at_zero, recall_all},                 // ALL  : Lock at 0
    {all_at_zero, recall_all},                 // ALL  : LFO at 0
    {all_at_zero, recall_all},                 // ALL  : Loop at 0
    {all_at_zero, recall_all},                 // ALL  : All at 0
    {all_midi_out_off, recall_all},            // ALL  : MidiOut at 0
    {recall_all, no_undo},                     // ALL : RECALL
    {lock_preset_on, back_lock_preset},        // Lock Preset
    {set_curve, back_curve},                   // Fader: Set Curve
    {load_chaser, no_undo},                    // Fader: LoadChaser
    {play_chaser, back_play_or_loop_chaser},   // Fader: PlayChaser
    {seek_chaser, back_seek_chaser},           // Fader: SeekChaser
    {loop_chaser, back_play_or_loop_chaser},   // Fader: LoopChaser
    {autolaunch_chaser, no_undo},              // Fader: Autol.Chaser
    {direct_channel, no_undo},                 // Fader: Set DCH.
    {channel_at_full, no_undo},                // Fader: SetCH Full
    {channel_at_zero, no_undo},                // Fader: SetCH 0
    {damper_on, no_undo},                      // Damper On/Off
    {damper_decay, no_undo},                   // Damper SetDecay
    {damper_delta, no_undo},                   // Damper SetDelta
    {damper_mode, no_undo},                    // Damper Mode
    {dock_minus, no_undo},                     // Dock --
    {dock_plus, no_undo},                      // Dock ++
    {fx_mode, no_undo},                        // FX mode
    {render_buffer, no_undo},                  // Render Buffer
};
// This catches a missing or extra row but not two rows in the wrong order. Order matters beyond
// the lookup: all_at_zero, dock_way, back_up_down and back_play_or_loop_chaser work from the
// action number itself.
static_assert(std::size(fader_rows) == BANGER_FADER_ACTIONS, "one row per fader action");

void run_fader_row(const BangerEventValues& ev, bool back) {
    // The one check of Val 1 for the whole family. It also applies to the ALL rows, which don't
    // use the fader: they too need a Val 1 between 1 and the faders in use. Val 1 = 3 gives index
    // 2.
    if (ev.v1 < 1 || ev.v1 > faders_in_use()) return;
    run_banger_row(fader_rows, ev.action, FaderEvent{ev.action, ev.v1 - 1, ev.v1, ev.v2}, back);
}

} // namespace

void bang_faders(const BangerEventValues& ev) { run_fader_row(ev, false); }
void bang_back_faders(const BangerEventValues& ev) { run_fader_row(ev, true); }

// ---- MiniFaders ----

namespace {
// Val 2 is 0 or 1 for every minifader action.
struct MinifaderEvent {
    // v1 is a minifader number in select_one and a preset number in call_preset; each checks it
    // against its own limit, and the other rows ignore it.
    int action, v1, v2;
    int in_use; // the faders in use
};
using MF = MinifaderEvent;

void select_one(const MF& x) {
    if (x.v1 < 1 || x.v1 > x.in_use) return;
    minifaders_selected[x.v1 - 1] = static_cast<unsigned char>(x.v2);
    banger_event_text(x.v2 ? "Sel.Minifader %d ON" : "Sel.Minifader %d OFF", x.v1);
}
void select_all(const MF& x) {
    // Minifaders beyond those in use keep their selection.
    for (int f = 0; f < x.in_use; f++) minifaders_selected[f] = static_cast<unsigned char>(x.v2);
    banger_event_text(x.v2 ? "Selected ALL Minifaders" : "Unselected ALL Minifaders");
}
void flash_selected(const MF& x) {
    // Only minifaders selected at this moment are written, so an OFF reaches the ones selected
    // now, whatever the selection was at the ON.
    for (int f = 0; f < x.in_use; f++)
        if (minifaders_selected[f]) FaderIsFlash[f] = static_cast<unsigned char>(x.v2);
    banger_event_text(x.v2 ? "Selected Minif. FLASH ON" : "Selected Minif. FLASH OFF");
}
// Actions 3..16: the panel's group commands 1..14 on the selected minifaders.
void group_command(const MF& x) {
    static const char* const texts[] = {
        "Toggled LOCK Minif. Selected", "Toggled LOOP Minif. Selected",    "Toggled UP Minif. Selected",
        "Toggled DOWN Minif. Selected", "Toggled SAW Minif. Selected",     "Toggled ALL LOOP Minif. Selected",
        "ALL AT Minif. Selected",       "Toggled STOPPOS Minif. Selected", "ToPREV Minif. Selected",
        "ToNEXT Minif. Selected",       "Toggled UP&DOWN Minif. Selected", "Dock - Minif. Selected",
        "Dock + Minif. Selected",       "PlayCHASER Minif. Selected",
    };
    // Two offsets are at work: the commands count from 1 and the texts from 0. Action 3 runs
    // command 1 with texts[0], and action 16 runs command 14 with texts[13].
    do_action_on_selected_minifaders(x.action - 2);
    banger_event_text("%s", texts[x.action - 3]);
}
void call_preset(const MF& x) {
    if (x.v1 < 1 || x.v1 > NB_MINIFADER_PRESETS) return;
    // The preset replaces the selection of every minifader in use; it doesn't add to it.
    for (int f = 0; f < x.in_use; f++) minifaders_selected[f] = minifaders_preset_selection[x.v1 - 1][f];
    banger_event_text("Called MiniF.Preset %d", x.v1);
}

// In the order of the family's labels: the index is the action number. No minifader action has
// an undo.
constexpr BangerRow<MinifaderEvent> minifader_rows[] = {
    {select_one, no_undo},     // Select Num.
    {select_all, no_undo},     // Select All
    {flash_selected, no_undo}, // Sel. Flash
    {group_command, no_undo},  // Sel. Tog.Lock
    {group_command, no_undo},  // Sel. Tog.Loop
    {group_command, no_undo},  // Sel. Tog.Up
    {group_command, no_undo},  // Sel. Tog.Down
    {group_command, no_undo},  // Sel. Tog.Saw
    {group_command, no_undo},  // Sel. Tog. AllLoop
    {group_command, no_undo},  // Sel. AllAt
    {group_command, no_undo},  // Sel. Tog.StopPos.
    {group_command, no_undo},  // Sel. ToPrev
    {group_command, no_undo},  // Sel. ToNext
    {group_command, no_undo},  // Sel. Tog.Up/Down
    {group_command, no_undo},  // Sel. Dock -
    {group_command, no_undo},  // Sel. Dock +
    {group_command, no_undo},  // Sel. PlayChaser
    {call_preset, no_undo},    // Minifader Preset
};
static_assert(std::size(minifader_rows) == BANGER_MINIFADER_ACTIONS, "one row per minifader action");
} // namespace

void bang_minifaders(const BangerEventValues& ev) {
    // Tested once for all rows, so even actions that ignore Val 2, such as the group commands and
    // the presets, do nothing unless it is 0 or 1.
    if (ev.v2 != 0 && ev.v2 != 1) return;
    run_banger_row(minifader_rows, ev.action, MinifaderEvent{ev.action, ev.v1, ev.v2, faders_in_use()});
}

// Has to run before the banger's events do, or the undos would find the changed values. All the
// events are scanned in one go, so two events on the same fader both save the state from before
// either of them ran.
int back_up_fader_if_a_fader_inside(int b) {
    if (b < 0 || b >= NB_BANGERS) return 0;
    for (int e = 0; e < NB_BANGER_EVENTS; e++) {
        int fader = bangers_params[b][e][0];
        // Only family 1 events count, and the number is checked against both the user's fader
        // count and the table size before it becomes an index.
        if (bangers_type[b][e] == 1 && fader >= 1 && fader <= core_user_define_nb_faders &&
            fader <= NB_FADERS)
            store_state_of_fader_before_bang(fader - 1);
    }
    return 0;
}

// The slot numbers are shared with the undo functions, which read them through saved(). Each call
// overwrites the fader's row, so a single earlier state is kept.
int store_state_of_fader_before_bang(int f) {
    if (f < 0 || f >= NB_FADERS) return 0;
    int* r = remember_state_of_banged_fader[f];
    r[0] = FaderLocked[f];
    r[1] = Fader[f];
    // The dock is searched for, not taken from the cache, and back_select_dock returns to this
    // one.
    r[2] = detect_dock_used(f);
    r[3] = lfo_speed[f];
    // The docks take the slots from r[4] up to the LFO mode at r[10], which leaves room for six.
    // More docks would need the later slots moved.
    for (int d = 0; d < NB_DOCKS; d++) r[4 + d] = is_dock_for_lfo_selected[f][d];
    r[10] = lfo_mode_is[f];
    r[11] = lfo_cycle_is_on[f];
    r[12] = lfo_cycle_steps[f];
    r[13] = lfo_do_next_step[f][0];
    r[14] = lfo_do_next_step[f][1];
    r[15] = FaderCurves[f];
    return 0;
}
