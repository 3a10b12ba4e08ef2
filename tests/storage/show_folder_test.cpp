#include "storage_fixture.h"
#include "show_file_sizes.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/typed_entry.h"
#include "storage/show/show_reset.h"
#include "core/file_layer.h"
#include "storage/show/show_files.h"
#include "storage/show/show_folder.h"
#include "core/status.h"
#include "not_a_file.h"
#include <cmath>
#include <csignal>
#include <map>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A background save with its copy's memory made first (the tenth tick asks again until it is).
bool quick_save() {
    prepare_show_snapshot();
    return Save_Show_in_background();
}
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
    int n = 0;
    const show_step* steps = show_steps(&n);
    std::map<std::string, long> registered;
    for (int i = 0; i < n; i++) {
        if (steps[i].text) continue;
        auto it = show_file_sizes.find(steps[i].file);
        ASSERT_NE(it, show_file_sizes.end()) << steps[i].file;
        EXPECT_EQ((long)steps[i].bytes(), it->second) << steps[i].file;
        registered[steps[i].file] = it->second;
    }
    std::string missing;
    for (auto& [file, size] : show_file_sizes)
        if (!registered.count(file)) missing += file + " ";
    EXPECT_TRUE(missing.empty()) << "tables not stored: " << missing;

    set_all_saves_indexes_at(true);
    Save_Show();
    for (auto& [file, size] : registered) EXPECT_EQ(file_size(show() + "/" + file), size) << file;
    EXPECT_EQ(read_file(show() + "/ombrelux_version.txt"), std::string(ombrelux_version) + "\n");
    EXPECT_STREQ(string_save_load_report[0], "Saved ombrelux_version.txt");
    for (auto& [file, size] : registered) EXPECT_GE(report_line_of(("Saved file " + file).c_str()), 1) << file;
    EXPECT_FALSE(there_is_an_error_on_save_load) << marked_lines();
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
    EXPECT_FALSE(there_is_an_error_on_save_load) << marked_lines();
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
        {"long", "save_pdf_cfg.omx", std::string(100, '\1'), "Loaded file save_pdf_cfg.omx: longer than its table, the rest ignored", true},
        {"no window", "windows.omx", std::string(288, '\x7f'), "Loaded file windows.omx: 72 values out of range reset", true},
        {"names without end", "chaser_name.omx", std::string(128 * 25, 'a'), "Loaded file chaser_name.omx: 128 values out of range reset", true},
        {"origins off the screen", "config_windows.txt", "#\n" + std::string("2147483647 -2147483648 / ") + std::string(60, '9') + " /\n",
         "config_windows.txt: 46 values unreadable, 3 out of range, reset", true},
        {"garbage cue list", "sequenciel.txt", "#\nabc / 1e99 /\n", "sequenciel.txt: 8 values unreadable, 0 out of range, reset", true},
        {"huge cue list", "sequenciel.txt", "#\n2147483647 / -5 / 300 / 0 / 999 /\n99e9 /\n600 0 /\n",
         "sequenciel.txt: 0 values unreadable, 6 out of range, reset", true},
        {"arduino", "arduino.txt", "#\n0 / 9600 / 100000 / 999 / -1 /\n", "arduino.txt: 0 values unreadable, 3 out of range, reset", true},
        {"filter settings not numbers", "arduino_Kalman.omx", std::string(189 * 8, '\xff'),
         "Loaded file arduino_Kalman.omx: 189 values out of range reset", true},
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
        ASSERT_GE(line, 0) << marked_lines();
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

// A show file, table image or text, whose name is no file: the load goes on at once, as past a
// missing file (its line marked, its table at the reset), and the log gives the name and why.
TEST_F(ShowFolder, FilesThatAreNoFileLoadAsMissingAndAreTold) {
    set_all_saves_indexes_at(true);
    Save_Show();
    struct Case {
        const char* file;
        const char* line;
    } cases[] = {
        {"save_pdf_cfg.omx", "Error opening file save_pdf_cfg.omx"},
        {"sequenciel.txt", "Error on opening Sequenciel.txt"},
    };
    for (const Case& c : cases) {
        const std::string path = show() + "/" + c.file;
        const std::string saved = read_file(path);
        for (const NotAFile& k : not_files) {
            SCOPED_TRACE(std::string(c.file) + " as " + k.kind);
            ASSERT_TRUE(make_not_a_file(path, k));
            const auto said = returns_within(60, [&] {
                set_all_saves_indexes_at(true);
                Load_Show();
                const int line = report_line_of(c.line);
                return line < 0 ? "no line: " + marked_lines() : b_report_error[line] ? "marked" : "not marked";
            });
            ASSERT_TRUE(said) << "the load did not return";
            EXPECT_EQ(*said, "marked");
            EXPECT_NE(read_file(root + "/log_file.txt").find(refused_line(path, k) + "\n"), std::string::npos);
        }
        (void)!system(("rm -rf '" + path + "'").c_str());
        write_file(path, saved);
    }
}

// The filters of the Arduino's analog inputs work with the settings the show brings.
TEST_F(ShowFolder, ALoadSetsEveryInputsFilter) {
    set_all_saves_indexes_at(true);
    kalman_params[0][0] = 0;
    kalman_params[1][0] = 1;
    kalman_params[2][0] = 1;
    kalman_params[1][62] = 0.25;
    Save_Show();
    for (Kalman& filter : Arduino_Kalman) filter = Kalman();
    Load_Show();
    EXPECT_EQ(Arduino_Kalman[62].r, 0.25);
    double walk[3];
    for (double& x : walk) x = Arduino_Kalman[0].kalmanUpdate(100);
    EXPECT_DOUBLE_EQ(walk[0], 50);
    EXPECT_NEAR(walk[1], 66.67, 0.01);
    EXPECT_DOUBLE_EQ(walk[2], 75);
    for (auto& row : kalman_params) for (double& v : row) v = 0;
    for (Kalman& filter : Arduino_Kalman) filter = Kalman();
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
// What saves/ holds besides the show folders: the hidden folders of an unfinished save.
std::vector<std::string> hidden_entries(const std::string& saves) {
    std::vector<std::string> out;
    for (const std::string& e : file_layer_list_dir(saves.c_str()))
        if (e[0] == '.') out.push_back(e);
    return out;
}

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
    EXPECT_TRUE(hidden_entries(root + "/saves").empty());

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
    EXPECT_EQ(hidden_entries(root + "/saves").size(), 1u) << "the killed save's own folder";
    windows_position[0] = 0;
    set_all_saves_indexes_at(true);
    Load_Show();
    EXPECT_EQ(windows_position[0], 11);
    EXPECT_TRUE(hidden_entries(root + "/saves").empty()); // the next start clears it
}

namespace {
std::vector<std::string> folders_written;
bool note_folder(const char* path) { // the show's files, not those of user/
    std::string folder = std::string(path).substr(0, std::string(path).rfind('/'));
    if (folder.find("/saves/") == std::string::npos) return false;
    if (folders_written.empty() || folders_written.back() != folder) folders_written.push_back(folder);
    return false;
}
} // namespace

// No two saves share a temporary folder, whatever is left in saves/: each makes its own.
TEST_F(ShowFolder, EachSaveBuildsItsOwnTemporaryFolder) {
    set_all_saves_indexes_at(true);
    folders_written.clear();
    file_layer_fault = note_folder;
    mkdir(show(".last_save.new").c_str(), 0755); // what an earlier version's killed save left
    Save_Show();
    Save_Show();
    file_layer_fault = nullptr;
    ASSERT_EQ(folders_written.size(), 2u);
    EXPECT_NE(folders_written[0], folders_written[1]);
    for (const std::string& f : folders_written)
        EXPECT_EQ(f.rfind(root + "/saves/.last_save.new-", 0), 0u) << f;
    EXPECT_TRUE(hidden_entries(root + "/saves").empty());
    EXPECT_EQ(file_size(show() + "/ombrelux_version.txt"), (long)strlen(ombrelux_version) + 1);
}

// A show folder made read only (to keep it from changes) is still replaced by a save, and the
// save leaves nothing of it behind in saves/. As root every folder is writable: the save then
// runs as another user, who owns the folders.
TEST_F(ShowFolder, AReadOnlyShowFolderIsReplacedAndLeavesNothingBehind) {
    set_all_saves_indexes_at(true);
    ASSERT_EQ(Save_Show(), 0);
    const bool as_root = geteuid() == 0;
    constexpr uid_t NOBODY = 65534;
    if (as_root) {
        ASSERT_EQ(system(("chown -R 65534:65534 '" + root + "'").c_str()), 0);
    }
    ASSERT_EQ(chmod(show().c_str(), 0555), 0);
    if (as_root) {
        ASSERT_EQ(seteuid(NOBODY), 0);
    }
    const int saved = Save_Show();
    if (as_root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(hidden_entries(root + "/saves"), std::vector<std::string>{});
    EXPECT_EQ(file_size(show() + "/ombrelux_version.txt"), (long)strlen(ombrelux_version) + 1);
}

// A save that did not reach the disk is never told as a success: it returns -1, and what
// failed, where and why is in the log, on stderr, on the status line of a save-as and in what
// the quick save reports; the report window is asked for. The next good save clears it.
TEST_F(ShowFolder, AFailedSaveSaysWhatWhereAndWhy) {
    set_all_saves_indexes_at(true);
    ASSERT_EQ(Save_Show(), 0);
    EXPECT_EQ(show_save_failure(), "");
    snprintf(my_show_is_coming_from, sizeof my_show_is_coming_from, "before");

    failing_file = "memories.omx";
    file_layer_fault = fail_named;
    index_show_save_load_report = there_is_change_on_show_save_state = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Save_Show(), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string failure = show_save_failure();
    EXPECT_NE(failure.find(show()), std::string::npos) << failure;
    EXPECT_NE(failure.find("memories.omx: No space left on device"), std::string::npos) << failure;
    EXPECT_NE(err.find(failure), std::string::npos) << err;
    EXPECT_NE(read_file(root + "/log_file.txt").find(failure), std::string::npos);
    EXPECT_TRUE(index_show_save_load_report && there_is_change_on_show_save_state);

    EXPECT_EQ(save_the_show((char*)"concert"), -1);
    EXPECT_EQ(std::string(string_Last_Order).rfind(">> concert NOT saved at ", 0), 0u) << string_Last_Order;
    EXPECT_NE(std::string(string_Last_Order).find("No space left on device"), std::string::npos) << string_Last_Order;
    EXPECT_STREQ(my_show_is_coming_from, "before");
    EXPECT_FALSE(file_layer_exists(show("concert").c_str()));

    ASSERT_TRUE(quick_save());
    wait_for_show_save();
    EXPECT_NE(show_save_failure().find("memories.omx"), std::string::npos);

    file_layer_fault = nullptr;
    EXPECT_EQ(Save_Show(), 0);
    EXPECT_EQ(show_save_failure(), "");
}

TEST_F(ShowFolder, CutBetweenTheTwoRenamesIsCompletedAtNextLoad) {
    // the state a kill leaves between "show -> .old" and ".new -> show", with the names of this
    // version and those of earlier ones
    for (const char* suffix : {"-Ab12Cd", ""}) {
        SCOPED_TRACE(suffix);
        set_all_saves_indexes_at(true);
        windows_position[0] = 1;
        Save_Show();
        windows_position[0] = 2;
        save_the_show((char*)"next");
        ASSERT_EQ(rename(show().c_str(), show(std::string(".last_save.old") + suffix).c_str()), 0);
        ASSERT_EQ(rename(show("next").c_str(), show(std::string(".last_save.new") + suffix).c_str()), 0);
        mkdir(show(".last_save.new-Zz99Yy").c_str(), 0755); // another save's, killed early
        windows_position[0] = 0;
        Load_Show();
        EXPECT_EQ(windows_position[0], 2);
        EXPECT_TRUE(file_layer_is_dir(show().c_str()));
        EXPECT_TRUE(hidden_entries(root + "/saves").empty());
    }
    // the old folder alone: the first rename was done, the new folder was never complete
    windows_position[0] = 3;
    Save_Show();
    ASSERT_EQ(rename(show().c_str(), show(".last_save.old-Qq11Ww").c_str()), 0);
    windows_position[0] = 0;
    Load_Show();
    EXPECT_EQ(windows_position[0], 3);
    EXPECT_TRUE(hidden_entries(root + "/saves").empty());
}

namespace {
// An flock of a folder, held as another console would hold it (its own open descriptor).
struct HeldFolder {
    int fd;
    explicit HeldFolder(const std::string& path) : fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) ADD_FAILURE() << "cannot hold " << path;
    }
    ~HeldFolder() { close(fd); }
};

// Another console's recovery, run once while a save writes its first file.
bool recovery_ran = false;
bool run_a_recovery(const char* path) {
    if (!recovery_ran && strstr(path, "/saves/.last_save.new-")) {
        recovery_ran = true;
        recover_unfinished_save("last_save");
    }
    return false;
}
} // namespace

// A recovery removes what killed saves left, never a temporary folder a living save holds, nor
// that save's old folder, even while the show folder itself is missing between its two renames.
TEST_F(ShowFolder, RecoveryLeavesAFolderALivingSaveHolds) {
    set_all_saves_indexes_at(true);
    ASSERT_EQ(Save_Show(), 0);
    const std::string live = show(".last_save.new-Ab12Cd"), live_old = show(".last_save.old-Ab12Cd");
    const std::string dead = show(".last_save.new-Zz99Yy");
    for (const std::string& f : {live, live_old, dead}) ASSERT_EQ(mkdir(f.c_str(), 0755), 0) << f;
    write_file(live + "/memories.omx", "being written");
    {
        HeldFolder held(live);
        recover_unfinished_save("last_save");
        EXPECT_EQ(read_file(live + "/memories.omx"), "being written");
        EXPECT_TRUE(file_layer_is_dir(live_old.c_str()));
        EXPECT_FALSE(file_layer_exists(dead.c_str()));

        ASSERT_EQ(rename(show().c_str(), (show() + "-aside").c_str()), 0); // between the two renames
        recover_unfinished_save("last_save");
        EXPECT_FALSE(file_layer_exists(show().c_str())) << "its old folder was put back under it";
        EXPECT_TRUE(file_layer_is_dir(live.c_str()) && file_layer_is_dir(live_old.c_str()));
        ASSERT_EQ(rename((show() + "-aside").c_str(), show().c_str()), 0);
    }
    recover_unfinished_save("last_save"); // no one holds them any more
    EXPECT_TRUE(hidden_entries(root + "/saves").empty());
    EXPECT_EQ(file_size(show() + "/ombrelux_version.txt"), (long)strlen(ombrelux_version) + 1);
}

// A save's temporary folder is held while it is written: another console's recovery meanwhile
// leaves it, and the save reaches the disk whole.
TEST_F(ShowFolder, ASaveUnderWayKeepsItsFolderFromARecovery) {
    set_all_saves_indexes_at(true);
    ASSERT_EQ(Save_Show(), 0);
    windows_position[0] = 321;
    recovery_ran = false;
    file_layer_fault = run_a_recovery;
    const int saved = Save_Show();
    file_layer_fault = nullptr;
    EXPECT_TRUE(recovery_ran);
    EXPECT_EQ(saved, 0) << show_save_failure();
    EXPECT_FALSE(there_is_an_error_on_save_load) << marked_lines();
    windows_position[0] = 0;
    Load_Show();
    EXPECT_EQ(windows_position[0], 321);
    EXPECT_TRUE(hidden_entries(root + "/saves").empty());
}

TEST_F(ShowFolder, BackgroundSaveWritesTheSnapshotOfItsStart) {
    set_all_saves_indexes_at(true);
    windows_position[3] = 40;
    ASSERT_TRUE(quick_save());
    windows_position[3] = 41; // a change after the copy is not in this save
    wait_for_show_save();
    EXPECT_FALSE(show_save_in_progress());
    std::string data = read_file(show() + "/user_windows.omx");
    int v;
    memcpy(&v, data.data() + 12, 4);
    EXPECT_EQ(v, 40);
    EXPECT_FALSE(index_is_saving);
}

// The quick save's copy (some 80 MB) is not kept between saves: the first ask has it made on a
// thread of its own and starts nothing, an ask once it is made starts the save, and the copy is
// given back when the save is written.
TEST_F(ShowFolder, TheQuickSavesCopyIsMadeWhenAskedAndGivenBackAfterTheSave) {
    set_all_saves_indexes_at(true);
    ASSERT_TRUE(quick_save());
    wait_for_show_save();
    windows_position[3] = 7;
    EXPECT_FALSE(Save_Show_in_background()) << "the copy was given back: it is made again first";
    EXPECT_FALSE(index_is_saving);
    bool started = false;
    for (int i = 0; i < 1000 && !started; i++) {
        started = Save_Show_in_background();
        if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the maker thread's turn
    }
    ASSERT_TRUE(started);
    wait_for_show_save();
    std::string data = read_file(show() + "/user_windows.omx");
    int v;
    memcpy(&v, data.data() + 12, 4);
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(Save_Show_in_background()) << "given back again after the save";
    wait_for_show_save();
}

// The shut-down save and the quick save write every part, whatever the save window last chose:
// a memory and a personal preset recorded after a CHOICE of the patch alone are on disk.
TEST_F(ShowFolder, TheWorkingShowIsSavedWholeWhateverThePartFlags) {
    struct Save {
        const char* what;
        void (*run)();
    } saves[] = {{"shut-down save", [] { save_working_show(); }},
                 {"quick save", [] {
                      ASSERT_TRUE(quick_save());
                      wait_for_show_save();
                  }}};
    bool value = true;
    for (const Save& save : saves) {
        select_only({part_patch});
        MemoiresExistantes[10] = value;
        preset_specify_who_to_save_load[5][2] = value;
        save.run();
        EXPECT_FALSE(there_is_an_error_on_save_load) << save.what << "\n" << marked_lines();
        EXPECT_EQ(read_file(show() + "/memories_exists.omx").substr(10, 1), std::string(1, value)) << save.what;
        EXPECT_EQ(read_file(show() + "/save_personnal_cfg.omx").substr(5 * 4 + 2, 1), std::string(1, value)) << save.what;
        EXPECT_TRUE(specify_who_to_save_load[part_patch] && !specify_who_to_save_load[part_memories])
            << "the selection itself is the save window's: " << save.what;
        value = !value;
    }
    MemoiresExistantes[10] = false;
    preset_specify_who_to_save_load[5][2] = false;
}

TEST_F(ShowFolder, FaderMoverAndDrawTablesComeBackWhole) {
    set_all_saves_indexes_at(true);
    reset_show();
    DockTypeIs[3][2] = DOCK_CHASER;
    ChaserAffectedToDck[3][2] = 17;
    FaderDockContains[47][5][513] = 201;
    LevelStopPos[47] = 250;
    DockHasAudioPan[1][1] = 3;
    time_per_dock[48][5][3] = 7.5f;
    valeurs_diverses[4] = 1234; // a reserved slot travels as held
    invY_on = true;
    dock_move_selected = 7;
    spline_ratio[7] = 64 / 127.0f;
    position_defaut[0] = 12;
    position_defaut[1] = -3;
    draw_preset_parameters[2][0] = 10;
    draw_preset_parameters[2][1] = 5;
    draw_level_to_do[2] = 0.5f;
    index_case[2] = 42;
    Save_Show();
    EXPECT_EQ(file_size(show() + "/faders_stopos_lvl.omx"), 192);
    std::string docks = read_file(show() + "/fader_dock_channels.omx");
    EXPECT_EQ((unsigned char)docks[(47 * 6 + 5) * 514 + 513], 201);
    std::string audio = read_file(show() + "/faders_audio.omx");
    int pan;
    memcpy(&pan, audio.data() + 4 * (288 + 1 * 6 + 1), 4); // block 1, fader 1, dock 1
    EXPECT_EQ(pan, 3);

    reset_show();
    DockTypeIs[3][2] = DOCK_EMPTY;
    LevelStopPos[47] = 0;
    invY_on = false;
    dock_move_selected = 1;
    set_all_saves_indexes_at(true);
    Load_Show();
    EXPECT_EQ(DockTypeIs[3][2], DOCK_CHASER);
    EXPECT_EQ(ChaserAffectedToDck[3][2], 17);
    EXPECT_EQ(FaderDockContains[47][5][513], 201);
    EXPECT_EQ(LevelStopPos[47], 250);
    EXPECT_EQ(DockHasAudioPan[1][1], 3);
    EXPECT_EQ(time_per_dock[48][5][3], 7.5f);
    EXPECT_EQ(valeurs_diverses[4], 1234);
    EXPECT_TRUE(invY_on);
    EXPECT_EQ(dock_move_selected, 7);
    EXPECT_EQ(Tracker_splinelevel, 64) << "the slider shows the bank's curviness";
    EXPECT_STREQ(string_zero_point_is, "Offset X 12 Y -3");
    EXPECT_EQ(draw_preset_parameters[2][0], 10);
    EXPECT_EQ(draw_level_to_do[2], 0.5f);
    EXPECT_EQ(index_case[2], 42);
    EXPECT_FALSE(there_is_an_error_on_save_load) << marked_lines();
}

namespace {
void put_ints(const std::string& path, std::initializer_list<std::pair<int, int>> at) {
    std::string data = ProgramFolder::read_file(path);
    for (auto [index, value] : at) memcpy(&data[4 * index], &value, 4);
    ProgramFolder::write_file(path, data);
}
} // namespace

TEST_F(ShowFolder, HostileValuesAreRefusedBeforeAnyUse) {
    set_all_saves_indexes_at(true);
    reset_show();
    Save_Show();
    // values that would index outside their tables
    std::string types = read_file(show() + "/fader_dock_type.omx");
    types[5] = 40;
    write_file(show() + "/fader_dock_type.omx", types);
    put_ints(show() + "/faders_chaser.omx", {{0, 500}, {1, 999}, {2, -4}});
    put_ints(show() + "/faders_direct_chan.omx", {{0, 0}, {1, 600}, {2, 37}});
    put_ints(show() + "/draw_presetsz.omx", {{0, 30}, {1, 30}});
    put_ints(show() + "/mover_divers.omx", {{3, 31}}); // row 31 is never a bank
    put_ints(show() + "/mover_goto.omx", {{3 * NB_MOVER_STEPS + 2, 31}, {3 * NB_MOVER_STEPS + 3, 30}});
    put_ints(show() + "/faders_audio.omx", {{0, 77}});
    std::string bools = read_file(show() + "/fader_locked.omx");
    bools[0] = 2;
    write_file(show() + "/fader_locked.omx", bools);
    dock_move_selected = 2;
    Load_Show();
    EXPECT_EQ(DockTypeIs[0][5], DOCK_EMPTY);
    EXPECT_EQ(ChaserAffectedToDck[0][0], 999);
    EXPECT_EQ(ChaserAffectedToDck[0][1], 999);
    EXPECT_EQ(ChaserAffectedToDck[0][2], 999);
    EXPECT_EQ(FaderDirectChan[0][0], 1);
    EXPECT_EQ(FaderDirectChan[0][1], 512);
    EXPECT_EQ(FaderDirectChan[0][2], 37);
    EXPECT_EQ(draw_preset_parameters[0][0] * draw_preset_parameters[0][1] <= DRAW_CELLS, true);
    EXPECT_EQ(dock_move_selected, 2) << "a refused bank keeps the selection";
    EXPECT_EQ(GotoMoves[3][2], 0);
    EXPECT_EQ(GotoMoves[3][3], 30);
    EXPECT_EQ(DockHasAudioVolume[0][0], 999);
    unsigned char locked;
    memcpy(&locked, &FaderLocked[0], 1);
    EXPECT_EQ(locked, 1);
    int line = report_line_of("Loaded file fader_dock_type.omx: 1 values out of range reset");
    ASSERT_GE(line, 0);
    EXPECT_TRUE(b_report_error[line]);
    EXPECT_TRUE(there_is_an_error_on_save_load);
    EXPECT_TRUE(there_is_change_on_show_save_state);
}

TEST_F(ShowFolder, DrawTextFileKeepsItsLimits) {
    set_all_saves_indexes_at(true);
    reset_show();
    Save_Show();
    std::string draw = "#DRAW PRESET CONFIGURATION\n";
    for (int p = 1; p <= 6; p++) {
        draw += "#arguments Preset " + std::to_string(p) + ":MODE\n#arguments 2ndLine\n";
        if (p == 1) draw += "M 2 / 1.7 / -0.5 / 2.25 / 1 /\nG 9 / 0 / 3 / 2 / 1 /\n";
        else if (p == 2) draw += "M 1 / 0.5 / 0.5 / 0.5 / 0 /\n"; // its G line is missing
        else draw += "M 3 / 0.5 / 0.5 / 0.5 / 0 /\nG 2 / 100 / 0 / 0 / 0 /\n";
    }
    write_file(show() + "/draw_presets_states.txt", draw);
    draw_get_gpl[1] = 3;
    Load_Show();
    EXPECT_EQ(draw_mode[0], 2);
    // brush settings outside 0..1 or not a number take their defaults, and the report says so
    EXPECT_EQ(draw_level_to_do[0], 0.1f);
    EXPECT_EQ(draw_damper_decay_factor[0], 0.1f);
    EXPECT_EQ(draw_ghost_to_do[0], 0.01f);
    // the three of preset 1, its grid player and offset; preset 2's missing line
    const int line = report_line_of("draw_presets_states.txt: 5 values unreadable, 5 out of range, reset");
    ASSERT_GE(line, 0) << marked_lines();
    EXPECT_TRUE(b_report_error[line]);
    EXPECT_EQ(draw_get_gpl[0], 4);
    EXPECT_EQ(draw_offset_gpl[0], 1);
    EXPECT_EQ(draw_mode[1], 1);
    EXPECT_EQ(draw_get_gpl[2], 2);   // the presets after the damaged one read normally
    EXPECT_EQ(draw_offset_gpl[5], 100);
}

TEST_F(ShowFolder, EchoSettingsOutsideTheirRangeTakeTheirDefaults) {
    set_all_saves_indexes_at(true);
    reset_show();
    echo_global_params[3][0] = 0.25f;
    Save_Show();
    std::string physics = read_file(show() + "/echo_global_specs.omx");
    const float hostile[] = {std::nanf(""), 1.5f, -0.1f};
    memcpy(&physics[4 * 0], &hostile[0], 4); // echo 1 gravity
    memcpy(&physics[4 * 4], &hostile[1], 4); // echo 2 mass
    memcpy(&physics[4 * 8], &hostile[2], 4); // echo 3 energy
    write_file(show() + "/echo_global_specs.omx", physics);
    Load_Show();
    EXPECT_EQ(echo_global_params[0][0], 0.5f);
    EXPECT_EQ(echo_global_params[1][1], 1.0f);
    EXPECT_EQ(echo_global_params[2][2], 0.2f);
    EXPECT_EQ(echo_global_params[3][0], 0.25f) << "a value in range is kept";
    const int line = report_line_of("Loaded file echo_global_specs.omx: 3 values out of range reset");
    ASSERT_GE(line, 0) << marked_lines();
    EXPECT_TRUE(b_report_error[line]);
}

TEST_F(ShowFolder, QuittingRightAfterAQuickSaveEndsInOrder) {
    set_all_saves_indexes_at(true);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        quick_save();
        exit(0); // quit without saving: the writer is still at work
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(file_size(show() + "/indexs.omx"), 512); // and the save was finished
}

TEST_F(ShowFolder, AnEmptyShowFolderLoadsTheDefaultOptions) {
    // a fresh run folder has no indexes file: the load must keep the reset options, not unpack zeros
    mkdir(show().c_str(), 0755);
    ClassicalChannelView = false;
    index_link_is_on = false;
    index_banger_is_on = false;
    set_all_saves_indexes_at(true);
    Load_Show();
    EXPECT_NE(report_line_of("Error opening file indexs.omx"), -1);
    EXPECT_TRUE(ClassicalChannelView);
    EXPECT_TRUE(index_link_is_on);
    EXPECT_TRUE(index_banger_is_on);
}

TEST_F(ShowFolder, UserKeysTravelWithTheShowAndBadCodesAreRefused) {
    set_all_saves_indexes_at(true);
    reset_show();
    EXPECT_EQ(mapping_temporaire[0], 999); // no user key after a reset
    mapping_temporaire[0] = 97;
    mapping_temporaire[4] = 254;
    Save_Show();
    EXPECT_EQ(file_size(show() + "/kbd_map_ascii.omx"), 512);

    std::string image = read_file(show() + "/kbd_map_ascii.omx");
    const int32_t bad = 300;
    memcpy(&image[4 * 1], &bad, 4); // entry 1: not a character code
    write_file(show() + "/kbd_map_ascii.omx", image);
    set_all_saves_indexes_at(true);
    Load_Show();
    EXPECT_EQ(mapping_temporaire[0], 97);
    EXPECT_EQ(mapping_temporaire[4], 254);
    EXPECT_EQ(mapping_temporaire[1], 999);
    int line = report_line_of("Loaded file kbd_map_ascii.omx: 1 values out of range reset");
    ASSERT_GE(line, 0) << marked_lines();
    EXPECT_TRUE(b_report_error[line]);
}

TEST_F(ShowFolder, ALoadRecallsThePickerOfTheSelectedColourPreset) {
    set_all_saves_indexes_at(true);
    reset_show();
    angle_hue_par_colordock[0] = 1.0f;
    angle_hue_par_colordock[4] = 2.0f;
    picker_trichro[4][0] = 77;
    Save_Show();
    dock_color_selected = 4; // not saved: the load keeps it
    angle_snap = 0.0f;
    r_pick = 0;
    Load_Show();
    EXPECT_EQ(dock_color_selected, 4);
    EXPECT_FLOAT_EQ(angle_snap, 2.0f) << "preset 5's picker, not preset 1's";
    EXPECT_EQ(r_pick, 77);
    dock_color_selected = 0;
}
