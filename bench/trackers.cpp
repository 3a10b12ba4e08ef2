// The trackers' cost: one picture through the whole chain with 12 enabled regions, at 320 x 240
// and 640 x 480, and the video window's paint (recording back end).
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

#include "media/video.h"
#include "media/video_images.h"
#include "platform/gfx/gfx.h"
#include "ui/widgets.h"
#include "ui/panel.h"
#include "windows/media/windows.h"

namespace {
// The video window's painting pass at (x, y).
void video_paint(int x, int y) {
    Panel p = panel_pass(WINDOW_VIDEO, x, y, PassMode::painting);
    video_pass(p);
}
cv::Mat moving_picture(int w, int h, int n) {
    cv::Mat m(h, w, CV_8UC3, cv::Scalar(30, 30, 30));
    m(cv::Rect((n * 7) % (w - 60), h / 3, 60, 60)).setTo(cv::Scalar(255, 255, 255));
    return m;
}

void all_regions_on() {
    tracking_dock_selected = 0;
    for (int r = 0; r < NB_TRACKING_REGIONS; r++) tracking_spaces_on_off[0][r] = true;
    ocv_calcul_mode = 0;
    blur_on = 1;
}

void BM_TrackersPicture(benchmark::State& state) {
    const int w = (int)state.range(0), h = (int)state.range(1);
    all_regions_on();
    process_video_picture(moving_picture(w, h, 0));
    Snap_Background();
    int n = 0;
    std::vector<cv::Mat> pictures;
    for (int i = 0; i < 16; i++) pictures.push_back(moving_picture(w, h, i));
    for (auto _ : state) {
        process_video_picture(pictures[n++ % 16]);
        benchmark::DoNotOptimize(tracker_level[0][0]);
    }
}
BENCHMARK(BM_TrackersPicture)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMicrosecond);

void BM_VideoWindowPaint(benchmark::State& state) {
    gfx::use_recorder();
    ui_mouse_override(true, 0, 0);
    all_regions_on();
    for (auto _ : state) {
        gfx::recorder_clear();
        video_paint(600, 200);
    }
}
BENCHMARK(BM_VideoWindowPaint)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
