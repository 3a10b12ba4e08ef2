#pragma once
// A table of clicks for a window's logic: state before, the point from the window origin, what
// must hold after. Each case starts from the fixture's SetUp.
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "core/tables/control.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

struct ClickCase {
    const char* name;
    std::function<void()> before; // may be empty
    int px, py;
    std::function<void()> check;
};

inline void run_click_cases(std::span<const ClickCase> cases, const std::function<void()>& set_up,
                            const std::function<void(int, int)>& click) {
    for (const ClickCase& c : cases) {
        set_up();
        if (c.before) c.before();
        click(c.px, c.py);
        c.check();
        if (::testing::Test::HasFailure()) FAIL() << c.name;
    }
}

// A press at (px, py) from the window origin (x, y), held for ticks fast input ticks of the
// window's click logic, or until a zone takes it.
inline void press_in(int (*logic)(int, int), int x, int y, int px, int py, int ticks = 1) {
    ui_mouse_override(true, x + px, y + py);
    mouse_button = 1;
    mouse_released = 0;
    for (int i = 0; i < ticks && mouse_released == 0; i++) logic(x, y);
}

// What a window test leaves: the real pointer, no focus, no press, learn off, nothing typed.
inline void leave_window_test() {
    ui_mouse_override(false);
    window_focus_id = 0;
    mouse_button = 0;
    Midi_Faders_Affectation_Type = 0;
    reset_numeric_entry();
}
