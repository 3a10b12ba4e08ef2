// What the board's inputs do, exchange after exchange on a pseudo-terminal board: digital
// actions on their edges, analog uses on their changes, simulated MIDI through the MIDI
// thread, and values from a damaged show that must not index anything.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "core/tables/channels.h"
#include "control/arduino.h"
#include "core/tables/control.h"
#include "control/midi_client.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "core/status.h"
#include "tests/control/arduino_board.h"
#include "tests/control/midi_tap.h"

namespace {
using namespace std::chrono_literals;


// Keeps the complete state of the board, since every answer carries all the pins and analog
// inputs. The helpers change one entry and send the whole, so the other inputs repeat their last
// value and should cause nothing new.
class ArduinoInputs : public ArduinoLinkTest {
protected:
    // One character for each digital pin, '0' for low and '1' for high.
    std::string pins = std::string(14, '0');
    std::vector<int> analog = std::vector<int>(6, 0);

    void SetUp() override {
        ArduinoLinkTest::SetUp();
        std::memset(lfo_mode_is, 0, sizeof lfo_mode_is);
        std::memset(lfo_cycle_is_on, 0, sizeof lfo_cycle_is_on);
        std::memset(FaderIsFlash, 0, sizeof FaderIsFlash);
        std::memset(FaderLocked, 0, sizeof FaderLocked);
        std::memset(is_dock_for_lfo_selected, 0, sizeof is_dock_for_lfo_selected);
        std::memset(index_send_midi_out, 0, sizeof index_send_midi_out);
        for (int f = 0; f < NB_FADERS; f++) Fader[f] = 0;
        // 1 means the banger is at rest and 0 that it runs, so they start at 1 for a first press
        // to start them.
        for (unsigned char& b : bang_is_sended) b = 1;
    }
    void TearDown() override {
        if (midi_thread_running()) {
            // Stopped before the tap is removed, so the thread is no longer handling events when
            // the tap changes.
            midi_thread_stop();
            set_midi_send_tap(nullptr);
            index_midi_global_thruth = false;
        }
        ArduinoLinkTest::TearDown();
    }

    // Pin p as an input with an action.
    static void input_pin(int p, int code, int value) {
        arduino_digital_type[p] = ARDUINO_PIN_INPUT;
        // The code selects the action and the value its object. Fader and banger numbers count
        // from 1 here, whereas analog uses take the index itself.
        arduino_digital_function_input[p][0] = code;
        arduino_digital_function_input[p][1] = value;
    }
    // Analog input i, active, with a use.
    static void analog_input(int i, int code, int value) {
        arduino_analog_function_input[i] = code;
        arduino_analog_attribution_input[i] = value;
        // Without this flag the input's changes are not acted on, whatever use it has.
        ventilate_analog_data[i] = true;
    }
    // One exchange in which the board reads pin p as `state`.
    void pin(int p, char state) {
        pins[p] = state;
        exchange(answer(pins, analog));
    }
    void input(int i, int v) {
        analog[i] = v;
        exchange(answer(pins, analog));
    }
    // Every event the MIDI thread handles comes back through MIDI thru.
    static void listen_to_midi() {
        // The list, the tap and MIDI thru are ready before the thread starts, so no event can pass
        // unrecorded.
        midi_tap::clear();
        set_midi_send_tap(midi_tap::record);
        index_midi_global_thruth = true;
        midi_thread_start();
    }
    static std::vector<MidiBytes> midi_sent() {
        // Events are handled on another thread, so reading the list before it is idle could miss
        // some. The list is not emptied by reading: the sizes expected in a test add up.
        EXPECT_TRUE(midi_thread_wait_idle(5s));
        return midi_tap::sent();
    }
};

TEST_F(ArduinoInputs, AButtonActsOnceAPress) {
    input_pin(2, ARDUINO_FADER_UP, 3);
    pin(2, '1');
    EXPECT_EQ(lfo_mode_is[2], 1) << "fader 3 rises";
    const int started = start_time_for_delays[2];
    for (int i = 0; i < 10; i++) {
        // Time moves on while the button is held, so an action started again would leave a
        // different start time.
        actual_time++;
        pin(2, '1');
    }
    EXPECT_EQ(lfo_mode_is[2], 1);
    EXPECT_EQ(start_time_for_delays[2], started) << "held: started once";
    pin(2, '0');
    EXPECT_EQ(lfo_mode_is[2], 1) << "a release does nothing";
    pin(2, '1');
    EXPECT_EQ(lfo_mode_is[2], 0) << "a second press stops it";

    input_pin(3, ARDUINO_FADER_LOOP_DOCK, 1);
    dock_used_by_fader_is[0] = 2;
    // An even number of exchanges: a toggle at each one would end back at 0, while a single toggle
    // on the edge ends at 1.
    for (int i = 0; i < 4; i++) pin(3, '1');
    EXPECT_EQ(is_dock_for_lfo_selected[0][2], 1) << "held over several exchanges: toggled once";
}

TEST_F(ArduinoInputs, FlashFollowsThePin) {
    // The highest fader number, 48, reaches the last index, 47.
    input_pin(4, ARDUINO_FADER_FLASH, 48);
    pin(4, '1');
    EXPECT_EQ(FaderIsFlash[47], 1);
    pin(4, '1');
    EXPECT_EQ(FaderIsFlash[47], 1);
    // Unlike the toggling actions, flash also responds to the falling edge.
    pin(4, '0');
    EXPECT_EQ(FaderIsFlash[47], 0);
}

TEST_F(ArduinoInputs, LockAllAtZeroAndLoopAll) {
    input_pin(2, ARDUINO_FADER_LOCK, 5);
    Fader[4] = 255;
    pin(2, '1');
    EXPECT_TRUE(FaderLocked[4]);
    EXPECT_STREQ(string_Last_Order, ">> LOCKED Fader 5");
    // The release is needed for the next '1' to count as a new press.
    pin(2, '0');
    pin(2, '1');
    EXPECT_FALSE(FaderLocked[4]);
    EXPECT_STREQ(string_Last_Order, ">> UNLOCKED Fader 5");

    input_pin(3, ARDUINO_FADER_ALL_AT_0, 6);
    Fader[5] = 200;
    // Each property starts away from its resting value, so the checks below prove that the action
    // reset it.
    lfo_speed[5] = 100;
    lfo_mode_is[5] = 2;
    FaderLocked[5] = 1;
    is_dock_for_lfo_selected[5][1] = 1;
    pin(3, '1');
    EXPECT_EQ(Fader[5], 0);
    // The speed's resting value is 64, the middle of its range up to 127, and not 0 as for the
    // level.
    EXPECT_EQ(lfo_speed[5], 64);
    EXPECT_EQ(midi_levels[MIDI_FADER_LFO_SPEED_FIRST + 5], 64);
    EXPECT_TRUE(index_send_midi_out[MIDI_FADER_LEVEL_FIRST + 5]);
    EXPECT_FALSE(FaderLocked[5]);
    EXPECT_EQ(lfo_mode_is[5], 0);
    EXPECT_EQ(is_dock_for_lfo_selected[5][1], 0);

    input_pin(6, ARDUINO_FADER_LOOP_ALL, 7);
    // One dock starts on while the others are off. Setting them all would leave it at 1, so the 0
    // expected below proves a toggle.
    is_dock_for_lfo_selected[6][0] = 1;
    pin(6, '1');
    EXPECT_EQ(is_dock_for_lfo_selected[6][0], 0) << "each dock toggled";
    EXPECT_EQ(is_dock_for_lfo_selected[6][5], 1);
}

TEST_F(ArduinoInputs, ABangerStartsAndStops) {
    // The banger itself does not need the MIDI thread; it runs so that the empty list at the end
    // means something.
    listen_to_midi();
    input_pin(2, ARDUINO_DO_BANG, 5);
    actual_time = 1000;
    pin(2, '1');
    EXPECT_EQ(bang_is_sended[4], 0) << "banger 5 runs";
    EXPECT_EQ(start_time_for_banger[4], 1000);
    EXPECT_EQ(last_banger_sended_manually, 4);
    pin(2, '0');
    EXPECT_EQ(bang_is_sended[4], 0);
    pin(2, '1');
    EXPECT_EQ(bang_is_sended[4], 1) << "stopped";
    EXPECT_TRUE(midi_sent().empty()) << "no MIDI note";
}

TEST_F(ArduinoInputs, KeyOnPinsAndControlChangeInputsSpeakMidi) {
    listen_to_midi();
    // The channel is the offset from the code for channel 0, and it becomes the low half of the
    // status byte: 0x90 + 2 for Key On, 0x80 + 2 for Key Off.
    input_pin(2, ARDUINO_KEY_ON_CH0 + 2, 60);
    pin(2, '1');
    std::vector<MidiBytes> out = midi_sent();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].bytes[0], 0x92);
    EXPECT_EQ(out[0].bytes[1], 60);
    EXPECT_EQ(out[0].bytes[2], 127);
    EXPECT_EQ(out[1].bytes[0], 0x82) << "then its Key Off";
    EXPECT_EQ(out[1].bytes[2], 0);
    EXPECT_STREQ(my_midi_string, "Arduino Chan:2  Pitch:60 Vel:127 Typ: Key-On");
    pin(2, '0');
    EXPECT_EQ(midi_sent().size(), 2u) << "a release sends nothing";

    analog_input(1, ARDUINO_AN_CC_CH0, 7);
    // Board values are halved to fit MIDI's 0 to 127, so 100 and 101 both give 50. The second is
    // sent all the same: the change is judged on the board's value, not on the halved one.
    for (int v : {100, 101, 102}) input(1, v);
    out = midi_sent();
    ASSERT_EQ(out.size(), 5u);
    const int expected[] = {50, 50, 51};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(out[2 + i].bytes[0], 0xB0);
        EXPECT_EQ(out[2 + i].bytes[1], 7);
        EXPECT_EQ(out[2 + i].bytes[2], expected[i]);
    }
    EXPECT_STREQ(my_midi_string, "Arduino Chan:0  Pitch:7  Vel:51 Typ: Ctrl-Chge");

    // A MIDI data byte ends at 127, so this number cannot be sent and the count must stay at 5.
    analog_input(2, ARDUINO_AN_CC_CH15, 128); // a controller number from a damaged show
    input(2, 90);
    EXPECT_EQ(midi_sent().size(), 5u);
}

TEST_F(ArduinoInputs, FaderUsesAtFullScale) {
    analog_input(0, ARDUINO_AN_FADER_SPEED, 2);
    analog_input(1, ARDUINO_AN_FADER_DECAY, 2);
    analog_input(2, ARDUINO_AN_FADER_DELTA, 2);
    analog_input(3, ARDUINO_AN_FADER_LEVEL, 47);
    // All four inputs change in the same exchange, so each has to be handled in that single pass.
    analog = {255, 255, 255, 180, 0, 0};
    exchange(answer(pins, analog));
    // 255 halved and cut to a whole number is 127. The level below keeps the full 0 to 255 range,
    // so 180 arrives unchanged.
    EXPECT_EQ(lfo_speed[2], 127);
    EXPECT_EQ(midi_levels[MIDI_FADER_LFO_SPEED_FIRST + 2], 127);
    EXPECT_FLOAT_EQ(Fader_dampered[2].getdecay(), 1.0f);
    EXPECT_EQ(midi_levels[MIDI_DAMPER_DECAY_FIRST + 2], 0);
    EXPECT_TRUE(index_send_midi_out[MIDI_DAMPER_DECAY_FIRST + 2]);
    EXPECT_FLOAT_EQ(Fader_dampered[2].getdt(), 0.1f);
    EXPECT_EQ(midi_levels[MIDI_DAMPER_DT_FIRST + 2], 0);
    EXPECT_EQ(Fader[47], 180);
}

TEST_F(ArduinoInputs, TwoCrossfadersCompleteTheCueOnceAndWaitForTheirReturn) {
    // Three memories, so that once 20 reaches the stage there is still one, 30, to become the next
    // preset.
    for (int m : {10, 20, 30}) MemoiresExistantes[m] = true;
    position_onstage = 10;
    position_preset = 20;
    index_get_back_faders_need_to_be_done = false;
    analog_input(0, ARDUINO_AN_SEQUENCE, ARDUINO_SEQUENCE_X1);
    analog_input(1, ARDUINO_AN_SEQUENCE, ARDUINO_SEQUENCE_X2);
    // Both crossfaders start at their high end. X2 works in reverse, as 255 minus the input, so
    // that end gives niveauX1 = 255 and niveauX2 = 0.
    analog = {255, 255, 0, 0, 0, 0};
    exchange(answer(pins, analog));
    EXPECT_EQ(niveauX1, 255);
    EXPECT_EQ(niveauX2, 0);
    input(0, 200);
    input(1, 0); // X2 at its low end, X1 still at 200
    EXPECT_EQ(niveauX1, 200);
    EXPECT_EQ(niveauX2, 255);
    EXPECT_EQ(position_onstage, 10) << "not complete yet";
    // The cue completes when niveauX1 is 0 and niveauX2 is 255, whichever crossfader arrives last.
    input(0, 0);
    EXPECT_EQ(position_onstage, 20) << "both at their low end: the preset is on stage";
    EXPECT_EQ(position_preset, 30);
    EXPECT_TRUE(index_get_back_faders_need_to_be_done);
    EXPECT_TRUE(index_x1_x2_together);
    // Moving off the low end and back meets the completion condition again. Without the waiting
    // flag the stage would go on to memory 30.
    input(1, 1);
    input(1, 0);
    EXPECT_EQ(position_onstage, 20) << "a nudge while waiting takes no second memory";
    EXPECT_EQ(niveauX1, 255) << "waiting: the crossfaders do not move the crossfade";
    EXPECT_EQ(niveauX2, 0);
    // One crossfader back is not enough: releasing the wait now would let X2, still at its low
    // end, drive the crossfade.
    input(0, 255);
    EXPECT_TRUE(index_get_back_faders_need_to_be_done);
    input(1, 255);
    EXPECT_FALSE(index_get_back_faders_need_to_be_done) << "both back at their high end";
    // With the wait over, X1 drives the crossfade again.
    input(0, 100);
    EXPECT_EQ(niveauX1, 100);

    analog_input(2, ARDUINO_AN_SEQUENCE, ARDUINO_SEQUENCE_SPEED);
    input(2, 255);
    EXPECT_EQ(crossfade_speed, 127);
    // The shared table goes back to empty, so later tests do not find these memories.
    for (int m : {10, 20, 30}) MemoiresExistantes[m] = false;
}

TEST_F(ArduinoInputs, TracksGrandMasterAndWave) {
    chaser_selected = 3;
    // The track's on state, too, is sent to MIDI, as 127, along with the level of 100 / 2 = 50.
    // Track 23 is the highest accepted.
    track_is_on[3][23] = 1;
    analog_input(0, ARDUINO_AN_CHASER_TRACK, 23);
    analog_input(1, ARDUINO_AN_GRAND_MASTER, 0);
    analog_input(2, ARDUINO_AN_WAVE, 0);
    analog = {100, 128, 255, 0, 0, 0};
    exchange(answer(pins, analog));
    EXPECT_EQ(track_level[3][23], 50);
    EXPECT_EQ(midi_levels[MIDI_CHASER_TRACK_LEVEL + 23], 50);
    EXPECT_EQ(midi_levels[MIDI_CHASER_TRACK_ON + 23], 127);
    EXPECT_EQ(niveauGMaster, 128);
    // The grand master keeps the board's 128, and its MIDI copy is half of that.
    EXPECT_EQ(midi_levels[MIDI_GRAND_MASTER], 64);
    EXPECT_EQ(waver_control, 25) << "the wave cursor on its last slot";
    // With the permission off, the input's change to 20 must leave the level at 128.
    index_allow_grand_master = false;
    input(1, 20);
    EXPECT_EQ(niveauGMaster, 128);
    index_allow_grand_master = true;
    niveauGMaster = 255;
    chaser_selected = 0;
    track_is_on[3][23] = 0;
}

TEST_F(ArduinoInputs, AnInactiveInputWaitsUntilSwitchedOn) {
    analog_input(0, ARDUINO_AN_FADER_LEVEL, 9);
    ventilate_analog_data[0] = false;
    input(0, 77);
    EXPECT_EQ(Fader[9], 0);
    ventilate_analog_data[0] = true;
    // The board repeats 77 and nothing moves. It acts because the stored previous value was not
    // updated while the input was off, so the two still differ.
    exchange(answer(pins, analog));
    EXPECT_EQ(Fader[9], 77) << "it moved while off: acts at the next exchange";
    EXPECT_EQ(previous_analog_data_from_arduino[0], 77);
}

// Values a damaged show may hold: nothing acts, nothing is indexed outside its table.
TEST_F(ArduinoInputs, OutOfRangeValuesDoNothing) {
    // Numbers that count from 1 turn 0 into index -1, so 0 has to be refused as well as 49 for
    // faders and 129 for bangers.
    input_pin(2, ARDUINO_FADER_UP, 0);
    input_pin(3, ARDUINO_FADER_FLASH, 49);
    input_pin(4, ARDUINO_DO_BANG, 0);
    input_pin(5, ARDUINO_DO_BANG, 129);
    input_pin(6, 34, 1);
    input_pin(7, -5, 1);
    // Analog uses take indexes, so the first bad values are 48 for faders, 24 for tracks and -1
    // below the start.
    analog_input(0, ARDUINO_AN_FADER_LEVEL, 48);
    analog_input(1, ARDUINO_AN_FADER_DECAY, -1);
    analog_input(2, ARDUINO_AN_CHASER_TRACK, 24);
    analog_input(3, 29, 0);
    analog_input(4, ARDUINO_AN_SEQUENCE, 3);
    // Track 0 on the last input is valid in itself; it is the chaser number that falls outside the
    // table.
    chaser_selected = 200;
    analog_input(5, ARDUINO_AN_CHASER_TRACK, 0);
    pins = "00111111000000";
    analog = {10, 20, 30, 40, 50, 60};
    // The first and last bangers are the neighbours of the refused numbers 0 and 129, so a value
    // clamped to the table's ends would change one of them.
    const int before = bang_is_sended[0] + bang_is_sended[127];
    exchange(answer(pins, analog));
    EXPECT_EQ(lfo_mode_is[0], 0);
    EXPECT_EQ(bang_is_sended[0] + bang_is_sended[127], before);
    chaser_selected = 0;
}
} // namespace
