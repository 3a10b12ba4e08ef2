// Banger events on the faders (family 1) and the minifader selection (family 8), and the undo of
// the fader events. The fader engine's own operations do the work; this file picks them by
// action and checks every number first. Context: see commands/banger_actions.h.
#include <algorithm>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "commands/banger_actions.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "core/tables/faders.h"
#include "control/midi_feedback.h"

namespace {

int faders_in_use() { return std::clamp(core_user_define_nb_faders, 0, NB_FADERS); }
int docks_in_use() { return std::clamp(core_user_define_nb_docks, 1, NB_DOCKS); }

void stop_moves(int f) {
    lfo_mode_is[f] = 0;
    lfo_cycle_is_on[f] = 0;
}

// The dock the fader plays: the tenth tick's cache, or the search when the cache is off the table.
int played_dock(int f) {
    const int d = dock_used_by_fader_is[f];
    return d >= 0 && d < NB_DOCKS ? d : detect_dock_used(f);
}

// The chaser in the played dock, -1 when the dock holds none.
int chaser_in_dock(int f, int d) {
    const int c = ChaserAffectedToDck[f][d];
    return DockTypeIs[f][d] == DOCK_CHASER && c >= 0 && c < NB_CHASERS ? c : -1;
}

void midi_value_with_feedback(int id, int v) {
    set_midi_value_with_feedback(id, v, Feedback::always);
}

// The all-at-zero snapshot groups.
struct Snapshot {
    bool levels, speeds, locks, lfos, loops;
};
constexpr Snapshot LEVELS{true, false, false, false, false};
constexpr Snapshot SPEEDS{false, true, false, false, false};
constexpr Snapshot LOCKS{false, false, true, false, false};
constexpr Snapshot LFO_MODES{false, false, false, true, false};
constexpr Snapshot LOOPS{false, false, false, false, true};
constexpr Snapshot ALL_GROUPS{true, true, true, true, true};

void snapshot(const Snapshot& s) { do_stock_fadersstate(s.levels, s.speeds, s.locks, s.lfos, s.loops); }

const char* off_on(int v, const char* off, const char* on) { return v ? on : off; }

// "Set Fader at" from Val 2 as levels are shown: percent 0..100 or 0..255; -1 outside.
int typed_level(int v) {
    if (dmx_view == 0) return v >= 0 && v <= 100 ? percent_to_level(v) : -1;
    return v >= 0 && v <= 255 ? v : -1;
}

// "SetStopPos at": the same, but a stop "at 0 %" is level 1, short of the floor.
int typed_stop_level(int v) {
    const int level = typed_level(v);
    return dmx_view == 0 && level == 0 ? 1 : level;
}

// ---- Faders, actions 16..22: one group on every fader in use ----
void all_faders(const Snapshot* s, int zero_command) {
    if (s) snapshot(*s);
    for (int f = 0; f < faders_in_use(); f++) fader_zero_group(f, zero_command);
}

void lfo_event(int f, int mode, int v2, const char* name) {
    snapshot(LFO_MODES);
    start_time_for_delays[f] = actual_time;
    if (v2 == 0) {
        lfo_mode_is[f] = 0;
        banger_event_text("%s Fader %d OFF", name, f + 1);
    } else if (v2 == 1 && fader_lfo_start(f, mode)) {
        banger_event_text("%s Fader %d ON", name, f + 1);
    }
    lfo_cycle_is_on[f] = 0;
}

void chaser_event(int f, int v2, bool v2_is_switch, const char* entry_text, void (*act)(int c, int v2),
                  const char* stop_text, const char* play_text) {
    const int d = played_dock(f);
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
    banger_event_text(v2 ? play_text : stop_text, c + 1, f + 1, d + 1);
}

void dock_channel(int f, int channel, int level, const char* text) {
    if (!is_channel(channel)) return;
    const int d = played_dock(f);
    DockTypeIs[f][d] = DOCK_CHANNELS;
    FaderDockContains[f][d][channel] = static_cast<unsigned char>(level);
    banger_event_text(text, f + 1, d + 1, channel);
}

} // namespace

void bang_faders(const BangerEventValues& ev) {
    if (ev.v1 < 1 || ev.v1 > faders_in_use()) return;
    const int f = ev.v1 - 1, v2 = ev.v2;
    const bool switch_value = v2 == 0 || v2 == 1;
    switch (ev.action) {
    case 0: // Lock
        snapshot(LOCKS);
        fader_set_lock(f, v2 != 0);
        if (v2 != 0) stop_moves(f);
        banger_event_text(v2 ? "LOCKED Fader %d" : "UNLOCKED Fader %d", ev.v1);
        break;
    case 1: lfo_event(f, 1, v2, "UP"); break;
    case 2: lfo_event(f, 2, v2, "DOWN"); break;
    case 3: // Saw
        start_time_for_delays[f] = actual_time;
        snapshot(LFO_MODES);
        if (v2 == 0) {
            stop_moves(f);
            banger_event_text("SAW Fader %d OFF", ev.v1);
        } else if (v2 == 1 && fader_saw_start(f)) {
            banger_event_text("SAW Fader %d ON", ev.v1);
        }
        break;
    case 4: // To Prev.Dock
    case 5: // To Next Dock
    {
        snapshot(LFO_MODES);
        if (!switch_value) break;
        const int way = ev.action == 4 ? 0 : 1;
        lfo_do_next_step[f][way] = static_cast<unsigned char>(v2);
        if (v2) lfo_do_next_step[f][1 - way] = 0;
        banger_event_text(way == 0 ? "PREV DOCK Fader %d %s" : "NEXT DOCK Fader %d %s", ev.v1, off_on(v2, "OFF", "ON"));
        break;
    }
    case 6: // Up/Down loop
        snapshot(LFO_MODES);
        if (!switch_value) break;
        lfo_cycle_steps[f] = static_cast<unsigned char>(v2);
        banger_event_text("CYCLE Fader %d %s", ev.v1, off_on(v2, "OFF", "ON"));
        break;
    case 7: // Set Dock Looped
        snapshot(LOOPS);
        dock_selected_for_record = detect_dock_used(f);
        if (!switch_value) break;
        is_dock_for_lfo_selected[f][dock_selected_for_record] = static_cast<unsigned char>(v2);
        banger_event_text("DOCK LOOPED Fader %d %s", ev.v1, off_on(v2, "OFF", "ON"));
        break;
    case 8: // Set All Looped
        snapshot(LOOPS);
        if (!switch_value) break;
        for (int d = 0; d < (v2 ? docks_in_use() : NB_DOCKS); d++) is_dock_for_lfo_selected[f][d] = static_cast<unsigned char>(v2);
        banger_event_text("ALL LOOPED Fader %d %s", ev.v1, off_on(v2, "OFF", "ON"));
        break;
    case 9: // Set Dock Is: a dock in use only, or the fader would play nothing
        if (v2 >= 1 && v2 <= docks_in_use()) {
            DockIsSelected[f][v2 - 1] = 1;
            Unselect_other_docks(f, v2 - 1);
        }
        banger_event_text("SELECT DOCK %d Fader %d", v2, ev.v1);
        break;
    case 10: // Set LFO at
        if (v2 >= 0 && v2 <= 127) {
            snapshot(SPEEDS);
            fader_set_lfo_speed(f, v2);
            midi_value_with_feedback(MIDI_FADER_LFO_SPEED_FIRST + f, v2);
        }
        banger_event_text("SET SPEED %d Fader %d", v2, ev.v1);
        break;
    case 11: { // Set Fader at
        const int level = typed_level(v2);
        if (level < 0) break;
        snapshot(LEVELS);
        fader_set_level(f, level);
        stop_moves(f);
        if (DockTypeIs[f][played_dock(f)] == DOCK_DIRECT_CHANNEL) index_fader_is_manipulated[f] = 1;
        banger_event_text("SET LEVEL %d Fader %d", v2, ev.v1);
        break;
    }
    case 12: { // SetStopPos at
        PreviousLevelStopPos[f] = LevelStopPos[f];
        const int level = typed_stop_level(v2);
        if (level < 0) break;
        StopPosOn[f] = 1;
        LevelStopPos[f] = level;
        do_light_setpos[f] = 1;
        banger_event_text("SET ENDPOS %d Fader %d", v2, ev.v1);
        break;
    }
    case 13: // StopPos ON/OFF
        if (!switch_value) break;
        ActionnateStopOn[f] = static_cast<unsigned char>(v2);
        do_light_setpos[f] = 1;
        banger_event_text(v2 ? "ENDPOS ON Fader %d" : "ENDPOS OFF Fader %d", ev.v1);
        break;
    case 14: // Paste to Seq.
        for (int c = 1; c <= LAST_CHANNEL; c++) bufferSaisie[c] = std::max(bufferSaisie[c], FaderDoDmx[f][c]);
        fader_write_and_settle(f, 0);
        midi_value_with_feedback(MIDI_FADER_LEVEL_FIRST + f, 0);
        banger_event_text("PASTED Fader %d", ev.v1);
        break;
    case 15: // Fader MidiOut
        if (!switch_value) break;
        midi_send_out[MIDI_FADER_LEVEL_FIRST + f] = v2 != 0;
        banger_event_text("MIDI OUT Fader %d %s", ev.v1, off_on(v2, "OFF", "ON"));
        break;
    case 16: all_faders(&LEVELS, 0); break;
    case 17: all_faders(&SPEEDS, 1); break;
    case 18: all_faders(&LOCKS, 2); break;
    case 19: all_faders(&LFO_MODES, 3); break;
    case 20: all_faders(&LOOPS, 4); break;
    case 21: all_faders(&ALL_GROUPS, 5); break;
    case 22:
        for (int g = 0; g < faders_in_use(); g++) midi_send_out[MIDI_FADER_LEVEL_FIRST + g] = false;
        break;
    case 23: {
        const unsigned char* s = stockage_all_at_zero_state;
        do_recall_fadersstate(s[0], s[1], s[2], s[3], s[4]);
        break;
    }
    case 24: // Lock Preset: at most one flag on
        if (!switch_value) break;
        for (unsigned char& p : lock_preset) p = 0;
        if (v2 == 1 && ev.v1 <= NB_LOCK_PRESETS) lock_preset[ev.v1 - 1] = 1;
        break;
    case 25: { // Fader: Set Curve
        before_bang_FaderCurves[f] = FaderCurves[f];
        const int shown = v2 >= 1 && v2 <= NB_CURVES ? v2 : 0;
        FaderCurves[f] = shown > 0 ? shown - 1 : 0;
        banger_event_text("Assigned Fader %d Curve %d", ev.v1, shown);
        break;
    }
    case 26: { // Fader: LoadChaser
        const int d = played_dock(f);
        if (v2 < 1 || v2 > std::clamp(core_user_define_nb_chasers, 0, NB_CHASERS)) {
            banger_event_text("LoadChaser in Fader >> Invalid entry");
            break;
        }
        const int c = v2 - 1;
        ChaserAffectedToDck[f][d] = c;
        DockTypeIs[f][d] = DOCK_CHASER;
        view_chaser_affected_to_fader[c][0] = f;
        view_chaser_affected_to_fader[c][1] = d;
        chaser_step_is[c] = chaser_begin_step_is[c];
        banger_event_text("LoadChaser %d in Fader %d Dock %d ", v2, ev.v1, d + 1);
        break;
    }
    case 27: // Fader: PlayChaser
        chaser_event(
            f, v2, true, "Play Chaser entry must be 0 or 1s",
            [](int c, int play) {
                chaser_is_playing[c] = static_cast<unsigned char>(play);
                if (play) chaser_step_is[c] = std::clamp(chaser_step_is[c], 0, NB_CHASER_STEPS - 1);
            },
            "STOP Chaser %d in Fader %d Dock %d ", "PLAY Chaser %d in Fader %d Dock %d ");
        break;
    case 28: { // Fader: SeekChaser
        const int d = played_dock(f), c = chaser_in_dock(f, d);
        if (c < 0) {
            banger_event_text("No Chaser loaded in Fader %d Dock %d ", ev.v1, d + 1);
            break;
        }
        previous_chaser_step_is[c] = chaser_step_is[c];
        previous_index_progression_chaser_step[c] = index_progression_chaser_step[c];
        chaser_seek_at_beg(c);
        banger_event_text("Seek At Beg Chaser %d in Fader %d Dock %d ", c + 1, ev.v1, d + 1);
        break;
    }
    case 29: // Fader: LoopChaser
        chaser_event(
            f, v2, true, "LOOP Chaser entry must be 0 or 1",
            [](int c, int loop) { chaser_is_in_loop[c] = static_cast<unsigned char>(loop); },
            "LOOP OFF Chaser %d in Fader %d Dock %d ", "LOOP ON Chaser %d in Fader %d Dock %d ");
        break;
    case 30: { // Fader: Autol.Chaser
        if (!switch_value) break;
        const int d = played_dock(f);
        if (chaser_in_dock(f, d) >= 0) autolaunch[f] = static_cast<unsigned char>(v2);
        banger_event_text(v2 ? "Autolaunch ON  Fader %d Dock %d " : "Autolaunch OFF Fader %d Dock %d ", ev.v1, d + 1);
        break;
    }
    case 31: { // Fader: Set DCH.
        if (!is_channel(v2)) break;
        const int d = played_dock(f);
        DockTypeIs[f][d] = DOCK_DIRECT_CHANNEL;
        FaderDirectChan[f][d] = v2;
        banger_event_text("Fader %d Dock %d as Direct CH %d ", ev.v1, d + 1, v2);
        break;
    }
    case 32: dock_channel(f, v2, 255, "Fader %d Dock %d CH %d At Full"); break;
    case 33: dock_channel(f, v2, 0, "Fader %d Dock %d CH %d At 0"); break;
    case 34: { // Damper On/Off
        if (!switch_value) break;
        const bool was_on = fader_damper_is_on[f];
        if (!was_on) {
            fader_write_and_settle(f, Fader[f]); // the damper jumps to the level
            index_fader_is_manipulated[f] = 1;
        }
        fader_damper_is_on[f] = static_cast<unsigned char>(v2);
        banger_event_text(was_on ? "Fader %d Damper On" : "Fader %d Damper Off", ev.v1);
        break;
    }
    case 35:
        if (v2 < 0 || v2 > 127) break;
        fader_damper_decay(f, v2);
        banger_event_text("Fader %d Damper Decay at %d level", ev.v1, v2);
        break;
    case 36: // the time step as the damper panel and MIDI give it: v / 1270
        if (v2 < 0 || v2 > 127) break;
        fader_damper_time_step(f, v2);
        banger_event_text("Fader %d Damper Delta at %d level", ev.v1, v2);
        break;
    case 37:
        if (v2 < 0 || v2 > 2) break;
        Fader_dampered[f].set_damper_mode(v2);
        banger_event_text("Fader %d Damper Mode is %d", ev.v1, v2);
        break;
    case 38: // wraps within the docks in use
        fader_dock_previous(f);
        banger_event_text("Fader %d Dock --", ev.v1);
        break;
    case 39:
        fader_dock_next(f);
        banger_event_text("Fader %d Dock ++", ev.v1);
        break;
    case 40: { // FX mode
        static const char* const modes[6] = {"Normal", "OFF", "Substract", "Add", "Screen", "Exclusion"};
        if (v2 < 0 || v2 > 5) break;
        fader_mode_with_buffers[f] = v2;
        banger_event_text("Fader %d FX %s", ev.v1, modes[v2]);
        break;
    }
    case 41: // Render Buffer
        fader_fx_route[f] = v2 != 0;
        banger_event_text(v2 ? "Fader %d render to Cuelist" : "Fader %d render to Faders", ev.v1);
        break;
    default: break;
    }
}

void bang_back_faders(const BangerEventValues& ev) {
    if (ev.v1 < 1 || ev.v1 > faders_in_use()) return;
    const int f = ev.v1 - 1, v2 = ev.v2;
    const int* saved = remember_state_of_banged_fader[f];
    switch (ev.action) {
    case 0: // the lock as the GO hook found it
        fader_set_lock(f, saved[0] != 0);
        banger_event_text("BACK:Lock Fader %d", ev.v1);
        break;
    case 1: // Up becomes a fall, Down a rise
    case 2:
        start_time_for_delays[f] = actual_time;
        if (v2 == 0) lfo_mode_is[f] = 0;
        else if (v2 == 1) fader_lfo_start(f, ev.action == 1 ? 2 : 1);
        lfo_cycle_is_on[f] = 0;
        banger_event_text(ev.action == 1 ? "BACK:UP Fader %d" : "BACK:Down Fader %d", ev.v1);
        break;
    case 3: // Saw
        start_time_for_delays[f] = actual_time;
        if (v2 == 0) fader_saw_start(f);
        else if (v2 == 1) fader_lfo_start(f, 2);
        banger_event_text("BACK:Saw Fader %d", ev.v1);
        break;
    case 4:
    case 5: {
        const int way = ev.action == 4 ? 0 : 1;
        if (v2 == 0) {
            lfo_do_next_step[f][way] = 1;
            lfo_do_next_step[f][1 - way] = 0;
        } else if (v2 == 1) {
            lfo_do_next_step[f][way] = 0;
        }
        banger_event_text(way == 0 ? "BACK:Prev Dock Fader %d" : "BACK:Next Dock Fader %d", ev.v1);
        break;
    }
    case 6:
        if (v2 == 0 || v2 == 1) lfo_cycle_steps[f] = static_cast<unsigned char>(toggle(v2));
        banger_event_text("BACK:Up-Down Fader %d", ev.v1);
        break;
    case 7: {
        const int d = detect_dock_used(f);
        dock_selected_for_record = d;
        if (v2 == 0 || v2 == 1) is_dock_for_lfo_selected[f][d] = static_cast<unsigned char>(toggle(v2));
        banger_event_text("BACK:Dock looped Fader %d", ev.v1);
        break;
    }
    case 8:
        if (v2 == 0 || v2 == 1)
            for (int d = 0; d < (v2 == 0 ? docks_in_use() : NB_DOCKS); d++) is_dock_for_lfo_selected[f][d] = v2 == 0;
        banger_event_text("BACK:All Looped Fader %d", ev.v1);
        break;
    case 9: { // the dock played when the GO hook backed the fader up
        const int d = saved[2];
        if (v2 >= 1 && v2 <= NB_DOCKS && d >= 0 && d < NB_DOCKS) {
            DockIsSelected[f][d] = 1;
            Unselect_other_docks(f, d);
        }
        banger_event_text("BACK:Select dock Fader %d", ev.v1);
        break;
    }
    case 10: {
        const int speed = constrain_data_to_midi_range(saved[3]);
        fader_set_lfo_speed(f, speed);
        midi_value_with_feedback(MIDI_FADER_LFO_SPEED_FIRST + f, speed);
        banger_event_text("BACK:Set Speed Fader %d", ev.v1);
        break;
    }
    case 11:
        fader_set_level(f, constrain_data_to_dmx_range(saved[1]));
        stop_moves(f);
        banger_event_text("BACK:Set Fader %d", ev.v1);
        break;
    case 12:
        StopPosOn[f] = 1;
        LevelStopPos[f] = PreviousLevelStopPos[f];
        do_light_setpos[f] = 1;
        banger_event_text("BACK:SetStopPos at %d Fader %d", LevelStopPos[f], ev.v1);
        break;
    case 13:
        if (v2 != 0 && v2 != 1) break;
        ActionnateStopOn[f] = static_cast<unsigned char>(toggle(v2));
        do_light_setpos[f] = 1;
        banger_event_text(v2 == 0 ? "BACK: ENDPOS ON Fader %d" : "BACK: ENDPOS OFF Fader %d", ev.v1);
        break;
    case 14: banger_event_text("NO BACK: Paste Fader %d", ev.v1); break;
    case 15:
        if (v2 == 0 || v2 == 1) midi_send_out[MIDI_FADER_LEVEL_FIRST + f] = v2 == 0;
        banger_event_text("BACK:MidiOut Fader %d", ev.v1);
        break;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22: {
        const unsigned char* s = stockage_all_at_zero_state;
        do_recall_fadersstate(s[0], s[1], s[2], s[3], s[4]);
        break;
    }
    case 24: // toggles the preset back; presets are 1..8 whatever the faders in use
        if (ev.v1 <= NB_LOCK_PRESETS) do_lock_preset(ev.v1 - 1);
        break;
    case 25: {
        const int curve = before_bang_FaderCurves[f];
        if (curve >= 0 && curve < NB_CURVES) FaderCurves[f] = curve;
        banger_event_text("BACK: Fader %d Curve %d", ev.v1, FaderCurves[f] + 1);
        break;
    }
    case 27:
    case 29: {
        const bool play = ev.action == 27;
        const int d = played_dock(f), c = chaser_in_dock(f, d);
        if (v2 != 0 && v2 != 1) {
            banger_event_text(play ? "Play Chaser entry must be 0 or 1s" : "BACK: LOOP Chaser entry must be 0 or 1");
            break;
        }
        if (c < 0) {
            banger_event_text("BACK: No Chaser loaded in Fader %d Dock %d ", ev.v1, d + 1);
            break;
        }
        (play ? chaser_is_playing : chaser_is_in_loop)[c] = v2 != 1;
        // the chaser as ChaserAffectedToDck holds it
        if (play) banger_event_text(v2 == 0 ? "BACK: PLAY Chaser %d in Fader %d Dock %d " : "BACK: STOP Chaser %d in Fader %d Dock %d ", c, ev.v1, d + 1);
        else banger_event_text(v2 == 0 ? "BACK: LOOP ON Chaser %d in Fader %d Dock %d " : "BACK: LOOP OFF Chaser %d in Fader %d Dock %d ", c, ev.v1, d + 1);
        break;
    }
    case 28: {
        const int d = played_dock(f), c = chaser_in_dock(f, d);
        if (c < 0) {
            banger_event_text("BACK: No Chaser loaded in Fader %d Dock %d ", ev.v1, d + 1);
            break;
        }
        index_progression_chaser_step[c] = previous_index_progression_chaser_step[c];
        chaser_step_is[c] = std::clamp(previous_chaser_step_is[c], 0, NB_CHASER_STEPS - 1);
        banger_event_text("BACK: Seek At Beg Chaser %d in Fader %d Dock %d ", c, ev.v1, d + 1);
        break;
    }
    default: break;
    }
}

// ---- MiniFaders ----

void bang_minifaders(const BangerEventValues& ev) {
    const int v2 = ev.v2;
    if (v2 != 0 && v2 != 1) return;
    const int n = faders_in_use();
    static const char* const group_texts[] = {
        "Toggled LOCK Minif. Selected",    "Toggled LOOP Minif. Selected",    "Toggled UP Minif. Selected",
        "Toggled DOWN Minif. Selected",    "Toggled SAW Minif. Selected",     "Toggled ALL LOOP Minif. Selected",
        "ALL AT Minif. Selected",          "Toggled STOPPOS Minif. Selected", "ToPREV Minif. Selected",
        "ToNEXT Minif. Selected",          "Toggled UP&DOWN Minif. Selected", "Dock - Minif. Selected",
        "Dock + Minif. Selected",          "PlayCHASER Minif. Selected",
    };
    switch (ev.action) {
    case 0:
        if (ev.v1 < 1 || ev.v1 > n) break;
        minifaders_selected[ev.v1 - 1] = static_cast<unsigned char>(v2);
        banger_event_text(v2 ? "Sel.Minifader %d ON" : "Sel.Minifader %d OFF", ev.v1);
        break;
    case 1:
        for (int f = 0; f < n; f++) minifaders_selected[f] = static_cast<unsigned char>(v2);
        banger_event_text(v2 ? "Selected ALL Minifaders" : "Unselected ALL Minifaders");
        break;
    case 2:
        for (int f = 0; f < n; f++)
            if (minifaders_selected[f]) FaderIsFlash[f] = static_cast<unsigned char>(v2);
        banger_event_text(v2 ? "Selected Minif. FLASH ON" : "Selected Minif. FLASH OFF");
        break;
    case 17:
        if (ev.v1 < 1 || ev.v1 > NB_MINIFADER_PRESETS) break;
        for (int f = 0; f < n; f++) minifaders_selected[f] = minifaders_preset_selection[ev.v1 - 1][f];
        banger_event_text("Called MiniF.Preset %d", ev.v1);
        break;
    default:
        if (ev.action < 3 || ev.action > 16) break;
        do_action_on_selected_minifaders(ev.action - 2); // group commands 1..14
        banger_event_text("%s", group_texts[ev.action - 3]);
        break;
    }
}

int back_up_fader_if_a_fader_inside(int b) {
    if (b < 0 || b >= NB_BANGERS) return 0;
    for (int e = 0; e < NB_BANGER_EVENTS; e++) {
        int fader = bangers_params[b][e][0];
        if (bangers_type[b][e] == 1 && fader >= 1 && fader <= core_user_define_nb_faders &&
            fader <= NB_FADERS)
            store_state_of_fader_before_bang(fader - 1);
    }
    return 0;
}

int store_state_of_fader_before_bang(int f) {
    if (f < 0 || f >= NB_FADERS) return 0;
    int* r = remember_state_of_banged_fader[f];
    r[0] = FaderLocked[f];
    r[1] = Fader[f];
    r[2] = detect_dock_used(f);
    r[3] = lfo_speed[f];
    for (int d = 0; d < NB_DOCKS; d++) r[4 + d] = is_dock_for_lfo_selected[f][d];
    r[10] = lfo_mode_is[f];
    r[11] = lfo_cycle_is_on[f];
    r[12] = lfo_cycle_steps[f];
    r[13] = lfo_do_next_step[f][0];
    r[14] = lfo_do_next_step[f][1];
    r[15] = FaderCurves[f];
    return 0;
}
