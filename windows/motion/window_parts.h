#pragma once
// Pieces the draw, wave, echo and mover windows share: a widget box measured from the window
// origin with the edge rule of its click test, texts at whole pixels, and the "Affect To Dock"
// arming.
#include "platform/gfx/gfx.h"
#include "ui/widgets.h" // WindowSize

// x..x + w, y..y + h from the window origin; edges left out of the click test unless included.
struct Box {
    int x, y, w, h;
    bool edges_x = false, edges_y = false;
    constexpr bool contains(int ox, int oy, int mx, int my) const {
        const int x0 = ox + x, y0 = oy + y, x1 = x0 + w, y1 = y0 + h;
        const bool in_x = edges_x ? mx >= x0 && mx <= x1 : mx > x0 && mx < x1;
        const bool in_y = edges_y ? my >= y0 && my <= y1 : my > y0 && my < y1;
        return in_x && in_y;
    }
};

// "Affect To Dock" of a window whose dock assignment is armed by `armed`: arming drops every
// action mode and pending confirmation first, disarming drops the action modes (and with them
// the flag); the Dock mode then follows the flag, so that the next dock click asks.
void toggle_affect_to_dock(bool& armed);

// A text at a whole-pixel baseline point (numbers: print_int, ui/widgets.h).
void print(const gfx::TextRenderer& r, const char* text, int x, int y);

// The frame of window `id` at (x, y), its hit box's size: rounded, filled in the background
// colour, outlined in the fader colour while focused, the title at (x + 100, y + title_y).
// The motion windows' sizes, as their painters and the window table read them.
WindowSize draw_window_size();
WindowSize echo_window_size();
WindowSize wave_window_size();
constexpr WindowSize MOVER_WINDOW_SIZE{1000, 660};
// Background, outline (the focus colour while it has the focus) and title of a motion window.
void motion_window_frame(int id, WindowSize size, int x, int y, const char* title, int title_y);
