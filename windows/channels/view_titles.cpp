// The title bar of an unfolded channel view: number, size and name, and for views 1..15 the
// build source buttons "M", "F", "ALL" and "Build View". Painter in the main thread (it also
// takes the "Build View" click, which only raises a request); the other clicks in the fast
// input tick.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

namespace {

enum TitleButton { TITLE_M, TITLE_F, TITLE_ALL, TITLE_BUILD };
struct TitleButtonRow {
    const char* label;
    int dx, w, label_dx;
};
const TitleButtonRow title_buttons[] = {
    {"M", 435, 20, 440},
    {"F", 460, 20, 467},
    {"ALL", 485, 30, 490},
    {"Build View", 520, 55, 524},
};
constexpr int NAME_DX = 40, NAME_W = 210, BAR_H = 20;

bool view_ok(int v) { return v >= 0 && v < NB_CHANNEL_VIEWS; }

bool over(int x, int y, int dx, int w) { return widget_hit(x + dx, y, w, BAR_H); }

// Whether a build-source button shows filled, and in which colour.
bool button_fill(int v, TitleButton b, gfx::Rgba& colour) {
    int type = channel_view_type_of_behaviour[v];
    bool all = channel_view_mode_builder[v];
    switch (b) {
    case TITLE_M: colour = CouleurBlind; return type == 1 || (type == 0 && all);
    case TITLE_F: colour = CouleurFader; return type == 2 || (type == 0 && all);
    case TITLE_ALL: colour = CouleurBlind; return all;
    default: return false;
    }
}

void ask(bool& request) {
    request = true;
    index_ask_confirm = true;
}

// "Build View" under a fresh click: the action mode says which view operation is asked for.
void build_view_click(int v) {
    channel_view_is = v;
    if (index_do_dock) {
        bool record_selection = channel_view_type_of_behaviour[v] == 0 && !channel_view_mode_builder[v];
        ask(record_selection ? index_ask_record_selection_of_view : index_ask_build_view);
    } else if (index_do_modify) {
        ask(index_ask_modify_selection_of_view);
    } else if (index_do_report) {
        ask(index_ask_report_selection_of_view);
    } else if (index_main_clear) {
        ask(index_ask_clear_selection_of_view);
    } else {
        return;
    }
    take_click();
}

} // namespace

int Draw_Channel_Preset_Title(int x, int y, int v) {
    if (!view_ok(v)) return 0;
    gfx::rect_fill(x + NAME_DX, y, NAME_W, BAR_H, CouleurLigne.WithAlpha(0.05f), 5);
    char text[16];
    std::snprintf(text, sizeof text, "%d", v + 1);
    neuromoyen.Print(text, x + 25, y + 15);
    std::snprintf(text, sizeof text, "%d", channel_number_in_View[v]);
    petitpetitchiffre.Print(text, x + 35, y + 5);
    neuromoyen.Print(
        std::string_view(channel_view_Name[v], strnlen(channel_view_Name[v], CHANNEL_VIEW_NAME_SIZE)), x + 45,
        y + 15);
    gfx::line(x, y + 25, x + 600, y + 25, CouleurLigne);
    if (v == 0) return 0; // view 0 lists the patched channels: nothing to build
    for (int b = TITLE_M; b <= TITLE_BUILD; b++) {
        const TitleButtonRow& r = title_buttons[b];
        gfx::Rgba colour;
        if (button_fill(v, (TitleButton)b, colour)) gfx::rect_fill(x + r.dx, y, r.w, BAR_H, colour, 3);
        gfx::rect_outline(x + r.dx, y, r.w, BAR_H, CouleurLigne.WithAlpha(0.5f), 3);
        petitpetitchiffregris.Print(r.label, x + r.label_dx, y + 13);
    }
    if (window_focus_id != 0) return 0;
    if (over(x, y, NAME_DX, NAME_W)) gfx::rect_outline(x + NAME_DX, y, NAME_W, BAR_H, CouleurLigne, 5);
    const TitleButtonRow& build = title_buttons[TITLE_BUILD];
    if (over(x, y, build.dx, build.w)) {
        gfx::rect_outline(x + build.dx, y, build.w, BAR_H, CouleurFader.WithAlpha(0.5f), 3);
        if (fresh_click()) build_view_click(v);
    }
    return 0;
}

int do_logical_Draw_Channel_Preset_Title(int x, int y, int v) {
    if (!view_ok(v) || v == 0 || window_focus_id != 0 || mouse_button != 1 || mouse_released != 0) return 0;
    if (over(x, y, NAME_DX, NAME_W)) {
        if (!index_type) return 0;
        // The name is the typed text as it stands, never a format.
        std::memcpy(channel_view_Name[v], numeric, maxchar_numeric);
        channel_view_Name[v][CHANNEL_VIEW_NAME_SIZE - 1] = '\0';
        reset_numeric_entry();
        numeric_postext = 0;
        take_click();
        return 0;
    }
    int& type = channel_view_type_of_behaviour[v];
    if (over(x, y, title_buttons[TITLE_M].dx, title_buttons[TITLE_M].w)) {
        type = type == 1 ? 0 : 1;
    } else if (over(x, y, title_buttons[TITLE_F].dx, title_buttons[TITLE_F].w)) {
        type = type == 2 ? 0 : 2;
    } else if (over(x, y, title_buttons[TITLE_ALL].dx, title_buttons[TITLE_ALL].w)) {
        channel_view_mode_builder[v] = !channel_view_mode_builder[v];
    } else {
        return 0;
    }
    take_click();
    return 0;
}
