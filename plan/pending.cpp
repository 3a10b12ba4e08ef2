// Stage plan operations whose engine, painters and windows are not built yet:
// they do nothing and return the neutral value.
#include "plan/plan.h"
#include "plan/symbol_painters.h"

int affect_preset_xy_to_symbols(int) { return 0; }
int record_preset_xy_from_symbol(int) { return 0; }

void set_plot_background_to_default() {}
void scan_planfolder() {}
void load_plan_of_theatre(const char*, bool) {}
void do_plot_screen_capture(const char*) {}

int Plot_window(int, int) { return 0; }
int do_logical_Plot_window(int, int) { return 0; }
void right_click_on_plot() {}

// The symbol painters, drawn by the plan window.
int plot_draw_symbol_pc(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_fresnel(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_decoupe_etc_1(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_decoupe_etc_2(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_decoupe_etc_3(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_decoupe_1(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_decoupe_2(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_decoupe_3(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_Par_1(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_Par_2(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_Par_3(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_Par_4(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_Horiziode_assym(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_Horiziode_sym(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_BT(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_T8(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_Blinder(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_Svoboda(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_ACL(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_fluo_little(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_fluo_big(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_FollowSpot1(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_FollowSpot2(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_VP1(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_VP2(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_slideprojector(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_retroprojector(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_barndoors(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_top_hat(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_color_extender(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_colorchanger(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_jalousie(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_iris(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_goboholder(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_shutter(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_motorized_mirror(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_smokemachine(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_fogmachine(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_dimmerline(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_direct(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_serviceligth(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_platine_de_sol(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_littlestand(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_bigstand(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_barre_de_couplage(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_echelle(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_pont50_1m(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_pont50_3m(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_pont50_jonction(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_pont30_1m(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_pont30_3m(int, int, float, float, int, int) { return 0; }
int plot_draw_symbol_pont30_jonction(int, int, float, float, int, int) { return 0; }
