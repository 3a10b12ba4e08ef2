// The second cue text dialect (.alq, in import_export/ascii/): read only, into a reset show.
// Runs where the confirmation runs (main thread on OK, fast input tick on Enter).
#include <cstring>
#include <string>

#include "core/tables/channels.h"
#include "core/patch.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "storage/exchange/exchange.h"
#include "storage/import_export.h"
#include "core/report.h"
#include "core/tables/storage.h"

namespace {

// Walks the text line by line, with one Section value carrying the context from a header line to
// the lines after it. The tests are separate ifs, so a line that changes the section is still seen
// by the blocks below it in the same pass. A refused header selects a section no block matches,
// which drops its lines until another header. Values go straight into the show tables, so the
// entry point resets the show before parsing; the stage position and the refusal counts follow
// once the text ends.
enum class Section { none, cue, patch, sub, refused };

void report_line(int line, const char* text) {
    const int keep = idf;
    idf = line;
    report_printf(false, "%s", text);
    idf = keep;
}

// A token that does not parse is skipped and the rest of the line still counts. With "=" as
// separator, "12=50" sets channel 12 to 50 percent; channels not named keep their level.
void levels(std::string_view rest, const char* sep, unsigned char* row) {
    for_each_token(rest, [&](std::string_view t) {
        int ch = 0, level = 0;
        if (read_level_token(t, sep, false, &ch, &level)) row[ch] = static_cast<unsigned char>(level);
    });
}

} // namespace

void read_alq_cues(std::string_view text, ImportRun& run) {
    idf = 0;
    report_printf(false, "Opening %s", importfile_name);
    Section section = Section::none;
    int mem = 0, sub = 1;
    for_each_cue_line(text, run, [&](std::string_view l) {
        if (starts_with(l, "Cue")) {
            section = run.open_cue(after(l, "Cue"), &mem) ? Section::cue : Section::refused;
        }
        if (starts_with(l, "Patch 1")) {
            report_line(2, "Importing Patch");
            section = Section::patch;
        }
        if (starts_with(l, "Sub")) {
            report_line(3, "Importing Subs");
            if (read_submaster_number(after(l, "Sub"), &sub)) {
                section = Section::sub;
            } else {
                section = Section::refused;
                run.refused_blocks++;
            }
        }
        if (starts_with(l, "Group")) { // the group's lines rewrite the last cue
            report_line(4, "Importing Groups");
            section = Section::cue;
        }
        if (section == Section::cue) {
            report_line(1, "Importing Cues");
            // An Up line fills both t[1] and t[3], then a later Down replaces t[3]: "Up 5"
            // followed by "Down 8" leaves 5 and 8.
            float* t = Times_Memoires[mem];
            if (starts_with(l, "Text"))
                copy_cue_text(descriptif_memoires[mem], after(l, "Text"));
            else if (starts_with(l, "Up"))
                t[1] = t[3] = read_time(after(l, "Up"));
            else if (starts_with(l, "Down"))
                t[3] = read_time(after(l, "Down"));
            else if (starts_with(l, "$$WAIT")) {
                t[0] = t[2] = read_time(after(l, "$$WAIT"));
                if (t[0] > 0) Links_Memoires[mem] = true;
            } else if (starts_with(l, "Chan"))
                levels(after(l, "Chan"), "=", Memoires[mem]);
        }
        if (starts_with(l, "SET DEFAULT PATCH") || starts_with(l, "CLEAR PATCH")) {
            if (l[0] == 'S')
                patch_to_default_selected();
            else
                patch_clear_selected();
            // Lines after this one are ignored until a header opens a section again; "Patch 1"
            // does so by itself.
            section = Section::none;
        }
        if (section == Section::patch && starts_with(l, "Patch 1")) {
            // The header line carries its own entries after its 7 characters: "5<<12" puts channel
            // 5 on dimmer 12.
            for_each_token(l.substr(7), [&](std::string_view t) {
                int ch = 0, dim = 0;
                if (read_patch_token(t, "<<", &ch, &dim)) Patch[dim] = ch;
            });
        }
        if (section == Section::sub) {
            // Submasters count from 1 through all faders of a dock before the next dock: 1 is
            // fader 0 of dock 0, NB_FADERS + 1 is fader 0 of dock 1.
            const int f = (sub - 1) % NB_FADERS, d = (sub - 1) / NB_FADERS;
            float* t = time_per_dock[f][d];
            if (starts_with(l, "Text"))
                copy_cue_text(DockName[f][d], after(l, "Text"));
            else if (starts_with(l, "Up"))
                t[1] = t[3] = read_time(after(l, "Up"));
            else if (starts_with(l, "Down"))
                t[3] = read_time(after(l, "Down"));
            else if (starts_with(l, "$$WAIT"))
                t[0] = t[2] = read_time(after(l, "$$WAIT"));
            else if (starts_with(l, "Chan")) {
                // Only a Chan line makes the dock a channel dock; a name or times alone leave its
                // type as it was.
                DockTypeIs[f][d] = DOCK_CHANNELS;
                levels(after(l, "Chan"), "/", FaderDockContains[f][d]);
            }
        }
    });
    put_imported_memory_on_stage(run.first_memory);
    run.report(5);
}

// The run is created before the source is read, so its destructor lowers the saving flag on the
// failure return too.
int do_Alq_import() {
    if (!import_name_is_usable()) return -1;
    ImportRun run;
    std::string text;
    if (!read_import_source(import_export_path("ascii") + "/" + importfile_name, text)) return -1;
    reset_show(); // only now: a source that cannot be read leaves the show as it was
    read_alq_cues(text, run);
    return 0;
}
