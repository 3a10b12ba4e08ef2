// The wizard window (921): the memory wizard and the channel wizard, their shared range box,
// the text panels, "Reload from disk" and "DO IT !". One pass (ui/panel.h): its clicks are taken
// in the fast input tick; the operations it arms run once confirmed.
#include <algorithm>
#include <atomic>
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

// A function and not a constant, so the colour follows CouleurFond as it is at the time of
// drawing.
Rgba shaded() { return CouleurFond.WithAlpha(0.5f); }

void print_memory(Panel& p, int m, int dx, int dy) {
    char text[24];
    // The number is copied within this statement, while the result of memory_number still exists.
    std::snprintf(text, sizeof text, "%s", memory_number(m).text);
    p.print(petitchiffre, text, dx, dy);
}

// A typed memory number into field; refused outside 0.0..999.9. The entry is emptied either way.
void take_typed_memory(int& field) {
    const int m = memory_index_from_value(typed_entry_value());
    // A refused number leaves the field at its former value, so the field never receives an
    // invalid index from here.
    if (memory_index_is_valid(m))
        field = m;
    else
        status_printf(">>Wrong entry : a Mem is from 0.0 to 999.9!");
    reset_numeric_entry();
}

void request(bool& flag) {
    // The reset comes first: done after the two assignments, it could wipe the request just made.
    // The work itself is not started here; only its flag and the question are raised.
    reset_indexs_confirmation();
    flag = true;
    index_ask_confirm = true;
}

// Five lines of a 36-line panel from its scroll position; lines past the 36th are blank.
void panel_lines(Panel& p, const char (*lines)[WIZARD_PANEL_LINE_SIZE], int position, int dx, int dy) {
    for (int k = 0; k < 5; k++) {
        const int line = position + k;
        if (line < 0 || line >= WIZARD_PANEL_LINES) continue;
        // strnlen stops at the line's size, so a line that fills its buffer without a terminator
        // is not read beyond it.
        p.print(petitpetitchiffre,
                std::string_view(lines[line], strnlen(lines[line], WIZARD_PANEL_LINE_SIZE)), dx, dy + 15 * k);
    }
}

// A round scroll button, held: one line a frame, within 0..WIZARD_PANEL_LINES. The press's first
// step is made by the clicking pass in its place among the controls (a list that the same press
// stores starts again from its top), the next ones by the painting, one a frame; the flag says the
// clicking pass has made the step of the frame to come.
std::atomic<bool> scroll_stepped{false};

void scroll_button(Panel& p, int cx, int cy, const char* sign, int sx, int sy, int& position, int step) {
    // The hit area is the square around the circle, corners included.
    const ControlBox b{cx - 12, cy - 12, 24, 24};
    const bool hovered = p.over(b);
    const bool held = hovered && p.focused && mouse_button == 1;
    // Both passes swap the flag and step only if it was clear, which keeps the pace at one line a
    // frame. The press's tick finds false, steps and leaves true; a second tick before the frame
    // finds true and does nothing; the painting finds true, skips its step and leaves false; the
    // next painting finds false and steps.
    const bool stepped = p.clicking() ? scroll_stepped.exchange(true) : scroll_stepped.exchange(false);
    // The clamp keeps both ends: "-" at 0 stays at 0. The upper end is one past the last line,
    // which shows an empty panel.
    if (held && !stepped) position = std::clamp(position + step, 0, WIZARD_PANEL_LINES);
    // All the scroll buttons share the one flag, so a button that is not held puts back the value
    // it has just swapped out. Without this it would use up the step of the button that is held.
    if (!held) scroll_stepped = stepped; // only the held button's pass moves the flag
    p.draw([&] {
        gfx::circle_fill(p.x + cx, p.y + cy, 12, held ? CouleurFader : hovered ? CouleurSurvol : CouleurFond);
        gfx::circle_outline(p.x + cx, p.y + cy, 12, CouleurLigne);
    });
    p.print(petitchiffre, sign, sx, sy);
}

void scroll_pair(Panel& p, int dy_down, int dy_up, int& position) {
    scroll_button(p, 450, dy_down, "-", 447, dy_down + 3, position, -1);
    scroll_button(p, 450, dy_up, "+", 446, dy_up + 3, position, +1);
}

// A list panel that stores the selection in Dock mode and clears the list in Clear mode.
void list_panel_click(Panel& p, const ControlBox& b, int (*store)(), int (*clear)()) {
    // Outside these two modes no button exists at all: the panel neither lights up under the
    // pointer nor takes the press.
    if (!index_do_dock && !index_main_clear) return;
    const auto look = [&](ControlState c) {
        if (c.over) p.outline(b, CouleurBlind, 15);
    };
    p.button(b, p.focused, look, [&] {
        // Dock goes first if both modes are on.
        if (index_do_dock) {
            store();
        } else {
            clear();
            // Clear mode serves once: the next press on a list does not clear it too. The store
            // branch leaves its mode alone here.
            index_main_clear = false;
        }
    });
}

// A 50 x 20 choice box, filled while chosen; a click chooses it.
template <class Act = NoAction> void choice_box(Panel& p, int dx, int dy, bool chosen, Act&& act = {}) {
    const ControlBox b{dx, dy, 50, 20};
    p.button(
        b, p.focused, [&](ControlState) { p.fill(b, chosen ? CouleurFader : shaded(), 7.5f); }, act);
}

// The place in the list is the operation number kept in wizard_action_mem, which the tests in
// memory_mode use; reordering the labels means changing those numbers too.
const char* const memory_operations[] = {
    "Rebuild Numerical Order ", "Insert Memories",          "Delete Memories",       "Move memories",
    "Inspect a deleted Memory", "Restore deleted Memories", "Reset to default Time",
};
// Places 0 to 2 are the values of mode_rebuild.
const char* const rebuild_steps[] = {"0.2 /0.3 / 0.4 ...", "2 /3 /4 ...", "20 /30 /40 ..."};
// Places 0 to 3 are the values of wizard_action; "Swap" is 4 and has its own box in channel_mode.
const char* const channel_operations[] = {"Set at", "Add from", "Reduce from", "Replace"};

void memory_mode(Panel& p) {
    p.draw([&] {
        char text[48];
        std::snprintf(text, sizeof text, "Number of memories: %d", nbre_de_mems_manipulees);
        p.print(petitchiffre, text, 270, 30);
    });
    for (int i = 0; i < 7; i++) {
        choice_box(p, 20, 60 + 30 * i, i == wizard_action_mem, [i] { wizard_action_mem = i; });
        p.print(petitchiffre, memory_operations[i], 80, 75 + 30 * i);
    }
    // Stays null for operations 2, 5 and 6, which have no parameter to show here; the heading and
    // its line are then left out.
    const char* heading = nullptr;
    switch (wizard_action_mem) {
    case 0: heading = "Rebuild Mode:"; break;
    case 1: heading = "Number of Memories to insert"; break;
    case 3: heading = "Move to place:"; break;
    case 4: heading = "Mem to inspekt:"; break;
    default: break;
    }
    if (heading) {
        p.print(petitchiffre, heading, 270, 180);
        p.draw([&] { gfx::line(p.x + 270, p.y + 190, p.x + 370, p.y + 190, CouleurLigne); });
    }
    if (wizard_action_mem == 0)
        for (int j = 0; j < 3; j++) {
            const ControlBox b{300, 200 + 20 * j, 30, 15};
            const auto look = [&](ControlState) {
                p.fill(b, shaded(), 5);
                if (j == mode_rebuild) p.outline(b, CouleurLevel, 5, epaisseur_ligne_fader);
                p.print(petitchiffre, rebuild_steps[j], 360, 210 + 20 * j);
            };
            p.button(b, p.focused, look, [j] { mode_rebuild = j; });
        }
    // The three operations share variable_wizard_mem, so a number typed for one is still there
    // after choosing another.
    if (wizard_action_mem == 1 || wizard_action_mem == 3 || wizard_action_mem == 4) {
        const ControlBox hit{410, 190, 60, 20}; // the box drawn is 10 pixels taller
        const auto look = [&](ControlState c) {
            const ControlBox drawn{hit.x, hit.y, hit.w, 30};
            p.fill(drawn, shaded(), 5);
            if (c.over) p.outline(drawn, CouleurLevel, 5, epaisseur_ligne_fader);
            print_memory(p, variable_wizard_mem, 430, 210);
        };
        p.number_field(hit, p.focused, look, [] { take_typed_memory(variable_wizard_mem); });
    }
    if (wizard_action_mem == 4) {
        p.print(petitchiffre, "Mem contains  :", 20, 285);
        // Uses the same buffer and scroll position as the channel wizard's "To Channels" list; its
        // scroll buttons are made in wizard_pass, for both modes.
        panel_lines(p, show_buff_wizOUT, position_ligne_wizard_out, 30, 300);
    }
}

void channel_mode(Panel& p) {
    const ControlBox unused{415, 10, 50, 20};
    const auto unused_look = [&](ControlState c) {
        const bool pressed = p.focused && mouse_button == 1 && c.over;
        p.fill(unused, pressed ? CouleurFader : shaded(), 6);
        p.outline(unused, CouleurBlanc.WithAlpha(0.5f), 6);
        p.print(petitchiffre, "Select unused Channels", 260, 25);
    };
    p.button(unused, p.focused, unused_look, [] {
        // The old selection is dropped before the detection, so that it does not mix with the
        // channels found. Channels count from 1, and LAST_CHANNEL is included.
        for (int c = 1; c <= LAST_CHANNEL; c++) Selected_Channel[c] = false;
        wizard_detect_unused_channels(wizard_from_mem, wizard_to_mem);
    });

    const ControlBox in_list{10, 40, 460, 100};
    p.fill(in_list, shaded(), 15);
    p.print(petitchiffre, "Selected Channels:   /", 20, 55);
    p.print_int(petitchiffre, number_inchannels, 170, 55);
    panel_lines(p, show_buff_wizIN, position_ligne_wizard_in, 30, 75);
    // The panel's box also covers the two scroll buttons at its right, and those look at the held
    // mouse button, not at the click. A press there in Dock or Clear mode therefore does both, the
    // list first and the scroll step after it.
    list_panel_click(p, in_list, wizard_store_channel_in, clear_wizard_store_ch_in);
    scroll_pair(p, 60, 120, position_ligne_wizard_in);
    // Positions count from 0 and are shown from 1.
    p.print_int(petitpetitchiffrerouge, position_ligne_wizard_in + 1, 450, 110);

    for (int i = 0; i < 4; i++) {
        choice_box(p, 20, 150 + 30 * i, i == wizard_action, [i] { wizard_action = i; });
        p.print(petitchiffre, channel_operations[i], 80, 165 + 30 * i);
    }
    choice_box(p, 170, 240, wizard_action == 4, [] { wizard_action = 4; });
    p.print(petitchiffre, "Swap", 230, 255);

    const ControlBox level{190, 180, 60, 30};
    const auto level_look = [&](ControlState c) {
        p.fill(level, shaded(), 7.5f);
        if (c.over) p.outline(level, CouleurLigne, 7.5f);
        p.print_int(petitchiffre, wizard_level_is, 213, 199);
    };
    p.number_field(level, p.focused, level_look, [] {
        // The level follows the display scale: a typed 300 becomes 255 in DMX view and 100
        // otherwise, and a negative number becomes 0. The entry is emptied only after it has been
        // read.
        wizard_level_is = std::clamp(typed_integer(), 0, dmx_view == 1 ? 255 : 100);
        reset_numeric_entry();
    });
    p.draw([&] {
        // Three lines from the "Set at", "Add from" and "Reduce from" rows to the level box they
        // use: the first turns down to its top at 180, the second meets its left edge at 190, the
        // third turns up to its bottom at 210.
        const int connectors[][4] = {
            {150, 165, 220, 165}, {160, 195, 190, 195}, {180, 225, 220, 225},
            {220, 165, 220, 180}, {220, 210, 220, 225},
        };
        for (const auto& l : connectors)
            gfx::line(p.x + l[0], p.y + l[1], p.x + l[2], p.y + l[3], CouleurLigne);
    });

    // Only "Replace" (3) and "Swap" (4) need a second list of channels.
    if (wizard_action == 3 || wizard_action == 4) {
        p.print(petitchiffre, "To Channels:   /", 20, 285);
        p.print_int(petitchiffre, number_outchannels, 170, 285);
        panel_lines(p, show_buff_wizOUT, position_ligne_wizard_out, 30, 300);
        list_panel_click(p, {10, 270, 460, 100}, wizard_store_channel_out, clear_wizard_store_ch_out);
    }
    // Warns once both lists are filled and differ: 3 channels in and 2 out show it, 3 in and none
    // out do not, as the second list is still to be stored.
    if (wizard_action == 3 && number_inchannels != number_outchannels && number_inchannels != 0 &&
        number_outchannels != 0) {
        // Painted at the end of the mode, so it lies over the "Select unused Channels" button at
        // the top right.
        p.fill({180, 0, 300, 40}, CouleurBlind.WithAlpha(alpha_blinker), 7.5f);
        p.print(petitpetitchiffre, "Number of channels are different: all exchanged chan. ", 185, 15);
        p.print(petitpetitchiffre, "will be set at last chan. level in selection !", 185, 35);
    }
}

// The two buttons at the foot: shaded under the pointer, outlined.
template <class Act>
void bottom_button(Panel& p, const ControlBox& b, const char* label, int lx, int ly, Act&& act) {
    p.button(
        b, p.focused,
        [&](ControlState c) {
            if (c.over) p.fill(b, shaded(), 15);
            p.outline(b, CouleurLigne, 15, epaisseur_ligne_fader);
            p.print(petitchiffre, label, lx, ly);
        },
        act);
}

} // namespace

void Box_mem_to_mem(Panel& p) {
    choice_box(p, 270, 170, wizard_amplitude_is_global, [] {
        // The range is set to the whole before the count is redone, so the number of memories
        // matches the new choice.
        wizard_amplitude_is_global = true;
        wizard_use_all_memories();
        wizard_calcul_nbre_de_mem();
    });
    p.print(petitchiffre, "On ALL the memories", 325, 180);
    choice_box(p, 270, 205, !wizard_amplitude_is_global, [] {
        // From and To are not touched here: the range starts from what the fields already show,
        // and only the count is redone.
        wizard_amplitude_is_global = false;
        wizard_calcul_nbre_de_mem();
    });
    p.print(petitchiffre, "From memory", 325, 220);
    p.print(petitchiffre, "To memory", 325, 255);
    // Pointers to the two globals let one loop draw and edit both ends of the range.
    const struct {
        int dy;
        int* field;
    } fields[] = {{200, &wizard_from_mem}, {235, &wizard_to_mem}};
    for (const auto& f : fields) {
        const ControlBox b{410, f.dy, 60, 30};
        // With "On ALL the memories" chosen, the fields still show the range but take no entry and
        // no outline.
        const bool editable = !wizard_amplitude_is_global;
        const auto look = [&](ControlState c) {
            p.fill(b, shaded(), 7.5f);
            if (editable && c.over) p.outline(b, CouleurLigne, 7.5f);
            print_memory(p, *f.field, 425, b.y + 20);
        };
        p.number_field(b, editable && p.focused, look, [&] {
            take_typed_memory(*f.field);
            // The count depends on both ends, so it is redone after each entry, even one that was
            // refused.
            wizard_calcul_nbre_de_mem();
        });
    }
}

void wizard_pass(Panel& p) {
    const ControlBox frame{0, 0, 480, 420};
    p.fill(frame, CouleurBleuProcedure, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);

    // the click is taken, so the other controls of this pass act in neither mode
    const ControlBox mode{105, 3, 130, 30};
    p.button(
        mode, p.focused,
        [&](ControlState c) {
            if (c.over) p.fill(mode, CouleurFader, 15);
            p.outline(mode, CouleurLigne, 15, epaisseur_ligne_fader);
            p.print(neuro, index_wizard_ch_mode ? " Wizard  CH" : "Wizard MEM", 110, 25);
        },
        [] { index_wizard_ch_mode = !index_wizard_ch_mode; });

    // Painted before the mode's own content, because both modes print their lower list on this
    // panel.
    p.fill({10, 270, 460, 100}, shaded(), 15);
    scroll_pair(p, 290, 350, position_ligne_wizard_out);
    p.print_int(petitpetitchiffrerouge, position_ligne_wizard_out + 1, 450, 320);

    if (index_wizard_ch_mode) {
        Box_mem_to_mem(p);
        channel_mode(p);
    } else {
        // A copy, so the shift does not reach memory_mode, which gets p at its true origin. The
        // first choice box goes from 170 to 60, level with the list of operations.
        Panel upper = p; // the range box sits 110 higher in the memory mode
        upper.y -= 110;
        Box_mem_to_mem(upper);
        memory_mode(p);
    }

    bottom_button(p, {85, 380, 110, 30}, "Reload from disk", 90, 400,
                  [] { request(index_wizard_do_reload_from_disk); });
    // The mode is read when the button is pressed. The conditional yields one of the two flags
    // itself, not a copy, so request() can set it.
    bottom_button(p, {285, 380, 110, 30}, "DO IT !", 320, 400,
                  [] { request(index_wizard_ch_mode ? index_do_wizard_ch : index_do_wizard_mem); });
    // A press shorter than a frame leaves the flag set by its tick, with no held button left to
    // clear it. Without this line the first step of the next press would be skipped.
    if (p.painting() && mouse_button != 1) scroll_stepped = false; // released before its frame
}
