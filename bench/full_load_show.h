#pragma once
// The full-load show: every engine at its maximum at once (and a typical show beside it), as a
// show load and an operator would set them. Timed by bench/full_load.cpp, saved for the soak
// (bench/soak.py), and run by the tests that watch what a tick changes.
//
// To add an engine: write its two loaders below (what it runs at its maximum, and in a typical
// show: fill its tables or call its operations, as a show load and an operator would) and add a
// row to `engines`. Nothing else to edit; the benchmark prints every row it loaded.
#include <sndfile.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/cue_list_show.h"
#include "control/launchpad.h"
#include "core/tables/control.h"
#include "core/patch.h"
#include "storage/show/show_reset.h"
#include "core/tables/core.h"
#include "app/timers.h"
#include "effects/banger_scheduler.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "core/tables/faders.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "motion/draw.h"
#include "motion/echo.h"
#include "motion/mover.h"
#include "core/tables/motion.h"
#include "motion/wave.h"
#include "core/report.h"
#include "storage/show/show_folder.h"
#include "core/tables/storage.h"


namespace full_load_show {


// ---- faders: every dock of every fader holds a source of some kind, every fader up and moving
inline void faders(int count) {
    core_user_define_nb_faders = NB_FADERS;
    core_user_define_nb_docks = NB_DOCKS;
    for (int f = 0; f < count; f++) {
        Fader[f] = static_cast<unsigned char>(f * 5); // each at its own place in its run
        fader_damper_is_on[f] = 1;
        Fader_dampered[f].fix_all_damper_state_value(200);
        fader_mode_with_buffers[f] = f % 6;
        fader_fx_route[f] = static_cast<unsigned char>(f % 2);
        lfo_mode_is[f] = 1 + f % 2; // rising or falling
        lfo_speed[f] = 64;
        for (int d = 0; d < NB_DOCKS; d++) {
            // the played dock (0) goes through every kind over the faders
            const int kind = (f + d * 7) % NB_DOCK_KINDS;
            DockTypeIs[f][d] = static_cast<unsigned char>(kind);
            DockIsSelected[f][d] = d == 0;
            // levels under full, so that the moving faders move the output
            for (int ch = 0; ch < NB_CHANNEL_ROWS; ch++)
                FaderDockContains[f][d][ch] = static_cast<unsigned char>((ch * 3 + f * 5 + d) & 255);
            DockNetIs[f][d] = static_cast<unsigned char>(f % 16);
            DockHasMem[f][d] = 10 * (1 + f % 10);
            DockHasAudioVolume[f][d] = DockHasAudioPan[f][d] = DockHasAudioPitch[f][d] = 1 + f % 4;
            FaderDirectChan[f][d] = 1 + f * 10;
            ChaserAffectedToDck[f][d] = f;
            faders_dock_grid_affectation[f][d] = f % NB_GRID_PLAYERS;
            for (int g = 0; g < NB_FADERS; g += 3) fgroup[f][d][g] = g != f;
            DrawAffectedToDck[f][d] = f % NB_DRAW_PRESETS;
            echo_affected_to_dock[f][d] = f % NB_ECHO_PRESETS;
            for (float& t : time_per_dock[f][d]) t = 1.0f;
        }
    }
}
inline void faders_full() { faders(NB_FADERS); }
inline void faders_typical() { faders(16); }

// ---- fader moves: dock loops stepping through the docks, saws, armed stops, lock masters over
// locked followers (after the faders row, which sets every fader rising or falling)
inline void fader_moves(int count, int masters) {
    const int every = count / masters;
    for (int f = 0; f < count; f++) {
        for (int d = 0; d < NB_DOCKS; d++) {
            is_dock_for_lfo_selected[f][d] = f % 4 != 3; // one fader in four moves once
            time_per_dock[f][d][1] = time_per_dock[f][d][3] = 0.2f + 0.1f * static_cast<float>(f % 5);
        }
        lfo_cycle_is_on[f] = f % 4 == 2;
        lfo_running_is_upward[f] = 1;
        lfo_do_next_step[f][f % 2] = 1;
        lfo_cycle_steps[f] = f % 3 == 0;
        lfo_speed[f] = 40 + f;
        StopPosOn[f] = ActionnateStopOn[f] = f % 5 == 0;
        LevelStopPos[f] = 200;
        FaderLocked[f] = 1;
        LockFader_is_FullLevel[f] = f % every == 0;
        StateOfFaderBeforeLock[f] = static_cast<unsigned char>(255 - f);
    }
}
inline void fader_moves_full() { fader_moves(NB_FADERS, 8); }
inline void fader_moves_typical() { fader_moves(16, 1); }

// ---- autolaunch: on for every fader, whose moves start and stop what their played docks hold
inline void autolaunch_on(int count) {
    for (int f = 0; f < count; f++) autolaunch[f] = 1;
}
inline void autolaunch_full() { autolaunch_on(NB_FADERS); }
inline void autolaunch_typical() { autolaunch_on(16); }

// ---- chasers: playing in a loop, every track on, every step doing something
inline void chasers(int count) {
    core_user_define_nb_chasers = NB_CHASERS;
    core_user_define_nb_tracks_per_chasers = NB_CHASER_TRACKS;
    for (int c = 0; c < count; c++) {
        chaser_is_playing[c] = 1;
        chaser_is_in_loop[c] = 1;
        chaser_aller_retour[c] = static_cast<unsigned char>(c % 2);
        chaser_time_mode[c] = static_cast<unsigned char>(c % 2);
        time_unit[c] = 0.05f;
        chaser_begin_step_is[c] = 0;
        chaser_end_step_is[c] = NB_CHASER_STEPS - 1;
        chaser_start_time[c] = actual_time;
        for (int t = 0; t < NB_CHASER_TRACKS; t++) {
            track_is_on[c][t] = 1;
            track_level[c][t] = 127;
            for (int ch = 1; ch <= 512; ch += 1 + t) TrackContains[c][t][ch] = 255;
            for (int s = 0; s < NB_CHASER_STEPS; s++) chaser_step_operation[c][t][s] = 1 + (s + t) % 3;
        }
    }
    chaser_tracks_written();
}
inline void chasers_full() { chasers(NB_CHASERS); }
inline void chasers_typical() { chasers(4); }

// ---- grid players: crossfading step to step with gotos
inline void grid_players(int count) {
    core_user_define_nb_gridplayers = NB_GRID_PLAYERS;
    for (int p = 0; p < count; p++) {
        const int g = p;
        for (int s = 0; s < 64; s++) {
            std::memset(grid_levels[g][s], (s * 37) & 255, NB_GRID_ELEMENTS);
            grid_times[g][s][0] = 0.0f;
            grid_times[g][s][1] = 0.2f;
            grid_times[g][s][2] = 0.0f;
            grid_times[g][s][3] = 0.2f;
            grid_goto[g][s][0] = g;
            grid_goto[g][s][1] = (s + 1) % 64;
        }
        index_grider_selected[p] = g;
        index_grider_step_is[p] = 0;
        grider_goto_mode[p] = true;
        grid_crossfade_speed[p] = 64;
        grider_is_playing[p] = true;
        grid_crossfade_start_time[p] = actual_time;
    }
}
inline void grid_players_full() { grid_players(NB_GRID_PLAYERS); }
inline void grid_players_typical() { grid_players(1); }

// ---- cue list: linked memories fading all 512 channels, 2,048 channel macros firing
inline void cue_list() { setup_cue_list_show(); }

// ---- movers, draw, echo, wave
// Movers: a 16-bit bank of 47 steps cycling along its spline, a new path every 10 ticks, as
// GO in the mover window starts it.
inline void movers_full() {
    for (int b = 1; b < NB_MOVER_BANKS - 1; b++) {
        Clear_the_Move(b); // at step 1
        dock_moves_contains_steps[b] = NB_MOVER_STEPS - 1;
        for (int s = 1; s < NB_MOVER_STEPS; s++) {
            dock_move_xy[b][s][0] = (s * 37) & 255;
            dock_move_xy[b][s][1] = (s * 91) & 255;
            dock_asservis[b][s][0] = s * 5;
            dock_time[b][s] = 10;
        }
        spline_ratio[b] = 0.5f;
    }
    dock_move_selected = 1;
    tracker_mode = true;
    index_spline = index_cycle = true;
    index_move_crossfade_is_on = false;
    lay_spline_path(dock_move_selected); // the tangents the paths are laid along
    mover_go();
}
// Draw: the presets traced every tick (a touch held on each), the grid-player brush on 25 x 20
// cells at full load; one preset under a DOT brush in a typical show.
inline int draw_presets_held = 0;
inline void draw(int presets, int columns, int rows, int brush) {
    for (int p = 0; p < presets; p++) {
        draw_preset_parameters[p][0] = columns;
        draw_preset_parameters[p][1] = rows;
        recalculate_draw_sizes(p);
        draw_brush_type[p] = brush;
        draw_mode[p] = p % 4;
        draw_get_gpl[p] = 1 + p % NB_GRID_PLAYERS;
        index_case[p] = columns * rows / 2;
        draw_centre_x[p] = index_case[p] % columns;
        draw_centre_y[p] = index_case[p] / columns;
        for (int i = 0; i < DRAW_CELLS; i++) {
            draw_preset_channel_routing[p][i] = 1 + i % 512;
            draw_preset_levels[p][i] = (i % 10) / 10.0f;
        }
    }
    draw_presets_held = presets;
}
inline void draw_full() { draw(NB_DRAW_PRESETS, DRAW_MAX_COLUMNS, DRAW_MAX_ROWS, 1); }
inline void draw_typical() { draw(1, DRAW_DEFAULT_COLUMNS, DRAW_DEFAULT_ROWS, 0); }
inline void draw_held() {
    for (int p = 0; p < draw_presets_held; p++) draw_point_is_traced[p] = true;
}
inline void draw_alone() {
    draw_held();
    for (int p = 0; p < NB_DRAW_PRESETS; p++) merge_draw_and_grid_player(p);
}

// Echo: presets bouncing over grounds above 0, so that levels are lifted onto their grounds and
// the stop test runs; a preset back at rest bounces again from its snapshot.
inline int echo_presets_bouncing = 0;
inline void echo(int presets, int channels) {
    core_user_define_nb_echo = NB_ECHO_PRESETS;
    for (int e = 0; e < presets; e++) {
        for (int ch = 0; ch < channels; ch++) {
            echo_levels[e][1][ch] = 0.05f + (ch % 5) / 20.0f;
            snap_echo_to_recall[e][ch] = echo_levels[e][1][ch] + (ch % 7) / 10.0f;
        }
        bounce(e);
    }
    echo_presets_bouncing = presets;
}
inline void echo_full() { echo(NB_ECHO_PRESETS, ECHO_CHANNELS); }
inline void echo_typical() { echo(1, 48); }
inline void echo_kept_bouncing() {
    for (int e = 0; e < echo_presets_bouncing; e++)
        if (!do_bounce[e]) bounce(e);
}

// Wave: 26 slots on 26 channels, a brush of 26 values, playing.
inline void wave_full() {
    for (int s = 0; s < NB_WAVE_SLOTS; s++) {
        channel_slots[wave_channel_preset_selected][s] = 1 + s * 19;
        brush_slots[brush_selected][s] = s / 25.0f;
    }
    lead_brush_reading[brush_selected] = 12;
    wave_play_state = true;
    set_new_values_in_wave();
}
inline void wave_beat() { // the beat's own timer is not the engine's: one beat every 20 ticks
    static int ticks = 0;
    if (++ticks % 20 == 0) ticker_WAVE();
}
inline void wave_alone() { do_wave_output(); }
inline void mover_alone() { mover_tick(); }

// ---- bangers: every row running, every event waiting for its delay, then setting a fader and
// starting its saw again a tenth of a second later: a fader set by a banger stops moving, and
// the full-load show has to keep moving (bench/soak.py)
inline void bangers_full() {
    core_user_define_nb_bangers = NB_BANGERS_RUN;
    for (int b = 0; b < NB_BANGERS_RUN; b++) {
        for (int e = 0; e < NB_BANGER_EVENTS; e++) {
            const int pair = e / 2;
            const bool set = e % 2 == 0;
            bangers_type[b][e] = 1;
            bangers_action[b][e] = set ? 11 : 3; // "Set Fader at", then "Saw" on
            bangers_params[b][e][0] = (b + pair) % NB_FADERS + 1;
            bangers_params[b][e][1] = set ? 40 * pair : 1;
            bangers_delay[b][e] = 1.5f * pair + (set ? 0.0f : 0.1f);
        }
        do_loop_banger[b] = 1;
        time_loop_banger[b] = 5.0f;
        launch_banger(b);
    }
}

// ---- MIDI: every control assigned, feedback on and pending
inline void midi_full() {
    for (int id = 0; id < NB_MIDI_CONTROLS; id++) {
        miditable[0][id] = 4;
        miditable[1][id] = id % 16;
        miditable[2][id] = id % 128;
        midi_send_out[id] = true;
        index_send_midi_out[id] = true;
    }
}

// ---- Launchpad: every control assigned, about 1,000 pad lights changing every tick
inline void launchpad_full() {
    midi_full();
    enable_launchpad = true;
    entered_main = true;
    define_colors();
}
inline void launchpad_flip() {
    // Lights no other engine's state sets, so the others run as they would.
    static bool on = false;
    on = !on;
    for (int id = 1697; id < 1800; id++) launchpad_set_bool_value(id, on);
    for (int id = 2118; id < NB_MIDI_CONTROLS; id++) launchpad_set_bool_value(id, on);
}
inline void launchpad_alone() { launchpad_refresh_buffer_led(); }

// ---- video trackers: the regions' levels copied to their channels every tick
inline void trackers(int regions, int channels_each) {
    core_do_calculations[4] = 1;
    tracking_dock_selected = 0;
    for (int r = 0; r < regions; r++) {
        tracking_spaces_on_off[0][r] = true;
        tracker_level[0][r] = 20 * r;
        for (int c = 1; c <= channels_each; c++) tracking_contents[0][r][(r * 41 + c) % TRACKING_CHANNELS] = true;
    }
}
inline void trackers_full() { trackers(NB_TRACKING_REGIONS, TRACKING_CHANNELS - 1); }
inline void trackers_typical() { trackers(4, 4); }

// ---- audio players: files looping in the players (OpenAL's silent device), the fader docks of
// the faders above sending them volume, pan and pitch every tick
inline void audio_players(int count) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    static const std::string folder = [] {
        char tmpl[] = "/tmp/olux_bench_audio_XXXXXX";
        std::string root = mkdtemp(tmpl) ? tmpl : "/tmp";
        mkdir((root + "/audio").c_str(), 0755);
        mkdir((root + "/audio/demo").c_str(), 0755);
        // one second of a tone, stereo, as a file of the folder
        SF_INFO info{};
        info.samplerate = 44100, info.channels = 2, info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        if (SNDFILE* f = sf_open((root + "/audio/demo/loop.wav").c_str(), SFM_WRITE, &info)) {
            std::vector<short> frames(44100 * 2);
            for (size_t i = 0; i < frames.size(); i++) frames[i] = (short)((i * 97) % 8000);
            sf_writef_short(f, frames.data(), 44100);
            sf_close(f);
        }
        return root + "/";
    }();
    std::snprintf(mondirectory, sizeof mondirectory, "%s", folder.c_str());
    std::strcpy(audio_folder, "demo");
    InitSound();
    scan_audiofolder();
    for (int p = 0; p < count; p++) {
        player_is_onloop[p] = true;
        audio_load_entry(p, 1);
    }
    audio_wait_for_opens(10000);
    for (int p = 0; p < count; p++) audio_play(p);
}
inline void audio_players_full() { audio_players(NB_AUDIO_PLAYERS); }
inline void audio_players_typical() { audio_players(1); }

inline void nothing() {}

// The typical show first set as the target is its four core rows (16 faders, 4 chasers, one grid
// player, the cue list fading); the rows added since have typical loads of their own. Both
// typical shows are timed, from this one table.
enum class Show { full, typical, typical_core };

struct Engine {
    const char* name;
    bool core; // one of the four rows of the first typical show
    void (*full)();
    void (*typical)();
    void (*each_tick)() = nullptr; // the input that keeps the engine busy, before every tick
    void (*alone)() = nullptr;     // the engine's own step, timed alone for its share of the tick
};
const Engine engines[] = {
    {"faders, 6 docks of every kind", true, faders_full, faders_typical},
    {"fader saws and dock loops stepping, lock masters", false, fader_moves_full, fader_moves_typical},
    {"autolaunch on every fader", false, autolaunch_full, autolaunch_typical},
    {"chasers x 24 tracks", true, chasers_full, chasers_typical},
    {"grid players crossfading", true, grid_players_full, grid_players_typical},
    {"cue list fading 512 channels, 2,048 channel macros", true, cue_list, cue_list, keep_cue_list_going},
    {"movers", false, movers_full, nothing, nullptr, mover_alone},
    {"draw: presets traced every tick", false, draw_full, draw_typical, draw_held, draw_alone},
    {"echo: presets bouncing over their grounds", false, echo_full, echo_typical, echo_kept_bouncing, do_echo},
    {"wave on 26 channels", false, wave_full, wave_full, wave_beat, wave_alone},
    {"bangers firing", false, bangers_full, nothing},
    {"MIDI feedback pending on every control", false, midi_full, nothing},
    {"Launchpad lights, about 1,000 changing a tick", false, launchpad_full, nothing, launchpad_flip, launchpad_alone},
    {"video trackers, 12 regions on every channel", false, trackers_full, trackers_typical},
    {"audio players looping, driven by fader docks", false, audio_players_full, audio_players_typical},
};

// The row's loader in this show; `nothing` when the show leaves the engine idle.
using Loader = void (*)();
inline Loader loader_in(const Engine& e, Show show) {
    if (show == Show::full) return e.full;
    return show == Show::typical_core && !e.core ? nothing : e.typical;
}

inline void fresh_console() {
    for (bool& part : specify_who_to_save_load) part = true;
    GlobInit();
    for (int& s : core_do_calculations) s = 1;
    reset_patch_circuits_tables();
    reset_patch_curves_tables();
    niveauGMaster = 255;
    init_done = true;
}

// The full-load show written into the run folder dir (its saves/last_save), for the soak and
// the sanitized runs of the whole console. 0 when every file was written.
inline int write_show(const char* dir) {
    fresh_console();
    for (const Engine& e : engines) e.full();
    // the dampers' targets are not stored: on a loaded show they would pull every fader to 0;
    // without them the faders keep their levels and their saws keep them moving
    for (int f = 0; f < NB_FADERS; f++) {
        fader_damper_is_on[f] = 0;
        lfo_cycle_is_on[f] = 1;
    }
    init_done = false;
    std::snprintf(mondirectory, sizeof mondirectory, "%s/", dir);
    std::snprintf(nomduspectacle, sizeof nomduspectacle, "last_save/");
    set_all_saves_indexes_at(true);
    Save_Show();
    std::printf("full-load show written into %ssaves/last_save%s\n", mondirectory,
                there_is_an_error_on_save_load ? " (with errors: see the save report)" : "");
    return there_is_an_error_on_save_load ? 1 : 0;
}

} // namespace full_load_show
