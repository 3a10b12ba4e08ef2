// The remote's sequence zones on loopback, driven by the real cue list one engine tick at a time.
#include "tests/remote/recorder.h"

#include "tests/channels/cue_fixture.h"

#include "core/tables/channels.h"
#include "ui/display_strings.h"

using namespace remote_test;
using Texts = std::vector<std::string>;

namespace {
struct SequenceZone : PageFixture {
    void TearDown() override {
        fresh_cue_list();
        PageFixture::TearDown();
    }
};
} // namespace

// After a GO the stage and preset zones show the new preset's times at once, not those the
// tenth formatted before the GO: the refresh runs in the tick that changed the stage.
TEST_F(SequenceZone, AfterAGoShowsTheNewTimes) {
    fresh_cue_list();
    make_memory(10, 0, 0, 1, 0, 1);
    make_memory(20, 100, 0, 1, 0, 1);
    make_memory(30, 200, 0, 2, 0.5f, 3);
    std::snprintf(descriptif_memoires[20], MEMORY_TEXT_SIZE, "%s", "Act 2");
    std::snprintf(annotation_memoires[30], MEMORY_TEXT_SIZE, "%s", "fog");
    Links_Memoires[30] = false;
    put_on_stage(10);
    do_sprintf_job();
    Remoxa_nbre_de_strings[0] = 2;
    Remoxa_affectation_string_type_is[0][1] = Remoxa_affectation_string_type_is[0][2] = 2;
    Remoxa_affectation_string_action_is[0][1] = 1; // Stage
    Remoxa_affectation_string_action_is[0][2] = 2; // Preset
    someone_changed_in_sequences = true;
    Stylopad_check_string();
    sent();

    do_go_function();
    for (int t = 0; t < 200 && index_go; t++) {
        engine_tick();
        Stylopad_check_string(); // the fast tick refreshes between engine ticks
    }
    ASSERT_FALSE(index_go);
    ASSERT_EQ(position_onstage, 20);
    ASSERT_EQ(position_preset, 30);
    const Texts expected = {
        "model Str1 text 2.0",
        "model Autogo1 position -999 -999 0",
        "model StrDesc1 text Act 2",
        "model StrTime1 text D.Out: 0..0.50 OUT: 0..3.00  ",
        "model Str2 text 3.0",
        "model Autogo2 position -999 -999 0",
        "model StrDesc2 text ",
        "model StrAnn2 text fog",
        "model StrTime2 text D.In:  IN: 0..2.00  ",
    };
    Texts got = sent();
    // what the GO's start sent comes first; the end of the GO is the last refresh's
    ASSERT_GE(got.size(), expected.size());
    got.erase(got.begin(), got.end() - static_cast<long>(expected.size()));
    EXPECT_EQ(got, expected);
}
