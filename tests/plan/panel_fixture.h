#pragma once
// The side panels of the plan window under synthetic mouse states, on the recording back end:
// the plan window has the focus, the plan is in edit mode, MIDI learn is off and the action
// modes are clear. Panels sit where the window at (WX, WY) places them.
#include <string>

#include "app/timers.h"
#include "core/tables/control.h"
#include "painter_fixture.h"
#include "windows/plan/panels.h"
#include "windows/plan/plan_controls.h"
#include "core/action_modes.h"
#include "commands/confirmation.h"
#include "core/status.h"

class PanelFixture : public PaintFixture {
  protected:
    static constexpr int WX = 100, WY = 200;
    static constexpr int PX = WX + 10;                           // every panel's left edge
    static constexpr int LIST_Y = WY + 50, EDITION_Y = WY + 200; // both modes
    static constexpr int OPTIONS_Y = WY + 275;                   // SYMBOLS mode
    using logic = int (*)(int, int);

    void SetUp() override {
        PaintFixture::SetUp();
        clear_state();
        window_focus_id = WINDOW_PLAN;
    }
    void TearDown() override {
        clear_state();
        window_focus_id = 0;
        PaintFixture::TearDown();
    }
    static void clear_state() {
        index_edit_light_plot = true;
        index_click_inside_relativ_xy = false;
        index_adjusting_shape_x = index_adjusting_shape_y = false;
        index_edit_symbol_plot = false;
        index_plot_send_to_mode = false;
        symbol_id_to_select = shape_id_to_select = 0;
        rlativ_xm = rlativ_ym = 0;
        Midi_Faders_Affectation_Type = 0;
        Midi_Faders_Affectation_Mode = 0;
        index_midi_auto_desaffect = 0;
        index_midi_affectation_autoclose = false;
        reset_midi_assignment_tables();
        istyp = ischan = ispitch = MIDI_UNASSIGNED;
        string_last_midi_id[0] = '\0';
        index_ask_confirm = false;
        reset_indexs_confirmation(); // the action modes and the plan's requests too
        string_Last_Order[0] = '\0';
        index_menus_lighting_plot = 2;
        global_symbol_size = 1.0f;
        general_alpha_for_shape = 1.0f;
        index_show_shape_id = 0;
        mode_relatif_xy_solo = 0;
        for (bool& k : adjust_xy_type) k = false;
        adjust_xy_type[0] = true;
        for (int& v : plot_relativxy_preset) v = 0;
        for (float& f : plot_light_preset_on_click) f = 0;
        xyrelativ_preset = 999;
        last_xyrelativ_preset = 0;
        plot_name_text_size = 0;
        for (bool& o : plot_show_options) o = false;
    }

    // A fresh press at (px, py) of the panel at (ox, oy), then the panel's click logic, under
    // the tables' lock as the fast tick runs it (the MIDI thread may be acting meanwhile).
    static void press(logic f, int ox, int oy, int px, int py) {
        ui_mouse_override(true, ox + px, oy + py);
        std::lock_guard<std::mutex> tables(tables_lock);
        mouse_button = 1;
        mouse_released = 0;
        f(ox, oy);
    }
    // The button still held, the pointer at (px, py), one more pass.
    static void hold(logic f, int ox, int oy, int px, int py) {
        ui_mouse_override(true, ox + px, oy + py);
        std::lock_guard<std::mutex> tables(tables_lock);
        f(ox, oy);
    }
    static void release() { my_callback(MOUSE_HOOK_LEFT_UP); }
    static bool consumed() { return mouse_released == 1; }
    static void type(const char* text) { set_typed_entry_text(text); }

    // The last MIDI message received, as learn takes it.
    static void last_message(int type, int channel, int pitch) { istyp = type, ischan = channel, ispitch = pitch; }
    static void arm_learn(int kind = 1) { Midi_Faders_Affectation_Type = kind; }
    static bool assigned(int id, int type, int channel, int pitch) {
        return miditable[0][id] == type && miditable[1][id] == channel && miditable[2][id] == pitch;
    }
    static bool unassigned(int id) { return miditable[0][id] == MIDI_UNASSIGNED; }

    static void paint_panel(logic painter, int ox, int oy, int mx, int my) {
        ui_mouse_override(true, mx, my);
        gfx::recorder_clear();
        painter(ox, oy);
    }
    static bool has_text(const char* t) { return gfx::find_text(drawn(), t) != nullptr; }
    // A rectangle outline of that place, size and colour was drawn.
    static bool outlined(int x, int y, int w, int h, gfx::Rgba c) {
        for (const auto* d : of_kind(gfx::Kind::RectOutline))
            if (d->x == x && d->y == y && d->w == w && d->h == h && d->color == c) return true;
        return false;
    }
    static bool filled(int x, int y, int w, int h, gfx::Rgba c) {
        for (const auto* d : of_kind(gfx::Kind::Rect))
            if (d->x == x && d->y == y && d->w == w && d->h == h && d->color == c) return true;
        return false;
    }
};
