// What the remote keeps on disk: its pages in the show folder, held to their slots when read
// back, and its picture folder in user/remoxa_pictures.txt.
#include "tests/storage/storage_fixture.h"

#include "storage/show/show_reset.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"
#include "remote/remote.h"
#include "storage/show/show_folder.h"
#include "storage/settings/settings_files.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_stack.h"
#include "windows/shell/window_table.h"
#include "windows/remote/builder.h"

using RemoteFiles = ProgramFolder;

namespace {
// Overwrites one int of a saved table in place, so a test can load a show whose file holds a value
// the program would not have written. The int is four bytes in the machine's own order: index 1
// covers bytes 4 to 7, so the file needs at least 8 bytes. When it is shorter the assertion leaves
// the file as it was and returns from this helper only; the calling test goes on.
void poke_int(const std::string& path, int index, int value) {
    std::string bytes = ProgramFolder::read_file(path);
    ASSERT_GE(bytes.size(), static_cast<size_t>(4 * (index + 1))) << path;
    std::memcpy(&bytes[4 * index], &value, 4);
    ProgramFolder::write_file(path, bytes);
}
} // namespace

TEST_F(RemoteFiles, LoadedPagesStayInsideTheirSlots) {
    reset_show();
    Remoxa_preset_orientation[3] = 2; // the second landscape comes back as it was
    // These are the highest counts that fit. Elements are numbered from 1, so a table of 48 slots
    // holds 47 sliders, one of 24 holds 23 strings and one of 8 holds 7 zones.
    Remoxa_nbre_de_sliders[1] = 47;
    Remoxa_nbre_de_boutons[1] = 47;
    Remoxa_nbre_de_strings[1] = 23;
    Remoxa_nbre_de_tracking_zone[1] = 7;
    Save_Show();
    // Memory is emptied between saving and loading, so the values checked below can only have come
    // from the files.
    reset_show();
    Load_Show();
    EXPECT_EQ(Remoxa_preset_orientation[3], 2);
    EXPECT_EQ(Remoxa_nbre_de_sliders[1], 47);
    EXPECT_EQ(Remoxa_nbre_de_boutons[1], 47);
    EXPECT_EQ(Remoxa_nbre_de_strings[1], 23);
    EXPECT_EQ(Remoxa_nbre_de_tracking_zone[1], 7);

    // one past each last slot: a walk over slots 1..count would leave the tables
    poke_int(show() + "/remoxa_nbsliders.omx", 1, 48);
    poke_int(show() + "/remoxa_nbbutton.omx", 1, 48);
    poke_int(show() + "/remoxa_nbstrings.omx", 1, 24);
    poke_int(show() + "/remoxa_nbtrckz.omx", 1, 8);
    // Orientations run from 0 to 2, so 3 is the first value that names none.
    poke_int(show() + "/remoxa_or_page.omx", 3, 3);
    // No reset comes before this load: memory still holds the good counts, and the zeros below
    // prove that the load replaced them.
    Load_Show();
    // A count out of range becomes 0, not the nearest good count, so the page shows none of those
    // elements.
    EXPECT_EQ(Remoxa_nbre_de_sliders[1], 0);
    EXPECT_EQ(Remoxa_nbre_de_boutons[1], 0);
    EXPECT_EQ(Remoxa_nbre_de_strings[1], 0);
    EXPECT_EQ(Remoxa_nbre_de_tracking_zone[1], 0);
    EXPECT_EQ(Remoxa_preset_orientation[3], 0);
    EXPECT_TRUE(there_is_an_error_on_save_load);
    reset_show();
}

// After a load the builder's frame, the hit box the pointer meets, holds the editors painted
// under the surface in either orientation: a press on the slider editor's "Dub" reaches 925.
TEST_F(RemoteFiles, AfterALoadTheBuilderFrameHoldsItsEditors) {
    ASSERT_TRUE(gfx::text_load(petitpetitchiffre, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 8,
                               gfx::Rgba::WHITE));
    gfx::use_recorder();
    struct Case {
        int orientation, width, height;
    } cases[] = {{0, 160, 240}, {1, 240, 160}, {2, 240, 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        // The orientation travels through the show folder, so the sizes checked below must be
        // worked out by the load itself and not by an earlier call.
        reset_show();
        Remoxa_preset_orientation[0] = c.orientation;
        Save_Show();
        reset_show();
        Load_Show();
        EXPECT_EQ(L_tablier_Remoxa, c.width);
        EXPECT_EQ(H_tablier_Remoxa, c.height);
        // The editors take 320 pixels under the surface: 240 + 320 = 560 in portrait, 160 + 320 =
        // 480 in either landscape.
        EXPECT_EQ(hauteurRemoxa, c.height + 320);
        EXPECT_EQ(window_size(WINDOW_REMOTE_BUILDER).h, c.height + 320);

        // With the window stack empty and no focus, the builder is the one window that can take
        // the press.
        std::fill(std::begin(window_opened), std::end(window_opened), 0);
        nbre_fenetre_actives = 0;
        window_focus_id = 0;
        X_gui_Remoxa = Y_gui_Remoxa = 20;
        add_a_window(WINDOW_REMOTE_BUILDER);
        gfx::recorder_clear();
        // The pointer is parked far outside the frame while painting, so nothing is drawn as
        // hovered.
        ui_mouse_override(true, 5000, 5000);
        window_row_paint(*window_row(WINDOW_REMOTE_BUILDER));
        const gfx::DrawCmd* dub = gfx::find_text(gfx::recorded(), "Dub");
        ASSERT_NE(dub, nullptr);
        const int px = static_cast<int>(dub->x) + 5, py = static_cast<int>(dub->y) - 4; // inside its box

        mouse_button = 0;
        mouse_released = 1;
        ui_mouse_override(true, px, py);
        my_callback(MOUSE_HOOK_LEFT_DOWN);
        EXPECT_EQ(window_focus_id, WINDOW_REMOTE_BUILDER);
        EXPECT_FALSE(index_over_channelspace) << "the press falls through to the channel grid";
        // The callback above only settles which window owns the press. The count is zeroed here so
        // that the 1 below comes from the click handler.
        Remoxa_nbre_de_sliders[0] = 0;
        window_row_click(*window_row(WINDOW_REMOTE_BUILDER));
        EXPECT_EQ(Remoxa_nbre_de_sliders[0], 1);
        my_callback(MOUSE_HOOK_LEFT_UP);

        // just below the frame the channel grid has the press
        ui_mouse_override(true, px, Y_gui_Remoxa + c.height + 320 + 5);
        my_callback(MOUSE_HOOK_LEFT_DOWN);
        EXPECT_EQ(window_focus_id, 0);
        EXPECT_TRUE(index_over_channelspace);
        my_callback(MOUSE_HOOK_LEFT_UP);
        ui_mouse_override(false);
    }
    substract_a_window(WINDOW_REMOTE_BUILDER);
    reset_show();
}

TEST_F(RemoteFiles, PictureFolder) {
    const std::string shipped = Remoxa_picture_base;
    save_remoxa_pictures_conf();
    const std::string path = root + "/user/remoxa_pictures.txt";
    EXPECT_EQ(read_file(path), "#arguments: Remoxa pictures: the web folder the device fetches every picture from /\n" +
                                   shipped + "\n");

    // The first line is a header whose wording is free; the folder is read from the second.
    write_file(path, "#arguments: anything\nhttp://192.168.1.20/pictures\n");
    load_remoxa_pictures_conf();
    EXPECT_STREQ(Remoxa_picture_base, "http://192.168.1.20/pictures");

    // One text for each reason to refuse: too long, empty, holding a space, holding a control
    // character, and no second line at all.
    const std::string refused[] = {
        "#arguments:\n" + std::string(REMOTE_PICTURE_BASE_SIZE, 'a') + "\n", // would not fit its commands
        "#arguments:\n\n",
        "#arguments:\nhttp://host/my pictures\n",
        "#arguments:\nhttp://host/\x01\n",
        "#arguments:\n",
    };
    for (const std::string& text : refused) {
        clear_report_string();
        idf = 0;
        write_file(path, text);
        load_remoxa_pictures_conf();
        // A refused text leaves the folder loaded before it in force, not an empty one.
        EXPECT_STREQ(Remoxa_picture_base, "http://192.168.1.20/pictures") << text;
        EXPECT_NE(std::strstr(string_Last_Order, "refused"), nullptr) << string_Last_Order;
        EXPECT_TRUE(b_report_error[0]) << text;
    }
    write_file(path, "#arguments:\n" + std::string(REMOTE_PICTURE_BASE_SIZE - 1, 'a') + "\n"); // the longest that fits
    load_remoxa_pictures_conf();
    EXPECT_EQ(std::strlen(Remoxa_picture_base), static_cast<size_t>(REMOTE_PICTURE_BASE_SIZE - 1));
    // The picture folder is a global that later tests read, so the shipped one goes back.
    std::snprintf(Remoxa_picture_base, sizeof Remoxa_picture_base, "%s", shipped.c_str());
}
