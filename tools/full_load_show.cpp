// Writes the full-load show (every engine at its maximum, bench/full_load_show.h) into a run
// folder's working show, saves/last_save: the show the console starts on in its sanitized runs.
#include <cstdio>

#include "bench/full_load_show.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RUN_FOLDER\n", argv[0]);
        return 2;
    }
    return full_load_show::write_show(argv[1]);
}
