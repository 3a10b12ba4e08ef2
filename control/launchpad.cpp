// Launchpad colours per control and the wanted-light setters.
#include "control/launchpad.h"

#include <algorithm>

namespace {
// The setters below index the light tables directly, so an id such as -1 or NB_MIDI_CONTROLS has
// to be refused here.
bool is_control(int id) { return id >= 0 && id < NB_MIDI_CONTROLS; }

// A run of consecutive ids with one colour, from first to first + count - 1. The colour is held by
// address and read when the table is filled, so a row says which of the six colours applies, not
// its value.
struct ColourFamily {
    int first, count;
    const int* colour;
};
} // namespace

int define_colors() {
    // Everything starts dark: a control that gets no colour afterwards is sent as LAUNCHPAD_DARK
    // even while its wanted light is 1.
    std::fill(std::begin(launchpad_color_defined), std::end(launchpad_color_defined), LAUNCHPAD_DARK);
    // The GO, GO BACK and lock preset lights get their colour from the refresh, the chaser
    // step pads from the chaser module.
    const ColourFamily families[] = {
        {146, 48, &lch_green},        {245, 48, &lch_orange},       {294, 48, &lch_orange},
        {343, 48, &lch_orange},       {392, 48, &lch_ambre},        {441, 48, &lch_ambre},
        {499, 48, &lch_ambre},        {685, 48, &lch_red},          {802, 48, &lch_orange_fonce},
        {851, 48, &lch_orange_fonce}, {900, 48, &lch_orange},       {1115, 48, &lch_orange},
        {1213, 48, &lch_orange},      {628, 4, &lch_red},           {636, 4, &lch_orange},
        {656, 4, &lch_red},           {734, 1, &lch_red},           {743, 4, &lch_orange},
        {747, 7, &lch_orange},        {754, 1, &lch_red},           {755, 2, &lch_orange},
        {760, 4, &lch_orange_fonce},  {794, 8, &lch_orange},        {949, 8, &lch_orange_fonce},
        {957, 12, &lch_orange_fonce}, {969, 5, &lch_yellow},        {978, 1, &lch_orange},
        {980, 1, &lch_orange},        {981, 3, &lch_orange},        {991, 1, &lch_orange},
        {992, 1, &lch_green},         {993, 1, &lch_red},           {994, 1, &lch_orange},
        {998, 24, &lch_green},        {1267, 8, &lch_orange_fonce}, {1277, 1, &lch_red},
        {1329, 4, &lch_orange},       {1333, 2, &lch_orange_fonce}, {1335, 7, &lch_orange},
        {1472, 4, &lch_red},          {1492, 4, &lch_orange},       {1500, 4, &lch_red},
        {1504, 4, &lch_orange_fonce}, {1512, 4, &lch_red},          {1516, 4, &lch_red},
        {1520, 4, &lch_red},          {1524, 4, &lch_red},          {1540, 1, &lch_orange},
        {1591, 1, &lch_red},
    };
    // The row {343, 48} fills ids 343 to 390. The rows do not overlap, so their order is free. Ids
    // are not checked here: a new row must end below NB_MIDI_CONTROLS.
    for (const auto& family : families)
        for (int id = family.first; id < family.first + family.count; id++)
            launchpad_color_defined[id] = *family.colour;
    return 0;
}

int refresh_launchpad_color_callibration() {
    lch_orange = launchpad_color[0];
    lch_green = launchpad_color[1];
    lch_yellow = launchpad_color[2];
    lch_red = launchpad_color[3];
    lch_ambre = launchpad_color[4];
    lch_orange_fonce = launchpad_color[5];
    // Comes last because it copies the six values just set into the per-control table.
    return define_colors();
}

// Only records the wish; launchpad_refresh_buffer_led sends it if it differs from the last light
// handled. That refresh first recomputes the controls of its own table, so a value set here for
// one of them does not last.
int launchpad_set_bool_value(int id, int value) {
    if (!is_control(id) || value < 0) return 0;
    midi_launchpad_state[id] = value > 0 ? 1 : 0;
    return 0;
}

int launchpad_set_zero_value(int id) {
    if (is_control(id)) midi_launchpad_state[id] = 0;
    return 0;
}
