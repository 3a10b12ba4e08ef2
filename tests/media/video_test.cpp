// The trackers on synthetic pictures, a generated MJPG file as the camera, region editing and
// config_video.txt.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <cstring>
#include <fstream>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>
#include <sstream>
#include <vector>

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "media/video.h"
#include "media/video_images.h"
#include "platform/video/camera.h"
#include "core/report.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "windows/media/windows.h"

namespace {
// Gives each test a folder of its own as the program's directory and a known tracker state: preset
// 0 selected with its regions off, plain threshold at 65, no smoothing. TearDown puts back the
// globals that other tests in the program rely on.
class TrackerTest : public ::testing::Test {
public:
    std::string root;
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // literal.
        char tmpl[] = "/tmp/olux_video_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        // The configuration file is read and written under user/, and opening a file for writing
        // does not create its folder.
        mkdir((root + "/user").c_str(), 0755);
        std::snprintf(mondirectory, sizeof mondirectory, "%s/", root.c_str());
        ocv_calcul_mode = 1, threshold_on = 1, threshold_level = 65, blur_on = 0, div_facteur = 1, flip_image = 1;
        tracking_dock_selected = 0;
        for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
            tracking_spaces_on_off[0][r] = false;
            tracker_val[0][r] = 0, tracker_level[0][r] = 0;
        }
        // 127 makes the decay constant 1, so a level equals its measurement after a single pass.
        index_decay_tracker = 127;
        refresh_decay();
        clear_report_string();
        idf = 0;
    }
    void TearDown() override {
        // Closed first: a camera may still be reading a file in the folder removed below.
        CloseVideo();
        unsetenv("OMBRELUX_CAMERA");
        set_to_default_this_tracker(0);
        flip_image = 1, ocv_calcul_mode = 1, index_decay_tracker = 10;
        tracker_decay_constant = 1.0f;
        (void)!std::system(("rm -rf '" + root + "'").c_str());
    }
    // A grey current picture with a white block; the trackers read it as the painter would.
    static void picture(cv::Rect white, int size_x = 320, int size_y = 240) {
        VideoImages& im = video_images();
        im.temoin = cv::Mat::zeros(size_y, size_x, CV_8UC1);
        // Cut to the picture, because OpenCV throws on a rectangle that leaves the matrix. A 40 x
        // 40 block at (300, 220) becomes 20 x 20.
        im.temoin(white & cv::Rect(0, 0, size_x, size_y)).setTo(255);
        im.difference = cv::Mat::zeros(size_y, size_x, CV_8UC1);
    }
    static std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// A camera that hands out the pictures of a function of the picture number.
struct SyntheticCamera : video::Camera {
    int n = 0;
    // A plain function pointer, so only lambdas that capture nothing can be passed; the picture
    // number is their sole input.
    cv::Mat (*make)(int);
    explicit SyntheticCamera(cv::Mat (*m)(int)) : make(m) {}
    bool grab(cv::Mat& bgr) override {
        bgr = make(n++);
        // Every grab succeeds with a new picture, so a test can count captures to know which
        // picture it is on.
        return true;
    }
    int fps() override { return 30; }
    void ask_size(int, int) override {}
    int width() override { return 320; }
    int height() override { return 240; }
};
} // namespace

// The level is the number of lit pixels inside the clipped region divided by width * height / 255
// in whole numbers, then held to 255. 25 x 26 gives 650 / 255 = 2, so 500 lit pixels give 250 and
// 650 would give 325, held to 255. A region under 255 pixels has divisor 0 and must yield 0
// instead of dividing. 40 x 41 gives divisor 6, and only 20 x 20 of it lies in the picture: 400 /
// 6 = 66.
TEST_F(TrackerTest, CountScaledByTheRegionSize) {
    // 25 x 25 measures over 25 x 26 = 650 pixels: divisor 2
    struct { cv::Rect white; int w, h, level; } cases[] = {
        {{25, 100, 25, 26}, 25, 26, 255},        // 650 pixels: held to 255
        {{25, 100, 25, 20}, 25, 26, 250},        // 500 / 2
        {{25, 100, 10, 51}, 25, 26, 130},        // 260 inside the rectangle
        {{25, 100, 10, 11}, 10, 11, 0},          // 110 pixels: divisor 0
        {{300, 220, 40, 40}, 40, 41, 400 / 6},   // past the edges: the count over the clipped part
        {{0, 0, 320, 240}, 400, 300, 0},         // not an inch of it inside the picture
    };
    for (auto c : cases) {
        picture(c.white);
        // The region is measured at the corner of its white block, except that a 0 stands for a
        // place beyond the picture: the last case lights the whole picture and measures at (400,
        // 300).
        const int x = c.white.x == 0 ? 400 : c.white.x, y = c.white.y == 0 ? 300 : c.white.y;
        EXPECT_EQ(Filter_Image(x, y, c.w, c.h), c.level) << c.white;
    }
}

TEST_F(TrackerTest, ModesAndFilters) {
    picture({25, 100, 25, 26});
    // 40 is under the level of 65 set by the fixture, so none of the 650 pixels count.
    video_images().temoin(cv::Rect(25, 100, 25, 26)).setTo(40); // below the threshold
    EXPECT_EQ(Filter_Image(25, 100, 25, 26), 0);
    threshold_on = 0; // every non-black pixel counts (the threshold above wrote into the picture)
    video_images().temoin(cv::Rect(25, 100, 25, 26)).setTo(40);
    EXPECT_EQ(Filter_Image(25, 100, 25, 26), 255);
    // mode 0: the picture divided by the background, times the divisor
    ocv_calcul_mode = 0, threshold_on = 1, threshold_level = 150, div_facteur = 100;
    VideoImages& im = video_images();
    im.temoin.setTo(100);
    im.background = cv::Mat(240, 320, CV_8UC1, cv::Scalar(100));
    im.temoin(cv::Rect(25, 100, 25, 10)).setTo(200); // twice the background: 200 > 150
    // The lit rows give 200 / 100 * 100 = 200, over 150; the others give 100 and drop out. That
    // leaves 25 x 10 = 250 pixels, and 250 / 2 = 125.
    EXPECT_EQ(Filter_Image(25, 100, 25, 26), 125);
    im.background.release(); // no background yet: nothing measured
    EXPECT_EQ(Filter_Image(25, 100, 25, 26), 0);
    ocv_calcul_mode = 2;
    EXPECT_EQ(Filter_Image(25, 100, 25, 26), 0);
}

// tracker_val keeps the fraction between passes and tracker_level is its whole part. At 127 the
// value jumps to the measurement; below that it moves by a tenth of the distance times the decay
// constant.
TEST_F(TrackerTest, SmoothingByTheDecay) {
    picture({25, 100, 25, 26});
    tracking_spaces_on_off[0][0] = true;
    ::Trackers();
    EXPECT_EQ(tracker_level[0][0], 255); // 127: the measurement at once
    // Back to zero so that the next step is taken over the full distance of 255.
    tracker_val[0][0] = 0;
    index_decay_tracker = 126;
    refresh_decay();
    ::Trackers();
    // 255 * 126 / 127 * 0.1 is about 25.3, which the level shows as 25.
    EXPECT_NEAR(tracker_val[0][0], 255 * 126 / 127.0 * 0.1, 0.01); // 9.92 % of the way
    EXPECT_EQ(tracker_level[0][0], 25);
    index_decay_tracker = 0;
    refresh_decay();
    ::Trackers();
    EXPECT_EQ(tracker_level[0][0], 25); // 0: never moves
}

// Follows one region from the camera to a channel: the capture measures it into tracker_level,
// then ventilation_video_trackers copies that level to channel 5.
TEST_F(TrackerTest, SyntheticCameraDrivesRegionOne) {
    // Without the flip, a block drawn at (25, 100) stays over the first region.
    flip_image = 0;
    tracking_spaces_on_off[0][0] = true;
    tracking_contents[0][0][5] = true;
    video_use_camera(std::make_unique<SyntheticCamera>([](int n) {
        cv::Mat m = cv::Mat::zeros(240, 320, CV_8UC3);
        if (n >= 3) m(cv::Rect(25, 100, 30, 30)).setTo(cv::Scalar(255, 255, 255));
        return m;
    }));
    EXPECT_STREQ(string_Last_Order, ">>Camera 320 x 240 FPS: 30 ");
    // Pictures 0 to 2 are dark and 3 is the first lit one. The level is still 0 after three
    // captures only if video_use_camera took no picture itself.
    for (int i = 0; i < 3; i++) ASSERT_TRUE(tracking_capture_and_measure());
    EXPECT_EQ(tracker_level[0][0], 0);
    ASSERT_TRUE(tracking_capture_and_measure());
    EXPECT_EQ(tracker_level[0][0], 255);
    ventilation_video_trackers();
    EXPECT_EQ(buffer_tracker[5], 255);
    // the region shows at full brightness in the picture
    EXPECT_EQ(video_images().affichage.at<uint8_t>(110, 30), 255);
    // a size change pauses capture; the painter does not wait for the camera to settle
    set_camera_size();
    EXPECT_TRUE(manipulating_camera);
    EXPECT_FALSE(tracking_capture_and_measure());
    // A refused capture must leave the flag up; ending the pause is not its job.
    EXPECT_TRUE(manipulating_camera);
    // Lowered by hand, since the fixture does not reset it and later captures would be refused.
    manipulating_camera = false;
}

TEST_F(TrackerTest, MjpgFileAsCamera) {
    const std::string path = root + "/camera.avi";
    {
        // The writer lives in its own block because its destructor completes the file, which has
        // to happen before InitVideo opens it.
        cv::VideoWriter w(path, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 25, cv::Size(320, 240));
        ASSERT_TRUE(w.isOpened());
        for (int n = 0; n < 10; n++) {
            // Block rows 105 to 144 become 95 to 134 once turned upside down, and columns 20 to 59
            // stay, so the 25 x 25 region at (25, 100) is covered with a margin.
            cv::Mat m = cv::Mat::zeros(240, 320, CV_8UC3);
            // flipped on capture: drawn upside down so that it lands on region 1 (25, 100)
            if (n >= 5) m(cv::Rect(20, 240 - 135, 40, 40)).setTo(cv::Scalar(255, 255, 255));
            w.write(m);
        }
    }
    // Set before InitVideo, which opens the file named here as its camera.
    setenv("OMBRELUX_CAMERA", path.c_str(), 1);
    InitVideo();
    EXPECT_STREQ(string_Last_Order, ">>Camera 320 x 240 FPS: 25 ");
    ASSERT_TRUE(camera_is_on);
    tracking_spaces_on_off[0][0] = true;
    // the file plays at its 25 pictures a second: a capture finds a new one now and then, and
    // never waits for it; a capture late on a busy machine finds the newest picture, as from a
    // camera, the ones between missed
    int pictures = 0, passes = 0;
    std::vector<int> levels;
    const auto start = std::chrono::steady_clock::now();
    // Ends at the first lit picture; the 20 seconds only stop a failing run from looping forever.
    while (tracker_level[0][0] < 255 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool processed = tracking_capture_and_measure();
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(500));
        passes++;
        if (!processed) {
            // Pictures are 40 ms apart, so a 2 ms pause leaves many passes between two of them
            // without keeping the processor busy.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        pictures++;
        levels.push_back(tracker_level[0][0]);
    }
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), 0) << "the first picture is dark";
    // Equal neighbours count as sorted, so repeated 0 levels and missed pictures are accepted; a
    // dark picture after a lit one is not.
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end())) << "dark pictures, then the lit ones, in the file's order";
    EXPECT_EQ(tracker_level[0][0], 255);
    // Holds if at least one pass came back with no new picture.
    EXPECT_GT(passes, pictures) << "a capture does not wait for the next picture";
    CloseVideo();
    EXPECT_STREQ(string_Last_Order, ">>Camera Closed");
    EXPECT_FALSE(camera_is_on);
    EXPECT_FALSE(tracking_capture_and_measure());

    setenv("OMBRELUX_CAMERA", (root + "/none.avi").c_str(), 1);
    InitVideo();
    EXPECT_STREQ(string_Last_Order, ">>No Camera recognized !");
    EXPECT_FALSE(camera_is_on);
}

// Takes one region through the three ways affect_to_tracker fills it. DOCK replaces its channels
// with the selection, MODIFY toggles the selected ones, and REPORT replaces them with the channels
// that have a level in bufferSaisie.
TEST_F(TrackerTest, ChannelsFromTheSelection) {
    std::fill(Selected_Channel, Selected_Channel + NB_CHANNEL_ROWS, false);
    // Channel 512 can be selected, but a region's flags end at 511, so it has no place of its own
    // there.
    Selected_Channel[3] = Selected_Channel[512] = true;
    tracking_contents[0][2][7] = true;
    index_do_dock = true;
    affect_to_tracker(0, 2);
    EXPECT_TRUE(tracking_contents[0][2][3]);
    // Channel 7 was held before and is not selected: it goes, as the old list is replaced and not
    // added to.
    EXPECT_FALSE(tracking_contents[0][2][7]);
    EXPECT_FALSE(index_do_dock);
    EXPECT_TRUE(Selected_Channel[3]); // DOCK keeps the selection
    EXPECT_STREQ(string_Last_Order, ">>Affected CH to Tracker 0 TrackingDock 2");
    Selected_Channel[4] = true;
    index_do_modify = true;
    affect_to_tracker(0, 2);
    // Channel 3 is still selected and already held, so the toggle removes it, while 4 was not held
    // and comes in. Unlike DOCK, this empties the selection.
    EXPECT_FALSE(tracking_contents[0][2][3]);
    EXPECT_TRUE(tracking_contents[0][2][4]);
    EXPECT_FALSE(Selected_Channel[4]);
    // Any level above zero will do; 9 is not selected, so it can only come from this buffer.
    bufferSaisie[9] = 10;
    index_do_report = true;
    affect_to_tracker(0, 2);
    EXPECT_TRUE(tracking_contents[0][2][9]);
    EXPECT_FALSE(tracking_contents[0][2][4]);
    bufferSaisie[9] = 0;
    show_who_is_in_ROI_as_channel(0, 2);
    EXPECT_EQ(show_who_is_in_FADER_DOCK[9], 1);
    EXPECT_EQ(show_who_is_in_FADER_DOCK[4], 0);
}

// The picture begins 15 right of and 61 below the window's corner, so the first mouse place is
// (100, 50) in the picture. Centring a 25 x 25 region there takes off 25 / 2 = 12 each way, giving
// (88, 38). The corner move then sets the size to the distance from that origin: 150 - 88 = 62 and
// 90 - 38 = 52.
TEST_F(TrackerTest, MoveAndResizeFollowTheMouse) {
    videoX = 600, videoY = 200;
    video_size_x = 320, video_size_y = 240;
    ui_mouse_override(true, 600 + 15 + 100, 200 + 61 + 50);
    tracker_centre_to_mouse(0, 3, ui_mouse_x(), ui_mouse_y());
    EXPECT_EQ(tracking_coordonates[0][3][0], 100 - 12);
    EXPECT_EQ(tracking_coordonates[0][3][1], 50 - 12);
    EXPECT_STREQ(string_tracker_edited_dat, "X: 88 Y: 38 Size X: 25 Size Y: 25");
    ui_mouse_override(true, 600 + 15 + 150, 200 + 61 + 90);
    tracker_corner_to_mouse(0, 3, ui_mouse_x(), ui_mouse_y());
    EXPECT_EQ(tracking_coordonates[0][3][2], 62);
    EXPECT_EQ(tracking_coordonates[0][3][3], 52);
    // 400 is beyond the picture width of 320, so the x of 88 from the first move has to stay.
    ui_mouse_override(true, 600 + 15 + 400, 200 + 61 + 90); // outside the picture: nothing moves
    tracker_centre_to_mouse(0, 3, ui_mouse_x(), ui_mouse_y());
    EXPECT_EQ(tracking_coordonates[0][3][0], 88);
    // The override is global; left on, later code would go on reading this mouse place.
    ui_mouse_override(false);
}

// The file alternates label lines with value lines. The saved text must match byte for byte,
// including the space after "size" in the second label and the lack of a newline at the end.
TEST_F(TrackerTest, ConfigFileRoundTrip) {
    const std::string text = "#arguments: index size image\n1\n#arguments: your camera prerecorded size \n"
                             "160x120 800x600\n#arguments: (0-1)flip threshold erode blur (Level) thresh erode div\n"
                             "0 1 1 0 80 3 7\n#arguments: preset ocv_mode\n3 0";
    std::ofstream(root + "/user/config_video.txt") << text;
    Load_Video_Conf();
    EXPECT_EQ(camera_size_settings_is, 1);
    EXPECT_EQ(camera_size_array[3], 600);
    EXPECT_EQ(threshold_level, 80);
    EXPECT_EQ(div_facteur, 7);
    EXPECT_EQ(tracking_dock_selected, 3);
    EXPECT_STREQ(string_ocv_mode, "DIV");
    // Removed so that the text compared next can only have been written by Save_Video_Conf.
    std::remove((root + "/user/config_video.txt").c_str());
    Save_Video_Conf();
    EXPECT_EQ(read_file(root + "/user/config_video.txt"), text);
    // a show load's reset, then the choices of the file come back
    tracking_dock_selected = 0, ocv_calcul_mode = 1;
    restore_video_conf_choices();
    EXPECT_EQ(tracking_dock_selected, 3);
    EXPECT_EQ(ocv_calcul_mode, 0);
    // TearDown puts back only a few of these, so the loaded settings are undone here.
    camera_size_settings_is = 0, flip_image = 1, threshold_on = 1, erode_mode = 0, threshold_level = 65;
    erode_level = 0, div_facteur = 1, tracking_dock_selected = 0, ocv_calcul_mode = 1;
}

TEST_F(TrackerTest, ConfigFileBadValuesTakeDefaults) {
    // The four bad values are size index 7, width 0, preset 9 and mode 5. Each falls back on its
    // own: the 240 beside the bad width and the whole third line are accepted and not counted.
    std::ofstream(root + "/user/config_video.txt") << "#\n7\n#\n0x240 640x480\n#\n1 1 0 0 65 0 1\n#\n9 5";
    Load_Video_Conf();
    EXPECT_EQ(camera_size_settings_is, 0);
    EXPECT_EQ(camera_size_array[0], 320);
    EXPECT_EQ(tracking_dock_selected, 0);
    EXPECT_EQ(ocv_calcul_mode, 1);
    EXPECT_STREQ(string_save_load_report[idf], "config_video.txt: 4 values out of range set to their defaults");
    // With no file at all, the load reports the name after an exclamation mark instead of a count.
    std::remove((root + "/user/config_video.txt").c_str());
    Load_Video_Conf();
    EXPECT_STREQ(string_save_load_report[idf], "! config_video.txt\n");
}
