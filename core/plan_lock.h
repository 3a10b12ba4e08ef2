#pragma once
// The one lock of the stage plan's tables. The fast input tick (clicks, keys), the MIDI callback
// (the plan's controls), the confirmation's operations, the patch, the show load and the show
// save's copy all edit or read them as a whole, and the edits share one layer snapshot: each
// holds the lock from its start to its end. Recursive, since operations call one another.
// Painters read without it and bound every count, slot and type they read.
#include <mutex>

std::recursive_mutex& plan_lock();

// Held for the lifetime of one edit.
class plan_edit_guard {
public:
    plan_edit_guard() { plan_lock().lock(); }
    ~plan_edit_guard() { plan_lock().unlock(); }
    plan_edit_guard(const plan_edit_guard&) = delete;
    plan_edit_guard& operator=(const plan_edit_guard&) = delete;
};
