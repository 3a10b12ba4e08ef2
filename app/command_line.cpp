/*
 * Answers the options that need no console: the first argument is compared with the known
 * spellings, and an option is honoured only when it stands alone. Accepted answers go to stdout
 * and refusals to stderr, so a script reading stdout gets nothing from a refused call.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "core/tables/ui.h"

namespace {
// The two %s take versionis, then the folder; a null or empty folder prints as "unknown", so no
// null pointer reaches fprintf.
void print_usage(FILE* out, const char* folder) {
    std::fprintf(out,
                 "Usage: ombrelux [--help | --version]\n"
                 "\n"
                 "%s, a lighting console for theatre, dance and music: one DMX512 universe over\n"
                 "Art-Net and USB DMX interfaces. Without an option it opens its window on the working\n"
                 "show of its run folder, and saves it when it quits.\n"
                 "\n"
                 "  -h, --help  this text\n"
                 "  --version   the version\n"
                 "\n"
                 "Run folder: the folder of this program, %s\n"
                 "  user/            the installation settings\n"
                 "  saves/last_save  the working show, loaded at start and saved at exit\n"
                 "  log_file.txt     the log: start-up, saves, the quit, what failed\n"
                 "One console runs on a run folder at a time.\n"
                 "\n"
                 "Environment:\n"
                 "  OMBRELUX_HOME    the run folder that ./run (in the source tree) builds into and starts\n"
                 "  SDL_VIDEODRIVER  the display to use: x11, or wayland (by default Wayland where the\n"
                 "                   session offers it, else X11 through DISPLAY)\n"
                 "\n"
                 "SIGTERM, SIGINT and SIGHUP (a closed terminal) quit in order and save the show.\n",
                 versionis, folder != nullptr && folder[0] != '\0' ? folder : "unknown");
}
} // namespace

int answer_command_line(int argc, const char* const* argv, const char* program_folder) {
    // Also covers an argc of 0; past this line argv[1] exists.
    if (argc <= 1) return -1;
    // b is null for an option without a short form, and is tested first because strcmp must not be
    // given null.
    const auto is = [](const char* arg, const char* a, const char* b) {
        return std::strcmp(arg, a) == 0 || (b != nullptr && std::strcmp(arg, b) == 0);
    };
    // Matched whatever argc is, for the refusal below: "--help foo" gives help true with argc 3,
    // skips both answers and names argv[2], "foo"; "foo --help" names argv[1], "foo".
    const bool help = is(argv[1], "--help", "-h"), version = is(argv[1], "--version", nullptr);
    if (argc == 2 && help) {
        print_usage(stdout, program_folder);
        return 0;
    }
    if (argc == 2 && version) {
        std::printf("%s\n", versionis);
        return 0;
    }
    // the first argument that is not an option alone
    std::fprintf(stderr, "ombrelux: unknown option '%s'\n\n", help || version ? argv[2] : argv[1]);
    print_usage(stderr, program_folder);
    return 2;
}
