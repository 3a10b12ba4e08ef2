// The symbol library's painters by type, and the neutral drawing of one type (symbol list panel
// and legend). Main thread.
#include "windows/plan/symbol_painters.h"
#include "core/tables/plan.h"

namespace {
// Several types share one painter; the order is the library's, type 0 to 66.
constexpr symbol_painter painter_by_type[max_symbol_type + 1] = {
    plot_draw_symbol_pc,
    plot_draw_symbol_pc,
    plot_draw_symbol_pc, // 0..2 PC
    plot_draw_symbol_fresnel,
    plot_draw_symbol_fresnel,
    plot_draw_symbol_fresnel, // 3..5 Fresnel
    plot_draw_symbol_decoupe_etc_1,
    plot_draw_symbol_decoupe_etc_2,
    plot_draw_symbol_decoupe_etc_3, // 6..8
    plot_draw_symbol_decoupe_1,
    plot_draw_symbol_decoupe_2,
    plot_draw_symbol_decoupe_3, // 9..11
    plot_draw_symbol_decoupe_1,
    plot_draw_symbol_decoupe_2,
    plot_draw_symbol_decoupe_3, // 12..14
    plot_draw_symbol_Par_1,
    plot_draw_symbol_Par_2,
    plot_draw_symbol_Par_3,
    plot_draw_symbol_Par_4, // 15..18 Par64
    plot_draw_symbol_Par_1,
    plot_draw_symbol_Par_2,
    plot_draw_symbol_Par_3, // 19..21 Par56
    plot_draw_symbol_Par_4,
    plot_draw_symbol_Par_3,
    plot_draw_symbol_Par_1, // 22..24 Par36, 20, 16
    plot_draw_symbol_Horiziode_assym,
    plot_draw_symbol_Horiziode_sym,
    plot_draw_symbol_Horiziode_sym, // 25..27
    plot_draw_symbol_BT,
    plot_draw_symbol_BT,
    plot_draw_symbol_T8,
    plot_draw_symbol_Blinder, // 28..31
    plot_draw_symbol_Svoboda,
    plot_draw_symbol_ACL,
    plot_draw_symbol_fluo_little,
    plot_draw_symbol_fluo_big, // 32..35
    plot_draw_symbol_FollowSpot1,
    plot_draw_symbol_FollowSpot2,
    plot_draw_symbol_VP1,
    plot_draw_symbol_VP2, // 36..39
    plot_draw_symbol_slideprojector,
    plot_draw_symbol_retroprojector,
    plot_draw_symbol_barndoors, // 40..42
    plot_draw_symbol_top_hat,
    plot_draw_symbol_color_extender,
    plot_draw_symbol_colorchanger, // 43..45
    plot_draw_symbol_jalousie,
    plot_draw_symbol_iris,
    plot_draw_symbol_goboholder,
    plot_draw_symbol_shutter, // 46..49
    plot_draw_symbol_motorized_mirror,
    plot_draw_symbol_smokemachine,
    plot_draw_symbol_fogmachine, // 50..52
    plot_draw_symbol_dimmerline,
    plot_draw_symbol_direct,
    plot_draw_symbol_serviceligth, // 53..55
    plot_draw_symbol_platine_de_sol,
    plot_draw_symbol_littlestand,
    plot_draw_symbol_bigstand, // 56..58
    plot_draw_symbol_barre_de_couplage,
    plot_draw_symbol_echelle, // 59, 60
    plot_draw_symbol_pont50_1m,
    plot_draw_symbol_pont50_3m,
    plot_draw_symbol_pont50_jonction, // 61..63
    plot_draw_symbol_pont30_1m,
    plot_draw_symbol_pont30_3m,
    plot_draw_symbol_pont30_jonction, // 64..66
};
} // namespace

// Finds the painter for a type, testing both ends of the range before the table is indexed. Type 0
// gives plot_draw_symbol_pc, while -1 or max_symbol_type + 1 gives nullptr, so a caller must test
// the result before calling it. The table is sized by max_symbol_type + 1: a painter too many
// stops the build, while a missing one leaves a null entry at the end, which then behaves like an
// unknown type.
symbol_painter painter_of_symbol_type(int type) {
    return type >= 0 && type <= max_symbol_type ? painter_by_type[type] : nullptr;
}

// Draws at the type's own size_symbol, with zero for the painter's last three arguments. The
// legend spaces its rows with that same size, so a different scale here would put symbols and row
// heights out of step. The result is 0 even when nothing was drawn.
int plot_print_neutral_symbol(int type, int x, int y) {
    // The painter lookup is also the bounds check for size_symbol: the array is read only once a
    // painter was found, so a type out of range draws nothing.
    if (const symbol_painter paint = painter_of_symbol_type(type)) paint(x, y, size_symbol[type], 0.0f, 0, 0);
    return 0;
}
