// MIDI feedback of the selected chaser and its view on the Launchpad pads. The timeline
// feedback and the Launchpad view run in the engine tick; the full feedback when the selection
// changes (MIDI callback, fast input tick).
#include "effects/chasers.h"

#include "control/tables.h"
#include "effects/tables.h"

constexpr int CHASER_LOOP_ID = 980, CHASER_FORWARD_ID = 981, CHASER_BACKWARD_ID = 982, CHASER_PINGPONG_ID = 983;
constexpr int CHASER_BEGIN_ID = 995, CHASER_END_ID = 996, CHASER_TIMELINE_ID = 997;
constexpr int CHASER_TRACK_ON_ID = 998, CHASER_TRACK_LEVEL_ID = 1023;
constexpr int CHASER_PADS_ID = 1048;

static int step_to_midi(int step) { return (int)(step / 36.0 * 127); }

static void send(int id, int value) {
    midi_levels[id] = value;
    index_send_midi_out[id] = true;
}

int refresh_chaser_midi_out() {
    const int c = chaser_selected;
    if (c < 0 || c >= NB_CHASERS) return 0;
    send(CHASER_BEGIN_ID, step_to_midi(chaser_begin_step_is[c]));
    send(CHASER_END_ID, step_to_midi(chaser_end_step_is[c]));
    send(CHASER_TIMELINE_ID, step_to_midi(chaser_step_is[c]));
    for (int t = 0; t < NB_CHASER_TRACKS; t++) {
        send(CHASER_TRACK_ON_ID + t, track_is_on[c][t] ? 127 : 0);
        send(CHASER_TRACK_LEVEL_ID + t, track_level[c][t]);
    }
    send(CHASER_LOOP_ID, chaser_is_in_loop[c] ? 127 : 0);
    send(CHASER_FORWARD_ID, chaser_way[c] == 0 ? 127 : 0);
    send(CHASER_BACKWARD_ID, chaser_way[c] == 0 ? 0 : 127);
    send(CHASER_PINGPONG_ID, 0);
    return 0;
}

int refresh_chaser_window_timeline_for_midi_out() {
    const int c = chaser_selected;
    if (!refresh_midi_chasers || c < 0 || c >= NB_CHASERS) return 0;
    const int v = step_to_midi(chaser_step_is[c]);
    if (v != midi_levels[CHASER_TIMELINE_ID]) send(CHASER_TIMELINE_ID, v);
    return 0;
}

int refresh_launchpad_on_chaser() {
    const int c = chaser_selected;
    if (!launchpad_chaser_mode || c < 0 || c >= NB_CHASERS) return 0;
    const int rows = chaser_midi_rows < 0 ? 0 : chaser_midi_rows > 8 ? 8 : chaser_midi_rows;
    const int tracks = core_user_define_nb_tracks_per_chasers < NB_CHASER_TRACKS ? core_user_define_nb_tracks_per_chasers : NB_CHASER_TRACKS;
    const int marked = chaser_step_is[c] + (chaser_way[c] == 0 ? 1 : -1);
    for (int r = 0; r < rows; r++) {
        const int t = position_affichage_track_num[c] + r;
        if (t < 0 || t >= tracks) continue;
        for (int col = 0; col < 8; col++) {
            const int pad = 8 * r + col, id = CHASER_PADS_ID + pad;
            const int step = chaser_step_launchpad[c] + col;
            previous_color_on_chaser[pad] = launchpad_color_defined[id];
            int colour = 0;
            switch (step >= 0 && step < NB_CHASER_STEPS ? chaser_step_operation[c][t][step] : STEP_OFF) {
            case STEP_FADE_IN: colour = lch_orange_fonce; break;
            case STEP_STAY: colour = lch_green; break;
            case STEP_FADE_OUT: colour = lch_red; break;
            default: break;
            }
            if (r == 0 && step == marked) colour = lch_yellow;
            launchpad_color_defined[id] = colour;
            if (colour != previous_color_on_chaser[pad]) {
                midi_launchpad_state_before[id] = 0;
                midi_launchpad_state[id] = 1;
            }
        }
    }
    return 0;
}
