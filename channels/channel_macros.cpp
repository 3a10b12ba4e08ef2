/*
 * Turns changes of the merged channel levels into actions on bangers, audio players, MIDI output,
 * faders and other channels. A pass of do_channels_macro compares MergerArray with the levels kept
 * from the pass before, tests the trigger of each enabled macro on a changed channel and hands
 * those that fire to one shared switch. Firing a macro directly uses the same switch but skips the
 * change, enable and trigger tests. A macro holds two values: a threshold, which becomes a target
 * channel for the Follow triggers, and the argument of its action. The editing functions write the
 * same tables the pass reads.
 */
#include "channels/channel_macros.h"

#include <cstring>

#include "channels/neighbours.h"
#include "control/midi_feedback.h"
#include "core/tables/channels.h"
#include "core/typed_number.h"
#include "core/helpers.h"
#include "core/tables/core.h"
#include "core/tables/faders.h"
#include "core/status.h"

// Indexed by the stored trigger number, so the order of the texts must match the trigger
// constants.
const char* const channel_macro_reaction_label[max_channel_macro_reaction + 1] = {
    "-",          "        >=", "        > ", "        ==",  "        !=",
    "        <=", "        <",  "    Follow", "Follow Inv.",
};

// Indexed by the stored action number, so a new action needs its text at the same position.
const char* const channel_macro_action_label[max_channel_macro_action + 1] = {
    "-",
    "Bang Banger",
    "Load Audio",
    "Play A.Pl",
    "Stop A.Pl",
    "Seek A.Pl",
    "Loop ON A.Pl",
    "Loop OFF A.Pl",
    "Volume A.Pl",
    "Pan A.Pl",
    "Pitch A.Pl",
    "MidiCh15 CC",
    "MidiCh15 KOn",
    "MidiCh15 KOff",
    "Fader Level",
    "FaderLFOSpeed",
    "Ch>Fader Num",
    "Ch>Stage %",
};

// MIDI controls of the audio players, by player 1..4: volume, pan and pitch.
constexpr int MIDI_AUDIO_VOLUME = 615, MIDI_AUDIO_PAN = 619, MIDI_AUDIO_PITCH = 623;
constexpr int MIDI_MACRO_CHANNEL = 15;
constexpr int MACRO_MIDI_KEY_ON = 1, MACRO_MIDI_KEY_OFF = 2, MACRO_MIDI_CTRL_CHANGE = 4;

// Tests the level itself, not the crossing of the threshold: with "at least 100", a move from 120
// to 130 fires again. The Follow triggers accept every level, so the caller's change test alone
// decides when they fire.
static bool macro_fires(int reaction, int level, int threshold) {
    switch (reaction) {
    case MACRO_TRIGGER_AT_LEAST: return level >= threshold;
    case MACRO_TRIGGER_ABOVE: return level > threshold;
    case MACRO_TRIGGER_EQUAL: return level == threshold;
    case MACRO_TRIGGER_DIFFERENT: return level != threshold;
    case MACRO_TRIGGER_AT_MOST: return level <= threshold;
    case MACRO_TRIGGER_BELOW: return level < threshold;
    case MACRO_TRIGGER_FOLLOW:
    case MACRO_TRIGGER_FOLLOW_INV: return true;
    default: return false;
    }
}

// Fills the kept levels with 255, so the next pass sees every channel at another level as changed
// and tests its macros even if nothing moved.
void reset_temp_state_for_channel_macros_launch() {
    std::memset(previous_state_of_outputted_channels, 255, sizeof previous_state_of_outputted_channels);
}

// Takes player as 1..4 and uses player - 1 for the audio calls. The feedback bases sit one below
// the first control, so player 1's volume is 615 + 1 = 616.
static void player_setting(int action, int player, int level, bool inverted) {
    int p = player - 1;
    if (!audio_player_is_ready(p)) return;
    if (action == MACRO_DO_VOLUME) {
        // Volume runs 0.0 to 1.0 and is shown as 0..127: level 51 inverted gives 0.8, shown as
        // 101.
        float v = inverted ? 1.0f - level / 255.0f : level / 255.0f;
        if (v < 0.0f) v = 0.0f;
        if (v > 1.0f) v = 1.0f;
        audio_player_set_volume(p, v, (int)(v * 127));
        set_midi_value_with_feedback(MIDI_AUDIO_VOLUME + player, (int)(v * 127));
        return;
    }
    // Pan and pitch share a 0..127 scale centred on 64: level 0 gives pan -1 and pitch 0, level
    // 255 gives 127, so pan 0.98 and pitch 1.98.
    float v = level / 255.0f * 127;
    if (inverted) v = 127 - v;
    if (v < 0.0f) v = 0.0f;
    if (v > 127.0f) v = 127.0f;
    if (action == MACRO_DO_PAN) {
        audio_player_set_pan(p, (v - 64) / 64, (int)v);
        set_midi_value_with_feedback(MIDI_AUDIO_PAN + player, (int)v);
    } else {
        audio_player_set_pitch(p, v / 64, (int)v);
        set_midi_value_with_feedback(MIDI_AUDIO_PITCH + player, (int)v);
    }
}

// The audio file picked by a level: 0..100 in percent display, 0..127 in 0-255 display.
static int audio_file_index_for_level(int level, bool inverted) {
    if (dmx_view == 0) {
        int index = level_to_percent(level);
        if (inverted) index = 100 - index;
        return constrain_int_data_to_this_range(index, 0, 100);
    }
    // Levels are not scaled here, so every level from 127 up picks entry 127, or entry 0 when
    // inverted.
    int index = inverted ? 127 - level : level;
    return constrain_int_data_to_this_range(index, 0, 127);
}

// One macro of a channel in range, at the channel's level. Inlined into the tick's pass: with
// every channel moving, thousands fire a tick.
[[gnu::always_inline]] static inline void run_the_macro(int ch, int i, int level) {
    int reaction = channel_macro_reaction[ch][i];
    bool follow = reaction == MACRO_TRIGGER_FOLLOW || reaction == MACRO_TRIGGER_FOLLOW_INV;
    bool inverted = reaction == MACRO_TRIGGER_FOLLOW_INV;
    int arg = channel_macro_val[ch][i][1];
    // Half is the 0..127 value for MIDI and LFO speed, full the 0..255 one. Level 200 gives 100
    // and 200, or 27 and 55 inverted.
    int half = inverted ? 127 - level / 2 : level / 2;
    int full = inverted ? 255 - level : level;
    // The argument ranges are tested again at firing because a change of action in the editor
    // keeps the old argument, which may not suit the new action.
    bool player_arg = arg >= 1 && arg <= 4;
    bool midi_arg = arg >= 0 && arg <= 127;
    bool fader_arg = arg >= 1 && arg <= NB_FADERS;

    switch (channel_macro_action[ch][i]) {
    case MACRO_DO_BANG:
        if (arg >= 1 && arg <= 127) start_banger_from_macro(arg - 1);
        break;
    case MACRO_DO_LOAD_AUDIO:
        // The level chooses the file, so only the Follow triggers load one.
        if (follow && player_arg)
            audio_player_load_file(arg - 1, audio_file_index_for_level(level, inverted));
        break;
    case MACRO_DO_PLAY:
    case MACRO_DO_STOP:
    case MACRO_DO_SEEK:
    case MACRO_DO_LOOP_ON:
    case MACRO_DO_LOOP_OFF:
        // The player command is the distance from MACRO_DO_PLAY, so these five actions must stay
        // consecutive and in this order to give 0..4.
        if (player_arg) audio_player_command(arg - 1, channel_macro_action[ch][i] - MACRO_DO_PLAY);
        break;
    case MACRO_DO_VOLUME:
    case MACRO_DO_PAN:
    case MACRO_DO_PITCH:
        if (follow && player_arg) player_setting(channel_macro_action[ch][i], arg, level, inverted);
        break;
    case MACRO_DO_MIDI_CC:
        // The MIDI actions also run with comparing triggers and then send half of the level that
        // fired them.
        if (midi_arg) send_macro_midi(MACRO_MIDI_CTRL_CHANGE, MIDI_MACRO_CHANNEL, arg, half);
        break;
    case MACRO_DO_MIDI_KEY_ON:
        if (midi_arg) send_macro_midi(MACRO_MIDI_KEY_ON, MIDI_MACRO_CHANNEL, arg, half);
        break;
    case MACRO_DO_MIDI_KEY_OFF:
        if (midi_arg) send_macro_midi(MACRO_MIDI_KEY_OFF, MIDI_MACRO_CHANNEL, arg, half);
        break;
    case MACRO_DO_FADER_LEVEL:
        if (follow && fader_arg) {
            macro_fader_set_level(arg - 1, full);
            set_midi_value_with_feedback(arg - 1, half);
        }
        break;
    case MACRO_DO_FADER_LFO_SPEED:
        if (follow && fader_arg) {
            lfo_speed[arg - 1] = half;
            set_midi_value_with_feedback(MIDI_FADER_LFO_SPEED_FIRST + arg - 1, half);
        }
        break;
    case MACRO_DO_CH_TO_FADER: {
        int target = channel_macro_val[ch][i][0];
        chan_to_manipulate = target;
        // Only under Follow is the first value a target channel; with a comparing trigger it is a
        // threshold and must not be used as an index.
        if (!follow || !fader_arg || !is_channel(target)) break;
        int d = dock_used_by_fader_is[arg - 1];
        if (d >= 0 && d < NB_DOCKS) FaderDockContains[arg - 1][d][target] = (uint8_t)full;
        break;
    }
    case MACRO_DO_CH_TO_STAGE: {
        int target = channel_macro_val[ch][i][0];
        chan_to_manipulate = target;
        if (!follow || arg < 1 || arg > 100 || !is_channel(target)) break;
        // The argument is a percentage of the level: level 200 at 50 writes 100, or 155 inverted.
        float scaled = level / 100.0f * arg;
        bufferSaisie[target] =
            (uint8_t)constrain_data_to_dmx_range(inverted ? (int)(255 - scaled) : (int)scaled);
        break;
    }
    default: break;
    }
}

// Runs the macro at the channel's present merged level and leaves the kept levels alone, so a
// pending change can still fire it in the next pass.
void do_the_macro_of_the_channel(int ch, int i) {
    if (!is_channel(ch) || i < 0 || i >= nbre_macros_per_channel) return;
    run_the_macro(ch, i, MergerArray[ch]);
}

void do_channels_macro() {
    // The status line shows only the last macro that fired: one write a tick, not one a macro.
    int last_ch = 0, last_macro = 0;
    // Only a channel whose level changed since the last pass fires: the channels are compared a
    // block at a time first, and most blocks of most ticks hold no change.
    constexpr int BLOCK = 64;
    // Whole blocks must cover the channels exactly, or the last one would read and write past
    // LAST_CHANNEL.
    static_assert(LAST_CHANNEL % BLOCK == 0);
    for (int first = 1; first <= LAST_CHANNEL; first += BLOCK) {
        if (std::memcmp(MergerArray + first, previous_state_of_outputted_channels + first, BLOCK) == 0)
            continue;
        for (int ch = first; ch < first + BLOCK; ch++) {
            // Read once, so the triggers, the actions and the kept copy all use the same level; a
            // later change is caught by the next pass.
            int level = MergerArray[ch];
            if (level != previous_state_of_outputted_channels[ch]) {
                for (int i = 0; i < nbre_macros_per_channel; i++) {
                    if (!macro_channel_on[ch][i]) continue;
                    if (!macro_fires(channel_macro_reaction[ch][i], level, channel_macro_val[ch][i][0]))
                        continue;
                    run_the_macro(ch, i, level);
                    last_ch = ch;
                    last_macro = i + 1;
                }
            }
            // Kept even when no macro fired, otherwise the channel would count as changed in every
            // pass.
            previous_state_of_outputted_channels[ch] = (uint8_t)level;
        }
    }
    if (last_ch) status_printf("Channel %d: Macro %d !", last_ch, last_macro);
}

// The argument range of each action, as the editor accepts it (none for action 0).
static bool argument_fits(int action, int v) {
    switch (action) {
    case MACRO_DO_BANG: return v >= 1 && v <= 127;
    case MACRO_DO_LOAD_AUDIO:
    case MACRO_DO_PLAY:
    case MACRO_DO_STOP:
    case MACRO_DO_SEEK:
    case MACRO_DO_LOOP_ON:
    case MACRO_DO_LOOP_OFF:
    case MACRO_DO_VOLUME:
    case MACRO_DO_PAN:
    case MACRO_DO_PITCH: return v >= 1 && v <= 4;
    case MACRO_DO_MIDI_CC:
    case MACRO_DO_MIDI_KEY_ON:
    case MACRO_DO_MIDI_KEY_OFF: return v >= 0 && v <= 127;
    case MACRO_DO_FADER_LEVEL:
    case MACRO_DO_FADER_LFO_SPEED:
    case MACRO_DO_CH_TO_FADER: return v >= 1 && v <= NB_FADERS;
    case MACRO_DO_CH_TO_STAGE: return v >= 1 && v <= 100;
    default: return false;
    }
}

void channel_macro_edit(int ch, int i, ChannelMacroField field) {
    if (!is_channel(ch) || i < 0 || i >= nbre_macros_per_channel) return;
    switch (field) {
    case MACRO_FIELD_TRIGGER: {
        int r = channel_macro_reaction[ch][i] + 1;
        // Only the trigger changes: switching between a comparing trigger and Follow makes the
        // stored threshold read as a channel number, or the reverse.
        channel_macro_reaction[ch][i] = (r > max_channel_macro_reaction || r < 0) ? 0 : r;
        break;
    }
    case MACRO_FIELD_ACTION: {
        int a = channel_macro_action[ch][i] + 1;
        channel_macro_action[ch][i] = (a > max_channel_macro_action || a < 0) ? 0 : a;
        break;
    }
    case MACRO_FIELD_ON_OFF: macro_channel_on[ch][i] = !macro_channel_on[ch][i]; break;
    case MACRO_FIELD_THRESHOLD: {
        int v = typed_integer();
        int r = channel_macro_reaction[ch][i];
        bool target = r == MACRO_TRIGGER_FOLLOW || r == MACRO_TRIGGER_FOLLOW_INV;
        if (target) {
            if (!is_channel(v)) return;
        } else if (dmx_view == 0) {
            if (v < 0 || v > 100) return;
            // Thresholds are stored as 0..255 levels whatever the display, since macro_fires
            // compares them with raw levels.
            v = percent_to_level(v);
        } else if (v < 0 || v > 255) {
            return;
        }
        channel_macro_val[ch][i][0] = v;
        reset_typed_entry();
        break;
    }
    case MACRO_FIELD_ARGUMENT: {
        int v = typed_integer();
        if (!argument_fits(channel_macro_action[ch][i], v)) return;
        channel_macro_val[ch][i][1] = v;
        reset_typed_entry();
        break;
    }
    }
}

int channel_macro_shown_threshold(int ch, int i) {
    if (ch < 0 || ch >= NB_CHANNEL_ROWS || i < 0 || i >= nbre_macros_per_channel) return 0;
    int r = channel_macro_reaction[ch][i];
    int v = channel_macro_val[ch][i][0];
    // Follow's value is a channel number and is returned unconverted, so target channel 200 still
    // shows as 200 in percent display.
    if (dmx_view == 0 && r >= MACRO_TRIGGER_NONE && r <= MACRO_TRIGGER_BELOW) return level_to_percent(v);
    return v;
}
