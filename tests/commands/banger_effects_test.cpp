// Banger events on chasers, grid players, the draw pad, the echo presets and the wave.
#include "effects/banger_fixture.h"

#include "core/tables/control.h"
#include "effects/grid.h"
#include "core/tables/motion.h"
#include "motion/wave.h"

namespace {
// These event type numbers select what run_cases fires. In its rows the three numbers are the
// action, Val 1 and Val 2, followed by the setup, the check and the expected text. A nullptr text
// marks an event that reports nothing, which in many of these rows is one that was refused.
constexpr int CHASERS = 7, GRID_PLAYER = 14, DRAW = 17, ECHO = 18, WAVE = 19;
constexpr int C = 9; // chaser 10
} // namespace

// For actions 0 to 15 Val 1 is the chaser and Val 2 the setting; action 16 works on the selected
// chaser instead, with the track in Val 1 and the level in Val 2. A chaser must be inside the
// table and also within the number in use: with 11 in use, chaser 12 is refused and the selection
// stays at 2.
TEST_F(BangerEvents, ChaserEvents) {
    // Steps are numbered 1 to 36 and stored as 0 to 35. Play pulls a step outside the table back
    // to its nearest end, 36 to 35 and -1 to 0. The begin step must stay strictly below the end
    // step: with the end at 35, begin point 36 is index 35 and is refused, while 35 gives 34. In
    // the same way end point 6 is refused on a begin index of 5, and 7 is taken. Tracks and levels
    // out of range leave the level at 127.
    run_cases(CHASERS, {
        {"select", 0, 10, 0, [] {}, [] { EXPECT_EQ(chaser_selected, C); }, "Chaser 10 in Ch.Window"},
        {"chaser 128 with 128 in use", 0, 128, 0, [] {}, [] { EXPECT_EQ(chaser_selected, 127); }, "Chaser 128 in Ch.Window"},
        {"chaser 129", 0, 129, 0, [] { chaser_selected = 2; }, [] { EXPECT_EQ(chaser_selected, 2); }, nullptr},
        {"chaser 12 of 11 in use", 0, 12, 0, [] { core_user_define_nb_chasers = 11; chaser_selected = 2; },
         [] { EXPECT_EQ(chaser_selected, 2); }, nullptr},
        {"play a run-out chaser", 1, 10, 1, [] { chaser_step_is[C] = 36; },
         [] { EXPECT_EQ(chaser_is_playing[C], 1); EXPECT_EQ(chaser_step_is[C], 35); }, "Chaser 10 PLAY ON"},
        {"play from step -1", 1, 10, 1, [] { chaser_step_is[C] = -1; }, [] { EXPECT_EQ(chaser_step_is[C], 0); },
         "Chaser 10 PLAY ON"},
        {"stop", 1, 10, 0, [] { chaser_is_playing[C] = 1; }, [] { EXPECT_EQ(chaser_is_playing[C], 0); }, "Chaser 10 PLAY OFF"},
        {"seek", 2, 10, 0, [] { chaser_begin_step_is[C] = 3; chaser_step_is[C] = 20; },
         [] { EXPECT_EQ(chaser_step_is[C], 3); }, "Chaser 10 SEEK at beg"},
        {"loop", 3, 10, 1, [] {}, [] { EXPECT_EQ(chaser_is_in_loop[C], 1); }, "Chaser 10 LOOP ON"},
        {"way", 4, 10, 1, [] {}, [] { EXPECT_EQ(chaser_way[C], 1); }, "Chaser 10 BACKWARD way"},
        {"ping-pong off", 5, 10, 0, [] { chaser_aller_retour[C] = 1; }, [] { EXPECT_EQ(chaser_aller_retour[C], 0); },
         "Chaser 10 OFF aller-retour"},
        {"joint time", 6, 10, 1, [] {}, [] { EXPECT_EQ(chaser_time_mode[C], 1); }, "Chaser 10 TimeJoin "},
        {"slave, Val 2 = 2", 7, 10, 2, [] {}, [] { EXPECT_EQ(index_slave_chaser_to_accelerometre[C], 0); }, nullptr},
        {"begin point 36 on end 36", 8, 10, 36, [] { chaser_begin_step_is[C] = 0; chaser_end_step_is[C] = 35; },
         [] { EXPECT_EQ(chaser_begin_step_is[C], 0); }, nullptr},
        {"begin point 35", 8, 10, 35, [] { chaser_begin_step_is[C] = 0; chaser_end_step_is[C] = 35; },
         [] { EXPECT_EQ(chaser_begin_step_is[C], 34); }, "Chaser 10 Set BegStep 35"},
        {"end point 6 on begin 6", 9, 10, 6, [] { chaser_begin_step_is[C] = 5; chaser_end_step_is[C] = 35; },
         [] { EXPECT_EQ(chaser_end_step_is[C], 35); }, nullptr},
        {"end point 7", 9, 10, 7, [] { chaser_begin_step_is[C] = 5; chaser_end_step_is[C] = 35; },
         [] { EXPECT_EQ(chaser_end_step_is[C], 6); }, " Chaser 10 Set EndStep 7"},
        {"position", 10, 10, 36, [] {}, [] { EXPECT_EQ(chaser_step_is[C], 35); }, "Chaser 10 StepPosition Is 36 "},
        {"position 37", 10, 10, 37, [] { chaser_step_is[C] = 4; }, [] { EXPECT_EQ(chaser_step_is[C], 4); }, nullptr},
        {"track 24 on", 11, 10, 24, [] { track_is_on[C][23] = 0; }, [] { EXPECT_EQ(track_is_on[C][23], 1); },
         "Chaser 10 Track 24 ON "},
        {"track 24 off", 11, 10, 24, [] { track_is_on[C][23] = 1; }, [] { EXPECT_EQ(track_is_on[C][23], 0); },
         "Chaser 10 Track 24 OFF"},
        {"track 25", 11, 10, 25, nullptr, nullptr, nullptr},
        {"all on", 12, 10, 0, [] {}, [] { EXPECT_EQ(track_is_on[C][0], 1); EXPECT_EQ(track_is_on[C][23], 1); },
         "Chaser 10 ALL ON/OFF "},
        {"inverse", 13, 10, 0, [] { track_is_on[C][1] = 1; },
         [] { EXPECT_EQ(track_is_on[C][1], 0); EXPECT_EQ(track_is_on[C][2], 1); }, "Chaser 10 INV ON/OFF "},
        {"all off", 14, 10, 0, [] { track_is_on[C][5] = 1; }, [] { EXPECT_EQ(track_is_on[C][5], 0); },
         "Chaser 10 ALL ON/OFF "},
        {"preset 4", 15, 10, 4, [] { chaser_preset[C][3][7] = 1; }, [] { EXPECT_EQ(track_is_on[C][7], 1); },
         "Chaser 10 ON/OFF Preset 4"},
        {"preset 5", 15, 10, 5, nullptr, nullptr, nullptr},
        {"selected chaser's track 24", 16, 24, 90, [] { chaser_selected = C; },
         [] { EXPECT_EQ(track_level[C][23], 90); }, "Selected Chaser track 24 at Level 90"},
        {"track 24 of 20 in use", 16, 24, 90, [] { chaser_selected = C; core_user_define_nb_tracks_per_chasers = 20; },
         [] { EXPECT_EQ(track_level[C][23], 127); }, nullptr},
        {"level 128", 16, 3, 128, [] { chaser_selected = C; }, [] { EXPECT_EQ(track_level[C][2], 127); }, nullptr},
    });
}

// The first actions have the player built in, so action 0 is player 1 and action 1 is player 2,
// with the grid in Val 1 and the step in Val 2. From action 8 on, Val 1 is the player and Val 2
// the argument. Players, grids and steps all count from 1 in the event and from 0 in the tables.
TEST_F(BangerEvents, GridPlayerEvents) {
    // Grid 0 means "keep your own": the player stays on grid index 4 and step index 7, ignores the
    // 10 in Val 2 and still starts. Grid 128 changes no selection but its text is written all the
    // same. Seek jumps to the step stored in grid_seekpos for the current grid and step, where -1
    // has to end on step 0 and not be used as an index. The last row puts a player on grid 500 and
    // expects no access through it.
    run_cases(GRID_PLAYER, {
        {"1-Load&Play grid 3 step 10", 0, 3, 10, [] { grid_niveauX1[0] = 40; },
         [] {
             EXPECT_EQ(index_grider_selected[0], 2);
             EXPECT_EQ(index_grider_step_is[0], 9);
             EXPECT_TRUE(grider_is_playing[0]);
             // The crossfade is timed from the moment of the event, so its start time is the
             // current clock value and not 0.
             EXPECT_EQ(grid_crossfade_start_time[0], 1000);
             // The setup left this level at 40, so 255 shows that loading starts the crossfade
             // afresh with the first level at full.
             EXPECT_EQ(grid_niveauX1[0], 255);
         },
         "Load&Play 1 Grid 3 Step 10"},
        {"1-Load&Play grid 0: its own grid and step", 0, 0, 10, [] { index_grider_selected[0] = 4; index_grider_step_is[0] = 7; },
         [] { EXPECT_EQ(index_grider_selected[0], 4); EXPECT_EQ(index_grider_step_is[0], 7); EXPECT_TRUE(grider_is_playing[0]); },
         "Load&Play 1 Grid 0 Step 10"},
        {"grid 128 is none", 0, 128, 10, [] { index_grider_selected[0] = 4; }, [] { EXPECT_EQ(index_grider_selected[0], 4); },
         "Load&Play 1 Grid 128 Step 10"},
        {"load with SeekStep mode takes the step's seek point", 1, 2, 5,
         [] { grider_seekto_mode[1] = true; grid_seekpos[1][4] = 77; },
         [] { EXPECT_EQ(index_grider_seek_pos[1], 77); }, "Load&Play 2 Grid 2 Step 5"},
        {"2-Stop&Load", 5, 2, 5, [] { grider_is_playing[1] = true; grid_niveauX2[1] = 90; },
         [] {
             // Stop&Load has to stop the player as well as move it, so the setup starts it
             // playing.
             EXPECT_FALSE(grider_is_playing[1]);
             EXPECT_EQ(index_grider_step_is[1], 4);
             // Loading puts both crossfade levels back to their starting values, 255 and 0, so a
             // fade cut off half way, here at 90, does not carry over to the new step.
             EXPECT_EQ(grid_niveauX1[1], 255);
             EXPECT_EQ(grid_niveauX2[1], 0);
         },
         "Stop&Load 2 Grid 2 Step 5"},
        {"play", 8, 3, 1, [] {}, [] { EXPECT_TRUE(grider_is_playing[2]); }, "Play GridPl 3"},
        {"stop", 8, 3, 0, [] { grider_is_playing[2] = true; }, [] { EXPECT_FALSE(grider_is_playing[2]); }, "Stop GridPl 3"},
        {"player 5", 8, 5, 1, nullptr, nullptr, nullptr},
        {"seek on a macro of -1 goes to step 1", 9, 1, 0,
         [] { index_grider_selected[0] = 2; index_grider_step_is[0] = 30; grid_seekpos[2][30] = -1; },
         [] { EXPECT_EQ(index_grider_step_is[0], 0); }, "Seek GridPl 1 to Step 1"},
        {"seek on a macro of 1023 stays on the last step", 9, 1, 0,
         [] { index_grider_selected[0] = 2; index_grider_step_is[0] = 30; grid_seekpos[2][30] = 1023; },
         [] { EXPECT_EQ(index_grider_step_is[0], 1023); }, "Seek GridPl 1 to Step 1024"},
        {"autostop", 10, 1, 1, [] {}, [] { EXPECT_TRUE(grider_autostopmode[0]); }, "GridPl 1 Autostop /On"},
        {"macro goto off", 11, 1, 0, [] { grider_goto_mode[0] = true; }, [] { EXPECT_FALSE(grider_goto_mode[0]); },
         "GridPl 1 MacroGoto /Off"},
        {"seek point 10", 14, 2, 10, [] {}, [] { EXPECT_EQ(index_grider_seek_pos[1], 9); }, "GridPl 2 Set Seek in 10"},
        {"seek point 1024", 14, 2, 1024, nullptr, nullptr, nullptr},
        {"speed", 15, 2, 100, [] {}, [] { EXPECT_EQ(grid_crossfade_speed[1], 100); }, "GridPl 2 Set Accel at 100"},
        {"snapshot of fader 4", 17, 1, 4,
         [] { index_grider_selected[0] = 2; index_grider_step_is[0] = 3; grider_begin_channel_is = 10; FaderDoDmx[3][10] = 77; },
         [] { EXPECT_EQ(grid_levels[2][3][0], 77); EXPECT_EQ(GplSnapFader[0], 3); }, "GridPl 1 SnapFader 4"},
        {"snapshot of fader 49", 17, 1, 49, nullptr, nullptr, nullptr},
        {"GoTo takes the seek point", 20, 1, 0,
         [] { index_grider_selected[0] = 2; index_grider_step_is[0] = 3; index_grider_seek_pos[0] = 12; },
         [] { EXPECT_EQ(grid_goto[2][3][0], 2); EXPECT_EQ(grid_goto[2][3][1], 12); }, nullptr},
        {"seek point is the step", 21, 1, 0, [] { index_grider_selected[0] = 2; index_grider_step_is[0] = 3; },
         [] { EXPECT_EQ(index_grider_seek_pos[0], 3); }, "Redefined SeekPts as 4 in Grid 3"},
        {"clear the seek points of player 3's grid only", 22, 3, 0,
         [] {
             // Player 3 is on grid 5 and player 1 on grid 6. Grid 6 is the witness: it would be
             // cleared if the event used the first player's grid instead of the one named in Val
             // 1.
             index_grider_selected[2] = 5;
             index_grider_selected[0] = 6;
             grid_seekpos[5][0] = grid_seekpos[5][1022] = grid_seekpos[5][1023] = 9;
             grid_seekpos[6][0] = 9;
         },
         [] {
             EXPECT_EQ(grid_seekpos[5][0], 0);
             EXPECT_EQ(grid_seekpos[5][1022], 0);
             // Clearing covers steps 0 to 1022. The entry at 1023 keeps its 9, so the test marks
             // both sides of that limit.
             EXPECT_EQ(grid_seekpos[5][1023], 9);
             EXPECT_EQ(grid_seekpos[6][0], 9);
         },
         "GridPl 3 Cleared SeekPts in 6"},
        {"clear the grid", 23, 1, 0, [] { index_grider_selected[0] = 2; grid_levels[2][500][3] = 9; },
         [] { EXPECT_EQ(grid_levels[2][500][3], 0); EXPECT_EQ(grid_to_clear, 2); }, "GridPl 1 Cleared Grid 3"},
        {"a player on a grid off the table", 21, 1, 0, [] { index_grider_selected[0] = 500; }, nullptr, nullptr},
    });
}

// A matrix number out of range is refused, as with 7, but the settings of a valid matrix are held
// to their limits instead. The text repeats the value asked for, not the one kept.
TEST_F(BangerEvents, DrawEvents) {
    // Brush 5 becomes 1 and -3 becomes 0, mode 9 becomes 3, grid player 9 becomes 4 and offset 0
    // becomes 1. Pressure, damper and ghost are stored as fractions of 127: 127 gives 1.0, 300 is
    // held at 1.0 and -1 at 0.0. Pressure and the others have Val 1 = 2, so they must land at
    // index 1.
    run_cases(DRAW, {
        {"select", 0, 6, 0, [] {}, [] { EXPECT_EQ(draw_preset_selected, 5); }, "Draw Matrix 6 selected"},
        {"matrix 7", 0, 7, 0, nullptr, nullptr, nullptr},
        {"brush 5 is 1", 1, 1, 5, [] {}, [] { EXPECT_EQ(draw_brush_type[0], 1); }, "DrawBrush 5 on Matrix 1"},
        {"brush -3 is 0", 1, 1, -3, [] { draw_brush_type[0] = 1; }, [] { EXPECT_EQ(draw_brush_type[0], 0); },
         "DrawBrush -3 on Matrix 1"},
        {"mode 9 is 3", 2, 1, 9, [] {}, [] { EXPECT_EQ(draw_mode[0], 3); }, "DrawMode 9 on Matrix 1"},
        {"pressure", 3, 2, 127, [] {}, [] { EXPECT_FLOAT_EQ(draw_level_to_do[1], 1.0f); }, "Draw Pressure 127 on Matrix 2"},
        {"damper", 4, 2, 300, [] {}, [] { EXPECT_FLOAT_EQ(draw_damper_decay_factor[1], 1.0f); }, "Draw Angle 300 on Matrix 2"},
        {"ghost", 5, 2, -1, [] {}, [] { EXPECT_FLOAT_EQ(draw_ghost_to_do[1], 0.0f); }, "Draw Ghost -1 on Matrix 2"},
        {"grid player 9 is 4", 6, 2, 9, [] {}, [] { EXPECT_EQ(draw_get_gpl[1], 4); }, "Draw 2 SetGPL 9"},
        {"offset 0 is 1", 7, 2, 0, [] {}, [] { EXPECT_EQ(draw_offset_gpl[1], 1); }, "Draw 2 SetOffset 0"},
        {"clear", 8, 2, 0, [] { draw_preset_levels[1][4] = 0.5f; }, [] { EXPECT_EQ(draw_preset_levels[1][4], 0.0f); },
         "Draw 2 Clear !"},
        {"snap fader 3", 9, 1, 3,
         [] {
             // Each cell of the matrix names the channel it drives. Cell 0 follows channel 12, so
             // it takes that channel's level from fader 3, 51 / 255 = 0.2.
             draw_preset_channel_routing[0][0] = 12;
             // Channel 0 means the cell drives nothing, so the snapshot must pass it by and leave
             // its 0.5.
             draw_preset_channel_routing[0][1] = 0;
             draw_preset_levels[0][1] = 0.5f;
             FaderDoDmx[2][12] = 51;
         },
         [] { EXPECT_FLOAT_EQ(draw_preset_levels[0][0], 51 / 255.0f); EXPECT_EQ(draw_preset_levels[0][1], 0.5f); }, nullptr},
        {"snap grid player 2 from channel 100", 10, 1, 2,
         [] {
             // The grid player's buffer starts at this channel, so a cell's place in it is its
             // channel minus 100.
             grider_begin_channel_is = 100;
             // Channel 99 lies just before the first one. It would give index -1 in the buffer, so
             // the cell has to be skipped and keeps 0.5.
             draw_preset_channel_routing[0][0] = 99;
             draw_preset_levels[0][0] = 0.5f;
             // Channel 100 is offset 0, where the buffer holds 255, so this cell becomes 1.0. The
             // two cells together test both sides of the lower limit.
             draw_preset_channel_routing[0][1] = 100;
             buffer_gridder[1][0] = 255;
         },
         [] { EXPECT_EQ(draw_preset_levels[0][0], 0.5f); EXPECT_EQ(draw_preset_levels[0][1], 1.0f); }, nullptr},
    });
}

// The lower actions work on the selected echo, so their setups choose echo_selected = 2 first.
// From action 14 on the echo is named in Val 1, so echo 7 is index 6 whatever is selected.
TEST_F(BangerEvents, EchoEvents) {
    // The followed fader is stored counting from 1, with 0 for none: 5 reads Fader[4], and an echo
    // holding 0 must be left alone or it would read index -1. echo_channel_manipulate_mode picks
    // the row a level goes to, 0 for the channel's own level and 1 for the ground level. Channel
    // 512 is index 511 there, and 100/100 is full while 101 is refused. The strip position 20
    // becomes 19, but 512 is held at 497 so that the strip does not start at the very end.
    run_cases(ECHO, {
        {"select", 0, 24, 0, [] {}, [] { EXPECT_EQ(echo_selected, 23); }, "Echo Selected 24"},
        {"set fader", 1, 5, 0, [] { echo_selected = 2; }, [] { EXPECT_EQ(echo_pointing_fader_num[2], 5); },
         "SetFader 5 on Echo selected"},
        {"fader 49", 1, 49, 0, nullptr, nullptr, nullptr},
        {"channel 1 at 254/255, on its own row", 3, 1, 254, [] { echo_selected = 2; },
         [] { EXPECT_FLOAT_EQ(echo_levels[2][0][0], 254 / 255.0f); EXPECT_EQ(echo_levels[2][0][1], 0.0f); },
         "SetChan 1 at 254 on Echo selected"},
        {"255/255", 3, 1, 255, nullptr, nullptr, nullptr},
        {"ground level 512 at 100/100", 4, 512, 100, [] { echo_selected = 2; echo_channel_manipulate_mode[2] = true; },
         [] { EXPECT_FLOAT_EQ(echo_levels[2][1][511], 1.0f); }, "SetChan 512 at 100 on Echo selected"},
        {"101/100", 4, 5, 101, nullptr, nullptr, nullptr},
        {"snapshot of the followed fader", 6, 0, 0,
         [] { echo_selected = 2; echo_pointing_fader_num[2] = 5; FaderDoDmx[4][1] = 255; Fader[4] = 255; },
         [] { EXPECT_GT(snap_echo_to_recall[2][0], 0.0f); }, "SnapFader 5 on Echo selected"},
        {"an echo following no fader", 6, 0, 0, [] { echo_selected = 2; echo_pointing_fader_num[2] = 0; }, nullptr, nullptr},
        {"gravity", 10, 0, 127, [] { echo_selected = 2; }, [] { EXPECT_FLOAT_EQ(echo_global_params[2][0], 1.0f); },
         "SetGravity 127 on Echo selected"},
        {"strip at 512", 13, 0, 512, [] { echo_selected = 2; }, [] { EXPECT_EQ(echo_grid_channel_position[2], 497); },
         "SetChanPos 512 on Echo selected"},
        {"echo 7 follows", 14, 7, 1, [] {}, [] { EXPECT_TRUE(echo_is_echo_mode[6]); }, "SetEchoMode 1 on Echo 7"},
        {"echo 25", 14, 25, 1, nullptr, nullptr, nullptr},
        {"echo 7 fader 48", 15, 7, 48, [] {}, [] { EXPECT_EQ(echo_pointing_fader_num[6], 48); }, "SetFader 48 on Echo 7"},
        {"kill and bounce", 18, 7, 0, [] { echo_pointing_fader_num[6] = 5; Fader[4] = 200; },
         [] { EXPECT_EQ(Fader[4], 0); }, "S-K-B fader 5 on Echo 7"},
        {"mass", 22, 7, 64, [] {}, [] { EXPECT_FLOAT_EQ(echo_global_params[6][1], 64 / 127.0f); }, "SetMass at 64 on Echo 7"},
        {"strip", 24, 7, 20, [] {}, [] { EXPECT_EQ(echo_grid_channel_position[6], 19); }, "SetChanPos 20 on Echo 7"},
        {"clear", 25, 7, 0, [] { echo_levels[6][0][3] = 0.5f; }, [] { EXPECT_EQ(echo_levels[6][0][3], 0.0f); }, "Clear Echo 7"},
    });
}

// Wave events take their value from Val 1 and correct an out-of-range number instead of refusing
// it. The control's MIDI level and its previous value are brought into line too, so that the next
// comparison sees no change still to be handled.
TEST_F(BangerEvents, WaveEventsHoldEveryValue) {
    // Cursor 40 stops at slot 26, index 25, and cursor 0 at index 0, not -1. Channel preset 9 and
    // brush -2 are held in the same way, at indexes 3 and 0. Damper mode 5 becomes 2. A tempo of 0
    // is raised to 1 and 9000 lowered to 6000; the ticker rate must come from the corrected tempo,
    // not from the requested 0. The decay, time step and damper checks look at elements 25, 0 and
    // 3 of Wave_Dampered, since the settings apply beyond the first one.
    run_cases(WAVE, {
        {"cursor 40 is slot 26", 0, 40, 0, [] {},
         [] { EXPECT_EQ(waver_control, 25); EXPECT_EQ(midi_levels[MIDI_WAVE_CURSOR], 125); EXPECT_EQ(previous_waver_control, 25); },
         nullptr},
        {"cursor 0 is slot 1", 0, 0, 0, [] {}, [] { EXPECT_EQ(waver_control, 0); }, nullptr},
        {"brush lead", 1, 3, 0, [] { brush_selected = 1; },
         [] { EXPECT_EQ(lead_brush_reading[1], 2); EXPECT_EQ(previous_lead_brush_reading[1], 2); }, nullptr},
        {"channel preset 9 is 4", 2, 9, 0, [] {}, [] { EXPECT_EQ(wave_channel_preset_selected, 3); }, nullptr},
        {"brush -2 is 1", 3, -2, 0, [] { brush_selected = 2; }, [] { EXPECT_EQ(brush_selected, 0); }, nullptr},
        {"decay from Val 1 itself", 4, 1, 0, [] {},
         [] {
             // 1 / 127 is about 0.0079, below the lowest decay allowed. Only the decay is raised:
             // the MIDI level keeps the 1 that was asked for. The time step row differs, as it
             // subtracts 1 first and so reports level 0.
             EXPECT_FLOAT_EQ(Wave_Dampered[25].getdecay(), 0.01f); // 1/127, held at 0.01
             EXPECT_EQ(midi_levels[MIDI_WAVE_DECAY], 1);
             // The level is also marked for sending, so that a connected controller can follow a
             // change made by a banger.
             EXPECT_TRUE(index_send_midi_out[MIDI_WAVE_DECAY]);
         },
         nullptr},
        {"time step from Val 1 - 1", 5, 1, 0, [] {},
         [] { EXPECT_FLOAT_EQ(Wave_Dampered[0].getdt(), 0.001f); EXPECT_EQ(midi_levels[MIDI_WAVE_DT], 0); }, nullptr},
        {"damper mode 5 is 2", 6, 5, 0, [] {}, [] { EXPECT_EQ(Wave_Dampered[3].getdampermode(), 2); }, nullptr},
        {"clear the brush", 8, 0, 0, [] { brush_selected = 1; brush_slots[1][4] = 0.5f; },
         [] { EXPECT_EQ(brush_slots[1][4], 0.0f); }, nullptr},
        {"clear the output", 9, 0, 0, [] { buffer_wave[10] = 200; }, [] { EXPECT_EQ(buffer_wave[10], 0); }, nullptr},
        {"play", 10, 7, 0, [] {}, [] { EXPECT_TRUE(wave_play_state); }, nullptr},
        {"seek", 11, 0, 0, [] { waver_control = 12; }, [] { EXPECT_EQ(waver_control, 0); }, nullptr},
        {"tempo 0 is 1 beat a minute", 12, 0, 0, [] {},
         [] { EXPECT_EQ(BPM_WAVE_RATE, 1); EXPECT_EQ(ticker_wave_rate, 71590860); }, nullptr},
        {"tempo 9000 is 6000", 12, 9000, 0, [] {}, [] { EXPECT_EQ(BPM_WAVE_RATE, 6000); }, nullptr},
    });
    // The play row leaves the wave running. The state is global, so it is stopped here before
    // another test can see it.
    wave_play_state = false;
    // The tempo rows leave 6000 behind, so the rate is put back to 100.
    BPM_WAVE_RATE = 100;
}
