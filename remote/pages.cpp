// Remote page operations: element clears, page copy and load, surface size and the input reset.
// Callers: the confirmation dialog and the builder (main thread), the device's buttons, banger
// events and the page reload of the input poll (timer thread), MIDI (its callback).
#include <cstring>

#include "remote/remote.h"
#include "core/status.h"

namespace {
// Pages count from 0 here and from 1 in the status lines. Clear, copy and load answer a page
// outside the range with 0, the same value as success, so a caller cannot tell a refusal from the
// result.
bool is_page(int page) { return page >= 0 && page < NB_REMOTE_PAGES; }
} // namespace

int clear_Remoxa_page(int page) {
    if (!is_page(page)) return 0;
    clear_Remoxa_sliders(page);
    clear_Remoxa_buttons(page);
    clear_Remoxa_strings(page);
    clear_Remoxa_trackingzone(page);
    status_printf("Cleared Remoxa page %d", page + 1);
    // Raised for whichever page was cleared, not only for the one in RemoxaPageis. A refused page
    // number leaves the flag as it was.
    do_send_Remoxa_init_page = true;
    return 0;
}

// Page a is the source and page b the target, whose stored layout is overwritten.
// do_send_Remoxa_init_page is not touched here, unlike in clear_Remoxa_page.
int copy_RemoxaPage(int a, int b) {
    if (!is_page(a) || !is_page(b)) return 0;
    Remoxa_preset_orientation[b] = Remoxa_preset_orientation[a];
    Remoxa_nbre_de_sliders[b] = Remoxa_nbre_de_sliders[a];
    Remoxa_nbre_de_boutons[b] = Remoxa_nbre_de_boutons[a];
    Remoxa_nbre_de_strings[b] = Remoxa_nbre_de_strings[a];
    Remoxa_nbre_de_tracking_zone[b] = Remoxa_nbre_de_tracking_zone[a];
    // The stored fields of every slot; the touch state and the tracker positions stay.
    std::memcpy(Remoxa_pos_slider[b], Remoxa_pos_slider[a], sizeof Remoxa_pos_slider[a]);
    // Each sizeof measures one page's row, so slots beyond the copied counts travel too. This
    // relies on the tables being real arrays: with a pointer, sizeof would give the pointer's
    // size. A new per-page table needs its own line here, or page b keeps its old values.
    std::memcpy(Remoxa_orientation_slider[b], Remoxa_orientation_slider[a],
                sizeof Remoxa_orientation_slider[a]);
    std::memcpy(Remoxa_affectation_slider_type_is[b], Remoxa_affectation_slider_type_is[a],
                sizeof Remoxa_affectation_slider_type_is[a]);
    std::memcpy(Remoxa_affectation_slider_value_is[b], Remoxa_affectation_slider_value_is[a],
                sizeof Remoxa_affectation_slider_value_is[a]);
    std::memcpy(ratio_Remoxa_slider[b], ratio_Remoxa_slider[a], sizeof ratio_Remoxa_slider[a]);
    std::memcpy(Remoxa_pos_bouton[b], Remoxa_pos_bouton[a], sizeof Remoxa_pos_bouton[a]);
    std::memcpy(ratio_Remoxa_button[b], ratio_Remoxa_button[a], sizeof ratio_Remoxa_button[a]);
    std::memcpy(Remoxa_affectation_bouton_type_is[b], Remoxa_affectation_bouton_type_is[a],
                sizeof Remoxa_affectation_bouton_type_is[a]);
    std::memcpy(Remoxa_affectation_bouton_action_is[b], Remoxa_affectation_bouton_action_is[a],
                sizeof Remoxa_affectation_bouton_action_is[a]);
    std::memcpy(Remoxa_affectation_bouton_value_is[b], Remoxa_affectation_bouton_value_is[a],
                sizeof Remoxa_affectation_bouton_value_is[a]);
    std::memcpy(Remoxa_pos_string[b], Remoxa_pos_string[a], sizeof Remoxa_pos_string[a]);
    std::memcpy(ratio_Remoxa_string[b], ratio_Remoxa_string[a], sizeof ratio_Remoxa_string[a]);
    std::memcpy(Remoxa_affectation_string_type_is[b], Remoxa_affectation_string_type_is[a],
                sizeof Remoxa_affectation_string_type_is[a]);
    std::memcpy(Remoxa_affectation_string_action_is[b], Remoxa_affectation_string_action_is[a],
                sizeof Remoxa_affectation_string_action_is[a]);
    std::memcpy(Remoxa_affectation_string_value_is[b], Remoxa_affectation_string_value_is[a],
                sizeof Remoxa_affectation_string_value_is[a]);
    std::memcpy(Remoxa_pos_trackzone[b], Remoxa_pos_trackzone[a], sizeof Remoxa_pos_trackzone[a]);
    std::memcpy(ratio_Remoxa_trackzone[b], ratio_Remoxa_trackzone[a], sizeof ratio_Remoxa_trackzone[a]);
    std::memcpy(Remoxa_trackzone_type_is[b], Remoxa_trackzone_type_is[a], sizeof Remoxa_trackzone_type_is[a]);
    std::memcpy(Remoxa_trackzone_affectation_is[b], Remoxa_trackzone_affectation_is[a],
                sizeof Remoxa_trackzone_affectation_is[a]);
    // The selected numbers may refer to elements the copy has just replaced, so all four kinds go
    // back to 0, no selection.
    Remoxa_select_editing_slider = Remoxa_select_editing_button = 0;
    Remoxa_select_editing_string = Remoxa_select_tracking_zone = 0;
    status_printf("Copied Remoxa page %d in page %d", a + 1, b + 1);
    // Lowered only once a copy has been made; a refused page number returns earlier and leaves it
    // set.
    index_remoxa_copyPage = false;
    return 0;
}

namespace {
// A builder selection past the page's count falls back to the count, then to none past the
// kind's last slot.
void hold_selection(int& selected, int count, int last) {
    // With 3 elements on the page, selection 5 becomes 3 and selection 2 stays. On an empty page a
    // positive selection becomes 0.
    if (count < selected) selected = count;
    // Runs after the clamp because the count itself may exceed the limit. A selection equal to
    // last is kept.
    if (selected > last) selected = 0;
}
} // namespace

int load_Remoxa_page(int page) {
    if (!is_page(page)) return 0;
    // Must come before the size calculation, which reads the orientation through RemoxaPageis;
    // otherwise the surface would take the previous page's shape.
    RemoxaPageis = page;
    recalculate_RemoxaBuilder_window_size();
    hold_selection(Remoxa_select_editing_slider, Remoxa_nbre_de_sliders[page], max_sliders_remoxa);
    hold_selection(Remoxa_select_editing_button, Remoxa_nbre_de_boutons[page], max_buttons_remoxa);
    hold_selection(Remoxa_select_editing_string, Remoxa_nbre_de_strings[page], max_string_remoxa);
    hold_selection(Remoxa_select_tracking_zone, Remoxa_nbre_de_tracking_zone[page], max_trackzone_remoxa);
    // The result is ignored, so a page also loads while the link is closed. Inside a RemoteBatch
    // on this thread the command waits with the rest of the batch.
    send_to_Remoxa("clearmodels");
    status_printf("Loaded Remoxa page %d", page + 1);
    return 0;
}

int recalculate_RemoxaBuilder_window_size() {
    // Any other surface type keeps its present size.
    if (surface_type != 0 && surface_type != 1) return 0;
    // The page test comes first so that a bad RemoxaPageis never indexes the table; it counts as
    // vertical.
    const bool vertical = !is_page(RemoxaPageis) || Remoxa_preset_orientation[RemoxaPageis] == 0;
    // Surface type 1 gives 384 by 512 when vertical and 512 by 384 otherwise.
    const int narrow = surface_type == 0 ? 160 : 384;
    const int wide = surface_type == 0 ? 240 : 512;
    if (vertical)
        set_remote_surface(narrow, wide);
    else
        set_remote_surface(wide, narrow);
    return 0;
}

// Resets input state only, not page layouts. The point loop includes index SP_max_points: a value
// of 4 resets points 0 to 4 and leaves higher ones alone.
int init_Remoxa_data() {
    for (int b = 0; b < REMOTE_BUTTON_SLOTS; b++) {
        // Both states get the same value, so comparing them right after the reset shows no change.
        check_button_state[b] = before_check_button_state[b] = false;
        remote_button_armed[b] = true;
    }
    // SP_max_points comes from the code, but keep the loop inside the 12 points whatever it holds.
    for (int p = 0; p <= SP_max_points && p < REMOTE_TOUCH_POINTS; p++)
        for (int axis = 0; axis < 2; axis++)
            SP_touch_point_begin[axis][p] = SP_touch_point_move[axis][p] = SP_touch_point_end[axis][p] =
                REMOTE_NO_POSITION;
    return 0;
}

void init_iphone_fonts() {
    // The order fixes each name's index in iphone_fonts; slots 5 and 6 hold the same font.
    static const char* const names[] = {"AppleGothic",       "HiraKakuProN-W6", "HiraKakuProN-W3",
                                        "STHeitiTC-Medium",  "STHeitiTC-Light", "HelveticaNeue-Bold",
                                        "HelveticaNeue-Bold"};
    int i = 0;
    // strcpy checks no size: iphone_fonts needs at least seven rows of 19 bytes, for the 18
    // characters of the longest name and its zero.
    for (const char* name : names) std::strcpy(iphone_fonts[i++], name);
}

void reset_remote_tables() {
    // Going through clear_Remoxa_page also prints one status line per page and leaves
    // do_send_Remoxa_init_page raised.
    for (int page = 0; page < NB_REMOTE_PAGES; page++) clear_Remoxa_page(page);
}
