// The frame of do_midi_job: one pass over the rows that hold the id, the completion check of
// the manual crossfade in its place, the pauses after the actions that ask for one.
// MIDI thread (the caller holds the engine lock; a pause lets it go).
#include "commands/midi_dispatch.h"

#include <array>
#include <memory>
#include <vector>

#include "commands/midi_dispatch.h"
#include "core/tables/control.h"
#include "control/midi_client.h"

namespace {
struct RowsOfId {
    std::vector<const MidiFamily*> before, after;
};

// Built once: for each id, its rows in table order.
const std::array<RowsOfId, NB_MIDI_CONTROLS>& rows_by_id() {
    static const auto rows = [] {
        auto r = std::make_unique<std::array<RowsOfId, NB_MIDI_CONTROLS>>();
        for (const auto& table : midi_family_tables()) {
            for (const MidiFamily& f : table) {
                for (int id = f.first; id <= f.last; id++) {
                    if (id < 0 || id >= NB_MIDI_CONTROLS) continue;
                    auto& list = f.phase == MidiPhase::before_check ? (*r)[id].before : (*r)[id].after;
                    list.push_back(&f);
                }
            }
        }
        return r;
    }();
    return *rows;
}

void run(const MidiFamily& f, int id) {
    const int v = midi_levels[id];
    if (f.trigger == MidiTrigger::press && v <= 0) return;
    if (f.also_when != nullptr && !f.also_when(id)) return;
    f.act(id, id - f.first, v);
    if (f.pause == MidiPauseAfter::keyboard_wait)
        midi_pause(midi_keyboard_wait);
    else if (f.pause == MidiPauseAfter::wait)
        midi_pause(midi_wait);
}
} // namespace

int midi_value_to_level(int v) {
    if (v >= 127) return 255;
    return v <= 0 ? 0 : 2 * v;
}

int do_midi_job(int id) {
    if (id < 0 || id >= NB_MIDI_CONTROLS) return 0;
    const RowsOfId& rows = rows_by_id()[id];
    for (const MidiFamily* f : rows.before) run(*f, id);
    midi_manual_crossfade_check();
    for (const MidiFamily* f : rows.after) run(*f, id);
    return 0;
}
