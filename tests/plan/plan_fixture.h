#pragma once
// A plan reset before each test, every layer hidden and layer 0 edited, and small layers of
// named symbols (the name is note line 0) to read back in slot order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/tables/channels.h"
#include "core/tables/core.h"
#include "plan/plan.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"

class PlanFixture : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        reset_plan_tables(0, 0);
        for (bool& shown : show_calc_number) shown = false;
        view_plot_calc_number_is = 0;
        plot_view_port_x = plot_view_port_y = 0;
        symbol_selected_type = 0;
        angle_projo_selectionne = 0;
        last_selected_symbol_is = 0;
        index_build_patch_from_plot = false;
        index_text_auto_close = false;
        index_type = false;
        std::memset(Patch, 0, sizeof Patch);
        std::memset(Selected_Channel, 0, sizeof Selected_Channel);
        last_ch_selected = 0;
        mouse_button = 0;
        mouse_released = 1;
        ui_mouse_override(false);
        reset_numeric_entry();
        index_edit_light_plot = true;
        legend_view = true;
        // the next shape's defaults
        general_shape_size_to_apply = 1.0f;
        angle_shape_selected = 0;
        color_pattern_selected = 0;
        shape_rect_size_x = 2.0f;
        shape_rect_size_y = 4.0f;
        opening_angle_selected = 0.8f;
        nbre_branches_polygon = 6;
        fonttype_selected = 0;
        temp_shape_legend_name[0] = '\0';
        index_last_shape_selected = 0;
        handle_selected_for_line_editing = 0;
        editing_shape_line_number = 0;
        shape_selected_type = 0;
        // the drag work tables, which no reset touches
        std::memset(temp_relatif_plot_xy_array, 0, sizeof temp_relatif_plot_xy_array);
        std::memset(temp_shape_relativ_position_legend_name, 0, sizeof temp_shape_relativ_position_legend_name);
    }

    // Symbols named S1..Sn in slots 1..n: x = 100 i, y = 10 i, channel i, type i.
    static void named_symbols(int layer, int n) {
        nbre_symbols_on_plot[layer] = n;
        for (int i = 1; i <= n; i++) {
            symbol_type[layer][i] = i % 60;
            pos_symbol[layer][i][0] = 100 * i;
            pos_symbol[layer][i][1] = 10 * i;
            symbol_channel_is[layer][i] = i;
            std::snprintf(symbol_note[layer][i][0], PLOT_TEXT_SIZE, "S%d", i);
        }
    }
    // Shapes S1..Sn (the name is the legend name) of one kind, first point (100 i, 10 i).
    static void named_shapes(int n, int kind = 8) {
        nbre_shapes_on_plot = n;
        for (int i = 1; i <= n; i++) {
            shape_type[i] = kind;
            shape_position[i][0] = 100 * i;
            shape_position[i][1] = 10 * i;
            std::snprintf(shape_legend_name[i], PLOT_TEXT_SIZE, "S%d", i);
        }
    }
    static std::string shape_names() {
        std::string out;
        for (int s = 1; s <= nbre_shapes_on_plot; s++) out += (s > 1 ? " " : "") + std::string(shape_legend_name[s]);
        return out;
    }
    static void select(int layer, std::initializer_list<int> slots) {
        for (int s : slots) symbol_is_selected[layer][s] = true;
    }
    // The names of slots 1..count, in order: "S1 S3 S5".
    static std::string names(int layer) {
        std::string out;
        for (int s = 1; s <= nbre_symbols_on_plot[layer]; s++) out += (s > 1 ? " " : "") + std::string(symbol_note[layer][s][0]);
        return out;
    }
    // The slot holding the symbol of that name, 0 when none.
    static int slot_of(int layer, const char* name) {
        for (int s = 1; s <= PLOT_MAX_SYMBOLS; s++)
            if (std::strcmp(symbol_note[layer][s][0], name) == 0) return s;
        return 0;
    }
    // Slots 1..count used, every other slot empty, links to lower slots.
    static ::testing::AssertionResult layer_is_whole(int layer) {
        const int n = nbre_symbols_on_plot[layer];
        if (n < 0 || n > PLOT_MAX_SYMBOLS) return ::testing::AssertionFailure() << "count " << n;
        for (int s = 0; s < PLOT_SLOTS; s++) {
            const bool used = s >= 1 && s <= n;
            if (used != (symbol_type[layer][s] != PLOT_EMPTY_SLOT))
                return ::testing::AssertionFailure() << "slot " << s << " of count " << n;
            const int link = symbol_is_linked_to[layer][s];
            if (link != 0 && (link < 1 || link >= s)) return ::testing::AssertionFailure() << "slot " << s << " links " << link;
        }
        return ::testing::AssertionSuccess();
    }
};
