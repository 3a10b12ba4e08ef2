// Region defaults and the filter settings that follow the calculation mode.
#include "media/video.h"

#include "core/helpers.h"

namespace {
bool is_region(int preset, int region) {
    return preset >= 0 && preset < NB_VIDEO_PRESETS && region >= 0 && region < NB_TRACKING_REGIONS;
}
// Fields of a row of camera_modes_and_settings.
constexpr int MODE_THRESHOLD_LEVEL = 0, MODE_ERODE_LEVEL = 1, MODE_DIVISOR = 2, MODE_THRESHOLD_ON = 8,
              MODE_ERODE_MODE = 9, MODE_BLUR_ON = 10;
constexpr int DEFAULT_REGION_SIZE = 25;
} // namespace

void set_to_default_my_roi(int preset, int region) {
    if (!is_region(preset, region)) return;
    // Two rows of six regions, 40 pixels apart.
    const int column = region % 6;
    int* roi = tracking_coordonates[preset][region];
    roi[0] = 25 + 40 * column;
    roi[1] = region < 6 ? 100 : 150;
    roi[2] = roi[3] = DEFAULT_REGION_SIZE;
    for (int c = 1; c < TRACKING_CHANNELS; c++) tracking_contents[preset][region][c] = false;
}

void set_to_default_this_tracker(int preset) {
    for (int r = 0; r < NB_TRACKING_REGIONS; r++) set_to_default_my_roi(preset, r);
}

void refresh_ocv_settings() {
    // The mode indexes the settings table: a loaded mode outside it reads nothing.
    if (ocv_calcul_mode < 0 || ocv_calcul_mode >= NB_CAMERA_MODES) return;
    const int* row = camera_modes_and_settings[ocv_calcul_mode];
    threshold_level = row[MODE_THRESHOLD_LEVEL];
    erode_level = row[MODE_ERODE_LEVEL];
    div_facteur = row[MODE_DIVISOR];
    threshold_on = row[MODE_THRESHOLD_ON];
    erode_mode = row[MODE_ERODE_MODE];
    blur_on = row[MODE_BLUR_ON];
}

void refresh_decay() {
    index_decay_tracker = constrain_int_data_to_this_range(index_decay_tracker, 0, 127);
    tracker_decay_constant = index_decay_tracker / 127.0f;
}

// Engine tick: the regions of the preset in use drive their channels; the highest-numbered
// enabled region holding a channel wins, a channel no enabled region holds keeps its level.
void ventilation_video_trackers() {
    const int p = tracking_dock_selected;
    if (p < 0 || p >= NB_VIDEO_PRESETS) return;
    // region by region, so each region's channel row is read in order; a later region still wins
    for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
        if (!tracking_spaces_on_off[p][r]) continue;
        for (int c = 0; c < TRACKING_CHANNELS; c++)
            if (tracking_contents[p][r][c]) buffer_tracker[c] = tracker_level[p][r];
    }
}
