/*
 * Defines the shared text buffers for times, speeds, levels and audio positions; all start empty.
 */
#include "core/display_texts.h"

char string_mem_before_one[TIME_TEXT_SIZE] = "";
char string_mem_onstage[TIME_TEXT_SIZE] = "";
char string_mem_preset[TIME_TEXT_SIZE] = "";
char string_ratio_x1x2[TIME_TEXT_SIZE] = "";
char str_crossfade_speed_is[TIME_TEXT_SIZE] = "";
char string_time_memonstage[4][TIME_TEXT_SIZE] = {};
char cross_din[TIME_TEXT_SIZE] = "", cross_in[TIME_TEXT_SIZE] = "", cross_dout[TIME_TEXT_SIZE] = "",
     cross_out[TIME_TEXT_SIZE] = "";
char string_total_time_is[TIME_TEXT_SIZE * 2] = "";
char string_time_left_is[64] = "";
// 34 + 1 = 35 rows let a row number of 1 to 34 serve directly as the index; without the extra row,
// row 34 would fall past the end.
char string_time_mem8after[NB_MEMORY_ROWS_AFTER_PRESET + 1][4][TIME_TEXT_SIZE] = {};
// The first index is the fader, 0 to 47.
char string_time_is_in_the_dock[NB_DOCK_TIME_TEXTS][DOCK_TIME_TEXT_SIZE] = {};
char string_dock_col_sel[TIME_TEXT_SIZE] = "";
// The size includes the final zero, so a text shows at most TIME_TEXT_SIZE * 2 + 3 characters.
char string_grid_view_timing_global[NB_GRID_STEP_TEXTS][TIME_TEXT_SIZE * 2 + 4] = {};
char string_grid_view_timing_global_delays[NB_GRID_STEP_TEXTS][TIME_TEXT_SIZE * 2 + 4] = {};
char string_niveauson[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE] = {};
char string_pitch[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE] = {};
char string_pan[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE] = {};
char time_is_for_fileCueIn[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE] = {};
char time_is_for_fileCueOut[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE] = {};
char time_is_for_filePos[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE] = {};
char time_is_for_fileTotal[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE] = {};
