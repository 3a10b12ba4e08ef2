#pragma once
// The patch window (907): the grid of dimmers 1..512 with its rail and side buttons, and the
// curve editor panel beside it while "Curve" is on.
// One pass (ui/panel.h): painting in the main thread, clicking in the fast input tick (the
// presses, and the curve editor's node drags and curviness slider as long as the button is held).

struct Panel;
// Window 907 at the Panel's origin, the curve editor at (455, 0) of it while it is on.
void patch_pass(Panel& p);

void set_patch_scroll(int d);
