#pragma once
// The window stack: which windows are open and in which order, and the focus. Changed from
// the fast and tenth ticks, the mouse callback, the MIDI callback and the main thread: every
// operation below holds one lock for its whole rebuild, and the paint pass works on a copy.
#include <cstdint>

#include "core/tables/ui.h"

// Opens id (or raises it when already open), gives it the focus, sets its shown flag.
void add_a_window(int id);
// Closes id; the new front window gets the focus (911 gives it back to previous_window_focus_id).
void substract_a_window(int id);
// Opens id when its shown flag is clear, closes it otherwise (the menus' and keys' toggles).
void open_or_close_window(int id);
// Raises id and gives it the focus; sets no shown flag. Returns id.
int window_bring_to_front(int id);
// Entries below 900 or above 928 become 0.
void clear_non_desired_values_in_window_list();
// Entries 0..62 holding an id 900..max_window_identity_is.
int check_nbre_opened_windows();
// The first entry of 0..62 that is >= 900, else entry 0.
int window_who_is_on_top();
bool ob_askConfirmWindowIsOpen();
// True when id is among entries 0..62.
bool window_is_open(int id);
// A consistent copy of the stack for the paint pass.
void window_stack_copy(int32_t out[NB_WINDOW_SLOTS]);

// Defaults: the "reset" origins and the focus 0; the stack's entries 0..62 zeroed.
void reset_window_positions();
void reset_window_opened_indexes();

// Sets or clears the shown flag that mirrors id's open state (ids without one: nothing).
void set_window_shown_flag(int id, bool shown);
