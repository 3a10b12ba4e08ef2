#pragma once
// Camera capture and the motion trackers: regions of the video presets turned into levels.
// Preset arguments are 0..5 and region arguments 0..11; the operations do nothing outside them.
#include "media/tables.h"

void Load_Video_Conf();             // user/config_video.txt
void Save_Video_Conf();
void InitVideo();                   // opens the first camera
void CloseVideo();
void ventilation_video_trackers();  // engine tick: enabled regions of the preset into buffer_tracker
void set_to_default_this_tracker(int preset);       // the 12 regions at their default places
void set_to_default_my_roi(int preset, int region); // default place and size, channels cleared
void affect_to_tracker(int preset, int region);     // region channels from the channel selection
void refresh_ocv_settings();        // filter settings in use from the current mode's row
void refresh_decay();               // damping clamped to 0..127, its constant recomputed

// Video window 904.
int Interface_video_window(int x, int y);
int do_logical_Interface_video_window(int x, int y);
