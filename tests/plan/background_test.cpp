// The background picture and the BACKGROUND panel: loading from a real plans folder, a corrupt
// picture, the default picture, requests from another thread, the folder scan, and the plan
// menu's boxes, lock, pad, grid and size controls under synthetic mouse states.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/tables/core.h"
#include "painter_fixture.h"
#include "windows/plan/panels.h"
#include "core/status.h"
#include "not_a_file.h"
#include "ui/panel.h"
#include "windows/plan/plan_window.h"

namespace {
namespace fs = std::filesystem;

constexpr int MX = 100 + 10, MY = 200 + 50; // the plan menu's origin
constexpr int LX = 100 + 5, LY = 200 + 130; // the plans list's

class PlanBackground : public PlanWindowFixture {
  protected:
    void SetUp() override {
        PlanWindowFixture::SetUp();
        std::snprintf(saved_dir_, sizeof saved_dir_, "%s", mondirectory);
        dir_ = fs::temp_directory_path() / ("plan_bg_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "plans");
        std::snprintf(mondirectory, sizeof mondirectory, "%s/", dir_.c_str());
        index_edit_light_plot = true;
        for (auto& entry : list_import_plans) entry[0] = '\0';
        line_importplan = importplan_selected = 0;
        string_Last_Order[0] = '\0';
    }
    void TearDown() override {
        gfx::bitmap_free(LightPlanBitmapMain);
        std::snprintf(mondirectory, sizeof mondirectory, "%s", saved_dir_);
        fs::remove_all(dir_);
        PlanWindowFixture::TearDown();
    }
    void picture(const char* name, int w, int h) const {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 200);
        gfx::Bitmap b = gfx::bitmap_from_rgba(w, h, rgba.data());
        ASSERT_TRUE(gfx::bitmap_save(b, (dir_ / "plans" / name).c_str()));
        gfx::bitmap_free(b);
    }
    void file(const char* name, const char* bytes = "not a picture") const {
        std::ofstream(dir_ / "plans" / name) << bytes;
    }
    static void typed_click(const char* typed, int x, int y) {
        set_typed_entry_text(typed);
        press(x, y);
        release();
    }
    // The plans list takes its clicks in the window's painter.
    static void list_click(int x, int y) {
        ui_mouse_override(true, x, y);
        mouse_button = 1;
        mouse_released = 0;
        gfx::recorder_clear();
        plan_window_pass_at(WX, WY, PassMode::painting);
        mouse_button = 0;
        mouse_released = 1;
    }
    static std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const auto& entry : list_import_plans)
            if (entry[0]) out.emplace_back(entry);
        return out;
    }

    fs::path dir_;
    char saved_dir_[512] = "";
};

TEST_F(PlanBackground, LoadingAPictureAndAnUnreadableOne) {
    picture("salle.png", 64, 32);
    load_plan_of_theatre("salle.png", true);
    ASSERT_TRUE(LightPlanBitmapMain.ok());
    EXPECT_EQ(taille_relative_plan_theatre[0], 64);
    EXPECT_EQ(taille_relative_plan_theatre[1], 32);
    EXPECT_FLOAT_EQ(ratio_lock_plot_scale, 2.0f);
    // Without taking its size, the stored size stays and gives the ratio.
    taille_relative_plan_theatre[0] = 300, taille_relative_plan_theatre[1] = 100;
    load_plan_of_theatre("salle.png", false);
    EXPECT_EQ(taille_relative_plan_theatre[0], 300);
    EXPECT_FLOAT_EQ(ratio_lock_plot_scale, 3.0f);
    // A height of 0 gives no ratio to divide by: the ratio stays.
    taille_relative_plan_theatre[1] = 0;
    load_plan_of_theatre("salle.png", false);
    EXPECT_FLOAT_EQ(ratio_lock_plot_scale, 3.0f);
    // Corrupt, missing, or not one file of the folder: a status line, nothing drawn, the size kept.
    file("broken.jpg", "\xFF\xD8\xFF garbage");
    taille_relative_plan_theatre[1] = 100;
    for (const char* name : {"broken.jpg", "missing.png", "../salle.png"}) {
        string_Last_Order[0] = '\0';
        load_plan_of_theatre(name, true);
        EXPECT_FALSE(LightPlanBitmapMain.ok()) << name;
        EXPECT_NE(std::strstr(string_Last_Order, name), nullptr) << string_Last_Order;
        EXPECT_EQ(taille_relative_plan_theatre[0], 300) << name;
        EXPECT_FLOAT_EQ(ratio_lock_plot_scale, 3.0f) << name;
        gfx::recorder_clear();
        plan_window_pass_at(WX, WY, PassMode::painting);
        EXPECT_TRUE(of_kind(gfx::Kind::BitmapTransformed).empty()) << name;
    }
    // No picture named: no message.
    string_Last_Order[0] = '\0';
    load_plan_of_theatre("", false);
    EXPECT_STREQ(string_Last_Order, "");
}

// The show's picture named as a named pipe held the show load for ever at start-up; /dev/zero
// was read to 256 MB. Each is refused at once: the status line names it, the size stays.
TEST_F(PlanBackground, APictureThatIsNoFileIsRefusedAtOnce) {
    for (const NotAFile& k : not_files) {
        SCOPED_TRACE(k.kind);
        ASSERT_TRUE(make_not_a_file((dir_ / "plans" / "pipe.png").string(), k));
        const auto said = returns_within(20, [] {
            taille_relative_plan_theatre[0] = 300, taille_relative_plan_theatre[1] = 100;
            load_plan_of_theatre("pipe.png", false);
            return std::string(string_Last_Order) + (LightPlanBitmapMain.ok() ? ", loaded" : "") + ", " +
                   std::to_string(taille_relative_plan_theatre[0]) + " x " + std::to_string(taille_relative_plan_theatre[1]);
        });
        ASSERT_TRUE(said) << "the load did not return";
        EXPECT_EQ(*said, ">> Plan picture pipe.png cannot be read, 300 x 100");
    }
}

TEST_F(PlanBackground, DrawnCentredStretchedAndTurned) {
    picture("salle.png", 64, 32);
    load_plan_of_theatre("salle.png", true);
    position_relative_plan_theatre[0] = 32, position_relative_plan_theatre[1] = 16;
    orientation_plan_theatre = 0.485f;
    alpha_plan = 0.5f;
    plot_view_port_x = 7;
    gfx::recorder_clear();
    plan_window_pass_at(WX, WY, PassMode::painting);
    const auto pictures = of_kind(gfx::Kind::BitmapTransformed);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->x, WX + 230 + 7 + 32);
    EXPECT_EQ(pictures[0]->y, WY + 50 + 16);
    EXPECT_EQ(pictures[0]->w, 64);
    EXPECT_FLOAT_EQ(pictures[0]->angle, 0.485f * 6.5f);
    EXPECT_FLOAT_EQ(pictures[0]->opacity, 0.5f);
    plot_view_port_x = 0;
}

TEST_F(PlanBackground, TheDefaultPictureAndRequestsFromAnotherThread) {
    picture("defaultplot.jpg", 40, 30);
    std::snprintf(list_import_plans[3], PLOT_FILE_NAME_SIZE, "defaultplot.jpg");
    std::snprintf(list_import_plans[9], PLOT_FILE_NAME_SIZE, "defaultplot.jpg");
    plot_view_port_x = 12;
    std::snprintf(Name_of_plane_is, sizeof Name_of_plane_is, "old.png");
    // From the timer thread (a confirmed BACKGROUND clear): only a request.
    std::thread([] { set_plot_background_to_default(); }).join();
    EXPECT_STREQ(Name_of_plane_is, "old.png");
    EXPECT_FALSE(LightPlanBitmapMain.ok());
    // The painter serves it.
    gfx::recorder_clear();
    plan_window_pass_at(WX, WY, PassMode::painting);
    EXPECT_STREQ(Name_of_plane_is, "defaultplot.jpg");
    ASSERT_TRUE(LightPlanBitmapMain.ok());
    EXPECT_EQ(position_relative_plan_theatre[0], 20); // its top-left corner on the plan origin
    EXPECT_EQ(position_relative_plan_theatre[1], 15);
    EXPECT_EQ(plot_view_port_x, 0);
    EXPECT_EQ(importplan_selected, 9); // the last entry of that name
    // A load asked from another thread is served the same way.
    picture("autre.png", 10, 10);
    std::thread([] { load_plan_of_theatre("autre.png", true); }).join();
    EXPECT_EQ(taille_relative_plan_theatre[0], 40);
    serve_picture_requests();
    EXPECT_EQ(taille_relative_plan_theatre[0], 10);
}

TEST_F(PlanBackground, ScanningARealFolder) {
    for (const char* name : {"Plan.PNG", "plan.Png", "a.jpg.txt", "b.jpeg", "notes.txt", "c.Jpg", "d.tga", "e.BMP"})
        file(name);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    scan_planfolder();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Plan.PNG", "a.jpg.txt", "d.tga", "e.BMP"}));
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(cwd, after) << "the current folder is left alone";
    // 130 pictures: the first 127 of them, sorted; a rescan after removals empties the rest.
    for (int i = 0; i < 130; i++) file((std::string("p") + std::to_string(1000 + i) + ".jpg").c_str());
    scan_planfolder();
    const auto many = listed();
    ASSERT_EQ(many.size(), 127u);
    EXPECT_EQ(many[0], "Plan.PNG");
    EXPECT_EQ(many[4], "p1000.jpg");
    EXPECT_EQ(many[126], "p1122.jpg");
    for (int i = 0; i < 130; i++) fs::remove(dir_ / "plans" / (std::string("p") + std::to_string(1000 + i) + ".jpg"));
    scan_planfolder();
    EXPECT_EQ(listed().size(), 4u);
    // A folder that cannot be opened keeps the list.
    fs::remove_all(dir_ / "plans");
    scan_planfolder();
    EXPECT_EQ(listed().size(), 4u);
}

TEST_F(PlanBackground, ThePlansList) {
    picture("b.png", 20, 10);
    file("a.png");
    scan_planfolder(); // a.png, b.png
    list_click(LX + 50, LY + 180 + 20); // row 1
    EXPECT_STREQ(Name_of_plane_is, "b.png");
    EXPECT_EQ(importplan_selected, 1);
    EXPECT_EQ(taille_relative_plan_theatre[0], 20);
    EXPECT_FLOAT_EQ(alpha_plan, 1.0f);
    // "+" holds at 127, "-" at 0, a frame a row.
    for (int i = 0; i < 200; i++) list_click(LX + 190, LY + 300);
    EXPECT_EQ(line_importplan, 127);
    list_click(LX + 50, LY + 180); // entry 127 does not exist: nothing
    EXPECT_STREQ(Name_of_plane_is, "b.png");
    for (int i = 0; i < 200; i++) list_click(LX + 190, LY + 190);
    EXPECT_EQ(line_importplan, 0);
    // "Rescan !".
    file("c.png");
    list_click(LX + 180, LY + 355);
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(PlanBackground, ValueBoxesAndTheProportionLock) {
    taille_relative_plan_theatre[0] = 1000, taille_relative_plan_theatre[1] = 500;
    lock_background_proportions = 1;
    typed_click("400", MX + 120, MY + 100); // Scale X
    EXPECT_EQ(taille_relative_plan_theatre[0], 400);
    EXPECT_EQ(taille_relative_plan_theatre[1], 200);
    typed_click("100", MX + 170, MY + 100); // Scale Y
    EXPECT_EQ(taille_relative_plan_theatre[0], 200);
    EXPECT_EQ(taille_relative_plan_theatre[1], 100);
    EXPECT_EQ(numeric_postext, 0);
    typed_click("-35.9", MX + 20, MY + 100); // X, truncated
    EXPECT_EQ(position_relative_plan_theatre[0], -35);
    typed_click("1e30", MX + 70, MY + 100); // Y, saturated
    EXPECT_EQ(position_relative_plan_theatre[1], 2147483647);
    // Dragging Scale X up by 20 pixels, lock on, ratio 2: 20 wider and 10 taller.
    press(MX + 120, MY + 100);
    EXPECT_TRUE(index_editing_theatre_plan);
    hold_at(MX + 120, MY + 90);
    hold_at(MX + 120, MY + 80);
    EXPECT_EQ(taille_relative_plan_theatre[0], 220);
    EXPECT_EQ(taille_relative_plan_theatre[1], 110);
    release();
    // The lock box toggles; without it the other side stays.
    press(MX + 150, MY + 115);
    release();
    EXPECT_EQ(lock_background_proportions, 0);
    typed_click("500", MX + 120, MY + 100);
    EXPECT_EQ(taille_relative_plan_theatre[1], 110);
}

TEST_F(PlanBackground, RotationGridAndOpacity) {
    struct Case {
        int k, j;
        float turn;
    };
    orientation_plan_theatre = 0.3f;
    for (const Case& c : {Case{1, 1, 0.3f}, Case{1, 2, 0.485f}, Case{0, 0, 0.12f}, Case{2, 1, 0.725f}}) {
        press(MX + 145 + 15 * c.k, MY + 130 + 15 * c.j);
        release();
        EXPECT_FLOAT_EQ(orientation_plan_theatre, c.turn) << c.k << ", " << c.j;
    }
    press(MX + 60, MY + 145); // the rotation bar: a tenth of a turn per 10 pixels
    release();
    EXPECT_FLOAT_EQ(orientation_plan_theatre, 0.5f);
    press(MX + 110, MY + 185); // the opacity bar
    release();
    EXPECT_FLOAT_EQ(alpha_plan, 1.0f);
    // The grid step: 50, 75 ... 200, 0, 25.
    plot_quadrillage_size = 50;
    std::vector<int> steps;
    for (int i = 0; i < 8; i++) {
        press(MX + 60, MY + 205);
        release();
        steps.push_back(plot_quadrillage_size);
    }
    EXPECT_EQ(steps, (std::vector<int>{75, 100, 125, 150, 175, 200, 0, 25}));
    press(MX + 120, MY + 205);
    release();
    EXPECT_EQ(plot_grid_type, 1);
    // Nothing acts while editing is off.
    index_edit_light_plot = false;
    press(MX + 60, MY + 205);
    release();
    EXPECT_EQ(plot_quadrillage_size, 25);
}

TEST_F(PlanBackground, WindowSizeAndGreys) {
    struct Case {
        const char* typed;
        int x;
        int* size;
        int expected;
    };
    for (const Case& c : {Case{"500", MX + 20, &plot_window_x_size, 840}, Case{"400", MX + 70, &plot_window_y_size, 570},
                          Case{"900", MX + 20, &plot_window_x_size, 900}, Case{"99999", MX + 70, &plot_window_y_size, 16384}}) {
        typed_click(c.typed, c.x, MY + 490);
        EXPECT_EQ(*c.size, c.expected) << c.typed;
    }
    // A drag: 10 pixels of window per pixel up.
    plot_window_x_size = 1000;
    press(MX + 20, MY + 490);
    hold_at(MX + 20, MY + 485);
    EXPECT_EQ(plot_window_x_size, 1050);
    release();
    // The greys: black at the press, full brightness 50 pixels above.
    press(MX + 120, MY + 490);
    EXPECT_FLOAT_EQ(Color_plotfill, 0);
    EXPECT_EQ(CouleurPlotFill, gfx::Rgba(0, 0, 0));
    hold_at(MX + 120, MY + 465);
    EXPECT_FLOAT_EQ(Color_plotfill, 0.5f);
    EXPECT_EQ(CouleurPlotFill, gfx::Rgba(0.5f, 0.5f, 0.5f));
    hold_at(MX + 120, MY + 520);
    EXPECT_FLOAT_EQ(Color_plotfill, 0) << "never below black";
    release();
    press(MX + 170, MY + 490);
    hold_at(MX + 170, MY + 440);
    EXPECT_FLOAT_EQ(Color_plotline, 1);
    release();
}

TEST_F(PlanBackground, CaptureNames) {
    for (const char* bad : {"../escape", "a/b", ".."}) {
        string_Last_Order[0] = '\0';
        do_plot_screen_capture(bad);
        EXPECT_NE(std::strstr(string_Last_Order, "refused"), nullptr) << bad;
    }
    // No screen here: the write fails, and says so.
    string_Last_Order[0] = '\0';
    do_plot_screen_capture("scene");
    EXPECT_NE(std::strstr(string_Last_Order, "import_export/plot/scene.jpg"), nullptr) << string_Last_Order;
}

} // namespace
