#pragma once
// Mover banks, their spline path, the crossfade between steps and the output, the mover window.
// Bank arguments are bank numbers 1..30; the operations do nothing outside that range.
// The engine tick (timer thread) and the window (main thread) both change these tables: each
// holds mover_mutex around its whole pass (mover_tick, mover_box); the operations below do not
// lock themselves.
#include <mutex>

#include "core/tables/motion.h"

extern std::mutex mover_mutex;

// Bank facts as the engine reads them: counts, current steps and gotos may come from a show
// file, so each is held to what the tables can index.
bool is_mover_bank(int bank);
int mover_step_count(int bank);          // 0..47, 0 outside 1..30
int mover_current_step(int bank);        // 0..47
int mover_goto_bank(int bank, int step); // the goto of a step, 0 when none or not a bank with steps
int mover_entry_step(int bank);          // entry step, 1 when outside the bank's steps
// The current step after one step forward (the last step goes to 1); unchanged outside the
// bank's steps.
int mover_step_after(int bank);

// Bank editing (main thread, confirmation dialog; Move_StepForward/Backward and
// Move_refresh_xy also from the engine tick).
void Move_refresh_xy(int bank);
void Move_StepForward(int bank);
void Move_StepBackward(int bank);
void Move_AddStep(int bank);
void Move_RecStep(int bank);
void Move_DelStep(int bank);
void Move_Autostop(int bank);
void MoveAffectGoto(int bank, int target);
void ClearGotoStep(int bank);
void ClearIntoStep(int bank);
void SetAllParams(int bank);
void TimeShift(int bank);
void Clear_the_Move(int bank);               // one default step: X, Y, fine X, fine Y 127, time 1000 ticks
int convert_bytes_to_int(int high, int low); // 16-bit axis value, each byte's low 8 bits

// Spline path, in pad units 0..255 (fixed-point values 16.16 inside).
int32_t node_dist(NODE a, NODE b);
NODE dummy_node(NODE node, NODE prev);
void calc_tangents();
void get_control_points(NODE a, NODE b, int points[8]);
void get_control_points_backward(NODE a, NODE b, int points[8]);
// The preview of a bank's loop: nodes 1..count placed on the steps and the tangents laid until
// the loop's extra nodes settle (a call again changes nothing); the count of steps to show, 0 when
// there is none or while a forward move heads for a goto bank (its path is in the nodes). The
// loop is the curves from node i to i + 1 for i < count, and from node count + 1 to node 1.
int lay_spline_path(int bank);
// One curve between two nodes as the preview samples it: 4..SPLINE_CURVE_POINTS points, finer
// for longer handles; the count written.
constexpr int SPLINE_CURVE_POINTS = 64;
int spline_curve(NODE a, NODE b, int xs[SPLINE_CURVE_POINTS], int ys[SPLINE_CURVE_POINTS]);
void Prepare_Cross_Spline(int bank);

// Crossfade and output (engine tick; prepare_move_values also from GO and GO BACK).
void prepare_move_values(int bank);
void Move_do_crossfade(int bank);
// One engine tick of the mover: the selected bank's run, the output, then the move clocks.
void mover_tick();
// The move clocks alone, for a tick at rest (no run, the output as the last tick left it).
void mover_tick_at_rest();
// GO and GO BACK of the window on the selected bank (main thread).
void mover_go();
void mover_go_back();
// A pad click in coarse editing or a touch on the remote's tracking zone: the run stops.
void mover_stop_run();
void ventilation_niveaux_mover();
void inversion_of_axes();
void reset_mover_buffer(); // every entry of buffer_moving_head to 0

// The curviness slider's level 0..127 of a bank's curviness 0..1.
int spline_level_of(float ratio);
