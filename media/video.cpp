// The camera and the motion trackers: opening and sizing the camera, the measurement of the
// regions, their smoothing and output, region editing and config_video.txt. Threads: see
// media/video.h.
#include "media/video.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "core/tables/channels.h"
#include "core/helpers.h"
#include "core/tables/faders.h"
#include "media/video_images.h"
#include "platform/video/camera.h"
#include "core/report.h"
#include "core/text_format.h"
#include "core/action_modes.h"
#include "core/messages.h"
#include "core/status.h"

namespace {
// Guard for the operations that take a preset and a region from outside. Both indexes go straight
// into the tracking tables, so a pair outside the bounds must be turned away first.
bool is_region(int preset, int region) {
    return preset >= 0 && preset < NB_VIDEO_PRESETS && region >= 0 && region < NB_TRACKING_REGIONS;
}
// Fields of a row of camera_modes_and_settings.
constexpr int MODE_THRESHOLD_LEVEL = 0, MODE_ERODE_LEVEL = 1, MODE_DIVISOR = 2, MODE_THRESHOLD_ON = 8,
              MODE_ERODE_MODE = 9, MODE_BLUR_ON = 10;
constexpr auto SETTLE_TIME = std::chrono::seconds(1);

// Also guards the working images where Snap_Background copies them. The mutex is not recursive:
// the helpers ending in _locked, and camera_failed, expect the caller to hold it already.
std::mutex camera_lock; // the camera object: painter, InitVideo, CloseVideo
std::unique_ptr<video::Camera> camera;
VideoImages images;
// Raised by set_camera_size without the lock and taken by the painter, hence atomic.
std::atomic<bool> size_change_asked{false};
std::atomic<bool> caches_asked{false};
bool settling = false; // main thread only
// Meaningful only while settling is true.
std::chrono::steady_clock::time_point settle_end;

// Preset and mode as config_video.txt gave them (-1: not read).
int conf_preset = -1, conf_mode = -1;

// Caller holds camera_lock. The object and camera_is_on are dropped together, so the flag does not
// outlive the camera it describes.
void release_camera_locked() {
    camera.reset();
    camera_is_on = false;
}

// An OpenCV failure inside the chain: said on the status line, the camera closed.
void camera_failed(const char* what) {
    status_printf(">>Camera error: %s", what);
    // Runs with camera_lock held by tracking_capture_and_measure, so CloseVideo, which locks
    // again, cannot be used here.
    release_camera_locked();
    // A size change that was under way ends with the camera; left set, these flags would describe
    // a change that has no camera.
    manipulating_camera = false;
    settling = false;
}
} // namespace

VideoImages& video_images() { return images; }

void refresh_ocv_settings() {
    // The mode indexes the settings table: a loaded mode outside it reads nothing.
    if (ocv_calcul_mode < 0 || ocv_calcul_mode >= NB_CAMERA_MODES) return;
    // Filter_Image works from these copies and not from the table, so a new mode or an edited row
    // takes effect only after this call. Columns 3 to 7 are not read here.
    const int* row = camera_modes_and_settings[ocv_calcul_mode];
    threshold_level = row[MODE_THRESHOLD_LEVEL];
    erode_level = row[MODE_ERODE_LEVEL];
    div_facteur = row[MODE_DIVISOR];
    threshold_on = row[MODE_THRESHOLD_ON];
    erode_mode = row[MODE_ERODE_MODE];
    blur_on = row[MODE_BLUR_ON];
}

void refresh_decay() {
    // Examples: 127 gives exactly 1.0, which selects the undamped branch in Trackers; 64 gives
    // about 0.504; 0 gives 0, and the smoothed values then stop moving.
    index_decay_tracker = constrain_int_data_to_this_range(index_decay_tracker, 0, 127);
    tracker_decay_constant = index_decay_tracker / 127.0f;
}

// Engine tick: the regions of the preset in use drive their channels; the highest-numbered
// enabled region holding a channel wins, a channel no enabled region holds keeps its level.
void ventilation_video_trackers() {
    // Read once, so the preset that is checked is the one used for the whole pass.
    const int p = tracking_dock_selected;
    if (p < 0 || p >= NB_VIDEO_PRESETS) return;
    // region by region, so each region's channel row is read in order; a later region still wins.
    // A region holds a few channels: its row is read 64 entries at a time, and entry by entry
    // only in a block holding one.
    constexpr int BLOCK = 64;
    // Without an exact multiple the last block would run past the end of the region's row.
    static_assert(TRACKING_CHANNELS % BLOCK == 0);
    for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
        if (!tracking_spaces_on_off[p][r]) continue;
        const bool* holds = tracking_contents[p][r];
        for (int first = 0; first < TRACKING_CHANNELS; first += BLOCK) {
            // Works because a false entry is a zero byte. A block with no channel is skipped
            // without touching buffer_tracker.
            if (all_bytes_zero(holds + first, BLOCK)) continue;
            for (int c = first; c < first + BLOCK; c++)
                if (holds[c]) buffer_tracker[c] = tracker_level[p][r];
        }
    }
}

// ---- Camera ----

void set_default_image_size() {
    // Two width and height pairs; size index k reads elements 2k and 2k + 1.
    const int sizes[4] = {320, 240, 640, 480};
    std::copy(sizes, sizes + 4, camera_size_array);
}

namespace {
// Caller holds camera_lock. Takes ownership of c; a null c is accepted and leaves the trackers
// without a camera, which is said on the status line.
void open_camera_locked(std::unique_ptr<video::Camera> c) {
    release_camera_locked();
    camera = std::move(c);
    settling = false; // a new camera starts with no size change under way
    size_change_asked = false;
    // Left set from an earlier size change, this would make tracking_capture_and_measure refuse
    // each picture of the new camera.
    manipulating_camera = false;
    if (camera) {
        fps_video_rate = camera->fps();
        // An index other than 1 falls back to the first pair, so the array is not read outside its
        // four elements.
        const int k = camera_size_settings_is == 1 ? 1 : 0;
        video_size_x = camera_size_array[2 * k];
        video_size_y = camera_size_array[2 * k + 1];
        camera->ask_size(video_size_x, video_size_y);
        // The camera may deliver another size than the one asked. The status shows what it
        // reports, or the asked size where it reports none.
        const int w = camera->width(), h = camera->height();
        caches_asked = true;
        camera_is_on = true;
        status_printf(">>Camera %d x %d FPS: %d ", w > 0 ? w : video_size_x, h > 0 ? h : video_size_y,
                      fps_video_rate);
    } else {
        status_printf(">>No Camera recognized !");
    }
    // Reads back whichever message was set above, so both outcomes go through the same output.
    char status[STATUS_LINE_SIZE + 1];
    status_line_copy(status);
    save_load_print_to_screen(status);
}
} // namespace

void InitVideo() {
    // The lock is taken before the camera is opened, so the painter waits for as long as the
    // opening lasts.
    std::lock_guard<std::mutex> g(camera_lock);
    open_camera_locked(video::open_camera());
}

void video_use_camera(std::unique_ptr<video::Camera> c) {
    std::lock_guard<std::mutex> g(camera_lock);
    open_camera_locked(std::move(c));
}

void CloseVideo() {
    // Waits for a picture being measured to finish. The working images are kept; only the camera
    // goes.
    std::lock_guard<std::mutex> g(camera_lock);
    release_camera_locked();
    status_printf(">>Camera Closed");
}

void set_camera_size() {
    // Set before the sizes change, so the painter takes no new picture meanwhile.
    // size_change_asked goes up last: the painter that sees it also sees both new sizes.
    manipulating_camera = true;
    const int k = camera_size_settings_is == 1 ? 1 : 0;
    video_size_x = camera_size_array[2 * k];
    video_size_y = camera_size_array[2 * k + 1];
    size_change_asked = true;
}

void set_image_caches() { caches_asked = true; }

void Snap_Background() {
    // from the fast tick: the painter's next picture may be half made, so copy under the lock
    std::lock_guard<std::mutex> g(camera_lock);
    // Taken from frame, which is already flipped but carries neither the filters nor the highlight
    // that end up in temoin. Before the first picture there is nothing to copy and the background
    // stays as it was.
    if (!images.frame.empty()) cv::cvtColor(images.frame, images.background, cv::COLOR_BGR2GRAY);
}

int Filter_Image(int x, int y, int w, int h) {
    const cv::Mat& cur = images.temoin;
    if (cur.empty()) return 0;
    // OpenCV refuses a region past the picture: clip it; the count is over the clipped part
    const cv::Rect r = cv::Rect(x, y, std::max(w, 0), std::max(h, 0)) & cv::Rect(0, 0, cur.cols, cur.rows);
    int count = 0;
    if (r.area() > 0) {
        if (ocv_calcul_mode == 0) {
            // New working images drop the background, so this mode measures 0 until the next
            // snapshot.
            if (!images.background.empty() && images.background.size() == cur.size()) {
                // diff is a window on images.difference, already of the right size and type, so
                // the results land in that image. process_video_picture later adds it to the
                // picture as the highlight.
                cv::Mat diff = images.difference(r);
                // Each pixel becomes current / background x div_facteur, rounded and held to
                // 0..255: 200 over 100 with factor 1 gives 2.
                cv::divide(cur(r), images.background(r), diff, div_facteur);
                if (blur_on == 1) cv::blur(diff, diff, cv::Size(3, 3));
                // Pixels above the level become 255 and the others 0, so the count below is of
                // pixels over the level. With the threshold off, each non-zero pixel counts.
                if (threshold_on == 1) cv::threshold(diff, diff, threshold_level, 255, cv::THRESH_BINARY);
                count = cv::countNonZero(diff);
            }
        } else if (ocv_calcul_mode == 1) {
            // roi shares temoin's pixels: blur and threshold rewrite the picture that will be
            // shown, and a later region overlapping this one measures the rewritten pixels.
            cv::Mat roi = images.temoin(r);
            if (blur_on == 1) cv::blur(roi, roi, cv::Size(3, 3));
            if (threshold_on == 1) cv::threshold(roi, roi, threshold_level, 255, cv::THRESH_BINARY);
            count = cv::countNonZero(roi);
        }
        // mode 2 measures nothing: 0
    }
    // the divisor takes the unclipped size: 255 pixels make one level step
    const long long divisor = (long long)w * h / 255;
    // A rectangle under 255 pixels, such as 15 x 16 = 240, gives divisor 0 and so level 0.
    if (divisor <= 0) return 0;
    // Example: 40 x 51 = 2040 pixels gives divisor 8, and 1020 counted pixels give level 127. The
    // clamp is needed because the divisor is rounded down: a full 20 x 20 has divisor 1 and would
    // give 400.
    return (int)std::clamp<long long>(count / divisor, 0, 255);
}

// Expects temoin to hold the fresh grey picture and difference to be zeroed, as
// process_video_picture arranges. Disabled regions keep their last value and level.
void Trackers() {
    const int p = tracking_dock_selected;
    if (p < 0 || p >= NB_VIDEO_PRESETS) return;
    for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
        if (!tracking_spaces_on_off[p][r]) continue;
        const int* roi = tracking_coordonates[p][r];
        // one row taller than the stored height
        const float target = (float)Filter_Image(roi[0], roi[1], roi[2], roi[3] + 1);
        tracker_target_val[p][r] = target;
        // Part of the way from the smoothed value to the target. With 100 to go and damping index
        // 64, the step is about 100 x 0.504 x 0.1 = 5 before tracker_dt; at index 127 it is the
        // full 100.
        const float d = (target - tracker_val[p][r]) * tracker_decay_constant;
        if (tracker_decay_constant < 1.0f)
            tracker_val[p][r] += tracker_dt * d * 0.1f;
        else
            tracker_val[p][r] += tracker_dt * d;
        // tracker_val keeps its fraction, so small steps add up between pictures; only the level
        // is cut to a whole number and held in range.
        tracker_level[p][r] = std::clamp((int)tracker_val[p][r], 0, 255);
    }
}

void process_video_picture(const cv::Mat& bgr) {
    if (bgr.empty()) return;
    if (flip_image == 1)
        cv::flip(bgr, images.frame, 0);
    else
        bgr.copyTo(images.frame);
    // working images at the size the camera delivers
    if (caches_asked || images.temoin.size() != images.frame.size()) {
        // A background of another size cannot be compared with the new pictures, so it goes too
        // and a new snapshot is needed. The first picture also comes through here, as temoin is
        // still empty.
        images.temoin.release();
        images.background.release();
        images.difference = cv::Mat::zeros(images.frame.size(), CV_8UC1);
        caches_asked = false;
    }
    cv::cvtColor(images.frame, images.temoin, cv::COLOR_BGR2GRAY);
    // Only measured rectangles are written, so highlights of the previous picture would otherwise
    // remain. The order matters: grey picture, cleared difference, measurement, and the highlight
    // last so that it is not measured itself.
    images.difference.setTo(0);
    Trackers();
    cv::add(images.temoin, images.difference, images.temoin); // saturates at 255
    // Shares temoin's pixels instead of copying them, so the next conversion to grey can write
    // into the picture shown.
    images.affichage = images.temoin;
}

bool tracking_capture_and_measure() {
    // Held through capture and measurement, so closing the camera or taking a snapshot waits for
    // the picture to be finished.
    std::lock_guard<std::mutex> g(camera_lock);
    try {
        // Takes the request exactly once. It is tested before the settling state, so a request
        // made while settling is applied at the next call and starts the second again.
        if (size_change_asked.exchange(false)) {
            if (camera) camera->ask_size(video_size_x, video_size_y);
            // Settling runs even without a camera, so that manipulating_camera is cleared again.
            settling = true;
            settle_end = std::chrono::steady_clock::now() + SETTLE_TIME;
        }
        if (settling) {
            // the camera settles for a second after a size change; nothing waits for it
            if (std::chrono::steady_clock::now() < settle_end) return false;
            settling = false;
            caches_asked = true;
            manipulating_camera = false;
        }
        // manipulating_camera can be set here before its request is up, when set_camera_size is
        // halfway; the picture is then skipped.
        if (!camera || !camera_is_on || manipulating_camera) return false;
        cv::Mat picture;
        // A failed grab leaves the previous images and levels as they are.
        if (!camera->grab(picture)) return false;
        process_video_picture(picture);
        return true;
    } catch (const cv::Exception& e) {
        camera_failed(e.what());
        return false;
    }
}

// ---- Regions ----

void affect_to_tracker(int p, int r) {
    if (!is_region(p, r)) return;
    bool* contents = tracking_contents[p][r];
    auto unselect_all = [] { std::fill(Selected_Channel, Selected_Channel + NB_CHANNEL_ROWS, false); };
    // One armed mode acts per call, in the order dock, modify, report, and is disarmed afterwards.
    // Dock replaces the region's channels with the selection and leaves the selection standing.
    // The loops start at channel 1, so entry 0 is not touched.
    if (index_do_dock) {
        for (int c = 1; c < TRACKING_CHANNELS; c++) contents[c] = Selected_Channel[c];
        index_do_dock = false;
    } else if (index_do_modify) {
        // Toggles: a region holding 1 and 2, with 2 and 3 selected, ends up holding 1 and 3.
        for (int c = 1; c < TRACKING_CHANNELS; c++)
            if (Selected_Channel[c]) contents[c] = !contents[c];
        unselect_all();
        index_do_modify = false;
    } else if (index_do_report) {
        // Replaces the region's channels with those that have a level above 0 in either buffer;
        // the selection plays no part but is cleared.
        for (int c = 1; c < TRACKING_CHANNELS; c++) contents[c] = bufferSaisie[c] > 0 || bufferFaders[c] > 0;
        unselect_all();
        index_do_report = false;
    }
    status_printf(">>Affected CH to Tracker %d TrackingDock %d", p, r);
}

namespace {
void edited_text(int p, int r) {
    const int* roi = tracking_coordonates[p][r];
    std::snprintf(string_tracker_edited_dat, sizeof string_tracker_edited_dat,
                  "X: %d Y: %d Size X: %d Size Y: %d", roi[0], roi[1], roi[2], roi[3]);
}
// Strictly inside: the picture's edges are the outline the painter draws.
bool in_picture(int px, int py) { return px > 0 && px < video_size_x && py > 0 && py < video_size_y; }
} // namespace

void move_tracker_to(int p, int r, int px, int py) {
    if (!is_region(p, r)) return;
    int* roi = tracking_coordonates[p][r];
    // The corner may become negative: a 40 wide region centred on 10 starts at -10. That is
    // allowed, as Filter_Image clips the rectangle to the picture.
    if (in_picture(px, py)) {
        roi[0] = px - roi[2] / 2;
        roi[1] = py - roi[3] / 2;
    }
    // Refreshed even when the point was refused, so the text shows the stored values.
    edited_text(p, r);
}

void size_tracker_to(int p, int r, int px, int py) {
    if (!is_region(p, r)) return;
    int* roi = tracking_coordonates[p][r];
    // The point must lie right of and below the region's corner, which keeps both sizes positive.
    // From corner 100, 50 the point 180, 110 gives 80 x 60.
    if (px > roi[0] && py > roi[1] && in_picture(px, py)) {
        roi[2] = std::max(px - roi[0], 1);
        roi[3] = std::max(py - roi[1], 1);
    }
    edited_text(p, r);
}

void show_who_is_in_ROI_as_channel(int p, int r) {
    if (!is_region(p, r)) return;
    for (int c = 1; c < TRACKING_CHANNELS; c++)
        show_who_is_in_FADER_DOCK[c] = tracking_contents[p][r][c] ? 1 : 0;
    // Cleared apart from the loop, so no mark from an earlier display stays on this entry.
    show_who_is_in_FADER_DOCK[512] = 0;
}

void set_ocv_mode_label() {
    const char* labels[3] = {"DIV", "SUB", "AbsD"};
    // A mode outside the labels keeps the previous text.
    if (ocv_calcul_mode >= 0 && ocv_calcul_mode <= 2)
        std::snprintf(string_ocv_mode, sizeof string_ocv_mode, "%s", labels[ocv_calcul_mode]);
}

// ---- config_video.txt ----

int Save_Video_Conf() {
    // Load_Video_Conf reads by position: one comment line, then one line of values, four times.
    // Order and formats must stay the same on both sides.
    const std::string text = "#arguments: index size image\n" + c_format("%d\n", camera_size_settings_is) +
                             "#arguments: your camera prerecorded size \n" +
                             c_format("%dx%d %dx%d\n", camera_size_array[0], camera_size_array[1],
                                      camera_size_array[2], camera_size_array[3]) +
                             "#arguments: (0-1)flip threshold erode blur (Level) thresh erode div\n" +
                             c_format("%d %d %d %d %d %d %d\n", flip_image, threshold_on, erode_mode, blur_on,
                                      threshold_level, erode_level, div_facteur) +
                             "#arguments: preset ocv_mode\n" +
                             c_format("%d %d", tracking_dock_selected, ocv_calcul_mode);
    return save_settings_file(user_file_path("config_video.txt"), text) ? 0 : -1;
}

void Load_Video_Conf() {
    // Done before the file is opened, so a missing file still leaves usable sizes; the other
    // settings then keep their values.
    set_default_image_size();
    FILE* f = open_settings_file(user_file_path("config_video.txt"));
    if (!f) {
        report_printf(false, "! config_video.txt\n");
        return;
    }
    // The file is read into copies that start from the current settings, so a value the reader
    // does not fill keeps the current one. Nothing reaches the settings before its range check.
    int size_index = camera_size_settings_is;
    int sizes[4];
    std::copy(camera_size_array, camera_size_array + 4, sizes);
    int filters[7] = {flip_image,      threshold_on, erode_mode, blur_on,
                      threshold_level, erode_level,  div_facteur};
    int preset = tracking_dock_selected, mode = ocv_calcul_mode;
    settings_reader r(f);
    r.comment_line();
    r.scan("%d", &size_index);
    r.comment_line();
    r.scan("%dx%d %dx%d", &sizes[0], &sizes[1], &sizes[2], &sizes[3]);
    r.comment_line();
    r.scan("%d %d %d %d %d %d %d", &filters[0], &filters[1], &filters[2], &filters[3], &filters[4],
           &filters[5], &filters[6]);
    r.comment_line();
    r.scan("%d %d", &preset, &mode);
    std::fclose(f);
    // values outside their ranges take the defaults
    int refused = 0;
    // Stores v when it lies in lo..hi, else the fallback, and counts the refusal: a threshold
    // level of 300 becomes 65.
    auto take = [&refused](int& to, int v, int lo, int hi, int fallback) {
        if (v < lo || v > hi) refused++, v = fallback;
        to = v;
    };
    take(camera_size_settings_is, size_index, 0, 1, 0);
    const int default_sizes[4] = {320, 240, 640, 480};
    for (int i = 0; i < 4; i++) take(camera_size_array[i], sizes[i], 1, 8192, default_sizes[i]);
    take(flip_image, filters[0], 0, 1, 1);
    take(threshold_on, filters[1], 0, 1, 1);
    take(erode_mode, filters[2], 0, 1, 0);
    take(blur_on, filters[3], 0, 1, 0);
    take(threshold_level, filters[4], 0, 255, 65);
    take(erode_level, filters[5], 0, 10, 0);
    take(div_facteur, filters[6], 0, 255, 1);
    take(tracking_dock_selected, preset, 0, 4, 0);
    take(ocv_calcul_mode, mode, 0, 2, 1);
    set_ocv_mode_label();
    // Kept after the range checks, so restore_video_conf_choices can put them back unchecked.
    conf_preset = tracking_dock_selected;
    conf_mode = ocv_calcul_mode;
    if (refused)
        report_printf(true, "config_video.txt: %d values out of range set to their defaults", refused);
}

void restore_video_conf_choices() {
    // Still -1 when no file was read: the preset and mode then stay as they are.
    if (conf_preset < 0) return;
    tracking_dock_selected = conf_preset;
    ocv_calcul_mode = conf_mode;
    set_ocv_mode_label();
    // The mode's table row replaces the filter settings in use, including those read from the
    // file.
    refresh_ocv_settings();
}
