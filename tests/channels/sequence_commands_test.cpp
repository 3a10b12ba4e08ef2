/*
 * Runs the stage, preset and GOTO commands of the sequence against small cue lists and checks the
 * positions together with the level buffers they load. Commands act on the current stage and
 * preset, so the steps within a test build on one another.
 */
#include <gtest/gtest.h>

#include "channels/sequence_commands.h"
#include "cue_fixture.h"

using SequenceCommands = CueList;

TEST_F(SequenceCommands, StageAndPresetSteps) {
    make_memory(20, 20);
    make_memory(30, 30);
    MemoiresExclues[30] = true;
    make_memory(40, 40);
    put_on_stage(20);
    EXPECT_EQ(position_preset, 40);
    sequence_preset_minus();
    EXPECT_EQ(position_preset, 30) << "stepping back reaches an excluded memory";
    EXPECT_EQ(bufferBlind[1], 30);
    sequence_preset_plus();
    EXPECT_EQ(position_preset, 40);
    sequence_stage_plus();
    EXPECT_EQ(position_onstage, 40);
    EXPECT_EQ(bufferSaisie[1], 40);
    EXPECT_EQ(position_preset, 0);
    // Unlike the preset step back, this one passes over the excluded 3.0 and lands on 2.0.
    sequence_stage_minus();
    EXPECT_EQ(position_onstage, 20);

    do_go_function();
    // Ten ticks leave the fade partway, so the masters must be brought back to 255 and 0.
    ticks(10);
    sequence_stage_plus();
    EXPECT_EQ(position_onstage, 20) << "during a fade the command only stops it";
    EXPECT_FALSE(index_go);
    EXPECT_EQ(niveauX1, 255);
    EXPECT_EQ(niveauX2, 0);
    EXPECT_EQ(bufferSaisie[1], 20);
}

TEST_F(SequenceCommands, GotoTakesAnExistingTypedMemory) {
    make_memory(55, 9);
    struct Case {
        const char* typed;
        int preset;
        bool entry_kept;
    } cases[] = {{"5.5", 55, false}, {"7", 55, true}, {"99999999999999999999", 55, true}, {"-1", 55, true}};
    // The preset is not reset between rows: 55 comes from the first, and the refusals must
    // preserve it.
    for (auto c : cases) {
        type_entry(c.typed);
        sequence_goto_typed();
        EXPECT_EQ(position_preset, c.preset) << c.typed;
        EXPECT_EQ(numeric_postext > 0, c.entry_kept) << c.typed;
    }
    reset_numeric_entry();
    position_preset = 10;
    sequence_goto_typed();
    EXPECT_EQ(position_preset, 10) << "nothing typed, nothing done";
}
