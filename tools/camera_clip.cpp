// Writes a video clip that stands in for the camera (OMBRELUX_CAMERA) in the end-to-end tests:
// MJPG in AVI, 320 x 240, a dark picture for one second, then a white square over the first
// tracking region for one second. Usage: olux_camera_clip FILE [FRAMES_PER_SECOND]
#include <cstdio>
#include <cstdlib>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [FRAMES_PER_SECOND]\n", argv[0]);
        return 2;
    }
    const int fps = argc > 2 ? std::atoi(argv[2]) : 30;
    if (fps < 1 || fps > 120) {
        std::fprintf(stderr, "frames per second: 1..120\n");
        return 2;
    }
    cv::VideoWriter out(argv[1], cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), fps, cv::Size(320, 240));
    if (!out.isOpened()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    for (int n = 0; n < 2 * fps; n++) {
        cv::Mat picture(240, 320, CV_8UC3, cv::Scalar(16, 16, 16));
        // the console flips the picture on capture: drawn upside down so that it covers the
        // first region at (25, 100), 25 x 25, with a margin
        if (n >= fps) picture(cv::Rect(15, 240 - 135, 45, 45)).setTo(cv::Scalar(255, 255, 255));
        // a moving mark, so every picture differs from the one before
        picture(cv::Rect((n * 5) % 300, 10, 10, 10)).setTo(cv::Scalar(0, 0, 255));
        out.write(picture);
    }
    return 0;
}
