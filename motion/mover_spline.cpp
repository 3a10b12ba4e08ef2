// The mover's curved path: one node per step with a tangent, two extra nodes that close the
// bank's loop, Bezier handles along the tangents at the bank's curviness, all in 16.16 fixed
// point, in pad units (0..255 on each axis, the values the output takes), so that where the
// window stands changes nothing on stage. The preview (lay_spline_path, drawn by the mover
// window) runs in the main thread; Prepare_Cross_Spline runs where its move starts.
#include <algorithm>
#include <cmath>

#include "motion/mover.h"
#include "platform/fixmath/fixmath.h"

namespace {
// Pad values from a show or the remote are held to the pad so that the fixed-point squares
// cannot overflow.
int pad(int v) { return std::clamp(v, 0, 255); }

// Moves a node to the pad place of a step, keeping its tangent.
void place(NODE& n, int bank, int step) {
    n.x = pad(dock_move_xy[bank][step][0]);
    n.y = pad(dock_move_xy[bank][step][1]);
}

bool same_place(NODE a, NODE b) { return a.x == b.x && a.y == b.y; }

// Sample count of one drawn curve: finer for longer handles, as the curve drawing does.
// NaN or a value beyond 0..1 from a show file counts as the nearest sound curviness.
float held_ratio(float r) { return r >= 0.0f ? std::min(r, 1.0f) : 0.0f; }

int samples_of(const int p[8]) {
    double length = 0;
    for (int i = 0; i < 3; i++) length += std::hypot(p[2 * i + 2] - p[2 * i], p[2 * i + 3] - p[2 * i + 1]);
    return std::clamp(static_cast<int>(std::sqrt(length) * 2), 4, SPLINE_CURVE_POINTS);
}
} // namespace

// The nearest slider level, so that a level set on the slider comes back as itself.
int spline_level_of(float ratio) { return static_cast<int>(std::lround(held_ratio(ratio) * 127.0f)); }

int32_t node_dist(NODE a, NODE b) {
    // Scaled down by 64 so that the squares stay inside the fixed-point range.
    const fixed16 dx = fx_itofix(a.x - b.x) / 64;
    const fixed16 dy = fx_itofix(a.y - b.y) / 64;
    return fx_fixsqrt(fx_fixmul(dx, dx) + fx_fixmul(dy, dy)) * 64;
}

NODE dummy_node(NODE node, NODE prev) {
    NODE n;
    n.x = node.x - (prev.x - node.x) / 8;
    n.y = node.y - (prev.y - node.y) / 8;
    n.tangent = 0;
    return n;
}

void calc_tangents() {
    const int n = std::clamp(node_count, 0, NB_SPLINE_NODES - 2);
    nodes[0] = dummy_node(nodes[n + 1], nodes[n]);
    nodes[n + 1] = dummy_node(nodes[n], nodes[0]);
    node_count = n + 1;
    // Node n keeps its last tangent: repeated every frame, both extra nodes settle on it and
    // node 1's tangent points from the last step to step 2, closing the loop.
    for (int i = 1; i <= n - 1; i++)
        nodes[i].tangent = fx_fixatan2(fx_itofix(nodes[i + 1].y - nodes[i - 1].y),
                                       fx_itofix(nodes[i + 1].x - nodes[i - 1].x));
}

namespace {
void control_points(NODE a, NODE b, int sign, int points[8]) {
    const fixed16 d = fx_fixmul(node_dist(a, b), curviness);
    points[0] = a.x;
    points[1] = a.y;
    points[2] = a.x + sign * fx_fixtoi(fx_fixmul(fx_fixcos(a.tangent), d));
    points[3] = a.y + sign * fx_fixtoi(fx_fixmul(fx_fixsin(a.tangent), d));
    points[4] = b.x - sign * fx_fixtoi(fx_fixmul(fx_fixcos(b.tangent), d));
    points[5] = b.y - sign * fx_fixtoi(fx_fixmul(fx_fixsin(b.tangent), d));
    points[6] = b.x;
    points[7] = b.y;
}
} // namespace

void get_control_points(NODE a, NODE b, int points[8]) { control_points(a, b, 1, points); }

// A backward move leaves against the tangents: both handles reversed.
void get_control_points_backward(NODE a, NODE b, int points[8]) { control_points(a, b, -1, points); }

int spline_curve(NODE a, NODE b, int xs[SPLINE_CURVE_POINTS], int ys[SPLINE_CURVE_POINTS]) {
    int p[8];
    get_control_points(a, b, p);
    const int n = samples_of(p);
    fx_calc_spline(p, n, xs, ys);
    return n;
}

int lay_spline_path(int bank) {
    if (!is_mover_bank(bank)) return 0;
    const int count = mover_step_count(bank);
    curviness = fx_ftofix(held_ratio(spline_ratio[bank]));
    // While a forward move heads for a goto bank, the path of that move is in the nodes.
    const int from = std::clamp(actual_step_node, 0, NB_MOVER_STEPS - 1);
    if (mover_goto_bank(bank, from) != 0 && !index_move_back) {
        node_count = count;
        calc_tangents();
        return 0;
    }
    for (int i = 1; i <= count; i++) place(nodes[i], bank, i);
    // Laid again until the extra nodes stay (each round moves them by less than a ninth of what
    // is left: a few rounds): one call lays what the next would, so a frame painted again is the same.
    const int last = std::clamp(count, 0, NB_SPLINE_NODES - 2) + 1;
    for (int round = 0; round < 16; round++) {
        const NODE first_was = nodes[0], last_was = nodes[last];
        node_count = count;
        calc_tangents();
        if (same_place(nodes[0], first_was) && same_place(nodes[last], last_was)) break;
    }
    return count;
}

void Prepare_Cross_Spline(int bank) {
    if (!is_mover_bank(bank)) return;
    const int count = mover_step_count(bank);
    const int a = mover_current_step(bank);
    actual_step_node = a;
    nodes[a].x = pad(mover_params[0][0]);
    nodes[a].y = pad(mover_params[1][0]);
    // The move starts from the live position even where the target shares the start's node
    // (a one-step bank, a goto entering at the same step number).
    const NODE from = nodes[a];
    int n = std::clamp(next_step[bank], 0, NB_MOVER_STEPS - 1);
    if (next_step[bank] > count) n = 1;
    place(nodes[n], bank, n);
    const int g = mover_goto_bank(bank, a);
    if (g != 0 && index_move_forward) {
        numero_de_dock_goto_spline = g;
        n = mover_entry_step(g);
        place(nodes[n], g, n);
        for (int i = 1; i < mover_step_count(g); i++)
            if (i != a) place(nodes[i], g, i);
    }
    next_step_node = n;
    int p[8];
    if (index_move_back)
        get_control_points_backward(from, nodes[n], p);
    else
        get_control_points(from, nodes[n], p);
    fx_calc_spline(p, SPLINE_PATH_POINTS, my_spline_path_X, my_spline_path_Y);
    actual_spline_tick = 0;
    // A step time of 0 (or less, from a show) ends the move at once: nothing to walk.
    const int time = dock_time[bank][a];
    spline_tick_fraction =
        time > 0 ? static_cast<float>(SPLINE_PATH_POINTS) / static_cast<float>(time) : 0.0f;
}
