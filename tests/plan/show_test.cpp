// The plan in a show folder: every plan table comes back from a save, layer 4's last label
// offsets and "Link LightPlot" included; a damaged folder loads with report lines.
#include "storage/storage_fixture.h"

#include <vector>

#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "plan/plan.h"
#include "storage/show/show_folder.h"

namespace {
// Leaves the plan as a fresh start has it: the loads make layers visible and set the switches.
class PlanShow : public ProgramFolder {
  protected:
    // The tables are globals of the whole test program, so without this a later test could start
    // with visible layers or the patch link on. The last three settings are put back by hand after
    // reset_show, as the round-trip test also does before its load.
    void TearDown() override {
        reset_show();
        for (bool& shown : show_calc_number) shown = false;
        view_plot_calc_number_is = 0;
        index_build_patch_from_plot = false;
        ProgramFolder::TearDown();
    }
};

// A table seen as raw bytes, so that one loop can copy and compare tables of different types and
// shapes. The struct points at the live table; only kept is a copy.
struct table_image {
    const char* name;
    void* table;
    size_t bytes;
    std::vector<char> kept;
};

// The argument must be the array itself: for a pointer, sizeof would give the pointer's size and
// only those few bytes would be compared. The name is kept for the failure message.
#define IMAGE(t) table_image{#t, &t, sizeof t, {}}

// Every plan table a show keeps, filled with values that differ from slot to slot.
void fill_plan() {
    for (int t = 0; t < PLOT_LIBRARY_SIZE; t++) size_symbol[t] = 0.1f + t;
    std::strcpy(symbol_nickname[66], "Pont court");
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) {
        nbre_symbols_on_plot[layer] = PLOT_MAX_SYMBOLS;
        show_calc_number[layer] = true;
        // Slot 0 is left alone, since symbols occupy slots 1 up to the count.
        for (int s = 1; s <= PLOT_MAX_SYMBOLS; s++) {
            symbol_type[layer][s] = (s + layer) % (max_symbol_type + 1);
            angle_symbol[layer][s] = s / 200.0f;
            pos_symbol[layer][s][0] = 3 * s + layer, pos_symbol[layer][s][1] = -s;
            symbol_channel_is[layer][s] = s + layer;
            symbol_dimmer_is[layer][s] = 512 - s;
            for (int g = 0; g < PLOT_GELS; g++) {
                gelat[layer][s][g] = 100 + s + g;
                gelat_family[layer][s][g] = (s + g) % 4;
            }
            // Every fifth slot links to the first of its five: slot 5 gives 4 - 4 + 1 = 1 and slot
            // 10 gives 9 - 4 + 1 = 6. A link has to point to a lower slot, or the load would reset
            // it and the comparison would fail.
            symbol_is_linked_to[layer][s] = s % 5 == 0 ? s - 1 - (s - 1) % 5 + 1 : 0; // to the group's first
            for (int k = 0; k < PLOT_NOTE_LINES; k++) std::snprintf(symbol_note[layer][s][k], PLOT_TEXT_SIZE, "n%d.%d.%d", layer, s, k);
            // One offset of the pair goes below zero, so the sign has to survive the files too.
            for (int k = 0; k < PLOT_LABELS; k++) relatif_plot_xy[layer][s][k][0] = k - s, relatif_plot_xy[layer][s][k][1] = s + k;
        }
    }
    for (bool& o : plot_show_options) o = true;
    for (int s = 1; s <= PLOT_MAX_SYMBOLS; s++) {
        shape_type[s] = s % NB_SHAPE_KINDS;
        for (int a = 0; a < PLOT_SHAPE_ATTRIBUTES; a++) shape_attributes[s][a] = s + a / 10.0f;
        for (int k = 0; k < 4; k++) shape_position[s][k] = s * 4 + k;
        std::snprintf(shape_legend_name[s], PLOT_TEXT_SIZE, "shape %d", s);
        shape_relativ_position_legend_name[s][0] = s, shape_relativ_position_legend_name[s][1] = -s;
        shape_color_type[s] = s % 3;
        shape_groups[s] = s % 7;
    }
    nbre_shapes_on_plot = PLOT_MAX_SYMBOLS;
    for (int i = 0; i < PLOT_RELATIVXY_PRESET_INTS; i++) plot_relativxy_preset[i] = i - 30;
    for (int i = 0; i < PLOT_LEGEND_LINES; i++) std::snprintf(plot_renseignements[i], PLOT_TEXT_SIZE, "legend %d", i);
    index_build_patch_from_plot = true; // "Link LightPlot"
    view_plot_calc_number_is = 2;
}

TEST_F(PlanShow, EveryPlanTableComesBack) {
    reset_show();
    fill_plan();
    // Slot 126 of the fourth layer with label 4 holds 126 + 4 = 130. Checking it here shows that
    // the fill reached this far corner before the load is judged by it.
    ASSERT_EQ(relatif_plot_xy[3][126][4][1], 130);
    table_image images[] = {
        IMAGE(size_symbol), IMAGE(symbol_nickname), IMAGE(angle_symbol), IMAGE(pos_symbol), IMAGE(nbre_symbols_on_plot),
        IMAGE(symbol_type), IMAGE(symbol_channel_is), IMAGE(symbol_dimmer_is), IMAGE(gelat), IMAGE(gelat_family),
        IMAGE(show_calc_number), IMAGE(plot_show_options), IMAGE(relatif_plot_xy), IMAGE(shape_type),
        IMAGE(shape_attributes), IMAGE(shape_position), IMAGE(shape_legend_name),
        IMAGE(shape_relativ_position_legend_name), IMAGE(shape_color_type), IMAGE(shape_groups),
        IMAGE(plot_relativxy_preset), IMAGE(symbol_note), IMAGE(plot_renseignements), IMAGE(symbol_is_linked_to),
    };
    // The copies must be taken before the reset below, which changes the live tables.
    for (table_image& i : images) i.kept.assign(static_cast<char*>(i.table), static_cast<char*>(i.table) + i.bytes);
    Save_Show();
    // Everything is wiped between save and load; otherwise a table that the load never read would
    // still hold its old values and pass.
    reset_show();
    index_build_patch_from_plot = false;
    view_plot_calc_number_is = 0;
    for (bool& shown : show_calc_number) shown = false;
    Load_Show();
    EXPECT_FALSE(there_is_an_error_on_save_load) << marked_lines();
    // The comparison is byte for byte, so a float that came back merely close would fail, as would
    // a changed byte in an unused slot.
    for (const table_image& i : images) EXPECT_EQ(std::memcmp(i.table, i.kept.data(), i.bytes), 0) << i.name;
    EXPECT_EQ(relatif_plot_xy[3][126][4][1], 130);
    EXPECT_EQ(nbre_shapes_on_plot, PLOT_MAX_SYMBOLS);
    EXPECT_TRUE(index_build_patch_from_plot);
    EXPECT_EQ(view_plot_calc_number_is, 2);
    // The fill spreads types 0 to max_symbol_type over visible layers, so the legend has to list
    // each of them.
    EXPECT_EQ(nbre_symbols_differents_sur_plot, max_symbol_type + 1); // the legend lists rebuilt
}

TEST_F(PlanShow, ADamagedPlanFolderLoadsWithReportLines) {
    reset_show();
    for (int layer : {0, 1}) {
        nbre_symbols_on_plot[layer] = 8;
        for (int s = 1; s <= 8; s++) symbol_type[layer][s] = 3;
    }
    // A valid link, which must come through while its damaged neighbours are reset.
    symbol_is_linked_to[0][7] = 2;
    // One more than the 126 a plan can hold. The load drops the count to 0 and does not cut it to
    // 126.
    nbre_shapes_on_plot = 127;
    plot_quadrillage_size = 150; // the plan menu steps the grid up to 200
    plot_window_x_size = 100000;
    plot_window_y_size = 3;
    Save_Show();
    const std::string folder = show();
    // Overwrites one four-byte integer in place, so an offset is 4 times the index. A failed
    // ASSERT_GE leaves only this lambda, and the test goes on.
    auto poke = [&](const char* file, size_t offset, int value) {
        std::string data = read_file(folder + "/" + file);
        ASSERT_GE(data.size(), offset + 4) << file;
        std::memcpy(&data[offset], &value, 4);
        write_file(folder + "/" + file, data);
    };
    // This single value causes two report lines: the count falls back to 0, and the layer's 8
    // stored symbols then lie outside it and are cleared.
    poke("plot_nbr_symbols.omx", 4 * 1, 300);          // the second layer's count
    poke("plot_symblink.omx", 4 * 5, 70000);           // the first layer's slot 5
    poke("plot_symblink.omx", 4 * 6, 6);               // a symbol linked to itself
    // Layers run from 0 to 3, so 5 is brought down to 3.
    poke("indexs.omx", 4 * 4, 5);                      // the edited layer
    // Hidden in memory first, so that finding it visible below is the load's doing: the edited
    // layer has to be shown.
    show_calc_number[3] = false;
    Load_Show();
    EXPECT_EQ(nbre_symbols_on_plot[1], 0);
    for (int s = 0; s < PLOT_SLOTS; s++) EXPECT_EQ(symbol_type[1][s], PLOT_EMPTY_SLOT) << s;
    EXPECT_EQ(nbre_symbols_on_plot[0], 8);
    EXPECT_EQ(symbol_is_linked_to[0][5], 0);
    EXPECT_EQ(symbol_is_linked_to[0][6], 0);
    EXPECT_EQ(symbol_is_linked_to[0][7], 2);
    EXPECT_EQ(view_plot_calc_number_is, 3);
    EXPECT_TRUE(show_calc_number[3]);
    EXPECT_EQ(nbre_shapes_on_plot, 0);
    EXPECT_EQ(plot_quadrillage_size, 150);
    // Window sizes are brought to the nearest bound: 100000 down to 16384, and 3 up to 570.
    EXPECT_EQ(plot_window_x_size, 16384);
    EXPECT_EQ(plot_window_y_size, 570);
    // Put back by hand so that these sizes do not carry over into later tests.
    plot_quadrillage_size = 50, plot_window_x_size = 1024, plot_window_y_size = 750;
    for (const char* line : {"Loaded file plot_nbr_symbols.omx: 1 values out of range reset",
                             "plot_symblink.omx: 2 links out of range reset",
                             "plot_typ.omx: 8 symbols outside their layer's count cleared",
                             "plot_plan_config.txt: 127 shapes out of range reset",
                             "indexs.omx: 1 settings out of range reset"}) {
        const int at = report_line_of(line);
        EXPECT_GE(at, 0) << line << "\n" << marked_lines();
        // EXPECT_GE does not stop the test, so the guard keeps a negative result from being used
        // as an index.
        if (at >= 0) {
            EXPECT_TRUE(b_report_error[at]) << line;
        }
    }
}

TEST_F(PlanShow, AnOlderShowWithoutTheLastLabelOffsetsLoadsThemAsZero) {
    reset_show();
    nbre_symbols_on_plot[3] = 126;
    for (int s = 1; s <= 126; s++) symbol_type[3][s] = 1;
    // Even the first label of slot 126 on the fourth layer belongs to the separate file, so
    // removing that file must lose this 44.
    relatif_plot_xy[3][126][0][0] = 44;
    Save_Show();
    ASSERT_EQ(std::remove((show() + "/plot_opt_xy_more.omx").c_str()), 0);
    Load_Show();
    // Nothing was reset before the load, so memory still held 44; the load itself has to write the
    // 0.
    EXPECT_EQ(relatif_plot_xy[3][126][0][0], 0);
    EXPECT_FALSE(there_is_an_error_on_save_load) << marked_lines();
    EXPECT_GE(report_line_of("No file plot_opt_xy_more.omx: later label offsets of layer 4 at 0"), 0);
}
TEST_F(PlanShow, TheLastPresetsNotesOffsetHasAFileOfItsOwn) {
    reset_show();
    plot_relativxy_preset[63] = 5;
    plot_relativxy_preset[64] = -21; // preset 8's notes label
    plot_relativxy_preset[65] = 33;
    Save_Show();
    // 64 integers of 4 bytes make 256 bytes, which covers indexes 0 to 63. The pair at 64 and 65
    // therefore goes to the second file.
    EXPECT_EQ(read_file(show() + "/plot_symb_xygroups.omx").size(), 256u) << "the first file as it always was";
    reset_show();
    Load_Show();
    EXPECT_FALSE(there_is_an_error_on_save_load) << marked_lines();
    EXPECT_EQ(plot_relativxy_preset[63], 5);
    EXPECT_EQ(plot_relativxy_preset[64], -21);
    EXPECT_EQ(plot_relativxy_preset[65], 33);

    // An older show has no such file: the pair is 0 and nothing is reported as an error.
    ASSERT_EQ(std::remove((show() + "/plot_symb_xygroups_more.omx").c_str()), 0);
    // Loaded over the old values on purpose: index 64 still holds -21, so a load that merely
    // skipped the absent file would leave it there. Index 63 comes from the first file and stays
    // 5.
    Load_Show();
    EXPECT_EQ(plot_relativxy_preset[63], 5);
    EXPECT_EQ(plot_relativxy_preset[64], 0);
    EXPECT_FALSE(there_is_an_error_on_save_load) << marked_lines();
    EXPECT_GE(report_line_of("No file plot_symb_xygroups_more.omx: the notes offset of XY preset 8 at 0"), 0);
}
} // namespace
