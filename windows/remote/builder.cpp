// The remote's page builder, window 925: the device kind, the page's orientation, the snap step,
// the page copy, refresh and stepping, the eight page buttons, the surface on which the page's
// elements are drawn and dragged, the device's live touches, and the four element editors
// below. One pass (ui/panel.h): painting on the main thread, clicking in the fast input tick.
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
// Page ids are computed by adding the page index to MIDI_REMOTE_PAGE_FIRST, so index 7 gives 1274.
// The next id, 1275, belongs to the orientation, so a ninth page would collide with it.
constexpr int MIDI_REMOTE_PAGE_MINUS = 1265, MIDI_REMOTE_PAGE_PLUS = 1266;
constexpr int MIDI_REMOTE_PAGE_FIRST = 1267; // 1267..1274: pages 1..8
constexpr int MIDI_REMOTE_ORIENTATION = 1275, MIDI_REMOTE_REFRESH = 1276;
constexpr int TOP_ROW_Y = 40, PAGE_ROW_Y = 70;

void box(Panel& p, const ControlBox& b, float roundness, float alpha) {
    p.fill(b, CouleurFond.WithAlpha(alpha), roundness);
}

// While MIDI learn is armed, a control with an id under the pointer is outlined and shows its
// assignment, in both passes (the line follows the pointer, and a press shows the control it
// assigns); a click assigns the id instead of acting. True when the click was taken so.
bool midi_control(Panel& p, const ControlBox& b, int id, const char* fmt, int page_number = 0) {
    // Returning false hands the control back to its ordinary button, so outside MIDI learn this
    // has no effect.
    if (!midi_learn_armed() || !p.over(b)) return false;
    p.outline(b, CouleurBlind, 5);
    // A page number above zero goes with a format that has an additional leading %d, as the page
    // buttons' format does.
    media_midi_info(fmt, page_number, id, page_number > 0);
    // The painting pass leaves here, after the outline and the assignment text have been shown.
    if (!p.clicking() || !p.focused || !fresh_click()) return false;
    attribute_midi_to_control(id, Midi_Faders_Affectation_Type, Midi_Faders_Affectation_Mode);
    take_click();
    return true;
}
// A control with a MIDI id: in MIDI learn a click assigns it, else `act` runs.
template <class Act>
void midi_button(Panel& p, const ControlBox& b, bool enabled, int id, const char* fmt, Act&& act,
                 int page_number = 0) {
    // The button gets an empty look because callers paint the control themselves before calling.
    // That order also keeps the MIDI learn outline on top of the control's own fill.
    if (!midi_control(p, b, id, fmt, page_number))
        p.button(
            b, enabled, [](ControlState) {}, act);
}

// The page is used as given, so callers must pass 0..NB_REMOTE_PAGES - 1. Sending is only
// requested here, through the flag.
void show_page(int page) {
    RemoxaPageis = page;
    load_Remoxa_page(page);
    do_send_Remoxa_init_page = true;
}

// Keeps table indexes valid when RemoxaPageis is out of range, without writing the corrected value
// back: -1 reads as page 0 while the global stays -1.
int current_page() { return std::clamp(RemoxaPageis, 0, NB_REMOTE_PAGES - 1); }

const char* orientation_label(int o) {
    switch (o) {
    case 0: return "    Vertical";
    case 1: return " Horizontal 1";
    case 2: return " Horizontal 2";
    default: return "-";
    }
}

void top_row(Panel& p) {
    // Read once, so the handlers below that use it act on the page that was current when the row
    // began.
    const int page = current_page();
    // The device and orientation clicks recalculate the window's size, so they are refused while a
    // window is being moved.
    const bool steady = p.focused && !im_moving_a_window;

    const ControlBox device{20, TOP_ROW_Y, 70, 20};
    const auto device_look = [&](ControlState) {
        if (surface_type == 0 || surface_type == 1)
            toggling_bar_view(p.x + 20, p.y + TOP_ROW_Y, false, surface_type == 0 ? "   iPOD " : "   iPAD ");
    };
    p.button(device, steady, device_look, [] {
        // Any value other than 0 goes to 0, so an unknown kind, which draws no label, is back in
        // range after one click.
        surface_type = surface_type == 0 ? 1 : 0;
        recalculate_RemoxaBuilder_window_size();
    });

    const ControlBox orientation{100, TOP_ROW_Y, 70, 20};
    p.draw([&] {
        toggling_bar_view(p.x + 100, p.y + TOP_ROW_Y, false,
                          orientation_label(Remoxa_preset_orientation[page]));
    });
    midi_button(p, orientation, steady, MIDI_REMOTE_ORIENTATION,
                "Remoxa Page Orientation is Ch: %d Pitch: %d Type: %s", [page] {
                    const int o = Remoxa_preset_orientation[page];
                    // Cycles 0, 1, 2, 0. A stored value outside 0..2, shown as "-", also restarts
                    // at 0.
                    Remoxa_preset_orientation[page] = o >= 0 && o < 2 ? o + 1 : 0;
                    recalculate_RemoxaBuilder_window_size();
                    do_refresh_Remoxa(page);
                });

    const ControlBox snap{180, TOP_ROW_Y, 45, 20};
    const auto snap_look = [&](ControlState c) {
        box(p, snap, 5, 0.4f);
        p.print(petitchiffre, "%", 185, 52);
        p.print_int(petitpetitchiffre, grid_Remoxa_modulo, 200, 52);
        if (p.focused && c.over) p.outline(snap, CouleurLigne, 5);
    };
    p.number_field(snap, p.focused, snap_look, [] {
        char typed[maxchar_numeric + 1];
        typed_entry_text(typed);
        // atoi gives 0 for an empty or non-numeric entry, which the clamp raises to 1; a typed 75
        // becomes 50. A zero step must not get through, since positions are snapped with a modulo.
        grid_Remoxa_modulo = std::clamp(std::atoi(typed), 1, 50);
        reset_numeric_entry();
    });

    const ControlBox copy{240, TOP_ROW_Y, 45, 20};
    const auto copy_look = [&](ControlState) {
        box(p, copy, 5, 0.4f);
        if (index_remoxa_copyPage) p.fill(copy, CouleurFader, 5);
        p.print(petitpetitchiffre, "Copy", 245, 52);
    };
    // The first click arms the copy with the current page as a provisional target, which a page
    // button then replaces. A second click disarms it.
    p.button(copy, p.focused, copy_look, [page] {
        index_remoxa_copyPage = !index_remoxa_copyPage;
        RemoxaPageToCopyIn = page;
    });

    p.draw([&] { toggling_bar_view(p.x + 300, p.y + TOP_ROW_Y, false, "  Refresh"); });
    midi_button(p, {300, TOP_ROW_Y, 70, 20}, p.focused, MIDI_REMOTE_REFRESH,
                "Remoxa Page Refresh is Ch: %d Pitch: %d Type: %s", [page] { do_refresh_Remoxa(page); });

    // sign_x is a position in the Panel, not an offset from dx: the minus box starts at 380 and
    // its sign is printed at 400.
    struct Step {
        int dx, sign_x;
        const char* sign;
        int id;
        const char* fmt;
    } steps[] = {{380, 400, "-", MIDI_REMOTE_PAGE_MINUS, "Remoxa Page Minus is Ch: %d Pitch: %d Type: %s"},
                 {440, 460, "+", MIDI_REMOTE_PAGE_PLUS, "Remoxa Page Plus is Ch: %d Pitch: %d Type: %s"}};
    for (const Step& s : steps) {
        const ControlBox b{s.dx, TOP_ROW_Y, 50, 20};
        box(p, b, 7.5f, 0.5f);
        p.print(petitpetitchiffre, s.sign, s.sign_x, 53);
        midi_button(p, b, p.focused, s.id, s.fmt, [&] {
            const int next = s.id == MIDI_REMOTE_PAGE_MINUS ? page - 1 : page + 1;
            // Stepping wraps at both ends: with eight pages, minus on page 0 gives -1 and so page
            // 7, and plus on page 7 gives 8 and so page 0.
            show_page(next < 0 ? NB_REMOTE_PAGES - 1 : (next >= NB_REMOTE_PAGES ? 0 : next));
        });
    }
}

void page_buttons(Panel& p) {
    for (int i = 0; i < NB_REMOTE_PAGES; i++) {
        const ControlBox b{20 + 60 * i, PAGE_ROW_Y, 50, 20};
        // Compares the unclamped global, so no button is lit when RemoxaPageis is out of range,
        // although the surface then shows a clamped page.
        if (i == RemoxaPageis)
            p.fill(b, CouleurFader, 7.5f);
        else
            box(p, b, 7.5f, 0.5f);
        p.outline(b, CouleurLigne, 7.5f, tiers_epaisseur_ligne_fader);
        p.print_int(petitpetitchiffre, i + 1, 42 + 60 * i, 83);
        midi_button(
            p, b, p.focused, MIDI_REMOTE_PAGE_FIRST + i, "Remoxa Page %d is Ch: %d Pitch: %d Type: %s",
            [i] {
                // An armed copy wins over an armed clear. Both only record the page and ask for
                // confirmation; nothing is cleared or copied in this handler.
                if (index_main_clear && !index_remoxa_copyPage) {
                    RemoxaPageis = i;
                    index_ask_clear_Remoxapage = true;
                    index_ask_confirm = true;
                } else if (index_remoxa_copyPage) {
                    // RemoxaPageis is left alone, so the page on show stays current while the
                    // target is confirmed.
                    RemoxaPageToCopyIn = i;
                    index_ask_remoxa_copyPage = 1;
                    index_ask_confirm = true;
                } else {
                    show_page(i);
                }
            },
            i + 1);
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
        // The factor is applied before the halving, which loses less to integer division: factor 3
        // on a size of 45 gives 135 / 2 = 67, where halving first would give 66. A horizontal
        // slider swaps the two sizes.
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

// Only sliders and buttons have touch state here; text zones and tracking zones are never lit.
bool touched(int kind, int page, int slot) {
    if (kind == REMOTE_EDIT_SLIDERS) return slider_is_touched[page][slot];
    if (kind == REMOTE_EDIT_BUTTONS) return button_is_touched[page][slot];
    return false;
}

void draw_elements(int sx, int sy, int page) {
    char number[12]; // room for any int: the limits come from remote_element_tables()
    for (int kind = REMOTE_EDIT_SLIDERS; kind <= REMOTE_EDIT_ZONES; kind++) {
        const RemoteElementTables t = remote_element_tables(kind);
        // The stored count is clamped before use, so a bad one cannot run the loop past the kind's
        // tables.
        const int count = std::clamp(t.counts[page], 0, t.limit);
        // Slots count from 1. Slot 0 stands for no selection and is never drawn.
        for (int slot = 1; slot <= count; slot++) {
            const Footprint f = footprint(kind, page, slot);
            // Only the top left corner is tested, in the stored units before remote_coordinate
            // converts them. An element that starts inside but extends past the edge is still
            // drawn whole.
            if (f.x >= L_tablier_Remoxa || f.y >= H_tablier_Remoxa) continue;
            const int ex = sx + remote_coordinate(f.x), ey = sy + remote_coordinate(f.y);
            if (touched(kind, page, slot)) gfx::rect_fill(ex, ey, f.w, f.h, CouleurFader);
            gfx::rect_outline(ex, ey, f.w, f.h, CouleurLigne);
            // Each editor keeps its own selection, but only the active editor's is marked, the
            // same element that drag_selected would move.
            if (editing_GUI_type_Remoxa == kind && *t.selection == slot)
                gfx::rect_outline(ex, ey, f.w, f.h, CouleurSurvol, 0, 4);
            std::snprintf(number, sizeof number, "%d", slot);
            petitpetitchiffre.Print(number, ex, ey);
        }
    }
}

// While the press is fresh on the surface it drags the active editor's selected element, snapped.
void drag_selected(Panel& s, int page) {
    // The press is not taken here, so it stays fresh and later passes keep moving the element with
    // the pointer.
    if (!s.clicking() || !fresh_click() || !s.focused) return;
    if (!s.over({0, 0, L_tablier_Remoxa, H_tablier_Remoxa})) return;
    const int kind = editing_GUI_type_Remoxa;
    // With no active editor nothing is dragged. The check is needed because remote_element_tables
    // treats any unknown kind as tracking zones.
    if (kind < REMOTE_EDIT_SLIDERS || kind > REMOTE_EDIT_ZONES) return;
    const RemoteElementTables t = remote_element_tables(kind);
    const int slot = *t.selection;
    if (slot < 1 || slot > std::clamp(t.counts[page], 0, t.limit)) return;
    // Guards the modulo below against a zero step, whatever the global holds.
    const int step = std::clamp(grid_Remoxa_modulo, 1, 50);
    const int dx = ui_mouse_x() - s.x, dy = ui_mouse_y() - s.y;
    // Points straight into the page's table, so the two writes below are the move itself.
    int* position = t.position(page, slot);
    // Snaps down to the grid: with a step of 10, 137 becomes 137 - 7 = 130. The element's corner
    // jumps to the pointer, since the grab offset is not kept.
    position[0] = dx - dx % step;
    position[1] = dy - dy % step;
}

// The device's accelerometer and touch points 1..5.
void point_viewing(int px, int py) {
    char line[96];
    std::snprintf(line, sizeof line, "Accelerometer: %.3f %.3f %.3f", sp_accelerometer[0],
                  sp_accelerometer[1], sp_accelerometer[2]);
    petitpetitchiffre.Print(line, px, py);
    petitchiffrerouge.Print("Points:", px, py + 10);
    // Bounded by both limits. In the arrays the first index picks the coordinate and the second
    // the touch point.
    for (int i = 0; i < SP_max_points && i < REMOTE_TOUCH_POINTS; i++) {
        std::snprintf(line, sizeof line, "%d/B:%d-%d M:%d-%d E:%d-%d", i + 1, SP_touch_point_begin[0][i],
                      SP_touch_point_begin[1][i], SP_touch_point_move[0][i], SP_touch_point_move[1][i],
                      SP_touch_point_end[0][i], SP_touch_point_end[1][i]);
        petitpetitchiffre.Print(line, px, py + 20 + 12 * i);
    }
}

// The surface at the Panel's origin, and the drag of the selected element.
void surface(Panel& s) {
    const int page = current_page();
    s.draw([&] {
        // Painted before the surface's 0.8 alpha fill, so the readout shows dimly beneath it and
        // the elements stay on top.
        point_viewing(s.x + 10, s.y + 10);
        const ControlBox frame{0, 0, L_tablier_Remoxa, H_tablier_Remoxa};
        s.fill(frame, CouleurFond.WithAlpha(0.8f), 5);
        s.outline(frame, CouleurLigne, 5, demi_epaisseur_ligne_fader);
        draw_elements(s.x, s.y, page);
    });
    drag_selected(s, page);
}

// A Panel at an offset from the window's.
Panel part(const Panel& p, int dx, int dy) {
    // Works on a copy, so the caller's origin stays put and further parts can be offset from it.
    Panel q = p;
    q.x += dx;
    q.y += dy;
    return q;
}
} // namespace

// Order matters: the rows run first, and the surface and editors read RemoxaPageis afresh, so a
// page change made by a click is seen by the rest of the same pass.
void builder_pass(Panel& p) {
    // the frame is the window's hit box, set with the surface from this same layout
    const ControlBox frame{0, 0, largeurRemoxa, hauteurRemoxa};
    p.fill(frame, CouleurConfig, 5);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 5, triple_epaisseur_ligne_fader);
    p.print(neuro, "Stylopad-Remoxa Interface Builder", 100, 25);
    top_row(p);
    page_buttons(p);
    // Computed after top_row, whose device and orientation clicks can recalculate the window's
    // size.
    const RemoteBuilderLayout l = remote_builder_layout(H_tablier_Remoxa);
    Panel s = part(p, l.surface_x, l.surface_y);
    surface(s);
    const int kinds[][2] = {{REMOTE_EDIT_SLIDERS, l.sliders_x},
                            {REMOTE_EDIT_BUTTONS, l.buttons_x},
                            {REMOTE_EDIT_STRINGS, l.strings_x},
                            {REMOTE_EDIT_ZONES, l.zones_x}};
    for (const auto& [kind, dx] : kinds) {
        Panel e = part(p, dx, l.editors_y);
        // The editors run after the surface, so a slot or active editor chosen here reaches the
        // drawing and the drag on the next pass.
        remote_editor_pass(e, kind);
    }
}
