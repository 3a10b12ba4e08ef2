// Event type names and the type-blind fader flash controls.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "control/midi_input.h"

#include "control/midi_feedback.h"
#include "control/midi_out.h"
#include "core/tables/control.h"

// Turns one MIDI event into new control values. EvAquire stores the event in the shared
// last-signal globals (istyp, ischan, ispitch, isvel), rewrites it by the two key-off options and
// the key's own reaction, records it, then hands over to ventilate_midi_to_midiarray, which
// compares it with the controls' assignments. simulate_midi enters at that last step. An action
// called during the matching may change the globals. InitTblLibEv fills the names that the event
// texts use, so it comes first.
int (*midi_control_action)(int id) = nullptr;

void InitTblLibEv() {
    struct Name {
        int type;
        const char* text;
    };
    static const Name names[] = {
        {0, "Note"},           {1, "Key On"},         {2, "Key Off"},        {3, "Key Press"},
        {4, "Ctrl Change"},    {5, "Prog Change"},    {6, "Chan Press"},     {7, "Pitch Wheel"},
        {8, "SongPos"},        {9, "SongSel"},        {10, "Clock"},         {11, "Start"},
        {12, "Continue"},      {13, "Stop"},          {14, "Tune"},          {15, "Active Sens."},
        {16, "Reset"},         {17, "System Excl."},  {18, "Stream"},        {19, "Private"},
        {128, "Process"},      {129, "DProcess"},     {130, "QuarterFrame"}, {131, "Ctrl 14bits"},
        {132, "NonRegParam."}, {133, "Reg Param"},    {134, "Seq Number"},   {135, "Text"},
        {136, "Copyright"},    {137, "Seq Name"},     {138, "Instr Name"},   {139, "Lyric"},
        {140, "Marker"},       {141, "CuePoint"},     {142, "Chan Prefix"},  {143, "End Track"},
        {144, "Tempo"},        {145, "SMPTE Offset"}, {146, "Time Sign."},   {147, "Key Sign."},
        {148, "Specific"},     {149, "Port Prefix"},  {152, "Reserved"},     {255, "Dead"},
    };
    // Numbers with no entry, such as 20 to 127, keep an empty name.
    std::memset(TblLibEv, 0, sizeof TblLibEv);
    for (const auto& n : names) snprintf(TblLibEv[n.type], MIDI_TYPE_NAME_SIZE, "%-12s", n.text);
}

// Press and release of one key differ in type (Key On, Key Off), and these flags let both reach
// the same flash control.
int midi_init_sepecial_case_key_on() {
    for (int id = MIDI_FLASH_FIRST_ID; id <= MIDI_FLASH_LAST_ID; id++)
        midi_needs_no_key_on_key_off[id] = true;
    return 0;
}

namespace {
__attribute__((format(printf, 3, 4))) void format_into(char* out, size_t size, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vsnprintf(out, size, fmt, args);
    va_end(args);
}

const char* type_name(int type) { return type >= 0 && type < NB_MIDI_EVENT_TYPES ? TblLibEv[type] : ""; }

// The reaction the key's channel and pitch carry. A message from a device is checked here:
// only channels 0..15 and pitches 0..127 have a reaction.
void apply_change_reaction() {
    if (ischan < 0 || ischan >= NB_MIDI_CHANNELS || ispitch < 0 || ispitch >= NB_MIDI_PITCHES) return;
    switch (midi_change_vel_type[ischan][ispitch]) {
    case 1: isvel = 127 - isvel; break;
    case 2: {
        // A press flips the stored state and the release, at value 0, repeats it: press 90 gives
        // 127, release 0 gives 127, the next press gives 0 and so does its release.
        bool& state = midi_recognize_on_off[ischan][ispitch];
        if (isvel > 0) state = !state;
        isvel = state ? 127 : 0;
        break;
    }
    case 3:
        if ((istyp == MIDI_EVENT_NOTE || istyp == MIDI_EVENT_KEY_ON) && isvel == 0)
            istyp = MIDI_EVENT_KEY_OFF;
        break;
    case 4:
        if (istyp == MIDI_EVENT_KEY_OFF) {
            istyp = MIDI_EVENT_KEY_ON;
            isvel = 0;
        }
        break;
    case 5:
        // 0 and 127 pass unchanged, so 1 and 126 both give 127 and a release stays 0.
        if (isvel >= 1 && isvel <= 126) isvel = 127;
        break;
    case 6:
        // Unlike reaction 3, this applies to every type: a Ctrl Change of value 0 becomes a Key
        // Off too.
        if (isvel == 0) istyp = MIDI_EVENT_KEY_OFF;
        break;
    default: break;
    }
}
} // namespace

int EvAquire(int type, int channel, int pitch, int value) {
    istyp = type;
    ischan = channel;
    ispitch = pitch;
    isvel = value;
    snprintf(typ, sizeof typ, "%s", type_name(istyp));
    // The texts are cut to their fields; the numbers come from a device and may be long.
    format_into(my_midi_original_string, sizeof my_midi_original_string,
                "Raw: Chan:%-2d Pitch:%-2d Vel:%-2d Typ: %s", ischan, ispitch, isvel, typ);
    // With both options on, the second undoes the type change but not the value: Key Off 64
    // becomes Key On 0, then Key Off 0.
    if (cheat_key_off_to_key_on && istyp == MIDI_EVENT_KEY_OFF) {
        istyp = MIDI_EVENT_KEY_ON;
        isvel = 0;
    }
    if (cheat_key_off && (istyp == MIDI_EVENT_NOTE || istyp == MIDI_EVENT_KEY_ON) && isvel == 0)
        istyp = MIDI_EVENT_KEY_OFF;
    apply_change_reaction();
    snprintf(typ, sizeof typ, "%s", type_name(istyp));
    format_into(my_midi_string, sizeof my_midi_string, "%s Ch:%-2d P:%-2d Vel:%-2d ", typ, ischan, ispitch,
                isvel);
    // Recorded before the matching, since an action may overwrite the signal.
    add_to_midi_historic();
    return ventilate_midi_to_midiarray();
}

int add_to_midi_historic() {
    // A full history, or a position out of range, blanks every line and starts again at 0, so the
    // new event then stands alone.
    if (position_midi_historic >= 0 && position_midi_historic < MIDI_HISTORY_LINES - 1) {
        position_midi_historic++;
    } else {
        for (int line = 0; line < MIDI_HISTORY_LINES; line++) {
            std::strcpy(midi_historic[line], " ");
            for (int& v : midi_historic_data[line]) v = MIDI_UNASSIGNED;
        }
        position_midi_historic = 0;
    }
    int* data = midi_historic_data[position_midi_historic];
    data[0] = istyp;
    data[1] = ischan;
    data[2] = ispitch;
    data[3] = isvel;
    snprintf(midi_historic[position_midi_historic], MIDI_TEXT_SIZE, "%s", my_midi_string);
    return 0;
}

// MIDI callback: every control holding the signal takes the value and acts, lower ids first.
// The signal is read again at each control: an action may forget it (the all-at-zero snapshot
// does), and a forgotten signal (999) matches no control after it, not even the unassigned
// type-blind flash buttons, whose 999 would equal it.
int ventilate_midi_to_midiarray() {
    const int type = istyp, channel = ischan, pitch = ispitch, value = isvel; // passed on as received
    for (int id = 0; id < NB_MIDI_CONTROLS; id++) {
        if (istyp == MIDI_UNASSIGNED || ischan == MIDI_UNASSIGNED || ispitch == MIDI_UNASSIGNED) continue;
        const bool blind = midi_needs_no_key_on_key_off[id];
        if (miditable[1][id] != ischan || miditable[2][id] != ispitch) continue;
        if (!blind && miditable[0][id] != istyp) continue;
        val_raccrochage_midi[id] = isvel;
        // A held control is let go here only by an exact hit: with a level of 64, values 60 and 66
        // stay held, while 64 releases it and is applied in this same pass.
        if (!blind && index_midi_auto_demute && is_raccrochage_midi_remote[id] && isvel == midi_levels[id])
            is_raccrochage_midi_remote[id] = false;
        // The signal assigned to MIDI_MUTE gets through even to a held control.
        if (is_raccrochage_midi_remote[id] &&
            !(miditable[0][MIDI_MUTE] == istyp && miditable[1][MIDI_MUTE] == ischan &&
              miditable[2][MIDI_MUTE] == ispitch))
            continue;
        set_midi_level(id, isvel);
        if (midi_control_action) midi_control_action(id);
    }
    // The copies are used because an action may have cleared the globals; they hold the signal
    // after EvAquire's changes, whether or not a control matched.
    if (index_midi_global_thruth) send_immidiateley_my_midi_cc(type, channel, pitch, value);
    return 0;
}

// Skips the options, reactions and history, so the caller gives the signal in its final form.
int simulate_midi(int type, int channel, int pitch, int value) {
    istyp = type;
    ischan = channel;
    ispitch = pitch;
    isvel = value;
    return ventilate_midi_to_midiarray();
}
