// Rows of the show file table for the bangers, the chasers, the grids and the grid players.
#include "storage/show/show_rows.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include <algorithm>

using namespace show_rows;

namespace {
// Describes to the show storage how the tables of the bangers, chasers, grids and grid players are
// kept, one file per row. The save and the load walk the rows in table order within a part. On a
// save, a pack function first gathers scattered settings into a scratch record; on a load, unpack
// hands them back, and the after functions then repair values or tell an engine that its tables
// changed. The four level files share one byte count and start 32 grids apart, so that count has
// to cover exactly 32 grids for the quarters to meet without gap or overlap.
constexpr int GRID_QUARTER_BYTES = NB_GRIDS_PER_LEVEL_FILE * NB_GRID_STEPS * NB_GRID_ELEMENTS;

// a step time below the chaser's minimum would stall its clock
void after_time_units(const load_outcome&) {
    // The negated comparison is also true for NaN, which a plain t < MIN_CHASER_TIME_UNIT would
    // let through.
    for (float& t : time_unit)
        if (!(t >= MIN_CHASER_TIME_UNIT)) t = MIN_CHASER_TIME_UNIT;
}

// the chaser engine lists the channels each track holds again
void after_track_contents(const load_outcome&) { chaser_tracks_written(); }

// a GoTo names a grid and a step: both stay inside the grids (below 0: none)
void after_grid_goto(const load_outcome&) {
    // By reference, so the corrections land in the table itself; the whole table is walked even
    // when the file could not be read.
    for (auto& grid : grid_goto)
        for (auto& target : grid) {
            // Only the upper bound is tested, as anything below 0 already means none. Grid and
            // step are judged apart: a refused step leaves a valid grid in place.
            if (target[0] >= NB_GRIDS) target[0] = -1;
            if (target[1] >= NB_GRID_STEPS) target[1] = -1;
        }
}

// File layout: first channel, columns, rows. Pack, unpack and the row's count of 3 must agree with
// it, or shows already saved would load into the wrong settings.
int grider_conf_record[3];
// Runs while the save is captured, but the record's bytes are read later, after the other rows are
// packed. A record shared between two rows would therefore put the last packed values in both
// files.
void pack_grider_conf() {
    grider_conf_record[0] = grider_begin_channel_is;
    grider_conf_record[1] = grider_nb_col;
    grider_conf_record[2] = grider_nb_row;
}
// Hands the values over as read; after_grider_conf bounds them afterwards.
void unpack_grider_conf() {
    grider_begin_channel_is = grider_conf_record[0];
    grider_nb_col = grider_conf_record[1];
    grider_nb_row = grider_conf_record[2];
}
// the grid view's size and first channel stay inside the grid: also for values of 0 or below
void after_grider_conf(const load_outcome&) {
    // A size outside 1..24 goes back to 8 rather than to the nearest bound: 24 is kept, 25 and 0
    // both become 8.
    if (grider_nb_col < 1 || grider_nb_col > 24) grider_nb_col = 8;
    if (grider_nb_row < 1 || grider_nb_row > 24) grider_nb_row = 8;
    if (!is_channel(grider_begin_channel_is)) grider_begin_channel_is = 1;
}

// Slots 0 to 3 hold the X1 levels and 4 to 7 the X2 levels, so player 2 uses slots 2 and 6. The
// fixed offset of 4 allows four players at most: a fifth would write past the end.
int crosslevels_record[8];
void pack_crosslevels() {
    for (int p = 0; p < NB_GRID_PLAYERS; p++) {
        crosslevels_record[p] = grid_niveauX1[p];
        crosslevels_record[4 + p] = grid_niveauX2[p];
    }
}
void unpack_crosslevels() {
    for (int p = 0; p < NB_GRID_PLAYERS; p++) {
        // Clamped to the nearest bound, unlike the checked rows, which take a reset value: 300
        // becomes 255 and -5 becomes 0.
        grid_niveauX1[p] = std::clamp(crosslevels_record[p], 0, 255);
        grid_niveauX2[p] = std::clamp(crosslevels_record[4 + p], 0, 255);
        // The float copies are set from the clamped ints, so both forms of a level agree after a
        // load.
        grid_floatX1[p] = (float)grid_niveauX1[p];
        grid_floatX2[p] = (float)grid_niveauX2[p];
    }
}

// Hung on the last grid row below, so that both calls find the grids, the players and the view
// settings of this list already loaded.
void after_grid_counts(const load_outcome&) {
    refresh_hauteur_fenetre_grider();
    prepare_all_gridplayers();
}

// Row order matters: a follow-up sees only the rows loaded before it. In in_range the third number
// replaces a refused value, so a chaser's bad begin step becomes 0 but a bad end step the last
// one, which leaves the full range. For the fader link, 999 lies outside the faders yet is
// accepted as none, and is also the reset. The seek position's lower bound is the smallest int, so
// any negative value is kept and only a step past the end becomes -1.
const show_step rows[] = {
    // part 11, bangers
    ROW(part_bangers, "banger_names.omx", bangers_name, B, 3200, text),
    checked(ROW(part_bangers, "banger_types.omx", bangers_type, I, 768, int32),
            in_range(0, NB_BANGER_FAMILIES - 1, 0)),
    ROW(part_bangers, "banger_actions.omx", bangers_action, I, 768, int32),
    ROW(part_bangers, "banger_values.omx", bangers_params, I, 1536, int32),
    ROW(part_bangers, "banger_times.omx", bangers_delay, I, 768, float32),
    ROW(part_bangers, "banger_alarms.omx", string_alarm, B, 3200, text),
    ROW(part_bangers, "banger_doloop.omx", do_loop_banger, B, 128, boolean),
    ROW(part_bangers, "banger_looptime.omx", time_loop_banger, I, 128, float32),
    // part 16, chasers
    ROW(part_chasers, "chaser_name.omx", chaser_name, B, 3200, text),
    after(ROW(part_chasers, "chaser_timeunit.omx", time_unit, I, 128, float32), after_time_units),
    checked(ROW(part_chasers, "chaser_step_op.omx", chaser_step_operation, I, 110592, int32),
            in_range(0, 3, 0)),
    ROW(part_chasers, "chaser_playing.omx", chaser_is_playing, B, 128, boolean),
    ROW(part_chasers, "chaser_loop.omx", chaser_is_in_loop, B, 128, boolean),
    checked(ROW(part_chasers, "chaser_way.omx", chaser_way, B, 128, byte), in_range(0, 1, 0)),
    ROW(part_chasers, "chaser_allerretour.omx", chaser_aller_retour, B, 128, boolean),
    ROW(part_chasers, "chaser_track_on.omx", track_is_on, B, 3072, boolean),
    checked(ROW(part_chasers, "chaser_track_level.omx", track_level, I, 3072, int32), in_range(0, 127, 127)),
    checked(ROW(part_chasers, "chaser_trackview.omx", position_affichage_track_num, I, 128, int32),
            in_range(0, NB_CHASER_TRACKS - 1, 0)),
    checked(ROW(part_chasers, "chaser_tracktype.omx", TrackTypeIs, I, 3072, int32), in_range(0, 1, 0)),
    after(checked(ROW(part_chasers, "chaser_trackcontent.omx", TrackContains, I, 1579008, int32),
                  in_range(0, 255, 0)),
          after_track_contents),
    checked(ROW(part_chasers, "chaser_stepis.omx", chaser_step_is, I, 128, int32),
            in_range(0, NB_CHASER_STEPS - 1, 0)),
    checked(ROW(part_chasers, "chaser_step_beg.omx", chaser_begin_step_is, I, 128, int32),
            in_range(0, NB_CHASER_STEPS - 1, 0)),
    checked(ROW(part_chasers, "chaser_step_end.omx", chaser_end_step_is, I, 128, int32),
            in_range(0, NB_CHASER_STEPS - 1, NB_CHASER_STEPS - 1)),
    checked(ROW(part_chasers, "chaser_timemode.omx", chaser_time_mode, B, 128, byte), in_range(0, 1, 0)),
    checked(ROW(part_chasers, "chaser_last_affect.omx", view_chaser_affected_to_fader, I, 256, int32),
            in_range_or(0, NB_FADERS - 1, 999, 999)),
    ROW(part_chasers, "chaser_tracksname.omx", chaser_track_name, B, 76800, text),
    ROW(part_chasers, "chaser_presets.omx", chaser_preset, B, 12288, boolean),
    checked(ROW(part_chasers, "chaser_lchpad_pos.omx", chaser_step_launchpad, I, 128, int32),
            in_range(0, 28, 0)),
    ROW(part_chasers, "chaser_accelslave.omx", index_slave_chaser_to_accelerometre, B, 128, boolean),
    checked(ROW(part_chasers, "chaser_has_mem.omx", TrackHasMem, I, 3072, int32), in_range(0, 9999, 0)),
    // part 29, grids in four quarter files, then the players
    ROW(part_grid, "grids_levels_1.omx", grid_levels[0], B, GRID_QUARTER_BYTES, byte),
    ROW(part_grid, "grids_levels_2.omx", grid_levels[32], B, GRID_QUARTER_BYTES, byte),
    ROW(part_grid, "grids_levels_3.omx", grid_levels[64], B, GRID_QUARTER_BYTES, byte),
    ROW(part_grid, "grids_levels_4.omx", grid_levels[96], B, GRID_QUARTER_BYTES, byte),
    stored_as(ROW(part_grid, "grids_times.omx", grid_times, I, 524288, float32), STEP_TIMES_PATTERN),
    stored_as(after(ROW(part_grid, "grids_goto.omx", grid_goto, I, 262144, int32), after_grid_goto),
              INT_OR_NONE_PATTERN),
    stored_as(checked(ROW(part_grid, "grids_seekpos.omx", grid_seekpos, I, 131072, int32),
                      in_range(-2147483647 - 1, NB_GRID_STEPS - 1, -1)),
              INT_OR_NONE_PATTERN),
    ROW(part_grid, "grids_stoplay.omx", grid_stoplay, B, 131072, boolean),
    ROW(part_grid, "grids_names.omx", grider_name, B, 3200, text),
    checked(ROW(part_grid, "gridpl_grid.omx", index_grider_selected, I, 4, int32),
            in_range(0, NB_GRIDS - 1, 1)),
    checked(ROW(part_grid, "gridpl_step.omx", index_grider_step_is, I, 4, int32),
            in_range(0, NB_GRID_STEPS - 1, 1)),
    ROW(part_grid, "gridpl_autost.omx", grider_autostopmode, B, 4, boolean),
    ROW(part_grid, "gridpl_goto.omx", grider_goto_mode, B, 4, boolean),
    ROW(part_grid, "gridpl_seekto.omx", grider_seekto_mode, B, 4, boolean),
    ROW(part_grid, "gridpl_stpl.omx", grider_stoplay_mode, B, 4, boolean),
    ROW(part_grid, "gridpl_slave.omx", grid_player_slave, B, 4, boolean),
    ROW(part_grid, "gridpl_show.omx", index_show_grid_player, B, 4, boolean),
    checked(ROW(part_grid, "gridpl_accel.omx", grid_crossfade_speed, I, 4, int32), in_range(0, 127, 64)),
    ROW(part_grid, "gridpl_count.omx", grider_count_mode, B, 4, boolean),
    checked(ROW(part_grid, "gridpl_snapfader.omx", GplSnapFader, I, 4, int32), in_range(0, NB_FADERS - 1, 0)),
    after(with(ROW(part_grid, "grider_conf.omx", grider_conf_record, I, 3, int32), pack_grider_conf,
               unpack_grider_conf),
          after_grider_conf),
    with(ROW(part_grid, "gridpl_crosslv.omx", crosslevels_record, I, 8, int32), pack_crosslevels,
         unpack_crosslevels),
    ROW(part_grid, "grid_count.omx", grid_count, I, 131072, int32),
    after(ROW(part_grid, "grid_counted.omx", grid_counted_times, I, 131072, int32), after_grid_counts),
};
} // namespace

// A const at namespace scope is local to its file by default; extern lets show_steps reach this
// list, the only way to the rows from outside. The count follows the array, so a new row needs no
// other change here.
extern const show_row_list effects_show_rows = {rows, sizeof rows / sizeof rows[0]};
