// The channels section with plot and macro lines, the trichromy and the video tracking sections.
#include "tests/storage/pdf/pdf_fixture.h"

#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"
#include "core/tables/plan.h"

namespace {
using lines = std::vector<std::string>;

TEST_F(PdfShow, PatchedChannelsCarryTheirPlotSymbolsAndMacros) {
    specify_who_to_save_PDF[2] = true;
    // With the whole patch cleared, only channels 9 and 10, patched next, can appear in the
    // section.
    for (int d = 1; d <= 512; d++)
        Patch[d] = 0;
    Patch[20] = 9;
    Patch[21] = 10;
    std::strcpy(descriptif_projecteurs[9], "face jardin");
    std::memset(symbol_note, 0, sizeof symbol_note);
    std::memset(gelat, 0, sizeof gelat);
    // Symbols count from 1 within a layer: layer 1 holds symbols 1 and 2, layer 3 holds symbol 1,
    // and the other two layers are empty.
    const int counts[NB_PLOT_LAYERS] = {2, 0, 1, 0};
    std::memcpy(nbre_symbols_on_plot, counts, sizeof counts);
    // This symbol carries channel 0, so it must add nothing under channel 9 although it lies
    // within the layer's count.
    symbol_channel_is[0][1] = 0;
    symbol_channel_is[2][1] = 9; // layer 3 first in the table, printed after layer 1
    symbol_type[2][1] = 999;     // an empty slot still carrying the channel: no name
    symbol_channel_is[0][2] = 9;
    symbol_type[0][2] = 0;
    std::strcpy(symbol_nickname[0], "PC 1kw");
    // Each gel slot pairs a number with a family: family 0 prints as Lee and 1 as Rosco. The
    // middle slot stays 0 and is skipped, so 106 and 27 print side by side.
    gelat[0][2][0] = 106;
    gelat_family[0][2][0] = 0;
    gelat[0][2][2] = 27;
    gelat_family[0][2][2] = 1;
    std::strcpy(symbol_note[0][2][2], "contre");
    std::memset(channel_macro_reaction, 0, sizeof channel_macro_reaction);
    // A macro prints its trigger, the trigger's value, the action, the action's value and its
    // state. Here trigger 1 gives ">=" with 128, and action 1 gives "Bang Banger" with 5.
    channel_macro_reaction[9][0] = 1;
    channel_macro_val[9][0][0] = 128;
    channel_macro_action[9][0] = 1;
    channel_macro_val[9][0][1] = 5;
    macro_channel_on[9][0] = true;
    channel_macro_reaction[9][3] = 0; // no trigger: nothing, whatever the action
    channel_macro_action[9][3] = 4;
    channel_macro_reaction[10][1] = 8;
    channel_macro_action[10][1] = 99; // outside the list
    macro_channel_on[10][1] = false;
    print();
    // The text of two spaces is the nameless symbol of layer 3. It comes after the name, gels and
    // note of layer 1's symbol and before the macros.
    EXPECT_EQ(texts_after("Channels: Plot + List "),
              (lines{"Ch.9 : face jardin\n", "PC 1kw  Lee 106 Rosco 27 \n", "Note 3:  contre", "  \n",
                     "Macro 1: >= / 128 / Bang Banger / 5 / ON\n", "Ch.10 : \n",
                     "Macro 2: Follow Inv. / 0 / - / 0 / Off\n", "page 1"}));
    EXPECT_FLOAT_EQ(rec.find_text("Note 3:  contre")->x, 130);
}

TEST_F(PdfShow, TrichromyPresetsListTheirColourAndFourRoles) {
    specify_who_to_save_PDF[9] = true;
    // Presets without channels are left out, so clearing the table leaves just the two presets
    // filled below.
    std::memset(dock_color_channels, 0, sizeof dock_color_channels);
    dock_color_type[1] = 1;
    const int colour[4] = {10, 20, 30, 40};
    std::memcpy(picker_trichro[1], colour, sizeof colour);
    // Fourteen channels are one more than a line takes: 13 stay beside "RED: " and the last goes
    // to a second line.
    for (int c = 1; c <= 14; c++)
        dock_color_channels[1][0][c] = 1;
    dock_color_type[4] = 0;
    std::memcpy(picker_trichro[4], colour, sizeof colour);
    // A single channel in the fourth role is enough for the preset to print. In trichromy mode the
    // colour line drops Y, though the picker holds 40, but the yellow role is still listed.
    dock_color_channels[4][3][512] = 1;
    print();
    EXPECT_EQ(
        texts_after("Trichromy"),
        (lines{"Color Preset 2 in Quadrichromy Mode", "Actual Color is: R=10 G=20 B=30 Y=40",
               "RED: 1   - 2   - 3   - 4   - 5   - 6   - 7   - 8   - 9   - 10   - 11   - 12   - 13   - ",
               "14   - ", "GREEN: ", "BLUE: ", "YELLOW: ", "Color Preset 5 in Trichromy Mode",
               "Actual Color is: R=10 G=20 B=30", "RED: ", "GREEN: ", "BLUE: ", "YELLOW: 512   - ",
               "page 1"}));
}

TEST_F(PdfShow, VideoTrackingListsSettingsAndTheRegionsThatDriveChannels) {
    specify_who_to_save_PDF[10] = true;
    std::memset(tracking_contents, 0, sizeof tracking_contents);
    video_size_x = 320;
    video_size_y = 240;
    fps_video_rate = 30;
    flip_image = 1;
    threshold_on = 1;
    threshold_level = 65;
    erode_mode = 0;
    blur_on = 0;
    ocv_calcul_mode = 0;
    div_facteur = 2;
    index_decay_tracker = 10;
    // The indexes are preset, region and channel. The region prints from 1, as "Roi 3", while the
    // preset keeps its index, as "Video Preset 0:". Regions that drive no channel are skipped.
    tracking_contents[0][2][5] = tracking_contents[0][2][511] = true;
    const int box[4] = {1, 2, 3, 4};
    std::memcpy(tracking_coordonates[0][2], box, sizeof box);
    print();
    const lines after = texts_after("Tracking Video");
    ASSERT_GE(after.size(), 9u);
    // The comparison ends at the heading of preset 1, which prints even though that preset drives
    // nothing.
    EXPECT_EQ(lines(after.begin(), after.begin() + 9),
              (lines{"Settings:", "Camera Video Size: 320 x 240      - FPS: 30",
                     "Image mode:Flip ON / Threshold ON : 65 / Erode OFF / Blur OFF / ",
                     "Background suppression: SNAP ON , div factor: 2 ", "Decay position: 10",
                     "Video Preset 0:", "Roi 3 :  X: 1 Y: 2  - Size X: 3 Size Y: 4 ", "Chan: 5   - 511   - ",
                     "Video Preset 1:"}));
    EXPECT_FLOAT_EQ(rec.find_text("Chan: 5   - 511   - ")->x, 120);
}
} // namespace
