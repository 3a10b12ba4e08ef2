#pragma once
// The banger scheduler: lists of six timed events that act on the whole console, launched,
// fired when their delay has passed, rolled back, and edited.
// Rows 0..126 are bangers 1..127; the scheduler never runs row 127.

// Scheduler (fast input tick; also the MIDI callback for launches and the GO hook).
int do_loop_bang(int b);        // loop counter and restart of a looping banger
int do_bang(int b);             // fires the events whose delay has passed, ends the run
void bangers_fast_pass(int nb); // both, in order, for rows 0..nb-1 (idle rows cost a test)
int reset_all_bangers();        // stops rows 0..126 without roll-back
int do_send_bang();             // GO hook: launches the banger of the memory in preset
int do_go_back_bang(int b);     // rolls back a running banger
int refresh_banger_wx();        // after a jump: the stage memory's banger fires at once
// The cue list's GO BACK, then the banger of the memory it leaves rolled back while it runs, so
// that none of its events fires after: the GO key with Ctrl, the cue list window, the remote and
// the Arduino (a MIDI GO BACK rolls nothing back).
int go_back_and_roll_back_banger();
// Rows 0..126. Row 127 is in the tables and the show but never scheduled: launches and toggles
// leave it alone (MIDI id 1470 and Arduino input 128 name it).
int launch_banger(int b);    // events unsent, start now, running
int toggle_banger(int b);    // launch grid, remote, MIDI, Arduino: run, or roll back and stop
int roll_back_banger(int b); // every event undone and marked fired, then finished; running or not

// Editing.
int copy_banger(int from, int to);
int constrain_banger_type(int e); // event e of index_banger_selected
int constrain_banger_param(int e);
int reset_banger_event(int b, int e);
int reset_banger_params(int b, int e);

// The events themselves act on every part of the console (commands/banger_event.cpp): the
// scheduler runs and undoes them through this hook, which app/seams.cpp fills at start-up
// (left empty, no event runs).
struct BangerEventRunner {
    int (*run)(int b, int e) = nullptr;    // Bang_event
    int (*undo)(int b, int e) = nullptr;   // Bang_event_back
    int (*before_launch)(int b) = nullptr; // a GO's banger: the state its undo needs kept
};
extern BangerEventRunner banger_events;
