// Writes the default show and the default installation files into a run folder, leaving
// whatever is already there: a fresh run folder then starts on a whole new show, with no
// missing-file errors in its save/load report. The build runs it on its own run folder.
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "app/seams.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "core/file_layer.h"
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "storage/show/show_folder.h"

namespace {
bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool folder_has_files(const std::string& path) {
    for (const std::string& name : file_layer_list_dir(path.c_str()))
        if (name[0] != '.') return true;
    return false;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RUN_FOLDER\n", argv[0]);
        return 2;
    }
    std::string root = argv[1];
    if (root.empty() || root.back() != '/') root += '/';
    std::snprintf(mondirectory, sizeof mondirectory, "%s", root.c_str());
    mkdir((root + "user").c_str(), 0755);
    mkdir((root + "saves").c_str(), 0755);

    connect_seams(); // the reset as the console runs it, windows included
    reset_show();
    struct { const char* file; int (*write)(); } installation[] = {
        {"config_onstart.txt", Save_onstart_Config}, {"config_screens.txt", Save_Screen_Config},
        {"config_core.txt", Save_Core_Config},       {"general_set_up.txt", Save_setup_conf},
        {"launchpad_lighting.txt", Save_Launchpad_RetroLight}, {"show_coming_from.txt", write_show_coming_from},
        {"config_network.txt", save_network_settings}, {"remoxa_pictures.txt", save_remoxa_pictures_conf},
    };
    for (auto& f : installation)
        if (!exists(root + "user/" + f.file)) f.write();

    if (!folder_has_files(root + "saves/last_save")) {
        Save_Show();
        detect_error_on_save_load();
        if (there_is_an_error_on_save_load) {
            for (int i = 0; i < REPORT_LINES; i++)
                if (b_report_error[i]) std::fprintf(stderr, "%s\n", string_save_load_report[i]);
            return 1;
        }
    }
    return 0;
}
