#pragma once
// The video window's pass at an origin a test chooses, painting or clicking.
#include "core/names.h"
#include "ui/panel.h"
#include "windows/media/windows.h"

inline int video_pass_at(int x, int y, PassMode mode) {
    Panel p = panel_pass(WINDOW_VIDEO, x, y, mode);
    video_pass(p);
    return 0;
}
inline int video_paint(int x, int y) { return video_pass_at(x, y, PassMode::painting); }
inline int video_click(int x, int y) { return video_pass_at(x, y, PassMode::clicking); }
