// The ASCII cue file of import_export/ascii/: the memories, the patch and the channel docks
// written in the keyword style of the USITT exchange format, and read back into a reset show.
// Runs where the confirmation runs (main thread on OK, fast input tick on Enter).
#include <cstring>
#include <string>

#include "channels/memories.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/patch.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "storage/exchange/exchange.h"
#include "storage/import_export.h"
#include "core/report.h"
#include "core/text_format.h"
#include "core/tables/storage.h"
#include "core/status.h"
#include "core/show_events.h"

namespace {

// A channel or dimmer number (0..999) written straight into the text: a patch of 512 dimmers is
// 1,024 of them, where a formatted string for each cost more than the rest of the export.
void put_number(char*& p, int v) {
    if (v >= 100) *p++ = static_cast<char>('0' + v / 100);
    if (v >= 10) *p++ = static_cast<char>('0' + v / 10 % 10);
    *p++ = static_cast<char>('0' + v % 10);
}

// " ch<dim@100 ", at most 13 characters
void put_patch_entry(char*& p, int channel, int dimmer) {
    *p++ = ' ';
    put_number(p, channel);
    *p++ = '<';
    put_number(p, dimmer);
    std::memcpy(p, "@100 ", 5);
    p += 5;
}
constexpr int PATCH_ENTRY_MOST = 13, PATCH_LINE_START = 9; // "\nPATCH 1 "

// "ch/Hxx " for every channel of the row whose level is not 0.
void put_levels(std::string& out, const unsigned char* row) {
    static const char hex[] = "0123456789abcdef";
    char token[16];
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        const unsigned v = row[c];
        if (v == 0) continue;
        char* p = token;
        put_number(p, c);
        *p++ = '/';
        *p++ = 'H';
        if (v >= 16) *p++ = hex[v >> 4];
        *p++ = hex[v & 15];
        *p++ = ' ';
        out.append(token, static_cast<size_t>(p - token));
    }
}

std::string ascii_path() { return import_export_path("ascii") + "/" + importfile_name; }

enum class Section { none, cue, patch, sub, refused };

} // namespace

std::string ascii_cue_text() {
    std::string out;
    out.reserve(1 << 16);
    out += "MANUFACTURER OMBRELUX\n";
    out += ombrelux_version;
    out += "\nIDENT 3.0\nCLEAR ALL\n\nCLEAR CUES\n";
    for (int m = next_existing_memory(0); m >= 0; m = next_existing_memory(m + 1)) {
        const float* t = Times_Memoires[m];
        out += c_format("\nCUE %s\nTEXT %.24s\nDOWN %.1f %.1f \nUP %.1f %.1f \n$$WAIT %s\nCHAN ",
                        memory_number(m).text, descriptif_memoires[m], t[3], t[2], t[1], t[0],
                        Links_Memoires[m] ? "0.1" : "0");
        put_levels(out, Memoires[m]);
        out += '\n';
    }
    out += "\nCLEAR PATCH\n\nPATCH 1 ";
    // by channel, then dimmer: each channel's dimmers chained in one walk of the patch, where a
    // walk per channel made a quarter of a million comparisons (0 ends a chain: no dimmer 0)
    int first[NB_CHANNEL_ROWS] = {}, next[NB_CHANNEL_ROWS] = {};
    for (int d = LAST_CHANNEL; d >= 1; d--) {
        const int c = Patch[d];
        if (c < 1 || c > LAST_CHANNEL) continue;
        next[d] = first[c];
        first[c] = d;
    }
    // into one buffer, appended once: at most one entry a dimmer, six a line
    char patch[LAST_CHANNEL * PATCH_ENTRY_MOST + (LAST_CHANNEL / 6 + 1) * PATCH_LINE_START];
    char* p = patch;
    int entries = 0;
    for (int c = 1; c <= LAST_CHANNEL; c++)
        for (int d = first[c]; d != 0; d = next[d]) {
            put_patch_entry(p, c, d);
            if (++entries % 6 == 0) {
                std::memcpy(p, "\nPATCH 1 ", PATCH_LINE_START);
                p += PATCH_LINE_START;
            }
        }
    out.append(patch, static_cast<size_t>(p - patch));
    out += "\n\nCLEAR SUBMASTERS";
    for (int d = 0; d < NB_DOCKS; d++)
        for (int f = 0; f < NB_FADERS; f++) {
            if (DockTypeIs[f][d] != DOCK_CHANNELS) continue;
            out += c_format("\nSUB %d\nUP %.1f\nDOWN %.1f\nCHAN ", d * NB_FADERS + f + 1,
                            time_per_dock[f][d][1], time_per_dock[f][d][3]);
            put_levels(out, FaderDockContains[f][d]);
            out += '\n';
        }
    out += "\n\nENDDATA";
    return out;
}

int do_ASCII_export() {
    if (!import_name_is_usable()) return -1;
    ImportRun hold;
    const std::string path = ascii_path();
    if (!write_file_atomically(path, ascii_cue_text())) {
        clear_report_string();
        idf = 0;
        report_printf(true, "Error writing %s", importfile_name);
        report_advance();
        detect_error_on_save_load();
        return -1;
    }
    return 0;
}

void read_ascii_cues(std::string_view text, ImportRun& run) {
    Section section = Section::none;
    int mem = 0, fader = 0, dock = 0;
    auto levels = [](std::string_view rest, unsigned char* row) {
        for_each_token(rest, [&](std::string_view t) {
            int ch = 0, level = 0;
            if (read_level_token(t, "/@", true, &ch, &level)) row[ch] = static_cast<unsigned char>(level);
        });
    };
    for_each_cue_line(text, run, [&](std::string_view l) {
        // A group or a single-$ record is no part of the cue before it.
        if (starts_with(l, "GROUP") || (starts_with(l, "$") && !starts_with(l, "$$"))) {
            section = Section::none;
        } else if (starts_with(l, "CUE")) {
            section = run.open_cue(after(l, "CUE"), &mem) ? Section::cue : Section::refused;
        } else if (section == Section::cue) {
            float* t = Times_Memoires[mem];
            if (starts_with(l, "TEXT"))
                copy_cue_text(descriptif_memoires[mem], after(l, "TEXT"));
            else if (starts_with(l, "DOWN"))
                t[3] = read_time(after(l, "DOWN"));
            else if (starts_with(l, "UP"))
                t[1] = read_time(after(l, "UP"));
            else if (starts_with(l, "$$WAIT")) {
                if (read_time(after(l, "$$WAIT")) > 0) Links_Memoires[mem] = true;
            } else if (starts_with(l, "CHAN"))
                levels(after(l, "CHAN"), Memoires[mem]);
        }
        if (starts_with(l, "SET DEFAULT PATCH")) {
            section = Section::patch;
            patch_to_default_selected();
        } else if (starts_with(l, "CLEAR PATCH")) {
            section = Section::patch;
            patch_clear_selected();
        } else if (section == Section::patch && starts_with(l, "PATCH 1")) {
            for_each_token(l.substr(7), [&](std::string_view t) {
                int ch = 0, dim = 0;
                if (read_patch_token(t, "<", &ch, &dim)) Patch[dim] = ch;
            });
        } else if (starts_with(l, "SUB")) {
            int n = 0;
            if (read_submaster_number(after(l, "SUB"), &n)) {
                fader = (n - 1) % NB_FADERS;
                dock = (n - 1) / NB_FADERS;
                section = Section::sub;
            } else {
                section = Section::refused;
                run.refused_blocks++;
            }
        } else if (section == Section::sub) {
            float* t = time_per_dock[fader][dock];
            if (starts_with(l, "TEXT"))
                copy_cue_text(DockName[fader][dock], after(l, "TEXT"));
            else if (starts_with(l, "DOWN"))
                t[3] = read_time(after(l, "DOWN"));
            else if (starts_with(l, "UP"))
                t[1] = read_time(after(l, "UP"));
            else if (starts_with(l, "$$WAIT"))
                t[0] = t[2] = read_time(after(l, "$$WAIT"));
            else if (starts_with(l, "CHAN")) {
                DockTypeIs[fader][dock] = DOCK_CHANNELS;
                levels(after(l, "CHAN"), FaderDockContains[fader][dock]);
            }
        }
    });
    put_imported_memory_on_stage(run.first_memory);
    run.report(1);
    show_event(ShowEvent::after_load, SHOW_CUES_IMPORTED); // the sequence window shows them
}

int do_ASCII_import() {
    if (!import_name_is_usable()) return -1;
    ImportRun run;
    std::string text;
    if (!read_import_source(ascii_path(), text)) return -1;
    reset_show(); // only now: a source that cannot be read leaves the show as it was
    read_ascii_cues(text, run);
    return 0;
}
