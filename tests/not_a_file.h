#pragma once
// Names that are not files, made where a reader looks for its file: a named pipe nobody writes
// (opening it waits for a writer), the endless devices /dev/zero and /dev/urandom (linked), a
// socket and a folder. Every reader's test hands it each of them, in a child process, and checks
// that it returns, refuses the name and says why.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "core/report.h"

struct NotAFile {
    const char* kind;
    const char* why; // the reason the log gives
};

inline constexpr NotAFile not_files[] = {
    {"named pipe", "not a regular file"},
    {"/dev/zero", "not a regular file"},
    {"/dev/urandom", "not a regular file"},
    {"socket", "No such device or address"}, // a socket cannot be opened at all
    {"folder", "a folder, not a file"},
};

// Puts `k` at path in place of whatever is there; false when it cannot.
inline bool make_not_a_file(const std::string& path, const NotAFile& k) {
    (void)!std::system(("rm -rf '" + path + "'").c_str());
    const std::string kind = k.kind;
    if (kind == "named pipe") return mkfifo(path.c_str(), 0600) == 0;
    if (kind == "folder") return mkdir(path.c_str(), 0700) == 0;
    if (kind[0] == '/') return symlink(k.kind, path.c_str()) == 0;
    // a bound socket leaves its name in the folder after it is closed
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (s < 0 || path.size() >= sizeof addr.sun_path) return false;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    const bool bound = bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(s);
    return bound;
}

// Runs f in a child process: what it returned, or nothing when it did not return within the
// bound (a reader held by the name; the child is then killed). The bound is for a hang, never a
// measure of speed.
inline std::optional<std::string> returns_within(int seconds, const std::function<std::string()>& f) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string out = f();
        size_t at = 0;
        while (at < out.size()) {
            const ssize_t n = write(fds[1], out.data() + at, out.size() - at);
            if (n <= 0) break;
            at += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    bool ended = false;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, seconds * 1000) > 0) {
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            ended = true;
            break;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// What a read writes on report line 0 from a cleared report, " (marked)" added when it marks the
// line; nothing when it did not return.
inline std::optional<std::string> report_of_read(const std::function<void()>& read) {
    return returns_within(20, [&] {
        clear_report_string();
        idf = 0;
        read();
        return std::string(string_save_load_report[0]) + (b_report_error[0] ? " (marked)" : "");
    });
}

// The line the console's log gives a refused file.
inline std::string refused_line(const std::string& path, const NotAFile& k) {
    return "File " + path + " refused: " + k.why;
}
