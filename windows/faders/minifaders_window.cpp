// The minifaders window (922): 48 narrow strips in two rows of 24 beside a column of group
// controls (selection, commands, selection and lock presets, all at zero, MIDI out, the fader
// group and the current minifader's details). One pass: painting in the main thread (the flash
// controls are held there, as they let go on the button up), clicking in the fast input tick.
// The geometry below serves both: the column from x + 24 w, strip f at
// (x + (f mod 24) w, y + 200 (f div 24)), w = 20.
#include <cstdio>
#include <cstring>

#include "core/tables/channels.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/effects.h"
#include "faders/docks.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "faders/minifaders.h"
#include "core/tables/faders.h"
#include "windows/faders/window_parts.h"
#include "windows/faders/windows.h"
#include "core/tables/motion.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "ui/panel.h"

using namespace fader_window;

namespace {

// The pass and the column share these: fader 30 is row 1, column 6, so its strip starts at x +
// 120, y + 200, and the column starts at x + 480, just right of the 24th strip.
constexpr int STRIPS_PER_ROW = 24, ROW_HEIGHT = 200, STRIP_WIDTH = 20;

// ---- the control column, from (xc, y) ----
struct SelectionButton {
    // Press area and drawn outline in one, measured from the column's origin.
    ControlBox box;
    float corner;
    const char* label;
    const gfx::TextRenderer* font;
    // Also from the column's origin, not from the box: "<" has its box at x 10 and its label at x
    // 15.
    int label_dx, label_dy;
    // Index into do_light_minifaders_commands; painting shows that light once and clears it.
    int light;
    int midi_id;
    // A format for midi_text, so it must keep its two %d and its %s, in that order.
    const char* hover_text;
};
// The order is fixed by the enum below, which selection_button uses to tell the buttons apart; a
// row moved here without its enumerator would carry out another button's action.
const SelectionButton selection_buttons[] = {
    {{10, -25, 45, 20},
     4,
     "ALL",
     &petitchiffre,
     20,
     -10,
     MINIFADER_LIGHT_SELECT_ALL,
     MIDI_MINIFADERS_SELECT_ALL,
     "Select All is Ch: %d Pitch: %d Type: %s"},
    {{10, 0, 20, 20},
     3,
     "<",
     &petitdoomblanc,
     15,
     15,
     MINIFADER_LIGHT_PREVIOUS,
     MIDI_MINIFADER_PREVIOUS,
     "Select Previous is Ch: %d Pitch: %d Type: %s"},
    {{35, 0, 20, 20},
     3,
     ">",
     &petitdoomblanc,
     35,
     15,
     MINIFADER_LIGHT_NEXT,
     MIDI_MINIFADER_NEXT,
     "Select Next is Ch: %d Pitch: %d Type: %s"},
    {{10, 25, 45, 20},
     4,
     "select",
     &petitchiffre,
     13,
     38,
     MINIFADER_LIGHT_SELECT,
     MIDI_MINIFADER_SELECT,
     "Select is Ch: %d Pitch: %d Type: %s"},
    {{10, 50, 45, 20},
     4,
     "unsel.",
     &petitchiffre,
     13,
     63,
     MINIFADER_LIGHT_UNSELECT,
     MIDI_MINIFADERS_UNSELECT,
     "UnSelect is Ch: %d Pitch: %d Type: %s"},
};
// Positions in selection_buttons. UNSELECT_BUTTON is the default case of the press switch, so a
// button added to the table needs a case of its own or it unselects everything.
enum { ALL_BUTTON, PREVIOUS_BUTTON, NEXT_BUTTON, SELECT_BUTTON, UNSELECT_BUTTON };

// Fills downwards, three to a column: command 7 is in column 2, row 1, so its box is at x 120, y
// 25.
constexpr ControlBox command_box(int k) { return {70 + 25 * (k / 3), 25 * (k % 3), 20, 20}; }
// The position k is also the offset from MIDI_MINIFADERS_FLASH and from
// MINIFADER_LIGHT_COMMAND_FIRST, the icon number and the action handed to
// do_action_on_selected_minifaders, so reordering the labels alone would mismatch all four.
const char* const command_labels[NB_MINIFADER_COMMANDS + 1] = {
    "Flash",           "Lock",          "Loop",         "Lfo UP",       "Lfo DOWN",     "Lfo SAW",
    "All Dock Looped", "All at 0",      "Set Pos",      "To Prev Dock", "To Next Dock", "Up and Down",
    "Sel Prev Dock",   "Sel Next Dock", "Play Embedded"};
// Flash is singled out because it is held rather than fired once; Play only because its hover text
// differs from its label.
constexpr int FLASH_COMMAND = 0, PLAY_COMMAND = 14;

// Both preset columns step by 25 pixels, so preset 3 and its lock preset share the row at y 165.
constexpr ControlBox selection_preset_box(int p) { return {10, 90 + 25 * p, 20, 20}; }
constexpr ControlBox lock_preset_box(int p) { return {35, 90 + 25 * p, 20, 20}; }
constexpr int AT_ZERO_DX = 60, AT_ZERO_DY = 80;
// Negative, so the button sits above the column's origin, still inside the frame, which begins at
// -50.
constexpr int MIDI_OUT_DX = 140, MIDI_OUT_DY = -40;
constexpr ControlBox MIDI_OUT_BUTTON{0, 0, 60, 20};
constexpr int FGROUP_DX = 115, FGROUP_DY = 85;

// ---- a strip, from (X, Y) ----
// The press boxes, and the drawn faces where they differ.
constexpr ControlBox NUMBER{0, 0, 20, 15};
// Above the strip's origin, so the blend box of a second-row strip reaches into the bottom of the
// first row's 200 pixels, below the flash box that ends at 185.
constexpr ControlBox BLEND{0, -12, 20, 5};
// Starts 5 pixels above the drawn track; a press there is clamped to TRACK_TOP and gives the top
// level.
constexpr ControlBox TRACK{0, 15, 20, 132};
constexpr ControlBox DAMPER{0, 165, 15, 8};
constexpr ControlBox FLASH{0, 175, 15, 10};
// 127 pixels apart, and each pixel is worth two levels. The level fill, the MIDI pick-up line and
// the stop mark all measure upwards from TRACK_FOOT.
constexpr int TRACK_TOP = 20, TRACK_FOOT = 147;
// The faces are narrower than the 20-pixel strip to leave a gap between neighbours, while the
// press boxes of number, blend and track keep the full width.
constexpr ControlBox NUMBER_FACE{-1, -2, STRIP_WIDTH - 2, 15};
constexpr ControlBox BLEND_FACE{-1, -12, STRIP_WIDTH - 2, 5};
constexpr ControlBox TRACK_FACE{0, TRACK_TOP, STRIP_WIDTH - 5, 127};
constexpr ControlBox DAMPER_FACE{0, 165, STRIP_WIDTH - 5, 7};
constexpr ControlBox FLASH_FACE{0, 175, STRIP_WIDTH - 5, 10};

// ---- the all-at-zero panel, from (px, py) ----
constexpr ControlBox at_zero_box(int i) { return {0, 10 + 25 * i, 50, 20}; }
// The position is the argument of faders_all_at_zero and the offset from MIDI_ALL_AT_ZERO_FIRST,
// so the order is part of the behaviour.
const char* const at_zero_labels[8] = {"Faders", "Speed", "Lock", "LFO", "Loop", "ALL", "MidiOut", "RECALL"};

// Clamped because the result indexes the per-dock tables directly, here and in the painting code.
int played_dock(int f) { return constrain_int_data_to_this_range(dock_used_by_fader_is[f], 0, NB_DOCKS - 1); }
// Columns, not faders: each holds two strips, so 48 faders give 24 columns. The pass still checks
// each strip's number against faders_in_use().
int strips_scanned() { return constrain_int_data_to_this_range(max_faders, 0, NB_FADERS) / 2; }

void print_level(const gfx::TextRenderer& face, const gfx::TextRenderer& smaller, int v, float x, float y,
                 int w) {
    // Sixteen characters hold any 32-bit int with its sign and terminator.
    char t[16];
    // The width passed on is w - 3, so in a 20-pixel strip the digits get 17 pixels.
    std::snprintf(t, sizeof t, "%d", v);
    gfx::print_fitted({&face, &smaller}, t, x, y, static_cast<float>(w - 3));
}

// A press that the learn armed takes instead of acting: one control, or the series of eight
// from first in learn type 2.
void learn_preset(int first, int p) {
    // In type 2 the preset pressed makes no difference, as the series starts at first whatever p
    // is; otherwise p = 2 learns first + 2 alone.
    if (Midi_Faders_Affectation_Type == 2)
        attribute_midi_to_control(first, 2, Midi_Faders_Affectation_Mode);
    else
        learn_solo(first + p);
}

// A template because the request flags need not share one type. Nothing is carried out here: the
// flag names the request and index_ask_confirm puts the question, so callers must store their
// target fader, dock or preset as well.
template <class Flag> void ask(Flag& flag) {
    flag = 1;
    index_ask_confirm = true;
}

// ---------------------------------------------------------------------------------------------
// The pass's parts

void paint_icon(int k, int bx, int by) {
    // Case numbers are positions in command_labels. The drawn signs are shifted 2 pixels left
    // because their lines mostly run from x 5 to 20, which centres them in a 20-pixel box.
    switch (k) {
    case 0: petitchiffre.Print("FL", bx + 4, by + 14); break;
    case 1: petitchiffre.Print("LcK", bx + 2, by + 14); break;
    case 2:
        gfx::circle_fill(bx + 10, by + 10, 5, CouleurFader);
        gfx::circle_outline(bx + 10, by + 10, 5, CouleurLigne);
        break;
    case 3: draw_sign_up(bx - 2, by); break;
    case 4: draw_sign_down(bx - 2, by); break;
    case 5: draw_sign_saw(bx - 2, by); break;
    case 6:
        for (int i = 0; i < 3; i++) {
            gfx::circle_fill(bx + 10, by + 5 + 5 * i, 2, CouleurFader);
            gfx::circle_outline(bx + 10, by + 5 + 5 * i, 2, CouleurLigne);
        }
        break;
    case 7: petitchiffre.Print("X", bx + 6, by + 14); break;
    case 8:
        petitpetitchiffre.Print("set", bx + 2, by + 10);
        petitpetitchiffre.Print("Po", bx + 6, by + 19);
        break;
    case 9: draw_sign_prev(bx - 2, by); break;
    case 10: draw_sign_next(bx - 2, by); break;
    case 11: draw_sign_up_down(bx - 2, by - 2); break;
    case 12: petitpetitchiffre.Print("D-", bx + 4, by + 12); break;
    case 13: petitpetitchiffre.Print("D+", bx + 4, by + 12); break;
    case 14:
        gfx::line(bx + 6, by + 16, bx + 6, by + 4, CouleurLigne);
        gfx::line(bx + 16, by + 10, bx + 6, by + 4, CouleurLigne);
        gfx::line(bx + 16, by + 10, bx + 6, by + 16, CouleurLigne);
        break;
    default: break;
    }
}

// The Flash command: a press holds every selected minifader's flash; the button up over it
// lets go, unless the MIDI flash control is held.
void flash_command_press(int xc, int y) {
    // Works from bare coordinates instead of a panel, so it checks the window's focus itself.
    if (!window_has_focus(WINDOW_MINIFADERS) || !command_box(FLASH_COMMAND).over(xc, y)) return;
    // The learn takes the press; holding the flash leaves it.
    if (fresh_click()) {
        if (midi_learn_armed()) {
            learn_solo(MIDI_MINIFADERS_FLASH);
            take_click();
        } else {
            for (int f = 0; f < faders_in_use(); f++)
                if (minifaders_selected[f]) FaderIsFlash[f] = 1;
        }
    } else if (mouse_released == 1 && midi_levels[MIDI_MINIFADERS_FLASH] == 0) {
        // Clears the flash of the faders selected now, so one unselected during the hold is not
        // released by this loop.
        for (int f = 0; f < faders_in_use(); f++)
            if (minifaders_selected[f]) FaderIsFlash[f] = 0;
    }
}

// Preset p of the series from first, its assignment shown under its name, then learnt.
void learn_named_preset(const char* name, int first, int p) {
    char fmt[64];
    // Formatted twice: the doubled %% survive this call as single ones for midi_text. "Lock
    // Preset" with p = 2 becomes "Lock Preset 3 is Ch: %d Pitch: %d Type: %s".
    std::snprintf(fmt, sizeof fmt, "%s %d is Ch: %%d Pitch: %%d Type: %%s", name, p + 1);
    midi_text(fmt, first + p);
    learn_preset(first, p);
}

// Selection preset p: learnt, recorded (dock mode), cleared (clear mode) or recalled. The press
// stays for the lock preset beside it.
void selection_preset_pressed(int p) {
    // The order sets the priority: an armed learn wins over dock mode, dock mode over clear mode,
    // and recall happens only when none of them is on.
    if (midi_learn_armed()) {
        learn_named_preset("FaderPreset", MIDI_MINIFADER_PRESET_FIRST, p);
    } else if (index_do_dock) {
        // The preset is noted along with the request because the recording itself is not done
        // here.
        minifader_preset_is = p;
        ask(index_record_minifader_preset);
    } else if (index_main_clear) {
        minifader_preset_is = p;
        ask(index_clear_minifader_preset);
    } else {
        minifader_preset_recall(p);
    }
}

// Lock preset p: learnt, recorded (dock mode), cleared once confirmed (clear mode) or called.
void lock_preset_pressed(int p) {
    if (midi_learn_armed()) {
        learn_named_preset("Lock Preset", MIDI_LOCK_PRESET_FIRST, p);
        // Leaves before take_click, so a learnt lock preset keeps the press, unlike the other
        // branches.
        return;
    }
    if (index_do_dock) {
        minifader_lockpreset_is = p;
        ask(index_record_minifader_lockpreset);
    } else if (index_main_clear) {
        // Comes before ask, so the flag and the question raised there are still standing
        // afterwards.
        reset_indexs_confirmation();
        lock_preset_selected_for_record = p;
        ask(index_do_clear_lock_preset); // the clear itself says so, once confirmed
    } else {
        do_lock_preset(p);
        status_printf(">> Lock State %d called ", p + 1);
    }
    take_click();
}

// All, previous, next, select and unselect; learnt instead while MIDI learn is armed (All and
// a learnt previous or next leave the press).
void selection_button(const Panel& c, int i) {
    const SelectionButton& b = selection_buttons[i];
    if (c.painting()) {
        const bool lit = do_light_minifaders_commands[b.light];
        const bool all = i == ALL_BUTTON;
        // All is filled before its outline and label so that the text stays on top; the other
        // buttons are filled afterwards, over their label.
        if (lit && all) c.fill(b.box, CouleurFader, b.corner);
        c.outline(b.box, CouleurLigne, b.corner);
        c.print(*b.font, b.label, b.label_dx, b.label_dy);
        if (lit && !all) c.fill(b.box, CouleurFader, b.corner);
        // Cleared once shown, so a light lasts one painted frame for each time it is set.
        if (lit) do_light_minifaders_commands[b.light] = 0;
        if (!c.focused || !c.over(b.box)) return;
        midi_text(b.hover_text, b.midi_id);
        if (c.learning) c.outline(b.box, CouleurBlind, b.corner);
        return;
    }
    if (!c.clicked(b.box)) return;
    if (midi_learn_armed()) {
        learn_solo(b.midi_id);
        if (i == SELECT_BUTTON || i == UNSELECT_BUTTON) take_click();
        return;
    }
    switch (i) {
    case ALL_BUTTON: minifaders_select_all(); return; // the press stays
    case PREVIOUS_BUTTON: minifader_position_step(-1); break;
    case NEXT_BUTTON: minifader_position_step(1); break;
    case SELECT_BUTTON: minifader_toggle_current(); break;
    default: minifaders_unselect_all(); break;
    }
    take_click();
}

// The commands on the selected minifaders; Flash is held while painting (it lets go on the
// button up).
void command(const Panel& c, int k) {
    // One box serves both passes: clicking fires the command, painting shows its light, outline,
    // hover text and icon.
    const ControlBox b = command_box(k);
    if (c.clicking()) {
        if (!c.clicked(b)) return;
        char fmt[64];
        std::snprintf(fmt, sizeof fmt, "%s is Ch: %%d Pitch: %%d Type: %%s", command_labels[k]);
        midi_text(fmt, MIDI_MINIFADERS_FLASH + k);
        // The press is left untouched, learn included, because flash_command_press deals with it
        // in the painting pass.
        if (k == FLASH_COMMAND) return;
        if (midi_learn_armed()) {
            learn_solo(MIDI_MINIFADERS_FLASH + k);
            return;
        }
        // Taken straight after, so that one press runs the command once.
        do_action_on_selected_minifaders(k);
        take_click();
        return;
    }
    const int light = MINIFADER_LIGHT_COMMAND_FIRST + k;
    if (do_light_minifaders_commands[light]) {
        c.fill(b, CouleurFader, 3);
        // Cleared by the frame that shows it, as for the selection buttons.
        do_light_minifaders_commands[light] = 0;
    }
    c.outline(b, CouleurLigne, 3);
    if (c.over(b)) {
        if (c.learning) c.outline(b, CouleurBlind, 3);
        char fmt[64];
        // The doubled %% leave the channel, pitch and type for midi_text to fill in, while the
        // name goes in here.
        std::snprintf(fmt, sizeof fmt, "%s is Ch: %%d Pitch: %%d Type: %%s",
                      k == PLAY_COMMAND ? "Play Chaser" : command_labels[k]);
        midi_text(fmt, MIDI_MINIFADERS_FLASH + k);
    }
    // Called on every painted frame, since it has to see the button up as well as the press.
    if (k == FLASH_COMMAND) flash_command_press(c.x, c.y);
    paint_icon(k, c.x + b.x, c.y + b.y);
}

// Selection preset p and the lock preset beside it.
void presets(const Panel& c, int p) {
    const ControlBox s = selection_preset_box(p), l = lock_preset_box(p);
    if (c.clicking()) {
        // The two boxes do not overlap (x 10 to 30 and 35 to 55), so testing both in turn cannot
        // fire two presets from one press.
        if (c.clicked(s)) selection_preset_pressed(p);
        if (c.clicked(l)) lock_preset_pressed(p);
        return;
    }
    // A preset marked empty is not filled even when it is the selected one; it shows a dash
    // instead.
    if (mf_preset_selected_is == p && minifader_preset_is_empty[p] != 1) c.fill(s, CouleurFader, 3);
    c.outline(s, CouleurLigne, 3);
    c.print_int(petitpetitchiffre, p + 1, 17, 102 + 25 * p);
    if (minifader_preset_is_empty[p] == 1) c.print(petitpetitchiffre, "-", 12, 109 + 25 * p);
    if (c.learning && c.over(s)) c.outline(s, CouleurBlind, 3);

    if (lock_preset[p]) c.fill(l, CouleurLock, 3);
    c.outline(l, CouleurLock, 3);
    c.print_int(petitpetitchiffre, p + 1, 38, 102 + 25 * p);
    // Called before master_lock_preset[p] is printed on the next line; keep that order.
    detect_master_lock(p);
    c.print_int(petitpetitchiffrerouge, master_lock_preset[p], 46, 107 + 25 * p);
    if (c.learning && c.over(l)) c.outline(l, CouleurBlind, 3);
}

// The all-at-zero panel, from its own origin.
void all_at_zero(const Panel& a) {
    a.print(petitpetitchiffre, "AtZero", 10, 5);
    for (int i = 0; i < 8; i++) {
        // Row i starts at 10 + 25 i and its label's y is 13 pixels lower: row 2 has its box at 60
        // and its label at 73.
        const ControlBox b = at_zero_box(i);
        if (a.clicking()) {
            if (!a.clicked(b)) continue;
            // A learn replaces the command, so arming a control never sets faders to zero; either
            // way the press is taken.
            if (midi_learn_armed())
                learn_solo(MIDI_ALL_AT_ZERO_FIRST + i);
            else
                faders_all_at_zero(i);
            take_click();
            continue;
        }
        a.outline(b, CouleurLigne.WithAlpha(0.5f), 4);
        a.print(petitchiffre, at_zero_labels[i], 5, 23 + 25 * i);
        if (!a.focused || !a.over(b)) continue;
        char fmt[64];
        // The number shown counts from 0, so "Faders" is command 0.
        std::snprintf(fmt, sizeof fmt, "AtZero Command %d is Ch: %%d Pitch: %%d Type: %%s", i);
        midi_text(fmt, MIDI_ALL_AT_ZERO_FIRST + i);
        if (a.learning) a.outline(b, CouleurBlind, 4);
    }
}

// The MIDI-out switch of every fader, from its own origin.
void midi_out_button(const Panel& m) {
    const ControlBox& b = MIDI_OUT_BUTTON;
    if (m.clicking()) {
        // Needs the window's focus as well as the press, because the switch acts on all the faders
        // at once.
        if (!m.focused || !m.clicked(b)) return;
        if (midi_learn_armed())
            learn_solo(MIDI_FADERS_MIDI_OUT);
        else
            faders_midi_out_toggle();
        take_click();
        return;
    }
    m.outline(b, CouleurLigne, 4);
    m.print(petitpetitchiffre, "Midi Out", 8, 8);
    m.print(petitpetitchiffre, "faders", 10, 18);
    if (m.learning) m.outline(b, CouleurBlind, 4);
    if (do_light_midi_send_on_faders) {
        // Painted after the two labels, so the light covers them for its single frame.
        m.fill(b, CouleurFader, 4);
        do_light_midi_send_on_faders = 0;
    }
    if (m.over(b)) show_type_midi(MIDI_FADERS_MIDI_OUT, "MidiOUT Faders");
}

// The members of fader f's dock d when it holds a fader group, from (gx, gy).
void show_fgroup(int gx, int gy, int f, int d) {
    // The three indexes below go straight into tables, so a fader or dock out of range draws
    // nothing.
    if (f < 0 || f >= NB_FADERS || d < 0 || d >= NB_DOCKS) return;
    petitpetitchiffre.Print("Fgroup in f", gx + 5, gy);
    print_int(petitpetitchiffre, f + 1, gx + 65, gy);
    // For any other dock type the 48 numbers are still drawn, only without their squares.
    const bool group = DockTypeIs[f][d] == DOCK_FADER_GROUP;
    for (int r = 0; r < 8; r++)
        for (int k = 0; k < 6; k++) {
            // Six to a row: row 2, place 3 is member 15, printed as 16 at gx + 50, gy + 60. A
            // member flag of 0 makes its square transparent, 1 makes it 0.8 opaque.
            const int m = 6 * r + k;
            if (group)
                gfx::rect_fill(gx + 3 + 15 * k, gy + 13 + 20 * r, 10, 10,
                               CouleurFader.WithAlpha(0.8f * fgroup[f][d][m]));
            print_int(minichiffre, m + 1, gx + 5 + 15 * k, gy + 20 + 20 * r);
        }
}

// Every control gets the same panel, so each decides for itself between painting and clicking. The
// last two groups get a moved panel and count from their own corner.
void column(const Panel& c) {
    for (int i = 0; i < static_cast<int>(std::size(selection_buttons)); i++) selection_button(c, i);
    // Inclusive, to match command_labels, which has NB_MINIFADER_COMMANDS + 1 entries.
    for (int k = 0; k <= NB_MINIFADER_COMMANDS; k++) command(c, k);
    c.print(petitpetitchiffre, "Pst", 10, 85);
    c.print(petitpetitchiffre, "LckPst", 30, 85);
    for (int p = 0; p < NB_MINIFADER_PRESETS; p++) presets(c, p);
    all_at_zero(moved(c, AT_ZERO_DX, AT_ZERO_DY));
    midi_out_button(moved(c, MIDI_OUT_DX, MIDI_OUT_DY));
    // These parts draw with gfx and the fonts directly instead of through the panel, so they are
    // wrapped in draw.
    c.draw([&] {
        const int xc = c.x, y = c.y;
        // The strips write over_minifader while painting, after this column, so a new hover shows
        // here one frame later. The clamp keeps it usable as an index.
        const int over_f = constrain_int_data_to_this_range(over_minifader, 0, NB_FADERS - 1);
        show_fgroup(xc + FGROUP_DX, y + FGROUP_DY, over_f, played_dock(over_f));
        gfx::rect_fill(xc + 5, y + 290, 160, 100, CouleurSurvol.WithAlpha(0.5f), 6);
        // strnlen stops at the buffer's size, so a line that fills it without a terminator is
        // still read within bounds.
        for (int i = 0; i < MINIFADER_DETAIL_LINES; i++)
            petitpetitchiffre.Print(
                std::string_view(str_minifader_feedback[i],
                                 strnlen(str_minifader_feedback[i], sizeof str_minifader_feedback[i])),
                xc + 10, y + 305 + 10 * i);
    });
}

gfx::Rgba level_fill(int f, int level) {
    // The lock comes before any dock type. Opacity grows twice as fast as the level: 64 gives
    // about 0.5 and 128 is already full.
    if (FaderLocked[f]) return CouleurLock.WithAlpha(2.0f * level / 255.0f);
    const int d = played_dock(f);
    switch (DockTypeIs[f][d]) {
    case DOCK_AUDIO_VOLUME:
    case DOCK_AUDIO_PAN:
    case DOCK_AUDIO_PITCH: return CouleurNiveau;
    case DOCK_CHASER: {
        const int c = ChaserAffectedToDck[f][d];
        // The range is tested before chaser_is_playing is indexed; a dock with no valid chaser
        // gets the steady colour. The grid player below follows the same pattern.
        return c >= 0 && c < NB_CHASERS && chaser_is_playing[c] ? CouleurGreen.WithAlpha(alpha_blinker)
                                                                : CouleurGreen;
    }
    case DOCK_GRID_PLAYER: {
        const int g = faders_dock_grid_affectation[f][d];
        return g >= 0 && g < NB_GRID_PLAYERS && grider_is_playing[g] ? CouleurBlind.WithAlpha(alpha_blinker)
                                                                     : CouleurBlind;
    }
    case DOCK_FADER_GROUP: return CouleurYellowFgroup;
    case DOCK_MOVER: return CouleurSelection;
    case DOCK_DRAW: return CouleurLevel;
    case DOCK_ECHO: return Discrete8;
    // Ordinary docks fade with the level as well as growing: level 51 is drawn at 0.2 opacity.
    default: return CouleurFader.WithAlpha(level / 255.0f);
    }
}

bool affect_armed() {
    // Anything listed here keeps dock_mode_rule from asking for a plain recording. The wave must
    // stay in the list although no branch there takes it, or a press would ask to record the dock
    // instead.
    return index_direct_chan || index_affect_chaser_to_dock || index_affect_time ||
           index_affect_color_to_dock || index_do_affect_net_to_dock || index_affect_dmxin ||
           index_affect_video_tracking_to_dock || index_affect_audio_to_dock || index_do_fgroup ||
           index_affect_to_dock_mover || index_affect_draw_to_dock || index_affect_echo_to_dock ||
           index_affect_wave_to_dock || gridplayer_to_affect_is != -1;
}

bool any_selected() {
    // Scans the whole table up to NB_FADERS, not only the faders in use.
    for (int f = 0; f < NB_FADERS; f++)
        if (minifaders_selected[f]) return true;
    return false;
}

// Dock mode on the played dock: the first armed source asks to go in; false when none matched.
bool dock_mode_rule(int f, int d) {
    // Fader and dock are stored first because each request below only raises a question about
    // them.
    fader_selected_for_record = f;
    dock_selected_for_record = d;
    if (!affect_armed())
        ask(index_do_record_on_faders);
    else if (index_do_fgroup) {
        // A group needs members. With none selected only the status line changes, yet the press
        // counts as handled and modify mode is not tried.
        if (any_selected())
            ask(index_do_affect_fgroup);
        else
            status_printf("No minifaders selected");
    } else if (index_affect_time) {
        // The time is the one source that goes in at once, without a confirmation.
        show_im_recording_a_time[0] = true;
        DoTimeToDock(f, d);
        status_printf(">>Time affected to Master %d Dock %d", f + 1, d + 1);
    } else if (index_affect_color_to_dock)
        ask(index_do_affect_color_on_faders);
    else if (index_affect_dmxin)
        ask(index_do_dmx_to_dock);
    else if (index_do_affect_net_to_dock)
        ask(index_do_artnet_to_dock);
    else if (index_affect_video_tracking_to_dock)
        ask(index_do_video_to_dock);
    else if (index_affect_audio_to_dock) {
        // Only players 0 to 3 raise the question; for another number nothing is asked and the
        // function still returns true.
        if (player_to_affect_to_dock >= 0 && player_to_affect_to_dock < 4) ask(index_do_audio_to_dock);
    } else if (index_direct_chan)
        ask(index_do_record_direct_ch);
    else if (index_affect_chaser_to_dock)
        ask(index_do_affect_fx);
    else if (gridplayer_to_affect_is >= 0)
        ask(index_do_affect_grid_to_fader);
    else if (index_affect_to_dock_mover)
        ask(index_do_affect_mover);
    else if (index_affect_draw_to_dock) {
        // Copied when the question is put, so picking another draw preset before answering leaves
        // this copy as it was.
        draw_preset_selected_for_order = draw_preset_selected;
        ask(index_do_draw_affect_to_dock);
    } else if (index_affect_echo_to_dock)
        ask(index_do_affect_echo_to_dock);
    else
        return false; // the wave: only the faders window takes it
    return true;
}

void number_box_clicked(int f) {
    position_minifader_selected = f;
    const int d = detect_dock_used(f);
    // Selection toggles only outside the dock, modify, text and clear modes, where the press means
    // something else.
    if (!index_do_dock && !index_do_modify && !index_type && !index_main_clear) {
        minifaders_selected[f] = toggle(minifaders_selected[f]);
        if (index_inspekt) show_who_is_in_dock(f, d);
    }
    // False outside dock mode, or when dock mode found no source it can take; only then may modify
    // mode use the press. A source that matched blocks modify.
    const bool dock_rule = index_do_dock && dock_mode_rule(f, d);
    if (!dock_rule && index_do_modify) {
        fader_selected_for_record = f;
        dock_selected_for_record = d;
        ask(index_do_modify_on_faders);
    }
    if (index_do_report && !index_type && !index_do_dock && !index_do_modify) {
        fader_selected_for_record = f;
        dock_selected_for_record = d;
        ask(index_do_report_on_faders);
        status_printf("Report");
    } else if (index_type && !index_do_dock && !index_do_report && !index_do_modify && numeric_postext != 0) {
        // Starts zeroed and is copied whole, so the tail of a longer old name does not survive
        // behind a shorter new one.
        char name[DOCK_NAME_SIZE] = {};
        typed_entry_text(name);
        std::memcpy(DockName[f][d], name, DOCK_NAME_SIZE);
        // Must follow typed_entry_text, which reads the entry that this resets.
        reset_numeric_entry();
        if (index_text_auto_close) index_type = false;
        status_printf(">>On Master %d GIVED A NAME FOR DOCK %d ", f + 1, d + 1);
    } else if (index_main_clear) {
        fader_selected_for_record = f;
        dock_selected_for_record = d;
        ask(index_do_clear_dock);
    }
    // Reached from every branch, so the details shown are refreshed even when the press only
    // raised a question.
    refresh_minifader_state_view_core(f);
    take_click();
}

void track_dragged(int f, int X, int Y, int w) {
    position_minifader_selected = f;
    refresh_minifader_state_view_core(f);
    if (index_inspekt) show_who_is_in_dock(f, detect_dock_used(f));
    // Confines the pointer to this strip's drawn track, so a drag cannot slide on to a neighbour.
    window_set_mouse_range(X, Y + TRACK_TOP, X + w, Y + TRACK_FOOT);
    // In clear mode the press asks instead of moving the level, and it is taken so that the
    // question is put once.
    if (index_main_clear) {
        fader_selected_for_record = f;
        ask(index_do_clear_on_faders);
        take_click();
        return;
    }
    // The pointer is held on the track, so the level tops at 254.
    const int my = constrain_int_data_to_this_range(ui_mouse_y(), Y + TRACK_TOP, Y + TRACK_FOOT);
    // 50 pixels above the foot gives level 100. The press is not taken on this path, so a held
    // button can go on moving the level.
    fader_level_by_hand(f, 2 * (Y + TRACK_FOOT - my));
    // After the level, not instead of it: a learning drag still moves the fader.
    if (midi_learn_armed()) learn(MIDI_FADER_LEVEL_FIRST + f);
}

// The blend mode of strip f: its colour, and in learn its assignment under the pointer.
void strip_blend(const Panel& s, int f) {
    if (s.clicking()) {
        // The press is taken below, so one press advances the blend mode by one step.
        if (!s.focused || !s.clicked(BLEND)) return;
        if (midi_learn_armed())
            learn(MIDI_FADER_BLEND_FIRST + f);
        else
            fader_next_blend_mode(f);
        take_click();
        return;
    }
    // Indexed by the blend mode, so the colours must stay in the order of the modes; a mode
    // outside 0 to 5 is left unpainted.
    const gfx::Rgba blend_fills[6] = {CouleurFader, CouleurFond,  CouleurRougePur,
                                      CouleurLigne, CouleurLevel, CouleurBleuProcedure.WithAlpha(0.7f)};
    const int mode = fader_mode_with_buffers[f];
    if (mode >= 0 && mode < 6) s.fill(BLEND_FACE, blend_fills[mode]);
    if (s.learning && s.focused && s.over(BLEND)) {
        char label[32];
        std::snprintf(label, sizeof label, "Fx mode on fader %d", f + 1);
        show_type_midi(MIDI_FADER_BLEND_FIRST + f, label);
        s.outline(BLEND_FACE, CouleurBlind);
    }
}

// The level track of strip f, its number and levels, and its stop mark.
void paint_strip_track(const Panel& s, int f, int level, int d) {
    constexpr int w = STRIP_WIDTH;
    const int X = s.x, Y = s.y;
    if (position_minifader_selected == f) s.outline(NUMBER_FACE, CouleurLigne, 3);
    // Half the level in pixels, rising from the foot: level 200 fills 100 pixels and 255 fills
    // 127, the whole track.
    gfx::rect_fill(X, Y + TRACK_FOOT - level / 2, w - 5, level / 2, level_fill(f, level), 4);
    // The mark needs all three: the fader locked, its lock at full level, and f being the current
    // master lock.
    if (FaderLocked[f] && LockFader_is_FullLevel[f] && f == actual_master_lock)
        petitchiffrerouge.Print("m", X + 3, Y + 35);
    s.outline(TRACK_FACE, CouleurLigne.WithAlpha(0.6f), 3);
    if (DockTypeIs[f][d] == DOCK_EMPTY) neuromoyen.Print("-", X + 3, Y + 60);
    // Drawn only while the pick-up flag is set. A MIDI value is one pixel per step, the same scale
    // as half a level: 64 lies where level 128 would.
    if (is_raccrochage_midi_remote[MIDI_FADER_LEVEL_FIRST + f]) {
        const float h =
            Y + TRACK_FOOT - constrain_data_to_midi_range(val_raccrochage_midi[MIDI_FADER_LEVEL_FIRST + f]);
        gfx::line(X + w - 5, h, X, h, CouleurLigne, epaisseur_ligne_fader);
    }
    // Selection is shown by opacity 1 or 0, and painted before the number so that the digits stay
    // on top.
    s.fill(NUMBER_FACE, CouleurBlind.WithAlpha(minifaders_selected[f] ? 1.0f : 0.0f), 3);
    s.print_int(petitdoomInspekt, f + 1, 0, 10);

    // a three-digit level in a strip 20 pixels wide: in a smaller face where it would meet the
    // next strip's
    if (FaderLocked[f])
        print_level(petitpetitchiffrerouge, minichiffrerouge, shown_level(StateOfFaderBeforeLock[f]), X,
                    Y + 170, w);
    // Zero is left blank. The level sits just under the track, and a locked fader's level from
    // before the lock 10 pixels lower.
    if (level != 0) print_level(petitpetitchiffre, minichiffre, shown_level(level), X, Y + 160, w);
    if (StopPosOn[f]) {
        // Halved like the level, so the line lies where the fill would end: a stop at 100 is 50
        // pixels above the foot.
        const float ys = Y + TRACK_FOOT - constrain_data_to_dmx_range(LevelStopPos[f]) / 2;
        const bool armed = ActionnateStopOn[f] == 1;
        gfx::line(X + w - 5, ys, X, ys, armed ? CouleurBlind : CouleurLigne);
        (armed ? petitpetitchiffrerouge : petitpetitchiffre)
            .Print(std::string_view(string_fader_stop_pos[f], strnlen(string_fader_stop_pos[f], 4)), X + 2,
                   ys);
    }
}

// Below the track: the number box's hover, the damper, the flash (held while painting: the
// button up over it lets go), the dock and the track's hover.
void paint_strip_foot(const Panel& s, int f, int d) {
    const int X = s.x, Y = s.y;
    if (s.focused && s.over(NUMBER)) {
        s.outline(NUMBER_FACE, CouleurFader, 3);
        // Also set by hovering the track; the column reads it to choose whose fader group to show.
        over_minifader = f;
    }

    s.outline(DAMPER_FACE, CouleurLigne.WithAlpha(0.5f), 1);
    s.fill(DAMPER_FACE, CouleurBleuProcedure.WithAlpha(fader_damper_is_on[f] ? 1.0f : 0.0f), 1);
    s.print(petitpetitchiffre, "~", 4, 171);
    if (s.learning && s.over(DAMPER)) s.outline(DAMPER_FACE, CouleurBlind, 1);

    s.fill(FLASH_FACE, CouleurBlind.WithAlpha(0.5f), 3);
    if (FaderIsFlash[f]) s.fill(FLASH_FACE, CouleurFader, 3);
    if (s.focused && s.over(FLASH)) {
        // Acts on the fresh press only, and not when the flash is already on, so the refresh runs
        // once per press. The clicking pass has no test for FLASH and leaves this box alone.
        if (fresh_click() && !FaderIsFlash[f]) {
            FaderIsFlash[f] = 1;
            refresh_minifader_state_view_core(f);
        }
        if (mouse_released == 1) FaderIsFlash[f] = 0;
    }
    s.print_int(petitpetitchiffre, d + 1, 4, 184);
    // A small dot beside the dock number, transparent unless the played dock is selected for the
    // LFO.
    gfx::circle_fill(X + 12, Y + 177, 2,
                     CouleurFader.WithAlpha(is_dock_for_lfo_selected[f][d] ? 1.0f : 0.0f));

    if (s.focused && s.over(TRACK)) {
        over_minifader = f;
        if (s.learning) {
            char fmt[48];
            std::snprintf(fmt, sizeof fmt, "Fader %d is Ch: %%d Pitch: %%d Typ: %%s", f + 1);
            midi_text(fmt, MIDI_FADER_LEVEL_FIRST + f);
            s.outline(TRACK_FACE, CouleurBlind, 3);
        }
    }
}

// Strip f from its own origin: the blend mode, the number box, the level track, the damper and
// the flash.
void strip(const Panel& s, int f) {
    // Read once per pass, so the fill's height, its colour and the printed number agree even if
    // the level changes meanwhile.
    const int level = Fader[f], d = played_dock(f);
    s.fill(NUMBER_FACE, CouleurLigne.WithAlpha(0.3f), 3);
    strip_blend(s, f);
    s.draw([&] { paint_strip_track(s, f, level, d); });
    if (s.painting()) {
        paint_strip_foot(s, f, d);
        return;
    }
    // The number box is tested before the track because they meet at y 15, and it takes the press.
    // The track comes last, as it can leave the press in place for the drag.
    if (s.clicked(NUMBER)) number_box_clicked(f);
    if (s.clicked(DAMPER)) {
        if (midi_learn_armed())
            learn(MIDI_DAMPER_ON_FIRST + f);
        else
            fader_damper_toggle(f);
        take_click();
    }
    if (s.clicked(TRACK)) track_dragged(f, s.x, s.y, STRIP_WIDTH);
}

} // namespace

// ---- icons: lines in the line colour from the icon origin ----
namespace {
// Both ends are offsets from the icon's origin, with y growing downwards.
struct Segment {
    int x1, y1, x2, y2;
};
// N comes from the array itself, so an icon can gain or lose a line without a count to update.
template <std::size_t N> void draw_segments(int ix, int iy, const Segment (&s)[N]) {
    for (const Segment& l : s) gfx::line(ix + l.x1, iy + l.y1, ix + l.x2, iy + l.y2, CouleurLigne);
}
} // namespace
void draw_sign_up(int ix, int iy) {
    // The tip is at y 5 because smaller y is higher; the last segment is the bar across it.
    static const Segment s[] = {{12, 20, 12, 5}, {5, 10, 12, 5}, {19, 10, 12, 5}, {20, 5, 5, 5}};
    draw_segments(ix, iy, s);
}
void draw_sign_down(int ix, int iy) {
    static const Segment s[] = {{12, 15, 12, 2}, {5, 10, 12, 15}, {19, 10, 12, 15}, {20, 15, 5, 15}};
    draw_segments(ix, iy, s);
}
void draw_sign_saw(int ix, int iy) {
    static const Segment s[] = {{10, 15, 5, 5}, {15, 5, 10, 15}, {20, 15, 15, 5}};
    draw_segments(ix, iy, s);
}
void draw_sign_prev(int ix, int iy) {
    // A line along the foot, then an arrow pointing up. The next sign is its mirror: the line on
    // top and the arrow down.
    static const Segment s[] = {{12, 15, 0, 15}, {12, 15, 12, 10}, {9, 10, 12, 5}, {15, 10, 12, 5}};
    draw_segments(ix, iy, s);
}
void draw_sign_next(int ix, int iy) {
    static const Segment s[] = {{12, 5, 0, 5}, {12, 15, 12, 5}, {9, 10, 12, 15}, {15, 10, 12, 15}};
    draw_segments(ix, iy, s);
}
void draw_sign_up_down(int ix, int iy) {
    // Two arrows sharing the point (12, 10), with tips at y 20 and y 5; this reach is why
    // paint_icon lifts the sign by 2 pixels.
    static const Segment s[] = {{12, 20, 12, 10}, {9, 15, 12, 20}, {15, 15, 12, 20},
                                {12, 5, 12, 10},  {9, 10, 12, 5},  {15, 10, 12, 5}};
    draw_segments(ix, iy, s);
}

void minifaders_pass(Panel& p) {
    // Wide enough for the strips (480) and the column's furthest control, the fader group squares
    // that end at 683, against a right edge of 690.
    const ControlBox frame{-10, -50, 700, 450};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);
    p.print(neuro, "MINIFADERS", 85, -20);
    // The frame goes first because its fill would cover anything painted earlier; the column then
    // runs before the strips in both passes.
    column(moved(p, STRIPS_PER_ROW * STRIP_WIDTH, 0));
    for (int col = 0; col < strips_scanned(); col++)
        for (int row = 0; row < 2; row++) {
            // Goes down each column: column 5 gives faders 5 and 29. The check below drops any
            // strip beyond the faders in use.
            const int f = row * STRIPS_PER_ROW + col;
            if (f < faders_in_use()) strip(moved(p, col * STRIP_WIDTH, ROW_HEIGHT * row), f);
        }
}
