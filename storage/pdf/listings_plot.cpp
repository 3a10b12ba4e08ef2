// PDF section of the patched channels with what the plan and the channel macros know of them.
// Runs in the export's thread, holding the tables' lock (storage/pdf/printers.h).
#include <algorithm>
#include <string>
#include <string_view>

#include "core/tables/channels.h"
#include "core/names.h"
#include "core/patch.h"
#include "core/tables/plan.h"
#include "storage/pdf/printers.h"

namespace {
constexpr int FLAG_CHANNELS = 2;

// Indexed by the stored trigger code. The empty entry 0 keeps the others at their numbers and is
// not printed, since print_ch_macro skips code 0.
constexpr const char* trigger_texts[] = {"", ">=", ">", "==", "!=", "<=", "<", "Follow", "Follow Inv."};
// The position is the stored action code, so new actions belong at the end: inserting one earlier
// would relabel the codes after it.
constexpr const char* action_texts[] = {"-",
                                        "Bang Banger",
                                        "Load Audio",
                                        "Play A.Pl",
                                        "Stop A.Pl",
                                        "Seek A.Pl",
                                        "Loop ON A.Pl",
                                        "Loop OFF A.Pl",
                                        "Volume A.Pl",
                                        "Pan A.Pl",
                                        "Pitch A.Pl",
                                        "Midi Ch15 CC",
                                        "Midi Ch15 KOn",
                                        "Midi Ch15 KOff",
                                        "Fader Level",
                                        "FaderLFOSpeed",
                                        "Ch>Fader Num",
                                        "Ch>Stage %"};
// The leading space separates several gels of one symbol, which are joined without any other
// separator.
constexpr const char* gel_brands[] = {" Lee %d", " Rosco %d", " GamC. %d", " Apollo %d"};

// The array is taken by reference so that its length N is deduced and the check follows the table
// when it grows. A code that is negative or past the end gives "-": trigger 8 is "Follow Inv.",
// while 9 is a dash.
template <size_t N> const char* label(const char* const (&texts)[N], int i) {
    return i >= 0 && i < static_cast<int>(N) ? texts[i] : "-";
}
} // namespace

void print_ch_from_plot(pdf_document& d, int channel) {
    for (int l = 0; l < NB_PLOT_LAYERS; l++) {
        // Slots are used from 1, so the highest index is PLOT_SLOTS - 1. The clamp keeps a stored
        // count beyond the table from reading past it, and a negative one gives an empty loop.
        const int count = std::clamp(nbre_symbols_on_plot[l], 0, PLOT_SLOTS - 1);
        for (int s = 1; s <= count; s++) {
            // The search goes on after a match, because one channel may have several symbols, on
            // the same layer or on others.
            if (symbol_channel_is[l][s] != channel) continue;
            std::string gels;
            for (int g = 0; g < PLOT_GELS; g++) {
                const int brand = gelat_family[l][s][g];
                // A gel needs a nonzero number and a known brand. Brand 0 with 201 and brand 1
                // with 119 give " Lee 201 Rosco 119".
                if (gelat[l][s][g] != 0 && brand >= 0 && brand < 4)
                    gels += pdf_format(gel_brands[brand], gelat[l][s][g]);
            }
            const int type = symbol_type[l][s];
            // The type is checked before it is used as an index; an unknown one leaves the name
            // empty, and the gels and notes are still printed.
            const std::string_view name = type >= 0 && type < PLOT_LIBRARY_SIZE
                                              ? pdf_field(symbol_nickname[type], PLOT_TEXT_SIZE)
                                              : std::string_view{};
            d.write_line(100,
                         pdf_format("%.*s %s \n", static_cast<int>(name.size()), name.data(), gels.c_str()));
            d.verification_fin_de_page();
            for (int n = 0; n < PLOT_NOTE_LINES; n++) {
                const std::string_view note = pdf_field(symbol_note[l][s][n], PLOT_TEXT_SIZE);
                if (note.empty()) continue;
                // Notes are indented under their symbol, and keep their own line number, so an
                // empty first note leaves "Note 2" as the first shown.
                d.write_line(130,
                             pdf_format("Note %d:  %.*s", n + 1, static_cast<int>(note.size()), note.data()));
                d.verification_fin_de_page();
            }
            d.header_export.clear();
        }
    }
}

void print_ch_macro(pdf_document& d, int channel) {
    for (int m = 0; m < nbre_macros_per_channel; m++) {
        // Code 0 means no macro in this place. A macro that is set but switched off is still
        // listed, with "Off". Trigger 1 with value 128, action 1 with value 4, switched on, prints
        // "Macro 1: >= / 128 / Bang Banger / 4 / ON".
        const int trigger = channel_macro_reaction[channel][m];
        if (trigger != 0)
            d.write_line(100, pdf_format("Macro %d: %s / %d / %s / %d / %s\n", m + 1,
                                         label(trigger_texts, trigger), channel_macro_val[channel][m][0],
                                         label(action_texts, channel_macro_action[channel][m]),
                                         channel_macro_val[channel][m][1],
                                         macro_channel_on[channel][m] ? "ON" : "Off"));
        d.verification_fin_de_page();
    }
}

void print_pdf_channels(pdf_document& d) {
    d.band(FLAG_CHANNELS, d.line_y());
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        // Only patched channels are listed, so symbols and macros of an unpatched channel do not
        // appear.
        if (!check_channel_is_patched(c)) continue;
        const std::string_view text = pdf_field(descriptif_projecteurs[c], FIXTURE_TEXT_SIZE);
        d.write_line(100, pdf_format("Ch.%d : %.*s\n", c, static_cast<int>(text.size()), text.data()));
        d.verification_fin_de_page();
        // The symbols come before the macros, both under the channel's heading. The blank line
        // after each is made here, and therefore also appears when a helper printed nothing.
        print_ch_from_plot(d, c);
        d.next_line();
        print_ch_macro(d, c);
        d.next_line();
    }
    d.section_end();
}
