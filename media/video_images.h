#pragma once
// The camera's working images (main thread: the painter), for the trackers, the window's
// picture and tests. All 8 bits; grey ones 1 channel.
#include <opencv2/core.hpp>

struct VideoImages {
    cv::Mat frame;      // last picture, blue-green-red
    cv::Mat temoin;     // current picture in grey
    cv::Mat background; // background snapshot in grey; empty until the first SNAP
    cv::Mat difference; // result of the DIV measurement
    cv::Mat affichage;  // the picture shown
};
VideoImages& video_images();
// One captured picture through the whole chain: flip, grey, Trackers, highlight, display.
void process_video_picture(const cv::Mat& bgr);
