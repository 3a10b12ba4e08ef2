// The fixture list (window 914): sixteen channels with their texts and levels, text editing,
// line selection, a scroller, and the channel macro editor under it.
// Painter in the main thread, clicks in the fast input tick.
#include <cstdio>
#include <cstring>

#include "channels/channel_macros.h"
#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "core/helpers.h"
#include "core/tables/faders.h"
#include "plan/plan.h"
#include "platform/gfx/gfx.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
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

bool mouse_in(int x0, int y0, int x1, int y1) {
    int mx = ui_mouse_x(), my = ui_mouse_y();
    return mx > x0 && mx < x1 && my > y0 && my < y1;
}

void button(int x, int y, const char* label, bool on) {
    if (on) gfx::rect_fill(x, y, 50, 20, CouleurFader, 7.5f);
    gfx::rect_outline(x, y, 50, 20, CouleurLigne, 7.5f);
    petitchiffre.Print(label, x + 10, y + 14);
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

int liste_projecteurs(int x, int y) {
    bool focused = window_focus_id == WINDOW_FIXTURE_LIST;
    const WindowSize size = FIXTURE_LIST_SIZE;
    gfx::rect_fill(x, y, size.w, size.h, CouleurFond, 15);
    gfx::rect_outline(x, y, size.w, size.h, focused ? CouleurFader : CouleurLigne, 15,
                      triple_epaisseur_ligne_fader);
    neuro.Print("Spotlights list", x + 120, y + 30);
    button(x + 290, y + 16, "edit", index_edit_listproj);
    button(x + 290, y + 51, "line -", false);
    button(x + 290, y + 81, "line +", false);
    char text[32];
    for (int i = 1; i <= LIST_LINES; i++) {
        int ch = line_channel(i);
        if (!is_channel(ch)) continue;
        int seq = bufferSequenciel[ch], fad = bufferFaders[ch];
        gfx::Rgba fill =
            seq > fad ? CouleurNiveau.WithAlpha(seq / 255.0f) : CouleurFader.WithAlpha(fad / 255.0f);
        gfx::rect_fill(x + 55, y + 35 + 25 * i, 185, 23, fill, 7.5f);
        if (Selected_Channel[ch]) gfx::rect_outline(x + 55, y + 35 + 25 * i, 185, 23, CouleurLigne, 7.5f);
        std::snprintf(text, sizeof text, "Ch. %d :", ch);
        petitchiffre.Print(text, x + 10, y + 50 + 25 * i);
        int shown = dmx_view == 1 ? (seq > fad ? seq : fad)
                                  : (level_to_percent(seq) > level_to_percent(fad) ? level_to_percent(seq)
                                                                                   : level_to_percent(fad));
        if (shown > 0) {
            std::snprintf(text, sizeof text, "%d", shown);
            petitpetitchiffre.Print(text, x + 245, y + 50 + 25 * i);
        }
        char name[FIXTURE_TEXT_SIZE];
        std::memcpy(name, descriptif_projecteurs[ch], FIXTURE_TEXT_SIZE);
        name[FIXTURE_TEXT_SIZE - 1] = '\0';
        petitchiffre.Print(name, x + 60, y + 50 + 25 * i);
    }
    gfx::rect_outline(x + 270, y + 139 + line_list_is / 2, 70, 20, CouleurFader, 5);
    gfx::line(x + 280, y + 145, x + 280, y + 394, CouleurLigne);
    for (const Tick& t : scroller_ticks) {
        gfx::line(x + 280, y + t.t, x + 285, y + t.t, CouleurLigne);
        petitpetitchiffre.Print(t.label, x + 285, y + t.l);
    }
    Channel_macros_visu(x + 10, y + 470);
    return 0;
}

int do_logical_liste_projecteurs(int x, int y) {
    for (int i = 1; i <= LIST_LINES; i++) {
        int ch = line_channel(i);
        if (!is_channel(ch) || !mouse_in(x + 60, y + 35 + 25 * i, x + 245, y + 58 + 25 * i)) continue;
        if (index_type && index_edit_listproj) {
            rename_channel(ch);
            take_click();
        } else {
            select_line(ch);
        }
    }
    if (mouse_released == 0) {
        if (mouse_in(x + 290, y + 16, x + 330, y + 36)) {
            index_edit_listproj = !index_edit_listproj;
            take_click();
        } else if (mouse_in(x + 290, y + 51, x + 330, y + 71)) {
            if (line_list_is > 0) line_list_is--;
            take_click();
        } else if (mouse_in(x + 290, y + 81, x + 330, y + 101)) {
            if (line_list_is <= LAST_CHANNEL) line_list_is++;
            take_click();
        }
    }
    int mx = ui_mouse_x(), my = ui_mouse_y();
    if (mx > x + 270 && mx < x + 330) {
        if (my > y + 145 && my < y + 150)
            line_list_is = 0;
        else if (my >= y + 150 && my < y + 407)
            line_list_is = constrain_int_data_to_this_range((my - y - 149) * 2, 1, 513);
    }
    Channel_macros_core(x + 10, y + 470);
    return 0;
}
