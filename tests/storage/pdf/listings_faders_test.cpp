// The faders section: the block of a fader with docks, its docks and their kinds' lines.
#include "tests/storage/pdf/pdf_fixture.h"

#include "core/tables/faders.h"

namespace {
using lines = std::vector<std::string>;

// Starts each faders test with the section selected and all docks empty, so that what prints comes
// from the docks the test fills in.
class PdfFaders : public PdfShow {
  protected:
    void SetUp() override {
        // The base set-up has to run first: it resets the show and clears the section flags, which
        // would undo the lines below.
        PdfShow::SetUp();
        specify_who_to_save_PDF[7] = true;
        std::memset(DockTypeIs, DOCK_EMPTY, sizeof DockTypeIs);
        std::memset(DockIsSelected, 0, sizeof DockIsSelected);
        // A link is a fader and dock pair counted from 0, so a zeroed pair would mean the first
        // dock of fader 1; -1 stands for no link.
        for (int p = 0; p < NB_COLOR_PRESETS; p++)
            colorpreset_linked_to_dock[p][0] = colorpreset_linked_to_dock[p][1] = -1;
    }
};

TEST_F(PdfFaders, OnlyFadersWithDocksPrintTheirBlockAndTheirNonEmptyDocks) {
    const int f = 3; // fader 4
    DockTypeIs[f][1] = DOCK_FADER_GROUP;
    std::strcpy(DockName[f][1], "groupe");
    // Members are flags indexed from 0 and printed from 1: entries 1 and 4 come out as "2 - 5 -".
    std::memset(fgroup[f][1], 0, NB_FADERS);
    fgroup[f][1][1] = fgroup[f][1][4] = 1;
    DockTypeIs[f][2] = DOCK_COLOR; // linked to no colour preset
    DockTypeIs[f][4] = DOCK_WAVE;
    is_dock_for_lfo_selected[f][4] = 1;
    const float times[4] = {0.5f, 1, 2, 3};
    // The four times are held as delay in, in, delay out, out, the order in which the dock's line
    // prints them.
    std::memcpy(time_per_dock[f][4], times, sizeof times);
    FaderCurves[f] = 2;
    fader_damper_is_on[f] = 0;
    lfo_speed[f] = 64;
    lfo_mode_is[f] = 0;
    lfo_cycle_is_on[f] = 0;
    lfo_do_next_step[f][0] = 0;
    lfo_do_next_step[f][1] = 1;
    lfo_cycle_steps[f] = 1;
    // The stop position prints as a percentage of 255: 128 gives 50.
    LevelStopPos[f] = 128;
    ActionnateStopOn[f] = 1;
    autolaunch[f] = 0;
    print();
    lines after = texts_after("Faders");
    // Guards the indexing and the erase below, which need at least three texts.
    ASSERT_GE(after.size(), 4u);
    EXPECT_EQ(after[0], "FADER 4 ");
    EXPECT_EQ(after[1], "Curve [3] ");
    // Only the start of the damper line is compared, since this test sets none of the values that
    // follow it.
    EXPECT_EQ(after[2].rfind("Damper OFF/ D:", 0), 0u) << after[2];
    after.erase(after.begin(), after.begin() + 3);
    EXPECT_EQ(after,
              (lines{"LFO: Speed: 64  Mode:  - ", "Cycling docks :  to Next dock | Cycling Previous-Next",
                     "Stop position:  50  is ON", "Dock 2: ", "- groupe",
                     "dIn:0.0  IN: 0.0  | dOUT:0.0  OUT: 0.0", "Fgroup containing faders:", " 2 - 5 -",
                     "Dock 3: ", "- ", "dIn:0.0  IN: 0.0  | dOUT:0.0  OUT: 0.0", "Dock 5: ", "- ",
                     "dIn:0.5  IN: 1.0  | dOUT:2.0  OUT: 3.0", "Dock Loop ON", "page 1"}));
    EXPECT_FLOAT_EQ(rec.find_text("Dock 2: ")->x, 50);
    EXPECT_FLOAT_EQ(rec.find_text("- groupe")->x, 100);
    EXPECT_FLOAT_EQ(rec.find_text("- groupe")->y, rec.find_text("Dock 2: ")->y);
}

TEST_F(PdfFaders, DockKindsPrintTheirOwnLine) {
    struct row {
        DockKind kind;
        const char* line;
    };
    // The memory number is held in tenths, so 125 prints as 12.5. The chaser and echo numbers
    // below are indexes and print one higher, while the channel and the player print as held.
    DockHasMem[0][0] = 125;
    DockHasAudioPan[0][0] = 2;
    FaderDirectChan[0][0] = 300;
    ChaserAffectedToDck[0][0] = 0;
    echo_affected_to_dock[0][0] = 23;
    DockNetIs[0][0] = 4;
    for (const row& r : {row{DOCK_MEMORY, "Memory: 12.5 "}, row{DOCK_AUDIO_PAN, "Audio Pan Player 2  "},
                         row{DOCK_DIRECT_CHANNEL, "Direct Channel : 300"}, row{DOCK_CHASER, "Chaser : 1"},
                         row{DOCK_ECHO, "Echo 24"}, row{DOCK_ARTNET, "Art-Net Sub 0, Universe 4 "},
                         row{DOCK_DMX_IN, "Dmx-IN "}, row{DOCK_MOVER, "Mover"}}) {
        // Without a fresh recorder the search below would stop at the times line of an earlier
        // kind.
        rec = pdf_recorder{};
        DockTypeIs[0][0] = r.kind;
        print();
        // The kind's own line comes right after the dock's times, which are all zero here because
        // the fixture clears them.
        const lines after = texts_after("dIn:0.0  IN: 0.0  | dOUT:0.0  OUT: 0.0");
        ASSERT_FALSE(after.empty()) << r.line;
        EXPECT_EQ(after.front(), r.line);
    }
    DockTypeIs[0][0] = DOCK_CHANNELS;
    std::memset(FaderDockContains[0][0], 0, NB_CHANNEL_ROWS);
    FaderDockContains[0][0][12] = 255;
    // Links preset 7 (index 6) to fader 1, dock 2, the dock given the colour kind just below.
    colorpreset_linked_to_dock[6][0] = 0;
    colorpreset_linked_to_dock[6][1] = 1;
    DockTypeIs[0][1] = DOCK_COLOR;
    rec = pdf_recorder{};
    print();
    EXPECT_NE(rec.find_text("12=100   "), nullptr);
    EXPECT_NE(rec.find_text("Trichromy preset 7 \n"), nullptr);
}
} // namespace
