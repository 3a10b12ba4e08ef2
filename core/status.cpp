#include "core/status.h"

#include "core/screen_changes.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
// Held only for a copy: every thread writes the line, the painter and the remote read it.
std::mutex line_lock;
} // namespace

char string_Last_Order[STATUS_LINE_SIZE] = ">> This is Last Order";

void status_printf(const char* fmt, ...) {
    char tmp[STATUS_LINE_SIZE];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(tmp, sizeof tmp, fmt, ap);
    va_end(ap);
    {
        // one copy into the shared line, so a reader never sees a half-formatted text
        std::lock_guard<std::mutex> hold(line_lock);
        for (int i = 0; i < STATUS_LINE_SIZE; i++) {
            string_Last_Order[i] = tmp[i];
            if (tmp[i] == 0) break;
        }
    }
    screen_changed();
}

void status_line_copy(char (&out)[STATUS_LINE_SIZE + 1]) {
    std::lock_guard<std::mutex> hold(line_lock);
    std::memcpy(out, string_Last_Order, STATUS_LINE_SIZE);
    out[STATUS_LINE_SIZE] = 0;
}
