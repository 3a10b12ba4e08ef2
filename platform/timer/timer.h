#pragma once
// Periodic callbacks on the windowing library's single timer thread: callbacks never overlap,
// late ones are caught up back to back. Speeds in units of 1/1193181 s.

using timer_proc = void (*)();

bool timer_system_install();  // the timer module; false when the library is not up
bool timer_system_ready();    // the module is installed (by us or by the window layer)
bool timer_task_install(timer_proc proc, long speed); // installs, or changes the speed in place
void timer_task_remove(timer_proc proc);
