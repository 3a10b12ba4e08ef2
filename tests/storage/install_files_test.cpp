#include "storage_fixture.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "storage/show/show_reset.h"
#include "core/tables/media.h"
#include "media/video.h"
#include "core/tables/core.h"
#include "core/tables/dmx.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "core/tables/remote.h"
#include "storage/settings/settings_files.h"
#include "storage/show/show_folder.h"
#include "not_a_file.h"
#include <clocale>

using InstallFiles = ProgramFolder;

TEST_F(InstallFiles, EveryWriterIsReadBackByItsReader) {
    // In such a locale the C library prints 2.5 as 2,5 and stops reading a number at the point, so
    // writers and readers must not depend on it. If the locale is not installed, setlocale changes
    // nothing and the test runs under the current one.
    setlocale(LC_NUMERIC, "fr_FR.UTF-8"); // a desktop with a decimal comma
    struct Case {
        const char* file;
        int (*save)();
        int (*load)();
        int* value;
        int written;
    } cases[] = {
        {"config_onstart.txt", Save_onstart_Config, load_onstart_config, &expert_mode, 1},
        {"config_screens.txt", Save_Screen_Config, load_screen_config, &posY_mainwindow, 42},
        {"config_core.txt", Save_Core_Config, load_core_config, &core_user_define_nb_docks, 3},
        {"config_core.txt", Save_Core_Config, load_core_config, &dmxINrate, 40},
        {"general_set_up.txt", Save_setup_conf, Load_setup_conf, &automatic_time_for_save, 77},
        {"launchpad_lighting.txt", Save_Launchpad_RetroLight, Load_Launchpad_RetroLight, &lch_red, 13},
        {"config_network.txt", save_network_settings, load_network_conf, &clientport_Remoxa, 7000},
    };
    // Each row changes one global, saves, puts the old value back and loads. A reader that did
    // nothing would leave the old value and fail, provided the old value differs from the written
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        int before = *c.value;
        *c.value = c.written;
        c.save();
        *c.value = before;
        c.load();
        EXPECT_EQ(*c.value, c.written);
        *c.value = before;
    }
    default_time_of_the_bang = 2.5f;
    Save_setup_conf();
    // The separators are part of the search, so the whole field must be 2.5, with a point.
    EXPECT_NE(read_file(root + "/user/general_set_up.txt").find(" / 2.5 /"), std::string::npos);
    default_time_of_the_bang = 1.0f;
    Load_setup_conf();
    EXPECT_EQ(default_time_of_the_bang, 2.5f);
    // The reader leaves idf on its own line, so the message is found there without counting.
    EXPECT_STREQ(string_save_load_report[idf], "user/general_set_up.txt readed");
    // The loop has already put lch_red back to its old value. The 13 is still here because the
    // colour table was filled during the load, while lch_red was 13.
    EXPECT_EQ(launchpad_color[3], 13); // the calibration follows the file read
    // The locale belongs to the whole process and would otherwise stay in force for the tests that
    // follow.
    setlocale(LC_NUMERIC, "C");
}

// The installation files written at exit: one that cannot be written says so with its path and
// the reason, in the log and on stderr, and is no success.
TEST_F(InstallFiles, AFileThatCannotBeWrittenIsToldAndIsNoSuccess) {
    // rmdir removes only an empty folder. Without the folder no file can be created in it, which
    // gives the reason "No such file or directory" expected below.
    rmdir((root + "/user").c_str());
    struct Case {
        const char* file;
        int (*save)();
    } cases[] = {{"config_screens.txt", Save_Screen_Config},
                 {"general_set_up.txt", Save_setup_conf},
                 {"config_video.txt", Save_Video_Conf}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // One capture at a time is allowed, so each pass must collect its text before the next one
        // starts.
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.save(), -1);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string told = "Not saved: " + root + "/user/" + c.file + ": No such file or directory";
        EXPECT_NE(err.find(told), std::string::npos) << err;
        // The log gathers the lines of all rows; the file name inside the searched text keeps one
        // row from passing on the line of another.
        EXPECT_NE(read_file(root + "/log_file.txt").find(told), std::string::npos);
    }
    // With the folder back the same writers return 0, which shows that the missing folder alone
    // caused the failures.
    mkdir((root + "/user").c_str(), 0755);
    for (const Case& c : cases) EXPECT_EQ(c.save(), 0) << c.file;
}

TEST_F(InstallFiles, MissingFilesKeepTheValuesAndSaySo) {
    std::string cmd = "rm -rf '" + root + "/user'";
    ASSERT_EQ(system(cmd.c_str()), 0);
    struct Case {
        int (*load)();
        const char* line;
        // Whether the line is also flagged as an error: a missing file is always named in the
        // report, but only some readers flag it.
        bool marked;
    } cases[] = {
        {load_onstart_config, "!config_onstart.txt", false},
        {load_screen_config, "!config_screens.txt", false},
        {load_core_config, "!config_core.txt", false},
        {Load_setup_conf, "Error on opening user/general_set_up.txt", true},
        {Load_Launchpad_RetroLight, "! launchpad_lighting.txt", false},
        {load_show_coming_from, "Error on opening user/show_coming_from.txt", true},
        {load_network_conf, "! config_network.txt\n", false},
    };
    int width = largeur_ecran;
    // Gives the fader space a known width, so that a reader which changed it without a file would
    // be noticed.
    LargeurEspaceFaderSize = largeur_ecran;
    for (const Case& c : cases) {
        clear_report_string();
        idf = 0;
        c.load();
        EXPECT_STREQ(string_save_load_report[0], c.line);
        EXPECT_EQ(b_report_error[0], c.marked) << c.line;
    }
    EXPECT_EQ(largeur_ecran, width);
    EXPECT_EQ(LargeurEspaceFaderSize, width);
    // The colour table agrees with the calibration values even though there was no file to read
    // them from.
    EXPECT_EQ(launchpad_color[0], lch_orange);
    // a writer that cannot write says so and never claims success
    clear_report_string();
    idf = 0;
    // The user folder is still gone, so this writer has nowhere to put its file.
    Save_Core_Config();
    EXPECT_STREQ(string_save_load_report[0], "!user/config_core.txt");
    EXPECT_TRUE(b_report_error[0]);
}

// An installation file whose name is no file: a named pipe held start-up in its opening. Each is
// refused at once and said as a missing one is; the log gives its name and why.
TEST_F(InstallFiles, FilesThatAreNoFileAreRefusedAtOnce) {
    struct Case {
        const char* file;
        int (*load)();
        // A flagged line is given with " (marked)" after it, so text and flag are compared in one
        // string.
        const char* line; // as for a missing file
    } cases[] = {
        {"config_onstart.txt", load_onstart_config, "!config_onstart.txt"},
        {"config_screens.txt", load_screen_config, "!config_screens.txt"},
        {"config_core.txt", load_core_config, "!config_core.txt"},
        {"general_set_up.txt", Load_setup_conf, "Error on opening user/general_set_up.txt (marked)"},
        {"launchpad_lighting.txt", Load_Launchpad_RetroLight, "! launchpad_lighting.txt"},
        {"show_coming_from.txt", load_show_coming_from, "Error on opening user/show_coming_from.txt (marked)"},
        {"config_network.txt", load_network_conf, "! config_network.txt\n"},
    };
    // Every reader meets every kind of obstacle, since each opens its own file.
    for (const Case& c : cases)
        for (const NotAFile& k : not_files) {
            SCOPED_TRACE(std::string(c.file) + " as " + k.kind);
            const std::string path = root + "/user/" + c.file;
            ASSERT_TRUE(make_not_a_file(path, k));
            // The result is empty when the read does not come back, so a reader that hangs fails
            // its row and leaves the text unread.
            const auto said = report_of_read([&] { c.load(); });
            ASSERT_TRUE(said) << "the read did not return";
            EXPECT_EQ(*said, c.line);
            // The line break in the searched text makes sure that nothing follows the reason on
            // the log line.
            EXPECT_NE(read_file(root + "/log_file.txt").find(refused_line(path, k) + "\n"), std::string::npos);
        }
}

TEST_F(InstallFiles, ShortAndOddFilesAsTheyAreFoundOnDisk) {
    // width and height in one slot, position in one slot
    write_file(root + "/user/config_screens.txt", "#arguments\n1 / 800 600 / 10 20 /\n");
    load_screen_config();
    EXPECT_EQ(index_fullscreen, 1);
    EXPECT_EQ(largeur_ecran, 800);
    EXPECT_EQ(hauteur_ecran, 600);
    EXPECT_EQ(posX_mainwindow, 10);
    EXPECT_EQ(posY_mainwindow, 20);
    // Here a separator stands between width and height. The width 1368 is taken, the 900 is not,
    // and the height keeps the 600 of the file before.
    write_file(root + "/user/config_screens.txt", "#arguments\n0 / 1368 / 900 / 1 / 2 /\n");
    load_screen_config();
    EXPECT_EQ(largeur_ecran, 1368);
    EXPECT_EQ(hauteur_ecran, 600); // the scan stopped after the width
    index_fullscreen = 0;
    largeur_ecran = 1368;
    hauteur_ecran = 800;

    // a core file cut after its counts: switches and rates keep their values
    core_do_calculations[2] = 1;
    // Known values for what the cut file no longer holds; they must come through the load
    // unchanged.
    BPS_RATE = 50;
    clear_report_string();
    idf = 0;
    write_file(root + "/user/config_core.txt", "#c\n12 / 4 / 200 / 24 / 4 / 128 / 23 /\n");
    load_core_config();
    EXPECT_EQ(core_user_define_nb_faders, 12);
    EXPECT_EQ(core_user_define_nb_chasers, 128); // 200 is outside the page's limits
    EXPECT_EQ(core_do_calculations[2], 1);
    EXPECT_EQ(BPS_RATE, 50);
    EXPECT_STREQ(string_save_load_report[0], "! config_core.txt");
    core_user_define_nb_faders = 48;

    // fader space width limits
    struct { int written, expected; } widths[] = {{500, 1024}, {3000, 1368}, {1200, 1200}};
    // The upper limit is the screen width, set to 1368 above: 3000 comes down to 1368, 500 goes up
    // to 1024 and 1200 lies between them and stays.
    for (auto w : widths) {
        write_file(root + "/user/general_set_up.txt",
                   "#a\n1 / 0 / 255 / 192 / 0 / 0 / 0 / 1 / 1.0 /\n#b\n10 / 9 / " + std::to_string(w.written) + " /\n");
        Load_setup_conf();
        EXPECT_EQ(LargeurEspaceFaderSize, w.expected) << w.written;
        EXPECT_EQ(index_nbre_players_visibles, 4);
    }

    // an address longer than its buffer keeps 23 characters, the next lines read normally
    std::string longip(40, '9');
    // The 40 digits overrun the first address, and the second address is an empty line. The rest
    // of the long line must be dropped and the empty one kept, or every later field would be read
    // from the wrong line.
    write_file(root + "/user/config_network.txt",
               "#a\n" + longip + "\n#b\n\n#c\n6454 / 6455 /\n#d\n127.0.0.1\n#e\n127.0.0.2\n#f\n6661 / 6662 / 3 /\n");
    load_network_conf();
    EXPECT_EQ(std::string(IP_artnet_IN), std::string(23, '9'));
    EXPECT_STREQ(IP_artnet_OUT, ""); // an empty address stays on its own line
    EXPECT_EQ(clientport_artnet, 6455);
    EXPECT_STREQ(specified_SP_ip, "127.0.0.2");
    EXPECT_EQ(nbre_d_envois_de_l_info, 3);
}

TEST_F(InstallFiles, OriginTextAndCalculationSwitchesSurviveAStartUpLoad) {
    snprintf(my_show_is_coming_from, sizeof my_show_is_coming_from, "Saved in la nuit");
    write_show_coming_from();
    // Emptied in memory, so the text compared below can only come from the file.
    my_show_is_coming_from[0] = 0;
    load_show_coming_from();
    EXPECT_STREQ(my_show_is_coming_from, "Saved in la nuit");

    // The third switch under #d is 0, which is core_do_calculations[2]; the other eight are on.
    write_file(root + "/user/config_core.txt",
               "#c\n48 / 6 / 128 / 24 / 4 / 128 / 23 /\n#d\n1 / 1 / 0 / 1 / 1 / 1 / 1 / 1 / 1 /\n#e\n50 / 25 /\n");
    load_core_config();
    EXPECT_EQ(core_do_calculations[2], 0);
    // With every part selected the load does all it can, and must still leave the configured
    // switch alone.
    set_all_saves_indexes_at(true);
    Load_Show();
    EXPECT_EQ(core_do_calculations[2], 0); // the bangers stay off as configured
    reset_show();
    EXPECT_EQ(core_do_calculations[2], 1); // a new show turns every calculation on
}
