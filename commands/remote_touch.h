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
