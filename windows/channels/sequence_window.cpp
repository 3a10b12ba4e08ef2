// The sequence window (909): its frame, switches, time texts, stepping buttons and the
// crossfaders block. Painter in the main thread, clicks in the fast input tick.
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
const CommandButton buttons[] = {
    {"Create", 768, "CREATE MEM", ask_create},
    {"Delete", 769, "DELETE MEM", ask_delete},
    {"Stage-", 770, "STAGE MINUS", sequence_stage_minus},
    {"Stage+", 771, "STAGE PLUS", sequence_stage_plus},
    {"Preset-", 772, "PRESET MINUS", sequence_preset_minus},
    {"Preset+", 773, "PRESET PLUS", sequence_preset_plus},
    {"GOTO", 1645, "GOTO", sequence_goto_typed},
};

struct Switch {
    int dx, width, hit_dx, hit_width;
    const char* label;
    bool* flag;
};
const Switch switches[] = {
    {185, 35, 180, 35, "Link", &index_link_is_on},
    {223, 45, 223, 40, "Banger", &index_banger_is_on},
    {275, 30, 275, 30, "Gpl.1", &show_gridplayer_in_seq},
};

int buttons_y(int y) { return y + 35 * nbre_memoires_visualisables_en_preset + 215; }

bool in_open(int x0, int y0, int x1, int y1) { return widget_hit(x0, y0, x1 - x0, y1 - y0); }

// Grid player 1's grid minus and plus: circles of radius 12, their learn and click box around.
struct GridStepper {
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
constexpr int SPEED_IS_CUELIST_DX = 690, SPEED_IS_CUELIST_DY = 295, SPEED_IS_CUELIST_W = 105;

bool over_stepper(int x, int y, const GridStepper& g) {
    return in_open(x + g.dx - 12, y + 28, x + g.dx + 12, y + 52);
}
bool over_speed_is_cuelist(int x, int y) {
    return in_open(x + SPEED_IS_CUELIST_DX, y + SPEED_IS_CUELIST_DY,
                   x + SPEED_IS_CUELIST_DX + SPEED_IS_CUELIST_W, y + SPEED_IS_CUELIST_DY + 15);
}

// The memory list's row colours: before, stage and preset.
void row_backgrounds(int x, int y) {
    gfx::rect_fill(x + 10, y + 80, 100, 40, CouleurNiveau.WithAlpha(0.5f), 4);
    gfx::rect_fill(x + 10, y + 110, 460, 40, CouleurNiveau.WithAlpha(0.5f));
    gfx::rect_fill(x + 10, y + 110, 100, 40, CouleurSurvol, 4);
    gfx::rect_fill(x + 10, y + 140, 460, 30, CouleurSurvol, 7.5f);
}

void gridplayer1_panel(int x, int y, bool focused) {
    char text[16];
    neuromoyen.Print("GridPlayer 1 /", x + 660, y + 40);
    neuromoyen.Print("Grid ", x + 760, y + 40);
    int grid = index_grider_selected[0];
    std::snprintf(text, sizeof text, "%d", grid + 1);
    neuromoyen.Print(text, x + 810, y + 40);
    gfx::line(x + 660, y + 50, x + 860, y + 50, CouleurLigne);
    for (const GridStepper& g : grid_steppers) {
        gfx::circle_outline(x + g.dx, y + 40, 12, CouleurLigne);
        petitchiffre.Print(g.label, x + g.dx - 3, y + 44);
        if (focused && midi_learn_armed() && over_stepper(x, y, g)) {
            show_type_midi(g.midi_id, g.learn_label);
            gfx::circle_outline(x + g.dx, y + 40, 12, CouleurBlind);
        }
    }
    if (grid >= 0 && grid < NB_GRIDS)
        petitchiffre.Print(std::string_view(grider_name[grid], strnlen(grider_name[grid], GRID_NAME_SIZE)),
                           x + 660, y + 70);
    const Panel grid_player = panel_pass(WINDOW_SEQUENCE, x, y, PassMode::painting);
    grid_player_pass(grid_player, 0, grid_player_in_sequence);
    int sx = x + SPEED_IS_CUELIST_DX, sy = y + SPEED_IS_CUELIST_DY;
    gfx::rect_fill(sx, sy, SPEED_IS_CUELIST_W, 15,
                   CouleurFader.WithAlpha(index_link_speed_crossfade_to_gpl1 ? 1.0f : 0.0f));
    gfx::rect_outline(sx, sy, SPEED_IS_CUELIST_W, 15, CouleurLigne.WithAlpha(0.5f));
    petitchiffre.Print("Speed is CueList", sx + 3, sy + 10);
    if (focused && midi_learn_armed() && over_speed_is_cuelist(x, y)) {
        show_type_midi(MIDI_GRIDPLAYER1_SPEED_IS_CUELIST, "Speed is CueList GPl.1");
        gfx::rect_outline(sx, sy, SPEED_IS_CUELIST_W, 15, CouleurBlind);
    }
}

void do_logical_gridplayer1_panel(int x, int y) {
    for (const GridStepper& g : grid_steppers) {
        if (mouse_released != 0 || !over_stepper(x, y, g)) continue;
        if (midi_learn_armed()) {
            attribute_midi_solo_affectation(g.midi_id, Midi_Faders_Affectation_Mode);
        } else {
            int grid = index_grider_selected[0] + g.step;
            if (grid >= 0 && grid < NB_GRIDS) index_grider_selected[0] = grid;
        }
        take_click();
    }
    if (mouse_released == 0) {
        const Panel grid_player = panel_pass(WINDOW_SEQUENCE, x, y, PassMode::clicking);
        grid_player_pass(grid_player, 0, grid_player_in_sequence);
    }
    if (mouse_released == 0 && over_speed_is_cuelist(x, y)) {
        if (midi_learn_armed()) {
            attribute_midi_solo_affectation(MIDI_GRIDPLAYER1_SPEED_IS_CUELIST, Midi_Faders_Affectation_Mode);
        } else {
            toggle_gridplayer1_speed_follows_cue_list();
        }
        take_click();
    }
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
    row_backgrounds(x, y);
    refresh_vision_memories(x, y);
    x1_x2(x, y - 25);
    for (const Switch& s : switches) {
        gfx::rect_fill(x + s.dx, y + 50, s.width, 15, CouleurFader.WithAlpha(*s.flag ? 1.0f : 0.0f));
        gfx::rect_outline(x + s.dx, y + 50, s.width, 15, CouleurLigne.WithAlpha(0.5f));
        petitchiffre.Print(s.label, x + s.dx + 2, y + 60);
    }
    int yb = buttons_y(y);
    for (int i = 0; i < 7; i++) {
        gfx::rect_outline(x + 20 + 60 * i, yb, 50, 20, CouleurLigne, 7.5f);
        petitchiffre.Print(buttons[i].label, x + (i == 6 ? 27 : 23) + 60 * i, yb + 15);
        if (focused && midi_learn_armed() && in_open(x + 20 + 60 * i, yb, x + 70 + 60 * i, yb + 20)) {
            gfx::rect_outline(x + 20 + 60 * i, yb, 50, 20, CouleurBlind, 7.5f);
            show_type_midi(buttons[i].midi_id, buttons[i].learn_label);
        }
    }
    if (index_get_back_faders_need_to_be_done) {
        gfx::rect_fill(x + 450, y + 185, 200, 30, CouleurFond, 15);
        gfx::rect_fill(x + 450, y + 185, 200, 30, CouleurBlind.WithAlpha(alpha_blinker), 15);
        petitdoomInspekt.Print("GET UP MIDI FADERS !", x + 470, y + 205);
    }
    neuro.Print(string_time_left_is, x + 380, y + 30);
    neuromoyen.Print("---", x + 430, y + 40);
    neuro.Print(string_total_time_is, x + 380, y + 60);
    for (int lx : {170, 180, 220, 270, 310})
        gfx::line(x + lx, y + 80, x + lx, y + h - 75, CouleurLigne.WithAlpha(0.5f));
    if (show_gridplayer_in_seq) gridplayer1_panel(x, y, focused);
    return 0;
}

int do_logical_Sequenciel_Window(int x, int y, int, int) {
    do_logical_refresh_vision_memories(x, y);
    if (mouse_released != 0) return 0;
    do_logical_x1_x2(x, y - 25);
    if (mouse_released != 0) return 0;
    for (const Switch& s : switches)
        if (in_open(x + s.hit_dx, y + 50, x + s.hit_dx + s.hit_width, y + 65)) {
            *s.flag = !*s.flag;
            take_click();
            return 0;
        }
    int yb = buttons_y(y);
    for (const CommandButton& b : buttons) {
        int i = (int)(&b - buttons);
        if (!in_open(x + 20 + 60 * i, yb, x + 70 + 60 * i, yb + 20)) continue;
        if (midi_learn_armed())
            attribute_midi_solo_affectation(b.midi_id, Midi_Faders_Affectation_Mode);
        else
            b.action();
        take_click();
        return 0;
    }
    if (show_gridplayer_in_seq) do_logical_gridplayer1_panel(x, y);
    return 0;
}
