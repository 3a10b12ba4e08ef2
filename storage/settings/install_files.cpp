// Installation files of user/: one reader and one writer each, straight on the live settings.
#include "core/tables.h"
#include "storage/report.h"
#include "storage/settings/settings_files.h"
#include "storage/settings/text_format.h"
#include "storage/tables.h"
#include "ui/status.h"

std::string user_file_path(const char* name) { return std::string(mondirectory) + "user/" + name; }

int load_show_coming_from() {
    FILE* f = open_settings_file(user_file_path("show_coming_from.txt"));
    if (!f) {
        report_printf(true, "Error on opening user/show_coming_from.txt");
        return 0;
    }
    report_printf(false, "user/show_coming_from.txt opened");
    char line[sizeof my_show_is_coming_from];
    settings_reader r(f);
    if (r.raw_line(line, sizeof line)) snprintf(my_show_is_coming_from, sizeof my_show_is_coming_from, "%s", line);
    fclose(f);
    report_printf(false, "loaded show_coming_from.txt");
    return 0;
}

int write_show_coming_from() {
    write_file_atomically(user_file_path("show_coming_from.txt"), my_show_is_coming_from);
    return 0;
}

// Pending until their settings are defined by their owners.
int load_onstart_config() { return 0; }
int Save_onstart_Config() { return 0; }
int load_screen_config() { return 0; }
int Save_Screen_Config() { return 0; }
int load_core_config() { return 0; }
int Save_Core_Config() { return 0; }
int Load_setup_conf() { return 0; }
int Save_setup_conf() { return 0; }
int Load_Launchpad_RetroLight() { return 0; }
std::string render_launchpad_lighting() { return {}; }
int Save_Launchpad_RetroLight() { return 0; }
int load_network_conf() { return 0; }
int save_network_settings() { return 0; }
int Load_Window_Conf(const std::string&) { return 0; }
