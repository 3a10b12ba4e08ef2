// The template window 927: a toggle and six sliders, the smallest complete window, one pass.
#include "windows/shell/frame.h"

#include "core/tables/ui.h"
#include "ui/panel.h"

void my_window_pass(Panel& p) {
    const ControlBox frame{0, 0, largeur_my_window, hauteur_my_window};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);
    p.print(neuro, "My Window", 110, 30);
    if (p.clicking() && !p.focused) return;
    p.toggle({260, 100, 20, 20}, my_window_variable_boolean,
             [&p](ControlState) { loop_button_view(p.x + 260, p.y + 100, my_window_variable_boolean); });
    for (int i = 0; i < 6; ++i) {
        int& v = my_window_fader_value[i];
        const int dx = 35 * i + 10;
        // the slider takes presses from 10 above its scale to 10 below it
        p.slider({dx, 60, 20, 147}, v, 197, 127, [&](ControlState) {
            p.print_int(petitchiffre, v, dx + 2, 58);
            p.fill({dx, 197 - v, 20, v}, CouleurFader);
            p.outline({dx, 70, 20, 127}, CouleurLigne, 3, 1);
        });
    }
}
