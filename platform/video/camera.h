#pragma once
// The camera: the first capture device through V4L2, or a video file standing in for it (set
// OMBRELUX_CAMERA to the file's path: tests and demonstrations). A file plays in a loop at its
// own frame rate. Pictures are read on a thread of the camera's own; the calls below never wait
// for a picture. One caller thread at a time: the media code holds its camera lock around them.
#include <memory>

namespace cv {
class Mat;
}

namespace video {

class Camera {
public:
    virtual ~Camera() = default;
    // The newest picture, blue-green-red, 8 bits; false when none came since the last call.
    virtual bool grab(cv::Mat& bgr) = 0;
    virtual int fps() = 0; // as the device reports it, truncated
    virtual void ask_size(int width, int height) = 0;
    virtual int width() = 0; // the size it delivers (once a size asked is taken)
    virtual int height() = 0;
};

// The camera named by OMBRELUX_CAMERA, else device 0; nullptr when none opens (or the camera's
// module, CAMERA_MODULE_NAME beside the program, cannot be loaded).
std::unique_ptr<Camera> open_camera();
inline constexpr const char* CAMERA_MODULE_NAME = "ombrelux-camera.so";

} // namespace video
