/*
 * Wraps POSIX file calls so that save and load code gets a plain result, and keeps the errno of a
 * failure per thread for a later message. Writing creates a fresh file and loops until the last
 * byte is taken; reading goes through regular_file, which decides whether a path may be opened,
 * and a refusal is logged if the path is there. A success does not clear the kept errno, so ask
 * for the reason on the same thread, right after the failure. Folder syncs are separate calls, to
 * be placed after the creations or renames they must make durable.
 */
#include "core/file_layer.h"

#include "core/messages.h"
#include "core/stored_defaults.h"
#include "core/zero_pages.h"
#include "platform/files/folder_names.h"
#include "platform/files/regular_file.h"

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool (*file_layer_fault)(const char* path) = nullptr;

namespace {
thread_local int last_failure = 0; // errno of this thread's last failed operation

// The default argument is evaluated at each call, so errno is taken before another call can change
// it. The constant false lets callers write "return failed()" or "|| failed()".
bool failed(int error = errno) {
    last_failure = error;
    return false;
}

bool write_all(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop advances by n; a request is capped at
        // 1 GiB, so 2.5 GiB goes out as at least three calls.
        ssize_t n = ::write(fd, p, size > (1u << 30) ? (1u << 30) : size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed();
        // Zero bytes taken would loop forever, so it counts as a full disk.
        if (n == 0) return failed(ENOSPC);
        p += n;
        size -= (size_t)n;
    }
    return true;
}

// A refusal of a file that is there, in the log with its name and reason.
void tell_refused(const char* path, const std::string& why) {
    struct stat st;
    if (lstat(path, &st) != 0) return; // missing: the caller says so in its own words
    write_text_to_log_file(std::string("File ") + path + " refused: " + why);
}

// The folder part of a path, trailing slashes ignored: "a/b/" gives "a", "b" gives ".", "/b" gives
// "/".
std::string parent_of(const char* path) {
    std::string s(path);
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    size_t slash = s.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return s.substr(0, slash);
}
} // namespace

std::string file_layer_failure_reason() {
    if (last_failure == 0) return "unknown error";
    char text[128];
    // This strerror_r returns a pointer that need not be text, so its result is used, copied into
    // the string before text goes away.
    return strerror_r(last_failure, text, sizeof text);
}

write_result file_layer_write_file(const char* path, const void* data, size_t size, bool sync) {
    ::unlink(path);
    // O_EXCL makes the open fail if the name still exists after the unlink, a symbolic link
    // included.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        failed();
        return write_result::open_failed;
    }
    bool ok = true;
    if (file_layer_fault && file_layer_fault(path)) {
        write_all(fd, data, size / 2); // a short write, as a full disk gives
        ok = failed(ENOSPC);
    } else {
        ok = write_all(fd, data, size);
    }
    // The descriptor is closed whatever happened, but a later error is recorded only while ok
    // holds, so the first reason survives. After write_failed the partial file is still at path.
    if (ok && sync && ::fsync(fd) != 0) ok = failed();
    if (::close(fd) != 0 && ok) ok = failed();
    return ok ? write_result::ok : write_result::write_failed;
}

bool file_layer_read(const char* path, void* data, size_t size, size_t* got, size_t granule,
                     const uint32_t* stored_xor) {
    *got = 0;
    std::string why;
    const int fd = regular_file::open_for_reading(path, &why);
    if (fd < 0) {
        tell_refused(path, why);
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    if (granule == 0) granule = 1;
    // A 10-byte file with granule 4 and size 16 gives 10 / 4 * 4 = 8 bytes. A longer file leaves
    // size as the caller gave it.
    if ((size_t)st.st_size < size) size = (size_t)st.st_size / granule * granule;
    // Through a buffer, so that the table's pages that stay zero are never written (core/zero_pages.h).
    // 64 KB: a larger one read no faster and stayed taken after the load.
    char* p = static_cast<char*>(data);
    static thread_local std::vector<char> kept(64 * 1024);
    char* buffer = kept.data();
    const size_t buffer_size = kept.size();
    while (*got < size) {
        ssize_t n = ::read(fd, buffer, std::min(buffer_size, size - *got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // The offset *got keeps the pattern aligned across chunks. Decoding comes before the copy,
        // so copy_into_table sees the final values and can recognise zeros.
        if (stored_xor) copy_xor_pattern(buffer, buffer, (size_t)n, *got, stored_xor);
        copy_into_table(p + *got, buffer, (size_t)n);
        *got += (size_t)n;
    }
    ::close(fd);
    return true;
}

bool file_layer_read_whole(const char* path, std::string& out, size_t max, std::string* why) {
    std::string reason;
    if (regular_file::read_whole(path, out, max, &reason)) return true;
    tell_refused(path, reason);
    if (why) *why = reason;
    return false;
}

FILE* file_layer_open_text(const char* path, size_t max, std::string* why) {
    std::string reason;
    if (FILE* f = regular_file::read_as_stream(path, max, &reason)) return f;
    tell_refused(path, reason);
    if (why) *why = reason;
    return nullptr;
}

bool file_layer_rename(const char* from, const char* to) { return ::rename(from, to) == 0 || failed(); }

bool file_layer_exchange(const char* a, const char* b) {
    return ::renameat2(AT_FDCWD, a, AT_FDCWD, b, RENAME_EXCHANGE) == 0;
}

void file_layer_remove(const char* path) { ::unlink(path); }

bool file_layer_remove_tree(const char* path) {
    std::vector<std::string> names;
    // A folder that is already missing counts as removed.
    if (!read_folder_names(path, names)) return errno == ENOENT;
    bool ok = true;
    for (const std::string& name : names) {
        const std::string p = std::string(path) + "/" + name;
        struct stat st;
        // lstat does not follow links: a link to a folder is unlinked and its target left alone. A
        // failed entry does not stop the others from being tried.
        if (lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            ok = file_layer_remove_tree(p.c_str()) && ok;
        else if (::unlink(p.c_str()) != 0)
            ok = false;
    }
    return ::rmdir(path) == 0 && ok;
}

bool file_layer_make_dir(const char* path) {
    if (::mkdir(path, 0755) == 0) return true;
    if (errno == EEXIST && file_layer_is_dir(path)) return true;
    // If a plain file holds the name, stat succeeds and errno is still EEXIST, told as ENOTDIR;
    // otherwise errno is the real cause.
    return failed(errno == EEXIST ? ENOTDIR : errno);
}

bool file_layer_make_unique_dir(char* path_template) {
    if (::mkdtemp(path_template) == nullptr) return failed();
    ::chmod(path_template, 0755); // a show folder as mkdir makes them, not private to this user
    return true;
}

std::vector<std::string> file_layer_list_dir(const char* path, bool* opened) {
    std::vector<std::string> names;
    const bool ok = read_folder_names(path, names);
    if (opened) *opened = ok;
    return names;
}

bool file_layer_is_dir(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

long long file_layer_size(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

bool file_layer_exists(const char* path) {
    struct stat st;
    // lstat counts a dangling link as existing, whereas file_layer_is_dir and file_layer_size
    // follow links.
    return lstat(path, &st) == 0;
}

void file_layer_sync_dir(const char* path) {
    int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool file_layer_sync_filesystem(const char* folder) {
    int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failed();
    // failed() runs before the close, while errno still belongs to whichever flush failed.
    bool ok = (::syncfs(fd) == 0 && ::fsync(fd) == 0) || failed();
    ::close(fd);
    return ok;
}

void file_layer_sync_parent(const char* path) { file_layer_sync_dir(parent_of(path).c_str()); }

bool file_layer_clone_files(const char* from, const char* to) {
    std::vector<std::string> names;
    if (!read_folder_names(from, names)) return errno == ENOENT || failed();
    bool ok = true;
    for (const std::string& name : names) {
        const std::string src = std::string(from) + "/" + name;
        const std::string dst = std::string(to) + "/" + name;
        struct stat st;
        // Subfolders and symbolic links are skipped, so the clone is one level deep.
        if (lstat(src.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Both names then share one file; file_layer_write_file unlinks before writing, which
        // keeps a later save from changing the other folder. The link also fails when dst exists,
        // and the copy below then replaces it.
        if (::link(src.c_str(), dst.c_str()) == 0) continue;
        // no hard links on this file system: copy
        std::string data;
        if (!regular_file::read_whole(src.c_str(), data, SIZE_MAX)) {
            ok = failed();
            continue;
        }
        ok = file_layer_write(dst.c_str(), data.data(), data.size(), false) && ok;
    }
    return ok;
}

bool name_is_one_folder_entry(const char* name, size_t size) {
    size_t n = strnlen(name, size);
    // n equal to size means no terminator was found within the field: with size 8, seven
    // characters pass and eight do not.
    if (n == 0 || n >= size) return false;
    // This also rules out "." and "..", so a name cannot lead out of its folder.
    if (name[0] == '.') return false;
    for (size_t i = 0; i < n; i++)
        if (name[i] == '/' || name[i] == '\\') return false;
    return true;
}
