#pragma once
// Camera capture and the motion trackers: regions of the video presets turned into levels.
// Preset arguments are 0..5 and region arguments 0..11; the operations do nothing outside them.
// Threads: capture, measurement and the picture run in the main thread inside the video
// window's painter; the engine tick only reads the levels (ventilation_video_trackers); the
// window logic runs in the fast input tick and only asks for a size change, which the painter
// carries out while manipulating_camera is set. A lock keeps the camera from being closed
// while the painter uses it.
#include <memory>

#include "core/tables/media.h"

namespace video {
class Camera;
}

void Load_Video_Conf(); // user/config_video.txt
int Save_Video_Conf();  // the same file; -1 when it did not reach the disk (logged)
// The preset and mode read from config_video.txt, given back after the start-up show load
// (whose reset sets them to 0 and 1).
void restore_video_conf_choices();
void InitVideo(); // opens the camera (OMBRELUX_CAMERA, a video file, else device 0)
void CloseVideo();
// Hands the trackers a camera of the caller's (tests) and opens it as InitVideo would.
void video_use_camera(std::unique_ptr<video::Camera> camera);
void set_default_image_size(); // 320 x 240 and 640 x 480
void set_camera_size();        // asks the selected size: the painter applies it, then settles
void set_image_caches();       // working images made anew from the next picture
void Snap_Background();        // background = grey of the last picture
// Captures and measures one picture when the camera is on and no size change runs; true when
// a new picture was processed. The painter then draws video_picture().
bool tracking_capture_and_measure();
void Trackers(); // every enabled region of the preset in use measured, smoothed
int Filter_Image(int x, int y, int width, int height); // level 0..255 of one rectangle
void ventilation_video_trackers(); // engine tick: enabled regions of the preset into buffer_tracker
void affect_to_tracker(int preset, int region); // region channels from the channel selection
void refresh_ocv_settings();                    // filter settings in use from the current mode's row
void refresh_decay();                           // damping clamped to 0..127, its constant recomputed
// Region editing in picture pixels (0, 0 is the picture's top left): the centre, or the
// bottom-right corner, to px, py when that point lies inside the picture; the edited text follows.
void move_tracker_to(int preset, int region, int px, int py);
void size_tracker_to(int preset, int region, int px, int py);
void show_who_is_in_ROI_as_channel(int preset, int region);
void set_ocv_mode_label(); // string_ocv_mode from ocv_calcul_mode
