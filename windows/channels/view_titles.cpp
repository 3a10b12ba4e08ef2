// The title bar of an unfolded channel view: number, size and name, and for views 1..15 the
// build source buttons "M", "F", "ALL" and "Build View", one pass: painting in the main thread,
// clicking (every button's, "Build View" too) in the fast input tick.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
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

// "Build View" answers only in an action mode, which says which view operation is asked for.
bool view_operation_armed() {
    return index_do_dock || index_do_modify || index_do_report || index_main_clear;
}

void title_button_clicked(int v, TitleButton b) {
    int& type = channel_view_type_of_behaviour[v];
    switch (b) {
    case TITLE_M: type = type == 1 ? 0 : 1; return;
    case TITLE_F: type = type == 2 ? 0 : 2; return;
    case TITLE_ALL: channel_view_mode_builder[v] = !channel_view_mode_builder[v]; return;
    case TITLE_BUILD: break;
    }
    channel_view_is = v;
    if (index_do_dock) {
        bool record_selection = channel_view_type_of_behaviour[v] == 0 && !channel_view_mode_builder[v];
        ask(record_selection ? index_ask_record_selection_of_view : index_ask_build_view);
    } else if (index_do_modify) {
        ask(index_ask_modify_selection_of_view);
    } else if (index_do_report) {
        ask(index_ask_report_selection_of_view);
    } else {
        ask(index_ask_clear_selection_of_view);
    }
}

// The typed text as it stands becomes the name, never a format.
void rename_view(int v) {
    std::memcpy(channel_view_Name[v], numeric, maxchar_numeric);
    channel_view_Name[v][CHANNEL_VIEW_NAME_SIZE - 1] = '\0';
    reset_numeric_entry();
    numeric_postext = 0;
}

} // namespace

void channel_view_title_pass(const Panel& p, int y, int v) {
    if (!view_ok(v)) return;
    const ControlBox name{NAME_DX, y, NAME_W, BAR_H};
    p.fill(name, CouleurLigne.WithAlpha(0.05f), 5);
    p.print_int(neuromoyen, v + 1, 25, y + 15);
    p.print_int(petitpetitchiffre, channel_number_in_View[v], 35, y + 5);
    p.print(neuromoyen,
            std::string_view(channel_view_Name[v], strnlen(channel_view_Name[v], CHANNEL_VIEW_NAME_SIZE)), 45,
            y + 15);
    p.draw([&] { gfx::line(p.x, y + 25, p.x + 600, y + 25, CouleurLigne); });
    if (v == 0) return; // view 0 lists the patched channels: nothing to build
    if (p.clicking() && p.focused && index_type && p.clicked(name)) {
        rename_view(v);
        take_click();
        return;
    }
    for (int b = TITLE_M; b <= TITLE_BUILD; b++) {
        const TitleButtonRow& r = title_buttons[b];
        const ControlBox box{r.dx, y, r.w, BAR_H};
        const auto look = [&](ControlState) {
            gfx::Rgba colour;
            if (button_fill(v, (TitleButton)b, colour)) p.fill(box, colour, 3);
            p.outline(box, CouleurLigne.WithAlpha(0.5f), 3);
            p.print(petitpetitchiffregris, r.label, r.label_dx, y + 13);
        };
        const bool enabled = p.focused && (b != TITLE_BUILD || view_operation_armed());
        if (p.button(box, enabled, look, [&] { title_button_clicked(v, (TitleButton)b); })) return;
    }
    if (!p.focused) return;
    if (p.over(name)) p.outline(name, CouleurLigne, 5);
    const TitleButtonRow& build = title_buttons[TITLE_BUILD];
    const ControlBox build_box{build.dx, y, build.w, BAR_H};
    if (p.over(build_box)) p.outline(build_box, CouleurFader.WithAlpha(0.5f), 3);
}
