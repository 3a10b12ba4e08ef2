// The channel macro editor under the fixture list (window 914): four rows of trigger,
// threshold or target, action, argument and on/off for the last selected channel.
// The painter runs in the main thread; the clicks in the fast input tick.
#include "windows/channels/windows.h"
#include <cstdio>

#include "channels/channel_macros.h"
#include "core/tables/channels.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"

namespace {

struct Column {
    int dx, width;
    ChannelMacroField field;
};
// Click and hover boxes of a row, by x (the text positions are in the painter).
constexpr Column columns[] = {
    {0, 80, MACRO_FIELD_TRIGGER},    {90, 40, MACRO_FIELD_THRESHOLD}, {140, 80, MACRO_FIELD_ACTION},
    {230, 40, MACRO_FIELD_ARGUMENT}, {280, 35, MACRO_FIELD_ON_OFF},
};

int row_top(int y, int i) { return y + 25 + 25 * i; }

bool edited_channel_ok() { return is_channel(last_ch_selected); }

// The box under the mouse, in the click protocol's open bounds.
bool over(int x, int y, int i, const Column& c) {
    int mx = ui_mouse_x(), my = ui_mouse_y();
    return my > row_top(y, i) && my < row_top(y, i) + 20 && mx > x + c.dx && mx < x + c.dx + c.width;
}

const char* label_of(const char* const* labels, int count, int code) {
    return code >= 0 && code < count ? labels[code] : "-";
}

} // namespace

int Channel_macros_visu(int x, int y) {
    gfx::line(x, y, x + 300, y, CouleurLigne.WithAlpha(0.5f));
    char text[48];
    std::snprintf(text, sizeof text, "Channel Macro / CHANNEL %d", last_ch_selected);
    petitchiffre.Print(text, x, y + 15);
    if (!edited_channel_ok()) return 0;
    int ch = last_ch_selected;
    for (int i = 0; i < nbre_macros_per_channel; i++) {
        int top = row_top(y, i);
        for (const Column& c : columns) {
            bool on_box = c.field == MACRO_FIELD_ON_OFF && macro_channel_on[ch][i];
            gfx::rect_fill(x + c.dx, top, c.width, 20,
                           on_box ? CouleurBlind : CouleurBleuProcedure.WithAlpha(0.5f), 4);
            if (window_focus_id == WINDOW_FIXTURE_LIST && over(x, y, i, c))
                gfx::rect_outline(x + c.dx, top, c.width, 20, CouleurLigne.WithAlpha(0.5f), 4);
        }
        petitchiffre.Print(label_of(channel_macro_reaction_label, max_channel_macro_reaction + 1,
                                    channel_macro_reaction[ch][i]),
                           x + 5, y + 38 + 25 * i);
        std::snprintf(text, sizeof text, "%d", channel_macro_shown_threshold(ch, i));
        petitchiffre.Print(text, x + 95, y + 38 + 25 * i);
        petitchiffre.Print(
            label_of(channel_macro_action_label, max_channel_macro_action + 1, channel_macro_action[ch][i]),
            x + 145, y + 35 + 25 * i);
        std::snprintf(text, sizeof text, "%d", channel_macro_val[ch][i][1]);
        petitchiffre.Print(text, x + 235, y + 38 + 25 * i);
        petitchiffre.Print(macro_channel_on[ch][i] ? "/On" : "/Off", x + 285, y + 38 + 25 * i);
    }
    return 0;
}

int Channel_macros_core(int x, int y) {
    if (!index_edit_listproj || mouse_released != 0 || window_focus_id != WINDOW_FIXTURE_LIST ||
        !edited_channel_ok())
        return 0;
    for (int i = 0; i < nbre_macros_per_channel; i++)
        for (const Column& c : columns)
            if (over(x, y, i, c)) {
                channel_macro_edit(last_ch_selected, i, c.field);
                take_click();
                return 0;
            }
    return 0;
}
