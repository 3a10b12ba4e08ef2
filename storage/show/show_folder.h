#pragma once
// Saving and loading the show folder saves/<name>/ (the working show: saves/last_save/).
#include <cstddef>
#include <string>

// Every operation returns 0 (the report and the status line say what happened), except that a
// save-as or load-by-name that is refused (bad name, no such show) returns -1 and changes nothing,
// and a save some file of which did not reach the disk returns -1 (the show folder there is then
// kept as it was; show_save_failure() says why, and the log and stderr have said it too).
int Save_Show(); // the parts whose flag is set, into the working folder
// The working show whole, into saves/last_save, whatever the part flags hold: the shut-down save.
int save_working_show();
int Load_Show();                  // resets the selected parts, then reads them back
int save_the_show(char* name);    // save-as into saves/<name>; the working folder stays last_save
int load_the_show(char* name);    // load-by-name from saves/<name>
int do_wizard_reload_from_disk(); // reloads parts 0 to 4 from the working folder
int set_all_saves_indexes_at(bool value);

// The quick save of the timer thread: copies every table of the show in one go (whatever the part
// flags hold) and writes the copy on a thread of its own, so the engine tick is not held up by
// the disk. False (nothing done)
// while an earlier background save is still writing, or while the copy's memory is being made;
// the caller keeps its request and retries.
// done() runs on the writer thread once every file is written (may be nullptr).
bool Save_Show_in_background(void (*done)() = nullptr);
bool show_save_in_progress();
// What the last save could not write and why, then the folder kept as it was ("memories.omx: No
// space left on device; /…/saves/last_save kept as it was"); "" when it all reached the disk.
std::string show_save_failure();
// Makes the memory of the quick save's copy ready now. Otherwise a background save asked while it
// is not ready has it made on a thread of its own and returns false (its caller retries); the
// memory is given back once the save is written.
void prepare_show_snapshot();
void wait_for_show_save(); // shut-down and loads wait for a background save first
// Where the shut-down's save could not reach saves/: the working show written whole into
// <run folder>/rescued_shows/<name>-<date>_<time>, else under $XDG_STATE_HOME (or
// ~/.local/state)/ombrelux/rescued_shows/, told in the log, on stderr and in the report. The
// folder written, "" when none could be (also told).
std::string rescue_working_show();

#include "core/file_layer.h" // name_is_one_folder_entry

// A show name is one folder name: not empty, at most 63 characters, no '/' or '\', and not
// starting with '.' (".", ".." and the hidden folders of an unfinished save).
bool show_name_is_valid(const char* name);

// The folder of a show name: mondirectory + rep_saves + name.
std::string show_folder_path(const char* name);
// The show folder name held by nomduspectacle, without its trailing '/'.
std::string working_show_name();

// A save that was killed between its two renames left saves/.<name>.new and .<name>.old:
// put the whole one in place and drop the other. Runs before every save and load of that name.
// A temporary folder a save under way holds (locked while it is written, in this console or
// another) is left alone, and so is its old folder.
void recover_unfinished_save(const char* name);
