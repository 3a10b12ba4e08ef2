#pragma once
// The audio and video windows, one pass each (ui/panel.h): painting in the main thread,
// clicking in the fast input tick.
struct Panel;

// Audio window 919, one pass.
void audio_pass(Panel& p);

// Video window 904, one pass.
void video_pass(Panel& p);
// While SIZE or MOVE is on: region `region` of `preset` follows the mouse at mx, my.
void tracker_centre_to_mouse(int preset, int region, int mx, int my); // its centre
void tracker_corner_to_mouse(int preset, int region, int mx, int my); // its bottom-right corner
