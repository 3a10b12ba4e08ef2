#include "app/merge.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "channels/crossfade.h"
#include "core/tables/channels.h"
#include "core/tables/control.h"
#include "core/helpers.h"
#include "core/tables/core.h"
#include "core/tables/dmx.h"
#include "core/tables/effects.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "core/tables/motion.h"
#include "core/vector_clones.h"
#include "control/midi_feedback.h"

namespace {

// A level held as a 0..1 float (draw cells, echo) as its integer part of x * 255; anything
// outside 0..1 (a damaged show file) is held at the nearest bound.
inline uint8_t level_from_unit(float x) {
    if (!(x > 0.0f)) return 0;
    if (x >= 1.0f) return 255;
    return static_cast<uint8_t>(x * 255.0f);
}

// The fader's level through its own curve, or -1 when the curve number is out of the table.
inline int fader_curved_level(int f) {
    const int c = FaderCurves[f];
    if (c < 0 || c >= NB_CURVES) return -1;
    return 255 - constrain_data_to_dmx_range(curve_report[c][Fader[f]]);
}

void follow_direct_channel(int f, int d) {
    const int ch = FaderDirectChan[f][d];
    if (!is_channel(ch)) return;
    if (index_fader_is_manipulated[f] == 0) {
        // The fader shows the channel's cue-list level until the user moves it.
        beforeloop_for_directch[f] = Fader[f];
        Fader[f] = bufferSequenciel[ch];
        const bool moved = Fader[f] != beforeloop_for_directch[f];
        set_midi_value_with_feedback(f, Fader[f] / 2, moved ? Feedback::always : Feedback::none);
    } else {
        const int level = fader_curved_level(f);
        if (level >= 0) bufferSaisie[ch] = static_cast<uint8_t>(level);
        index_fader_is_manipulated[f] = 0;
    }
}

} // namespace

void fill_dock_from_source(int f, int d) {
    unsigned char* row = FaderDockContains[f][d];
    switch (DockTypeIs[f][d]) {
    case DOCK_ARTNET: {
        const int u = DockNetIs[f][d];
        if (u < 0 || u >= ARTNET_UNIVERSES_IN) break;
        for (int c = 0; c <= LAST_CHANNEL; c++) row[c] = ArtNet_16xUniverse_Receiving[c][u];
        break;
    }
    case DOCK_DMX_IN:
        for (int c = 1; c <= LAST_CHANNEL; c++) row[c] = dmxIN[c + 1];
        break;
    case DOCK_VIDEO:
        for (int c = 0; c <= LAST_CHANNEL; c++) row[c] = static_cast<uint8_t>(buffer_tracker[c]);
        break;
    case DOCK_MEMORY: {
        const int m = DockHasMem[f][d];
        if (m < 0 || m >= NB_MEMORIES) break;
        for (int c = 0; c <= LAST_CHANNEL; c++) row[c] = Memoires[m][c];
        break;
    }
    case DOCK_AUDIO_VOLUME:
    case DOCK_AUDIO_PAN:
    case DOCK_AUDIO_PITCH: Control_Audio_thruth_faders(f, d, DockTypeIs[f][d] - DOCK_AUDIO_VOLUME); break;
    case DOCK_DIRECT_CHANNEL: follow_direct_channel(f, d); break;
    case DOCK_CHASER: {
        const int ch = ChaserAffectedToDck[f][d];
        if (ch < 0 || ch >= NB_CHASERS) break;
        for (int c = 1; c <= LAST_CHANNEL; c++) row[c] = static_cast<uint8_t>(MergerBufferChasers[ch][c]);
        break;
    }
    case DOCK_GRID_PLAYER: {
        const int g = faders_dock_grid_affectation[f][d];
        if (g < 0 || g >= NB_GRID_PLAYERS) break;
        // element e drives channel s + e, for e up to 511; the channels below s are dark
        const int s = grider_begin_channel_is;
        std::memset(row + 1, 0, static_cast<size_t>(std::clamp(s, 1, LAST_CHANNEL + 1) - 1));
        if (s > LAST_CHANNEL) break;
        const int lo = std::max(s, 1), hi = std::min(s + LAST_CHANNEL - 1, LAST_CHANNEL);
        if (lo <= hi) std::memcpy(row + lo, buffer_gridder[g] + (lo - s), static_cast<size_t>(hi - lo + 1));
        break;
    }
    case DOCK_FADER_GROUP:
        for (int c = 1; c <= LAST_CHANNEL; c++) row[c] = 0;
        for (int g = 0; g < NB_FADERS; g++) {
            if (fgroup[f][d][g] == 0) continue;
            // Plain max over the rows, so that the loop runs in vector code.
            unsigned char* __restrict out = row;
            const unsigned char* __restrict member = FaderDoDmx[g];
            for (int c = 1; c <= LAST_CHANNEL; c++) out[c] = member[c] > out[c] ? member[c] : out[c];
        }
        break;
    case DOCK_MOVER:
        for (int c = 1; c <= LAST_CHANNEL; c++) row[c] = buffer_moving_head[c];
        break;
    case DOCK_DRAW: {
        const int p = DrawAffectedToDck[f][d];
        if (p < 0 || p >= NB_DRAW_PRESETS) break;
        for (int c = 1; c <= LAST_CHANNEL; c++) row[c] = 0;
        for (int l = 0; l < DRAW_CELLS; l++) {
            const int ch = draw_preset_channel_routing[p][l];
            if (is_channel(ch)) row[ch] = level_from_unit(draw_preset_levels[p][l]);
        }
        break;
    }
    case DOCK_ECHO: {
        const int e = echo_affected_to_dock[f][d];
        if (e < 0 || e >= NB_ECHO_PRESETS) break;
        for (int c = 1; c <= LAST_CHANNEL; c++) row[c] = level_from_unit(echo_levels[e][0][c - 1]);
        break;
    }
    case DOCK_WAVE:
        for (int c = 1; c <= LAST_CHANNEL; c++) row[c] = static_cast<uint8_t>(buffer_wave[c]);
        break;
    default: // channels, colour, empty and unknown kinds keep what was recorded
        break;
    }
}

namespace {

// The row loops below run 48 times a tick over 514 channels: they are written branch-free so
// that they become vector code, which the default optimisation level does not try.
OLUX_VECTORISE_BEGIN

// floor(a * b / 255) for a, b in 0..255, exactly, in 16 bits (a * b + 255 stays below 65536).
inline uint16_t scale_255(uint16_t a, uint16_t b) {
    const uint16_t x = static_cast<uint16_t>(a * b);
    return static_cast<uint16_t>((x + 1 + (x >> 8)) >> 8);
}

// Also built for AVX-512 and AVX2: the same integer arithmetic, 32 or 16 channels at once.
OLUX_VECTOR_CLONES
void scale_row(const unsigned char* __restrict row, unsigned char* __restrict out, uint16_t level) {
    for (int c = 1; c <= SPARE_CHANNEL_ROW; c++)
        out[c] = static_cast<unsigned char>(scale_255(row[c], level));
}

// A fader down gives a dark row and a fader up its dock's row: most faders sit at one end.
void scale_fader_row(const unsigned char* row, unsigned char* out, int level) {
    if (level == 0)
        std::memset(out + 1, 0, SPARE_CHANNEL_ROW);
    else if (level == 255)
        std::memcpy(out + 1, row + 1, SPARE_CHANNEL_ROW);
    else
        scale_row(row, out, static_cast<uint16_t>(level));
}

// 1 + the last fader that marked each channel in this mix, 0 none; spread into the three mark
// rows once the mix is done.
uint8_t last_marking_fader[NB_CHANNEL_ROWS];

// One fader's blend into the target row. Highest-takes-precedence and subtract on the faders
// row act everywhere and mark nothing; every other blend acts only where the fader has a
// level, and marks the channel.
template <typename Blend>
[[gnu::always_inline]] inline void blend_row(const unsigned char* __restrict row, uint8_t* __restrict target,
                                             int fader, bool everywhere, Blend blend) {
    if (everywhere) {
        for (int i = 0; i <= LAST_CHANNEL; i++) target[i] = static_cast<uint8_t>(blend(target[i], row[i]));
        return;
    }
    uint8_t* __restrict marks = last_marking_fader;
    const uint8_t me = static_cast<uint8_t>(fader + 1);
    for (int i = 0; i <= LAST_CHANNEL; i++) {
        const uint16_t v = row[i], t = target[i];
        const bool acts = v != 0;
        target[i] = static_cast<uint8_t>(acts ? blend(t, v) : t);
        marks[i] = acts ? me : marks[i];
    }
}

OLUX_VECTORISE_END

// Per fader, true when the last scale left its row all 0: at level 0, entry 0 being 0.
bool scaled_dark[NB_FADERS];

} // namespace

void calculs_etats_faders_et_contenus() {
    calculation_on_faders_done = false;
    std::memset(scaled_dark, 0, sizeof scaled_dark);
    const int nb_faders = constrain_int_data_to_this_range(core_user_define_nb_faders, 0, NB_FADERS);
    const int nb_docks = constrain_int_data_to_this_range(core_user_define_nb_docks, 0, NB_DOCKS);
    for (int f = 0; f < nb_faders; f++) {
        if (FaderLocked[f] != 0 && LockFader_is_FullLevel[f] != 0) {
            locklevel = Fader[f];
            DoLock(f, Fader[f]);
        }
        if (FaderIsFlash[f] != 0 && FaderIsFlashBefore[f] == 0) {
            LevelFaderBeforeFlash[f] = Fader[f];
            fader_set_level(f, 255);
            FaderIsFlashBefore[f] = FaderIsFlash[f];
        } else if (FaderIsFlash[f] == 0 && FaderIsFlashBefore[f] != 0) {
            fader_set_level(f, LevelFaderBeforeFlash[f]);
            FaderIsFlashBefore[f] = FaderIsFlash[f];
        }
        // Every selected dock is filled (fills have effects of their own); the fader's row is
        // the last one's, scaled once: each scaling rewrites the whole row.
        int played = -1;
        for (int d = 0; d < nb_docks; d++) {
            if (DockIsSelected[f][d] == 0) continue;
            fill_dock_from_source(f, d);
            played = d;
        }
        if (played < 0) continue; // no selected dock: the previous row stays
        const int level = fader_curved_level(f);
        if (level < 0) continue; // a curve number out of the table leaves the row as it was
        scale_fader_row(FaderDockContains[f][played], FaderDoDmx[f], level);
        scaled_dark[f] = level == 0 && FaderDoDmx[f][0] == 0; // the scale leaves entry 0 as it was
    }
    calculation_on_faders_done = true;
}

// Built with the row loops inlined, for AVX-512 and AVX2 as well: the same integer blends, 32 or
// 16 channels at once.
OLUX_VECTORISE_BEGIN
OLUX_VECTOR_CLONES
void mix_faders(const FaderMixSources& in, FaderMix& out) {
    // Channels 0..512; the spare entry is not the mix's.
    std::memset(out.faders, 0, LAST_CHANNEL + 1);
    std::memset(out.touched, 0, LAST_CHANNEL + 1);
    std::memset(last_marking_fader, 0, LAST_CHANNEL + 1);
    const int nb_faders = constrain_int_data_to_this_range(in.faders, 0, NB_FADERS);
    for (int j = 0; j < nb_faders; j++) {
        const int route = in.routes[j];
        if (route > 1) continue;
        const int mode = in.modes[j];
        uint8_t* target = route == 0 ? out.faders : out.cue_list;
        const unsigned char* row = in.rows[j];
        // a dark row changes nothing in any blend, and marks nothing; most faders sit at 0, and
        // the scale that just darkened their rows says so without reading them again
        if ((in.dark && in.dark[j]) || all_bytes_zero(row, LAST_CHANNEL + 1)) continue;
        const bool faders_row = route == 0;
        switch (mode) {
        case 0:
            blend_row(row, target, j, faders_row, [](uint16_t t, uint16_t v) { return v > t ? v : t; });
            break;
        case 2:
            blend_row(row, target, j, faders_row,
                      [](uint16_t t, uint16_t v) { return static_cast<uint16_t>(t - std::min(t, v)); });
            break;
        case 3:
            blend_row(row, target, j, false, [](uint16_t t, uint16_t v) {
                return std::min<uint16_t>(static_cast<uint16_t>(t + v), 255);
            });
            break;
        case 4:
            blend_row(row, target, j, false,
                      [](uint16_t t, uint16_t v) { return static_cast<uint16_t>((t + v) / 2); });
            break;
        case 5:
            blend_row(row, target, j, false, [](uint16_t t, uint16_t v) {
                return static_cast<uint16_t>(std::max(t, v) - std::min(t, v));
            });
            break;
        default: // 1 off, anything else does nothing
            break;
        }
    }
    // As plain pointers: a byte written through the struct's references would make every row's
    // address be read again.
    unsigned char* __restrict touched = out.touched;
    int* __restrict touched_by = out.touched_by;
    int* __restrict touched_mode = out.touched_mode;
    const int* __restrict modes = in.modes;
    for (int i = 0; i <= LAST_CHANNEL; i++) {
        const int m = last_marking_fader[i];
        if (m == 0) continue;
        touched[i] = 1;
        touched_by[i] = m - 1;
        touched_mode[i] = modes[m - 1];
    }
}
OLUX_VECTORISE_END

FaderMixSources fader_mix_sources() {
    return FaderMixSources{FaderDoDmx, fader_fx_route, fader_mode_with_buffers, core_user_define_nb_faders};
}

FaderMix engine_fader_mix() {
    return FaderMix{bufferFaders, bufferSequenciel, channel_is_touched_by_fader_fx,
                    channel_is_touched_by_fader_number, channel_is_touched_by_fader_type_fx};
}

void Merger_Faders() {
    FaderMix mix = engine_fader_mix();
    mix_faders(fader_mix_sources(), mix);
}

bool faders_quiet() {
    const int nb_faders = constrain_int_data_to_this_range(core_user_define_nb_faders, 0, NB_FADERS);
    const int nb_docks = constrain_int_data_to_this_range(core_user_define_nb_docks, 0, NB_DOCKS);
    for (int f = 0; f < nb_faders; f++) {
        if ((FaderLocked[f] != 0 && LockFader_is_FullLevel[f] != 0) ||
            (FaderIsFlash[f] != 0) != (FaderIsFlashBefore[f] != 0) || fader_fx_route[f] == 1)
            return false;
        for (int d = 0; d < nb_docks; d++) {
            if (DockIsSelected[f][d] == 0) continue;
            const int kind = DockTypeIs[f][d];
            if (kind != DOCK_CHANNELS && kind != DOCK_COLOR && kind != DOCK_EMPTY && kind != DOCK_MEMORY)
                return false;
        }
    }
    return true;
}

namespace {

// What the engine's last mix read and wrote. A mix reading the same rows, routes and modes onto
// rows still as it left them would write them again the same: most ticks of a show, where the
// faders stand still. Nothing on the cue list's row may act: that row is new at every tick.
struct LastMix {
    bool valid = false;
    int faders = 0;
    unsigned char routes[NB_FADERS];
    int modes[NB_FADERS];
    bool dark[NB_FADERS];
    unsigned char rows[NB_FADERS][NB_CHANNEL_ROWS]; // the rows that were not dark
    uint8_t faders_row[LAST_CHANNEL + 1];
    unsigned char touched[LAST_CHANNEL + 1];
    int touched_by[LAST_CHANNEL + 1], touched_mode[LAST_CHANNEL + 1];
};
LastMix last_fader_mix;
bool mixed_rows_dark[NB_FADERS];

// Each mixed row's darkness into mixed_rows_dark; true when the mix would find everything as it left it.
bool mix_unchanged(const FaderMixSources& in, const FaderMix& out) {
    const int n = constrain_int_data_to_this_range(in.faders, 0, NB_FADERS);
    bool same = last_fader_mix.valid && last_fader_mix.faders == n &&
                std::memcmp(last_fader_mix.routes, in.routes, n) == 0 &&
                std::memcmp(last_fader_mix.modes, in.modes, n * sizeof(int)) == 0;
    for (int j = 0; j < n; j++) {
        if (in.routes[j] > 1) continue;
        mixed_rows_dark[j] = in.dark[j] || all_bytes_zero(in.rows[j], LAST_CHANNEL + 1);
        if (!same) continue;
        if (!mixed_rows_dark[j] && in.routes[j] == 1)
            same = false;
        else if (mixed_rows_dark[j] != last_fader_mix.dark[j])
            same = false;
        else if (!mixed_rows_dark[j])
            same = std::memcmp(in.rows[j], last_fader_mix.rows[j], LAST_CHANNEL + 1) == 0;
    }
    constexpr size_t N = LAST_CHANNEL + 1;
    return same && std::memcmp(out.faders, last_fader_mix.faders_row, N) == 0 &&
           std::memcmp(out.touched, last_fader_mix.touched, N) == 0 &&
           std::memcmp(out.touched_by, last_fader_mix.touched_by, N * sizeof(int)) == 0 &&
           std::memcmp(out.touched_mode, last_fader_mix.touched_mode, N * sizeof(int)) == 0;
}

void keep_last_mix(const FaderMixSources& in, const FaderMix& out) {
    const int n = constrain_int_data_to_this_range(in.faders, 0, NB_FADERS);
    last_fader_mix.valid = true;
    last_fader_mix.faders = n;
    std::memcpy(last_fader_mix.routes, in.routes, n);
    std::memcpy(last_fader_mix.modes, in.modes, n * sizeof(int));
    for (int j = 0; j < n; j++) {
        last_fader_mix.dark[j] = in.routes[j] <= 1 && mixed_rows_dark[j];
        if (in.routes[j] <= 1 && !mixed_rows_dark[j])
            std::memcpy(last_fader_mix.rows[j], in.rows[j], LAST_CHANNEL + 1);
    }
    constexpr size_t N = LAST_CHANNEL + 1;
    std::memcpy(last_fader_mix.faders_row, out.faders, N);
    std::memcpy(last_fader_mix.touched, out.touched, N);
    std::memcpy(last_fader_mix.touched_by, out.touched_by, N * sizeof(int));
    std::memcpy(last_fader_mix.touched_mode, out.touched_mode, N * sizeof(int));
}

} // namespace

void merge_faders() {
    calculs_etats_faders_et_contenus();
    FaderMixSources sources = fader_mix_sources();
    sources.dark = scaled_dark; // nothing writes the rows between the scale and the mix
    FaderMix mix = engine_fader_mix();
    if (mix_unchanged(sources, mix)) return;
    sources.dark = mixed_rows_dark;
    mix_faders(sources, mix);
    keep_last_mix(sources, mix);
}

void hold_signal_channels(const SignalChannels& s, uint8_t (&row)[NB_CHANNEL_ROWS]) {
    auto hold = [&row](int ch, uint8_t level) {
        if (is_channel(ch)) row[ch] = level;
    };
    if (s.go_runs && !s.paused) {
        hold(s.go, s.blink);
    } else if (s.go_runs && s.paused) {
        hold(s.pause, s.blink);
    } else if (!s.go_runs && !s.paused) {
        hold(s.go, 0);
        hold(s.pause, 0);
    }
}

void merge(const MergeSources& in, DmxUniverse& out) {
    // The rows as plain pointers, as in the fader mix.
    const uint8_t* __restrict cue_list = in.cue_list;
    const uint8_t* __restrict faders = in.faders;
    const bool* __restrict excluded = in.excluded_from_grand_master;
    const uint8_t* __restrict freeze = in.freeze;
    const uint8_t* __restrict frozen = in.frozen_levels;
    uint8_t* __restrict merged = out.merged;
    const int gm = constrain_data_to_dmx_range(in.grand_master);
    for (int i = 1; i <= LAST_CHANNEL; i++) {
        if (freeze[i] == 0) {
            int m = Tmax(cue_list[i], faders[i]);
            if (!excluded[i]) m = level_scale(m, gm);
            merged[i] = static_cast<uint8_t>(m);
        } else if (freeze[i] == 1) {
            merged[i] = frozen[i];
        }
    }
    hold_signal_channels(in.signals, out.merged);

    // Patch, curve and check once every channel of this tick is merged: a dimmer may be fed by
    // any channel.
    const int32_t* __restrict patch = in.patch;
    const int32_t* __restrict curve_of = in.curves;
    const int32_t(*__restrict report)[CURVE_TABLE_SIZE] = in.curve_report;
    const uint8_t* __restrict checked = in.checked;
    uint8_t* __restrict patched = out.patched;
    uint8_t* __restrict slots = out.slots;
    const bool check = in.check;
    const int check_level = in.check_level & 0xFF;
    for (int d = 1; d <= LAST_CHANNEL; d++) {
        const int ch = patch[d];
        const uint8_t level = is_channel(ch) ? merged[ch] : 0;
        patched[d] = level;
        const int c = curve_of[d];
        if (c >= 0 && c < NB_CURVES)
            slots[d] = static_cast<uint8_t>(255 - constrain_data_to_dmx_range(report[c][level]));
        if (check && checked[d] == 1) slots[d] = static_cast<uint8_t>(check_level);
    }
}

MergeSources merge_sources() {
    // The blink as a level: the integer part of its phase times 255.
    const SignalChannels signals{go_channel_is, pause_channel_is, index_go, index_pause,
                                 static_cast<uint8_t>(static_cast<int>(alpha_blinker.value * 255.0f))};
    return MergeSources{bufferSequenciel,
                        bufferFaders,
                        niveauGMaster,
                        Channels_excluded_from_grand_master,
                        freeze_array,
                        freeze_state,
                        signals,
                        Patch,
                        curves,
                        curve_report,
                        index_patch_overide,
                        patch_overide,
                        dimmer_check_level};
}

DmxUniverse engine_universe() { return DmxUniverse{MergerArray, DmxBlockPatch, DmxBlock}; }

void merge_engine_output() {
    const MergeSources sources = merge_sources();
    DmxUniverse universe = engine_universe();
    merge(sources, universe);
    hold_signal_channels(sources.signals, bufferSequenciel);
}

void Merger() {
    if (core_do_calculations[1] == 1) Merger_Sequenciel();
    if (core_do_calculations[0] == 1) merge_faders();
    merge_engine_output();
}
