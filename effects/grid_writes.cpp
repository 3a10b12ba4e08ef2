// The grid players window's writes into a player's current grid and step: stage, preset,
// memory, modify, report, fader snapshot, a matrix cell, the times, the step macros and the grid
// name. They act at once, without confirmation, and only in the window's edit mode; each ends
// the action mode it was called in. Fast input tick (the window's click logic).
#include "effects/grid.h"

#include "effects/chasers.h"

#include "channels/memories.h"
#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/action_modes.h"
#include "core/status.h"
#include "core/typed_entry.h"

namespace {

// The player's current step; none when its grid or step is off the tables.
unsigned char* current_step(int p) {
    if (p < 0 || p >= NB_GRID_PLAYERS) return nullptr;
    const int g = index_grider_selected[p], s = index_grider_step_is[p];
    if (g < 0 || g >= NB_GRIDS || s < 0 || s >= NB_GRID_STEPS) return nullptr;
    return grid_levels[g][s];
}

// The player's current step, when the window may edit it.
unsigned char* editable_step(int p) { return index_enable_edit_Grider ? current_step(p) : nullptr; }

// Element e of a step plays channel e + B: the first element is channel B, and channels below
// B have no element. Every write goes through this one mapping.
int first_channel() {
    const int b = grider_begin_channel_is;
    return b < 1 ? 1 : b > LAST_CHANNEL ? LAST_CHANNEL : b;
}

// Channels B..512 of a source row into elements 0..512 - B.
template <typename Row> void store_row(unsigned char* step, const Row& row) {
    const int b = first_channel();
    for (int c = b; c <= LAST_CHANNEL; c++) step[c - b] = (unsigned char)row[c];
}

} // namespace

bool gridplayer_store_stage(int p) {
    unsigned char* step = editable_step(p);
    if (!step) return false;
    unsigned char* source = index_blind ? bufferBlind : bufferSaisie;
    store_row(step, source);
    for (int c = first_channel(); c <= LAST_CHANNEL; c++) source[c] = 0;
    index_do_dock = false;
    return true;
}

bool gridplayer_store_memory(int p) {
    unsigned char* step = editable_step(p);
    if (!step) return false;
    const int m = typed_memory_index();
    if (!memory_index_is_valid(m) || !MemoiresExistantes[m]) {
        report_missing_typed_memory(m);
        return false;
    }
    store_row(step, Memoires[m]);
    reset_numeric_entry();
    index_do_dock = false;
    return true;
}

bool gridplayer_modify(int p) {
    unsigned char* step = editable_step(p);
    if (!step) return false;
    unsigned char* source = index_blind ? bufferBlind : bufferSaisie;
    const int b = first_channel();
    for (int c = b; c <= LAST_CHANNEL; c++) {
        if (!Selected_Channel[c]) continue;
        step[c - b] = source[c];
        source[c] = 0;
    }
    index_do_modify = false;
    return true;
}

bool gridplayer_report(int p) {
    unsigned char* step = editable_step(p);
    if (!step) return false;
    const int b = first_channel();
    for (int c = b; c <= LAST_CHANNEL; c++) step[c - b] = Tmax(bufferSequenciel[c], bufferFaders[c]);
    for (int c = 1; c <= LAST_CHANNEL; c++) Selected_Channel[c] = false;
    index_do_report = false;
    return true;
}

bool gridplayer_fader_snapshot(int p) {
    return editable_step(p) && gridplayer_take_fader(p, GplSnapFader[p]);
}

bool gridplayer_take_fader(int p, int f) {
    unsigned char* step = current_step(p);
    if (!step || f < 0 || f >= NB_FADERS) return false;
    store_row(step, FaderDoDmx[f]);
    return true;
}

bool gridplayer_write_cell(int p, int element) {
    unsigned char* step = editable_step(p);
    if (!step || element < 0 || element >= NB_GRID_ELEMENTS) return false;
    if (!typed_entry_is_present()) {
        step[element] = step[element] == 0 ? 255 : 0;
    } else {
        const int v = typed_integer();
        if (dmx_view == 0)
            step[element] = v <= 0 ? 0 : (unsigned char)percent_to_level(v); // 100 and above: 255
        else if (v >= 0 && v <= 255)
            step[element] = (unsigned char)v;
    }
    reset_numeric_entry();
    return true;
}

bool gridplayer_write_time(int p) {
    if (!editable_step(p)) return false;
    const int g = index_grider_selected[p], s = index_grider_step_is[p];
    const float t = time_minutes * 60 + time_secondes + time_centiemes * 0.01f;
    int last = s;
    if (to_step_editing_mode[p]) {
        last = index_StepTo[p] < NB_GRID_STEPS ? index_StepTo[p] : NB_GRID_STEPS - 1;
        if (last <= s) last = s - 1; // a range that does not go past the step writes nothing
    }
    for (int step = s; step <= last; step++)
        for (int i = 0; i < 4; i++)
            if (index_type_of_time_to_affect[i]) grid_times[g][step][i] = t;
    if (!to_step_editing_mode[p]) gridder_prepare_cross(p, g, s);
    index_affect_time = false;
    index_do_dock = false;
    return true;
}

bool gridplayer_write_macro(int p, GridMacroField field) {
    if (!editable_step(p)) return false;
    const int g = index_grider_selected[p], s = index_grider_step_is[p];
    const int v = typed_integer(); // nothing typed reads 0: the macro is removed
    reset_numeric_entry();
    switch (field) {
    case GRID_MACRO_GOTO_GRID:
        grid_goto[g][s][0] = constrain_int_data_to_this_range(v - 1, -1, NB_GRIDS - 1);
        break;
    case GRID_MACRO_GOTO_STEP:
        grid_goto[g][s][1] = constrain_int_data_to_this_range(v - 1, -1, NB_GRID_STEPS - 1);
        break;
    case GRID_MACRO_COUNT: grid_count[g][s] = v < 0 ? 0 : v; break;
    case GRID_MACRO_SEEKSTEP:
        grid_seekpos[g][s] = constrain_int_data_to_this_range(v - 1, -1, NB_GRID_STEPS - 1);
        break;
    }
    return true;
}

bool gridplayer_toggle_stoplay(int p) {
    if (!editable_step(p)) return false;
    bool& stop = grid_stoplay[index_grider_selected[p]][index_grider_step_is[p]];
    stop = !stop;
    return true;
}

bool gridplayer_write_name(int p) {
    if (!index_type || p < 0 || p >= NB_GRID_PLAYERS) return false;
    const int g = index_grider_selected[p];
    if (g < 0 || g >= NB_GRIDS) return false;
    typed_entry_text(grider_name[g]); // as text, at most 24 characters; never a format
    reset_numeric_entry();
    if (index_text_auto_close) index_type = false;
    return true;
}
