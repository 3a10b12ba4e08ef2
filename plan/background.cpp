// The plan's picture: loaded from plans/ (decoded outside the plan lock, installed under it),
// the default picture, the requests other threads leave for the main thread, and the list of the
// plans folder. Main thread for the loads; any thread asks.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/file_layer.h"
#include "core/messages.h"
#include "core/plan_lock.h"
#include "core/status.h"
#include "core/tables/core.h"
#include "plan/plan.h"
#include "platform/gfx/gfx.h"

gfx::Bitmap LightPlanBitmapMain;

namespace {
constexpr const char* DEFAULT_PICTURE = "defaultplot.jpg";
constexpr int LAST_PLAN_ENTRY = PLOT_PLANS_LIST - 1; // 126

// Requests left by other threads for the painter (under the plan lock).
struct picture_request {
    bool load = false, take_size = false, default_picture = false;
    char name[PLOT_FILE_NAME_SIZE] = "";
} g_request;

bool is_file_name(const char* name) {
    return name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

std::string plans_folder() { return std::string(mondirectory) + "plans/"; }

// Decodes without the lock (a large picture takes a while), then installs it under the lock.
void load_now(const char* requested, bool take_size) {
    char name[PLOT_FILE_NAME_SIZE];
    std::snprintf(name, sizeof name, "%s", requested);
    gfx::Bitmap picture;
    if (is_file_name(name)) picture = gfx::bitmap_load((plans_folder() + name).c_str());
    const plan_edit_guard guard;
    gfx::bitmap_free(LightPlanBitmapMain);
    LightPlanBitmapMain = picture;
    if (!picture.ok()) {
        // Nothing drawn; the size and the ratio stay as they were.
        if (name[0] != '\0') status_printf(">> Plan picture %s cannot be read", name);
        return;
    }
    if (take_size) {
        taille_relative_plan_theatre[0] = picture.w;
        taille_relative_plan_theatre[1] = picture.h;
    }
    if (taille_relative_plan_theatre[1] != 0)
        ratio_lock_plot_scale =
            static_cast<float>(taille_relative_plan_theatre[0]) / taille_relative_plan_theatre[1];
}

void default_now() {
    {
        const plan_edit_guard guard;
        std::snprintf(Name_of_plane_is, sizeof Name_of_plane_is, "%s", DEFAULT_PICTURE);
    }
    load_now(DEFAULT_PICTURE, true);
    const plan_edit_guard guard;
    position_relative_plan_theatre[0] = taille_relative_plan_theatre[0] / 2;
    position_relative_plan_theatre[1] = taille_relative_plan_theatre[1] / 2;
    orientation_plan_theatre = 0;
    alpha_plan = 1.0f;
    plot_view_port_x = plot_view_port_y = 0;
    for (int i = LAST_PLAN_ENTRY; i >= 0; i--)
        if (std::strcmp(list_import_plans[i], Name_of_plane_is) == 0) {
            importplan_selected = i;
            break;
        }
}

// A dot directly followed by jpg, bmp, tga or png, all in lower or all in upper case, anywhere.
bool is_picture_name(const char* name) {
    static constexpr const char* marks[] = {".jpg", ".bmp", ".tga", ".png", ".JPG", ".BMP", ".TGA", ".PNG"};
    for (const char* m : marks)
        if (std::strstr(name, m)) return true;
    return false;
}
} // namespace

void load_plan_of_theatre(const char* name, bool take_size) {
    if (!name) return;
    if (!on_main_thread()) {
        const plan_edit_guard guard;
        g_request.load = true;
        g_request.take_size = take_size;
        std::snprintf(g_request.name, sizeof g_request.name, "%s", name);
        return;
    }
    load_now(name, take_size);
}

void set_plot_background_to_default() {
    if (!on_main_thread()) {
        const plan_edit_guard guard;
        g_request.default_picture = true;
        g_request.load = false; // the default picture replaces any load asked before it
        return;
    }
    default_now();
}

void serve_picture_requests() {
    picture_request r;
    {
        const plan_edit_guard guard;
        r = g_request;
        g_request = picture_request{};
    }
    if (r.load) load_now(r.name, r.take_size);
    if (r.default_picture) default_now();
}

void scan_planfolder() {
    bool opened = false;
    std::vector<std::string> names = file_layer_list_dir(plans_folder().c_str(), &opened);
    if (!opened) return; // the list keeps what it held
    std::erase_if(names, [](const std::string& n) { return !is_picture_name(n.c_str()); });
    const plan_edit_guard guard;
    for (int i = 0; i < PLOT_PLANS_LIST; i++)
        std::snprintf(list_import_plans[i], PLOT_FILE_NAME_SIZE, "%s",
                      i < static_cast<int>(names.size()) ? names[i].c_str() : "");
}
