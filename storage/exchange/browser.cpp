// The import and export browser's listings and the kind of the chosen name. Runs in the fast
// input tick (clicks) and at start-up; the painter in the main thread only reads the lists.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/tables/core.h"
#include "storage/import_export.h"
#include "core/file_layer.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"

namespace {

// The names of a folder in byte order, ".." first, "." left out. A name too long for an entry
// would name no file once cut: it is left out too.
std::vector<std::string> folder_names(const std::string& path, bool folders_only) {
    bool opened = false;
    std::vector<std::string> names = file_layer_list_dir(path.c_str(), &opened);
    std::erase_if(names, [&](const std::string& n) {
        return n.size() >= LISTED_FILE_NAME_SIZE ||
               (folders_only && !file_layer_is_dir((path + "/" + n).c_str()));
    });
    if (opened && !folders_only) names.insert(names.begin(), "..");
    return names;
}

void fill(char (&list)[NB_LISTED_FILES][LISTED_FILE_NAME_SIZE], int used,
          const std::vector<std::string>& names) {
    for (int i = 0; i < NB_LISTED_FILES; i++) {
        const bool named = i < used && i < static_cast<int>(names.size());
        std::snprintf(list[i], LISTED_FILE_NAME_SIZE, "%s", named ? names[i].c_str() : "");
    }
}

void set_kind(int kind, const char* view) {
    index_export_choice = kind;
    isASCII = kind == 0;
    isMorv = kind == 1;
    isAlq = kind == 2;
    isPdf = kind == 3;
    if (view) std::snprintf(string_typeexport_view, sizeof string_typeexport_view, "%s", view);
}

struct Extension {
    const char* text;
    int kind;
    const char* view;
    const char* folder;
};
const Extension extensions[] = {
    {"asc", 0, ">> ascii file", "ascii"},     {"ASC", 0, ">> ascii file", "ascii"},
    {"txt", 0, ">> ascii file", "ascii"},     {"TXT", 0, ">> ascii file", "ascii"},
    {"alq", 2, ">> ascii alq file", "ascii"}, {"ALQ", 2, ">> ascii alq file", "ascii"},
    {"pdf", 3, ">> PDF file", "pdf"},         {"PDF", 3, ">> PDF file", "pdf"},
};

} // namespace

std::string import_export_path(const char* sub) {
    std::string path = std::string(mondirectory) + "import_export";
    if (sub && *sub) path += std::string("/") + sub;
    return path;
}

int scan_importfolder(const char* sub) {
    fill(list_import_files, LAST_LISTED_IMPORT + 1, folder_names(import_export_path(sub), false));
    return 0;
}

int scan_savesfolder() {
    std::vector<std::string> shows;
    for (std::string& n : folder_names(std::string(mondirectory) + rep_saves, true))
        if (show_name_is_valid(n.c_str())) shows.push_back(std::move(n));
    fill(list_save_files, NB_LISTED_FILES, shows);
    return 0;
}

int check_import_type() {
    if (index_is_saving) return 0;
    importfile_name[IMPORT_FILE_NAME_SIZE - 1] = '\0';
    const char* name = importfile_name;
    for (const char* sub : {"ascii", "pdf", "plot"})
        if (std::strcmp(name, sub) == 0) return scan_importfolder(sub);
    if (std::strcmp(name, "morv") == 0) {
        set_kind(1, nullptr);
        return scan_importfolder("morv");
    }
    if (std::strcmp(name, "..") == 0) {
        line_import = 0;
        return scan_importfolder("");
    }
    // Each dot's next three characters, inside the name; the first known extension decides.
    const size_t n = std::strlen(name);
    for (size_t i = 0; i < n; i++) {
        if (name[i] != '.') continue;
        for (const Extension& e : extensions)
            if (n - i - 1 >= 3 && std::strncmp(name + i + 1, e.text, 3) == 0) {
                set_kind(e.kind, e.view);
                return scan_importfolder(e.folder);
            }
        set_kind(1, ">> morvenal");
        scan_importfolder("morv");
    }
    return 0;
}
