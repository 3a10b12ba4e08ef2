// The sequence window (909), one pass: its frame, switches, time texts, stepping buttons, the
// memory list and the crossfaders block (painting: main thread, clicking: fast input tick).
#include <cstdio>
#include <cstring>
#include <string_view>

#include "windows/channels/memory_list.h"
#include "channels/sequence_commands.h"
#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "windows/effects/windows.h"
#include "platform/gfx/gfx.h"
#include "core/confirmation_requests.h"
#include "ui/display_strings.h"
#include "core/tables/ui.h"
#include "ui/widgets.h"
#include "ui/panel.h"

namespace {

// Nothing is created here: the press only raises the creation flag and the question flag. The
// reset comes first, because run after them it could clear the request just made.
void ask_create() {
    reset_indexs_confirmation();
    index_do_create_mem = true;
    index_ask_confirm = true;
}
void ask_delete() {
    reset_indexs_confirmation();
    index_do_delete_mem = true;
    index_ask_confirm = true;
}

struct CommandButton {
    const char* label;
    int midi_id;
    const char* learn_label;
    void (*action)();
};
// The order is the order on screen: entry i is drawn 60 * i pixels along the line. command_buttons
// counts to a literal 7 and shifts the label of entry 6, so adding, removing or moving an entry
// means changing that loop too.
const CommandButton buttons[] = {
    {"Create", 768, "CREATE MEM", ask_create},
    {"Delete", 769, "DELETE MEM", ask_delete},
    {"Stage-", 770, "STAGE MINUS", sequence_stage_minus},
    {"Stage+", 771, "STAGE PLUS", sequence_stage_plus},
    {"Preset-", 772, "PRESET MINUS", sequence_preset_minus},
    {"Preset+", 773, "PRESET PLUS", sequence_preset_plus},
    {"GOTO", 1645, "GOTO", sequence_goto_typed},
};

// A switch of the title line: its drawing and its press box (Link's lies 5 left of its drawing,
// Banger's is 5 short of it on the right).
struct Switch {
    ControlBox drawn, hit;
    const char* label;
    // Points at the global itself, so painting reads the current state and a press inverts it in
    // place, with no copy to keep in step.
    bool* flag;
};
const Switch switches[] = {
    {{185, 50, 35, 15}, {180, 50, 35, 15}, "Link", &index_link_is_on},
    {{223, 50, 45, 15}, {223, 50, 40, 15}, "Banger", &index_banger_is_on},
    {{275, 50, 30, 15}, {275, 50, 30, 15}, "Gpl.1", &show_gridplayer_in_seq},
};

// The command buttons' line, from the window's top.
int buttons_dy() { return 35 * nbre_memoires_visualisables_en_preset + 215; }

// Takes two opposite corners and turns them into the corner and size that widget_hit expects.
bool in_open(int x0, int y0, int x1, int y1) { return widget_hit(x0, y0, x1 - x0, y1 - y0); }

// Grid player 1's grid minus and plus: circles of radius 12, their learn and click box around.
struct GridStepper {
    // Centre of the circle from the window's x; the drawing and the press box are both derived
    // from it.
    int dx;
    const char* label;
    int midi_id;
    const char* learn_label;
    int step;
};
const GridStepper grid_steppers[] = {
    {880, "-", MIDI_GRIDPLAYER1_GRID_MINUS, "Minus Grid in GridPl.1", -1},
    {910, "+", MIDI_GRIDPLAYER1_GRID_PLUS, "Plus Grid in GridPl.1", +1},
};
// Shared by the painting and the hit test, so that moving the switch here moves both together.
constexpr int SPEED_IS_CUELIST_DX = 690, SPEED_IS_CUELIST_DY = 295, SPEED_IS_CUELIST_W = 105;

// A square of 24 pixels around the circle. The minus box runs from 868 to 892 and the plus box
// from 898 to 922, so one press cannot reach both.
bool over_stepper(int x, int y, const GridStepper& g) {
    return in_open(x + g.dx - 12, y + 28, x + g.dx + 12, y + 52);
}
bool over_speed_is_cuelist(int x, int y) {
    return in_open(x + SPEED_IS_CUELIST_DX, y + SPEED_IS_CUELIST_DY,
                   x + SPEED_IS_CUELIST_DX + SPEED_IS_CUELIST_W, y + SPEED_IS_CUELIST_DY + 15);
}

// The memory list's row colours: before, stage and preset.
void row_backgrounds(int x, int y) {
    // Neighbouring bands overlap by 10 pixels, at 110 to 120 and at 140 to 150, so the order of
    // the fills decides which colour lies on top. The stage row is filled twice: its whole width
    // first, then its left 100 pixels again.
    gfx::rect_fill(x + 10, y + 80, 100, 40, CouleurNiveau.WithAlpha(0.5f), 4);
    gfx::rect_fill(x + 10, y + 110, 460, 40, CouleurNiveau.WithAlpha(0.5f));
    gfx::rect_fill(x + 10, y + 110, 100, 40, CouleurSurvol, 4);
    gfx::rect_fill(x + 10, y + 140, 460, 30, CouleurSurvol, 7.5f);
}

// Grid player 1 in the window: its header, grid steppers, the player's own controls and the
// "Speed is CueList" switch. Clicking, it answers only a fresh press.
void gridplayer1_pass(const Panel& p) {
    const int x = p.x, y = p.y;
    const bool clicking = p.clicking();
    if (clicking && !fresh_click()) return;
    // Read once, so that the number in the header and the name below it describe the same grid
    // during a painting pass. The number is shown counting from 1.
    const int grid = index_grider_selected[0];
    p.draw([&] {
        char text[16];
        neuromoyen.Print("GridPlayer 1 /", x + 660, y + 40);
        neuromoyen.Print("Grid ", x + 760, y + 40);
        std::snprintf(text, sizeof text, "%d", grid + 1);
        neuromoyen.Print(text, x + 810, y + 40);
        gfx::line(x + 660, y + 50, x + 860, y + 50, CouleurLigne);
    });
    for (const GridStepper& g : grid_steppers) {
        const bool over = over_stepper(x, y, g);
        p.draw([&] {
            gfx::circle_outline(x + g.dx, y + 40, 12, CouleurLigne);
            petitchiffre.Print(g.label, x + g.dx - 3, y + 44);
            if (p.focused && midi_learn_armed() && over) {
                show_type_midi(g.midi_id, g.learn_label);
                gfx::circle_outline(x + g.dx, y + 40, 12, CouleurBlind);
            }
        });
        // Hovering is enough for the drawing above, but from here on a press over this circle is
        // needed, and one that no control has answered yet.
        if (!clicking || mouse_released != 0 || !over) continue;
        if (midi_learn_armed()) {
            attribute_midi_solo_affectation(g.midi_id, Midi_Faders_Affectation_Mode);
        } else {
            // Stops at both ends instead of wrapping: on grid 0, minus gives -1 and the selection
            // stays. The press is taken even then, so it does not go on to the player's controls.
            const int to = index_grider_selected[0] + g.step;
            if (to >= 0 && to < NB_GRIDS) index_grider_selected[0] = to;
        }
        take_click();
    }
    p.draw([&] {
        // The index is checked before it reaches the name table, and strnlen stops at
        // GRID_NAME_SIZE, so a name that fills its whole field without a terminator is still read
        // within bounds.
        if (grid >= 0 && grid < NB_GRIDS)
            petitchiffre.Print(
                std::string_view(grider_name[grid], strnlen(grider_name[grid], GRID_NAME_SIZE)), x + 660,
                y + 70);
    });
    // Painting always goes through; a click goes on to the player only if neither stepper has used
    // it.
    if (!clicking || mouse_released == 0) grid_player_pass(p, 0, grid_player_in_sequence);
    const bool over_speed = over_speed_is_cuelist(x, y);
    p.draw([&] {
        const int sx = x + SPEED_IS_CUELIST_DX, sy = y + SPEED_IS_CUELIST_DY;
        gfx::rect_fill(sx, sy, SPEED_IS_CUELIST_W, 15,
                       CouleurFader.WithAlpha(index_link_speed_crossfade_to_gpl1 ? 1.0f : 0.0f));
        gfx::rect_outline(sx, sy, SPEED_IS_CUELIST_W, 15, CouleurLigne.WithAlpha(0.5f));
        petitchiffre.Print("Speed is CueList", sx + 3, sy + 10);
        if (p.focused && midi_learn_armed() && over_speed) {
            show_type_midi(MIDI_GRIDPLAYER1_SPEED_IS_CUELIST, "Speed is CueList GPl.1");
            gfx::rect_outline(sx, sy, SPEED_IS_CUELIST_W, 15, CouleurBlind);
        }
    });
    // Tested again because the player's own controls may have taken the press in between.
    if (clicking && mouse_released == 0 && over_speed) {
        if (midi_learn_armed()) {
            attribute_midi_solo_affectation(MIDI_GRIDPLAYER1_SPEED_IS_CUELIST, Midi_Faders_Affectation_Mode);
        } else {
            toggle_gridplayer1_speed_follows_cue_list();
        }
        take_click();
    }
}

} // namespace

namespace {

void title_switches(const Panel& p) {
    for (const Switch& s : switches)
        p.button(
            s.hit, true,
            [&](ControlState) {
                // An alpha of 0 leaves the switch as a bare outline when its flag is off.
                p.fill(s.drawn, CouleurFader.WithAlpha(*s.flag ? 1.0f : 0.0f));
                p.outline(s.drawn, CouleurLigne.WithAlpha(0.5f));
                p.print(petitchiffre, s.label, s.drawn.x + 2, 60);
            },
            [&] { *s.flag = !*s.flag; });
}

// The command buttons: in MIDI learn a press assigns the button, otherwise it acts.
void command_buttons(const Panel& p) {
    // The line moves down 35 pixels for each following row on show: with 8 rows it lies at 35 * 8
    // + 215 = 495.
    const int dy = buttons_dy();
    for (int i = 0; i < 7; i++) {
        const CommandButton& b = buttons[i];
        // Boxes 50 wide every 60 pixels leave gaps of 10: the first spans 20 to 70, the last 380
        // to 430.
        const ControlBox box{20 + 60 * i, dy, 50, 20};
        p.button(
            box, true,
            [&](ControlState s) {
                p.outline(box, CouleurLigne, 7.5f);
                // The last label, GOTO, starts 7 pixels inside its box instead of 3.
                p.print(petitchiffre, b.label, (i == 6 ? 27 : 23) + 60 * i, dy + 15);
                if (p.focused && p.learning && s.over) {
                    p.outline(box, CouleurBlind, 7.5f);
                    show_type_midi(b.midi_id, b.learn_label);
                }
            },
            [&] {
                if (p.learning)
                    attribute_midi_solo_affectation(b.midi_id, Midi_Faders_Affectation_Mode);
                else
                    b.action();
            });
    }
}

} // namespace

// The calls run in the same order for both uses: when painting, later parts cover earlier ones, so
// the row backgrounds must precede the list; when clicking, earlier parts see the press first.
void sequence_window_pass(Panel& p, int w, int h) {
    const int x = p.x, y = p.y;
    const ControlBox frame{0, 0, w, h};
    p.fill(frame, CouleurFond, 15);
    p.outline(frame, p.focused ? CouleurFader : CouleurLigne, 15, triple_epaisseur_ligne_fader);
    p.print(neuro, "CUELIST", 90, 30);
    p.print(petitpetitchiffre, "Delay", 20, 60);
    p.print(petitpetitchiffre, "In/Out", 60, 60);
    p.print(neuromoyen, "Mem", 115, 60);
    p.draw([&] { row_backgrounds(x, y); });
    memory_list_pass(p);
    crossfaders_pass(p);
    title_switches(p);
    command_buttons(p);
    p.draw([&] {
        if (index_get_back_faders_need_to_be_done) {
            // This notice lies across the two masters, hence its place after crossfaders_pass. The
            // background fill comes first so that the blink fades towards the window's colour and
            // not towards the faders beneath.
            gfx::rect_fill(x + 450, y + 185, 200, 30, CouleurFond, 15);
            gfx::rect_fill(x + 450, y + 185, 200, 30, CouleurBlind.WithAlpha(alpha_blinker), 15);
            petitdoomInspekt.Print("GET UP MIDI FADERS !", x + 470, y + 205);
        }
        neuro.Print(string_time_left_is, x + 380, y + 30);
        neuromoyen.Print("---", x + 430, y + 40);
        neuro.Print(string_total_time_is, x + 380, y + 60);
        for (int lx : {170, 180, 220, 270, 310})
            gfx::line(x + lx, y + 80, x + lx, y + h - 75, CouleurLigne.WithAlpha(0.5f));
    });
    // The Gpl.1 title switch toggles this flag. While it is off, the grid player is neither
    // painted nor offered the press.
    if (!show_gridplayer_in_seq) return;
    gridplayer1_pass(p);
}
