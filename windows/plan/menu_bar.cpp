// The plan window's menu bar: editing, the four layers (shown, edited, solo mode), the window's
// mode, the view port, the level display and Blind, and the export of the plot as a JPEG; the
// right-button pan (10 Hz tick) and the capture (main thread, after the frame is shown).
// Painter in the main thread, clicks in the fast input tick; both under the plan lock, except the
// command buttons, whose actions may reach the window stack.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/tables/channels.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "windows/plan/panels.h"
#include "plan/plan.h"
#include "core/plan_lock.h"
#include "windows/plan/plan_window.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "ui/panel.h"

namespace {

constexpr int MIDI_PLOT_LAYER_FIRST = 1605, MIDI_PLOT_LAYER_MODE = 1609;
constexpr int MIDI_SEE_LEVELS = 1595, MIDI_SEE_FADERS = 1596, MIDI_BLIND = 754;
constexpr int COMMAND_SEE_LEVELS = 100, COMMAND_SEE_FADERS = 101, COMMAND_BLIND = 110;
constexpr int MODE_THE_PLOT = 4, PANEL_WIDTH = 230;

// Boxes relative to the bar origin: position and size; hit tests are strict.
constexpr ControlBox EDIT{0, 0, 35, 20};
constexpr ControlBox LAYER_MODE{110, 2, 10, 10};
constexpr ControlBox MODE_BUTTON{130, -5, 100, 25};
constexpr ControlBox VIEW_PORT{240, -5, 120, 25};
constexpr ControlBox EXPORT{620, -5, 100, 20};
constexpr ControlBox CAPTURE_NAME{730, -5, 220, 20};
ControlBox layer_top(int l) { return {45 + 15 * l, -5, 10, 10}; }
ControlBox layer_edited(int l) { return {45 + 15 * l, 10, 10, 10}; }
ControlBox layer_column(int l) {
    return {45 + 15 * l, -5, 10, 25};
} // a click between the two boxes is used too

struct mode_label {
    const char* text;
    int dx;
};
constexpr mode_label mode_labels[5] = {
    {"BACKGROUND", 140}, {"SHAPES", 157}, {"SYMBOLS", 150}, {"LEGEND", 160}, {"THE PLOT", 155}};

struct command {
    int dx;
    const char* label;
    int midi_id, number;
};
constexpr command commands[3] = {{380, "SeeLevels", MIDI_SEE_LEVELS, COMMAND_SEE_LEVELS},
                                 {460, "SeeFaders", MIDI_SEE_FADERS, COMMAND_SEE_FADERS},
                                 {540, "Blind", MIDI_BLIND, COMMAND_BLIND}};
int command_state(int i) {
    return i == 0 ? plot_index_show_levels : i == 1 ? plot_index_show_levels_from_faders : index_blind;
}
int edited_layer() { return std::clamp<int>(view_plot_calc_number_is, 0, NB_PLOT_LAYERS - 1); }
// The right edge of what the bar shows: the window's edge.
int bar_right(int x) { return x + std::clamp(plot_window_x_size, 1, PLOT_WINDOW_MOST) - position_plan_x; }

void show_only(int l) {
    for (bool& shown : show_calc_number) shown = false;
    show_calc_number[l] = true;
    view_plot_calc_number_is = static_cast<int16_t>(l);
}

// A layer's top box, by the action modes: shown or solo, a clear asked, or the selection sent there.
void layer_top_acts(int l) {
    if (index_main_clear && index_plot_send_to_mode) return;
    if (index_main_clear) {
        plot_layer_selected = l;
        index_ask_delete_symbols_on_calc = true;
        index_ask_confirm = true;
        return;
    }
    if (index_plot_send_to_mode) {
        plot_layer_selected = l;
        send_symbols_from_calc_to_calc(edited_layer(), l);
        recount_symbols_on_calc(edited_layer());
        index_plot_send_to_mode = false;
        plot_layer_selected = 0;
    } else if (!plot_layer_mode) {
        show_calc_number[l] = !show_calc_number[l];
    } else {
        show_only(l);
    }
    plot_generate_appareils_list();
}

void layer_top_clicked(int l) {
    if (midi_learn_armed())
        attribute_midi_solo_affectation(MIDI_PLOT_LAYER_FIRST + l, Midi_Faders_Affectation_Mode);
    else
        layer_top_acts(l);
}

void layer_edited_clicked(int l) {
    reset_symbols_selected(edited_layer());
    index_click_inside_plot = false;
    if (!plot_layer_mode) {
        view_plot_calc_number_is = static_cast<int16_t>(l);
        show_calc_number[l] = true;
    } else {
        show_only(l);
    }
    plot_generate_appareils_list();
}

void mode_clicked() {
    if (index_main_clear) {
        // THE PLOT holds nothing of its own to clear: no question there.
        if (index_menus_lighting_plot != MODE_THE_PLOT) {
            index_ask_general_clear_on_plot = true;
            index_ask_confirm = true;
        }
        return;
    }
    const int old_mode = index_menus_lighting_plot;
    const int mode = old_mode >= MODE_THE_PLOT || old_mode < 0 ? 0 : old_mode + 1;
    index_menus_lighting_plot = mode;
    if (mode >= 2) plot_generate_appareils_list();
    if (mode == 3) {
        plot_correcteur_portx = plot_view_port_x;
        plot_correcteur_porty = plot_view_port_y;
    }
    if (mode == MODE_THE_PLOT) { // the side panel goes, the window shrinks by its width
        plot_window_x_size =
            std::clamp(plot_window_x_size - position_plan_x, PLOT_WINDOW_LEAST_X, PLOT_WINDOW_MOST);
        position_plan_x = 0;
    }
    if (old_mode == MODE_THE_PLOT) {
        position_plan_x = PANEL_WIDTH;
        plot_window_x_size = std::min(plot_window_x_size, PLOT_WINDOW_MOST - PANEL_WIDTH) + PANEL_WIDTH;
    }
}

// Edit, layers, mode, view port and layer mode: true when one of them took the click.
bool plan_control_clicked(int x, int y, int mx, int my) {
    if (EDIT.at(x, y).contains(mx, my)) {
        index_edit_light_plot = !index_edit_light_plot;
        return true;
    }
    for (int l = 0; l < NB_PLOT_LAYERS; l++) {
        if (!layer_column(l).at(x, y).contains(mx, my)) continue;
        if (layer_top(l).at(x, y).contains(mx, my))
            layer_top_clicked(l);
        else if (layer_edited(l).at(x, y).contains(mx, my))
            layer_edited_clicked(l);
        return true;
    }
    if (MODE_BUTTON.at(x, y).contains(mx, my)) {
        mode_clicked();
        return true;
    }
    if (VIEW_PORT.at(x, y).contains(mx, my)) {
        if (index_main_clear)
            plot_view_port_x = plot_view_port_y = 0;
        else
            index_move_plot_view_port = !index_move_plot_view_port;
        return true;
    }
    if (LAYER_MODE.at(x, y).contains(mx, my)) {
        if (midi_learn_armed())
            attribute_midi_solo_affectation(MIDI_PLOT_LAYER_MODE, Midi_Faders_Affectation_Mode);
        else
            plot_layer_mode = !plot_layer_mode;
        return true;
    }
    return false;
}

bool export_clicked(int x, int y, int mx, int my) {
    if (index_menus_lighting_plot == MODE_THE_PLOT || mx >= bar_right(x)) return false;
    if (EXPORT.at(x, y).contains(mx, my)) {
        index_do_a_plot_screen_capture = true;
        index_show_button_export = 1.0f;
        return true;
    }
    if (CAPTURE_NAME.at(x, y).contains(mx, my) && index_type) {
        // The typed characters only: the entry's blank padding is not part of the name.
        char typed[maxchar_numeric + 1];
        typed_entry_text(typed);
        std::snprintf(plot_name_of_capture, sizeof plot_name_of_capture, "%s", typed);
        reset_numeric_entry();
        if (index_text_auto_close) index_type = false;
        return true;
    }
    return false;
}

// One path component: the capture is written into the plot folder and nowhere else.
bool is_capture_name(const char* name) {
    return std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

} // namespace

int plot_menu_bar(int x, int y) {
    const plan_edit_guard guard;
    const bool focused = window_focus_id == WINDOW_PLAN;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    gfx::rect_fill(x, y, 35, 20, CouleurBlind.WithAlpha(index_edit_light_plot ? 1.0f : 0.0f), 5);
    gfx::rect_outline(x, y, 35, 20, CouleurPlotLine, 5, 1);
    petitchiffrenoir.Print("Edit", x + 5, y + 12);
    for (int l = 0; l < NB_PLOT_LAYERS; l++) {
        const int bx = x + 45 + 15 * l;
        if (show_calc_number[l]) gfx::rect_fill(bx, y - 5, 10, 10, CouleurFader);
        gfx::rect_outline(bx, y - 5, 10, 10, CouleurPlotLine, 0, 1);
        if (l == view_plot_calc_number_is) gfx::rect_fill(bx, y + 10, 10, 10, CouleurPlotLine);
        gfx::rect_outline(bx, y + 10, 10, 10, CouleurLigne.WithAlpha(0.3f), 0, 1);
        if (midi_learn_armed() && focused && layer_top(l).at(x, y).contains(mx, my)) {
            gfx::rect_outline(bx, y - 5, 10, 10, CouleurBlind, 0, 1);
            char label[24];
            std::snprintf(label, sizeof label, "Plot Layer %d", l + 1);
            show_type_midi(MIDI_PLOT_LAYER_FIRST + l, label);
        }
    }
    gfx::rect_fill(x + 110, y + 2, 10, 10, CouleurBlind.WithAlpha(plot_layer_mode ? 1.0f : 0.0f));
    gfx::rect_outline(x + 110, y + 2, 10, 10, CouleurPlotLine, 0, 1);
    if (midi_learn_armed() && focused && LAYER_MODE.at(x, y).contains(mx, my))
        show_type_midi(MIDI_PLOT_LAYER_MODE, "Plot Layer mode");

    gfx::rect_fill(x + 130, y - 5, 100, 25, CouleurNoir, 7.5f);
    gfx::rect_fill(x + 130, y - 5, 100, 25, CouleurBleuProcedure.WithAlpha(0.5f), 7.5f);
    if (index_menus_lighting_plot >= 0 && index_menus_lighting_plot <= MODE_THE_PLOT) {
        const mode_label& m = mode_labels[index_menus_lighting_plot];
        petitchiffre.Print(m.text, x + m.dx, y + 10);
    }

    gfx::rect_fill(x + 240, y - 5, 120, 25, CouleurFader.WithAlpha(index_move_plot_view_port ? 1.0f : 0.0f),
                   7.5f);
    gfx::rect_outline(x + 240, y - 5, 120, 25, CouleurPlotLine.WithAlpha(0.5f), 7.5f, 1);
    petitchiffrenoir.Print("ViewPort:", x + 250, y + 5);
    print_int(petitchiffrenoir, "X:", plot_view_port_x, x + 250, y + 15);
    print_int(petitchiffrenoir, "Y:", plot_view_port_y, x + 300, y + 15);

    for (int i = 0; i < 3; i++)
        command_button_view(x + commands[i].dx, y - 5, command_state(i), commands[i].label, "",
                            commands[i].midi_id);

    if (index_menus_lighting_plot != MODE_THE_PLOT) {
        // Cut at the window's right edge.
        gfx::clip_set(x, y - 5, bar_right(x) - x, 25);
        gfx::rect_fill(x + 620, y - 5, 100, 20, CouleurFader.WithAlpha(index_show_button_export), 5);
        gfx::rect_outline(x + 620, y - 5, 100, 20, CouleurPlotLine, 5, 1);
        petitchiffrenoir.Print("Export View As", x + 625, y + 8);
        gfx::rect_fill(x + 730, y - 5, 220, 20, CouleurBleuProcedure.WithAlpha(0.2f), 5);
        if (focused && CAPTURE_NAME.at(x, y).contains(mx, my))
            gfx::rect_outline(x + 730, y - 5, 220, 20, CouleurLigne.WithAlpha(0.5f), 5, 1);
        petitchiffrenoir.Print(std::string_view(plot_name_of_capture,
                                                strnlen(plot_name_of_capture, sizeof plot_name_of_capture)),
                               x + 735, y + 8);
        gfx::clip_clear();
    }
    // The export button's flash fades over ten frames.
    index_show_button_export = std::max(0.0f, index_show_button_export - 0.1f);
    return 0;
}

int logical_plot_menu_bare(int x, int y) {
    if (window_focus_id != WINDOW_PLAN || mouse_button != 1 || mouse_released != 0) return 0;
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    {
        const plan_edit_guard guard;
        if (index_click_inside_relativ_xy || index_click_inside_plot) return 0;
        if (plan_control_clicked(x, y, mx, my)) {
            take_click();
            return 0;
        }
    }
    for (int i = 0; i < 3; i++)
        command_button_logical(x + commands[i].dx, y - 5, command_state(i), commands[i].label, "",
                               commands[i].midi_id, commands[i].number);
    if (mouse_released != 0) return 0;
    const plan_edit_guard guard;
    if (export_clicked(x, y, mx, my)) take_click();
    return 0;
}

int plot_menu_bar_midi(int id) {
    const plan_edit_guard guard;
    if (id == MIDI_PLOT_LAYER_MODE) {
        plot_layer_mode = !plot_layer_mode;
        return 0;
    }
    const int l = id - MIDI_PLOT_LAYER_FIRST;
    if (l < 0 || l >= NB_PLOT_LAYERS) return 0;
    // A solo takes the pending click, as the box's own click would.
    if (plot_layer_mode && !index_main_clear && !index_plot_send_to_mode) take_click();
    layer_top_acts(l); // the legend lists rebuilt wherever the layers change
    return 0;
}

void right_click_on_plot() {
    if (mouse_R_button != 1 || mouse_R_released != 0) return;
    const plan_edit_guard guard;
    if (!index_move_plot_view_port) return;
    if (!index_click_inside_plot) {
        plot_original_mouse_x = ui_mouse_x();
        plot_original_mouse_y = ui_mouse_y();
        previous_plot_view_port_x = plot_view_port_x;
        previous_plot_view_port_y = plot_view_port_y;
        index_click_inside_plot = true;
        return;
    }
    plot_facteur_move_x = ui_mouse_x() - plot_original_mouse_x;
    plot_facteur_move_y = ui_mouse_y() - plot_original_mouse_y;
    plot_view_port_x = previous_plot_view_port_x + plot_facteur_move_x;
    plot_view_port_y = previous_plot_view_port_y + plot_facteur_move_y;
}

void do_plot_screen_capture(const char* name) {
    int left, top, w, h;
    {
        const plan_edit_guard guard;
        const plan_window_geometry g = plan_window_geometry::now(x_plot, y_plot);
        const bool legend = index_menus_lighting_plot == 3; // the legend menu is part of the picture
        left = legend ? g.x : g.x + g.area_x;
        top = g.y + g.area_y;
        w = legend ? g.w : g.w - g.area_x;
        h = g.h - g.area_y;
    }
    // Past the screen's size the area is cut to it; past its edge it is written black.
    w = std::min(w, gfx::screen_width());
    h = std::min(h, gfx::screen_height());
    if (!name || !is_capture_name(name)) {
        status_printf(">> Plot export refused: %s is not a file name", name ? name : "");
        return;
    }
    const std::string path = std::string(mondirectory) + "import_export/plot/" + name + ".jpg";
    if (!gfx::screen_capture(path.c_str(), left, top, w, h))
        status_printf(">> Plot export failed: %s could not be written", path.c_str());
}
