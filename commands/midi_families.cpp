// The tables of control families the dispatch frame reads, in the order it meets them.
#include "commands/midi_dispatch.h"

std::span<const std::span<const MidiFamily>> midi_family_tables() {
    static const std::span<const MidiFamily> tables[] = {
        midi_families_faders_and_cue_list(), midi_families_plan_panels(), midi_families_desk(),
        midi_families_transport(),           midi_families_stage(),       midi_families_devices(),
    };
    return tables;
}
