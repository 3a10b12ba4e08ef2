/*
 * Keeps lists of channels per view and the tables derived from them, and applies selection, copy
 * and paste to the channel buffers. Most builders mark channels in a flag array and pass it to
 * write_view_from_flags, which leaves an ascending list without gaps and refreshes the count and
 * the number of lines. Lookups trust that count, so code that edits a list directly must rewrite
 * or recount it afterwards. The line counts feed refresh_positions_preset_view_poignee, whose
 * ratioview must be up to date before set_channel_scroll or unfolded_views_layout converts between
 * scroll and pixels.
 */
#include "channels/channel_views.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "channels/neighbours.h"
#include "core/memory_index.h"
#include "core/tables/channels.h"
#include "core/tables/faders.h"
#include "core/status.h"
#include "core/typed_entry.h"

static bool view_ok(int v) { return v >= 0 && v < NB_CHANNEL_VIEWS; }

// The format attribute lets the compiler check the arguments against the format. Clearing first
// leaves no remains of a longer old name behind the terminator, and a name that is too long is cut
// to fit.
__attribute__((format(printf, 2, 3))) static void set_view_name(int v, const char* fmt, ...) {
    std::memset(channel_view_Name[v], 0, CHANNEL_VIEW_NAME_SIZE);
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(channel_view_Name[v], CHANNEL_VIEW_NAME_SIZE, fmt, args);
    va_end(args);
}

// Passes the text through "%s", so a percent sign in it stays plain text.
static void set_view_text(int v, const char* text) {
    std::memset(channel_view_Name[v], 0, CHANNEL_VIEW_NAME_SIZE);
    std::snprintf(channel_view_Name[v], CHANNEL_VIEW_NAME_SIZE, "%s", text);
}

// Rewrites a view's list from a flag per channel, ascending, zeros after, and counts it.
static void write_view_from_flags(int v, const bool* flags) {
    // Flags on 3 and 7 give 3, 7, 0, 0 and so on, with a count of 2.
    int pos = 0;
    for (int c = 1; c <= LAST_CHANNEL; c++)
        if (flags[c]) Channel_View_ROUTING[v][pos++] = c;
    for (; pos < NB_CHANNEL_ROWS; pos++) Channel_View_ROUTING[v][pos] = 0;
    count_number_of_channels_in_view(v);
}

static void flags_of_view(int v, bool* flags) {
    // flags is a pointer here, so sizeof would give the pointer's size; the length is written out
    // instead.
    std::memset(flags, 0, NB_CHANNEL_ROWS);
    for (int pos = 0; pos <= LAST_CHANNEL; pos++) {
        // The whole list is read, not just its counted part, so gaps, disorder and duplicates are
        // accepted and vanish once the flags are written back.
        int c = Channel_View_ROUTING[v][pos];
        if (is_channel(c)) flags[c] = true;
    }
}

// Views that are not shown are skipped, even if they hold the channel.
int check_presence_of_a_channel_in_views(int ch) {
    for (int v = 0; v < NB_CHANNEL_VIEWS; v++)
        if (Channel_View_MODE[v] && check_presence_of_A_channel_in_A_view(v, ch)) return 1;
    return 0;
}

// Gives the first shown view that holds the channel. A result of 0 means either view 0 or none;
// check_presence_of_a_channel_in_views tells the two apart.
int check_wich_channel_is_in_view(int ch) {
    for (int v = 0; v < NB_CHANNEL_VIEWS; v++)
        if (Channel_View_MODE[v] && check_presence_of_A_channel_in_A_view(v, ch)) return v;
    return 0;
}

int check_presence_of_any_channel_in_A_view(int view) {
    if (!view_ok(view) || !Channel_View_MODE[view]) return 0;
    for (int pos = 0; pos <= LAST_CHANNEL; pos++) {
        int c = Channel_View_ROUTING[view][pos];
        if (is_channel(c) && Selected_Channel[c]) return 1;
    }
    return 0;
}

int check_presence_of_A_channel_in_A_view(int view, int ch) {
    if (!view_ok(view) || !is_channel(ch)) return 0;
    // Only the counted entries are searched, so a channel behind a gap could be missed until the
    // list is packed again.
    int n = channel_number_in_View[view];
    if (n > NB_CHANNEL_ROWS) n = NB_CHANNEL_ROWS;
    for (int pos = 0; pos < n; pos++)
        if (Channel_View_ROUTING[view][pos] == ch) return 1;
    return 0;
}

int detect_last_activ_channel_in_activ_view(int view) {
    if (!view_ok(view)) return 0;
    int n = channel_number_in_View[view];
    if (n <= 0 || n > NB_CHANNEL_ROWS) return 0;
    // In a list written from flags this is the highest channel number.
    return Channel_View_ROUTING[view][n - 1];
}

// The result goes into the two tables; the returned 0 is not the count.
int count_number_of_channels_in_view(int view) {
    if (!view_ok(view)) return 0;
    int count = 0;
    for (int pos = 0; pos <= LAST_CHANNEL; pos++)
        if (Channel_View_ROUTING[view][pos] > 0) count++;
    channel_number_in_View[view] = count;
    // Rounds up: exactly one full line of channels gives 1, one channel more gives 2, and an empty
    // view gives 0.
    channel_number_of_lines[view] =
        count / CHANNELS_PER_VIEW_LINE + (count % CHANNELS_PER_VIEW_LINE > 0 ? 1 : 0);
    return 0;
}

int clear_selection_in(int view) {
    if (!view_ok(view)) return 0;
    for (int pos = 0; pos <= LAST_CHANNEL; pos++) Channel_View_ROUTING[view][pos] = 0;
    count_number_of_channels_in_view(view);
    return 0;
}

// The list is first copied into flags, so rewriting it in place loses nothing.
int reorder_channel_view_list_of_channels(int view) {
    if (!view_ok(view)) return 0;
    bool flags[NB_CHANNEL_ROWS];
    flags_of_view(view, flags);
    write_view_from_flags(view, flags);
    return 0;
}

int build_preset_view_from_mem(int mem, int view) {
    if (!view_ok(view) || mem < 0 || mem >= NB_MEMORIES || !MemoiresExistantes[mem]) return 0;
    bool flags[NB_CHANNEL_ROWS] = {};
    for (int c = 1; c <= LAST_CHANNEL; c++) flags[c] = Memoires[mem][c] > 0;
    write_view_from_flags(view, flags);
    set_view_name(view, "Mem %s", memory_number(mem).text);
    return 0;
}

int build_preset_view_from_fader(int fader, int view) {
    if (!view_ok(view) || fader < 1 || fader > NB_FADERS) return 0;
    // Faders are numbered from 1 for the user and from 0 in the tables. A dock number out of range
    // falls back to dock 0.
    int d = dock_used_by_fader_is[fader - 1];
    if (d < 0 || d >= NB_DOCKS) d = 0;
    bool flags[NB_CHANNEL_ROWS] = {};
    for (int c = 1; c <= LAST_CHANNEL; c++) flags[c] = FaderDockContains[fader - 1][d][c] > 0;
    write_view_from_flags(view, flags);
    set_view_name(view, "Fader %d", fader);
    return 0;
}

// Only ever sets flags and never clears them, which lets build_from_everything gather memories and
// faders into one union.
static void flag_channels_of_all_mems(bool* flags) {
    for (int m = 0; m < NB_MEMORIES; m++)
        if (MemoiresExistantes[m])
            for (int c = 1; c <= LAST_CHANNEL; c++)
                if (Memoires[m][c] > 0) flags[c] = true;
}

static void flag_channels_of_all_faders(bool* flags) {
    for (int f = 0; f < NB_FADERS; f++)
        for (int d = 0; d < NB_DOCKS; d++)
            for (int c = 1; c <= LAST_CHANNEL; c++)
                if (FaderDockContains[f][d][c] > 0) flags[c] = true;
}

static int build_from_everything(int view, bool mems, bool faders, const char* name) {
    if (!view_ok(view)) return 0;
    bool flags[NB_CHANNEL_ROWS] = {};
    if (mems) flag_channels_of_all_mems(flags);
    if (faders) flag_channels_of_all_faders(flags);
    write_view_from_flags(view, flags);
    set_view_text(view, name);
    return 0;
}

int build_preset_view_from_all_existing_mems(int view) {
    return build_from_everything(view, true, false, "All Mems");
}
int build_preset_view_from_all_faders(int view) {
    return build_from_everything(view, false, true, "All Faders");
}
int build_preset_view_from_all_existing_mems_and_faders(int view) {
    return build_from_everything(view, true, true, "All Mems and Faders");
}

int record_selection_in(int view) {
    if (!view_ok(view)) return 0;
    bool flags[NB_CHANNEL_ROWS] = {};
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        flags[c] = Selected_Channel[c];
        // Recording uses the selection up. With nothing selected the view ends up empty.
        Selected_Channel[c] = false;
    }
    write_view_from_flags(view, flags);
    return 0;
}

int modify_selection_in(int view) {
    if (!view_ok(view)) return 0;
    bool flags[NB_CHANNEL_ROWS];
    flags_of_view(view, flags);
    for (int c = 1; c <= LAST_CHANNEL; c++)
        if (Selected_Channel[c]) flags[c] = !flags[c];
    write_view_from_flags(view, flags);
    return 0;
}

// Moves the selected channels into this view and takes them out of the other views from 1 up, so
// none of them is listed twice there.
int report_selection_in(int view) {
    if (view < 1 || view >= NB_CHANNEL_VIEWS) return 0; // view 0 belongs to the patch
    for (int v = 1; v < NB_CHANNEL_VIEWS; v++)
        for (int pos = 0; pos <= LAST_CHANNEL; pos++) {
            int c = Channel_View_ROUTING[v][pos];
            // Leaves a gap that the reorder pass at the end closes: 1, 5, 9 with 5 selected
            // becomes 1, 0, 9 and then 1, 9. Without that pass the counts would be stale and
            // lookups would go wrong.
            if (is_channel(c) && Selected_Channel[c]) Channel_View_ROUTING[v][pos] = 0;
        }
    bool flags[NB_CHANNEL_ROWS] = {};
    for (int c = 1; c <= LAST_CHANNEL; c++) flags[c] = Selected_Channel[c];
    write_view_from_flags(view, flags);
    set_view_text(view, "Reported View");
    for (int v = 1; v < NB_CHANNEL_VIEWS; v++) reorder_channel_view_list_of_channels(v);
    return 0;
}

int reset_channel_first_dimmer_list() {
    std::memset(show_first_dim_array, 0, sizeof show_first_dim_array);
    std::memset(show_more_than_one_dim, 0, sizeof show_more_than_one_dim);
    return 0;
}

// Dimmers are visited in ascending order, so each channel shows its lowest ones. Those beyond
// NB_FIRST_DIMMERS_SHOWN just raise the flag. The reset is needed because the loop writes only the
// entries it finds.
int generate_channel_preview_patch_list() {
    reset_channel_first_dimmer_list();
    int listed[NB_CHANNEL_ROWS] = {};
    for (int d = 1; d <= 512; d++) {
        int c = Patch[d];
        if (!is_channel(c)) continue;
        if (listed[c] < NB_FIRST_DIMMERS_SHOWN)
            show_first_dim_array[c][listed[c]++] = d;
        else
            show_more_than_one_dim[c] = true;
    }
    return 0;
}

// View 0 is rebuilt entirely from the patch, so anything else put in its list is lost. The dimmer
// preview is refreshed with it because both derive from Patch.
int generate_channel_view_list_from_patched_circuits() {
    bool flags[NB_CHANNEL_ROWS] = {};
    for (int d = 1; d <= 512; d++) {
        int c = Patch[d];
        if (is_channel(c)) flags[c] = true;
    }
    write_view_from_flags(0, flags);
    generate_channel_preview_patch_list();
    return 0;
}

int refresh_positions_preset_view_poignee() {
    int total = 0;
    for (int v = 0; v < NB_CHANNEL_VIEWS; v++) {
        if (!Channel_View_MODE[v]) continue;
        total += 70 * channel_number_of_lines[v] + hauteur_preset_titre;
        // Holds the bottom edge of the view in the stack; hidden views keep their old value.
        scroll_pos_preset[v] = total;
    }
    total_pixel_vision = total;
    // Kept while no view is shown: nothing scrolls then, and nobody divides by 0.
    if (total > 0) ratioview = 270.0f / total;
    return 0;
}

int set_channel_scroll(int ch) {
    if (ClassicalChannelView) {
        if (ch < 1) return 0;
        static const int band_scroll[] = {0, 23, 47, 70, 95, 117, 141, 163, 187, 210, 236};
        // The classical view scrolls in bands of 48 channels: channel 49 falls in band 1 and
        // scrolls to 23, channel 512 in band 10 and scrolls to 236.
        int band = (ch - 1) / 48;
        if (band > 10) band = 10;
        scroll_channelspace = band_scroll[band];
        return 0;
    }
    // A channel found in no shown view gives 0, so nothing is added up and the scroll returns to
    // the top.
    int v = check_wich_channel_is_in_view(ch);
    int before = 0;
    for (int w = 0; w < v; w++)
        if (Channel_View_MODE[w]) before += 70 * channel_number_of_lines[w] + 30;
    scroll_channelspace = (int)(before * ratioview);
    return 0;
}

int Channel_select_thruth(int a, int b) {
    if (a != b) {
        int lo = a < b ? a : b, hi = a < b ? b : a;
        // The ends may come in either order, so 20 and 5 select 5 to 20. They are clamped before
        // the loop because they index the table.
        if (lo < 1) lo = 1;
        if (hi > LAST_CHANNEL) hi = LAST_CHANNEL;
        for (int c = lo; c <= hi; c++) Selected_Channel[c] = true;
    }
    status_printf(">> Selected from Ch %d to Ch %d", a, b);
    return 0;
}

int snap_channels_selection_array() {
    std::memcpy(Temp_Selected_Channel, Selected_Channel, 513);
    return 0;
}

int channel_copy() {
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        // Each channel is cleared first, so nothing from an earlier copy can be pasted later.
        SelectedForCopyPaste[c] = false;
        bufferCopyPaste[c] = 0;
        if (!Selected_Channel[c]) continue;
        SelectedForCopyPaste[c] = true;
        // Outside blind, the higher of sequence and faders is copied: 120 and 200 give 200.
        bufferCopyPaste[c] =
            index_blind ? bufferBlind[c]
                        : (bufferSequenciel[c] > bufferFaders[c] ? bufferSequenciel[c] : bufferFaders[c]);
    }
    status_printf(">> Pasted selected channels in memory");
    return 0;
}

int channel_paste() {
    // The target depends on the mode at the time of pasting, so levels copied on stage can be
    // pasted into blind and the other way round. Channels that were not copied keep their level.
    uint8_t* target = index_blind ? bufferBlind : bufferSaisie;
    for (int c = 1; c <= LAST_CHANNEL; c++)
        if (SelectedForCopyPaste[c]) target[c] = bufferCopyPaste[c];
    status_printf(index_blind ? ">> Pasted channels from memory to Blind"
                              : ">> Pasted channels from memory to Stage");
    return 0;
}

int exclude_reinclude_channels_from_grand_master_action() {
    for (int c = 1; c <= LAST_CHANNEL; c++)
        if (Selected_Channel[c])
            Channels_excluded_from_grand_master[c] = !Channels_excluded_from_grand_master[c];
    return 0;
}

int unselect_ch_and_symbols() {
    std::memset(Selected_Channel, 0, sizeof Selected_Channel);
    unselect_plan_symbols();
    last_ch_selected = 0;
    index_type = false;
    index_level_attribue = false;
    return 0;
}

int unfolded_views_layout(UnfoldedView* out) {
    // Turns the scroll back into content pixels: 100 at a ratio of 0.5 moves the stack up by 200.
    // The test covers a ratio that has not been computed yet.
    int s = ratioview != 0.0f ? (int)(scroll_channelspace / ratioview) : 0;
    int h = 0, n = 0;
    for (int v = 0; v < NB_CHANNEL_VIEWS; v++) {
        if (!Channel_View_MODE[v]) continue;
        out[n++] = {v, YChannels + h - s, YChannels + h + 60 - s};
        // The next view starts below the title bar, the grid lines and the title height of this
        // one; a hidden view takes no room.
        h += 60 + 70 * channel_number_of_lines[v] + hauteur_preset_titre;
    }
    return n;
}
