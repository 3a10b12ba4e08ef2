// Colour presets: the picker state each preset keeps, the levels it writes into its buffer
// and its linked dock, the channel roles edited from the channel selection, and the colour
// mixer's preset, role, AFFECT TO DOCK and mode buttons (threads: faders/colour.h).
#include "faders/colour.h"

#include <algorithm>
#include <cmath>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/confirmation_requests.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/screen_changes.h"
#include "control/midi_feedback.h"

// The cursor lies on a circle of this radius round (xtrichro_window, ytrichro_window), so a preset
// needs to keep just the angle: load_etat_picker_dans_dockcolor works the position out again.
constexpr float HUE_CURSOR_RADIUS = 125.0f;

static bool preset_in_range(int p) { return p >= 0 && p < NB_COLOR_PRESETS; }

// Truncates towards zero: half of COLOR_WHEEL_TURN is 63.5 steps and gives 63. Nothing is clamped
// here, so the 0..127 range holds as long as the angle stays within one turn.
int hue_angle_to_midi(float angle) { return (int)(angle / (COLOR_WHEEL_TURN / 127.0f)); }

// Takes its input from shared state: the preset from dock_color_selected, the levels from my_red,
// my_green, my_blue and my_yellow. A caller sets these first, as colour_take_picked does.
int do_colors() {
    int p = dock_color_selected;
    if (!preset_in_range(p)) return 0;
    int f = colorpreset_linked_to_dock[p][0], d = colorpreset_linked_to_dock[p][1];
    // ClearDock marks a preset without a dock by -1, -1. Such a preset still fills its own buffer
    // below; just the dock write is passed over.
    bool linked = f >= 0 && f < NB_FADERS && d >= 0 && d < NB_DOCKS;
    const auto& roles = dock_color_channels[p];
    bool dock_changed = false;
    // A preset gives roles to a few channels: 64 channels at a time are passed over where none
    // of the four rows gives one a role.
    constexpr int BLOCK = 64;
    for (int first = 1; first <= LAST_CHANNEL; first += BLOCK) {
        // The last block is cut to the channels left up to LAST_CHANNEL, so neither the zero test
        // nor the inner loop runs past it.
        const int n = std::min(BLOCK, LAST_CHANNEL + 1 - first);
        if (all_bytes_zero(&roles[0][first], n) && all_bytes_zero(&roles[1][first], n) &&
            all_bytes_zero(&roles[2][first], n) && all_bytes_zero(&roles[3][first], n))
            continue;
        for (int c = first; c < first + n; c++) {
            int level;
            // The order of the tests is the priority when a channel has several roles: one in both
            // red and blue gets the red level. A channel whose sole role is yellow is skipped in
            // trichromy and keeps the level it had.
            if (roles[0][c])
                level = my_red;
            else if (roles[1][c])
                level = my_green;
            else if (roles[2][c])
                level = my_blue;
            else if (dock_color_type[p] == 1 && roles[3][c])
                level = my_yellow;
            else
                continue;
            dock_color_buffer_C[p][c] = (unsigned char)level;
            // Comparing before writing keeps dock_changed false when the same colour is written
            // again, so a picker at rest does not announce a change on each pass.
            if (!linked || FaderDockContains[f][d][c] == (unsigned char)level) continue;
            FaderDockContains[f][d][c] = (unsigned char)level;
            dock_changed = true;
        }
    }
    // The engine passes over a dock whose fader has not moved until something is told: the
    // picker writes from the paint pass (the wheel by MIDI, a drag), which tells nothing else.
    if (dock_changed) screen_changed();
    return 0;
}

// Saves the live picker under the preset, the counterpart of load_etat_picker_dans_dockcolor. The
// two must cover the same fields. The picker position loses its fraction here: 40.7 comes back as
// 40.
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

// Brings the preset's saved picker back into the live variables. A preset out of range leaves the
// live picker as it was. my_red, my_green and my_blue are not touched; they follow at the next
// colour_take_picked.
int load_etat_picker_dans_dockcolor(int preset) {
    if (!preset_in_range(preset)) return 0;
    index_quadri = dock_color_type[preset];
    picker_x = (float)x_y_picker_par_colordock[preset][0];
    picker_y = (float)x_y_picker_par_colordock[preset][1];
    angle_snap = angle_hue_par_colordock[preset];
    // Needs angle_snap already recalled on the line above; with the old angle the cursor would be
    // drawn where the previous preset left it.
    position_curseur_hue_x = xtrichro_window + std::cos(angle_snap) * HUE_CURSOR_RADIUS;
    position_curseur_hue_y = ytrichro_window + std::sin(angle_snap) * HUE_CURSOR_RADIUS;
    r_pick = picker_trichro[preset][0];
    v_pick = picker_trichro[preset][1];
    b_pick = picker_trichro[preset][2];
    my_yellow = picker_trichro[preset][3];
    // Puts the wheel's MIDI control at the recalled angle, so that the control and the screen
    // agree after a change of preset.
    set_midi_value_with_feedback(MIDI_COLOUR_WHEEL, hue_angle_to_midi(angle_snap));
    return 0;
}

int show_who_is_in_dock_color(int preset, int role) {
    if (!preset_in_range(preset) || role < 0 || role >= NB_COLOR_ROLES) return 0;
    // This table is shared with show_who_is_in_dock and ClearDock, so the last of them to run
    // decides what is shown.
    for (int c = 1; c <= LAST_CHANNEL; c++)
        show_who_is_in_FADER_DOCK[c] = dock_color_channels[preset][role][c];
    return 0;
}

// Edits the role's channels according to the armed mode. With channels 3 and 5 in the role and 5
// and 7 selected, Dock leaves 5 and 7, while Modify flips the selected ones and leaves 3 and 7.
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
    // Tested apart from the two modes above, so when Report is armed as well its result is the one
    // that stays. It ignores the selection and takes the channels that have a level in either
    // buffer.
    if (index_do_report) {
        for (int c = 1; c <= LAST_CHANNEL; c++) members[c] = bufferSaisie[c] > 0 || bufferFaders[c] > 0;
        index_do_report = false;
    }
    // The selection is consumed whether or not a mode was armed.
    for (int c = 1; c < NB_CHANNEL_ROWS; c++) Selected_Channel[c] = false;
    return 0;
}

int colour_preset_select(int p) {
    dock_color_selected = preset_in_range(p) ? p : 0;
    load_etat_picker_dans_dockcolor(dock_color_selected);
    return 0;
}

int colour_preset_select_from_window(int p) {
    colour_preset_select(p);
    status_printf(">>Dock Color Selected %d", dock_color_selected + 1);
    return 0;
}

bool colour_preset_midi_action(int id) {
    // With the first id at 949, id 951 gives preset 2, shown as 3. The range test on the
    // difference rejects ids on both sides of the block.
    const int p = id - MIDI_COLOUR_PRESET_FIRST;
    if (!preset_in_range(p)) return false;
    colour_preset_select(p);
    status_printf(">>MIDI Dock Color Selected %d", p + 1);
    return true;
}

// Yellow is what the three emitters have in common: 255 - 255 x saturation, 255 x min / max in
// whole numbers (equal components give 255, a pure hue 0, black 255).
int colour_take_picked(int red, int green, int blue) {
    // Clamped before the yellow is worked out, which keeps the ratio below within 0..255.
    my_red = constrain_data_to_dmx_range(red);
    my_green = constrain_data_to_dmx_range(green);
    my_blue = constrain_data_to_dmx_range(blue);
    if (index_quadri == 1) {
        // Picking 200, 100, 50 gives 255 x 50 / 200 = 63 for yellow. Multiplying first matters,
        // since 50 / 200 in whole numbers would be 0, and the test on hi avoids a division by zero
        // for black.
        const int hi = std::max({my_red, my_green, my_blue}), lo = std::min({my_red, my_green, my_blue});
        my_yellow = hi == 0 ? 255 : 255 * lo / hi;
    }
    do_colors();
    return 0;
}

int colour_role_button(int role) {
    if (role < 0 || role >= NB_COLOR_ROLES) return 0;
    static const char* const names[NB_COLOR_ROLES] = {"RED", "GREEN", "BLUE", "YELLOW"};
    if (index_inspekt) show_who_is_in_dock_color(dock_color_selected, role);
    // Keeps the role for the confirmed action, since the request flag raised below does not say
    // which colour was clicked.
    couleur_to_affect = role;
    bool any = false;
    for (int c = 1; c <= LAST_CHANNEL && !any; c++) any = Selected_Channel[c];
    if (!index_paste_on_the_fly) {
        // Nothing is edited at this point. The roles change once the request is confirmed, so the
        // mode and the selection must still be in place then.
        if (any && (index_do_dock || index_do_modify || index_do_report)) {
            index_do_affect_color_trichro = true;
            index_ask_confirm = true;
            return 0;
        }
        status_printf("No channel selected to store as color");
        if (role == 0) {
            index_do_affect_color_trichro = false;
            index_ask_confirm = false;
        }
        return 0;
    }
    // The order follows the role numbers 0 to 3, as names does; changing one without the other
    // would paste one colour and report another.
    const int levels[NB_COLOR_ROLES] = {my_red, my_green, my_blue, my_yellow};
    const auto level = static_cast<unsigned char>(constrain_data_to_dmx_range(levels[role]));
    // In blind mode the paste goes to the preset buffer and the stage stays as it is. The
    // selection is kept, so another colour can be pasted on the same channels.
    unsigned char* target = index_blind ? bufferBlind : bufferSaisie;
    for (int c = 1; c <= LAST_CHANNEL; c++)
        if (Selected_Channel[c]) target[c] = level;
    status_printf("Pasted On the Fly %s result", names[role]);
    return 0;
}

int colour_affect_to_dock_toggle() {
    if (!index_affect_color_to_dock) {
        // The resets come before the arming because reset_index_actions also clears this flag.
        reset_index_actions();
        reset_indexs_confirmation();
        index_affect_color_to_dock = true;
    } else {
        reset_index_actions(); // disarms it
    }
    // Dock mode has to follow the flag: do_midi_call_order looks at the colour request just when
    // index_do_dock is set.
    index_do_dock = index_affect_color_to_dock;
    return 0;
}

int colour_mode_toggle() {
    // A value other than 1 becomes 1. Neither the yellow level nor the dock is recomputed here;
    // the new mode shows at the next do_colors.
    index_quadri = index_quadri == 1 ? 0 : 1;
    if (preset_in_range(dock_color_selected)) dock_color_type[dock_color_selected] = index_quadri;
    return 0;
}
