#pragma once
// The context of one window's pass, as its painter (main thread) or its click logic (fast input
// tick) sees it: the window's origin and id, whether it has the focus, whether MIDI learn is
// armed, and the kit's controls placed from that origin. Made fresh for each pass, so a window
// asks it instead of reading the focus and the learn state by hand.
#include <string_view>

#include "core/tables/ui.h"
#include "ui/widgets.h"

// For the helpers of a window that run outside a pass: MIDI learn is armed (a clicked control
// takes the last MIDI signal), and window `id` has the focus.
bool midi_learn_armed();
bool window_has_focus(int id);

struct Panel {
    int x, y;      // the window's origin, screen pixels
    int id;        // its window id, 900..927
    bool focused;  // the window has the focus
    bool learning; // MIDI learn is armed: a control clicked takes the last MIDI signal

    // A box given from the origin, in screen pixels.
    ControlBox place(const ControlBox& b) const { return b.at(x, y); }
    // The pointer in a box given from the origin.
    bool over(const ControlBox& b) const { return b.over(x, y); }
    // A fresh left click in a box given from the origin (the caller takes it).
    bool clicked(const ControlBox& b) const { return fresh_click() && over(b); }

    // Drawing at panel coordinates.
    void fill(const ControlBox& b, gfx::Rgba c, float roundness = 0) const;
    void outline(const ControlBox& b, gfx::Rgba c, float roundness = 0, float width = 1) const;
    void print(const gfx::TextRenderer& font, std::string_view text, int dx, int dy) const;
    void print_int(const gfx::TextRenderer& font, int v, int dx, int dy) const;
};

// The pass of window `id` at (x, y), read from the focus and the learn state now.
Panel panel_pass(int id, int x, int y);
