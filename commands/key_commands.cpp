// The commands of the command keys (fast input tick; key_unselect_ch also in the mouse
// callback). Levels go to the stage buffer, to the preset buffer in blind mode, to the typed
// corrections during a crossfade (steps only) or, in hipass mode, to the channel dock of the
// fader that lights each channel.
#include "commands/key_commands.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "channels/channel_views.h"
#include "channels/crossfade.h"
#include "channels/memories.h"
#include "channels/sequence_commands.h"
#include "core/tables/channels.h"
#include "channels/time_window.h"
#include "core/typed_number.h"
#include "core/helpers.h"
#include "core/patch.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "core/tables/faders.h"
#include "faders/docks.h"
#include "core/tables/media.h"
#include "plan/plan.h"
#include "core/tables/plan.h"
#include "platform/window/keys.h"
#include "platform/window/window.h"
#include "core/tables/storage.h"
#include "commands/confirmation.h"
#include "ui/display_strings.h"
#include "core/status.h"
#include "core/tables/ui.h"
#include "core/typed_entry.h"
#include "windows/shell/window_manager.h"
#include "windows/shell/window_stack.h"
#include "windows/patch/patch_window.h"

// Turns each command key into changes to the channel selection, the level buffers, the patch, the
// cue list or the windows. Most number keys follow one path: read the typed entry, check it
// against the channel range, act, then empty the entry. Commands share Selected_Channel,
// last_ch_selected (where a range starts and which channel the patch takes) and
// index_level_attribue, which a level command raises so that the next added channel starts a new
// selection. Where a key has a patch variant, that case is tested first and ends the command.
// Selection changes are passed on to the plan's symbols afterwards.
int idchannel = 0, iddim = 0;
int previous_ch_selected = 0;
int index_to_navigate_between_window = 0;
int pos_focus_window = 0;

namespace {

// With the patch window closed this is false even under Shift, so the key then does its plain
// channel command.
bool patch_variant(const KeyMods& m) { return m.shift && index_patch_window; }

// A crossfade plays no part in this choice: absolute levels go to the stage or blind buffer, and
// only step_selection() diverts to the typed corrections.
uint8_t* level_buffer() { return index_blind ? bufferBlind : bufferSaisie; }

// Leaves last_ch_selected and the plan's symbols as they are; callers reset those themselves where
// they need to.
void clear_channel_selection() {
    for (int c = 1; c <= LAST_CHANNEL; c++) Selected_Channel[c] = false;
}

// The plan's symbols follow the channel selection (the plan mirrors it only while shown).
void plan_follows_selection() {
    substract_channel_selection_to_layers_plot();
    add_channel_selection_to_layers_plot();
}

// With the unfolded views a channel counts only when a shown view lists it.
bool channel_reachable(int c) { return ClassicalChannelView || check_presence_of_a_channel_in_views(c) == 1; }

// The patch window's feedback line, appended to within its size.
void monitor_append(const char* fmt, int n = 0, const char* text = "") {
    // The bounded length keeps used at MONITOR_PATCH_SIZE - 1 or less even if no terminator is
    // found. The next line then writes inside the array, and snprintf has at least one byte for
    // its own terminator.
    const size_t used = strnlen(string_monitor_patch, MONITOR_PATCH_SIZE - 1);
    string_monitor_patch[used] = '\0';
    // The text is passed before the number, so a format that needs the number must take the text
    // first, as "%s To Ch:%d" does with an empty text. A format with only %s leaves the number
    // unused, which printf allows.
    std::snprintf(string_monitor_patch + used, MONITOR_PATCH_SIZE - used, fmt, text, n);
}

// A finished assignment stays readable on the line until the next dimmer is typed or assigned;
// only then is the line emptied and the mark dropped.
void monitor_start_if_done() {
    if (!index_patch_affect_is_done) return;
    string_monitor_patch[0] = '\0';
    index_patch_affect_is_done = false;
}

bool any_channel_selected() {
    for (int c = 1; c <= LAST_CHANNEL; c++)
        if (Selected_Channel[c]) return true;
    return false;
}

// One step of a level, never out of 0..255 (percent display steps in percent).
int stepped_level(int level, bool up) {
    const int s = default_step_level;
    if (dmx_view == 1) {
        const int next = up ? level + s : level - s;
        // A step that would leave the range is refused, not clipped: level 250 with a step of 10
        // stays at 250.
        return next >= 0 && next <= 255 ? next : level;
    }
    // The step in level units, truncated, serves only to test whether the step fits: a step of 5
    // percent gives 12.75, hence 12.
    const int step_as_level = static_cast<int>(s * 2.55);
    const int p = level_to_percent(level);
    if (up) {
        // The step is added to the percent and converted back, so the result sits on a whole
        // percent and repeated steps do not drift.
        if (level + step_as_level <= 255) return percent_to_level(p + s);
        // With a step of 1 percent the test adds 2, and 254 + 2 passes 255; without this case 254
        // could never be stepped to full. Other levels too close to the top stay put.
        return level == 254 ? 255 : level;
    }
    if (level - step_as_level < 0) return level;
    // The percent needs its own floor because the level test truncates: with a step of 5, level 12
    // passes it (12 - 12 = 0) although 12 is less than 5 percent of 255.
    const int q = p - s < 0 ? 0 : p - s;
    return percent_to_level(q);
}

// Hipass mode comes before blind, and blind before a crossfade; exactly one destination is written
// for each selected channel.
void step_selection(bool up) {
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        if (!Selected_Channel[c]) continue;
        if (index_do_hipass) {
            // A null pointer means there is no dock level to step for this channel, which is then
            // skipped.
            if (uint8_t* l = hipass_dock_level(c)) *l = static_cast<uint8_t>(stepped_level(*l, up));
        } else if (index_blind) {
            bufferBlind[c] = static_cast<uint8_t>(stepped_level(bufferBlind[c], up));
        } else if (index_crossfading) {
            // During a crossfade each press counts one up or down whatever default_step_level is;
            // the correction is a signed offset, not a level.
            channel_level_mofification_while_crossfade[c] += up ? 1 : -1;
        } else {
            bufferSaisie[c] = static_cast<uint8_t>(stepped_level(bufferSaisie[c], up));
        }
    }
    // Raised even if nothing was selected. The next key_add_ch() sees it and starts a new
    // selection in place of extending this one.
    index_level_attribue = true;
}

void patch_dimmers_of_channel(int ch) {
    if (!index_patch_window) return;
    // Replaces the whole dimmer selection. Without the test on 0, channel 0 would select every
    // dimmer whose patch entry is 0.
    for (int d = 1; d <= LAST_CHANNEL; d++) Dimmers_selected[d] = Patch[d] == ch && ch != 0 ? 1 : 0;
}

// Classical grid: the lowest selected channel that can step (minus: above 1, plus: up to 511).
int classical_step_from(bool plus) {
    // The bounds keep the reached channel within 1..LAST_CHANNEL. With channels 1 and 5 selected,
    // minus passes over 1 and moves 5 to 4, while plus moves 1 to 2.
    for (int c = plus ? 1 : 2; c <= (plus ? LAST_CHANNEL - 1 : LAST_CHANNEL); c++)
        if (Selected_Channel[c]) return c;
    return 0;
}

int view_length(int v) {
    // The count bounds indexes into the view's channel list, so it is held to 0..LAST_CHANNEL
    // before use.
    int n = channel_number_in_View[v];
    return n < 0 ? 0 : (n > LAST_CHANNEL ? LAST_CHANNEL : n);
}

// Views: from -> reached, both 0 when nothing moves.
void views_step(bool plus, int& from, int& reached) {
    from = reached = 0;
    int view = -1;
    // Only the lowest numbered view that passes the check is searched. If its list then holds no
    // selected channel, nothing moves.
    for (int v = 0; v < NB_CHANNEL_VIEWS && view < 0; v++)
        if (check_presence_of_any_channel_in_A_view(v)) view = v;
    if (view < 0) return;
    const int n = view_length(view);
    int pos = -1;
    // Steps follow positions in the view's list, not channel numbers: in a view listing 7, 3, 12
    // with 3 selected, plus reaches 12 and minus reaches 7.
    if (plus) {
        for (int i = 0; i < n && pos < 0; i++)
            if (is_channel(Channel_View_ROUTING[view][i]) && Selected_Channel[Channel_View_ROUTING[view][i]])
                pos = i;
    } else {
        // Searched from the end, so with several channels selected minus moves the last one
        // listed, where plus moves the first.
        for (int i = n - 1; i >= 0 && pos < 0; i--)
            if (is_channel(Channel_View_ROUTING[view][i]) && Selected_Channel[Channel_View_ROUTING[view][i]])
                pos = i;
    }
    if (pos < 0) return;
    // Starting with both equal means that at the end of the last usable view the step lands on the
    // channel it left, which stays selected.
    from = reached = Channel_View_ROUTING[view][pos];
    if (plus && pos + 1 < n) {
        reached = Channel_View_ROUTING[view][pos + 1];
    } else if (!plus && pos > 0) {
        reached = Channel_View_ROUTING[view][pos - 1];
    } else if (plus) {
        for (int v = view + 1; v < NB_CHANNEL_VIEWS; v++)
            if (Channel_View_MODE[v]) {
                if (view_length(v) > 0 && is_channel(Channel_View_ROUTING[v][0]))
                    reached = Channel_View_ROUTING[v][0];
                // The search ends at the first shown view, even if its first entry is no channel;
                // views further on are not tried.
                break;
            }
    } else {
        for (int v = view - 1; v >= 1; v--) // view 0 is never entered backwards
            if (Channel_View_MODE[v]) {
                const int len = view_length(v);
                if (len > 0 && is_channel(Channel_View_ROUTING[v][len - 1]))
                    reached = Channel_View_ROUTING[v][len - 1];
                break;
            }
    }
}

void step_channel(bool plus, bool check) {
    int from = 0, reached = 0;
    if (ClassicalChannelView) {
        from = classical_step_from(plus);
        if (from) reached = plus ? from + 1 : from - 1;
    } else {
        views_step(plus, from, reached);
    }
    // Nothing to step from: the selection, the levels and last_ch_selected all stay as they were.
    if (!from) return;
    // Clear first, then set: at a view's end from and reached can be the same channel, and the
    // reverse order would leave it unselected.
    Selected_Channel[from] = false;
    Selected_Channel[reached] = true;
    if (check) {
        // Same order for the levels, so a check that cannot move further keeps its channel lit.
        // The check writes to the stage buffer in blind mode too.
        bufferSaisie[from] = 0;
        bufferSaisie[reached] = static_cast<uint8_t>(constrain_data_to_dmx_range(check_channel_level));
    }
    last_ch_selected = reached;
    patch_dimmers_of_channel(reached);
    plan_follows_selection();
}

// Outside blind mode this reads bufferSequenciel, not the bufferSaisie that the level commands
// write.
bool has_level(int c) { return (index_blind ? bufferBlind[c] : bufferSequenciel[c]) > 0; }

// With a typed entry the time goes to the memory at position_preset; with none, the key only flips
// the slot's flag.
void time_key(const KeyMods& m, int with_shift, int without_shift) {
    const int slot = m.shift ? with_shift : without_shift;
    if (typed_entry_is_present())
        affect_time_entry_to_mem(slot, position_preset);
    else
        index_type_of_time_to_affect[slot] = !index_type_of_time_to_affect[slot];
}

} // namespace

// ---------------------------------------------------------------------------------------------

int typed_level() {
    if (dmx_view == 1) return constrain_data_to_dmx_range(typed_integer());
    // In percent display 50 stands for 127.5 and so gives level 128; zero and negative values give
    // 0.
    const double p = typed_entry_value();
    return p > 0 ? percent_to_level(p) : 0;
}

// Enter serves four uses, tried in this order: patch assignment, the typed time under Ctrl, the
// answer to a pending confirmation, and last the level of the selected channels.
void key_affectation(const KeyMods& m) {
    if (patch_variant(m)) {
        if (typed_entry_is_present()) {
            const int d = typed_integer();
            // The typed dimmer joins those already selected, so one Enter can patch a whole group
            // together with it.
            if (is_channel(d)) Dimmers_selected[d] = 1;
            last_dim_selected = iddim = d;
            reset_numeric_entry();
        }
        // The dimmers go to the last selected channel only, however many are selected. When
        // last_ch_selected is 0 their patch entry becomes 0.
        for (int d = 1; d <= LAST_CHANNEL; d++)
            if (Dimmers_selected[d]) Patch[d] = last_ch_selected;
        if (index_build_patch_from_plot) {
            for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) {
                // Symbol slots count from 1, so a count that reaches PLOT_SLOTS is held to the
                // last valid index.
                const int n =
                    nbre_symbols_on_plot[layer] < PLOT_SLOTS ? nbre_symbols_on_plot[layer] : PLOT_SLOTS - 1;
                for (int s = 1; s <= n; s++)
                    if (symbol_is_selected[layer][s] && symbol_channel_is[layer][s] == last_ch_selected)
                        symbol_dimmer_is[layer][s] = iddim;
            }
        }
        // Runs after the patch table is written, since the view list is built from the patched
        // circuits.
        generate_channel_view_list_from_patched_circuits();
        monitor_start_if_done();
        monitor_append("%s To Ch:%d", last_ch_selected);
        index_patch_affect_is_done = true;
        patch_unselect_all_dimmers();
        clear_channel_selection();
        // Reset last, because the patch, the symbols and the feedback line above all still needed
        // the channel number.
        last_ch_selected = 0;
        return;
    }
    if (m.ctrl) {
        status_printf(">> Setted Time");
        read_time_string_entry();
        return;
    }
    // An Enter taken by the confirmation ends here, so the same press cannot also set levels.
    if (confirmation_enter_key()) return;
    // Returning before the reset keeps the typed number in the entry when no channel is selected.
    if (index_type || !any_channel_selected()) return;
    const int level = typed_level();
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        if (!Selected_Channel[c]) continue;
        if (index_do_hipass) {
            if (uint8_t* l = hipass_dock_level(c)) *l = static_cast<uint8_t>(level);
        } else {
            level_buffer()[c] = static_cast<uint8_t>(level);
        }
    }
    status_printf(">> Selection AT %d", dmx_view == 1 ? level : level_to_percent(level));
    reset_numeric_entry();
    index_level_attribue = true;
}

void key_add_ch(const KeyMods& m) {
    char typed[maxchar_numeric + 1];
    if (patch_variant(m)) {
        const int d = typed_integer();
        monitor_start_if_done();
        if (!is_channel(d)) return;
        Dimmers_selected[d] = 1;
        last_dim_selected = iddim = d;
        // The text is copied before reset_numeric_entry() empties the entry it comes from.
        typed_entry_text(typed);
        monitor_append("D.%s+", 0, typed);
        reset_numeric_entry();
        set_patch_scroll(d);
        return;
    }
    if (index_type) return;
    const int c = idchannel = typed_integer();
    // After a level command the first number typed opens a new selection. This comes before the
    // range check, so a number that is no channel still clears the old selection.
    if (index_level_attribue) {
        clear_channel_selection();
        last_ch_selected = 0;
        index_level_attribue = false;
        substract_channel_selection_to_layers_plot();
    }
    if (!is_channel(c)) return;
    // Only a valid number empties the entry; an invalid one stays there to be corrected.
    reset_numeric_entry();
    if (!channel_reachable(c)) {
        status_printf("This Channel is not in an activ View");
        return;
    }
    Selected_Channel[c] = true;
    last_ch_selected = c;
    set_channel_scroll(c);
    add_channel_selection_to_layers_plot();
}

void key_minus_ch(const KeyMods& m) {
    char typed[maxchar_numeric + 1];
    if (patch_variant(m)) {
        const int d = typed_integer();
        if (!is_channel(d)) return;
        Dimmers_selected[d] = 0;
        iddim = d;
        typed_entry_text(typed);
        monitor_append("D.%s-", 0, typed);
        reset_numeric_entry();
        set_patch_scroll(d);
        return;
    }
    if (index_type) return;
    const int c = idchannel = typed_integer();
    if (!is_channel(c)) return;
    reset_numeric_entry();
    if (!channel_reachable(c)) {
        status_printf("This Channel is not in an activ View");
        return;
    }
    Selected_Channel[c] = false;
    // The list scrolls to the last channel added, not to the one removed. last_ch_selected is
    // unchanged, so a following range still starts from it.
    set_channel_scroll(last_ch_selected);
    substract_channel_selection_to_layers_plot();
}

void key_thruth(const KeyMods& m) {
    char typed[maxchar_numeric + 1];
    if (patch_variant(m)) {
        const int d = typed_integer();
        const int p = last_dim_selected;
        // Recorded before the range check, so the next range may find a start outside the dimmers;
        // the bounds below are clipped for that reason.
        last_dim_selected = iddim = d;
        if (!is_channel(d)) return;
        if (p != d) {
            // The range works in both directions: 10 then 4 selects 4..10. With no earlier dimmer,
            // 0 then 5 selects 1..5.
            const int lo = p < d ? (p < 1 ? 1 : p) : d,
                      hi = p < d ? d : (p > LAST_CHANNEL ? LAST_CHANNEL : p);
            for (int k = lo; k <= hi; k++) Dimmers_selected[k] = 1;
        }
        if (string_monitor_patch[0] != '\0') {
            // The line shows one range: "D.3+" followed by 8 becomes "D.3+ TO D.8 ", and a further
            // range empties the line.
            if (std::strstr(string_monitor_patch, " TO ")) {
                string_monitor_patch[0] = '\0';
            } else {
                typed_entry_text(typed);
                monitor_append(" TO D.%s ", 0, typed);
            }
        }
        reset_numeric_entry();
        return;
    }
    const int c = idchannel = typed_integer();
    previous_ch_selected = last_ch_selected;
    if (is_channel(c)) {
        reset_numeric_entry();
        if (channel_reachable(c)) {
            Selected_Channel[c] = true;
            last_ch_selected = c;
            // With no channel selected before, the range begins at 1: typing 5 selects 1..5.
            const int from = previous_ch_selected < 1 ? 1 : previous_ch_selected;
            const int lo = from < c ? from : c, hi = from < c ? c : from;
            // Channels inside the range that no shown view lists are skipped without ending the
            // range.
            for (int k = lo; k <= hi && k <= LAST_CHANNEL; k++)
                if (channel_reachable(k)) Selected_Channel[k] = true;
        }
    }
    plan_follows_selection();
    status_printf(">> Selected from Ch %d to Ch %d", previous_ch_selected, last_ch_selected);
}

void key_unselect_ch(const KeyMods& m) {
    reset_numeric_entry();
    // With left Shift the channel selection is kept: only a pending confirmation is cancelled or,
    // failing that, the patch window's dimmer selection is emptied.
    if (m.left_shift) {
        if (index_ask_confirm) {
            confirmation_escape_key();
        } else if (index_patch_window) {
            patch_unselect_all_dimmers();
            string_monitor_patch[0] = '\0';
            index_patch_affect_is_done = false;
        }
        return;
    }
    clear_channel_selection();
    last_ch_selected = 0;
    index_type = false;
    index_level_attribue = false;
    substract_channel_selection_to_layers_plot();
    if (window_focus_id == WINDOW_PLAN) {
        if (index_menus_lighting_plot == 1) {
            unselect_all_shapes();
        } else if (index_menus_lighting_plot == 2 || index_menus_lighting_plot == 4) {
            for (int layer = 0; layer < NB_PLOT_LAYERS; layer++) reset_symbols_selected(layer);
        }
    }
    if (index_ask_confirm) confirmation_escape_key();
}

void key_unselect_ch() { key_unselect_ch(live_key_mods()); }

void key_up(const KeyMods&) { step_selection(true); }
void key_down(const KeyMods&) { step_selection(false); }

void select_channel_minus() { step_channel(false, false); }
void select_channel_plus() { step_channel(true, false); }
void check_channel_minus() { step_channel(false, true); }
void check_channel_plus() { step_channel(true, true); }

void key_left(const KeyMods& m) {
    // Ctrl is tested before Shift, so with both held the channel check runs.
    if (m.ctrl)
        check_channel_minus();
    else if (m.shift)
        check_dimmer_minus_override();
    else
        select_channel_minus();
}

void key_right(const KeyMods& m) {
    if (m.ctrl)
        check_channel_plus();
    else if (m.shift)
        check_dimmer_plus_override();
    else
        select_channel_plus();
}

static void selection_at(int level, const char* message) {
    reset_numeric_entry();
    for (int c = 1; c <= LAST_CHANNEL; c++)
        if (Selected_Channel[c]) level_buffer()[c] = static_cast<uint8_t>(level);
    status_printf("%s", message);
    index_level_attribue = true;
}

void key_full(const KeyMods& m) {
    if (patch_variant(m))
        patch_to_default_selected();
    else
        selection_at(255, ">> Selection AT FULL");
}

void key_at_zero(const KeyMods& m) {
    if (patch_variant(m))
        patch_clear_selected();
    else
        selection_at(0, ">> Selection AT ZERO");
}

void key_select_all(const KeyMods& m) {
    if (patch_variant(m)) {
        patch_select_all_dimmers();
        return;
    }
    for (int c = 1; c <= LAST_CHANNEL; c++) Selected_Channel[c] = has_level(c);
    plan_follows_selection();
    status_printf(">> Selected All lighting channels ");
}

void key_select_inv() {
    // Only channels with a level are inverted. With 1 and 2 lit and 1 and 3 selected, the result
    // is 2 and 3: 3 has no level and keeps its state.
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        if (!has_level(c)) continue;
        if (!ClassicalChannelView && check_presence_of_a_channel_in_views(c) != 1) continue;
        Selected_Channel[c] = !Selected_Channel[c];
    }
    if (ClassicalChannelView) plan_follows_selection();
    status_printf(">> Selected All lighting channels non selected ( INV )");
}

void key_go(const KeyMods& m) {
    if (m.ctrl) {
        go_back_and_roll_back_banger();
        // Going back ends here, without the bang that both forms of GO send.
        return;
    }
    if (m.shift)
        do_double_go_function();
    else
        do_go_function();
    do_send_bang();
}

// Ctrl moves the stage, Shift the preset; in every case the cue list is shown again.
static void step_cue_list(const KeyMods& m, void (*stage)(), void (*preset)()) {
    if (m.ctrl) {
        stage();
        // Typed crossfade corrections are reset only when the stage position moves; a preset move
        // keeps them.
        reset_modified_levels_in_crossfade();
    } else if (m.shift) {
        preset();
    }
    string_time_left_is[0] = '\0';
    someone_changed_in_sequences = true;
}

void key_backward(const KeyMods& m) { step_cue_list(m, sequence_stage_minus, sequence_preset_minus); }
void key_forward(const KeyMods& m) { step_cue_list(m, sequence_stage_plus, sequence_preset_plus); }

void key_time_in(const KeyMods& m) { time_key(m, 0, 1); }
void key_time_out(const KeyMods& m) { time_key(m, 2, 3); }

void key_time_in_out(const KeyMods& m) {
    // Slots pair up two apart: 0 with 2 under Shift, 1 with 3 without it.
    const int first = m.shift ? 0 : 1, second = first + 2;
    if (typed_entry_is_present()) {
        affect_time_entry_to_mem(first, position_preset);
        // The position is checked before it indexes the times table directly; the second slot then
        // copies the time just written to the first.
        if (memory_index_is_valid(position_preset))
            Times_Memoires[position_preset][second] = Times_Memoires[position_preset][first];
        return;
    }
    // A mixed pair goes to both on; only a pair already both on goes off.
    const bool both_on = index_type_of_time_to_affect[first] && index_type_of_time_to_affect[second];
    index_type_of_time_to_affect[first] = index_type_of_time_to_affect[second] = !both_on;
}

// Ctrl: the focused window closes and the next (previous) id opens, over 900..927.
static void switch_window_by_id(bool up) {
    const int w = pos_focus_window = window_focus_id;
    const bool is_window = w >= FIRST_WINDOW_ID && w <= max_window_identity_is;
    if (is_window) substract_a_window(w);
    // The ids wrap at both ends. When the focus is on no window in the range, up opens the first
    // id and down the highest.
    int next;
    if (up)
        next = is_window && w < max_window_identity_is ? w + 1 : FIRST_WINDOW_ID;
    else
        next = is_window && w > FIRST_WINDOW_ID ? w - 1 : max_window_identity_is;
    add_a_window(next);
}

// Without Ctrl: the next (previous) slot of the window stack comes to the front.
static void switch_window_by_slot(bool up) {
    const int n = check_nbre_opened_windows();
    int& slot = index_to_navigate_between_window;
    // With 3 windows open, up runs through slots 0, 1, 2, 3 and back to 0, while down from 0 goes
    // to 4. A slot beyond the usable ones becomes 0.
    if (up)
        slot = slot + 1 > n ? 0 : slot + 1;
    else
        slot = slot <= 0 ? n + 1 : slot - 1;
    if (slot < 0 || slot >= NB_WINDOW_SLOTS_USED) slot = 0;
    int32_t stack[NB_WINDOW_SLOTS];
    window_stack_copy(stack);
    const int id = stack[slot];
    if (id >= FIRST_WINDOW_ID)
        window_bring_to_front(id);
    else if (!up)
        window_focus_id = 0; // an empty slot: no window has the focus until the next key
    else if (n > 0)
        window_bring_to_front(window_who_is_on_top());
}

void key_switch_window_up(const KeyMods& m) {
    if (m.ctrl)
        switch_window_by_id(true);
    else
        switch_window_by_slot(true);
}

void key_switch_window_down(const KeyMods& m) {
    if (m.ctrl)
        switch_window_by_id(false);
    else
        switch_window_by_slot(false);
}

void key_printscreen(const KeyMods& m) {
    if (m.shift) {
        // The snapshot comes before the closing, or it would find no open windows to record.
        snapshot_windows();
        close_all_windows();
    } else if (m.ctrl) {
        recall_windows();
    }
}

void key_presetvideo(int preset) {
    if (!index_video_window || preset < 0 || preset >= NB_VIDEO_PRESETS) return;
    tracking_dock_selected = preset;
}

void key_roi(int region) {
    if (!index_video_window || region < 0 || region >= NB_TRACKING_REGIONS) return;
    const int p = tracking_dock_selected;
    // The selected preset indexes the table too, so it is checked here as well as the region.
    if (p < 0 || p >= NB_VIDEO_PRESETS) return;
    tracking_spaces_on_off[p][region] = !tracking_spaces_on_off[p][region];
}

void blackout() {
    // Chosen once for the whole loop: only the stage or the blind buffer is emptied, and the other
    // keeps its levels.
    uint8_t* levels = level_buffer();
    for (int c = 1; c <= LAST_CHANNEL; c++) {
        levels[c] = 0;
        Selected_Channel[c] = false;
    }
    status_printf(index_blind ? ">> Black Out done for On Blind channels"
                              : ">> Black Out done for On Stage channels");
    substract_channel_selection_to_layers_plot();
}
