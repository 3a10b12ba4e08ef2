#pragma once
// Periodic callbacks on one timer thread of our own: callbacks never overlap, each keeps its rate
// against the monotonic clock, late ones are caught up back to back. Speeds in units of
// 1/1193181 s.
using timer_proc = void (*)();

bool timer_system_install();  // starts the timer thread
bool timer_system_ready();    // the thread runs: tasks may be installed
void timer_system_remove();   // every task removed, the thread ended (joined)
bool timer_task_install(timer_proc proc, long speed); // installs, or changes the speed in place
// Removes the task: no call starts after (one under way ends on its own; timer_system_remove
// waits for it).
void timer_task_remove(timer_proc proc);
int timer_tasks_installed();  // tasks installed and not removed
