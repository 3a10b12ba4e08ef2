#pragma once
// What the effect windows' painters and click logic share: a zone measured from an origin, and
// the click protocol (core/tables/ui.h). Painters (main thread) and logic (fast input tick) read
// the same zones.
#include "core/tables/control.h"
#include "platform/window/window.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"

// x1..x2 x y1..y2 from an origin, both ends excluded (x ends included when inclusive).
struct Zone {
    int x1, x2, y1, y2;
    bool inclusive = false;
    bool over(int ox, int oy) const {
        const int mx = ui_mouse_x() - ox, my = ui_mouse_y() - oy;
        if (inclusive) return mx >= x1 && mx <= x2 && my > y1 && my < y2;
        return mx > x1 && mx < x2 && my > y1 && my < y2;
    }
    // Keeps the pointer inside the zone while a drag holds the button; the release frees it.
    void confine(int ox, int oy) const {
        const int in = inclusive ? 0 : 1;
        window_set_mouse_range(ox + x1 + in, oy + y1 + 1, ox + x2 - in, oy + y2 - 1);
    }
};

inline bool midi_learning() { return Midi_Faders_Affectation_Type != 0; }
