/*
 * Checks the global tables of the audio and video tracking parts: their sizes in bytes, their
 * start values, what the resets put back, how a mode's settings and the decay are applied, and
 * which level the tracker output writes per channel. There is no fixture, so the tests share these
 * globals directly. A typical test dirties a few entries, calls one function and compares the
 * result with written-out numbers. Several tests then put start values back by hand, because the
 * start value test passes only while nothing has left them changed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/tables/faders.h"
#include "media/audio.h"
#include "media/video.h"

namespace {
// One size check: the size measured with sizeof, possibly the sum of two tables, against the fixed
// byte count it has to keep.
struct StoredSize {
    const char* table;
    size_t size, bytes;
};
} // namespace

TEST(MediaTables, ShowFileSizes) {
    // The counts follow from the dimensions: 6 presets x 12 regions x 512 channels of one byte
    // give 36864, and 6 x 12 x 4 ints of 4 bytes give 1152. Changing a dimension or an element
    // type breaks the match.
    const StoredSize cases[] = {
        {"tracking_contents", sizeof(tracking_contents), 36864},
        {"tracking_coordonates", sizeof(tracking_coordonates), 1152},
        {"tracking_spaces_on_off", sizeof(tracking_spaces_on_off), 72},
        {"camera_modes_and_settings", sizeof(camera_modes_and_settings), 512},
        {"audio autoload and autopause", sizeof(audio_autoload) + sizeof(audio_autopause), 8},
        {"player_has_file_coming_from_pos", sizeof(player_has_file_coming_from_pos), 16},
        {"player_position_on_save", sizeof(player_position_on_save), 16},
        {"buffer_tracker", sizeof(buffer_tracker), 514 * 4},
    };
    for (const auto& c : cases) EXPECT_EQ(c.size, c.bytes) << c.table;
}

TEST(MediaTables, StartValues) {
    for (int p = 0; p < NB_AUDIO_PLAYERS; p++) {
        EXPECT_EQ(player_niveauson[p], 127) << p;
        EXPECT_EQ(player_pan[p], 64) << p;
        EXPECT_EQ(player_pitch[p], 64) << p;
        EXPECT_EQ(audio_rate[p], 44100) << p;
    }
    EXPECT_STREQ(audio_folder, "demo");
    EXPECT_EQ(index_preloaded_sounds, 1);
    EXPECT_EQ(index_nbre_players_visibles, 2);
    const int sizes[4] = {320, 240, 640, 480};
    for (int i = 0; i < 4; i++) EXPECT_EQ(camera_size_array[i], sizes[i]) << i;
    EXPECT_EQ(video_size_x, 320);
    EXPECT_EQ(video_size_y, 200);
    EXPECT_EQ(flip_image, 1);
    EXPECT_EQ(threshold_on, 1);
    EXPECT_EQ(threshold_level, 65);
    EXPECT_EQ(div_facteur, 1);
    EXPECT_EQ(index_decay_tracker, 10);
    EXPECT_FLOAT_EQ(tracker_decay_constant, 1.0f);
    EXPECT_FLOAT_EQ(tracker_dt, 1.0f);
    // Regions start at their default places.
    EXPECT_EQ(tracking_coordonates[5][11][0], 25 + 40 * 5);
    // Region 11 is the last of the second row of six: column 11 - 6 = 5 gives x = 225, and that
    // row lies at y = 150.
    EXPECT_EQ(tracking_coordonates[5][11][1], 150);
    EXPECT_EQ(tracking_coordonates[0][0][2], 25);
}

TEST(MediaVideo, DefaultRegions) {
    // The four corners of a grid of two rows of six: x = 25 + 40 * (region % 6) and y = 100 + 50 *
    // (region / 6), so region 6 is back at x = 25, one row down.
    struct { int region, x, y; } cases[] = {{0, 25, 100}, {5, 225, 100}, {6, 25, 150}, {11, 225, 150}};
    for (auto c : cases) {
        // Values unlike the defaults go in first, so the checks pass only if the call really
        // rewrites the positions and clears the channels, up to the last one, 511.
        tracking_coordonates[2][c.region][0] = 999;
        tracking_coordonates[2][c.region][3] = 1;
        tracking_contents[2][c.region][1] = true;
        tracking_contents[2][c.region][511] = true;
    }
    set_to_default_this_tracker(2);
    for (auto c : cases) {
        EXPECT_EQ(tracking_coordonates[2][c.region][0], c.x) << c.region;
        EXPECT_EQ(tracking_coordonates[2][c.region][1], c.y) << c.region;
        EXPECT_EQ(tracking_coordonates[2][c.region][2], 25) << c.region;
        EXPECT_EQ(tracking_coordonates[2][c.region][3], 25) << c.region;
        EXPECT_FALSE(tracking_contents[2][c.region][1]) << c.region;
        EXPECT_FALSE(tracking_contents[2][c.region][511]) << c.region;
    }
    // The bounds are tried one past the last preset, one past the last region, and below zero.
    set_to_default_my_roi(6, 0); // no such preset or region: nothing
    set_to_default_my_roi(0, 12);
    set_to_default_my_roi(-1, 0);
}

TEST(MediaVideo, ResetOfTheVideoPart) {
    ocv_calcul_mode = 0;
    tracking_dock_selected = 4;
    tracker_clearmode = true;
    // The dirtied entries are in preset 3 while preset 4 is selected, so the reset has to cover
    // more than the selected preset.
    tracker_level[3][7] = 200;
    tracking_spaces_on_off[3][7] = true;
    tracking_coordonates[3][7][0] = 5;
    reset_video_tracking_tables();
    EXPECT_EQ(ocv_calcul_mode, 1);
    EXPECT_EQ(tracking_dock_selected, 0);
    EXPECT_FALSE(tracker_clearmode);
    EXPECT_EQ(tracker_level[3][7], 0);
    EXPECT_FALSE(tracking_spaces_on_off[3][7]);
    // Region 7 is column 1 of the second row, hence 25 + 40 * 1 = 65.
    EXPECT_EQ(tracking_coordonates[3][7][0], 25 + 40);
}

TEST(MediaVideo, SettingsOfTheCurrentMode) {
    int* row = camera_modes_and_settings[2];
    // Columns 0 to 2 feed threshold_level, erode_level and div_facteur; columns 8 to 10 feed the
    // three switches. Each number differs from the start value, even the 0 for threshold_on, so a
    // column that is not copied shows up.
    row[0] = 120; row[1] = 3; row[2] = 7; row[8] = 0; row[9] = 1; row[10] = 1;
    ocv_calcul_mode = 2;
    refresh_ocv_settings();
    EXPECT_EQ(threshold_level, 120);
    EXPECT_EQ(erode_level, 3);
    EXPECT_EQ(div_facteur, 7);
    EXPECT_EQ(threshold_on, 0);
    EXPECT_EQ(erode_mode, 1);
    EXPECT_EQ(blur_on, 1);
    ocv_calcul_mode = 40; // a mode outside the table leaves the settings alone
    refresh_ocv_settings();
    EXPECT_EQ(threshold_level, 120);

    // The decay is held to 0..127 and the constant is the kept value over 127: -4 becomes 0 and
    // gives 0, 300 becomes 127 and gives 1.
    struct { int decay, kept; float constant; } cases[] = {{10, 10, 10 / 127.0f}, {-4, 0, 0}, {300, 127, 1}};
    for (auto c : cases) {
        index_decay_tracker = c.decay;
        refresh_decay();
        EXPECT_EQ(index_decay_tracker, c.kept) << c.decay;
        EXPECT_FLOAT_EQ(tracker_decay_constant, c.constant) << c.decay;
    }
    // Back to the start values.
    for (int& v : camera_modes_and_settings[2]) v = 0;
    ocv_calcul_mode = 1;
    threshold_level = 65; erode_level = 0; div_facteur = 1; threshold_on = 1; erode_mode = 0; blur_on = 0;
    index_decay_tracker = 10;
    // Written directly because refresh_decay would give 10 / 127, about 0.079, while the start
    // state pairs a decay of 10 with a constant of 1.
    tracker_decay_constant = 1.0f;
}

TEST(MediaAudio, ResetOfTheAudioPart) {
    std::strcpy(audio_folder, "tour");
    audio_autoload[3] = audio_autopause[0] = true;
    player_has_file_coming_from_pos[1] = 5;
    player_position_on_save[2] = 44100;
    audiofile_cue_in_out_pos[5][1] = 1000;
    reset_audio_tables();
    EXPECT_STREQ(audio_folder, "demo");
    EXPECT_FALSE(audio_autoload[3]);
    EXPECT_FALSE(audio_autopause[0]);
    EXPECT_EQ(player_has_file_coming_from_pos[1], 0);
    EXPECT_EQ(player_position_on_save[2], 0);
    EXPECT_EQ(audiofile_cue_in_out_pos[5][1], 1000); // cue points belong to the folder, not the show
    // The reset keeps cue points, so this one has to be cleared by hand.
    audiofile_cue_in_out_pos[5][1] = 0;

    // Set after the table reset above, so only reset_audio_indexs_to_dock can account for the
    // values checked below.
    index_affect_audio_to_dock = true;
    player_to_affect_to_dock = 2;
    audio_type_for_dock_affectation_is = 1;
    reset_audio_indexs_to_dock();
    EXPECT_FALSE(index_affect_audio_to_dock);
    EXPECT_EQ(player_to_affect_to_dock, 999);
    EXPECT_EQ(audio_type_for_dock_affectation_is, 999);
}

// Regions holding channels at both ends of the blocks their rows are read by, a few or many,
// some off, overlapping: every channel as the regions in order give it, the others kept.
TEST(MediaVideo, TrackerOutputOverEveryBlock) {
    unsigned seed = 7;
    // A small generator with a fixed seed, so every run builds the same pattern. The shift drops
    // the low bits, which repeat quickly in a generator of this kind.
    auto next = [&seed](int n) { seed = seed * 1103515245u + 12345u; return (int)((seed >> 8) % (unsigned)n); };
    tracking_dock_selected = 3;
    const int edges[] = {0, 1, 63, 64, 65, 127, 128, 255, 256, 447, 448, 510, 511};
    for (int r = 0; r < NB_TRACKING_REGIONS; r++) {
        // Regions 1, 5 and 9 are off. The levels step by 20 from 10, so no two regions share one
        // and a wrong winner cannot go unnoticed.
        tracking_spaces_on_off[3][r] = r % 4 != 1;
        tracker_level[3][r] = 10 + 20 * r;
        // The first four regions hold two edge channels each. Region 1 (off) and region 2 (on)
        // both get channel 448, which must therefore take region 2's level, 50. Later regions are
        // filled at random, about one channel in 3 * r.
        if (r < 4) tracking_contents[3][r][edges[(r * 5) % 13]] = tracking_contents[3][r][edges[(r * 7 + 3) % 13]] = true;
        else
            for (int c = 0; c < TRACKING_CHANNELS; c++) tracking_contents[3][r][c] = next(r * 3) == 0;
    }
    int expected[NB_CHANNEL_ROWS];
    // Starting levels from 1000 up are distinct and above any region level, so a channel written
    // by mistake, or moved, is seen.
    for (int c = 0; c < NB_CHANNEL_ROWS; c++) expected[c] = buffer_tracker[c] = 1000 + c;
    // The plain reference: regions in ascending order, each enabled one overwriting the earlier
    // ones, so the last holder wins.
    for (int r = 0; r < NB_TRACKING_REGIONS; r++)
        for (int c = 0; c < TRACKING_CHANNELS; c++)
            if (tracking_spaces_on_off[3][r] && tracking_contents[3][r][c]) expected[c] = tracker_level[3][r];
    ventilation_video_trackers();
    for (int c = 0; c < NB_CHANNEL_ROWS; c++) ASSERT_EQ(buffer_tracker[c], expected[c]) << "channel " << c;
    tracking_dock_selected = 0;
    reset_video_tracking_tables();
    for (auto& p : tracking_contents) for (auto& r : p) for (bool& b : r) b = false;
    for (int& v : buffer_tracker) v = 0;
}

TEST(MediaVideo, TrackerOutput) {
    // The output call leaves unheld channels as they were, so levels from an earlier test would
    // otherwise remain.
    for (int& v : buffer_tracker) v = 0;
    tracking_dock_selected = 1;
    tracking_spaces_on_off[1][2] = tracking_spaces_on_off[1][9] = true;
    tracking_contents[1][2][10] = tracking_contents[1][9][10] = true; // two regions on channel 10
    tracking_contents[1][2][11] = true;
    tracking_contents[1][4][12] = true;                                // region 4 is off
    tracker_level[1][2] = 200;
    tracker_level[1][9] = 50;
    tracker_level[1][4] = 90;
    buffer_tracker[12] = 17;
    ventilation_video_trackers();
    EXPECT_EQ(buffer_tracker[10], 50); // the highest-numbered region wins, not the highest level
    EXPECT_EQ(buffer_tracker[11], 200);
    EXPECT_EQ(buffer_tracker[12], 17); // held by no enabled region: keeps its level

    tracking_dock_selected = 6; // no such preset: nothing written
    // If preset 1 were still read, channel 11 would drop from 200 to 1.
    tracker_level[1][2] = 1;
    ventilation_video_trackers();
    EXPECT_EQ(buffer_tracker[11], 200);
    tracking_dock_selected = 0;
    reset_video_tracking_tables();
    // Channel assignments are cleared by hand here, without counting on the reset above for them.
    for (auto& p : tracking_contents) for (auto& r : p) for (bool& b : r) b = false;
}
