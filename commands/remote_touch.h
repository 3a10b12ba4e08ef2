#pragma once
// Where a page element answers a touch, in device pixels (two per builder unit), bounds
// inclusive. Sliders and tracking zones also take REMOTE_TOUCH_MARGIN pixels on every side, a
// fingertip's slack; buttons take none. The page and slot must be in their tables.

struct RemoteBox {
    int x0, y0, x1, y1;
};
constexpr int REMOTE_TOUCH_MARGIN = 10;

RemoteBox remote_button_box(int page, int b);
RemoteBox remote_slider_box(int page, int s);
RemoteBox remote_zone_box(int page, int z);
RemoteBox remote_touch_margin(RemoteBox box);

void DoJobStylopadTouch(); // acts on the touches
bool remote_touch_held();  // a button, slider or zone is held: acted on every pass

// The touch logic of point index p (0..5) on the current page, fast input tick only: buttons
// act when the point's touch ends on them, sliders and tracking zones follow the point whose
// touch began on them.
int check_button(int p);
int check_slider(int p);
int check_tracker_zone(int p);

// Button slot of page released and point p's begin, move and end forgotten.
int reset_button(int page, int slot, int p);
