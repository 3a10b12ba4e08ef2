/*
 * Shows and logs progress lines given on any thread, and keeps the last one from another thread
 * under a lock until the main thread fetches it.
 */
#include "app/progress_screen.h"

#include <cstdio>
#include <mutex>

#include "core/messages.h"
#include "core/tables/ui.h"
#include "platform/gfx/gfx.h"
#include "platform/window/window.h"

namespace {
std::mutex shown_line_lock;
char shown_line[PROGRESS_MESSAGE_MAX + 1] = ""; // the last progress line, for the screen
} // namespace

void progress(const char* message) {
    save_load_print_to_screen(message);
    if (on_main_thread()) return;
    {
        std::lock_guard<std::mutex> hold(shown_line_lock);
        // A longer message is cut to PROGRESS_MESSAGE_MAX bytes; an unfetched line is overwritten.
        std::snprintf(shown_line, sizeof shown_line, "%s", message);
    }
    window_wake_waiter();
}

std::string line_to_show() {
    std::lock_guard<std::mutex> hold(shown_line_lock);
    return shown_line;
}

void fill_screen() {
    gfx::canvas_fill(CouleurFond);
    gfx::refresh();
}
