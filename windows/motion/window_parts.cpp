// Pieces shared by the motion windows (their painters in the main thread, their logic in the
// fast input tick).
#include "windows/motion/window_parts.h"

#include <cstdio>

#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/tables/motion.h"
#include "core/tables/ui.h"

void toggle_affect_to_dock(bool& armed) {
    if (!armed) {
        // The resets come first because reset_index_actions also clears the flag that armed refers
        // to; setting armed before them would lose it.
        reset_index_actions();
        reset_indexs_confirmation();
        armed = true;
    } else {
        // Nothing assigns armed here: the reset is expected to clear it through the global it
        // refers to, and the next statement then reads false. A flag which that reset does not
        // know would stay armed.
        reset_index_actions();
    }
    index_do_dock = armed;
}

void print(const gfx::TextRenderer& r, const char* text, int x, int y) {
    r.Print(text, static_cast<float>(x), static_cast<float>(y));
}

WindowSize draw_window_size() { return {draw_window_x_size, draw_window_y_size}; }
WindowSize echo_window_size() { return {echo_window_x_size, echo_window_y_size}; }
WindowSize wave_window_size() { return {size_x_wave_menus, size_y_wave_menus}; }

void motion_window_frame(int id, WindowSize size, int x, int y, const char* title, int title_y) {
    gfx::rect_fill(x, y, size.w, size.h, CouleurFond, 15);
    gfx::rect_outline(x, y, size.w, size.h, window_focus_id == id ? CouleurFader : CouleurLigne, 15,
                      epaisseur_ligne_fader);
    print(neuro, title, x + 100, y + title_y);
}
