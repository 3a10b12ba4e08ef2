#pragma once
// A banger event and its undo: the event read, its family run, the status line written. They act
// on every part of the console; the scheduler (effects/banger_scheduler.h) reaches them through
// its hook. Context: see commands/banger_actions.h.

int Bang_event(int b, int e);
int Bang_event_back(int b, int e);
