#pragma once
// The audio and video windows: passes (ui/panel.h), painters (main thread) and click logic
// (fast input tick).
struct Panel;

// Audio window 919, one pass.
void audio_pass(Panel& p);

// Video window 904.
int Interface_video_window(int x, int y);
int do_logical_Interface_video_window(int x, int y);
// While SIZE or MOVE is on: region `region` of `preset` follows the mouse at mx, my.
void do_logical_Move_Tracker(int preset, int region, int mx, int my);      // its centre
void do_logical_Edit_Tracker_Size(int preset, int region, int mx, int my); // its bottom-right corner
