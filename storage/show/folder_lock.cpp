#include "storage/show/folder_lock.h"

#include "core/tables/core.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::Take FolderLock::take(const std::string& path) {
    release();
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Take::no_folder;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Take::held_elsewhere : Take::no_folder;
    }
    // locked, but perhaps a folder its holder just removed: the name must still lead to it
    struct stat locked {
    }, named{};
    if (::fstat(fd, &locked) != 0 || ::stat(path.c_str(), &named) != 0 || locked.st_dev != named.st_dev ||
        locked.st_ino != named.st_ino) {
        ::close(fd);
        return Take::no_folder;
    }
    fd_ = fd;
    return Take::taken;
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

namespace {
// The locks of this console's folders, held until the process ends.
FolderLock run_folder_lock, show_folder_lock, settings_folder_lock;

// The folder behind mondirectory + sub, links resolved, with a trailing '/'; "" when not there.
std::string real_folder(const char* sub) {
    char real[PATH_MAX];
    const std::string path = std::string(mondirectory[0] != '\0' ? mondirectory : "./") + sub;
    if (!::realpath(path.c_str(), real)) return "";
    return std::string(real) + "/";
}
} // namespace

bool hold_console_folders(std::string* refused) {
    const std::string run = mondirectory[0] != '\0' ? mondirectory : ".";
    // a folder that cannot be opened holds nothing a console could save
    if (run_folder_lock.take(run) == FolderLock::Take::held_elsewhere) {
        *refused = mondirectory;
        return false;
    }
    const std::pair<const char*, FolderLock*> shared[] = {{"saves", &show_folder_lock},
                                                          {"user", &settings_folder_lock}};
    for (auto [sub, lock] : shared) {
        const std::string real = real_folder(sub);
        if (!real.empty() && lock->take(real) == FolderLock::Take::held_elsewhere) {
            *refused = real;
            return false;
        }
    }
    return true;
}
