// PDF sections of the memories, the channel views and the patch.
// Runs in the export's thread, holding the tables' lock (storage/pdf/printers.h).
#include <cstdarg>
#include <cstring>
#include <string_view>

#include "channels/channel_views.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "core/tables/effects.h"
#include "storage/pdf/printers.h"

namespace {
constexpr float LIST_X = 100, TITLE_X = 50;

long long curve_number(int dimmer) { return static_cast<long long>(curves[dimmer]) + 1; } // shown 1..16
} // namespace

// Appends one entry to the document's header_export and writes the line when it is full. Between
// calls on_line_ stays from 0 to per_line_ - 1. Since the text lives in the document, no other
// text may be put in header_export while a line is open.
void pdf_spaced_list::add(const char* format, ...) {
    // The first entry of a line moves down and drops whatever text the buffer still held, such as
    // a title.
    if (on_line_ == 0) {
        d_.advance();
        d_.header_export.clear();
    }
    va_list args;
    // A va_list needs its va_end before the function returns, so the text is appended first and
    // the full line written afterwards.
    va_start(args, format);
    d_.header_export += pdf_vformat(format, args);
    va_end(args);
    if (++on_line_ == per_line_) write();
}

void pdf_spaced_list::write() {
    d_.write_header(LIST_X);
    d_.next_line();
    d_.header_export.clear();
    on_line_ = 0;
}

// Writes without testing for pending entries: a partial line goes out, and after an exactly full
// one the text is empty.
void pdf_spaced_list::finish() { write(); }

void print_pdf_memories(pdf_document& d) {
    // Placed at a fixed height above the first line, not at the current line as in most other
    // sections.
    d.band(0, d.debut_lignes - 70);
    for (int m = 0; m < NB_MEMORIES; m++) {
        if (!MemoiresExistantes[m]) continue;
        d.header_export = pdf_format("Mem %s", memory_number(m).text);
        if (MemoiresExclues[m]) d.header_export += " >>>>> [ MEMORY IS EXCLUDED from CueList ]";
        d.draw_title(TITLE_X, d.line_y(), d.header_export);
        // The description and the annotation share one line, separated by a space; either may be
        // empty.
        const std::string_view text = pdf_field(descriptif_memoires[m], MEMORY_TEXT_SIZE);
        const std::string_view note = pdf_field(annotation_memoires[m], MEMORY_TEXT_SIZE);
        d.info_line(LIST_X, "%.*s %.*s", static_cast<int>(text.size()), text.data(),
                    static_cast<int>(note.size()), note.data());
        d.advance(2);
        const float* t = Times_Memoires[m];
        // The stored order is memory delay, memory in, stage delay, stage out; the line prints the
        // stage pair first.
        d.info_line(LIST_X, "Stage: d:%.1f  OUT: %.1f  | Memory: d:%.1f  IN: %.1f", t[2], t[3], t[0], t[1]);
        d.advance();
        if (Links_Memoires[m]) {
            d.info_line(LIST_X, "Link to next Mem ");
            // Drawn before the advance, so that the arrow's height is taken from the link's own
            // line.
            d.draw_fleche_link(70, d.line_y() + 10);
            d.advance();
        }
        const int b = Banger_Memoire[m];
        if (b != 0) {
            // Banger numbers start at 1, and 0 means none. A number beyond the table is still
            // printed, but without reading a name.
            const bool named = b >= 1 && b <= NB_BANGERS_FOR_MEMORIES;
            const std::string_view name =
                named ? pdf_field(bangers_name[b - 1], BANGER_NAME_SIZE) : std::string_view{};
            d.info_line(LIST_X, "Banger %d     - %.*s", b, static_cast<int>(name.size()), name.data());
            d.advance();
        }
        pdf_spaced_list levels(d, 11);
        for (int c = 1; c <= LAST_CHANNEL; c++)
            if (Memoires[m][c] > 0) levels.add("%d=%d   ", c, pdf_percent(Memoires[m][c]));
        levels.finish();
    }
    d.section_end();
}

void print_pdf_channel_views(pdf_document& d, bool after_memories) {
    // After the memories the band follows on at the current line; otherwise the views open the
    // listing and take the fixed height at the top.
    if (after_memories) {
        d.verification_fin_de_page();
        d.band(1, d.line_y());
    } else {
        d.band(1, d.debut_lignes - 70);
    }
    for (int v = 0; v < NB_CHANNEL_VIEWS; v++) {
        const int count = channel_number_in_View[v];
        if (count <= 0) continue;
        d.advance(2);
        d.verification_fin_de_page();
        const std::string_view name = pdf_field(channel_view_Name[v], CHANNEL_VIEW_NAME_SIZE);
        d.header_export = pdf_format("Channel View %d [%d]: %.*s", v + 1, count,
                                     static_cast<int>(name.size()), name.data());
        d.draw_title(TITLE_X, d.line_y(), d.header_export);
        d.next_line();
        pdf_spaced_list channels(d, 19);
        for (int c = 1; c <= LAST_CHANNEL; c++)
            if (check_presence_of_A_channel_in_A_view(v, c)) channels.add(c < 100 ? "%d  -  " : "%d - ", c);
        channels.finish();
    }
    d.section_end();
}

void print_pdf_patch_per_channels(pdf_document& d) {
    d.band(3, d.line_y());
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        d.header_export = pdf_format("Channel %d -> Dim.", c);
        int fed = 0;
        for (int dim = 1; dim <= LAST_CHANNEL; dim++) {
            // The patch is stored by dimmer, so each channel scans all dimmers to find those it
            // feeds.
            if (Patch[dim] != c) continue;
            d.append(" %d [%lld] -", dim, curve_number(dim));
            // Breaks the line after eight dimmers and empties the buffer, so the heading is not
            // repeated: with ten dimmers, eight follow the heading and two stand on a line of
            // their own.
            if (++fed % 8 == 0) {
                d.write_header(LIST_X);
                d.header_export.clear();
                d.next_line();
            }
        }
        // A channel without dimmers prints nothing; its prepared heading is overwritten in the
        // next round.
        if (fed == 0) continue;
        d.write_header(LIST_X);
        d.next_line();
    }
    d.section_end();
}

void print_pdf_patch_per_dimmers(pdf_document& d) {
    d.band(4, d.line_y());
    // One list for the whole section, so lines break after five dimmers whatever their channels.
    // Every dimmer is listed, patched or not.
    pdf_spaced_list dimmers(d, 5);
    for (int dim = 1; dim <= LAST_CHANNEL; dim++)
        dimmers.add("Dim.%d=Ch.%d [%lld]    ", dim, Patch[dim], curve_number(dim));
    dimmers.finish();
    d.section_end();
}
