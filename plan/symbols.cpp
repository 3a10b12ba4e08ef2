// Symbol operations of the stage plan: slots, the layer snapshot and the moves made from it,
// groups, z-order, alignment, selection by click and by the console's channel selection, and the
// patch taken from the plan. Fast input tick and MIDI callback, under the plan lock.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "channels/channel_views.h"
#include "core/tables/channels.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "plan/plan.h"
#include "core/plan_lock.h"
#include "core/typed_entry.h"

namespace {
constexpr int DUPLICATE_OFFSET = 10; // pixels right and down
constexpr int HIT_HALF_SIZE = 10;    // a symbol is hit strictly within +-10 px

// The layer and slot checks keep an index from a caller, a file or a link inside its table.
// is_slot accepts slot 0, while is_used_slot refuses it: symbols live from slot 1 up, which leaves
// 0 free to mean no slot or no link.
bool is_layer(int layer) { return layer >= 0 && layer < NB_PLOT_LAYERS; }
bool is_slot(int slot) { return slot >= 0 && slot < PLOT_SLOTS; }
bool is_used_slot(int slot) { return slot >= 1 && slot <= PLOT_MAX_SYMBOLS; }
bool is_dimmer(int n) { return n >= 1 && n <= LAST_CHANNEL; } // dimmers are DMX slots 1..512

// Counts come from show files and other threads: walk only slots that can hold a symbol.
int count_of(int layer) { return std::clamp(nbre_symbols_on_plot[layer], 0, PLOT_MAX_SYMBOLS); }

// The group a moved symbol belongs to after a move, named by the snapshot slot of its master:
// links are followed up to the first symbol whose own master did not come along (or that has
// none), which then leads the group. 0 never names a group.
int group_after_move(int src, const int (&now_at)[PLOT_SLOTS]) {
    // With links 7 -> 4 and 4 -> 0, and both symbols moved, the walk from 7 steps to 4 and returns
    // 4, so both share one key. If 4 stayed behind, now_at[4] is 0 and the walk returns 7 at once.
    int key = src;
    for (int step = 0; step < PLOT_SLOTS; step++) { // a damaged loop of links ends here
        const int up = snapshot_symbol_is_linked_to[key];
        // A link of 0 or out of range fails is_used_slot, which is tested first so that now_at is
        // not indexed with a bad value. The last test stops at a symbol linked to itself.
        if (!is_used_slot(up) || now_at[up] == 0 || up == key) break;
        key = up;
    }
    return key;
}

// Rebuilds the links of the symbols a move wrote. moved_from[d] is the snapshot slot live slot d
// was filled from (0: left alone). A follower stays with its master wherever both went; a group
// is led by its member in the lowest slot, so a link always names a lower slot; a follower whose
// master did not come along is unlinked (and leads its own followers, if any came).
void relink_from_snapshot(int layer, const int (&moved_from)[PLOT_SLOTS]) {
    // This is moved_from turned round, to tell whether a master came along. It must be complete
    // before the second loop, because a master may land in a higher slot than its follower.
    int now_at[PLOT_SLOTS] = {}; // snapshot slot -> live slot
    for (int d = 1; d <= PLOT_MAX_SYMBOLS; d++)
        if (is_used_slot(moved_from[d])) now_at[moved_from[d]] = d;
    // The index is the key given by group_after_move, a snapshot slot, while the value is a live
    // slot. The two numberings differ as soon as a symbol has moved.
    int leader_of[PLOT_SLOTS] = {}; // group -> the live slot leading it
    for (int d = 1; d <= PLOT_MAX_SYMBOLS; d++) {
        if (!is_used_slot(moved_from[d])) continue;
        const int group = group_after_move(moved_from[d], now_at);
        // Live slots are walked upwards, so the first one met in a group is its lowest and becomes
        // the leader. If master 1 and its follower 2 trade places, live slot 1 holds the old
        // follower and gets link 0, and live slot 2 holds the old master and gets link 1.
        if (leader_of[group] == 0) leader_of[group] = d;
        symbol_is_linked_to[layer][d] = leader_of[group] == d ? 0 : leader_of[group];
    }
}

// Describes a layer where nothing moved, for a caller that then overwrites the few entries that
// did. Slots past the count stay 0, so relink_from_snapshot leaves them alone.
void identity_moves(int layer, int (&moved_from)[PLOT_SLOTS]) {
    std::fill(std::begin(moved_from), std::end(moved_from), 0);
    for (int d = 1; d <= count_of(layer); d++) moved_from[d] = d;
}

// Axis 0 is x and axis 1 is y. The result is a reference, so align and distribute read and write
// positions through it.
int& coordinate(int layer, int slot, int axis) { return pos_symbol[layer][slot][axis]; }

// Takes two passes, because the lowest coordinate must be known before any symbol is moved. With
// one symbol selected it is written back to its own place.
void align(int layer, int axis) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    const int n = count_of(layer);
    int lowest = INT_MAX;
    for (int s = 1; s <= n; s++)
        if (symbol_is_selected[layer][s]) lowest = std::min(lowest, coordinate(layer, s, axis));
    // INT_MAX here means that no selected symbol was found, and the layer is left as it is.
    if (lowest == INT_MAX) return;
    for (int s = 1; s <= n; s++)
        if (symbol_is_selected[layer][s]) coordinate(layer, s, axis) = lowest;
}

// The lowest and the highest selected symbols keep their places; the n - 2 others, in slot
// order, take the n - 2 even steps between them.
void distribute(int layer, int axis) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    const int n = count_of(layer);
    int selected = 0, low_slot = 0, high_slot = 0;
    for (int s = 1; s <= n; s++) {
        if (!symbol_is_selected[layer][s]) continue;
        const int v = coordinate(layer, s, axis);
        selected++;
        // Both comparisons are strict, so among equal coordinates the lowest slot is kept as the
        // end. When all selected symbols share one coordinate, both ends are the same slot.
        if (low_slot == 0 || v < coordinate(layer, low_slot, axis)) low_slot = s;
        if (high_slot == 0 || v > coordinate(layer, high_slot, axis)) high_slot = s;
    }
    if (selected < 3) return; // both ends stay: nothing to spread (all at one place: step 0)
    const int low = coordinate(layer, low_slot, axis), high = coordinate(layer, high_slot, axis);
    // The subtraction is done in double because high - low can exceed an int. The cast drops the
    // fraction: four symbols between 10 and 101 give 91 / 3, a step of 30, so the inner two go to
    // 40 and 70 and the last gap is 31.
    const long long step = static_cast<long long>((static_cast<double>(high) - low) / (selected - 1));
    int f = 0;
    // Places are dealt out by slot number and not by present coordinate, so two inner symbols can
    // swap sides. ++f starts at 1, which puts the first of them one step above low.
    for (int s = 1; s <= n; s++)
        if (symbol_is_selected[layer][s] && s != low_slot && s != high_slot)
            coordinate(layer, s, axis) = static_cast<int>(low + step * ++f);
}
} // namespace

// ---- Slots and the snapshot ----

int recount_symbols_on_calc(int layer) {
    // The public operations take this guard and also call one another while holding it, so the
    // code relies on the guard nesting within one thread.
    const plan_edit_guard guard;
    if (!is_layer(layer)) return 0;
    int n = 0;
    // Counts filled slots wherever they lie. The result equals the highest used slot only when
    // symbols are packed from slot 1 without holes, which is why delete_selected_symbols and
    // send_symbols_from_calc_to_calc run reorder_plan first.
    for (int slot = 0; slot < PLOT_SLOTS; slot++) n += symbol_type[layer][slot] != PLOT_EMPTY_SLOT;
    nbre_symbols_on_plot[layer] = std::min(n, PLOT_MAX_SYMBOLS);
    return nbre_symbols_on_plot[layer];
}

// The count is renewed after the slots are emptied, and the list is generated last, when slots and
// count agree again. The patch is not written here.
void clear_calc(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    empty_symbol_layer(layer);
    recount_symbols_on_calc(layer);
    plot_generate_appareils_list();
}

void clear_all_layers() {
    const plan_edit_guard guard;
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) clear_calc(layer);
}

// Walks the whole table and not just the counted slots, so no flag survives past the count to show
// up when the layer grows.
void reset_symbols_selected(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    for (bool& selected : symbol_is_selected[layer]) selected = false;
}

// Every slot, so that no slot of an earlier snapshot of another layer is left to be copied.
void snapshot_calc(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    // There is one snapshot for all layers, and each call overwrites the last. The sizes are those
    // of the snapshot arrays, so each must have the same shape as one layer of its live table.
    std::memcpy(snapshot_symbol_type, symbol_type[layer], sizeof snapshot_symbol_type);
    std::memcpy(snapshot_symbol_is_selected, symbol_is_selected[layer], sizeof snapshot_symbol_is_selected);
    std::memcpy(snapshot_angle_symbol, angle_symbol[layer], sizeof snapshot_angle_symbol);
    std::memcpy(snapshot_pos_symbol, pos_symbol[layer], sizeof snapshot_pos_symbol);
    std::memcpy(snapshot_symbol_channel_is, symbol_channel_is[layer], sizeof snapshot_symbol_channel_is);
    std::memcpy(snapshot_symbol_dimmer_is, symbol_dimmer_is[layer], sizeof snapshot_symbol_dimmer_is);
    std::memcpy(snapshot_symbol_is_linked_to, symbol_is_linked_to[layer],
                sizeof snapshot_symbol_is_linked_to);
    std::memcpy(snapshot_symbol_note, symbol_note[layer], sizeof snapshot_symbol_note);
    std::memcpy(snapshot_gelat, gelat[layer], sizeof snapshot_gelat);
    std::memcpy(snapshot_gelat_family, gelat_family[layer], sizeof snapshot_gelat_family);
    std::memcpy(snapshot_relatif_plot_xy, relatif_plot_xy[layer], sizeof snapshot_relatif_plot_xy);
}

// Reads the snapshot and not the live slot src, so a run of copies may overlap in any order. The
// caller must have taken the snapshot before changing the slots it moves.
void copy_symbol_to_emply_slot(int layer, int dest, int src) {
    const plan_edit_guard guard;
    if (!is_layer(layer) || !is_used_slot(dest) || !is_used_slot(src)) return;
    symbol_type[layer][dest] = snapshot_symbol_type[src];
    symbol_is_selected[layer][dest] = snapshot_symbol_is_selected[src];
    angle_symbol[layer][dest] = snapshot_angle_symbol[src];
    pos_symbol[layer][dest][0] = snapshot_pos_symbol[src][0];
    pos_symbol[layer][dest][1] = snapshot_pos_symbol[src][1];
    symbol_channel_is[layer][dest] = snapshot_symbol_channel_is[src];
    symbol_dimmer_is[layer][dest] = snapshot_symbol_dimmer_is[src];
    std::memcpy(gelat[layer][dest], snapshot_gelat[src], sizeof gelat[layer][dest]);
    std::memcpy(gelat_family[layer][dest], snapshot_gelat_family[src], sizeof gelat_family[layer][dest]);
    std::memcpy(relatif_plot_xy[layer][dest], snapshot_relatif_plot_xy[src],
                sizeof relatif_plot_xy[layer][dest]);
    std::memcpy(symbol_note[layer][dest], snapshot_symbol_note[src], sizeof symbol_note[layer][dest]);
    // The snapshot's link uses the slot numbers from before the move and could now name another
    // symbol. It is dropped here, and callers restore groups with relink_from_snapshot once all
    // copies are done.
    symbol_is_linked_to[layer][dest] = 0;
}

// Closes holes by moving symbols down in their existing order. It needs a snapshot of this same
// layer, taken before the holes were made: the live types tell which slots are empty, while
// contents and links come from the snapshot.
void reorder_plan(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    const int n = count_of(layer);
    int moved_from[PLOT_SLOTS] = {};
    int kept = 0;
    // With five symbols and slots 2 and 4 emptied, moved_from becomes 1, 3, 5 and kept is 3.
    // Snapshot slot 3 is then copied to 2 and 5 to 3, and slots 4 and 5 are cleared.
    for (int s = 1; s <= n; s++)
        if (symbol_type[layer][s] != PLOT_EMPTY_SLOT) moved_from[++kept] = s;
    // A symbol already in its place is not copied, so its live fields stay, but its link is still
    // rebuilt below.
    for (int d = 1; d <= kept; d++)
        if (moved_from[d] != d) copy_symbol_to_emply_slot(layer, d, moved_from[d]);
    // Clears the old tail up to the former count, and beyond it any slot that still holds a type.
    for (int s = kept + 1; s < PLOT_SLOTS; s++)
        if (symbol_type[layer][s] != PLOT_EMPTY_SLOT || s <= n) clear_symbol_slot(layer, s);
    nbre_symbols_on_plot[layer] = kept;
    relink_from_snapshot(layer, moved_from);
}

// ---- Adding, copying, removing ----

void add_a_symbol_to_plot(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer) || symbol_selected_type < 0 || symbol_selected_type >= PLOT_LIBRARY_SIZE) return;
    const int n = count_of(layer);
    // A full layer is left unchanged, selection included.
    if (n >= PLOT_MAX_SYMBOLS) return;
    const int slot = n + 1;
    nbre_symbols_on_plot[layer] = slot;
    // The slot may hold leftovers of an earlier symbol, so it is cleared before the fields set
    // below are filled in.
    clear_symbol_slot(layer, slot);
    // the centre of the visible drawing area
    pos_symbol[layer][slot][0] = (plot_window_x_size - position_plan_x) / 2 - plot_view_port_x;
    // The view port offset is subtracted because positions are stored relative to the plan and not
    // to the window. With a window size of 800, a plan origin of 100 and an offset of 50, the
    // result is 350 - 50 = 300.
    pos_symbol[layer][slot][1] = (plot_window_y_size - position_plan_y) / 2 - plot_view_port_y;
    symbol_type[layer][slot] = symbol_selected_type;
    angle_symbol[layer][slot] = angle_projo_selectionne;
    // The new symbol becomes the layer's sole selection, so the old flags must go before its own
    // is set.
    reset_symbols_selected(layer);
    symbol_is_selected[layer][slot] = true;
    last_selected_symbol_is = slot;
    plot_generate_appareils_list();
}

void duplicate_selected_symbols(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    // The count is read once, before the loop. Copies go to slots above n and are selected, so a
    // moving bound would copy the copies.
    const int n = count_of(layer);
    int copies = 0;
    for (int s = 1; s <= n; s++) {
        if (!symbol_is_selected[layer][s]) continue;
        const int d = n + copies + 1;
        // When the layer fills up, the copies already made are kept, and the selected originals
        // not yet reached stay selected.
        if (d > PLOT_MAX_SYMBOLS) break;
        copies++;
        // What is not copied below, such as the note, the dimmer and the link, keeps the values
        // this clearing gives, so a copy does not join its original's group.
        clear_symbol_slot(layer, d);
        symbol_type[layer][d] = symbol_type[layer][s];
        angle_symbol[layer][d] = angle_symbol[layer][s];
        pos_symbol[layer][d][0] = pos_symbol[layer][s][0] + DUPLICATE_OFFSET;
        pos_symbol[layer][d][1] = pos_symbol[layer][s][1] + DUPLICATE_OFFSET;
        symbol_channel_is[layer][d] = symbol_channel_is[layer][s];
        std::memcpy(gelat[layer][d], gelat[layer][s], sizeof gelat[layer][d]);
        std::memcpy(gelat_family[layer][d], gelat_family[layer][s], sizeof gelat_family[layer][d]);
        std::memcpy(relatif_plot_xy[layer][d], relatif_plot_xy[layer][s], sizeof relatif_plot_xy[layer][d]);
        // The selection passes from the original to the copy, so a following move or edit acts on
        // the copies.
        symbol_is_selected[layer][d] = true; // a copy is never patched: dimmer 0
        symbol_is_selected[layer][s] = false;
    }
    if (copies == 0) return;
    nbre_symbols_on_plot[layer] = n + copies;
    last_selected_symbol_is = n + copies;
    plot_generate_appareils_list();
}

void delete_selected_symbols(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    // Must come before any slot is cleared: reorder_plan takes the surviving symbols and their
    // links from this snapshot.
    snapshot_calc(layer);
    const int n = count_of(layer);
    for (int s = 1; s <= n; s++) {
        if (!symbol_is_selected[layer][s]) continue;
        // The dimmer is read before clear_symbol_slot wipes it. Its patch entry is released only
        // while the patch is being built from the plan.
        const int dimmer = symbol_dimmer_is[layer][s];
        if (index_build_patch_from_plot && is_dimmer(dimmer)) Patch[dimmer] = 0;
        clear_symbol_slot(layer, s);
    }
    reorder_plan(layer);
    recount_symbols_on_calc(layer);
    // Closing the holes renumbers the symbols, so the old number could now name a different one.
    last_selected_symbol_is = 0;
    plot_generate_appareils_list();
    generate_channel_view_list_from_patched_circuits();
}

void add_selected_symbols_to_calc(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    int moved_from[PLOT_SLOTS] = {};
    for (int src = 1; src <= PLOT_MAX_SYMBOLS; src++) {
        // Selection and type are read from the snapshot, which lets send_symbols_from_calc_to_calc
        // clear the source slots before the symbols are added here.
        if (!snapshot_symbol_is_selected[src] || snapshot_symbol_type[src] == PLOT_EMPTY_SLOT) continue;
        const int n = count_of(layer);
        if (n >= PLOT_MAX_SYMBOLS) break;
        nbre_symbols_on_plot[layer] = n + 1;
        clear_symbol_slot(layer, n + 1);
        copy_symbol_to_emply_slot(layer, n + 1, src);
        // Only appended slots are entered, so symbols already on the layer keep their links. If
        // the layer held 10 symbols and snapshot slots 3 and 6 arrive, with 6 linked to 3, they
        // land in 11 and 12 and slot 12 is linked to 11.
        moved_from[n + 1] = src;
    }
    relink_from_snapshot(layer, moved_from);
}

void send_symbols_from_calc_to_calc(int from_layer, int to_layer) {
    const plan_edit_guard guard;
    if (!is_layer(from_layer) || !is_layer(to_layer) || from_layer == to_layer) return;
    // This one snapshot serves both halves: reorder_plan closes the source layer from it, then
    // add_selected_symbols_to_calc fills the target from it. Taking another in between would lose
    // the symbols just cleared.
    snapshot_calc(from_layer);
    const int n = count_of(from_layer);
    for (int s = 1; s <= n; s++)
        if (symbol_is_selected[from_layer][s]) clear_symbol_slot(from_layer, s); // keeps the patch
    reorder_plan(from_layer);
    recount_symbols_on_calc(from_layer);
    add_selected_symbols_to_calc(to_layer);
    plot_generate_appareils_list();
    // The symbols arrive with their selected flag set, since it is copied with them. This drops
    // it, along with any earlier selection on the target layer.
    reset_symbols_selected(to_layer);
}

// ---- Drawing order ----

void exchange_symbol_position(int layer, int a, int b) {
    const plan_edit_guard guard;
    if (!is_layer(layer) || a < 1 || b < 1 || a > count_of(layer) || b > count_of(layer) || a == b) return;
    // Both copies read the snapshot, so the first does not spoil the second and no temporary is
    // needed. The snapshot must match the live layer on entry.
    copy_symbol_to_emply_slot(layer, b, a);
    copy_symbol_to_emply_slot(layer, a, b);
    int moved_from[PLOT_SLOTS];
    // The whole layer is relinked, not just the two slots, because followers elsewhere may be
    // linked to a or b and must follow their master to its new number.
    identity_moves(layer, moved_from);
    moved_from[a] = b;
    moved_from[b] = a;
    relink_from_snapshot(layer, moved_from);
    // Callers exchange repeatedly in one loop, so the snapshot is renewed for the next exchange to
    // start from the present order.
    snapshot_calc(layer);
}

// Slot 1 has nothing below it, so the walk starts at 2. Going upwards moves a selected block as a
// whole: with 3 and 4 selected, 3 trades with 2, then 4 with 3, leaving the block in 2 and 3.
void position_down_selected_symbols(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    snapshot_calc(layer);
    for (int s = 2; s <= count_of(layer); s++)
        if (symbol_is_selected[layer][s]) exchange_symbol_position(layer, s, s - 1);
}

// This is an exchange and not a shift: with five symbols and slot 2 selected, slots 2 and 5 trade
// places while 3 and 4 stay put.
void position_on_top(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    snapshot_calc(layer);
    const int top = count_of(layer);
    for (int s = 1; s < top; s++)
        if (symbol_is_selected[layer][s]) exchange_symbol_position(layer, s, top);
}

// ---- Groups, types, angles, alignment ----

void group_symbols_selected(int layer) {
    // Works as a toggle. If any selected symbol is a follower, the selected ones are unlinked and
    // nothing else happens; otherwise they are grouped. A selected master has link 0 and does not
    // by itself trigger the ungrouping.
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    const int n = count_of(layer);
    bool grouped = false;
    for (int s = 1; s <= n; s++) grouped |= symbol_is_selected[layer][s] && symbol_is_linked_to[layer][s] > 0;
    if (grouped) {
        for (int s = 1; s <= n; s++)
            if (symbol_is_selected[layer][s]) symbol_is_linked_to[layer][s] = 0;
        return;
    }
    // The first selected symbol that has a channel leads, so links point to a lower slot. With
    // slot 2 on channel 7, slot 4 on 9 and slot 6 on 7, slot 6 is linked to 2 and slot 4 is left
    // alone.
    int master = 0;
    for (int s = 1; s <= n; s++) {
        if (!symbol_is_selected[layer][s] || symbol_channel_is[layer][s] <= 0) continue;
        if (master == 0)
            master = s;
        else if (symbol_channel_is[layer][s] == symbol_channel_is[layer][master])
            symbol_is_linked_to[layer][s] = master;
    }
}

void change_symbol_type(int layer, int type) {
    const plan_edit_guard guard;
    if (!is_layer(layer) || type < 0 || type >= PLOT_LIBRARY_SIZE) return;
    for (int s = 1; s <= count_of(layer); s++)
        if (symbol_is_selected[layer][s]) symbol_type[layer][s] = type;
}

void affect_angle_to_symbols(int layer, float angle) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    // std::clamp would let a NaN through, since comparisons with it are false, so non-finite
    // angles become 0 first.
    const float a = std::isfinite(angle) ? std::clamp(angle, 0.0f, 1.0f) : 0.0f;
    for (int s = 1; s <= count_of(layer); s++)
        if (symbol_is_selected[layer][s]) angle_symbol[layer][s] = a;
}

void plot_align_x(int layer) { align(layer, 0); }
void plot_align_y(int layer) { align(layer, 1); }
void plot_ventilate_x(int layer) { distribute(layer, 0); }
void plot_ventilate_y(int layer) { distribute(layer, 1); }
int return_lowest(int a, int b) { return std::min(a, b); }
int return_highest(int a, int b) { return std::max(a, b); }

// ---- Selection ----

void add_channel_selection_to_layers_plot() {
    const plan_edit_guard guard;
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++)
        for (int s = 1; s <= count_of(layer); s++) {
            const int c = symbol_channel_is[layer][s];
            // is_channel is tested first because it guards the index. This pass only adds to the
            // selection, on hidden layers as well, and symbols without a valid channel are left as
            // they are.
            if (is_channel(c) && Selected_Channel[c]) symbol_is_selected[layer][s] = true;
        }
}

void substract_channel_selection_to_layers_plot() {
    const plan_edit_guard guard;
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++)
        for (int s = 1; s <= count_of(layer); s++) {
            const int c = symbol_channel_is[layer][s];
            // The counterpart of the pass above: it only removes, so a symbol whose channel is
            // selected is not selected here if it was not already.
            if (is_channel(c) && !Selected_Channel[c]) symbol_is_selected[layer][s] = false;
        }
}

bool check_select_deselect_symbol(int ox, int oy, int mx, int my) {
    const plan_edit_guard guard;
    const int previous_layer = view_plot_calc_number_is;
    bool any = false;
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) {
        // Hidden layers cannot be hit. Each visible layer is tested separately, so one click can
        // toggle a symbol on several of them, and the last one hit becomes the current layer.
        if (!show_calc_number[layer]) continue;
        const int n = count_of(layer);
        int hit = 0;
        for (int s = n; s >= 1 && hit == 0; s--) { // the symbol drawn on top first
            const int x = ox + pos_symbol[layer][s][0], y = oy + pos_symbol[layer][s][1];
            if (mx > x - HIT_HALF_SIZE && mx < x + HIT_HALF_SIZE && my > y - HIT_HALF_SIZE &&
                my < y + HIT_HALF_SIZE)
                hit = s;
        }
        if (hit == 0) continue;
        any = true;
        const bool state = !symbol_is_selected[layer][hit];
        symbol_is_selected[layer][hit] = state;
        view_plot_calc_number_is = static_cast<int16_t>(layer);
        // The last-selected values change only when the click selects; a deselecting click leaves
        // them as they were.
        if (state) {
            last_selected_symbol_is = hit;
            symbol_selected_type = symbol_type[layer][hit];
            last_ch_selected = symbol_channel_is[layer][hit];
        }
        const int c = symbol_channel_is[layer][hit];
        if (is_channel(c)) {
            Selected_Channel[c] = state;
            // the group follows: its master, then every follower of the hit symbol or of that master
            int master = 0;
            // Finds the hit symbol's master or, if it is itself the master, its followers. With 4
            // and 6 linked to 2, a click on 6 finds 2 here, and the next loop then reaches 4
            // through its link to 2.
            for (int k = 1; k <= n; k++)
                if (symbol_channel_is[layer][k] == c &&
                    (symbol_is_linked_to[layer][k] == hit || symbol_is_linked_to[layer][hit] == k)) {
                    symbol_is_selected[layer][k] = state;
                    master = k;
                }
            for (int k = 1; k <= n; k++) {
                const int link = symbol_is_linked_to[layer][k];
                // link != 0 is needed because master stays 0 when the first loop finds nothing,
                // and unlinked symbols on the same channel would otherwise match it.
                if (symbol_channel_is[layer][k] == c && link != 0 && (link == hit || link == master))
                    symbol_is_selected[layer][k] = state;
            }
        }
    }
    // When the current layer changes, the selection on the one just left is dropped. This waits
    // until the loop has settled which layer is current.
    if (view_plot_calc_number_is != previous_layer) reset_symbols_selected(previous_layer);
    return any;
}

void store_plot_position_of_activ_calc(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    // Entries past the count are not written and keep what an earlier call stored.
    for (int s = 1; s <= count_of(layer); s++) {
        stored_plot_position[s][0] = pos_symbol[layer][s][0];
        stored_plot_position[s][1] = pos_symbol[layer][s][1];
    }
}

void store_relativ_xy_position_of_activ_calc(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    // Copies whole slots from 1 to the end of the table, whatever the count; slot 0 of the target
    // is untouched.
    std::memcpy(temp_relatif_plot_xy_array[1], relatif_plot_xy[layer][1],
                sizeof temp_relatif_plot_xy_array[1] * (PLOT_SLOTS - 1));
}

// ---- Patch from the plan ----

void search_affect_first_dimmer_to_symbole(int layer, int slot) {
    const plan_edit_guard guard;
    if (!is_layer(layer) || !is_used_slot(slot)) return;
    const int c = symbol_channel_is[layer][slot];
    if (!is_channel(c)) {
        symbol_dimmer_is[layer][slot] = 0;
        return;
    }
    // The lowest dimmer patched to the channel wins. If none is, the loop ends without writing and
    // the symbol keeps its dimmer number.
    for (int d = 1; d <= LAST_CHANNEL; d++)
        if (Patch[d] == c) {
            symbol_dimmer_is[layer][slot] = d;
            return;
        }
}

void repatch_from_plot(int layer) {
    const plan_edit_guard guard;
    if (!is_layer(layer)) return;
    for (int s = 1; s <= count_of(layer); s++) {
        const int c = symbol_channel_is[layer][s], d = symbol_dimmer_is[layer][s];
        // Only dimmers named by a symbol with a valid channel are written; the rest of the patch
        // stays. The channel view list is generated after the loop, from the finished patch.
        if (is_channel(c) && is_dimmer(d)) Patch[d] = c; // the highest slot wins
    }
    generate_channel_view_list_from_patched_circuits();
}

void edit_symbol_name() {
    const plan_edit_guard guard;
    // The type is used as an index below. When it is out of range the typed entry is left as it
    // is.
    if (symbol_selected_type < 0 || symbol_selected_type >= PLOT_LIBRARY_SIZE) return;
    typed_entry_text(symbol_nickname[symbol_selected_type]);
    reset_numeric_entry();
    if (index_text_auto_close) index_type = false;
}

plan_layer_repairs repair_loaded_layers() {
    const plan_edit_guard guard;
    plan_layer_repairs r;
    for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) {
        const int n = count_of(layer);
        for (int s = 0; s < PLOT_SLOTS; s++) {
            int& link = symbol_is_linked_to[layer][s];
            // A link may be 0 or name a lower slot. In slot 4 a link to 2 passes, while one to 4
            // or 9 is reset and counted. This also rules out loops.
            if (link != 0 && (link < 1 || link >= s)) {
                link = 0;
                r.links++;
            }
            // Looks at slot 0 and the slots past the count, where walks over the counted slots
            // would not find a symbol.
            if ((s == 0 || s > n) && symbol_type[layer][s] != PLOT_EMPTY_SLOT) {
                clear_symbol_slot(layer, s);
                r.strays++;
            }
        }
        // Taken after the repairs, so reorder_plan rebuilds groups from links that are already
        // valid. It also flattens chains: 5 -> 3 -> 1 ends with both followers linked to 1.
        snapshot_calc(layer);
        reorder_plan(layer); // a hole inside the count closes; groups keep their masters
    }
    return r;
}

// ---- Label-offset presets ----

namespace {
// Preset p's ints: label k's x at 8p + 2k, its y next. Presets start 8 ints apart and hold five
// pairs, so a preset's notes pair is the next preset's channel pair (stored shows rely on it).
int& preset_int(int preset, int label, int axis) {
    return plot_relativxy_preset[8 * preset + 2 * label + axis];
}
bool is_preset(int preset) { return preset >= 0 && preset < NB_RELATIVXY_PRESETS; }
// The current layer number is held in range here because the preset functions use it directly as
// an index.
int edited_layer() { return std::clamp<int>(view_plot_calc_number_is, 0, NB_PLOT_LAYERS - 1); }
} // namespace

// Because presets overlap, clearing preset 1 writes ints 8 to 17, and 16 and 17 are also the first
// pair of preset 2.
int clear_xyrelativ_preset(int preset) {
    const plan_edit_guard guard;
    if (!is_preset(preset)) return 0;
    for (int k = 0; k < PLOT_LABELS; k++) preset_int(preset, k, 0) = preset_int(preset, k, 1) = 0;
    return 0;
}

int record_preset_xy_from_symbol(int preset) {
    const plan_edit_guard guard;
    if (!is_preset(preset) || !is_slot(last_selected_symbol_is)) return 0;
    const int(*labels)[2] = relatif_plot_xy[edited_layer()][last_selected_symbol_is];
    for (int k = 0; k < PLOT_LABELS; k++) {
        preset_int(preset, k, 0) = labels[k][0];
        preset_int(preset, k, 1) = labels[k][1];
    }
    return 0;
}

int affect_preset_xy_to_symbols(int preset) {
    const plan_edit_guard guard;
    if (!is_preset(preset)) return 0;
    const int layer = edited_layer();
    for (int s = 0; s <= PLOT_MAX_SYMBOLS; s++) {
        if (!symbol_is_selected[layer][s]) continue;
        for (int k = 0; k < PLOT_LABELS; k++) {
            relatif_plot_xy[layer][s][k][0] = preset_int(preset, k, 0);
            relatif_plot_xy[layer][s][k][1] = preset_int(preset, k, 1);
        }
    }
    return 0;
}
