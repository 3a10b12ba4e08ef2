// The camera on OpenCV's capture: V4L2 device 0, or a video file read in a loop at its own
// frame rate, as a camera delivers. Pictures are read on a capture thread of the camera's own:
// a device read waits for the next picture (40 ms at 25 frames a second), which the paint loop
// must never do. OpenCV errors come back as exceptions: none leaves this file.
// Built as a module of its own, loaded when a camera is first opened (platform/video/camera.cpp):
// OpenCV's capture brings some two hundred libraries (codecs, GStreamer, GDAL) that a console
// without a camera never needs in memory.
#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/video/camera.h"

namespace video {
namespace {

using Clock = std::chrono::steady_clock;

class CvCamera : public Camera {
public:
    CvCamera(cv::VideoCapture&& c, bool file) : capture_(std::move(c)), file_(file) {
        fps_ = prop(cv::CAP_PROP_FPS);
        width_ = prop(cv::CAP_PROP_FRAME_WIDTH);
        height_ = prop(cv::CAP_PROP_FRAME_HEIGHT);
        thread_ = std::thread([this] { run(); });
    }
    ~CvCamera() override {
        stop_ = true;
        thread_.join();
    }

    bool grab(cv::Mat& bgr) override {
        std::lock_guard<std::mutex> g(lock_);
        if (!fresh_) return false;
        bgr = latest_;
        latest_ = cv::Mat(); // the next read writes a picture of its own
        fresh_ = false;
        return true;
    }
    int fps() override { return fps_; }
    void ask_size(int w, int h) override {
        std::lock_guard<std::mutex> g(lock_);
        asked_w_ = w;
        asked_h_ = h;
        size_asked_ = true;
    }
    int width() override { return width_; }
    int height() override { return height_; }

private:
    // Capture thread: the only user of capture_ once the thread runs.
    void run() {
        const auto period = std::chrono::microseconds(fps_ > 0 ? 1000000 / fps_ : 40000);
        auto next = Clock::now();
        while (!stop_) {
            take_size_request();
            cv::Mat picture;
            if (read(picture)) {
                std::lock_guard<std::mutex> g(lock_);
                latest_ = std::move(picture);
                fresh_ = true;
            } else if (!file_) {
                // a device that gives nothing (unplugged): ask again a little later, without spinning
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            if (!file_) continue; // a device read waits for its next picture by itself
            next += period;
            const auto now = Clock::now();
            if (next < now - period) next = now; // late by more than a picture: no catching up
            std::this_thread::sleep_until(next);
        }
    }
    bool read(cv::Mat& bgr) {
        try {
            if (capture_.read(bgr) && !bgr.empty()) return true;
            if (!file_) return false;
            // a file at its end starts again, as a camera keeps delivering
            capture_.set(cv::CAP_PROP_POS_FRAMES, 0);
            return capture_.read(bgr) && !bgr.empty();
        } catch (const cv::Exception&) { return false; }
    }
    void take_size_request() {
        int w, h;
        {
            std::lock_guard<std::mutex> g(lock_);
            if (!size_asked_) return;
            size_asked_ = false;
            w = asked_w_;
            h = asked_h_;
        }
        try {
            capture_.set(cv::CAP_PROP_FRAME_WIDTH, w);
            capture_.set(cv::CAP_PROP_FRAME_HEIGHT, h);
        } catch (const cv::Exception&) {}
        width_ = prop(cv::CAP_PROP_FRAME_WIDTH);
        height_ = prop(cv::CAP_PROP_FRAME_HEIGHT);
    }
    int prop(int id) {
        try {
            return (int)capture_.get(id);
        } catch (const cv::Exception&) { return 0; }
    }

    cv::VideoCapture capture_;
    const bool file_;
    int fps_ = 0;
    std::atomic<int> width_{0}, height_{0};
    std::mutex lock_; // latest_, fresh_ and the size request
    cv::Mat latest_;
    bool fresh_ = false;
    bool size_asked_ = false;
    int asked_w_ = 0, asked_h_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace

} // namespace video

// The module's entry: the camera named by OMBRELUX_CAMERA, else device 0; nullptr when none opens.
extern "C" video::Camera* ombrelux_camera_open() {
    using namespace video;
    try {
        const char* file = std::getenv("OMBRELUX_CAMERA");
        cv::VideoCapture c;
        const bool is_file = file && *file;
        if (is_file)
            c.open(file);
        else
            c.open(0, cv::CAP_V4L2);
        if (!c.isOpened()) return nullptr;
        return new CvCamera(std::move(c), is_file);
    } catch (const cv::Exception&) { return nullptr; }
}
