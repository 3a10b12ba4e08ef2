#pragma once
// Pieces the draw, wave, echo and mover windows share: texts at whole pixels and the "Affect To
// Dock" arming (their boxes are the kit's ControlBox, with the edge bits of their click test).
#include "platform/gfx/gfx.h"
#include "ui/widgets.h" // WindowSize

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
