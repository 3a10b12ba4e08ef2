/*
 * Exercises the passage between the settings array index_report_customs and the live globals, in
 * both directions. A test fills the array and calls load_indexes, or sets the globals and calls
 * write_indexes, then looks at the other side. load_indexes works on the whole array as it stands
 * in memory, and every test shares that array, so each one clears it before setting the slots it
 * needs.
 */
#include "storage_fixture.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "core/tables/plan.h"
#include "core/tables/remote.h"
#include "storage/settings/settings_files.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"

using IndexesFile = ProgramFolder;

// Tempo slots turn into tick counts, and the expected ones fit 71590860 ticks a minute. A wave
// tempo of 600 gives 71590860 / 600 = 119318, and 0 is raised to 1, giving 71590860. The MIDI
// clock has 24 ticks a beat: 60 gives 71590860 / 1440 = 49715, while 0 falls back to 120 and gives
// 24857. The grand master is halved in integers, so 254 and 255 both give 127.
TEST_F(IndexesFile, UnpackingAppliesTheLimitsAndFollowUps) {
    struct Case {
        const char* what;
        int slot, value;
        // Points to the global to check, which can be a value derived from the setting and not the
        // setting itself.
        int* result;
        int expected;
    } cases[] = {
        {"grand master 200", 29, 200, &midi_levels[615], 100},
        {"grand master 255", 29, 255, &midi_levels[615], 127},
        {"grand master 254", 29, 254, &midi_levels[615], 127},
        {"tempo 0", 41, 0, &ticker_midi_clock_rate, 24857},
        {"tempo 60", 41, 60, &ticker_midi_clock_rate, 49715},
        {"tempo past the clock period", 41, 100000000, &midi_BPM, 120},
        {"wave cursor 40", 56, 40, &waver_control, 25},
        {"wave tempo 0", 69, 0, &BPM_WAVE_RATE, 1},
        {"wave tempo 9000", 69, 9000, &BPM_WAVE_RATE, 6000},
        {"wave beat at 600", 69, 600, &ticker_wave_rate, 119318},
        {"wave beat at 0", 69, 0, &ticker_wave_rate, 71590860},
        {"memories after the preset 2", 1, 2, &hauteur_globale_sequenciel, 6 * 35 + 215},
        {"surface kind 0", 60, 0, &L_tablier_Remoxa, 240},
        {"surface kind 1", 60, 1, &L_tablier_Remoxa, 512},
        {"builder snap 0", 61, 0, &grid_Remoxa_modulo, 1},
        {"chaser 500", 50, 500, &chaser_selected, 0},
        {"remote page 9", 59, 9, &RemoxaPageis, 0},
        {"echo 23", 32, 23, &echo_selected, 23},
        {"fixture list at the last channel", 55, 512, &line_list_is, 512},
        {"fixture list past the last channel", 55, 513, &line_list_is, 513},
        {"fixture list past its range", 55, 514, &line_list_is, 0},
        {"fixture list below 0", 55, -1, &line_list_is, 0},
    };
    for (const Case& c : cases) {
        // Only the slot of this row may be non-zero, or the value of the row before would be
        // unpacked again.
        memset(index_report_customs, 0, sizeof index_report_customs);
        index_report_customs[c.slot] = c.value;
        load_indexes();
        EXPECT_EQ(*c.result, c.expected) << c.what;
    }
}

TEST_F(IndexesFile, PackingRoundTripsAndKeepsUnusedSlots) {
    memset(index_report_customs, 0, sizeof index_report_customs);
    // A slot that write_indexes does not fill: its value must still be there after the packing.
    index_report_customs[90] = 1234;
    // The slot holds an int, so the fraction is cut towards zero: -12.7 is stored as -12, not -13,
    // and comes back as -12.0.
    scroll_faderspace = -12.7f;
    legend_view = true;
    view_plot_calc_number_is = 3;
    niveauGMaster = 180;
    index_build_patch_from_plot = true; // "Link LightPlot"
    index_text_auto_close = true;
    write_indexes();
    EXPECT_EQ(index_report_customs[22], -12);
    EXPECT_EQ(index_report_customs[8], 1);
    EXPECT_EQ(index_report_customs[18], 1);
    EXPECT_EQ(index_report_customs[64], 1);
    EXPECT_EQ(index_report_customs[90], 1234);
    // The live values are changed so that the right ones can only come from the array.
    scroll_faderspace = 0;
    legend_view = false;
    niveauGMaster = 0;
    index_build_patch_from_plot = index_text_auto_close = false;
    load_indexes();
    EXPECT_TRUE(index_build_patch_from_plot);
    EXPECT_TRUE(index_text_auto_close);
    index_build_patch_from_plot = index_text_auto_close = false;
    EXPECT_EQ(scroll_faderspace, -12.0f);
    EXPECT_TRUE(legend_view);
    EXPECT_EQ(view_plot_calc_number_is, 3);
    EXPECT_EQ(niveauGMaster, 180);

    // the configuration page adds its flag to those stored
    index_report_customs[45] = 4;
    index_report_customs[10] = 1;
    index_setup_gfx = false;
    load_indexes();
    EXPECT_TRUE(index_setup_gfx);
    EXPECT_TRUE(index_config_dmx);
}

TEST_F(IndexesFile, AnArrayOfZerosGivesTheStartValues) {
    memset(index_report_customs, 0, sizeof index_report_customs);
    clear_report_string();
    idf = 0;
    load_indexes();
    EXPECT_EQ(nbre_memoires_visualisables_en_preset, 5);
    EXPECT_EQ(midi_BPM, 120);
    EXPECT_EQ(L_tablier_Remoxa, 240);
    EXPECT_EQ(H_tablier_Remoxa, 160);
    EXPECT_EQ(BPM_WAVE_RATE, 1);
    EXPECT_STREQ(string_save_load_report[0], "-"); // the start values are no error
    // hostile selections are reported once
    index_report_customs[48] = 100;
    index_report_customs[4] = 7;
    // Hidden first, so that finding it visible afterwards proves that load_indexes switched it on.
    show_calc_number[3] = false;
    load_indexes();
    EXPECT_EQ(view_plot_calc_number_is, 3); // the nearest layer, made visible
    EXPECT_TRUE(show_calc_number[3]);
    show_calc_number[3] = false;
    EXPECT_EQ(nbre_track_visualisables, 8);
    EXPECT_TRUE(b_report_error[0]);
    EXPECT_STREQ(string_save_load_report[0], "indexs.omx: 2 settings out of range reset");
}
