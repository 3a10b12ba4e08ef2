#include "storage_fixture.h"
#include "core/show_reset.h"
#include "storage/show/file_layer.h"
#include "storage/show/show_files.h"
#include "storage/show/show_folder.h"
#include "ui/status.h"
#include <csignal>
#include <map>
#include <sys/wait.h>

namespace {
void select_only(std::initializer_list<int> parts) {
    set_all_saves_indexes_at(false);
    for (int p : parts) specify_who_to_save_load[p] = true;
}

// A value of every storage-owned table, set apart from its reset.
void fill_known_values() {
    couleurs_user[0][0] = 1.0f;
    couleurs_user[11][2] = 0.25f;
    windows_position[47] = 1234;
    preset_specify_who_to_save_load[79][3] = true;
    specify_who_to_save_PDF[35] = true;
    index_report_customs[100] = 77; // an unused slot travels as held
}

void clear_known_values() {
    memset(couleurs_user, 0, sizeof couleurs_user);
    memset(windows_position, 0, sizeof windows_position);
    memset(preset_specify_who_to_save_load, 0, sizeof preset_specify_who_to_save_load);
    memset(specify_who_to_save_PDF, 0, sizeof specify_who_to_save_PDF);
    memset(index_report_customs, 0, sizeof index_report_customs);
}
} // namespace

using ShowFolder = ProgramFolder;

TEST_F(ShowFolder, SaveWritesEveryFileOfTheTableAtItsSize) {
    // the sizes the show folder format fixes, file by file
    const std::map<std::string, long> expected = {
        {"user_windows.omx", 192}, {"user_color_profile.omx", 144}, {"indexs.omx", 512},
        {"save_personnal_cfg.omx", 320}, {"save_pdf_cfg.omx", 36},
    };
    int n = 0;
    const show_step* steps = show_steps(&n);
    for (int i = 0; i < n; i++) {
        if (steps[i].text) continue;
        auto it = expected.find(steps[i].file);
        ASSERT_NE(it, expected.end()) << steps[i].file;
        EXPECT_EQ((long)steps[i].bytes(), it->second) << steps[i].file;
    }
    set_all_saves_indexes_at(true);
    Save_Show();
    for (auto& [file, size] : expected) EXPECT_EQ(file_size(show() + "/" + file), size) << file;
    EXPECT_EQ(read_file(show() + "/ombrelux_version.txt"), std::string(ombrelux_version) + "\n");
    EXPECT_STREQ(string_save_load_report[0], "Saved ombrelux_version.txt");
    EXPECT_GE(report_line_of("Saved file indexs.omx"), 1);
    EXPECT_FALSE(there_is_an_error_on_save_load);
    EXPECT_FALSE(index_is_saving);
}

TEST_F(ShowFolder, RoundTripPutsKnownBytesAtKnownOffsets) {
    clear_known_values();
    fill_known_values();
    set_all_saves_indexes_at(true);
    Save_Show();
    std::string colours = read_file(show() + "/user_color_profile.omx");
    ASSERT_EQ(colours.size(), 144u);
    float first, last;
    memcpy(&first, colours.data(), 4);
    memcpy(&last, colours.data() + 140, 4);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(last, 0.25f);
    std::string idx = read_file(show() + "/indexs.omx");
    EXPECT_EQ((unsigned char)idx[400], 77); // slot 100, little-endian
    EXPECT_EQ(read_file(show() + "/save_personnal_cfg.omx")[319], 1);

    clear_known_values();
    reset_show();
    set_all_saves_indexes_at(true);
    Load_Show();
    EXPECT_EQ(couleurs_user[0][0], 1.0f);
    EXPECT_EQ(couleurs_user[11][2], 0.25f);
    EXPECT_EQ(windows_position[47], 1234);
    EXPECT_EQ(index_report_customs[100], 77);
    EXPECT_TRUE(preset_specify_who_to_save_load[79][3]);
    EXPECT_TRUE(specify_who_to_save_PDF[35]);
    EXPECT_GE(report_line_of("Loaded file user_color_profile.omx"), 0);
    EXPECT_FALSE(there_is_an_error_on_save_load);
}

TEST_F(ShowFolder, DamagedFoldersLoadWithTheirReportLines) {
    set_all_saves_indexes_at(true);
    fill_known_values();
    Save_Show();
    struct Case {
        const char* what;
        const char* file;
        std::string content; // empty: the file is removed
        const char* line;
        bool marked;
    } cases[] = {
        {"missing", "save_pdf_cfg.omx", "", "Error opening file save_pdf_cfg.omx", true},
        {"short", "save_pdf_cfg.omx", std::string(10, '\1'), "Error Loaded save_pdf_cfg.omx", true},
        {"long", "save_pdf_cfg.omx", std::string(100, '\1'), "Loaded file save_pdf_cfg.omx", false},
        {"bools of 2", "save_pdf_cfg.omx", std::string(36, '\2'), "Loaded file save_pdf_cfg.omx", false},
        {"short colours", "user_color_profile.omx", std::string(100, '\0'), "Error reading user_color_profile.omx", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = show() + "/" + c.file;
        std::string saved = read_file(path);
        if (c.content.empty()) unlink(path.c_str());
        else write_file(path, c.content);
        set_all_saves_indexes_at(true);
        Load_Show();
        int line = report_line_of(c.line);
        ASSERT_GE(line, 0);
        EXPECT_EQ(b_report_error[line], c.marked);
        EXPECT_EQ(there_is_an_error_on_save_load, c.marked);
        EXPECT_EQ(index_show_save_load_report, c.marked);
        for (int i = 0; i < save_pdf_size; i++) {
            unsigned char b;
            memcpy(&b, &specify_who_to_save_PDF[i], 1);
            EXPECT_LE(b, 1) << i; // every bool loaded reads 0 or 1
        }
        if (std::string(c.what) == "short") {
            EXPECT_TRUE(specify_who_to_save_PDF[9]);
            EXPECT_FALSE(specify_who_to_save_PDF[10]); // the tail keeps the reset value
        }
        write_file(path, saved);
    }
}

TEST_F(ShowFolder, PartialSelectionTouchesOnlyThatPart) {
    fill_known_values();
    set_all_saves_indexes_at(true);
    Save_Show();
    memset(specify_who_to_save_PDF, 0, sizeof specify_who_to_save_PDF);
    windows_position[47] = 5;
    // load of part 24 alone: the save presets stay as they are in memory
    select_only({part_windows});
    Load_Show();
    EXPECT_EQ(windows_position[47], 1234);
    EXPECT_FALSE(specify_who_to_save_PDF[35]);
    EXPECT_EQ(report_line_of("Opening file save_pdf_cfg.omx"), -1);
    // a save of one part keeps the other files of the folder
    windows_position[47] = 99;
    select_only({part_windows});
    Save_Show();
    EXPECT_EQ(file_size(show() + "/save_pdf_cfg.omx"), 36);
    EXPECT_EQ(file_size(show() + "/indexs.omx"), 512);
    set_all_saves_indexes_at(true);
    Load_Show();
    EXPECT_EQ(windows_position[47], 99);
    EXPECT_TRUE(specify_who_to_save_PDF[35]);
}

TEST_F(ShowFolder, NamesStayInsideTheSavesFolder) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"concert", true}, {"la nuit d'été", true}, {"", false}, {".", false}, {"..", false},
        {"../user", false}, {"a/b", false}, {"a\\b", false}, {".hidden", false},
        {"123456789012345678901234567890123456789012345678901234567890123", true},
        {"1234567890123456789012345678901234567890123456789012345678901234", false},
    };
    for (const Case& c : cases) EXPECT_EQ(show_name_is_valid(c.name), c.valid) << c.name;

    char hostile[] = "../escaped";
    set_all_saves_indexes_at(true);
    save_the_show(hostile);
    EXPECT_FALSE(file_layer_exists((root + "/escaped").c_str()));
    EXPECT_TRUE(b_report_error[0]);
    char good[] = "concert";
    save_the_show(good);
    EXPECT_TRUE(file_layer_is_dir(show("concert").c_str()));
    EXPECT_STREQ(nomduspectacle, "last_save/");
    EXPECT_STREQ(my_show_is_coming_from, "Saved in concert");
    EXPECT_EQ(read_file(root + "/user/show_coming_from.txt"), "Saved in concert");
    EXPECT_EQ(std::string(string_Last_Order).rfind(">> Saved concert  at ", 0), 0u);
}

TEST_F(ShowFolder, UnwritableSavesFolderIsAnErrorAndWritesNothingElsewhere) {
    rmdir((root + "/saves").c_str());
    write_file(root + "/saves", "not a folder");
    set_all_saves_indexes_at(true);
    Save_Show();
    EXPECT_TRUE(there_is_an_error_on_save_load);
    EXPECT_TRUE(b_report_error[0]);
    EXPECT_EQ(file_size(root + "/ombrelux_version.txt"), -1);
    EXPECT_EQ(file_size(root + "/indexs.omx"), -1);
}

namespace {
const char* failing_file = nullptr;
bool fail_named(const char* path) { return strstr(path, failing_file) != nullptr; }
bool kill_on_named(const char* path) {
    if (strstr(path, failing_file)) raise(SIGKILL);
    return false;
}
} // namespace

TEST_F(ShowFolder, FailedSaveLeavesThePreviousShowWhole) {
    set_all_saves_indexes_at(true);
    windows_position[0] = 11;
    Save_Show();
    std::string before = read_file(show() + "/user_windows.omx");

    windows_position[0] = 22;
    failing_file = "save_pdf_cfg.omx"; // a write error after user_windows.omx was written
    file_layer_fault = fail_named;
    Save_Show();
    file_layer_fault = nullptr;
    EXPECT_TRUE(there_is_an_error_on_save_load);
    EXPECT_TRUE(b_report_error[report_line_of("Error writting save_pdf_cfg.omx")]);
    EXPECT_EQ(read_file(show() + "/user_windows.omx"), before);
    EXPECT_FALSE(file_layer_exists(show(".last_save.new").c_str()));

    // a kill in the middle of the next save
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        failing_file = "save_personnal_cfg.omx";
        file_layer_fault = kill_on_named;
        Save_Show();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(read_file(show() + "/user_windows.omx"), before);
    windows_position[0] = 0;
    set_all_saves_indexes_at(true);
    Load_Show();
    EXPECT_EQ(windows_position[0], 11);
    EXPECT_FALSE(file_layer_exists(show(".last_save.new").c_str())); // the next start clears it
}

TEST_F(ShowFolder, CutBetweenTheTwoRenamesIsCompletedAtNextLoad) {
    set_all_saves_indexes_at(true);
    windows_position[0] = 1;
    Save_Show();
    windows_position[0] = 2;
    save_the_show((char*)"next");
    // the state a kill leaves between "show -> .old" and ".new -> show"
    ASSERT_EQ(rename(show().c_str(), show(".last_save.old").c_str()), 0);
    ASSERT_EQ(rename(show("next").c_str(), show(".last_save.new").c_str()), 0);
    windows_position[0] = 0;
    Load_Show();
    EXPECT_EQ(windows_position[0], 2);
    EXPECT_TRUE(file_layer_is_dir(show().c_str()));
    EXPECT_FALSE(file_layer_exists(show(".last_save.old").c_str()));
}

TEST_F(ShowFolder, BackgroundSaveWritesTheSnapshotOfItsStart) {
    set_all_saves_indexes_at(true);
    windows_position[3] = 40;
    ASSERT_TRUE(Save_Show_in_background());
    windows_position[3] = 41; // a change after the copy is not in this save
    wait_for_show_save();
    EXPECT_FALSE(show_save_in_progress());
    std::string data = read_file(show() + "/user_windows.omx");
    int v;
    memcpy(&v, data.data() + 12, 4);
    EXPECT_EQ(v, 40);
    EXPECT_FALSE(index_is_saving);
}
