// Rows of the show file table for the memories, the channel list, macros and views.
#include "storage/show/show_rows.h"
#include "channels/channel_views.h"
#include "core/tables/channels.h"
#include "control/midi_out.h"
#include "core/tables/control.h"
#include "core/report.h"
#include "core/text_format.h"
#include "control/midi_feedback.h"

using namespace show_rows;

namespace {
// ---- sequenciel.txt: the cue list state ----
std::string render_sequenciel() {
    // The line order and the separators are the file format: load_sequenciel skips the first line
    // as a comment, then scans 5, 1 and 2 values, so a change here needs the same change there.
    // The time keeps one decimal: 3.14 is written as 3.1 and comes back as 3.1.
    return "#arguments: mem_on_stage*10 / mem_on_preset*10 / master_stage / master_preset / speed /\n" +
           c_format("%d / %d / %d / %d / %d /\n", position_onstage, position_preset, niveauX1, niveauX2,
                    crossfade_speed) +
           c_format("%.1f /\n", default_time) + c_format("%d %d /\n", go_channel_is, pause_channel_is);
}

// Brings the MIDI side in line with the cue list state, whether it was just read or kept because
// the file was missing.
void after_sequenciel() {
    // A level of 0..255 is halved to fit MIDI's 0..127: 255 gives 127.
    set_midi_value_with_feedback(MIDI_STAGE_MASTER, niveauX1 / 2, Feedback::always);
    // The preset master runs the other way: level 0 gives 127 and level 255 gives 127 - 127 = 0.
    set_midi_value_with_feedback(MIDI_PRESET_MASTER, 127 - niveauX2 / 2, Feedback::always);
    set_midi_value_with_feedback(MIDI_CUELIST_SPEED, crossfade_speed, Feedback::always);
    // The range check of the load lets 0..512 through; is_channel has the last word here, also on
    // values kept from before a failed open.
    if (!is_channel(go_channel_is)) go_channel_is = 0;
    if (!is_channel(pause_channel_is)) pause_channel_is = 0;
}

// the crossfaders' MIDI feedback goes out at once
void after_sequenciel_step(const load_outcome&) { emit_midi_out(); }

// Scans straight into the live variables, then puts back the former value of each one that is out
// of range. Both ways out end in after_sequenciel, so the MIDI values follow the live state in
// either case.
void load_sequenciel(const std::string& folder) {
    FILE* f = open_show_text_file(folder, "sequenciel.txt");
    // Without the file nothing is scanned: the levels, the time and the channels stay as they
    // were.
    if (!f) {
        report_printf(true, "Error on opening Sequenciel.txt");
        after_sequenciel();
        return;
    }
    report_printf(false, "Sequenciel.txt opened");
    settings_reader r(f);
    if (r.comment_line())
        report_printf(false, "Sequenciel.txt readed");
    else
        report_printf(true, "Error on reading Sequenciel.txt");
    settings_tally tally("sequenciel.txt");
    // These copies must be taken before the first scan, which overwrites the live variables. They
    // are the fallbacks given to tally.hold: with a speed of 90 before the load, a 200 in the file
    // ends as 90 again.
    const float time = default_time;
    const int stage = position_onstage, preset = position_preset, x1 = niveauX1, x2 = niveauX2;
    const int speed = crossfade_speed, go = go_channel_is, pause = pause_channel_is;
    // The 5 is the number of conversions in the format, as are the 1 and 2 below; a field added to
    // a line must raise its count too.
    tally.expect(r.scan("%d / %d / %d / %d / %d /", &position_onstage, &position_preset, &niveauX1, &niveauX2,
                        &crossfade_speed),
                 5);
    tally.expect(r.scan("%f /", &default_time), 1);
    tally.expect(r.scan("%d %d /", &go_channel_is, &pause_channel_is), 2);
    fclose(f);
    // memory indexes, levels and the speed index tables: a value outside keeps the previous one
    tally.hold(position_onstage, 0, LAST_MEMORY, stage);
    tally.hold(position_preset, 0, LAST_MEMORY, preset);
    // The limit of 255 also keeps the halved MIDI values of after_sequenciel within 0..127.
    tally.hold(niveauX1, 0, 255, x1);
    tally.hold(niveauX2, 0, 255, x2);
    tally.hold(crossfade_speed, 0, 127, speed);
    tally.hold(default_time, 0, LONGEST_TIME, time);
    tally.hold(go_channel_is, 0, 512, go);
    tally.hold(pause_channel_is, 0, 512, pause);
    // Comes after the last expect and hold, so that the report can cover them all.
    tally.report();
    // Must follow the range checks, or a level refused by them would already have gone to the MIDI
    // values.
    after_sequenciel();
}

// Ties the writer and the reader of sequenciel.txt to one step of the table, with the two messages
// of its save.
const text_file_step sequenciel_text = {render_sequenciel, "Saved sequenciel.txt", "Error on sequenciel.txt",
                                        load_sequenciel};

// Hangs on the last of the channel view rows, so that the counts are made from the routing of the
// loaded show and not from the one before it.
void count_views(const load_outcome&) {
    for (int v = 0; v < NB_CHANNEL_VIEWS; v++) count_number_of_channels_in_view(v);
}

// The number in a ROW counts elements, not bytes, and has to agree with the table it names. The
// order matters: a follow-up hung on a row with after() relies on the rows above it.
const show_step rows[] = {
    // part 0, memories
    ROW(part_memories, "memories_exists.omx", MemoiresExistantes, B, 10000, boolean),
    ROW(part_memories, "memories.omx", Memoires, B, 5140000, byte),
    ROW(part_memories, "memories_txt.omx", descriptif_memoires, B, 250000, text),
    ROW(part_memories, "memories_notes.omx", annotation_memoires, B, 250000, text),
    ROW(part_memories, "memories_isdeleted.omx", MemoiresDetruites, B, 10000, boolean),
    ROW(part_memories, "memories_excluded.omx", MemoiresExclues, B, 10000, boolean),
    after(text_step(part_memories, "sequenciel.txt", &sequenciel_text), after_sequenciel_step),
    // parts 1 to 4
    ROW(part_mem_times, "memories_times.omx", Times_Memoires, I, 40000, float32),
    ROW(part_mem_links, "memories_links.omx", Links_Memoires, B, 10000, boolean),
    checked(ROW(part_mem_bangers, "memories_bangs.omx", Banger_Memoire, I, 10000, int32),
            in_range(0, NB_BANGERS_FOR_MEMORIES, 0)),
    ROW(part_mem_manual, "memories_manual.omx", ratio_cross_manuel, I, 10000, int32),
    // part 5, fixture list, channel macros and views
    ROW(part_channel_views, "spots_list.omx", descriptif_projecteurs, B, 12850, text),
    ROW(part_channel_views, "chan_macro_onoff.omx", macro_channel_on, B, 2056, boolean),
    checked(ROW(part_channel_views, "chan_macro_reac.omx", channel_macro_reaction, I, 2056, int32),
            in_range(0, max_channel_macro_reaction, 0)),
    checked(ROW(part_channel_views, "chan_macro_act.omx", channel_macro_action, I, 2056, int32),
            in_range(0, max_channel_macro_action, 0)),
    ROW(part_channel_views, "chan_macro_val.omx", channel_macro_val, I, 4112, int32),
    checked(ROW(part_channel_views, "ch_views_ch.omx", Channel_View_ROUTING, I, 8224, int32),
            in_range(0, 512, 0)),
    ROW(part_channel_views, "ch_views_name.omx", channel_view_Name, B, 400, text),
    ROW(part_channel_views, "ch_views_lnkt.omx", channel_view_link_type, I, 16, int32),
    ROW(part_channel_views, "ch_views_lnkr.omx", channel_view_link_ref, I, 16, int32),
    after(ROW(part_channel_views, "ch_views_view.omx", Channel_View_MODE, B, 16, boolean), count_views),
    // part 7, after the engine's freeze rows
    ROW(part_freeze, "ch_exclude_GM.omx", Channels_excluded_from_grand_master, B, 514, boolean),
    // part 30
    checked(
        ROW(part_gridpl1_cues, "gridpl1_in_mems.omx", set_from_seq_gridplayer1_next_step, I, 10000, int32),
        in_range(-1, 1023, -1)),
};
} // namespace

// A const at namespace scope is private to its source file unless declared extern. The count comes
// from the array itself, so a new row needs no other change here.
extern const show_row_list channels_show_rows = {rows, sizeof rows / sizeof rows[0]};
