/*
 * Collects a folder's entry names with readdir and sorts them once the handle is closed; the
 * caller's vector is emptied first, even when the folder cannot be opened.
 */
#include "platform/files/folder_names.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>

bool read_folder_names(const char* path, std::vector<std::string>& names) {
    names.clear();
    DIR* d = opendir(path);
    if (!d) return false;
    while (const dirent* e = readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end()); // std::string compares bytes as unsigned, as strcmp does
    return true;
}
