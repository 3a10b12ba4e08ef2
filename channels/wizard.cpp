// Memory and channel wizards: renumbering, inserting, moving, deleting and restoring memories
// over a range, and setting, adding, reducing, replacing or swapping channel levels in them.
// Runs in the context that confirms the request; takes no lock, like every writer of the memories.
#include "channels/wizard.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "channels/memories.h"
#include "core/tables/channels.h"
#include "core/helpers.h"
#include "core/action_modes.h"
#include "core/status.h"

namespace {

// Both ends belong to the range, so a single memory has first equal to last. The loops over a
// range index the tables directly and depend on this test having passed.
bool range_ok(int first, int last) { return first >= 0 && last <= LAST_MEMORY && first <= last; }

// What travels with a memory when it changes number (not its exclusion, deleted mark, manual
// curve nor grid player step: those stay with the number).
void copy_travelling(int to, const bool* exists, const uint8_t (*levels)[NB_CHANNEL_ROWS],
                     const float (*times)[NB_MEMORY_TIMES], const bool* links, const int* bangers,
                     const char (*texts)[MEMORY_TEXT_SIZE], const char (*notes)[MEMORY_TEXT_SIZE], int from) {
    MemoiresExistantes[to] = exists[from];
    // Channels are numbered from 1, so entry 0 of the row is left as it is.
    std::memcpy(Memoires[to] + 1, levels[from] + 1, 512);
    std::memcpy(Times_Memoires[to], times[from], sizeof Times_Memoires[to]);
    Links_Memoires[to] = links[from];
    Banger_Memoire[to] = bangers[from];
    std::memcpy(descriptif_memoires[to], texts[from], MEMORY_TEXT_SIZE);
    std::memcpy(annotation_memoires[to], notes[from], MEMORY_TEXT_SIZE);
    // The copy takes the whole fixed size, so the last byte is forced to zero to keep both texts
    // terminated.
    descriptif_memoires[to][MEMORY_TEXT_SIZE - 1] = '\0';
    annotation_memoires[to][MEMORY_TEXT_SIZE - 1] = '\0';
}

// Saves one memory to the Wiz_ tables. The renumbering actions save what they will move, empty the
// old numbers, then write back from this copy, so a source can be read after its number has been
// emptied or overwritten.
void to_transfer(int m) {
    Wiz_MemoiresExistantes[m] = MemoiresExistantes[m];
    std::memcpy(Wiz_Memoires[m], Memoires[m], NB_CHANNEL_ROWS);
    std::memcpy(Wiz_Times_Memoires[m], Times_Memoires[m], sizeof Wiz_Times_Memoires[m]);
    Wiz_Links_Memoires[m] = Links_Memoires[m];
    Wiz_Banger_Memoire[m] = Banger_Memoire[m];
    std::memcpy(Wiz_descriptif_memoires[m], descriptif_memoires[m], MEMORY_TEXT_SIZE);
    std::memcpy(Wiz_annotation_memoires[m], annotation_memoires[m], MEMORY_TEXT_SIZE);
}

// Also copies the existence flag: a number that was free when saved makes its destination free.
void from_transfer(int to, int from) {
    copy_travelling(to, Wiz_MemoiresExistantes, Wiz_Memoires, Wiz_Times_Memoires, Wiz_Links_Memoires,
                    Wiz_Banger_Memoire, Wiz_descriptif_memoires, Wiz_annotation_memoires, from);
}

// Clears the same set of data that copy_travelling() writes, so nothing of the old memory remains
// where no other one lands.
void empty_number(int m) {
    MemoiresExistantes[m] = false;
    std::memset(Memoires[m] + 1, 0, 512);
    for (float& t : Times_Memoires[m]) t = 0.0f;
    Links_Memoires[m] = false;
    Banger_Memoire[m] = 0;
    std::memset(descriptif_memoires[m], 0, MEMORY_TEXT_SIZE);
    std::memset(annotation_memoires[m], 0, MEMORY_TEXT_SIZE);
}

// The stage position is set before the neighbours are searched, and position_preset is passed on
// only after detect_mem_preset() has run. An invalid number changes nothing.
void stage_reseat(int s) {
    if (!memory_index_is_valid(s)) return;
    position_onstage = s;
    refresh_mem_onstage(s);
    detect_mem_before_one();
    detect_mem_preset();
    refresh_mem_onpreset(position_preset);
    someone_changed_in_sequences = true;
}

int count_existing(int first, int last) {
    int n = 0;
    for (int m = first; m <= last; m++) n += MemoiresExistantes[m];
    return n;
}

// Renumbering never drops a memory: when one would pass 999.9, or land on a memory after the
// range, nothing is changed and the status line says why.
int refuse_renumbering() {
    status_printf(">> Wizard: a memory would be lost, nothing changed");
    return -1;
}

// Overwrites the wizard's range with the lowest and highest existing memories: with 3, 50 and 120
// it becomes 3 to 120. With no memory at all the range stays as it was.
void use_whole_cue_list_when_global() {
    if (!wizard_amplitude_is_global) return;
    int lowest = -1, highest = -1;
    for (int m = 0; m < NB_MEMORIES; m++)
        if (MemoiresExistantes[m]) {
            if (lowest < 0) lowest = m;
            highest = m;
        }
    if (lowest < 0) return;
    wizard_from_mem = lowest;
    wizard_to_mem = highest;
}

// Packs the existing memories of the range from first on, step apart, in their old order. With
// first = 10 and step = 10, memories 12, 17 and 31 become 10, 20 and 30. The caller must have
// checked the range.
int rebuild(int first, int last, int step) {
    int existing = count_existing(first, last);
    // All targets are tested before the first write, so a refusal leaves the memories untouched. A
    // target past last is accepted only when that number is free.
    for (int n = 0; n < existing; n++) {
        long long to = first + (long long)n * step;
        if (to > LAST_MEMORY || (to > last && MemoiresExistantes[to])) return refuse_renumbering();
    }
    for (int m = first; m <= last; m++) to_transfer(m);
    nbre_de_mems_manipulees = existing;
    for (int m = first; m <= last; m++) empty_number(m);
    int n = 0;
    // n advances only for memories that existed when saved, which closes the gaps between them.
    for (int m = first; m <= last; m++)
        if (Wiz_MemoiresExistantes[m]) from_transfer(first + n++ * step, m);
    stage_reseat(first);
    return 0;
}

// Opens a gap by moving first and all that follows up by gap numbers: with first = 50 and gap =
// 10, memory 50 becomes 60 and 73 becomes 83. A negative gap or an invalid first does nothing and
// returns 0.
int insert_gap(int first, int gap) {
    if (gap < 0 || first < 0 || first > LAST_MEMORY) return 0;
    wizard_to_mem = LAST_MEMORY;
    for (int m = first; m <= LAST_MEMORY; m++)
        if (MemoiresExistantes[m] && m + gap > LAST_MEMORY) return refuse_renumbering();
    for (int m = first; m <= LAST_MEMORY; m++) to_transfer(m);
    // Counted before the numbers are emptied; afterwards the result would be 0.
    nbre_de_mems_manipulees = count_existing(first, LAST_MEMORY);
    for (int m = first; m <= LAST_MEMORY; m++) empty_number(m);
    for (int m = LAST_MEMORY; m >= first; m--)
        if (Wiz_MemoiresExistantes[m]) from_transfer(m + gap, m);
    stage_reseat(first);
    return 0;
}

// Moves a block to dest and shifts the memories from dest on to make room. With 100 to 104 going
// to 200, the push is 10: memory 203 becomes 213 and 100 becomes 200. Free numbers inside the
// block travel too, so its spacing is kept.
int move_range(int first, int last, int dest) {
    if (!memory_index_is_valid(dest)) return 0;
    int slots = last - first + 1;
    int written = 0;
    // Counts the slots that fit up to LAST_MEMORY; the ones beyond may only be free numbers, or
    // the move is refused.
    for (int s = 0; s < slots && dest + s <= LAST_MEMORY; s++) written++;
    for (int s = written; s < slots; s++)
        if (MemoiresExistantes[first + s]) return refuse_renumbering();
    // The push is the next multiple of ten above the block's size: 5 slots give 10, 10 give 20, 23
    // give 30. Being larger than the block, it carries shifted memories past its end.
    int push = written >= 1 ? (written / 10 + 1) * 10 : 0;
    // Memories of the moved block are left out, as they get their new number from the block copy,
    // and number 0 is not shifted.
    auto pushed = [&](int j) { return push > 0 && j >= dest && (j < first || j > last) && j != 0; };
    for (int j = 0; j < NB_MEMORIES; j++)
        if (pushed(j) && MemoiresExistantes[j] && j + push > LAST_MEMORY) return refuse_renumbering();

    // The whole table is saved because shifted memories can lie anywhere from dest to the end.
    for (int m = 0; m < NB_MEMORIES; m++) to_transfer(m);
    for (int m = first; m <= last; m++) empty_number(m);
    for (int j = 0; j < NB_MEMORIES; j++)
        if (pushed(j) && Wiz_MemoiresExistantes[j]) empty_number(j);
    for (int j = LAST_MEMORY; j >= 0; j--)
        if (pushed(j) && Wiz_MemoiresExistantes[j]) from_transfer(j + push, j);
    for (int s = 0; s < written; s++) from_transfer(dest + s, first + s);
    // Counted at the destination once the block is written, so free slots that travelled are not
    // included.
    nbre_de_mems_manipulees = count_existing(dest, dest + written - 1);
    stage_reseat(dest);
    return 0;
}

// Cuts a working text into panel lines of 71 characters; lines past its end are blank.
void cut_into_panel(const std::string& text, char (*panel)[WIZARD_PANEL_LINE_SIZE]) {
    // The line's last byte is kept for the terminator. Text beyond the last line is dropped, and
    // an empty text blanks the whole panel.
    const size_t width = WIZARD_PANEL_LINE_SIZE - 1;
    for (int line = 0; line < WIZARD_PANEL_LINES; line++) {
        size_t at = line * width;
        std::string part = at < text.size() ? text.substr(at, width) : std::string();
        std::snprintf(panel[line], WIZARD_PANEL_LINE_SIZE, "%s", part.c_str());
    }
}

// Lists the memory's channels above zero as "channel=level", in percent when dmx_view is 0. The
// result goes to the panel that also shows the out channels; the out list itself is not changed.
void inspect(int v) {
    if (!memory_index_is_valid(v)) return;
    std::string text;
    char entry[16];
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        int level = Memoires[v][c];
        if (level == 0) continue;
        std::snprintf(entry, sizeof entry, "%d=%d ", c, dmx_view == 0 ? level_to_percent(level) : level);
        text += entry;
    }
    cut_into_panel(text, show_buff_wizOUT);
}

// The wizard's level in the current display unit as a level, and the step of Add and Reduce.
int wizard_set_level() {
    if (dmx_view == 1) return constrain_data_to_dmx_range(wizard_level_is);
    return percent_to_level(wizard_level_is);
}

// In percent an amount of 0 or less still gives a step of one level.
int wizard_step_level() {
    if (dmx_view == 1) return constrain_data_to_dmx_range(wizard_level_is);
    return wizard_level_is <= 0 ? 1 : percent_to_level(wizard_level_is);
}

// Gives the channels in ascending order, whatever order they were selected in; this order decides
// which source is paired with which target. The caller's array must have room for LAST_CHANNEL
// entries.
int listed(const bool* list, int* out) {
    int n = 0;
    for (int c = 1; c <= LAST_CHANNEL; c++)
        if (list[c]) out[n++] = c;
    return n;
}

void channel_action_in(int m) {
    uint8_t* row = Memoires[m];
    int sources[512], targets[512];
    int ns = listed(wizard_buffer_in, sources), nt = listed(wizard_buffer_out, targets);
    switch (wizard_action) {
    case 0:
        for (int k = 0; k < ns; k++) row[sources[k]] = (uint8_t)wizard_set_level();
        break;
    case 1:
        // Add and Reduce skip channels at 0, so a channel that is off in this memory stays off.
        for (int k = 0; k < ns; k++)
            if (row[sources[k]] > 0)
                row[sources[k]] = (uint8_t)constrain_data_to_dmx_range(row[sources[k]] + wizard_step_level());
        break;
    case 2:
        for (int k = 0; k < ns; k++)
            if (row[sources[k]] > 0)
                row[sources[k]] = (uint8_t)constrain_data_to_dmx_range(row[sources[k]] - wizard_step_level());
        break;
    case 3: {
        uint8_t taken[512];
        // The source levels are all taken and zeroed before a target is written, so a channel in
        // both lists ends with the level given to it.
        for (int k = 0; k < ns; k++) {
            taken[k] = row[sources[k]];
            row[sources[k]] = 0;
        }
        if (ns == 0) break; // no source level to give
        // When targets outnumber sources, the last source's level fills the rest: levels 10, 20,
        // 30 over five targets give 10, 20, 30, 30, 30.
        for (int k = 0; k < nt; k++) row[targets[k]] = taken[k < ns ? k : ns - 1];
        break;
    }
    case 4: {
        uint8_t before[NB_CHANNEL_ROWS];
        // Both sides read from this copy, as the first write of a pair would otherwise destroy the
        // level the second one needs.
        std::memcpy(before, row, NB_CHANNEL_ROWS);
        // Channels beyond the shorter list have no partner and keep their level.
        int n = ns < nt ? ns : nt;
        for (int k = 0; k < n; k++) {
            row[sources[k]] = before[targets[k]];
            row[targets[k]] = before[sources[k]];
        }
        break;
    }
    default: break;
    }
}

// Replaces the list with the current channel selection, then ends that selection so the next list
// starts from nothing. An empty selection therefore empties the list.
void store_channel_list(bool* list, int* count, char (*panel)[WIZARD_PANEL_LINE_SIZE]) {
    std::string text;
    char entry[8];
    *count = 0;
    for (int c = 0; c < NB_CHANNEL_ROWS; c++) list[c] = false;
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        if (!Selected_Channel[c]) continue;
        list[c] = true;
        (*count)++;
        std::snprintf(entry, sizeof entry, "%d-", c);
        text += entry;
    }
    cut_into_panel(text, panel);
    std::memset(Selected_Channel, 0, sizeof Selected_Channel);
    last_ch_selected = 0;
    index_level_attribue = false;
    index_do_dock = false;
}

void clear_channel_list(bool* list, int* count, char (*panel)[WIZARD_PANEL_LINE_SIZE], int* scroll) {
    std::memset(list, 0, NB_CHANNEL_ROWS);
    *count = 0;
    cut_into_panel(std::string(), panel);
    *scroll = 0;
}

} // namespace

void wizard_use_all_memories() { use_whole_cue_list_when_global(); }

// A range that is not valid counts as 0 memories.
int wizard_calcul_nbre_de_mem() {
    nbre_de_mems_manipulees =
        range_ok(wizard_from_mem, wizard_to_mem) ? count_existing(wizard_from_mem, wizard_to_mem) : 0;
    return 0;
}

int wizard_calcul_nbre_de_mem_deleted() {
    int n = 0;
    if (range_ok(wizard_from_mem, wizard_to_mem))
        for (int m = wizard_from_mem; m <= wizard_to_mem; m++) n += MemoiresDetruites[m];
    nbre_de_mems_manipulees = n;
    return 0;
}

int do_wizard_mem() {
    use_whole_cue_list_when_global();
    // Read after the call above, which may have replaced both ends of the range.
    int first = wizard_from_mem, last = wizard_to_mem;
    switch (wizard_action_mem) {
    case 0: {
        static const int steps[] = {1, 10, 100};
        // An unknown mode falls back to a step of 1.
        int step = steps[mode_rebuild >= 0 && mode_rebuild <= 2 ? mode_rebuild : 0];
        if (!range_ok(first, last)) {
            stage_reseat(first);
            return 0;
        }
        return rebuild(first, last, step);
    }
    case 1: return insert_gap(first, variable_wizard_mem);
    case 2:
        if (!range_ok(first, last)) return 0;
        // The count has to come before the loop, which clears the flags it counts.
        nbre_de_mems_manipulees = count_existing(first, last);
        for (int m = first; m <= last; m++)
            if (MemoiresExistantes[m]) {
                // Deleting only exchanges two flags; levels, times and texts stay in place, and
                // that is what lets action 5 bring the memory back.
                MemoiresExistantes[m] = false;
                MemoiresDetruites[m] = true;
            }
        someone_changed_in_sequences = true;
        return 0;
    case 3:
        if (!range_ok(first, last)) {
            stage_reseat(variable_wizard_mem);
            return 0;
        }
        return move_range(first, last, variable_wizard_mem);
    case 4: inspect(variable_wizard_mem); return 0;
    case 5:
        if (!range_ok(first, last)) return 0;
        wizard_calcul_nbre_de_mem_deleted();
        for (int m = first; m <= last; m++)
            if (MemoiresDetruites[m]) {
                MemoiresExistantes[m] = true;
                MemoiresDetruites[m] = false;
            }
        someone_changed_in_sequences = true;
        return 0;
    case 6:
        if (!range_ok(first, last)) return 0;
        for (int m = first; m <= last; m++)
            if (MemoiresExistantes[m]) {
                // Both delays become 0 and both fade times default_time, in existing memories
                // only.
                Times_Memoires[m][0] = 0.0f;
                Times_Memoires[m][1] = default_time;
                Times_Memoires[m][2] = 0.0f;
                Times_Memoires[m][3] = default_time;
            }
        someone_changed_in_time_sequences = true;
        return 0;
    default: return 0;
    }
}

// Applies the channel action to the existing memories of the range. The stage is refreshed even
// when the range is not valid and nothing was changed.
int do_wizard_ch() {
    use_whole_cue_list_when_global();
    if (range_ok(wizard_from_mem, wizard_to_mem))
        for (int m = wizard_from_mem; m <= wizard_to_mem; m++)
            if (MemoiresExistantes[m]) channel_action_in(m);
    refresh_stage();
    return 0;
}

int wizard_store_channel_in() {
    store_channel_list(wizard_buffer_in, &number_inchannels, show_buff_wizIN);
    position_ligne_wizard_in = 0;
    return 0;
}

int wizard_store_channel_out() {
    store_channel_list(wizard_buffer_out, &number_outchannels, show_buff_wizOUT);
    position_ligne_wizard_out = 0;
    return 0;
}

int clear_wizard_store_ch_in() {
    clear_channel_list(wizard_buffer_in, &number_inchannels, show_buff_wizIN, &position_ligne_wizard_in);
    index_main_clear = false;
    return 0;
}

int clear_wizard_store_ch_out() {
    clear_channel_list(wizard_buffer_out, &number_outchannels, show_buff_wizOUT, &position_ligne_wizard_out);
    return 0;
}

// Selects the channels that stay at 0 in all existing memories of the range, replacing the current
// selection. The ends are brought within the table first; if no memory exists there, all channels
// from 1 to LAST_CHANNEL are selected.
int wizard_detect_unused_channels(int first, int last) {
    bool used[NB_CHANNEL_ROWS] = {};
    if (first < 0) first = 0;
    if (last > LAST_MEMORY) last = LAST_MEMORY;
    for (int m = first; m <= last; m++)
        if (MemoiresExistantes[m])
            for (int c = 1; c <= LAST_CHANNEL; c++)
                if (Memoires[m][c] > 0) used[c] = true;
    for (int c = 1; c <= LAST_CHANNEL; c++) Selected_Channel[c] = !used[c];
    return 0;
}
