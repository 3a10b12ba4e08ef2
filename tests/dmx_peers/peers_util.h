#pragma once
// Independent Art-Net peers for the tests: a packet capture (dumpcap + tshark) and an OLA
// node (olad), each run in this test process's own network namespace when it can have one,
// so that nothing they send leaves the loopback of this test.
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "eventually.h"

inline bool have_program(const char* name) {
  std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return system(cmd.c_str()) == 0;
}

// A private network namespace with its loopback up; false when not allowed (not root):
// the tests then stay on the shared loopback.
inline bool enter_private_network() {
  static int done = -1;
  if (done < 0) done = (unshare(CLONE_NEWNET) == 0 && system("ip link set lo up") == 0) ? 1 : 0;
  return done == 1;
}

// A shell command in its own process group, stopped with the whole group.
struct Background {
  pid_t pid = -1;
  explicit Background(const std::string& cmd) {
    pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid > 0) setpgid(pid, pid);
  }
  void stop(int sig = SIGTERM) {
    if (pid <= 0) return;
    kill(-pid, sig);
    int st = 0;
    for (int i = 0; i < 300; i++) {
      if (waitpid(pid, &st, WNOHANG) == pid) {
        pid = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, &st, 0);
    pid = -1;
  }
  ~Background() { stop(); }
};

inline std::string run_output(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

