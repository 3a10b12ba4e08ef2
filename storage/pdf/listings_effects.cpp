// PDF sections of the bangers and the audio folder.
// Runs in the export's thread, holding the tables' lock (storage/pdf/printers.h).
#include <cstring>
#include <string>
#include <string_view>

#include "core/tables/effects.h"
#include "core/tables/media.h"
#include "storage/pdf/printers.h"

namespace {
constexpr int FLAG_BANGERS = 5, FLAG_AUDIO = 6;
// An upper limit for the listing, applied along with the size of the table, so the smaller of the
// two ends the loop.
constexpr int LAST_LISTED_AUDIO_FILE = 126;
// A float, so that dividing the integer cue positions keeps the fraction: 66150 / 44100 prints as
// 1.5, where an integer division would give 1.
constexpr float FRAMES_A_SECOND = 44100;
} // namespace

void print_pdf_bangers(pdf_document& d) {
    d.band(FLAG_BANGERS, d.line_y());
    for (int b = 1; b <= NB_BANGERS_RUN; b++) {
        // Bangers are numbered from 1 on paper but stored from row 0.
        const int row = b - 1;
        bool any = false;
        // A banger counts as used if at least one event has a nonzero type; otherwise not even its
        // title is printed.
        for (int e = 0; e < NB_BANGER_EVENTS; e++) any = any || bangers_type[row][e] != 0;
        if (!any) continue;
        const std::string_view name = pdf_field(bangers_name[row], BANGER_NAME_SIZE);
        d.draw_title(50, d.line_y(),
                     pdf_format("Banger %d / %.*s", b, static_cast<int>(name.size()), name.data()));
        d.next_line();
        // Read once per banger and handed to the action label of each event.
        const std::string_view alarm = pdf_field(string_alarm[row], BANGER_NAME_SIZE);
        for (int e = 0; e < NB_BANGER_EVENTS; e++) {
            const int family = bangers_type[row][e];
            if (family != 0) {
                // The five columns share this height, and the line moves down only after the last
                // of them. Empty events take no line.
                const float y = d.line_y();
                d.draw_info(100, y,
                            pdf_format("Event %d : %s", e + 1, pdf_banger_family_label(family).c_str()));
                d.draw_info(220, y, pdf_banger_action_label(family, bangers_action[row][e], alarm));
                d.draw_info(320, y, pdf_format("Val 1: %d", bangers_params[row][e][0]));
                d.draw_info(400, y, pdf_format("Val 2: %d", bangers_params[row][e][1]));
                d.draw_info(500, y, pdf_format("delay: %.1f", bangers_delay[row][e]));
                d.advance();
            }
            d.verification_fin_de_page();
        }
    }
    d.section_end();
}

void print_pdf_audio_folder(pdf_document& d) {
    d.band(FLAG_AUDIO, d.line_y());
    const std::string_view folder = pdf_field(audio_folder, AUDIO_FOLDER_NAME_SIZE);
    d.draw_title(50, d.line_y(),
                 pdf_format("Content of /audio/%.*s", static_cast<int>(folder.size()), folder.data()));
    // Entry 0 is skipped, and the number shown is the index in the table, so gaps in the numbering
    // mark empty entries.
    for (int i = 1; i <= LAST_LISTED_AUDIO_FILE && i < AUDIO_FOLDER_ENTRIES; i++) {
        const std::string_view file = pdf_field(list_audio_files[i], AUDIO_NAME_SIZE);
        if (file.empty()) continue;
        // Assigning replaces the text of the previous file; append then extends this line before
        // write_header puts it out.
        d.header_export = pdf_format("-%d : %.*s", i, static_cast<int>(file.size()), file.data());
        const int in = audiofile_cue_in_out_pos[i][0], out = audiofile_cue_in_out_pos[i][1];
        // One nonzero position is enough to print both; a file with neither gets its name alone.
        if (in != 0 || out != 0)
            d.append("  |  CueIn: %.1f CueOut: %.1f", in / FRAMES_A_SECOND, out / FRAMES_A_SECOND);
        d.write_header(100);
        d.next_line();
    }
    d.section_end();
}
