/* The program as the operator starts it: blocks SIGTERM, SIGINT and SIGHUP (the terminal it
 * runs in closed), then becomes the console (ombrelux-console beside it) in the same process.
 * The console links some two hundred shared libraries, whose loading takes a few hundred
 * milliseconds before any of its code runs: a quit asked meanwhile would kill it by the
 * signal's default action. Blocked here, within a millisecond of the start, the signal waits
 * across the exec until the console takes it as a quit request. Only the C library: nothing to
 * load first. */
#define _GNU_SOURCE /* memrchr */
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#define CONSOLE_NAME "ombrelux-console"

int main(int argc, char** argv) {
    (void)argc;
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGTERM);
    sigaddset(&quit, SIGINT);
    sigaddset(&quit, SIGHUP);
    sigprocmask(SIG_BLOCK, &quit, NULL);

    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
    const char* slash = n > 0 && n < (ssize_t)sizeof path ? memrchr(path, '/', (size_t)n) : NULL;
    if (slash == NULL || (size_t)(slash + 1 - path) + sizeof CONSOLE_NAME > sizeof path) {
        fprintf(stderr, "Cannot find the folder of this program\n");
        return 127;
    }
    memcpy(path + (slash + 1 - path), CONSOLE_NAME, sizeof CONSOLE_NAME);
    execv(path, argv);
    fprintf(stderr, "Cannot start %s: %s\n", path, strerror(errno));
    return 127;
}
