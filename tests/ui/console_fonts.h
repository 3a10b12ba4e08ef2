#pragma once
// The console's four font files, from Debian's packages as stand-ins, loaded into every text
// renderer at the sizes the console gives them: what a test of labels that touch measures.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/themes.h"

namespace uitest {

inline bool load_console_fonts(std::string* error) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("olux_fonts_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const char* names[4][2] = {{"doom.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
                               {"prototype.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"},
                               {"axaxax.ttf", "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf"},
                               {"neuropol.ttf", "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"}};
    for (auto& n : names)
        if (!fs::exists(dir / n[0])) fs::create_symlink(n[1], dir / n[0]);
    char text[128] = "";
    const bool loaded = load_fonts_from((dir.string() + "/").c_str(), text, sizeof text);
    if (error) *error = text;
    return loaded;
}

} // namespace uitest
