// The bangers' MIDI controls: "Bang it !" (734), the solo keys of events 1..6 (735..740), the
// banger shown minus and plus (741, 742) and the launch grid (1343 + row). MIDI thread.
// They act on a press only: a controller's release (value 0) would toggle a banger back, roll
// it back at once, or fire an event twice.
#include "control/midi_dispatch.h"
#include "effects/bangers.h"
#include "effects/tables.h"

namespace {
using P = MidiPhase;
using T = MidiTrigger;
using W = MidiPauseAfter;

constexpr int MIDI_BANGER_LAST = MIDI_BANGER_FIRST + NB_BANGERS - 1; // 1470: row 127

void bang_it(int, int, int) {
    launch_banger(index_banger_selected);
    do_light_bang_it = true;
}

void solo(int, int e, int) {
    Bang_event(index_banger_selected, e);
    do_light_bang_solo[e] = true;
}

// The banger shown stays one of those that run, 1..127.
void banger_minus(int, int, int) {
    if (index_banger_selected > 0) index_banger_selected--;
}
void banger_plus(int, int, int) {
    if (index_banger_selected < NB_BANGERS_RUN - 1) index_banger_selected++;
}

void toggle(int, int b, int) { toggle_banger(b); } // row 127 is left alone

constexpr MidiFamily families[] = {
    {MIDI_BANG_IT, MIDI_BANG_IT, P::after_check, T::press, W::none, bang_it},
    {MIDI_BANG_SOLO_FIRST, MIDI_BANG_SOLO_LAST, P::after_check, T::press, W::none, solo},
    {MIDI_BANGER_MINUS, MIDI_BANGER_MINUS, P::after_check, T::press, W::keyboard_wait, banger_minus},
    {MIDI_BANGER_PLUS, MIDI_BANGER_PLUS, P::after_check, T::press, W::keyboard_wait, banger_plus},
    {MIDI_BANGER_FIRST, MIDI_BANGER_LAST, P::after_check, T::press, W::none, toggle},
};
static_assert(MIDI_BANGER_LAST == 1470);
} // namespace

std::span<const MidiFamily> midi_families_bangers() { return families; }
