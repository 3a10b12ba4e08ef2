// The draw window (901): brush, preset and mode buttons, the three brush sliders with their
// MIDI-out switches, the routing and grid fields, "Affect To Dock", the 555 x 430 draw area and
// the two MIDI position sliders. One pass (ui/panel.h): painting in the main thread, clicking in
// the fast input tick (the engine tick's thread), on the one geometry below.
#include "windows/motion/windows.h"
#include <algorithm>
#include <cstdio>

#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/faders.h"
#include "motion/draw.h"
#include "windows/motion/window_parts.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "control/midi_feedback.h"
#include "ui/panel.h"

namespace {

// Boxes are relative to the window's origin and serve painting, presses and the learn outline
// together. Several captions are printed at their own fixed coordinates, so moving a box means
// moving its text too.
constexpr ControlBox BRUSH_TYPE{180, 12, 50, 20};
constexpr ControlBox preset_box(int i) { return {240 + 58 * i, 12, 50, 20}; }
constexpr ControlBox MODE{20, 60, 60, 20};
// The track is 127 pixels, one for each MIDI step. The press box is 140 wide, so the 13 pixels
// past the end still count and clamp to full.
constexpr int SLIDER_X = 175, SLIDER_SPAN = 127;
constexpr ControlBox slider_box(int j) { return {SLIDER_X, 45 + 25 * j, 140, 10, Edges::closed}; }
// Starts two pixels below its slider's box, so a press cannot hit both. Its centre, 316 and 62 for
// the first one, is where mode_and_sliders draws the circle.
constexpr ControlBox midi_out_box(int j) { return {311, 57 + 25 * j, 10, 10, Edges::closed}; }
constexpr ControlBox ERASE{400, 40, 110, 20};
constexpr ControlBox RECORDING_MODE{400, 75, 110, 20};
constexpr ControlBox AFFECT{400, 100, 110, 20};
constexpr ControlBox EDIT{530, 40, 50, 20};
constexpr ControlBox COLUMNS{550, 75, 30, 20};
constexpr ControlBox ROWS{550, 100, 30, 20};
constexpr int AREA_X = 20, AREA_Y = 140;
constexpr ControlBox AREA{AREA_X, AREA_Y, DRAW_AREA_X, DRAW_AREA_Y, Edges::closed};
constexpr ControlBox midi_xy_box(int k) { return {65 + 180 * k, 580, 127, 10, Edges::sides}; } // 0 X, 1 Y
constexpr ControlBox GRID_PLAYER{455, 578, 30, 18, Edges::sides};
constexpr ControlBox OFFSET{550, 578, 35, 18, Edges::sides};

// Presets and sliders use consecutive ids from their first one: preset i is 1646 + i, which leaves
// six ids before MODE at 1652, and the sliders take 1653 to 1655. Y is the id after
// MIDI_TRACKING_X.
constexpr int MIDI_BRUSH_TYPE = 1658, MIDI_FIRST_PRESET = 1646, MIDI_MODE = 1652, MIDI_FIRST_PARAM = 1653,
              MIDI_ERASE = 1657, MIDI_TRACKING_X = 1660;

const char* const slider_labels[3] = {"Pressure", "DampDecay", "Ghost Level"};
const char* const mode_names[4] = {"DRAW", "ERASE", "SOLO", "GHOST"};
const char* const recording_names[4] = {"Rec Ch. Solo", "Rec Ch.> End Row", "Rec Ch.> End Col",
                                        "Rec Ch.> End Grid"};
// The stored selection is limited here before it indexes the preset tables; the painting and click
// code gets its preset number through this.
int selected() { return std::clamp(draw_preset_selected, 0, NB_DRAW_PRESETS - 1); }
// Returns the address so that one loop can both show and change the value. The order of the three
// matches slider_labels and the ids from MIDI_FIRST_PARAM.
float* slider_value(int p, int j) {
    float* const values[3] = {&draw_level_to_do[p], &draw_damper_decay_factor[p], &draw_ghost_to_do[p]};
    return values[j];
}
float shown(float v) { return std::clamp(v, 0.0f, 1.0f); } // a show may hold anything

// A widget frame: the line colour at half alpha over an optional fill.
void widget(const Panel& p, const ControlBox& b, const gfx::Rgba* fill, float roundness = 4) {
    // A null fill leaves just the outline, which callers use for the unlit state.
    if (fill) p.fill(b, *fill, roundness);
    p.outline(b, CouleurLigne.WithAlpha(0.5f), roundness);
}
void outline(const Panel& p, const ControlBox& b, gfx::Rgba c) { p.outline(b, c, 4, 2); }

// ---- the controls a MIDI control drives: one row each, for the learn outline and the click ----
struct Learnable {
    ControlBox box;
    int id;
    char label[32];
};
// Fills the caller's array and returns the number of rows: eight fixed ones plus one for each
// preset, so 16 places hold up to eight presets. Ids must match those given to take, or the
// outline would name another control.
int learnables(Learnable out[16]) {
    int n = 0;
    out[n++] = {BRUSH_TYPE, MIDI_BRUSH_TYPE, "Draw Brush Type"};
    for (int i = 0; i < NB_DRAW_PRESETS; i++) {
        out[n] = {preset_box(i), MIDI_FIRST_PRESET + i, ""};
        // The row is written at n first; n advances here, inside the argument, once the label's
        // address is taken.
        std::snprintf(out[n++].label, sizeof out[0].label, "Draw Preset %d ", i + 1);
    }
    out[n++] = {MODE, MIDI_MODE, "Draw Mode"};
    for (int j = 0; j < 3; j++) {
        out[n] = {slider_box(j), MIDI_FIRST_PARAM + j, ""};
        std::snprintf(out[n++].label, sizeof out[0].label, "Draw Param %d ", j + 1);
    }
    out[n++] = {ERASE, MIDI_ERASE, "Erase Drawing"};
    out[n++] = {midi_xy_box(0), MIDI_TRACKING_X, "Sel. TrackingZone X"};
    out[n++] = {midi_xy_box(1), MIDI_TRACKING_X + 1, "Sel. TrackingZone Y"};
    return n;
}

// ---- the controls, each drawn when painting and taking its press when clicking ----

// A fresh press for the controls: while the mouse draws, every control but the area itself
// stays inert (a stroke that strays onto a button acts on nothing); a consumed press fails
// every later test.
bool armed(const Panel& p) { return p.clicking() && p.focused && fresh_click() && !dragging_draw; }
// Plain press test for controls without a MIDI id. It does not consume the press, so an action
// that must happen once has to call take_click itself.
bool on(const Panel& p, const ControlBox& b) { return armed(p) && p.over(b); }

// A press on a MIDI-driven control: under learn it assigns the control (and is taken) instead.
bool take(const Panel& p, const ControlBox& b, int id) {
    // False means both "not pressed" and "used up by learn", so callers simply act on true. A true
    // result leaves the press pending: buttons then take it, while sliders keep it to go on
    // following the pointer.
    if (!on(p, b)) return false;
    if (!p.learning) return true;
    attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode);
    take_click();
    return false;
}

void brush_and_presets(const Panel& p, int ps) {
    widget(p, BRUSH_TYPE, &CouleurLevel);
    // Brush 0 is shown as a 3 x 3 dot, any other value as the GridPlayer label.
    if (draw_brush_type[ps] == 0)
        p.fill({202, 21, 3, 3}, CouleurFond);
    else
        p.print(petitchiffre, "GridPl.", 185, 25);
    if (take(p, BRUSH_TYPE, MIDI_BRUSH_TYPE)) {
        // Any value other than 0 returns to 0, so an odd stored type is put right by one press.
        draw_brush_type[ps] = draw_brush_type[ps] == 0 ? 1 : 0;
        status_printf(draw_brush_type[ps] == 0 ? "DOT brush selected" : "GridPlayer selected");
        take_click();
    }
    for (int i = 0; i < NB_DRAW_PRESETS; i++) {
        widget(p, preset_box(i), i == ps ? &CouleurFader : nullptr);
        p.print_int(petitchiffre, i + 1, 260 + 58 * i, 25);
        if (!take(p, preset_box(i), MIDI_FIRST_PRESET + i)) continue;
        if (!index_main_clear) {
            // The new selection shows from the next pass: the rest of this one goes on with the ps
            // it was given. The cell sizes are recalculated at once for the preset just chosen.
            draw_preset_selected = i;
            recalculate_draw_sizes(i);
        } else if (index_enable_edit_Draw) {
            // With the main clear on, a press asks for confirmation before emptying the preset,
            // and only while editing is enabled. Otherwise it is consumed without effect.
            draw_prst_to_clear = i;
            ask_clear_draw_preset = true;
            index_ask_confirm = true;
        }
        take_click();
    }
}

// The sliders follow the pointer while the button is held: they leave the press pending.
void mode_and_sliders(const Panel& p, int ps) {
    const gfx::Rgba* mode_fill[4] = {&CouleurLevel, &CouleurBlind, &CouleurFader, &CouleurLigne};
    // Limited for the lookups alone; the stored mode is left as it is until a press.
    const int mode = std::clamp(draw_mode[ps], 0, 3);
    widget(p, MODE, mode_fill[mode]);
    p.print(petitchiffre, mode_names[mode], MODE.x + 8, MODE.y + 14);
    if (take(p, MODE, MIDI_MODE)) {
        // Steps 0, 1, 2, 3 and back to 0; a value outside that range also restarts at 0.
        draw_mode[ps] = draw_mode[ps] >= 3 || draw_mode[ps] < 0 ? 0 : draw_mode[ps] + 1;
        take_click();
    }
    for (int j = 0; j < 3; j++) {
        const int sy = 45 + 25 * j;
        p.draw([&] {
            const int x = p.x, y = p.y;
            const float v = shown(*slider_value(ps, j));
            print(petitchiffre, slider_labels[j], x + 105, y + sy + 8);
            gfx::rect_fill(x + SLIDER_X, y + sy, v * SLIDER_SPAN, 10, CouleurFader);
            gfx::rect_outline(x + SLIDER_X, y + sy, SLIDER_SPAN, 10, CouleurLigne.WithAlpha(0.5f));
            // The same level is shown on two scales: 0.5 reads 63 here, and beside it 127 in the
            // DMX view or 50 as a percentage.
            print_int(petitchiffre, static_cast<int>(v * 127), x + 312, y + sy + 8);
            print_int(petitchiffre, static_cast<int>(v * (dmx_view == 1 ? 255 : 100)), x + 330, y + sy + 9);
            if (midi_send_out[MIDI_FIRST_PARAM + j])
                gfx::circle_fill(x + 316, y + 62 + 25 * j, 5, CouleurBlind);
            gfx::circle_outline(x + 316, y + 62 + 25 * j, 5, CouleurLigne);
        });
        if (take(p, slider_box(j), MIDI_FIRST_PARAM + j)) {
            // The pointer is clamped to the track before dividing, so the level stays within 0 to
            // 1: a press 135 pixels in counts as 127 and gives 1.0, sent as 127.
            const float v =
                std::clamp(ui_mouse_x() - (p.x + SLIDER_X), 0, SLIDER_SPAN) / static_cast<float>(SLIDER_SPAN);
            *slider_value(ps, j) = v;
            set_midi_value_with_feedback(MIDI_FIRST_PARAM + j, static_cast<int>(v * 127), Feedback::always);
        }
        // Tested with on rather than take, because the switch has no MIDI id of its own; it
        // therefore still works during learn.
        if (on(p, midi_out_box(j))) {
            midi_send_out[MIDI_FIRST_PARAM + j] = !midi_send_out[MIDI_FIRST_PARAM + j];
            take_click();
        }
    }
}

void commands(const Panel& p, int ps) {
    widget(p, ERASE, nullptr);
    p.print(petitchiffre, "Erase Drawing", 417, 53);
    if (take(p, ERASE, MIDI_ERASE)) {
        draw_erase_drawing(ps);
        take_click();
    }
    const gfx::Rgba* recording_fill[4] = {nullptr, &CouleurFader, &CouleurGreen, &CouleurBlind};
    // Used for the colour and the name only. The press below tests the raw value, so one out of
    // range goes to 0.
    const int rec = std::clamp(draw_channel_recording_mode, 0, 3);
    widget(p, RECORDING_MODE, recording_fill[rec]);
    p.print(petitchiffre, recording_names[rec], 405, 88);
    if (on(p, RECORDING_MODE)) {
        draw_channel_recording_mode = draw_channel_recording_mode >= 3 || draw_channel_recording_mode < 0
                                          ? 0
                                          : draw_channel_recording_mode + 1;
        take_click();
    }
    widget(p, AFFECT, index_affect_draw_to_dock ? &CouleurFader : nullptr);
    p.print(petitchiffre, "Affect To Dock", 410, 113);
    if (on(p, AFFECT)) {
        toggle_affect_to_dock(index_affect_draw_to_dock);
        take_click();
    }
    widget(p, EDIT, index_enable_edit_Draw ? &CouleurFader : nullptr);
    p.print(petitchiffre, "edit", 540, 52);
    if (on(p, EDIT)) {
        // This switch gates the column, row and offset entries here, and the clearing of a preset
        // in brush_and_presets. The GridPlayer number can be typed without it.
        index_enable_edit_Draw = !index_enable_edit_Draw;
        take_click();
    }
}

// "Col.:" or "Row:": a typed count while editing; the press is taken either way.
void grid_field(const Panel& p, int ps, bool columns) {
    const ControlBox& b = columns ? COLUMNS : ROWS;
    widget(p, b, nullptr);
    p.print(petitchiffre, columns ? "Col.:" : "Row:", 525, columns ? 90 : 115);
    p.print_int(petitchiffre, draw_preset_parameters[ps][columns ? 0 : 1], 560, columns ? 90 : 115);
    if (!on(p, b)) return;
    if (index_enable_edit_Draw) {
        const int most = columns ? DRAW_MAX_COLUMNS : DRAW_MAX_ROWS;
        // The typed number is kept between 1 and the grid's maximum, so 0 becomes 1. The cell
        // sizes depend on these counts and have to be recalculated straight after.
        draw_preset_parameters[ps][columns ? 0 : 1] = std::clamp(typed_integer(), 1, most);
        recalculate_draw_sizes(ps);
        // Empties the typed entry so that the same number is not applied again to the next field
        // pressed.
        reset_numeric_entry();
    }
    take_click();
}

// The MIDI position sliders only store their control's value; the MIDI action traces the point.
void midi_xy_sliders(const Panel& p) {
    const char* const xy_labels[2] = {"Midi X:", "Midi Y:"};
    for (int k = 0; k < 2; k++) {
        const ControlBox b = midi_xy_box(k);
        p.print(petitchiffre, xy_labels[k], 20 + 180 * k, 588);
        // The bar is one pixel per MIDI step, limited to that range because the stored level is
        // used directly as a width.
        p.draw([&] {
            gfx::rect_fill(p.x + b.x, p.y + b.y,
                           constrain_data_to_midi_range(midi_levels[MIDI_TRACKING_X + k]), b.h, CouleurFader);
        });
        p.outline(b, CouleurLigne.WithAlpha(0.5f));
        if (take(p, b, MIDI_TRACKING_X + k))
            set_midi_value_with_feedback(MIDI_TRACKING_X + k, std::clamp(ui_mouse_x() - (p.x + b.x), 0, 127),
                                         Feedback::none);
    }
}

void player_and_offset(const Panel& p, int ps) {
    widget(p, GRID_PLAYER, nullptr);
    p.print(petitchiffre, "GridPlayer:", 385, 590);
    p.print_int(petitchiffre, draw_get_gpl[ps], 465, 590);
    if (on(p, GRID_PLAYER)) {
        // A press without a usable number still sets a player, since the clamp keeps the result
        // between 1 and 4.
        draw_get_gpl[ps] = std::clamp(typed_integer(), 1, 4);
        reset_numeric_entry();
        take_click();
    }
    widget(p, OFFSET, nullptr);
    p.print(petitchiffre, "Offset:", 495, 590);
    p.print_int(petitchiffre, draw_offset_gpl[ps], 560, 590);
    // Unlike the other fields, this one needs digits to have been typed; without them, or with
    // editing off, the press is neither used nor taken.
    if (on(p, OFFSET) && index_enable_edit_Draw && numeric_postext > 0) {
        draw_offset_gpl[ps] = std::clamp(typed_integer(), 1, LAST_CHANNEL);
        reset_numeric_entry();
        take_click();
    }
}

void fields(const Panel& p, int ps) {
    grid_field(p, ps, true);
    grid_field(p, ps, false);
    midi_xy_sliders(p);
    player_and_offset(p, ps);
    // The hover outline marks the fields that accept typing, so it appears only while editing is
    // enabled.
    if (!index_enable_edit_Draw) return;
    for (const ControlBox& b : {COLUMNS, ROWS, GRID_PLAYER, OFFSET})
        if (p.over(b)) outline(p, b, CouleurFader);
}

void paint_learn_outline(const Panel& p) {
    // Matters to painting alone, and only while learn is armed; the assignment itself is made in
    // take.
    if (!p.painting() || !midi_learn_armed()) return;
    Learnable rows[16];
    const int n = learnables(rows);
    for (int i = 0; i < n; i++) {
        if (!p.over(rows[i].box)) continue;
        outline(p, rows[i].box, CouleurBlind);
        show_type_midi(rows[i].id, rows[i].label);
        // The first box under the mouse wins, so a single control is outlined and named.
        return;
    }
}

void paint_area(int x, int y, int ps) {
    // Counts, cell sizes and levels are limited before use, so a stored preset with odd values
    // still paints a grid of at least one cell, each at least one pixel wide and high.
    const int cols = std::clamp(draw_preset_parameters[ps][0], 1, DRAW_MAX_COLUMNS);
    const int rows = std::clamp(draw_preset_parameters[ps][1], 1, DRAW_MAX_ROWS);
    const int w = std::max(1, draw_largeur_case[ps]), h = std::max(1, draw_hauteur_case[ps]);
    gfx::rect_fill(x, y, DRAW_AREA_X, DRAW_AREA_Y, CouleurBleuProcedure.WithAlpha(0.1f), 4);
    gfx::rect_outline(x, y, DRAW_AREA_X, DRAW_AREA_Y, CouleurLigne, 4, 2);
    const gfx::TextRenderer& font = cols > 12 ? minichiffre : petitchiffre;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++) {
            // Cells are stored row by row: with 12 columns, column 3 of row 2 is cell 27. The
            // level then serves as the fill's opacity.
            const int cell = c + r * cols, cx = x + c * w, cy = y + r * h;
            const float level = shown(draw_preset_levels[ps][cell]);
            if (level > 0) gfx::rect_fill(cx, cy, w, h, CouleurLevel.WithAlpha(level));
            print_int(font, draw_preset_channel_routing[ps][cell], cx + 1, cy + 10);
        }
    const gfx::Rgba grid = CouleurFond.WithAlpha(0.5f);
    // Starts at 1 because the area's outline already gives the left edge. Lines stop at the cells'
    // total size, which may fall short of the area when it does not divide evenly.
    for (int c = 1; c <= cols; c++) gfx::line(x + c * w, y, x + c * w, y + rows * h, grid);
    for (int r = 1; r <= rows; r++) gfx::line(x, y + r * h, x + cols * w, y + r * h, grid);
    // The touched cell may lie outside a grid that has since been made smaller, so it is held to
    // the last column and row.
    const int touched_x = std::clamp(draw_centre_x[ps], 0, cols - 1),
              touched_y = std::clamp(draw_centre_y[ps], 0, rows - 1);
    gfx::rect_outline(x + touched_x * w, y + touched_y * h, w, h, CouleurBlind, 0, 3);
}

// The draw area: a fresh press in it draws, and goes on drawing while the button is held.
void area(const Panel& p) {
    p.draw([&] { paint_area(p.x + AREA_X, p.y + AREA_Y, selected()); });
    // Does not go through armed, which refuses presses while dragging_draw is set: that would end
    // a stroke after its first point. The press is left pending, so each tick with the button held
    // draws again.
    if (!p.clicking() || !p.focused || !fresh_click() || !p.over(AREA)) return;
    const int ps = selected();
    // Set before drawing so that the other controls ignore the rest of the stroke, wherever the
    // mouse goes.
    dragging_draw = true;
    draw_point_is_traced[ps] = true;
    // The position is passed relative to the area's corner, not to the window.
    Draw_point_and_perform_level_on_area_NEW(ps, ui_mouse_x() - (p.x + AREA_X),
                                             ui_mouse_y() - (p.y + AREA_Y));
}

} // namespace

// The preset is read once so that the controls of a pass agree on it. The area comes last: buttons
// and fields get the press first, and a stroke starts only with one they left.
void draw_pass(Panel& p) {
    const int ps = selected();
    p.draw([&] { motion_window_frame(WINDOW_DRAW, draw_window_size(), p.x, p.y, "DRAW", 30); });
    // The cell index is limited to the table before the channel is looked up. The coordinates
    // printed below count from 1, while the stored ones count from 0.
    const int cell = std::clamp(index_case[ps], 0, DRAW_CELLS - 1);
    p.print_int(neuro, draw_preset_channel_routing[ps][cell], 40, 110);
    p.print_int(petitchiffre, draw_centre_x[ps] + 1, 55, 125);
    p.print_int(petitchiffre, draw_centre_y[ps] + 1, 75, 125);
    brush_and_presets(p, ps);
    mode_and_sliders(p, ps);
    commands(p, ps);
    fields(p, ps);
    paint_learn_outline(p);
    area(p);
}
