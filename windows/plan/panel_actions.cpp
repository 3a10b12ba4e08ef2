// The actions the plan's side panels share with their MIDI controls, and the rows of the MIDI
// dispatch for those controls. Fast input tick (clicks) and MIDI thread, under the plan lock.
#include <algorithm>
#include <cmath>

#include "windows/plan/panel_kit.h"
#include "plan/plan.h"
#include "windows/plan/plan_controls.h"
#include "core/plan_lock.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"

namespace {
using plan_panel::edited_layer;

// These follow the order of the menu bar's mode labels, where 1 is SHAPES and 2 is SYMBOLS;
// reordering the modes there means changing them here.
constexpr int MODE_SHAPES = 1, MODE_SYMBOLS = 2;
constexpr int LAST_SHAPE_KIND = NB_SHAPE_KINDS - 1;

// The finite test comes first because std::clamp would let a NaN through. An infinity also becomes
// 0, not the nearer limit.
float fraction(float f) { return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }
} // namespace

// ---- Shapes ----

void shape_list_step(int by) {
    const plan_edit_guard guard;
    int kind = shape_selected_type;
    // A kind out of range restarts from 0 before the step is applied, so -3 stepped up gives 1 and
    // stepped down gives LAST_SHAPE_KIND.
    if (kind < 0 || kind > LAST_SHAPE_KIND) kind = 0;
    kind = by > 0 ? (kind == LAST_SHAPE_KIND ? 0 : kind + 1) : (kind == 0 ? LAST_SHAPE_KIND : kind - 1);
    shape_selected_type = kind;
    // In edit mode the step is also passed to change_shape_type; otherwise only the list's choice
    // moves.
    if (index_edit_light_plot) change_shape_type(kind);
    refresh_shape_factors(kind);
}

void shape_kind_from_value(int v) {
    const plan_edit_guard guard;
    // Six consecutive values share one kind: 0 to 5 give 0, 13 gives 2, and high values stop at
    // the last kind. Unlike a step, this leaves change_shape_type and refresh_shape_factors
    // uncalled.
    shape_selected_type = std::clamp(v / 6, 0, LAST_SHAPE_KIND);
}

void shape_list_add() {
    const plan_edit_guard guard;
    add_shape_to_plot(shape_selected_type);
}

void shapes_rotate(float f) {
    const plan_edit_guard guard;
    angle_shape_selected = fraction(f);
    affect_angle_to_shapes(angle_shape_selected);
}

// ---- Symbols ----

void symbol_list_step(int by) {
    const plan_edit_guard guard;
    int& t = symbol_selected_type;
    // Both directions wrap and also bring a stray value back into the list: stepping up from a
    // negative or from max_symbol_type gives 0, stepping down from 0 or less gives
    // max_symbol_type. Stepping down from far above the library lands on its last entry, because
    // the value is cut to PLOT_LIBRARY_SIZE before 1 is taken off.
    if (by > 0)
        t = t >= max_symbol_type || t < 0 ? 0 : t + 1;
    else
        t = t <= 0 ? max_symbol_type : std::min(t, PLOT_LIBRARY_SIZE) - 1;
    if (index_edit_light_plot) change_symbol_type(edited_layer(), t);
}

void symbol_entry_from_value(int v) {
    const plan_edit_guard guard;
    // The value is the type itself, with no scaling as for shapes: 12 selects type 12.
    symbol_selected_type = std::clamp(v, 0, PLOT_LIBRARY_SIZE - 1);
}

void symbol_list_add() {
    const plan_edit_guard guard;
    add_a_symbol_to_plot(edited_layer());
}

void symbols_rotate(float f) {
    const plan_edit_guard guard;
    angle_projo_selectionne = fraction(f);
    affect_angle_to_symbols(edited_layer(), angle_projo_selectionne);
}

void symbols_delete() {
    const plan_edit_guard guard;
    delete_selected_symbols(edited_layer()); // rebuilds the legend lists and the patched channels' view
}

void toggle_send_to_mode() {
    const plan_edit_guard guard;
    index_plot_send_to_mode = !index_plot_send_to_mode;
}

// ---- Labels ----

void plot_label_kind(int k) {
    const plan_edit_guard guard;
    // Tested before anything is changed, so a bad number cannot untick the labels in solo mode.
    if (k < 0 || k >= PLOT_LABELS) return;
    // In solo mode the pressed label ends up as the one ticked, and pressing it again keeps it
    // ticked. Otherwise each press flips its own label and leaves the others alone.
    if (mode_relatif_xy_solo == 1) {
        for (bool& ticked : adjust_xy_type) ticked = false;
        adjust_xy_type[k] = true;
    } else {
        adjust_xy_type[k] = !adjust_xy_type[k];
    }
}

void plot_preset_pressed(int p) {
    const plan_edit_guard guard;
    if (p < 0 || p >= NB_RELATIVXY_PRESETS) return;
    xyrelativ_preset = p;
    if (index_main_clear) {
        // The confirmation clears xyrelativ_preset, which keeps p until it is answered.
        index_ask_clear_preset_relativ = true;
        index_ask_confirm = true;
    } else {
        // Recording is a one-shot: index_do_dock is dropped afterwards, so the next press applies
        // its preset instead of overwriting it.
        if (index_do_dock) {
            record_preset_xy_from_symbol(p);
            reset_symbols_selected(edited_layer());
            index_do_dock = false;
        } else {
            affect_preset_xy_to_symbols(p);
        }
        xyrelativ_preset = 999;
    }
    // Reached on all three paths, clear, record and apply, so the button lights and the last
    // preset is remembered even while a clear awaits its answer.
    plot_light_preset_on_click[p] = 1.0f;
    last_xyrelativ_preset = p;
}

// ---- MIDI ----

void plot_panel_midi(int id, int v) {
    // The actions called below take this guard again on the same thread, so it has to allow
    // nesting.
    const plan_edit_guard guard;
    // Labels and presets are dispatched before the mode test, so they answer in every window mode;
    // v is not used for them.
    if (id >= MIDI_PLOT_LABEL_KIND_FIRST && id < MIDI_PLOT_LABEL_KIND_FIRST + PLOT_LABELS) {
        plot_label_kind(id - MIDI_PLOT_LABEL_KIND_FIRST);
        return;
    }
    if (id >= MIDI_PLOT_PRESET_FIRST && id <= MIDI_PLOT_PRESET_LAST) {
        plot_preset_pressed(id - MIDI_PLOT_PRESET_FIRST);
        return;
    }
    const int mode = index_menus_lighting_plot;
    // The remaining controls are shared by the two panels, and the mode decides which one they act
    // on. In the other modes they do nothing.
    if (mode != MODE_SHAPES && mode != MODE_SYMBOLS) return;
    const bool shapes = mode == MODE_SHAPES;
    switch (id) {
    case MIDI_PLOT_LIST_UP: shapes ? shape_list_step(1) : symbol_list_step(1); break;
    case MIDI_PLOT_LIST_DOWN: shapes ? shape_list_step(-1) : symbol_list_step(-1); break;
    case MIDI_PLOT_LIST_CC: shapes ? shape_kind_from_value(v) : symbol_entry_from_value(v); break;
    case MIDI_PLOT_ADD: shapes ? shape_list_add() : symbol_list_add(); break;
    // The float divisor matters: an integer division would give 0 for everything below 127. Here
    // 64 gives about 0.504 and 127 gives 1.
    case MIDI_PLOT_ROTATE: shapes ? shapes_rotate(v / 127.0f) : symbols_rotate(v / 127.0f); break;
    case MIDI_PLOT_DUB:
        shapes ? duplicate_selected_shapes() : duplicate_selected_symbols(edited_layer());
        break;
    case MIDI_PLOT_DELETE: shapes ? delete_selected_shapes() : symbols_delete(); break;
    case MIDI_PLOT_UNSELECT_OR_SEND_TO: shapes ? unselect_all_shapes() : toggle_send_to_mode(); break;
    default: break;
    }
}
