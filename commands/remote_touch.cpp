// The device's touches turned into console actions: the buttons, sliders and tracking zones of
// the current page, walked for points 0..5 at every receive poll. Fast input tick only; nothing
// here allocates or blocks.
#include <algorithm>
#include <cstdio>

#include "channels/crossfade.h"
#include "channels/memories.h"
#include "channels/neighbours.h"
#include "control/midi_feedback.h"
#include "channels/sequence_commands.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "core/tables/faders.h"
#include "motion/draw.h"
#include "core/tables/motion.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "remote/buttons.h"
#include "remote/drawing.h"
#include "remote/link.h"
#include "remote/remote.h"
#include "commands/remote_touch.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "windows/shell/numeric_pad.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"

namespace {
// Mover sliders carry a target from 1 to 16; slider_effect drops any other number before it
// indexes mover_params with v - 1.
constexpr int NB_MOVER_TARGETS = 16;
// One bound for two minifader actions: 19 recalls a selection preset, 20 locks one. Both take v
// from 1 to 8 and index with v - 1.
constexpr int NB_LOCK_OR_MF_PRESETS = 8;
// MIDI controls the touches write (their other writers name them in their own folders).
constexpr int MIDI_FADER_SPEED_BEFORE_FIRST = 195; // 196..243: fader 1..48's LFO speed
constexpr int MIDI_MOVER_BEFORE_FIRST = 1699;      // 1700..1715: mover parameter 1..16
// The same ids as the brush pressure, brush angle and ghost rows of the stage table, which act on
// the selected draw preset.
constexpr int MIDI_DRAW_PRESSURE = 1653, MIDI_DRAW_DECAY = 1654, MIDI_DRAW_GHOST = 1655;

// A touch position in device pixels. REMOTE_NO_POSITION on either axis makes the whole point
// unknown, so half a position is not used as a hit.
struct Point {
    int x, y;
    bool known() const { return x != REMOTE_NO_POSITION && y != REMOTE_NO_POSITION; }
    // Two unknown points compare equal as well; check_tracker_zone relies on this equality to tell
    // a lifted finger.
    bool operator==(const Point&) const = default;
};

// The tables are indexed axis first, then point. These three return copies, so code that clears
// the tables must also update any Point it already holds.
Point begin_of(int p) { return {SP_touch_point_begin[0][p], SP_touch_point_begin[1][p]}; }
Point move_of(int p) { return {SP_touch_point_move[0][p], SP_touch_point_move[1][p]}; }
Point end_of(int p) { return {SP_touch_point_end[0][p], SP_touch_point_end[1][p]}; }

// The edges belong to the box, and an unknown point is outside every box, so callers can pass one
// without testing it first.
bool in_box(Point pt, const RemoteBox& box) {
    return pt.known() && pt.x >= box.x0 && pt.x <= box.x1 && pt.y >= box.y0 && pt.y <= box.y1;
}

// A distance in device pixels inside an element of size factor r, as a level 0..255. Factor 4
// halves only in tracking zones. The touch comes from the network: any int.
int scaled_level(long long d, int r, bool zone) {
    // Widened before the doubling, so that a distance near the limits of int cannot overflow. At
    // 100 pixels, factor 1 gives 200, factor 2 gives 100, factor 3 gives 33 * 2 = 66, and factor 4
    // gives 50 in a zone but 100 on a slider. A distance below 0 ends as 0.
    long long v = d;
    switch (r) {
    case 1: v = d * 2; break;
    case 3: v = (d / 3) * 2; break;
    case 4: v = zone ? d / 2 : d; break;
    default: break;
    }
    return static_cast<int>(std::clamp(v, 0LL, 255LL));
}

// Slots are numbered from 1, so the walks run from 1 to this count inclusive. The clamp keeps a
// stored count that is negative or too large from leading a walk out of the tables.
int slots_of(const int* counts, int page, int highest) { return std::clamp(counts[page], 0, highest); }

// MIDI control id := value, its feedback pending when its output is on.
void midi_value(int id, int value) { set_midi_value_with_feedback(id, value); }

// Fader numbers on the remote's elements start at 1; the fader tables start at 0, hence the v - 1
// that follows each successful test.
bool fader_target(int v) { return v >= 1 && v <= NB_FADERS; }

// ---- buttons ----

void fader_button(int page, int b, int p, int action, int v) {
    if (!fader_target(v) || action < 1 || action > 13) return;
    const int f = v - 1;
    switch (action) {
    case 1: fader_lfo_toggle(f, 1); break;
    case 2: fader_lfo_toggle(f, 2); break;
    case 3: fader_saw_toggle(f); break;
    case 4: fader_toggle_step_backward(f); break;
    case 5: fader_toggle_step_forward(f); break;
    case 6: fader_toggle_ping_pong(f); break;
    case 7: fader_set_lock(f, !FaderLocked[f]); break;
    case 8: FaderIsFlash[f] = 1; return; // held until the point's begin is seen on it again
    case 9: fader_toggle_played_dock_loop(f); break;
    case 10: fader_toggle_all_docks_loop(f); break;
    case 11: fader_player_play(f); break;
    case 12: fader_player_seek(f); break;
    case 13: fader_player_loop(f); break;
    default: break;
    }
    // Ends the tap after a one-shot action. Without it check_button would find the button still
    // touched at the next poll and run the action again, so a toggle would flip at each poll. The
    // flash returns before this line because it has to stay held.
    reset_button(page, b, p);
}

// The confirmation window asks about the dock of minifader f, as the mode in force wants.
void ask_about_minifader_dock(int f) {
    const int d = detect_dock_used(f);
    // The modes are tried in order and the first that fits wins: record, report, modify, clear.
    // Recording also needs the minifader to be selected, so a tap that has just unselected it does
    // not ask for a recording.
    bool* request = nullptr;
    if (minifaders_selected[f] && index_do_dock && !index_direct_chan)
        request = &index_do_record_on_faders;
    else if (index_do_report && !index_type && !index_do_dock && !index_do_modify)
        request = &index_do_report_on_faders;
    else if (index_do_modify)
        request = &index_do_modify_on_faders;
    else if (index_main_clear)
        request = &index_do_clear_dock;
    // With none of these modes in force the tap has changed the selection and nothing more: no
    // window opens.
    if (!request) return;
    if (request == &index_do_report_on_faders) status_printf("Report");
    // The fader and dock are stored before the request and the confirmation are raised, so whoever
    // sees the flags finds the target they refer to.
    fader_selected_for_record = f;
    dock_selected_for_record = d;
    *request = true;
    index_ask_confirm = true;
}

void minifader_button(int page, int b, int p, int action, int v) {
    // The minifader commands of actions 1..15 (8 is the flash).
    static constexpr int commands[16] = {0, 3, 4, 5, 9, 10, 11, 1, 0, 2, 6, 12, 13, 14, 7, 8};
    // Actions 16 to 20 and the flash have their own branches below, so the table is read for 1..7
    // and 9..15. Its entries 0 and 8 are fillers. Action 7, for example, runs command 1 and action
    // 9 runs command 2.
    if (action < 1 || action > 20) return;
    if (action == 19) {
        if (v >= 1 && v <= NB_LOCK_OR_MF_PRESETS)
            for (int i = 0; i < NB_FADERS; i++)
                minifaders_selected[i] = minifaders_preset_selection[v - 1][i];
        status_printf("Minifaders Preset %d SELected", v);
        reset_button(page, b, p);
        return;
    }
    if (action == 16) {
        if (!fader_target(v)) return;
        // Toggled before the question is asked, because ask_about_minifader_dock reads the new
        // selection to decide whether a recording applies.
        minifaders_selected[v - 1] = minifaders_selected[v - 1] ? 0 : 1;
        status_printf(minifaders_selected[v - 1] ? "Minifader %d SELected" : "Minifader %d UN selected", v);
        ask_about_minifader_dock(v - 1);
    } else if (action == 17 || action == 18) {
        for (unsigned char& s : minifaders_selected) s = action == 18;
        status_printf(action == 18 ? "Minifaders ALL SELected" : "Minifaders ALL UNselected");
    } else if (action == 20) {
        if (v < 1 || v > NB_LOCK_OR_MF_PRESETS) return;
        do_lock_preset(v - 1);
    } else if (action == 8) {
        for (int i = 0; i < NB_FADERS; i++)
            if (minifaders_selected[i]) FaderIsFlash[i] = 1;
        return; // held, as a fader's flash
    } else {
        do_action_on_selected_minifaders(commands[action]);
    }
    reset_button(page, b, p);
}

void bang_if_going() {
    // Read after the go function has run, so the bang depends on the state that call left: a
    // crossfade that did not start, or is paused, sends none.
    if (index_go && !index_pause) do_send_bang();
}

// Sequence and keyboard buttons act once per button refresh: the refresh arms the slot.
bool take_arming(int b) {
    // Tests and clears in one step: the first tap after a refresh gets true, further taps get
    // false until the slot is armed again.
    if (!remote_button_armed[b]) return false;
    remote_button_armed[b] = false;
    return true;
}

void sequence_button(int page, int b, int p, int action) {
    if (action < 1 || action > 8) return;
    // Let go before the arming is tested. A tap on an unarmed slot is thus used up without effect,
    // instead of staying touched and firing as soon as a refresh arms the slot.
    reset_button(page, b, p);
    if (!take_arming(b)) return;
    switch (action) {
    case 1:
        do_go_function();
        bang_if_going();
        break;
    case 2: go_back_and_roll_back_banger(); break;
    case 3:
        do_double_go_function();
        bang_if_going();
        break;
    case 4: sequence_stage_minus(); break;
    case 5: sequence_stage_plus(); break;
    case 6: sequence_preset_minus(); break;
    case 7: sequence_preset_plus(); break;
    case 8: sequence_goto_typed(); break; // 12.3 is memory 123; a memory that does not exist leaves the entry
    default: break;
    }
}

// Scan codes of the keyboard family's actions 0..31 (33 and 34 are the Shift and Ctrl latches).
constexpr int key_of_action[32] = {
    KEY_0,    KEY_1,     KEY_2,     KEY_3,        KEY_4,         KEY_5,   KEY_6,   KEY_7,
    KEY_8,    KEY_9,     KEY_COMMA, KEY_PLUS_PAD, KEY_MINUS,     KEY_Y,   KEY_U,   KEY_TAB,
    KEY_ESC,  KEY_ENTER, KEY_I,     KEY_O,        KEY_BACKSPACE, KEY_DEL, KEY_UP,  KEY_DOWN,
    KEY_LEFT, KEY_RIGHT, KEY_F1,    KEY_F2,       KEY_F3,        KEY_F4,  KEY_F11, KEY_F12,
};

void keyboard_button(int page, int b, int p, int action) {
    if (action < 0 || action > 33) return;
    // Keys still waiting are dropped before the new one is put in. This also happens when the slot
    // turns out not to be armed.
    window_clear_keybuf();
    reset_button(page, b, p);
    if (!take_arming(b)) return;
    // Action 32 flips the Shift latch and 33 the Ctrl latch; each switches the other off, so a
    // press here leaves at most one of them on. Neither sends a key.
    if (action == 32) {
        index_false_shift = !index_false_shift;
        index_false_control = false;
    } else if (action == 33) {
        index_false_control = !index_false_control;
        index_false_shift = false;
    } else {
        // The shift puts the scan code above the low byte, which stays 0. The two latch actions
        // are handled above, so the index is 0..31 here.
        window_simulate_keypress(key_of_action[action] << 8);
    }
}

void banger_button(int page, int b, int p, int v) {
    // Banger numbers start at 1 on the remote and toggle_banger takes them from 0.
    if (v < 1 || v > NB_BANGERS_RUN) return;
    toggle_banger(v - 1);
    reset_button(page, b, p);
}

void change_page(int page) {
    // The number is set first so that the data reset and the load run with the new page already
    // current. The flag then asks for the whole page to be sent to the device; until that send is
    // finished, navigation_button holds further page changes back.
    RemoxaPageis = page;
    init_Remoxa_data();
    load_Remoxa_page(page);
    do_send_Remoxa_init_page = true;
}

// Returns false while a full page send runs: the button stays touched and acts after it. The tap
// that took it has ended: its begin is forgotten, or seen on the button at the next check it
// would let the button go before the send is over.
bool navigation_button(int page, int b, int p, int action, int v) {
    if (action < 1 || action > 5) return true;
    if (!finished_to_send_orders_to_Remoxa) {
        // The end position is left alone, and so is the button's touched flag, which brings
        // check_button back here at the next poll to try again.
        for (int axis = 0; axis < 2; axis++)
            SP_touch_point_begin[axis][p] = SP_touch_point_move[axis][p] = REMOTE_NO_POSITION;
        return false;
    }
    // Also forgets the tap's stored positions, so that the next poll does not test them against
    // the boxes of the page about to be shown.
    reset_button(page, b, p);
    switch (action) {
    // Pages wrap at both ends: one step back from page 0 shows the last page, and one step forward
    // from the last shows page 0.
    case 1: change_page(page == 0 ? NB_REMOTE_PAGES - 1 : page - 1); break;
    case 2: change_page(page == NB_REMOTE_PAGES - 1 ? 0 : page + 1); break;
    // The button's value is a page number from 1. Clamping sends 0 or less to the first page and a
    // number too high to the last, so a poorly set button still leads to an existing page.
    case 3: change_page(std::clamp(v - 1, 0, NB_REMOTE_PAGES - 1)); break;
    case 4: do_refresh_Remoxa(page); break;
    case 5:
        // Cycles 0, 1, 2 and back to 0. The refresh follows so that the device gets the page again
        // with its new orientation.
        Remoxa_preset_orientation[page] =
            Remoxa_preset_orientation[page] >= 2 ? 0 : Remoxa_preset_orientation[page] + 1;
        do_refresh_Remoxa(page);
        break;
    default: break;
    }
    return true;
}

bool draw_preset_ok(int q) { return q >= 0 && q < NB_DRAW_PRESETS; }

void draw_button(int page, int b, int p, int action, int v) {
    // Actions 1 and 2 work on the selected preset, 3 and 4 on the preset numbered v, and 5 selects
    // preset v. The number is checked before each use because it indexes the draw tables directly.
    const int selected = draw_preset_selected;
    switch (action) {
    case 1:
        if (!draw_preset_ok(selected)) return;
        draw_brush_type[selected] = draw_brush_type[selected] == 0 ? 1 : 0;
        break;
    case 2:
        if (!draw_preset_ok(selected)) return;
        // Modes run 0, 1, 2, 3 and back to 0; a stored value above 3 also returns to 0.
        draw_mode[selected] = draw_mode[selected] >= 3 ? 0 : draw_mode[selected] + 1;
        break;
    case 3:
        if (!draw_preset_ok(v - 1)) return;
        draw_brush_type[v - 1] = draw_brush_type[v - 1] == 0 ? 1 : 0;
        break;
    case 4:
        if (!draw_preset_ok(v - 1)) return;
        draw_mode[v - 1] = draw_mode[v - 1] >= 3 ? 0 : draw_mode[v - 1] + 1;
        break;
    case 5:
        if (!draw_preset_ok(v - 1)) return;
        draw_preset_selected = v - 1;
        // Must follow a change of preset: the cell sizes draw_zone limits its position by are kept
        // per preset.
        recalculate_draw_sizes(v - 1);
        break;
    default: return;
    }
    reset_button(page, b, p);
}

// Called at each poll for as long as the button counts as touched, not once per tap. The type
// picks the family, and what the action and value numbers mean depends on it. A family ends the
// tap through reset_button; leaving it out keeps the button held.
void button_action(int page, int b, int p) {
    const int action = Remoxa_affectation_bouton_action_is[page][b];
    const int v = Remoxa_affectation_bouton_value_is[page][b];
    switch (Remoxa_affectation_bouton_type_is[page][b]) {
    case REMOTE_BUTTON_FADERS: fader_button(page, b, p, action, v); break;
    case REMOTE_BUTTON_MINIFADERS: minifader_button(page, b, p, action, v); break;
    case REMOTE_BUTTON_SEQUENCE: sequence_button(page, b, p, action); break;
    case REMOTE_BUTTON_KEYBOARD: keyboard_button(page, b, p, action); break;
    case REMOTE_BUTTON_BANGERS: banger_button(page, b, p, v); break;
    case REMOTE_BUTTON_NAVIGATION: navigation_button(page, b, p, action, v); break;
    case REMOTE_BUTTON_DRAW: draw_button(page, b, p, action, v); break;
    default: break;
    }
}

// A flash whose tap ended with the touches lost stays latched until a touch begins on it; that
// touch ends the flash, and its end must not take the button again and flash once more. Set for
// the point at every flash release; cleared by the point's next end (dropped) or by its next
// begin (the release came after the tap's own end, or the end never came: a new touch).
bool touch_ended_a_flash[REMOTE_TOUCH_POINTS] = {};

bool is_flash(int family, int action) {
    // The family has to be tested too: action 8 of a sequence button, for instance, is a jump to
    // the typed memory.
    return action == 8 && (family == REMOTE_BUTTON_FADERS || family == REMOTE_BUTTON_MINIFADERS);
}

// A held button let go: a flash stops (the fader's, or the selected minifaders').
void button_release(int page, int b, int p) {
    // Reached for a button that was still touched at the end of the previous check. One-shot
    // buttons have reset themselves by then, so the flash is the case with something to undo.
    const int family = Remoxa_affectation_bouton_type_is[page][b];
    const int v = Remoxa_affectation_bouton_value_is[page][b];
    const bool flash = is_flash(family, Remoxa_affectation_bouton_action_is[page][b]);
    if (flash && family == REMOTE_BUTTON_FADERS && fader_target(v)) FaderIsFlash[v - 1] = 0;
    if (flash && family == REMOTE_BUTTON_MINIFADERS)
        for (int i = 0; i < NB_FADERS; i++)
            if (minifaders_selected[i]) FaderIsFlash[i] = 0;
    const int buttons = slots_of(Remoxa_nbre_de_boutons, page, max_buttons_remoxa);
    for (int other = 1; other <= buttons; other++) reset_button(page, other, p);
    if (flash) touch_ended_a_flash[p] = true;
}

// ---- sliders ----

void sequence_slider(int s, int v, int level) {
    // Moving either crossfader by hand stops an automatic go, go back or pause, which would
    // otherwise work against the finger.
    switch (v) {
    case 0:
        index_go = index_go_back = index_pause = false;
        niveauX1 = level;
        // The slot is remembered so that complete_crossfade_by_hand can tell whether this slider
        // is still held.
        Remoxa_slider_doing_X1_is = s;
        midi_value(MIDI_STAGE_MASTER, level / 2);
        break;
    case 1:
        index_go = index_go_back = index_pause = false;
        // The preset side runs the other way: level 255 gives 0 and level 0 gives 255. Both
        // sliders at level 0 therefore produce the 0 and 255 that complete the crossfade.
        niveauX2 = 255 - level;
        Remoxa_slider_doing_X2_is = s;
        midi_value(MIDI_PRESET_MASTER, 127 - level / 2);
        break;
    case 2:
        set_crossfade_speed(level / 2);
        // Reports crossfade_speed as the setter left it, not the value asked for.
        midi_value(MIDI_CUELIST_SPEED, crossfade_speed);
        break;
    default: break;
    }
}

void level_wheel_slider(int level) {
    if (wheellevel_absolutemode != 1) return;
    // In blind mode the wheel writes the blind buffer, so the other one keeps its levels. Channels
    // start at 1, and those not selected are left as they are.
    uint8_t* levels = index_blind ? bufferBlind : bufferSaisie;
    for (int c = 1; c <= LAST_CHANNEL; c++)
        if (Selected_Channel[c]) levels[c] = static_cast<uint8_t>(level);
    absolute_level_wheel = level;
    midi_value(MIDI_LEVEL_WHEEL, level / 2);
}

// A draw preset's pressure, decay or ghost: L / 254, so that 255 gives slightly more than 1.
// The MIDI value follows only for the selected preset.
void draw_slider(float* table, int q, int midi, int level) {
    if (!draw_preset_ok(q)) return;
    table[q] = level / 254.0f;
    // The three draw controls stand for the selected preset, so feedback from another preset's
    // slider would show a value that is not in force. Halving maps 255 to 127.
    if (q == draw_preset_selected) midi_value(midi, level / 2);
}

// Runs at each poll while a finger holds the slider, with a level of 0..255. Targets are checked
// per type because v means something different for each: a fader, a crossfade part, a mover
// parameter or a draw preset.
void slider_effect(int page, int s, int level) {
    const int v = Remoxa_affectation_slider_value_is[page][s];
    switch (Remoxa_affectation_slider_type_is[page][s]) {
    case SLIDER_FADER_LEVEL:
        if (!fader_target(v)) return;
        fader_set_level(v - 1, level);
        // A hand on the level takes the fader from its LFO: modes 1 and 2 and a running cycle are
        // switched off, or they would move the level away again. Other modes are left alone.
        if (lfo_mode_is[v - 1] == 1 || lfo_mode_is[v - 1] == 2 || lfo_cycle_is_on[v - 1]) {
            lfo_mode_is[v - 1] = 0;
            lfo_cycle_is_on[v - 1] = 0;
        }
        break;
    case SLIDER_FADER_SPEED: {
        if (!fader_target(v)) return;
        const int id = MIDI_FADER_SPEED_BEFORE_FIRST + v;
        // The speed is set first and read back from lfo_speed for the feedback, so the controller
        // shows the value in force.
        fader_set_lfo_speed(v - 1, level / 2);
        // the speed's feedback goes out whatever its switch
        set_midi_value_with_feedback(id, lfo_speed[v - 1], Feedback::always);
        break;
    }
    case SLIDER_SEQUENCE: sequence_slider(s, v, level); break;
    case SLIDER_GRAND_MASTER:
        if (!index_allow_grand_master) return;
        niveauGMaster = level;
        midi_value(MIDI_GRAND_MASTER, level / 2);
        break;
    case SLIDER_LEVEL_WHEEL: level_wheel_slider(level); break;
    case SLIDER_MOVER:
        if (v < 1 || v > NB_MOVER_TARGETS) return;
        // With 16-bit editing on, the level goes to column 1 of the parameter, else to column 0;
        // the MIDI value is the same in both cases.
        mover_params[v - 1][tracker_16b_edit ? 1 : 0] = level;
        midi_value(MIDI_MOVER_BEFORE_FIRST + v, level / 2);
        break;
    case SLIDER_DRAW_PRESSURE: draw_slider(draw_level_to_do, v - 1, MIDI_DRAW_PRESSURE, level); break;
    case SLIDER_DRAW_DECAY: draw_slider(draw_damper_decay_factor, v - 1, MIDI_DRAW_DECAY, level); break;
    // The ghost's MIDI control is 1655 (1656 is the continuous grid player's).
    case SLIDER_DRAW_GHOST: draw_slider(draw_ghost_to_do, v - 1, MIDI_DRAW_GHOST, level); break;
    case SLIDER_ACTIVE_PRESSURE:
        draw_slider(draw_level_to_do, draw_preset_selected, MIDI_DRAW_PRESSURE, level);
        break;
    case SLIDER_ACTIVE_DECAY:
        draw_slider(draw_damper_decay_factor, draw_preset_selected, MIDI_DRAW_DECAY, level);
        break;
    case SLIDER_ACTIVE_GHOST:
        draw_slider(draw_ghost_to_do, draw_preset_selected, MIDI_DRAW_GHOST, level);
        break;
    default: break;
    }
}

// The slot remembered for a crossfader may be out of range, for example when no slider has moved
// it yet; such a slot counts as not held.
bool slider_held(int page, int s) { return s >= 1 && s < REMOTE_SLIDER_SLOTS && slider_is_touched[page][s]; }

// X1 down to 0 and X2 up to 255 by hand, both let go: the preset is on stage.
void complete_crossfade_by_hand(int page) {
    // Both ends must be reached exactly: 1 and 255, or 0 and 254, leave the crossfade open.
    if (niveauX1 != 0 || niveauX2 != 255) return;
    // Waits for both fingers to go. A slider still held would write its own level again at the
    // next poll and undo the return to 255 and 0 below.
    if (slider_held(page, Remoxa_slider_doing_X1_is) || slider_held(page, Remoxa_slider_doing_X2_is)) return;
    crossfade_complete_by_hand();
    // Both levels go back to their starting values for the next crossfade, and the float copies
    // with them, so that the two forms agree.
    niveauX1 = 255;
    niveauX2 = 0;
    floatX1 = 255;
    floatX2 = 0;
    crossfade_speed = 64;
    crossfade_done_time = 0;
    midi_value(MIDI_STAGE_MASTER, 127);
    midi_value(MIDI_PRESET_MASTER, 127);
    midi_value(MIDI_CUELIST_SPEED, 64);
    index_x1_x2_together = true;
}

// ---- tracking zones ----

void mover_zone(int page, int z, Point move) {
    // A finger in the zone takes over from an automatic move, which would otherwise keep changing
    // the same two parameters.
    index_move_crossfade_is_on = index_move_back = index_move_forward = false;
    const RemoteBox box = remote_zone_box(page, z);
    const int r = remote_factor(ratio_Remoxa_trackzone[page][z]);
    if (!lockX_on) {
        // Measured from the right edge, then inverted for the mover. With factor 1, a finger 40
        // pixels from that edge gives tx = 80 and a parameter of 175; with factor 4 it gives 20
        // and 235. A locked axis keeps both its tracker position and its parameter.
        const int tx = scaled_level(static_cast<long long>(box.x1) - move.x, r, true);
        pos_Remoxa_tracker[page][z][0] = tx;
        mover_params[0][0] = 255 - tx;
    }
    if (!lockY_on) {
        const int ty = scaled_level(static_cast<long long>(box.y1) - move.y, r, true);
        pos_Remoxa_tracker[page][z][1] = ty;
        mover_params[1][0] = 255 - ty;
    }
}

void draw_zone(int page, int z, int q, Point move) {
    const int r = remote_factor(ratio_Remoxa_trackzone[page][z]);
    if (r == 0 || !draw_preset_ok(q)) return; // a zone of size 0 has no surface to scale by
    const int w = draw_tracking_aera_size_x, h = draw_tracking_aera_size_y;
    const bool upright = Remoxa_preset_orientation[page] == 0;
    const double side = largeur_trackzone * r;
    const double fx = (upright ? h : w) / side, fy = (upright ? w : h) / side;
    const RemoteBox box = remote_zone_box(page, z);
    const double dx = (static_cast<double>(move.x) - box.x0) * fx,
                 dy = (static_cast<double>(move.y) - box.y0) * fy;
    // Clamped while still a double: a coordinate far outside the zone, once scaled, might not fit
    // an int, and the conversion would then be undefined.
    int tx = static_cast<int>(std::clamp(dx, 0.0, static_cast<double>(w)));
    int ty = static_cast<int>(std::clamp(dy, 0.0, static_cast<double>(h)));
    // Stops at the last pixel of the last cell. With 10 columns of 30 pixels the limit is 299,
    // since 300 would already fall in an eleventh column. The inner maximum keeps the limit at 0
    // for a grid without columns.
    tx = std::min(tx, std::max(0, draw_preset_parameters[q][0] * draw_largeur_case[q] - 1));
    ty = std::min(ty, std::max(0, draw_preset_parameters[q][1] * draw_hauteur_case[q] - 1));
    pos_Remoxa_tracker[page][z][0] = tx;
    pos_Remoxa_tracker[page][z][1] = ty;
    // The tracker position follows every poll, but drawing waits until the tick counter has
    // changed, so polls within one tick do not draw the same stroke repeatedly.
    if (ticks_dixieme_for_Remoxa_and_draw == before_ticks_dixieme_for_Remoxa_and_draw) return;
    draw_point_is_traced[q] = true;
    Draw_point_and_perform_level_on_area_NEW(q, tx, ty);
    before_ticks_dixieme_for_Remoxa_and_draw = ticks_dixieme_for_Remoxa_and_draw;
}

// The draw preset a zone of kind 2 or 3 works on; -1 for another kind or a target out of range.
int zone_draw_preset(int page, int z) {
    // Kind 2 follows whichever preset is selected; kind 3 is tied to its own preset, stored as a
    // number from 1. Both can yield an index outside the tables, which becomes -1 and tells
    // callers to leave the zone alone.
    switch (Remoxa_trackzone_type_is[page][z]) {
    case 2: return draw_preset_ok(draw_preset_selected) ? draw_preset_selected : -1;
    case 3: {
        const int q = Remoxa_trackzone_affectation_is[page][z] - 1;
        return draw_preset_ok(q) ? q : -1;
    }
    default: return -1;
    }
}
} // namespace

// Page positions are kept at half the device's scale, so a coordinate of 50 puts the left edge at
// 100. The side is not doubled: it is the basic button size times the factor. The slider and zone
// boxes follow the same rule.
RemoteBox remote_button_box(int page, int b) {
    const int x = 2 * remote_coordinate(Remoxa_pos_bouton[page][b][0]);
    const int y = 2 * remote_coordinate(Remoxa_pos_bouton[page][b][1]);
    const int side = largueur_bouton * remote_factor(ratio_Remoxa_button[page][b]);
    return {x, y, x + side, y + side};
}

RemoteBox remote_slider_box(int page, int s) {
    const int x = 2 * remote_coordinate(Remoxa_pos_slider[page][s][0]);
    const int y = 2 * remote_coordinate(Remoxa_pos_slider[page][s][1]);
    const int r = remote_factor(ratio_Remoxa_slider[page][s]);
    // A horizontal slider is the vertical one turned on its side: its long dimension becomes the
    // width.
    const bool horizontal = Remoxa_orientation_slider[page][s];
    const int w = (horizontal ? RemoxaSlidersizeY : RemoxaSlidersizeX) * r;
    const int h = (horizontal ? RemoxaSlidersizeX : RemoxaSlidersizeY) * r;
    return {x, y, x + w, y + h};
}

RemoteBox remote_zone_box(int page, int z) {
    const int x = 2 * remote_coordinate(Remoxa_pos_trackzone[page][z][0]);
    const int y = 2 * remote_coordinate(Remoxa_pos_trackzone[page][z][1]);
    const int side = largeur_trackzone * remote_factor(ratio_Remoxa_trackzone[page][z]);
    return {x, y, x + side, y + side};
}

// Sliders and zones use the wider box to catch a begin; the level is still measured on the plain
// box. A touch caught just below a vertical slider thus has a negative distance, which
// scaled_level turns into 0.
RemoteBox remote_touch_margin(RemoteBox box) {
    return {box.x0 - REMOTE_TOUCH_MARGIN, box.y0 - REMOTE_TOUCH_MARGIN, box.x1 + REMOTE_TOUCH_MARGIN,
            box.y1 + REMOTE_TOUCH_MARGIN};
}

int reset_button(int page, int b, int p) {
    if (page < 0 || page >= NB_REMOTE_PAGES || b < 0 || b >= REMOTE_BUTTON_SLOTS) return 0;
    // The owner goes back to 0, which is also a valid point number, so it has to be read together
    // with the touched flag. A point out of range still frees the button; a page or slot out of
    // range changes nothing.
    button_is_touched[page][b] = false;
    button_is_controlled_by_point[page][b] = 0;
    if (p < 0 || p >= REMOTE_TOUCH_POINTS) return 0;
    for (int axis = 0; axis < 2; axis++)
        SP_touch_point_begin[axis][p] = SP_touch_point_move[axis][p] = SP_touch_point_end[axis][p] =
            REMOTE_NO_POSITION;
    return 0;
}

// A button is taken when a tap ends inside its box, so ordinary buttons act as the finger lifts. A
// begin inside the box lets go a button still held, which is how a latched flash stops.
int check_button(int p) {
    if (p < 0 || p >= REMOTE_TOUCH_POINTS) return 0;
    const Point begin = begin_of(p);
    Point end = end_of(p);
    if (touch_ended_a_flash[p] && end.known()) {
        touch_ended_a_flash[p] = false;
        SP_touch_point_end[0][p] = SP_touch_point_end[1][p] = REMOTE_NO_POSITION;
        // The local copy is cleared along with the table, because the walk below tests the copy.
        end = {REMOTE_NO_POSITION, REMOTE_NO_POSITION};
    } else if (touch_ended_a_flash[p] && begin.known()) {
        touch_ended_a_flash[p] = false;
    }
    // A navigation button changes the page: the walk goes on over the new page's slots.
    for (int b = 1;
         remote_page() >= 0 && b <= slots_of(Remoxa_nbre_de_boutons, RemoxaPageis, max_buttons_remoxa); b++) {
        const int page = RemoxaPageis;
        if (begin.known() || end.known()) { // most fingers are up: no box to test
            const RemoteBox box = remote_button_box(page, b);
            // Tested before the end. If both lie in the box, the button is let go here and taken
            // again just below from the local copy, so a whole tap that arrived between two polls
            // still acts.
            if (in_box(begin, box)) {
                button_is_touched[page][b] = false;
                SP_touch_point_end[0][p] = SP_touch_point_end[1][p] = REMOTE_NO_POSITION;
            }
            if (in_box(end, box)) {
                button_is_touched[page][b] = true;
                button_is_controlled_by_point[page][b] = p;
            }
        }
        if (button_is_touched[page][b] && button_is_controlled_by_point[page][b] == p)
            button_action(page, b, p);
        else if (!button_is_touched[page][b] && previous_button_is_touched[page][b] &&
                 button_is_controlled_by_point[page][b] == p)
            button_release(page, b, p);
        // Stored after the action has run: a button that reset itself is remembered as untouched,
        // and the next check does not treat it as a release.
        previous_button_is_touched[page][b] = button_is_touched[page][b];
    }
    return 0;
}

int check_slider(int p) {
    const int page = remote_page();
    if (page < 0 || p < 0 || p >= REMOTE_TOUCH_POINTS) return 0;
    const Point begin = begin_of(p), move = move_of(p);
    const int sliders = slots_of(Remoxa_nbre_de_sliders, page, max_sliders_remoxa);
    for (int s = 1; s <= sliders; s++) {
        // The latest begin wins: a second finger starting on a held slider becomes its owner, and
        // the first one's moves are then ignored.
        if (begin.known() && in_box(begin, remote_touch_margin(remote_slider_box(page, s)))) {
            slider_is_touched[page][s] = true;
            slider_is_controlled_by_point[page][s] = p;
        }
        // A point without a position (the device lost its touches) moves nothing.
        if (slider_is_touched[page][s] && slider_is_controlled_by_point[page][s] == p && move.known()) {
            const RemoteBox box = remote_slider_box(page, s);
            const int r = remote_factor(ratio_Remoxa_slider[page][s]);
            // The level grows to the right on a horizontal slider and upwards on a vertical one,
            // where y increases downwards and the distance is taken from the bottom edge.
            const long long d = Remoxa_orientation_slider[page][s] ? static_cast<long long>(move.x) - box.x0
                                                                   : static_cast<long long>(box.y1) - move.y;
            level_from_touch[page][s] = scaled_level(d, r, false);
            slider_effect(page, s, level_from_touch[page][s]);
        }
        // Checked whether or not this slider moved, since the crossfade can become complete by a
        // finger leaving, when no new level arrives.
        complete_crossfade_by_hand(page);
        // The colour order goes out on a change of state, not at each poll, which would flood the
        // link while a finger rests on the slider.
        if (slider_is_touched[page][s] != before_slider_is_touched[page][s]) {
            remote_sendf(slider_is_touched[page][s] ? "model t%d color 1.0 0.0 0.0"
                                                    : "model t%d color 1.0 1.0 1.0",
                         s);
            before_slider_is_touched[page][s] = slider_is_touched[page][s];
        }
    }
    return 0;
}

int check_tracker_zone(int p) {
    const int page = remote_page();
    if (page < 0 || p < 0 || p >= REMOTE_TOUCH_POINTS) return 0;
    const Point begin = begin_of(p), move = move_of(p), end = end_of(p);
    const int zones = slots_of(Remoxa_nbre_de_tracking_zone, page, max_trackzone_remoxa);
    for (int z = 1; z <= zones; z++) {
        if (begin.known() && in_box(begin, remote_touch_margin(remote_zone_box(page, z)))) {
            zone_is_touched[page][z] = true;
            zone_is_controlled_by_point[page][z] = p;
        }
        // A lifted finger shows as an end equal to its last move or to its begin; a point with no
        // positions at all passes this test too. A zone let go here is taken again at a later
        // check if a begin still lies in its margin.
        if (move == end || begin == end) {
            zone_is_touched[page][z] = false;
            const int q = zone_draw_preset(page, z);
            // The trace is kept while dragging_draw is set, so that a drag in progress is not cut
            // off from here.
            if (!dragging_draw && q >= 0) draw_point_is_traced[q] = false;
        }
        if (!zone_is_touched[page][z] || zone_is_controlled_by_point[page][z] != p || !move.known()) continue;
        if (Remoxa_trackzone_type_is[page][z] == 1)
            mover_zone(page, z, move);
        else if (const int q = zone_draw_preset(page, z); q >= 0)
            draw_zone(page, z, q, move);
    }
    return 0;
}

// Asked at every pass of the fast tick: three compares of whole tables.
bool remote_touch_held() {
    // The tables are compared whole, so a touch left on another page counts as held too, not just
    // one on the page shown.
    return !all_bytes_zero(button_is_touched, sizeof button_is_touched) ||
           !all_bytes_zero(slider_is_touched, sizeof slider_is_touched) ||
           !all_bytes_zero(zone_is_touched, sizeof zone_is_touched);
}

void DoJobStylopadTouch() {
    // SP_max_points is the highest point number, not a count, hence the inclusive test; the second
    // condition keeps it inside the tables. Buttons go first for each point because one may change
    // the page, and the slider and zone checks then read the current page afresh.
    for (int p = 0; p <= SP_max_points && p < REMOTE_TOUCH_POINTS; p++) {
        check_button(p);
        check_slider(p);
        check_tracker_zone(p);
    }
}
