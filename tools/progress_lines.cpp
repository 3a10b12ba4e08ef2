// Prints the console's progress lines of start-up and shut-down, from their tables, one a line:
// "start<TAB>line<TAB>option" (the start option the line waits for, or nothing) and
// "stop<TAB>line". The end-to-end test of their order reads the log against this.
#include <cstdio>

#include "app/shut_down.h"
#include "app/startup.h"

int main() {
    for (const ProgressLine& l : start_up_progress_lines()) std::printf("start\t%s\t%s\n", l.text, l.only_with);
    for (const ProgressLine& l : shut_down_progress_lines()) std::printf("stop\t%s\n", l.text);
    return 0;
}
