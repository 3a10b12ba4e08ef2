#pragma once
// Opening a file the console reads. A name may be a named pipe nobody writes, a device that
// never ends (/dev/zero), a socket or a folder: opening such a thing blocks or never ends, so it
// is opened without waiting and refused unless it is a regular file. What is read of it is bound
// by its size on disk.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace regular_file {

// An open descriptor of a regular file (blocking reads), or -1 with *why saying why not
// ("not a regular file", "No such file or directory" ...). The caller closes it.
int open_for_reading(const char* path, std::string* why = nullptr);

// The same as a stdio stream ("rb"), nullptr when refused.
FILE* open_stream(const char* path, std::string* why = nullptr);

// The whole file, at most max bytes and never more than fstat said: false and *why when it
// is refused, cannot be read or is larger than max.
bool read_whole(const char* path, std::vector<unsigned char>& out, size_t max, std::string* why = nullptr);
// The same into a text.
bool read_whole(const char* path, std::string& out, size_t max, std::string* why = nullptr);

// The file read whole (read_whole) and handed as a read-only stdio stream over that memory: a
// reader that goes on to its end never waits on the file nor reads past the size it had when
// opened. nullptr and *why when refused. fclose frees it.
FILE* read_as_stream(const char* path, size_t max, std::string* why = nullptr);

} // namespace regular_file
