// The remote's page builder, window 925: the device kind, the page's orientation, the snap step,
// the page copy, refresh and stepping, the eight page buttons, the surface on which the page's
// elements are drawn and dragged, the device's live touches, and the four element editors
// below. One pass paints and takes the clicks, in the main thread.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/names.h"
#include "windows/media/media_midi_info.h"
#include "windows/remote/builder.h"
#include "remote/drawing.h"
#include "remote/remote.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "ui/panel.h"

namespace {
constexpr int MIDI_REMOTE_PAGE_MINUS = 1265, MIDI_REMOTE_PAGE_PLUS = 1266;
constexpr int MIDI_REMOTE_PAGE_FIRST = 1267; // 1267..1274: pages 1..8
constexpr int MIDI_REMOTE_ORIENTATION = 1275, MIDI_REMOTE_REFRESH = 1276;
constexpr int TOP_ROW_Y = 40, PAGE_ROW_Y = 70;

// A fresh click strictly inside, with the window focused.
bool clicked(int x, int y, int w, int h) {
    return window_has_focus(WINDOW_REMOTE_BUILDER) && widget_clicked(x, y, w, h);
}

void box(int x, int y, int w, int h, float roundness, float alpha) {
    gfx::rect_fill(x, y, w, h, CouleurFond.WithAlpha(alpha), roundness);
}

// While MIDI learn is armed, a control with an id under the pointer is outlined and shows its
// assignment; a click assigns the id instead of acting. True when the click was taken so.
bool midi_control(int x, int y, int w, int h, int id, const char* fmt, int page_number = 0) {
    if (!midi_learn_armed() || !widget_hit(x, y, w, h)) return false;
    gfx::rect_outline(x, y, w, h, CouleurBlind, 5);
    media_midi_info(fmt, page_number, id, page_number > 0);
    if (!clicked(x, y, w, h)) return false;
    attribute_midi_to_control(id, Midi_Faders_Affectation_Type, Midi_Faders_Affectation_Mode);
    take_click();
    return true;
}

void show_page(int page) {
    RemoxaPageis = page;
    load_Remoxa_page(page);
    do_send_Remoxa_init_page = true;
}

int current_page() { return std::clamp(RemoxaPageis, 0, NB_REMOTE_PAGES - 1); }

const char* orientation_label(int o) {
    switch (o) {
    case 0: return "    Vertical";
    case 1: return " Horizontal 1";
    case 2: return " Horizontal 2";
    default: return "-";
    }
}

void top_row(int x, int y) {
    const int ty = y + TOP_ROW_Y;
    const int page = current_page();
    char text[16];

    if (surface_type == 0 || surface_type == 1)
        toggling_bar_view(x + 20, ty, false, surface_type == 0 ? "   iPOD " : "   iPAD ");
    if (!im_moving_a_window && clicked(x + 20, ty, 70, 20)) {
        surface_type = surface_type == 0 ? 1 : 0;
        recalculate_RemoxaBuilder_window_size();
        take_click();
    }

    toggling_bar_view(x + 100, ty, false, orientation_label(Remoxa_preset_orientation[page]));
    if (!midi_control(x + 100, ty, 70, 20, MIDI_REMOTE_ORIENTATION,
                      "Remoxa Page Orientation is Ch: %d Pitch: %d Type: %s") &&
        !im_moving_a_window && clicked(x + 100, ty, 70, 20)) {
        const int o = Remoxa_preset_orientation[page];
        Remoxa_preset_orientation[page] = o >= 0 && o < 2 ? o + 1 : 0;
        recalculate_RemoxaBuilder_window_size();
        do_refresh_Remoxa(page);
        take_click();
    }

    box(x + 180, ty, 45, 20, 5, 0.4f);
    petitchiffre.Print("%", x + 185, y + 52);
    std::snprintf(text, sizeof text, "%d", grid_Remoxa_modulo);
    petitpetitchiffre.Print(text, x + 200, y + 52);
    if (window_has_focus(WINDOW_REMOTE_BUILDER) && widget_hit(x + 180, ty, 45, 20))
        gfx::rect_outline(x + 180, ty, 45, 20, CouleurLigne, 5);
    if (clicked(x + 180, ty, 45, 20)) {
        char typed[maxchar_numeric + 1];
        typed_entry_text(typed);
        grid_Remoxa_modulo = std::clamp(std::atoi(typed), 1, 50);
        reset_numeric_entry();
        take_click();
    }

    box(x + 240, ty, 45, 20, 5, 0.4f);
    if (index_remoxa_copyPage) gfx::rect_fill(x + 240, ty, 45, 20, CouleurFader, 5);
    petitpetitchiffre.Print("Copy", x + 245, y + 52);
    if (clicked(x + 240, ty, 45, 20)) {
        index_remoxa_copyPage = !index_remoxa_copyPage;
        RemoxaPageToCopyIn = page;
        take_click();
    }

    toggling_bar_view(x + 300, ty, false, "  Refresh");
    if (!midi_control(x + 300, ty, 70, 20, MIDI_REMOTE_REFRESH,
                      "Remoxa Page Refresh is Ch: %d Pitch: %d Type: %s") &&
        clicked(x + 300, ty, 70, 20)) {
        do_refresh_Remoxa(page);
        take_click();
    }

    struct Step {
        int dx, sign_x;
        const char* sign;
        int id;
        const char* fmt;
    } steps[] = {{380, 400, "-", MIDI_REMOTE_PAGE_MINUS, "Remoxa Page Minus is Ch: %d Pitch: %d Type: %s"},
                 {440, 460, "+", MIDI_REMOTE_PAGE_PLUS, "Remoxa Page Plus is Ch: %d Pitch: %d Type: %s"}};
    for (const Step& s : steps) {
        box(x + s.dx, ty, 50, 20, 7.5f, 0.5f);
        petitpetitchiffre.Print(s.sign, x + s.sign_x, y + 53);
        if (midi_control(x + s.dx, ty, 50, 20, s.id, s.fmt) || !clicked(x + s.dx, ty, 50, 20)) continue;
        const int next = s.id == MIDI_REMOTE_PAGE_MINUS ? page - 1 : page + 1;
        show_page(next < 0 ? NB_REMOTE_PAGES - 1 : (next >= NB_REMOTE_PAGES ? 0 : next));
        take_click();
    }
}

void page_buttons(int x, int y) {
    char text[4];
    for (int i = 0; i < NB_REMOTE_PAGES; i++) {
        const int bx = x + 20 + 60 * i, by = y + PAGE_ROW_Y;
        if (i == RemoxaPageis)
            gfx::rect_fill(bx, by, 50, 20, CouleurFader, 7.5f);
        else
            box(bx, by, 50, 20, 7.5f, 0.5f);
        gfx::rect_outline(bx, by, 50, 20, CouleurLigne, 7.5f, tiers_epaisseur_ligne_fader);
        std::snprintf(text, sizeof text, "%d", i + 1);
        petitpetitchiffre.Print(text, x + 42 + 60 * i, y + 83);
        if (midi_control(bx, by, 50, 20, MIDI_REMOTE_PAGE_FIRST + i,
                         "Remoxa Page %d is Ch: %d Pitch: %d Type: %s", i + 1) ||
            !clicked(bx, by, 50, 20))
            continue;
        if (index_main_clear && !index_remoxa_copyPage) {
            RemoxaPageis = i;
            index_ask_clear_Remoxapage = true;
            index_ask_confirm = true;
        } else if (index_remoxa_copyPage) {
            RemoxaPageToCopyIn = i;
            index_ask_remoxa_copyPage = 1;
            index_ask_confirm = true;
        } else {
            show_page(i);
        }
        take_click();
    }
}

// ---- the surface ----

struct Footprint {
    int x, y, w, h;
};

// An element's place on the surface in builder units: half its size in device pixels.
Footprint footprint(int kind, int page, int slot) {
    switch (kind) {
    case REMOTE_EDIT_SLIDERS: {
        const int r = remote_factor(ratio_Remoxa_slider[page][slot]);
        const bool horizontal = Remoxa_orientation_slider[page][slot];
        return {Remoxa_pos_slider[page][slot][0], Remoxa_pos_slider[page][slot][1],
                r * (horizontal ? RemoxaSlidersizeY : RemoxaSlidersizeX) / 2,
                r * (horizontal ? RemoxaSlidersizeX : RemoxaSlidersizeY) / 2};
    }
    case REMOTE_EDIT_BUTTONS: {
        const int side = remote_factor(ratio_Remoxa_button[page][slot]) * largueur_bouton / 2;
        return {Remoxa_pos_bouton[page][slot][0], Remoxa_pos_bouton[page][slot][1], side, side};
    }
    case REMOTE_EDIT_STRINGS: {
        const int r = remote_factor(ratio_Remoxa_string[page][slot]);
        return {Remoxa_pos_string[page][slot][0], Remoxa_pos_string[page][slot][1], r * largeur_string / 2,
                r * hauteur_string / 2};
    }
    default: {
        const int side = remote_factor(ratio_Remoxa_trackzone[page][slot]) * largeur_trackzone / 2;
        return {Remoxa_pos_trackzone[page][slot][0], Remoxa_pos_trackzone[page][slot][1], side, side};
    }
    }
}

bool touched(int kind, int page, int slot) {
    if (kind == REMOTE_EDIT_SLIDERS) return slider_is_touched[page][slot];
    if (kind == REMOTE_EDIT_BUTTONS) return button_is_touched[page][slot];
    return false;
}

void draw_elements(int sx, int sy, int page) {
    char number[12]; // room for any int: the limits come from remote_element_tables()
    for (int kind = REMOTE_EDIT_SLIDERS; kind <= REMOTE_EDIT_ZONES; kind++) {
        const RemoteElementTables t = remote_element_tables(kind);
        const int count = std::clamp(t.counts[page], 0, t.limit);
        for (int slot = 1; slot <= count; slot++) {
            const Footprint f = footprint(kind, page, slot);
            if (f.x >= L_tablier_Remoxa || f.y >= H_tablier_Remoxa) continue;
            const int ex = sx + remote_coordinate(f.x), ey = sy + remote_coordinate(f.y);
            if (touched(kind, page, slot)) gfx::rect_fill(ex, ey, f.w, f.h, CouleurFader);
            gfx::rect_outline(ex, ey, f.w, f.h, CouleurLigne);
            if (editing_GUI_type_Remoxa == kind && *t.selection == slot)
                gfx::rect_outline(ex, ey, f.w, f.h, CouleurSurvol, 0, 4);
            std::snprintf(number, sizeof number, "%d", slot);
            petitpetitchiffre.Print(number, ex, ey);
        }
    }
}

// The button held on the surface drags the active editor's selected element, snapped.
void drag_selected(int sx, int sy, int page) {
    if (mouse_button != 1 || mouse_released != 0 || !window_has_focus(WINDOW_REMOTE_BUILDER)) return;
    if (!widget_hit(sx, sy, L_tablier_Remoxa, H_tablier_Remoxa)) return;
    const int kind = editing_GUI_type_Remoxa;
    if (kind < REMOTE_EDIT_SLIDERS || kind > REMOTE_EDIT_ZONES) return;
    const RemoteElementTables t = remote_element_tables(kind);
    const int slot = *t.selection;
    if (slot < 1 || slot > std::clamp(t.counts[page], 0, t.limit)) return;
    const int step = std::clamp(grid_Remoxa_modulo, 1, 50);
    const int dx = ui_mouse_x() - sx, dy = ui_mouse_y() - sy;
    int* position = t.position(page, slot);
    position[0] = dx - dx % step;
    position[1] = dy - dy % step;
}
} // namespace

int Point_Viewing(int px, int py) {
    char line[96];
    std::snprintf(line, sizeof line, "Accelerometer: %.3f %.3f %.3f", sp_accelerometer[0],
                  sp_accelerometer[1], sp_accelerometer[2]);
    petitpetitchiffre.Print(line, px, py);
    petitchiffrerouge.Print("Points:", px, py + 10);
    for (int i = 0; i < SP_max_points && i < REMOTE_TOUCH_POINTS; i++) {
        std::snprintf(line, sizeof line, "%d/B:%d-%d M:%d-%d E:%d-%d", i + 1, SP_touch_point_begin[0][i],
                      SP_touch_point_begin[1][i], SP_touch_point_move[0][i], SP_touch_point_move[1][i],
                      SP_touch_point_end[0][i], SP_touch_point_end[1][i]);
        petitpetitchiffre.Print(line, px, py + 20 + 12 * i);
    }
    return 0;
}

int Tablier_GUI_editor(int sx, int sy) {
    const int page = current_page();
    Point_Viewing(sx + 10, sy + 10);
    gfx::rect_fill(sx, sy, L_tablier_Remoxa, H_tablier_Remoxa, CouleurFond.WithAlpha(0.8f), 5);
    gfx::rect_outline(sx, sy, L_tablier_Remoxa, H_tablier_Remoxa, CouleurLigne, 5,
                      demi_epaisseur_ligne_fader);
    draw_elements(sx, sy, page);
    drag_selected(sx, sy, page);
    return 0;
}

int BoxGuiBuilder_Remoxa(int x, int y) {
    // the frame is the window's hit box, set with the surface from this same layout
    gfx::rect_fill(x, y, largeurRemoxa, hauteurRemoxa, CouleurConfig, 5);
    gfx::rect_outline(x, y, largeurRemoxa, hauteurRemoxa,
                      window_has_focus(WINDOW_REMOTE_BUILDER) ? CouleurFader : CouleurLigne, 5,
                      triple_epaisseur_ligne_fader);
    neuro.Print("Stylopad-Remoxa Interface Builder", x + 100, y + 25);
    top_row(x, y);
    page_buttons(x, y);
    const RemoteBuilderLayout l = remote_builder_layout(H_tablier_Remoxa);
    Tablier_GUI_editor(x + l.surface_x, y + l.surface_y);
    const int ey = y + l.editors_y;
    Menu_edition_Remoxa_sliders(x + l.sliders_x, ey);
    Menu_edition_Remoxa_boutons(x + l.buttons_x, ey);
    Menu_edition_Remoxa_strings(x + l.strings_x, ey);
    Menu_edition_tracking_zone(x + l.zones_x, ey);
    return 0;
}
