/*
 * Checks the texts that do_sprintf_job writes into global strings from the cue list, dock, grid
 * and audio player tables. Each test sets the tables, calls do_sprintf_job and compares the
 * resulting strings; the first test calls the time formatter directly, because its
 * minutes..seconds form recurs in nearly all the others. The tables and strings are globals, so a
 * text that a call leaves alone keeps its old value, and several tests plant "old" or "kept" to
 * prove that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "channels/cue_fixture.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "ui/display_strings.h"
#include "core/time_format.h"

using DisplayStrings = CueList;

TEST_F(DisplayStrings, TimeFormat) {
    struct Case {
        float t;
        const char* text;
    } cases[] = {{75.5f, "1..15.50"}, {0, "0..0.00"}, {59.999f, "0..60.00"}, {3600, "60..0.00"},
                 {INFINITY, "-"},     {NAN, "-"},     {3.0e9f, "-"},         {-1.0e12f, "-"},
                 // printf's own rounding of the exact value, and its signs
                 {0.125f, "0..0.12"}, {0.375f, "0..0.38"}, {0.005f, "0..0.00"}, {-75.5f, "-1..-15.50"},
                 {-0.001f, "0..-0.00"}, {9.9e8f, "16500000..0.00"}};
    for (auto c : cases) {
        affichage_time_format(c.t);
        EXPECT_STREQ(string_conversion_timeis, c.text) << c.t;
    }
    // cut as snprintf cuts: size - 1 characters and the end
    char small[6];
    // The fill leaves no zero byte in the buffer, so the comparison also proves that the
    // terminator is written: five characters and the end in six bytes.
    std::memset(small, 'x', sizeof small);
    format_duration(small, sizeof small, 75.5f);
    EXPECT_STREQ(small, "1..15");
}

// Speed 64 shows the stored times and 32 doubles them (64 / 32). Speed 127 gives zero times and 0
// gives "-". The total of 7 is the longer delay plus the longer fade, 2 + 5; neither direction
// alone reaches it (2 + 3 and 1 + 5).
TEST_F(DisplayStrings, PresetTimesScaledByTheCueListSpeed) {
    make_memory(20, 0, 2, 3, 1, 5);
    position_onstage = 10;
    position_preset = 20;
    struct Case {
        int speed;
        const char *din, *in, *dout, *out, *total;
    } cases[] = {
        {64, "0..2.00", "0..3.00", "0..1.00", "0..5.00", "0..7.00"},
        {32, "0..4.00", "0..6.00", "0..2.00", "0..10.00", "0..14.00"},
        {127, "0..0.00", "0..0.00", "0..0.00", "0..0.00", "0..0.00"},
        {0, "-", "-", "-", "-", "-"},
    };
    for (auto c : cases) {
        crossfade_speed = c.speed;
        do_sprintf_job();
        EXPECT_STREQ(cross_din, c.din) << c.speed;
        EXPECT_STREQ(cross_in, c.in) << c.speed;
        EXPECT_STREQ(cross_dout, c.dout) << c.speed;
        EXPECT_STREQ(cross_out, c.out) << c.speed;
        EXPECT_STREQ(string_total_time_is, c.total) << c.speed;
        EXPECT_STREQ(str_crossfade_speed_is, std::to_string(c.speed - 64).c_str());
    }
    // Entries 0 and 2 are the two delays. The empty text depends on the stored delay, not the
    // scaled one: at speed 127 above, a stored delay of 2 still shows 0..0.00.
    Times_Memoires[20][0] = Times_Memoires[20][2] = 0;
    crossfade_speed = 64;
    do_sprintf_job();
    EXPECT_STREQ(cross_din, "") << "no delay, no text";
    EXPECT_STREQ(cross_dout, "");
}

TEST_F(DisplayStrings, RemainingTimeOnlyWhileAFadeRuns) {
    make_memory(20, 0, 0, 4, 0, 4);
    put_on_stage(10);
    std::snprintf(string_time_left_is, sizeof string_time_left_is, "old");
    do_sprintf_job();
    EXPECT_STREQ(string_time_left_is, "old");
    do_go_function();
    // Fifty ticks are one second, which leaves 3 s of the 4 s fade.
    ticks(50);
    do_sprintf_job();
    EXPECT_STREQ(string_time_left_is, "0..3.00");
    // The same call starts, pauses and resumes the fade, so the ten ticks that follow take nothing
    // off the remaining time.
    do_go_function(); // pause
    ticks(10);
    do_sprintf_job();
    EXPECT_STREQ(string_time_left_is, "0..3.00");
    set_crossfade_speed(0);
    do_go_function();
    ticks(5);
    do_sprintf_job();
    EXPECT_STREQ(string_time_left_is, "-") << "speed 0: an endless fade, and the texts still refresh";
}

TEST_F(DisplayStrings, MemoryBeforeAndNextMemoriesNeverOverrunTheirBuffer) {
    mem_before_one = 10;
    do_sprintf_job();
    EXPECT_STREQ(string_mem_before_one, "1.0");
    // No memory 55 was made, so the text is a dash instead of 5.5.
    mem_before_one = 55;
    do_sprintf_job();
    EXPECT_STREQ(string_mem_before_one, "-");

    // Each fade-in time is its memory's number divided by ten, so a row's text tells which memory
    // it lists.
    for (int m = 11; m < 200; m++)
        make_memory(m, 0, 0, m / 10.0f, 0, 1);
    position_preset = 10;
    std::memset(string_time_mem8after, 0, sizeof string_time_mem8after);
    nbre_memoires_visualisables_en_preset = 1000000; // from a hostile show file
    do_sprintf_job();
    EXPECT_STREQ(string_time_mem8after[1][1], "0..1.10");
    // Row 1 is memory 11, so the last row shows memory 44 and the requested million rows stop
    // there.
    EXPECT_STREQ(string_time_mem8after[NB_MEMORY_ROWS_AFTER_PRESET][1], "0..4.40");
    nbre_memoires_visualisables_en_preset = 8;

    fresh_cue_list();
    make_memory(30, 0, 0, 7, 0, 7);
    std::snprintf(string_time_mem8after[2][1], TIME_TEXT_SIZE, "kept");
    position_preset = 20;
    do_sprintf_job();
    EXPECT_STREQ(string_time_mem8after[1][1], "0..7.00") << "only existing memories are listed";
    EXPECT_STREQ(string_time_mem8after[2][1], "kept");

    // With 30 in preset, the search has to run up to and including LAST_MEMORY to fill row 1.
    make_memory(LAST_MEMORY, 0, 0, 9, 0, 9);
    position_preset = 30;
    do_sprintf_job();
    EXPECT_STREQ(string_time_mem8after[1][1], "0..9.00") << "the last memory is listed";
    EXPECT_STREQ(string_time_mem8after[2][1], "kept");
    position_preset = LAST_MEMORY;
    std::snprintf(string_time_mem8after[1][1], TIME_TEXT_SIZE, "kept");
    do_sprintf_job();
    EXPECT_STREQ(string_time_mem8after[1][1], "kept") << "nothing follows the last memory";
}

// The eight leading blanks appear only when both delays are zero; a delay on either side replaces
// them. Speeds 64 and 65 both show the stored times, and at 127 the two times shrink in the same
// ratio, 65 to 3.00 and 6.5 to 0.30.
TEST_F(DisplayStrings, DockTimesScaledByTheFaderSpeed) {
    struct Case {
        float din, in, dout, out;
        int speed;
        const char* text;
    } cases[] = {
        {0, 3, 0, 3, 64, "        IN:0..3.00 / OUT:0..3.00 "},
        {1, 3, 0, 3, 64, "0..1.00- IN:0..3.00 / OUT:0..3.00 "},
        {0, 3, 2, 3, 64, "IN:0..3.00 / 0..2.00 -OUT:0..3.00 "},
        {1, 3, 2, 3, 65, "0..1.00- IN:0..3.00 / 0..2.00 -OUT:0..3.00 "},
        {0, 65, 0, 6.5f, 127, "        IN:0..3.00 / OUT:0..0.30 "},
        {0, 3, 0, 3, 32, "        IN:0..6.00 / OUT:0..6.00 "},
        {1, 3, 0, 3, 0, "-- IN:- / OUT:- "},
    };
    for (auto c : cases) {
        dock_used_by_fader_is[3] = 2;
        lfo_speed[3] = c.speed;
        float t[4] = {c.din, c.in, c.dout, c.out};
        for (int i = 0; i < 4; i++)
            time_per_dock[3][2][i] = t[i];
        do_sprintf_job();
        EXPECT_STREQ(string_time_is_in_the_dock[3], c.text) << c.speed;
    }
    // The stored colour index counts from 0 and the text from 1.
    dock_color_selected = 2;
    do_sprintf_job();
    EXPECT_STREQ(string_dock_col_sel, "Col.3");
}

TEST_F(DisplayStrings, GridStepTimes) {
    grid_selected_for_view = 5;
    // Row 0 shows step 1020, so row 10 would be step 1030, beyond the last step.
    grid_step_view = 1020;
    grid_times[5][1020][1] = 2;
    grid_times[5][1020][3] = 75.5f;
    do_sprintf_job();
    EXPECT_STREQ(string_grid_view_timing_global[0], "0..2.00 / 1..15.50");
    EXPECT_STREQ(string_grid_view_timing_global[10], "") << "steps past the grid's end show nothing";
}

TEST_F(DisplayStrings, AudioPlayerTexts) {
    index_nbre_players_visibles = 2;
    audio_rate[0] = 44100;
    // Positions and lengths are in samples: 66150 / 44100 gives 1.5 s.
    position_of_file_in_player[0] = 44100 * 3 / 2;
    length_of_file_in_player[0] = 44100 * 10;
    show_player_niveauson[0] = 0.5f;
    show_pitch_value[0] = 1.0f;
    show_pan_value[0] = -0.25f;
    audio_rate[1] = 0; // no rate: no seconds, and no division
    position_of_file_in_player[1] = 1000;
    do_sprintf_job();
    EXPECT_STREQ(time_is_for_filePos[0], "Pos: 1.5");
    EXPECT_STREQ(time_is_for_fileTotal[0], "Total: 10.0");
    EXPECT_STREQ(string_niveauson[0], "0.50");
    EXPECT_STREQ(string_pitch[0], "Pitch 1.00");
    EXPECT_STREQ(string_pan[0], "Pan -0.25");
    EXPECT_STREQ(time_is_for_filePos[1], "Pos: 0.0");
    index_nbre_players_visibles = 99; // never past the four players
    do_sprintf_job();
    // These globals outlive the test, so the zero rate and the oversized count are replaced before
    // it ends.
    audio_rate[1] = 44100;
    index_nbre_players_visibles = 2;
}
