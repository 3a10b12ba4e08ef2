#pragma once
// A banger family as rows: the row's index is the action number, as the banger window lists the
// family's labels (effects/banger_labels.h); each row holds what the action does and its undo,
// or no_undo where the action cannot be taken back. Context: see commands/banger_actions.h.
#include <cstddef>

#include "commands/banger_actions.h"

template <class Event> struct BangerRow {
    void (*run)(const Event&);
    void (*undo)(const Event&);
};

inline constexpr std::nullptr_t no_undo = nullptr;

// Runs the action's row (its undo when back); a number outside the rows does nothing.
template <class Event, std::size_t N>
void run_banger_row(const BangerRow<Event> (&rows)[N], int action, const Event& ev, bool back = false) {
    if (action < 0 || action >= static_cast<int>(N)) return;
    const auto act = back ? rows[action].undo : rows[action].run;
    if (act) act(ev);
}

// The event of a family that reads no more than its action and its two values.
struct ActionEvent {
    int action, v1, v2;
};
inline ActionEvent action_event(const BangerEventValues& ev) { return {ev.action, ev.v1, ev.v2}; }
