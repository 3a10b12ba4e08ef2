// The continuous feedback: after a page is drawn, only what changed goes to the device. The
// slider, button and tracking-zone refreshes run in the 10 Hz tick, the text zones at every
// receive poll (both on the timer thread), and all four at the end of every full page send
// (in its caller's thread). Each compares the console's state with a copy of what it last sent.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "channels/preset_time_texts.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "remote/buttons.h"
#include "remote/drawing.h"
#include "remote/link.h"
#include "remote/remote.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/display_texts.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"

namespace {
// Bounds the target of a kind 6 slider before it indexes mover_params.
constexpr int NB_MOVER_TARGETS = 16;

// A horizontal bar moves along positive x, a vertical one along negative y. The minus sign is part
// of the format, so pixels is given as a positive distance: 30 is sent as "position 0 -30 0".
void send_bar(int n, bool horizontal, int pixels) {
    if (horizontal)
        remote_sendf("model level%d position %d 0 0", n, pixels);
    else
        remote_sendf("model level%d position 0 -%d 0", n, pixels);
}

void send_colour(const char* model, int n, RemoteColour c) {
    remote_sendf("model %s%d color %.1f %.1f %.1f", model, n, c.r, c.g, c.b);
}

// The shown bar, value and colour of a level slider (grand master, level wheel, stage, preset).
void send_level(int n, bool horizontal, int r, int bar_level, int shown, RemoteColour c) {
    // The level is halved before the ratio is applied, so 255 with r = 2 gives 127 * 2 = 254. The
    // odd unit is lost, and the shown number is passed separately because it need not match the
    // bar.
    send_bar(n, horizontal, (bar_level / 2) * r);
    remote_sendf("model tlev%d text %d", n, shown);
    send_colour("level", n, c);
}

void refresh_fader_level(int n, bool horizontal, int r, int target, bool forced) {
    int f, d;
    // With a bad target or dock nothing is sent and the copies stay as they were, so the
    // comparison is made afresh once the dock is valid again.
    if (!remote_fader_and_dock(target, &f, &d)) return;
    const bool in_loop = is_dock_for_lfo_selected[f][d] != 0;
    const bool locked = FaderLocked[f] != 0;
    // The dock, lock and loop flag are compared along with the level because each alters what is
    // drawn: the dock its name and colour, the lock the colour, the loop the star after the value.
    if (!forced && Fader[f] == remote_shown_fader_level[f] && d == before_dock_used_by_fader_is[f] &&
        locked == remote_shown_fader_lock[f] && in_loop == before_is_dock_for_lfo_selected[f])
        return;
    send_bar(n, horizontal, (Fader[f] / 2) * r);
    remote_send_fader_value(n, f, d);
    // The precision stops the read inside the name's array even if the name has no terminator.
    remote_sendf("model tdes%d text %.*s", n, DOCK_NAME_SIZE - 1, DockName[f][d]);
    send_colour("level", n, remote_fader_bar_colour(f, d));
    // The copies are written only after the sends, so they describe what this function last sent
    // for the fader.
    remote_shown_fader_level[f] = Fader[f];
    before_dock_used_by_fader_is[f] = d;
    remote_shown_fader_lock[f] = locked;
    before_is_dock_for_lfo_selected[f] = in_loop;
}

// Stage, preset and speed: each slider updates only the copy of its own value.
void refresh_sequence(int n, bool horizontal, int r, int target, bool forced) {
    if (!forced && niveauX1 == before_niveauX1 && niveauX2 == before_niveauX2 &&
        crossfade_speed == before_crossfade_speed)
        return;
    switch (target) {
    case 0:
        send_level(n, horizontal, r, niveauX1, remote_shown_level(niveauX1), {0.0f, 0.5f, 0.6f});
        before_niveauX1 = niveauX1;
        break;
    case 1:
        // This bar runs against its number: niveauX2 at 0 draws a full bar (255 / 2 = 127 times r)
        // beside the text 0, and at 255 the bar is at 0.
        send_level(n, horizontal, r, 255 - niveauX2, remote_shown_level(niveauX2), {0.6f, 0.0f, 0.0f});
        before_niveauX2 = niveauX2;
        break;
    case 2:
        // Doubling cancels the halving in send_level, so the bar stands at crossfade_speed * r.
        // The text is centred on 64: a speed of 64 shows 0 and 127 shows 63.
        send_level(n, horizontal, r, crossfade_speed * 2, crossfade_speed - 64, {0.9f, 0.5f, 0.0f});
        before_crossfade_speed = crossfade_speed;
        // The time texts are sent by Stylopad_check_string, which tests this flag on its next run
        // and then clears it.
        someone_changed_in_time_sequences = true;
        break;
    default: break;
    }
}

void refresh_draw_value(int n, bool horizontal, int r, int kind, int target, bool forced) {
    // Kinds 10 to 12 follow the selected preset, kinds 7 to 9 the preset named by their target.
    // Kinds 7 and 10 both give which = 0, and 9 and 12 both give 2.
    const bool active = kind >= 10;
    const int p = active ? draw_preset_selected : target - 1;
    if (p < 0 || p >= NB_DRAW_PRESETS) return;
    const int which = (kind - 7) % 3; // pressure, decay, ghost
    const float* now[3] = {draw_level_to_do, draw_damper_decay_factor, draw_ghost_to_do};
    const float* before[3] = {previous_draw_level_to_do, previous_draw_damper_decay_factor,
                              previous_draw_ghost_to_do};
    const float v = now[which][p];
    // A value that is not a number never equals its copy, so it is always sent.
    const bool changed = !(v == before[which][p]) || (active && p != previous_draw_preset_selected);
    if (!forced && !changed) return;
    // The ratio is applied before truncation, which keeps the bar finer than the text: v = 0.5
    // with r = 3 gives 190 for the bar, not 63 * 3 = 189.
    send_bar(n, horizontal, remote_times_127(v * static_cast<float>(r)));
    remote_sendf("model tlev%d text %d", n, remote_times_127(v));
    // Only the kinds that follow the selection need their title again, because their preset can
    // change while the page stays. Pressure of preset index 2 reads "P3".
    if (active) remote_sendf("model t%d text %c%d", n, "PDG"[which], p + 1);
}
} // namespace

// Walks the page's sliders and hands each to the branch for its kind, which compares, sends and
// mostly keeps its own copies. The draw values are the exception: their copies are taken at the
// end, for all presets together.
void refresh_continuously_Remoxa_sliders() {
    const int page = remote_page();
    // Read once, so the whole pass is either forced or not; the flag is cleared after the loop.
    const bool forced = index_refresh_valeurs_continous;
    if (page >= 0) {
        RemoteBatch batch;
        // Slots are numbered from 1 and the count comes from a table, so it is clamped before it
        // can lead the loop past the last slot.
        const int count = std::clamp(Remoxa_nbre_de_sliders[page], 0, max_sliders_remoxa);
        for (int n = 1; n <= count; n++) {
            const int kind = Remoxa_affectation_slider_type_is[page][n];
            const int v = Remoxa_affectation_slider_value_is[page][n];
            const int r = remote_factor(ratio_Remoxa_slider[page][n]);
            const bool horizontal = Remoxa_orientation_slider[page][n];
            switch (kind) {
            case 1: refresh_fader_level(n, horizontal, r, v, forced); break;
            case 2:
                // The break leaves the switch only, so a bad target skips this slider and the loop
                // goes on with the next.
                if (v < 1 || v > NB_FADERS) break;
                if (!forced && lfo_speed[v - 1] == before_lfo_speed[v - 1]) break;
                // The speed is not halved here, unlike the 0..255 levels; the text is again
                // centred on 64, so a speed of 70 shows 6.
                send_bar(n, horizontal, lfo_speed[v - 1] * r);
                remote_sendf("model tlev%d text %d", n, lfo_speed[v - 1] - 64);
                before_lfo_speed[v - 1] = lfo_speed[v - 1];
                break;
            case 3: refresh_sequence(n, horizontal, r, v, forced); break;
            case 4:
                if (!forced && niveauGMaster == previous_niveauGMaster) break;
                send_level(n, horizontal, r, niveauGMaster, remote_shown_level(niveauGMaster),
                           {0.7f, 0.0f, 0.0f});
                previous_niveauGMaster = niveauGMaster;
                break;
            case 5:
                if (!forced && absolute_level_wheel == previous_absolute_level_wheel) break;
                send_level(n, horizontal, r, absolute_level_wheel, remote_shown_level(absolute_level_wheel),
                           {0.0f, 0.7f, 0.7f});
                previous_absolute_level_wheel = absolute_level_wheel;
                break;
            case 6: { // never forced: the mover's value moves the bar when it moves
                if (v < 1 || v > NB_MOVER_TARGETS) break;
                // tracker_16b_edit picks which of the mover's two columns the slider shows and
                // compares.
                const int p = v - 1, which = tracker_16b_edit ? 1 : 0;
                const int value = mover_params[p][which];
                if (value == before_mover_params[p][which]) break;
                send_bar(n, horizontal, (value / 2) * r);
                remote_sendf("model tlev%d text %d", n, value);
                // Both columns are marked as seen, including the one not shown.
                before_mover_params[p][0] = mover_params[p][0];
                before_mover_params[p][1] = mover_params[p][1];
                break;
            }
            case 7:
            case 8:
            case 9:
            case 10:
            case 11:
            case 12: refresh_draw_value(n, horizontal, r, kind, v, forced); break;
            default: break;
            }
        }
    }
    // Cleared even when there was no valid page, so a forced request lasts for one pass only.
    index_refresh_valeurs_continous = false;
    // Taken after the loop because several sliders may show the same preset. Copying inside
    // refresh_draw_value would let the first one hide the change from the others.
    for (int p = 0; p < NB_DRAW_PRESETS; p++) {
        previous_draw_level_to_do[p] = draw_level_to_do[p];
        previous_draw_damper_decay_factor[p] = draw_damper_decay_factor[p];
        previous_draw_ghost_to_do[p] = draw_ghost_to_do[p];
    }
}

// ---- Buttons ----

namespace {
// Differs from 0 and 1, the two values a real state can take, so functions that return a state can
// also say that there is none.
constexpr int NO_STATE = -1;

// The picture file names for state 0 and state 1. The null pairs in the table are not sent,
// because fader_button_state gives NO_STATE for those actions and refresh_button returns before it
// reads the table.
struct FaderButton {
    const char* off;
    const char* on;
};
// Faders family by action; 0, 10 and 12 have no state.
const FaderButton fader_button_pictures[14] = {
    {nullptr, nullptr},
    {"lfo_up_off.jpg", "lfo_up_on.jpg"},
    {"lfo_down_off.jpg", "lfo_down_on.jpg"},
    {"lfo_saw_off.jpg", "lfo_saw_on.jpg"},
    {"lfo_prev_off.jpg", "lfo_prev_on.jpg"},
    {"lfo_next_off.jpg", "lfo_next_on.jpg"},
    {"lfo_ar_off.jpg", "lfo_ar_on.jpg"},
    {"lock_off.jpg", "lock_on.jpg"},
    {"lfo_flash_off.jpg", "lfo_flash_on.jpg"},
    {"loop_off.jpg", "loop_on.jpg"},
    {nullptr, nullptr},
    {"play_off.jpg", "play_on.jpg"},
    {nullptr, nullptr},
    {"loop_off.jpg", "loop_on.jpg"},
};

// Whether the player, chaser or grid player held by fader f's used dock d plays (play) or
// loops (!play); NO_STATE when the dock holds none of them or a number out of its table.
int embedded_state(int f, int d, bool play) {
    // Player numbers in the dock tables count from 1, so a stored 0 becomes -1 and fails the range
    // test below. Chaser and grid player numbers count from 0 and are used without the
    // subtraction.
    int n = -1;
    switch (DockTypeIs[f][d]) {
    case DOCK_AUDIO_VOLUME: n = DockHasAudioVolume[f][d] - 1; break;
    case DOCK_AUDIO_PAN: n = DockHasAudioPan[f][d] - 1; break;
    case DOCK_AUDIO_PITCH: n = DockHasAudioPitch[f][d] - 1; break;
    case DOCK_CHASER: {
        const int c = ChaserAffectedToDck[f][d];
        if (c < 0 || c >= NB_CHASERS) return NO_STATE;
        return play ? chaser_is_playing[c] != 0 : chaser_is_in_loop[c] != 0;
    }
    case DOCK_GRID_PLAYER: {
        const int g = faders_dock_grid_affectation[f][d];
        if (g < 0 || g >= NB_GRID_PLAYERS) return NO_STATE;
        return play ? grider_is_playing[g] : grider_autostopmode[g];
    }
    default: return NO_STATE;
    }
    if (n < 0 || n >= NB_AUDIO_PLAYERS) return NO_STATE;
    return play ? player_is_playing[n] : player_is_onloop[n];
}

int fader_button_state(int action, int target) {
    if (target < 1 || target > NB_FADERS) return NO_STATE;
    const int f = target - 1;
    int d = -1;
    // A bad dock is not an error yet: only actions 9, 11 and 13 depend on it, and the others still
    // report the fader's own state.
    const bool dock_ok = remote_fader_and_dock(target, nullptr, &d);
    switch (action) {
    // Up and down read the same variable for different values, so the two buttons cannot both be
    // on.
    case 1: return lfo_mode_is[f] == 1;
    case 2: return lfo_mode_is[f] == 2;
    case 3: return lfo_cycle_is_on[f] != 0;
    case 4: return lfo_do_next_step[f][0] != 0;
    case 5: return lfo_do_next_step[f][1] != 0;
    case 6: return lfo_cycle_steps[f] != 0;
    case 7: return FaderLocked[f] != 0;
    case 8: return FaderIsFlash[f] != 0;
    case 9: return dock_ok ? is_dock_for_lfo_selected[f][d] != 0 : NO_STATE;
    case 11: return dock_ok ? embedded_state(f, d, true) : NO_STATE;
    case 13: return dock_ok ? embedded_state(f, d, false) : NO_STATE;
    default: return NO_STATE;
    }
}

// White means off for every button coloured this way; the caller gives only the colour for on.
void send_white_or(const char* model, int n, bool on, const char* on_colour) {
    remote_sendf("model %s%d color %s", model, n, on ? on_colour : "1.0 1.0 1.0");
}

// One button: its check state (NO_STATE for none) and the datagrams of this refresh.
int refresh_button(int b, int family, int action, int v, bool forced, bool selected_changed) {
    const int s = draw_preset_selected;
    const bool s_ok = s >= 0 && s < NB_DRAW_PRESETS;
    // The copy holds a bool, so the state must already be 0 or 1. NO_STATE would always look like
    // a change, which is why callers return on it first.
    auto changed = [&](int state) {
        return forced || state != static_cast<int>(before_check_button_state[b]);
    };
    switch (family) {
    case REMOTE_BUTTON_FADERS: {
        const int state = fader_button_state(action, v);
        if (state == NO_STATE) return NO_STATE;
        // Runs on every pass while the LFO button is on, not just when it changes. Indexing with v
        // - 1 is within range because fader_button_state has refused targets outside 1..NB_FADERS.
        if (action >= 1 && action <= 3 && state && index_midi_mute_on_lfo)
            is_raccrochage_midi_remote[v - 1] = true;
        if (changed(state))
            remote_send_picture("button", b,
                                state ? fader_button_pictures[action].on : fader_button_pictures[action].off);
        return state;
    }
    case REMOTE_BUTTON_MINIFADERS: {
        int state = NO_STATE;
        // Each action has its own table and limit. A target out of range leaves NO_STATE, so the
        // button is neither drawn nor changed.
        if (action == 16 && v >= 1 && v <= NB_FADERS)
            state = minifaders_selected[v - 1];
        else if (action == 20 && v >= 1 && v <= NB_LOCK_PRESETS)
            state = lock_preset[v - 1] != 0;
        if (state == NO_STATE) return NO_STATE;
        if (changed(state)) send_white_or("MFnum", b, state, action == 16 ? "1.0 0.0 0.0" : "0.0 0.4 0.3");
        return state;
    }
    case REMOTE_BUTTON_SEQUENCE:
        if (action == 1) {
            const int state = index_go;
            if (changed(state)) remote_send_picture("button", b, state ? "go_on.jpg" : "go_off.jpg");
            // Sent on every pass because the colour depends on index_pause and index_go_back,
            // which are not part of the compared state. A pause in the middle of a GO would
            // otherwise not show.
            remote_sendf("model tBut%d color %s", b,
                         index_pause && !index_go_back ? "1.0 0.0 0.0" : "1.0 1.0 1.0");
            return state;
        }
        if (action == 2) {
            const int state = index_go_back;
            if (changed(state)) {
                remote_send_picture("button", b, state ? "goback_on.jpg" : "goback_off.jpg");
                // The text is coloured only when the go-back starts, or on a forced pass while it
                // is running; its end changes just the picture.
                if (state)
                    remote_sendf("model tBut%d color %s", b, index_pause ? "1.0 0.0 0.0" : "1.0 1.0 1.0");
            }
            return state;
        }
        return NO_STATE;
    case REMOTE_BUTTON_KEYBOARD: {
        int state = NO_STATE;
        switch (action) {
        case 26: state = index_do_dock; break;
        case 27: state = index_do_modify; break;
        case 28: state = index_do_report; break;
        case 29: state = index_main_clear; break;
        // The two false modifier keys are sent on every pass and return NO_STATE, so the slot's
        // check state is left alone.
        case 32: send_white_or("SimB", b, index_false_shift, "1.0 0.0 0.0"); return NO_STATE;
        case 33: send_white_or("SimB", b, index_false_control, "1.0 0.0 0.0"); return NO_STATE;
        default: return NO_STATE;
        }
        if (changed(state)) send_white_or("SimB", b, state, "1.0 0.0 0.0");
        return state;
    }
    case REMOTE_BUTTON_BANGERS: {
        if (v < 1 || v > NB_BANGERS_RUN) return NO_STATE;
        // The sense is turned round: 1 picks the off picture, and a running banger has state 0.
        const int state = bang_is_sended[v - 1] != 0; // 1 finished or idle
        if (changed(state))
            remote_send_picture("button", b, state ? "rond_banger_off.png" : "rond_banger_on.png");
        return state;
    }
    case REMOTE_BUTTON_NAVIGATION:
        // Page targets count from 1, so with RemoxaPageis at 2 the button whose value is 3 turns
        // red. The old page number is updated only after the loop, so every navigation button sees
        // the change.
        if (action == 3 && (forced || RemoxaPageis != oldRemoxaPageis))
            send_white_or("SimB", b, v == RemoxaPageis + 1, "1.0 0.0 0.0");
        return NO_STATE;
    case REMOTE_BUTTON_DRAW: {
        // Actions from 3 up name their preset through v; the lower ones work on the selected
        // preset.
        const int q = action >= 3 ? v - 1 : s;
        if (q < 0 || q >= NB_DRAW_PRESETS) return NO_STATE;
        // A new selection can put a different preset behind actions 1 and 2, so their pictures are
        // sent again even if no brush or mode was altered.
        const bool again = forced || selected_changed;
        if (action == 1 || action == 3) {
            // The brush is compared as zero or not zero because its copy is a bool. The mode below
            // is compared by its full value.
            if (again || (draw_brush_type[q] != 0) != previous_draw_brush_type[q])
                if (const char* picture = remote_brush_picture(draw_brush_type[q]))
                    remote_send_picture("button", b, picture);
        } else if (action == 2 || action == 4) {
            // A mode with no picture gives a null pointer and sends nothing, so the button keeps
            // what it shows.
            if (again || draw_mode[q] != previous_draw_mode[q])
                if (const char* picture = remote_draw_mode_picture(draw_mode[q]))
                    remote_send_picture("button", b, picture);
        } else if (action == 5 && again) {
            remote_send_picture("button", b,
                                s_ok && q == s ? "draw_preset_selected.png" : "draw_preset_vide.png");
            // A new selected preset changes the page's active draw zones: it is loaded and sent again.
            if (selected_changed) refresh_Remoxapage_please = true;
        }
        return NO_STATE;
    }
    default: return NO_STATE;
    }
}
} // namespace

// The unforced pass: buttons that compare their state send only what differs from the copies.
void refresh_continuously_Remoxa_buttons() { remote_refresh_buttons(false); }

// Reads what changed before the loop, refreshes each button against the old copies, then renews
// the shared copies. That order lets several buttons showing one preset, or the page number, all
// notice the same change.
void remote_refresh_buttons(bool forced) {
    const int page = remote_page();
    const bool selected_changed = draw_preset_selected != previous_draw_preset_selected;
    if (page >= 0) {
        RemoteBatch batch;
        const int count = std::clamp(Remoxa_nbre_de_boutons[page], 0, max_buttons_remoxa);
        for (int b = 1; b <= count; b++) {
            const int state = refresh_button(
                b, Remoxa_affectation_bouton_type_is[page][b], Remoxa_affectation_bouton_action_is[page][b],
                Remoxa_affectation_bouton_value_is[page][b], forced, selected_changed);
            // A button without a state keeps the slot's previous one.
            if (state != NO_STATE) check_button_state[b] = state != 0;
            // The check states, their copies and the armed flags are indexed by button number
            // alone, so button 3 of one page shares its slot with button 3 of the next. A
            // comparison is meaningful only after a forced pass has sent the new page.
            before_check_button_state[b] = check_button_state[b];
            // Armed is the inverse of the check state, and is set again on every pass even if
            // nothing was sent.
            remote_button_armed[b] = !check_button_state[b];
        }
    }
    // This and the copies below are renewed even without a valid page, so a change made meanwhile
    // is not reported later.
    previous_draw_preset_selected = draw_preset_selected;
    for (int p = 0; p < NB_DRAW_PRESETS; p++) {
        previous_draw_brush_type[p] = draw_brush_type[p] != 0;
        previous_draw_mode[p] = draw_mode[p];
    }
    oldRemoxaPageis = RemoxaPageis;
}

// Inverts every copy, so a button whose state matched its copy looks changed at the next unforced
// pass and is sent again. Draw and navigation buttons compare with other copies and are not
// affected.
void refresh_check_buttons() {
    for (bool& shown : before_check_button_state) shown = !shown;
}

// ---- Tracking zones ----

void refresh_continuously_Remoxa_trackerzones() {
    const int page = remote_page();
    if (page < 0) return;
    RemoteBatch batch;
    // Zones count from 1 like the other slots, so the clamped count is also the highest index
    // used.
    const int count = std::clamp(Remoxa_nbre_de_tracking_zone[page], 0, max_trackzone_remoxa);
    for (int z = 1; z <= count; z++) {
        const int kind = Remoxa_trackzone_type_is[page][z];
        const int r = remote_factor(ratio_Remoxa_trackzone[page][z]);
        const int x = remote_coordinate(Remoxa_pos_trackzone[page][z][0]);
        const int y = remote_coordinate(Remoxa_pos_trackzone[page][z][1]);
        // These point into the tables, so writing through them updates the stored positions and
        // not a local copy.
        int* pos = pos_Remoxa_tracker[page][z];
        int* previous = previous_pos_Remoxa_tracker[page][z];
        if (kind == 1) { // follows the mover, whatever moved it
            // Horizontal and vertical come from the first column of movers 0 and 1.
            pos[0] = mover_params[0][0];
            pos[1] = mover_params[1][0];
            if (pos[0] == previous[0] && pos[1] == previous[1]) continue;
            // The zone's place is doubled, and the position is halved and scaled: x = 10, pos =
            // 101 and r = 2 give 20 + 50 * 2 = 120. The text below shows the unscaled values.
            remote_sendf("model trackPosition%d position %d %d 0", z, 2 * x + (pos[0] / 2) * r,
                         2 * y + (pos[1] / 2) * r);
            remote_sendf("model trackTextPos%d text %d-%d", z, pos[0], pos[1]);
            // Only this kind renews its copy, so it falls silent until the mover moves again.
            previous[0] = pos[0];
            previous[1] = pos[1];
        } else if (kind == 2 || kind == 3) {
            // The copy is left behind on purpose: once touched, the zone follows the pad's levels.
            if (pos[0] == previous[0] && pos[1] == previous[1]) continue;
            RemoteDrawGrid grid;
            // An unusable preset or grid skips this zone alone. The check must come before the
            // cursor, which divides by the grid's counts.
            if (!remote_draw_grid(kind, Remoxa_trackzone_affectation_is[page][z], &grid)) continue;
            remote_send_draw_cell_colours(z, kind, grid);
            remote_send_draw_cursor(z, x, y, r, grid);
        }
    }
}

// ---- Text zones ----

namespace {
// Built again here: a GO changes the preset in this tick, the tenth rebuilds the texts later.
void send_time_text(int n, int item) {
    // Tested before the build so that zones with no times do not cause the texts to be rebuilt.
    if (item != 1 && item != 2) return;
    build_preset_time_texts();
    if (item == 1)
        remote_sendf("model StrTime%d text D.Out: %s OUT: %s  ", n, cross_dout, cross_out);
    else if (item == 2)
        remote_sendf("model StrTime%d text D.In: %s IN: %s  ", n, cross_din, cross_in);
}

// A feedback zone's text stands behind a minus sign, as the page's first drawing sends it.
void refresh_feedback_zone(int n, int item) {
    // Each item compares with its own copy and has no forced mode, so it adds only later changes
    // to the text already on the page.
    switch (item) {
    case 1:
        // The entry is compared by its position, not its characters; the text goes out when
        // numeric_postext moves.
        if (numeric_postext != previous_numeric_postext)
            remote_sendf("model Str%d text -%s", n, string_numeric_entry);
        previous_numeric_postext = numeric_postext;
        break;
    case 2:
        if (last_ch_selected != previous_last_ch_selected)
            remote_sendf("model Str%d text ->>Last Ch.selected: %d", n, last_ch_selected);
        previous_last_ch_selected = last_ch_selected;
        break;
    case 3:
        // The dimmer selection decides when to send, but what is sent is the secondary feedback
        // text.
        if (last_dim_selected != previous_last_dim_selected)
            remote_sendf("model Str%d text -%s", n, string_secondary_feeback);
        previous_last_dim_selected = last_dim_selected;
        break;
    case 4: { // the status line is text, never a format
        // Working on one local copy means the text compared, the text sent and the text remembered
        // are the same, even if the status line changes meanwhile.
        char status[STATUS_LINE_SIZE + 1];
        status_line_copy(status);
        if (std::strncmp(status, previous_string_Last_Order, sizeof previous_string_Last_Order) != 0)
            remote_sendf("model Str%d text -%s", n, status);
        // Copies the full size of the destination, which must therefore be no larger than the
        // local buffer.
        std::memcpy(previous_string_Last_Order, status, sizeof previous_string_Last_Order);
        break;
    }
    case 5:
        if (std::strncmp(string_confirmation, previous_string_confirmation,
                         sizeof previous_string_confirmation) != 0)
            remote_sendf("model Str%d text -%s", n, string_confirmation);
        // snprintf cuts the text to the copy's size and always ends it with a terminator.
        std::snprintf(previous_string_confirmation, sizeof previous_string_confirmation, "%s",
                      string_confirmation);
        break;
    default: break;
    }
}

void refresh_sequence_zone(int n, int x, int y, int r, int item) {
    int m;
    switch (item) {
    case 1: m = position_onstage; break;
    case 2: m = position_preset; break;
    case 3: m = mem_before_one; break;
    case 4:
        // With no memory after the preset, mem_after_one is stored as 0 but the zone is left as it
        // is. The test uses m, because 0 is also a valid memory index.
        m = remote_memory_after_preset();
        mem_after_one = m < 0 ? 0 : m;
        if (m < 0) return;
        break;
    default: return;
    }
    // The positions are checked here once, before they index the link, description and annotation
    // tables.
    if (m < 0 || m >= NB_MEMORIES) return;
    remote_sendf("model Str%d text %s", n, memory_number(m).text);
    // A memory without a link has its marker moved far out of view, so a marker drawn for the
    // previous memory does not stay behind.
    if (Links_Memoires[m])
        remote_send_link_marker(n, x, y, r);
    else
        remote_sendf("model Autogo%d position -999 -999 0", n);
    remote_sendf("model StrDesc%d text %.*s", n, MEMORY_TEXT_SIZE - 1, descriptif_memoires[m]);
    if (item == 2) remote_sendf("model StrAnn%d text %.*s", n, MEMORY_TEXT_SIZE - 1, annotation_memoires[m]);
    // Called for every item: send_time_text itself ignores the memories before and after, so only
    // stage and preset get times.
    send_time_text(n, item);
}
} // namespace

// Feedback zones are compared on every call; sequence zones wait for the two change flags, which
// other code raises and this function clears.
void Stylopad_check_string() {
    const int page = remote_page();
    if (page >= 0) {
        RemoteBatch batch;
        const int count = std::clamp(Remoxa_nbre_de_strings[page], 0, max_string_remoxa);
        for (int t = 1; t <= count; t++) {
            const int kind = Remoxa_affectation_string_type_is[page][t];
            const int item = Remoxa_affectation_string_action_is[page][t];
            if (kind == 1) {
                refresh_feedback_zone(t, item);
            } else if (kind == 2) {
                // This flag resends the whole zone, times included. The time flag below resends
                // the times alone, as after a move of the crossfade speed slider.
                if (someone_changed_in_sequences)
                    refresh_sequence_zone(t, Remoxa_pos_string[page][t][0], Remoxa_pos_string[page][t][1],
                                          remote_factor(ratio_Remoxa_string[page][t]), item);
                if (someone_changed_in_time_sequences) send_time_text(t, item);
            }
        }
    }
    // Cleared after the loop so that every zone on the page sees the change, and also when there
    // is no valid page to show it on.
    someone_changed_in_sequences = false;
    someone_changed_in_time_sequences = false;
}
