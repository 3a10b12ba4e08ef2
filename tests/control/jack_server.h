#pragma once
// A private JACK server for a test: dummy back end, synchronous, under one of the few names
// every test run on this machine shares (tests/e2e/harness.py takes the same ones). A lock file
// per name keeps two runs apart; reusing the names lets a server reclaim its name from a dead
// one, as the machine's JACK registry holds only 8 servers. JACK_DEFAULT_SERVER points at it.
// As root the test also has a /dev/shm of its own (see private_shm).
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

class JackServer {
public:
    explicit JackServer(std::chrono::seconds timeout = std::chrono::seconds(120)) {
        private_shm();
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!start_one() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ~JackServer() {
        stop();
        if (lock_ >= 0) close(lock_);
        unsetenv("JACK_DEFAULT_SERVER");
    }
    bool up() const { return up_; }
    const std::string& name() const { return name_; }
    // SIGSTOP: a server that runs no cycle; SIGKILL: one gone at once, its socket left behind.
    void signal(int sig) const {
        if (pid_ > 0) kill(pid_, sig);
    }

private:
    static constexpr int NAMES = 8;

    // libjack names a client's notification socket after the client alone
    // (/dev/shm/jack_<client>_<uid>_0), whatever its server: two test programs opening "Ombrelux"
    // on servers of their own at the same moment took each other's socket, and an open failed or
    // hung. In a mount namespace of its own this thread, the threads it starts and the server it
    // forks share a /dev/shm no other program sees. Without the right to mount, the shared one.
    static void private_shm() {
        static const bool done = unshare(CLONE_NEWNS) == 0 &&
                                 mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                                 mount("olux-jack", "/dev/shm", "tmpfs", 0, "mode=1777") == 0;
        (void)done;
    }

    bool start_one() {
        for (int i = 0; i < NAMES; i++) {
            const std::string lock_path = "/tmp/olux-jack-" + std::to_string(i) + ".lock";
            const int fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0) continue;
            if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
                close(fd);
                continue;
            }
            name_ = "olux-test-" + std::to_string(i);
            setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
            const char* argv[] = {"jackd", "-n", name_.c_str(), "-S", "--no-realtime", "-t", "5000", "-d", "dummy",
                                  "-r", "48000", "-p", "256", nullptr};
            pid_ = fork();
            if (pid_ == 0) {
                // The server ends with the test, even when the test crashes.
                prctl(PR_SET_PDEATHSIG, SIGTERM);
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                dup2(null, 2);
                execvp("jackd", const_cast<char**>(argv));
                _exit(127);
            }
            int status;
            if (pid_ > 0 && std::system("jack_wait -w -t 10 >/dev/null 2>&1") == 0 && waitpid(pid_, &status, WNOHANG) == 0) {
                lock_ = fd;
                up_ = true;
                return true;
            }
            stop();
            close(fd);
        }
        return false;
    }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status;
        for (int i = 0; i < 750 && waitpid(pid_, &status, WNOHANG) == 0; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

    std::string name_;
    pid_t pid_ = -1;
    int lock_ = -1;
    bool up_ = false;
};
