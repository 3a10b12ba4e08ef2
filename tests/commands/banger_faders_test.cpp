// Banger events of the Faders and MiniFaders families, and the undo of the fader events.
#include "effects/banger_fixture.h"

#include "app/timers.h"
#include "faders/minifaders.h"
#include "commands/banger_event.h"

namespace {
// Family numbers, given as the first argument of set_event() and run_cases(). The action numbers
// in the rows have a meaning only within their family: action 1 is UP for a fader and select all
// for the minifaders.
constexpr int FADERS = 1, MINIFADERS = 8;
// Events name faders from 1 and the arrays count from 0, so the rows below pass 3 as Val 1 and
// then look at index 2. Changing F alone would leave the rows acting on fader 3 while the checks
// read another one.
constexpr int F = 2; // fader 3

// Puts fader index f on dock index d. The choice is held twice, as one flag for each dock and as a
// single index, and both are written here so that a case cannot start with the two in
// disagreement.
void play_dock(int f, int d) {
    // Writing the whole row clears the dock chosen earlier, so exactly one flag is set as long as
    // d is below NB_DOCKS.
    for (int i = 0; i < NB_DOCKS; i++) DockIsSelected[f][i] = i == d;
    dock_used_by_fader_is[f] = d;
}

// Puts a chaser on the dock being played. c is an index and is not checked: 9 gives the chaser
// that the event texts call 10, and a row below passes 999 on purpose to get a number beyond the
// table.
void dock_chaser(int f, int d, int c) {
    play_dock(f, d);
    // The type and the chaser index are separate fields, so a case that is to find a chaser on the
    // dock needs both.
    DockTypeIs[f][d] = DOCK_CHASER;
    ChaserAffectedToDck[f][d] = c;
}
} // namespace

// Numbers that must be refused, not held to the nearest fader. Event value 49 is checked at index
// 47, the last fader, because a clamp would land there. With 12 faders in use, number 13 has a
// place in the array at index 12 and still must not move.
TEST_F(BangerEvents, FaderEventsActOnlyOnAFaderInUse) {
    run_cases(FADERS, {
        {"fader 0", 11, 0, 50, [] {}, [] { EXPECT_EQ(Fader[0], 0); }, nullptr},
        {"fader 49", 11, 49, 50, [] {}, [] { EXPECT_EQ(Fader[47], 0); }, nullptr},
        {"fader 13 of 12 in use", 11, 13, 50, [] { core_user_define_nb_faders = 12; },
         [] { EXPECT_EQ(Fader[12], 0); }, nullptr},
        {"action 42 has no row", 42, 3, 1, [] {}, [] { EXPECT_EQ(Fader[F], 0); }, nullptr},
    });
    // a family above 19 or 0 does nothing but still reports
    for (int family : {0, 20, -1}) {
        // A clean console for each family, so that the level and the text read below can only come
        // from this one event.
        fresh_console();
        set_event(family, 11, 3, 50);
        // The arguments are indices counted from 0, while the report shows them from 1: (0, 0) is
        // written as Bang.1 : Ev.1.
        Bang_event(0, 0);
        EXPECT_EQ(Fader[F], 0) << family;
        // The tail of the report is the text that was there before, which shows that an unknown
        // family writes no event text of its own.
        EXPECT_STREQ(string_Last_Order, ">>Banged Bang.1 : Ev.1 / previous text") << family;
    }
}

// Levels follow the display mode. By default Val 2 is a percentage, so 50 gives 50 x 2.55 = 127.5,
// rounded to 128, and 101 is refused. With dmx_view at 1 the value is taken as it is, so 200 stays
// 200 and 256 is refused. The stop position has one exception at the bottom: 0 % is stored as 1,
// while 0 of 255 is stored as 0.
TEST_F(BangerEvents, FaderLevelsLocksAndMoves) {
    // A row holds a name, the action, Val 1, Val 2, the preparation, the check and the expected
    // text. A text does not prove that the value was taken: speed 128 and dock 6 of 4 are both
    // reported while the state stays as it was, so those rows check the state too. Curves are
    // numbered from 1, so 5 is stored as 4, and 17 falls back to 0.
    run_cases(FADERS, {
        {"lock", 0, 3, 1, [] { Fader[F] = 200; lfo_mode_is[F] = 1; },
         [] {
             // Locking keeps the present level aside and stops the movement under way, since an
             // LFO left running would go on changing a fader that is meant to hold.
             EXPECT_EQ(FaderLocked[F], 1);
             EXPECT_EQ(StateOfFaderBeforeLock[F], 200);
             EXPECT_EQ(LockFader_is_FullLevel[F], 0);
             EXPECT_EQ(lfo_mode_is[F], 0);
             EXPECT_EQ(SnapFaderLocked[F], 0) << "the snapshot holds the lock before the event";
             EXPECT_EQ(stockage_all_at_zero_state[2], 1);
         },
         "LOCKED Fader 3"},
        {"unlock rescales by the lock master", 0, 3, 0,
         [] { FaderLocked[F] = 1; StateOfFaderBeforeLock[F] = 200; locklevel = 128; Fader[F] = 10; },
         [] {
             // The level comes from the one kept at the lock, not from the 10 the fader shows: 200
             // / 255 x 128 = 100.39, cut to 100. The MIDI level is half of that, 50, because MIDI
             // values stop at 127.
             EXPECT_EQ(FaderLocked[F], 0);
             EXPECT_EQ(Fader[F], 100); // (int)(200 / 255.0 x 128)
             EXPECT_EQ(midi_levels[F], 50);
         },
         "UNLOCKED Fader 3"},
        {"up", 1, 3, 1, [] { Fader[F] = 40; },
         [] { EXPECT_EQ(lfo_mode_is[F], 1); EXPECT_EQ(faders_in_float[F], 40.0f); EXPECT_EQ(start_time_for_delays[F], 1000); },
         "UP Fader 3 ON"},
        {"up off", 1, 3, 0, [] { lfo_mode_is[F] = 1; lfo_cycle_is_on[F] = 1; },
         [] { EXPECT_EQ(lfo_mode_is[F], 0); EXPECT_EQ(lfo_cycle_is_on[F], 0); }, "UP Fader 3 OFF"},
        {"up refused to a locked follower", 1, 3, 1, [] { FaderLocked[F] = 1; },
         [] { EXPECT_EQ(lfo_mode_is[F], 0); }, nullptr},
        {"down", 2, 3, 1, [] {}, [] { EXPECT_EQ(lfo_mode_is[F], 2); }, "DOWN Fader 3 ON"},
        {"up with Val 2 = 2 only stops the saw", 1, 3, 2, [] { lfo_cycle_is_on[F] = 1; lfo_mode_is[F] = 2; },
         [] { EXPECT_EQ(lfo_cycle_is_on[F], 0); EXPECT_EQ(lfo_mode_is[F], 2); }, nullptr},
        {"saw", 3, 3, 1, [] { lfo_mode_is[F] = 1; },
         [] { EXPECT_EQ(lfo_cycle_is_on[F], 1); EXPECT_EQ(lfo_mode_is[F], 0); EXPECT_EQ(lfo_running_is_upward[F], 1); },
         "SAW Fader 3 ON"},
        {"saw off", 3, 3, 0, [] { lfo_cycle_is_on[F] = 1; }, [] { EXPECT_EQ(lfo_cycle_is_on[F], 0); }, "SAW Fader 3 OFF"},
        {"to previous dock", 4, 3, 1, [] { lfo_do_next_step[F][1] = 1; },
         [] { EXPECT_EQ(lfo_do_next_step[F][0], 1); EXPECT_EQ(lfo_do_next_step[F][1], 0); }, "PREV DOCK Fader 3 ON"},
        {"to next dock off", 5, 3, 0, [] { lfo_do_next_step[F][1] = 1; },
         [] { EXPECT_EQ(lfo_do_next_step[F][1], 0); }, "NEXT DOCK Fader 3 OFF"},
        {"up/down loop", 6, 3, 1, [] {}, [] { EXPECT_EQ(lfo_cycle_steps[F], 1); }, "CYCLE Fader 3 ON"},
        {"up/down loop, Val 2 = 3", 6, 3, 3, [] {}, [] { EXPECT_EQ(lfo_cycle_steps[F], 0); }, nullptr},
        {"set dock looped", 7, 3, 1, [] { play_dock(F, 4); },
         [] { EXPECT_EQ(is_dock_for_lfo_selected[F][4], 1); EXPECT_EQ(dock_selected_for_record, 4); }, "DOCK LOOPED Fader 3 ON"},
        {"set all looped on the docks in use", 8, 3, 1, [] { core_user_define_nb_docks = 4; },
         [] { EXPECT_EQ(is_dock_for_lfo_selected[F][3], 1); EXPECT_EQ(is_dock_for_lfo_selected[F][4], 0); },
         "ALL LOOPED Fader 3 ON"},
        {"set dock is", 9, 3, 3, [] { play_dock(F, 0); },
         [] { EXPECT_EQ(DockIsSelected[F][2], 1); EXPECT_EQ(DockIsSelected[F][0], 0); }, "SELECT DOCK 3 Fader 3"},
        {"set dock is, a dock not in use", 9, 3, 6, [] { play_dock(F, 0); core_user_define_nb_docks = 4; },
         [] { EXPECT_EQ(DockIsSelected[F][5], 0); EXPECT_EQ(DockIsSelected[F][0], 1); }, "SELECT DOCK 6 Fader 3"},
        {"set LFO at", 10, 3, 100, [] {},
         [] { EXPECT_EQ(lfo_speed[F], 100); EXPECT_EQ(midi_levels[196 + F], 100); EXPECT_TRUE(index_send_midi_out[196 + F]); },
         "SET SPEED 100 Fader 3"},
        {"set LFO at 128", 10, 3, 128, [] { lfo_speed[F] = 64; }, [] { EXPECT_EQ(lfo_speed[F], 64); }, "SET SPEED 128 Fader 3"},
        {"set fader at 0 %", 11, 3, 0, [] { Fader[F] = 99; }, [] { EXPECT_EQ(Fader[F], 0); }, "SET LEVEL 0 Fader 3"},
        {"set fader at 50 %", 11, 3, 50, [] { lfo_mode_is[F] = 2; },
         [] { EXPECT_EQ(Fader[F], 128); EXPECT_EQ(lfo_mode_is[F], 0); EXPECT_EQ(SnapFader[F], 0); }, "SET LEVEL 50 Fader 3"},
        {"set fader at 100 %", 11, 3, 100, [] {}, [] { EXPECT_EQ(Fader[F], 255); }, "SET LEVEL 100 Fader 3"},
        {"set fader at 101 %", 11, 3, 101, [] { Fader[F] = 7; }, [] { EXPECT_EQ(Fader[F], 7); }, nullptr},
        {"set fader at 200 of 255", 11, 3, 200, [] { dmx_view = 1; }, [] { EXPECT_EQ(Fader[F], 200); }, "SET LEVEL 200 Fader 3"},
        {"set fader at 256 of 255", 11, 3, 256, [] { dmx_view = 1; }, [] { EXPECT_EQ(Fader[F], 0); }, nullptr},
        {"set fader on a direct channel dock", 11, 3, 10,
         [] { play_dock(F, 1); DockTypeIs[F][1] = DOCK_DIRECT_CHANNEL; index_fader_is_manipulated[F] = 0; },
         [] { EXPECT_EQ(index_fader_is_manipulated[F], 1); }, "SET LEVEL 10 Fader 3"},
        {"stop position at 0 %", 12, 3, 0, [] { LevelStopPos[F] = 77; },
         [] { EXPECT_EQ(LevelStopPos[F], 1); EXPECT_EQ(PreviousLevelStopPos[F], 77); EXPECT_EQ(StopPosOn[F], 1); },
         "SET ENDPOS 0 Fader 3"},
        {"stop position at 100 %", 12, 3, 100, [] {}, [] { EXPECT_EQ(LevelStopPos[F], 255); }, "SET ENDPOS 100 Fader 3"},
        {"stop position at 0 of 255", 12, 3, 0, [] { dmx_view = 1; LevelStopPos[F] = 9; },
         [] { EXPECT_EQ(LevelStopPos[F], 0); }, "SET ENDPOS 0 Fader 3"},
        {"stop position at -1 %", 12, 3, -1, [] { LevelStopPos[F] = 9; StopPosOn[F] = 0; },
         [] { EXPECT_EQ(LevelStopPos[F], 9); EXPECT_EQ(StopPosOn[F], 0); EXPECT_EQ(PreviousLevelStopPos[F], 9); }, nullptr},
        {"stop position on", 13, 3, 1, [] {}, [] { EXPECT_EQ(ActionnateStopOn[F], 1); }, "ENDPOS ON Fader 3"},
        {"fader MIDI out", 15, 3, 1, [] {}, [] { EXPECT_TRUE(midi_send_out[F]); }, "MIDI OUT Fader 3 ON"},
        {"fader curve", 25, 3, 5, [] { FaderCurves[F] = 2; },
         [] { EXPECT_EQ(FaderCurves[F], 4); EXPECT_EQ(before_bang_FaderCurves[F], 2); }, "Assigned Fader 3 Curve 5"},
        {"fader curve 17", 25, 3, 17, [] { FaderCurves[F] = 2; }, [] { EXPECT_EQ(FaderCurves[F], 0); }, "Assigned Fader 3 Curve 0"},
        {"damper on", 34, 3, 1, [] { Fader[F] = 90; fader_damper_is_on[F] = 0; },
         [] {
             // Switching the damper on takes the present level, 90, as its target. With an older
             // target the fader would drift away from where it stands at the next damper step.
             EXPECT_EQ(fader_damper_is_on[F], 1);
             EXPECT_EQ(Fader_dampered[F].gettarget(), 90);
             EXPECT_EQ(index_fader_is_manipulated[F], 1);
         },
         "Fader 3 Damper Off"},
        {"damper decay", 35, 3, 127, [] {}, [] { EXPECT_FLOAT_EQ(Fader_dampered[F].getdecay(), 1.0f); },
         "Fader 3 Damper Decay at 127 level"},
        {"damper time step: Val 2 / 1270", 36, 3, 127, [] {}, [] { EXPECT_FLOAT_EQ(Fader_dampered[F].getdt(), 0.1f); },
         "Fader 3 Damper Delta at 127 level"},
        {"damper mode", 37, 3, 2, [] {}, [] { EXPECT_EQ(Fader_dampered[F].getdampermode(), 2); }, "Fader 3 Damper Mode is 2"},
        {"damper mode 3", 37, 3, 3, [] {}, [] { EXPECT_EQ(Fader_dampered[F].getdampermode(), 0); }, nullptr},
        {"FX mode", 40, 3, 3, [] {}, [] { EXPECT_EQ(fader_mode_with_buffers[F], 3); }, "Fader 3 FX Add"},
        {"FX mode 6", 40, 3, 6, [] {}, [] { EXPECT_EQ(fader_mode_with_buffers[F], 0); }, nullptr},
        {"render to the cue list", 41, 3, 2, [] {}, [] { EXPECT_EQ(fader_fx_route[F], 1); }, "Fader 3 render to Cuelist"},
    });
}

// Dock changes and the chaser, channel and direct channel events, which act on the dock the fader
// is playing. That is why the rows call play_dock() or dock_chaser() first.
TEST_F(BangerEvents, FaderDocksAndChasers) {
    // Docks wrap within those in use: with 4 in use, going down from index 0 lands on index 3.
    // Chasers are numbered from 1, so 128 is index 127 and 129 is refused. Channels keep their own
    // number as index, so 512 is valid and 513 is not. Playing from step 40 brings the step down
    // to 35. A seek first keeps the step and its progression, which its undo reads back.
    run_cases(FADERS, {
        {"dock -- from dock 1 wraps to the last dock in use", 38, 3, 0, [] { play_dock(F, 0); core_user_define_nb_docks = 4; },
         [] { EXPECT_EQ(DockIsSelected[F][3], 1); EXPECT_EQ(DockIsSelected[F][0], 0); }, "Fader 3 Dock --"},
        {"dock ++ from dock 6", 39, 3, 0, [] { play_dock(F, 5); },
         [] { EXPECT_EQ(DockIsSelected[F][0], 1); EXPECT_EQ(DockIsSelected[F][5], 0); }, "Fader 3 Dock ++"},
        {"load chaser 128", 26, 3, 128, [] { play_dock(F, 2); chaser_begin_step_is[127] = 4; chaser_step_is[127] = 20; },
         [] {
             // Loading changes the type of the dock as well as its chaser. The refused number 129
             // is told apart by the type, which must not become DOCK_CHASER.
             EXPECT_EQ(DockTypeIs[F][2], DOCK_CHASER);
             EXPECT_EQ(ChaserAffectedToDck[F][2], 127);
             // The link is also kept in the other direction, from the chaser to its fader and
             // dock. Both directions have to change together, or the chaser would point to a place
             // that no longer plays it.
             EXPECT_EQ(view_chaser_affected_to_fader[127][0], F);
             EXPECT_EQ(view_chaser_affected_to_fader[127][1], 2);
             // The chaser goes back to its own first step, 4, and does not go on from step 20
             // where it was left.
             EXPECT_EQ(chaser_step_is[127], 4);
         },
         "LoadChaser 128 in Fader 3 Dock 3 "},
        {"load chaser 129", 26, 3, 129, [] { play_dock(F, 2); }, [] { EXPECT_NE(DockTypeIs[F][2], DOCK_CHASER); },
         "LoadChaser in Fader >> Invalid entry"},
        {"play chaser from step 40", 27, 3, 1, [] { dock_chaser(F, 1, 9); chaser_step_is[9] = 40; },
         [] { EXPECT_EQ(chaser_is_playing[9], 1); EXPECT_EQ(chaser_step_is[9], 35); }, "PLAY Chaser 10 in Fader 3 Dock 2 "},
        {"play, no chaser", 27, 3, 1, [] { play_dock(F, 1); }, nullptr, "No Chaser loaded in Fader 3 Dock 2 "},
        {"play, Val 2 = 2", 27, 3, 2, [] { dock_chaser(F, 1, 9); }, [] { EXPECT_EQ(chaser_is_playing[9], 0); },
         "Play Chaser entry must be 0 or 1s"},
        {"a chaser beyond the table is none", 27, 3, 1, [] { dock_chaser(F, 1, 999); }, nullptr,
         "No Chaser loaded in Fader 3 Dock 2 "},
        {"seek chaser", 28, 3, 0, [] { dock_chaser(F, 0, 9); chaser_step_is[9] = 12; index_progression_chaser_step[9] = 0.5f; },
         [] { EXPECT_EQ(previous_chaser_step_is[9], 12); EXPECT_EQ(previous_index_progression_chaser_step[9], 0.5f); },
         "Seek At Beg Chaser 10 in Fader 3 Dock 1 "},
        {"loop chaser", 29, 3, 1, [] { dock_chaser(F, 0, 9); }, [] { EXPECT_EQ(chaser_is_in_loop[9], 1); },
         "LOOP ON Chaser 10 in Fader 3 Dock 1 "},
        {"loop, Val 2 = -1", 29, 3, -1, [] { dock_chaser(F, 0, 9); }, nullptr, "LOOP Chaser entry must be 0 or 1"},
        {"autolaunch, no chaser", 30, 3, 1, [] { play_dock(F, 0); }, [] { EXPECT_EQ(autolaunch[F], 0); },
         "Autolaunch ON  Fader 3 Dock 1 "},
        {"direct channel", 31, 3, 12, [] { play_dock(F, 3); },
         [] { EXPECT_EQ(DockTypeIs[F][3], DOCK_DIRECT_CHANNEL); EXPECT_EQ(FaderDirectChan[F][3], 12); },
         "Fader 3 Dock 4 as Direct CH 12 "},
        {"direct channel 513", 31, 3, 513, [] { play_dock(F, 3); }, [] { EXPECT_NE(DockTypeIs[F][3], DOCK_DIRECT_CHANNEL); },
         nullptr},
        {"channel at full", 32, 3, 512, [] { play_dock(F, 0); },
         [] { EXPECT_EQ(DockTypeIs[F][0], DOCK_CHANNELS); EXPECT_EQ(FaderDockContains[F][0][512], 255); },
         "Fader 3 Dock 1 CH 512 At Full"},
        {"channel at 0", 33, 3, 7, [] { play_dock(F, 0); FaderDockContains[F][0][7] = 99; },
         [] { EXPECT_EQ(FaderDockContains[F][0][7], 0); }, "Fader 3 Dock 1 CH 7 At 0"},
    });
}

// Events that reach beyond one fader. Val 1 is 1 in the rows that act on all of them, yet they
// check indices such as 5, 9, 30 and 40, so the number must not narrow the action. For action 24
// Val 1 is the preset, counted from 1, and for the paste it is the fader again.
TEST_F(BangerEvents, FaderEventsOnEveryFader) {
    // Calling a lock preset first clears the others, so preset 2 switches off index 5 and sets
    // index 1. The number 20 matches no preset, and only the clearing remains.
    run_cases(FADERS, {
        {"all levels at 0", 16, 1, 0, [] { Fader[0] = 100; Fader[40] = 50; },
         [] {
             // Two distant faders are checked, the first one and one near the end, so that a loop
             // ending too early shows.
             EXPECT_EQ(Fader[0], 0);
             EXPECT_EQ(Fader[40], 0);
             // The levels are kept before they are cleared: 100 is in the snapshot while the fader
             // is at 0. A snapshot taken afterwards would hold nothing to recall.
             EXPECT_EQ(SnapFader[0], 100);
             // The damper target follows to 0 as well, or a fader with its damper on would climb
             // back.
             EXPECT_EQ(Fader_dampered[40].gettarget(), 0);
         },
         nullptr},
        {"all speeds at 64", 17, 1, 0, [] { lfo_speed[5] = 3; }, [] { EXPECT_EQ(lfo_speed[5], 64); EXPECT_EQ(Snaplfo_speed[5], 3); },
         nullptr},
        {"all unlocked", 18, 1, 0, [] { FaderLocked[9] = 1; }, [] { EXPECT_EQ(FaderLocked[9], 0); }, nullptr},
        {"all LFOs off", 19, 1, 0, [] { lfo_mode_is[9] = 1; lfo_do_next_step[9][1] = 1; },
         [] { EXPECT_EQ(lfo_mode_is[9], 0); EXPECT_EQ(lfo_do_next_step[9][1], 0); }, nullptr},
        {"all MIDI out off", 22, 1, 0, [] { midi_send_out[30] = true; }, [] { EXPECT_FALSE(midi_send_out[30]); }, nullptr},
        {"recall", 23, 1, 0,
         [] {
             Fader[4] = 66;
             // The order counts: 66 is stored first and the fader lowered afterwards, so the value
             // found at the end can only come from the snapshot. The first flag is the one that
             // includes the levels.
             do_stock_fadersstate(true, false, false, false, false);
             Fader[4] = 0;
             minifaders_selected[4] = 1;
         },
         [] { EXPECT_EQ(Fader[4], 66); }, nullptr},
        {"lock preset 2", 24, 2, 1, [] { lock_preset[5] = 1; },
         [] { EXPECT_EQ(lock_preset[1], 1); EXPECT_EQ(lock_preset[5], 0); }, nullptr},
        {"lock preset 20 only clears", 24, 20, 1, [] { lock_preset[5] = 1; },
         [] { for (int p = 0; p < NB_LOCK_PRESETS; p++) EXPECT_EQ(lock_preset[p], 0) << p; }, nullptr},
        {"paste to the stage", 14, 3, 0,
         [] { Fader[F] = 200; FaderDoDmx[F][10] = 90; bufferSaisie[10] = 40; bufferSaisie[11] = 70; },
         [] {
             // The paste is no plain copy of the fader over the stage. Channel 10 takes the
             // fader's 90 over the 40 already there, and channel 11, to which the row gives no
             // fader level, keeps its 70.
             EXPECT_EQ(bufferSaisie[10], 90);
             EXPECT_EQ(bufferSaisie[11], 70);
             // The fader drops to 0 once its content is on the stage, and its MIDI level goes with
             // it so that a motorised surface would show the same position.
             EXPECT_EQ(Fader[F], 0);
             EXPECT_EQ(midi_levels[F], 0);
         },
         "PASTED Fader 3"},
    });
}

// Faders written straight (Paste, ALL) keep their level through the damper step.
TEST_F(BangerEvents, DirectWritesHoldWithTheDamperOn) {
    // Actions 14, 16 and 21 each write the level without going through the damper, so each has to
    // bring the damper into line itself.
    for (int action : {14, 16, 21}) {
        fresh_console();
        Fader[F] = 200;
        fader_damper_is_on[F] = 1;
        // The damper is put at rest at 200, with both its inner state and its target there. If an
        // action changed only Fader, the steps below would pull the level back to 200.
        Fader_dampered[F].fix_all_damper_state_value(200);
        Fader_dampered[F].set_target_val(200);
        set_event(FADERS, action, 3, 0);
        Bang_event(0, 0);
        // Several steps are run because a forgotten target would raise the level gradually, and a
        // single step might move it by less than one unit.
        for (int tick = 0; tick < 5; tick++) step_fader_dampers();
        EXPECT_EQ(Fader[F], 0) << action;
    }
}

// Each row prepares the console as the event would have left it and then runs only the undo. Val 2
// is still the value of the original event: UP with 1 is undone by a fall, UP with 0 by a stop.
// Some undos use the saved record, some their own earlier value, such as PreviousLevelStopPos, and
// others simply do the opposite.
TEST_F(BangerEvents, FaderUndo) {
    // the back-up record of the GO hook
    auto saved = [](int lock, int level, int dock, int speed) {
        // The pointer leads into the global table, so the four writes below land in the record
        // that the undo reads.
        int* r = remember_state_of_banged_fader[F];
        // The order is fixed: lock, level, dock, speed. The dock is an index, so a saved 1 brings
        // back the dock numbered 2.
        r[0] = lock, r[1] = level, r[2] = dock, r[3] = speed;
    };
    // The last argument, true, makes these cases run as undos. A saved level is already on the 0
    // to 255 scale and goes back unchanged even in the percent display: 77 returns as 77, while 77
    // % would give 196. The rows that call saved() capture it by reference, so they must run while
    // this test is still active. An undo with preset number 9 leaves the presets alone, unlike the
    // event, which clears them for an unknown number.
    run_cases(FADERS, {
        {"lock back to unlocked", 0, 3, 1,
         [&] { saved(0, 0, 0, 64); FaderLocked[F] = 1; StateOfFaderBeforeLock[F] = 100; locklevel = 255; },
         [] { EXPECT_EQ(FaderLocked[F], 0); EXPECT_EQ(Fader[F], 100); }, "BACK:Lock Fader 3"},
        {"up becomes a fall", 1, 3, 1, [] { Fader[F] = 120; lfo_mode_is[F] = 1; },
         [] { EXPECT_EQ(lfo_mode_is[F], 2); EXPECT_EQ(faders_in_float[F], 120.0f); }, "BACK:UP Fader 3"},
        {"up off stops", 1, 3, 0, [] { lfo_mode_is[F] = 1; }, [] { EXPECT_EQ(lfo_mode_is[F], 0); }, "BACK:UP Fader 3"},
        {"down becomes a rise", 2, 3, 1, [] {}, [] { EXPECT_EQ(lfo_mode_is[F], 1); }, "BACK:Down Fader 3"},
        {"saw off becomes a saw", 3, 3, 0, [] {}, [] { EXPECT_EQ(lfo_cycle_is_on[F], 1); }, "BACK:Saw Fader 3"},
        {"saw on becomes a fall", 3, 3, 1, [] { lfo_cycle_is_on[F] = 1; },
         [] { EXPECT_EQ(lfo_cycle_is_on[F], 0); EXPECT_EQ(lfo_mode_is[F], 2); }, "BACK:Saw Fader 3"},
        {"previous dock", 4, 3, 0, [] { lfo_do_next_step[F][1] = 1; },
         [] { EXPECT_EQ(lfo_do_next_step[F][0], 1); EXPECT_EQ(lfo_do_next_step[F][1], 0); }, "BACK:Prev Dock Fader 3"},
        {"up/down", 6, 3, 1, [] { lfo_cycle_steps[F] = 1; }, [] { EXPECT_EQ(lfo_cycle_steps[F], 0); }, "BACK:Up-Down Fader 3"},
        {"dock looped", 7, 3, 1, [] { play_dock(F, 2); is_dock_for_lfo_selected[F][2] = 1; },
         [] { EXPECT_EQ(is_dock_for_lfo_selected[F][2], 0); }, "BACK:Dock looped Fader 3"},
        {"all looped", 8, 3, 0, [] {}, [] { EXPECT_EQ(is_dock_for_lfo_selected[F][5], 1); }, "BACK:All Looped Fader 3"},
        {"dock played before", 9, 3, 4, [&] { saved(0, 0, 1, 64); play_dock(F, 3); },
         [] { EXPECT_EQ(DockIsSelected[F][1], 1); EXPECT_EQ(DockIsSelected[F][3], 0); }, "BACK:Select dock Fader 3"},
        {"speed", 10, 3, 100, [&] { saved(0, 0, 0, 30); lfo_speed[F] = 100; },
         [] { EXPECT_EQ(lfo_speed[F], 30); EXPECT_EQ(midi_levels[196 + F], 30); }, "BACK:Set Speed Fader 3"},
        {"level, in percent display too, and the saw stops", 11, 3, 100,
         [&] { saved(0, 77, 0, 64); Fader[F] = 255; lfo_cycle_is_on[F] = 1; },
         [] { EXPECT_EQ(Fader[F], 77); EXPECT_EQ(lfo_cycle_is_on[F], 0); }, "BACK:Set Fader 3"},
        {"stop position", 12, 3, 50, [] { PreviousLevelStopPos[F] = 40; LevelStopPos[F] = 128; },
         [] { EXPECT_EQ(LevelStopPos[F], 40); }, "BACK:SetStopPos at 40 Fader 3"},
        {"stop on", 13, 3, 0, [] {}, [] { EXPECT_EQ(ActionnateStopOn[F], 1); }, "BACK: ENDPOS ON Fader 3"},
        {"paste", 14, 3, 0, nullptr, nullptr, "NO BACK: Paste Fader 3"},
        {"MIDI out", 15, 3, 1, [] { midi_send_out[F] = true; }, [] { EXPECT_FALSE(midi_send_out[F]); }, "BACK:MidiOut Fader 3"},
        {"lock preset toggles back", 24, 2, 1, [] { lock_preset[1] = 1; FaderLocked[7] = 1; },
         [] { EXPECT_EQ(lock_preset[1], 0); EXPECT_EQ(FaderLocked[7], 0); }, nullptr},
        {"lock preset 9 is no preset", 24, 9, 1, [] { lock_preset[1] = 1; }, [] { EXPECT_EQ(lock_preset[1], 1); }, nullptr},
        {"curve", 25, 3, 5, [] { before_bang_FaderCurves[F] = 3; FaderCurves[F] = 4; },
         [] { EXPECT_EQ(FaderCurves[F], 3); }, "BACK: Fader 3 Curve 4"},
        {"play chaser", 27, 3, 1, [] { dock_chaser(F, 0, 9); chaser_is_playing[9] = 1; },
         [] { EXPECT_EQ(chaser_is_playing[9], 0); }, "BACK: STOP Chaser 9 in Fader 3 Dock 1 "},
        {"play chaser, Val 2 = 2", 27, 3, 2, [] { dock_chaser(F, 0, 9); chaser_is_playing[9] = 1; },
         [] { EXPECT_EQ(chaser_is_playing[9], 1); }, "Play Chaser entry must be 0 or 1s"},
        {"seek chaser", 28, 3, 0,
         [] { dock_chaser(F, 0, 9); previous_chaser_step_is[9] = 14; previous_index_progression_chaser_step[9] = 0.25f; },
         [] { EXPECT_EQ(chaser_step_is[9], 14); EXPECT_EQ(index_progression_chaser_step[9], 0.25f); },
         "BACK: Seek At Beg Chaser 9 in Fader 3 Dock 1 "},
        {"loop chaser, none", 29, 3, 0, [] { play_dock(F, 0); }, nullptr, "BACK: No Chaser loaded in Fader 3 Dock 1 "},
        {"no undo of LoadChaser", 26, 3, 5, nullptr, nullptr, nullptr},
        {"fader 0", 11, 0, 5, nullptr, nullptr, nullptr},
    }, true);
}

// The minifader events work on a selection. Only actions 0 and 17 read Val 1, as a fader and a
// preset counted from 1; the others pass 0 there and act on the selection or on all faders in use.
TEST_F(BangerEvents, MiniFaderEvents) {
    // Selecting all stops at the faders in use: with 10 of them index 9 is selected and index 10
    // is not. Group commands start at action 3, so command 14 is action 16, and they accept 0 or 1
    // as Val 2. A preset replaces the selection: preset 3 reads row 2, selects index 8 and drops
    // index 1.
    run_cases(MINIFADERS, {
        {"select one", 0, 7, 1, [] {}, [] { EXPECT_EQ(minifaders_selected[6], 1); }, "Sel.Minifader 7 ON"},
        {"select fader 49", 0, 49, 1, [] {}, nullptr, nullptr},
        {"select all, in use", 1, 0, 1, [] { core_user_define_nb_faders = 10; },
         [] { EXPECT_EQ(minifaders_selected[9], 1); EXPECT_EQ(minifaders_selected[10], 0); }, "Selected ALL Minifaders"},
        {"unselect all", 1, 0, 0, [] { minifaders_selected[3] = 1; }, [] { EXPECT_EQ(minifaders_selected[3], 0); },
         "Unselected ALL Minifaders"},
        {"flash the selected", 2, 0, 1, [] { minifaders_selected[3] = 1; },
         [] { EXPECT_EQ(FaderIsFlash[3], 1); EXPECT_EQ(FaderIsFlash[4], 0); }, "Selected Minif. FLASH ON"},
        {"group command", 3, 0, 1, nullptr, nullptr, "Toggled LOCK Minif. Selected"},
        {"group command 14", 16, 0, 0, nullptr, nullptr, "PlayCHASER Minif. Selected"},
        {"group command, Val 2 = 2", 3, 0, 2, nullptr, nullptr, nullptr},
        {"preset", 17, 3, 1, [] { minifaders_preset_selection[2][8] = 1; minifaders_selected[1] = 1; },
         [] { EXPECT_EQ(minifaders_selected[8], 1); EXPECT_EQ(minifaders_selected[1], 0); }, "Called MiniF.Preset 3"},
        {"preset 9", 17, 9, 1, nullptr, nullptr, nullptr},
    });
}
