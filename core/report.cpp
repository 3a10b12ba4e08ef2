#include "core/report.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>

char string_save_load_report[REPORT_LINES][REPORT_LINE_SIZE];
bool b_report_error[REPORT_LINES];
int idf = 0;
bool there_is_an_error_on_save_load = false;
bool index_show_save_load_report = false;
bool there_is_change_on_show_save_state = false;

namespace {
struct ReportInit {
    ReportInit() { reset_save_load_report_string(); }
} report_init;
} // namespace

void report_printf(bool error, const char* fmt, ...) {
    if (idf < 0 || idf >= REPORT_LINES) return;
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(string_save_load_report[idf], REPORT_LINE_SIZE, fmt, ap);
    va_end(ap);
    b_report_error[idf] = error;
}

void report_advance() { idf++; }

void reset_error_on_save_load() {
    memset(b_report_error, 0, sizeof b_report_error);
    there_is_an_error_on_save_load = false;
}

void detect_error_on_save_load() {
    for (bool mark : b_report_error)
        if (mark) there_is_an_error_on_save_load = true;
}

void clear_report_string() {
    for (auto& line : string_save_load_report) strcpy(line, "-");
    reset_error_on_save_load();
}

void reset_save_load_report_string() {
    for (auto& line : string_save_load_report) strcpy(line, "-");
    memset(b_report_error, 0, sizeof b_report_error);
}
