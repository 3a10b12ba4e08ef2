#pragma once
// Periodic callbacks on one timer thread of our own: callbacks never overlap, each keeps its rate
// against the monotonic clock, late ones are caught up back to back; the thread sleeps until a
// task is due. Speeds in units of 1/1193181 s.
using timer_proc = void (*)();

bool timer_system_install();                          // starts the timer thread
bool timer_system_ready();                            // the thread runs: tasks may be installed
void timer_system_remove();                           // every task removed, the thread ended (joined)
bool timer_task_install(timer_proc proc, long speed); // installs, or changes the speed in place
// The same at `calls` calls every `seconds` seconds, held exactly: 1193181 / 250 units is
// 4772.72, so a speed runs 250 a second 0.015 % fast (a chronometer gains half a second an hour).
// Every task's deadlines are whole periods from the thread's start: tasks whose periods divide
// one another fall due together (one wake), and a task's first call comes within one period.
// With busy given, the task keeps its rate only while busy() is true (the timer thread asks
// after each wake); otherwise it is called once at a wake the thread makes for another task (or
// timer_system_wake), its late calls forgotten, and never wakes the thread itself.
bool timer_task_install_rate(timer_proc proc, long calls, long seconds, bool (*busy)() = nullptr);
// Wakes the thread now: a task's busy() may have turned true (any thread).
void timer_system_wake();
// Removes the task: no call starts after (one under way ends on its own; timer_system_remove
// waits for it).
void timer_task_remove(timer_proc proc);
int timer_tasks_installed(); // tasks installed and not removed

// The due time of a task's call-th call (1, 2, ...) when it was installed at start_ns: the
// period is `seconds` / `calls` seconds, a whole number of ns or not.
long long timer_call_due_ns(long long start_ns, long long call, long seconds, long calls);
