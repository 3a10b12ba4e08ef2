// Mover, draw, wave and echo operations whose engines and windows are not built yet:
// they do nothing and return the neutral value.
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/mover.h"
#include "motion/wave.h"


int32_t node_dist(NODE, NODE) { return 0; }
NODE dummy_node(NODE node, NODE) { return node; }
void calc_tangents() {}
void get_control_points(NODE, NODE, int[8]) {}
void get_control_points_backward(NODE, NODE, int[8]) {}
void draw_spline(NODE, NODE) {}
void draw_splines(int) {}
void ShowSpline(int) {}
void Prepare_Cross_Spline(int) {}

void prepare_move_values(int) {}
void Move_do_crossfade(int) {}

int mover_box(int, int) { return 0; }
int param_editor(int, int) { return 0; }
void Print_Points(int) {}

int Draw_Window(int, int) { return 0; }
int do_logical_Draw_Window(int, int) { return 0; }

int fenetre_wave_menus(int, int) { return 0; }
int do_logical_fenetre_wave_menus(int, int) { return 0; }

int echo_window(int, int) { return 0; }
int do_logical_echo_window(int, int) { return 0; }
