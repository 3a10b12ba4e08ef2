// The wizard window (921): the memory wizard and the channel wizard, their shared range box,
// the text panels, "Reload from disk" and "DO IT !". Its painter also takes its clicks (main
// thread, every frame while it is open); the operations it arms run once confirmed.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "channels/memories.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "windows/channels/windows.h"
#include "channels/wizard.h"
#include "platform/gfx/gfx.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "ui/panel.h"

namespace {

Rgba shaded() { return CouleurFond.WithAlpha(0.5f); }

// The window's controls act only with its focus; each one takes its click.
template <class Look> bool button(const ControlBox& b, Look&& look) {
    return widget_button(b, window_has_focus(WINDOW_WIZARD), look);
}

void print_memory(int m, int x, int y) {
    char text[24];
    std::snprintf(text, sizeof text, "%s", memory_number(m).text);
    petitchiffre.Print(text, x, y);
}

// A typed memory number into field; refused outside 0.0..999.9. The entry is emptied either way.
void take_typed_memory(int& field) {
    const int m = memory_index_from_value(typed_entry_value());
    if (memory_index_is_valid(m))
        field = m;
    else
        status_printf(">>Wrong entry : a Mem is from 0.0 to 999.9!");
    reset_numeric_entry();
}

void request(bool& flag) {
    reset_indexs_confirmation();
    flag = true;
    index_ask_confirm = true;
}

// Five lines of a 36-line panel from its scroll position; lines past the 36th are blank.
void panel_lines(const char (*lines)[WIZARD_PANEL_LINE_SIZE], int position, int x, int y) {
    for (int k = 0; k < 5; k++) {
        const int line = position + k;
        if (line < 0 || line >= WIZARD_PANEL_LINES) continue;
        petitpetitchiffre.Print(std::string_view(lines[line], strnlen(lines[line], WIZARD_PANEL_LINE_SIZE)),
                                x, y + 15 * k);
    }
}

// A round scroll button, held: one line a frame, within 0..WIZARD_PANEL_LINES.
void scroll_button(int cx, int cy, const char* sign, int sx, int sy, int& position, int step) {
    const bool hovered = widget_hit(cx - 12, cy - 12, 24, 24);
    const bool held = hovered && window_has_focus(WINDOW_WIZARD) && mouse_button == 1;
    gfx::circle_fill(cx, cy, 12, held ? CouleurFader : hovered ? CouleurSurvol : CouleurFond);
    gfx::circle_outline(cx, cy, 12, CouleurLigne);
    petitchiffre.Print(sign, sx, sy);
    if (held) position = std::clamp(position + step, 0, WIZARD_PANEL_LINES);
}

void scroll_pair(int x, int y_down, int y_up, int& position) {
    scroll_button(x + 450, y_down, "-", x + 447, y_down + 3, position, -1);
    scroll_button(x + 450, y_up, "+", x + 446, y_up + 3, position, +1);
}

// A list panel that stores the selection in Dock mode and clears the list in Clear mode.
void list_panel_click(int x, int y, int w, int h, int (*store)(), int (*clear)()) {
    if (!index_do_dock && !index_main_clear) return;
    const ControlBox b{x, y, w, h};
    const auto look = [&](ControlState c) {
        if (c.over) gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurBlind, 15);
    };
    if (!button(b, look)) return;
    if (index_do_dock) {
        store();
    } else {
        clear();
        index_main_clear = false;
    }
}

// A 50 x 20 choice box, filled while chosen.
bool choice_box(int x, int y, bool chosen) {
    const ControlBox b{x, y, 50, 20};
    const Rgba fill = chosen ? CouleurFader : shaded();
    return button(b, [&](ControlState) { gfx::rect_fill(b.x, b.y, b.w, b.h, fill, 7.5f); });
}

const char* const memory_operations[] = {
    "Rebuild Numerical Order ", "Insert Memories",          "Delete Memories",       "Move memories",
    "Inspect a deleted Memory", "Restore deleted Memories", "Reset to default Time",
};
const char* const rebuild_steps[] = {"0.2 /0.3 / 0.4 ...", "2 /3 /4 ...", "20 /30 /40 ..."};
const char* const channel_operations[] = {"Set at", "Add from", "Reduce from", "Replace"};

void memory_mode(int x, int y) {
    char text[48];
    std::snprintf(text, sizeof text, "Number of memories: %d", nbre_de_mems_manipulees);
    petitchiffre.Print(text, x + 270, y + 30);
    for (int i = 0; i < 7; i++) {
        if (choice_box(x + 20, y + 60 + 30 * i, i == wizard_action_mem)) wizard_action_mem = i;
        petitchiffre.Print(memory_operations[i], x + 80, y + 75 + 30 * i);
    }
    const char* heading = nullptr;
    switch (wizard_action_mem) {
    case 0: heading = "Rebuild Mode:"; break;
    case 1: heading = "Number of Memories to insert"; break;
    case 3: heading = "Move to place:"; break;
    case 4: heading = "Mem to inspekt:"; break;
    default: break;
    }
    if (heading) {
        petitchiffre.Print(heading, x + 270, y + 180);
        gfx::line(x + 270, y + 190, x + 370, y + 190, CouleurLigne);
    }
    if (wizard_action_mem == 0)
        for (int j = 0; j < 3; j++) {
            const ControlBox b{x + 300, y + 200 + 20 * j, 30, 15};
            const auto look = [&](ControlState) {
                gfx::rect_fill(b.x, b.y, b.w, b.h, shaded(), 5);
                if (j == mode_rebuild)
                    gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurLevel, 5, epaisseur_ligne_fader);
                petitchiffre.Print(rebuild_steps[j], x + 360, y + 210 + 20 * j);
            };
            if (button(b, look)) mode_rebuild = j;
        }
    if (wizard_action_mem == 1 || wizard_action_mem == 3 || wizard_action_mem == 4) {
        const ControlBox hit{x + 410, y + 190, 60, 20}; // the box drawn is 10 pixels taller
        const auto look = [&](ControlState c) {
            gfx::rect_fill(hit.x, hit.y, hit.w, 30, shaded(), 5);
            if (c.over) gfx::rect_outline(hit.x, hit.y, hit.w, 30, CouleurLevel, 5, epaisseur_ligne_fader);
            print_memory(variable_wizard_mem, x + 430, y + 210);
        };
        if (button(hit, look)) take_typed_memory(variable_wizard_mem);
    }
    if (wizard_action_mem == 4) {
        petitchiffre.Print("Mem contains  :", x + 20, y + 285);
        panel_lines(show_buff_wizOUT, position_ligne_wizard_out, x + 30, y + 300);
    }
}

void channel_mode(int x, int y) {
    const ControlBox unused{x + 415, y + 10, 50, 20};
    const auto unused_look = [&](ControlState c) {
        const bool pressed = window_has_focus(WINDOW_WIZARD) && mouse_button == 1 && c.over;
        gfx::rect_fill(unused.x, unused.y, unused.w, unused.h, pressed ? CouleurFader : shaded(), 6);
        gfx::rect_outline(unused.x, unused.y, unused.w, unused.h, CouleurBlanc.WithAlpha(0.5f), 6);
        petitchiffre.Print("Select unused Channels", x + 260, y + 25);
    };
    if (button(unused, unused_look)) {
        for (int c = 1; c <= LAST_CHANNEL; c++) Selected_Channel[c] = false;
        wizard_detect_unused_channels(wizard_from_mem, wizard_to_mem);
    }

    gfx::rect_fill(x + 10, y + 40, 460, 100, shaded(), 15);
    petitchiffre.Print("Selected Channels:   /", x + 20, y + 55);
    print_int(petitchiffre, number_inchannels, x + 170, y + 55);
    panel_lines(show_buff_wizIN, position_ligne_wizard_in, x + 30, y + 75);
    list_panel_click(x + 10, y + 40, 460, 100, wizard_store_channel_in, clear_wizard_store_ch_in);
    scroll_pair(x, y + 60, y + 120, position_ligne_wizard_in);
    print_int(petitpetitchiffrerouge, position_ligne_wizard_in + 1, x + 450, y + 110);

    for (int i = 0; i < 4; i++) {
        if (choice_box(x + 20, y + 150 + 30 * i, i == wizard_action)) wizard_action = i;
        petitchiffre.Print(channel_operations[i], x + 80, y + 165 + 30 * i);
    }
    if (choice_box(x + 170, y + 240, wizard_action == 4)) wizard_action = 4;
    petitchiffre.Print("Swap", x + 230, y + 255);

    const ControlBox level{x + 190, y + 180, 60, 30};
    const auto level_look = [&](ControlState c) {
        gfx::rect_fill(level.x, level.y, level.w, level.h, shaded(), 7.5f);
        if (c.over) gfx::rect_outline(level.x, level.y, level.w, level.h, CouleurLigne, 7.5f);
        print_int(petitchiffre, wizard_level_is, x + 213, y + 199);
    };
    if (button(level, level_look)) {
        wizard_level_is = std::clamp(typed_integer(), 0, dmx_view == 1 ? 255 : 100);
        reset_numeric_entry();
    }
    const int connectors[][4] = {
        {150, 165, 220, 165}, {160, 195, 190, 195}, {180, 225, 220, 225},
        {220, 165, 220, 180}, {220, 210, 220, 225},
    };
    for (const auto& l : connectors) gfx::line(x + l[0], y + l[1], x + l[2], y + l[3], CouleurLigne);

    if (wizard_action == 3 || wizard_action == 4) {
        petitchiffre.Print("To Channels:   /", x + 20, y + 285);
        print_int(petitchiffre, number_outchannels, x + 170, y + 285);
        panel_lines(show_buff_wizOUT, position_ligne_wizard_out, x + 30, y + 300);
        list_panel_click(x + 10, y + 270, 460, 100, wizard_store_channel_out, clear_wizard_store_ch_out);
    }
    if (wizard_action == 3 && number_inchannels != number_outchannels && number_inchannels != 0 &&
        number_outchannels != 0) {
        gfx::rect_fill(x + 180, y, 300, 40, CouleurBlind.WithAlpha(alpha_blinker), 7.5f);
        petitpetitchiffre.Print("Number of channels are different: all exchanged chan. ", x + 185, y + 15);
        petitpetitchiffre.Print("will be set at last chan. level in selection !", x + 185, y + 35);
    }
}

// The two buttons at the foot: shaded under the pointer, outlined.
bool bottom_button(const ControlBox& b, const char* label, int lx, int ly) {
    return button(b, [&](ControlState c) {
        if (c.over) gfx::rect_fill(b.x, b.y, b.w, b.h, shaded(), 15);
        gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurLigne, 15, epaisseur_ligne_fader);
        petitchiffre.Print(label, lx, ly);
    });
}

} // namespace

void Box_mem_to_mem(int bx, int by) {
    if (choice_box(bx + 270, by + 170, wizard_amplitude_is_global)) {
        wizard_amplitude_is_global = true;
        wizard_use_all_memories();
        wizard_calcul_nbre_de_mem();
    }
    petitchiffre.Print("On ALL the memories", bx + 325, by + 180);
    if (choice_box(bx + 270, by + 205, !wizard_amplitude_is_global)) {
        wizard_amplitude_is_global = false;
        wizard_calcul_nbre_de_mem();
    }
    petitchiffre.Print("From memory", bx + 325, by + 220);
    petitchiffre.Print("To memory", bx + 325, by + 255);
    const struct {
        int dy;
        int* field;
    } fields[] = {{200, &wizard_from_mem}, {235, &wizard_to_mem}};
    for (const auto& f : fields) {
        const ControlBox b{bx + 410, by + f.dy, 60, 30};
        const bool editable = !wizard_amplitude_is_global;
        const auto look = [&](ControlState c) {
            gfx::rect_fill(b.x, b.y, b.w, b.h, shaded(), 7.5f);
            if (editable && c.over) gfx::rect_outline(b.x, b.y, b.w, b.h, CouleurLigne, 7.5f);
            print_memory(*f.field, bx + 425, b.y + 20);
        };
        if (widget_button(b, editable && window_has_focus(WINDOW_WIZARD), look)) {
            take_typed_memory(*f.field);
            wizard_calcul_nbre_de_mem();
        }
    }
}

int fenetre_wizard(int x, int y) {
    gfx::rect_fill(x, y, 480, 420, CouleurBleuProcedure, 15);
    gfx::rect_outline(x, y, 480, 420, window_has_focus(WINDOW_WIZARD) ? CouleurFader : CouleurLigne, 15,
                      triple_epaisseur_ligne_fader);

    const ControlBox mode{x + 105, y + 3, 130, 30};
    const bool toggle_mode = button(mode, [&](ControlState c) {
        if (c.over) gfx::rect_fill(mode.x, mode.y, mode.w, mode.h, CouleurFader, 15);
        gfx::rect_outline(mode.x, mode.y, mode.w, mode.h, CouleurLigne, 15, epaisseur_ligne_fader);
        neuro.Print(index_wizard_ch_mode ? " Wizard  CH" : "Wizard MEM", x + 110, y + 25);
    });

    gfx::rect_fill(x + 10, y + 270, 460, 100, shaded(), 15);
    scroll_pair(x, y + 290, y + 350, position_ligne_wizard_out);
    print_int(petitpetitchiffrerouge, position_ligne_wizard_out + 1, x + 450, y + 320);

    if (index_wizard_ch_mode) {
        Box_mem_to_mem(x, y);
        channel_mode(x, y);
    } else {
        Box_mem_to_mem(x, y - 110);
        memory_mode(x, y);
    }

    if (bottom_button({x + 85, y + 380, 110, 30}, "Reload from disk", x + 90, y + 400))
        request(index_wizard_do_reload_from_disk);
    if (bottom_button({x + 285, y + 380, 110, 30}, "DO IT !", x + 320, y + 400))
        request(index_wizard_ch_mode ? index_do_wizard_ch : index_do_wizard_mem);

    // after the mode's own elements, so that one press acts in one mode only
    if (toggle_mode) index_wizard_ch_mode = !index_wizard_ch_mode;
    return 0;
}
