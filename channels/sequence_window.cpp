// The sequence window (909): its frame, switches, time texts, stepping buttons and the
// crossfaders block. Painter in the main thread, clicks in the fast input tick.
#include <cstdio>

#include "channels/sequence_commands.h"
#include "channels/tables.h"
#include "channels/windows.h"
#include "control/midi.h"
#include "control/tables.h"
#include "core/tables.h"
#include "platform/gfx/gfx.h"
#include "ui/display_strings.h"
#include "ui/tables.h"
#include "ui/widgets.h"

namespace {


// One button of the bottom row, shared by the painter and the click handler; its index in the
// array fixes its place, 60 pixels per step. With a null action a click is consumed and runs
// nothing, but the MIDI id can still be assigned.
struct CommandButton {
    const char* label;
    int midi_id;
    const char* learn_label;
    void (*action)();
};
// Create and Delete ask for a confirmation: their requests belong to the confirmation dialog.
const CommandButton buttons[] = {
    {"Create", 768, "CREATE MEM", nullptr},
    {"Delete", 769, "DELETE MEM", nullptr},
    {"Stage-", 770, "STAGE MINUS", sequence_stage_minus},
    {"Stage+", 771, "STAGE PLUS", sequence_stage_plus},
    {"Preset-", 772, "PRESET MINUS", sequence_preset_minus},
    {"Preset+", 773, "PRESET PLUS", sequence_preset_plus},
    {"GOTO", 1645, "GOTO", sequence_goto_typed},
};

struct Switch {
    // dx and width place the drawn box, hit_dx and hit_width the clickable span, both counted from
    // the window's x. They differ for Link: drawn from 185 to 220, clickable between 180 and 215.
    int dx, width, hit_dx, hit_width;
    const char* label;
    bool* flag;
};
const Switch switches[] = {
    {185, 35, 180, 35, "Link", &index_link_is_on},
    {223, 45, 223, 40, "Banger", &index_banger_is_on},
    {275, 30, 275, 30, "Gpl.1", &show_gridplayer_in_seq},
};

// Painter and click handler both take the row's top from here, so picture and hit test move
// together with the number of visible memories. With y = 100 and 8 of them: 100 + 280 + 215 = 595.
int buttons_y(int y) {
    return y + 35 * nbre_memoires_visualisables_en_preset + 215;
}

// The edges themselves do not count: a box from 20 to 70 reacts from 21 to 69.
bool in_open(int x0, int y0, int x1, int y1) {
    int mx = ui_mouse_x(), my = ui_mouse_y();
    return mx > x0 && mx < x1 && my > y0 && my < y1;
}

} // namespace

int Sequenciel_Window(int x, int y, int w, int h) {
    bool focused = window_focus_id == WINDOW_SEQUENCE;
    gfx::rect_fill(x, y, w, h, CouleurFond, 15);
    gfx::rect_outline(x, y, w, h, focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);
    neuro.Print("CUELIST", x + 90, y + 30);
    petitpetitchiffre.Print("Delay", x + 20, y + 60);
    petitpetitchiffre.Print("In/Out", x + 60, y + 60);
    neuromoyen.Print("Mem", x + 115, y + 60);
    // The click handler passes the same offset of 25; changing one alone would part the
    // crossfaders' picture from their click area.
    x1_x2(x, y - 25);
    for (const Switch& s : switches) {
        gfx::rect_fill(x + s.dx, y + 50, s.width, 15, CouleurFader.WithAlpha(*s.flag ? 1.0f : 0.0f));
        gfx::rect_outline(x + s.dx, y + 50, s.width, 15, CouleurLigne.WithAlpha(0.5f));
        petitchiffre.Print(s.label, x + s.dx + 2, y + 60);
    }
    int yb = buttons_y(y);
    // The bound must follow the length of buttons. Index 6, GOTO, starts its label 4 pixels
    // further right than the others.
    for (int i = 0; i < 7; i++) {
        gfx::rect_outline(x + 20 + 60 * i, yb, 50, 20, CouleurLigne, 7.5f);
        petitchiffre.Print(buttons[i].label, x + (i == 6 ? 27 : 23) + 60 * i, yb + 15);
        if (focused && Midi_Faders_Affectation_Type != 0 &&
            in_open(x + 20 + 60 * i, yb, x + 70 + 60 * i, yb + 20)) {
            gfx::rect_outline(x + 20 + 60 * i, yb, 50, 20, CouleurBlind, 7.5f);
            show_type_midi(buttons[i].midi_id, buttons[i].learn_label);
        }
    }
    if (index_get_back_faders_need_to_be_done) {
        // The plain background goes first, so the blinking layer blends with it and not with what
        // was drawn there before.
        gfx::rect_fill(x + 450, y + 185, 200, 30, CouleurFond, 15);
        gfx::rect_fill(x + 450, y + 185, 200, 30, CouleurBlind.WithAlpha(alpha_blinker), 15);
        petitdoomInspekt.Print("GET UP MIDI FADERS !", x + 470, y + 205);
    }
    neuro.Print(string_time_left_is, x + 380, y + 30);
    neuromoyen.Print("---", x + 430, y + 40);
    neuro.Print(string_total_time_is, x + 380, y + 60);
    for (int lx : {170, 180, 220, 270, 310})
        gfx::line(x + lx, y + 80, x + lx, y + h - 75, CouleurLigne.WithAlpha(0.5f));
    return 0;
}

// The crossfaders block runs first, even when no click is waiting. A mouse_released of 0 means a
// click still to be handled; a hit sets it to 1, so one click acts on one control.
int do_logical_Sequenciel_Window(int x, int y, int, int) {
    do_logical_x1_x2(x, y - 25);
    if (mouse_released != 0) return 0;
    for (const Switch& s : switches)
        if (in_open(x + s.hit_dx, y + 50, x + s.hit_dx + s.hit_width, y + 65)) {
            *s.flag = !*s.flag;
            mouse_released = 1;
            return 0;
        }
    int yb = buttons_y(y);
    for (const CommandButton& b : buttons) {
        // The index comes from the address, which works only because b is a reference into the
        // array and not a copy.
        int i = (int)(&b - buttons);
        if (!in_open(x + 20 + 60 * i, yb, x + 70 + 60 * i, yb + 20)) continue;
        // While a MIDI assignment is under way, the click binds the button and its action does not
        // run.
        if (Midi_Faders_Affectation_Type != 0)
            attribute_midi_solo_affectation(b.midi_id, Midi_Faders_Affectation_Mode);
        else if (b.action)
            b.action();
        mouse_released = 1;
        return 0;
    }
    return 0;
}
