// Dock clear, dock times and the assignment of each content kind to a dock.
// Run by the confirmation dialog (main thread or fast input tick) and by MIDI.
#include "faders/docks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/tables/channels.h"
#include "core/tables/effects.h"
#include "faders/faders.h"
#include "core/tables/faders.h"
#include "core/tables/motion.h"
#include "core/status.h"
#include "core/typed_entry.h"

static bool dock_in_range(int f, int d) { return f >= 0 && f < NB_FADERS && d >= 0 && d < NB_DOCKS; }

// Sets the shared time entry and its four selectors, then lands it in the dock.
static void time_entry_to_dock(int f, int d, int seconds, bool delays, bool fades) {
    time_minutes = 0;
    time_secondes = seconds;
    time_centiemes = 0;
    index_type_of_time_to_affect[0] = index_type_of_time_to_affect[2] = delays;
    index_type_of_time_to_affect[1] = index_type_of_time_to_affect[3] = fades;
    DoTimeToDock(f, d);
}

int DoTimeToDock(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    float t = time_minutes * 60 + time_secondes + time_centiemes / 100.0f;
    for (int i = 0; i < 4; i++)
        if (index_type_of_time_to_affect[i]) time_per_dock[f][d][i] = t;
    return 0;
}

int ClearDock(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    for (int k = 1; k < NB_CHANNEL_ROWS; k++) {
        FaderDockContains[f][d][k] = 0;
        FaderDoDmx[f][k] = 0;
        show_who_is_in_FADER_DOCK[k] = 0;
        highest_level_comes_from_fader[k] = 0;
    }
    for (auto& link : colorpreset_linked_to_dock)
        if (link[0] == f && link[1] == d) link[0] = link[1] = -1;
    DockTypeIs[f][d] = DOCK_EMPTY;
    std::memset(fgroup[f][d], 0, sizeof fgroup[f][d]);
    show_who_is_in_dock(f, d);
    // The dock times go through the time entry, which is left at 3 s with no selector set.
    time_entry_to_dock(f, d, 0, true, false);
    time_entry_to_dock(f, d, 3, false, true);
    for (bool& on : index_type_of_time_to_affect) on = false;
    DockName[f][d][0] = '\0';
    DockName[f][d][DOCK_NAME_SIZE - 1] = '\0';
    is_dock_for_lfo_selected[f][d] = 0;
    DockHasAudioVolume[f][d] = DockHasAudioPan[f][d] = DockHasAudioPitch[f][d] = 999;
    ChaserAffectedToDck[f][d] = 999;
    faders_dock_grid_affectation[f][d] = -1;
    return 0;
}

int affect_color_to_dock(int f, int d) {
    if (!dock_in_range(f, d) || dock_color_selected < 0 || dock_color_selected >= NB_COLOR_PRESETS) return 0;
    ClearDock(f, d);
    DockTypeIs[f][d] = DOCK_COLOR;
    colorpreset_linked_to_dock[dock_color_selected][0] = f;
    colorpreset_linked_to_dock[dock_color_selected][1] = d;
    return 0;
}

int affect_network_to_dock(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    ClearDock(f, d);
    DockTypeIs[f][d] = DOCK_ARTNET;
    DockNetIs[f][d] = (unsigned char)select_artnet_to_listen;
    return 0;
}

int affect_dmxIN_to_dock(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    ClearDock(f, d);
    DockTypeIs[f][d] = DOCK_DMX_IN;
    return 0;
}

int affect_video_tracking_to_dock(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    ClearDock(f, d);
    DockTypeIs[f][d] = DOCK_VIDEO;
    return 0;
}

int affect_audio_control_to_dock(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    DockHasAudioVolume[f][d] = DockHasAudioPan[f][d] = DockHasAudioPitch[f][d] = 0;
    ClearDock(f, d);
    int player = player_to_affect_to_dock + 1;
    switch (audio_type_for_dock_affectation_is) {
    case 0:
        DockTypeIs[f][d] = DOCK_AUDIO_VOLUME;
        DockHasAudioVolume[f][d] = player;
        break;
    case 1:
        DockTypeIs[f][d] = DOCK_AUDIO_PAN;
        DockHasAudioPan[f][d] = player;
        break;
    case 2:
        DockTypeIs[f][d] = DOCK_AUDIO_PITCH;
        DockHasAudioPitch[f][d] = player;
        break;
    default: break; // no control chosen: the dock stays empty
    }
    player_to_affect_to_dock = 999;
    audio_type_for_dock_affectation_is = 999;
    return 0;
}

int affect_chaser_to_dock(int chaser, int f, int d) {
    if (!dock_in_range(f, d) || chaser < 0 || chaser >= NB_CHASERS) return 0;
    ClearDock(f, d);
    DockTypeIs[f][d] = DOCK_CHASER;
    ChaserAffectedToDck[f][d] = chaser;
    view_chaser_affected_to_fader[chaser][0] = f;
    view_chaser_affected_to_fader[chaser][1] = d;
    return 0;
}

int affect_draw_preset_to_dock(int preset, int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    ClearDock(f, d);
    DockTypeIs[f][d] = DOCK_DRAW;
    DrawAffectedToDck[f][d] = preset;
    status_printf("Affected DRAW Preset %d To Fader %d Dock %d", preset + 1, f + 1, d + 1);
    draw_preset_selected_for_order = 0;
    return 0;
}

int affect_echo_to_dock(int preset, int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    ClearDock(f, d);
    DockTypeIs[f][d] = DOCK_ECHO;
    echo_affected_to_dock[f][d] = preset;
    status_printf("Affected ECHO Preset %d To Fader %d Dock %d", preset + 1, f + 1, d + 1);
    return 0;
}

// The minifaders' selection becomes the group's members and is consumed (f's own flag stays).
void record_minifaders_selected_as_fgroup(int f, int d) {
    for (int g = 0; g < NB_FADERS; g++) {
        if (g == f) continue;
        fgroup[f][d][g] = minifaders_selected[g];
        minifaders_selected[g] = 0;
    }
}

int affect_selected_faders_to_fgroup(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    ClearDock(f, d);
    DockTypeIs[f][d] = DOCK_FADER_GROUP;
    record_minifaders_selected_as_fgroup(f, d);
    return 0;
}

// Mover and wave docks keep their row, name and times: the fill overwrites the row.
int affect_mover_to_fader(int f, int d) {
    if (dock_in_range(f, d)) DockTypeIs[f][d] = DOCK_MOVER;
    return 0;
}

int affect_wave_to_dock(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    DockTypeIs[f][d] = DOCK_WAVE;
    status_printf("Affected WAVE Buffer To Fader %d Dock %d", f + 1, d + 1);
    return 0;
}

// The dock follows channel c and takes the channel's fixture text as its name.
static void make_direct_channel_dock(int f, int d, int c) {
    DockTypeIs[f][d] = DOCK_DIRECT_CHANNEL;
    FaderDirectChan[f][d] = c;
    std::memcpy(DockName[f][d], descriptif_projecteurs[c], DOCK_NAME_SIZE - 1);
    DockName[f][d][DOCK_NAME_SIZE - 1] = '\0';
}

int do_direct_channel(int f, int d) {
    if (!dock_in_range(f, d)) return 0;
    if (numeric_postext > 0) {
        last_ch_selected = typed_entry_int(); // bounded: a long entry must not wrap to a channel
        reset_numeric_entry();
        numeric_postext = 0;
    }
    int c = last_ch_selected;
    if (!is_channel(c)) {
        status_printf(">>Direct Channel: Please select a channel !");
        return 0;
    }
    ClearDock(f, d);
    if (!multiple_direct_chan) {
        make_direct_channel_dock(f, d, c);
        status_printf(">>Direct Channel x1 done");
        return 0;
    }
    // x12: the same dock of twelve faders on twelve channels; only fader f's dock was cleared.
    int faders = std::min(core_user_define_nb_faders, NB_FADERS);
    for (int i = 0; i < 12 && f + i < faders && c + i <= LAST_CHANNEL; i++)
        make_direct_channel_dock(f + i, d, c + i);
    status_printf(">>Direct Channel x12 done");
    return 0;
}

unsigned char* hipass_dock_level(int ch) {
    if (!is_channel(ch)) return nullptr;
    const int f = highest_level_comes_from_fader[ch] - 1;
    if (f < 0 || f >= NB_FADERS) return nullptr; // no fader known: left alone
    FaderManipulating = f;
    const int dock = dock_used_by_fader_is[f];
    if (dock < 0 || dock >= NB_DOCKS || DockTypeIs[f][dock] != DOCK_CHANNELS) return nullptr;
    return &FaderDockContains[f][dock][ch];
}
