// The template window 927: a toggle and six sliders, the smallest complete window.
#include "windows/shell/frame.h"

#include <cstdio>

#include "core/tables/ui.h"
#include "ui/widgets.h"

void my_window_Box(int x, int y) {
    const Rgba edge = window_focus_id == WINDOW_TEMPLATE ? CouleurFader : CouleurLigne;
    gfx::rect_fill(x, y, largeur_my_window, hauteur_my_window, CouleurFond, 15);
    gfx::rect_outline(x, y, largeur_my_window, hauteur_my_window, edge, 15, triple_epaisseur_ligne_fader);
    neuro.Print("My Window", x + 110, y + 30);
    loop_button_view(x + 260, y + 100, my_window_variable_boolean);
    for (int i = 0; i < 6; ++i) {
        char t[8];
        std::snprintf(t, sizeof t, "%d", my_window_fader_value[i]);
        petitchiffre.Print(t, x + 35 * i + 12, y + 58);
        const int v = my_window_fader_value[i];
        gfx::rect_fill(x + 35 * i + 10, y + 197 - v, 20, v, CouleurFader);
        gfx::rect_outline(x + 35 * i + 10, y + 70, 20, 127, CouleurLigne, 3, 1);
    }
}

void do_logical_my_window_Box(int x, int y) {
    if (window_focus_id != WINDOW_TEMPLATE || mouse_button != 1 || mouse_released != 0) return;
    if (widget_hit(x + 260, y + 100, 20, 20)) {
        my_window_variable_boolean = !my_window_variable_boolean;
        take_click();
        return;
    }
    const int my = ui_mouse_y();
    for (int i = 0; i < 6; ++i) {
        const int mx = ui_mouse_x();
        if (mx > x + 35 * i + 10 && mx < x + 35 * i + 30 && my > y + 60 && my < y + 207) {
            int v = y + 197 - my;
            my_window_fader_value[i] = v < 0 ? 0 : (v > 127 ? 127 : v);
        }
    }
}
