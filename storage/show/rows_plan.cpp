// Rows of the show file table for the stage plan, with plot_plan_config.txt.
#include "storage/show/show_rows.h"
#include "control/midi_out.h"
#include "core/tables/control.h"
#include "core/tables/faders.h"
#include "plan/plan.h"
#include "core/tables/plan.h"
#include "core/tables/plan.h"
#include "core/report.h"
#include "core/text_format.h"
#include "storage/show/show_folder.h"
#include <algorithm>
#include <cstring>

using namespace show_rows;

namespace {
// ---- plot_plan_config.txt ----
std::string render_plot_config() {
    // Field order, types and slashes are the ones load_plot_config scans, so a field added or
    // moved here has to change there too. Each %f keeps six decimals: an alpha of 0.1234567 is
    // written as 0.123457.
    return "#arguments: Name_of_the_plan.jpg\n" + std::string(Name_of_plane_is) + "\n" +
           "#arguments: position X / position Y / size X / size Y / Orientation / Alpha / Lock proportions / "
           "Global Library Size /\n" +
           c_format("%d / %d / %d / %d / %f / %f / %d / %f /\n", position_relative_plan_theatre[0],
                    position_relative_plan_theatre[1], taille_relative_plan_theatre[0],
                    taille_relative_plan_theatre[1], orientation_plan_theatre, alpha_plan,
                    lock_background_proportions, global_symbol_size) +
           "#arguments: Grid Scale / Plot Window size X / Plot Window size X / Plot Viewport X / Plot "
           "Viewport Y / Line Color / Background Color / Number of shapes present / Show shapes id / Grid "
           "Type / Alpha Grid / Alpha Shapes / Plan ratio / SoloMode xy relativs /\n" +
           c_format("%d / %d / %d / %d / %d / %f / %f / %d / %d / %d / %f / %f / %f / %d /\n",
                    plot_quadrillage_size, plot_window_x_size, plot_window_y_size, plot_view_port_x,
                    plot_view_port_y, Color_plotline, Color_plotfill, nbre_shapes_on_plot,
                    index_show_shape_id, plot_grid_type, alpha_grille, general_alpha_for_shape,
                    ratio_lock_plot_scale, mode_relatif_xy_solo);
}

// Brings the values into range whether they were just scanned or, when the file could not be
// opened, are still the ones in memory. std::clamp needs its low bound not above its high one, so
// plot_minimum_y_size must not exceed PLOT_WINDOW_MOST.
void limit_plot_config() {
    // Sizes are pulled to the nearest limit: a stored width of 500 becomes 840.
    plot_window_x_size = std::clamp(plot_window_x_size, 840, PLOT_WINDOW_MOST);
    plot_window_y_size = std::clamp(plot_window_y_size, plot_minimum_y_size, PLOT_WINDOW_MOST);
    plot_quadrillage_size = std::clamp(plot_quadrillage_size, 0, 200);       // the menu steps it up to 200
    // Unlike the sizes, a bad count goes to 0 rather than to the nearest limit. It is reported
    // before the reset, so the message shows the refused number.
    if (nbre_shapes_on_plot < 0 || nbre_shapes_on_plot > PLOT_MAX_SYMBOLS) { // shape slots 1..count
        report_printf(true, "plot_plan_config.txt: %d shapes out of range reset", nbre_shapes_on_plot);
        report_advance();
        nbre_shapes_on_plot = 0;
    }
}

void load_plot_config(const std::string& folder) {
    FILE* f = open_show_text_file(folder, "plot_plan_config.txt");
    if (!f) {
        report_printf(true, "Error on opening plot_plan_config.txt");
        // With no file the settings in memory stay, but they still have to pass the limits.
        limit_plot_config();
        return;
    }
    report_printf(false, "plot_plan_config.txt opened");
    settings_reader r(f);
    if (r.comment_line())
        report_printf(false, "plot_plan_config.txt readed");
    else
        report_printf(true, "Error on reading plot_plan_config.txt");
    // The name goes into a local buffer first, so a refused one never reaches Name_of_plane_is.
    // The buffer has the same size as the global, which lets the later memcpy copy it whole.
    char image[sizeof Name_of_plane_is] = "";
    // The result is kept for after the close: when it is false, neither the copy nor the refusal
    // runs and the current plan name stays.
    bool named = r.token(image, sizeof image);
    // A missing comment line is only reported; reading goes on with the values.
    if (!r.comment_line()) report_printf(false, "Error plot_plan_config.txt");
    r.scan("%d / %d / %d / %d / %f / %f / %d / %f /", &position_relative_plan_theatre[0],
           &position_relative_plan_theatre[1], &taille_relative_plan_theatre[0],
           &taille_relative_plan_theatre[1], &orientation_plan_theatre, &alpha_plan,
           &lock_background_proportions, &global_symbol_size);
    if (!r.comment_line()) report_printf(false, "Error plot_plan_config.txt");
    // The formats must match the types of the variables one for one: five ints, two floats, three
    // ints, three floats, one int. The values land straight in the globals, which is why the
    // limits are applied after the scan.
    r.scan("%d / %d / %d / %d / %d / %f / %f / %d / %d / %d / %f / %f / %f / %d /", &plot_quadrillage_size,
           &plot_window_x_size, &plot_window_y_size, &plot_view_port_x, &plot_view_port_y, &Color_plotline,
           &Color_plotfill, &nbre_shapes_on_plot, &index_show_shape_id, &plot_grid_type, &alpha_grille,
           &general_alpha_for_shape, &ratio_lock_plot_scale, &mode_relatif_xy_solo);
    fclose(f);
    // the background image is one file of plans/
    if (named && (image[0] == 0 || name_is_one_folder_entry(image, sizeof image)))
        memcpy(Name_of_plane_is, image, sizeof image);
    else if (named)
        report_printf(true, "plot_plan_config.txt: plan image %s refused", image);
    // The limits come after both scans and before the function returns, so the out-of-range window
    // sizes, grid scale or shape count of a file do not outlast the load.
    limit_plot_config();
    // Has to follow the scan that reads Color_plotline and Color_plotfill.
    plot_colours_from_greys();
}

const text_file_step plot_config_text = {render_plot_config, "plot_plan_config.txt.txt",
                                         "!plot_plan_config.txt", load_plot_config};

// Hangs on the links row, which comes after the rows for symbol counts, types and channels,
// because the repair looks at links and at symbols against their layer's count.
void after_plot_tables(const load_outcome&) {
    const plan_layer_repairs r = repair_loaded_layers();
    if (r.links) {
        report_printf(true, "plot_symblink.omx: %d links out of range reset", r.links);
        report_advance();
    }
    if (r.strays) {
        report_printf(true, "plot_typ.omx: %d symbols outside their layer's count cleared", r.strays);
        report_advance();
    }
    // Built after the repair, so the list is made from the tables as they stand once stray symbols
    // are cleared.
    plot_generate_appareils_list();
    // Entries 2115 and 2117 take the value of 2114 before the refresh, so that the refresh finds
    // all three alike.
    midi_send_out[2115] = midi_send_out[2114];
    midi_send_out[2117] = midi_send_out[2114];
    refresh_all_midi_out_faders();
    // The plans are listed here, one row ahead of plot_plan_config.txt, whose hook then loads the
    // plan image.
    scan_planfolder();
}

// Runs after the text file has been read, since the image to load is the one named there.
void after_plot_config(const load_outcome&) {
    if (index_menus_lighting_plot == 4) position_plan_x = 0;
    load_plan_of_theatre(Name_of_plane_is, false);
    // The template argument is spelled out because the variable is an int16_t and the bounds are
    // ints, which std::clamp could not deduce as one type. A stored -1 becomes 0, and a number
    // past the last layer becomes the last one.
    view_plot_calc_number_is = (int16_t)std::clamp<int>(view_plot_calc_number_is, 0, NB_PLOT_LAYERS - 1);
    // The current layer is shown whatever plot_view.omx held for it. The number indexes the array,
    // so the clamp has to come first.
    show_calc_number[view_plot_calc_number_is] = true;
}

// The presets outlive a show reset: an older show without the file must not keep the last one's.
void after_last_preset_pair(const load_outcome& r) {
    // Only the tail past the first file's ints is cleared, from index PLOT_RELATIVXY_PRESET_STORED
    // up to but not including PLOT_RELATIVXY_PRESET_INTS. What plot_symb_xygroups.omx loaded
    // stays.
    if (!r.opened)
        std::fill(plot_relativxy_preset + PLOT_RELATIVXY_PRESET_STORED,
                  plot_relativxy_preset + PLOT_RELATIVXY_PRESET_INTS, 0);
}

// The two "_more" rows each start where the row of the first file ends, so the stored count is
// both the length of one and the offset of the other; changing it would shift the split for shows
// already saved. For plot_typ.omx, PLOT_EMPTY_SLOT is accepted beside the library range and also
// replaces a bad type, so a slot with an unknown symbol ends up empty. The configuration comes
// last because its hook relies on the layer tables and the folder scan.
const show_step rows[] = {
    ROW(part_plot, "plot_lib_sizes.omx", size_symbol, I, 127, float32),
    ROW(part_plot, "plot_lib_names.omx", symbol_nickname, B, 3175, text),
    ROW(part_plot, "plot_angles.omx", angle_symbol, I, 512, float32),
    ROW(part_plot, "plot_positions.omx", pos_symbol, I, 1024, int32),
    checked(ROW(part_plot, "plot_nbr_symbols.omx", nbre_symbols_on_plot, I, 4, int32),
            in_range(0, PLOT_MAX_SYMBOLS, 0)),
    checked(ROW(part_plot, "plot_typ.omx", symbol_type, I, 512, int32),
            in_range_or(0, PLOT_LIBRARY_SIZE - 1, PLOT_EMPTY_SLOT, PLOT_EMPTY_SLOT)),
    checked(ROW(part_plot, "plot_chan.omx", symbol_channel_is, I, 512, int32), in_range(0, 512, 0)),
    checked(ROW(part_plot, "plot_dim.omx", symbol_dimmer_is, I, 512, int32), in_range(0, 512, 0)),
    ROW(part_plot, "plot_gels.omx", gelat, I, 1536, int32),
    checked(ROW(part_plot, "plot_gels_t.omx", gelat_family, I, 1536, int32),
            in_range(0, NB_GEL_BRANDS - 1, 0)),
    ROW(part_plot, "plot_view.omx", show_calc_number, B, 4, boolean),
    ROW(part_plot, "plot_opt_view.omx", plot_show_options, B, 12, boolean),
    ROW(part_plot, "plot_opt_xy.omx", relatif_plot_xy, I, PLOT_LABEL_OFFSETS_STORED, int32),
    // the label offsets past the first file's 4096 ints: layer 4 from slot 25 on
    missing_line(ROW(part_plot, "plot_opt_xy_more.omx",
                     &relatif_plot_xy[0][0][0][0] + PLOT_LABEL_OFFSETS_STORED, I,
                     PLOT_LABEL_OFFSETS - PLOT_LABEL_OFFSETS_STORED, int32),
                 "No file %s: later label offsets of layer 4 at 0"),
    checked(ROW(part_plot, "plot_shape_type.omx", shape_type, I, 128, int32),
            in_range(0, NB_SHAPE_KINDS - 1, 0)),
    ROW(part_plot, "plot_shape_attr.omx", shape_attributes, I, 640, float32),
    ROW(part_plot, "plot_shape_pos.omx", shape_position, I, 512, int32),
    ROW(part_plot, "plot_shape_names.omx", shape_legend_name, B, 3200, text),
    ROW(part_plot, "plot_shape_r_xy.omx", shape_relativ_position_legend_name, I, 256, int32),
    ROW(part_plot, "plot_shape_color.omx", shape_color_type, I, 128, int32),
    ROW(part_plot, "plot_shapes_groups.omx", shape_groups, I, 128, int32),
    ROW(part_plot, "plot_symb_xygroups.omx", plot_relativxy_preset, I, PLOT_RELATIVXY_PRESET_STORED, int32),
    // the notes-label pair of the last preset, past the first file's 64 ints
    after(missing_line(ROW(part_plot, "plot_symb_xygroups_more.omx",
                           plot_relativxy_preset + PLOT_RELATIVXY_PRESET_STORED, I,
                           PLOT_RELATIVXY_PRESET_INTS - PLOT_RELATIVXY_PRESET_STORED, int32),
                       "No file %s: the notes offset of XY preset 8 at 0"),
          after_last_preset_pair),
    ROW(part_plot, "plot_symb_notes.omx", symbol_note, B, 51200, text),
    ROW(part_plot, "plot_legend.omx", plot_renseignements, B, 1000, text),
    after(ROW(part_plot, "plot_symblink.omx", symbol_is_linked_to, I, 512, int32), after_plot_tables),
    after(text_step(part_plot, "plot_plan_config.txt", &plot_config_text), after_plot_config),
};
} // namespace

// The array is sized by the compiler, so rows can be added above without touching this line.
extern const show_row_list plan_show_rows = {rows, sizeof rows / sizeof rows[0]};
