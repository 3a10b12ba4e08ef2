/*
 * Checks the remote's global tables directly, with no link open: their sizes in bytes, their
 * values at program start, and what clearing, copying, resizing and resetting do to them. Pages
 * are numbered 0 to 7 in the tables and 1 to 8 in the status line. There is no fixture to put the
 * tables back, so what one test leaves behind is seen by the next in the same process. StartValues
 * therefore has to run before the tests that write to the values it reads.
 */
#include <gtest/gtest.h>

#include "remote/remote.h"
#include "core/status.h"

namespace {
// One row pairs a table's real size with the size expected, and keeps its name for the failure
// message.
struct StoredSize {
    const char* table;
    size_t size, bytes;
};
} // namespace

// Each size is pages x slots x axes x element size. Remoxa_pos_slider is 8 x 48 x 2 x 4 = 3072,
// Remoxa_pos_string has 24 slots and gives 8 x 24 x 2 x 4 = 1536, and Remoxa_orientation_slider
// has one byte a slot, 8 x 48 = 384. Adding a slot or widening an element fails here, because the
// tables would no longer match the sizes of the show's files.
TEST(RemoteTables, ShowFileSizes) {
    const StoredSize cases[] = {
        {"Remoxa_nbre_de_sliders", sizeof(Remoxa_nbre_de_sliders), 32},
        {"Remoxa_pos_slider", sizeof(Remoxa_pos_slider), 3072},
        {"Remoxa_orientation_slider", sizeof(Remoxa_orientation_slider), 384},
        {"Remoxa_affectation_slider_type_is", sizeof(Remoxa_affectation_slider_type_is), 1536},
        {"Remoxa_affectation_slider_value_is", sizeof(Remoxa_affectation_slider_value_is), 1536},
        {"ratio_Remoxa_slider", sizeof(ratio_Remoxa_slider), 1536},
        {"Remoxa_preset_orientation", sizeof(Remoxa_preset_orientation), 32},
        {"Remoxa_nbre_de_boutons", sizeof(Remoxa_nbre_de_boutons), 32},
        {"Remoxa_pos_bouton", sizeof(Remoxa_pos_bouton), 3072},
        {"ratio_Remoxa_button", sizeof(ratio_Remoxa_button), 1536},
        {"Remoxa_affectation_bouton_type_is", sizeof(Remoxa_affectation_bouton_type_is), 1536},
        {"Remoxa_affectation_bouton_action_is", sizeof(Remoxa_affectation_bouton_action_is), 1536},
        {"Remoxa_affectation_bouton_value_is", sizeof(Remoxa_affectation_bouton_value_is), 1536},
        {"Remoxa_nbre_de_strings", sizeof(Remoxa_nbre_de_strings), 32},
        {"Remoxa_pos_string", sizeof(Remoxa_pos_string), 1536},
        {"ratio_Remoxa_string", sizeof(ratio_Remoxa_string), 768},
        {"Remoxa_affectation_string_type_is", sizeof(Remoxa_affectation_string_type_is), 768},
        {"Remoxa_affectation_string_action_is", sizeof(Remoxa_affectation_string_action_is), 768},
        {"Remoxa_affectation_string_value_is", sizeof(Remoxa_affectation_string_value_is), 768},
        {"Remoxa_nbre_de_tracking_zone", sizeof(Remoxa_nbre_de_tracking_zone), 32},
        {"Remoxa_pos_trackzone", sizeof(Remoxa_pos_trackzone), 512},
        {"ratio_Remoxa_trackzone", sizeof(ratio_Remoxa_trackzone), 256},
        {"Remoxa_trackzone_type_is", sizeof(Remoxa_trackzone_type_is), 256},
        {"Remoxa_trackzone_affectation_is", sizeof(Remoxa_trackzone_affectation_is), 256},
        {"pos_Remoxa_tracker", sizeof(pos_Remoxa_tracker), 512},
    };
    for (const auto& c : cases) EXPECT_EQ(c.size, c.bytes) << c.table;
}

TEST(RemoteTables, StartValues) {
    EXPECT_EQ(enable_Remoxa, 0);
    EXPECT_EQ(serveurport_Remoxa, 6661);
    EXPECT_EQ(clientport_Remoxa, 6662);
    EXPECT_EQ(nbre_d_envois_de_l_info, 1);
    EXPECT_EQ(SP_max_points, 5);
    EXPECT_TRUE(client_remoxa_is_closed);
    EXPECT_FALSE(finished_to_send_orders_to_Remoxa);
    EXPECT_EQ(bytesreceivedRemoxa, -1);
    // In the touch tables -999 stands for no position. Index 11 is the last of the twelve points,
    // well past the five of SP_max_points, so the unused points must start out unknown too.
    EXPECT_EQ(SP_touch_point_begin[0][11], -999);
    EXPECT_EQ(SP_touch_point_stationnary[1][0], -999);
    EXPECT_EQ(grid_Remoxa_modulo, 5);
    EXPECT_EQ(previous_draw_preset_selected, -1);
    // No page has the number -1, so this differs from whichever page is current at start.
    EXPECT_EQ(oldRemoxaPageis, -1);
    EXPECT_EQ(ratio_Remoxa_slider[7][47], 2);  // elements start as a cleared page's
    EXPECT_EQ(ratio_Remoxa_button[0][0], 2);
    EXPECT_EQ(ratio_Remoxa_string[3][23], 2);
    // Tracking zones start at size 0, unlike the other elements, which start at 2.
    EXPECT_EQ(ratio_Remoxa_trackzone[3][7], 0);
}

TEST(RemotePages, ClearKeepsOrientationAndAsksForASend) {
    const int page = 6;
    Remoxa_preset_orientation[page] = 2;
    Remoxa_nbre_de_sliders[page] = 47;
    // Slot 0 is filled as well, although elements count from 1, because the clear is checked on it
    // below.
    for (int s = 0; s < REMOTE_SLIDER_SLOTS; s++) {
        Remoxa_affectation_slider_type_is[page][s] = 7;
        ratio_Remoxa_slider[page][s] = 3;
        level_from_touch[page][s] = 90;
    }
    Remoxa_nbre_de_boutons[page] = 3;
    Remoxa_affectation_bouton_type_is[page][3] = 5;
    button_is_touched[page][3] = true;
    Remoxa_nbre_de_strings[page] = 2;
    Remoxa_affectation_string_value_is[page][2] = 9;
    Remoxa_nbre_de_tracking_zone[page] = 1;
    ratio_Remoxa_trackzone[page][1] = 4;
    pos_Remoxa_tracker[page][1][0] = 77;
    // The selection names a slot of the page about to be emptied, so the clear has to drop it.
    Remoxa_select_editing_slider = 4;
    do_send_Remoxa_init_page = false;

    clear_Remoxa_page(page);
    EXPECT_EQ(Remoxa_preset_orientation[page], 2);
    EXPECT_EQ(Remoxa_nbre_de_sliders[page], 0);
    // The first slot, the first one in use and the last one: a loop that starts late or stops
    // early is caught.
    for (int s : {0, 1, 47}) {
        EXPECT_EQ(Remoxa_affectation_slider_type_is[page][s], 0) << s;
        EXPECT_EQ(ratio_Remoxa_slider[page][s], 2) << s;
        EXPECT_EQ(level_from_touch[page][s], 0) << s;
    }
    EXPECT_EQ(Remoxa_nbre_de_boutons[page], 0);
    EXPECT_EQ(Remoxa_affectation_bouton_type_is[page][3], 0);
    EXPECT_TRUE(button_is_touched[page][3]);             // touch state of buttons kept
    EXPECT_EQ(Remoxa_affectation_string_value_is[page][2], 9); // the builder number stays
    EXPECT_EQ(ratio_Remoxa_trackzone[page][1], 0);
    EXPECT_EQ(pos_Remoxa_tracker[page][1][0], 77);        // tracker positions stay
    EXPECT_EQ(Remoxa_select_editing_slider, 0);
    // The flag was lowered before the call, so the clear itself asked for the page to be sent
    // again.
    EXPECT_TRUE(do_send_Remoxa_init_page);
    EXPECT_STREQ(string_Last_Order, "Cleared Remoxa page 7");

    // The status line still names page 7, which shows that a number outside 0 to 7 is turned away
    // before anything is written.
    clear_Remoxa_page(8); // no such page: nothing
    clear_Remoxa_page(-1);
    EXPECT_STREQ(string_Last_Order, "Cleared Remoxa page 7");
}

TEST(RemotePages, CopyCopiesStoredFieldsOnly) {
    Remoxa_preset_orientation[0] = 1;
    Remoxa_nbre_de_sliders[0] = 30;
    Remoxa_nbre_de_tracking_zone[0] = 7;
    Remoxa_pos_slider[0][30][1] = 44;
    Remoxa_affectation_slider_value_is[0][12] = 48;
    Remoxa_affectation_bouton_action_is[0][47] = 20;
    Remoxa_affectation_string_value_is[0][23] = 12;
    Remoxa_trackzone_affectation_is[0][7] = 6;
    // A touch and a tracker position are live state, not part of the page's layout. They are set
    // on the source so that the checks on page 4 can tell whether they were carried over.
    slider_is_touched[0][5] = true;
    pos_Remoxa_tracker[0][2][0] = 100;
    index_remoxa_copyPage = true;
    do_send_Remoxa_init_page = false;

    copy_RemoxaPage(0, 4);
    EXPECT_EQ(Remoxa_preset_orientation[4], 1);
    EXPECT_EQ(Remoxa_nbre_de_sliders[4], 30);
    EXPECT_EQ(Remoxa_nbre_de_tracking_zone[4], 7);
    EXPECT_EQ(Remoxa_pos_slider[4][30][1], 44);
    EXPECT_EQ(Remoxa_affectation_slider_value_is[4][12], 48);
    EXPECT_EQ(Remoxa_affectation_bouton_action_is[4][47], 20);
    EXPECT_EQ(Remoxa_affectation_string_value_is[4][23], 12);
    EXPECT_EQ(Remoxa_trackzone_affectation_is[4][7], 6);
    EXPECT_FALSE(slider_is_touched[4][5]);
    EXPECT_EQ(pos_Remoxa_tracker[4][2][0], 0);
    // The copy mode ends with the copy.
    EXPECT_FALSE(index_remoxa_copyPage);
    // Unlike a clear, a copy does not ask for a send.
    EXPECT_FALSE(do_send_Remoxa_init_page);
    EXPECT_STREQ(string_Last_Order, "Copied Remoxa page 1 in page 5");
}

// Orientation 0 is portrait, while 1 and 2 are the two landscapes and share one size. The first
// surface type measures 160 by 240 upright and the second 384 by 512.
TEST(RemotePages, SurfaceSize) {
    struct { int device, orientation, width, height; } cases[] = {
        {0, 0, 160, 240}, {0, 1, 240, 160}, {0, 2, 240, 160},
        {1, 0, 384, 512}, {1, 1, 512, 384}, {1, 2, 512, 384},
    };
    // The size follows the orientation of the current page, so the loop sets that of page 3 and no
    // other.
    RemoxaPageis = 3;
    for (auto c : cases) {
        surface_type = c.device;
        Remoxa_preset_orientation[3] = c.orientation;
        recalculate_RemoxaBuilder_window_size();
        EXPECT_EQ(L_tablier_Remoxa, c.width) << c.device << "/" << c.orientation;
        EXPECT_EQ(H_tablier_Remoxa, c.height) << c.device << "/" << c.orientation;
        EXPECT_EQ(largeurRemoxa, 650);
        // The window's width is fixed; its height is the surface plus 320, for example 512 + 320 =
        // 832.
        EXPECT_EQ(hauteurRemoxa, c.height + 320);
    }
    surface_type = 2; // another device kind changes nothing
    recalculate_RemoxaBuilder_window_size();
    // 512 is the width left by the last case of the loop.
    EXPECT_EQ(L_tablier_Remoxa, 512);
    surface_type = 0;
    RemoxaPageis = 0;
}

TEST(RemotePages, InputReset) {
    check_button_state[47] = before_check_button_state[0] = true;
    // The reset includes the index equal to SP_max_points: with 5, point 5 is cleared and point 6
    // is not.
    SP_touch_point_begin[0][5] = 10;
    SP_touch_point_end[1][0] = 20;
    SP_touch_point_move[0][6] = 30;      // point 6 is past SP_max_points: kept
    // Stationary positions are not part of this reset and keep their value.
    SP_touch_point_stationnary[0][0] = 40;
    init_Remoxa_data();
    EXPECT_FALSE(check_button_state[47]);
    EXPECT_FALSE(before_check_button_state[0]);
    EXPECT_EQ(SP_touch_point_begin[0][5], -999);
    EXPECT_EQ(SP_touch_point_end[1][0], -999);
    EXPECT_EQ(SP_touch_point_move[0][6], 30);
    EXPECT_EQ(SP_touch_point_stationnary[0][0], 40);
    SP_max_points = 400; // a wrong count stays inside the 12 points
    init_Remoxa_data();
    EXPECT_EQ(SP_touch_point_move[0][6], -999);
    SP_max_points = 5;
}

TEST(RemoteTables, Resets) {
    Remoxa_nbre_de_boutons[2] = 10;
    RemoxaPageis = 5;
    surface_type = 1;
    grid_Remoxa_modulo = 40;
    reset_remote_tables();
    EXPECT_EQ(Remoxa_nbre_de_boutons[2], 0);
    // Page contents and interface state have a reset each; this one covers the current page, the
    // surface type and the grid.
    reset_remote_interface_tables();
    EXPECT_EQ(RemoxaPageis, 0);
    EXPECT_EQ(surface_type, 0);
    // This is the landscape size of surface type 0.
    EXPECT_EQ(L_tablier_Remoxa, 240);
    EXPECT_EQ(H_tablier_Remoxa, 160);
    EXPECT_EQ(grid_Remoxa_modulo, 5);

    init_iphone_fonts();
    EXPECT_STREQ(iphone_fonts[0], "AppleGothic");
    EXPECT_STREQ(iphone_fonts[6], "HelveticaNeue-Bold");
    // The entry after the last font name is an empty string.
    EXPECT_STREQ(iphone_fonts[7], "");
}
