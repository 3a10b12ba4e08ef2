/*
 * Checks that a show reset touches only the parts selected in specify_who_to_save_load. The
 * partial tests dirty some global state, clear all selection flags, set one and call GlobInit,
 * which takes its selection from those flags. The last test calls reset_show for a complete reset
 * and follows the show's origin text in memory and on disk.
 */
#include "storage_fixture.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "storage/show/show_folder.h"

using ShowReset = ProgramFolder;

TEST_F(ShowReset, OnlyTheSelectedPartsGoBackToTheirDefaults) {
    struct Case {
        int part;
        bool docks_reset, lfo_reset, save_presets_reset;
    } cases[] = {
        {part_faders, true, false, false},
        {part_faders_lfo, false, true, false},
        {part_save_presets, false, false, true},
        {part_patch, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show_part_label[c.part]);
        // Dirty values are written again for each case, because an earlier reset may have left
        // defaults that would hide a missing or unwanted reset.
        DockTypeIs[2][1] = DOCK_CHASER;
        lfo_speed[2] = 10;
        specify_who_to_save_PDF[3] = true;
        core_do_calculations[5] = 0;
        set_all_saves_indexes_at(false);
        specify_who_to_save_load[c.part] = true;
        GlobInit();
        // Comparing booleans tests both directions: the part_patch row, all false, requires the
        // dock, speed and preset flag to survive.
        EXPECT_EQ(DockTypeIs[2][1] == DOCK_EMPTY, c.docks_reset);
        EXPECT_EQ(lfo_speed[2] == DEFAULT_LFO_SPEED, c.lfo_reset);
        EXPECT_EQ(!specify_who_to_save_PDF[3], c.save_presets_reset);
        EXPECT_EQ(core_do_calculations[5], 1); // every calculation switch is on after any reset
        EXPECT_FALSE(index_menu_save);
    }
}

TEST_F(ShowReset, DirectChannelResetEmptiesOnlyDirectChannelDocks) {
    DockTypeIs[0][0] = DOCK_DIRECT_CHANNEL;
    DockTypeIs[0][1] = DOCK_MEMORY;
    set_all_saves_indexes_at(false);
    specify_who_to_save_load[part_direct_channels] = true;
    GlobInit();
    EXPECT_EQ(DockTypeIs[0][0], DOCK_EMPTY);
    EXPECT_EQ(DockTypeIs[0][1], DOCK_MEMORY);
}

TEST_F(ShowReset, CompleteResetIsANewShow) {
    snprintf(my_show_is_coming_from, sizeof my_show_is_coming_from, "Saved in x");
    reset_show();
    EXPECT_STREQ(my_show_is_coming_from, "A complete New show");
    EXPECT_EQ(read_file(root + "/user/show_coming_from.txt"), "A complete New show");
    for (bool f : specify_who_to_save_load) EXPECT_TRUE(f);
    // a reset of some parts only is no new show
    snprintf(my_show_is_coming_from, sizeof my_show_is_coming_from, "Saved in x");
    // reset_show left every flag true, so clearing one is enough to make this reset partial.
    specify_who_to_save_load[71] = false;
    GlobInit();
    EXPECT_STREQ(my_show_is_coming_from, "Saved in x");
}
