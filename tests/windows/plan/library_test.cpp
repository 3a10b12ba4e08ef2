// The symbol library's painters by type, and the neutral drawing's refusals.
#include <gtest/gtest.h>

#include "windows/plan/symbol_painters.h"
#include "core/tables/plan.h"
#include "platform/gfx/gfx.h"

namespace {
// Looks painters up by type number and compares the function pointers. Types may share a painter,
// as 0 and 2 do, and a type without one, a negative one or an empty slot gives null, which a
// caller has to test before calling.
TEST(PlanLibrary, TypesShareTheirPainters) {
    const struct {
        int type;
        symbol_painter painter;
    } cases[] = {
        {0, plot_draw_symbol_pc},           {2, plot_draw_symbol_pc},           {5, plot_draw_symbol_fresnel},
        {6, plot_draw_symbol_decoupe_etc_1}, {12, plot_draw_symbol_decoupe_1}, {14, plot_draw_symbol_decoupe_3},
        {22, plot_draw_symbol_Par_4},       {23, plot_draw_symbol_Par_3},       {24, plot_draw_symbol_Par_1},
        {25, plot_draw_symbol_Horiziode_assym}, {27, plot_draw_symbol_Horiziode_sym}, {33, plot_draw_symbol_ACL},
        {41, plot_draw_symbol_retroprojector}, {46, plot_draw_symbol_jalousie}, {55, plot_draw_symbol_serviceligth},
        {60, plot_draw_symbol_echelle},     {66, plot_draw_symbol_pont30_jonction},
        {67, nullptr}, {126, nullptr}, {PLOT_EMPTY_SLOT, nullptr}, {-1, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(painter_of_symbol_type(c.type), c.painter) << c.type;
}

TEST(PlanLibrary, TheNeutralDrawingOfNoTypeDrawsNothing) {
    gfx::use_recorder();
    // 1 << 30 stands for a corrupt type far beyond any table. The recorder is not cleared between
    // types, so a single stray command would also fail the types after it.
    for (int type : {67, PLOT_EMPTY_SLOT, -1, 1 << 30}) {
        EXPECT_EQ(plot_print_neutral_symbol(type, 10, 10), 0) << type;
        EXPECT_TRUE(gfx::recorded().cmds.empty()) << type;
    }
}
} // namespace
