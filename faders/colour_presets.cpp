// Colour presets: the picker state each preset keeps, the levels it writes into its buffer
// and its linked dock, and the channel roles edited from the channel selection.
#include "faders/colour.h"

#include <cmath>

#include "channels/tables.h"
#include "control/tables.h"
#include "faders/tables.h"
#include "ui/action_modes.h"

constexpr float HUE_CURSOR_RADIUS = 125.0f;

static bool preset_in_range(int p) { return p >= 0 && p < NB_COLOR_PRESETS; }

int hue_angle_to_midi(float angle) { return (int)(angle / (COLOR_WHEEL_TURN / 127.0f)); }

int do_colors() {
    int p = dock_color_selected;
    if (!preset_in_range(p)) return 0;
    int f = colorpreset_linked_to_dock[p][0], d = colorpreset_linked_to_dock[p][1];
    bool linked = f >= 0 && f < NB_FADERS && d >= 0 && d < NB_DOCKS;
    const auto& roles = dock_color_channels[p];
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        int level;
        if (roles[0][c]) level = my_red;
        else if (roles[1][c]) level = my_green;
        else if (roles[2][c]) level = my_blue;
        else if (dock_color_type[p] == 1 && roles[3][c]) level = my_yellow;
        else continue;
        dock_color_buffer_C[p][c] = (unsigned char)level;
        if (linked) FaderDockContains[f][d][c] = (unsigned char)level;
    }
    return 0;
}

int stock_etat_picker_dans_dockcolor(int preset) {
    if (!preset_in_range(preset)) return 0;
    dock_color_type[preset] = index_quadri;
    x_y_picker_par_colordock[preset][0] = (int)picker_x;
    x_y_picker_par_colordock[preset][1] = (int)picker_y;
    angle_hue_par_colordock[preset] = angle_snap;
    picker_trichro[preset][0] = r_pick;
    picker_trichro[preset][1] = v_pick;
    picker_trichro[preset][2] = b_pick;
    picker_trichro[preset][3] = my_yellow;
    return 0;
}

int load_etat_picker_dans_dockcolor(int preset) {
    if (!preset_in_range(preset)) return 0;
    index_quadri = dock_color_type[preset];
    picker_x = (float)x_y_picker_par_colordock[preset][0];
    picker_y = (float)x_y_picker_par_colordock[preset][1];
    angle_snap = angle_hue_par_colordock[preset];
    position_curseur_hue_x = xtrichro_window + std::cos(angle_snap) * HUE_CURSOR_RADIUS;
    position_curseur_hue_y = ytrichro_window + std::sin(angle_snap) * HUE_CURSOR_RADIUS;
    r_pick = picker_trichro[preset][0];
    v_pick = picker_trichro[preset][1];
    b_pick = picker_trichro[preset][2];
    my_yellow = picker_trichro[preset][3];
    midi_levels[MIDI_COLOUR_WHEEL] = hue_angle_to_midi(angle_snap);
    if (midi_send_out[MIDI_COLOUR_WHEEL]) index_send_midi_out[MIDI_COLOUR_WHEEL] = true;
    return 0;
}

int show_who_is_in_dock_color(int preset, int role) {
    if (!preset_in_range(preset) || role < 0 || role >= NB_COLOR_ROLES) return 0;
    for (int c = 1; c <= LAST_CHANNEL; c++) show_who_is_in_FADER_DOCK[c] = dock_color_channels[preset][role][c];
    return 0;
}

int affect_color_to(int preset, int role) {
    if (!preset_in_range(preset) || role < 0 || role >= NB_COLOR_ROLES) return 0;
    unsigned char* members = dock_color_channels[preset][role];
    if (index_do_dock) {
        for (int c = 1; c <= LAST_CHANNEL; c++) members[c] = Selected_Channel[c];
        index_do_dock = false;
    } else if (index_do_modify) {
        for (int c = 1; c <= LAST_CHANNEL; c++)
            if (Selected_Channel[c]) members[c] = !members[c];
        index_do_modify = false;
    }
    if (index_do_report) {
        for (int c = 1; c <= LAST_CHANNEL; c++) members[c] = bufferSaisie[c] > 0 || bufferFaders[c] > 0;
        index_do_report = false;
    }
    for (int c = 1; c < NB_CHANNEL_ROWS; c++) Selected_Channel[c] = false;
    return 0;
}
