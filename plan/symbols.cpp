// Slot clears, selections, label presets and shape defaults of the stage plan.
#include <cstring>

#include "plan/plan.h"

namespace {
bool is_layer(int layer) { return layer >= 0 && layer < NB_PLOT_LAYERS; }
bool is_slot(int slot) { return slot >= 0 && slot < PLOT_SLOTS; }
} // namespace

void clear_symbol_slot(int layer, int slot) {
    if (!is_layer(layer) || !is_slot(slot)) return;
    symbol_type[layer][slot] = PLOT_EMPTY_SLOT;
    symbol_is_selected[layer][slot] = false;
    angle_symbol[layer][slot] = 0;
    pos_symbol[layer][slot][0] = pos_symbol[layer][slot][1] = 0;
    symbol_channel_is[layer][slot] = 0;
    symbol_dimmer_is[layer][slot] = 0;
    for (int g = 0; g < PLOT_GELS; g++) gelat[layer][slot][g] = gelat_family[layer][slot][g] = 0;
    symbol_is_linked_to[layer][slot] = 0;
    std::memset(symbol_note[layer][slot], 0, sizeof symbol_note[layer][slot]);
    std::memset(relatif_plot_xy[layer][slot], 0, sizeof relatif_plot_xy[layer][slot]);
}

void clear_calc(int layer) {
    if (!is_layer(layer)) return;
    for (int slot = 0; slot < PLOT_SLOTS; slot++) clear_symbol_slot(layer, slot);
    nbre_symbols_on_plot[layer] = 0;
    plot_generate_appareils_list();
}

void reset_symbols_selected(int layer) {
    if (!is_layer(layer)) return;
    for (bool& selected : symbol_is_selected[layer]) selected = false;
}

int clear_xyrelativ_preset(int preset) {
    if (preset < 0 || preset >= NB_RELATIVXY_PRESETS) return 0;
    // Five pairs from int 8p; preset 7's fifth pair would start at int 64, past the table.
    for (int i = 8 * preset; i < 8 * preset + 2 * PLOT_LABELS && i < PLOT_RELATIVXY_PRESET_INTS; i++)
        plot_relativxy_preset[i] = 0;
    return 0;
}

void clear_shape_slot(int slot) {
    if (!is_slot(slot)) return;
    shape_type[slot] = 0;
    shape_attributes[slot][0] = 10.0f;
    shape_attributes[slot][1] = 0.0f;
    shape_attributes[slot][2] = 1.0f;
    shape_attributes[slot][3] = 10.0f;
    shape_attributes[slot][4] = 0.1f;
    for (int& p : shape_position[slot]) p = 0;
    shape_legend_name[slot][0] = '\0';
    shape_relativ_position_legend_name[slot][0] = shape_relativ_position_legend_name[slot][1] = 0;
    shape_color_type[slot] = 0;
    shape_groups[slot] = 0;
    shape_selected[slot] = false;
}

void unselect_all_shapes() {
    for (int s = 0; s < PLOT_SHAPE_SLOTS - 1; s++) shape_selected[s] = false;
}

void refresh_shape_factors(int kind) {
    switch (kind) {
    case 0: general_shape_size_to_apply = 50; break;            // curtain
    case 1: case 7: general_shape_size_to_apply = 12; break;    // plain line, rectangle
    case 2: case 3: case 4: case 5: case 6: general_shape_size_to_apply = 20; break; // stippled lines
    case 8: general_shape_size_to_apply = 6; break;             // circle
    default: general_shape_size_to_apply = 10; break;
    }
}

void clear_plot_legend() {
    std::memset(plot_renseignements, 0, sizeof plot_renseignements);
}
