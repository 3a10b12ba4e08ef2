// Shape operations of the stage plan: slots, the shape snapshot and the moves made from it,
// attributes, groups, z-order, alignment, click selection and names. Fast input tick and MIDI
// callback, under the plan lock.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "plan/plan.h"
#include "core/plan_lock.h"
#include "core/typed_entry.h"

namespace {
constexpr int SHAPE_TEXT = 11;
constexpr int SHAPE_RECTANGLE = 7, SHAPE_SLICE = 9, SHAPE_POLYGON = 10;
constexpr int LINE_LENGTH = 100;    // a new line's second point, right of its first
constexpr int DUPLICATE_OFFSET = 2; // pixels, on both points
constexpr int HIT_HALF_SIZE = 10;
constexpr float TURN = 6.5f; // the plan's angles are fractions of 6.5 radians

// Slot 0 is refused because it never holds a shape; the searches below use 0 to mean that nothing
// was found.
bool is_used_slot(int slot) { return slot >= 1 && slot <= PLOT_MAX_SYMBOLS; }
bool is_kind(int kind) { return kind >= 0 && kind < NB_SHAPE_KINDS; }
bool is_line_kind(int kind) { return kind >= 0 && kind <= 6; }
// The stored count is clamped before it bounds a loop, so a negative count walks nothing and one
// that is too large stops at slot PLOT_MAX_SYMBOLS.
int count_of_shapes() { return std::clamp(nbre_shapes_on_plot, 0, PLOT_MAX_SYMBOLS); }

// Every selected shape of slots 1..count.
template <class F> void for_selected_shapes(F&& f) {
    // Callers such as align_shapes already hold this guard when they get here, so the plan lock
    // has to stay re-entrant.
    const plan_edit_guard guard;
    for (int s = 1; s <= count_of_shapes(); s++)
        if (shape_selected[s]) f(s);
}

// A NaN or infinite value is dropped and the shapes keep their old attribute. No other range check
// is made here.
void set_attribute(int attribute, float value) {
    if (!std::isfinite(value)) return;
    for_selected_shapes([&](int s) { shape_attributes[s][attribute] = value; });
}

// Moves a shape's first point on one axis; a line's second point goes along.
void move_first_point(int slot, int axis, int to) {
    // The shift is taken before the first point is overwritten. Axis 0 uses entries 0 and 2, axis
    // 1 entries 1 and 3. A line from x 40 to 140 moved to 10 has a shift of -30, so its second
    // point goes to 110 and the length stays 100.
    const int by = to - shape_position[slot][axis];
    shape_position[slot][axis] = to;
    if (is_line_kind(shape_type[slot])) shape_position[slot][axis + 2] += by;
}

// Two passes under one lock: the minimum must be known before the first shape moves. Only first
// points are compared, so a line whose second point lies lower does not pull the others to it.
void align_shapes(int axis) {
    const plan_edit_guard guard;
    int lowest = INT_MAX;
    for_selected_shapes([&](int s) { lowest = std::min(lowest, shape_position[s][axis]); });
    // INT_MAX still standing means that no shape is selected.
    if (lowest == INT_MAX) return;
    for_selected_shapes([&](int s) { move_first_point(s, axis, lowest); });
}

// The lowest and the highest selected shapes keep their places; the others, in slot order,
// take the even steps between them.
void distribute_shapes(int axis) {
    const plan_edit_guard guard;
    int selected = 0, low_slot = 0, high_slot = 0;
    for_selected_shapes([&](int s) {
        const int v = shape_position[s][axis];
        selected++;
        // The strict comparisons keep the earliest slot on a tie. When all selected shapes share
        // one place, both ends are the same slot.
        if (low_slot == 0 || v < shape_position[low_slot][axis]) low_slot = s;
        if (high_slot == 0 || v > shape_position[high_slot][axis]) high_slot = s;
    });
    if (selected < 3) return; // both ends stay: nothing to spread (all at one place: step 0)
    const int low = shape_position[low_slot][axis], high = shape_position[high_slot][axis];
    // The subtraction is done in double so that far apart int positions cannot overflow. The step
    // is cut to whole pixels and the last gap takes the remainder: four shapes from 10 to 111 give
    // a step of 33, the middle ones land on 43 and 76, and 35 is left before the last.
    const long long step = static_cast<long long>((static_cast<double>(high) - low) / (selected - 1));
    int f = 0;
    for_selected_shapes([&](int s) {
        // The counter advances only for shapes that move, so the two ends use up no step. Places
        // are given by slot, not by present position: a middle shape in a lower slot ends nearer
        // the low end even if it lay further up.
        if (s != low_slot && s != high_slot) move_first_point(s, axis, static_cast<int>(low + step * ++f));
    });
}

// The bounds are strict. With ox 100 and x 50, pointer positions 141 to 159 hit, while 140 and 160
// miss.
bool point_hit(int mx, int my, int ox, int oy, int x, int y) {
    return mx > ox + x - HIT_HALF_SIZE && mx < ox + x + HIT_HALF_SIZE && my > oy + y - HIT_HALF_SIZE &&
           my < oy + y + HIT_HALF_SIZE;
}
} // namespace

void unselect_all_shapes() {
    const plan_edit_guard guard;
    for (int s = 0; s < PLOT_SHAPE_SLOTS - 1; s++) shape_selected[s] = false;
}

// Changes the setting for the next shape only; add_shape_to_plot later copies it into attribute 0.
// Shapes already placed keep their size.
void refresh_shape_factors(int kind) {
    switch (kind) {
    case 0: general_shape_size_to_apply = 50; break; // curtain
    case 1:
    case 7: general_shape_size_to_apply = 12; break; // plain line, rectangle
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: general_shape_size_to_apply = 20; break; // stippled lines
    case 8: general_shape_size_to_apply = 6; break;  // circle
    default: general_shape_size_to_apply = 10; break;
    }
}

// The new shape goes to the slot after the last and ends as the only selected one. An unknown kind
// or a full plan returns before anything is changed, the old selection included.
void add_shape_to_plot(int kind) {
    const plan_edit_guard guard;
    if (!is_kind(kind)) return;
    const int n = count_of_shapes();
    if (n >= PLOT_MAX_SYMBOLS) return;
    const int slot = n + 1;
    nbre_shapes_on_plot = slot;
    // The slot is cleared before it is filled because the branches below write only the attributes
    // their kind uses.
    clear_shape_slot(slot);
    unselect_all_shapes();
    // the centre of the visible drawing area
    shape_position[slot][0] = (plot_window_x_size - position_plan_x) / 2 - plot_view_port_x;
    // The view offset is subtracted to get from window to plan coordinates. A window height of
    // 1000, a plan position of 40 and a view offset of -100 give 480 + 100 = 580.
    shape_position[slot][1] = (plot_window_y_size - position_plan_y) / 2 - plot_view_port_y;
    shape_attributes[slot][0] = general_shape_size_to_apply;
    shape_attributes[slot][1] = angle_shape_selected * TURN;
    // Attribute 2 depends on the kind: the x size of a rectangle, the number of corners of a
    // polygon, the font of a text. Attributes 0 and 1 are size and angle throughout.
    if (is_line_kind(kind)) {
        shape_position[slot][2] = shape_position[slot][0] + LINE_LENGTH;
        shape_position[slot][3] = shape_position[slot][1];
    } else if (kind == SHAPE_RECTANGLE) {
        shape_attributes[slot][2] = shape_rect_size_x;
        shape_attributes[slot][3] = shape_rect_size_y;
    } else if (kind == SHAPE_SLICE) {
        shape_attributes[slot][4] = opening_angle_selected;
    } else if (kind == SHAPE_POLYGON) {
        shape_attributes[slot][2] = static_cast<float>(nbre_branches_polygon);
    } else if (kind == SHAPE_TEXT) {
        shape_attributes[slot][2] = static_cast<float>(fonttype_selected);
    }
    if (kind != SHAPE_TEXT) shape_color_type[slot] = color_pattern_selected;
    shape_type[slot] = kind;
    shape_selected[slot] = true;
    index_last_shape_selected = slot;
    // One byte less than the field is copied and the end is then set by hand, so the stored name
    // is terminated whatever the entry buffer holds.
    std::memcpy(shape_legend_name[slot], temp_shape_legend_name, PLOT_TEXT_SIZE - 1);
    shape_legend_name[slot][PLOT_TEXT_SIZE - 1] = '\0';
}

void change_shape_type(int kind) {
    if (!is_kind(kind)) return;
    for_selected_shapes([&](int s) { shape_type[s] = kind; });
}

void affect_size_to_shape(float size) { set_attribute(0, size); }
// A fraction of 0.5 is stored as 3.25. A NaN fraction stays NaN through the product and is refused
// by set_attribute.
void affect_angle_to_shapes(float fraction) { set_attribute(1, fraction * TURN); }
void affect_polygon_nbr_of_corners(int corners) { set_attribute(2, static_cast<float>(corners)); }
void affect_font_to_texts(int font) { set_attribute(2, static_cast<float>(font)); }

void refresh_opening_angle(float opening) {
    if (!std::isfinite(opening)) return;
    for_selected_shapes([&](int s) {
        if (shape_type[s] == SHAPE_SLICE) shape_attributes[s][4] = opening;
    });
}

void affect_size_to_rect(float x, float y) {
    // Both sizes are checked before either is written, so one bad value cannot leave a rectangle
    // half changed.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    for_selected_shapes([&](int s) {
        shape_attributes[s][2] = x;
        shape_attributes[s][3] = y;
    });
}

void affect_color_pattern_to_shape(int pattern) {
    for_selected_shapes([&](int s) { shape_color_type[s] = pattern; });
}

// The first selected slot decides for the whole selection. If it has no group, all selected shapes
// take a new number, even those that had another group; otherwise all go back to 0, which is no
// group. With slot 3 ungrouped, slot 5 in group 2 and the counter at 2, both end in group 3.
void group_ungroup_selected_shapes() {
    const plan_edit_guard guard;
    int first = 0;
    for (int s = 1; s <= count_of_shapes() && first == 0; s++)
        if (shape_selected[s]) first = s;
    if (first == 0) return;
    int group = 0;
    if (shape_groups[first] == 0)
        group = ++number_of_shapes_groups;
    else
        number_of_shapes_groups = std::max(0, number_of_shapes_groups - 1);
    for_selected_shapes([&](int s) { shape_groups[s] = group; });
}

// Whole tables are copied, with lengths taken from the snapshot side, so each live table must keep
// the same size as its snapshot. The shape count is not part of the snapshot.
void snapshot_shapes() {
    const plan_edit_guard guard;
    std::memcpy(snap_shape_selected, shape_selected, sizeof snap_shape_selected);
    std::memcpy(snap_shape_type, shape_type, sizeof snap_shape_type);
    std::memcpy(snap_shape_attributes, shape_attributes, sizeof snap_shape_attributes);
    std::memcpy(snap_shape_position, shape_position, sizeof snap_shape_position);
    std::memcpy(snap_shape_legend_name, shape_legend_name, sizeof snap_shape_legend_name);
    std::memcpy(snap_shape_relativ_position_legend_name, shape_relativ_position_legend_name,
                sizeof snap_shape_relativ_position_legend_name);
    std::memcpy(snap_shape_color_type, shape_color_type, sizeof snap_shape_color_type);
    std::memcpy(snap_shape_groups, shape_groups, sizeof snap_shape_groups);
}

// Reads the snapshot and never the live source slot, so a move may overwrite live slots in any
// order. Selection and group travel with the shape.
void copy_shape_to_emply_slot(int dest, int src) {
    const plan_edit_guard guard;
    if (!is_used_slot(dest) || !is_used_slot(src)) return;
    shape_selected[dest] = snap_shape_selected[src];
    shape_type[dest] = snap_shape_type[src];
    std::memcpy(shape_attributes[dest], snap_shape_attributes[src], sizeof shape_attributes[dest]);
    std::memcpy(shape_position[dest], snap_shape_position[src], sizeof shape_position[dest]);
    std::memcpy(shape_legend_name[dest], snap_shape_legend_name[src], PLOT_TEXT_SIZE - 1);
    shape_legend_name[dest][PLOT_TEXT_SIZE - 1] = '\0';
    shape_relativ_position_legend_name[dest][0] = snap_shape_relativ_position_legend_name[src][0];
    shape_relativ_position_legend_name[dest][1] = snap_shape_relativ_position_legend_name[src][1];
    shape_color_type[dest] = snap_shape_color_type[src];
    shape_groups[dest] = snap_shape_groups[src];
}

// The kept shapes slide down in their old order, which is also the drawing order. With five shapes
// and slots 2 and 4 selected, 3 goes to 2 and 5 to 3, then slots 4 and 5 are cleared and the count
// becomes 3.
void delete_selected_shapes() {
    const plan_edit_guard guard;
    snapshot_shapes();
    const int n = count_of_shapes();
    int kept = 0;
    for (int s = 1; s <= n; s++) {
        if (snap_shape_selected[s]) continue;
        if (++kept != s) copy_shape_to_emply_slot(kept, s);
    }
    for (int s = kept + 1; s <= n; s++) clear_shape_slot(s);
    nbre_shapes_on_plot = kept;
}

void duplicate_selected_shapes() {
    const plan_edit_guard guard;
    // The count is fixed before the loop and written back after it, so the fresh copies, which are
    // selected too, are not copied in turn.
    const int n = count_of_shapes();
    int copies = 0;
    for (int s = 1; s <= n; s++) {
        if (!shape_selected[s]) continue;
        const int d = n + copies + 1;
        // When the plan is full the remaining originals stay selected and uncopied: with 125
        // shapes and two selected, the first is copied to slot 126 and the second is left as it
        // was.
        if (d > PLOT_MAX_SYMBOLS) break;
        copies++;
        clear_shape_slot(d);
        shape_type[d] = shape_type[s];
        std::memcpy(shape_attributes[d], shape_attributes[s], sizeof shape_attributes[d]);
        for (int k = 0; k < 4; k++) shape_position[d][k] = shape_position[s][k] + DUPLICATE_OFFSET;
        std::memcpy(shape_legend_name[d], shape_legend_name[s], sizeof shape_legend_name[d]);
        shape_relativ_position_legend_name[d][0] = shape_relativ_position_legend_name[s][0];
        shape_relativ_position_legend_name[d][1] = shape_relativ_position_legend_name[s][1];
        shape_color_type[d] = shape_color_type[s];
        shape_selected[d] = true; // its group is the empty slot's: none
        shape_selected[s] = false;
    }
    nbre_shapes_on_plot = n + copies;
}

// Both directions read the snapshot, so no temporary is needed. With an old snapshot, the two
// slots would get back outdated contents.
void exchange_shape_position(int a, int b) {
    const plan_edit_guard guard;
    if (a < 1 || b < 1 || a > count_of_shapes() || b > count_of_shapes() || a == b) return;
    copy_shape_to_emply_slot(b, a);
    copy_shape_to_emply_slot(a, b);
}

void position_down_selected_shapes() {
    const plan_edit_guard guard;
    for (int s = 2; s <= count_of_shapes(); s++) {
        if (!shape_selected[s]) continue;
        // Taken anew for every swap, because the previous one may have changed slot s - 1. With A,
        // B, C and the last two selected, the order becomes B, A, C and then B, C, A.
        snapshot_shapes();
        exchange_shape_position(s, s - 1);
    }
}

// Swaps the lowest selected slot below the top with the top slot, then stops. The shape that was
// on top takes the vacated slot; those between do not move.
void position_on_top_selected_shapes() {
    const plan_edit_guard guard;
    snapshot_shapes();
    const int top = count_of_shapes();
    for (int s = 1; s < top; s++)
        if (shape_selected[s]) {
            exchange_shape_position(s, top);
            return;
        }
}

void plot_shapes_align_x() { align_shapes(0); }
void plot_shapes_align_y() { align_shapes(1); }
void plot_shapes_ventilate_x() { distribute_shapes(0); }
void plot_shapes_ventilate_y() { distribute_shapes(1); }

// The reverse of add_shape_to_plot: after this call, the next shape added takes over the settings
// of this slot.
void refresh_view_shape_params(int slot) {
    const plan_edit_guard guard;
    if (!is_used_slot(slot)) return;
    const int kind = shape_type[slot];
    shape_selected_type = is_kind(kind) ? kind : 0;
    general_shape_size_to_apply = shape_attributes[slot][0];
    angle_shape_selected = shape_attributes[slot][1] / TURN;
    // Texts are left out, as add_shape_to_plot stores no colour pattern for them.
    if (kind >= 0 && kind < SHAPE_TEXT) color_pattern_selected = shape_color_type[slot];
    if (kind == SHAPE_RECTANGLE) {
        shape_rect_size_x = shape_attributes[slot][2];
        shape_rect_size_y = shape_attributes[slot][3];
    } else if (kind == SHAPE_SLICE) {
        opening_angle_selected = shape_attributes[slot][4];
    } else if (kind == SHAPE_POLYGON) {
        const float corners = shape_attributes[slot][2];
        // Converting NaN or a float beyond the int range is undefined, so the value is checked and
        // clamped first: -3 gives 0, 5000 gives 1000.
        nbre_branches_polygon =
            std::isfinite(corners) ? static_cast<int>(std::clamp(corners, 0.0f, 1000.0f)) : 0;
    }
    std::memcpy(temp_shape_legend_name, shape_legend_name[slot], PLOT_TEXT_SIZE - 1);
    temp_shape_legend_name[PLOT_TEXT_SIZE - 1] = '\0';
}

bool check_select_deselect_shape(int ox, int oy, int mx, int my) {
    const plan_edit_guard guard;
    const int n = count_of_shapes();
    for (int s = n; s >= 1; s--) { // the shape drawn on top first
        if (point_hit(mx, my, ox, oy, shape_position[s][0], shape_position[s][1])) {
            const bool state = !shape_selected[s];
            shape_selected[s] = state;
            handle_selected_for_line_editing = 0;
            if (state) {
                index_last_shape_selected = s;
                if (index_type) set_typed_entry_text(shape_legend_name[s]);
            }
            // The group takes the new state of the clicked shape instead of toggling one by one,
            // so a partly selected group comes out uniform.
            if (shape_groups[s] != 0)
                for (int k = 1; k <= n; k++)
                    if (shape_groups[k] == shape_groups[s]) shape_selected[k] = state;
            refresh_view_shape_params(s);
            return true;
        }
        // Tested after the first point of the same shape, but before any lower slot, so the end of
        // an upper line wins over the first point of a shape beneath it.
        if (is_line_kind(shape_type[s]) &&
            point_hit(mx, my, ox, oy, shape_position[s][2], shape_position[s][3])) {
            handle_selected_for_line_editing = 1;
            // Grabbing an end selects the line without toggling and leaves the rest of its group
            // alone.
            shape_selected[s] = true;
            editing_shape_line_number = index_last_shape_selected = s;
            return false; // the dispatcher drags that end with this click
        }
    }
    return false;
}

// Both points are stored. Slots above the count keep what an earlier call stored.
void store_plot_position_of_shapes() {
    const plan_edit_guard guard;
    for (int s = 1; s <= count_of_shapes(); s++)
        std::memcpy(stored_plot_shape_position[s], shape_position[s], sizeof stored_plot_shape_position[s]);
}

void store_relativ_xy_position_of_shape() {
    const plan_edit_guard guard;
    for (int s = 1; s <= count_of_shapes(); s++) {
        temp_shape_relativ_position_legend_name[s][0] = shape_relativ_position_legend_name[s][0];
        temp_shape_relativ_position_legend_name[s][1] = shape_relativ_position_legend_name[s][1];
    }
}

void edit_shape_name() {
    const plan_edit_guard guard;
    // The typed text goes through the buffer of the next shape's name, so a shape added afterwards
    // carries it too, even when nothing is selected now.
    typed_entry_text(temp_shape_legend_name);
    for_selected_shapes(
        [](int s) { std::memcpy(shape_legend_name[s], temp_shape_legend_name, PLOT_TEXT_SIZE); });
    reset_numeric_entry();
    if (index_text_auto_close) index_type = false;
}
