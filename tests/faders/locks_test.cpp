// Locks, lock presets, the write-and-settle of direct level writes and the all-at-zero commands.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/tables/channels.h"
#include "fader_tick_fixture.h"
#include "faders/docks.h"
#include "faders/fader_actions.h"
#include "faders/minifaders.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/typed_entry.h"

namespace {

class Locks : public FaderTicks {
protected:
    void SetUp() override {
        FaderTicks::SetUp();
        std::memset(lock_preset, 0, sizeof lock_preset);
        std::memset(FaderLocked_Preset, 0, sizeof FaderLocked_Preset);
        std::memset(LockFader_is_FullLevel_Preset, 0, sizeof LockFader_is_FullLevel_Preset);
        std::memset(minifaders_selected, 0, sizeof minifaders_selected);
    }
    static void at(int f, int level) { fader_set_level(f, level); }
};

} // namespace

// Each row: faders set, locked in order, the master moved, a tick; then the followers' levels,
// and what unlocking the first follower leaves.
TEST_F(Locks, FollowersTrackTheMasterInProportion) {
    struct {
        int master_level, follower_level, moved_to;
        int follower_after, midi_after;
        bool follower_is_master;
    } cases[] = {
        {255, 128, 128, 64, 32, false},
        {255, 200, 127, 99, 49, false},
        {255, 254, 0, 0, 0, false},   // 254 is a follower, not a master
        {255, 255, 100, 100, 50, true}, // a second master follows the first too
    };
    for (auto c : cases) {
        SetUp();
        at(0, c.master_level);
        at(1, c.follower_level);
        fader_lock_toggle(0);
        EXPECT_STREQ(string_Last_Order, ">> LOCKED Fader 1");
        fader_lock_toggle(1);
        EXPECT_EQ(LockFader_is_FullLevel[0], 1);
        EXPECT_EQ(LockFader_is_FullLevel[1], c.follower_is_master ? 1 : 0);
        fader_level_by_hand(0, c.moved_to);
        tick();
        EXPECT_EQ(Fader[0], c.moved_to);
        EXPECT_EQ(Fader[1], c.follower_after) << c.follower_level;
        EXPECT_EQ(midi_levels[1], c.midi_after);
        fader_lock_toggle(1);
        EXPECT_STREQ(string_Last_Order, ">> UNLOCKED Fader 2");
        EXPECT_EQ(FaderLocked[1], 0);
        EXPECT_EQ(Fader[1], c.follower_after) << "unlocked at the master's level";
        EXPECT_EQ(midi_levels[1], c.midi_after);
        tick();
        EXPECT_EQ(Fader[1], c.follower_after) << "and left there";
    }
}

// A follower ignores its level control and refuses to move by itself; a manual move still stops
// whatever was running. A master keeps its move through the lock.
TEST_F(Locks, FollowerRefusesMovesMasterKeepsItsOwn) {
    at(0, 255);
    at(1, 100);
    fader_lfo_toggle(0, 2);
    fader_lfo_toggle(1, 1);
    fader_lock_toggle(0);
    fader_lock_toggle(1);
    EXPECT_EQ(lfo_mode_is[0], 2) << "the master's fall goes on";
    EXPECT_EQ(lfo_mode_is[1], 0) << "locking a follower stops its rise";
    for (auto start : {std::function<void()>([] { fader_lfo_toggle(1, 1); }), std::function<void()>([] { fader_lfo_toggle(1, 2); }),
                       std::function<void()>([] { fader_saw_toggle(1); })}) {
        start();
        EXPECT_EQ(lfo_mode_is[1], 0);
        EXPECT_EQ(lfo_cycle_is_on[1], 0);
    }
    fader_level_by_hand(1, 30);
    EXPECT_EQ(Fader[1], 100);
    lfo_cycle_is_on[1] = 1;
    fader_level_by_hand(1, 30);
    EXPECT_EQ(lfo_cycle_is_on[1], 0) << "the level control stops a move, locked or not";
}

// The master falling by its LFO moves its followers in the same tick, on the wire too.
TEST_F(Locks, MasterFallingByItsLfoMovesFollowersInTheSameTick) {
    dock(0, 0, 1);
    dock(1, 0, 2);
    at(0, 255);
    at(1, 200);
    fader_lock_toggle(0);
    fader_lock_toggle(1);
    fader_lfo_toggle(0, 2);
    for (int t = 1; t <= 60; t++) {
        tick();
        EXPECT_EQ(Fader[1], static_cast<int>(200 / 255.0 * Fader[0])) << t;
        EXPECT_EQ(DmxBlock[2], Fader[1]) << t;
    }
    EXPECT_LT(Fader[0], 160);
}

// Recall puts the preset's master at full at once, the followers keep their levels until it
// moves; switching the preset off unlocks every fader and keeps the master flags.
TEST_F(Locks, LockPresetRecallAndOff) {
    at(4, 90);
    at(6, 120);
    at(7, 60);
    fader_lfo_toggle(7, 1);
    LockFader_is_FullLevel_Preset[2][4] = FaderLocked_Preset[2][4] = 1;
    FaderLocked_Preset[2][6] = 1;
    lock_preset[5] = 1;
    fader_damper_is_on[4] = 1; // the jump to full is not a damped move
    do_lock_preset(2);
    EXPECT_EQ(lock_preset[2], 1);
    EXPECT_EQ(lock_preset[5], 0);
    EXPECT_EQ(Fader[4], 255);
    EXPECT_EQ(midi_levels[4], 127);
    EXPECT_EQ(StateOfFaderBeforeLock[6], 120);
    EXPECT_EQ(lfo_mode_is[7], 0) << "faders that are not masters stop their moves";
    tick();
    EXPECT_EQ(Fader[4], 255);
    EXPECT_EQ(Fader[6], 120);
    fader_level_by_hand(4, 128);
    ticks(40);
    EXPECT_EQ(Fader[6], 60);
    do_lock_preset(2);
    EXPECT_EQ(lock_preset[2], 0);
    EXPECT_EQ(FaderLocked[4], 0);
    EXPECT_EQ(FaderLocked[6], 0);
    EXPECT_EQ(LockFader_is_FullLevel[4], 1) << "master flags stay";
    fader_damper_is_on[4] = 0;
}

// The master scan runs over the faders in use only.
TEST_F(Locks, ActualMasterIsTheFirstInUse) {
    actual_master_lock = 3;
    LockFader_is_FullLevel[40] = 1;
    core_user_define_nb_faders = 24;
    detect_actual_master_lock_is();
    EXPECT_EQ(actual_master_lock, 3);
    LockFader_is_FullLevel[10] = 1;
    detect_actual_master_lock_is();
    EXPECT_EQ(actual_master_lock, 10);
    LockFader_is_FullLevel[40] = LockFader_is_FullLevel[10] = 0;
}

// A direct write leaves a damped fader where it wrote it; it used to spring back to the damper's
// old target at the next tick.
TEST_F(Locks, DampedFaderStaysAtADirectWrite) {
    struct { const char* what; int f, expected; std::function<void()> write; } cases[] = {
        {"store", 3, 255, [] { index_blind = false; numeric_postext = 0; DoDock(3, 0); }},
        {"report", 3, 255, [] { DoReport(3, 1); }},
        {"report, the others", 5, 0, [] { DoReport(3, 1); }},
        {"unlock", 3, 64, [] {
             FaderLocked[3] = 1; StateOfFaderBeforeLock[3] = 128; locklevel = 128; fader_lock_toggle(3); }},
        {"all at zero", 3, 0, [] { minifaders_selected[3] = 1; faders_all_at_zero(0); }},
        {"lock pass", 3, 50, [] {
             fader_write_and_settle(9, 255); FaderLocked[9] = LockFader_is_FullLevel[9] = 1;
             FaderLocked[3] = 1; StateOfFaderBeforeLock[3] = 100; fader_write_and_settle(9, 255);
             Fader_dampered[9].set_target_val(128); fader_damper_is_on[9] = 1; }},
    };
    for (auto& c : cases) {
        SetUp();
        for (int f : {3, 5}) {
            fader_damper_is_on[f] = 1;
            Fader_dampered[f].set_damper_decay(0.5f);
            Fader_dampered[f].fix_all_damper_state_value(180); // at rest on 180
            Fader_dampered[f].set_target_val(180);
            Fader[f] = 180;
        }
        c.write();
        if (std::string(c.what) == "lock pass") ticks(200); // the master settles at 128, 100 x 128 / 255
        else ticks(5);
        EXPECT_EQ(Fader[c.f], c.expected) << c.what;
        EXPECT_EQ(Fader_dampered[c.f].getdmxvalue_dampered(), c.expected) << c.what;
    }
    std::memset(FaderLocked, 0, sizeof FaderLocked);
    std::memset(LockFader_is_FullLevel, 0, sizeof LockFader_is_FullLevel);
    std::memset(fader_damper_is_on, 0, sizeof fader_damper_is_on);
}

// Commands 0..7 (MIDI 548..555): a snapshot of every fader, the group zeroed on the selected
// minifaders only, then the recall restores the selected ones.
TEST_F(Locks, AllAtZeroZeroesTheSelectedAndRecallRestores) {
    auto dress = [] {
        for (int f : {2, 3}) {
            fader_write_and_settle(f, 150);
            lfo_speed[f] = 90;
            FaderLocked[f] = 1;
            lfo_mode_is[f] = 1;
            lfo_cycle_steps[f] = 1;
            lfo_do_next_step[f][1] = 1;
            is_dock_for_lfo_selected[f][4] = 1;
            midi_send_out[f] = true;
        }
    };
    struct { int command; int level, speed, locked, mode, loop; bool midi_out; } cases[] = {
        {0, 0, 90, 1, 1, 1, true},
        {1, 150, 64, 1, 1, 1, true},
        {2, 150, 90, 0, 1, 1, true},
        {3, 150, 90, 1, 0, 1, true},
        {4, 150, 90, 1, 1, 0, true},
        {5, 0, 64, 0, 0, 0, true},
        {6, 150, 90, 1, 1, 1, false},
    };
    for (auto c : cases) {
        SetUp();
        dress();
        minifaders_selected[2] = 1;
        faders_all_at_zero(c.command);
        EXPECT_EQ(Fader[2], c.level) << c.command;
        EXPECT_EQ(lfo_speed[2], c.speed) << c.command;
        EXPECT_EQ(FaderLocked[2], c.locked) << c.command;
        EXPECT_EQ(lfo_mode_is[2], c.mode) << c.command;
        EXPECT_EQ(lfo_cycle_steps[2], c.mode) << c.command;
        EXPECT_EQ(lfo_do_next_step[2][1], c.mode) << c.command;
        EXPECT_EQ(is_dock_for_lfo_selected[2][4], c.loop) << c.command;
        EXPECT_EQ(midi_send_out[2], c.midi_out) << c.command;
        EXPECT_EQ(Fader[3], 150) << "an unselected fader keeps everything";
        EXPECT_EQ(lfo_speed[3], 90);
        if (c.command == 6) continue;
        EXPECT_STREQ(string_Last_Order, ">>All at Zero: pasted previous state");
        faders_all_at_zero(7);
        EXPECT_STREQ(string_Last_Order, ">>All at Zero: recall done");
        EXPECT_EQ(Fader[2], 150) << c.command;
        EXPECT_EQ(lfo_speed[2], 90) << c.command;
        EXPECT_EQ(FaderLocked[2], 1) << c.command;
        EXPECT_EQ(lfo_mode_is[2], 1) << c.command;
        EXPECT_EQ(is_dock_for_lfo_selected[2][4], 1) << c.command;
        lfo_speed[2] = 10;
        faders_all_at_zero(7);
        EXPECT_EQ(lfo_speed[2], 10) << "a recall consumes its snapshot";
    }
    std::memset(FaderLocked, 0, sizeof FaderLocked);
    std::memset(midi_send_out, 0, sizeof midi_send_out);
}

// The snapshot forgets the last received MIDI message, so a learn does not pick it up later.
TEST_F(Locks, SnapshotForgetsTheLastMidiMessage) {
    istyp = 4;
    ischan = 2;
    ispitch = 30;
    faders_all_at_zero(0);
    EXPECT_EQ(istyp, 0);
    EXPECT_EQ(ischan, 999);
    EXPECT_EQ(ispitch, 999);
}
