#pragma once
// The confirmation window (911): every destructive operation is asked for by setting one request
// flag (in its owner's tables.h) and index_ask_confirm; the tenth tick opens the window; OK,
// Enter or expert mode run the one operation asked for, ESC, Shift+ESC or the close handle cancel.
// Threads: requests from any context; the painter and its buttons in the main thread; Enter and
// ESC in the fast input tick. One request is served once: whichever context takes it first runs
// it, a second one arriving meanwhile finds it taken and does nothing.

#include "core/confirmation_requests.h" // the question text, the request flags and their resets

// The question of the first set request flag, from the parameters as they are now; nothing
// set: the text is left as it is.
void entetes_confirmation();
// Runs the operation of the first set request flag, then always reset_indexs_confirmation()
// and reset_numeric_entry(). False, and nothing done, while another context is serving a request.
bool operations_confirmation();
// Painter and click handler of window 911 (main thread, each frame while it is on the stack).
void fenetre_confirm();

// The keyboard's Enter (fast input tick): while a request is pending, confirms it whatever has
// the focus, also before the window has opened. True when a request was pending.
bool confirmation_enter_key();
// The keyboard's ESC and Shift+ESC (fast input tick): clears the request flags and the action
// modes; a pending request is cancelled and its window closed, the previous focus raised.
void confirmation_escape_key();

// True when one of the 93 request flags is set.
bool confirmation_request_is_set();
