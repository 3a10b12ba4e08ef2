#pragma once
// Painters (main thread) and click logic (fast input tick) of the audio and video windows.

// Audio window 919.
int fenetre_audio(int x, int y);
int do_logical_fenetre_audio(int x, int y);

// Video window 904.
int Interface_video_window(int x, int y);
int do_logical_Interface_video_window(int x, int y);
// While SIZE or MOVE is on: region `region` of `preset` follows the mouse at mx, my.
void do_logical_Move_Tracker(int preset, int region, int mx, int my);      // its centre
void do_logical_Edit_Tracker_Size(int preset, int region, int mx, int my); // its bottom-right corner
