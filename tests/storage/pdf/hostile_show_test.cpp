// A show whose counts, kinds and labels lie outside their tables prints every section without
// reading past a table (run under AddressSanitizer by ./test).
#include "tests/storage/pdf/pdf_fixture.h"

#include <climits>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "core/tables/plan.h"
#include "core/tables/remote.h"
#include "storage/pdf/sections.h"

namespace {
// Takes one-dimensional tables only, and the value must have exactly the element type, because T
// is deduced from both arguments. The length comes from the table, so it cannot write past the
// end.
template <class T, size_t N> void fill(T (&table)[N], T v) {
    for (T& x : table) x = v;
}

TEST_F(PdfShow, OutOfRangeValuesPrintWithoutLeavingTheirTables) {
    for (int f = 0; f < PDF_SHOWN_FLAGS; f++) specify_who_to_save_PDF[f] = true;
    // The two extremes show up arithmetic that leaves the range of int, -1 stands just before a
    // table and 999 is a moderate number beyond the short ones. The values stay in the tables from
    // one round to the next until overwritten.
    for (int v : {INT_MIN, -1, 999, INT_MAX}) {
        Banger_Memoire[0] = v;
        fill(nbre_symbols_on_plot, v);
        symbol_type[0][1] = v;
        // Kept at an ordinary channel number, next to a symbol type and a count that are out of
        // range.
        symbol_channel_is[0][1] = 1;
        gelat_family[0][1][0] = v;
        gelat[0][1][0] = 1;
        Patch[1] = 1;
        curves[1] = v;
        channel_macro_reaction[1][0] = v;
        channel_macro_action[1][0] = v;
        bangers_type[0][0] = v;
        bangers_action[0][0] = v;
        // The cast keeps the low byte, so the dock type goes through 0, 255, 231 and 255 in the
        // four rounds.
        DockTypeIs[0][0] = static_cast<unsigned char>(v);
        ChaserAffectedToDck[0][0] = v;
        LevelStopPos[0] = v;
        FaderCurves[0] = v;
        TrackContains[0][0][1] = v;
        TrackTypeIs[0][1] = v;
        view_chaser_affected_to_fader[0][0] = v;
        grider_nb_col = grider_nb_row = v;
        // A nonzero level is needed to have a step of the first grid drawn at all, with the
        // impossible column and row counts set just above.
        grid_levels[0][0][0] = 7;
        grid_count[0][0] = v;
        draw_preset_parameters[0][0] = draw_preset_parameters[0][1] = v;
        draw_mode[0] = draw_brush_type[0] = v;
        arduino_max_digital = arduino_max_analog = v;
        arduino_digital_type[2] = v;
        arduino_analog_function_input[0] = v;
        arduino_analog_attribution_input[0] = v;
        miditable[0][615] = v;
        // Channel 0 counts as assigned, so control 615 is printed and its type v really gets
        // looked up.
        miditable[1][615] = 0;
        fill(Remoxa_nbre_de_sliders, v);
        fill(Remoxa_nbre_de_boutons, v);
        ratio_Remoxa_slider[0][1] = v;
        Remoxa_affectation_bouton_type_is[0][1] = v;
        Remoxa_affectation_bouton_action_is[0][1] = v;
        Remoxa_preset_orientation[0] = v;
        rec = pdf_recorder{};
        print();
        EXPECT_GT(rec.pages, 1) << v;
        // The title of the remote section proves that printing got that far and did not stop at an
        // earlier bad value.
        EXPECT_NE(rec.find_text("Stylopad-Remoxa Interface Builder"), nullptr) << v;
    }
    // The show reset keeps track levels and brushes: put back the two it would leave out of range.
    TrackContains[0][0][1] = 0;
    draw_brush_type[0] = 0;
}
} // namespace
