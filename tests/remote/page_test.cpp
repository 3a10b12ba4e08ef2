// A page drawn on the device, datagram by datagram: sliders, buttons, text zones, draw zones,
// the whole page with its repetitions, and the picture cache reload.
#include "tests/remote/recorder.h"

#include <climits>

#include "core/tables/channels.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "remote/buttons.h"
#include "core/tables/ui.h"

using namespace remote_test;
using Texts = std::vector<std::string>;

namespace {
const std::string& base = picture_base;

// fader() prepares one fader with dock 0 in use. It also clears the lock and the lfo selection,
// since a locked fader changes the colour that is sent.
struct Page : PageFixture {
    static void fader(int f, int level, int kind, const char* name) {
        Fader[f] = static_cast<unsigned char>(level);
        dock_used_by_fader_is[f] = 0;
        DockTypeIs[f][0] = static_cast<unsigned char>(kind);
        std::snprintf(DockName[f][0], DOCK_NAME_SIZE, "%s", name);
        is_dock_for_lfo_selected[f][0] = 0;
        FaderLocked[f] = 0;
    }
};

// Expected for factor 2 at page position 10 20. Device coordinates are twice the page's, and a
// body is placed by its centre: x is 10 x 2 + 16 = 36, y is 20 x 2 + 128 = 168. The level bar at
// zero height would lie on the bottom edge, 40 + 256 = 296. Level 254 of 255 is 99.6 percent, sent
// as 99.
const Texts vertical_fader_slider = {
    "model slider1 image " + base + "/slider.jpg",
    "model slider1 scale " + one_decimal(0.25) + " 2 0",
    "model slider1 position 36 168 0",
    "model level1 xyz 20 296 0 52 296 0",
    "model level1 width 100",
    "model level1 color 0.9 0.5 0.0",
    "model t1 text 3",
    "model t1 position 10 35 0",
    "model t1 font HelveticaNeue-Bold",
    "model t1 fontsize 20",
    "model tlev1 text 99",
    "model tlev1 position 40 40 0",
    "model tlev1 font AppleGothic",
    "model tlev1 fontsize 12",
    "model tdes1 text Wash",
    "model tdes1 position 15 296 0",
    "model tdes1 rotate -90 0 0 1",
    "model tdes1 font HelveticaNeue-Bold",
    "model tdes1 fontsize 15",
};

// The same slider lying down: turned, its body and bar moved, then its texts moved right of its end.
Texts horizontal(Texts t) {
    // These three texts are replaced before the insert below, which moves everything from index 1
    // up by one. The half sizes swap when the slider lies down: 20 + 128 = 148 and 40 + 16 = 56.
    t[1] = "model slider1 scale 2 " + one_decimal(0.25) + " 0";
    t[2] = "model slider1 position 148 56 0";
    t[3] = "model level1 xyz 20 40 0 20 72 0";
    t.insert(t.begin() + 1, "model slider1 rotate 0 90 0");
    // The upright positions are still sent first, and these four follow as corrections, so the
    // order matters: the device has to end with the later ones. A lying slider takes 24 datagrams
    // against 19.
    for (const char* moved : {"model t1 position 286 50 0", "model tlev1 position 286 70 0", "model tdes1 rotate 0 0 0 1",
                              "model tdes1 position 20 40 0"})
        t.push_back(moved);
    return t;
}
} // namespace

TEST_F(Page, FaderLevelSliders) {
    // Fader index 2 is drawn by target 3, because targets count from 1.
    fader(2, 254, DOCK_CHANNELS, "Wash");
    ratio_Remoxa_slider[0][1] = 2;
    Remoxa_orientation_slider[0][1] = false;
    To_Remoxa_DrawSlider(1, 10, 20, 1, 3);
    EXPECT_EQ(sent(), vertical_fader_slider);
    Remoxa_orientation_slider[0][1] = true;
    To_Remoxa_DrawSlider(1, 10, 20, 1, 3);
    EXPECT_EQ(sent(), horizontal(vertical_fader_slider));

    dmx_view = 1; // both units show the same fader
    Remoxa_orientation_slider[0][1] = false;
    To_Remoxa_DrawSlider(1, 10, 20, 1, 3);
    EXPECT_EQ(sent()[10], "model tlev1 text 254");

    FaderLocked[2] = 1; // dark green whatever the dock holds
    DockTypeIs[2][0] = DOCK_CHASER;
    To_Remoxa_DrawSlider(1, 10, 20, 1, 3);
    EXPECT_EQ(sent()[5], "model level1 color 0.0 0.4 0.2");
}

TEST_F(Page, SliderKindsAndTargets) {
    // Factor 1 on slot 4 of page 0. The slot number appears in every model name, which keeps it
    // apart from the targets in the table below.
    ratio_Remoxa_slider[0][4] = 1;
    // The first three datagrams are the body, so a refused kind or target gives a count of exactly
    // 3. A full slider without a description has 14: body 3, level 3, label 4 and value 4.
    struct Case {
        int kind, target;
        std::vector<std::pair<size_t, std::string>> expected; // datagram index, text
        size_t count;
    } cases[] = {
        {2, 5, {{5, "model level4 color 0.9 0.5 0.0"}, {6, "model t4 text S.5"}, {9, "model t4 fontsize 16"},
                {10, "model tlev4 text 0"}}, 14},
        {3, 1, {{5, "model t4 text Pst"}, {6, "model t4 position 0 -5 0"}, {9, "model tlev4 position 10 0 0"}}, 12},
        {3, 7, {{5, "model t4 position 0 -5 0"}}, 11}, // no label for another target
        {4, 0, {{5, "model level4 color 0.7 0.0 0.0"}, {6, "model t4 text GM"}, {7, "model t4 position -10 -5 0"}}, 13},
        {6, 2, {{6, "model t4 text MoV4"}, {10, "model tlev4 text 77"}}, 14}, // the slot, not the parameter
        {8, 6, {{5, "model level4 color 0.0 1.0 0.9"}, {6, "model t4 text D6"}, {10, "model tlev4 text 63"}}, 14},
        {11, 0, {{6, "model t4 text D4"}}, 14},
        {1, 49, {}, 3},  // fader out of range: only the body
        {6, 17, {}, 3},  // mover parameter out of range
        {7, 0, {}, 3},   // draw preset out of range
        {13, 1, {}, 3},  // no such kind
    };
    // The stored 64 is sent as 0, so the lfo speed is shown relative to 64. Target 5 reads index
    // 4.
    lfo_speed[4] = 64;
    mover_params[1][0] = 77;
    tracker_16b_edit = false;
    // Target 6 reads index 5, and 0.5 x 127 = 63.5 is sent as 63.
    draw_damper_decay_factor[5] = 0.5f;
    draw_damper_decay_factor[3] = 0.25f;
    draw_preset_selected = 3;
    for (const Case& c : cases) {
        To_Remoxa_DrawSlider(4, 0, 0, c.kind, c.target);
        const Texts texts = sent();
        EXPECT_EQ(texts.size(), c.count) << "kind " << c.kind << " target " << c.target;
        for (const auto& [at, text] : c.expected) {
            // A short list must end the test here, before the next line indexes past its end.
            ASSERT_LT(at, texts.size()) << "kind " << c.kind;
            EXPECT_EQ(texts[at], text) << "kind " << c.kind;
        }
    }
}

TEST_F(Page, Buttons) {
    ratio_Remoxa_button[0][1] = 1;
    // A button without a type gets only its scale and position. At factor 1 the centre lies 16
    // from the corner: 30 x 2 + 16 = 76 and 40 x 2 + 16 = 96.
    To_Remoxa_DrawButton(1, 30, 40, REMOTE_BUTTON_NONE, 0, 0);
    // 0.25 is halfway between 0.2 and 0.3, and C libraries can differ in the digit they print for
    // such a tie, so the expected text comes from a helper and not from a typed number.
    const std::string quarter = one_decimal(0.25);
    EXPECT_EQ(sent(), (Texts{"model button1 scale " + quarter + " " + quarter + " 0", "model button1 position 76 96 0"}));

    // Factor 2 doubles the offset of the centre to 32, which gives 60 + 32 = 92 and 80 + 32 = 112.
    ratio_Remoxa_button[0][2] = 2;
    To_Remoxa_DrawButton(2, 30, 40, REMOTE_BUTTON_SEQUENCE, 1, 0);
    EXPECT_EQ(sent(), (Texts{"model button2 image " + base + "/go_off.jpg", "model tBut2 text GO",
                             "model tBut2 position 74 172 0", "model tBut2 font AppleGothic", "model tBut2 fontsize 20",
                             "model button2 scale 0.5 0.5 0", "model button2 position 92 112 0"}));

    ratio_Remoxa_button[0][3] = 1;
    To_Remoxa_DrawButton(3, 16, 0, REMOTE_BUTTON_MINIFADERS, 16, 12);
    EXPECT_EQ(sent(), (Texts{"model MFnum3 text 12", "model MFnum3 position 38 26 0", "model MFnum3 font HelveticaNeue-Bold",
                             "model MFnum3 fontsize 18", "model button3 image " + base + "/mf_bt_carre_vide.png",
                             "model tBut3 position 32 57 0", "model tBut3 font AppleGothic", "model tBut3 fontsize 10",
                             "model button3 scale " + quarter + " " + quarter + " 0", "model button3 position 48 16 0"}));

    // Banger 5 is stored at index 4. The %s in its name has to reach the device as plain
    // characters.
    std::snprintf(bangers_name[4], BANGER_NAME_SIZE, "%s", "Blackout %s");
    To_Remoxa_DrawButton(3, 0, 0, REMOTE_BUTTON_BANGERS, 0, 5);
    Texts texts = sent();
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0], "model SimB3 text 5");
    EXPECT_EQ(texts[4], "model DescB3 text Blackout %s");
    EXPECT_EQ(texts[8], "model button3 image " + base + "/rond_banger_off.png");
    // The name takes four datagrams, its text, place, font and size, so leaving it out brings 11
    // down to 7.
    To_Remoxa_DrawButton(3, 0, 0, REMOTE_BUTTON_BANGERS, 0, 129); // no such banger: no name
    EXPECT_EQ(sent().size(), 7u);

    draw_mode[5] = 3;
    To_Remoxa_DrawButton(3, 0, 0, REMOTE_BUTTON_DRAW, 4, 6);
    EXPECT_EQ(sent()[0], "model button3 image " + base + "/draw_mode_ghost.jpg");
    // Action 3 stands for preset index 2, which is the selected one here. With index 1 selected
    // further down, the same button falls back to the empty picture.
    draw_preset_selected = 2;
    To_Remoxa_DrawButton(3, 0, 0, REMOTE_BUTTON_DRAW, 5, 3);
    EXPECT_EQ(sent()[0], "model button3 image " + base + "/draw_preset_selected.png");
    draw_preset_selected = 1;
    To_Remoxa_DrawButton(3, 0, 0, REMOTE_BUTTON_DRAW, 5, 3);
    texts = sent();
    EXPECT_EQ(texts[0], "model button3 image " + base + "/draw_preset_vide.png");
    EXPECT_EQ(texts[1], "model TDrawPst3 text 3");
}

TEST_F(Page, DrawMatrixZone) {
    // A 6 x 4 preset in a zone of factor 1: cells 21 wide and 32 high, two pixels left at the right.
    ratio_Remoxa_trackzone[0][1] = 1;
    Remoxa_trackzone_type_is[0][1] = 3;
    // The affectation counts from 1, so 3 draws preset index 2, the one filled in below.
    Remoxa_trackzone_affectation_is[0][1] = 3;
    draw_preset_selected = 0; // another preset is the selected one
    draw_preset_parameters[2][0] = 6;
    draw_preset_parameters[2][1] = 4;
    // All levels are cleared through the reference, so cell 7 is the only one lit and its colour
    // can be told from the others.
    for (float& l : draw_preset_levels[2]) l = 0;
    draw_preset_levels[2][7] = 0.5f;
    draw_preset_channel_routing[2][7] = 42;
    draw_centre_x[2] = 1;
    draw_centre_y[2] = 1;
    To_Remoxa_DrawTrackingZone(1, 0, 0, 0, 0);
    const Texts texts = sent();
    // Title 4, then 24 cells of 7 datagrams each, cursor 3 and frame 4, which makes 179.
    ASSERT_EQ(texts.size(), 4u + 24 * 7 + 3 + 4);
    EXPECT_EQ(texts[0], "model DrawAera1Title text Draw Num 3");
    EXPECT_EQ(texts[3], "model DrawAera1Title fontsize 8");
    EXPECT_EQ(texts[4], "model DrawSelAera1Offstet0 xyz 0 0 -1 0 32 -1 21 32 -1 21 0 -1");
    EXPECT_EQ(texts[5], "model DrawSelAera1Offstet0 render triangle_fan");
    EXPECT_EQ(texts[6], "model DrawSelAera1Offstet0 color 0. 0.0 0.0");
    // Cells run row by row, 6 to a row, so cell 7 is column 1 of row 1. Its first datagram comes
    // after the title and seven whole cells, at index 53.
    const size_t cell7 = 4 + 7 * 7;
    EXPECT_EQ(texts[cell7 + 2], "model DrawSelAera1Offstet7 color 0. 0.5 0.4");
    EXPECT_EQ(texts[cell7 + 3], "model track1NumCh7 text 42");
    // Cell 23 is column 5 of row 3, so its corner is 5 x 21 = 105 and 3 x 32 = 96. It ends at 126,
    // which leaves the two spare pixels of the 128.
    const size_t cell23 = 4 + 23 * 7;
    EXPECT_EQ(texts[cell23], "model DrawSelAera1Offstet23 xyz 105 96 -1 105 128 -1 126 128 -1 126 96 -1");
    EXPECT_EQ(texts[cell23 + 4], "model track1NumCh23 position 106 103 0");
    // The cursor follows the last cell. Centre 1 1 covers column 1 of row 1, so it spans 21 to 42
    // and 32 to 64, at a depth of -0.5 against the cells' -1.
    const size_t cursor = 4 + 24 * 7;
    EXPECT_EQ(texts[cursor], "model DrawAera1Curseur xyz 21 32 -0.5 21 64 -0.5 42 64 -0.5 42 32 -0.5");
    EXPECT_EQ(texts[cursor + 2], "model DrawAera1Curseur color 1.0 0. 0.");
    EXPECT_EQ(texts[cursor + 3], "model trackzoneA1 xyz 0 0 0 128 0 0");
    EXPECT_EQ(texts.back(), "model trackzoneD1 xyz 0 128 0 0 0 0");

    draw_preset_parameters[2][0] = 0; // a damaged grid: the title and the frame only
    To_Remoxa_DrawTrackingZone(1, 0, 0, 0, 0);
    EXPECT_EQ(sent().size(), 8u);
}

TEST_F(Page, MemoryZones) {
    for (int m = 0; m < NB_MEMORIES; m++) MemoiresExistantes[m] = false;
    position_preset = 20;
    // A stale value, so the 0 expected afterwards shows that the search writes its result even
    // when it finds no memory.
    mem_after_one = 55;
    ratio_Remoxa_string[0][1] = 1;
    To_Remoxa_DrawString(1, 0, 0, 2, 4); // no memory after the preset: nothing at all
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(mem_after_one, 0);

    // Memory 35 is the first one existing after preset 20. It is written as 3.5, the last digit
    // behind the point.
    MemoiresExistantes[35] = true;
    Links_Memoires[35] = true;
    std::snprintf(descriptif_memoires[35], MEMORY_TEXT_SIZE, "%s", "Sunrise");
    To_Remoxa_DrawString(1, 10, 10, 2, 4);
    const Texts texts = sent();
    EXPECT_EQ(mem_after_one, 35);
    // Five datagrams for the number, three for the autogo picture because the memory is linked,
    // and four for the description.
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0], "model Str1 text 3.5");
    EXPECT_EQ(texts[1], "model Str1 position 20 32 0");
    EXPECT_EQ(texts[4], "model Str1 color 1.0 1.0 1.0");
    EXPECT_EQ(texts[5], "model Autogo1 image " + base + "/autogo_view.jpg");
    EXPECT_EQ(texts[6], "model Autogo1 position 80 25 0");
    EXPECT_EQ(texts[8], "model StrDesc1 text Sunrise");
    EXPECT_EQ(texts[9], "model StrDesc1 position 20 44 0");
    Links_Memoires[35] = false;

    // Copied through "%s", so both percent signs are stored as they stand. The device must receive
    // them unchanged, which would fail if the status line were used as a format anywhere on the
    // way.
    std::snprintf(string_Last_Order, STATUS_LINE_SIZE, "%s", "50%% done %s");
    To_Remoxa_DrawString(1, 0, 0, 1, 4);
    EXPECT_EQ(sent(), (Texts{"model Str1 text -50%% done %s", "model Str1 position 0 12 0", "model Str1 font AppleGothic",
                             "model Str1 fontsize 12"}));
}

TEST_F(Page, WholePageAndItsRepetitions) {
    do_refresh_Remoxa(0); // an empty page: the mode and the orientation, nothing else
    EXPECT_EQ(sent(), (Texts{"opengl 1", "orientation 0"}));
    EXPECT_TRUE(finished_to_send_orders_to_Remoxa);
    EXPECT_FALSE(index_refresh_valeurs_continous);

    Remoxa_preset_orientation[0] = 2;
    Remoxa_nbre_de_boutons[0] = 2;
    Remoxa_pos_bouton[0][1][0] = 30;
    Remoxa_pos_bouton[0][1][1] = 40;
    ratio_Remoxa_button[0][1] = 1;
    // Button 1 is given no type and sends two datagrams, while this one sends seven. The test sets
    // no factor for button 2: the expected scale 0.5 and position 32 32 are those of factor 2, so
    // they rest on the value the slot starts with.
    Remoxa_affectation_bouton_type_is[0][2] = REMOTE_BUTTON_SEQUENCE;
    Remoxa_affectation_bouton_action_is[0][2] = 1; // GO
    nbre_d_envois_de_l_info = 3;
    index_go = false;
    index_pause = false;
    // Raised here so that the check after the call shows do_refresh_Remoxa lowering it.
    index_false_shift = true;
    do_refresh_Remoxa(0);
    EXPECT_FALSE(index_false_shift);
    const Texts texts = sent();
    const std::string quarter = one_decimal(0.25);
    const Texts once = {"opengl 1",
                        "orientation 2",
                        "model button1 scale " + quarter + " " + quarter + " 0",
                        "model button1 position 76 96 0",
                        "model button2 image " + base + "/go_off.jpg",
                        "model tBut2 text GO",
                        "model tBut2 position 14 92 0",
                        "model tBut2 font AppleGothic",
                        "model tBut2 fontsize 20",
                        "model button2 scale 0.5 0.5 0",
                        "model button2 position 32 32 0"};
    // One pass is 11 datagrams, so three passes and the two of the refresh make 35. The passes
    // must follow each other whole: a text repeated three times in a row would fail the slices
    // compared below.
    ASSERT_EQ(texts.size(), 3 * once.size() + 2);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(Texts(texts.begin() + i * once.size(), texts.begin() + (i + 1) * once.size()), once) << i;
    // then the forced refresh, once: the GO picture in its state and its text colour
    EXPECT_EQ(texts[3 * once.size()], "model button2 image " + base + "/go_off.jpg");
    EXPECT_EQ(texts[3 * once.size() + 1], "model tBut2 color 1.0 1.0 1.0");

    nbre_d_envois_de_l_info = 0; // no repetition: only the refresh
    do_refresh_Remoxa(0);
    EXPECT_EQ(sent().size(), 2u);
    // Put back to a single send, because the value is shared and 0 would silence the page itself
    // in later draws.
    nbre_d_envois_de_l_info = 1;
}

TEST_F(Page, PictureReload) {
    reset_and_recall_Remoxa_images();
    const Texts texts = sent();
    // Two clearing commands come first, so picture n stands at index n + 2. Picture 84 is at 86,
    // the slider picture follows at 87, and two mode commands end the list of 90.
    ASSERT_EQ(texts.size(), 2u + REMOTE_CACHED_PICTURES + 1 + 2);
    EXPECT_EQ(texts[0], "clearmodels");
    EXPECT_EQ(texts[1], "clearimagecache");
    EXPECT_EQ(texts[2], "model button0 image " + base + "/lfo_up_off.jpg");
    EXPECT_EQ(texts[2 + 58], "model button58 image " + base + "/go_on.jpg");
    EXPECT_EQ(texts[2 + 61], "model button61 image " + base + "/go_on.jpg");
    EXPECT_EQ(texts[2 + 84], "model button84 image " + base + "/draw_preset_vide.png");
    EXPECT_EQ(texts[87], "model slider0d image " + base + "/slider.jpg");
    EXPECT_EQ(texts[88], "opengl 1");
    EXPECT_EQ(texts[89], "opengl 1");

    enable_Remoxa = 0; // disabled: nothing, no report
    reset_and_recall_Remoxa_images();
    EXPECT_TRUE(sent().empty());
}

TEST_F(Page, DamagedGeometryFromAShowStaysInRange) {
    // Factors and positions no builder makes, as a damaged show file can hold them: the page is
    // still sent, with no product overflowing.
    Remoxa_nbre_de_sliders[0] = 1;
    Remoxa_affectation_slider_type_is[0][1] = 1;
    Remoxa_affectation_slider_value_is[0][1] = 1;
    // The largest int as a factor would overflow in the first multiplication. The position checked
    // below matches a factor of 64, so it is limited before it is used.
    ratio_Remoxa_slider[0][1] = INT_MAX;
    Remoxa_pos_slider[0][1][0] = INT_MIN;
    Remoxa_pos_slider[0][1][1] = INT_MAX;
    Remoxa_nbre_de_boutons[0] = 1;
    ratio_Remoxa_button[0][1] = INT_MIN;
    Remoxa_pos_bouton[0][1][0] = INT_MAX;
    Remoxa_nbre_de_tracking_zone[0] = 2;
    for (int z = 1; z <= 2; z++) {
        Remoxa_trackzone_type_is[0][z] = z;
        ratio_Remoxa_trackzone[0][z] = INT_MAX;
        Remoxa_pos_trackzone[0][z][1] = INT_MIN;
        pos_Remoxa_tracker[0][z][0] = INT_MAX;
    }
    // A grid of 25 x 20 has 500 cells, which is where the lower bound for the datagram count comes
    // from.
    draw_preset_parameters[0][0] = 25;
    draw_preset_parameters[0][1] = 20;
    do_refresh_Remoxa(0);
    const Texts texts = sent();
    EXPECT_GT(texts.size(), 500u);
    // The mode and orientation come first, then the slider's picture and scale, so its position is
    // at index 4. -199488 is -200000 + 512 and 204096 is 200000 + 4096: the extreme positions
    // count as 200000 device units either way.
    EXPECT_EQ(texts[4], "model slider1 position -199488 204096 0"); // factor 64: 16 x 64 / 2, 128 x 64 / 2
    // The continuous refresh reads the same damaged zones by its own path, including the tracker
    // position of INT_MAX, so it is run separately from the full page.
    refresh_continuously_Remoxa_trackerzones();
    EXPECT_FALSE(sent().empty());
}
