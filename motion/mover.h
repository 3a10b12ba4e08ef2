#pragma once
// Mover banks, their spline path, the crossfade between steps and the output, the mover window.
// Bank arguments are bank numbers 1..30; the operations do nothing outside that range.
#include "motion/tables.h"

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
void Clear_the_Move(int bank);     // one default step: X, Y, fine X, fine Y 127, time 1000 ticks
int convert_bytes_to_int(int high, int low); // 16-bit axis value, each byte's low 8 bits

// Spline path (fixed-point values 16.16).
int32_t node_dist(NODE a, NODE b);
NODE dummy_node(NODE node, NODE prev);
void calc_tangents();
void get_control_points(NODE a, NODE b, int points[8]);
void get_control_points_backward(NODE a, NODE b, int points[8]);
void draw_spline(NODE a, NODE b);
void draw_splines(int bank);
void ShowSpline(int bank);
void Prepare_Cross_Spline(int bank);

// Crossfade and output (engine tick).
void prepare_move_values(int bank);
void Move_do_crossfade(int bank);
void ventilation_niveaux_mover();
void inversion_of_axes();
void reset_mover_buffer();         // every entry of buffer_moving_head to 0

// Mover window 924: painter that also handles the window's clicks.
int mover_box(int x, int y);
int param_editor(int x, int y);
void Print_Points(int bank);
