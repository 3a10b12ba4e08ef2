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

// Runs the action's row (its undo when back); a number outside the rows does nothing. The count
// is handed on at run time: one body a kind of event, which GCC no longer folds across tables of
// other sizes (it then warned of reads past the smaller one).
template <class Event>
void run_banger_row_of(const BangerRow<Event>* rows, std::size_t count, int action, const Event& ev,
                       bool back) {
    if (action < 0 || static_cast<std::size_t>(action) >= count) return;
    const auto act = back ? rows[action].undo : rows[action].run;
    if (act) act(ev);
}

template <class Event, std::size_t N>
void run_banger_row(const BangerRow<Event> (&rows)[N], int action, const Event& ev, bool back = false) {
    run_banger_row_of(rows, N, action, ev, back);
}

// The event of a family that reads no more than its action and its two values.
struct ActionEvent {
    int action, v1, v2;
};
inline ActionEvent action_event(const BangerEventValues& ev) { return {ev.action, ev.v1, ev.v2}; }
