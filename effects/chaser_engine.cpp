// The chaser engine: step clock, joint-time runs and the output row of every chaser.
// do_chaser runs in the engine tick, before the grid players and the merge that reads
// MergerBufferChasers; the seek and tempo commands run in the fast input tick and MIDI callback.
#include "effects/chasers.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "core/status.h"
#include "core/vector_clones.h"

static bool chaser_in_range(int c) { return c >= 0 && c < NB_CHASERS; }
static bool step_in_range(int s) { return s >= 0 && s < NB_CHASER_STEPS; }
static int tracks_in_use() {
    int n = core_user_define_nb_tracks_per_chasers;
    return n < 0 ? 0 : n > NB_CHASER_TRACKS ? NB_CHASER_TRACKS : n;
}

int chaser_calcul_step(int c, float delay) {
    if (!chaser_in_range(c)) return 0;
    if (!(time_unit[c] >= MIN_CHASER_TIME_UNIT)) time_unit[c] = MIN_CHASER_TIME_UNIT; // also from a show file
    const float now = (float)actual_time;
    chaser_start_of_step[c] = now + time_unit[c] * BPS_RATE * delay;
    chaser_end_of_step[c] = now + time_unit[c] * chaser_slaviness[c] * BPS_RATE;
    chaser_time_position[c] = actual_time;
    chaser_step_timing_started[c] = true;
    refresh_launchpad_on_chaser();
    return 0;
}

int chaser_calcul_time_joint(int c) {
    if (!chaser_in_range(c) || chaser_time_mode[c] == 0) return 0;
    const int s0 = chaser_step_is[c];
    for (int t = 0; t < tracks_in_use(); t++) {
        const int* ops = chaser_step_operation[c][t];
        // Outside the track counts as a different operation: steps 0 and 35 can start a run.
        auto op = [ops](int s) { return step_in_range(s) ? ops[s] : -1; };
        auto is_fade = [](int o) { return o == STEP_FADE_IN || o == STEP_FADE_OUT; };
        int& begin = joint_begin_step[c][t];
        count_steps_for_fades[c][t] = 1;
        if (chaser_way[c] == 0) {
            for (int s = s0; s >= 0 && s < NB_CHASER_STEPS; s++) {
                const int o = op(s);
                if (is_fade(o) && o != op(s - 1)) begin = s;
                if (step_in_range(begin)) {
                    int e = begin;
                    while (e < NB_CHASER_STEPS && op(e) == op(begin)) e++;
                    joint_end_step[c][t] = e;
                    joint_nbr_step[c][t] = e - begin;
                }
                if (!is_fade(o) || s == NB_CHASER_STEPS - 1 || op(s + 1) != o) break;
                count_steps_for_fades[c][t] += 1;
            }
        } else {
            // The mirror image, down to step 0 included: step 0 ends a run, and a fade on it
            // that differs from step 1 starts one, as step 35 does walking forward.
            for (int s = s0; s >= 0 && s < NB_CHASER_STEPS; s--) {
                const int o = op(s);
                if (is_fade(o) && o != op(s + 1)) begin = s;
                if (step_in_range(begin)) {
                    int e = begin;
                    while (e >= 0 && op(e) == op(begin)) e--;
                    joint_end_step[c][t] = e;
                    joint_nbr_step[c][t] = begin - e;
                }
                if (!is_fade(o) || s == 0 || op(s - 1) != o) break;
                count_steps_for_fades[c][t] += 1;
            }
        }
    }
    return 0;
}

int chaser_seek_at_beg(int c) {
    if (!chaser_in_range(c)) return 0;
    chaser_step_is[c] = chaser_way[c] == 0 ? chaser_begin_step_is[c] : chaser_end_step_is[c];
    index_progression_chaser_step[c] = 0.0f;
    chaser_calcul_step(c, 0);
    chaser_calcul_time_joint(c);
    status_printf(">> SEEK to Begin Position Chaser %d", c + 1);
    return 0;
}

int set_chaser_tempo_unit(int c) {
    if (!chaser_in_range(c)) return 0;
    time_unit[c] = tap_tempo_average > MIN_CHASER_TIME_UNIT ? tap_tempo_average : MIN_CHASER_TIME_UNIT;
    status_printf("Received Tap Tempo in Chaser %d", c + 1);
    return 0;
}

ChaserMove chaser_next_move(int c) {
    if (!chaser_in_range(c)) return {0, 0, false};
    const int s = chaser_step_is[c], begin = chaser_begin_step_is[c], end = chaser_end_step_is[c];
    const bool forward = chaser_way[c] == 0;
    const int way = forward ? 0 : 1;
    const int step = forward ? s + 1 : s - 1;
    if (forward ? step <= end : step >= begin) return {step, way, false};
    if (!chaser_is_in_loop[c]) return {step, way, true};
    if (!chaser_aller_retour[c]) return {forward ? begin : end, way, false};
    return {s, forward ? 1 : 0, false};
}

static void advance_clock(int c) {
    if (!chaser_step_timing_started[c]) {
        // Nothing has timed this step yet (start-up, reset, show load): it starts now, whole.
        chaser_calcul_step(c, 0);
        chaser_calcul_time_joint(c);
        index_progression_chaser_step[c] = 0.0f;
        return;
    }
    chaser_time_position[c] += 1;
    if (chaser_time_position[c] >= chaser_end_of_step[c]) {
        chaser_calcul_step(c, 0); // the Launchpad marks the step about to start
        const ChaserMove next = chaser_next_move(c);
        chaser_step_is[c] = next.step;
        chaser_way[c] = next.way;
        if (next.stops) chaser_is_playing[c] = 0;
        chaser_calcul_time_joint(c);
    }
    const float length = chaser_end_of_step[c] - chaser_start_of_step[c];
    index_progression_chaser_step[c] =
        length > 0.0f ? (chaser_time_position[c] - chaser_start_of_step[c]) / length : 0.0f;
}

namespace {
// A chaser's output row known to be all 0 since its last pass: clearing all 128 rows every tick
// is most of the chasers' cost, and most rows are already dark. Only do_chaser writes the rows,
// and they start at 0: a first pass that cleared them all took their 260 KB into memory.
std::array<bool, NB_CHASERS> output_is_dark = [] {
    std::array<bool, NB_CHASERS> dark;
    dark.fill(true);
    return dark;
}();

// The channels a track holds above 0, with their levels: a level of 0 merges as 0 whatever the
// step, and the rows only take the highest, so the others are passed over. Most tracks hold a
// few channels: a tick read all 6 MB of TrackContains where it reads the lists now. Each level
// is kept as look / 127, the first operation of every step's arithmetic (the same float). A
// track holding most channels keeps all of them, 0 included, and is merged along the row.
// Out of the program's tables, on the heap (a test compares every byte of those across a
// tick); its pages are only taken as tracks are listed.
// A track holding few distinct looks (most tracks: a set of channels at one or two levels) is
// also kept by look, each with the set of its channels: its levels are then one per look, and
// the row takes each channel once, from the highest level over it, rather than once per track.
// Those are in tables of their own, small and together: a tick reads them for every track.
constexpr int MAX_LOOKS = 4;
constexpr int ROW_WORDS = LAST_CHANNEL / 64;
struct LitChannels {
    int count;  // LAST_CHANNEL: every channel, in order
    bool whole; // the row itself
    uint16_t channel[LAST_CHANNEL];
    float x[LAST_CHANNEL];
};
struct TrackLooks {
    int count; // distinct looks above 0, or 0 for more than MAX_LOOKS
    float x[MAX_LOOKS];
};
using LookChannels = uint64_t[MAX_LOOKS][ROW_WORDS]; // bit k of a look's row: channel k + 1
struct TrackLists {
    // false: the track was written since it was listed (or never listed)
    std::atomic<bool> listed[NB_CHASERS][NB_CHASER_TRACKS]{};
    TrackLooks looks[NB_CHASERS][NB_CHASER_TRACKS];
    LookChannels look_channels[NB_CHASERS][NB_CHASER_TRACKS];
    LitChannels lit[NB_CHASERS][NB_CHASER_TRACKS];
};
TrackLists& track_lists() {
    static TrackLists& lists = *new TrackLists; // also when a writer comes before this file's start-up
    return lists;
}

void list_looks(TrackLooks& l, LookChannels& channels, const int* look) {
    int values[MAX_LOOKS];
    l.count = 0;
    std::memset(channels, 0, sizeof channels);
    for (int k = 0; k < LAST_CHANNEL; k++) {
        if (look[k] == 0) continue;
        int g = 0;
        while (g < l.count && values[g] != look[k]) g++;
        if (g == l.count) {
            if (l.count == MAX_LOOKS) {
                l.count = 0; // too many: merged channel by channel
                return;
            }
            values[g] = look[k];
            l.x[g] = look[k] / 127.0f;
            l.count++;
        }
        channels[g][k / 64] |= uint64_t{1} << (k % 64);
    }
}

const LitChannels& lit_channels(int c, int t) {
    TrackLists& lists = track_lists();
    LitChannels& l = lists.lit[c][t];
    // a plain load on the way of every tick: an exchange fences each of the 3,072 tracks
    std::atomic<bool>& listed = lists.listed[c][t];
    if (listed.load(std::memory_order_acquire) || listed.exchange(true, std::memory_order_acq_rel)) return l;
    // a write from now on marks it again, for the next tick
    const int* look = TrackContains[c][t] + 1; // channel rows 1..LAST_CHANNEL
    int n = 0;
    for (int k = 0; k < LAST_CHANNEL; k++) n += look[k] != 0;
    list_looks(lists.looks[c][t], lists.look_channels[c][t], look);
    l.whole = n > LAST_CHANNEL / 2;
    if (l.whole) {
        for (int k = 0; k < LAST_CHANNEL; k++) l.x[k] = look[k] / 127.0f;
        l.count = LAST_CHANNEL;
        return l;
    }
    n = 0;
    for (int k = 0; k < LAST_CHANNEL; k++)
        if (look[k] != 0) {
            l.channel[n] = static_cast<uint16_t>(k + 1);
            l.x[n++] = look[k] / 127.0f;
        }
    l.count = n;
    return l;
}

// The levels of `count` channels of one ON track in v, from their look / 127. The operation and
// the run are the same for every channel, so each operation has its own loop; the per-channel
// arithmetic is exactly the level of the track at X = look / 127 x level (single precision),
// truncated. Built three times, for AVX-512, AVX2 and any x86-64, the same operations in the
// same order: the same levels on any machine. False for an operation that merges nothing.
OLUX_VECTORISE_BEGIN
OLUX_VECTOR_CLONES
bool track_levels(int* v, const float* unit, int count, int op, float level, float p, bool joint, float n,
                  float r) {
    switch (op) {
    case STEP_STAY:
        for (int k = 0; k < count; k++) v[k] = (int)(unit[k] * level);
        return true;
    case STEP_FADE_IN:
        if (joint)
            for (int k = 0; k < count; k++) {
                const float x = unit[k] * level;
                v[k] = (int)(x * (n - r) / n) + (int)(x / n * p);
            }
        else
            for (int k = 0; k < count; k++) v[k] = (int)(unit[k] * level * p);
        return true;
    case STEP_FADE_OUT:
        if (joint)
            for (int k = 0; k < count; k++) {
                const float x = unit[k] * level;
                v[k] = (int)(x * (1.0f - (n - r) / n) - (int)(x / n * p));
            }
        else
            for (int k = 0; k < count; k++) v[k] = (int)(unit[k] * level * (1.0f - p));
        return true;
    default: return false;
    }
}
OLUX_VECTORISE_END

// One ON track merged into the chaser's row (channels 1..LAST_CHANNEL): along the row, or
// channel by channel. Returns true when the track lit a channel.
bool merge_track(int* out, const LitChannels& l, int op, float level, float p, bool joint, float n, float r) {
    int v[LAST_CHANNEL];
    if (l.count == 0 || !track_levels(v, l.x, l.count, op, level, p, joint, n, r)) return false;
    int lit = 0;
    if (l.whole) {
        out += 1;
        for (int k = 0; k < LAST_CHANNEL; k++) {
            const int m = v[k] > out[k] ? v[k] : out[k];
            lit |= m;
            out[k] = m;
        }
    } else {
        const int count = l.count; // held here: the row's writes could be the count's, for the compiler
        const uint16_t* channel = l.channel;
        for (int j = 0; j < count; j++) {
            int& o = out[channel[j]];
            const int m = v[j] > o ? v[j] : o;
            lit |= m;
            o = m;
        }
    }
    return lit != 0;
}

// The levels of the tracks kept by look, each over its channels, highest first.
struct LookLevels {
    struct Level {
        int value;
        const uint64_t* channels;
    };
    Level level[NB_CHASER_TRACKS * MAX_LOOKS];
    int count = 0;

    void add(const TrackLooks& l, const LookChannels& channels, int op, float level_, float p, bool joint,
             float n, float r) {
        int v[MAX_LOOKS];
        if (!track_levels(v, l.x, l.count, op, level_, p, joint, n, r)) return;
        for (int g = 0; g < l.count; g++) {
            if (v[g] <= 0) continue; // merges as the row's 0
            int i = count++;
            for (; i > 0 && level[i - 1].value < v[g]; i--) level[i] = level[i - 1];
            level[i] = {v[g], channels[g]};
        }
    }
    // Each channel once, from the highest level over it. True when a channel was lit. Once
    // every channel is taken (a track holding them all, most chasers) the lower levels add
    // nothing and are not read.
    bool merge_into(int* out) const {
        uint64_t taken[ROW_WORDS] = {};
        int full_words = 0;
        for (int i = 0; i < count && full_words < ROW_WORDS; i++) {
            const int value = level[i].value;
            for (int w = 0; w < ROW_WORDS; w++) {
                uint64_t fresh = level[i].channels[w] & ~taken[w];
                if (fresh == 0) continue;
                taken[w] |= fresh;
                full_words += taken[w] == ~uint64_t{0};
                if (fresh == ~uint64_t{0}) { // the whole word: along it
                    int* o = out + 1 + w * 64;
                    for (int b = 0; b < 64; b++) o[b] = value > o[b] ? value : o[b];
                    continue;
                }
                for (; fresh != 0; fresh &= fresh - 1) {
                    int& o = out[1 + w * 64 + __builtin_ctzll(fresh)];
                    o = value > o ? value : o;
                }
            }
        }
        return count > 0;
    }
};
} // namespace

constexpr int DARK_BLOCK = 8; // chasers

int do_chaser() {
    const int chasers = core_user_define_nb_chasers < NB_CHASERS ? core_user_define_nb_chasers : NB_CHASERS;
    // A show with no track on and no memory track anywhere (a fresh or imported show, most
    // shows between their chases): two compares of the tables, where each chaser made two.
    // Without a memory track (most shows), a chaser is dark when none of its tracks is on.
    const bool no_memory_track = all_bytes_zero(TrackTypeIs, sizeof TrackTypeIs);
    const bool none_in_use = no_memory_track && all_bytes_zero(track_is_on, sizeof track_is_on);
    // Otherwise the chasers are read a block at a time, and one by one only in a block with a
    // track on or a memory track (whole rows: more than the tracks in use, never less).
    bool block_dark = none_in_use;
    for (int c = 0; c < chasers; c++) {
        if (c % DARK_BLOCK == 0 && !none_in_use) {
            const int n = NB_CHASERS - c < DARK_BLOCK ? NB_CHASERS - c : DARK_BLOCK;
            block_dark = all_bytes_zero(track_is_on[c], n * sizeof track_is_on[0]) &&
                         (no_memory_track || all_bytes_zero(TrackTypeIs[c], n * sizeof TrackTypeIs[0]));
        }
        chaser_slaviness[c] = 1.0f;
        const int f = view_chaser_affected_to_fader[c][0];
        if (index_slave_chaser_to_accelerometre[c] && f >= 0 && f < NB_FADERS) {
            chaser_slaviness[c] = (127 - lfo_speed[f]) / 127.0f;
            if (chaser_slaviness[c] <= 0.0f) chaser_slaviness[c] = 0.01f;
        }
        int* out = MergerBufferChasers[c];
        if (!output_is_dark[c])
            for (int k = 1; k <= LAST_CHANNEL; k++) out[k] = 0;
        bool lit = false;
        if (chaser_is_playing[c]) advance_clock(c);
        // A chaser run out stands one step past its end point: that step plays nothing.
        const int step = chaser_step_is[c];
        const float p = index_progression_chaser_step[c];
        // Most chasers of a show have no track on and none of them a memory track: nothing to
        // merge or copy (two compares of a row each, where the loop tests every track).
        const int tracks = tracks_in_use();
        if (block_dark || (all_bytes_zero(track_is_on[c], tracks) &&
                           (no_memory_track || all_bytes_zero(TrackTypeIs[c], tracks * sizeof(int))))) {
            output_is_dark[c] = true;
            continue;
        }
        const TrackLists& lists = track_lists();
        LookLevels by_look;
        for (int t = 0; t < tracks; t++) {
            if (TrackTypeIs[c][t] == 1) {
                const int m = TrackHasMem[c][t];
                if (m >= 0 && m < NB_MEMORIES) {
                    // listed again only when the memory changed the track
                    bool changed = false;
                    for (int k = 1; k <= LAST_CHANNEL; k++) {
                        changed = changed || TrackContains[c][t][k] != Memoires[m][k];
                        TrackContains[c][t][k] = Memoires[m][k];
                    }
                    if (changed) chaser_track_written(c, t);
                }
            }
            if (!track_is_on[c][t]) continue;
            const int op = step_in_range(step) ? chaser_step_operation[c][t][step] : STEP_OFF;
            if (op == STEP_OFF) continue;
            const bool joint = chaser_time_mode[c] == 1 && joint_nbr_step[c][t] > 0;
            const LitChannels& l = lit_channels(c, t);
            const float level = (float)track_level[c][t], n = (float)joint_nbr_step[c][t],
                        r = (float)count_steps_for_fades[c][t];
            const TrackLooks& looks = lists.looks[c][t];
            if (looks.count > 0)
                by_look.add(looks, lists.look_channels[c][t], op, level, p, joint, n, r);
            else
                lit |= merge_track(out, l, op, level, p, joint, n, r);
        }
        lit |= by_look.merge_into(out);
        output_is_dark[c] = !lit;
    }
    return 0;
}

void chaser_track_written(int c, int t) {
    if (chaser_in_range(c) && t >= 0 && t < NB_CHASER_TRACKS)
        track_lists().listed[c][t].store(false, std::memory_order_release);
}

void chaser_tracks_written() {
    for (auto& chaser : track_lists().listed)
        for (std::atomic<bool>& track : chaser) track.store(false, std::memory_order_release);
}
