/*
 * Turns the current state of memories, docks, grids and audio players into the texts held in
 * shared fixed-size buffers. do_sprintf_job runs four passes in turn, and each checks or limits
 * its indexes before it reads a table or writes a row. Durations go through format_time, and texts
 * made of several parts are assembled by join, which cuts them to fit. The dock pass alone keeps
 * results between calls, to avoid formatting unchanged times again.
 */
#include "ui/display_strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "channels/crossfade.h"
#include "channels/memories.h"
#include "channels/preset_time_texts.h"
#include "core/memory_index.h"
#include "core/time_format.h"
#include "core/tables/effects.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "core/tables/media.h"

// Speed 64 is neutral. Below it the time stretches by 64 / speed, so 32 doubles it; above it the
// time shrinks by 3 / (speed - 62), so 65 still gives the full time, 68 half and 127 about a
// twentieth. At speed 0 a nonzero time never ends, while a zero time stays zero.
float dock_scaled_time(float t, int speed) {
    if (speed <= 0) return t > 0.0f ? INFINITY : 0.0f;
    if (speed < 64) return t * 64 / speed;
    if (speed == 64) return t;
    return t * 3 / (speed - 62);
}

static float larger(float a, float b) { return a > b ? a : b; }

// Texts joined into out and cut to size - 1 characters, as "%s%s..." would give them: a tenth
// joins some seventy of them.
static void join(char* out, int size, std::initializer_list<std::string_view> pieces) {
    // Without room for the terminator, size - 1 - n would be negative and become a huge length in
    // memcpy.
    if (size <= 0) return;
    int n = 0;
    for (std::string_view p : pieces) {
        // n never passes size - 1, so take is never negative; once the buffer is full, the
        // remaining pieces copy zero bytes.
        const int take = std::min(static_cast<int>(p.size()), size - 1 - n);
        std::memcpy(out + n, p.data(), static_cast<size_t>(take));
        n += take;
    }
    out[n] = '\0';
}

// The size is deduced from the array itself, so a plain pointer does not compile here.
template <size_t N> static void format_time(char (&buffer)[N], float t) {
    format_duration(buffer, (int)N, t);
}

static void cue_list_texts() {
    if (memory_index_is_valid(mem_before_one) && MemoiresExistantes[mem_before_one])
        std::snprintf(string_mem_before_one, sizeof string_mem_before_one, "%s",
                      memory_number(mem_before_one).text);
    else
        std::snprintf(string_mem_before_one, sizeof string_mem_before_one, "-");
    // The ratio runs backwards: 0 shows 1.00, 51 shows 0.80 and 255 shows 0.00.
    std::snprintf(string_ratio_x1x2, sizeof string_ratio_x1x2, "%.2f", (255 - ratio_X1X2_together) / 255.0);
    std::snprintf(str_crossfade_speed_is, sizeof str_crossfade_speed_is, "%d", crossfade_speed - 64);

    // An invalid position falls back to memory 0, which keeps the table index in range.
    int stage = memory_index_is_valid(position_onstage) ? position_onstage : 0;
    for (int i = 0; i < 4; i++) format_time(string_time_memonstage[i], Times_Memoires[stage][i]);

    int preset = memory_index_is_valid(position_preset) ? position_preset : 0;
    const PresetTimes scaled = build_preset_time_texts();
    // Longest delay plus longest fade, not the longer of the two sides: delays 2 and 5 with fades
    // 4 and 3 give 9, though the sides end at 6 and 8.
    float total = larger(scaled.delay_in, scaled.delay_out) + larger(scaled.in, scaled.out);
    format_time(string_total_time_is, total);
    // While paused or stopped the time left keeps its last text. The elapsed count is in ticks,
    // hence the division by the rate.
    if ((index_go || index_go_back) && !index_pause) {
        int rate = BPS_RATE > 0 ? BPS_RATE : 1;
        format_time(string_time_left_is, total - crossfade_done_time / (float)rate);
    }

    // Never more rows than the buffer holds, whatever the setting says.
    int wanted = nbre_memoires_visualisables_en_preset;
    if (wanted > NB_MEMORY_ROWS_AFTER_PRESET) wanted = NB_MEMORY_ROWS_AFTER_PRESET;
    // the byte search over the existence flags: a tenth would otherwise look at up to ten
    // thousand memories for an almost empty list
    int filled = 0;
    for (int m = next_existing_memory(preset + 1); m >= 0 && filled < wanted;
         m = next_existing_memory(m + 1)) {
        // Incremented before use, so the rows written are 1 to wanted and row 0 is not touched
        // here.
        filled++;
        for (int i = 0; i < 4; i++) format_time(string_time_mem8after[filled][i], Times_Memoires[m][i]);
    }
}

// Each fader's text as last formatted from its four scaled times: times change when they are
// edited, and formatting 192 durations every tenth for texts that do not change was most of the
// tenth's texts. Only unchanged times skip the formatting; the text is written every time.
struct DockText {
    float shown[4];
    // Needed because a zeroed entry would otherwise match a dock whose times are all zero, and its
    // text would stay empty.
    bool formatted;
    char text[DOCK_TIME_TEXT_SIZE];
};
// Indexed by fader, not by dock: a fader moved to another dock with the same scaled times needs
// the same text.
static DockText dock_text_cache[NB_DOCK_TIME_TEXTS];

static void dock_texts() {
    int faders = core_user_define_nb_faders;
    if (faders > NB_DOCK_TIME_TEXTS) faders = NB_DOCK_TIME_TEXTS;
    for (int f = 0; f < faders; f++) {
        int d = dock_used_by_fader_is[f];
        if (d < 0 || d >= NB_DOCKS) d = 0;
        float scaled[4];
        for (int i = 0; i < 4; i++) scaled[i] = dock_scaled_time(time_per_dock[f][d][i], lfo_speed[f]);
        DockText& last = dock_text_cache[f];
        // A byte comparison is enough: infinite times match themselves, and a differing zero sign
        // merely costs one more formatting.
        if (!last.formatted || std::memcmp(scaled, last.shown, sizeof scaled) != 0) {
            char text[4][TIME_TEXT_SIZE];
            for (int i = 0; i < 4; i++) format_time(text[i], scaled[i]);
            char* out = last.text;
            const int size = sizeof last.text;
            // Times 0 and 2 are the delays before the in and out fades, 1 and 3; a delay that is
            // zero is left out of the text.
            if (scaled[0] > 0 && scaled[2] > 0)
                join(out, size, {text[0], "- IN:", text[1], " / ", text[2], " -OUT:", text[3], " "});
            else if (scaled[0] > 0)
                join(out, size, {text[0], "- IN:", text[1], " / OUT:", text[3], " "});
            else if (scaled[2] > 0)
                join(out, size, {"IN:", text[1], " / ", text[2], " -OUT:", text[3], " "});
            else
                join(out, size, {"        IN:", text[1], " / OUT:", text[3], " "});
            std::memcpy(last.shown, scaled, sizeof scaled);
            last.formatted = true;
        }
        // The copy below moves the whole array, so both buffers must have the same size.
        static_assert(sizeof last.text == sizeof string_time_is_in_the_dock[f]);
        std::memcpy(string_time_is_in_the_dock[f], last.text, sizeof last.text);
    }
    std::snprintf(string_dock_col_sel, sizeof string_dock_col_sel, "Col.%d", dock_color_selected + 1);
    for (int p = 0; p < NB_LOCK_PRESETS; p++) detect_master_lock(p);
}

static void grid_texts() {
    int g = grid_selected_for_view;
    for (int e = 0; e < NB_GRID_STEP_TEXTS; e++) {
        int step = grid_step_view + e;
        // Checked for each row, since a view starting near the last step runs past the end; those
        // rows become empty.
        if (g < 0 || g >= NB_GRIDS || step < 0 || step >= NB_GRID_STEPS) {
            string_grid_view_timing_global[e][0] = '\0';
            string_grid_view_timing_global_delays[e][0] = '\0';
            continue;
        }
        char in[TIME_TEXT_SIZE], out[TIME_TEXT_SIZE];
        format_time(in, grid_times[g][step][1]);
        format_time(out, grid_times[g][step][3]);
        join(string_grid_view_timing_global[e], sizeof string_grid_view_timing_global[e], {in, " / ", out});
        // in and out can be reused because join has already copied their characters.
        format_time(in, grid_times[g][step][0]);
        format_time(out, grid_times[g][step][2]);
        join(string_grid_view_timing_global_delays[e], sizeof string_grid_view_timing_global_delays[e],
             {in, " / ", out});
    }
}

// Positions in sample frames shown in seconds; a player without a rate shows 0.
static float player_seconds(int frames, int rate) { return rate > 0 ? (float)frames / rate : 0.0f; }

static void audio_texts() {
    int players = index_nbre_players_visibles;
    // The text buffers and the player tables have separate sizes, so the count is limited by both.
    if (players > NB_AUDIO_TEXT_PLAYERS) players = NB_AUDIO_TEXT_PLAYERS;
    if (players > NB_AUDIO_PLAYERS) players = NB_AUDIO_PLAYERS;
    for (int p = 0; p < players; p++) {
        int rate = audio_rate[p];
        std::snprintf(string_niveauson[p], AUDIO_TEXT_SIZE, "%0.2f", show_player_niveauson[p]);
        std::snprintf(string_pitch[p], AUDIO_TEXT_SIZE, "Pitch %0.2f", show_pitch_value[p]);
        std::snprintf(string_pan[p], AUDIO_TEXT_SIZE, "Pan %0.2f", show_pan_value[p]);
        // Positions are divided by the player's own rate: 66150 frames at 44100 show 1.5.
        std::snprintf(time_is_for_fileCueIn[p], AUDIO_TEXT_SIZE, "In: %.1f",
                      player_seconds(player_seek_position[p], rate));
        std::snprintf(time_is_for_fileCueOut[p], AUDIO_TEXT_SIZE, "Out: %.1f",
                      player_seconds(player_loop_out_position[p], rate));
        std::snprintf(time_is_for_filePos[p], AUDIO_TEXT_SIZE, "Pos: %.1f",
                      player_seconds(position_of_file_in_player[p], rate));
        std::snprintf(time_is_for_fileTotal[p], AUDIO_TEXT_SIZE, "Total: %.1f",
                      player_seconds(length_of_file_in_player[p], rate));
    }
}

void do_sprintf_job() {
    cue_list_texts();
    dock_texts();
    grid_texts();
    audio_texts();
}
