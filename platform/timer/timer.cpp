#include "platform/timer/timer.h"

#include <allegro.h>

bool timer_system_install() { return install_timer() == 0; }

bool timer_task_install(timer_proc proc, long speed) {
    if (proc == nullptr || speed <= 0) return false;
    return install_int_ex(proc, speed) == 0;
}

void timer_task_remove(timer_proc proc) {
    if (proc != nullptr) remove_int(proc);
}
