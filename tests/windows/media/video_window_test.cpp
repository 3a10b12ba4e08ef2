// The video window's click boxes: a press on each side of each edge of an open box (CLEAR) and
// of the DECAY slider, whose edges count as inside. No camera: the logic runs on the tables.
#include <gtest/gtest.h>

#include "windows/pixel_trace.h"

#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/names.h"
#include "core/tables/control.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/storage.h"
#include "core/tables/ui.h"
#include "effects/window_cases.h"
#include "ui/panel.h"
#include "windows/media/video_pass.h"
#include "windows/media/windows.h"

namespace {
// The window's origin. The points in the tables below are relative to it, and press_in receives
// both.
constexpr int X = 100, Y = 100;
constexpr int FRAME_Y = 240; // a 320 x 240 picture sits in the 345 x 240 frame

// The fixture puts the window in a plain state: no tracker editing, no clear mode, no filter, and
// the focus on the video window. Tests then press through video_click and read the globals it
// changes.
class VideoWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture size has to agree with FRAME_Y, because the boxes under test are placed
        // below the frame. Another height would move them away from the tabled points.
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
    // px and py are window points, one on each side of an edge. CLEAR spans 300 to 360, so 301 and
    // 359 act and 300 and 360 do not; DECAY spans 180 to 347 and both ends act.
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
        // The flag is lowered before each press, so that a hit in one row cannot pass for a hit in
        // the next.
        tracker_clearmode = false;
        press_in(video_click, X, Y, c.px, c.py);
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
        // -999 marks the value as untouched. The test asks only whether the press wrote something,
        // not which value the slider gave.
        index_decay_tracker = -999;
        press_in(video_click, X, Y, c.px, c.py);
        EXPECT_EQ(index_decay_tracker != -999, c.acts) << "DECAY " << c.what;
        // This is expected of the misses too: neither a press on the slider nor one beside it is
        // consumed.
        EXPECT_EQ(mouse_released, 0) << "DECAY " << c.what;
    }
}

// The window's trace on a 2-pixel grid, for comparing two builds (pixel_trace.h). The size
// buttons ask the camera for a new size: hover only over them.
void trace_video(const std::string& n) {
    // The list gathers the state to watch while the window is swept: whole parts from show_tables
    // first, then single globals that the window's controls read or write.
    std::vector<trace::Region> r = trace::show_tables(part_video, part_video);
    for (const trace::Region& g : trace::show_tables(part_midi_affect, part_midi_affect)) r.push_back(g);
    for (const trace::Region& g : trace::show_tables(part_indexes, part_indexes)) r.push_back(g);
    for (const trace::Region& g :
         {trace::of(edit_tracker), trace::of(move_tracker), trace::of(tracker_clearmode), trace::of(ocvfilter_is_on),
          trace::of(ocv_calcul_mode), trace::of(threshold_level), trace::of(erode_level), trace::of(div_facteur),
          trace::of(flip_image), trace::of(threshold_on), trace::of(erode_mode), trace::of(blur_on),
          trace::of(camera_modes_and_settings), trace::of(index_ask_confirm), trace::of(index_do_affect_roi),
          trace::of(index_do_clear_my_roi), trace::of(index_do_clear_my_video_preset), trace::of(dock_roi_selected),
          trace::of(tracker_to_edit), trace::of(tracking_dock_to_clean), trace::of(tracking_dock_selected),
          trace::of(tracking_spaces_on_off), trace::of(tracking_coordonates), trace::of(string_tracker_edited_dat),
          trace::of(index_decay_tracker), trace::of(tracker_decay_constant), trace::of(midi_send_out),
          trace::of(index_affect_video_tracking_to_dock), trace::of(index_do_dock), trace::of(index_do_modify),
          trace::of(index_do_report), trace::of(miditable), trace::of(Midi_Faders_Affectation_Type),
          trace::of(string_ocv_mode), trace::of(camera_size_settings_is), trace::of(index_inspekt)})
        r.push_back(g);
    // The lambdas capture nothing and paint or click at the fixed origin, so the sweep covers 380
    // x 700 pixels from (X, Y). The region list is moved into the window and must not be used
    // after this.
    trace::Window t{"video_" + n, X, Y, 380, FRAME_Y + 460, [] { video_paint(X, Y); },
                    [] { video_click(X, Y); }, std::move(r)};
    t.step = 2;
    // Points from (188, 108) to (302, 127), edges included, are left out of the presses. If the
    // size buttons move, this rectangle has to move with them.
    t.press_here = [](int px, int py) { return !(px >= X + 88 && px <= X + 202 && py >= Y + 8 && py <= Y + 27); };
    trace::run(t);
}

TEST_F(VideoWindow, Trace) {
    // The skip comes before any global is changed and leaves the test at once. The variable only
    // has to exist, since its value is not read.
    if (!std::getenv("OMBRELUX_PIXEL_TRACE")) GTEST_SKIP() << "OMBRELUX_PIXEL_TRACE not set";
    // The snapshot must be taken before the assignments below, which overwrite these tables. The
    // flags set later are not in it and are switched back by hand after each run.
    const trace::Snapshot kept({trace::of(tracking_dock_selected), trace::of(tracking_spaces_on_off),
                                trace::of(tracking_coordonates), trace::of(tracker_to_edit), trace::of(videoX),
                                trace::of(videoY), trace::of(istyp), trace::of(ischan), trace::of(ispitch)});
    videoX = X, videoY = Y; // where the editing presses place the picture
    // Preset 1 gets two active spaces, 2 and 7, and space 2 gets coordinates of its own, so that
    // the traces have something to draw and to edit.
    tracking_dock_selected = 1;
    tracking_spaces_on_off[1][2] = tracking_spaces_on_off[1][7] = true;
    tracking_coordonates[1][2][0] = 40, tracking_coordonates[1][2][1] = 30;
    tracking_coordonates[1][2][2] = tracking_coordonates[1][2][3] = 20;
    camera_is_on = false;
    trace_video("rest");
    camera_is_on = true;
    trace_video("camera_on");
    camera_is_on = false;
    Midi_Faders_Affectation_Type = 1;
    istyp = 4, ischan = 2, ispitch = 33; // the last MIDI message, as learn takes it
    trace_video("learn");
    Midi_Faders_Affectation_Type = 2;
    trace_video("learn_series");
    // Learn must be off again here, or the presses of the following runs would assign MIDI
    // messages instead of acting.
    Midi_Faders_Affectation_Type = 0;
    window_focus_id = 0;
    trace_video("unfocused");
    window_focus_id = WINDOW_VIDEO;
    ocvfilter_is_on = true;
    trace_video("filter");
    ocvfilter_is_on = false;
    tracker_clearmode = true;
    trace_video("clear");
    tracker_clearmode = false;
    edit_tracker = true;
    // This choice stays at 2 through the remaining runs; the snapshot puts it back at the end.
    tracker_to_edit = 2;
    trace_video("size_editing");
    edit_tracker = false;
    move_tracker = true;
    trace_video("move_editing");
    move_tracker = false;
    index_do_dock = true;
    trace_video("dock_armed");
    index_do_dock = false;
    index_affect_video_tracking_to_dock = true;
    trace_video("affect_on");
    index_affect_video_tracking_to_dock = false;
    // -1 stands for no selected preset. It is traced last because the earlier runs need preset 1.
    tracking_dock_selected = -1;
    trace_video("no_preset");
    // Puts back the saved tables, among them the -1 just written, so that later tests do not start
    // from this one's state.
    kept.restore();
}
} // namespace
