// The video window's click boxes: a press on each side of each edge of an open box (CLEAR) and
// of the DECAY slider, whose edges count as inside. No camera: the logic runs on the tables.
#include <gtest/gtest.h>

#include "core/names.h"
#include "core/tables/media.h"
#include "core/tables/ui.h"
#include "effects/window_cases.h"
#include "windows/media/windows.h"

namespace {
constexpr int X = 100, Y = 100;
constexpr int FRAME_Y = 240; // a 320 x 240 picture sits in the 345 x 240 frame

class VideoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        video_size_x = 320, video_size_y = 240;
        edit_tracker = move_tracker = tracker_clearmode = false;
        ocvfilter_is_on = false;
        window_focus_id = WINDOW_VIDEO;
    }
    void TearDown() override {
        tracker_clearmode = false;
        leave_window_test();
    }
};

TEST_F(VideoWindow, APressActsOnTheEdgesItsBoxCounts) {
    struct Case {
        const char* what;
        int px, py;
        bool acts;
    };
    // CLEAR: (300, 150) + 60 x 30 below the frame, edges outside.
    const Case clear[] = {
        {"left edge", 300, FRAME_Y + 165, false}, {"inside left", 301, FRAME_Y + 165, true},
        {"inside right", 359, FRAME_Y + 165, true}, {"right edge", 360, FRAME_Y + 165, false},
        {"top edge", 330, FRAME_Y + 150, false},  {"inside top", 330, FRAME_Y + 151, true},
        {"inside bottom", 330, FRAME_Y + 179, true}, {"bottom edge", 330, FRAME_Y + 180, false},
    };
    for (const Case& c : clear) {
        tracker_clearmode = false;
        press_in(do_logical_Interface_video_window, X, Y, c.px, c.py);
        EXPECT_EQ(tracker_clearmode, c.acts) << "CLEAR " << c.what;
    }
    // DECAY: (180, 310) + 167 x 30, edges inside; it follows the pointer, so the press stays.
    const Case decay[] = {
        {"left of it", 179, FRAME_Y + 325, false}, {"left edge", 180, FRAME_Y + 325, true},
        {"right edge", 347, FRAME_Y + 325, true},  {"right of it", 348, FRAME_Y + 325, false},
        {"above", 250, FRAME_Y + 309, false},      {"top edge", 250, FRAME_Y + 310, true},
        {"bottom edge", 250, FRAME_Y + 340, true}, {"below", 250, FRAME_Y + 341, false},
    };
    for (const Case& c : decay) {
        index_decay_tracker = -999;
        press_in(do_logical_Interface_video_window, X, Y, c.px, c.py);
        EXPECT_EQ(index_decay_tracker != -999, c.acts) << "DECAY " << c.what;
        EXPECT_EQ(mouse_released, 0) << "DECAY " << c.what;
    }
}
} // namespace
