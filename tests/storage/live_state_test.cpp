#include "storage_fixture.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "storage/settings/settings_files.h"
#include "core/file_layer.h"
#include "storage/show/show_folder.h"

// What a save and a load leave of the live state.
using LiveState = ProgramFolder;

TEST_F(LiveState, SaveLeavesTheDampersMovingAndLoadKeepsTheLocks) {
    reset_show();
    Fader_dampered[4].fix_all_damper_state_value(0);
    Fader_dampered[4].set_target_val(200); // a fader damper on its way up
    fader_damper_is_on[4] = 1;
    Fader[4] = 200;
    Save_Show();
    EXPECT_EQ(Fader_dampered[4].gettarget(), 200);
    EXPECT_LT(Fader_dampered[4].getdmxvalue_dampered(), 200); // not jumped to the end by the save

    // a lock preset applied at save time: the load keeps the lock state as saved
    FaderLocked[2] = 1;
    lock_preset[3] = 1;
    FaderLocked_Preset[3][2] = 1;
    Save_Show();
    reset_show();
    Load_Show();
    EXPECT_EQ(FaderLocked[2], 1);
    EXPECT_EQ(lock_preset[3], 1);
}

namespace {
bool fail_core_file(const char* path) { return strstr(path, "config_core.txt") != nullptr; }
} // namespace

TEST_F(LiveState, AFailedSettingsWriteKeepsTheOldFile) {
    Save_Core_Config();
    std::string before = read_file(root + "/user/config_core.txt");
    ASSERT_FALSE(before.empty());
    core_user_define_nb_faders = 12;
    file_layer_fault = fail_core_file;
    clear_report_string();
    idf = 0;
    Save_Core_Config();
    file_layer_fault = nullptr;
    core_user_define_nb_faders = 48;
    EXPECT_EQ(read_file(root + "/user/config_core.txt"), before);
    EXPECT_STREQ(string_save_load_report[0], "!user/config_core.txt");
    EXPECT_EQ(file_size(root + "/user/config_core.txt.new~"), -1);
}

TEST_F(LiveState, PartSelectionsOfSaveAndLoad) {
    reset_show();
    Patch[5] = 9;
    Fader[1] = 100;
    Save_Show();
    // a load of the patch alone: the faders in memory stay as they are
    Patch[5] = 5;
    Fader[1] = 33;
    set_all_saves_indexes_at(false);
    specify_who_to_save_load[part_patch] = true;
    Load_Show();
    EXPECT_EQ(Patch[5], 9);
    EXPECT_EQ(Fader[1], 33);
    // a save with no part selected writes only the version file and the Launchpad colours
    std::string cmd = "rm -rf '" + show() + "'";
    ASSERT_EQ(system(cmd.c_str()), 0);
    set_all_saves_indexes_at(false);
    Save_Show();
    EXPECT_EQ(file_size(show() + "/ombrelux_version.txt") > 0, true);
    EXPECT_EQ(file_size(show() + "/patch_channels.omx"), -1);
    EXPECT_GT(file_size(root + "/user/launchpad_lighting.txt"), 0);
    EXPECT_EQ(idf, 2);
}
