#pragma once
// The save/load report: one line per file of a save or a load, with an error mark per line.
// Every loader and saver (show files, settings files, gel list, ...) writes here, from the main
// thread, the timer thread, the storage's writer thread or the quit's thread, while the main
// thread may paint it: the lines and marks are written and read under report_lock().
#include <atomic>
#include <mutex>

constexpr int REPORT_LINES = 256;
constexpr int REPORT_LINE_SIZE = 128;

extern char string_save_load_report[REPORT_LINES][REPORT_LINE_SIZE]; // a cleared line holds "-"
extern bool b_report_error[REPORT_LINES];
extern std::atomic<int> idf;                                 // the line the next message goes to
extern std::atomic<bool> there_is_an_error_on_save_load;     // some line carries an error mark
extern std::atomic<bool> index_show_save_load_report;        // the report window (900) is wanted
extern std::atomic<bool> there_is_change_on_show_save_state; // ask the main loop to open/close window 900
// Held while the lines and marks are written or read; nothing else is taken under it.
std::mutex& report_lock();

// Writes line idf (not stored past line 255; idf still counts). error sets the line's mark.
// Does not advance idf.
void report_printf(bool error, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void report_advance(); // idf += 1

void reset_error_on_save_load();      // clears the 256 marks and there_is_an_error_on_save_load
void detect_error_on_save_load();     // sets there_is_an_error_on_save_load when any mark is set
void clear_report_string();           // lines to "-", then reset_error_on_save_load
void reset_save_load_report_string(); // lines to "-", marks cleared; idf and the error flag kept
