// The source a fader's played dock holds (a chaser, a grid player or an audio player): play,
// seek and loop from the faders window, MIDI and the minifaders (fast input tick, MIDI
// callback), and autolaunch at the end of every engine tick.
#include "core/tables/core.h"
#include "effects/chasers.h"
#include "effects/grid.h"
#include "core/tables/effects.h"
#include "faders/fader_actions.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "media/audio.h"
#include "core/tables/media.h"
#include "core/status.h"

namespace {

struct PlayedSource {
    enum Kind { none, audio, chaser, grid_player } kind = none;
    int index = 0; // player 0..3, chaser 0..127, grid player 0..3
};

// The source behind the played dock of the tenth-of-a-second cache; none for any other kind,
// or a reference out of its table.
PlayedSource played_source(int f) {
    if (f < 0 || f >= NB_FADERS) return {};
    const int d = dock_used_by_fader_is[f];
    if (d < 0 || d >= NB_DOCKS) return {};
    int player = 0;
    switch (DockTypeIs[f][d]) {
    case DOCK_AUDIO_VOLUME: player = DockHasAudioVolume[f][d]; break;
    case DOCK_AUDIO_PAN: player = DockHasAudioPan[f][d]; break;
    case DOCK_AUDIO_PITCH: player = DockHasAudioPitch[f][d]; break;
    case DOCK_CHASER: {
        const int c = ChaserAffectedToDck[f][d];
        if (c >= 0 && c < NB_CHASERS) return {PlayedSource::chaser, c};
        return {};
    }
    case DOCK_GRID_PLAYER: {
        const int g = faders_dock_grid_affectation[f][d];
        if (g >= 0 && g < NB_GRID_PLAYERS) return {PlayedSource::grid_player, g};
        return {};
    }
    default: return {};
    }
    // audio docks name players 1..4
    if (player >= 1 && player <= NB_AUDIO_PLAYERS) return {PlayedSource::audio, player - 1};
    return {};
}

// A chaser that ran out stands on step 36 (or -1 backwards): it starts again within its track.
void start_chaser(int c) {
    if (chaser_step_is[c] < 0) chaser_step_is[c] = 0;
    if (chaser_step_is[c] > NB_CHASER_STEPS - 1) chaser_step_is[c] = NB_CHASER_STEPS - 1;
    chaser_start_time[c] = actual_time;
    chaser_is_playing[c] = 1;
}

void start_grid_player(int g) {
    grider_is_playing[g] = true;
    grid_crossfade_start_time[g] = actual_time;
}

// Where an audio player goes back to: its cue-in while it loops between its cue points.
int audio_start_position(int p) { return player_is_onloopCue[p] ? player_seek_position[p] : 0; }

} // namespace

int fader_player_play(int f) {
    const PlayedSource s = played_source(f);
    const int n = s.index;
    switch (s.kind) {
    case PlayedSource::audio: {
        if (!player_ignited[n]) return 0;
        const bool was_playing = player_is_playing[n];
        audio_play_stop(n);
        status_printf(was_playing ? ">> PLAY OFF from Fader %d Audio %d"
                                  : ">> PLAY ON from Fader %d Audio %d",
                      f + 1, n + 1);
        break;
    }
    case PlayedSource::chaser:
        if (chaser_is_playing[n])
            chaser_is_playing[n] = 0;
        else
            start_chaser(n);
        status_printf(chaser_is_playing[n] ? ">> PLAY ON from Fader %d Chaser %d"
                                           : ">> PLAY OFF from Fader %d Chaser %d",
                      f + 1, n + 1);
        break;
    case PlayedSource::grid_player:
        if (grider_is_playing[n])
            grider_is_playing[n] = false;
        else
            start_grid_player(n);
        status_printf(grider_is_playing[n] ? ">> PLAY ON from Fader %d GridPl %d"
                                           : ">> PLAY OFF from Fader %d GridPl %d",
                      f + 1, n + 1);
        break;
    case PlayedSource::none: break;
    }
    return 0;
}

int fader_player_seek(int f) {
    const PlayedSource s = played_source(f);
    const int n = s.index;
    switch (s.kind) {
    case PlayedSource::audio:
        if (!player_ignited[n]) return 0;
        set_player_position(n, audio_start_position(n)); // a playing player plays on from there
        status_printf(">> Seek from Fader %d AudioPl %d", f + 1, n + 1);
        break;
    case PlayedSource::chaser:
        chaser_seek_at_beg(n);
        status_printf(">> Seek To Beg from Fader %d Chaser %d", f + 1, n + 1);
        break;
    case PlayedSource::grid_player:
        gridplayer_seek(n);
        status_printf(">> Seek from Fader %d GridPl %d", f + 1, n + 1);
        break;
    case PlayedSource::none: break;
    }
    return 0;
}

int fader_player_loop(int f) {
    const PlayedSource s = played_source(f);
    const int n = s.index;
    switch (s.kind) {
    case PlayedSource::audio:
        if (!player_ignited[n]) return 0;
        audio_loop_toggle(n);
        status_printf(player_is_onloop[n] ? ">> LOOP ON from Fader %d Audio %d"
                                          : ">> LOOP OFF from Fader %d Audio %d",
                      f + 1, n + 1);
        break;
    case PlayedSource::chaser:
        chaser_is_in_loop[n] = chaser_is_in_loop[n] ? 0 : 1;
        status_printf(chaser_is_in_loop[n] ? ">> LOOP ON from Fader %d Chaser %d"
                                           : ">> LOOP OFF from Fader %d Chaser %d",
                      f + 1, n + 1);
        break;
    case PlayedSource::grid_player:
        grider_autostopmode[n] = !grider_autostopmode[n];
        status_printf(grider_autostopmode[n] ? ">> AutoStop ON from Fader %d Gpl %d"
                                             : ">> AutoStop OFF from Fader %d Gpl %d",
                      f + 1, n + 1);
        break;
    case PlayedSource::none: break;
    }
    return 0;
}

// Engine tick, last. A fader that reaches 0 stops and rewinds its source; one that leaves 0, or
// whose played dock changed, starts it. The played dock is the tenth-of-a-second cache, so a
// dock change is seen up to a tenth of a second late.
int do_autolaunch() {
    for (int f = 0; f < NB_FADERS; f++) {
        const int level = Fader[f], dock = dock_used_by_fader_is[f];
        const bool dock_changed = dock != previous_dock_used[f];
        if (autolaunch[f] && (level != Fader_previous[f] || dock_changed)) {
            const bool at_zero = level == 0;
            const bool start = (Fader_previous[f] == 0 && level > 0) || dock_changed;
            const PlayedSource s = played_source(f);
            const int n = s.index;
            switch (s.kind) {
            case PlayedSource::audio:
                if (!player_ignited[n]) break;
                if (at_zero) {
                    audio_stop(n);
                    set_player_position(n, audio_start_position(n));
                }
                if (start) audio_play(n);
                break;
            case PlayedSource::chaser:
                if (at_zero) {
                    chaser_is_playing[n] = 0;
                    chaser_seek_at_beg(n);
                }
                if (start) start_chaser(n);
                break;
            case PlayedSource::grid_player:
                if (at_zero) {
                    grider_is_playing[n] = false;
                    gridplayer_seek(n);
                }
                if (start) start_grid_player(n);
                break;
            case PlayedSource::none: break;
            }
        }
        Fader_previous[f] = static_cast<unsigned char>(level);
        previous_dock_used[f] = dock;
    }
    return 0;
}
