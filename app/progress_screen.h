#pragma once
// What start-up and shut-down show: their progress lines, given on any thread, and the filled
// screen behind them.
#include <string>
#include <vector>

// A progress line of start-up or shut-down: the centred box and three lines of the log file.
// Another thread's line only goes to the log here; the main thread shows it when it can.
void progress(const char* message);
// The last line another thread gave, for the main thread to show ("" before any).
std::string line_to_show();

// Fill: the whole canvas in the background colour, then shown (main thread).
void fill_screen();

// The progress lines of start-up and of shut-down, in their tables' order, as log_file.txt shows
// them (a test compares the log with these). A line shown only when a start option is on names
// the option ("camera", "arduino"); the others name none ("").
struct ProgressLine {
    const char* text;
    const char* only_with;
};
