#pragma once
// The ordered shut-down and the thread that serves a quit (SIGTERM, SIGINT, SIGHUP, the close
// button, the quit confirmed): the ticks stopped, the devices closed, the show and the
// installation files saved, a display that hangs never holding it up.
#include <atomic>
#include <vector>

#include "app/progress_screen.h"

// What start-up and the paint loop tell the quit's thread (the main thread sets them).
extern std::atomic<bool> load_begun;   // the working show is being loaded: a quit waits for it
extern std::atomic<bool> show_loaded;  // the working show is in the tables: a quit may save it
extern std::atomic<bool> loop_entered; // the paint loop runs: the quit is served at once
extern std::atomic<bool> loop_left;    // its last pass is over: no painter reads a device

// A quit asked (any thread: the window layer's quit requests, the quit confirmed).
void ask_for_the_quit();
// The quit's thread, started once before start-up; it ends the process.
[[noreturn]] void serve_the_quit();
// The display is gone: the orderly quit without a screen on the thread that met the loss, then
// the end of the process with status 1.
[[noreturn]] void quit_without_display();

// After the paint loop (main thread): the quit's lines shown until its thread has closed and
// saved. False when something was not saved.
bool shut_down();
// Ends a start-up a quit cut short before the show was loaded: nothing is saved; 0.
int end_start_up_on_quit();

// A MIDI restart asked from another thread, served by the paint loop until the devices close.
void serve_midi_requests_until_closed();

std::vector<ProgressLine> shut_down_progress_lines();
