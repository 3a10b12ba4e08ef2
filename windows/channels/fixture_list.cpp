// The fixture list (window 914): sixteen channels with their texts and levels, text editing,
// line selection, a scroller, and the channel macro editor under it.
// One pass: painting in the main thread, clicking in the fast input tick.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "channels/channel_macros.h"
#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "core/helpers.h"
#include "core/tables/faders.h"
#include "plan/plan.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

constexpr int LIST_LINES = 16;

struct Tick {
    int t, l;
    const char* label;
};
constexpr Tick scroller_ticks[] = {
    {145, 147, "  1 -48"}, {174, 176, " 49 -96"}, {198, 200, " 97-144"}, {222, 224, "145-192"},
    {246, 248, "193-240"}, {270, 272, "241-288"}, {293, 295, "289-336"}, {316, 319, "337-384"},
    {339, 341, "385-432"}, {370, 372, "433-480"}, {394, 396, "  ->512"},
};

int line_channel(int i) { return line_list_is + i; }

// The list's buttons: the press box is 10 short of the drawn box on the right.
struct ListButton {
    ControlBox hit, drawn;
    const char* label;
};
constexpr ListButton edit_button{ControlBox::span(290, 330, 16, 36), {290, 16, 50, 20}, "edit"};
constexpr ListButton line_minus{ControlBox::span(290, 330, 51, 71), {290, 51, 50, 20}, "line -"};
constexpr ListButton line_plus{ControlBox::span(290, 330, 81, 101), {290, 81, 50, 20}, "line +"};

// The scroller takes a held press on its whole height: its top 5 pixels show the list from the
// start, below them two channels a pixel.
constexpr ControlBox scroller = ControlBox::span(270, 330, 145, 407);

template <class Act> void list_button(const Panel& p, const ListButton& b, bool on, Act&& act) {
    p.button(
        b.hit, true,
        [&](ControlState) {
            if (on) p.fill(b.drawn, CouleurFader, 7.5f);
            p.outline(b.drawn, CouleurLigne, 7.5f);
            p.print(petitchiffre, b.label, b.drawn.x + 10, b.drawn.y + 14);
        },
        act);
}

// The channel's text becomes the name of its direct-channel docks too.
void rename_channel(int ch) {
    char text[FIXTURE_TEXT_SIZE] = {};
    for (int i = 0; i < FIXTURE_TEXT_SIZE - 1 && numeric[i] != '\0'; i++) text[i] = numeric[i];
    std::memcpy(descriptif_projecteurs[ch], text, FIXTURE_TEXT_SIZE);
    reset_numeric_entry();
    if (index_text_auto_close) index_type = false;
    for (int f = 0; f < NB_FADERS; f++)
        for (int d = 0; d < NB_DOCKS; d++)
            if (DockTypeIs[f][d] == DOCK_DIRECT_CHANNEL && FaderDirectChan[f][d] == ch)
                std::memcpy(DockName[f][d], text, DOCK_NAME_SIZE);
}

void select_line(int ch) {
    if (index_level_attribue) {
        std::memset(Selected_Channel, 0, 513);
        last_ch_selected = 0;
        if (index_plot_window) substract_channel_selection_to_layers_plot();
        index_level_attribue = false;
    }
    Selected_Channel[ch] = !Temp_Selected_Channel[ch];
    last_ch_selected = ch;
    if (index_plot_window) {
        add_channel_selection_to_layers_plot();
        substract_channel_selection_to_layers_plot();
    }
}

} // namespace

namespace {

// One line of the list: its level shown as a fill, its number, level and text. A press on it
// renames the channel while a text is typed in edit mode (the press is taken), otherwise it
// selects the channel and stays held, so a drag selects the lines it crosses.
void list_line(const Panel& p, int i) {
    const int ch = line_channel(i);
    if (!is_channel(ch)) return;
    const int dy = 35 + 25 * i;
    if (p.clicking()) {
        if (!p.clicked(ControlBox::span(60, 245, dy, dy + 23))) return;
        if (index_type && index_edit_listproj) {
            rename_channel(ch);
            take_click();
        } else {
            select_line(ch);
        }
        return;
    }
    const int seq = bufferSequenciel[ch], fad = bufferFaders[ch];
    const ControlBox level{55, dy, 185, 23};
    p.fill(level, seq > fad ? CouleurNiveau.WithAlpha(seq / 255.0f) : CouleurFader.WithAlpha(fad / 255.0f),
           7.5f);
    if (Selected_Channel[ch]) p.outline(level, CouleurLigne, 7.5f);
    char text[32];
    std::snprintf(text, sizeof text, "Ch. %d :", ch);
    p.print(petitchiffre, text, 10, dy + 15);
    const int shown = dmx_view == 1 ? (seq > fad ? seq : fad)
                                    : (level_to_percent(seq) > level_to_percent(fad) ? level_to_percent(seq)
                                                                                     : level_to_percent(fad));
    if (shown > 0) p.print_int(petitpetitchiffre, shown, 245, dy + 15);
    p.print(petitchiffre,
            std::string_view(descriptif_projecteurs[ch],
                             strnlen(descriptif_projecteurs[ch], FIXTURE_TEXT_SIZE - 1)),
            60, dy + 15);
}

void list_scroller(const Panel& p) {
    if (p.clicking()) {
        if (!p.clicked(scroller)) return;
        const int my = ui_mouse_y() - p.y;
        line_list_is = my < 150 ? 0 : constrain_int_data_to_this_range((my - 149) * 2, 1, 513);
        return;
    }
    p.draw([&] {
        gfx::rect_outline(p.x + 270, p.y + 139 + line_list_is / 2, 70, 20, CouleurFader, 5);
        gfx::line(p.x + 280, p.y + 145, p.x + 280, p.y + 394, CouleurLigne);
        for (const Tick& t : scroller_ticks) {
            gfx::line(p.x + 280, p.y + t.t, p.x + 285, p.y + t.t, CouleurLigne);
            petitpetitchiffre.Print(t.label, p.x + 285, p.y + t.l);
        }
    });
}

} // namespace

void fixture_list_pass(Panel& p) {
    const WindowSize size = FIXTURE_LIST_SIZE;
    const ControlBox frame{0, 0, size.w, size.h};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);
    p.print(neuro, "Spotlights list", 120, 30);
    list_button(p, edit_button, index_edit_listproj, [] { index_edit_listproj = !index_edit_listproj; });
    list_button(p, line_minus, false, [] {
        if (line_list_is > 0) line_list_is--;
    });
    list_button(p, line_plus, false, [] {
        if (line_list_is <= LAST_CHANNEL) line_list_is++;
    });
    for (int i = 1; i <= LIST_LINES; i++) list_line(p, i);
    list_scroller(p);
    Panel macros = p;
    macros.x += 10;
    macros.y += 470;
    channel_macros_pass(macros);
}
