// The colour mixer window: its picker's image and reading, the ring and the MIDI wheel, the
// triangle's inside test, and the click logic of its buttons and gel list.
#include "faders/window_fixture.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "app/timers.h"
#include "bench/full_load_show.h"
#include "control/midi_input.h"
#include "core/names.h"
#include "core/screen_changes.h"
#include "core/tables/dmx.h"
#include "faders/colour.h"
#include "ui/panel.h"
#include "windows/faders/windows.h"

int trichro_image_pixel(int x, int y); // the picker's image, 0xRRGGBB

namespace {

constexpr int CX = 157, CY = 275; // the image's centre
constexpr int WX = 600, WY = 300; // the window's wheel centre

class ColourMixer : public FaderWindow {
protected:
    void SetUp() override {
        FaderWindow::SetUp();
        rest(WINDOW_COLOUR_MIXER);
        xtrichro_window = WX;
        ytrichro_window = WY;
        r_pick = 255, v_pick = 0, b_pick = 0;
        picker_x = picker_y = 0;
        colorpicker = 0;
        angle_snap = 0;
        index_quadri = 0;
        dock_color_selected = 0;
        show_gel_list = true;
        istyp = 0, ischan = 999, ispitch = 999;
    }
    static void pass() { trichro_back_buffer(CX, CY, 125, 15); }
    static void logic() { window(PassMode::clicking); }
    static void painter() { window(PassMode::painting); }
    static void window(PassMode mode) {
        Panel p = panel_pass(WINDOW_COLOUR_MIXER, WX, WY, mode);
        colour_mixer_pass(p);
    }
    static int red(int c) { return (c >> 16) & 255; }
    static int green(int c) { return (c >> 8) & 255; }
    static int blue(int c) { return c & 255; }
};

TEST_F(ColourMixer, RingIsThreeThousandSixHundredRaysOfTheirHues) {
    // Painted twice: the second frame draws the same rays as the first.
    for (int frame = 0; frame < 2; frame++) {
        const gfx::DrawList& l = paint_at(painter, 0, 0);
        std::vector<const gfx::DrawCmd*> rays;
        for (const gfx::DrawCmd& c : l.cmds)
            if (c.kind == gfx::Kind::Line && c.x == WX && c.y == WY) rays.push_back(&c);
        ASSERT_EQ(rays.size(), 3600u);
        EXPECT_FLOAT_EQ(rays[0]->x2, WX + 141.0f); // hue 0, red, out to 125 + 16
        EXPECT_FLOAT_EQ(rays[0]->y2, WY);
        EXPECT_TRUE(same_colour(rays[0]->color, gfx::Rgba(1, 0, 0)));
        EXPECT_NEAR(rays[1200]->x2, WX + 141 * std::cos(120 * 3.14116f / 180), 0.01f); // hue 120, green
        EXPECT_NEAR(rays[1200]->y2, WY + 141 * std::sin(120 * 3.14116f / 180), 0.01f);
        EXPECT_NEAR(rays[1200]->color.g, 1.0f, 0.01f);
        EXPECT_NEAR(rays[1200]->color.r, 0.0f, 0.02f);
    }
}

TEST_F(ColourMixer, PickerImageAndTheColourRead) {
    ui_mouse_override(true, 0, 0);
    pass();
    const int centre = trichro_image_pixel(CX, CY);
    EXPECT_EQ(red(centre), 170); // 85 plus a third of the hue's 255
    EXPECT_EQ(green(centre), 85);
    EXPECT_EQ(blue(centre), 85);
    EXPECT_EQ(trichro_image_pixel(CX - 90, CY - 50), 0); // the black corner
    const int top_middle = trichro_image_pixel(CX, CY - 50);
    EXPECT_NEAR(red(top_middle), 128, 1);
    EXPECT_EQ(red(top_middle), green(top_middle));
    const int ring = trichro_image_pixel(CX + 125, CY); // the ring about hue 0
    EXPECT_EQ(red(ring), 255);
    EXPECT_LT(green(ring), 8);
    EXPECT_EQ(blue(ring), 0);
    EXPECT_EQ(trichro_image_pixel(CX + 100, CY - 40), 0);    // between triangle and ring: the disc
    EXPECT_EQ(trichro_image_pixel(315, 0), -1);

    // The colour under the picker becomes the levels; a black pixel keeps the last colour.
    index_snap_color_wheel_levels = true;
    pass();
    EXPECT_EQ(my_red, 170);
    EXPECT_EQ(my_green, 85);
    picker_x = -90, picker_y = -50;
    index_snap_color_wheel_levels = true;
    pass();
    EXPECT_EQ(my_red, 170);
    picker_x = 5000; // a damaged show: outside the image, the colour stays
    index_snap_color_wheel_levels = true;
    pass();
    EXPECT_EQ(my_red, 170);
}

// The picker's image is shaded again only when the hue changes: every change still shows.
TEST_F(ColourMixer, TheTriangleFollowsEveryHueChange) {
    ui_mouse_override(true, 0, 0);
    struct { int r, g, b, centre; } cases[] = {
        {255, 0, 0, 0xAA5555}, {0, 0, 255, 0x5555AA}, {0, 0, 255, 0x5555AA}, {255, 0, 0, 0xAA5555}, {0, 255, 0, 0x55AA55}};
    for (auto c : cases) {
        r_pick = c.r, v_pick = c.g, b_pick = c.b;
        pass();
        EXPECT_EQ(trichro_image_pixel(CX, CY), c.centre) << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(trichro_image_pixel(CX - 90, CY - 50), 0);
    }
}

TEST_F(ColourMixer, RingPressAndMidiWheel) {
    mouse_button = 1;
    mouse_released = 0;
    ui_mouse_override(true, WX + 125, WY);
    pass();
    EXPECT_NEAR(angle_snap, 6.2f, 1e-4); // angles 0, 0.1 and 6.2 match: the largest wins
    EXPECT_TRUE(consumed());
    EXPECT_EQ(midi_levels[MIDI_COLOUR_WHEEL], static_cast<int>(angle_snap / 0.049467086614173233));
    EXPECT_NEAR(position_curseur_hue_x, WX + std::cos(angle_snap) * 125, 1e-3);
    release();

    // The MIDI wheel moves the hue while the window is not even focused.
    window_focus_id = 0;
    miditable[0][MIDI_COLOUR_WHEEL] = 4, miditable[1][MIDI_COLOUR_WHEEL] = 1, miditable[2][MIDI_COLOUR_WHEEL] = 10;
    istyp = 4, ischan = 1, ispitch = 10;
    midi_levels[MIDI_COLOUR_WHEEL] = 64;
    pass();
    EXPECT_NEAR(angle_snap, 3.1659f, 1e-4);
    EXPECT_NEAR(position_curseur_hue_y, WY + std::sin(3.1659f) * 125, 1e-2);
    EXPECT_EQ(previous_trichro_wheel, 64);
    EXPECT_EQ(r_pick, 0); // half a turn: cyan, read from the ring
    EXPECT_EQ(b_pick, 255);
}

// The wheel turned by MIDI, the engine at rest: the MIDI event tells, the engine's next tick
// may come before the paint pass that takes the wheel's value (and finds nothing to do); the
// pass's new colour then reaches the output at the tick after it, not at the next thing told.
TEST(ColourWheelByMidi, EachMoveReachesTheOutputAtTheTickAfterThePaintPass) {
    constexpr int CH = 12, FADER = 3; // straight patch: channel 12 is dimmer 12
    full_load_show::fresh_console();
    index_go = index_go_back = index_pause = false;
    colorpreset_linked_to_dock[0][0] = FADER, colorpreset_linked_to_dock[0][1] = 0;
    dock_color_channels[0][0][CH] = 1; // red
    dock_color_selected = 0;
    DockTypeIs[FADER][0] = DOCK_COLOR;
    DockIsSelected[FADER][0] = 1;
    Fader[FADER] = 255;
    picker_x = picker_y = 0; // the wheel centre: 85 plus a third of the hue
    miditable[0][MIDI_COLOUR_WHEEL] = 4, miditable[1][MIDI_COLOUR_WHEEL] = 1, miditable[2][MIDI_COLOUR_WHEEL] = 10;
    window_focus_id = 0;
    mouse_button = 0;
    for (int value : {43, 0, 85}) {
        for (int i = 0; i < 5; i++) engine_tick_for_screen();
        ASSERT_TRUE(engine_at_rest());
        const int before = DmxBlock[CH];
        simulate_midi(4, 1, 10, value);
        screen_changed(); // as the MIDI thread tells after each event
        engine_tick_for_screen();
        trichro_back_buffer(157, 275, 125, 15);
        EXPECT_NE(my_red, before) << value;
        engine_tick_for_screen();
        EXPECT_EQ(DmxBlock[CH], my_red) << "wheel at " << value;
        const uint64_t told = screen_changes();
        trichro_back_buffer(157, 275, 125, 15); // each pass while the wheel's message is the last
        EXPECT_EQ(screen_changes(), told) << "the same colour again tells nothing: the screen rests";
    }
    init_done = false;
}

// A press something in front already took (the grand master, the channel scroller: their click
// parts run before the window's) is not the window's: its buttons under it stay as they were.
TEST_F(ColourMixer, APressAlreadyTakenActsOnNoButton) {
    struct Case {
        const char* what;
        int dx, dy;
    } cases[] = {{"mode", 0, -175}, {"gel list", 120, -175}, {"brand", 215, -175}, {"transmission", 530, -175},
                 {"role", -105, 175}, {"affect", 85, 315}};
    for (const Case& c : cases) {
        index_quadri = 0, show_gel_list = true, index_gel_type_selected = 0, index_use_transmission = false;
        couleur_to_affect = 3, index_affect_color_to_dock = false;
        ui_mouse_override(true, WX + c.dx, WY + c.dy);
        mouse_button = 1;
        mouse_released = 1; // taken
        logic();
        EXPECT_EQ(index_quadri, 0) << c.what;
        EXPECT_TRUE(show_gel_list) << c.what;
        EXPECT_EQ(index_gel_type_selected, 0) << c.what;
        EXPECT_FALSE(index_use_transmission) << c.what;
        EXPECT_EQ(couleur_to_affect, 3) << c.what;
        EXPECT_FALSE(index_affect_color_to_dock) << c.what;
        // the same press fresh acts
        mouse_released = 0;
        logic();
        EXPECT_EQ(mouse_released, 1) << c.what;
    }
}

TEST_F(ColourMixer, CounterClockWiseAndTheTriangle) {
    struct Case {
        double x0, y0, x1, y1, x2, y2;
        int turn;
    } cases[] = {
        {0, 0, 1, 0, 0, 1, 1},   {0, 0, 0, 1, 1, 0, -1},  // the two turns
        {0, 0, 1, 0, -1, 0, -1}, {0, 0, 1, 0, 2, 0, 1},   // on a line: behind, beyond
        {0, 0, 2, 0, 1, 0, 0},   {0, 0, 1e-7, 0, 0, 1e-7, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CounterClockWise(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2), c.turn) << c.x1 << "," << c.y1;

    struct Press {
        int dx, dy;
        bool inside;
    } presses[] = {{0, 0, true}, {0, -49, true}, {0, -50, false}, {89, -49, true}, {90, -49, false},
                   {0, 99, true}, {0, 100, false}, {60, 60, false}};
    for (const Press& p : presses) {
        picker_x = picker_y = 1234;
        mouse_button = 1;
        mouse_released = 0;
        ui_mouse_override(true, WX + p.dx, WY + p.dy);
        pass();
        EXPECT_EQ(picker_x == p.dx && picker_y == p.dy, p.inside) << p.dx << "," << p.dy;
    }
}

TEST_F(ColourMixer, ButtonsAndGelList) {
    click(logic, WX - 40, WY + 265); // preset 6
    EXPECT_EQ(dock_color_selected, 5);
    EXPECT_EQ(status(), ">>Dock Color Selected 6");
    click(logic, WX + 120, WY - 175); // GEL LIST
    EXPECT_FALSE(show_gel_list);
    gel_position[0] = 50;
    click(logic, WX + 410, WY - 175); // "-" of a hidden list
    EXPECT_EQ(gel_position[0], 50);
    EXPECT_NE(rect_at(paint_at(painter, 0, 0), gfx::Kind::RectOutline, WX - 158, WY - 206, 315, 550), nullptr);
    show_gel_list = true;
    EXPECT_NE(rect_at(paint_at(painter, 0, 0), gfx::Kind::RectOutline, WX - 158, WY - 206, 715, 550), nullptr);
    for (int expected : {40, 30, 20, 10, 0, 0}) {
        click(logic, WX + 410, WY - 175);
        EXPECT_EQ(gel_position[0], expected);
    }
    click(logic, WX + 440, WY - 175);
    EXPECT_EQ(gel_position[0], 10);

    // In learn a click on the MIDI-out circle assigns the wheel and toggles its MIDI out.
    arm_learn();
    click(logic, WX + 140, WY + 110);
    EXPECT_TRUE(assigned(MIDI_COLOUR_WHEEL));
    EXPECT_TRUE(midi_send_out[MIDI_COLOUR_WHEEL]);
    click(logic, WX + 140, WY + 110); // the text comes first: now it names the new assignment
    EXPECT_STREQ(string_last_midi_id, "COLOR WHEEL FADER is Ch: 2 Pitch: 33 Typ: Ctrl Change");
}

} // namespace
