// The Morvenal cue folder import: a show folder of seven headerless record files in
// import_export/morv/<name>/ read into a reset show. Runs where the confirmation runs (main
// thread on OK, fast input tick on Enter).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/tables/channels.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "storage/exchange/exchange.h"
#include "storage/import_export.h"
#include "core/report.h"
#include "core/file_layer.h"
#include "core/tables/storage.h"

namespace {

constexpr int MORV_SLOTS = 5011; // cue slots 0..5010; 1..4999 become memories
constexpr int MORV_LAST_SLOT = 4999;
constexpr int MORV_CHANNELS = 121; // channels 0..120
constexpr int MORV_TEXT = 13;
constexpr int MORV_TEXT_TAKEN = 11;
constexpr int MORV_BANKS = 8, MORV_SUBS = 5;

// The folder's tables: a file not read whole gives the show nothing.
struct MorvenalShow {
    int32_t levels[MORV_CHANNELS][MORV_SLOTS];
    uint8_t exists[MORV_SLOTS];
    uint8_t autogo[MORV_SLOTS];
    float times[MORV_SLOTS][4];
    int32_t patch[NB_CHANNEL_ROWS - 1];
    char text[MORV_SLOTS][MORV_TEXT];
    int32_t shadow[MORV_BANKS][MORV_SUBS][MORV_CHANNELS];
};
static_assert(sizeof(MorvenalShow::levels) == 2425324 && sizeof(MorvenalShow::times) == 80176 &&
              sizeof(MorvenalShow::patch) == 2052 && sizeof(MorvenalShow::text) == 65143 &&
              sizeof(MorvenalShow::shadow) == 19360);

struct MorvenalFile {
    const char* name;
    const char* done;
    size_t element;
};
const MorvenalFile files[7] = {
    {"cues.dat", "Morvenal's Memories imported", 4},
    {"bool_cues.dat", "Morvenal's Existing Memories imported", 1},
    {"autogo.dat", "Morvenal's Autopo imported", 1},
    {"times.dat", "Morvenal's Times Memories imported", 4},
    {"patch.dat", "Morvenal's Patch imported", 4},
    {"descriptif.dat", "Morvenal's Memories Description imported", 1},
    {"shadows_subs.dat", "Morvenal ShadowSubs imported", 4},
};

// One report line per file; true when the file gave its whole table.
bool read_table(const std::string& folder, int line, void* table, size_t bytes) {
    const MorvenalFile& f = files[line - 1];
    const std::string path = folder + "/" + f.name;
    size_t got = 0;
    idf = line;
    if (file_layer_read(path.c_str(), table, bytes, &got, f.element)) {
        if (got == bytes) {
            report_printf(false, "%s", f.done);
            return true;
        }
        report_printf(true, "Error reading file %s", f.name);
    } else {
        report_printf(true, "Error opening file %s", f.name);
    }
    return false;
}

float sound_time(float t) { return std::isfinite(t) && t >= 0 && t <= LONGEST_TIME ? t : 0.0f; }

} // namespace

int do_Morvenal_import() {
    if (!import_name_is_usable()) return -1;
    ImportRun run;
    const std::string folder = import_export_path("morv") + "/" + importfile_name;
    if (!file_layer_is_dir(folder.c_str())) {
        import_opening_failed(nullptr);
        return -1;
    }
    reset_show(); // only now: a folder that is not there leaves the show as it was
    read_morvenal_folder(folder);
    return 0;
}

int read_morvenal_folder(const std::string& folder) {
    // One set of tables for every import, made at the first (imports run one at a time, from the
    // confirmation): 2.6 MB made and cleared for each import cost more than a folder without
    // levels takes to read. A table is used only when its file was read whole, so none is cleared
    // but the existence flags: they give each slot the one before it, whatever their file held.
    static const std::unique_ptr<MorvenalShow> kept(new MorvenalShow);
    MorvenalShow* m = kept.get();
    std::memset(m->exists, 0, sizeof m->exists);
    const bool levels = read_table(folder, 1, m->levels, sizeof m->levels);
    const bool exists = read_table(folder, 2, m->exists, sizeof m->exists);
    const bool autogo = read_table(folder, 3, m->autogo, sizeof m->autogo);
    const bool times = read_table(folder, 4, m->times, sizeof m->times);
    const bool patch = read_table(folder, 5, m->patch, sizeof m->patch);
    const bool text = read_table(folder, 6, m->text, sizeof m->text);
    const bool shadow = read_table(folder, 7, m->shadow, sizeof m->shadow);
    idf = 8;
    detect_error_on_save_load();

    // channel by channel, as the file holds them: 600,000 levels
    if (levels)
        for (int c = 0; c < MORV_CHANNELS; c++)
            for (int i = 1; i <= MORV_LAST_SLOT; i++) Memoires[i][c] = percent_as_level(m->levels[c][i]);
    int before = 0; // the last existing slot below i: its record gives i's out time and delay out
    for (int i = 1; i <= MORV_LAST_SLOT; i++) {
        if (exists) MemoiresExistantes[i] = m->exists[i] != 0;
        if (autogo) Links_Memoires[i] = m->autogo[i] != 0;
        if (times) {
            Times_Memoires[i][0] = sound_time(m->times[i][3]);
            Times_Memoires[i][1] = sound_time(m->times[i][1]);
            Times_Memoires[i][2] = sound_time(m->times[before][2]);
            Times_Memoires[i][3] = sound_time(m->times[before][0]);
        }
        if (text)
            copy_cue_text(descriptif_memoires[i],
                          std::string_view(m->text[i], strnlen(m->text[i], MORV_TEXT_TAKEN)));
        if (m->exists[i]) before = i;
    }
    if (patch)
        for (int d = 0; d <= LAST_CHANNEL; d++)
            if (m->patch[d] >= 0 && m->patch[d] <= LAST_CHANNEL) Patch[d] = m->patch[d];
    // Shadow submaster (b, s) becomes the first dock of fader 5b + s, the dock that fader plays.
    if (shadow)
        for (int b = 0; b < MORV_BANKS; b++)
            for (int s = 0; s < MORV_SUBS; s++) {
                const int f = MORV_SUBS * b + s;
                DockTypeIs[f][0] = DOCK_CHANNELS;
                for (int d = 0; d < NB_DOCKS; d++) DockIsSelected[f][d] = d == 0;
                for (int c = 0; c < MORV_CHANNELS; c++)
                    FaderDockContains[f][0][c] = static_cast<uint8_t>(m->shadow[b][s][c] & 0xFF);
            }
    return levels + exists + autogo + times + patch + text + shadow;
}
