#pragma once
// The patch window (907): the grid of dimmers 1..512 with its rail and side buttons, and the
// curve editor panel beside it while "Curve" is on.
// Painters run in the main thread (the curve painter also takes the node drags and the
// curviness slider, as long as the button is held); the click handlers in the fast input tick.

// Painter of window 907 at its origin; draws the curve editor at (x + 455, y) while it is on.
void PatchBox(int x, int y, float scroll_factor);
// Clicks in the grid, the rail and the side buttons.
void do_logical_PatchBox(int x, int y, float scroll_factor);

// The curve editor panel at its own origin (X, Y) = (window x + 455, window y).
void menu_curve(int X, int Y);
void do_logical_menu_curve(int X, int Y);

void set_patch_scroll(int d);
