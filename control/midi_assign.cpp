// MIDI learn: assigning the last received signal to controls, unassigning its holders, and
// the description of an assignment shown while learn is armed.
#include <cstdio>

#include "control/launchpad.h"
#include "control/midi_assign.h"
#include "core/tables/control.h"

namespace {
bool is_control(int id) { return id >= 0 && id < NB_MIDI_CONTROLS; }
// Tells whether there is a signal to assign. After a reset channel and pitch are 999, so it fails.
// The type is not tested.
bool last_signal_is_valid() { return ischan >= 0 && ischan <= 15 && ispitch >= 0 && ispitch <= 127; }

// Ids outside the table are dropped one by one, so a series of 8 starting at id 3070 stores 3070
// and 3071 and skips the rest.
void assign(int id, int type, int channel, int pitch) {
    if (!is_control(id)) return;
    miditable[0][id] = type;
    miditable[1][id] = channel;
    miditable[2][id] = pitch;
}

// Scans the whole table without stopping at the first match, because several controls may share a
// signal. Type, channel and pitch must all be equal: a Note and a Key On of the same pitch are
// different holders.
void unassign_holders_of(int type, int channel, int pitch) {
    for (int id = 0; id < NB_MIDI_CONTROLS; id++) {
        if (miditable[0][id] == type && miditable[1][id] == channel && miditable[2][id] == pitch) {
            assign(id, MIDI_UNASSIGNED, MIDI_UNASSIGNED, MIDI_UNASSIGNED);
            midi_launchpad_state[id] = 0;
        }
    }
}

void forget_last_signal() { istyp = ischan = ispitch = MIDI_UNASSIGNED; }
void take_typed_signal() {
    istyp = fakemiditype;
    ischan = fakemidichan;
    ispitch = fakemidipitch;
}
} // namespace

namespace {
// The signal of the i-th control of a series: consecutive channels or pitches from the last one.
int series_channel(int i) { return toggle_numerical_midi_way ? ischan + i : ischan; }
// With the last signal at channel 2, pitch 40, the control at i = 3 gets channel 5, pitch 40 when
// the toggle is set, and channel 2, pitch 43 when it is not.
int series_pitch(int i) { return toggle_numerical_midi_way ? ispitch : ispitch + i; }

void desaffect_series(int count) {
    for (int i = 0; i < count; i++) unassign_holders_of(istyp, series_channel(i), series_pitch(i));
}
} // namespace

// Works from the last signal, so that must still be in place. A kind other than 1 or 2 releases
// nothing.
int search_and_desaffect_previous_midi_signal(int kind) {
    if (kind == 1)
        desaffect_series(1);
    else if (kind == 2)
        desaffect_series(8);
    return 0;
}

int attribute_midi_to_controls(int id, int count, int mode) {
    // A count of 0 becomes 1 and a count of 12 becomes 8.
    count = count < 1 ? 1 : count > 8 ? 8 : count;
    // Has to precede forget_last_signal, which would wipe the signal the series is computed from.
    if (index_midi_auto_desaffect == 1) desaffect_series(count);
    if (mode == 1) {
        forget_last_signal();
        for (int i = 0; i < count; i++) assign(id + i, MIDI_UNASSIGNED, MIDI_UNASSIGNED, MIDI_UNASSIGNED);
    } else {
        // The typed signal replaces the last received one and stays as the last signal afterwards.
        // It is range-checked only by the test below.
        if (mode == 2) take_typed_signal();
        // A series may run past channel 15 or pitch 127: stored as is, it never matches.
        if (last_signal_is_valid())
            for (int i = 0; i < count; i++) assign(id + i, istyp, series_channel(i), series_pitch(i));
    }
    // Unassigning and typed entry serve for one assignment, then the mode falls back to 0.
    if (mode == 1 || mode == 2) Midi_Faders_Affectation_Mode = 0;
    if (index_midi_affectation_autoclose) Midi_Faders_Affectation_Type = 0;
    return 0;
}

int attribute_midi_to_control(int id, int kind, int mode) {
    return attribute_midi_to_controls(id, kind == 2 ? 8 : 1, mode);
}

// Follows the global Midi_Faders_Affectation_Mode, not its second argument.
int attribute_midi_solo_affectation(int id, int) {
    if (index_midi_auto_desaffect == 1) search_and_desaffect_previous_midi_signal(1);
    if (Midi_Faders_Affectation_Mode == 1) {
        // Also makes the validity test further down fail, so the control just unassigned is not
        // assigned again in the same call.
        forget_last_signal();
        assign(id, MIDI_UNASSIGNED, MIDI_UNASSIGNED, MIDI_UNASSIGNED);
        Midi_Faders_Affectation_Mode = 0;
    } else if (Midi_Faders_Affectation_Mode == 2 && last_signal_is_valid()) {
        take_typed_signal();
        Midi_Faders_Affectation_Mode = 0;
    }
    if (last_signal_is_valid()) assign(id, istyp, ischan, ispitch);
    if (index_midi_affectation_autoclose) Midi_Faders_Affectation_Type = 0;
    return 0;
}

const char* midi_type_name(int type, const char* other) {
    switch (type) {
    case MIDI_EVENT_NOTE: return "Note";
    case MIDI_EVENT_KEY_ON: return "Key On";
    case MIDI_EVENT_KEY_OFF: return "Key Off";
    case MIDI_EVENT_CTRL_CHANGE: return "Ctrl Change";
    default: return other;
    }
}

int show_type_midi(int id, const char* label) {
    // An unknown id leaves the three texts as they were.
    if (!is_control(id)) return 0;
    const char* name = "";
    switch (miditable[0][id]) {
    case MIDI_EVENT_NOTE: name = "Note"; break;
    case MIDI_EVENT_KEY_ON: name = "K.On"; break;
    case MIDI_EVENT_KEY_OFF: name = "K.Off"; break;
    case MIDI_EVENT_CTRL_CHANGE: name = "C.Change"; break;
    default: break;
    }
    // Filled first because both texts below include it. A Note on channel 2, pitch 40 gives the
    // short view "Note 2/40"; an unassigned control gives an empty type and 999/999.
    snprintf(thetypinfo, sizeof thetypinfo, "%s", name);
    snprintf(string_last_midi_id, sizeof string_last_midi_id, "%s selected is Ch: %d Pitch: %d Typ: %s",
             label ? label : "", miditable[1][id], miditable[2][id], thetypinfo);
    snprintf(string_shortview_midi, sizeof string_shortview_midi, "%s %d/%d", thetypinfo, miditable[1][id],
             miditable[2][id]);
    return 0;
}

// Channel and pitch at 999 are what make the signal invalid for learning; the type becomes 0 here,
// where forget_last_signal sets it to 999.
int reset_midi_receiver_array() {
    istyp = 0;
    ischan = MIDI_UNASSIGNED;
    ispitch = MIDI_UNASSIGNED;
    return 0;
}
