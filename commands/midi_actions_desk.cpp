// The actions of control ids 498 and 616..1047: the audio players, the level wheel, the command
// keys, fader stop positions, the banger window, the action modes and window calls, the time
// window, memory navigation, the minifaders panel, fader loops and flashes, colour presets,
// video regions and the selected chaser. Each family calls its owner's operation, the one the
// windows use. MIDI thread (the caller holds the engine lock).
#include <algorithm>
#include <cmath>

#include "channels/crossfade.h"
#include "channels/sequence_commands.h"
#include "core/tables/channels.h"
#include "channels/time_window.h"
#include "core/tables/control.h"
#include "commands/midi_dispatch.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "effects/chaser_midi.h"
#include "core/tables/effects.h"
#include "faders/colour.h"
#include "faders/fader_actions.h"
#include "faders/minifaders.h"
#include "core/tables/faders.h"
#include "windows/faders/windows.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "media/video.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "commands/keyboard.h"
#include "windows/shell/main_menu.h"
#include "windows/shell/numeric_pad.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "windows/shell/window_stack.h"
#include "commands/banger_event.h"

namespace {
using P = MidiPhase;
using T = MidiTrigger;
using W = MidiPauseAfter;

// Shared by every row of this file's table, so all of these actions run in the phase that follows
// the check.
constexpr P after = P::after_check;

// ---- audio players: the family is the action, the index mod 4 the player ----
bool loaded(int p) { return player_ignited[p]; }

void audio_volume(int, int p, int v) {
    player_niveauson[p] = v; // kept for the next file even when none is loaded
    audio_set_volume(p, v);
}
// A value of 0 is raised to 1 before the call, so pan receives 1..127. Unlike the volume, the
// value is lost when the player has no file.
void audio_pan(int, int p, int v) {
    if (loaded(p)) audio_set_pan(p, std::max(v, 1));
}
void audio_pitch(int, int p, int v) {
    if (loaded(p)) audio_set_pitch(p, std::max(v, 1));
}
void audio_play_key(int, int p, int) {
    if (loaded(p)) audio_play_stop(p);
}
// Here the flash depends on a loaded file, since the early return skips it; the backward and
// forward keys flash in either case.
void audio_seek_key(int, int p, int) {
    if (!loaded(p)) return;
    audio_seek_to_start(p);
    midi_show_flash_seektouch[p] = true;
}
void audio_loop_key(int, int p, int) {
    if (loaded(p)) audio_loop_toggle(p);
}
void audio_backward_key(int, int p, int) {
    audio_backward(p); // does nothing without a file; the button flashes either way
    midi_show_flash_backwardtouch[p] = true;
}
void audio_forward_key(int, int p, int) {
    audio_forward(p);
    midi_show_flash_forwardtouch[p] = true;
}
// The cue point is set only with a file loaded and audio editing on, but the button flashes
// regardless. The cue-out key differs: it returns before its flash when either condition fails.
void audio_cue_in_key(int, int p, int) {
    if (loaded(p) && index_edit_audio) audio_set_cue_in(p);
    midi_show_flash_cueIntouch[p] = true;
}
void audio_cue_out_key(int, int p, int) {
    if (!loaded(p) || !index_edit_audio) return;
    audio_set_cue_out(p);
    midi_show_flash_cueOuttouch[p] = true;
}
void audio_cue_loop_key(int, int p, int) {
    if (loaded(p)) audio_cue_loop_toggle(p);
}
void audio_seek_cue_key(int, int p, int) {
    if (!loaded(p)) return;
    audio_seek_to_cue_in(p);
    midi_show_flash_cueSeektouch[p] = true;
}

// ---- level wheel and command keys ----
void level_wheel(int, int, int v) {
    // The wheel's job is done before the pad wheel is refreshed, so the refresh works from the new
    // level.
    do_wheel_level_job(v);
    rafraichissement_padwheel();
    index_level_attribue = true;
}

// Indexed by id - 665, so the order is part of the MIDI mapping: 665 is Enter, 668 is Up, 670 to
// 679 are the digits 0 to 9 and 684 is Tab. Inserting a key in the middle would shift every
// control after it.
constexpr int command_keys[] = {
    KEY_ENTER, KEY_PLUS_PAD, KEY_MINUS_PAD, KEY_UP, KEY_DOWN, KEY_0,     KEY_1,   KEY_2, KEY_3, KEY_4,
    KEY_5,     KEY_6,        KEY_7,         KEY_8,  KEY_9,    KEY_COMMA, KEY_ESC, KEY_Y, KEY_U, KEY_TAB,
};
// Ties the table to its family's range; with fewer keys, the last ids would read past the end of
// the array.
static_assert(std::size(command_keys) == 20); // ids 665..684
// The scancode goes in the upper byte and the character byte stays 0, which is how the keyboard
// dispatcher sees an injected key. It is queued as a keypress, so its command runs when the
// dispatcher reads it, not here.
void command_key(int, int k, int) { window_simulate_keypress(command_keys[k] << 8); }

void stop_position(int, int f, int) { fader_stop_position_command(f); }

// ---- the banger shown in the banger window ----
bool banger_shown_ok() { return index_banger_selected >= 0 && index_banger_selected < NB_BANGERS; }
// The selection is checked before use because it indexes the bangers. The light flag is set only
// once the banger has been launched, so an invalid selection gives no light.
void bang_it(int, int, int) {
    if (!banger_shown_ok()) return;
    launch_banger(index_banger_selected);
    do_light_bang_it = true;
}
// The position in 735..740 is the event number: id 737 fires event 2 of the banger shown and
// lights its own button.
void bang_one_event(int, int e, int) {
    if (!banger_shown_ok()) return;
    Bang_event(index_banger_selected, e);
    do_light_bang_solo[e] = true;
}
// Stops at banger 0 instead of wrapping round; the plus key stops in the same way at NB_BANGERS -
// 1.
void banger_page_minus(int, int, int) {
    if (index_banger_selected > 0) index_banger_selected--;
}
void banger_page_plus(int, int, int) {
    if (index_banger_selected < NB_BANGERS - 1) index_banger_selected++;
}

// ---- action modes and windows ----
void dock_mode_key(int, int, int) {
    // The other three modes are switched off even when this press turns the store mode off, so it
    // is never left on beside one of them.
    index_do_modify = index_do_report = index_main_clear = false;
    index_do_dock = !index_do_dock;
    status_printf(index_do_dock ? ">> Record ready" : ">> No Record");
    // Must come after the toggle: the focused window's dock flag takes the store mode as it is
    // now, whether just turned on or off.
    store_arms_focused_window();
}

// Holds a pointer to the mode's global flag, so one action can read and change whichever mode the
// key stands for.
struct ModeKey {
    bool* mode;
    const char *ready, *off;
};
// The order follows ids 744..746: modify, report, clear. A row moved here changes what the mapped
// key does.
const ModeKey mode_keys[] = {
    {&index_do_modify, ">> Modify ready", ">> No Modify"},
    {&index_do_report, ">> Report ready", ">> No Report"},
    {&index_main_clear, ">> Clear ready", ">> Clear Report"},
};
void mode_key(int, int k, int) {
    const ModeKey& m = mode_keys[k];
    if (!*m.mode) {
        // All action modes are reset before this one is set; in the opposite order the reset would
        // clear the mode just chosen. Turning a mode off touches its own flag alone.
        reset_index_actions();
        *m.mode = true;
        status_printf("%s", m.ready);
    } else {
        *m.mode = false;
        status_printf("%s", m.off);
    }
}

void typing_mode_key(int, int, int) { run_menu_command(34); } // typing mode, the entry emptied

// The position is id - 748, so 748 calls the time window and 752 the faders window.
constexpr int called_windows[] = {WINDOW_TIME, WINDOW_COLOUR_MIXER, WINDOW_VIDEO, WINDOW_SEQUENCE,
                                  WINDOW_FADERS};
void call_window(int, int k, int) { open_or_close_window(called_windows[k]); } // 748..752
void call_banger_window(int, int, int) { open_or_close_banger_window(); }
void blind_key(int, int, int) { index_blind = !index_blind; }
void call_config_window(int, int, int) { open_or_close_window(WINDOW_CONFIG); }
void call_audio_window(int, int, int) { open_or_close_audio_window(); }
// Nothing closes here. The key records a request to quit with saving and asks for confirmation,
// which decides what follows.
void quit_key(int, int, int) {
    index_do_quit_with_save = true;
    index_ask_confirm = true;
}

// ---- time window ----
constexpr float TIME_WHEEL_TURN = 5.980005f; // the angle of the wheel's full range

void time_wheel(int, int, int v) {
    // The factor is the full turn divided by 128, so 127 stops one step short of it. A value of 64
    // is half a turn, which gives 30 minutes, 30 seconds or 50 hundredths; 127 gives 59 or 99, so
    // a field never reaches its carry value.
    const float angle = (float)(v * 0.0467187890625);
    angle_timesnap = time_angle = angle;
    refresh_time_cursor();
    // The wheel is shared by three fields. Each keeps its own angle as well as its number, and
    // only the selected field changes.
    switch (time_wheel_datatype_is) {
    case 0:
        angle_timesnap_min = angle;
        time_minutes = (int)(angle / TIME_WHEEL_TURN * 60);
        break;
    case 1:
        angle_timesnap_sec = angle;
        time_secondes = (int)(angle / TIME_WHEEL_TURN * 60);
        break;
    case 2:
        angle_timesnap_dix = angle;
        time_centiemes = (int)(angle / TIME_WHEEL_TURN * 100);
        break;
    // With a type outside 0..2 the wheel's angle still moves, but no time field is written.
    default: break;
    }
}
// Cycles 0, 1, 2 and back to 0. Any value outside that range also goes to 0, and the cursor is
// then moved to the angle of the new type.
void switch_time_type(int, int, int) {
    time_wheel_datatype_is =
        time_wheel_datatype_is >= 0 && time_wheel_datatype_is < 2 ? time_wheel_datatype_is + 1 : 0;
    set_time_cursor_to_time_type();
}
// Each of the four ids toggles its own flag, so several times can be chosen at once; they do not
// exclude one another.
void time_to_affect(int, int k, int) { index_type_of_time_to_affect[k] = !index_type_of_time_to_affect[k]; }
void affect_time_key(int, int, int) { index_affect_time = !index_affect_time; }
void chrono_key(int, int, int) { Chrono_PlayPause(); }
void chrono_reset_key(int, int, int) { Chrono_Reset(); }

// ---- faders space and memories ----
void faders_handle(int, int, int v) { fader_space_scroll_from_midi(v); }
void create_memory(int, int, int) {
    // Clears earlier pending requests before raising this one. Called last, it would wipe the
    // request, and left out, one confirmation could answer two commands.
    reset_indexs_confirmation();
    index_do_create_mem = true;
    index_ask_confirm = true;
}
void delete_memory(int, int, int) {
    reset_indexs_confirmation();
    index_do_delete_mem = true;
    index_ask_confirm = true;
}

void stage_minus(int, int, int) { sequence_stage_minus(); }
// Unlike the sequence window's, MIDI's "Stage Plus" puts the preset on stage even during a fade.
void stage_plus(int, int, int) {
    // The fade flags are cleared before the call so that sequence_stage_plus finds no crossfade
    // running, paused or going back.
    index_go = index_pause = index_go_back = false;
    sequence_stage_plus();
}
void preset_minus(int, int, int) { sequence_preset_minus(); }
void preset_plus(int, int, int) { sequence_preset_plus(); }

// ---- minifaders, loops, flashes, colour, video, chasers: the owners' MIDI forms ----
void minifaders(int id, int, int v) { minifaders_midi_action(id, v); }
void loop_one(int, int f, int) { fader_toggle_played_dock_loop(f); }
void loop_all(int, int f, int) { fader_toggle_all_docks_loop(f); }
void flash(int, int f, int v) { fader_flash_from_value(f, v); }
void colour_preset(int id, int, int) { colour_preset_midi_action(id); }
void video_region(int, int k, int) {
    // The selected preset is the first index of the table, so nothing is toggled when the
    // selection is out of range. The position k, 0..11, is the region within that preset.
    if (tracking_dock_selected < 0 || tracking_dock_selected >= NB_VIDEO_PRESETS) return;
    tracking_spaces_on_off[tracking_dock_selected][k] = !tracking_spaces_on_off[tracking_dock_selected][k];
}
// Changes only the selection; the video region keys then act on this preset.
void video_preset(int, int k, int) { tracking_dock_selected = k; }
void tracking_decay(int, int, int v) {
    // The new decay is stored first because refresh_decay takes no argument and has to find it in
    // the global.
    index_decay_tracker = v;
    refresh_decay();
}
void chaser(int id, int, int v) { chaser_midi_action(id, v); }

// Actions receive the position in the range, so a range and the array behind it must keep the same
// length. Families that pass the id itself, such as minifaders, colour_preset and chaser, leave
// the decoding to their owner. Rows with keyboard_wait ask for a pause after the action, as on the
// mode and window keys.
constexpr MidiFamily families[] = {
    {MIDI_TRACKING_DECAY_WHEEL, MIDI_TRACKING_DECAY_WHEEL, after, T::any, W::none, tracking_decay},
    {616, 619, after, T::any, W::none, audio_volume},
    {620, 623, after, T::any, W::none, audio_pan},
    {624, 627, after, T::any, W::none, audio_pitch},
    {628, 631, after, T::any, W::none, audio_play_key},
    {632, 635, after, T::any, W::none, audio_seek_key},
    {636, 639, after, T::any, W::none, audio_loop_key},
    {640, 643, after, T::any, W::none, audio_backward_key},
    {644, 647, after, T::any, W::none, audio_forward_key},
    {648, 651, after, T::any, W::none, audio_cue_in_key},
    {652, 655, after, T::any, W::none, audio_cue_out_key},
    {656, 659, after, T::any, W::none, audio_cue_loop_key},
    {660, 663, after, T::any, W::none, audio_seek_cue_key},
    {MIDI_LEVEL_WHEEL, MIDI_LEVEL_WHEEL, after, T::any, W::none, level_wheel},
    {665, 684, after, T::any, W::none, command_key},
    {685, 732, after, T::any, W::none, stop_position},
    // on a press only: the release of the key would launch or fire it a second time
    {734, 734, after, T::press, W::none, bang_it},
    {735, 740, after, T::press, W::none, bang_one_event},
    // a key's release would step the banger shown a second time
    {MIDI_BANGER_MINUS, MIDI_BANGER_MINUS, after, T::press, W::keyboard_wait, banger_page_minus},
    {MIDI_BANGER_PLUS, MIDI_BANGER_PLUS, after, T::press, W::keyboard_wait, banger_page_plus},
    {743, 743, after, T::any, W::keyboard_wait, dock_mode_key},
    {744, 746, after, T::any, W::keyboard_wait, mode_key},
    {747, 747, after, T::any, W::keyboard_wait, typing_mode_key},
    {748, 752, after, T::any, W::keyboard_wait, call_window},
    {753, 753, after, T::any, W::keyboard_wait, call_banger_window},
    {754, 754, after, T::any, W::keyboard_wait, blind_key},
    {755, 755, after, T::any, W::keyboard_wait, call_config_window},
    {756, 756, after, T::any, W::keyboard_wait, call_audio_window},
    {757, 757, after, T::any, W::keyboard_wait, quit_key},
    {758, 758, after, T::any, W::none, time_wheel},
    {759, 759, after, T::any, W::none, switch_time_type},
    {760, 763, after, T::any, W::none, time_to_affect},
    {764, 764, after, T::any, W::none, affect_time_key},
    {765, 765, after, T::any, W::none, chrono_key},
    {766, 766, after, T::any, W::none, chrono_reset_key},
    {767, 767, after, T::any, W::none, faders_handle},
    {768, 768, after, T::any, W::none, create_memory},
    {769, 769, after, T::any, W::none, delete_memory},
    {770, 770, after, T::any, W::none, stage_minus},
    {771, 771, after, T::any, W::none, stage_plus},
    {772, 772, after, T::any, W::none, preset_minus},
    {773, 773, after, T::any, W::none, preset_plus},
    {MIDI_MINIFADER_PREVIOUS, MIDI_MINIFADERS_LAST, after, T::any, W::none, minifaders},
    {802, 849, after, T::any, W::none, loop_one},
    {851, 898, after, T::any, W::none, loop_all},
    {MIDI_FLASH_FIRST_ID, MIDI_FLASH_LAST_ID, after, T::any, W::none, flash},
    {MIDI_COLOUR_PRESET_FIRST, MIDI_COLOUR_PRESET_FIRST + 7, after, T::any, W::none, colour_preset},
    {MIDI_VIDEO_REGION_FIRST, MIDI_VIDEO_REGION_FIRST + 11, after, T::any, W::none, video_region},
    {MIDI_VIDEO_PRESET_FIRST, MIDI_VIDEO_PRESET_FIRST + 4, after, T::any, W::none, video_preset},
    // The chaser's own MIDI form reads the press or the value itself (974..1114).
    {MIDI_CHASER_FIRST, MIDI_CHASER_LAST, after, T::any, W::none, chaser},
};
} // namespace

// The span points into the constant table, which lives as long as the program, so the caller may
// keep it without copying.
std::span<const MidiFamily> midi_families_desk() { return families; }
