// user/config_video.txt through its reader, the trackers measuring pictures with the settings
// it gave, then the file written back: reading what was written gives the same settings.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "media/video.h"
#include "media/video_images.h"
#include "core/report.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {
std::string conf_path() { return fuzz::user_folder() + "/config_video.txt"; }

std::vector<int> settings() {
  return {camera_size_settings_is, camera_size_array[0], camera_size_array[1], camera_size_array[2],
          camera_size_array[3], flip_image, threshold_on, erode_mode, blur_on, threshold_level, erode_level,
          div_facteur, tracking_dock_selected, ocv_calcul_mode};
}

// A small picture with a white block; the camera's own size, whatever size was asked.
cv::Mat picture(int n) {
  cv::Mat m(48, 64, CV_8UC3, cv::Scalar(20, 20, 20));
  m(cv::Rect(4 + 8 * n, 10, 20, 20)).setTo(cv::Scalar(255, 255, 255));
  return m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  clear_report_string();
  idf = 0;
  fuzz::write_file(conf_path(), data, size);
  Load_Video_Conf();
  restore_video_conf_choices();
  refresh_ocv_settings();
  for (int r = 0; r < NB_TRACKING_REGIONS; r++) tracking_spaces_on_off[tracking_dock_selected][r] = true;
  process_video_picture(picture(0));
  Snap_Background();
  process_video_picture(picture(1));
  process_video_picture(picture(2));
  for (int r = 0; r < NB_TRACKING_REGIONS; r++)
    if (tracker_level[tracking_dock_selected][r] < 0 || tracker_level[tracking_dock_selected][r] > 255) std::abort();

  const std::vector<int> before = settings();
  Save_Video_Conf();
  Load_Video_Conf();
  if (settings() != before) std::abort();
  return 0;
}
