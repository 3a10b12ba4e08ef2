/*
 * Moves levels between the memory table and the live buffers, and keeps the cue-list positions in
 * step. Memoires feeds bufferSaisie for the stage and bufferBlind for the preset; a record writes
 * a memory back from the blind or sequence buffer. When the stage memory changes, the order
 * matters: position_onstage first, then the searches for the memory before and the preset, which
 * start from it, then the preset's levels, which need the new position_preset. The searches only
 * move positions, so levels follow only when a refresh is called. Memories are created, deleted
 * and restored through flags, and a delete leaves the stored levels in place.
 */
#include "channels/memories.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "channels/channel_views.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "channels/time_window.h"
#include "core/typed_number.h"
#include "core/helpers.h"
#include "core/status.h"

// Writes the refusal of an index outside the table; true when m may be used.
static bool accept_memory_index(int m, const char* too_big_message) {
    if (m >= NB_MEMORIES) {
        status_printf("%s", too_big_message);
        return false;
    }
    if (m < 0) {
        status_printf("a Mem can't be < to 0");
        return false;
    }
    return true;
}

// Channels are numbered from 1, so element 0 of the destination row is left untouched.
static void copy_levels(uint8_t* dst, const uint8_t* src) {
    std::memcpy(dst + 1, src + 1, NB_CHANNEL_ROWS - 1);
}

void refresh_mem_onstage(int m) {
    if (!memory_index_is_valid(m)) return;
    copy_levels(bufferSaisie, Memoires[m]);
}

// The preset memory brings its own manual curve value with it, so the curve changes along with the
// blind levels.
void refresh_mem_onpreset(int m) {
    if (!memory_index_is_valid(m)) return;
    copy_levels(bufferBlind, Memoires[m]);
    ratio_X1X2_together = ratio_cross_manuel[m];
}

void refresh_stage() {
    if (!memory_index_is_valid(position_onstage)) return;
    std::memcpy(bufferSaisie + 1, Memoires[position_onstage] + 1, 512);
}

void record_memory(int m) {
    if (!memory_index_is_valid(m)) return;
    // In blind the preset buffer is what gets recorded, otherwise the cue list's levels. The
    // existence flag is not set here; create_memory_with does that before it records.
    copy_levels(Memoires[m], index_blind ? bufferBlind : bufferSequenciel);
    unselect_ch_and_symbols();
    ratio_cross_manuel[m] = ratio_X1X2_together;
    someone_changed_in_sequences = true;
}

// Cue list and faders before the grand master, the higher per channel.
static void record_stage_and_faders(int m) {
    // With 120 from the cue list and 200 from the faders, the memory stores 200.
    for (int c = 1; c < NB_CHANNEL_ROWS; c++) Memoires[m][c] = Tmax(bufferSequenciel[c], bufferFaders[c]);
    unselect_ch_and_symbols();
    // The merged levels go back into the stage buffer, so it holds exactly what was stored.
    // position_onstage is not moved.
    refresh_mem_onstage(m);
    ratio_cross_manuel[m] = ratio_X1X2_together;
    someone_changed_in_sequences = true;
}

void record_memory_plus_faders(int m) {
    if (!memory_index_is_valid(m)) return;
    if (index_blind) {
        status_printf(">>[SHIFT-F3] only for on stage recording");
        return;
    }
    record_stage_and_faders(m);
    status_printf(">>Created mem %s from faders and stage ", memory_number(m).text);
}

void overrecord_memory_plus_faders(int m) {
    if (!memory_index_is_valid(m)) return;
    if (index_blind) {
        status_printf(">>[CTRL-F3] only for on stage recording");
        return;
    }
    record_stage_and_faders(m);
    status_printf(">>Over-recorded mem %s from faders and stage ", memory_number(m).text);
}

static void create_memory_with(int m, bool plus_faders) {
    if (!accept_memory_index(m, "a Mem can't be > to 1000")) return;
    // Refused before any table is written. Left to record_memory_plus_faders, the refusal would
    // come after the memory was marked existing and its times and texts were wiped.
    if (plus_faders && index_blind) {
        status_printf(">>[SHIFT-F3] only for on stage recording");
        return;
    }
    // An index that already exists is accepted too: its times, texts, link, banger and exclusion
    // are reset and its levels recorded anew.
    MemoiresExistantes[m] = true;
    status_printf("Mem %s created", memory_number(m).text);
    Times_Memoires[m][0] = 0.0f;
    Times_Memoires[m][1] = default_time;
    Times_Memoires[m][2] = 0.0f;
    Times_Memoires[m][3] = default_time;
    ratio_cross_manuel[m] = 0;
    std::memset(descriptif_memoires[m], 0, MEMORY_TEXT_SIZE);
    std::memset(annotation_memoires[m], 0, MEMORY_TEXT_SIZE);
    Links_Memoires[m] = false;
    Banger_Memoire[m] = 0;
    MemoiresExclues[m] = false;
    bool blind = index_blind;
    if (plus_faders)
        record_memory_plus_faders(m);
    else
        record_memory(m);
    // On stage the new memory becomes the stage memory and its neighbours are searched from there.
    // In blind it becomes the preset, and no refresh is needed because bufferBlind is what was
    // just recorded.
    if (!blind) {
        position_onstage = m;
        detect_mem_before_one();
        detect_mem_preset();
        refresh_mem_onpreset(position_preset);
    } else {
        position_preset = m;
    }
    ratio_X1X2_together = 0;
    someone_changed_in_sequences = true;
}

void create_memory(int m) { create_memory_with(m, false); }
void create_memory_plus_faders(int m) { create_memory_with(m, true); }

void delete_memory(int m) {
    if (!accept_memory_index(m, "a Mem to be deleted > to 1000")) return;
    if (MemoiresExistantes[m]) {
        // Only flags change: levels, times and texts stay in their tables, which is what lets
        // resurrect_memory bring the memory back.
        MemoiresExistantes[m] = false;
        MemoiresDetruites[m] = true;
        status_printf("Mem %s deleted", memory_number(m).text);
    } else {
        status_printf("Mem %s do not exist", memory_number(m).text);
    }
    someone_changed_in_sequences = true;
}

void snap_mem_to_copy() {
    int m = typed_memory_index();
    if (accept_memory_index(m, "a Mem can't be > to 1000")) {
        // Only the index is kept. copy_mem_in reads the source when it copies, so changes made to
        // it in between are copied as well.
        CTRLC_mem_to_copy = m;
        status_printf("Mem. To Copy: %s", memory_number(m).text);
    }
    reset_typed_entry();
}

void copy_mem_in(int m) {
    if (!accept_memory_index(m, "a Mem can't be > to 1000")) return;
    int src = CTRLC_mem_to_copy;
    if (!memory_index_is_valid(src)) {
        status_printf("a Mem can't be > to 1000");
        reset_typed_entry();
        return;
    }
    MemoiresExistantes[m] = true;
    // Copying a memory onto itself only marks it existing; memcpy must not be given overlapping
    // source and destination.
    if (src != m) {
        std::memcpy(Memoires[m] + 1, Memoires[src] + 1, 512);
        std::memcpy(descriptif_memoires[m], descriptif_memoires[src], MEMORY_TEXT_SIZE);
        std::memcpy(annotation_memoires[m], annotation_memoires[src], MEMORY_TEXT_SIZE);
        // The last byte is forced to zero so that both texts end inside their rows whatever the
        // source held.
        descriptif_memoires[m][MEMORY_TEXT_SIZE - 1] = '\0';
        annotation_memoires[m][MEMORY_TEXT_SIZE - 1] = '\0';
        std::memcpy(Times_Memoires[m], Times_Memoires[src], sizeof Times_Memoires[m]);
        Links_Memoires[m] = Links_Memoires[src];
        Banger_Memoire[m] = Banger_Memoire[src];
    }
    status_printf("Copyed in Mem. %s Mem. %s", memory_number(m).text, memory_number(src).text);
    reset_typed_entry();
    someone_changed_in_sequences = true;
}

void call_mem_onstage() {
    int m = typed_memory_index();
    if (accept_memory_index(m, "a Mem can't be > to 1000")) {
        if (!MemoiresExistantes[m]) {
            status_printf("Mem %s doesn't exist", memory_number(m).text);
        } else if (m == 0) {
            status_printf("Mem 0.0 can't be loaded on Stage");
        } else {
            status_printf("Loaded %s on Stage", memory_number(m).text);
            // The position is set before the searches, which start from it. The preset is loaded
            // last because detect_mem_preset may have changed it.
            position_onstage = m;
            refresh_mem_onstage(m);
            detect_mem_before_one();
            detect_mem_preset();
            refresh_mem_onpreset(position_preset);
        }
    }
    // The typed entry is used up even when the call is refused, so it can't leak into the next
    // command.
    reset_typed_entry();
    someone_changed_in_sequences = true;
}

void call_mem_onpreset() {
    int m = typed_memory_index();
    if (accept_memory_index(m, "a Mem can't be > to 1000")) {
        if (!MemoiresExistantes[m]) {
            status_printf("Mem %s doesn't exist", memory_number(m).text);
        } else {
            status_printf("Loaded %s on preset", memory_number(m).text);
            // The preset is set directly, without a search, so any existing memory can be chosen,
            // including excluded ones and memory 0, which the stage refuses.
            position_preset = m;
            refresh_mem_onpreset(m);
        }
    }
    reset_typed_entry();
    someone_changed_in_sequences = true;
}

void Get_channels_from_memory(int m) {
    if (!accept_memory_index(m, "a Mem can't be > to 1000")) return;
    uint8_t* target = index_blind ? bufferBlind : bufferSaisie;
    // Unselected channels keep their level in the target buffer, and the memory itself is only
    // read.
    for (int c = 1; c <= LAST_CHANNEL; c++)
        if (Selected_Channel[c]) target[c] = Memoires[m][c];
    reset_typed_entry();
    status_printf("Got selected channel from %s", memory_number(m).text);
}

// The scans look at NB_MEMORIES + 2 memories at most. Each finds the existing memories of a stretch
// with memchr / memrchr: the flags are one byte each, and a scan over an almost empty list (an
// import puts one memory on stage) otherwise looks at ten thousand of them one by one.
static bool scan_takes(int m, bool skip_excluded) { return !(skip_excluded && MemoiresExclues[m]); }

// The highest existing memory of lo..hi (taken by the scan), or -1.
static int highest_taken(int lo, int hi, bool skip_excluded) {
    // Each excluded hit moves hi just below it and the search goes on. With 20 and 40 existing in
    // 1..50 and 40 excluded, 40 is found first, hi becomes 39 and 20 is returned. An empty range
    // gives -1.
    while (lo <= hi) {
        const void* found = memrchr(MemoiresExistantes + lo, true, static_cast<size_t>(hi - lo + 1));
        if (found == nullptr) return -1;
        const int m = static_cast<int>(static_cast<const bool*>(found) - MemoiresExistantes);
        if (scan_takes(m, skip_excluded)) return m;
        hi = m - 1;
    }
    return -1;
}

// The lowest existing memory of lo..hi (taken by the scan), or -1.
static int lowest_taken(int lo, int hi, bool skip_excluded) {
    while (lo <= hi) {
        const void* found = std::memchr(MemoiresExistantes + lo, true, static_cast<size_t>(hi - lo + 1));
        if (found == nullptr) return -1;
        const int m = static_cast<int>(static_cast<const bool*>(found) - MemoiresExistantes);
        if (scan_takes(m, skip_excluded)) return m;
        lo = m + 1;
    }
    return -1;
}

// A negative start counts as 0, and a start above the last memory gives an empty range, so -1.
// Excluded memories are returned too.
int next_existing_memory(int from) { return lowest_taken(std::max(from, 0), LAST_MEMORY, false); }

constexpr int SCAN_LOOKS = NB_MEMORIES + 2;

// Downward scan from start: index 0 is skipped on the way down (the scan jumps to 9999 and goes on),
// so 0 is reached only after the wrap. Returns -1 when nothing matches.
static int scan_down(int start, bool skip_excluded) {
    int looks = SCAN_LOOKS;
    // The looks spent here are taken from those left for the wrap. A start at 20 searches 20..1,
    // leaves 10002 - 20 = 9982 looks, and the wrap then covers 9999 down to 18.
    if (start > 0) {
        // start .. 1 (an index above the list is looked at and holds nothing)
        const int lo = start >= looks ? start - looks + 1 : 1;
        const int m = highest_taken(lo, std::min(start, LAST_MEMORY), skip_excluded);
        // lo above 1 means this stretch used up all the looks, so there is no wrap even if nothing
        // was found.
        if (m >= 0 || lo > 1) return m;
        looks -= start;
    }
    // wrapped: 9999 down to 0
    return highest_taken(std::max(0, LAST_MEMORY - looks + 1), LAST_MEMORY, skip_excluded);
}

// Upward scan from start: 9999 is skipped on the way up (the scan jumps to 0 and goes on), so
// 9999 is reached only after the wrap.
static int scan_up(int start, bool skip_excluded) {
    int looks = SCAN_LOOKS;
    const int from = start < 0 ? 0 : start;
    // From 9990 this searches 9990..9998, which costs 9 looks; the 9993 left let the wrap cover
    // 0..9992. A start at 9999 or above goes straight to the wrap.
    if (from < LAST_MEMORY) {
        const int m = lowest_taken(from, LAST_MEMORY - 1, skip_excluded);
        if (m >= 0) return m;
        looks -= LAST_MEMORY - from;
    }
    // wrapped: 0 up to 9999
    return lowest_taken(0, std::min(LAST_MEMORY, looks - 1), skip_excluded);
}

void detect_mem_before_one() {
    // The scan can come back round to the stage memory: with only 50 existing, it starts at 49,
    // wraps and finds 50 itself. When nothing matches, mem_before_one keeps its old value.
    int m = scan_down(position_onstage - 1, true);
    if (m >= 0) mem_before_one = m;
}

void detect_mem_preset() {
    int m = scan_up(position_onstage + 1, true);
    if (m >= 0) position_preset = m;
}

void detect_next_preset() {
    // Starts from the preset, not the stage, so repeated calls walk on through the list.
    int m = scan_up(position_preset + 1, true);
    if (m >= 0) position_preset = m;
}

void detect_mem_preset_previous() {
    // Excluded memories are taken here, so going back can land on one that detect_next_preset
    // steps over.
    int m = scan_down(position_preset - 1, false);
    if (m >= 0) position_preset = m;
}

void affect_time_entry_to_mem(int slot, int m) {
    if (slot >= 0 && slot < NB_MEMORY_TIMES && memory_index_is_valid(m) && typed_entry_is_present()) {
        // The typed text is read into the shared minutes, seconds and hundredths first; 1 min 30 s
        // and 50 hundredths are stored as 90.5 seconds.
        read_time_string_entry();
        Times_Memoires[m][slot] = time_minutes * 60 + time_secondes + time_centiemes * 0.01f;
    }
    someone_changed_in_sequences = true;
    someone_changed_in_time_sequences = true;
}

void affect_time_from_chrono_to_mem(int m) {
    if (!memory_index_is_valid(m)) return;
    // Uses the shared time fields as they stand, with no typed entry read, and gives the same time
    // to each slot that is switched on.
    float t = time_minutes * 60 + time_secondes + time_centiemes / 100.0f;
    for (int slot = 0; slot < NB_MEMORY_TIMES; slot++)
        if (index_type_of_time_to_affect[slot]) Times_Memoires[m][slot] = t;
    show_im_recording_a_time[0] = true;
    someone_changed_in_sequences = true;
    someone_changed_in_time_sequences = true;
}

int first_free_whole_memory_from_preset() {
    // The preset's own whole number is tried first: index 127 gives 12, so the search begins at
    // index 120.
    int first = memory_index_is_valid(position_preset) ? position_preset / 10 : 0;
    for (int n = first; n <= 999; n++)
        if (!MemoiresExistantes[n * 10]) return n * 10;
    return 0;
}

void resurrect_memory(int m) {
    if (!accept_memory_index(m, "a Mem can't be > to 1000")) return;
    // The flag must be set before the searches, which see only existing memories; the restored one
    // can then become the preset at once.
    MemoiresExistantes[m] = true;
    detect_mem_before_one();
    detect_mem_preset();
    refresh_mem_onpreset(position_preset);
    someone_changed_in_sequences = true;
}

void toggle_memory_exclusion(int m) {
    if (!memory_index_is_valid(m)) return;
    // The stage and preset positions are not searched again here; the flag counts from the next
    // scan that skips excluded memories.
    MemoiresExclues[m] = !MemoiresExclues[m];
    someone_changed_in_sequences = true;
}
