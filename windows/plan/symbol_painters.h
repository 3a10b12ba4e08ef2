/*
 * Draws plan symbols through one common function signature, so a caller can turn a numeric type
 * into a painter pointer and call it without knowing the shape. Position, size and angle place the
 * drawing, while slot and layer only serve to find out whether it is selected. The painters keep
 * no state between calls: they read the current paint colours and the selection each time, so both
 * must be set before the call. Callers have to check the looked-up pointer for nullptr first.
 */
#pragma once
// The symbol painters and the symbol library's type-to-painter table. A painter draws one symbol
// centred at the screen point (x, y), at size pixels per symbol unit, turned by angle x 6.5
// radians, and in the selection colour while symbol_is_selected[layer][slot] is set; it returns
// 0. Main thread only, through platform/gfx.
using symbol_painter = int (*)(int x, int y, float size, float angle, int slot, int layer);

// Shares its body code with the fog machine, which uses half the depth and adds a small box, so a
// change to one shape reaches the other.
int plot_draw_symbol_pc(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_fresnel(int x, int y, float size, float angle, int slot, int layer);
// The three variants draw the same spot; the second adds a triangle and the third a square inside
// the body. The next three painters repeat this pattern on a body with a lamp box.
int plot_draw_symbol_decoupe_etc_1(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_decoupe_etc_2(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_decoupe_etc_3(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_decoupe_1(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_decoupe_2(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_decoupe_3(int x, int y, float size, float angle, int slot, int layer);
// Variants 1 to 3 share one body and differ in lens radius, 16, 12 and none, and in when the
// triangle is outlined. The fourth is a solid shape of its own.
int plot_draw_symbol_Par_1(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_Par_2(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_Par_3(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_Par_4(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_Horiziode_assym(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_Horiziode_sym(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_BT(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_T8(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_Blinder(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_Svoboda(int x, int y, float size, float angle, int slot, int layer);
// Draws a row of four Par_4 symbols with the same slot and layer, so changes to that painter show
// here too.
int plot_draw_symbol_ACL(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_fluo_little(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_fluo_big(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_FollowSpot1(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_FollowSpot2(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_VP1(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_VP2(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_slideprojector(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_retroprojector(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_barndoors(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_top_hat(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_color_extender(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_colorchanger(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_jalousie(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_iris(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_goboholder(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_shutter(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_motorized_mirror(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_smokemachine(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_fogmachine(int x, int y, float size, float angle, int slot, int layer);
// The X of this plug stays upright at any angle, but its size follows the symbol.
int plot_draw_symbol_dimmerline(int x, int y, float size, float angle, int slot, int layer);
// The letter is placed by a fixed pixel offset, here and in the next painter, and neither turns
// nor scales with the disc.
int plot_draw_symbol_direct(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_serviceligth(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_platine_de_sol(int x, int y, float size, float angle, int slot, int layer);
// Both stands rise toward -v from the position, which lies where post and legs meet, not at the
// middle of the drawing.
int plot_draw_symbol_littlestand(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_bigstand(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_barre_de_couplage(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_echelle(int x, int y, float size, float angle, int slot, int layer);
// The truss painters come in two widths drawn by the same three helpers, so a change to a helper
// alters both widths.
int plot_draw_symbol_pont50_1m(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_pont50_3m(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_pont50_jonction(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_pont30_1m(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_pont30_3m(int x, int y, float size, float angle, int slot, int layer);
int plot_draw_symbol_pont30_jonction(int x, int y, float size, float angle, int slot, int layer);

// The painter of a library type 0..66; nullptr for any other value (empty entries, 999).
symbol_painter painter_of_symbol_type(int type);
// One type on its own for the symbol list and the legend: at its library size (not scaled by
// global_symbol_size), unturned, read as slot 0 of layer 0 (never selected). Returns 0; draws
// nothing for a type without a painter.
int plot_print_neutral_symbol(int type, int x, int y);
