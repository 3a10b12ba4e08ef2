// Rows of the show file table for the tables of faders/.
#include "storage/show/show_rows.h"
#include "core/tables/faders.h"
#include "faders/faders.h"
#include "faders/colour.h"
#include "core/tables/control.h"
#include "control/midi_feedback.h"
#include "motion/draw.h"
#include "core/tables/motion.h"
#include <algorithm>
#include <cstring>
using namespace show_rows;

namespace {
// Three tables share one file: block 0 is the volume, block 1 the pan and block 2 the pitch. The
// row's count of 864 is 3 * NB_FADERS * NB_DOCKS and must change with either constant.
int faders_audio_record[3][NB_FADERS][NB_DOCKS];
// Each copy takes the size of its source table, so the three tables have to keep the int
// [NB_FADERS][NB_DOCKS] shape of a block.
void pack_faders_audio() {
    memcpy(faders_audio_record[0], DockHasAudioVolume, sizeof DockHasAudioVolume);
    memcpy(faders_audio_record[1], DockHasAudioPan, sizeof DockHasAudioPan);
    memcpy(faders_audio_record[2], DockHasAudioPitch, sizeof DockHasAudioPitch);
}
// Cleans the record before anything reaches the live tables. A player of 5 or -1 becomes 999,
// while 0 and 999 pass unchanged.
void unpack_faders_audio() {
    for (auto& block : faders_audio_record)
        for (auto& fader : block)
            for (int& player : fader)
                if (player != 999 && (player < 0 || player > 4)) player = 999; // players 1..4, 0 or 999 none
    // The same block order as in pack_faders_audio; swapping two blocks on one side only would
    // exchange, say, pan and pitch at the next load.
    memcpy(DockHasAudioVolume, faders_audio_record[0], sizeof DockHasAudioVolume);
    memcpy(DockHasAudioPan, faders_audio_record[1], sizeof DockHasAudioPan);
    memcpy(DockHasAudioPitch, faders_audio_record[2], sizeof DockHasAudioPitch);
}

// Brings loaded channels to the nearest valid one: 0 becomes 1 and 600 becomes 512.
void clamp_direct_channels(const load_outcome& r) {
    // When the file was not opened the table holds nothing new, and it is left untouched.
    if (!r.opened) return;
    for (auto& fader : FaderDirectChan)
        for (int& ch : fader) ch = std::clamp(ch, 1, 512);
}

// Fader dampers: their modes and their decay and time step, as two packed records.
int damper_modes_record[NB_FADERS];
// Row 0 holds the decays and row 1 the time steps: 2 * 48 floats, the 96 of the table row.
float damper_levels_record[2][NB_FADERS];
// The dampers are objects, so their settings are gathered through the getters into a plain array
// that can be written as a block.
void pack_damper_modes() {
    for (int f = 0; f < NB_FADERS; f++) damper_modes_record[f] = Fader_dampered[f].getdampermode();
}
// The modes have a file of their own, which is loaded ahead of the one with the decays and time
// steps.
void unpack_damper_modes() {
    for (int f = 0; f < NB_FADERS; f++) Fader_dampered[f].set_damper_mode(damper_modes_record[f]);
}
void pack_damper_levels() {
    for (int f = 0; f < NB_FADERS; f++) {
        damper_levels_record[0][f] = Fader_dampered[f].getdecay();
        damper_levels_record[1][f] = Fader_dampered[f].getdt();
    }
}
// Hands the record to the dampers, then sets the MIDI values of both settings for each fader.
// Those values are stored with Feedback::none, unlike the masters of the cue list.
void unpack_damper_levels() {
    for (int f = 0; f < NB_FADERS; f++) {
        Fader_dampered[f].set_damper_decay(damper_levels_record[0][f]);
        Fader_dampered[f].set_damper_dt(damper_levels_record[1][f]);
        // Reads the decay back from the damper instead of the record, so the MIDI value shows what
        // the damper really holds. The cast drops the fraction: 0.5 * 127 = 63.5 gives 63.
        set_midi_value_with_feedback(MIDI_DAMPER_DECAY_FIRST + f, (int)(Fader_dampered[f].getdecay() * 127),
                                     Feedback::none);
        set_midi_value_with_feedback(MIDI_DAMPER_DT_FIRST + f, (int)(Fader_dampered[f].getdt() * 127),
                                     Feedback::none);
    }
}

// every fader stands at its level, its damper at rest there
void after_fader_levels(const load_outcome&) {
    // Fader already holds the loaded levels here. The row that calls this comes last in its part,
    // so the dock contents, the locks and the damper settings are in place when the levels are
    // applied.
    for (int f = 0; f < NB_FADERS; f++) {
        // State and target get the same value: a damper left with the target of the previous show
        // would start moving the fader away from its loaded level.
        Fader_dampered[f].fix_all_damper_state_value(Fader[f]);
        Fader_dampered[f].set_target_val(Fader[f]);
        // Passes the level through fader_set_level although Fader holds it already, so that what
        // depends on a level change follows the load.
        fader_set_level(f, Fader[f]);
        faders_in_float[f] = Fader[f]; // a move saved under way goes on from the saved level
    }
}

// The sizes are worked out again for the selected draw preset only. The test keeps an index
// outside the presets from being used.
void after_draw_docks(const load_outcome&) {
    if (draw_preset_selected >= 0 && draw_preset_selected < NB_DRAW_PRESETS)
        recalculate_draw_sizes(draw_preset_selected);
}

// colour preset 0 in the picker, whatever preset was shown
// The selected preset (not saved) keeps its picker: recalling another one here would let the next
// picker move store that one's state into the selected preset.
void after_colour_buffers(const load_outcome&) {
    // Only an index outside the presets is changed, to 0, because the next line uses it to recall
    // a preset.
    if (dock_color_selected < 0 || dock_color_selected >= NB_COLOR_PRESETS) dock_color_selected = 0;
    // Hung on the last colour row, so that the picker is recalled from the positions, angles and
    // buffers just loaded.
    load_etat_picker_dans_dockcolor(dock_color_selected);
}

// Fader and minifaders_preset_selection each have two rows with the same file, table and count,
// one for the save and one for the load. The two must be changed together, or the load would read
// a block other than the one saved. Rows with pack and unpack functions name a record instead of a
// live table: their data reaches the program only through the unpack.
const show_step rows[] = {
    // part 6, direct channels
    after(ROW(part_direct_channels, "faders_direct_chan.omx", FaderDirectChan, I, 288, int32),
          clamp_direct_channels),
    // part 12, fader contents; the save writes the levels first, the load applies them last
    when(ROW(part_faders, "fader_state.omx", Fader, B, 48, byte), step_when::save_only),
    ROW(part_faders, "fader_dock_select.omx", DockIsSelected, B, 288, boolean),
    checked(ROW(part_faders, "fader_dock_type.omx", DockTypeIs, B, 288, byte),
            in_range(0, NB_DOCK_KINDS - 1, DOCK_EMPTY)),
    checked(ROW(part_faders, "fader_dock_net.omx", DockNetIs, B, 288, byte), in_range(0, 15, 0)),
    ROW(part_faders, "fader_dock_name.omx", DockName, B, 7200, text),
    ROW(part_faders, "fader_dock_channels.omx", FaderDockContains, B, 148032, byte),
    ROW(part_faders, "fader_locked.omx", FaderLocked, B, 48, boolean),
    ROW(part_faders, "fader_locked_full.omx", LockFader_is_FullLevel, B, 48, boolean),
    ROW(part_faders, "fader_before_lock.omx", StateOfFaderBeforeLock, B, 48, byte),
    checked(ROW(part_faders, "fader_color_to_dock.omx", colorpreset_linked_to_dock, I, 16, int32),
            in_range(-1, NB_FADERS - 1, -1)),
    with(ROW(part_faders, "faders_audio.omx", faders_audio_record, I, 864, int32), pack_faders_audio,
         unpack_faders_audio),
    checked(ROW(part_faders, "faders_chaser.omx", ChaserAffectedToDck, I, 288, int32),
            in_range_or(0, 127, 999, 999)),
    checked(ROW(part_faders, "fader_mems_to_dock.omx", DockHasMem, I, 288, int32), in_range(0, 9999, 0)),
    checked(ROW(part_faders, "faders_grid_affect.omx", faders_dock_grid_affectation, I, 288, int32),
            in_range(-1, 3, -1)),
    checked(ROW(part_faders, "faders_fx.omx", fader_mode_with_buffers, I, 48, int32), in_range(0, 5, 0)),
    checked(ROW(part_faders, "faders_route_fx.omx", fader_fx_route, B, 48, byte), in_range(0, 1, 0)),
    ROW(part_faders, "faders_fgroups.omx", fgroup, B, 13824, boolean),
    after(checked(ROW(part_faders, "faders_draw.omx", DrawAffectedToDck, I, 288, int32),
                  in_range(0, NB_DRAW_PRESETS - 1, 0)),
          after_draw_docks),
    checked(ROW(part_faders, "faders_echo.omx", echo_affected_to_dock, I, 288, int32),
            in_range(0, NB_ECHO_PRESETS - 1, 0)),
    ROW(part_faders, "faders_damper_on.omx", fader_damper_is_on, B, 48, boolean),
    with(ROW(part_faders, "faders_damper_typ.omx", damper_modes_record, I, 48, int32), pack_damper_modes,
         unpack_damper_modes),
    with(ROW(part_faders, "faders_damper_lvls.omx", damper_levels_record, I, 96, float32), pack_damper_levels,
         unpack_damper_levels),
    after(when(ROW(part_faders, "fader_state.omx", Fader, B, 48, byte), step_when::load_only),
          after_fader_levels),
    // part 13, LFOs, dock times and stop positions
    ROW(part_faders_lfo, "dock_times.omx", time_per_dock, I, 1176, float32),
    ROW(part_faders_lfo, "dock_loop.omx", is_dock_for_lfo_selected, B, 294, boolean),
    checked(ROW(part_faders_lfo, "lfo_speed.omx", lfo_speed, I, 49, int32),
            in_range(0, 127, DEFAULT_LFO_SPEED)),
    checked(ROW(part_faders_lfo, "lfo_mode.omx", lfo_mode_is, I, 49, int32), in_range(0, 2, 0)),
    ROW(part_faders_lfo, "lfo_cycle.omx", lfo_cycle_is_on, B, 49, boolean),
    ROW(part_faders_lfo, "lfo_next_step.omx", lfo_do_next_step, B, 98, boolean),
    ROW(part_faders_lfo, "lfo_loop_step.omx", lfo_cycle_steps, B, 49, boolean),
    checked(ROW(part_faders_lfo, "faders_stopos_lvl.omx", LevelStopPos, I, 48, int32),
            in_range_or(0, 255, 999, 0)),
    ROW(part_faders_lfo, "faders_bstopos.omx", ActionnateStopOn, B, 48, boolean),
    ROW(part_faders_lfo, "faders_StOn.omx", StopPosOn, B, 48, boolean),
    ROW(part_faders_lfo, "faders_chaz_auto.omx", autolaunch, B, 48, boolean),
    // part 14
    checked(ROW(part_faders_curves, "faders_curve.omx", FaderCurves, I, 48, int32), in_range(0, 15, 0)),
    // part 15: the save writes the selections first, the load reads them last
    when(ROW(part_minifaders, "faders_prst_sel.omx", minifaders_preset_selection, B, 384, boolean),
         step_when::save_only),
    ROW(part_minifaders, "faders_lockpr_is.omx", lock_preset, B, 8, boolean),
    ROW(part_minifaders, "faders_lockpr_state.omx", FaderLocked_Preset, B, 384, boolean),
    ROW(part_minifaders, "faders_lockpr_mst.omx", LockFader_is_FullLevel_Preset, B, 384, boolean),
    ROW(part_minifaders, "faders_lockpr_lvl.omx", StateOfFaderBeforeLock_Preset, B, 384, byte),
    when(ROW(part_minifaders, "faders_prst_sel.omx", minifaders_preset_selection, B, 384, boolean),
         step_when::load_only),
    // part 19, colour presets
    checked(ROW(part_trichromy, "dockcolor_typ.omx", dock_color_type, B, 8, byte), in_range(0, 1, 0)),
    ROW(part_trichromy, "dockcolor_xy.omx", x_y_picker_par_colordock, I, 16, int32),
    ROW(part_trichromy, "dockcolor_angle.omx", angle_hue_par_colordock, I, 8, float32),
    ROW(part_trichromy, "dockcolor_picker.omx", picker_trichro, I, 32, int32),
    ROW(part_trichromy, "dockcolor_ch.omx", dock_color_channels, B, 16448, boolean),
    after(ROW(part_trichromy, "dockcolor_buffer.omx", dock_color_buffer_C, B, 4112, byte),
          after_colour_buffers),
};
} // namespace

// The length is taken from the array, so rows can be added or removed without touching this line;
// extern makes the list visible to other sources.
extern const show_row_list faders_show_rows = {rows, sizeof rows / sizeof rows[0]};
