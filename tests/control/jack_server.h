#pragma once
// A private JACK server for a test: dummy back end, synchronous, under one of the few names
// every test run on this machine shares (tests/e2e/harness.py takes the same ones). A lock file
// per name keeps two runs apart; reusing the names lets a server reclaim its name from a dead
// one, as the machine's JACK registry holds only 8 servers. JACK_DEFAULT_SERVER points at it.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

class JackServer {
public:
    explicit JackServer(std::chrono::seconds timeout = std::chrono::seconds(120)) {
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

private:
    static constexpr int NAMES = 8;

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
