#pragma once
// A fresh press on a one-pass window through its row: the painting of the press takes nothing,
// and the click pass, as the input tick runs it, does what `done` checks and takes the click.
#include <gtest/gtest.h>

#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "windows/shell/window_table.h"

inline void expect_press_taken_by_click_pass(int id, int x, int y, bool (*done)()) {
    const WindowRow& row = *window_row(id);
    ui_mouse_override(true, x, y);
    mouse_button = 1;
    mouse_released = 0;
    window_row_paint(row);
    EXPECT_FALSE(done()) << "the painting acted";
    EXPECT_EQ(mouse_released, 0) << "the painting took the click";
    window_row_click(row);
    EXPECT_TRUE(done()) << "the click pass did not act";
    EXPECT_EQ(mouse_released, 1) << "the click pass left the click";
}
