// The chasers' MIDI controls: the actions of ids 974..1114 on the selected chaser (MIDI
// callback), the feedback of the selected chaser and its view on the Launchpad pads (engine
// tick; the full feedback where the selection changes).
#include "effects/chaser_midi.h"

#include "control/launchpad.h"
#include "core/tables/control.h"
#include "core/tables/core.h"
#include "effects/chasers.h"
#include "core/tables/effects.h"
#include "core/status.h"
#include "control/midi_feedback.h"

// Translates between control values and the chaser tables for one chaser at a time, the one in
// chaser_selected. Received values enter through chaser_midi_action, which writes the tables
// directly or hands over to the seek, preset, track-switch or pad-edit functions; the engine picks
// the changes up from those tables. In the other direction, the refresh functions read the same
// tables and send values or recolour pads. Steps cross both ways through two truncating
// conversions, so a value may come back one step lower: step 35 goes out as 123, and 123 reads
// back as 34.
int chaser_step_to_midi(int step) { return (int)(step / 36.0 * 127); }
int chaser_midi_to_step(int value) { return (int)(value * 36.0 / 127); }

static void send(int id, int value) { set_midi_value_with_feedback(id, value, Feedback::always); }

// Sends regardless of what was sent before, because after a change of chaser the controls still
// show the previous one. A selection outside the tables sends nothing.
int refresh_chaser_midi_out() {
    const int c = chaser_selected;
    if (c < 0 || c >= NB_CHASERS) return 0;
    send(MIDI_CHASER_BEGIN, chaser_step_to_midi(chaser_begin_step_is[c]));
    send(MIDI_CHASER_END, chaser_step_to_midi(chaser_end_step_is[c]));
    send(MIDI_CHASER_TIMELINE, chaser_step_to_midi(chaser_step_is[c]));
    for (int t = 0; t < NB_CHASER_TRACKS; t++) {
        send(MIDI_CHASER_TRACK_ON + t, track_is_on[c][t] ? 127 : 0);
        send(MIDI_CHASER_TRACK_LEVEL + t, track_level[c][t]);
    }
    send(MIDI_CHASER_LOOP, chaser_is_in_loop[c] ? 127 : 0);
    // The two direction buttons are lit as opposites from the single chaser_way flag, so exactly
    // one of them is on.
    send(MIDI_CHASER_FORWARD, chaser_way[c] == 0 ? 127 : 0);
    send(MIDI_CHASER_BACKWARD, chaser_way[c] == 0 ? 0 : 127);
    send(MIDI_CHASER_PINGPONG, 0);
    return 0;
}

int refresh_chaser_window_timeline_for_midi_out() {
    const int c = chaser_selected;
    if (!refresh_midi_chasers || c < 0 || c >= NB_CHASERS) return 0;
    // Steps lie about 3.5 MIDI values apart (127 / 36), so two different steps never share a value
    // and comparing values is enough to notice a move.
    const int v = chaser_step_to_midi(chaser_step_is[c]);
    if (v != midi_levels[MIDI_CHASER_TIMELINE]) send(MIDI_CHASER_TIMELINE, v);
    return 0;
}

// Repaints the visible window of steps from the operation table. chaser_calcul_step calls it while
// the clock still stands on the old step, which is why the mark comes from chaser_next_move and
// not from chaser_step_is.
int refresh_launchpad_on_chaser() {
    const int c = chaser_selected;
    if (!launchpad_chaser_mode || c < 0 || c >= NB_CHASERS) return 0;
    // At most 8 rows of 8 pads, which keeps the pad index below 64.
    const int rows = chaser_midi_rows < 0 ? 0 : chaser_midi_rows > 8 ? 8 : chaser_midi_rows;
    const int tracks = core_user_define_nb_tracks_per_chasers < NB_CHASER_TRACKS
                           ? core_user_define_nb_tracks_per_chasers
                           : NB_CHASER_TRACKS;
    // With a forward loop over steps 4 to 9 and no ping-pong, a chaser standing on 9 marks 4. At a
    // ping-pong turn the move keeps the step, so the current one is marked.
    const int marked = chaser_next_move(c).step; // the wrap of a loop included
    for (int r = 0; r < rows; r++) {
        const int t = position_affichage_track_num[c] + r;
        // Rows beyond the tracks in use are passed over and keep the colour they had.
        if (t < 0 || t >= tracks) continue;
        for (int col = 0; col < 8; col++) {
            // Row 2, column 3 is pad 19, hence id 1067.
            const int pad = 8 * r + col, id = MIDI_CHASER_PADS + pad;
            const int step = chaser_step_launchpad[c] + col;
            // The old colour has to be saved before the new one overwrites it, as the comparison
            // below depends on it.
            previous_color_on_chaser[pad] = launchpad_color_defined[id];
            int colour = 0;
            switch (step >= 0 && step < NB_CHASER_STEPS ? chaser_step_operation[c][t][step] : STEP_OFF) {
            case STEP_FADE_IN: colour = lch_orange_fonce; break;
            case STEP_STAY: colour = lch_green; break;
            case STEP_FADE_OUT: colour = lch_red; break;
            default: break;
            }
            // Comes after the switch so that the mark wins over the operation's colour, on the top
            // row only.
            if (r == 0 && step == marked) colour = lch_yellow;
            launchpad_color_defined[id] = colour;
            // Only a pad whose colour changed gets its two state entries set apart; the others are
            // left as they are.
            if (colour != previous_color_on_chaser[pad]) {
                midi_launchpad_state_before[id] = 0;
                midi_launchpad_state[id] = 1;
            }
        }
    }
    return 0;
}

// The first loop relies on the ids from MIDI_CHASER_BEGIN to MIDI_CHASER_TIMELINE being
// consecutive.
int set_refresh_mode_for_chaser(bool on) {
    for (int id = MIDI_CHASER_BEGIN; id <= MIDI_CHASER_TIMELINE; id++) midi_send_out[id] = on;
    // The track switches always send their state, whatever the timeline does.
    for (int t = 0; t < NB_CHASER_TRACKS; t++) midi_send_out[MIDI_CHASER_TRACK_ON + t] = true;
    return 0;
}

static int tracks_in_use() {
    const int n = core_user_define_nb_tracks_per_chasers;
    return n < 0 ? 0 : n > NB_CHASER_TRACKS ? NB_CHASER_TRACKS : n;
}

// At least 1, so that the wrap in the previous and next actions always has a chaser to land on.
static int chasers_in_use() {
    const int n = core_user_define_nb_chasers;
    return n < 1 ? 1 : n > NB_CHASERS ? NB_CHASERS : n;
}

static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

int chaser_launchpad_pad_edit(int id) {
    const int c = chaser_selected;
    if (id < MIDI_CHASER_PADS || id >= MIDI_CHASER_PADS + NB_LAUNCHPAD_CHASER_PADS) return 0;
    if (!index_enable_edit_chaser || !launchpad_chaser_mode || c < 0 || c >= NB_CHASERS) return 0;
    const int row = (id - MIDI_CHASER_PADS) / 8, col = (id - MIDI_CHASER_PADS) % 8;
    // Adds the scroll position of the view: with the view at track 4 and step 8, the pad at row 2,
    // column 3 edits track 6, step 11.
    const int t = position_affichage_track_num[c] + row, s = chaser_step_launchpad[c] + col;
    if (s >= 0 && s < NB_CHASER_STEPS && t >= 0 && t < NB_CHASER_TRACKS) {
        int& op = chaser_step_operation[c][t][s];
        op = op == chaser_operator_is ? STEP_OFF : chaser_operator_is;
    }
    refresh_launchpad_on_chaser();
    return 0;
}

// The selected chaser's step brought back into the track: a run-out chaser stands at 36 or -1.
static void step_into_track(int c) { chaser_step_is[c] = clamp(chaser_step_is[c], 0, NB_CHASER_STEPS - 1); }

// Ids are tested as ranges first, then as single controls. The return value only says whether the
// id belongs to the chasers: an ignored release or an invalid selection still returns true.
bool chaser_midi_action(int id, int v) {
    if (id < MIDI_CHASER_FIRST || id > MIDI_CHASER_LAST) return false;
    v = clamp(v, 0, 127);
    const bool press = v > 0;
    const int n = chasers_in_use();
    // Handled before the selection is checked, so these two buttons can also bring an out-of-range
    // selection back. With 4 chasers, next from 3 gives 0 and previous from 0 gives 3.
    if (id == MIDI_CHASER_PREVIOUS || id == MIDI_CHASER_NEXT) {
        if (!press) return true;
        int c = chaser_selected + (id == MIDI_CHASER_NEXT ? 1 : -1);
        if (c < 0) c = n - 1;
        if (c >= n) c = 0;
        chaser_selected = c;
        refresh_chaser_midi_out();
        return true;
    }
    const int c = chaser_selected;
    if (c < 0 || c >= NB_CHASERS) return true;

    if (id >= MIDI_CHASER_TRACK_ON && id < MIDI_CHASER_TRACK_ON + NB_CHASER_TRACKS) {
        if (press) {
            unsigned char& on = track_is_on[c][id - MIDI_CHASER_TRACK_ON];
            on = on ? 0 : 1;
        }
        return true;
    }
    // A level takes every value, 0 included, unlike the switches around it, which react to a press
    // only.
    if (id >= MIDI_CHASER_TRACK_LEVEL && id < MIDI_CHASER_TRACK_LEVEL + NB_CHASER_TRACKS) {
        track_level[c][id - MIDI_CHASER_TRACK_LEVEL] = v;
        return true;
    }
    if (id >= MIDI_CHASER_PADS && id < MIDI_CHASER_PADS + NB_LAUNCHPAD_CHASER_PADS) {
        // A pad's release would undo its press: the edit is a toggle.
        if (press) chaser_launchpad_pad_edit(id);
        return true;
    }
    if (id >= MIDI_CHASER_PRESET && id < MIDI_CHASER_PRESET + NB_CHASER_PRESETS) {
        if (press) chaser_load_from_preset(c, id - MIDI_CHASER_PRESET);
        return true;
    }
    // Three consecutive ids stand for operators 1 to 3; pressing the active one again sets 0.
    if (id >= MIDI_CHASER_OPERATOR && id <= MIDI_CHASER_OPERATOR + 2) {
        const int op = id - MIDI_CHASER_OPERATOR + 1;
        if (press) chaser_operator_is = chaser_operator_is == op ? 0 : op;
        return true;
    }
    switch (id) {
    // Begin is held below end: with end at 10, a value of 50 converts to 14 and is stored as 9.
    // The floor at 0 covers an end of 0.
    case MIDI_CHASER_BEGIN: {
        int begin = chaser_midi_to_step(v);
        if (begin >= chaser_end_step_is[c]) begin = chaser_end_step_is[c] - 1;
        chaser_begin_step_is[c] = begin < 0 ? 0 : begin;
        return true;
    }
    // The mirror rule: with begin at 10, a value of 20 converts to 5 and is stored as 11. Full
    // travel (127) converts to 36 and is held at the last step, 35.
    case MIDI_CHASER_END: {
        int end = chaser_midi_to_step(v);
        if (end <= chaser_begin_step_is[c]) end = chaser_begin_step_is[c] + 1;
        chaser_end_step_is[c] = end > NB_CHASER_STEPS - 1 ? NB_CHASER_STEPS - 1 : end;
        return true;
    }
    // Stands before the press test because 0 is a valid position here. The step is written first:
    // the joint-time run is worked out from it, and the clock restarts for the new step.
    case MIDI_CHASER_TIMELINE:
        chaser_step_is[c] = clamp(chaser_midi_to_step(v), 0, NB_CHASER_STEPS - 1);
        chaser_calcul_step(c, 0);
        chaser_calcul_time_joint(c);
        return true;
    default: break;
    }
    // The rest act on a press only: a button's release sends 0.
    if (!press) return true;
    switch (id) {
    case MIDI_CHASER_VIEW_UP:
        if (position_affichage_track_num[c] > 0) position_affichage_track_num[c] -= 1;
        break;
    case MIDI_CHASER_VIEW_DOWN: {
        // The highest first track that still fills the view: 24 tracks with 8 visible give 16.
        // With fewer tracks than visible rows it is negative, and a view at 0 stays there.
        const int last_first = tracks_in_use() - nbre_track_visualisables;
        if (position_affichage_track_num[c] < last_first) position_affichage_track_num[c] += 1;
        break;
    }
    case MIDI_CHASER_PLAY:
        // Runs on a start only and has to precede the toggle, which changes the flag tested here.
        // A chaser that ran out forward at 36 resumes from 35.
        if (!chaser_is_playing[c]) {
            step_into_track(c);
            chaser_start_time[c] = actual_time;
        }
        chaser_is_playing[c] = chaser_is_playing[c] ? 0 : 1;
        break;
    case MIDI_CHASER_SEEK: chaser_seek_at_beg(c); break;
    case MIDI_CHASER_LOOP:
        chaser_is_in_loop[c] = chaser_is_in_loop[c] ? 0 : 1;
        status_printf(chaser_is_in_loop[c] ? ">> LOOP ON Chaser %d" : ">> LOOP OFF Chaser %d", c + 1);
        break;
    case MIDI_CHASER_FORWARD: chaser_way[c] = 0; break;
    case MIDI_CHASER_BACKWARD: chaser_way[c] = 1; break;
    case MIDI_CHASER_PINGPONG: chaser_aller_retour[c] = chaser_aller_retour[c] ? 0 : 1; break;
    case MIDI_CHASER_ALL_ON: chaser_select_all_track(c); break;
    case MIDI_CHASER_INVERSE: chaser_select_inv_track(c); break;
    case MIDI_CHASER_ALL_OFF: chaser_select_off_all_track(c); break;
    case MIDI_CHASER_TIME_MODE: chaser_time_mode[c] = chaser_time_mode[c] ? 0 : 1; break;
    case MIDI_CHASER_PAD_MINUS:
    case MIDI_CHASER_PAD_PLUS:
        // The last window starts at step 28, so its eight columns end on step 35.
        chaser_step_launchpad[c] =
            clamp(chaser_step_launchpad[c] + (id == MIDI_CHASER_PAD_PLUS ? 1 : -1), 0, NB_CHASER_STEPS - 8);
        refresh_launchpad_on_chaser(); // the pads follow the view at once
        break;
    default: break; // 1022, 1047 and 1112 have no action
    }
    return true;
}
