// The faders window, its scroll bar, LFO and damper panels and the grand master strip, played
// with a synthetic mouse; their painters read back from the recording back end.
#include "window_fixture.h"

#include <cmath>
#include <cstring>

#include "core/tables/channels.h"
#include "core/names.h"
#include "core/smooth_data.h"
#include "core/tables/effects.h"
#include "ui/panel.h"
#include "windows/faders/windows.h"
#include "ui/panel.h"
#include "core/tables/storage.h"
#include "core/status.h"

namespace {

// Fader f's column starts at X0 + PITCH * f, so fader 3 (f = 2) is at 100 + 364 = 464. The
// expected positions below are sums from these three values, so PITCH must agree with the column
// width the window uses.
constexpr int X0 = 100, Y0 = 300, PITCH = 182;

// Plays the window without its real input path: the clicking and the painting pass both go through
// faders_pass with the same origin, so a zone and its drawing can be checked against the same
// coordinates.
class Faders : public FaderWindow {
protected:
    // The base set-up runs first, then the geometry the tests count on is laid over it. YFader
    // must equal Y0, since the scroll bar tests place the bar from it.
    void SetUp() override {
        FaderWindow::SetUp();
        rest(WINDOW_FADERS);
        largeur_ecran = 1280;
        hauteur_ecran = 1024;
        LargeurEspaceFaderSize = 1280;
        scroll_faderspace = 0;
        YFader = Y0;
        index_moving_fader_space = index_moving_x_slide = index_moving_y_slide = false;
        std::memset(autolaunch, 0, sizeof autolaunch);
        std::memset(StopPosOn, 0, sizeof StopPosOn);
        std::memset(light_midi_do_order, 0, sizeof light_midi_do_order);
        // Dock 1 is made the selected dock of each fader, so tests that write DockTypeIs[f][0]
        // change what the column shows and which of its rows answer.
        for (int f = 0; f < NB_FADERS; f++) DockIsSelected[f][0] = 1;
    }
    static void logic() { window(PassMode::clicking); }
    static void paint() { window(PassMode::painting); }
    // A new panel is made for each pass; the mode alone decides whether faders_pass answers the
    // mouse or draws.
    static void window(PassMode mode) {
        Panel p = panel_pass(WINDOW_FADERS, X0, Y0, mode);
        faders_pass(p);
    }
    // dx and dy count from the top left of column f, and dy may be negative for the switches above
    // the fader track.
    static void at(int dx, int dy, int f = 0) { click(logic, X0 + PITCH * f + dx, Y0 + dy); }
    // The default pointer at 5000, 5000 is far outside the 1280 by 1024 screen, so a plain frame()
    // draws with nothing under the mouse.
    static const gfx::DrawList& frame(int mx = 5000, int my = 5000) { return paint_at(paint, mx, my); }
};

// ---- grand master ----

class GrandMaster : public FaderWindow {
protected:
    static constexpr int GX = 1050, GY = 55;
    // The panel takes id 0, the value window_focus_id has when no window is focused: the strip
    // belongs to the bare screen, not to a window.
    static void pass(PassMode mode) {
        Panel p = panel_pass(0, GX, GY, mode);
        grand_master_pass(p);
    }
    static void logic() { pass(PassMode::clicking); }
};

// Level is 255 minus the distance below GY, pinned to 0..255: 129 down gives 126, 20 above would
// give 275 and is pinned to 255, and 275 down would give -20 and is pinned to 0.
TEST_F(GrandMaster, DragZoneSetsTheLevelOnlyWithNoWindowFocused) {
    struct Case {
        const char* what;
        int mx, my, focus;
        bool allowed;
        int level;
    } cases[] = {
        {"y + 129 gives 126", GX + 20, GY + 129, 0, true, 126},
        {"top of the strip", GX + 20, GY, 0, true, 255},
        {"20 above pins 255", GX + 20, GY - 20, 0, true, 255},
        {"21 above is off the zone", GX + 20, GY - 21, 0, true, 7},
        {"20 below the foot pins 0", GX + 20, GY + 275, 0, true, 0},
        {"left edge is strict", GX, GY + 100, 0, true, 7},
        {"right edge is strict", GX + 40, GY + 100, 0, true, 7},
        {"a window focused", GX + 20, GY + 100, WINDOW_FADERS, true, 7},
        {"moves not allowed", GX + 20, GY + 100, 0, false, 7},
    };
    for (const Case& c : cases) {
        // 7 marks an untouched level: no case inside the zone expects it, so finding it afterwards
        // means the press was ignored.
        niveauGMaster = 7;
        index_allow_grand_master = c.allowed;
        window_focus_id = c.focus;
        press(logic, c.mx, c.my);
        EXPECT_EQ(niveauGMaster, c.level) << c.what;
        // Even a press that sets the level is left unconsumed, so a held button can go on dragging
        // in later passes.
        EXPECT_FALSE(consumed()) << c.what;
        release();
    }
    index_allow_grand_master = true;
    // A held button keeps dragging, the MIDI value follows with its feedback.
    midi_send_out[MIDI_GRAND_MASTER] = true;
    press(logic, GX + 20, GY + 200);
    // The press at 200 down stands for level 55; holding at 5 down must replace it with 255 - 5 =
    // 250 without a new press.
    hold(logic, GX + 20, GY + 5);
    EXPECT_EQ(niveauGMaster, 250);
    // MIDI values have half the range of the level: 250 / 2 = 125.
    EXPECT_EQ(midi_levels[MIDI_GRAND_MASTER], 125);
    EXPECT_TRUE(index_send_midi_out[MIDI_GRAND_MASTER]);
}

TEST_F(GrandMaster, SwitchesAnswerWithNoWindowOverThemAndLearnAssigns) {
    // A window over the switches takes the press: the switches stay as they are.
    window_focus_id = WINDOW_SEQUENCE;
    // The same two switch positions are pressed here as are used below with no window focused, so
    // it is the focus alone that makes these presses miss.
    for (int dx : {70, 50}) {
        press(logic, GX + dx, GY + 254);
        EXPECT_FALSE(consumed()) << dx;
        release();
    }
    EXPECT_FALSE(midi_send_out[MIDI_GRAND_MASTER]);
    EXPECT_FALSE(is_raccrochage_midi_remote[MIDI_GRAND_MASTER]);

    window_focus_id = 0;
    click(logic, GX + 70, GY + 250);
    EXPECT_TRUE(midi_send_out[MIDI_GRAND_MASTER]);
    // The output was switched on by the click before. If x 60 were inside the zone this click
    // would switch it off again, so a value still true proves the miss.
    click(logic, GX + 60, GY + 250); // x 60 is the zone's strict edge
    EXPECT_TRUE(midi_send_out[MIDI_GRAND_MASTER]);
    click(logic, GX + 50, GY + 254); // the catch-up lamp, y edge included
    EXPECT_TRUE(is_raccrochage_midi_remote[MIDI_GRAND_MASTER]);

    index_allow_grand_master = true;
    arm_learn();
    // The same kind of press that drags the level in normal use is taken by learn here: it assigns
    // the control and, unlike a drag, is consumed.
    press(logic, GX + 20, GY + 100);
    EXPECT_TRUE(assigned(MIDI_GRAND_MASTER));
    EXPECT_STREQ(string_last_midi_id, "MIDI GRAND MASTER:Ch: 2 Pitch: 33 Type: Ctrl Change");
    EXPECT_TRUE(consumed());
}

// In view 0 the level is shown as a truncated percentage: 254 * 100 / 255 is 99.6 and reads 99,
// and 1 reads 0. Thus 100 appears for 255 alone. View 1 shows the raw level.
TEST_F(GrandMaster, TextInTheLevelUnit) {
    struct Case {
        int level, view;
        const char* text;
    } cases[] = {{255, 0, "100"}, {254, 0, "99"}, {128, 0, "50"}, {1, 0, "0"}, {254, 1, "254"}};
    for (const Case& c : cases) {
        niveauGMaster = c.level;
        dmx_view = c.view;
        const gfx::DrawList& l = paint_at([] { pass(PassMode::painting); }, 0, 0);
        EXPECT_NE(gfx::find_text(l, c.text), nullptr) << c.level;
        // The bar grows upwards from a fixed foot: its top is at 255 - level and its height is
        // level + 2, so top plus height is GY + 257 at any level.
        EXPECT_NE(rect_at(l, gfx::Kind::Rect, GX, GY + 255 - c.level, 40, c.level + 2), nullptr) << c.level;
    }
}

// ---- the column zones ----

TEST_F(Faders, FaderPressFollowsThePointerAndTakesOverTheLfo) {
    struct Case {
        int dx, dy, level;
    } cases[] = {
        {20, 127, 128}, {20, 0, 255}, {20, 255, 0}, {1, 100, 155}, {39, 100, 155},
        {0, 100, 9}, {40, 100, 9}, {20, 256, 9}, {20, -1, 9}, // strict across, inclusive down
    };
    // Level is 255 - dy, so 127 down gives 128. The 9 written before each click shows which ones
    // missed.
    for (const Case& c : cases) {
        Fader[0] = 9;
        at(c.dx, c.dy);
        EXPECT_EQ(Fader[0], c.level) << c.dx << "," << c.dy;
    }
    // A running LFO must give way to the hand: the drag sets 255 - 50 = 205 and puts the mode back
    // to 0, otherwise both would move the same fader.
    lfo_mode_is[0] = 1;
    midi_send_out[0] = true;
    press(logic, X0 + 20, Y0 + 100);
    EXPECT_FALSE(consumed());
    hold(logic, X0 + 20, Y0 + 50);
    EXPECT_EQ(Fader[0], 205);
    EXPECT_EQ(lfo_mode_is[0], 0);
    EXPECT_TRUE(index_send_midi_out[0]);
    release();

    // In clear mode a press on the track picks the fader to clear instead of setting a level, so
    // the level stays at 205, although this press is at the height that gives it, and the press is
    // consumed.
    index_main_clear = true;
    press(logic, X0 + 20, Y0 + 50);
    EXPECT_TRUE(index_do_clear_on_faders);
    EXPECT_EQ(fader_selected_for_record, 0);
    EXPECT_TRUE(consumed());
    EXPECT_EQ(Fader[0], 205);
}

TEST_F(Faders, SwitchesLockAndLearn) {
    at(65, -30); // route, y edge included
    EXPECT_EQ(fader_fx_route[0], 1);
    // The route is already on, so a hit at x 60 would toggle it back to 0; the unchanged 1 shows
    // that the edge is outside.
    at(60, -25); // x edge strict
    EXPECT_EQ(fader_fx_route[0], 1);
    // Six modes in a ring: five clicks go from 0 up to 5 and the sixth wraps to 0, which is also
    // the value the learn check below starts from.
    for (int expected : {1, 2, 3, 4, 5, 0}) {
        at(95, -25);
        EXPECT_EQ(fader_mode_with_buffers[0], expected);
    }
    at(70, 250);
    EXPECT_TRUE(midi_send_out[0]);

    Fader[0] = 200;
    at(20, 290);
    EXPECT_TRUE(FaderLocked[0]);
    EXPECT_EQ(status(), ">> LOCKED Fader 1");
    // Unlocking keeps the output the lock level was giving and makes it the fader's own level: 200
    // * 127 / 255 is 99.6, cut to 99. The MIDI value follows as 99 / 2, cut to 49.
    locklevel = 127;
    at(20, 306);
    EXPECT_FALSE(FaderLocked[0]);
    EXPECT_EQ(Fader[0], 99);
    EXPECT_EQ(midi_levels[0], 49);

    arm_learn();
    // With learn armed a switch is assigned instead of worked, so the buffer mode stays 0 here and
    // the lock stays off further down.
    at(95, -25);
    EXPECT_TRUE(assigned(1543));
    EXPECT_EQ(fader_mode_with_buffers[0], 0);
    press(logic, X0 + 140, Y0 - 30); // the call button: its text and learn, the press left
    EXPECT_TRUE(assigned(556));
    EXPECT_FALSE(consumed());
    release();
    at(20, 290);
    EXPECT_TRUE(assigned(146));
    EXPECT_FALSE(FaderLocked[0]);
}

// Plain dock mode asks to record, but a flag in the arm column turns the same click into another
// request. In the wave row arm and request are one flag, so it must still be raised after the
// click.
TEST_F(Faders, DockClickInEveryMode) {
    struct Case {
        const char* what;
        bool dock, modify, report, clear, typing;
        bool* arm;
        bool* request; // expected raised
        bool selects;
    } cases[] = {
        {"no mode selects", false, false, false, false, false, nullptr, nullptr, true},
        {"report selects and asks", false, false, true, false, false, nullptr, &index_do_report_on_faders, true},
        {"dock asks to record", true, false, false, false, false, nullptr, &index_do_record_on_faders, false},
        {"modify", false, true, false, false, false, nullptr, &index_do_modify_on_faders, false},
        {"clear", false, false, false, true, false, nullptr, &index_do_clear_dock, false},
        {"dock with direct channel", true, false, false, false, false, &index_direct_chan, &index_do_record_direct_ch, false},
        {"dock with fader group", true, false, false, false, false, &index_do_fgroup, &index_do_affect_fgroup, false},
        {"dock with mover", true, false, false, false, false, &index_affect_to_dock_mover, &index_do_affect_mover, false},
        {"dock with wave", true, false, false, false, false, &index_affect_wave_to_dock, &index_affect_wave_to_dock, false},
        {"dock with audio, no player", true, false, false, false, false, &index_affect_audio_to_dock, nullptr, false},
    };
    for (const Case& c : cases) {
        rest(WINDOW_FADERS);
        // Set for the last row: with dock mode on and audio armed but no player chosen, the click
        // raises neither a request nor a confirmation, yet is still consumed.
        player_to_affect_to_dock = 999;
        index_do_dock = c.dock, index_do_modify = c.modify, index_do_report = c.report, index_main_clear = c.clear;
        if (c.arm) *c.arm = true;
        std::memset(DockIsSelected[1], 0, NB_DOCKS);
        DockIsSelected[1][0] = 1;
        // Dock boxes step down by 40, so the fourth begins at 120 and y 130 lies inside it.
        at(95, 130, 1); // dock 4 of fader 2
        EXPECT_EQ(DockIsSelected[1][3] == 1, c.selects) << c.what;
        // Selecting is exclusive: the old dock must go out when the new one comes in, and in the
        // other modes both must stay as they were.
        EXPECT_EQ(DockIsSelected[1][0] == 0, c.selects) << c.what;
        if (c.request) {
            EXPECT_TRUE(*c.request) << c.what;
            EXPECT_TRUE(index_ask_confirm) << c.what;
            EXPECT_EQ(fader_selected_for_record, 1) << c.what;
            EXPECT_EQ(dock_selected_for_record, 3) << c.what;
        } else {
            EXPECT_FALSE(index_ask_confirm) << c.what;
        }
        EXPECT_TRUE(consumed()) << c.what;
    }
    // The time goes in at once; learn on the first two boxes adds the dock-down/up control.
    rest(WINDOW_FADERS);
    // Unlike the requests above, the time needs no confirmation: the click applies it and drops
    // index_affect_time by itself.
    index_do_dock = index_affect_time = true;
    at(95, 10, 2);
    EXPECT_FALSE(index_affect_time);
    EXPECT_EQ(status(), ">>Time affected to Master 3 Dock 1");
    rest(WINDOW_FADERS);
    arm_learn();
    at(95, 40, 2); // both edges included
    EXPECT_TRUE(assigned(96 + 2));
    // Learn does not replace the click on a dock box: the control is assigned and dock 2 is
    // selected as well.
    EXPECT_EQ(DockIsSelected[2][1], 1);
}

// The dock takes the typed name in each case, but the name is copied to descriptif_projecteurs for
// channels 1 to 512 alone. 0, 513 and -3 must not be used as an index into that table.
TEST_F(Faders, NamingADockReachesTheFixtureOnlyForAChannel) {
    struct Case {
        int channel;
        bool fixture_named;
    } cases[] = {{12, true}, {512, true}, {0, false}, {513, false}, {-3, false}};
    for (const Case& c : cases) {
        rest(WINDOW_FADERS);
        DockTypeIs[0][2] = DOCK_DIRECT_CHANNEL;
        FaderDirectChan[0][2] = c.channel;
        // Both entries are reset for each case, so a name copied in an earlier round cannot pass
        // for one copied in this round.
        std::strcpy(descriptif_projecteurs[12], "old");
        std::strcpy(descriptif_projecteurs[512], "old");
        index_type = true;
        index_text_auto_close = true;
        type("Front wash");
        at(95, 90);
        EXPECT_STREQ(DockName[0][2], "Front wash");
        EXPECT_FALSE(index_type);
        EXPECT_EQ(numeric_postext, 0);
        EXPECT_EQ(status(), ">>On Master 1 GIVED A NAME FOR DOCK 3 ");
        if (c.channel == 12 || c.channel == 512) {
            EXPECT_STREQ(descriptif_projecteurs[c.channel], "Front wash");
        } else {
            EXPECT_STREQ(descriptif_projecteurs[12], "old");
        }
    }
}

// Curves run from 1 to 16, and whatever does not give a number in that range becomes 16: empty
// text, letters, 0, 17, and a number too long for an int. Outside dock mode no request is made.
TEST_F(Faders, CurveRequestTakesABoundedTypedNumber) {
    struct Case {
        const char* typed;
        bool dock;
        int curve;
    } cases[] = {{"5", true, 5}, {"16", true, 16}, {"", true, 16}, {"0", true, 16}, {"17", true, 16},
                 {"abc", true, 16}, {"999999999999999999999999", true, 16}, {"5", false, -1}};
    for (const Case& c : cases) {
        rest(WINDOW_FADERS);
        // -1 is no valid curve, so it shows in the last case that nothing was written.
        curve_asked_for_fader = -1;
        index_do_dock = c.dock;
        type(c.typed);
        at(0, 420, 3);
        EXPECT_EQ(curve_asked_for_fader, c.curve) << c.typed;
        EXPECT_EQ(index_ask_curv_to_fader, c.dock) << c.typed;
        if (c.dock) {
            EXPECT_EQ(fader_selected_for_record, 3);
        }
    }
}

TEST_F(Faders, PlayerRowOnlyForPlayableKindsAndHiddenColumnsStayQuiet) {
    ChaserAffectedToDck[0][0] = 5;
    struct Case {
        int kind;
        bool row;
    } cases[] = {{DOCK_CHASER, true}, {DOCK_GRID_PLAYER, true}, {DOCK_AUDIO_VOLUME, true}, {DOCK_MEMORY, false},
                 {DOCK_CHANNELS, false}};
    for (const Case& c : cases) {
        DockTypeIs[0][0] = static_cast<unsigned char>(c.kind);
        autolaunch[0] = 0;
        at(105, 420);
        EXPECT_EQ(autolaunch[0] == 1, c.row) << c.kind;
        // The frame is painted for the same kind that was just clicked: the autolaunch box must be
        // drawn in exactly the cases where its zone answers.
        const gfx::DrawList& l = frame();
        EXPECT_EQ(rect_at(l, gfx::Kind::RectOutline, X0 + 95, Y0 + 410, 20, 20) != nullptr, c.row) << c.kind;
    }
    DockTypeIs[0][0] = DOCK_CHASER;
    // The last kinds in the loop left autolaunch at 0, so this click switches it on and the
    // message reads ON.
    at(105, 420);
    EXPECT_EQ(status(), ">> AUTOLAUNCH ON Fader 1");
    at(30, 420);
    EXPECT_TRUE(chaser_is_playing[5]);
    chaser_is_playing[5] = 0;

    // Seek lit only in the frame of a fresh click on it.
    mouse_button = 1;
    mouse_released = 0;
    const gfx::DrawList& lit = frame(X0 + 67, Y0 + 420);
    const gfx::DrawCmd* seek = rect_at(lit, gfx::Kind::Rect, X0 + 45, Y0 + 410, 20, 20);
    ASSERT_NE(seek, nullptr);
    EXPECT_EQ(seek->color, CouleurFader);
    // The button is still down, but mouse_released tells the painter that this press is no longer
    // a fresh one, and the seek square goes out.
    mouse_released = 1;
    const gfx::DrawList& unlit = frame(X0 + 67, Y0 + 420);
    EXPECT_EQ(rect_at(unlit, gfx::Kind::Rect, X0 + 45, Y0 + 410, 20, 20), nullptr);
    release();

    // Fader 7 (X = 1192) is cut by the right edge of a fader space 1200 wide: it is drawn, its
    // zones down to the LFO panel ignore clicks, its damper still answers. Fader 8 is not drawn.
    LargeurEspaceFaderSize = 1200;
    Fader[6] = 3;
    at(20, 100, 6);
    EXPECT_EQ(Fader[6], 3);
    // This is 10 across and 30 down in the damper panel, whose origin is at -10, 440 in the
    // column.
    at(0, 470, 6);
    EXPECT_TRUE(fader_damper_is_on[6]);
    const gfx::DrawList& l = frame();
    EXPECT_TRUE(text_at(l, "7", X0 + 6 * PITCH + 70, Y0 - 40));
    EXPECT_FALSE(text_at(l, "8", X0 + 7 * PITCH + 70, Y0 - 40));
    // The outline starts at -20 and is the fader space plus 20 wide, 1200 + 20 = 1220. At the full
    // 1280 the matching 1300 wide outline must be absent.
    EXPECT_NE(rect_at(l, gfx::Kind::RectOutline, -20, Y0 - 80, 1220, 1024), nullptr); // narrower than the screen
    LargeurEspaceFaderSize = 1280;
    EXPECT_EQ(rect_at(frame(), gfx::Kind::RectOutline, -20, Y0 - 80, 1300, 1024), nullptr);
}

// ---- scroll bar ----

TEST_F(Faders, ScrollBarHalvesAndTheirEdges) {
    const int yb = Y0 - 70;
    scroll_faderspace = 300;
    struct Case {
        int mx;
        bool x_slide, y_slide;
    } cases[] = {{325, true, false}, {350, false, false}, {375, false, true}, {400, false, false},
                 {401, true, false}, {100, true, false}};
    for (const Case& c : cases) {
        scroll_faderspace = 300;
        YFader = Y0;
        // Cleared by hand before each press, so that a drag begun by the previous case cannot
        // decide this one.
        index_moving_fader_space = index_moving_x_slide = index_moving_y_slide = false;
        press(logic, c.mx, yb + 10);
        EXPECT_TRUE(index_moving_fader_space) << c.mx;
        EXPECT_EQ(index_moving_x_slide, c.x_slide) << c.mx;
        EXPECT_EQ(index_moving_y_slide, c.y_slide) << c.mx;
        EXPECT_FALSE(consumed()) << c.mx;
        release();
    }
    // A drag follows the pointer off the bar and suspends the columns.
    scroll_faderspace = 300;
    index_moving_fader_space = index_moving_x_slide = index_moving_y_slide = false;
    press(logic, 320, yb + 10);
    Fader[0] = 9;
    hold(logic, 40, Y0 + 100);
    // The middle of the left half is kept under the pointer, 25 pixels into the handle: 40 - 25 =
    // 15.
    EXPECT_EQ(scroll_faderspace, 15.0f);
    EXPECT_EQ(Fader[0], 9);
    release();
    index_moving_fader_space = index_moving_x_slide = false;
    // The handle now covers 15 to 115 with its middle at 65, so 90 is in the right half.
    press(logic, 90, yb + 10); // right half of the handle, now at 15
    hold(logic, 500, 600);
    // The bar is 70 above YFader and is held 15 pixels below its top: 600 - 15 + 70 = 655.
    EXPECT_EQ(YFader, 655);
    release();

    // Learn: any press on the bar is consumed, only the halves assign.
    index_moving_fader_space = index_moving_y_slide = false;
    scroll_faderspace = 300;
    YFader = Y0;
    arm_learn();
    press(logic, 325, yb);
    EXPECT_TRUE(assigned(MIDI_FADER_SPACE_SCROLL));
    EXPECT_TRUE(consumed());
    EXPECT_FALSE(index_moving_x_slide);
    press(logic, 600, yb + 35);
    EXPECT_TRUE(consumed());
    EXPECT_FALSE(index_moving_fader_space);

    fader_space_scroll_from_midi(127);
    EXPECT_EQ(scroll_faderspace, 874.0f);
    fader_space_top_from_midi(0);
    // The lowest control value gives the largest top, 1016, close to the foot of the 1024 high
    // screen.
    EXPECT_EQ(YFader, 127 * 8);
}

// ---- damper and LFO panels ----

TEST_F(Faders, DamperSlidersModeAndFocus) {
    const int dx = -10, dy = 440; // the panel's origin in the column
    struct Case {
        int x;     // from the panel
        int y;
        float decay, dt;
    } cases[] = {{31, 20, 0.01f, 0.1f}, {157, 20, 1.0f, 0.1f}, {31, 40, 1.0f, 0.001f}, {157, 40, 1.0f, 0.1f}};
    // The cases build on each other: the second leaves the decay at 1.0, which the last two expect
    // while they move the dt slider, so their order matters.
    for (const Case& c : cases) {
        press(logic, X0 + dx + c.x, Y0 + dy + c.y);
        EXPECT_FALSE(consumed());
        release();
        EXPECT_FLOAT_EQ(Fader_dampered[0].getdecay(), c.decay) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(Fader_dampered[0].getdt(), c.dt) << c.x << "," << c.y;
    }
    EXPECT_EQ(midi_levels[MIDI_DAMPER_DT_FIRST], 127);
    at(dx + 158, dy + 20); // past the slider's end
    EXPECT_FLOAT_EQ(Fader_dampered[0].getdecay(), 1.0f);
    // One button steps through three modes and wraps from 2 to 0.
    for (int mode : {1, 2, 0}) {
        at(dx + 147, dy + 5);
        EXPECT_EQ(Fader_dampered[0].getdampermode(), mode);
    }
    Fader[0] = 200;
    at(dx + 10, dy + 30);
    EXPECT_TRUE(fader_damper_is_on[0]);
    // Switching the damper on hands it the fader's present level as its target.
    EXPECT_EQ(Fader_dampered[0].gettarget(), 200);
    at(dx + 130, dy + 65);
    EXPECT_TRUE(midi_send_out[MIDI_DAMPER_DECAY_FIRST]);
    // Once the window has lost the focus, the same click must leave the damper as it is.
    window_focus_id = 0;
    at(dx + 10, dy + 30);
    EXPECT_TRUE(fader_damper_is_on[0]);
}

TEST_F(Faders, LfoPanelButtonsSpeedAndLearn) {
    const int px = -8; // the panel is placed 8 pixels left of the column
    // Speed is the pointer's x from the panel's left edge, pinned to 0..127: -4 gives 0 and 131
    // gives 127.
    press(logic, X0 + px - 4, Y0 + 385);
    EXPECT_EQ(lfo_speed[0], 0);
    hold(logic, X0 + px + 131, Y0 + 385);
    EXPECT_EQ(lfo_speed[0], 127);
    EXPECT_EQ(midi_levels[MIDI_FADER_LFO_SPEED_FIRST], 127);
    release();
    // The speed is shown as a distance from the middle value 64, so 127 reads 63.
    EXPECT_NE(gfx::find_text(frame(), "63"), nullptr);

    lfo_speed[0] = 64;
    Fader[0] = 40;
    at(px + 117, 252); // rise
    EXPECT_EQ(lfo_mode_is[0], 1);
    // The LFO moves a float copy of the level, so starting it must load the copy with 40 or the
    // fader would jump.
    EXPECT_EQ(faders_in_float[0], 40.0f);
    at(px + 117, 292); // fall turns the rise into a fall
    EXPECT_EQ(lfo_mode_is[0], 2);
    at(px + 117, 292);
    EXPECT_EQ(lfo_mode_is[0], 0);

    is_dock_for_lfo_selected[0][1] = is_dock_for_lfo_selected[0][2] = 1;
    at(px + 150, 10); // dot of dock 1
    EXPECT_EQ(is_dock_for_lfo_selected[0][0], 1);
    at(px + 150, 10);
    at(px + 150, 90); // dot of dock 3
    EXPECT_EQ(is_dock_for_lfo_selected[0][2], 0);
    is_dock_for_lfo_selected[0][2] = 1;
    at(px + 150, 292); // loop of all docks: the selected dock 1 is out, so all leave
    for (int d = 0; d < NB_DOCKS; d++) EXPECT_EQ(is_dock_for_lfo_selected[0][d], 0) << d;
    at(px + 150, 292);
    // The first click emptied a loop that held docks 2 and 3; from an empty loop the second click
    // brings all docks in.
    for (int d = 0; d < NB_DOCKS; d++) EXPECT_EQ(is_dock_for_lfo_selected[0][d], 1) << d;

    index_do_dock = true;
    dmx_view = 0;
    // View 0 takes the typed text as a percentage: 50 * 255 / 100 is 127.5, stored as 128. Dock
    // mode is needed for the entry and is used up by it.
    type("50");
    at(px + 5, 330); // Stop Pos
    EXPECT_EQ(LevelStopPos[0], 128);
    EXPECT_FALSE(index_do_dock);

    arm_learn();
    at(px + 117, 252);
    EXPECT_TRUE(assigned(245));
    EXPECT_STREQ(string_last_midi_id, "LFO UP is Ch: 2 Pitch: 33 Typ: Ctrl Change");
    EXPECT_EQ(lfo_mode_is[0], 0);
}

// The flash is worked by the painting pass, so the mouse state is set directly and frame() does
// the rest. Letting go elsewhere keeps the flash on; it ends when the pointer is over the button
// with the mouse released, and the level is then 0, not the earlier 30.
TEST_F(Faders, FlashHeldInThePainterUntilReleasedOverIt) {
    const int fx = X0 - 8 + 150, fy = Y0 + 332;
    Fader[0] = 30;
    mouse_button = 1;
    mouse_released = 0;
    frame(fx, fy);
    EXPECT_EQ(FaderIsFlash[0], 1);
    release();
    frame(fx + 100, fy); // dragged off: held
    EXPECT_EQ(FaderIsFlash[0], 1);
    frame(fx, fy);
    EXPECT_EQ(FaderIsFlash[0], 0);
    EXPECT_EQ(Fader[0], 0);
}

// ---- painter facts ----

TEST_F(Faders, LevelBarFillByKindAndLock) {
    struct Case {
        const char* what;
        int kind;
        bool locked, playing;
        gfx::Rgba fill;
    } cases[] = {
        {"channels", DOCK_CHANNELS, false, false, CouleurFader.WithAlpha(100 / 255.0f)},
        {"locked", DOCK_CHANNELS, true, false, CouleurLock.WithAlpha(200 / 255.0f)},
        {"chaser", DOCK_CHASER, false, false, CouleurGreen},
        {"chaser playing", DOCK_CHASER, false, true, CouleurGreen.WithAlpha(0.45f)},
        {"wave", DOCK_WAVE, false, false, CouleurBleu2},
    };
    alpha_blinker = 0.45f;
    ChaserAffectedToDck[0][0] = 2;
    for (const Case& c : cases) {
        Fader[0] = 100;
        DockTypeIs[0][0] = static_cast<unsigned char>(c.kind);
        FaderLocked[0] = c.locked;
        chaser_is_playing[2] = c.playing;
        // For level 100 the bar's top is 255 - 100 = 155 below Y0 and its height is 100 + 2.
        const gfx::DrawCmd* bar = rect_at(frame(), gfx::Kind::Rect, X0, Y0 + 155, 40, 102);
        ASSERT_NE(bar, nullptr) << c.what;
        EXPECT_TRUE(same_colour(bar->color, c.fill)) << c.what;
    }
    chaser_is_playing[2] = 0;
}

} // namespace

namespace {

TEST_F(Faders, DockLabelsBlendLabelAndMasterMark) {
    struct Case {
        int kind;
        const char* label;
        int dx;
    } cases[] = {{DOCK_MEMORY, "12.5", 92}, {DOCK_CHASER, "FX.4", 77}, {DOCK_GRID_PLAYER, "Grid P.2", 75},
                 {DOCK_EMPTY, "-", 92}, {DOCK_ARTNET, "Art-7", 77}};
    // All the sources are filled before the loop, so the dock kind alone picks the label. Memories
    // are stored in tenths, 125 reading 12.5; chasers and grid players count from 0 and show one
    // more; the Art-Net number is shown as stored.
    DockHasMem[0][1] = 125;
    ChaserAffectedToDck[0][1] = 3;
    faders_dock_grid_affectation[0][1] = 1;
    DockNetIs[0][1] = 7;
    for (const Case& c : cases) {
        DockTypeIs[0][1] = static_cast<unsigned char>(c.kind);
        EXPECT_TRUE(text_at(frame(), c.label, X0 + c.dx, Y0 + 55)) << c.label;
    }
    fader_mode_with_buffers[2] = 2;
    EXPECT_TRUE(text_at(frame(), "subtract", X0 + 2 * PITCH + 70, Y0 - 10));

    // Faders 2 and 3 get the same full and locked state, so the "m" can differ only through
    // actual_master_lock, which holds a fader index: 2 marks fader 3.
    for (int f : {1, 2}) {
        Fader[f] = 255;
        FaderLocked[f] = LockFader_is_FullLevel[f] = 1;
    }
    actual_master_lock = 2;
    const gfx::DrawList& l = frame();
    EXPECT_FALSE(text_at(l, "m", X0 + PITCH + 11, Y0 + 35));
    EXPECT_TRUE(text_at(l, "m", X0 + 2 * PITCH + 11, Y0 + 35));
    actual_master_lock = -1;
}

} // namespace
