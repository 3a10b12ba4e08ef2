#pragma once
// The progress message of start-up, saving and loading, the notice box and the log file.
#include <string>

constexpr int PROGRESS_MESSAGE_MAX = 64; // characters kept of a progress message
constexpr int NOTICE_TITLE_MAX = 64;
constexpr int NOTICE_TEXT_MAX = 120;

// Shows message (cut to 64 characters) in the centred box over the title screen (over the
// current screen during a quick save) and swaps at once, so it stays visible during the
// caller's long operation; appends three lines to log_file.txt: an empty line, the message,
// the last folder path built (rep). From a thread other than the main one it only logs:
// only the main thread draws.
void save_load_print_to_screen(const std::string& message);
// Its box alone, drawn and swapped, with nothing logged (main thread): a line another thread
// logged already.
void show_progress_box(const std::string& message);

// Appends one line and a line feed to mondirectory + "log_file.txt"; a file that cannot be
// opened is skipped silently.
void write_text_to_log_file(const std::string& line);

// What did not reach the disk (a save, an installation file): the line in log_file.txt and on
// stderr, so it is known even where no screen shows it. Any thread.
void log_failure(const std::string& line);

// The notice box at (window_proc_x, window_proc_y): title cut to 64 characters, text to 120.
void Procedure(const std::string& title, const std::string& text);

// Screen size for layout: largeur_ecran x hauteur_ecran (the screen settings), else the open screen's.
int ui_screen_width();
int ui_screen_height();

// True on the thread that started the program (the paint thread).
bool on_main_thread();

// Set while a quick save runs: the progress box is drawn over the current screen.
extern bool index_do_quick_save;
