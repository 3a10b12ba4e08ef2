// Rows of the show file table for the eight pages of the phone and tablet remote.
#include "storage/show/show_rows.h"
#include "core/tables/remote.h"

using namespace show_rows;

namespace {
// the builder's surface follows the orientation of the page shown
void after_orientation(const load_outcome&) {
    // The page number is checked before it is used as an index: -1 or NB_REMOTE_PAGES falls back
    // to page 0. Only this local is corrected; RemoxaPageis keeps its value.
    int page = RemoxaPageis >= 0 && RemoxaPageis < NB_REMOTE_PAGES ? RemoxaPageis : 0;
    // Only 0 counts as portrait and gives a surface of 160 by 240; 1 and 2 both give 240 by 160.
    // The row's range check turns other stored values into 0, so a page saved with 5 comes up as
    // portrait.
    bool portrait = Remoxa_preset_orientation[page] == 0;
    if (portrait)
        set_remote_surface(160, 240);
    else
        set_remote_surface(240, 160);
}

// Elements are slots 1..count: a count stays below the slot tables' size. Orientations are 0
// vertical, 1 and 2 the two landscapes.
const show_step rows[] = {
    checked(ROW(part_remote, "remoxa_nbsliders.omx", Remoxa_nbre_de_sliders, I, 8, int32),
            in_range(0, max_sliders_remoxa, 0)),
    ROW(part_remote, "remoxa_posliders.omx", Remoxa_pos_slider, I, 768, int32),
    ROW(part_remote, "remoxa_orsliders.omx", Remoxa_orientation_slider, B, 384, boolean),
    ROW(part_remote, "remoxa_typsliders.omx", Remoxa_affectation_slider_type_is, I, 384, int32),
    ROW(part_remote, "remoxa_valsliders.omx", Remoxa_affectation_slider_value_is, I, 384, int32),
    ROW(part_remote, "remoxa_sizesliders.omx", ratio_Remoxa_slider, I, 384, int32),
    after(checked(ROW(part_remote, "remoxa_or_page.omx", Remoxa_preset_orientation, I, 8, int32),
                  in_range(0, 2, 0)),
          after_orientation),
    checked(ROW(part_remote, "remoxa_nbbutton.omx", Remoxa_nbre_de_boutons, I, 8, int32),
            in_range(0, max_buttons_remoxa, 0)),
    ROW(part_remote, "remoxa_pobutton.omx", Remoxa_pos_bouton, I, 768, int32),
    ROW(part_remote, "remoxa_sizebutton.omx", ratio_Remoxa_button, I, 384, int32),
    ROW(part_remote, "remoxa_typbutton.omx", Remoxa_affectation_bouton_type_is, I, 384, int32),
    ROW(part_remote, "remoxa_actbutton.omx", Remoxa_affectation_bouton_action_is, I, 384, int32),
    ROW(part_remote, "remoxa_valbutton.omx", Remoxa_affectation_bouton_value_is, I, 384, int32),
    checked(ROW(part_remote, "remoxa_nbstrings.omx", Remoxa_nbre_de_strings, I, 8, int32),
            in_range(0, max_string_remoxa, 0)),
    ROW(part_remote, "remoxa_posstring.omx", Remoxa_pos_string, I, 384, int32),
    ROW(part_remote, "remoxa_sizestr.omx", ratio_Remoxa_string, I, 192, int32),
    ROW(part_remote, "remoxa_typstr.omx", Remoxa_affectation_string_type_is, I, 192, int32),
    ROW(part_remote, "remoxa_actstr.omx", Remoxa_affectation_string_action_is, I, 192, int32),
    ROW(part_remote, "remoxa_valstr.omx", Remoxa_affectation_string_value_is, I, 192, int32),
    checked(ROW(part_remote, "remoxa_nbtrckz.omx", Remoxa_nbre_de_tracking_zone, I, 8, int32),
            in_range(0, max_trackzone_remoxa, 0)),
    ROW(part_remote, "remoxa_postrckz.omx", Remoxa_pos_trackzone, I, 128, int32),
    ROW(part_remote, "remoxa_sizetrckz.omx", ratio_Remoxa_trackzone, I, 64, int32),
    ROW(part_remote, "remoxa_typtrckz.omx", Remoxa_trackzone_type_is, I, 64, int32),
    ROW(part_remote, "remoxa_valtrckz.omx", Remoxa_trackzone_affectation_is, I, 64, int32),
    ROW(part_remote, "remoxa_posTRCK.omx", pos_Remoxa_tracker, I, 128, int32),
};
} // namespace

// Hands the rows to the rest of the program, with the count worked out from the array. In this
// list the range checks cover the four element counts and the page orientation; positions, sizes,
// types, actions and values are loaded with no range check on their rows. Code that uses one of
// those as an index therefore has to test it itself. A count outside its range becomes 0, which
// leaves that page with no elements of that kind, while the slot tables still load in full.
extern const show_row_list remote_show_rows = {rows, sizeof rows / sizeof rows[0]};
