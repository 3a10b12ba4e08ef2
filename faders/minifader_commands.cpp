// The group commands over the minifader selection, the current minifader and its detail lines,
// and the panel's MIDI controls. Commands run in the fast input tick (windows, bangers, remote)
// or the MIDI callback; the detail lines are rebuilt by the tenth-of-a-second tick.
#include "faders/minifaders.h"

#include <cstdio>

#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/helpers.h"
#include "core/names.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "core/display_texts.h"
#include "core/status.h"

namespace {

// Applies commands to the selected minifaders, moves and changes that selection, and turns the
// state of one fader into ten lines of text. The MIDI entry point maps a control id to the same
// functions the other callers use, then raises a light request for most of them. The selection
// table is the shared state: presets overwrite it, toggles edit it, and commands and flash read
// it. Group commands scan up to max_faders held within 0..NB_FADERS, whereas the selection
// functions stop at the faders in use.
int minifaders_scanned() { return max_faders < 0 ? 0 : max_faders < NB_FADERS ? max_faders : NB_FADERS; }

// Lets a group command stop early when nothing is selected, which matters for commands 7 and 8:
// they are handed on whole, not fader by fader.
bool any_selected() {
    for (int f = 0; f < minifaders_scanned(); f++)
        if (minifaders_selected[f]) return true;
    return false;
}

// Command 2: the loop flag of every dock the fader has selected.
void invert_selected_docks_loop(int f) {
    // The command scan is bounded by max_faders, not by the faders in use, so the limit is checked
    // again here.
    if (f >= faders_in_use()) return;
    for (int d = 0; d < docks_in_use(); d++)
        if (DockIsSelected[f][d]) is_dock_for_lfo_selected[f][d] = toggle(is_dock_for_lfo_selected[f][d]);
}

// Commands 7 and 8 have no case because the caller handles them before its loop. Commands 3 and 4
// share one toggle, with mode 1 for up and 2 for down, the same values the status line reads.
void command_on(int f, int cmd) {
    switch (cmd) {
    case 1: fader_lock_toggle(f); break;
    case 2: invert_selected_docks_loop(f); break;
    case 3: fader_lfo_toggle(f, 1); break;
    case 4: fader_lfo_toggle(f, 2); break;
    case 5: fader_saw_toggle(f); break;
    case 6: fader_toggle_all_docks_loop(f); break;
    case 9: fader_toggle_step_backward(f); break;
    case 10: fader_toggle_step_forward(f); break;
    case 11: fader_toggle_ping_pong(f); break;
    case 12: fader_dock_previous(f); break;
    case 13: fader_dock_next(f); break;
    case 14: fader_player_play(f); break;
    default: break;
    }
}

// Line 1's name of what the dock holds.
void kind_text(int f, int d, char* out, int size) {
    // References are stored in two ways. Chasers, grid players, draws and echoes count from 0 and
    // are shown plus one, so chaser 0 reads "Chaser.1"; audio players already count from 1 and are
    // shown as stored.
    switch (DockTypeIs[f][d]) {
    case DOCK_CHANNELS: std::snprintf(out, size, "Channels"); break;
    case DOCK_COLOR: std::snprintf(out, size, "Color"); break;
    case DOCK_ARTNET: std::snprintf(out, size, "Art-%d", DockNetIs[f][d]); break;
    case DOCK_DMX_IN: std::snprintf(out, size, "Dmx-In"); break;
    case DOCK_VIDEO: std::snprintf(out, size, "Video"); break;
    case DOCK_MEMORY: std::snprintf(out, size, "Mem.%s", memory_number(DockHasMem[f][d]).text); break;
    case DOCK_AUDIO_VOLUME: std::snprintf(out, size, "Vol.%d", DockHasAudioVolume[f][d]); break;
    case DOCK_AUDIO_PAN: std::snprintf(out, size, "Pan.%d", DockHasAudioPan[f][d]); break;
    case DOCK_AUDIO_PITCH: std::snprintf(out, size, "Pitch.%d", DockHasAudioPitch[f][d]); break;
    case DOCK_DIRECT_CHANNEL: std::snprintf(out, size, "DC.%d", FaderDirectChan[f][d]); break;
    case DOCK_CHASER: std::snprintf(out, size, "Chaser.%d", ChaserAffectedToDck[f][d] + 1); break;
    case DOCK_GRID_PLAYER:
        std::snprintf(out, size, "GridPl.%d", faders_dock_grid_affectation[f][d] + 1);
        break;
    case DOCK_FADER_GROUP: std::snprintf(out, size, "Fgroup"); break;
    case DOCK_MOVER: std::snprintf(out, size, "Mover"); break;
    case DOCK_DRAW: std::snprintf(out, size, "Draw %d", DrawAffectedToDck[f][d] + 1); break;
    case DOCK_ECHO: std::snprintf(out, size, "Echo %d", echo_affected_to_dock[f][d] + 1); break;
    case DOCK_WAVE: std::snprintf(out, size, "WAVE"); break;
    default: std::snprintf(out, size, "-no name-"); break; // 9, empty, and any stray kind
    }
}

} // namespace

int do_action_on_selected_minifaders(int cmd) {
    if (cmd < 1 || cmd > NB_MINIFADER_COMMANDS || !any_selected()) return 0;
    // All at zero and the stop position act on the selection as one: one snapshot before any
    // fader changes, one reading of the action mode and the typed level for every fader.
    if (cmd == 7) return faders_all_at_zero(5);
    if (cmd == 8) return faders_stop_position_command(minifaders_selected);
    for (int f = 0; f < minifaders_scanned(); f++)
        if (minifaders_selected[f]) command_on(f, cmd);
    return 0;
}

int refresh_minifader_state_view_core(int f) {
    if (f < 0 || f >= NB_FADERS) return 0;
    int d = dock_used_by_fader_is[f];
    // A played dock out of range falls back to the first one, which keeps every table access below
    // within bounds.
    if (d < 0 || d >= NB_DOCKS) d = 0;
    char(*line)[sizeof str_minifader_feedback[0]] = str_minifader_feedback;
    // The size of one row, not of the whole table; each snprintf below cuts its text to it.
    const int size = sizeof str_minifader_feedback[0];
    char kind[32];
    kind_text(f, d, kind, sizeof kind);
    std::snprintf(line[0], size, "Fader %d:", f + 1);
    std::snprintf(line[1], size, "Dock %d %s", d + 1, kind);
    // The memory index is checked before use; if it is out of range, the dock's own name is shown
    // instead.
    const int m = DockHasMem[f][d];
    if (DockTypeIs[f][d] == DOCK_MEMORY && m >= 0 && m < NB_MEMORIES)
        std::snprintf(line[2], size, "%.*s", MEMORY_TEXT_SIZE - 1, descriptif_memoires[m]);
    else
        std::snprintf(line[2], size, "%.*s", DOCK_NAME_SIZE - 1, DockName[f][d]);
    std::snprintf(line[3], size, "Speed: %d", lfo_speed[f]);
    // Only one movement is shown: an LFO mode takes precedence over saw, which appears only when
    // the mode is neither 1 nor 2.
    const char* move = "Status: No Move";
    if (lfo_mode_is[f] == 1)
        move = "Status: Up";
    else if (lfo_mode_is[f] == 2)
        move = "Status: Down";
    else if (lfo_cycle_is_on[f])
        move = "Status: Saw";
    std::snprintf(line[4], size, "%s%s", move, is_dock_for_lfo_selected[f][d] ? " [Loop]" : "");
    std::snprintf(line[5], size, "%s", lfo_do_next_step[f][0] ? "ToPrev. Dock" : "");
    std::snprintf(line[6], size, "%s", lfo_do_next_step[f][1] ? "ToNext Dock" : "");
    std::snprintf(line[7], size, "%s", lfo_cycle_steps[f] ? "UpAndDown Docks" : "");
    std::snprintf(line[8], size, "%.*s", size - 1, string_time_is_in_the_dock[f]); // cut to the line
    // Emptied on every refresh, since the line would otherwise keep the stop position of the fader
    // shown before.
    line[9][0] = '\0';
    if (StopPosOn[f]) {
        const int level = LevelStopPos[f];
        // With dmx_view at 0 the level is shown as a percentage, otherwise as the raw value.
        const int shown = dmx_view == 0 ? level_to_percent(level) : level;
        std::snprintf(line[9], size, "Stop Pos ON: %d", shown);
        std::snprintf(string_fader_stop_pos[f], sizeof string_fader_stop_pos[f], "%d", shown);
    }
    return 0;
}

int minifader_preset_recall(int p) {
    if (p < 0 || p >= NB_MINIFADER_PRESETS) return 0;
    // The preset replaces the selection instead of adding to it: a fader the preset does not hold
    // becomes unselected.
    for (int f = 0; f < faders_in_use(); f++) minifaders_selected[f] = minifaders_preset_selection[p][f];
    status_printf("Called Fader Selection from Preset %d", p + 1);
    return 0;
}

int minifaders_select_all() {
    for (int f = 0; f < faders_in_use(); f++) minifaders_selected[f] = 1;
    return 0;
}

int minifaders_unselect_all() {
    for (int f = 0; f < faders_in_use(); f++) minifaders_selected[f] = 0;
    return 0;
}

// The current minifader stays on a fader in use, so the details never show one that is not.
int minifader_position_step(int delta) {
    const int n = faders_in_use();
    if (n < 1) return 0;
    // Only the sign of delta counts, and 0 steps forward. With 48 faders in use, +1 from 47 wraps
    // to 0 and -1 from 0 wraps to 47. A position left beyond the range is also brought back
    // inside.
    int p = position_minifader_selected + (delta < 0 ? -1 : 1);
    if (p < 0 || p >= n) p = delta < 0 ? n - 1 : 0;
    position_minifader_selected = p;
    refresh_minifader_state_view_core(p);
    return 0;
}

int minifader_toggle_current() {
    const int f = position_minifader_selected;
    // The position may lie outside the faders in use if their number has dropped since the last
    // step, so it is checked before indexing.
    if (f >= 0 && f < faders_in_use()) minifaders_selected[f] = toggle(minifaders_selected[f]);
    return 0;
}

int minifaders_flash(int v) {
    for (int f = 0; f < faders_in_use(); f++)
        if (minifaders_selected[f]) FaderIsFlash[f] = v > 0 ? 1 : 0;
    return 0;
}

// The return value says whether the id belongs to this panel, not whether anything changed: a
// command with no fader selected still returns true and lights its button.
bool minifaders_midi_action(int id, int v) {
    unsigned char* light = do_light_minifaders_commands;
    if (id == MIDI_MINIFADERS_SELECT_ALL) {
        minifaders_select_all();
        light[MINIFADER_LIGHT_SELECT_ALL] = 1;
        return true;
    }
    if (id < MIDI_MINIFADER_PREVIOUS || id > MIDI_MINIFADERS_LAST) return false;
    if (id >= MIDI_MINIFADER_PRESET_FIRST) {
        minifader_preset_recall(id - MIDI_MINIFADER_PRESET_FIRST);
        return true;
    }
    // Commands follow the flash control in order, so the id three above it is command 3. Flash
    // itself gives 0 and falls through to the switch.
    const int cmd = id - MIDI_MINIFADERS_FLASH;
    if (cmd >= 1 && cmd <= NB_MINIFADER_COMMANDS) {
        do_action_on_selected_minifaders(cmd);
        light[MINIFADER_LIGHT_COMMAND_FIRST + cmd] = 1;
        return true;
    }
    switch (id) {
    case MIDI_MINIFADER_PREVIOUS:
        minifader_position_step(-1);
        light[MINIFADER_LIGHT_PREVIOUS] = 1;
        break;
    case MIDI_MINIFADER_NEXT:
        minifader_position_step(1);
        light[MINIFADER_LIGHT_NEXT] = 1;
        break;
    case MIDI_MINIFADER_SELECT:
        if (v > 0) { // a press: the release would toggle it back
            minifader_toggle_current();
            light[MINIFADER_LIGHT_SELECT] = 1;
        }
        break;
    case MIDI_MINIFADERS_UNSELECT:
        minifaders_unselect_all();
        light[MINIFADER_LIGHT_UNSELECT] = 1;
        break;
    // Press and release both matter here: a value above 0 starts the flash and 0 ends it.
    case MIDI_MINIFADERS_FLASH: minifaders_flash(v); break;
    default: break; // 793 has no action
    }
    return true;
}
