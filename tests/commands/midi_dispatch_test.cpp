// The dispatch frame of the control actions: pauses through a recording hook (no test sleeps),
// level scaling, the cue-list controls and their completion check.
#include <gtest/gtest.h>

#include <vector>

#include "channels/cue_fixture.h"
#include "core/tables/control.h"
#include "control/midi_client.h"
#include "commands/midi_dispatch.h"
#include "core/names.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"

namespace {
// Feeds MIDI values to do_midi_job as a matched message would and checks what changes in the
// console's global state: requested pauses, crossfade levels, memory positions and outgoing MIDI
// flags. The act helper stores the value in midi_levels before it dispatches the id, because the
// job reads it from there. Pauses go through a hook that appends them to g_pauses, so they can be
// compared as a list and nothing waits. The state outlives a test, so SetUp puts tables and
// switches in a known position and TearDown removes the hook.
std::vector<int> g_pauses;
void record_pause(int ms) { g_pauses.push_back(ms); }

struct MidiDispatch : CueList {
    void SetUp() override {
        CueList::SetUp();
        reset_midi_assignment_tables();
        g_pauses.clear();
        set_midi_pause_hook(record_pause);
        index_get_back_faders_need_to_be_done = false;
        index_allow_grand_master = true;
        Midi_Force_Go = false;
        index_auto_mute_cuelist_speed = false;
        index_link_speed_crossfade_to_gpl1 = false;
        // The select-all test lowers this to 10, so it is set again before each test.
        core_user_define_nb_faders = NB_FADERS;
    }
    void TearDown() override {
        set_midi_pause_hook(nullptr);
        reset_midi_assignment_tables();
        index_get_back_faders_need_to_be_done = false;
        // The grand master test ends with the level at 180, so full is restored here for whatever
        // runs next.
        niveauGMaster = 255;
        CueList::TearDown();
    }
    // What the matcher does for a matched message.
    static void act(int id, int v) {
        midi_levels[id] = v;
        do_midi_job(id);
    }
};
} // namespace

TEST_F(MidiDispatch, PausesFollowTheFamilies) {
    // The pauses depend on the id and on its type together: 48 asks for one pause of 100 on type 1
    // and for two on type 4. Neighbouring ids pin the edges of a family, as with 143, which
    // pauses, and 144, which does not.
    struct Case {
        int id, type;
        std::vector<int> pauses;
    } cases[] = {
        {0, 4, {}},           {47, 4, {}},          {48, 1, {100}},      {95, 1, {100}},
        {48, 4, {100, 100}},  {96, 4, {100}},       {143, 1, {100}},     {144, 1, {}},
        {145, 1, {}},         {146, 1, {100}},      {193, 1, {100}},     {196, 4, {}},
        {245, 1, {100}},      {294, 1, {100}},      {343, 1, {100}},     {392, 1, {150}},
        {441, 1, {150}},      {488, 1, {150}},      {489, 1, {}},        {494, 1, {100}},
        {495, 1, {100}},      {496, 1, {100}},      {497, 4, {}},        {499, 1, {150}},
        {546, 1, {150}},      {547, 1, {}},         {548, 1, {}},        {556, 1, {}},
        {605, 1, {}},         {615, 4, {}},         {616, 1, {}},        {3071, 1, {}},
    };
    for (const auto& c : cases) {
        fresh_cue_list();
        g_pauses.clear();
        miditable[0][c.id] = c.type;
        act(c.id, 0); // a released key acts and pauses too
        EXPECT_EQ(g_pauses, c.pauses) << "id " << c.id << " on type " << c.type;
        miditable[0][c.id] = MIDI_UNASSIGNED;
    }
    g_pauses.clear();
    // The two ids just outside the range 0 to NB_MIDI_CONTROLS - 1 must be ignored, here seen as
    // no pause requested.
    do_midi_job(-1);
    do_midi_job(NB_MIDI_CONTROLS);
    EXPECT_TRUE(g_pauses.empty());
}

TEST_F(MidiDispatch, LevelsAreTwiceTheValueAnd127IsFull) {
    struct Case {
        // Doubling 127 would give 254, so the top value needs its own case to reach 255. Values
        // outside the MIDI range are held at the ends: 200 gives 255 and -3 gives 0.
        int v, level;
    } cases[] = {{0, 0}, {1, 2}, {63, 126}, {64, 128}, {126, 252}, {127, 255}, {200, 255}, {-3, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(midi_value_to_level(c.v), c.level) << c.v;
        act(MIDI_GRAND_MASTER, c.v);
        EXPECT_EQ(niveauGMaster, c.level) << "grand master at " << c.v;
    }
    index_allow_grand_master = false;
    niveauGMaster = 180;
    act(MIDI_GRAND_MASTER, 10);
    EXPECT_EQ(niveauGMaster, 180) << "a held grand master does not move";
}

TEST_F(MidiDispatch, StageAndPresetFadersPerformOneCrossfade) {
    make_memory(10, 100);
    make_memory(20, 200);
    put_on_stage(10);
    ASSERT_EQ(position_preset, 20);
    // A speed other than 64, with auto mute and MIDI output on, lets the end of the crossfade show
    // its effects on the speed: back to 64, catch-up flag set, new value flagged for sending.
    crossfade_speed = 90;
    index_auto_mute_cuelist_speed = true;
    midi_send_out[MIDI_CUELIST_SPEED] = true;

    act(MIDI_STAGE_MASTER, 127);
    act(MIDI_PRESET_MASTER, 127);
    EXPECT_EQ(niveauX1, 255);
    EXPECT_EQ(niveauX2, 0) << "the preset side is inverted";
    act(MIDI_STAGE_MASTER, 63);
    // The inversion comes before the scaling: 127 - 1 = 126, doubled to 252. Subtracting the level
    // 2 from 255 would give 253 instead.
    act(MIDI_PRESET_MASTER, 1);
    EXPECT_EQ(niveauX1, 126);
    EXPECT_EQ(niveauX2, 252);

    act(MIDI_STAGE_MASTER, 0);
    EXPECT_EQ(position_onstage, 10) << "one fader down is not the end";
    act(MIDI_PRESET_MASTER, 0);
    EXPECT_EQ(position_onstage, 20) << "both down: the preset goes on stage";
    // The levels jump to 255 and 0 for the next crossfade while both faders still lie at the
    // bottom, so their moves must be ignored until they have returned.
    EXPECT_TRUE(index_get_back_faders_need_to_be_done);
    EXPECT_EQ(crossfade_speed, 64);
    EXPECT_TRUE(is_raccrochage_midi_remote[MIDI_CUELIST_SPEED]) << "a speed off 64 is caught up";
    EXPECT_TRUE(index_send_midi_out[MIDI_CUELIST_SPEED]);
    EXPECT_EQ(niveauX1, 255);
    EXPECT_EQ(niveauX2, 0);

    act(MIDI_STAGE_MASTER, 40); // locked out until both are back at the top
    act(MIDI_PRESET_MASTER, 127);
    EXPECT_EQ(niveauX1, 255);
    EXPECT_TRUE(index_get_back_faders_need_to_be_done);
    // The preset fader is already at 127, so this second arrival at the top lifts the lock, and
    // the next move to 100 gives 200 again.
    act(MIDI_STAGE_MASTER, 127);
    EXPECT_FALSE(index_get_back_faders_need_to_be_done);
    act(MIDI_STAGE_MASTER, 100);
    EXPECT_EQ(niveauX1, 200);
}

TEST_F(MidiDispatch, TheCompletionCheckRunsForEveryId) {
    make_memory(10, 100);
    make_memory(20, 200);
    put_on_stage(10);
    // The end position is written straight into the state, with no fader message, so only the
    // check made while dispatching id 3000 can finish the crossfade.
    midi_levels[MIDI_STAGE_MASTER] = midi_levels[MIDI_PRESET_MASTER] = 0;
    niveauX1 = 0;
    niveauX2 = 255;
    act(3000, 5); // an id with no action
    EXPECT_EQ(position_onstage, 20);
}

TEST_F(MidiDispatch, GoDoubleGoAndGoBack) {
    make_memory(10, 100);
    make_memory(20, 200);
    make_memory(30, 50);
    put_on_stage(10);
    act(MIDI_GO, 127);
    EXPECT_TRUE(index_go);
    act(MIDI_GO, 0); // the release of the key pauses the running fade
    EXPECT_TRUE(index_pause);
    act(MIDI_GO, 127);
    EXPECT_FALSE(index_pause);

    Midi_Force_Go = true; // a GO during a fade fades on to the memory after the preset
    // Without the force switch this key would pause the running fade. With it, the preset moves
    // from 20 to 30 and the fade goes on.
    act(MIDI_GO, 127);
    EXPECT_EQ(position_preset, 30);
    EXPECT_TRUE(index_go);
    EXPECT_FALSE(index_pause);
    // Four GO messages have come so far, three presses and one release, and each asked for one
    // pause of 100.
    EXPECT_EQ(g_pauses, (std::vector<int>{100, 100, 100, 100}));

    // The fade has to end first, because GO BACK counts from the memory on stage. From 30 it plays
    // 20, the memory the forced GO passed over, and not 10, which was on stage before.
    ticks(50 * 10);
    EXPECT_EQ(position_onstage, 30);
    act(MIDI_GO_BACK, 127);
    EXPECT_TRUE(index_go);
    ticks(50 * 10);
    EXPECT_EQ(position_onstage, 20) << "GO BACK plays the memory before";
}

TEST_F(MidiDispatch, SpeedAndItsGridPlayerLink) {
    act(MIDI_CUELIST_SPEED, 30);
    EXPECT_EQ(crossfade_speed, 30);
    EXPECT_TRUE(someone_changed_in_time_sequences);
    // With the link off, the speed must not reach control 1508, the one that follows grid player 1
    // once the link is on.
    EXPECT_EQ(midi_levels[1508], 0);
    index_link_speed_crossfade_to_gpl1 = true;
    act(MIDI_CUELIST_SPEED, 100);
    EXPECT_EQ(grid_crossfade_speed[0], 100);
    EXPECT_EQ(midi_levels[1508], 100);
    EXPECT_FALSE(index_send_midi_out[1508]);
    index_link_speed_crossfade_to_gpl1 = false;
    // Put back by hand, since the lines MidiDispatch adds to SetUp and TearDown do not touch the
    // grid speed.
    grid_crossfade_speed[0] = 64;
}

TEST_F(MidiDispatch, SelectAllAndTheActionKeysOwnValue) {
    core_user_define_nb_faders = 10;
    std::fill(std::begin(minifaders_selected), std::end(minifaders_selected), 0);
    // Value 0 is a key release, and it selects all the same. With 10 faders in use, the indices 0
    // to 9 are set and 10 stays clear.
    act(145, 0);
    EXPECT_EQ(minifaders_selected[9], 1);
    EXPECT_EQ(minifaders_selected[10], 0) << "faders beyond those in use stay out";
    EXPECT_EQ(do_light_minifaders_commands[23], 1);
    std::fill(std::begin(minifaders_selected), std::end(minifaders_selected), 0);
    do_light_minifaders_commands[23] = 0;

    act(556 + 3, 127);
    // The helper had stored 127 just before the dispatch, so the 0 found here was written by the
    // action itself.
    EXPECT_EQ(midi_levels[556 + 3], 0) << "Midi Do Action keeps 0 whatever came";
}

TEST_F(MidiDispatch, EveryFamilyStaysInItsRange) {
    for (const auto& table : midi_family_tables()) {
        for (const MidiFamily& f : table) {
            EXPECT_LE(f.first, f.last);
            EXPECT_GE(f.first, 0);
            EXPECT_LT(f.last, NB_MIDI_CONTROLS);
            // The frame runs rows of ids up to 496 before the completion check, the rest after.
            EXPECT_EQ(f.phase == MidiPhase::before_check, f.last <= MIDI_DOUBLE_GO) << f.first;
        }
    }
}
