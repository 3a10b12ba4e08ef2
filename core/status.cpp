#include "core/status.h"

#include "core/screen_changes.h"
#include <cstdarg>
#include <cstdio>

char string_Last_Order[STATUS_LINE_SIZE] = ">> This is Last Order";

void status_printf(const char* fmt, ...) {
    char tmp[STATUS_LINE_SIZE];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(tmp, sizeof tmp, fmt, ap);
    va_end(ap);
    // one copy into the shared line, so a painter never sees a half-formatted text
    for (int i = 0; i < STATUS_LINE_SIZE; i++) {
        string_Last_Order[i] = tmp[i];
        if (tmp[i] == 0) break;
    }
    screen_changed();
}
