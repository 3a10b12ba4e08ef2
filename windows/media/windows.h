#pragma once
// Painters (main thread) and click logic (fast input tick) of the audio and video windows.

// Audio window 919.
int fenetre_audio(int x, int y);
int do_logical_fenetre_audio(int x, int y);

// Video window 904.
int Interface_video_window(int x, int y);
int do_logical_Interface_video_window(int x, int y);
