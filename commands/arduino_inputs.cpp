// What the board's inputs do after each exchange: digital pins act on their edges, analog
// inputs on their changes. Timer thread, inside ticker_arduino, holding the tables' lock.
// Every value read from the show's tables is checked before it indexes anything; a value
// outside its range does nothing. Simulated MIDI goes through the MIDI thread's queue, so a
// control's pause never sleeps here.
#include "commands/arduino_inputs.h"

#include <cstdio>
#include <mutex>

#include "channels/crossfade.h"
#include "channels/neighbours.h"
#include "channels/sequence_commands.h"
#include "core/tables/channels.h"
#include "control/arduino.h"
#include "control/midi_client.h"
#include "core/helpers.h"
#include "core/names.h"
#include "core/tables/core.h"
#include "effects/banger_scheduler.h"
#include "core/tables/effects.h"
#include "faders/fader_actions.h"
#include "core/tables/faders.h"
#include "motion/draw.h"
#include "motion/wave.h"
#include "control/midi_feedback.h"

namespace {
int last_pin() { return constrain_int_data_to_this_range(arduino_max_digital, 0, ARDUINO_DIGITAL_PINS - 1); }
int last_input() {
    return constrain_int_data_to_this_range(arduino_max_analog, 0, ARDUINO_ANALOG_INPUTS - 1);
}

bool is_fader_entry(int f) { return f >= 0 && f < NB_FADERS; }

void feedback(int id, int value) { set_midi_value_with_feedback(id, value, Feedback::always); }

void feedback_when_sent(int id, int value) { set_midi_value_with_feedback(id, value); }

// A reading as a MIDI event, with the line the status area shows after ">>MIDI IN:".
void simulate(int type, int channel, int pitch, int value, const char* kind) {
    if (!simulate_midi_queued(type, channel, pitch, value)) return;
    snprintf(my_midi_string, sizeof my_midi_string, "Arduino Chan:%-2d Pitch:%-2d Vel:%-2d Typ: %s", channel,
             pitch, value, kind);
}

void stop_the_cue_list_fade() {
    index_go = false;
    index_go_back = false;
    index_pause = false;
}

void loop_all_docks(int f) {
    for (unsigned char& in_loop : is_dock_for_lfo_selected[f]) in_loop = toggle(in_loop);
}

// A digital input's action on a change to `state`: on a press (1) only, FLASH on both.
void digital_action(int code, int value, int state) {
    const int f = value - 1; // the fader actions' value is a fader number 1..48
    if (code >= ARDUINO_FADER_UP && code <= ARDUINO_FADER_LOOP_ALL && !is_fader_entry(f)) return;
    if (code == ARDUINO_FADER_FLASH) {
        FaderIsFlash[f] = state ? 1 : 0;
        return;
    }
    if (state != 1) return;
    switch (code) {
    case ARDUINO_FADER_UP: fader_lfo_toggle(f, 1); break;
    case ARDUINO_FADER_DOWN: fader_lfo_toggle(f, 2); break;
    case ARDUINO_FADER_SAW: fader_saw_toggle(f); break;
    case ARDUINO_FADER_TO_PREV_DOCK: fader_toggle_step_backward(f); break;
    case ARDUINO_FADER_TO_NEXT_DOCK: fader_toggle_step_forward(f); break;
    case ARDUINO_FADER_UP_DOWN: fader_toggle_ping_pong(f); break;
    case ARDUINO_FADER_LOCK: fader_lock_toggle(f); break;
    case ARDUINO_FADER_ALL_AT_0: fader_all_at_zero(f); break;
    case ARDUINO_FADER_LOOP_DOCK: fader_toggle_played_dock_loop(f); break;
    case ARDUINO_FADER_LOOP_ALL: loop_all_docks(f); break;
    case ARDUINO_SEQ_GO:
        do_go_function();
        do_send_bang();
        break;
    case ARDUINO_SEQ_GO_BACK: go_back_and_roll_back_banger(); break;
    case ARDUINO_SEQ_JUMP:
        do_double_go_function();
        do_send_bang();
        break;
    case ARDUINO_SEQ_SHIFT_W: sequence_preset_minus(); break;
    case ARDUINO_SEQ_SHIFT_X: sequence_preset_plus(); break;
    case ARDUINO_DO_BANG:
        if (value >= 1 && value <= NB_BANGERS) toggle_banger(value - 1);
        break;
    default:
        if (code >= ARDUINO_KEY_ON_CH0 && code <= ARDUINO_KEY_ON_CH15) {
            const int channel = code - ARDUINO_KEY_ON_CH0;
            simulate(MIDI_EVENT_KEY_ON, channel, value, 127, "Key-On");
            simulate_midi_queued(MIDI_EVENT_KEY_OFF, channel, value, 0);
        }
        break;
    }
}

// The cue-list crossfaders on two inputs: both at their low end complete the crossfade once;
// the crossfaders then wait until both are back at their high end.
void sequence_use(int use, int v) {
    const bool waiting = index_get_back_faders_need_to_be_done;
    switch (use) {
    case ARDUINO_SEQUENCE_X1:
        arduino_x1_input_value = v;
        if (!waiting) {
            stop_the_cue_list_fade();
            niveauX1 = v;
            feedback_when_sent(MIDI_STAGE_MASTER, v / 2);
        }
        break;
    case ARDUINO_SEQUENCE_X2:
        arduino_x2_input_value = 255 - v;
        if (!waiting) {
            stop_the_cue_list_fade();
            niveauX2 = 255 - v;
            feedback_when_sent(MIDI_PRESET_MASTER, v / 2);
        }
        break;
    case ARDUINO_SEQUENCE_SPEED: set_crossfade_speed(v / 2); return;
    default: return;
    }
    // Only a crossfade not yet completed completes: a waiting X2 nudged back to its end must
    // not take the next memory too.
    if (!waiting && arduino_x1_input_value == 0 && arduino_x2_input_value == 255) {
        stop_the_cue_list_fade();
        next_mem_crossfade_finished(position_preset);
        index_x1_x2_together = true;
        index_get_back_faders_need_to_be_done = true;
        refresh_integrated_gridplayer1();
    } else if (arduino_x1_input_value == 255 && arduino_x2_input_value == 0) {
        index_get_back_faders_need_to_be_done = false;
    }
}

// An analog input's use on a change to v (0..255); `value` is the input's stored value.
void analog_use(int code, int value, int v) {
    const int f = value;
    const bool fader_use = code >= ARDUINO_AN_FADER_LEVEL && code <= ARDUINO_AN_FADER_DELTA;
    if (fader_use && !is_fader_entry(f)) return;
    switch (code) {
    case ARDUINO_AN_FADER_LEVEL: fader_level_by_hand(f, v); break;
    case ARDUINO_AN_FADER_SPEED:
        fader_set_lfo_speed(f, v / 2);
        feedback(MIDI_FADER_LFO_SPEED_FIRST + f, lfo_speed[f]);
        break;
    case ARDUINO_AN_FADER_DECAY:
        Fader_dampered[f].set_damper_decay(v / 255.0f);
        feedback(MIDI_DAMPER_DECAY_FIRST + f, 127 - v / 2);
        break;
    case ARDUINO_AN_FADER_DELTA:
        Fader_dampered[f].set_damper_dt(v / 255.0f / 10.0f);
        feedback(MIDI_DAMPER_DT_FIRST + f, 127 - v / 2);
        break;
    case ARDUINO_AN_GRAND_MASTER:
        if (!index_allow_grand_master) break;
        niveauGMaster = v;
        feedback_when_sent(MIDI_GRAND_MASTER, v / 2);
        break;
    case ARDUINO_AN_SEQUENCE: sequence_use(value, v); break;
    case ARDUINO_AN_DRAW_X1:
    case ARDUINO_AN_DRAW_X2:
    case ARDUINO_AN_DRAW_Y1:
    case ARDUINO_AN_DRAW_Y2:
        draw_arduino_xy[code - ARDUINO_AN_DRAW_X1] = v;
        do_arduino_draw_input();
        break;
    case ARDUINO_AN_CHASER_TRACK: {
        const int c = chaser_selected, t = value;
        if (c < 0 || c >= NB_CHASERS || t < 0 || t >= NB_CHASER_TRACKS) break;
        track_level[c][t] = v / 2;
        feedback(MIDI_CHASER_TRACK_LEVEL + t, v / 2);
        feedback(MIDI_CHASER_TRACK_ON + t, track_is_on[c][t] ? 127 : 0);
        break;
    }
    case ARDUINO_AN_WAVE: {
        std::lock_guard lock(wave_lock());
        waver_control = v / 10;
        wave_calculations();
        break;
    }
    default:
        if (code >= ARDUINO_AN_CC_CH0 && code <= ARDUINO_AN_CC_CH15)
            simulate(MIDI_EVENT_CTRL_CHANGE, code - ARDUINO_AN_CC_CH0, value, v / 2, "Ctrl-Chge");
        break;
    }
}
} // namespace

int arduino_do_digital_in_ombrelux() {
    const int pins = last_pin();
    for (int i = 0; i <= pins; i++) {
        const int kind = arduino_digital_type[i];
        if (kind != ARDUINO_PIN_INPUT && kind != ARDUINO_PIN_OUTPUT) continue;
        const int state = digital_data_from_arduino[i];
        if (state == previous_digital_data_from_arduino[i]) continue;
        digital_action(arduino_digital_function_input[i][0], arduino_digital_function_input[i][1], state);
    }
    return 0;
}

int arduino_do_analog_in_ombrelux() {
    const int inputs = last_input();
    for (int i = 0; i <= inputs; i++) {
        if (!ventilate_analog_data[i]) continue;
        const int v = analog_data_from_arduino[i];
        if (v == previous_analog_data_from_arduino[i]) continue;
        analog_use(arduino_analog_function_input[i], arduino_analog_attribution_input[i], v);
        previous_analog_data_from_arduino[i] = v;
    }
    return 0;
}

int do_arduino_draw_input() {
    const int p = draw_preset_selected;
    if (p < 0 || p >= NB_DRAW_PRESETS) return 0;
    dragging_draw = true; // until the next mouse release ends it
    draw_point_is_traced[p] = true;
    Draw_point_and_perform_level_on_area_NEW(p, draw_arduino_xy[0] + draw_arduino_xy[1],
                                             draw_arduino_xy[2] + draw_arduino_xy[3]);
    return 0;
}
