#pragma once
// Texts of times, speeds and levels, formatted ten times a second by do_sprintf_job
// (ui/display_strings.h, timer thread), written by the engine where it says what it is doing,
// and printed as they stand by the painters (main thread). Each buffer is written with one
// bounded formatting call, so a painter never reads past its end.
#include "core/tables/channels.h" // TIME_TEXT_SIZE

constexpr int NB_MEMORY_ROWS_AFTER_PRESET = 34; // entries 1..34 of string_time_mem8after
constexpr int NB_DOCK_TIME_TEXTS = 48;          // one per fader
constexpr int DOCK_TIME_TEXT_SIZE = 128;
constexpr int NB_GRID_STEP_TEXTS = 23;
constexpr int NB_AUDIO_TEXT_PLAYERS = 4;
constexpr int AUDIO_TEXT_SIZE = 32;

extern char string_mem_before_one[TIME_TEXT_SIZE];
extern char string_mem_onstage[TIME_TEXT_SIZE];
extern char string_mem_preset[TIME_TEXT_SIZE];
extern char string_ratio_x1x2[TIME_TEXT_SIZE];
extern char str_crossfade_speed_is[TIME_TEXT_SIZE];
extern char string_time_memonstage[4][TIME_TEXT_SIZE];
extern char cross_din[TIME_TEXT_SIZE], cross_in[TIME_TEXT_SIZE], cross_dout[TIME_TEXT_SIZE],
    cross_out[TIME_TEXT_SIZE];
extern char string_total_time_is[TIME_TEXT_SIZE * 2];
extern char string_time_left_is[64];
extern char string_time_mem8after[NB_MEMORY_ROWS_AFTER_PRESET + 1][4][TIME_TEXT_SIZE];
extern char string_time_is_in_the_dock[NB_DOCK_TIME_TEXTS][DOCK_TIME_TEXT_SIZE];
extern char string_dock_col_sel[TIME_TEXT_SIZE];
extern char string_grid_view_timing_global[NB_GRID_STEP_TEXTS][TIME_TEXT_SIZE * 2 + 4];
extern char string_grid_view_timing_global_delays[NB_GRID_STEP_TEXTS][TIME_TEXT_SIZE * 2 + 4];
extern char string_niveauson[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE];
extern char string_pitch[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE];
extern char string_pan[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE];
extern char time_is_for_fileCueIn[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE];
extern char time_is_for_fileCueOut[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE];
extern char time_is_for_filePos[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE];
extern char time_is_for_fileTotal[NB_AUDIO_TEXT_PLAYERS][AUDIO_TEXT_SIZE];
