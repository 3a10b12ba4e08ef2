// The device's touches on loopback, through the real receive poll: what a tap, a held slider or
// a held tracking zone of the current page does to the console.
#include "tests/remote/recorder.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "motion/draw.h"
#include "core/tables/motion.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "remote/buttons.h"
#include "commands/remote_touch.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "app/timers.h"

using namespace remote_test;
using Texts = std::vector<std::string>;

namespace {
// Runs one receive poll by hand. The result of the read is passed on even when it is -1 for no
// message, because held controls are applied again on such polls too.
int poll_once() {
    const int n = remote_receive_datagram(Stylopad_message, REMOTE_MESSAGE_SIZE);
    remote_take_datagram(n);
    return n;
}

// Gives each test a silent device: no touch known, no full send running and no key waiting. Tests
// then write elements straight into the page tables and speak as the device, one message to a
// poll.
struct Touch : PageFixture {
    void SetUp() override {
        PageFixture::SetUp();
        // All twelve points are wiped on both axes, since a position left by an earlier test would
        // count as a finger on the surface.
        for (auto* table : {SP_touch_point_begin, SP_touch_point_move, SP_touch_point_stationnary, SP_touch_point_end})
            for (int axis = 0; axis < 2; axis++)
                for (int& v : table[axis]) v = REMOTE_NO_POSITION;
        // A page change waits while a full send is running, so the send counts as finished unless
        // a test says otherwise.
        finished_to_send_orders_to_Remoxa = true;
        core_user_define_nb_faders = NB_FADERS;
        index_allow_grand_master = true;
        window_clear_keybuf();
    }
    // Tests start sequences, modes and crossfades on globals that outlive them. They are put back
    // to rest, X1 full and X2 at zero, before the base class closes the link.
    void TearDown() override {
        index_go = index_go_back = index_pause = false;
        index_do_dock = false;
        index_false_shift = index_false_control = false;
        niveauGMaster = 255;
        niveauX1 = 255;
        niveauX2 = 0;
        crossfade_speed = 64;
        window_clear_keybuf();
        PageFixture::TearDown();
    }
    // One message from the device, read by one poll.
    void say(const std::string& text) {
        device_says(text);
        // The length proves that this poll read this very message. An older datagram still waiting
        // would shift each later step by one.
        ASSERT_EQ(poll_once(), static_cast<int>(text.size())) << text;
    }
    // Builds a message such as "B 48 176 1": B begins a touch, M moves it, E ends it. Fingers
    // count from 1, while the touch tables keep finger 1 at index 0.
    void say(char kind, int x, int y, int id = 1) {
        say(std::string(1, kind) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(id));
    }
    // Begin and end are read in two separate polls, so the console sees the begin on its own
    // first.
    void tap(int x, int y, int id = 1) {
        say('B', x, y, id);
        say('E', x, y, id);
    }
    // Places a slider on page 0. The position is in builder units, which are half a device pixel:
    // 20 becomes device x 40. The count only grows, so setting slot 3 alone makes slots 1 and 2
    // part of the page, as they were cleared.
    static void slider(int s, int x, int y, int r, int kind, int target, bool horizontal = false) {
        Remoxa_nbre_de_sliders[0] = std::max(Remoxa_nbre_de_sliders[0], s);
        Remoxa_pos_slider[0][s][0] = x;
        Remoxa_pos_slider[0][s][1] = y;
        ratio_Remoxa_slider[0][s] = r;
        Remoxa_orientation_slider[0][s] = horizontal;
        Remoxa_affectation_slider_type_is[0][s] = kind;
        Remoxa_affectation_slider_value_is[0][s] = target;
    }
    // Buttons are 32 device pixels wide at size 1, so the default place covers 20 to 52 on both
    // axes. A test with several buttons has to move the others away from it.
    static void button(int page, int b, int family, int action, int target, int x = 10, int y = 10) {
        Remoxa_nbre_de_boutons[page] = std::max(Remoxa_nbre_de_boutons[page], b);
        Remoxa_pos_bouton[page][b][0] = x;
        Remoxa_pos_bouton[page][b][1] = y;
        ratio_Remoxa_button[page][b] = 1;
        Remoxa_affectation_bouton_type_is[page][b] = family;
        Remoxa_affectation_bouton_action_is[page][b] = action;
        Remoxa_affectation_bouton_value_is[page][b] = target;
    }
    static void zone(int z, int x, int y, int r, int kind, int target = 0) {
        Remoxa_nbre_de_tracking_zone[0] = std::max(Remoxa_nbre_de_tracking_zone[0], z);
        Remoxa_pos_trackzone[0][z][0] = x;
        Remoxa_pos_trackzone[0][z][1] = y;
        ratio_Remoxa_trackzone[0][z] = r;
        Remoxa_trackzone_type_is[0][z] = kind;
        Remoxa_trackzone_affectation_is[0][z] = target;
    }
    // The centre of button b of page 0, in device pixels.
    static std::pair<int, int> centre(int b) {
        // The box comes from the console's own geometry, so a tap on the centre stays right if
        // buttons change size. At the default place it gives (20 + 52) / 2 = 36.
        const RemoteBox box = remote_button_box(0, b);
        return {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
    }
    void tap_button(int b) {
        const auto [x, y] = centre(b);
        tap(x, y);
    }
    // Empties the key buffer while counting, so a second call sees just the keys put since. When
    // no key waits, last keeps its old value.
    static int keys_waiting(int* last) {
        int n = 0;
        KeyEvent e;
        while (window_read_key_event(&e)) {
            *last = e.key;
            n++;
        }
        return n;
    }
};
} // namespace

// The level is the height above the bottom edge x 2 / size, cut to whole numbers and held to 255.
// At size 3, 100 pixels give 200 / 3 = 66; at size 1 they give 200.
TEST_F(Touch, AVerticalSliderScalesTheHeightAboveItsBottomBySize) {
    // A grand-master slider at builder (20, 10): its bottom edge lies at device y 20 + 128 r.
    struct Case {
        int r, above, level;
    } cases[] = {{2, 100, 100}, {1, 100, 200}, {3, 100, 66}, {2, 300, 255}, {2, 0, 0}};
    for (const Case& c : cases) {
        slider(1, 20, 10, c.r, SLIDER_GRAND_MASTER, 0);
        // The touch begins just above the bottom edge, inside the slider, and is then dragged.
        // With 300 pixels the finger ends at y -24, above the slider, and still counts because the
        // slider is held.
        say('B', 48, 20 + 128 * c.r - 5);
        say('M', 48, 20 + 128 * c.r - c.above);
        EXPECT_EQ(niveauGMaster, c.level) << "size " << c.r << ", " << c.above << " px";
        // MIDI levels run to 127, so 255 becomes 127 and 66 becomes 33.
        EXPECT_EQ(midi_levels[MIDI_GRAND_MASTER], c.level / 2);
        say('E', 48, 0);
    }
    // Horizontal: the distance from the left edge.
    slider(1, 20, 10, 2, SLIDER_GRAND_MASTER, 0, true);
    // The left edge lies at device x 40, so x 117 reads 77 at size 2.
    say('B', 40 + 77, 30);
    EXPECT_EQ(niveauGMaster, 77);
}

TEST_F(Touch, SlidersTakeTenPixelsOfMarginButtonsNone) {
    slider(1, 20, 10, 2, SLIDER_GRAND_MASTER, 0); // device x 40..72, y 20..276
    struct Case {
        int x, y;
        bool taken;
    } cases[] = {{30, 200, true}, {29, 200, false}, {82, 200, true}, {83, 200, false},
                 {50, 286, true}, {50, 287, false}, {50, 10, true}, {50, 9, false}};
    for (const Case& c : cases) {
        // 123 marks an untouched level. No taken case can produce it: y 200 lies 76 above the
        // bottom, and y 10 and 286 lie beyond the two ends.
        niveauGMaster = 123;
        say('B', c.x, c.y);
        EXPECT_EQ(slider_is_touched[0][1], c.taken) << c.x << "," << c.y;
        EXPECT_EQ(niveauGMaster != 123, c.taken) << c.x << "," << c.y;
        say('E', c.x, c.y);
        EXPECT_FALSE(slider_is_touched[0][1]);
    }
    button(0, 1, REMOTE_BUTTON_BANGERS, 1, 5, 100, 100); // device 200..232
    // The flag is 1 while the banger is at rest and 0 once launched, so each tap that lands flips
    // it. Target 5 is index 4.
    bang_is_sended[4] = 1;
    tap(199, 210);
    EXPECT_EQ(bang_is_sended[4], 1) << "a button has no margin";
    tap(200, 210);
    EXPECT_EQ(bang_is_sended[4], 0);
    // The far corner still belongs to the button, and this second tap takes the banger back.
    tap(232, 232);
    EXPECT_EQ(bang_is_sended[4], 1);
}

TEST_F(Touch, AHeldSliderTurnsItsLabelRedThenWhiteAndFollowsEveryPoll) {
    slider(3, 20, 10, 2, SLIDER_GRAND_MASTER, 0);
    // Discards what setting up the page has sent, so the lists below hold only what the touch
    // caused.
    sent();
    say('B', 48, 176);
    EXPECT_EQ(sent(), (std::vector<std::string>{"model t3 color 1.0 0.0 0.0"}));
    say('M', 48, 76);
    EXPECT_EQ(niveauGMaster, 200);
    // Another hand on the console moves the level while the finger rests at y 76, which is 276 -
    // 76 = 200 above the bottom.
    niveauGMaster = 5;
    EXPECT_EQ(poll_once(), -1);
    EXPECT_EQ(niveauGMaster, 200) << "held, the slider is applied again at a poll without a message";
    say('E', 48, 76);
    EXPECT_EQ(sent(), (std::vector<std::string>{"model t3 color 1.0 1.0 1.0"}));
}

TEST_F(Touch, ATouchCountOfZeroLetsGoOfAHeldSlider) {
    // The device lost its touches: every position of the point becomes unknown. The slider must
    // not read that as a finger at the far end (a grand master at full).
    slider(1, 20, 10, 2, SLIDER_GRAND_MASTER, 0);
    zone(1, 10, 150, 1, 1); // a mover zone at device 20..148, 300..428
    say('B', 48, 176);
    EXPECT_EQ(niveauGMaster, 100);
    sent();
    say("X 0");
    EXPECT_FALSE(slider_is_touched[0][1]);
    EXPECT_EQ(sent(), (std::vector<std::string>{"model t1 color 1.0 1.0 1.0"}));
    // Polls without a message are where a held slider is applied again, so a slider not let go
    // would show itself here.
    for (int i = 0; i < 3; i++) poll_once();
    EXPECT_EQ(niveauGMaster, 100);

    // 77 is neither of the expected values, 79 and 99, so the begin must have written both.
    mover_params[0][0] = mover_params[1][0] = 77;
    // At y 350 the finger is below the slider's margin, which ends at 286, and only the zone takes
    // it.
    say('B', 60, 350);
    say("X 0");
    poll_once();
    EXPECT_EQ(mover_params[0][0], 255 - (148 - 60) * 2);
    EXPECT_EQ(mover_params[1][0], 255 - (428 - 350) * 2) << "a lost point does not put the mover at 0, 0";
}

TEST_F(Touch, AButtonActsWhenTheTouchEndsOnIt) {
    button(0, 1, REMOTE_BUTTON_BANGERS, 1, 9, 50, 50); // device 100..132
    bang_is_sended[8] = 1;
    say('B', 110, 110);
    EXPECT_EQ(bang_is_sended[8], 1) << "a begin alone does nothing";
    say('E', 300, 300);
    EXPECT_EQ(bang_is_sended[8], 1) << "begun on it, ended elsewhere";
    say('B', 300, 300);
    say('E', 110, 110);
    EXPECT_EQ(bang_is_sended[8], 0) << "begun elsewhere, ended on it";
    // Acting uses up both the touch mark and the end position, which is why the next poll does not
    // act again.
    EXPECT_FALSE(button_is_touched[0][1]);
    EXPECT_EQ(SP_touch_point_end[0][0], REMOTE_NO_POSITION);
    poll_once();
    EXPECT_EQ(bang_is_sended[8], 0) << "once per tap";
    tap(110, 110);
    EXPECT_EQ(bang_is_sended[8], 1) << "a second tap takes the banger back";
}

// Targets count from 1 and tables from 0: banger 5 is index 4, and its fader 3 is index 2.
TEST_F(Touch, ABangersButtonLaunchesItsBangerThenTakesItBack) {
    // Banger 5 starts fader 3's rise; the button toggles it as the launch grid and MIDI do.
    button(0, 1, REMOTE_BUTTON_BANGERS, 1, 5);
    bangers_type[4][0] = 1; // Faders
    bangers_action[4][0] = 1; // UP
    bangers_params[4][0][0] = 3;
    bangers_params[4][0][1] = 1;
    bang_is_sended[4] = 1;
    // All events are marked as fired, so the zeros after the launch were written by the launch.
    std::fill(std::begin(event_sended[4]), std::end(event_sended[4]), 1);
    actual_time = 4321;
    last_banger_sended_manually = 0;
    tap_button(1);
    EXPECT_EQ(bang_is_sended[4], 0);
    EXPECT_EQ(start_time_for_banger[4], 4321);
    EXPECT_EQ(last_banger_sended_manually, 4);
    for (unsigned char sent : event_sended[4]) EXPECT_EQ(sent, 0) << "every event to fire again";

    tap_button(1);
    EXPECT_EQ(bang_is_sended[4], 1);
    EXPECT_EQ(event_sended[4][0], 1) << "an event taken back does not fire any more";
    EXPECT_EQ(event_sended[4][1], 0) << "an empty event is left as it was";
    EXPECT_STREQ(string_event, "BACK:UP Fader 3");
    // Mode 1 is the rise and mode 2 the fall.
    EXPECT_EQ(lfo_mode_is[2], 2) << "the rise taken back is a fall";

    // The fixture does not restore the banger tables, so the test empties its banger again.
    bangers_type[4][0] = bangers_action[4][0] = 0;
    bangers_params[4][0][0] = bangers_params[4][0][1] = 0;
    lfo_mode_is[2] = 0;
}

TEST_F(Touch, GoRunsOncePerTapAndNotWhileAGoRuns) {
    button(0, 1, REMOTE_BUTTON_SEQUENCE, 1, 0);
    // Only a refresh arms the button, and a tap uses the arming up. Starting unarmed shows that
    // the refresh did it.
    check_button_state[1] = false;
    refresh_continuously_Remoxa_buttons();
    ASSERT_TRUE(remote_button_armed[1]);
    tap_button(1);
    EXPECT_TRUE(index_go);
    EXPECT_FALSE(index_pause);
    // index_go is already set and can't show a second action, so the pause flag is the one
    // watched.
    tap_button(1);
    EXPECT_FALSE(index_pause) << "a second tap before the next refresh does nothing";
    refresh_continuously_Remoxa_buttons();
    tap_button(1);
    EXPECT_FALSE(index_pause) << "the refresh does not arm GO while a GO runs";
    // Ending the GO by hand lets the next refresh arm the button again.
    index_go = false;
    refresh_continuously_Remoxa_buttons();
    tap_button(1);
    EXPECT_TRUE(index_go);
}

// Memories are typed with one decimal and stored times ten, so "12.3" is memory 123. A memory that
// does not exist or is out of range leaves the preset and the typed text alone, which is why 3
// stays from the second case on.
TEST_F(Touch, GotoTakesTheTypedMemory) {
    button(0, 1, REMOTE_BUTTON_SEQUENCE, 8, 0);
    MemoiresExistantes[123] = MemoiresExistantes[3] = true;
    MemoiresExistantes[77] = false;
    struct Case {
        const char* typed;
        int preset;
        bool taken;
    } cases[] = {{"12.3", 123, true}, {"0.3", 3, true}, {"7.7", 3, false}, {"99999", 3, false}, {"-1", 3, false}};
    position_preset = 0;
    for (const Case& c : cases) {
        set_typed_entry_text(c.typed);
        // Arms the button directly, because no refresh runs between the cases.
        remote_button_armed[1] = true;
        tap_button(1);
        EXPECT_EQ(position_preset, c.preset) << c.typed;
        EXPECT_EQ(numeric_postext == 0, c.taken) << c.typed;
    }
    // The last case was refused and left its text in the entry.
    reset_numeric_entry();
}

TEST_F(Touch, KeyboardButtonsPutOneKeyUnlessTheirModeIsOn) {
    button(0, 1, REMOTE_BUTTON_KEYBOARD, 26, 0); // F1: the dock mode
    button(0, 2, REMOTE_BUTTON_KEYBOARD, 17, 0, 50, 10); // Enter
    check_button_state[1] = check_button_state[2] = false;
    index_do_dock = true;
    // This refresh arms Enter but not F1, whose mode is already on.
    refresh_continuously_Remoxa_buttons();
    int key = 0;
    tap_button(1);
    EXPECT_EQ(keys_waiting(&key), 0) << "F1 does nothing while the dock mode is on";
    tap_button(2);
    EXPECT_EQ(keys_waiting(&key), 1);
    // The key's scan code sits in the high byte, with the low byte zero.
    EXPECT_EQ(key, KEY_ENTER << 8);
    // The first tap used up the arming and no refresh has run since.
    tap_button(2);
    EXPECT_EQ(keys_waiting(&key), 0) << "once a refresh period";

    index_do_dock = false;
    refresh_continuously_Remoxa_buttons();
    tap_button(1);
    EXPECT_EQ(keys_waiting(&key), 1);
    EXPECT_EQ(key, KEY_F1 << 8);
}

// Tapping one turns it on and the other off; tapping the one that is on turns it off. The second
// step goes straight from shift to control.
TEST_F(Touch, ShiftAndCtrlAreLatchesThatExcludeEachOther) {
    button(0, 1, REMOTE_BUTTON_KEYBOARD, 32, 0);
    button(0, 2, REMOTE_BUTTON_KEYBOARD, 33, 0, 50, 10);
    struct Step {
        int b;
        bool shift, control;
    } steps[] = {{1, true, false}, {2, false, true}, {2, false, false}, {1, true, false}, {1, false, false}};
    for (const Step& s : steps) {
        // Without arming by hand, the repeated taps on one button would be ignored.
        remote_button_armed[s.b] = true;
        tap_button(s.b);
        EXPECT_EQ(index_false_shift, s.shift);
        EXPECT_EQ(index_false_control, s.control);
    }
    int key = 0;
    // The latches are plain flags; no key goes into the buffer for them.
    EXPECT_EQ(keys_waiting(&key), 0);
}

TEST_F(Touch, XOneAndXTwoDraggedAndLetGoCompleteTheCrossfade) {
    for (int m : {10, 20, 30}) MemoiresExistantes[m] = true;
    position_onstage = 10;
    position_preset = 20;
    slider(1, 20, 10, 2, SLIDER_SEQUENCE, 0);  // X1, device x 40..72
    slider(2, 60, 10, 2, SLIDER_SEQUENCE, 1);  // X2, device x 120..152
    slider(3, 100, 10, 2, SLIDER_SEQUENCE, 2); // speed
    crossfade_speed = 64;
    say('B', 130, 176, 2);
    // X2 runs upside down: 100 above the bottom gives 255 - 100 = 155, and the bottom itself gives
    // 255. X1 reads the height as it is, so with both at the bottom the fade is complete.
    EXPECT_EQ(niveauX2, 155);
    say('M', 130, 276, 2);
    EXPECT_EQ(niveauX2, 255);
    say('B', 50, 276, 1);
    EXPECT_EQ(niveauX1, 0);
    EXPECT_EQ(position_onstage, 10) << "both still held";
    // The stage changes at the last release and not before. Swapping earlier would send the levels
    // back to 255 and 0 under a finger that still holds its slider.
    say('E', 50, 276, 1);
    EXPECT_EQ(position_onstage, 10) << "X2 still held";
    say('E', 130, 276, 2);
    EXPECT_EQ(position_onstage, 20);
    EXPECT_EQ(niveauX1, 255);
    EXPECT_EQ(niveauX2, 0);
    EXPECT_EQ(crossfade_speed, 64);
    EXPECT_TRUE(index_x1_x2_together);

    say('B', 210, 176, 3);
    // Speed spans half the range of the other sliders, so 100 above the bottom is 50, the same
    // number MIDI gets.
    EXPECT_EQ(crossfade_speed, 50);
    EXPECT_EQ(midi_levels[MIDI_CUELIST_SPEED], 50);
    say('E', 210, 176, 3);
}

// Positions are measured from the far edge: 255 - (148 - x) x 2. In the middle, x 84 gives 255 -
// 128 = 127, and at the left edge the result of -1 is held to 0. The case at 10, 178 lies in the
// ten pixel margin and is held to the ends as well.
TEST_F(Touch, AMoverZoneRunsFromItsLeftAndTopEdgesAndHonoursTheLocks) {
    zone(1, 10, 20, 1, 1); // device x 20..148, y 40..168; factor 1 doubles
    struct Case {
        int x, y;
        bool lock_x, lock_y;
        int X, Y;
    } cases[] = {
        {20, 40, false, false, 0, 0},     {148, 168, false, false, 255, 255}, {84, 104, false, false, 127, 127},
        {10, 178, false, false, 0, 255},  {148, 40, true, false, 33, 0},      {20, 168, false, true, 0, 33},
    };
    for (const Case& c : cases) {
        // 33 is the value a locked axis must keep.
        mover_params[0][0] = mover_params[1][0] = 33;
        lockX_on = c.lock_x;
        lockY_on = c.lock_y;
        // Touching the zone stops a running mover crossfade, even with one axis locked.
        index_move_crossfade_is_on = true;
        say('B', c.x, c.y);
        EXPECT_EQ(mover_params[0][0], c.X) << c.x << "," << c.y;
        EXPECT_EQ(mover_params[1][0], c.Y) << c.x << "," << c.y;
        EXPECT_FALSE(index_move_crossfade_is_on);
        say('E', c.x, c.y);
    }
    lockX_on = lockY_on = false;
}

TEST_F(Touch, AHeldDrawZoneFeedsTheDrawPadTenTimesASecond) {
    draw_preset_selected = 0;
    draw_preset_parameters[0][0] = 12;
    draw_preset_parameters[0][1] = 10;
    // The sizes are worked out from the two parameters just written, so this call comes after
    // them.
    recalculate_draw_sizes(0);
    zone(1, 10, 20, 2, 2); // "Draw Activ": device x 20..276, y 40..296
    zone(2, 200, 20, 0, 3, 1); // size 0: nothing to scale by
    say('B', 100, 100);
    // Read after the touch began, so anything that begin fed is not counted.
    int fed = 0, last = before_ticks_dixieme_for_Remoxa_and_draw;
    for (int tenth = 0; tenth < 5; tenth++) {
        ticks_dixieme_for_Remoxa_and_draw++;
        for (int poll = 0; poll < 40; poll++) {
            poll_once();
            // The remembered tenth catches up with the clock when the pad is fed. Of the 40 polls
            // in a tenth only the first finds them different, so 200 polls feed it 5 times.
            if (before_ticks_dixieme_for_Remoxa_and_draw != last) fed++;
            last = before_ticks_dixieme_for_Remoxa_and_draw;
        }
    }
    EXPECT_EQ(fed, 5);
    // The zone's 256 pixels are stretched over a pad of 430 by 555. The finger is 80 from the left
    // and 60 from the top, which gives 134.375 and about 130.08, cut to 134 and 130.
    EXPECT_EQ(pos_Remoxa_tracker[0][1][0], static_cast<int>(80 * (430.0 / 256)));
    EXPECT_EQ(pos_Remoxa_tracker[0][1][1], static_cast<int>(60 * (555.0 / 256)));
    say('E', 100, 100);
    // The second zone starts at device 400, 40, so the finger is two pixels inside its corner. The
    // clock moves on a tenth, so time alone does not hold the feed back.
    say('B', 402, 42);
    ticks_dixieme_for_Remoxa_and_draw++;
    const int before = before_ticks_dixieme_for_Remoxa_and_draw;
    poll_once();
    EXPECT_EQ(before_ticks_dixieme_for_Remoxa_and_draw, before) << "a zone of size 0 takes no draw touch";
    say('E', 402, 42);
}

TEST_F(Touch, PagePlusOnTheLastPageWaitsForASendThenShowsTheFirst) {
    for (int finger : {1, 2}) {
        SCOPED_TRACE(finger);
        button(7, 1, REMOTE_BUTTON_NAVIGATION, 2, 0);
        // Page 0 has a button at the same spot, ready to catch a touch carried over from page 7.
        button(0, 1, REMOTE_BUTTON_NAVIGATION, 0, 0);
        RemoxaPageis = 7;
        do_send_Remoxa_init_page = false;
        finished_to_send_orders_to_Remoxa = false;
        tap(30, 30, finger);
        EXPECT_EQ(RemoxaPageis, 7) << "a full send is running";
        // The touch mark is what keeps the request alive: a later poll finds it and tries again.
        EXPECT_TRUE(button_is_touched[7][1]);
        poll_once();
        EXPECT_TRUE(button_is_touched[7][1]) << "the tap's own begin does not let it go";
        finished_to_send_orders_to_Remoxa = true;
        // No new message is needed; the waiting action runs once the send is over, and page 7 plus
        // one wraps to 0.
        poll_once();
        EXPECT_EQ(RemoxaPageis, 0);
        EXPECT_TRUE(do_send_Remoxa_init_page);
        EXPECT_FALSE(button_is_touched[7][1]);
        // The begin position is dropped with the page change, so it cannot touch the button of the
        // page now shown.
        EXPECT_EQ(SP_touch_point_begin[0][finger - 1], REMOTE_NO_POSITION);
    }
}

// Either finger: a tap then a poll without a message flashes for that poll; a tap whose touches
// are then lost keeps the fader flashing until a touch begins on the button.
TEST_F(Touch, AFlashGoesOffAtTheNextPollUnlessTheTouchesWereLost) {
    button(0, 1, REMOTE_BUTTON_FADERS, 8, 4);
    const auto [x, y] = centre(1);
    for (int finger : {1, 2}) {
        SCOPED_TRACE(finger);
        tap(x, y, finger);
        EXPECT_EQ(FaderIsFlash[3], 1);
        // The end position is gone by this poll and the begin is still known, which lets the flash
        // go.
        poll_once();
        EXPECT_EQ(FaderIsFlash[3], 0) << "off in the poll after the end";
        say("X 0");
        EXPECT_EQ(FaderIsFlash[3], 0);

        tap(x, y, finger);
        // Here the touches are lost before that poll comes, so nothing is left to end the flash.
        say("X 0");
        EXPECT_EQ(FaderIsFlash[3], 1);
        poll_once();
        EXPECT_EQ(FaderIsFlash[3], 1) << "flashing until a touch begins on the button";
        say('B', x, y, finger);
        EXPECT_EQ(FaderIsFlash[3], 0);
        // The finger leaves away from the button, so its end does not start another flash.
        say('E', 500, 500, finger);
        say("X 0");
        EXPECT_EQ(FaderIsFlash[3], 0);
    }
}

// The device's tap is B, E and X 0 read in three polls: the first tap latches the flash, the
// next one ends it, its own end flashing nothing, and the button's picture follows. For either
// finger, a fader's FLASH and the minifaders' FLASH alike.
TEST_F(Touch, TheNextTapOnALatchedFlashEndsIt) {
    button(0, 1, REMOTE_BUTTON_FADERS, 8, 4);
    button(0, 2, REMOTE_BUTTON_MINIFADERS, 8, 0, 50, 10);
    minifaders_selected[6] = minifaders_selected[9] = 1;
    const std::string on = "model button1 image " + picture_base + "/lfo_flash_on.jpg";
    const std::string off = "model button1 image " + picture_base + "/lfo_flash_off.jpg";
    // Refreshes the buttons and returns only the two flash pictures sent for button 1 since the
    // last call. Everything else sent in between is dropped.
    auto pictures = [&] {
        refresh_continuously_Remoxa_buttons();
        Texts shown;
        for (const std::string& t : sent())
            if (t == on || t == off) shown.push_back(t);
        return shown;
    };
    auto device_tap = [&](int b, int finger) {
        const auto [x, y] = centre(b);
        tap(x, y, finger);
        say("X 0");
    };
    // Takes away the picture sent by the first refresh, so each later list holds just the change
    // under test.
    pictures();
    for (int finger : {1, 2}) {
        SCOPED_TRACE(finger);
        device_tap(1, finger);
        EXPECT_EQ(FaderIsFlash[3], 1);
        EXPECT_EQ(pictures(), Texts{on});
        // Polls without a message would end a flash that was not latched.
        for (int i = 0; i < 3; i++) poll_once();
        EXPECT_EQ(FaderIsFlash[3], 1) << "latched";

        const auto [x, y] = centre(1);
        say('B', x, y, finger);
        // The begin that ends the flash also claims the whole tap, so its end does not latch it
        // again.
        EXPECT_EQ(FaderIsFlash[3], 0) << "the next touch on the button ends it";
        say('E', x, y, finger);
        EXPECT_EQ(FaderIsFlash[3], 0) << "and its end flashes nothing";
        say("X 0");
        poll_once();
        EXPECT_EQ(FaderIsFlash[3], 0);
        EXPECT_EQ(pictures(), Texts{off});

        device_tap(1, finger);
        EXPECT_EQ(FaderIsFlash[3], 1) << "a third tap latches it again";
        device_tap(1, finger);
        EXPECT_EQ(FaderIsFlash[3], 0);

        device_tap(2, finger);
        EXPECT_EQ(FaderIsFlash[6] + FaderIsFlash[9], 2) << "the selected minifaders flash";
        // Minifader 7 lies between the two selected ones and must stay dark.
        EXPECT_EQ(FaderIsFlash[7], 0);
        device_tap(2, finger);
        EXPECT_EQ(FaderIsFlash[6] + FaderIsFlash[9], 0) << "and the next tap ends it";
        poll_once();
        EXPECT_EQ(FaderIsFlash[6] + FaderIsFlash[9], 0);
    }
    // The selection is not restored by the fixture.
    minifaders_selected[6] = minifaders_selected[9] = 0;
}

TEST_F(Touch, TargetsOutOfRangeDoNothing) {
    // Fader 49, banger 128, draw preset 7, mover 17: no table is indexed past its end.
    button(0, 1, REMOTE_BUTTON_FADERS, 8, 49);
    button(0, 2, REMOTE_BUTTON_BANGERS, 1, 128, 50, 10);
    button(0, 3, REMOTE_BUTTON_DRAW, 5, 7, 90, 10);
    slider(1, 20, 100, 2, SLIDER_MOVER, 17);
    // Targets count from 1, so 0 would be index -1.
    slider(2, 60, 100, 2, SLIDER_FADER_LEVEL, 0);
    const int selected = draw_preset_selected;
    for (int b = 1; b <= 3; b++) {
        tap_button(b);
        EXPECT_TRUE(button_is_touched[0][b]) << "an action that does nothing leaves the button touched";
    }
    EXPECT_EQ(draw_preset_selected, selected);
    // Both sliders cover y 200 to 456, so the finger at 300 is on them and the target check is
    // reached.
    say('B', 50, 300);
    say('E', 50, 300);
    say('B', 130, 300);
    say('E', 130, 300);
}

TEST_F(Touch, FaderButtonsRunTheFadersOwnOperations) {
    const int f = 4; // fader 5
    core_user_define_nb_docks = NB_DOCKS;
    button(0, 1, REMOTE_BUTTON_FADERS, 0, 5);
    // Changes the action of the one button before each tap, so all of them run against the same
    // fader.
    auto tap_action = [&](int action) {
        Remoxa_affectation_bouton_action_is[0][1] = action;
        tap_button(1);
    };
    lfo_mode_is[f] = 0;
    tap_action(1);
    EXPECT_EQ(lfo_mode_is[f], 1) << "UP";
    tap_action(1);
    EXPECT_EQ(lfo_mode_is[f], 0) << "UP again stops it";

    // LOCK, then unlock: the kept level scaled by the lock level in floating point.
    FaderLocked[f] = 0;
    // The lock keeps a copy of this level, and the unlock works from that copy.
    Fader[f] = 200;
    fader_damper_is_on[f] = 0;
    tap_action(7);
    EXPECT_EQ(FaderLocked[f], 1);
    EXPECT_EQ(StateOfFaderBeforeLock[f], 200);
    const int lock_level = locklevel;
    locklevel = 100;
    tap_action(7);
    EXPECT_EQ(FaderLocked[f], 0);
    // In whole numbers 200 / 255 would be 0, and the fader would drop out on unlocking.
    EXPECT_EQ(Fader[f], 78) << "200 / 255 x 100, truncated";
    locklevel = lock_level;

    // L/Unloop all: flags not all equal take the first selected dock's (dock 3, off).
    const unsigned char flags[NB_DOCKS] = {1, 0, 0, 0, 0, 0};
    std::memcpy(is_dock_for_lfo_selected[f], flags, NB_DOCKS);
    // Only dock 3 is selected. Its flag is 0, so dock 0, the odd one out, follows it.
    for (int d = 0; d < NB_DOCKS; d++) DockIsSelected[f][d] = d == 3;
    tap_action(10);
    for (int d = 0; d < NB_DOCKS; d++) EXPECT_EQ(is_dock_for_lfo_selected[f][d], 0) << d;
    tap_action(10);
    for (int d = 0; d < NB_DOCKS; d++) EXPECT_EQ(is_dock_for_lfo_selected[f][d], 1) << "all equal: all toggle";
}

TEST_F(Touch, MinifaderSelectionsSayWhatTheyDidAndAskForTheDock) {
    button(0, 1, REMOTE_BUTTON_MINIFADERS, 16, 5);
    for (unsigned char& s : minifaders_selected) s = 0;
    index_do_dock = true;
    index_direct_chan = false;
    index_ask_confirm = false;
    index_do_record_on_faders = false;
    tap_button(1);
    // Target 5 is index 4 in the table and 5 in the status line.
    EXPECT_EQ(minifaders_selected[4], 1);
    EXPECT_STREQ(string_Last_Order, "Minifader 5 SELected");
    EXPECT_TRUE(index_do_record_on_faders) << "in dock mode the fader's dock is asked for";
    EXPECT_EQ(fader_selected_for_record, 4);
    EXPECT_TRUE(index_ask_confirm);
    // The question is answered by hand and the dock mode left, so the cases below must not raise
    // it again.
    index_do_record_on_faders = false;
    index_ask_confirm = false;
    index_do_dock = false;

    // The order matters: each case starts from the selection left by the one before. Minifader 5
    // is selected on entry, so the first case takes it out again.
    struct Case {
        int action, target;
        const char* status;
        int selected_5;
    } cases[] = {
        {16, 5, "Minifader 5 UN selected", 0},
        {18, 0, "Minifaders ALL SELected", 1},
        {17, 0, "Minifaders ALL UNselected", 0},
        {19, 9, "Minifaders Preset 9 SELected", 0}, // no preset 9: only the status line
    };
    for (const Case& c : cases) {
        Remoxa_affectation_bouton_action_is[0][1] = c.action;
        Remoxa_affectation_bouton_value_is[0][1] = c.target;
        tap_button(1);
        EXPECT_STREQ(string_Last_Order, c.status);
        EXPECT_EQ(minifaders_selected[4], c.selected_5) << c.status;
        // Even the preset that does not exist uses the touch up, unlike the fader, banger and draw
        // targets out of range.
        EXPECT_FALSE(button_is_touched[0][1]) << c.status;
    }
    EXPECT_FALSE(index_ask_confirm);
}
