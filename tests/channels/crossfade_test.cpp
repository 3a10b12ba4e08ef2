/*
 * Runs the cue list crossfade tick by tick, 50 ticks to a second. After a GO, master X1 falls from
 * 255 to 0 for the memory on stage while X2 rises from 0 to 255 for the preset, each after its own
 * delay. bufferSequenciel holds the mix, and at the end the preset becomes the stage, the masters
 * return to 255 and 0, and the next preset is loaded. Around this the tests check pause, go back,
 * double GO, links, the speed control, moving masters by hand and the grid player. Most put a
 * memory on stage, start a fade, count ticks and then look at the positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/tables/control.h"
#include "cue_fixture.h"
#include "core/tables/effects.h"
#include "effects/grid.h"

using Crossfade = CueList;

// Ticks after the GO until the fade has ended (preset on stage).
static int ticks_to_end(int limit = 100000) {
    // Taken at the call, so the fade must still be running then. Both conditions are needed: with
    // a link the stage changes but index_go stays on, and the count goes on through the linked
    // fade.
    int start_stage = position_onstage;
    for (int n = 1; n <= limit; n++) {
        engine_tick();
        if (!index_go && position_onstage != start_stage) return n;
    }
    // The fade did not end within the limit; a negative count fails the lower bounds tested by the
    // callers.
    return -1;
}

// Speed 64 is normal. Below it a time is multiplied by 64 / speed, so 3 s at 32 take 6 s. Above it
// the factor is (127 - speed) / 64, so 3 s at 96 take 3 x 31 / 64 = 1.45 s, and 127 is instant.
TEST_F(Crossfade, FadeLengthFollowsTimesAndSpeed) {
    struct Case {
        float seconds;
        int speed;
        double expected_seconds;
    } cases[] = {
        {3, 64, 3},  {3, 32, 6}, {3, 96, 3 * 31 / 64.0},   {1, 16, 4},
        {3, 127, 0}, {0, 64, 0}, {10, 65, 10 * 62 / 64.0}, {2, 1, 128},
    };
    for (auto c : cases) {
        fresh_cue_list();
        // After the memory number and level come delay in, time in, delay out and time out, in
        // seconds.
        make_memory(10, 0, 0, c.seconds, 0, c.seconds);
        make_memory(20, 255, 0, c.seconds, 0, c.seconds);
        put_on_stage(10);
        set_crossfade_speed(c.speed);
        do_go_function();
        int n = ticks_to_end();
        // Seconds to ticks, rounded: 1.453 s x 50 = 72.7 gives 73.
        int expected = (int)std::lround(c.expected_seconds * 50);
        if (expected == 0) expected = 1; // an instant fade still takes its tick
        // A float sum of 255/n may need one more tick to reach 255.
        EXPECT_GE(n, expected) << c.seconds << " s at " << c.speed;
        EXPECT_LE(n, expected + 1) << c.seconds << " s at " << c.speed;
        EXPECT_EQ(position_onstage, 20);
    }
}

// Delays are scaled by the speed like the fade times: 1 s at speed 32 lasts 2 s, or 100 ticks. The
// master moves on the tick after the held ones, so an undelayed master moves on tick 1.
TEST_F(Crossfade, DelaysHoldTheirMasterForExactlyTheirTicks) {
    struct Case {
        float delay_in, delay_out;
        int speed;
        int held_in, held_out; // ticks after the GO during which X2 stays 0 / X1 stays 255
    } cases[] = {
        {1, 0, 64, 50, 0},  {0, 1, 64, 0, 50}, {0.5f, 2, 64, 25, 100},
        {1, 0, 32, 100, 0}, {2, 0, 96, 48, 0}, // 2 s x 31/64 = 0.96875 s
    };
    for (auto c : cases) {
        fresh_cue_list();
        make_memory(10, 0, 0, 3, 0, 3);
        make_memory(20, 255, c.delay_in, 3, c.delay_out, 3);
        put_on_stage(10);
        set_crossfade_speed(c.speed);
        do_go_function();
        // 0 means that the master has not moved yet; the loop ends once both have.
        int first_in = 0, first_out = 0;
        for (int n = 1; n <= 400 && (!first_in || !first_out); n++) {
            engine_tick();
            // Reads the float master because a slow rise does not show at once in the integer one:
            // at speed 32 the 3 s rise adds 255 / 300 = 0.85 in a tick, which is 0 as an integer.
            if (!first_in && floatX2 > 0) first_in = n;
            if (!first_out && floatX1 < 255) first_out = n;
        }
        EXPECT_EQ(first_in, c.held_in + 1) << "delay in " << c.delay_in << " at " << c.speed;
        EXPECT_EQ(first_out, c.held_out + 1) << "delay out " << c.delay_out << " at " << c.speed;
    }
}

// The split formula on a falling and a rising channel at several points of a 2 s fade.
TEST_F(Crossfade, SplitFormulaOnRisingFallingAndSteadyChannels) {
    make_memory(10, 0, 0, 2, 0, 2);
    make_memory(20, 0, 0, 2, 0, 2);
    Memoires[10][1] = 200;
    Memoires[20][1] = 40; // falls
    Memoires[10][2] = 30;
    Memoires[20][2] = 250; // rises
    Memoires[10][3] = 128;
    Memoires[20][3] = 128; // steady
    Memoires[10][4] = 255;
    Memoires[20][4] = 0; // full fall
    put_on_stage(10);
    do_go_function();
    // A 2 s fade is 100 ticks, plus one for a float sum that just misses 255.
    for (int n = 1; n <= 101; n++) {
        engine_tick();
        if (!index_go) break; // the end of the fade loads the next preset
        // A falling channel follows X1 and a rising one X2, in integer arithmetic. With both
        // masters at 127, channel 1 is 40 + 160 x 127 / 255 = 119 and channel 2 is 30 + 220 x 127
        // / 255 = 139. A single mix of both masters would make the steady channel dip.
        int x1 = niveauX1, x2 = niveauX2;
        ASSERT_EQ(bufferSequenciel[1], 40 + (200 - 40) * x1 / 255) << n;
        ASSERT_EQ(bufferSequenciel[2], 30 + (250 - 30) * x2 / 255) << n;
        ASSERT_EQ(bufferSequenciel[3], 128) << "a channel that does not change never dips, tick " << n;
        ASSERT_EQ(bufferSequenciel[4], 255 * x1 / 255) << n;
    }
    EXPECT_EQ(position_onstage, 20);
    EXPECT_EQ(bufferSequenciel[1], 40);
    EXPECT_EQ(bufferSequenciel[2], 250);
    EXPECT_EQ(niveauX1, 255);
    EXPECT_EQ(niveauX2, 0);
}

// Each tick adds 255 / 150 = 1.7, and the integer master drops the fraction: 3.4 on tick 2 reads
// as 3.
TEST_F(Crossfade, MastersAtPointsOfTheFade) {
    make_memory(10, 0);
    make_memory(20, 255);
    put_on_stage(10);
    do_go_function();
    struct Point {
        int tick, x2;
    } points[] = {{1, 1}, {2, 3}, {75, 127}, {100, 169}, {149, 253}};
    int done = 0;
    for (auto p : points) {
        // The points count from the GO, so just the ticks since the previous point are run.
        ticks(p.tick - done);
        done = p.tick;
        // Built by repeated float addition like the fade itself. A multiplication would give 170
        // at tick 100, while the rounded sum ends just below it and reads as 169.
        float up = 0, down = 255;
        for (int i = 0; i < p.tick; i++) {
            up += 255.0f / (3.0f * 50);
            down -= 255.0f / (3.0f * 50);
        }
        EXPECT_EQ(niveauX2, p.x2) << p.tick;
        EXPECT_EQ(niveauX2, (int)up) << p.tick;
        EXPECT_EQ(niveauX1, (int)down) << p.tick;
    }
}

// A second GO during a fade pauses it and a third resumes it. The 1 s delay is 50 ticks; 20 pass
// before the pause, the 500 paused ones do not count, and 30 remain, so X2 first moves on tick 31.
TEST_F(Crossfade, PauseKeepsWhatRemainsOfTheDelay) {
    make_memory(10, 0);
    make_memory(20, 255, 1, 3, 0, 3);
    put_on_stage(10);
    do_go_function();
    ticks(20); // 0.4 s of the 1 s delay
    do_go_function();
    EXPECT_TRUE(index_pause);
    int x1 = niveauX1;
    ticks(500);
    EXPECT_EQ(niveauX2, 0);
    EXPECT_EQ(niveauX1, x1) << "a paused fade holds";
    do_go_function();
    EXPECT_FALSE(index_pause);
    int first = 0;
    for (int n = 1; n <= 100 && !first; n++) {
        engine_tick();
        if (niveauX2 > 0) first = n;
    }
    EXPECT_EQ(first, 31) << "0.6 s of delay are left after the resume";
}

// At speed 0 a time is infinite, and even the out time of 0 must not complete, so neither master
// moves in 1000 ticks. Raising the speed lets the same GO run to its end.
TEST_F(Crossfade, SpeedZeroHoldsAndRaisingItRestarts) {
    make_memory(10, 0);
    make_memory(20, 255, 0, 3, 0, 0); // an out time of 0 too
    put_on_stage(10);
    set_crossfade_speed(0);
    do_go_function();
    ticks(1000);
    EXPECT_TRUE(index_go);
    EXPECT_EQ(niveauX1, 255);
    EXPECT_EQ(niveauX2, 0);
    EXPECT_EQ(position_onstage, 10);
    set_crossfade_speed(64);
    EXPECT_GT(ticks_to_end(), 0);
    EXPECT_EQ(position_onstage, 20);
}

// A new speed rescales the delay counted from the GO, not from the moment of the change. At 16
// everything takes four times as long, so the 1 s delay becomes 4 s and, 3 s after the GO, X2
// stands still for another 50 ticks.
TEST_F(Crossfade, SpeedChangeDuringTheFadeRecountsTheDelays) {
    make_memory(10, 0);
    make_memory(20, 255, 1, 3, 0, 3);
    put_on_stage(10);
    do_go_function();
    ticks(150); // 3 s in: X2 has risen for 2 s
    int x2 = niveauX2;
    EXPECT_GT(x2, 100);
    set_crossfade_speed(16); // the delay becomes 4 s from the GO
    ticks(50);
    EXPECT_EQ(niveauX2, x2) << "held until 4 s after the GO";
    float before = floatX2;
    engine_tick();
    EXPECT_NEAR(floatX2 - before, 255.0f / (12 * 50), 1e-4) << "a quarter of the former pace";
}

// Going back retraces the fade: X1 fell for 140 ticks and needs about as many to climb again. The
// stage and preset memories stay as they were because the fade never arrived.
TEST_F(Crossfade, GoBackDuringAGoReturnsToTheStageWithoutDelays) {
    make_memory(10, 0);
    make_memory(20, 255, 2, 3, 0, 3);
    put_on_stage(10);
    do_go_function();
    ticks(140);
    do_go_back_function();
    EXPECT_TRUE(index_go_back);
    EXPECT_FALSE(index_go);
    int x1 = niveauX1;
    engine_tick();
    EXPECT_GT(niveauX1, x1) << "no delay out on the way back";
    int n = 1;
    while (index_go_back && n < 1000) {
        engine_tick();
        n++;
    }
    EXPECT_LE(n, 141) << "back in as many ticks as X1 fell";
    EXPECT_EQ(niveauX1, 255);
    EXPECT_EQ(niveauX2, 0);
    EXPECT_EQ(position_onstage, 10);
    EXPECT_EQ(position_preset, 20);
    EXPECT_EQ(bufferSequenciel[1], 0);
}

// With no fade running, go back is an ordinary GO towards the memory before. It uses the times of
// memory 20, 1 s or 50 ticks, not the 3 s of memory 30.
TEST_F(Crossfade, GoBackAtRestFadesToTheMemoryBefore) {
    make_memory(20, 100, 0, 1, 0, 1);
    make_memory(30, 200, 0, 3, 0, 3);
    put_on_stage(30);
    EXPECT_EQ(mem_before_one, 20);
    do_go_back_function();
    EXPECT_TRUE(index_go);
    EXPECT_EQ(position_preset, 20);
    int n = ticks_to_end();
    EXPECT_GE(n, 50);
    EXPECT_LE(n, 51) << "with the memory before's own times";
    EXPECT_EQ(position_onstage, 20);
    EXPECT_EQ(bufferSequenciel[9], 100);
}

// The first go back reverses the fade, the second pauses it and the third resumes it. About 50
// ticks are then left, so 200 are plenty.
TEST_F(Crossfade, GoBackPausesAndResumes) {
    make_memory(10, 0);
    make_memory(20, 255);
    put_on_stage(10);
    do_go_function();
    ticks(60);
    do_go_back_function();
    ticks(10);
    do_go_back_function();
    EXPECT_TRUE(index_pause);
    int x1 = niveauX1;
    ticks(30);
    EXPECT_EQ(niveauX1, x1);
    do_go_back_function();
    EXPECT_FALSE(index_pause);
    ticks(200);
    EXPECT_FALSE(index_go_back);
    EXPECT_EQ(niveauX1, 255);
}

// A GO during a go back turns the fade forward again from where the masters stand. The 1 s delays
// were spent in the first run and must not be served twice.
TEST_F(Crossfade, GoDuringGoBackTurnsBackTowardsThePreset) {
    make_memory(10, 0);
    make_memory(20, 255, 1, 3, 1, 3);
    put_on_stage(10);
    do_go_function();
    ticks(100);
    do_go_back_function();
    ticks(5);
    int x2 = niveauX2;
    do_go_function();
    engine_tick();
    EXPECT_GT(niveauX2, x2) << "no delay: X2 rises at once";
    EXPECT_GT(ticks_to_end(), 0);
    EXPECT_EQ(position_onstage, 20);
}

// The list is a ring in which memory 0 follows the last memory and leads on to the first.
TEST_F(Crossfade, ThreeMemoriesLoopThroughZero) {
    make_memory(10, 10);
    make_memory(20, 20);
    make_memory(30, 30);
    Memoires[0][1] = 5;
    put_on_stage(30);
    EXPECT_EQ(position_preset, 0);
    do_go_function();
    ticks_to_end();
    EXPECT_EQ(position_onstage, 0);
    EXPECT_EQ(position_preset, 10);
    do_go_function();
    ticks_to_end();
    EXPECT_EQ(position_onstage, 10);
}

// The preset 20 is skipped and the fade starts afresh towards 30 from the levels reached so far.
// Memory 10 remains the stage until that fade ends, so the position does not show the skip.
TEST_F(Crossfade, DoubleGoJumpsOverThePreset) {
    make_memory(10, 0);
    make_memory(20, 100);
    make_memory(30, 200);
    MemoiresExclues[30] = true; // double GO does not test exclusion
    put_on_stage(10);
    do_go_function();
    ticks(75);
    int mid = bufferSequenciel[1];
    EXPECT_GT(mid, 0);
    channel_level_mofification_while_crossfade[5] = 40;
    do_double_go_function();
    EXPECT_EQ(position_preset, 30);
    EXPECT_EQ(position_onstage, 10);
    EXPECT_EQ(channel_level_mofification_while_crossfade[5], 0) << "a double GO drops the offsets";
    engine_tick();
    EXPECT_GE(bufferSequenciel[1], mid) << "from the current levels";
    ticks_to_end();
    EXPECT_EQ(position_onstage, 30);
    EXPECT_EQ(bufferSequenciel[1], 200);
}

// Unlike a double GO, a jump leaves the typed offsets in place.
TEST_F(Crossfade, JumpFadesToAnyMemoryAndKeepsTheOffsets) {
    make_memory(10, 0);
    make_memory(20, 100);
    put_on_stage(10);
    channel_level_mofification_while_crossfade[5] = 40;
    do_load_mem_preset_while_crossfade(77); // not existing: faded to all the same
    EXPECT_EQ(position_preset, 77);
    EXPECT_TRUE(index_go);
    EXPECT_EQ(channel_level_mofification_while_crossfade[5], 40);
}

TEST_F(Crossfade, LinkStartsTheNextGoInTheSameTick) {
    make_memory(10, 0);
    make_memory(20, 100, 0, 1, 0, 1);
    make_memory(30, 200, 0, 1, 0, 1);
    Links_Memoires[20] = true;
    put_on_stage(10);
    do_go_function();
    // ticks_to_end would not stop here, because the linked GO keeps index_go on; the position is
    // watched instead.
    for (int n = 0; n < 500 && position_onstage != 20; n++)
        engine_tick();
    EXPECT_EQ(position_onstage, 20);
    EXPECT_TRUE(index_go) << "the linked GO started in the tick the fade ended";
    EXPECT_EQ(crossfade_start_time, actual_time);
    EXPECT_EQ(position_preset, 30);
    ticks_to_end();
    EXPECT_EQ(position_onstage, 30);
    EXPECT_FALSE(index_go);

    // Links off: no automatic GO.
    fresh_cue_list();
    make_memory(10, 0);
    make_memory(20, 100, 0, 1, 0, 1);
    make_memory(30, 200);
    Links_Memoires[20] = true;
    // With links switched off, the fade to 20 ends normally although memory 20 still carries its
    // link.
    index_link_is_on = false;
    put_on_stage(10);
    do_go_function();
    ticks_to_end();
    EXPECT_FALSE(index_go);
}

// The reset of the speed to 64 waits until a fade ends without a link, so the linked fade also
// runs at 100.
TEST_F(Crossfade, AutoResetOfTheSpeedExceptBeforeALink) {
    make_memory(10, 0);
    make_memory(20, 100, 0, 1, 0, 1);
    make_memory(30, 200, 0, 1, 0, 1);
    Links_Memoires[20] = true;
    auto_reset_crossfade_speed_on_link = true;
    put_on_stage(10);
    set_crossfade_speed(100);
    do_go_function();
    while (position_onstage != 20)
        engine_tick();
    EXPECT_EQ(crossfade_speed, 100) << "kept for the linked GO";
    ticks_to_end();
    EXPECT_EQ(crossfade_speed, 64);
}

// Both memories hold 50, so any difference in the output comes from the offsets: 50 + 100 = 150,
// 50 - 80 is held at 0 and 50 + 250 at 255. At the end the sums go into bufferSaisie and the
// offsets are cleared, otherwise channel 7 would count its 100 twice.
TEST_F(Crossfade, TypedOffsetsDuringAFadeStayInTheNewStage) {
    make_memory(10, 50);
    make_memory(20, 50);
    put_on_stage(10);
    do_go_function();
    ticks(3);
    channel_level_mofification_while_crossfade[7] = 100;
    channel_level_mofification_while_crossfade[8] = -80;
    channel_level_mofification_while_crossfade[9] = 250;
    engine_tick();
    EXPECT_EQ(bufferSequenciel[7], 150) << "added to the output at once";
    EXPECT_EQ(bufferSequenciel[8], 0) << "clamped";
    EXPECT_EQ(bufferSequenciel[9], 255) << "clamped";
    ticks_to_end();
    EXPECT_EQ(bufferSaisie[7], 150);
    EXPECT_EQ(bufferSaisie[8], 0);
    EXPECT_EQ(channel_level_mofification_while_crossfade[7], 0);
    engine_tick();
    EXPECT_EQ(bufferSequenciel[7], 150);
}

// During the fade bufferBlind stands for the preset, so an edit made there must arrive in
// bufferSaisie with the rest.
TEST_F(Crossfade, EndCopiesBlindEditsOfThePresetToTheStage) {
    make_memory(10, 0);
    make_memory(20, 100);
    put_on_stage(10);
    bufferBlind[4] = 222;
    do_go_function();
    ticks_to_end();
    EXPECT_EQ(bufferSaisie[4], 222);
}

// Zero and negative times give 0 whatever the speed, so 0 s at speed 0 stays 0 while 3 s at speed
// 0 is infinite.
TEST_F(Crossfade, ScaledTimes) {
    struct Case {
        float t;
        int speed;
        float scaled;
    } cases[] = {{3, 64, 3}, {3, 32, 6}, {3, 127, 0}, {64, 65, 62}, {0, 0, 0}, {-5, 64, 0}};
    for (auto c : cases)
        EXPECT_FLOAT_EQ(crossfade_scaled_time(c.t, c.speed), c.scaled) << c.t << " " << c.speed;
    EXPECT_TRUE(std::isinf(crossfade_scaled_time(3, 0)));
}

TEST_F(Crossfade, HugeTimesNeverOverflowTheDelays) {
    make_memory(10, 0);
    make_memory(20, 255, 3.0e9f, 3, 3.0e38f, 3);
    put_on_stage(10);
    // Speed 1 multiplies times by 64, which takes 3.0e38 beyond the float range to infinity, and
    // the clock below is close to the 32-bit limit. The delays must still hold both masters
    // instead of wrapping round.
    set_crossfade_speed(1);
    actual_time = 2000000000;
    do_go_function();
    ticks(10);
    EXPECT_EQ(niveauX2, 0);
    EXPECT_EQ(niveauX1, 255);
}

// When 20 reaches the stage, its link starts a GO towards 30, and that GO fires banger 5, stored
// at index 4. The flag is set to 1 beforehand so that the start shows as a change to 0.
TEST_F(Crossfade, LinkedGoFiresTheNewPresetsBanger) {
    make_memory(10, 0);
    make_memory(20, 100, 0, 1, 0, 1);
    make_memory(30, 200);
    Links_Memoires[20] = true;
    Banger_Memoire[30] = 5;
    index_banger_is_on = true;
    bang_is_sended[4] = 1;
    put_on_stage(10);
    do_go_function();
    while (position_onstage != 20)
        engine_tick();
    EXPECT_STREQ(string_Last_Order, ">> Banging 5 from mem 3.0");
    EXPECT_EQ(bang_is_sended[4], 0) << "the banger runs";
    EXPECT_EQ(start_time_for_banger[4], actual_time);
}

// Moving masters raise the send flags 491 and 492 while the fade runs, and flag 493 belongs to the
// speed. The speed of 70 differs from 64, which is what calls for the catch-up at the end.
TEST_F(Crossfade, MastersFeedbackAndSpeedCatchUp) {
    make_memory(10, 0);
    make_memory(20, 100, 0, 1, 0, 1);
    put_on_stage(10);
    midi_send_out[491] = midi_send_out[492] = midi_send_out[493] = true;
    index_send_midi_out[491] = index_send_midi_out[492] = index_send_midi_out[493] = false;
    is_raccrochage_midi_remote[493] = false;
    index_auto_mute_cuelist_speed = true;
    set_crossfade_speed(70);
    do_go_function();
    engine_tick();
    EXPECT_TRUE(index_send_midi_out[491]);
    EXPECT_TRUE(index_send_midi_out[492]);
    ticks_to_end();
    EXPECT_TRUE(index_send_midi_out[493]);
    EXPECT_TRUE(is_raccrochage_midi_remote[493]) << "a speed off 64 is put in catch-up at the end";
    index_auto_mute_cuelist_speed = false;
    midi_send_out[491] = midi_send_out[492] = midi_send_out[493] = false;
}

// Coupled masters mirror each other: X1 at 100 puts X2 at 255 - 100 = 155, and channel 1 becomes
// 200 x 155 / 255 = 121.
TEST_F(Crossfade, MastersByHandAndTheManualCurve) {
    make_memory(10, 0);
    make_memory(20, 200);
    put_on_stage(10);
    do_go_function();
    ticks(10);
    index_x1_x2_together = true;
    crossfade_curve_set(0);
    crossfade_x1_by_hand(100);
    EXPECT_FALSE(index_go) << "taking a master stops the fade";
    EXPECT_EQ(niveauX2, 155);
    engine_tick();
    EXPECT_EQ(bufferSequenciel[1], 0 + 200 * 155 / 255);
    // Above the range, so it is limited to 255, which brings X1 to 0 and completes the fade.
    crossfade_x2_by_hand(300);
    EXPECT_EQ(niveauX2, 255);
    EXPECT_EQ(niveauX1, 0);
    EXPECT_TRUE(crossfade_complete_by_hand());
    EXPECT_EQ(position_onstage, 20);
    EXPECT_EQ(niveauX1, 255);
    EXPECT_EQ(niveauX2, 0);
    // Completing the fade put the masters back to 255 and 0, so a second call finds nothing to
    // finish.
    EXPECT_FALSE(crossfade_complete_by_hand());

    // The curve at its top: k = 509/255, X2 waits while X1 falls, then catches up.
    crossfade_curve_set(-254);
    // The curve is stored with the preset memory, so it applies to that memory's manual fades.
    EXPECT_EQ(ratio_cross_manuel[position_preset], -254);
    EXPECT_EQ(remapX2[255], 255);
    // Neither table may step back, or a level would dip while the master is pushed one way.
    for (int i = 1; i < 256; i++) {
        ASSERT_GE(remapX1[i], remapX1[i - 1]);
        ASSERT_GE(remapX2[i], remapX2[i - 1]);
    }
    // X1 has travelled 255 - 200 = 55, and the table turns that travel into an X2 that lags
    // behind.
    crossfade_x1_by_hand(200);
    EXPECT_EQ(niveauX2, remapX2[55]);
    EXPECT_LT(niveauX2, 55);
    crossfade_x2_by_hand(50);
    EXPECT_EQ(niveauX1, 255 - remapX1[50]);
    index_x1_x2_together = false;
    crossfade_x1_by_hand(7);
    EXPECT_EQ(niveauX2, 50) << "uncoupled masters move alone";
    index_x1_x2_together = true;
    crossfade_curve_set(0);
}

// The speed is limited to 127, and each change is passed on: to grid player 1 at index 0 when
// linked, to its MIDI level and send flag, and to the flag for a changed time.
TEST_F(Crossfade, SpeedSetFollowedByGridPlayer1AndFedBack) {
    index_link_speed_crossfade_to_gpl1 = true;
    midi_send_out[493] = true;
    index_send_midi_out[493] = false;
    set_crossfade_speed(90);
    EXPECT_EQ(grid_crossfade_speed[0], 90);
    EXPECT_EQ(midi_levels[1508], 90);
    EXPECT_TRUE(index_send_midi_out[493]);
    EXPECT_TRUE(someone_changed_in_time_sequences);
    set_crossfade_speed(500);
    EXPECT_EQ(crossfade_speed, 127);
    index_link_speed_crossfade_to_gpl1 = false;
    midi_send_out[493] = false;
    grid_crossfade_speed[0] = 64;
}

// A GO and a double GO start grid player 1 towards the step of the memory they fade to, through
// the cue list's neighbours (connected as at start-up): the grid engine prepares the crossfade
// from the step before it to it, and only when the cue list drives the player, the memory names
// a step and, for a plain GO, the player is not on that step already.
TEST_F(Crossfade, GoVariantsDriveGridPlayer1ThroughTheSeam) {
    struct Case {
        const char* what;
        bool driven;    // show_gridplayer_in_seq
        int step;       // the preset memory's grid player 1 step, -1 none
        bool playing;   // before the GO
        void (*go)();
        bool plays;     // after it
        int next_step;  // grid_in_preset[0][1] after it: the step it fades to, -1 left alone
    } cases[] = {
        {"a GO from rest", true, 6, false, do_go_function, true, 6},
        {"a GO while the cue list does not drive it", false, 6, false, do_go_function, false, -1},
        {"a GO to a memory that names no step", true, -1, false, do_go_function, false, -1},
        {"a GO to the step the player is on: the step before noted", true, 2, false, do_go_function, false, 1},
        {"a double GO, to the memory after the preset", true, 6, false, do_double_go_function, true, 6},
        {"a double GO while the player plays: the step before noted", true, 6, true, do_double_go_function, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_cue_list();
        reset_grid_tables();
        make_memory(10, 0);
        make_memory(20, 100);
        make_memory(30, 200);
        put_on_stage(10);
        show_gridplayer_in_seq = c.driven;
        // Both memories name the step because a plain GO fades to 20 and a double GO to 30.
        set_from_seq_gridplayer1_next_step[20] = set_from_seq_gridplayer1_next_step[30] = c.step;
        index_grider_selected[0] = 1;
        // The player stands on step 2. A GO to step 2 therefore starts nothing and notes step 1,
        // while step 6 is a real move.
        index_grider_step_is[0] = 2;
        grider_is_playing[0] = c.playing;
        // A value that no step has, so a GO that leaves the player alone can be told apart.
        grid_in_preset[0][1] = -1;
        c.go();
        EXPECT_EQ(grider_is_playing[0], c.plays);
        EXPECT_EQ(grid_in_preset[0][1], c.next_step);
    }
    show_gridplayer_in_seq = false;
    reset_grid_tables();
}
