// The actions of control ids 1343..1696: bangers, the four grid players, console and blend
// modes, the stage plan, the channel space and views, MIDI learn, the draw pad and the echo
// presets. A toggle or a step acts on a press only (a key's release would undo or repeat it);
// the rest act on any value, the 0 of a released key included.
// MIDI thread (the caller holds the engine lock).
#include <algorithm>
#include <cmath>

#include "channels/sequence_commands.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "commands/midi_dispatch.h"
#include "windows/plan/plan_controls.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "faders/fader_actions.h"
#include "core/tables/faders.h"
#include "windows/faders/windows.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "core/tables/motion.h"
#include "windows/plan/panels.h"
#include "core/tables/storage.h"
#include "core/action_modes.h"
#include "windows/shell/main_menu.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "windows/shell/window_stack.h"

namespace {
using T = MidiTrigger;
using W = MidiPauseAfter;
constexpr MidiPhase after = MidiPhase::after_check;

constexpr int ECHO_LAST_POSITION = 497; // first channel of the echo's strip, 0..497

void banger(int, int b, int) { toggle_banger(b); }

// ---- grid players ----
// The player's grid and step as the grid tables can take them.
void bound_player(int g) {
    index_grider_selected[g] = std::clamp(index_grider_selected[g], 0, NB_GRIDS - 1);
    index_grider_step_is[g] = std::clamp(index_grider_step_is[g], 0, NB_GRID_STEPS - 1);
}
void prepare_player(int g) {
    bound_player(g);
    gridder_prepare_cross(g, index_grider_selected[g], index_grider_step_is[g]);
}

void grid_view(int, int g, int) {
    if (g <= core_user_define_nb_gridplayers) index_show_grid_player[g] = !index_show_grid_player[g];
    refresh_hauteur_fenetre_grider();
}
void grid_minus(int, int g, int) {
    if (index_grider_selected[g] > 0) index_grider_selected[g]--;
}
void grid_plus(int, int g, int) {
    if (index_grider_selected[g] < NB_GRIDS - 1) index_grider_selected[g]++;
}
void grid_step_minus(int, int g, int) { gridplayer_step_minus(g); }
void grid_step_plus(int, int g, int) { gridplayer_step_plus(g); }
void grid_play(int, int g, int) {
    grider_is_playing[g] = !grider_is_playing[g];
    if (grider_is_playing[g]) grid_crossfade_start_time[g] = actual_time;
}
void grid_seek(int, int g, int) { gridplayer_seek(g); }
void grid_autostop(int, int g, int) { grider_autostopmode[g] = !grider_autostopmode[g]; }
void grid_slave(int, int g, int) { grid_player_slave[g] = !grid_player_slave[g]; }
void grid_speed(int, int g, int v) {
    if (grid_player_slave[g]) return;
    grid_crossfade_speed[g] =
        g == 0 && index_link_speed_crossfade_to_gpl1 ? std::clamp(crossfade_speed, 0, 127) : v;
    prepare_player(g);
}
void grid_goto(int, int g, int) { grider_goto_mode[g] = !grider_goto_mode[g]; }
void grid_count(int, int g, int) { grider_count_mode[g] = !grider_count_mode[g]; }
void grid_seekto(int, int g, int) { grider_seekto_mode[g] = !grider_seekto_mode[g]; }
void grid_stoplay(int, int g, int) { grider_stoplay_mode[g] = !grider_stoplay_mode[g]; }
void grid_call(int, int g, int v) { index_grider_selected[g] = v; }
// The fine part of a step call: the coarse part times 7 plus v, from the start of its crossfade.
void grid_step_call(int, int g, int v) {
    index_grider_step_is[g] = v + 7 * std::clamp(grid_midi_multiple_for_step_call[g], 0, 127);
    grid_niveauX1[g] = 255;
    grid_niveauX2[g] = 0;
    grid_floatX1[g] = 255.0f;
    grid_floatX2[g] = 0.0f;
    prepare_player(g);
    if (grider_is_playing[g]) grid_crossfade_start_time[g] = actual_time;
}
void grid_step_coarse(int, int g, int v) { grid_midi_multiple_for_step_call[g] = v; }
void grid_follows_cue_list(int, int, int) { toggle_gridplayer1_speed_follows_cue_list(); }

// ---- console and blend modes ----
void exclude_from_gm(int, int, int) { run_menu_command(14); }
void hipass(int, int, int) { run_menu_command(113); }
void blend_mode(int, int f, int) { fader_next_blend_mode(f); }
void auto_reset_speed(int, int, int) {
    auto_reset_crossfade_speed_on_link = !auto_reset_crossfade_speed_on_link;
}
void fader_group(int, int, int) { fader_group_mode_toggle(); }
void faders_midi_out(int, int, int) { faders_midi_out_toggle(); }

// ---- stage plan (the panels' controls are the plan's own rows) ----
void call_plan(int, int, int) { open_or_close_window(WINDOW_PLAN); }
void show_levels(int, int, int) { run_menu_command(100); }
void show_levels_from_faders(int, int, int) { run_menu_command(101); }
void plan_menu_bar(int id, int, int) { plot_menu_bar_midi(id); }

// ---- channel space, learn, menus ----
void channel_handle(int, int, int v) { scroll_channelspace = 2 * v; }
void learn(int, int, int) { midi_learn_cycle(); }
void main_menu(int, int, int) { run_menu_command(108); }
void faders_handle_vertical(int, int, int v) { fader_space_top_from_midi(v); }
void channel_view(int, int w, int) {
    if (ClassicalChannelView) {
        ClassicalChannelView = false;
        Channel_View_MODE[w] = true;
    } else {
        Channel_View_MODE[w] = !Channel_View_MODE[w];
    }
}
void classical_view(int, int, int) { ClassicalChannelView = !ClassicalChannelView; }
void goto_memory(int, int, int) { sequence_goto_typed(); }

// ---- draw pad ----
int draw_preset() { return std::clamp(draw_preset_selected, 0, NB_DRAW_PRESETS - 1); }
void draw_matrix(int, int p, int) {
    draw_preset_selected = p;
    recalculate_draw_sizes(p);
}
void draw_mode_next(int, int, int) {
    const int p = draw_preset();
    draw_mode[p] = draw_mode[p] >= 0 && draw_mode[p] < 3 ? draw_mode[p] + 1 : 0;
}
void brush_pressure(int, int, int v) { draw_level_to_do[draw_preset()] = v / 127.0f; }
void brush_angle(int, int, int v) {
    const int p = draw_preset();
    previous_draw_damper_decay_factor[p] = draw_damper_decay_factor[p];
    draw_damper_decay_factor[p] = v / 127.0f;
}
void ghost_level(int, int, int v) {
    const int p = draw_preset();
    previous_draw_ghost_to_do[p] = draw_ghost_to_do[p];
    draw_ghost_to_do[p] = v / 127.0f;
}
void erase_drawing(int, int, int) { draw_erase_drawing(draw_preset()); }
void brush_type(int, int, int) {
    const int p = draw_preset();
    draw_brush_type[p] = draw_brush_type[p] == 0 ? 1 : 0;
    status_printf(draw_brush_type[p] == 0 ? "DOT brush selected" : "GridPlayer selected");
}
void call_draw(int, int, int) {
    if (!index_draw_window) {
        add_a_window(WINDOW_DRAW);
        substract_a_window(WINDOW_MAIN_MENU);
    } else {
        substract_a_window(WINDOW_DRAW);
    }
}
// The brush from the X and Y controls; the vertical axis is inverted (127 is row 0). A grid
// of no column or row has no cell to put it on.
void draw_xy(int, int, int) {
    const int p = draw_preset();
    const int nx = draw_preset_parameters[p][0], ny = draw_preset_parameters[p][1];
    if (nx < 1 || ny < 1) return;
    const int vx = std::clamp(midi_levels[1660], 0, 127), vy = std::clamp(midi_levels[1661], 0, 127);
    draw_centre_x[p] = (int)(vx / 127.0 * (nx - 1));
    draw_centre_y[p] = (int)((127 - vy) / 127.0 * (ny - 1));
    index_case[p] = draw_centre_x[p] + nx * draw_centre_y[p];
    draw_point_is_traced[p] = true;
}

// ---- echo ----
int echo_preset() { return std::clamp(echo_selected, 0, NB_ECHO_PRESETS - 1); }
// The preset's fader as an index, or -1 when its number is not a fader.
int echo_fader(int e) {
    const int n = echo_pointing_fader_num[e];
    return n >= 1 && n <= NB_FADERS ? n - 1 : -1;
}
void call_echo(int, int, int) { open_or_close_window(WINDOW_ECHO); }
void echo_preset_key(int, int q, int) {
    if (!index_main_clear) {
        echo_selected = q;
        return;
    }
    if (!index_enable_edit_echo) return;
    index_selected_echo_for_manipulation = q;
    index_ask_clear_echo_preset = true;
    index_ask_confirm = true;
}
void echo_mode(int, int, int) {
    const int e = echo_preset();
    echo_is_echo_mode[e] = !echo_is_echo_mode[e];
}
void echo_snap(int, int, int) {
    const int e = echo_preset();
    if (echo_fader(e) >= 0) snap_fader_state(e, echo_fader(e));
}
void echo_bounce(int, int, int) { bounce(echo_preset()); }
void echo_snap_kill_bounce(int, int, int) {
    const int e = echo_preset();
    if (echo_fader(e) >= 0) snap_kill_and_bounce(e, echo_fader(e));
}
void echo_recall(int, int, int) {
    const int f = echo_fader(echo_preset());
    if (f >= 0) recall_fader_state_echo(f);
}
void echo_previous_channel(int, int, int) {
    int& pos = echo_grid_channel_position[echo_preset()];
    if (pos > 0) pos--;
}
void echo_next_channel(int, int, int) {
    int& pos = echo_grid_channel_position[echo_preset()];
    if (pos < ECHO_LAST_POSITION) pos++;
}
void echo_param(int, int k, int v) { echo_global_params[echo_preset()][k] = v / 127.0f; }
void echo_channel_mode(int, int, int) {
    const int e = echo_preset();
    if (index_main_clear && index_enable_edit_echo) {
        if (!echo_channel_manipulate_mode[e])
            clear_echo_levels(e);
        else
            clear_ground_levels(e);
        index_main_clear = false;
    } else {
        echo_channel_manipulate_mode[e] = !echo_channel_manipulate_mode[e];
    }
}

constexpr MidiFamily families[] = {
    // on a press only: a key's release would toggle the banger back, rolling back what it started
    {MIDI_BANGER_FIRST, MIDI_BANGER_FIRST + NB_BANGERS - 1, after, T::press, W::none, banger},
    // toggles and steps on a press only: a key's release would flip them back or step again
    {1472, 1475, after, T::press, W::none, grid_view},
    {1476, 1479, after, T::press, W::none, grid_minus},
    {1480, 1483, after, T::press, W::none, grid_plus},
    {1484, 1487, after, T::press, W::none, grid_step_minus},
    {1488, 1491, after, T::press, W::none, grid_step_plus},
    {1492, 1495, after, T::press, W::none, grid_play},
    {1496, 1499, after, T::any, W::none, grid_seek},
    {1500, 1503, after, T::press, W::none, grid_autostop},
    {1504, 1507, after, T::press, W::none, grid_slave},
    {1508, 1511, after, T::any, W::none, grid_speed},
    {1512, 1515, after, T::press, W::none, grid_goto},
    {1516, 1519, after, T::press, W::none, grid_count},
    {1520, 1523, after, T::press, W::none, grid_seekto},
    {1524, 1527, after, T::press, W::none, grid_stoplay},
    {1528, 1531, after, T::any, W::none, grid_call},
    {1532, 1535, after, T::any, W::none, grid_step_call},
    {1536, 1539, after, T::any, W::none, grid_step_coarse},
    {1540, 1540, after, T::press, W::none, grid_follows_cue_list},
    {1541, 1541, after, T::any, W::none, exclude_from_gm},
    {1542, 1542, after, T::press, W::none, hipass},
    {1543, 1590, after, T::press, W::none, blend_mode},
    {MIDI_AUTO_RESET, MIDI_AUTO_RESET, after, T::press, W::none, auto_reset_speed},
    {1592, 1592, after, T::press, W::none, fader_group},
    {1593, 1593, after, T::press, W::none, faders_midi_out},
    {1594, 1594, after, T::press, W::none, call_plan},
    {1595, 1595, after, T::press, W::none, show_levels},
    {1596, 1596, after, T::press, W::none, show_levels_from_faders},
    // 1597..1604 and 1610..1622 are the plan panels' own rows.
    {1605, 1609, after, T::press, W::none, plan_menu_bar},
    {1624, 1624, after, T::any, W::none, channel_handle},
    {1625, 1625, after, T::press, W::none, learn},
    {1626, 1626, after, T::press, W::none, main_menu},
    {1627, 1627, after, T::any, W::none, faders_handle_vertical},
    {1628, 1643, after, T::press, W::none, channel_view},
    {1644, 1644, after, T::press, W::none, classical_view},
    {1645, 1645, after, T::any, W::none, goto_memory},
    {1646, 1651, after, T::any, W::none, draw_matrix},
    {1652, 1652, after, T::press, W::none, draw_mode_next},
    {1653, 1653, after, T::any, W::none, brush_pressure},
    {1654, 1654, after, T::any, W::none, brush_angle},
    {1655, 1655, after, T::any, W::none, ghost_level},
    // 1656, "Continuous GPL", has no action.
    {1657, 1657, after, T::any, W::none, erase_drawing},
    {1658, 1658, after, T::press, W::none, brush_type},
    {1659, 1659, after, T::press, W::none, call_draw},
    {1660, 1661, after, T::any, W::none, draw_xy},
    {1662, 1662, after, T::press, W::none, call_echo},
    {1663, 1685, after, T::any, W::none, echo_preset_key},
    {1686, 1686, after, T::press, W::none, echo_mode},
    {1687, 1687, after, T::any, W::none, echo_snap},
    {1688, 1688, after, T::any, W::none, echo_bounce},
    {1689, 1689, after, T::any, W::none, echo_snap_kill_bounce},
    {1690, 1690, after, T::any, W::none, echo_recall},
    {1691, 1691, after, T::press, W::none, echo_previous_channel},
    {1692, 1692, after, T::press, W::none, echo_next_channel},
    {1693, 1695, after, T::any, W::none, echo_param},
    {1696, 1696, after, T::press, W::none, echo_channel_mode},
};
} // namespace

std::span<const MidiFamily> midi_families_stage() { return families; }

// The plan side panels' controls (their actions in windows/plan/panel_actions.cpp).
namespace {
void plan_panel_act(int id, int, int v) { plot_panel_midi(id, v); }

// Every matched message acts, whatever its value: a controller's released key acts as well
// unless its type tells it apart (Key On, Key Off).
constexpr MidiFamily plan_panel_rows[] = {
    {MIDI_PLOT_LIST_UP, MIDI_PLOT_UNSELECT_OR_SEND_TO, MidiPhase::after_check, MidiTrigger::any,
     MidiPauseAfter::none, plan_panel_act},
    {MIDI_PLOT_LABEL_KIND_FIRST, MIDI_PLOT_PRESET_LAST, MidiPhase::after_check, MidiTrigger::any,
     MidiPauseAfter::none, plan_panel_act},
};
} // namespace

std::span<const MidiFamily> midi_families_plan_panels() { return plan_panel_rows; }
