// The draw window (901): brush, preset and mode buttons, the three brush sliders with their
// MIDI-out switches, the routing and grid fields, "Affect To Dock", the 555 x 430 draw area and
// the two MIDI position sliders. Draw_Window paints (main thread); do_logical_Draw_Window takes
// the clicks (fast input tick, the engine tick's thread). Both read the one geometry below.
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

constexpr ControlBox BRUSH_TYPE{180, 12, 50, 20};
constexpr ControlBox preset_box(int i) { return {240 + 58 * i, 12, 50, 20}; }
constexpr ControlBox MODE{20, 60, 60, 20};
constexpr int SLIDER_X = 175, SLIDER_SPAN = 127;
constexpr ControlBox slider_box(int j) { return {SLIDER_X, 45 + 25 * j, 140, 10, Edges::closed}; }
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

constexpr int MIDI_BRUSH_TYPE = 1658, MIDI_FIRST_PRESET = 1646, MIDI_MODE = 1652, MIDI_FIRST_PARAM = 1653,
              MIDI_ERASE = 1657, MIDI_TRACKING_X = 1660;

const char* const slider_labels[3] = {"Pressure", "DampDecay", "Ghost Level"};
const char* const mode_names[4] = {"DRAW", "ERASE", "SOLO", "GHOST"};
const char* const recording_names[4] = {"Rec Ch. Solo", "Rec Ch.> End Row", "Rec Ch.> End Col",
                                        "Rec Ch.> End Grid"};
int selected() { return std::clamp(draw_preset_selected, 0, NB_DRAW_PRESETS - 1); }
// A click still pending on the box: a consumed click fails every later test.
bool on(const ControlBox& b, int x, int y) { return mouse_released == 0 && b.over(x, y); }

float* slider_value(int p, int j) {
    float* const values[3] = {&draw_level_to_do[p], &draw_damper_decay_factor[p], &draw_ghost_to_do[p]};
    return values[j];
}
float shown(float v) { return std::clamp(v, 0.0f, 1.0f); } // a show may hold anything

// A widget frame: the line colour at half alpha over an optional fill.
void widget(int x, int y, const ControlBox& b, const gfx::Rgba* fill, float roundness = 4) {
    if (fill) gfx::rect_fill(x + b.x, y + b.y, b.w, b.h, *fill, roundness);
    gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, CouleurLigne.WithAlpha(0.5f), roundness);
}
void outline(int x, int y, const ControlBox& b, gfx::Rgba c) {
    gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, c, 4, 2);
}

// ---- the controls a MIDI control drives: one row each, for the learn outline and the click ----
struct Learnable {
    ControlBox box;
    int id;
    char label[32];
};
int learnables(Learnable out[16]) {
    int n = 0;
    out[n++] = {BRUSH_TYPE, MIDI_BRUSH_TYPE, "Draw Brush Type"};
    for (int i = 0; i < NB_DRAW_PRESETS; i++) {
        out[n] = {preset_box(i), MIDI_FIRST_PRESET + i, ""};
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

// ---- painter pieces ----

void paint_brush_and_presets(int x, int y, int p) {
    widget(x, y, BRUSH_TYPE, &CouleurLevel);
    if (draw_brush_type[p] == 0)
        gfx::rect_fill(x + 202, y + 21, 3, 3, CouleurFond);
    else
        print(petitchiffre, "GridPl.", x + 185, y + 25);
    for (int i = 0; i < NB_DRAW_PRESETS; i++) {
        widget(x, y, preset_box(i), i == p ? &CouleurFader : nullptr);
        print_int(petitchiffre, i + 1, x + 260 + 58 * i, y + 25);
    }
}

void paint_mode_and_sliders(int x, int y, int p) {
    const gfx::Rgba* mode_fill[4] = {&CouleurLevel, &CouleurBlind, &CouleurFader, &CouleurLigne};
    const int mode = std::clamp(draw_mode[p], 0, 3);
    widget(x, y, MODE, mode_fill[mode]);
    print(petitchiffre, mode_names[mode], x + MODE.x + 8, y + MODE.y + 14);
    for (int j = 0; j < 3; j++) {
        const int sy = 45 + 25 * j;
        const float v = shown(*slider_value(p, j));
        print(petitchiffre, slider_labels[j], x + 105, y + sy + 8);
        gfx::rect_fill(x + SLIDER_X, y + sy, v * SLIDER_SPAN, 10, CouleurFader);
        gfx::rect_outline(x + SLIDER_X, y + sy, SLIDER_SPAN, 10, CouleurLigne.WithAlpha(0.5f));
        print_int(petitchiffre, static_cast<int>(v * 127), x + 312, y + sy + 8);
        print_int(petitchiffre, static_cast<int>(v * (dmx_view == 1 ? 255 : 100)), x + 330, y + sy + 9);
        const bool out_on = midi_send_out[MIDI_FIRST_PARAM + j];
        if (out_on) gfx::circle_fill(x + 316, y + 62 + 25 * j, 5, CouleurBlind);
        gfx::circle_outline(x + 316, y + 62 + 25 * j, 5, CouleurLigne);
    }
}

void paint_commands(int x, int y) {
    widget(x, y, ERASE, nullptr);
    print(petitchiffre, "Erase Drawing", x + 417, y + 53);
    const gfx::Rgba* recording_fill[4] = {nullptr, &CouleurFader, &CouleurGreen, &CouleurBlind};
    const int rec = std::clamp(draw_channel_recording_mode, 0, 3);
    widget(x, y, RECORDING_MODE, recording_fill[rec]);
    print(petitchiffre, recording_names[rec], x + 405, y + 88);
    widget(x, y, AFFECT, index_affect_draw_to_dock ? &CouleurFader : nullptr);
    print(petitchiffre, "Affect To Dock", x + 410, y + 113);
    widget(x, y, EDIT, index_enable_edit_Draw ? &CouleurFader : nullptr);
    print(petitchiffre, "edit", x + 540, y + 52);
}

void paint_fields(int x, int y, int p) {
    widget(x, y, COLUMNS, nullptr);
    print(petitchiffre, "Col.:", x + 525, y + 90);
    print_int(petitchiffre, draw_preset_parameters[p][0], x + 560, y + 90);
    widget(x, y, ROWS, nullptr);
    print(petitchiffre, "Row:", x + 525, y + 115);
    print_int(petitchiffre, draw_preset_parameters[p][1], x + 560, y + 115);
    const char* const xy_labels[2] = {"Midi X:", "Midi Y:"};
    for (int k = 0; k < 2; k++) {
        const ControlBox b = midi_xy_box(k);
        print(petitchiffre, xy_labels[k], x + 20 + 180 * k, y + 588);
        gfx::rect_fill(x + b.x, y + b.y, constrain_data_to_midi_range(midi_levels[MIDI_TRACKING_X + k]), b.h,
                       CouleurFader);
        gfx::rect_outline(x + b.x, y + b.y, b.w, b.h, CouleurLigne.WithAlpha(0.5f));
    }
    widget(x, y, GRID_PLAYER, nullptr);
    print(petitchiffre, "GridPlayer:", x + 385, y + 590);
    print_int(petitchiffre, draw_get_gpl[p], x + 465, y + 590);
    widget(x, y, OFFSET, nullptr);
    print(petitchiffre, "Offset:", x + 495, y + 590);
    print_int(petitchiffre, draw_offset_gpl[p], x + 560, y + 590);
    if (!index_enable_edit_Draw) return;
    for (const ControlBox& b : {COLUMNS, ROWS, GRID_PLAYER, OFFSET})
        if (b.over(x, y)) outline(x, y, b, CouleurFader);
}

void paint_learn_outline(int x, int y) {
    if (!midi_learn_armed()) return;
    Learnable rows[16];
    const int n = learnables(rows);
    for (int i = 0; i < n; i++) {
        if (!rows[i].box.over(x, y)) continue;
        outline(x, y, rows[i].box, CouleurBlind);
        show_type_midi(rows[i].id, rows[i].label);
        return;
    }
}

// ---- click pieces: each returns true when it took the click ----

// A click on a MIDI-driven control while learn is armed assigns the control instead.
bool learned(const ControlBox& b, int id, int x, int y) {
    if (!midi_learn_armed() || !on(b, x, y)) return false;
    attribute_midi_solo_affectation(id, Midi_Faders_Affectation_Mode);
    take_click();
    return true;
}

bool take(const ControlBox& b, int id, int x, int y) {
    if (id >= 0 && learned(b, id, x, y)) return false;
    return on(b, x, y);
}

bool preset_clicked(int x, int y) {
    for (int i = 0; i < NB_DRAW_PRESETS; i++) {
        if (!take(preset_box(i), MIDI_FIRST_PRESET + i, x, y)) continue;
        if (!index_main_clear) {
            draw_preset_selected = i;
            recalculate_draw_sizes(i);
        } else if (index_enable_edit_Draw) {
            draw_prst_to_clear = i;
            ask_clear_draw_preset = true;
            index_ask_confirm = true;
        }
        take_click();
        return true;
    }
    return false;
}

// The sliders follow the pointer while the button is held: they leave the click pending.
void sliders(int x, int y, int p) {
    for (int j = 0; j < 3; j++) {
        if (!take(slider_box(j), MIDI_FIRST_PARAM + j, x, y)) continue;
        const float v =
            std::clamp(ui_mouse_x() - (x + SLIDER_X), 0, SLIDER_SPAN) / static_cast<float>(SLIDER_SPAN);
        *slider_value(p, j) = v;
        set_midi_value_with_feedback(MIDI_FIRST_PARAM + j, static_cast<int>(v * 127), Feedback::always);
    }
}

bool midi_out_switches(int x, int y) {
    for (int j = 0; j < 3; j++) {
        if (!on(midi_out_box(j), x, y)) continue;
        midi_send_out[MIDI_FIRST_PARAM + j] = !midi_send_out[MIDI_FIRST_PARAM + j];
        take_click();
        return true;
    }
    return false;
}

// "edit", then "Col.:" or "Row:": one of the three a click.
bool edit_and_grid(int x, int y, int p) {
    if (on(EDIT, x, y)) {
        index_enable_edit_Draw = !index_enable_edit_Draw;
    } else if (on(COLUMNS, x, y) || on(ROWS, x, y)) {
        if (index_enable_edit_Draw) {
            const bool columns = on(COLUMNS, x, y);
            const int most = columns ? DRAW_MAX_COLUMNS : DRAW_MAX_ROWS;
            draw_preset_parameters[p][columns ? 0 : 1] = std::clamp(typed_integer(), 1, most);
            recalculate_draw_sizes(p);
            reset_numeric_entry();
        }
    } else {
        return false;
    }
    take_click();
    return true;
}

// The MIDI position sliders only store their control's value; the MIDI action traces the point.
void midi_xy_sliders(int x, int y) {
    for (int k = 0; k < 2; k++) {
        if (!take(midi_xy_box(k), MIDI_TRACKING_X + k, x, y)) continue;
        set_midi_value_with_feedback(
            MIDI_TRACKING_X + k, std::clamp(ui_mouse_x() - (x + midi_xy_box(k).x), 0, 127), Feedback::none);
    }
}

bool player_and_offset(int x, int y, int p) {
    if (on(GRID_PLAYER, x, y)) {
        draw_get_gpl[p] = std::clamp(typed_integer(), 1, 4);
        reset_numeric_entry();
        take_click();
        return true;
    }
    if (on(OFFSET, x, y) && index_enable_edit_Draw && numeric_postext > 0) {
        draw_offset_gpl[p] = std::clamp(typed_integer(), 1, LAST_CHANNEL);
        reset_numeric_entry();
        take_click();
        return true;
    }
    return false;
}

} // namespace

int Draw_TrackingAera(int x, int y) {
    const int p = selected();
    const int cols = std::clamp(draw_preset_parameters[p][0], 1, DRAW_MAX_COLUMNS);
    const int rows = std::clamp(draw_preset_parameters[p][1], 1, DRAW_MAX_ROWS);
    const int w = std::max(1, draw_largeur_case[p]), h = std::max(1, draw_hauteur_case[p]);
    gfx::rect_fill(x, y, DRAW_AREA_X, DRAW_AREA_Y, CouleurBleuProcedure.WithAlpha(0.1f), 4);
    gfx::rect_outline(x, y, DRAW_AREA_X, DRAW_AREA_Y, CouleurLigne, 4, 2);
    const gfx::TextRenderer& font = cols > 12 ? minichiffre : petitchiffre;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++) {
            const int cell = c + r * cols, cx = x + c * w, cy = y + r * h;
            const float level = shown(draw_preset_levels[p][cell]);
            if (level > 0) gfx::rect_fill(cx, cy, w, h, CouleurLevel.WithAlpha(level));
            print_int(font, draw_preset_channel_routing[p][cell], cx + 1, cy + 10);
        }
    const gfx::Rgba grid = CouleurFond.WithAlpha(0.5f);
    for (int c = 1; c <= cols; c++) gfx::line(x + c * w, y, x + c * w, y + rows * h, grid);
    for (int r = 1; r <= rows; r++) gfx::line(x, y + r * h, x + cols * w, y + r * h, grid);
    const int touched_x = std::clamp(draw_centre_x[p], 0, cols - 1),
              touched_y = std::clamp(draw_centre_y[p], 0, rows - 1);
    gfx::rect_outline(x + touched_x * w, y + touched_y * h, w, h, CouleurBlind, 0, 3);
    return 0;
}

int do_logical_Draw_TrackingAera(int x, int y) {
    if (!window_has_focus(WINDOW_DRAW) || mouse_button != 1) return 0;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    if (!AREA.at(x - AREA_X, y - AREA_Y).contains(mx, my)) return 0;
    const int p = selected();
    dragging_draw = true;
    draw_point_is_traced[p] = true;
    Draw_point_and_perform_level_on_area_NEW(p, mx - x, my - y);
    return 0;
}

int Draw_Window(int x, int y) {
    const int p = selected();
    motion_window_frame(WINDOW_DRAW, draw_window_size(), x, y, "DRAW", 30);

    const int cell = std::clamp(index_case[p], 0, DRAW_CELLS - 1);
    print_int(neuro, draw_preset_channel_routing[p][cell], x + 40, y + 110);
    print_int(petitchiffre, draw_centre_x[p] + 1, x + 55, y + 125);
    print_int(petitchiffre, draw_centre_y[p] + 1, x + 75, y + 125);

    paint_brush_and_presets(x, y, p);
    paint_mode_and_sliders(x, y, p);
    paint_commands(x, y);
    paint_fields(x, y, p);
    paint_learn_outline(x, y);
    Draw_TrackingAera(x + AREA_X, y + AREA_Y);
    return 0;
}

// The widgets in order; a consumed click fails every later test. While the mouse draws, every
// control but the area itself stays inert: a stroke that strays onto a button acts on nothing.
int do_logical_Draw_Window(int x, int y) {
    if (!window_has_focus(WINDOW_DRAW) || mouse_button != 1 || mouse_released != 0) return 0;
    const int p = selected();
    if (!dragging_draw) {
        if (take(BRUSH_TYPE, MIDI_BRUSH_TYPE, x, y)) {
            draw_brush_type[p] = draw_brush_type[p] == 0 ? 1 : 0;
            status_printf(draw_brush_type[p] == 0 ? "DOT brush selected" : "GridPlayer selected");
            take_click();
            return 0;
        }
        if (preset_clicked(x, y)) return 0;
        if (take(MODE, MIDI_MODE, x, y)) {
            draw_mode[p] = draw_mode[p] >= 3 || draw_mode[p] < 0 ? 0 : draw_mode[p] + 1;
            take_click();
            return 0;
        }
        sliders(x, y, p);
        if (midi_out_switches(x, y)) return 0;
        if (take(ERASE, MIDI_ERASE, x, y)) {
            draw_erase_drawing(p);
            take_click();
            return 0;
        }
        if (on(RECORDING_MODE, x, y)) {
            draw_channel_recording_mode = draw_channel_recording_mode >= 3 || draw_channel_recording_mode < 0
                                              ? 0
                                              : draw_channel_recording_mode + 1;
            take_click();
            return 0;
        }
        if (on(AFFECT, x, y)) {
            toggle_affect_to_dock(index_affect_draw_to_dock);
            take_click();
            return 0;
        }
        if (edit_and_grid(x, y, p)) return 0;
    }
    if (mouse_released != 0) return 0;
    do_logical_Draw_TrackingAera(x + AREA_X, y + AREA_Y);
    if (dragging_draw) return 0;
    midi_xy_sliders(x, y);
    player_and_offset(x, y, p);
    return 0;
}
