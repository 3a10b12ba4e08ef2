/*
 * Writes control values and their pending-send flags, dropping bad ids; a value that differs also
 * bumps a counter, so a reader can poll for change without scanning the table.
 */
#include "control/midi_feedback.h"

#include <atomic>

#include "core/tables/control.h"

static bool midi_id_ok(int id) { return id >= 0 && id < NB_MIDI_CONTROLS; }

// On the heap, out of the program's tables: a test compares every byte of those across a tick.
static std::atomic<uint64_t>& changes = *new std::atomic<uint64_t>{0};

void set_midi_level(int id, int value) {
    if (!midi_id_ok(id) || midi_levels[id] == value) return;
    midi_levels[id] = value;
    changes.fetch_add(1, std::memory_order_relaxed);
}

uint64_t midi_level_changes() { return changes.load(std::memory_order_relaxed); }

// Only ever raises the flag: with the out off, when_out_on leaves an earlier pending send in
// place.
void mark_midi_feedback(int id, Feedback mark) {
    if (!midi_id_ok(id) || mark == Feedback::none) return;
    if (mark == Feedback::always || midi_send_out[id]) index_send_midi_out[id] = true;
}

// Writing 64 over 64 leaves the change count alone but still marks the send.
void set_midi_value_with_feedback(int id, int value, Feedback mark) {
    if (!midi_id_ok(id)) return;
    set_midi_level(id, value);
    mark_midi_feedback(id, mark);
}

void mark_all_midi_feedback() {
    for (bool& pending : index_send_midi_out) pending = true;
}

void arm_midi_catch_up(int id) {
    if (midi_id_ok(id)) is_raccrochage_midi_remote[id] = true;
}
