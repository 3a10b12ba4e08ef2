#pragma once
// Patch (which channel feeds each dimmer) and the 16 dimmer curves.
// The patch operations run in the timer thread (patch window logic, keys, confirmations), the
// same thread as the merge; write_curve runs in the main thread under index_writing_curve.
#include "core/tables/core.h"

// Patch operations on the selected dimmers (Dimmers_selected, 0..512).
void patch_select_all_dimmers();
void patch_unselect_all_dimmers();
void patch_clear_selected();       // unpatched, curve 0; the plan symbols lose that dimmer
void patch_to_default_selected();  // dimmer d fed by channel d, curve 0
void clear_completely_the_patch(); // everything 0, plan symbol dimmers too
void reconstruct_plot_dimmer_list_from_patch();
bool check_channel_is_patched(int channel);
void reset_check_grada_overide_dimmers();
void check_dimmer_plus_override();
void check_dimmer_minus_override();
// The patch window's grid jumps to the band of dimmer d (1..512); 0 or less changes nothing.

// Curve operations. The nodes, tangents and curviness are shared by the curve editor's painter
// (main thread) and its clicks and the keys (timer thread): every operation below that changes
// them holds one lock, so a table is never built from half-written nodes.
void do_curve_affectation(); // selected dimmers take curve_selected
void load_curve_in_temp_curve();
void dessafect_index_curves();
void build_default_curve(int curve); // linear; also writes the table
void build_square_curve(int curve);
void build_preheat_curve(int curve);
void build_fluo_curve(int curve);
void write_curve(); // rebuilds curve_report[curve_selected] from its nodes
// Editor drags: point 1..5 of the selected curve moved to (x, y) in level coordinates, held in
// 0..255 (points 1 and 5 keep their input level), then the table rebuilt.
void curve_move_point(int point, int x, int y);
// The curviness slider: setting 0..255 for the selected curve, then the table rebuilt.
void curve_set_curviness(int setting);
// The selected curve's nodes and tangents from its points, for the editor to draw. Returns
// a copy of nodes 0..6 taken under the lock.
void curve_nodes_for_view(curve_node out[NB_CURVE_NODES]);

// The output of curve c at level l (255 minus the stored entry, kept in 0..255); a curve
// number outside 0..15 or a level outside 0..255 gives -1.
int curve_output(int c, int level);

// Spline model (fixed point, level coordinates: x input level, y = 255 - output).
curve_node dummy_curve_node(const curve_node& node, const curve_node& prev);
int32_t curve_node_dist(const curve_node& a, const curve_node& b);
void curve_calc_tangents();
void curve_get_control_points(const curve_node& a, const curve_node& b, int points[8]);
// Puts the curve's five points into nodes 1..5, the end node into 6, and runs one tangent pass.
void curve_set_nodes_from_points(int curve);
