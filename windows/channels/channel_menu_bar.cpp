// The channel menu bar along the top of the screen: the classical grid toggle, the sixteen view
// switches and the command buttons. Painted after every window (main thread); its clicks are the
// click dispatcher's last step (fast input tick).
#include <array>
#include <cstdio>

#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/tables/faders.h"
#include "platform/gfx/gfx.h"
#include "core/action_modes.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "ui/panel.h"

namespace {

constexpr int ID_CLASSICAL = 1644, ID_FIRST_VIEW_SWITCH = 1628;

bool in_open(int x0, int y0, int x1, int y1) {
    int mx = ui_mouse_x(), my = ui_mouse_y();
    return mx > x0 && mx < x1 && my > y0 && my < y1;
}

int view_box_x(int x, int v) { return x + 140 + 15 * (v % 8); }
int view_box_y(int y, int v) { return y + 1 + 15 * (v / 8); }

// The command buttons, as painted and as clicked (command numbers of the main menu's table).
struct MenuBarButton {
    int dx;
    const char *label, *shortcut;
    int state, midi_id, command;
};

std::array<MenuBarButton, 13> menu_bar_buttons() {
    static const char* const learn_labels[] = {"MidiAffect", "MidiAff.X1", "MidiAff.X8"};
    int learn = Midi_Faders_Affectation_Type;
    return {{
        {270, "BLIND", "Shift-F10", index_blind, 754, 110},
        {340, multiple_direct_chan ? "Direct x12" : "Direct CH.", "", index_direct_chan, 1333, 111},
        {410, "View", "", index_inspekt, 1334, 112},
        {480, "HiPass", "", index_do_hipass, 1542, 113},
        {550, "FGroup", "", index_do_fgroup, 1592, 114},
        {620, learn_labels[learn >= 0 && learn <= 2 ? learn : 0], "", learn, 1625, 106},
        {690, "MidiMute", "", index_midi_mute ? 1 : 0, MIDI_MUTE, 107},
        {760, "M.Out Fad.", "", index_global_midi_send_on_faders, 1593, 109},
        {830, "STORE", "F1", index_do_dock, 743, 102},
        {900, "MODIFY", "F2", index_do_modify, 744, 103},
        {970, "REPORT", "F3", index_do_report, 745, 104},
        {1040, "CLEAR", "F4", index_main_clear, 746, 105},
        {1110, "MENUS", "RIGHT CLICK", index_show_main_menu, 1626, 108},
    }};
}

} // namespace

int ChannelsMenuSelection(int x, int y) {
    gfx::rect_fill(x, y, largeur_ChannelMenu, hauteur_ChannelMenu, CouleurFond);
    neuromoyen.Print("Ch.View:", x, y + 13);
    bool hover_learn = window_focus_id == 0 && midi_learn_armed();

    gfx::rect_fill(x + 70, y + 1, 60, 18, CouleurFader.WithAlpha(ClassicalChannelView ? 1.0f : 0.0f), 5);
    gfx::rect_outline(x + 70, y + 1, 60, 18, CouleurLigne.WithAlpha(0.4f), 5);
    petitchiffre.Print("Classical", x + 75, y + 14);
    if (hover_learn && in_open(x + 70, y, x + 130, y + 19)) {
        gfx::rect_outline(x + 70, y + 1, 60, 18, CouleurBlind, 5);
        show_type_midi(ID_CLASSICAL, "Classical Channel View");
    }

    char label[24];
    for (int v = 0; v < NB_CHANNEL_VIEWS; v++) {
        int bx = view_box_x(x, v), by = view_box_y(y, v);
        gfx::rect_fill(bx, by, 10, 10, CouleurNiveau.WithAlpha(Channel_View_MODE[v] ? 1.0f : 0.0f));
        gfx::rect_outline(bx, by, 10, 10, CouleurLigne.WithAlpha(0.4f));
        std::snprintf(label, sizeof label, "%d", v + 1);
        minichiffre.Print(label, x + 142 + 15 * (v % 8), y + 8 + 15 * (v / 8));
        if (hover_learn && in_open(bx, by - 1, bx + 10, by + 10)) {
            gfx::rect_outline(bx, by, 10, 10, CouleurBlind);
            std::snprintf(label, sizeof label, "Channel View %d", v + 1);
            show_type_midi(ID_FIRST_VIEW_SWITCH + v, label);
        }
    }

    for (const MenuBarButton& b : menu_bar_buttons())
        command_button_view(x + b.dx, y + 1, b.state, b.label, b.shortcut, b.midi_id);
    minidoomblanc.Print(toggle_numerical_midi_way ? "CH" : "P", x + 670, y + 25);
    gfx::line(x, y + 30, x + largeur_ChannelMenu, y + 30, CouleurLigne);
    return 0;
}

int do_logical_ChannelsMenuSelection(int x, int y) {
    if (window_focus_id != 0 || index_over_faderspace || mouse_button != 1 || mouse_released != 0) return 0;
    if (in_open(x + 70, y + 1, x + 130, y + 19)) {
        if (midi_learn_armed())
            attribute_midi_solo_affectation(ID_CLASSICAL, Midi_Faders_Affectation_Mode);
        else
            ClassicalChannelView = !ClassicalChannelView;
        take_click();
        return 0;
    }
    for (int v = 0; v < NB_CHANNEL_VIEWS; v++) {
        int bx = view_box_x(x, v), by = view_box_y(y, v);
        if (!in_open(bx, by, bx + 10, by + 10)) continue;
        if (midi_learn_armed()) {
            attribute_midi_to_control(ID_FIRST_VIEW_SWITCH + v, Midi_Faders_Affectation_Type,
                                      Midi_Faders_Affectation_Mode);
        } else if (!index_do_dock && !index_do_modify && !index_main_clear) {
            if (ClassicalChannelView) {
                ClassicalChannelView = false;
                Channel_View_MODE[v] = true;
            } else {
                Channel_View_MODE[v] = !Channel_View_MODE[v];
            }
        } else if (v != 0) { // view 0 is the patch's: never recorded, modified or cleared here
            channel_view_is = v;
            if (index_do_dock)
                index_ask_record_selection_of_view = true;
            else if (index_do_modify)
                index_ask_modify_selection_of_view = true;
            else
                index_ask_clear_selection_of_view = true;
            index_ask_confirm = true;
        }
        take_click();
        return 0;
    }
    for (const MenuBarButton& b : menu_bar_buttons())
        command_button_logical(x + b.dx, y + 1, b.state, b.label, b.shortcut, b.midi_id, b.command);
    return 0;
}
