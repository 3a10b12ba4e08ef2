#pragma once
// What follows a show's load or reset outside the storage: the windows of the loaded stack
// opened, the report shown once, the windows back to their places. The storage raises the event;
// windows and owners register their follow-up once, at start-up (app/seams.cpp), so that a loader
// never calls a window. Main thread (start-up, the save window, confirmed operations) or the
// context that loads; the lists only change before the first load.

enum class ShowEvent {
    after_load,  // a show part read (its number), or SHOW_WHOLE / SHOW_NAMED / SHOW_CUES_IMPORTED
    after_reset, // a show part reset by GlobInit (its number)
};
constexpr int SHOW_WHOLE = -1;         // every part read: the end of Load_Show
constexpr int SHOW_NAMED = -2;         // a show the operator named, read and reported
constexpr int SHOW_CUES_IMPORTED = -3; // cues read from another console's file

using ShowFollowUp = void (*)(int what);
// Registers a follow-up of the event, run after those registered before it; registering one
// twice keeps one. At most 16 an event.
void on_show_event(ShowEvent event, ShowFollowUp follow_up);
// Runs the event's follow-ups with `what`; each one acts only on what concerns it.
void show_event(ShowEvent event, int what);
