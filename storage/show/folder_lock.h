#pragma once
// Exclusive locks on folders: an flock on an open descriptor, refused at once when another holds
// it, dropped by the kernel when the descriptor closes or the process ends (a crash included), so
// that no stale lock is ever left and no file is made for it. Any thread; one lock per object.
#include <string>

class FolderLock {
public:
    enum class Take { taken, held_elsewhere, no_folder };
    FolderLock() = default;
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { release(); }

    // Locks the folder path names. no_folder when it cannot be opened, or when path no longer
    // names the folder once locked (removed or renamed away meanwhile): nothing is then held.
    Take take(const std::string& path);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

// One console per run folder, per show folder and per settings folder: locks the run folder
// (mondirectory), and the real folders behind mondirectory/saves and mondirectory/user (either may
// be a link shared with another run folder), for the process's life. False when another console
// holds one of them: refused receives that folder, with its trailing '/'. A folder that is not
// there holds nothing to share and is skipped. Main thread, once, before the folder is used.
bool hold_console_folders(std::string* refused);
