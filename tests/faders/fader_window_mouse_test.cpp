// The faders window played through the whole mouse path: events queued as the library's input
// thread queues them, taken by the real fast tick, the hit test, the dispatch and the window.
// A release and a move that arrive while a press is still waiting must not reach that press's
// pass, and a drag's confinement must not outlive its release.
#include "window_fixture.h"

#include <cstring>

#include "core/names.h"
#include "app/timers.h"
#include "windows/faders/windows.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_stack.h"

namespace {

constexpr int X = 200, Y = 300;                // fader 1's column: XFader, YFader
constexpr int FADER_X = X + 20;                 // on fader 1's level track, Y .. Y + 255
constexpr int SPEED_X0 = X - 8, SPEED_Y = Y + 385; // the speed slider: speed = pointer x - SPEED_X0
constexpr int RISE_X = X - 8 + 117, RISE_Y = Y + 252;

class FaderWindowMouse : public FaderWindow {
protected:
    void SetUp() override {
        FaderWindow::SetUp();
        reset_window_opened_indexes();
        reset_window_positions();
        core_do_calculations[2] = 0; // no bangers or audio in the fast tick
        XFader = X;
        YFader = Y;
        scroll_faderspace = 0;
        size_faders = 0.8f;
        largeur_ecran = LargeurEspaceFaderSize = 1280;
        hauteur_ecran = 1024;
        index_moving_fader_space = index_moving_x_slide = index_moving_y_slide = false;
        DockIsSelected[0][0] = 1;
        add_a_window(WINDOW_FADERS);
        window_set_mouse_hook(my_callback);
    }
    void TearDown() override {
        event(MOUSE_HOOK_LEFT_UP, 0, 0);
        for (int i = 0; i < 8; i++) fast_input_tick();
        window_set_mouse_hook(nullptr);
        window_free_mouse_range();
        FaderWindow::TearDown();
    }
    static void event(int flags, int x, int y) { window_feed_mouse_event(flags, x, y); }
    static void press_at(int x, int y) { event(MOUSE_HOOK_MOVE | MOUSE_HOOK_LEFT_DOWN, x, y); }
    static void release_at(int x, int y) { event(MOUSE_HOOK_LEFT_UP, x, y); }
    static void move_to(int x, int y) { event(MOUSE_HOOK_MOVE, x, y); }
};

TEST_F(FaderWindowMouse, AReleaseAndAMoveQueuedBehindAPressDoNotReachItsPass) {
    press_at(SPEED_X0 + 32, SPEED_Y);
    release_at(SPEED_X0 + 32, SPEED_Y);
    move_to(RISE_X, RISE_Y);
    fast_input_tick();
    EXPECT_EQ(lfo_speed[0], 32); // the press's own pointer, not the rise button's x (117)
    EXPECT_EQ(mouse_button, 1);
    fast_input_tick();
    EXPECT_EQ(mouse_button, 0);
    EXPECT_EQ(lfo_speed[0], 32);
    EXPECT_EQ(lfo_mode_is[0], 0); // the rise button was only passed over
    EXPECT_EQ(ui_mouse_x(), RISE_X);
    EXPECT_EQ(ui_mouse_y(), RISE_Y);
}

TEST_F(FaderWindowMouse, ADragIsConfinedUntilItsReleaseOnly) {
    struct Step {
        int x, y, speed, pointer_x, pointer_y; // the pointer as the program reads it after the tick
    } drag[] = {
        {SPEED_X0 + 32, SPEED_Y, 32, SPEED_X0 + 32, SPEED_Y},
        {SPEED_X0 + 131, SPEED_Y + 10, 127, SPEED_X0 + 131, SPEED_Y + 10},
        // Held to the slider's row: its edges are outside the handle's strict box, the speed stays.
        {SPEED_X0 + 400, SPEED_Y + 300, 127, SPEED_X0 + 132, Y + 400},
        {SPEED_X0 - 50, SPEED_Y, 0, SPEED_X0, SPEED_Y},
    };
    press_at(drag[0].x, drag[0].y);
    for (const Step& s : drag) {
        move_to(s.x, s.y);
        fast_input_tick();
        EXPECT_EQ(lfo_speed[0], s.speed) << s.x;
        EXPECT_EQ(ui_mouse_x(), s.pointer_x) << s.x;
        EXPECT_EQ(ui_mouse_y(), s.pointer_y) << s.x;
    }
    // Released, then a press on the fader: the pointer is free again, the speed stays.
    release_at(SPEED_X0 - 50, SPEED_Y);
    press_at(FADER_X, Y + 127);
    fast_input_tick();
    EXPECT_EQ(Fader[0], 128);
    EXPECT_EQ(lfo_speed[0], 0);
    // A press on the fader, then released, moved and pressed on the speed slider before the
    // next tick: the fader's confinement does not hold the new press on its track.
    release_at(FADER_X, Y + 127);
    move_to(SPEED_X0 + 64, SPEED_Y);
    press_at(SPEED_X0 + 64, SPEED_Y);
    fast_input_tick();
    EXPECT_EQ(lfo_speed[0], 64);
    EXPECT_EQ(Fader[0], 128);
}

// A late tick finds the drag's last move and the release queued together: the drag still ends
// where the pointer let go, not at the move its previous pass saw.
TEST_F(FaderWindowMouse, ADragReleasedInTheTickOfItsLastMoveEndsUnderThePointer) {
    struct Drag {
        const char* what;
        int x1, y1, x2, y2;
        float scroll;
        int level, speed;
    } drags[] = {
        // The scroll handle's left half, 50 pixels right: the strip moves 500.
        {"scroll handle", 25, Y - 60, 75, Y - 60, 50, 0, 64},
        {"fader 1", FADER_X, Y + 127, FADER_X, Y + 200, 0, 55, 64},
        {"speed handle", SPEED_X0 + 64, SPEED_Y, SPEED_X0 + 32, SPEED_Y, 0, 0, 32},
    };
    for (const Drag& d : drags) {
        scroll_faderspace = 0;
        Fader[0] = 0;
        lfo_speed[0] = 64;
        press_at(d.x1, d.y1);
        fast_input_tick();
        move_to((d.x1 + d.x2) / 2, (d.y1 + d.y2) / 2);
        fast_input_tick();
        move_to(d.x2, d.y2);
        release_at(d.x2, d.y2);
        fast_input_tick();
        fast_input_tick();
        EXPECT_EQ(mouse_button, 0) << d.what;
        EXPECT_EQ(scroll_faderspace, d.scroll) << d.what;
        EXPECT_EQ(Fader[0], d.level) << d.what;
        EXPECT_EQ(lfo_speed[0], d.speed) << d.what;
    }
    // Scrolled by 500, fader 5 is under a press 20 pixels right of 428.
    scroll_faderspace = 50;
    press_at(X + 4 * 182 - 500 + 20, Y + 127);
    fast_input_tick();
    EXPECT_EQ(Fader[4], 128);
}

TEST_F(FaderWindowMouse, AClickShorterThanATickStillActsOnce) {
    press_at(RISE_X, RISE_Y);
    release_at(RISE_X, RISE_Y);
    fast_input_tick();
    EXPECT_EQ(lfo_mode_is[0], 1);
    fast_input_tick();
    EXPECT_EQ(mouse_button, 0);
    EXPECT_EQ(lfo_mode_is[0], 1); // one press, one action: not toggled back
}

} // namespace
