// The grid players window 926, one pass (painting: main thread; clicking: fast input tick):
// header, global viewer of a run of steps and one block per shown player (call box, step box,
// play keys, commands, editing box, matrix). The step box, the play keys and the commands box
// also sit in the sequence window for grid player 1 (grid_player_pass). Each control is one box
// below, drawn and clicked in the one call.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "control/midi_feedback.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "windows/effects/windows.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "ui/display_strings.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"

using gfx::Rgba;

namespace {

// The boxes of grid player 1 also live in the sequence window.
bool boxes_focused() { return window_focus_id == WINDOW_GRIDS || window_focus_id == WINDOW_SEQUENCE; }
// Guards grid_player_pass, whose player number comes from the caller. The loops over
// players_in_use() stay inside these bounds without it.
bool player_ok(int p) { return p >= 0 && p < NB_GRID_PLAYERS; }
// Clamps the user's setting to 0..NB_GRID_PLAYERS, so the loops that index the per-player arrays
// with it stay in bounds. A negative setting shows no player.
int players_in_use() {
    const int n = core_user_define_nb_gridplayers;
    return n < 0 ? 0 : n > NB_GRID_PLAYERS ? NB_GRID_PLAYERS : n;
}
// Held to 1..24 whatever is stored: paint_matrix divides by the column count, so it must not be
// zero.
int columns() { return grider_nb_col < 1 ? 1 : grider_nb_col > 24 ? 24 : grider_nb_col; }
// Same limits as columns(), so the largest matrix is 24 x 24 = 576 cells, more than the elements
// that hold a level (see LAST_ELEMENT).
int rows() { return grider_nb_row < 1 ? 1 : grider_nb_row > 24 ? 24 : grider_nb_row; }
// A stored index out of range reads as grid 0, so the result can index grid_levels and the macro
// tables directly. The stored value itself is not corrected.
int grid_of(int p) {
    const int g = index_grider_selected[p];
    return g < 0 || g >= NB_GRIDS ? 0 : g;
}
// Same fallback as grid_of, to step 0. It accepts the last step index, one above LAST_EDITED_STEP.
int step_of(int p) {
    const int s = index_grider_step_is[p];
    return s < 0 || s >= NB_GRID_STEPS ? 0 : s;
}

// The learn side of a control: true when the click was a MIDI assignment.
bool learned(int id) {
    // False lets the caller go on with the control's own action. Click handlers test this first,
    // so that one press either assigns MIDI or acts, not both.
    if (!midi_learn_armed()) return false;
    attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode);
    return true;
}

// A typed number taken by a zone: the entry is emptied whatever the value.
int take_typed() {
    // Read before the reset, which empties the entry.
    const int v = typed_entry_int();
    reset_numeric_entry();
    return v;
}

// The length is bounded by the buffer's size, so a text that fills its array with no ending zero
// is not read past the end.
void print(const gfx::TextRenderer& font, const char* text, size_t size, float x, float y) {
    font.Print(std::string_view(text, strnlen(text, size)), x, y);
}
// A step macro as stored: -1 (none) shows 0.
int shown_macro(int v) { return v < 0 ? 0 : v + 1; }

// While learn is armed the hovered control is outlined and its assignment shown.
void learn_hover(const ControlBox& z, int ox, int oy, int id, const char* label, float width = 1) {
    // Takes the same origin as the control's drawing, so the outline falls on the box that
    // receives the press.
    if (!midi_learn_armed() || !z.over(ox, oy)) return;
    gfx::rect_outline(ox + z.x, oy + z.y, z.w, z.h, CouleurBlind, 0, width);
    show_type_midi(id, label);
}
// The format must hold exactly one %d, which receives the player's number counted from 1: p = 0
// prints 1. A label longer than 63 characters is cut.
void learn_hover_p(const ControlBox& z, int ox, int oy, int id, const char* format, int p, float width = 1) {
    char label[64];
    std::snprintf(label, sizeof label, format, p + 1);
    learn_hover(z, ox, oy, id, label, width);
}

// ---- header, from the window origin ----
ControlBox view_toggle(int p) { return {540 + 15 * p, 20, 10, 10}; }
// A span gives left, right, top, bottom, while the braces of view_toggle give x, y, width, height.
// This one is the 40 x 20 field at (245, 15) that header_pass draws; the painting repeats these
// numbers, so change both together.
constexpr ControlBox begin_channel_zone = ControlBox::span(245, 285, 15, 35);
constexpr ControlBox columns_zone = ControlBox::span(315, 355, 15, 35);
constexpr ControlBox rows_zone = ControlBox::span(385, 425, 15, 35);
constexpr ControlBox edit_zone = ControlBox::span(430, 480, 15, 35);
constexpr ControlBox global_view_zone = ControlBox::span(495, 535, 20, 30);

// ---- global viewer, from its origin (window + (0, 40)) ----
constexpr int VIEWER_DY = 40;
// Measured from the viewer's own origin: grid_window_pass moves the panel down by VIEWER_DY before
// calling viewer_pass, so the offset must not be added here again.
constexpr ControlBox view_grid_zone = ControlBox::span(40, 90, 10, 30);
constexpr ControlBox view_step_zone = ControlBox::span(150, 200, 10, 30);
constexpr ControlBox view_minus_zone = ControlBox::span(220, 240, 10, 30);
constexpr ControlBox view_plus_zone = ControlBox::span(250, 270, 10, 30);
// This is an index counted from 0, so the last step that can be reached here is shown as 1023.
constexpr int LAST_EDITED_STEP = NB_GRID_STEPS - 2; // 1022: the viewer, ranges and copy targets stop there

// ---- a player's block: its boxes from the block origin ----
constexpr int STEP_BOX_DX = 315, PLAY_DX = 400, COMMANDS_DX = 20, COMMANDS_DY = 35;
// player_block_pass hands these offsets to panel_part, so the editing box and the matrix count
// their own coordinates from 0.
constexpr int DIVERS_DX = 220, DIVERS_DY = 30, MATRIX_DX = 340, MATRIX_DY = 35;
// The vertical distance between two stacked blocks, multiplied by the block's rank in block_y.
// With 10-pixel cells and a factor of 12 it is 10 * 12 + 60 = 180 pixels.
int block_height() { return size_grille * grider_facteur_hauteur + 60; }

// Call box.
constexpr ControlBox call_grid_zone = ControlBox::span(10, 60, 0, 20);
constexpr ControlBox name_zone = ControlBox::span(70, 240, 0, 20);
// The square around the drawn circle: centre (265, 10) and radius 12 give 253..277 across and
// -2..22 down. The plus key is the same square 30 pixels to the right.
constexpr ControlBox grid_minus_zone = ControlBox::span(253, 277, -2, 22);
constexpr ControlBox grid_plus_zone = ControlBox::span(283, 307, -2, 22);

// Step box.
constexpr ControlBox step_minus_zone = ControlBox::span(0, 20, 0, 20);
constexpr ControlBox step_plus_zone = ControlBox::span(60, 80, 0, 20);
// Ends at -1, just above the plus key, which starts at 0, so a press falls in one box or the
// other.
constexpr ControlBox step_x7_zone = ControlBox::span(60, 80, -6, -1);
// Fills the gap between the minus key (up to 20) and the plus key (from 60), and reaches 5 pixels
// above and below them.
constexpr ControlBox step_field_zone = ControlBox::span(22, 57, -5, 25);

// Play keys: 0 < y < 20.
constexpr ControlBox play_zone = ControlBox::span(10, 30, 0, 20);
constexpr ControlBox seek_zone = ControlBox::span(40, 60, 0, 20);
constexpr ControlBox autostop_zone = ControlBox::span(70, 90, 0, 20);

// Commands box.
constexpr ControlBox slave_zone = ControlBox::span(150, 190, 25, 40);
// One square for each mode, 20 pixels apart: i = 0..3 gives y = 70, 90, 110, 130, level with the
// macro boxes on the right.
ControlBox mode_zone(int i) { return {0, 70 + 20 * i, 10, 10}; }
constexpr ControlBox goto_grid_zone = ControlBox::span(105, 135, 70, 85);
constexpr ControlBox goto_step_zone = ControlBox::span(150, 190, 70, 85);
constexpr ControlBox count_zone = ControlBox::span(150, 190, 90, 105);
constexpr ControlBox seekstep_zone = ControlBox::span(150, 190, 110, 125);
constexpr ControlBox stoplay_zone = ControlBox::span(100, 190, 130, 145);
// The index i means the same mode here, in mode_learn, in mode_flag, in mode_zone and in the MIDI
// ids computed by commands_pass. A mode moved or added in one must be moved or added in all.
constexpr const char* mode_names[4] = {"GoTo", "Count", "SeekStep", "StopPlay"};
constexpr const char* mode_learn[4] = {"GotoMode GridPl.%d", "CountMode GridPl.%d", "SeekStepMode GridPl.%d",
                                       "StopPlayMode GridPl.%d"};
// Returns the address of the player's own flag, not a copy, so painting and clicking share one
// lookup. Neither index is checked: i must be 0..3 and p a valid player.
bool* mode_flag(int i, int p) {
    bool* flags[4] = {grider_goto_mode, grider_count_mode, grider_seekto_mode, grider_stoplay_mode};
    return &flags[i][p];
}
// The speed bar: -5 < x < 132 strictly, 30 <= y <= 40 with both ends.
constexpr ControlBox speed_bar = ControlBox::span(-5, 132, 30, 40, Edges::ends);

// Editing box.
constexpr ControlBox affect_zone = ControlBox::span(60, 110, 0, 30);
constexpr ControlBox range_mode_zone = ControlBox::span(0, 10, 45, 55);
constexpr ControlBox range_end_zone = ControlBox::span(60, 100, 45, 60);
constexpr ControlBox copy_zone = ControlBox::span(0, 50, 75, 90);
constexpr ControlBox insert_zone = ControlBox::span(55, 105, 75, 90);
constexpr ControlBox copyto_grid_zone = ControlBox::span(0, 30, 95, 110);
constexpr ControlBox copyto_step_zone = ControlBox::span(45, 85, 95, 110);
constexpr ControlBox cuelist_speed_zone = ControlBox::span(0, 105, 115, 130);
constexpr ControlBox snap_zone = ControlBox::span(0, 105, 135, 150);

// Matrix: both edges included; the last pixel of a row or column stays in its cell.
ControlBox matrix_box() { return {0, 0, size_grille * columns(), size_grille * rows(), Edges::closed}; }
// Turns the pointer into an element number, counted row by row: column 3 of row 2 with 12 columns
// is 3 + 12 * 2 = 27. As the box includes its far edges, an offset of 120 with 10-pixel cells
// gives column 12, which is brought back to 11. There is no lower clamp, so the pointer must
// already be inside the matrix.
int matrix_element(int x, int y) {
    int c = (ui_mouse_x() - x) / size_grille, r = (ui_mouse_y() - y) / size_grille;
    if (c > columns() - 1) c = columns() - 1;
    if (r > rows() - 1) r = rows() - 1;
    return c + columns() * r;
}
// A 24 x 24 matrix has cells 0..575, but only elements 0..511 carry a level. Painting, hovering
// and writing all test against this limit before they touch grid_levels.
constexpr int LAST_ELEMENT = NB_GRID_ELEMENTS - 2; // 511: cells past channel 512 stay empty

// ---- the parts, each one pass from its origin ----
void field(int x, int y, int w, int h, float round, bool hover) {
    gfx::rect_fill(x, y, w, h, CouleurBleuProcedure.WithAlpha(0.5f), round);
    if (hover) gfx::rect_outline(x, y, w, h, CouleurLigne, round);
}

// A typed grid calls it into the player; with Clear it asks to clear the player's grid.
void call_grid_clicked(int p) {
    if (learned(MIDI_GRIDPLAYER1_CALL_GRID + p)) return;
    if (typed_entry_is_present()) {
        // Typed numbers count from 1 and indexes from 0: typing 5 calls grid index 4.
        const int g = typed_entry_int();
        if (g >= 1 && g <= NB_GRIDS - 1) { // an out-of-range grid keeps the entry
            gridplayer_call_grid(p, g - 1);
            reset_numeric_entry();
        }
    } else if (index_main_clear) {
        // Nothing is cleared at the press. It records the target and raises the request, and the
        // clearing waits for the confirmation.
        grid_to_clear = grid_of(p);
        index_clear_a_grid = true;
        index_ask_confirm = true;
    }
}

// Paints and clicks the grid number, the grid's name and the minus and plus keys, all acting on
// the player's selected grid.
void call_box_pass(const Panel& q, int p) {
    const int x = q.x, y = q.y;
    const int g = grid_of(p);
    // The pattern of every control here: the zone, whether it takes presses, a function that
    // paints it, then the action for a press. The painting offsets must agree with the zone.
    q.button(
        call_grid_zone, true,
        [&](ControlState) {
            gfx::rect_outline(x + 10, y, 50, 20, CouleurLigne.WithAlpha(0.5f), 5);
            print_int(neuromoyen, g + 1, x + 20, y + 15);
            learn_hover_p(call_grid_zone, x, y, MIDI_GRIDPLAYER1_CALL_GRID + p, "CallGrid in GridPl.%d", p);
        },
        [p] { call_grid_clicked(p); });
    // the name takes a typed text
    q.button(
        name_zone, index_type,
        [&](ControlState s) {
            gfx::rect_fill(x + 70, y, 170, 20, CouleurBleuProcedure.WithAlpha(0.5f), 7.5f);
            print(petitchiffre, grider_name[g], GRID_NAME_SIZE, x + 75, y + 15);
            if (index_type && s.over) gfx::rect_outline(x + 70, y, 170, 20, CouleurLigne, 7.5f);
        },
        [p] { gridplayer_write_name(p); });
    // The two keys differ only by these values, so one painter and one action serve both. The zone
    // is held by reference, which is sound because the zones are namespace constants.
    struct Key {
        const ControlBox& zone;
        int cx, id;
        const char *sign, *label;
        int step;
    };
    const Key keys[] = {
        {grid_minus_zone, 265, MIDI_GRIDPLAYER1_GRID_MINUS + p, "-", "Minus Grid in GridPl.%d", -1},
        {grid_plus_zone, 295, MIDI_GRIDPLAYER1_GRID_PLUS + p, "+", "Plus Grid in GridPl.%d", 1}};
    for (const Key& k : keys) {
        // Round keys get a coloured circle in learn, in place of the rectangle that learn_hover
        // draws, so the label is built here.
        const auto look = [&](ControlState s) {
            const bool learn_here = q.learning && s.over;
            gfx::circle_outline(x + k.cx, y + 10, 12, learn_here ? CouleurBlind : CouleurLigne);
            petitchiffre.Print(k.sign, x + k.cx - 5, y + 13);
            if (learn_here) {
                char label[64];
                std::snprintf(label, sizeof label, k.label, p + 1);
                show_type_midi(k.id, label);
            }
        };
        // The action captures the loop's k by reference, so q.button has to run it before
        // returning; it must not be kept for later.
        q.button(k.zone, true, look, [&] {
            if (learned(k.id)) return;
            int& g = index_grider_selected[p];
            // The limit is tested before the step is added, so the selection stops at 0 and at
            // NB_GRIDS - 1 and does not wrap round.
            if (k.step < 0 ? g > 0 : g < NB_GRIDS - 1) g += k.step;
        });
    }
}

// A copy or an insert from the player's current step, to confirm.
void ask_from_step(bool& request, int p) {
    // The source grid and step and the target step are all recorded before the caller's flag and
    // the confirmation are raised, so that the request is complete when it becomes visible. The
    // flag comes in by reference, which lets copy and insert share this function.
    grid_to_clear = grid_of(p);
    step_grid_to_clear = step_of(p);
    destination_step_for_copy = index_Grid_copyto[p][1];
    request = true;
    index_ask_confirm = true;
}

// A second press on the same player cancels the affectation; a press on another player moves it
// there.
void affect_clicked(int p) {
    if (gridplayer_to_affect_is == p) {
        reset_index_actions();
        gridplayer_to_affect_is = -1;
    } else {
        reset_index_actions();
        reset_indexs_confirmation();
        // Set after the resets, together with index_do_dock, so that both hold whatever the resets
        // clear.
        gridplayer_to_affect_is = p;
        index_do_dock = true;
    }
}

// With Dock on and a number typed, the press chooses the player's snap fader; in any other case it
// takes the snapshot. Dock with nothing typed therefore takes the snapshot too and leaves Dock on.
void snap_clicked(int p) {
    if (index_do_dock && typed_entry_is_present()) {
        // Typing 7 stores fader index 6. A number outside the faders keeps the former choice, but
        // the entry is emptied and Dock ends all the same.
        const int f = take_typed() - 1;
        if (f >= 0 && f < NB_FADERS) GplSnapFader[p] = f;
        index_do_dock = false;
    } else {
        gridplayer_fader_snapshot(p);
    }
}

// A typed number, less one, stored when it lies in 0..last (a step or grid index).
void take_typed_index(int& to, int first, int last) {
    // The entry is emptied even when the number is refused. Both bounds are included and apply to
    // the index: with first = 0, a typed 0 becomes -1 and is refused.
    const int v = take_typed() - 1;
    if (v >= first && v <= last) to = v;
}

// The editing box: affect to a dock, the step range, copy, insert, their targets, Speed is
// CueList (player 1) and the fader snapshot. All but Affect and Speed take presses in edit mode.
// Affect to dock and the step range.
void range_controls(const Panel& q, int p) {
    const int x = q.x, y = q.y;
    // Handed to q.button as the condition for taking a press, and tested again in the painters so
    // that a box is highlighted only when it would react.
    const bool edit = index_enable_edit_Grider;
    q.button(
        affect_zone, true,
        [&](ControlState) {
            if (gridplayer_to_affect_is == p) gfx::rect_fill(x + 60, y, 50, 30, CouleurFader, 5);
            gfx::rect_outline(x + 60, y, 50, 30, CouleurLigne.WithAlpha(0.3f), 5, epaisseur_ligne_fader);
            petitpetitchiffre.Print("Affect", x + 65, y + 12);
            petitpetitchiffre.Print("ToDock", x + 65, y + 22);
        },
        [p] { affect_clicked(p); });
    q.button(
        range_mode_zone, edit,
        [&](ControlState) {
            // The fill is drawn in both states and only its alpha changes: blinking when the mode
            // is on, fully transparent when off.
            gfx::rect_fill(x, y + 45, 10, 10,
                           CouleurBlind.WithAlpha(to_step_editing_mode[p] ? alpha_blinker : 0.0f));
            gfx::rect_outline(x, y + 45, 10, 10, CouleurLigne);
            petitpetitchiffre.Print("ToStep", x + 15, y + 48);
            petitpetitchiffre.Print(" Mode", x + 15, y + 58);
            minichiffre.Print("Step", x + 65, y + 40);
        },
        [p] { to_step_editing_mode[p] = !to_step_editing_mode[p]; });
    // The end of the range must lie after the current step: on the step shown as 5 (index 4), the
    // lowest number accepted is 6 (index 5). The comparison is made at the moment of typing.
    q.button(
        range_end_zone, edit,
        [&](ControlState s) {
            gfx::rect_outline(x + 60, y + 45, 40, 15,
                              edit && s.over ? CouleurLigne : CouleurLigne.WithAlpha(0.3f));
            print_int(petitpetitchiffre, index_StepTo[p] + 1, x + 65, y + 55);
            gfx::line(x, y + 68, x + 110, y + 68, CouleurLigne);
        },
        [p] { take_typed_index(index_StepTo[p], step_of(p) + 1, LAST_EDITED_STEP); });
}

// Copy to and insert, and where a copy goes.
void copy_controls(const Panel& q, int p) {
    const int x = q.x, y = q.y;
    const bool edit = index_enable_edit_Grider;
    const auto copy_or_insert = [&](const ControlBox& zone, const char* label) {
        // The inner function outlives the call that builds it, so the label and the edit state are
        // captured by value. The zone is a reference to a namespace constant and q belongs to
        // copy_controls, so both are still alive when it runs.
        return [&q, &zone, label, edit](ControlState s) {
            gfx::rect_fill(q.x + zone.x, q.y + zone.y, 50, 15, CouleurSurvol.WithAlpha(0.5f), 4);
            if (edit && s.over) gfx::rect_outline(q.x + zone.x, q.y + zone.y, 50, 15, CouleurFader, 4);
            petitpetitchiffre.Print(label, q.x + zone.x + 5, q.y + 85);
        };
    };
    // A copy needs more than an insert: the range mode, the end of the range and the destination
    // grid are recorded first, then ask_from_step adds the source and the target step and raises
    // the request.
    q.button(copy_zone, edit, copy_or_insert(copy_zone, "CopyTo"), [p] {
        index_grid_tostep_or_not = to_step_editing_mode[p];
        from_gridstep_to = index_StepTo[p];
        destination_grid_for_copy = index_Grid_copyto[p][0];
        ask_from_step(index_for_copy_grid, p);
    });
    // the copy-to step is the count of steps
    q.button(insert_zone, edit, copy_or_insert(insert_zone, "Insert"),
             [p] { ask_from_step(index_for_insert_grid, p); });
    // The target grid is typed as 1..NB_GRIDS - 1 and kept as an index from 0. Only the target
    // changes here; the copy starts with the CopyTo key.
    q.button(
        copyto_grid_zone, edit,
        [&](ControlState s) {
            gfx::rect_outline(x, y + 95, 30, 15,
                              edit && s.over ? CouleurLigne : CouleurLigne.WithAlpha(0.3f));
            print_int(petitpetitchiffre, index_Grid_copyto[p][0] + 1, x + 5, y + 105);
        },
        [p] { take_typed_index(index_Grid_copyto[p][0], 0, NB_GRIDS - 2); });
    // Shared by copy and insert through ask_from_step: a typed 1..1023 is kept as index 0..1022.
    q.button(
        copyto_step_zone, edit,
        [&](ControlState s) {
            gfx::rect_outline(x + 45, y + 95, 40, 15,
                              edit && s.over ? CouleurLigne : CouleurLigne.WithAlpha(0.3f));
            print_int(petitpetitchiffre, index_Grid_copyto[p][1] + 1, x + 50, y + 105);
        },
        [p] { take_typed_index(index_Grid_copyto[p][1], 0, LAST_EDITED_STEP); });
}

// Player 1's "Speed is CueList", and the snap fader.
void speed_and_snap_controls(const Panel& q, int p) {
    const int x = q.x, y = q.y;
    const bool edit = index_enable_edit_Grider;
    // Only player 1's block has this control, and the space stays empty in the others. It works
    // outside edit mode, unlike the snap fader below it.
    if (p == 0)
        q.button(
            cuelist_speed_zone, true,
            [&](ControlState) {
                gfx::rect_fill(x, y + 115, 105, 15,
                               CouleurFader.WithAlpha(index_link_speed_crossfade_to_gpl1 ? 1.0f : 0.0f));
                gfx::rect_outline(x, y + 115, 105, 15, CouleurLigne.WithAlpha(0.5f));
                petitchiffre.Print("Speed is CueList", x + 2, y + 125);
                learn_hover(cuelist_speed_zone, x, y, MIDI_GRIDPLAYER1_SPEED_IS_CUELIST,
                            "Speed is CueList GPl.1");
            },
            [] {
                if (!learned(MIDI_GRIDPLAYER1_SPEED_IS_CUELIST)) toggle_gridplayer1_speed_follows_cue_list();
            });
    // Edit mode is required both for choosing the fader and for taking the snapshot, as one press
    // handler does both.
    q.button(
        snap_zone, edit,
        [&](ControlState s) {
            gfx::rect_outline(x, y + 135, 105, 15,
                              edit && s.over ? CouleurLigne : CouleurLigne.WithAlpha(0.5f));
            petitchiffre.Print("Snap Fader", x + 7, y + 145);
            print_int(neuromoyen, GplSnapFader[p] + 1, x + 80, y + 146);
        },
        [p] { snap_clicked(p); });
}

void divers_pass(const Panel& q, int p) {
    range_controls(q, p);
    copy_controls(q, p);
    speed_and_snap_controls(q, p);
}

// Paints in layers: the lattice, the current step's levels with small marks for the neighbouring
// steps, then the outlines of the draw presets that act on this player.
void paint_matrix(int x, int y, int p) {
    const int cols = columns(), nrows = rows(), cell = size_grille;
    const int g = grid_of(p), s = step_of(p);
    const Rgba lattice = CouleurLigne.WithAlpha(0.5f);
    // One line more than there are columns, and likewise for rows, so that the right and bottom
    // edges are closed.
    for (int i = 0; i <= cols; i++) gfx::line(x + cell * i, y, x + cell * i, y + cell * nrows, lattice);
    for (int j = 0; j <= nrows; j++) gfx::line(x, y + cell * j, x + cell * cols, y + cell * j, lattice);
    const unsigned char* now = grid_levels[g][s];
    // Step 0 has no step before it; the null pointer drops the mark and avoids reading index -1.
    const unsigned char* before = s > 0 ? grid_levels[g][s - 1] : nullptr;
    // The grid and step held for the player in grid_in_preset. Both are checked before the table
    // is indexed, and a pair out of range leaves next null, so no mark is drawn for it.
    int ng = grid_in_preset[p][0], ns = grid_in_preset[p][1];
    const unsigned char* next =
        ng >= 0 && ng < NB_GRIDS && ns >= 0 && ns < NB_GRID_STEPS ? grid_levels[ng][ns] : nullptr;
    for (int m = 0; m < nrows; m++)
        for (int k = 0; k < cols; k++) {
            // Must number the cells exactly as matrix_element does, or a press would write another
            // cell than the one seen.
            const int e = cols * m + k;
            if (e > LAST_ELEMENT) continue;
            const float cx = x + cell * k, cy = y + cell * m;
            // Full level has its own colour. Lower ones are green with three times their share as
            // opacity, so that faint levels can be seen: 40 gives 120 / 255, about 0.47, and from
            // 85 (85 * 3 = 255) the green is opaque.
            if (now[e] == 255)
                gfx::rect_fill(cx, cy, cell, cell, CouleurFader);
            else if (now[e] != 0)
                gfx::rect_fill(cx, cy, cell, cell,
                               CouleurGreen.WithAlpha(now[e] >= 85 ? 1.0f : now[e] * 3 / 255.0f));
            // A 5-pixel mark in the top left corner tells that the element was lit in the step
            // before; the one starting 10 pixels further right tells that it is lit in the step
            // read through grid_in_preset.
            if (before && before[e] != 0) gfx::rect_fill(cx, cy, 5, 5, CouleurSurvol);
            if (next && next[e] != 0) gfx::rect_fill(cx + 10, cy, 5, 5, CouleurLigne);
        }
    for (int d = 0; d < NB_DRAW_PRESETS; d++) {
        // draw_get_gpl counts players from 1, hence p + 1.
        if (draw_brush_type[d] != 1 || draw_get_gpl[d] != p + 1) continue;
        // The offset counts from 1 as well: 14 is element 13, which with 12 columns is column 1 of
        // row 1, both counted from 0.
        const int e = draw_offset_gpl[d] - 1;
        // Checked against the shown cells as well as the elements, since a small matrix holds
        // fewer than 512 and the outline would fall outside it.
        if (e < 0 || e > LAST_ELEMENT || e >= cols * nrows) continue;
        const float cx = x + cell * (e % cols), cy = y + cell * (e / cols);
        gfx::rect_outline(cx, cy, cell, cell, CouleurLevel, 0, 2);
        print_int(minichiffre, d + 1, cx, cy + 7);
    }
}

// The hovered element's channel and level, and where the wheel edits (set when painting).
void matrix_hover(int x, int y, int p) {
    // Without the focus nothing is painted and the editing position keeps its former value, so a
    // pointer over a window in front does not move it.
    if (!window_has_focus(WINDOW_GRIDS)) return;
    const int e = matrix_element(x, y);
    position_grid_editing = e;
    // With a first channel of 101, element 27 stands for channel 128.
    temoin_over_grid_channel = e + grider_begin_channel_is;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    gfx::rect_fill(mx - 5, my - 25, 40, 25, CouleurFond.WithAlpha(0.4f), 5);
    print_int(petitchiffre, temoin_over_grid_channel, mx, my - 15);
    // The level of the hovered element itself: element e plays channel e + B.
    const unsigned char level = grid_levels[grid_of(p)][step_of(p)][e <= LAST_ELEMENT ? e : 0];
    if (e <= LAST_ELEMENT && level != 0) {
        char text[48];
        // With dmx_view at 0 the level is shown as a percentage cut to a whole number: 128 / 2.55
        // gives 50. Otherwise the raw 0..255 value is printed.
        std::snprintf(text, sizeof text, "OverChan: %d Level: %d", temoin_over_grid_channel,
                      dmx_view == 0 ? (int)(level / 2.55) : level);
        neuromoyen.Print(text, mx + 10, my - 5);
    }
}

// The matrix: a press in edit mode writes the element under it.
void matrix_pass(const Panel& q, int p) {
    // Painting and hovering work outside edit mode; only the press depends on it.
    q.button(
        matrix_box(), index_enable_edit_Grider,
        [&](ControlState s) {
            paint_matrix(q.x, q.y, p);
            if (s.over) matrix_hover(q.x, q.y, p);
        },
        [&] {
            // The element is worked out from the pointer at the press, not taken from the position
            // left by the last painting.
            const int e = matrix_element(q.x, q.y);
            // A press on a cell past the last element writes nothing, but the typed entry is
            // emptied in both cases.
            if (e <= LAST_ELEMENT) gridplayer_write_cell(p, e);
            reset_numeric_entry();
        });
}

// Divides the window's width by one thumbnail plus its 20-pixel gap, then lowers the larger
// counts. For a width of 1000 and 12 columns of 5 pixels, 1000 / 80 gives 12, lowered to 11. The
// gap also keeps the divisor above zero.
int shown_thumbnails(int cols) {
    int n = largeurGrider / (cols * size_preview_case + 20);
    if (n == 10) return 8;
    if (n >= 11 && n <= 17) return n - 1;
    if (n >= 18) return n - 2;
    return n;
}

// The thumbnails of the viewed grid's steps from the viewed one.
void paint_thumbnails(int x, int y) {
    // The viewed grid is independent of the grids selected in the players, and it is checked here
    // because it indexes the tables directly.
    const int g = grid_selected_for_view;
    if (g < 0 || g >= NB_GRIDS) return;
    const int cols = columns(), nrows = rows(), c5 = size_preview_case;
    const int n = shown_thumbnails(cols);
    const Rgba lattice = CouleurLigne.WithAlpha(0.5f);
    for (int s = 0; s < n; s++) {
        const int t = grid_step_view + s;
        // The steps grow with s, so once one passes LAST_EDITED_STEP the row can end: those after
        // it would be further out still.
        if (t < 0 || t > LAST_EDITED_STEP) break;
        // A 20-pixel margin, then one thumbnail and its gap for each step before: with 12 columns
        // of 5 pixels, the third (s = 2) starts at 20 + 2 * 80 = 180.
        const int x0 = x + 20 + s * (cols * c5 + 20), y0 = y + 40;
        for (int i = 0; i <= cols; i++) gfx::line(x0 + c5 * i, y0, x0 + c5 * i, y0 + c5 * nrows, lattice);
        for (int j = 0; j <= nrows; j++) gfx::line(x0, y0 + c5 * j, x0 + c5 * cols, y0 + c5 * j, lattice);
        const unsigned char* levels = grid_levels[g][t];
        for (int r = 0; r < nrows; r++)
            for (int c = 0; c < cols; c++) {
                const int e = cols * r + c;
                if (e > LAST_ELEMENT || levels[e] == 0) continue;
                // Two colours only, for full and not full; unlike the matrix, the thumbnails do
                // not show how strong a level is.
                gfx::rect_fill(x0 + c5 * c, y0 + c5 * r, c5, c5,
                               levels[e] == 255 ? CouleurFader : CouleurGreen);
            }
        // The timing texts are indexed by the place in the row, not by the step, so they must have
        // been written for the same grid_step_view. Places beyond the text arrays are drawn
        // without them.
        const bool texts = s < NB_GRID_STEP_TEXTS;
        if (texts && (grid_times[g][t][0] > 0 || grid_times[g][t][2] > 0))
            print(minichiffrerouge, string_grid_view_timing_global_delays[s],
                  sizeof string_grid_view_timing_global_delays[s], x0, y + 38);
        // The thumbnail ends at y + 40 + its height, so this baseline is 20 pixels below it. The
        // step number, the stop-play mark and the macros are all placed from it.
        const int yb = y + nrows * c5 + 60;
        print_int(neuromoyen, t + 1, x0, yb);
        gfx::rect_fill(x0 + 40, yb - 10, 30, 10, CouleurBlind.WithAlpha(grid_stoplay[g][t] ? 1.0f : 0.0f));
        gfx::rect_outline(x0 + 40, yb - 10, 30, 10, CouleurLigne.WithAlpha(0.5f));
        if (texts)
            print(minichiffre, string_grid_view_timing_global[s], sizeof string_grid_view_timing_global[s],
                  x0, yb + 10);
        minichiffregris.Print("Goto", x0, yb + 20);
        // The first of the pair is the target grid and the second the target step, as in the macro
        // boxes of commands_pass.
        print_int(minichiffregris, shown_macro(grid_goto[g][t][0]), x0 + 20, yb + 20);
        print_int(minichiffregris, shown_macro(grid_goto[g][t][1]), x0 + 40, yb + 20);
        minichiffregris.Print("Seek", x0, yb + 30);
        print_int(minichiffregris, shown_macro(grid_seekpos[g][t]), x0 + 40, yb + 30);
    }
}

// The global viewer: the viewed grid and step (typed), the step back and on, and the thumbnails.
void viewer_pass(const Panel& q) {
    const int x = q.x, y = q.y;
    q.draw([&] {
        gfx::line(x, y, x + largeurGrider, y, CouleurLigne);
        neuromoyen.Print("Grid", x, y + 23);
    });
    // The value is a reference to the global, so the same action writes either the viewed grid or
    // the viewed step.
    struct Typed {
        const ControlBox& zone;
        int& value;
        int last;
    };
    // last is the highest number that may be typed, not an index: for the step it is 1023, stored
    // as 1022, which matches LAST_EDITED_STEP.
    const Typed typed[] = {{view_grid_zone, grid_selected_for_view, NB_GRIDS - 1},
                           {view_step_zone, grid_step_view, NB_GRID_STEPS - 1}};
    for (const Typed& t : typed) {
        const auto look = [&](ControlState s) {
            // The addresses are compared to find out which of the two turns this is. That works
            // because t.zone refers to the constant itself and not to a copy.
            if (&t.zone == &view_step_zone) neuromoyen.Print("Step", x + 110, y + 23);
            field(x + t.zone.x, y + 10, 50, 20, 5, s.over);
            print_int(neuromoyen, t.value + 1, x + t.zone.x + 10, y + 23);
        };
        q.button(t.zone, true, look, [&] {
            // Read before the test that something was typed, but used only when that test passes.
            const int v = typed_entry_int();
            if (typed_entry_is_present() && v >= 1 && v <= t.last) { // else the entry stays
                t.value = v - 1;
                reset_numeric_entry();
            }
        });
    }
    // Serves only to draw the two keys as pressed; the stepping itself is done by the press
    // action.
    const bool held = mouse_button == 1 && window_has_focus(WINDOW_GRIDS);
    q.button(
        view_minus_zone, true, [&](ControlState s) { previous_button_view(x + 220, y + 10, held && s.over); },
        [] {
            if (grid_step_view > 0) grid_step_view--;
        });
    q.button(
        view_plus_zone, true, [&](ControlState s) { next_button_view(x + 250, y + 10, held && s.over); },
        [] {
            if (grid_step_view < LAST_EDITED_STEP) grid_step_view++;
        });
    q.draw([&] { paint_thumbnails(x, y); });
}

// A player's block: call box, the parts it shares with the sequence window, editing box, matrix.
void player_block_pass(const Panel& q, int p) {
    q.draw([&] {
        gfx::line(q.x + 10, q.y - 10, q.x + largeurGrider, q.y - 10, CouleurLigne);
        neuromoyen.Print("GridPlayer", q.x + 500, q.y + 15);
        print_int(neuro, p + 1, q.x + 578, q.y + 17);
    });
    call_box_pass(q, p);
    // The offsets go in pairs, x then y: step box, play keys, commands box. The sequence window
    // gives its own, which is why these parts do not know their place in the block.
    grid_player_pass(q, p, {STEP_BOX_DX, 0, PLAY_DX, 0, COMMANDS_DX, COMMANDS_DY});
    // panel_part moves the origin, so the editing box and the matrix need no block offsets in
    // their own coordinates.
    divers_pass(panel_part(q, DIVERS_DX, DIVERS_DY), p);
    matrix_pass(panel_part(q, MATRIX_DX, MATRIX_DY), p);
}

// The k-th shown player's block origin, from the window origin.
int block_y(int k) { return hauteurGlobalGridviewer + 50 + k * block_height(); }

// A typed value stored when it lies in first..last, with the window's height after.
struct Setting {
    const char* label;
    int label_x;
    const ControlBox& zone;
    int w;
    // A reference to the global setting, which is both shown and written through it. The bounds
    // that follow are included and apply to the number as typed, with no shift by one.
    int& value;
    int first, last;
};

// The header: the first channel, columns and rows (typed, in edit mode), edit, the players
// shown and the global view.
void header_pass(const Panel& q) {
    const int x = q.x, y = q.y;
    q.draw([&] {
        neuro.Print("Grid", x + 90, y + 15);
        neuro.Print("Players", x + 90, y + 35);
    });
    const bool edit = index_enable_edit_Grider;
    // The limits for columns and rows repeat those of columns() and rows(). Widening one side
    // alone would let a number be typed that the matrix then clamps.
    const Setting settings[] = {
        {"Beg.Chan.", 180, begin_channel_zone, 40, grider_begin_channel_is, 1, LAST_CHANNEL - 1},
        {"Col.:", 290, columns_zone, 30, grider_nb_col, 1, 24},
        {"Rows:", 347, rows_zone, 30, grider_nb_row, 1, 24}};
    for (const Setting& s : settings) {
        const auto look = [&](ControlState st) {
            petitchiffre.Print(s.label, x + s.label_x, y + 30);
            field(x + s.zone.x, y + 15, s.w, 20, 4, edit && st.over);
            print_int(petitchiffre, s.value, x + s.zone.x + 5, y + 30);
        };
        q.button(s.zone, edit, look, [&] {
            // A number out of range is dropped and the entry emptied, so it cannot be taken by the
            // next control pressed.
            const int v = take_typed();
            if (v >= s.first && v <= s.last) s.value = v;
            // The number of rows changes the height the blocks need, so the window's height is
            // worked out again after each press, even a refused one.
            refresh_hauteur_fenetre_grider();
        });
    }
    q.button(
        edit_zone, true,
        [&](ControlState) {
            if (edit) gfx::rect_fill(x + 430, y + 15, 50, 20, CouleurFader, 7.5f);
            gfx::rect_outline(x + 430, y + 15, 50, 20, CouleurLigne, 7.5f);
            petitchiffre.Print("edit", x + 440, y + 27);
            petitchiffre.Print("GridPlayers", x + 535, y + 13);
        },
        [] {
            // Leaving edit mode also ends every player's step range mode. Otherwise it would still
            // be on at the next edit, and a CopyTo or Clear would act on a whole range. The typed
            // range ends are kept.
            index_enable_edit_Grider = !index_enable_edit_Grider;
            if (!index_enable_edit_Grider)
                for (bool& range : to_step_editing_mode) range = false;
        });
    // Only the players in use get a toggle, the same bound as the loop that draws the blocks.
    for (int p = 0; p < players_in_use(); p++) {
        const ControlBox z = view_toggle(p);
        const auto look = [&](ControlState) {
            if (index_show_grid_player[p]) gfx::rect_fill(x + z.x, y + 20, 10, 10, CouleurFader);
            gfx::rect_outline(x + z.x, y + 20, 10, 10, CouleurLigne.WithAlpha(0.7f));
            learn_hover_p(z, x, y, MIDI_GRIDPLAYER1_VIEW + p, "View GridPlayer %d", p, 2);
        };
        q.button(z, true, look, [p] {
            if (learned(MIDI_GRIDPLAYER1_VIEW + p)) return;
            // Showing or hiding a block changes how many are stacked, hence the new height right
            // after.
            index_show_grid_player[p] = !index_show_grid_player[p];
            refresh_hauteur_fenetre_grider();
        });
    }
    q.button(
        global_view_zone, true,
        [&](ControlState) {
            petitchiffre.Print("View", x + 495, y + 13);
            gfx::rect_fill(x + 495, y + 20, 40, 10,
                           CouleurFader.WithAlpha(show_global_view_grider ? 1.0f : 0.0f));
            gfx::rect_outline(x + 495, y + 20, 40, 10, CouleurLigne);
        },
        [] {
            show_global_view_grider = !show_global_view_grider;
            refresh_hauteur_fenetre_grider();
        });
}

// ---- the parts a grid player shows in both windows ----

// A typed step, or with Store, Modify, Report or Clear in edit mode the matching operation.
void step_field_clicked(int p) {
    // The order of the tests matters. A typed number with no Time, Clear or Dock calls a step and
    // is the one action allowed outside edit mode. Then come Dock, Modify, Report and Clear, and
    // the first that applies takes the press.
    if (learned(MIDI_GRIDPLAYER1_CALL_STEP + p)) return;
    const bool typed = typed_entry_is_present(), edit = index_enable_edit_Grider;
    if (typed && !index_affect_time && !index_main_clear && !index_do_dock) {
        // Typing 12 selects step index 11. A number out of range changes nothing but still empties
        // the entry.
        const int s = take_typed();
        if (s >= 1 && s <= NB_GRID_STEPS - 1) {
            index_grider_step_is[p] = s - 1;
            const int g = grid_of(p);
            // In SeekStep mode the called step also brings its own seek position. A stored
            // position of 0 or less leaves the player's current one alone.
            if (grider_seekto_mode[p] && grid_seekpos[g][s - 1] > 0)
                index_grider_seek_pos[p] = grid_seekpos[g][s - 1];
        }
    } else if (typed && index_do_dock && edit) {
        gridplayer_store_memory(p);
    } else if (!typed && index_do_dock && edit) {
        // Dock with nothing typed stores into the step; with Time on it writes the time instead.
        // Both flags are lowered afterwards, so one request serves one press.
        if (!index_affect_time)
            gridplayer_store_stage(p);
        else
            gridplayer_write_time(p);
        index_do_dock = false;
        index_affect_time = false;
    } else if (index_do_modify && edit) {
        gridplayer_modify(p);
    } else if (index_do_report && edit) {
        gridplayer_report(p);
    } else if (index_main_clear && !index_affect_time && edit) {
        // Clear only prepares the request. The range mode decides whether the current step alone
        // or the steps up to index_StepTo are put to confirmation.
        grid_to_clear = grid_of(p);
        step_grid_to_clear = step_of(p);
        if (!to_step_editing_mode[p]) {
            index_clear_a_grid_step = true;
        } else {
            index_for_grid_stepto = index_StepTo[p];
            index_clear_a_grid_serie_step = true;
        }
        index_ask_confirm = true;
    }
}

// The step box: step back and on, the step called (typed) and its x7 MIDI call.
void step_box_pass(const Panel& q, int p) {
    const int x = q.x, y = q.y;
    // Either window may hold this box, so the pressed look accepts the focus of both.
    const bool held = mouse_button == 1 && boxes_focused();
    q.button(
        step_minus_zone, true, [&](ControlState s) { previous_button_view(x, y, held && s.over); },
        [p] {
            if (!learned(MIDI_GRIDPLAYER1_STEP_MINUS + p)) gridplayer_step_minus(p);
        });
    q.button(
        step_plus_zone, true,
        [&](ControlState s) {
            // The learn outlines of both keys are drawn here, once the minus key has already been
            // painted, so neither is covered by a key's picture.
            next_button_view(x + 60, y, held && s.over);
            learn_hover_p(step_minus_zone, x, y, MIDI_GRIDPLAYER1_STEP_MINUS + p, "StepMinus in GridPl.%d",
                          p);
            learn_hover_p(step_plus_zone, x, y, MIDI_GRIDPLAYER1_STEP_PLUS + p, "StepPlus in GridPl.%d", p);
        },
        [p] {
            if (!learned(MIDI_GRIDPLAYER1_STEP_PLUS + p)) gridplayer_step_plus(p);
        });
    q.button(
        step_field_zone, true,
        [&](ControlState s) {
            gfx::rect_outline(x + 22, y - 5, 35, 30, s.over ? CouleurLigne : CouleurLigne.WithAlpha(0.4f), 4);
            print_int(petitchiffre, step_of(p) + 1, x + 27, y + 14);
            learn_hover_p(step_field_zone, x, y, MIDI_GRIDPLAYER1_CALL_STEP + p, "CallStep x1 GridPl.%d", p);
        },
        [p] { step_field_clicked(p); });
    // This box is there to be assigned: outside learn a press does nothing, and the result of
    // learned() is not needed. The number beside it is the value the MIDI call has built up for
    // the player.
    q.button(
        step_x7_zone, true,
        [&](ControlState) {
            gfx::rect_outline(x + 60, y - 6, 20, 5, CouleurLigne, 1);
            print_int(minichiffre, grid_midi_multiple_for_step_call[p], x + 82, y);
            learn_hover_p(step_x7_zone, x, y, MIDI_GRIDPLAYER1_CALL_STEP_X7 + p, "CallStep x7 GridPl.%d", p);
        },
        [p] { learned(MIDI_GRIDPLAYER1_CALL_STEP_X7 + p); });
}

// The play keys: play, seek to the seek position, auto-stop.
void play_keys_pass(const Panel& q, int p) {
    const int x = q.x, y = q.y;
    const bool held = mouse_button == 1 && boxes_focused();
    q.button(
        play_zone, true, [&](ControlState) { play_button_view(x + 10, y, grider_is_playing[p]); },
        [p] {
            if (learned(MIDI_GRIDPLAYER1_PLAY + p)) return;
            grider_is_playing[p] = !grider_is_playing[p];
            // Marked only on starting, not on stopping. paint_levels adds the step's delays to
            // this time to know whether they are still running, so an old value would make them
            // look finished.
            if (grider_is_playing[p]) grid_crossfade_start_time[p] = actual_time;
        });
    q.button(
        seek_zone, true,
        [&](ControlState s) {
            seek_button_view(x + 40, y, held && s.over);
            print_int(minichiffre, index_grider_seek_pos[p] + 1, x + 65, y);
        },
        [p] {
            if (!learned(MIDI_GRIDPLAYER1_SEEK + p)) gridplayer_seek(p);
        });
    q.button(
        autostop_zone, true, [&](ControlState) { playstop_button_view(x + 70, y, grider_autostopmode[p]); },
        [p] {
            if (!learned(MIDI_GRIDPLAYER1_AUTOSTOP + p)) grider_autostopmode[p] = !grider_autostopmode[p];
        });
    // The labels of the three keys are handled together after the keys themselves, and only when
    // one of the two windows has the focus.
    q.draw([&] {
        if (!boxes_focused()) return;
        struct Key {
            const ControlBox& zone;
            int id;
            const char* label;
        };
        const Key keys[] = {{play_zone, MIDI_GRIDPLAYER1_PLAY, "Play GridPl.%d"},
                            {seek_zone, MIDI_GRIDPLAYER1_SEEK, "Seek GridPl.%d"},
                            {autostop_zone, MIDI_GRIDPLAYER1_AUTOSTOP, "AutoStop GridPl.%d"}};
        // The table holds player 1's ids; adding p gives the id for this player.
        for (const Key& k : keys) {
            if (!q.over(k.zone)) continue;
            char label[48];
            std::snprintf(label, sizeof label, k.label, p + 1);
            show_type_midi(k.id + p, label); // shown with or without learn
        }
    });
}

// The crossfade's in and out bars and times.
void paint_levels(int x, int y, int p) {
    const bool playing = grider_is_playing[p];
    const int now = painted_tick_count();
    // Clamped before the division by 4 below, so that the bar fits its 63-pixel frame: 255 / 4 is
    // 63 and 128 / 4 is 32.
    const int x1 = grid_niveauX1[p] < 0 ? 0 : grid_niveauX1[p] > 255 ? 255 : grid_niveauX1[p];
    const int x2 = grid_niveauX2[p] < 0 ? 0 : grid_niveauX2[p] > 255 ? 255 : grid_niveauX2[p];
    gfx::rect_fill(x, y - 5, x1 / 4, 10, CouleurNiveau.WithAlpha(0.7f));
    // Blinks over the whole bar while the out delay runs: started at tick 5000 with a delay of
    // 2000, it stops blinking at 7000. The in bar does the same with its own delay.
    if (playing && now < grid_crossfade_start_time[p] + grid_delay_out[p])
        gfx::rect_fill(x, y - 5, 63, 10, CouleurBlind.WithAlpha(alpha_blinker));
    gfx::rect_outline(x, y - 5, 63, 10, CouleurLigne);
    gfx::rect_fill(x, y + 10, x2 / 4, 10, CouleurSurvol);
    if (playing && now < grid_crossfade_start_time[p] + grid_delay_in[p])
        gfx::rect_fill(x, y + 10, 63, 10, CouleurBlind.WithAlpha(alpha_blinker));
    gfx::rect_outline(x, y + 10, 63, 10, CouleurLigne);
    print(petitpetitchiffre, string_time_in_grider[p], sizeof string_time_in_grider[p], x + 70, y + 1);
    print(petitpetitchiffrerouge, string_time_in_grider_next_step[p],
          sizeof string_time_in_grider_next_step[p], x + 70, y + 12);
    print(petitpetitchiffrerouge, string_next_step_to[p], sizeof string_next_step_to[p], x + 70, y + 25);
}

// The speed bar: a press (not a slave) drags it, the pointer kept on the bar; in learn it takes
// the MIDI assignment instead.
void speed_bar_pass(const Panel& q, int p) {
    const int x = q.x, y = q.y;
    // One pixel stands for one unit of speed, so the clamped value is also the handle's place on
    // the 127-pixel bar.
    const int speed = grid_crossfade_speed[p] < 0     ? 0
                      : grid_crossfade_speed[p] > 127 ? 127
                                                      : grid_crossfade_speed[p];
    q.draw([&] {
        gfx::rect_outline(x, y + 30, 127, 10, CouleurLigne);
        // The handle is 10 pixels wide and centred on the speed, so it sticks out by 5 at either
        // end; the press box is wider than the bar for that reason.
        gfx::rect_fill(x + speed - 5, y + 30, 10, 10, CouleurFader, 2);
        gfx::line(x + 64, y + 25, x + 64, y + 45, CouleurLigne);
        print_int(minichiffre, speed, x + 130, y + 35);
        if (midi_learn_armed() && q.over(speed_bar)) {
            char label[48];
            std::snprintf(label, sizeof label, "Speed GridPl.%d", p + 1);
            gfx::rect_outline(x, y + 30, 127, 10, CouleurBlind);
            show_type_midi(MIDI_GRIDPLAYER1_SPEED + p, label);
        }
    });
    // Handled by hand, not by q.button, because a drag has to act again at every tick while the
    // button is down. A slave player refuses the press before learn is looked at, so its speed
    // cannot be assigned here either.
    if (!q.clicking() || !fresh_click() || grid_player_slave[p] || !q.over(speed_bar)) return;
    // The click is taken here so that one press makes one assignment; left untaken, it would
    // assign again at the next tick.
    if (learned(MIDI_GRIDPLAYER1_SPEED + p)) {
        take_click();
        return;
    }
    // a drag: the click stays held and the bar follows the pointer every tick
    window_set_mouse_range(x - 5, y + 30, x + 132, y + 40);
    // The box reaches from -5 to 132 around the bar, so offsets beyond the scale are brought back
    // to 0..127.
    int v = ui_mouse_x() - x;
    v = v < 0 ? 0 : v > 127 ? 127 : v;
    // When player 1 follows the cue list, the pointer's place is ignored: the crossfade speed,
    // clamped, replaces it, and the MIDI value is set to match without feedback.
    if (p == 0 && index_link_speed_crossfade_to_gpl1) {
        v = crossfade_speed < 0 ? 0 : crossfade_speed > 127 ? 127 : crossfade_speed;
        set_midi_value_with_feedback(MIDI_GRIDPLAYER1_SPEED, v, Feedback::none);
    }
    grid_crossfade_speed[p] = v;
    // Comes after the new speed is stored, so that the crossfade is prepared with it and not with
    // the former one.
    gridder_prepare_cross(p, grid_of(p), step_of(p));
}

// The commands box: levels, speed, slave, the step macros' modes and, in edit mode, the current
// step's macros and its stop-play.
void commands_pass(const Panel& q, int p) {
    const int x = q.x, y = q.y;
    q.draw([&] { paint_levels(x, y, p); });
    speed_bar_pass(q, p);
    q.button(
        slave_zone, true,
        [&](ControlState) {
            gfx::rect_fill(x + 150, y + 25, 40, 15,
                           CouleurFader.WithAlpha(grid_player_slave[p] ? 1.0f : 0.0f));
            gfx::rect_outline(x + 150, y + 25, 40, 15, CouleurLigne);
            petitpetitchiffre.Print("Slave", x + 155, y + 35);
            learn_hover_p(slave_zone, x, y, MIDI_GRIDPLAYER1_SLAVE + p, "Slave in GridPl.%d", p);
            // The frame and titles of the step macros are painted with the Slave key because they
            // must lie under the mode squares and macro boxes that follow.
            gfx::rect_fill(x + 15, y + 50, 180, 100, CouleurLigne.WithAlpha(0.1f), 5);
            petitpetitchiffre.Print("Step Macros", x + 20, y + 60);
            petitpetitchiffre.Print("Grid", x + 110, y + 60);
            petitpetitchiffre.Print("Step", x + 155, y + 60);
        },
        [p] {
            if (!learned(MIDI_GRIDPLAYER1_SLAVE + p)) grid_player_slave[p] = !grid_player_slave[p];
        });
    for (int i = 0; i < 4; i++) {
        const auto look = [&](ControlState) {
            gfx::rect_fill(x, y + 70 + 20 * i, 10, 10, CouleurBlind.WithAlpha(*mode_flag(i, p) ? 1.0f : 0.0f),
                           0.2f);
            gfx::rect_outline(x, y + 70 + 20 * i, 10, 10, CouleurLigne, 0.2f);
            petitpetitchiffre.Print(mode_names[i], x + 20, y + 80 + 20 * i);
            // The ids are laid out as four modes of four players each: SeekStep (i = 2) for the
            // second player (p = 1) is the first id + 4 * 2 + 1 = 9. The same sum is used for the
            // press, and it requires these ids to stay consecutive.
            learn_hover_p(mode_zone(i), x, y, MIDI_GRIDPLAYER1_GOTO_MODE + 4 * i + p, mode_learn[i], p, 2);
        };
        q.button(mode_zone(i), true, look, [i, p] {
            if (!learned(MIDI_GRIDPLAYER1_GOTO_MODE + 4 * i + p)) *mode_flag(i, p) = !*mode_flag(i, p);
        });
    }
    // Read once for all the macro boxes below, so that they describe the same grid and step.
    const int g = grid_of(p), s = step_of(p);
    const bool edit = index_enable_edit_Grider;
    struct Macro {
        const ControlBox& zone;
        GridMacroField field;
        int value, text_x, text_y;
    };
    // Each row ties a box to the field it writes and the number it shows. The count is a quantity
    // and not an index, so it is shown as it is, with a negative one as 0, while shown_macro adds
    // one to the others.
    const Macro macros[] = {
        {goto_grid_zone, GRID_MACRO_GOTO_GRID, shown_macro(grid_goto[g][s][0]), 110, 80},
        {goto_step_zone, GRID_MACRO_GOTO_STEP, shown_macro(grid_goto[g][s][1]), 155, 80},
        {count_zone, GRID_MACRO_COUNT, grid_count[g][s] < 0 ? 0 : grid_count[g][s], 155, 100},
        {seekstep_zone, GRID_MACRO_SEEKSTEP, shown_macro(grid_seekpos[g][s]), 155, 120}};
    for (const Macro& m : macros) {
        const auto look = [&](ControlState st) {
            const ControlBox& z = m.zone;
            gfx::rect_outline(x + z.x, y + z.y, z.w, 15,
                              edit && st.over ? CouleurLigne : CouleurLigne.WithAlpha(0.3f), 0.5f);
            print_int(petitpetitchiffre, m.value, x + m.text_x, y + m.text_y);
        };
        // Only the field is passed on, not the shown number, which has been shifted for display.
        q.button(m.zone, edit, look, [&] { gridplayer_write_macro(p, m.field); });
    }
    q.button(
        stoplay_zone, edit,
        [&](ControlState st) {
            // This text belongs to the Count line above, at the height of that mode's name, though
            // it is painted with the StopPlay box.
            print(petitpetitchiffre, string_grid_count[p], sizeof string_grid_count[p], x + 55, y + 100);
            if (grid_stoplay[g][s]) gfx::rect_fill(x + 100, y + 130, 90, 15, CouleurBlind, 0.5f);
            gfx::rect_outline(x + 100, y + 130, 90, 15,
                              edit && st.over ? CouleurLigne : CouleurLigne.WithAlpha(0.3f), 0.5f);
        },
        [p] { gridplayer_toggle_stoplay(p); });
}

} // namespace

// Entry point for both windows: each gives its own offsets for the three parts, counted from the
// panel it passes. A player number out of range draws nothing and takes no press.
void grid_player_pass(const Panel& p, int player, const GridPlayerPlaces& at) {
    if (!player_ok(player)) return;
    step_box_pass(panel_part(p, at.step_dx, at.step_dy), player);
    play_keys_pass(panel_part(p, at.play_dx, at.play_dy), player);
    commands_pass(panel_part(p, at.commands_dx, at.commands_dy), player);
}

// Goes from back to front and top to bottom: frame, header, viewer, then the blocks. The header
// comes first because its toggles decide, within the same pass, whether the viewer and which
// blocks follow.
void grid_window_pass(Panel& p) {
    const ControlBox frame{0, 0, largeurGrider, hauteurGrider};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, epaisseur_ligne_fader);
    header_pass(p);
    // Written in the clicking pass only; painting just reads it. It stands before the blocks
    // because block_y adds it to their origin, and after the header so that a press on the view
    // key counts at once.
    if (p.clicking()) // the viewer's height as the window's height reads it
        hauteurGlobalGridviewer = show_global_view_grider ? grider_nb_row * size_preview_case + 100 : 0;
    if (show_global_view_grider) viewer_pass(panel_part(p, 0, VIEWER_DY));
    // Counts the shown blocks, not the players: with players 1 and 3 shown they take places 0 and
    // 1, leaving no gap for player 2.
    int k = 0;
    for (int pl = 0; pl < players_in_use(); pl++)
        if (index_show_grid_player[pl]) player_block_pass(panel_part(p, 0, block_y(k++)), pl);
}
