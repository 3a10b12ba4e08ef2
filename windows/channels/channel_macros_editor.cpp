// The channel macro editor under the fixture list (window 914): four rows of trigger,
// threshold or target, action, argument and on/off for the last selected channel.
// One pass: painting in the main thread, clicking in the fast input tick.
#include "windows/channels/windows.h"
#include <cstdio>

#include "channels/channel_macros.h"
#include "core/tables/channels.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

struct Column {
    int dx, width;
    ChannelMacroField field;
};
// The boxes of a row, by x, for the press and the drawing (the texts are placed apart).
constexpr Column columns[] = {
    {0, 80, MACRO_FIELD_TRIGGER},    {90, 40, MACRO_FIELD_THRESHOLD}, {140, 80, MACRO_FIELD_ACTION},
    {230, 40, MACRO_FIELD_ARGUMENT}, {280, 35, MACRO_FIELD_ON_OFF},
};

bool edited_channel_ok() { return is_channel(last_ch_selected); }

const char* label_of(const char* const* labels, int count, int code) {
    return code >= 0 && code < count ? labels[code] : "-";
}

// One row's texts, from the editor's origin.
void row_texts(const Panel& p, int ch, int i) {
    const int line = 38 + 25 * i;
    p.print(
        petitchiffre,
        label_of(channel_macro_reaction_label, max_channel_macro_reaction + 1, channel_macro_reaction[ch][i]),
        5, line);
    p.print_int(petitchiffre, channel_macro_shown_threshold(ch, i), 95, line);
    p.print(petitchiffre,
            label_of(channel_macro_action_label, max_channel_macro_action + 1, channel_macro_action[ch][i]),
            145, 35 + 25 * i);
    p.print_int(petitchiffre, channel_macro_val[ch][i][1], 235, line);
    p.print(petitchiffre, macro_channel_on[ch][i] ? "/On" : "/Off", 285, line);
}

} // namespace

void channel_macros_pass(const Panel& p) {
    p.draw([&] {
        gfx::line(p.x, p.y, p.x + 300, p.y, CouleurLigne.WithAlpha(0.5f));
        char text[48];
        std::snprintf(text, sizeof text, "Channel Macro / CHANNEL %d", last_ch_selected);
        petitchiffre.Print(text, p.x, p.y + 15);
    });
    if (!edited_channel_ok()) return;
    const int ch = last_ch_selected;
    // the fields edit in edit mode, when the list has the focus
    const bool editable = index_edit_listproj && p.focused;
    for (int i = 0; i < nbre_macros_per_channel; i++) {
        for (const Column& c : columns) {
            const ControlBox box{c.dx, 25 + 25 * i, c.width, 20};
            const auto look = [&](ControlState s) {
                const bool on_box = c.field == MACRO_FIELD_ON_OFF && macro_channel_on[ch][i];
                p.fill(box, on_box ? CouleurBlind : CouleurBleuProcedure.WithAlpha(0.5f), 4);
                if (p.focused && s.over) p.outline(box, CouleurLigne.WithAlpha(0.5f), 4);
            };
            p.button(box, editable, look, [&] { channel_macro_edit(ch, i, c.field); });
        }
        if (p.painting()) row_texts(p, ch, i);
    }
}
