// The user colour profile of theme 5, read at every show load.
#include "core/report.h"
#include "storage/settings/settings_files.h"
#include "core/file_layer.h"
#include "core/tables/storage.h"
#include "core/tables/ui.h"
#include <cmath>

int Load_User_Profile(const std::string& folder) {
    const char* name = "user_color_profile.omx";
    std::string path = folder + "/" + name;
    size_t got = 0;
    // An empty folder stops before the read, so the colours already in couleurs_user are the ones
    // applied below.
    if (folder.empty() ||
        !file_layer_read(path.c_str(), couleurs_user, sizeof couleurs_user, &got, sizeof(float))) {
        report_printf(false, "Error opening file %s", name);
    } else {
        report_printf(false, "Opening file %s", name);
        for (auto& c : couleurs_user)
            for (float& v : c)
                if (!std::isfinite(v)) v = 0; // a colour component stays a number
        // got tells a full table from a short one; both go on to the live colours.
        report_printf(false, got == sizeof couleurs_user ? "Loaded file %s" : "Error Loaded %s", name);
    }
    // Runs after a failed read too. Only three components are taken from each entry: alpha is
    // fixed at 1.
    for (int k = 0; k < NB_LIVE_COLOURS; k++)
        *CouleurUser[k] = Rgba{couleurs_user[k][0], couleurs_user[k][1], couleurs_user[k][2], 1.0f};
    return 0;
}
