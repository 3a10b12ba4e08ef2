/*
 * Keeps the patch (which channel drives each dimmer), the dimmer selection and the response
 * curves, all in shared tables. While index_build_patch_from_plot is set, clearing or defaulting
 * selected dimmers also updates the numbers on the plan symbols, under plan_edit_guard. A curve
 * runs from five control points through curve_nodes and their tangents to a row of curve_report,
 * which is stored upside down: 255 minus the output. Building and editing share one set of nodes
 * and one working curviness, so they hold curve_lock; the node and tangent helpers take no lock
 * and rely on their caller.
 */
#include "core/patch.h"

#include <algorithm>
#include <mutex>

#include "core/helpers.h"
#include "core/plan_lock.h"
#include "core/tables/plan.h"
#include "platform/fixmath/fixmath.h"

// ---------------------------------------------------------------------------------------------
// Patch

// The stage plan's symbols carry dimmer numbers that follow the patch while the link is on.
// Symbols sit in slots 1..count of each layer; a count out of the table is held inside it.
static int plan_symbol_count(int layer) {
    return constrain_int_data_to_this_range(nbre_symbols_on_plot[layer], 0, PLOT_SLOTS - 1);
}

// Only symbols that carry exactly d go to 0; one showing another dimmer of the same channel keeps
// it.
static void plan_forget_dimmer(int d) {
    if (!index_build_patch_from_plot) return;
    const plan_edit_guard guard;
    for (int l = 0; l < NB_PLOT_LAYERS; l++)
        for (int s = 1; s <= plan_symbol_count(l); s++)
            if (symbol_dimmer_is[l][s] == d) symbol_dimmer_is[l][s] = 0;
}

// Covers every slot, not just those within the symbol count, and the snapshot too, so no number of
// the old patch is left for a symbol added later.
static void plan_clear_all_dimmers() {
    const plan_edit_guard guard;
    for (int l = 0; l < NB_PLOT_LAYERS; l++)
        for (int s = 0; s < PLOT_SLOTS; s++) symbol_dimmer_is[l][s] = 0;
    for (int s = 0; s < PLOT_SLOTS; s++) snapshot_symbol_dimmer_is[s] = 0;
}

// A symbol ends with the highest dimmer patched to its channel; without one it keeps its own.
void reconstruct_plot_dimmer_list_from_patch() {
    const plan_edit_guard guard;
    for (int l = 0; l < NB_PLOT_LAYERS; l++)
        for (int s = 1; s <= plan_symbol_count(l); s++) {
            const int ch = symbol_channel_is[l][s];
            // Unpatched dimmers hold 0 in Patch, so a symbol without a channel would otherwise
            // receive the highest unpatched dimmer.
            if (ch == 0) continue;
            // There is no break, so the last match stays: with dimmers 3 and 40 on channel 5 the
            // symbol ends at 40.
            for (int k = 1; k <= 512; k++)
                if (Patch[k] == ch) symbol_dimmer_is[l][s] = k;
        }
}

// Row 0 is selected as well, though lowest_selected_dimmer starts at 1; the last row is left out,
// as in the other selection loops.
void patch_select_all_dimmers() {
    for (int d = 0; d < NB_CHANNEL_ROWS - 1; d++) Dimmers_selected[d] = 1;
}

void patch_unselect_all_dimmers() {
    for (int d = 0; d < NB_CHANNEL_ROWS - 1; d++) Dimmers_selected[d] = 0;
}

void patch_clear_selected() {
    for (int d = 0; d < NB_CHANNEL_ROWS - 1; d++) {
        if (Dimmers_selected[d] == 0) continue;
        Patch[d] = 0;
        curves[d] = 0;
        plan_forget_dimmer(d);
    }
}

void patch_to_default_selected() {
    for (int d = 0; d < NB_CHANNEL_ROWS - 1; d++) {
        if (Dimmers_selected[d] == 0) continue;
        Patch[d] = d;
        curves[d] = 0;
    }
    // Runs once, after the loop: it searches the whole Patch, and during the loop it would still
    // match rows not yet reset.
    if (index_build_patch_from_plot) reconstruct_plot_dimmer_list_from_patch();
}

// Unlike the selection loops this includes the last row, and the plan numbers are cleared whether
// or not the link is on.
void clear_completely_the_patch() {
    for (int d = 0; d < NB_CHANNEL_ROWS; d++) {
        Patch[d] = 0;
        curves[d] = 0;
        dimmer_type[d] = 0;
    }
    plan_clear_all_dimmers();
}

bool check_channel_is_patched(int channel) {
    for (int d = 1; d <= 512; d++)
        if (Patch[d] == channel) return true;
    return false;
}

void reset_check_grada_overide_dimmers() {
    for (int d = 0; d < NB_CHANNEL_ROWS - 1; d++) patch_overide[d] = 0;
}

// 0 can stand for "none selected" because the search starts at dimmer 1.
static int lowest_selected_dimmer() {
    for (int d = 1; d <= 512; d++)
        if (Dimmers_selected[d] != 0) return d;
    return 0;
}

// Moves the selection and the check flag from dimmer d to its neighbour.
static void move_check(int from, int to) {
    Dimmers_selected[from] = 0;
    patch_overide[from] = 0;
    Dimmers_selected[to] = 1;
    patch_overide[to] = 1;
}

// Only the lowest selected dimmer moves: with 10 and 20 selected, 10 becomes 11 and 20 stays.
// Nothing moves past 512.
void check_dimmer_plus_override() {
    if (!index_patch_overide) return;
    const int d = lowest_selected_dimmer();
    if (d == 0 || d == 512) return;
    move_check(d, d + 1);
}

void check_dimmer_minus_override() {
    if (!index_patch_overide) return;
    const int d = lowest_selected_dimmer();
    // Covers both no selection (0) and dimmer 1, which has no lower neighbour.
    if (d <= 1) return;
    move_check(d, d - 1);
}

// ---------------------------------------------------------------------------------------------
// Curves

namespace {
// Recursive: the presets and the show reset call write_curve and each other.
std::recursive_mutex curve_lock;
using curve_guard = std::lock_guard<std::recursive_mutex>;
} // namespace

void do_curve_affectation() {
    if (curve_selected < 0 || curve_selected >= NB_CURVES) return;
    for (int d = 0; d < NB_CHANNEL_ROWS - 1; d++)
        if (Dimmers_selected[d] != 0) curves[d] = curve_selected;
}

// Loads the setting alone; curve_spline_level and curve_curviness follow when write_curve or
// set_working_curviness runs.
void load_curve_in_temp_curve() {
    const curve_guard guard(curve_lock);
    if (curve_selected < 0 || curve_selected >= NB_CURVES) return;
    index_curve_spline_level = the_curve_spline_level[curve_selected];
}

void dessafect_index_curves() {
    index_reset_curve = false;
    index_square_curve = false;
    index_fluo_curve = false;
    index_preheat_curve = false;
}

// Turns the stored value the right way up: entry 200 of a linear curve holds 55, so the output is
// 200. A curve or level out of range gives -1, which no valid entry can give.
int curve_output(int c, int level) {
    if (c < 0 || c >= NB_CURVES || level < 0 || level > 255) return -1;
    return 255 - constrain_data_to_dmx_range(curve_report[c][level]);
}

// Extends the curve past node by an eighth of its distance from prev, on the far side: node (200,
// 40) with prev (120, 80) gives (210, 35).
curve_node dummy_curve_node(const curve_node& node, const curve_node& prev) {
    curve_node n;
    n.x = node.x - (prev.x - node.x) / 8;
    n.y = node.y - (prev.y - node.y) / 8;
    n.tangent = 0;
    return n;
}

// The differences are divided by 64 before squaring and the root multiplied back, to keep the
// squares small in fixed point: 255 becomes just under 4, its square just under 16 instead of
// 65025.
int32_t curve_node_dist(const curve_node& a, const curve_node& b) {
    const fixed16 dx = fx_itofix(a.x - b.x) / 64;
    const fixed16 dy = fx_itofix(a.y - b.y) / 64;
    return fx_fixsqrt(fx_fixmul(dx, dx) + fx_fixmul(dy, dy)) * 64;
}

// A tangent follows the line between a node's two neighbours, hence the extra nodes at both ends.
// Each call also raises the count, so the result depends on how often it ran: from 6, the first
// call rewrites node 6 and sets tangents 1..5, the second adds node 7 and sets 1..6.
void curve_calc_tangents() {
    if (curve_node_count < 3 || curve_node_count >= NB_CURVE_NODES) return;
    const int n = curve_node_count;
    curve_nodes[0] = dummy_curve_node(curve_nodes[1], curve_nodes[2]);
    curve_nodes[n] = dummy_curve_node(curve_nodes[n - 1], curve_nodes[n - 2]);
    curve_node_count++;
    for (int i = 1; i < curve_node_count - 1; i++)
        curve_nodes[i].tangent = fx_fixatan2(fx_itofix(curve_nodes[i + 1].y - curve_nodes[i - 1].y),
                                             fx_itofix(curve_nodes[i + 1].x - curve_nodes[i - 1].x));
}

// The two inner control points lie along the tangents, forward from a and back from b, at the node
// distance times curve_curviness. At curviness 0 they fall on the nodes and the segment is
// straight.
void curve_get_control_points(const curve_node& a, const curve_node& b, int points[8]) {
    const fixed16 d = fx_fixmul(curve_node_dist(a, b), curve_curviness);
    points[0] = a.x;
    points[1] = a.y;
    points[2] = a.x + fx_fixtoi(fx_fixmul(fx_fixcos(a.tangent), d));
    points[3] = a.y + fx_fixtoi(fx_fixmul(fx_fixsin(a.tangent), d));
    points[4] = b.x - fx_fixtoi(fx_fixmul(fx_fixcos(b.tangent), d));
    points[5] = b.y - fx_fixtoi(fx_fixmul(fx_fixsin(b.tangent), d));
    points[6] = b.x;
    points[7] = b.y;
}

void curve_set_nodes_from_points(int curve) {
    if (curve < 0 || curve >= NB_CURVES) return;
    for (int p = 1; p <= 5; p++) {
        curve_nodes[p].x = curve_ctrl_pt[curve][p][0];
        curve_nodes[p].y = curve_ctrl_pt[curve][p][1];
        curve_nodes[p].tangent = 0;
    }
    curve_nodes[6] = dummy_curve_node(curve_nodes[5], curve_nodes[4]);
    // Set afresh on each call, because curve_calc_tangents raises it; left to grow it would reach
    // NB_CURVE_NODES, where that function returns without doing anything.
    curve_node_count = 6;
    curve_calc_tangents();
}

// Setting 127 is the neutral point: 0 gives -1, 127 gives 0, 168 about 0.32 and 254 gives 1.
static void set_working_curviness(int setting) {
    index_curve_spline_level = setting;
    curve_spline_level = static_cast<float>(setting) / 127.0f - 1.0f;
    curve_curviness = fx_ftofix(curve_spline_level);
}

void write_curve() {
    const curve_guard guard(curve_lock);
    const int curve = curve_selected; // a click may select another curve meanwhile
    if (curve < 0 || curve >= NB_CURVES) return;
    index_writing_curve = true;
    curve_spline_level = static_cast<float>(index_curve_spline_level) / 127.0f - 1.0f;
    curve_curviness = fx_ftofix(curve_spline_level);
    curve_set_nodes_from_points(curve); // count 6 and one pass, whatever ran before
    curve_calc_tangents();              // node 7 and the tangents of 1..6
    int32_t* table = curve_report[curve];
    int xs[CURVE_TABLE_SIZE], ys[CURVE_TABLE_SIZE];
    for (int i = 1; i <= 6; i++) {
        const curve_node& a = curve_nodes[i];
        const curve_node& b = curve_nodes[i + 1];
        const int n = b.x - a.x;
        // Two points on the same x, or in falling order, have no columns between them, so this
        // segment writes nothing.
        if (n <= 0) continue;
        // xs and ys hold CURVE_TABLE_SIZE values, so a longer segment must not ask for more.
        const int npts = n > CURVE_TABLE_SIZE ? CURVE_TABLE_SIZE : n;
        int points[8];
        curve_get_control_points(a, b, points);
        fx_calc_spline(points, npts, xs, ys);
        // Each segment stops before its end x. With point 5 at 255, segment 4 fills up to entry
        // 254, and the later ones, at 255 or beyond, are clamped onto entry 255.
        for (int j = 0; j < npts; j++)
            table[constrain_data_to_dmx_range(a.x + j)] = constrain_data_to_dmx_range(ys[j]);
    }
    index_writing_curve = false;
}

void curve_move_point(int point, int x, int y) {
    const curve_guard guard(curve_lock);
    const int curve = curve_selected;
    if (point < 1 || point > 5 || curve < 0 || curve >= NB_CURVES) return;
    int32_t* p = curve_ctrl_pt[curve][point];
    // The end points move only up and down, so that the curve spans every input level from 0 to
    // 255.
    if (point == 1) x = 0;
    if (point == 5) x = 255;
    p[0] = std::clamp(x, 0, 255);
    p[1] = std::clamp(y, 0, 255);
    write_curve();
}

void curve_set_curviness(int setting) {
    const curve_guard guard(curve_lock);
    const int curve = curve_selected;
    if (curve < 0 || curve >= NB_CURVES) return;
    setting = std::clamp(setting, 0, 255);
    // Both copies are needed: write_curve reads the working setting, and load_curve_in_temp_curve
    // brings back the stored one when the curve is loaded again.
    index_curve_spline_level = setting;
    the_curve_spline_level[curve] = setting;
    write_curve();
}

// The nodes are copied out under the lock, so a caller can draw them while write_curve rebuilds
// the shared ones. A selection out of range is clamped rather than refused, so out is always
// filled.
void curve_nodes_for_view(curve_node out[NB_CURVE_NODES]) {
    const curve_guard guard(curve_lock);
    curve_curviness = fx_ftofix(curve_spline_level);
    curve_set_nodes_from_points(std::clamp(curve_selected, 0, NB_CURVES - 1));
    std::copy(curve_nodes, curve_nodes + NB_CURVE_NODES, out);
}

struct curve_preset {
    int pts[5][2];
    int stored_setting;  // kept in the_curve_spline_level
    int working_setting; // used while editing
};

// Sets points, settings and shared nodes but not curve_report: the table keeps its old values
// until write_curve runs with this curve selected. build_default_curve fills its table itself.
static void load_preset(int curve, const curve_preset& p) {
    for (int k = 0; k < 5; k++) {
        curve_ctrl_pt[curve][k + 1][0] = p.pts[k][0];
        curve_ctrl_pt[curve][k + 1][1] = p.pts[k][1];
    }
    the_curve_spline_level[curve] = p.stored_setting;
    set_working_curviness(p.working_setting);
    curve_set_nodes_from_points(curve);
}

void build_default_curve(int curve) {
    const curve_guard guard(curve_lock);
    if (curve < 0 || curve >= NB_CURVES) return;
    curve_preset p{{{0, 255}, {0, 0}, {0, 0}, {0, 0}, {255, 0}}, 168, 168};
    for (int i = 2; i <= 4; i++) {
        // The middle points sit on the straight line: x is 85, 127 and 170, with y 170, 128 and
        // 85.
        const int x = static_cast<int>(i * 42.5);
        p.pts[i - 1][0] = x;
        p.pts[i - 1][1] = 255 - x;
    }
    curve_ctrl_pt[curve][6][0] = 255;
    curve_ctrl_pt[curve][6][1] = 0;
    // Filled directly rather than through the spline, so it is exactly linear and does not depend
    // on which curve is selected.
    for (int level = 0; level < CURVE_TABLE_SIZE; level++) curve_report[curve][level] = 255 - level;
    load_preset(curve, p);
}

void build_square_curve(int curve) {
    const curve_guard guard(curve_lock);
    if (curve < 0 || curve >= NB_CURVES) return;
    load_preset(curve, {{{0, 255}, {27, 166}, {55, 102}, {118, 42}, {255, 0}}, 176, 176});
}

void build_preheat_curve(int curve) {
    const curve_guard guard(curve_lock);
    if (curve < 0 || curve >= NB_CURVES) return;
    // The first y of 227 means that, once the table is written, level 0 still gives an output of
    // 28 (255 - 227).
    load_preset(curve, {{{0, 227}, {40, 169}, {102, 92}, {187, 20}, {255, 0}}, 176, 178});
}

void build_fluo_curve(int curve) {
    const curve_guard guard(curve_lock);
    if (curve < 0 || curve >= NB_CURVES) return;
    load_preset(curve, {{{0, 255}, {12, 210}, {45, 152}, {157, 77}, {255, 0}}, 176, 176});
}

// ---------------------------------------------------------------------------------------------
// Show-part resets

void reset_freeze_tables() {
    for (int c = 0; c < NB_CHANNEL_ROWS; c++) {
        freeze_array[c] = 0;
        freeze_state[c] = 0;
    }
}

void reset_patch_circuits_tables() {
    for (int d = 0; d < NB_CHANNEL_ROWS; d++) Patch[d] = d;
}

void reset_patch_dimmer_types_tables() {
    for (int d = 0; d < NB_CHANNEL_ROWS; d++) dimmer_type[d] = 0;
}

// All-zero tables would send every dimmer at full whatever its level: a new show starts linear.
void reset_patch_curves_tables() {
    const curve_guard guard(curve_lock);
    for (int d = 0; d < NB_CHANNEL_ROWS; d++) curves[d] = 0;
    const int32_t keep_selected = curve_selected;
    for (int c = 0; c < NB_CURVES; c++) build_default_curve(c);
    curve_selected = keep_selected;
    // The loop leaves the working setting and the shared nodes on the last curve built, so they
    // are loaded again for the selected one.
    load_curve_in_temp_curve();
    set_working_curviness(index_curve_spline_level);
    curve_set_nodes_from_points(curve_selected);
}
