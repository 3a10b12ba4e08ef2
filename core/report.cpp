/*
 * Keeps the save/load report as a fixed table of text lines with an error mark each. A writer
 * fills the current line with report_printf, then calls report_advance; without the advance, the
 * next message overwrites that line and its mark. The overall error flag is separate from the
 * marks: a marked line raises it only once detect_error_on_save_load has run.
 */
#include "core/report.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>

char string_save_load_report[REPORT_LINES][REPORT_LINE_SIZE];
bool b_report_error[REPORT_LINES];
std::atomic<int> idf{0};
std::atomic<bool> there_is_an_error_on_save_load{false};
std::atomic<bool> index_show_save_load_report{false};
std::atomic<bool> there_is_change_on_show_save_state{false};

std::mutex& report_lock() {
    static std::mutex lock;
    return lock;
}

namespace {
struct ReportInit {
    ReportInit() { reset_save_load_report_string(); }
} report_init;
} // namespace

void report_printf(bool error, const char* fmt, ...) {
    const int line = idf;
    if (line < 0 || line >= REPORT_LINES) return;
    std::lock_guard<std::mutex> hold(report_lock());
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(string_save_load_report[line], REPORT_LINE_SIZE, fmt, ap);
    va_end(ap);
    b_report_error[line] = error;
}

void report_advance() { idf++; }

void reset_error_on_save_load() {
    std::lock_guard<std::mutex> hold(report_lock());
    memset(b_report_error, 0, sizeof b_report_error);
    there_is_an_error_on_save_load = false;
}

void detect_error_on_save_load() {
    std::lock_guard<std::mutex> hold(report_lock());
    for (bool mark : b_report_error)
        if (mark) there_is_an_error_on_save_load = true;
}

void clear_report_string() {
    {
        // The inner block frees the lock before reset_error_on_save_load takes it again:
        // std::mutex is not recursive, so holding it across that call would deadlock.
        std::lock_guard<std::mutex> hold(report_lock());
        for (auto& line : string_save_load_report) strcpy(line, "-");
    }
    reset_error_on_save_load();
}

void reset_save_load_report_string() {
    std::lock_guard<std::mutex> hold(report_lock());
    for (auto& line : string_save_load_report) strcpy(line, "-");
    memset(b_report_error, 0, sizeof b_report_error);
}
