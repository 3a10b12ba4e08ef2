// The console executable, which the launcher `ombrelux` becomes: the whole program body is
// olux_main. This file does not include the windowing library's header, so its main wrapper
// (END_OF_MAIN) is not involved.
#include <pthread.h>

#include "app/startup.h"

int main(int argc, char** argv) {
    pthread_setname_np(pthread_self(), "ombrelux"); // the name the operator started, in ps and top
    return olux_main(argc, argv);
}
