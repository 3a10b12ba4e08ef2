#include "platform/timer/timer.h"

#include <allegro.h>

// The library installs its timer module by itself on the first task, and crashes doing so when
// the library is not up (tests, a failed start-up): tasks wait for an installed module.
bool timer_system_install() {
    if (system_driver == nullptr) return false;
    return install_timer() == 0;
}

bool timer_system_ready() { return timer_driver != nullptr; }

bool timer_task_install(timer_proc proc, long speed) {
    if (proc == nullptr || speed <= 0 || !timer_system_ready()) return false;
    return install_int_ex(proc, speed) == 0;
}

void timer_task_remove(timer_proc proc) {
    if (proc != nullptr && timer_system_ready()) remove_int(proc);
}
