#pragma once
// The few file operations every save and load goes through: whole-file writes and reads,
// renames, folder creation and removal. One place to check every result, and the place where
// a test injects a write failure.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The largest text file read (settings, lists, cue and gel files): none of ours comes near it.
constexpr size_t TEXT_FILE_MAX = size_t{16} << 20;

enum class write_result { ok, open_failed, write_failed };

// Creates path anew (an existing file of that name is unlinked first, so a hard link to an older
// show is never written through), writes size bytes, checks the write and the close.
// With sync the data is flushed to disk before returning.
write_result file_layer_write_file(const char* path, const void* data, size_t size, bool sync);
inline bool file_layer_write(const char* path, const void* data, size_t size, bool sync) {
    return file_layer_write_file(path, data, size, sync) == write_result::ok;
}

// Reads at most size bytes of path into data. False when the file is missing or refused (below);
// got receives the number of bytes read.
// Only whole elements of `granule` bytes are read, so a short file never leaves half a value.
// With stored_xor, a table kept as XORs of its defaults (core/stored_defaults.h): the file's
// bytes are XORed with that pattern on their way in.
bool file_layer_read(const char* path, void* data, size_t size, size_t* got, size_t granule = 1,
                     const uint32_t* stored_xor = nullptr);

// Every file the console reads goes through file_layer_read or these two: only a regular file is
// opened, without waiting, and nothing is read past the size it had when opened (a named pipe,
// a device such as /dev/zero, a socket or a folder is refused at once). A file that is there and
// refused is told in log_file.txt, "File <path> refused: <why>"; a missing one is left to the
// caller's own message. Any thread.
bool file_layer_read_whole(const char* path, std::string& out, size_t max, std::string* why = nullptr);
// The same handed as a read-only stream over what was read (settings files, lists); nullptr
// when refused. The caller fcloses it.
FILE* file_layer_open_text(const char* path, size_t max = TEXT_FILE_MAX, std::string* why = nullptr);

bool file_layer_rename(const char* from, const char* to);
bool file_layer_exchange(const char* a, const char* b); // atomic swap of two names (renameat2)
void file_layer_remove(const char* path);
bool file_layer_remove_tree(const char* path); // a folder and the files in it
bool file_layer_make_dir(const char* path);    // true when it exists afterwards
// A new folder named from path_template, whose last six characters "XXXXXX" are replaced in
// place so that no other folder has that name: true when made.
bool file_layer_make_unique_dir(char* path_template);
// The names in a folder in byte order (strcmp), "." and ".." left out; empty when it cannot be
// read, and then *opened (when given) is false.
std::vector<std::string> file_layer_list_dir(const char* path, bool* opened = nullptr);
bool file_layer_is_dir(const char* path);
bool file_layer_exists(const char* path);
long long file_layer_size(const char* path);   // bytes, -1 when it cannot be read
void file_layer_sync_parent(const char* path); // flushes the folder holding path
void file_layer_sync_dir(const char* path);
// Flushes every file of the file system holding folder (one call for a whole new show); false
// when some data did not reach the disk.
bool file_layer_sync_filesystem(const char* folder);
// Gives folder `to` every regular file of folder `from` (hard links, or copies where links fail).
bool file_layer_clone_files(const char* from, const char* to);

// Why this thread's last failed operation above failed ("No space left on device"), for the
// messages that tell a save did not reach the disk.
std::string file_layer_failure_reason();

// Test hook: called with the path of every file about to be written; returning true makes that
// write fail as a short write. nullptr in normal runs.
extern bool (*file_layer_fault)(const char* path);

// A name read from a file that names one entry of a folder (a show inside saves/, an audio
// folder inside audio/, a plan image inside plans/): not empty, shorter than size, no '/' or
// '\', not starting with '.'.
bool name_is_one_folder_entry(const char* name, size_t size);
