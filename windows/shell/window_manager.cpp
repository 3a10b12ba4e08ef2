// Hit test, mouse callback, click dispatch and window dragging.
#include "windows/shell/window_manager.h"

#include "core/command_hook.h"

#include <cmath>

#include "channels/channel_views.h"
#include "core/tables/channels.h"
#include "windows/channels/windows.h"
#include "core/tables/dmx.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "windows/faders/windows.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "core/tables/motion.h"
#include "plan/plan.h"
#include "core/tables/plan.h"
#include "platform/window/window.h"
#include "core/report.h"
#include "core/tables/storage.h"
#include "windows/shell/frame.h"
#include "core/typed_entry.h"
#include "ui/widgets.h"
#include "windows/shell/window_stack.h"
#include "windows/shell/window_table.h"

// Turns mouse events into a focused window, then into clicks on it. A left press picks the
// frontmost window under the pointer from a copy of the window stack, raises it and makes it the
// focus; the dispatch then offers the click to that window, its handle and the parts of the main
// screen, and the release clears the drag state they share. The snapshot functions keep and
// restore which windows are shown through the flags of their table rows. After a load the flags
// are first written from the stack, then its windows are opened again.
bool recall_windows_onoff[NB_RECALL_WINDOW_SLOTS] = {};

namespace {

// All drag state falls together at the left release, whichever window began the drag. A new kind
// of drag needs its flag and offsets cleared here too, or it goes on after the button is up.
void end_drags() {
    im_moving_a_window = false;
    index_mouse_is_tracking = false;
    index_moving_fader_space = false;
    index_moving_x_slide = false;
    index_moving_y_slide = false;
    index_moving_channel_scroller = false;
    index_click_inside_plot = false;
    plot_facteur_move_x = 0;
    plot_facteur_move_y = 0;
    index_click_inside_relativ_xy = false;
    rlativ_xm = 0;
    rlativ_ym = 0;
    index_editing_theatre_plan = false;
    moving_plan_relativ_x = 0;
    moving_plan_relativ_y = 0;
    editing_plan_data_type = 0;
    editing_plot_sizey = false;
    editing_plot_sizex = false;
    moving_size_relativ_x = 0;
    moving_size_relativ_y = 0;
    plot_editing_color_line = false;
    plot_editing_color_background = false;
    index_adjusting_shape_x = false;
    index_adjusting_shape_y = false;
    handle_selected_for_line_editing = 0;
    editing_shape_line_number = 0;
    dragging_channel_in_echo = false;
    // The preset index is checked before it is used on the array; the drag flag falls even when no
    // valid preset is selected.
    if (dragging_draw) {
        if (draw_preset_selected >= 0 && draw_preset_selected < NB_DRAW_PRESETS)
            draw_point_is_traced[draw_preset_selected] = false;
        dragging_draw = false;
    }
}

void whole_screen_for_the_mouse() { window_free_mouse_range(); }

// The window of a snapshot slot 2..23 (slot 1 is the typing mode).
const WindowRow* snapshot_row(int slot) {
    // A search, because slots do not follow the id order: slot 2 is the fixture list and slot 3
    // the colour mixer, which comes before it in the table. The table gives each slot 2..23 to one
    // row, so the first match is the only one.
    for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; ++id)
        if (window_row(id)->snapshot_slot == slot) return window_row(id);
    return nullptr;
}

// False for an id outside the table, so the empty entries of a stack copy can be passed in
// untested.
bool layout_window(int id) {
    const WindowRow* r = window_row(id);
    return r && r->in_layout;
}

} // namespace

// On false x and y keep what they held. The numeric pad at its default x of 300 has its handle at
// 300 + 405 = 705.
bool window_handle_point(int id, int& x, int& y) {
    const WindowRow* r = window_row(id);
    if (!r || !r->handle) return false; // the fader panel moves by its own logic
    x = *r->x + r->handle_dx;
    y = *r->y + r->handle_dy;
    return true;
}

int detection_over_window() {
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    int hit = 0;
    // A pointer on the menu bar hits no window, even one lying under it.
    if (my > hauteur_ChannelMenu) {
        int32_t stack[NB_WINDOW_SLOTS];
        window_stack_copy(stack);
        // The front window is entry 0, so the first hit is the one seen on top. An empty entry has
        // no row and is passed over.
        for (int i = 0; i < NB_WINDOW_SLOTS_USED && !hit; ++i)
            if (const WindowRow* r = window_row(stack[i]); r && window_row_hit(*r, mx, my)) hit = stack[i];
    }
    index_over_A_window = hit != 0;
    // Raising also moves the focus, so a press on a partly covered window both uncovers it and
    // directs the click to it.
    if (hit) window_bring_to_front(hit);
    index_over_channelspace = !hit && my > hauteur_ChannelMenu && mx <= 559;
    return hit;
}

void my_callback(int flags) {
    // The bits are tested one by one, not as alternatives: a call carrying both a press and a
    // release handles the press first.
    if (flags & MOUSE_HOOK_LEFT_DOWN) {
        mouse_button = 1;
        // The press position is kept for the whole press; window_handle_pass compares the pointer
        // with it to tell a press on the handle from a drag passing over it.
        original_posx = ui_mouse_x();
        original_posy = ui_mouse_y();
        // While a confirmation is asked every press goes to it.
        window_focus_id = ob_askConfirmWindowIsOpen() ? WINDOW_CONFIRM : detection_over_window();
        if (window_focus_id == 0 || window_focus_id == WINDOW_FIXTURE_LIST) snap_channels_selection_array();
        mouse_released = 0;
    }
    if (flags & MOUSE_HOOK_LEFT_UP) {
        mouse_button = 0;
        // A click that no pass has taken is used up at the release, before the drags end.
        take_click();
        end_drags();
    }
    if (flags & MOUSE_HOOK_RIGHT_DOWN) {
        original_posx = ui_mouse_x();
        original_posy = ui_mouse_y();
        mouse_R_button = 1;
        mouse_R_released = 0; // a fresh right press: the plan's pan tick takes it
        // The focus decides here, not the pointer: a right press makes no hit test, so it acts on
        // the window that last got the focus.
        if (window_focus_id == WINDOW_PLAN) {
            index_move_plot_view_port = true;
            reset_symbols_selected(view_plot_calc_number_is);
            unselect_all_shapes();
            if (command_hook.unselect_channels) command_hook.unselect_channels();
        } else {
            // Outside the plan the press is marked as released at once, so no pan starts; the menu
            // flag stays up until do_mouse_right_click_menu clears it.
            mouse_R_released = 1;
            right_click_for_menu = true;
        }
    }
    if (flags & MOUSE_HOOK_RIGHT_UP) {
        mouse_R_button = 0;
        mouse_R_released = 1;
        index_move_plot_view_port = false;
        plot_facteur_move_x = 0;
        plot_facteur_move_y = 0;
        index_click_inside_plot = false;
        whole_screen_for_the_mouse();
    }
    // Done on each event with the left button up, not just on the release, so a range set during a
    // drag does not outlast it.
    if (mouse_button != 1) whole_screen_for_the_mouse();
}

void check_graphics_mouse_handling() {
    main_screen_pass(channel_scroller_pass, ChScrollX, ChScrollY, PassMode::clicking);
    main_screen_pass(channel_space_pass, XChannels, 0, PassMode::clicking);
    main_screen_pass(grand_master_pass, GRAND_MASTER_X, GRAND_MASTER_Y, PassMode::clicking);
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    const bool on_menu_bar =
        (mx < largeur_ChannelMenu && my <= hauteur_ChannelMenu) || mx == largeur_ChannelMenu;
    // On the bar the focused window gets neither its click pass nor its handle pass, so a window
    // reaching under the bar does not react to a click meant for the menu.
    if (!on_menu_bar) {
        // Read once, because the click pass may open or close a window and change the focus; the
        // handle pass must still concern the window that was clicked.
        const int focus = window_focus_id;
        if (const WindowRow* r = window_row(focus)) window_row_click(*r);
        window_handle(focus, PassMode::clicking);
    }
    main_screen_pass(channel_menu_bar_pass, ChannelXMenu, ChannelYMenu, PassMode::clicking);
}

namespace {
// The boxes are relative to the handle point, which is the panel's origin in the handle's pass.
constexpr ControlBox HANDLE_CLOSE =
    ControlBox::span(-HANDLE_RADIUS, HANDLE_RADIUS, -HANDLE_RADIUS, HANDLE_RADIUS);
constexpr ControlBox HANDLE_MOVE = HANDLE_CLOSE.at(HANDLE_MOVE_DX, 0);

// The circle under the pointer lit when `lit`, the move circle brighter while pressed.
void handle_look(const Panel& p, bool lit) {
    const int x = p.x, y = p.y;
    if (lit && p.over(HANDLE_CLOSE)) {
        gfx::circle_fill(x, y, HANDLE_RADIUS, CouleurSurvol);
    } else if (lit && p.over(HANDLE_MOVE)) {
        gfx::circle_fill(x + HANDLE_MOVE_DX, y, HANDLE_RADIUS, CouleurSurvol);
        if (mouse_released == 1 || fresh_click())
            gfx::circle_fill(x + HANDLE_MOVE_DX, y, HANDLE_RADIUS, CouleurFader);
    }
    // The marks are drawn after the fills, which would otherwise cover the cross and the letter.
    gfx::line(x - 5, y - 5, x + 5, y + 5, CouleurLigne, 1);
    gfx::line(x - 5, y + 5, x + 5, y - 5, CouleurLigne, 1);
    petitchiffre.Print("M", x + 35, y + 3);
    gfx::circle_outline(x, y, HANDLE_RADIUS, CouleurLigne, 1);
    gfx::circle_outline(x + HANDLE_MOVE_DX, y, HANDLE_RADIUS, CouleurLigne, 1);
}
} // namespace

void window_handle(int id, PassMode mode) {
    int hx, hy;
    // Ends here for the main screen (id 0) and the fader panel, which have no handle point.
    if (!window_handle_point(id, hx, hy)) return;
    Panel p = panel_pass(id, hx, hy, mode);
    window_handle_pass(p);
}

void window_handle_pass(Panel& p) {
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    // a drag already moving the window follows the pointer anywhere along the circles' band
    const bool in_band = my > p.y - HANDLE_RADIUS && my < p.y + HANDLE_RADIUS;
    p.draw([&] { handle_look(p, p.focused && in_band); });
    if (p.painting() || !p.focused || !in_band || my <= hauteur_ChannelMenu) return;
    // only a press that has not moved since it went down: a drag from elsewhere passing over the
    // circles neither closes nor moves the window
    const bool in_place = mx == original_posx && my == original_posy;
    if (p.over(HANDLE_CLOSE)) {
        // Closing needs a fresh press made on the circle itself and no window being moved.
        if (fresh_click() && !im_moving_a_window && in_place) {
            substract_a_window(p.id);
            // The closed window's focus goes to the next one, so the press is used up here, or
            // that window could take the same click.
            take_click();
        }
    } else if ((p.over(HANDLE_MOVE) || im_moving_a_window) && in_place) {
        move_window(p.id);
    }
}

// Does nothing unless the left button is held, id has the focus and the pointer is below the menu
// bar. The new origin is the pointer plus the row's drag offset: for the numeric pad a pointer at
// x 600 gives an origin of 600 - 450 = 150 and a handle at 555.
void move_window(int id) {
    const int mx = ui_mouse_x(), my = ui_mouse_y();
    if (mouse_button != 1 || id != window_focus_id || my <= hauteur_ChannelMenu) return;
    const WindowRow* r = window_row(id);
    if (!r || !r->movable) return;
    *r->x = mx + r->drag_dx;
    *r->y = my + r->drag_dy;
    // keep_handle_within_reach runs after_drag itself when it shifts the origin, so it is called
    // here just when no shift was needed.
    if (!keep_handle_within_reach(*r) && r->after_drag) r->after_drag();
    im_moving_a_window = true;
}

void do_mouse_right_click_menu() {
    // The menu's row takes its origin from these two, so they are set before add_a_window, which
    // checks the handle against the screen edges.
    x_mainmenu = ui_mouse_x();
    y_mainmenu = ui_mouse_y();
    index_show_main_menu = !index_show_main_menu;
    if (index_show_main_menu)
        add_a_window(WINDOW_MAIN_MENU);
    else
        substract_a_window(WINDOW_MAIN_MENU);
    right_click_for_menu = false;
}

// Stores flags and focus, but neither the stack's order nor the windows' places.
void snapshot_windows() {
    recall_windows_focus_id = window_focus_id;
    recall_windows_onoff[1] = index_type;
    for (int s = 2; s < NB_RECALL_WINDOW_SLOTS; ++s)
        if (const WindowRow* r = snapshot_row(s)) recall_windows_onoff[s] = window_row_shown(*r);
}

// Changes flags and focus alone: the stack keeps its entries and no on_close effect runs.
// write_window_indexes_from_list_of_windows relies on this, as it reads the stack afterwards.
void close_all_windows() {
    index_type = false;
    for (int id = FIRST_WINDOW_ID; id <= LAST_WINDOW_ID; ++id)
        if (layout_window(id)) set_window_shown_flag(id, false);
    window_focus_id = 0;
}

void recall_windows() {
    window_focus_id = recall_windows_focus_id;
    index_type = recall_windows_onoff[1];
    // The flag is stored directly, so a window whose row has open_sets_shown false comes back too.
    // No on_open effect runs and the stack is not changed.
    for (int s = 2; s < NB_RECALL_WINDOW_SLOTS; ++s)
        if (const WindowRow* r = snapshot_row(s)) window_row_store_shown(*r, recall_windows_onoff[s]);
    keep_handles_within_reach(); // the windows shown again at the places they had
}

void write_window_indexes_from_list_of_windows() {
    close_all_windows();
    int32_t stack[NB_WINDOW_SLOTS];
    window_stack_copy(stack);
    // Goes through set_window_shown_flag, so the Art-Net poll reply window keeps its flag down
    // even when it is in the stack.
    for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i)
        if (layout_window(stack[i])) set_window_shown_flag(stack[i], true);
}

void initiate_windows() {
    keep_handles_within_reach(); // the origins just loaded
    // Reads the stack as it changes: each add raises its window, so the loaded order ends reversed.
    for (int i = 0; i < NB_WINDOW_SLOTS_USED; ++i) {
        // A loaded order 905, 910, 902 becomes 910, 905, 902 at the second step and 902, 910, 905
        // at the third. Each add shifts just the entries already visited, so the next index still
        // finds the next window.
        const int id = window_opened[i];
        if (id >= FIRST_WINDOW_ID) add_a_window(id);
    }
    // With an empty stack nothing was added and the focus becomes entry 0, the main screen.
    window_focus_id = window_opened[0];
}

// The flag read here is also the row's shown flag; opening sets it and closing clears it, so it
// keeps the value it was read with.
void check_save_load_report_window() {
    if (index_show_save_load_report)
        add_a_window(WINDOW_SAVE_REPORT);
    else
        substract_a_window(WINDOW_SAVE_REPORT);
}
