// The camera on OpenCV's capture: V4L2 device 0, or a video file read in a loop.
// OpenCV errors come back as exceptions: none leaves this file.
#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include <cstdlib>

#include "platform/video/camera.h"

namespace video {
namespace {

class CvCamera : public Camera {
public:
  CvCamera(cv::VideoCapture&& c, bool file) : capture_(std::move(c)), file_(file) {}
  bool grab(cv::Mat& bgr) override {
    try {
      if (capture_.read(bgr) && !bgr.empty()) return true;
      if (!file_) return false;
      // a file at its end starts again, as a camera keeps delivering
      capture_.set(cv::CAP_PROP_POS_FRAMES, 0);
      return capture_.read(bgr) && !bgr.empty();
    } catch (const cv::Exception&) {
      return false;
    }
  }
  int fps() override {
    try {
      return (int)capture_.get(cv::CAP_PROP_FPS);
    } catch (const cv::Exception&) {
      return 0;
    }
  }
  void ask_size(int w, int h) override {
    try {
      capture_.set(cv::CAP_PROP_FRAME_WIDTH, w);
      capture_.set(cv::CAP_PROP_FRAME_HEIGHT, h);
    } catch (const cv::Exception&) {
    }
  }
  int width() override { return prop(cv::CAP_PROP_FRAME_WIDTH); }
  int height() override { return prop(cv::CAP_PROP_FRAME_HEIGHT); }

private:
  int prop(int id) {
    try {
      return (int)capture_.get(id);
    } catch (const cv::Exception&) {
      return 0;
    }
  }
  cv::VideoCapture capture_;
  bool file_;
};

} // namespace

std::unique_ptr<Camera> open_camera() {
  try {
    const char* file = std::getenv("OMBRELUX_CAMERA");
    cv::VideoCapture c;
    const bool is_file = file && *file;
    if (is_file) c.open(file);
    else c.open(0, cv::CAP_V4L2);
    if (!c.isOpened()) return nullptr;
    return std::make_unique<CvCamera>(std::move(c), is_file);
  } catch (const cv::Exception&) {
    return nullptr;
  }
}

} // namespace video
