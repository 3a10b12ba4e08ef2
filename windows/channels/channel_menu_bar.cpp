// The channel menu bar along the top of the screen: the classical grid toggle, the sixteen view
// switches and the command buttons, one pass. Painted after every window (main thread); its
// clicks are the click dispatcher's last step (fast input tick).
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

constexpr ControlBox CLASSICAL = ControlBox::span(70, 130, 1, 19);

ControlBox view_box(int v) { return {140 + 15 * (v % 8), 1 + 15 * (v / 8), 10, 10}; }

// The learn hover of a switch reaches one pixel above its press, as it always has.
ControlBox learn_hover(const ControlBox& b) { return {b.x, b.y - 1, b.w, b.h + 1, b.edges}; }

void view_switch_clicked(int v, bool learning) {
    if (learning) {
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
}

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

void channel_menu_bar_pass(Panel& p) {
    p.fill({0, 0, largeur_ChannelMenu, hauteur_ChannelMenu}, CouleurFond);
    p.print(neuromoyen, "Ch.View:", 0, 13);
    const bool hover_learn = p.focused && p.learning;
    // the fader space lies under the bar's right end: a press there is the faders'
    const bool live = p.focused && !index_over_faderspace;

    const auto classical_look = [&](ControlState) {
        p.fill(CLASSICAL, CouleurFader.WithAlpha(ClassicalChannelView ? 1.0f : 0.0f), 5);
        p.outline(CLASSICAL, CouleurLigne.WithAlpha(0.4f), 5);
        p.print(petitchiffre, "Classical", 75, 14);
        if (hover_learn && p.over(learn_hover(CLASSICAL))) {
            p.outline(CLASSICAL, CouleurBlind, 5);
            show_type_midi(ID_CLASSICAL, "Classical Channel View");
        }
    };
    if (p.button(CLASSICAL, live, classical_look, [&p] {
            if (p.learning)
                attribute_midi_solo_affectation(ID_CLASSICAL, Midi_Faders_Affectation_Mode);
            else
                ClassicalChannelView = !ClassicalChannelView;
        }))
        return;

    for (int v = 0; v < NB_CHANNEL_VIEWS; v++) {
        const ControlBox box = view_box(v);
        const auto look = [&](ControlState) {
            p.fill(box, CouleurNiveau.WithAlpha(Channel_View_MODE[v] ? 1.0f : 0.0f));
            p.outline(box, CouleurLigne.WithAlpha(0.4f));
            p.print_int(minichiffre, v + 1, box.x + 2, box.y + 7);
            if (hover_learn && p.over(learn_hover(box))) {
                p.outline(box, CouleurBlind);
                char label[32];
                std::snprintf(label, sizeof label, "Channel View %d", v + 1);
                show_type_midi(ID_FIRST_VIEW_SWITCH + v, label);
            }
        };
        if (p.button(box, live, look, [&] { view_switch_clicked(v, p.learning); })) return;
    }

    for (const MenuBarButton& b : menu_bar_buttons()) {
        if (p.painting())
            command_button_view(p.x + b.dx, p.y + 1, b.state, b.label, b.shortcut, b.midi_id);
        else if (live && fresh_click())
            command_button_logical(p.x + b.dx, p.y + 1, b.state, b.label, b.shortcut, b.midi_id, b.command);
    }
    p.print(minidoomblanc, toggle_numerical_midi_way ? "CH" : "P", 670, 25);
    p.draw([&p] { gfx::line(p.x, p.y + 30, p.x + largeur_ChannelMenu, p.y + 30, CouleurLigne); });
}
