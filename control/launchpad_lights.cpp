// The Launchpad's lights: each control's wanted light read from the state behind it, the
// changed ones sent once per engine tick, the pad reset and the single light.
// Timer thread (engine tick), and the MIDI options page (main thread) for the reset.
#include <algorithm>
#include <optional>

#include "core/tables/channels.h"
#include "control/launchpad.h"
#include "control/midi_client.h"
#include "control/midi_out.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/remote.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"

namespace {
// The family table and the colour loop of the refresh both use this count, so a preset that gains
// a light gets its green colour along with it. Lights run from MIDI_LOCK_PRESET_FIRST to
// MIDI_LOCK_PRESET_FIRST + 4.
constexpr int LIT_LOCK_PRESETS = 5; // presets 6 to 8 have no light

// A run of consecutive control ids that share one test: place i lights id first + i. The refresh
// writes these ids with no bounds check, so first + count must stay within NB_MIDI_CONTROLS. The
// test is a plain function pointer, so its lambda cannot capture anything.
struct LightFamily {
    int first, count;
    bool (*lit)(int i); // i: the place in the family
};

// A dock number outside the table is read as the nearest end, so the result can index the fader's
// rows directly.
int played_dock(int f) { return std::clamp(dock_used_by_fader_is[f], 0, NB_DOCKS - 1); }
// The chaser the fader's played dock names, or -1.
int played_chaser(int f) {
    const int c = ChaserAffectedToDck[f][played_dock(f)];
    // Callers test for -1 before they index the chaser tables with the result.
    return c >= 0 && c < NB_CHASERS ? c : -1;
}
// A sent mark of 0 counts as running. With no valid banger selected the light is dark.
bool banger_shown_runs() {
    const int b = index_banger_selected;
    return b >= 0 && b < NB_BANGERS && bang_is_sended[b] == 0;
}
// The arrays below hold the addresses of the flags, so each call reads the present value and not
// the one at start-up.
bool flag(const bool* const* flags, int i) { return *flags[i]; }

// The order is the id order, from 743: index_do_report, at place 2, lights 745. Moving an entry
// moves its light to another control.
const bool* const action_modes[] = {&index_do_dock, &index_do_modify, &index_do_report, &index_main_clear};
// Ids 747 to 753, in this order; the count in the family table must match the number of entries.
const bool* const window_calls[] = {&index_type,
                                    &index_time,
                                    &index_trichro_window,
                                    &index_video_window,
                                    &index_window_sequentiel,
                                    &index_show_faders,
                                    &index_show_banger_window};
// Ids 1329 to 1332; 1333 already belongs to another family, so an entry added here would collide
// with it.
const bool* const window_calls_2[] = {&index_show_wizard_window, &index_menu_save, &index_patch_window,
                                      &index_list_projecteurs};
// Ids 1335 to 1341, in this order.
const bool* const window_calls_3[] = {
    &index_do_freeze,         &index_show_minifaders, &index_window_chasers,   &index_visual_pad,
    &index_show_mover_window, &index_grider_window,   &index_window_gui_Remoxa};

// At most one of the lights at 245, 294 and 343 is lit for a fader, as a running cycle hides the
// mode. Fader 2 in mode 1 lights 247; once its cycle is on, 247 goes dark and 345 lights. Rows are
// applied from top to bottom, so if two rows covered the same id the later one would win.
const LightFamily light_families[] = {
    {146, NB_FADERS, [](int f) -> bool { return FaderLocked[f]; }},
    {245, NB_FADERS, [](int f) -> bool { return lfo_mode_is[f] == 1 && !lfo_cycle_is_on[f]; }},
    {294, NB_FADERS, [](int f) -> bool { return lfo_mode_is[f] == 2 && !lfo_cycle_is_on[f]; }},
    {343, NB_FADERS, [](int f) -> bool { return lfo_cycle_is_on[f]; }},
    {392, NB_FADERS, [](int f) -> bool { return lfo_do_next_step[f][0]; }},
    {441, NB_FADERS, [](int f) -> bool { return lfo_do_next_step[f][1]; }},
    {499, NB_FADERS, [](int f) -> bool { return lfo_cycle_steps[f]; }},
    {685, NB_FADERS, [](int f) -> bool { return ActionnateStopOn[f]; }},
    {802, NB_FADERS, [](int f) -> bool { return is_dock_for_lfo_selected[f][played_dock(f)]; }},
    {851, NB_FADERS,
     [](int f) -> bool {
         // Lit only when every dock of the fader is selected; a single 0 leaves it dark.
         return std::all_of(is_dock_for_lfo_selected[f], is_dock_for_lfo_selected[f] + NB_DOCKS,
                            [](auto l) { return l != 0; });
     }},
    {MIDI_FLASH_FIRST_ID, NB_FADERS, [](int f) -> bool { return FaderIsFlash[f]; }},
    {MIDI_FADER_PLAY_FIRST, NB_FADERS,
     [](int f) -> bool { return played_chaser(f) >= 0 && chaser_is_playing[played_chaser(f)]; }},
    {MIDI_FADER_LOOP_FIRST, NB_FADERS,
     [](int f) -> bool { return played_chaser(f) >= 0 && chaser_is_in_loop[played_chaser(f)]; }},
    {MIDI_GO, 1, [](int) -> bool { return index_go; }},
    {MIDI_GO_BACK, 1, [](int) -> bool { return index_go_back; }},
    {MIDI_LOCK_PRESET_FIRST, LIT_LOCK_PRESETS, [](int p) -> bool { return lock_preset[p]; }},
    {MIDI_AUDIO_PLAY_FIRST, NB_AUDIO_PLAYERS, [](int p) -> bool { return player_is_playing[p]; }},
    {MIDI_AUDIO_LOOP_FIRST, NB_AUDIO_PLAYERS, [](int p) -> bool { return player_is_onloop[p]; }},
    {MIDI_AUDIO_CUE_LOOP_FIRST, NB_AUDIO_PLAYERS, [](int p) -> bool { return player_is_onloopCue[p]; }},
    {734, 1, [](int) { return banger_shown_runs(); }},
    {743, 4, [](int i) { return flag(action_modes, i); }},
    {747, 7, [](int i) { return flag(window_calls, i); }},
    {754, 1, [](int) -> bool { return index_blind; }},
    {755, 1, [](int) -> bool { return index_show_config_window; }},
    {756, 1, [](int) -> bool { return index_show_audio_window; }},
    {760, 4, [](int k) -> bool { return index_type_of_time_to_affect[k]; }},
    {MIDI_MINIFADER_PRESET_FIRST, NB_MINIFADER_PRESETS,
     [](int p) -> bool { return mf_preset_selected_is == p && !minifader_preset_is_empty[p]; }},
    {MIDI_COLOUR_PRESET_FIRST, 8, [](int p) -> bool { return dock_color_selected == p; }},
    {MIDI_VIDEO_REGION_FIRST, NB_TRACKING_REGIONS,
     [](int k) -> bool {
         // The range test comes first, as the selected dock is the row index of the table.
         return tracking_dock_selected >= 0 && tracking_dock_selected < NB_VIDEO_PRESETS &&
                tracking_spaces_on_off[tracking_dock_selected][k];
     }},
    {MIDI_VIDEO_PRESET_FIRST, 5, [](int k) -> bool { return tracking_dock_selected == k; }},
    {1267, NB_REMOTE_PAGES, [](int page) -> bool { return RemoxaPageis == page; }},
    {MIDI_MUTE, 1, [](int) -> bool { return index_midi_mute; }},
    {1329, 4, [](int i) { return flag(window_calls_2, i); }},
    {1333, 1, [](int) -> bool { return index_direct_chan; }},
    {1334, 1, [](int) -> bool { return index_inspekt; }},
    {1335, 7, [](int i) { return flag(window_calls_3, i); }},
    {1472, NB_GRID_PLAYERS, [](int g) -> bool { return index_show_grid_player[g]; }},
    {1492, NB_GRID_PLAYERS, [](int g) -> bool { return grider_is_playing[g]; }},
    {1500, NB_GRID_PLAYERS, [](int g) -> bool { return grider_autostopmode[g]; }},
    {1504, NB_GRID_PLAYERS, [](int g) -> bool { return grid_player_slave[g]; }},
    {1512, NB_GRID_PLAYERS, [](int g) -> bool { return grider_goto_mode[g]; }},
    {1516, NB_GRID_PLAYERS, [](int g) -> bool { return grider_count_mode[g]; }},
    {1520, NB_GRID_PLAYERS, [](int g) -> bool { return grider_seekto_mode[g]; }},
    {1524, NB_GRID_PLAYERS, [](int g) -> bool { return grider_stoplay_mode[g]; }},
    {1540, 1, [](int) -> bool { return index_link_speed_crossfade_to_gpl1; }},
    {MIDI_AUTO_RESET, 1, [](int) -> bool { return auto_reset_crossfade_speed_on_link; }},
};

// A light goes out as a message of the control's own assignment: a note, key or controller
// with a channel and number a MIDI byte can hold, and a velocity of one data byte.
bool send_light(int id, int velocity, int duration) {
    // The id is used unchecked here, so callers must keep it within 0..NB_MIDI_CONTROLS - 1.
    const int type = miditable[0][id], channel = miditable[1][id], pitch = miditable[2][id];
    // A control with no usable assignment stops here: a pitch of 999, for instance, is above 127.
    if (type < 0 || type > MIDI_EVENT_CTRL_CHANGE || channel < 0 || channel >= NB_MIDI_CHANNELS ||
        pitch < 0 || pitch > 127)
        return false;
    // launchpad_set_led passes its caller's velocity straight through, so the range is enforced
    // here.
    if (velocity < 0 || velocity > 127) return false;
    send_my_midi_note(type, channel, pitch, velocity, duration);
    return true;
}
} // namespace

// Builds the whole wanted state first, then compares it with the record of the last one and sends
// the differences.
int launchpad_refresh_buffer_led() {
    for (const LightFamily& family : light_families)
        for (int i = 0; i < family.count; i++) midi_launchpad_state[family.first + i] = family.lit(i) ? 1 : 0;
    // Must run before the comparison below, or a chaser's change would go out a tick late.
    refresh_chaser_launchpad_lights();
    // Set again on each tick, so these fixed colours replace whatever define_colors gave the same
    // ids.
    launchpad_color_defined[MIDI_GO] = lch_red;
    launchpad_color_defined[MIDI_GO_BACK] = lch_red;
    for (int p = 0; p < LIT_LOCK_PRESETS; p++)
        launchpad_color_defined[MIDI_LOCK_PRESET_FIRST + p] = lch_green;

    // Left empty until the first change, so a tick with nothing to send never takes the lock. Its
    // end, on return, releases the lock and wakes the sender once for the whole batch.
    std::optional<MidiSendRun> run; // one hold of the send lock for the tick's lights
    for (int id = 0; id < NB_MIDI_CONTROLS; id++) {
        const unsigned char wanted = midi_launchpad_state[id];
        // Only on and off are compared, not the colour: a new colour for a pad that stays lit is
        // not sent by this test alone.
        if (wanted == midi_launchpad_state_before[id]) continue;
        if (!run) run.emplace();
        send_light(id, wanted ? launchpad_color_defined[id] : LAUNCHPAD_DARK, 1);
        // Recording a refused light too keeps an unassigned control from being tried, and the lock
        // taken, on each tick.
        midi_launchpad_state_before[id] = wanted; // handled, sent or not
    }
    return 0;
}

// The pad's own reset (controller 0 at 0), its X-Y layout 10 ms later, then every lit pad
// again: the record of last lights goes dark, so a pad plugged in anew shows the whole state.
int reset_launchpad() {
    // Comes before the refresh below, which sends the lit pads in these colours.
    define_colors();
    send_my_midi_note(MIDI_EVENT_CTRL_CHANGE, 0, 0, 0, 10);
    send_my_midi_note_delayed(MIDI_EVENT_CTRL_CHANGE, 0, 0, 1, 10, 10);
    // With a record of 0 everywhere, only the ids whose wanted light is 1 differ and are sent; the
    // dark ones rely on the pad's reset.
    std::fill(std::begin(midi_launchpad_state_before), std::end(midi_launchpad_state_before), 0);
    launchpad_refresh_buffer_led();
    return 0;
}

// Sends at once and leaves both light records alone, so the engine tick does not correct the pad
// until that control's wanted light changes or the pad is reset.
int launchpad_set_led(int id, int velocity) {
    if (id >= 0 && id < NB_MIDI_CONTROLS) send_light(id, velocity, 25);
    return 0;
}

// Only sets wanted lights; launchpad_refresh_buffer_led sends them afterwards.
int refresh_chaser_launchpad_lights() {
    const int c = chaser_selected;
    // With no valid chaser selected, the lights keep their last wanted values.
    if (c < 0 || c >= NB_CHASERS) return 0;
    launchpad_set_bool_value(MIDI_CHASER_PLAY, chaser_is_playing[c]);
    launchpad_set_bool_value(MIDI_CHASER_LOOP, chaser_is_in_loop[c]);
    // Any way other than 0 or 1 leaves both direction lights dark. The ping-pong light has its own
    // flag and can be lit beside either.
    launchpad_set_bool_value(MIDI_CHASER_FORWARD, chaser_way[c] == 0);
    launchpad_set_bool_value(MIDI_CHASER_BACKWARD, chaser_way[c] == 1);
    launchpad_set_bool_value(MIDI_CHASER_PINGPONG, chaser_aller_retour[c]);
    // Operators count from 1 in the id: operator 1 takes MIDI_CHASER_OPERATOR, operator 2 the id
    // after it. The operator is a single value shared by all chasers, so at most one of these is
    // lit.
    for (int op = STEP_FADE_IN; op <= STEP_FADE_OUT; op++)
        launchpad_set_bool_value(MIDI_CHASER_OPERATOR + op - 1, chaser_operator_is == op);
    launchpad_set_bool_value(MIDI_CHASER_TIME_MODE, chaser_time_mode[c]);
    // Track t of the selected chaser takes id MIDI_CHASER_TRACK_ON + t, so selecting another
    // chaser changes the whole row on the next tick.
    for (int t = 0; t < NB_CHASER_TRACKS; t++)
        launchpad_set_bool_value(MIDI_CHASER_TRACK_ON + t, track_is_on[c][t]);
    return 0;
}
