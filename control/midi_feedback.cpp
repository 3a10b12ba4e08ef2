#include "control/midi_feedback.h"

#include "core/tables/control.h"

static bool midi_id_ok(int id) { return id >= 0 && id < NB_MIDI_CONTROLS; }

void mark_midi_feedback(int id, Feedback mark) {
    if (!midi_id_ok(id) || mark == Feedback::none) return;
    if (mark == Feedback::always || midi_send_out[id]) index_send_midi_out[id] = true;
}

void set_midi_value_with_feedback(int id, int value, Feedback mark) {
    if (!midi_id_ok(id)) return;
    midi_levels[id] = value;
    mark_midi_feedback(id, mark);
}

void mark_all_midi_feedback() {
    for (bool& pending : index_send_midi_out) pending = true;
}

void arm_midi_catch_up(int id) {
    if (midi_id_ok(id)) is_raccrochage_midi_remote[id] = true;
}
